#include "core/usersmanagement/progressmanager.h"

#include <filesystem>

#include "engine/files/tablestore.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

using nlohmann::json;

std::optional<int> wholeNumber(const json& value) {
  // Counts past the signed range are kept unsigned, and would read back negative as signed.
  if (value.is_number_unsigned()) {
    const auto n = value.get<uint64_t>();
    if (n <= 1000000) return static_cast<int>(n);
    return std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto n = value.get<int64_t>();
    if (n >= -1000000 && n <= 1000000) return static_cast<int>(n);
    return std::nullopt;
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    if (d >= -1000000 && d <= 1000000 && d == static_cast<double>(static_cast<int>(d))) return static_cast<int>(d);
  }
  return std::nullopt;
}

std::map<int, int> readDoors(const json& doors) {
  std::map<int, int> out;
  for (const auto& [door, entry] : engine::TableStore::numbered(doors)) {
    if (door < 1 || door > ProgressManager::kDoors || !entry->is_object()) continue;
    auto it = entry->find("currentLevel");
    if (it == entry->end()) continue;
    const auto level = wholeNumber(*it);
    if (level && *level >= 0 && *level <= ProgressManager::kLevels) out[static_cast<int>(door)] = *level;
  }
  return out;
}

GameRecord readGame(const json& game) {
  GameRecord g;
  if (auto it = game.find("unlocked"); it != game.end() && it->is_boolean()) g.unlocked = it->get<bool>();
  if (auto it = game.find("completed"); it != game.end() && it->is_boolean()) g.completed = it->get<bool>();
  if (auto it = game.find("sticker"); it != game.end() && it->is_string()) g.sticker = it->get<std::string>();
  return g;
}

}  // namespace

std::optional<ProgressRecord> ProgressManager::parse(std::string_view text) {
  auto doc = engine::TableStore::parse(text);
  if (!doc || !doc->is_object()) return std::nullopt;
  ProgressRecord record;
  if (auto it = doc->find("pProgress"); it != doc->end()) {
    if (!it->is_object() && !it->is_array()) return std::nullopt;
    for (const auto& [floor, doors] : engine::TableStore::numbered(*it))
      if (floor >= 1 && floor <= kFloors) record.pProgress[static_cast<int>(floor)] = readDoors(*doors);
    if (it->is_object())
      for (auto entry = it->begin(); entry != it->end(); ++entry)
        if (!engine::TableStore::wholeNumberKey(entry.key()) && entry.value().is_object())
          record.games[entry.key()] = readGame(entry.value());
  }
  if (auto it = doc->find("pCoins"); it != doc->end())
    if (const auto coins = wholeNumber(*it); coins && *coins >= 0) record.pCoins = coins;
  return record;
}

namespace {

json toJson(const ProgressRecord& record) {
  json progress = json::object();
  for (const auto& [floor, doors] : record.pProgress) {
    json floorJson = json::object();
    for (const auto& [door, level] : doors) floorJson[engine::TableStore::keyFor(door)] = {{"currentLevel", level}};
    progress[engine::TableStore::keyFor(floor)] = std::move(floorJson);
  }
  for (const auto& [id, game] : record.games) {
    json g = {{"unlocked", game.unlocked}, {"completed", game.completed}};
    if (game.sticker) g["sticker"] = *game.sticker;
    progress[id] = std::move(g);
  }
  json doc = {{"pProgress", std::move(progress)}};
  if (record.pCoins) doc["pCoins"] = *record.pCoins;
  return doc;
}

}  // namespace

std::string ProgressManager::serialize(const ProgressRecord& record) {
  return engine::TableStore::serialize(toJson(record));
}

void ProgressManager::load() {
  if (!engine::Runtime::hasCurrent()) return init();
  const engine::Files& files = engine::rt().files();
  const auto path = files.pathFor(pFileName, engine::BaseDir::Documents);
  // No real record comes near the limit: a larger file is damage, set aside like any other.
  const auto text = files.read(pFileName, engine::BaseDir::Documents, engine::Files::kRecordLimit);
  if (auto record = text ? parse(*text) : std::nullopt) {
    data_ = std::move(*record);
    return;
  }
  // Something stands under the name but gives no record: unparseable text, a file that
  // cannot be opened, a folder. Saving the empty record would replace it (or fail on it for
  // the whole run), so it is set aside first, like a damaged record.
  std::error_code statEc;
  if (text || (path && std::filesystem::exists(std::filesystem::symlink_status(*path, statEc)))) {
    // Keep what could not be read beside the fresh record, for a parent or a fix to recover;
    // copies set aside by earlier starts keep their names.
    std::error_code ec = std::make_error_code(std::errc::no_such_file_or_directory);
    const auto aside = path ? engine::Files::moveToFreeName(*path, path->string() + ".corrupt", ec) : std::nullopt;
    if (!aside) {
      // It stays where it is: the run starts from an empty record in memory, and the file is
      // replaced only when the child wins a level.
      engine::log::write("[PROGRESS MANAGER] - Unreadable " + pFileName + " could not be set aside: " + ec.message());
      data_.emplace();
      return;
    }
    engine::log::write("[PROGRESS MANAGER] - Unreadable " + pFileName + ", kept as " + pFileName +
                       aside->string().substr(path->string().size()));
  }
  data_.reset();
  init();
}

