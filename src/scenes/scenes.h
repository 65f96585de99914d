#pragma once
// Every scene and overlay of the app, registered with the engine's scene manager by the
// module name the navigation rules test.

namespace pawlette {

void registerAppScenes();

}  // namespace pawlette
