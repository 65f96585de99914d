#pragma once
// The building's screens read more of their layer files than the scene layer does (the ids
// they look up are in layerNeeds): the main menu a numeric `zoom` on each of its seven
// layers; the floor screen a `doors` list of ten doors in increasing x and touchable things whose
// "touch" animation fires events that name their sounds in resource/floors/objects/.
#include <filesystem>
#include <string>
#include <vector>

#include "packcheck/report.h"

namespace pawlette::packcheck {

void checkMenuZooms(const std::filesystem::path& pack, const std::vector<std::string>& files, Report& report);
void checkFloorLayers(const std::filesystem::path& pack, const std::vector<std::string>& files, int doors,
                      Report& report);

}  // namespace pawlette::packcheck
