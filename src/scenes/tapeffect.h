#pragma once
// The burst of rings and sparks the main menu and the floor screen show where a finger taps
// the building or a door: a skeleton ("tapeffect" in resource/common/instructions/) that
// waits unseen on "idle" and plays "tap" where it is moved to.
#include "core/factories/spineobject.h"
#include "engine/display/display.h"

namespace pawlette {

// Null (logged) when the skeleton cannot be loaded.
SpineObjectPtr newTapEffect(engine::Group* parent, engine::Point at);
// Moves it to the point (in its parent's units), plays "tap" and brings it in front.
void playTapEffect(SpineObject& effect, engine::Point at);

}  // namespace pawlette
