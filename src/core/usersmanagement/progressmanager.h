#pragma once
// The child's progress through the building: for every floor (1..5) and door (1..10) the
// highest level (1..3) won behind it. A door is done at level 3, which unlocks the next door.
// The record lives in "progress.json" in the documents folder and is saved after every
// change; the one instance is gProgressManager, loaded at start-up.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pawlette {

// Flags of a game kept by identifier in the same record (nothing in this app sets them).
struct GameRecord {
  bool unlocked = false;
  bool completed = false;
  std::optional<std::string> sticker;
};

struct ProgressRecord {
  // floor -> door -> currentLevel
  std::map<int, std::map<int, int>> pProgress;
  std::map<std::string, GameRecord, std::less<>> games;
  std::optional<int> pCoins;
};

class ProgressManager {
 public:
  static constexpr int kFloors = 5;
  static constexpr int kDoors = 10;
  static constexpr int kLevels = 3;

  // Reads the record from the file. A missing file starts an empty record; a file that
  // cannot be read (or is far larger than any record) is first set aside as
  // "progress.json.corrupt", or ".corrupt.1", ".corrupt.2", ... when earlier copies hold
  // that name, so nothing is lost without trace; then the empty record is saved.
  void load();
  // When no record is held: an empty one, saved at once.
  void init();
  bool save() const;

  // The door's highest level won: 0 when not recorded; 1 when floor or door is not given.
  int getMaxLevelFromGame(std::optional<int> floor, std::optional<int> door);
  // Records the level when it beats the door's best, and saves: true for a new best. A
  // floor, door or level outside its range is not recorded (false, logged).
  bool completeGame(std::optional<int> floor, std::optional<int> door, std::optional<int> level);
  // The first door 1..10 not yet done (10 when all are); 1 for no floor or an unknown one.
  int getLastUnlockedDoor(std::optional<int> floor);
  // How many doors from door 1 on are done without a gap; 0 for no floor.
  int getLastCompletedDoor(std::optional<int> floor);
  // Every floor done up to door 10; logs the first floor that is not.
  bool isAppCompleted();

  // Game ids share the record's keys with the floors: an id that reads as a whole number
  // ("3") is refused (logged), so that it cannot take a floor's place.
  void unlockGame(std::string_view gameId);
  bool isGameUnlocked(std::string_view gameId);
  bool isGameCompleted(std::string_view gameId);
  // "NOTACHIEVED", "ACHIEVED" or the sticker text; nothing for an empty id.
  std::optional<std::string> getStickerStatus(std::string_view gameId);
  bool placeSticker(std::string_view gameId);

  std::optional<int> getUserCoins();
  void setUserCoins();
  void removeCoins(int amount);

  const std::optional<ProgressRecord>& pData() const { return data_; }

  // The record in a progress file's text; nothing when the text is not a progress record.
  // Entries outside their ranges are left out.
  static std::optional<ProgressRecord> parse(std::string_view text);
  static std::string serialize(const ProgressRecord& record);

  std::string pFileName = "progress.json";

 private:
  ProgressRecord& record();
  const std::map<int, int>* floorRecord(int floor);

  std::optional<ProgressRecord> data_;
};

inline std::unique_ptr<ProgressManager> gProgressManager;

}  // namespace pawlette