void ProgressManager::init() {
  if (data_) return;
  data_.emplace();
  save();
}

bool ProgressManager::save() const {
  if (!data_ || !engine::Runtime::hasCurrent()) return false;
  if (!engine::TableStore(engine::rt().files()).save(toJson(*data_), pFileName, engine::BaseDir::Documents)) {
    engine::log::write("[PROGRESS MANAGER] - Cannot save " + pFileName);
    return false;
  }
  return true;
}

ProgressRecord& ProgressManager::record() {
  if (!data_) load();
  if (!data_) data_.emplace();
  return *data_;
}

const std::map<int, int>* ProgressManager::floorRecord(int floor) {
  const auto& progress = record().pProgress;
  auto it = progress.find(floor);
  return it == progress.end() ? nullptr : &it->second;
}

int ProgressManager::getMaxLevelFromGame(std::optional<int> floor, std::optional<int> door) {
  record();
  if (!floor || !door) return 1;
  const auto* doors = floorRecord(*floor);
  if (!doors) return 0;
  auto it = doors->find(*door);
  return it == doors->end() ? 0 : it->second;
}

bool ProgressManager::completeGame(std::optional<int> floor, std::optional<int> door, std::optional<int> level) {
  record();
  if (!floor || !door || !level) return false;
  // The file keeps floors 1..5, doors 1..10 and levels 1..3 only; anything else would be
  // gone at the next start, and a level above 3 would even undo a finished door now.
  if (*floor < 1 || *floor > kFloors || *door < 1 || *door > kDoors || *level > kLevels) {
    engine::log::write("[PROGRESS MANAGER] - Not recorded: floor " + std::to_string(*floor) + ", door " +
                       std::to_string(*door) + ", level " + std::to_string(*level));
    return false;
  }
  if (*level <= getMaxLevelFromGame(floor, door)) return false;
  record().pProgress[*floor][*door] = *level;
  save();
  return true;
}

int ProgressManager::getLastUnlockedDoor(std::optional<int> floor) {
  record();
  if (!floor) return 1;
  const auto* doors = floorRecord(*floor);
  if (!doors) return 1;
  for (int door = 1; door <= kDoors; ++door) {
    auto it = doors->find(door);
    if (it == doors->end() || it->second != kLevels) return door;
  }
  return kDoors;
}

int ProgressManager::getLastCompletedDoor(std::optional<int> floor) {
  record();
  if (!floor) return 0;
  const auto* doors = floorRecord(*floor);
  if (!doors) return 0;
  for (int door = 1; door <= kDoors; ++door) {
    auto it = doors->find(door);
    if (it == doors->end() || it->second != kLevels) return door - 1;
  }
  return kDoors;
}

bool ProgressManager::isAppCompleted() {
  for (int floor = 1; floor <= kFloors; ++floor) {
    const int last = getLastUnlockedDoor(floor);
    if (last != kDoors) {
      engine::log::write("Floor Not Completed\t" + std::to_string(floor) + "\tLast Door\t" + std::to_string(last));
      return false;
    }
    const int level = getMaxLevelFromGame(floor, kDoors);
    if (level < kLevels) {
      engine::log::write("Floor Not Completed\t" + std::to_string(floor) + "\tLast Door\t" + std::to_string(kDoors) +
                         "\tLevel\t" + std::to_string(level));
      return false;
    }
  }
  return true;
}

void ProgressManager::unlockGame(std::string_view gameId) {
  auto& games = record().games;
  if (gameId.empty()) return;
  // Stored under the same keys as the floors, such an id would take a floor's place.
  if (engine::TableStore::wholeNumberKey(gameId)) {
    engine::log::write("[PROGRESS MANAGER] - Not a game id, it reads as a floor number: " + std::string(gameId));
    return;
  }
  games[std::string(gameId)].unlocked = true;
  save();
}

bool ProgressManager::isGameUnlocked(std::string_view gameId) {
  const auto& games = record().games;
  auto it = games.find(gameId);
  return !gameId.empty() && it != games.end() && it->second.unlocked;
}

bool ProgressManager::isGameCompleted(std::string_view gameId) {
  const auto& games = record().games;
  auto it = games.find(gameId);
  return !gameId.empty() && it != games.end() && it->second.completed;
}

std::optional<std::string> ProgressManager::getStickerStatus(std::string_view gameId) {
  const auto& games = record().games;
  if (gameId.empty()) return std::nullopt;
  auto it = games.find(gameId);
  if (it == games.end() || !it->second.completed) return "NOTACHIEVED";
  return it->second.sticker.value_or("ACHIEVED");
}

bool ProgressManager::placeSticker(std::string_view gameId) {
  auto& games = record().games;
  auto it = games.find(gameId);
  if (gameId.empty() || it == games.end()) return false;
  it->second.sticker = "PLACED";
  save();
  return true;
}

std::optional<int> ProgressManager::getUserCoins() { return record().pCoins; }

void ProgressManager::setUserCoins() {
  record().pCoins = 10;
  save();
}

void ProgressManager::removeCoins(int amount) {
  auto& coins = record().pCoins;
  // Without a count there is nothing to take from: it stays at 0.
  coins = std::max(0, coins.value_or(0) - amount);
  save();
}

}  // namespace pawlette
