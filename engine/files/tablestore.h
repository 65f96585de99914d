#pragma once
// The table store: a record of maps, lists, numbers, texts and flags kept as a JSON document
// in a named file of a base folder. Saving is atomic (a reader finds the old record or the
// new one); loading gives the record back, or nothing when the file is missing or is not a
// JSON document.
//
// JSON object keys are texts, but the records count floors, doors and tiles by whole numbers,
// and files written by other tools keep such sparse lists either as arrays with nulls or as
// objects keyed "1", "2", ... numbered() reads both forms and gives the keys back as numbers.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/files.h"

namespace engine {

class TableStore {
 public:
  explicit TableStore(const Files& files) : files_(files) {}

  // Writes the record as JSON; false (logged) when it cannot be written.
  bool save(const nlohmann::json& table, std::string_view name, BaseDir base = BaseDir::Documents) const;
  // The record, or nothing when the file is missing or not JSON.
  std::optional<nlohmann::json> load(std::string_view name, BaseDir base = BaseDir::Documents) const;

  // The JSON text of a record; texts that are not valid UTF-8 are written with replacement
  // characters rather than failing the save.
  static std::string serialize(const nlohmann::json& table);
  static std::optional<nlohmann::json> parse(std::string_view text);

  // The whole number a key stands for ("12" -> 12); nothing for any other text ("1.5", "x",
  // " 1", "01" included, so that writing the number back gives the same key).
  static std::optional<int64_t> wholeNumberKey(std::string_view key);
  // The key under which a whole number is written.
  static std::string keyFor(int64_t number) { return std::to_string(number); }

  // The numbered entries of a sparse list: of an array, position p (from 0) as number p + 1,
  // nulls skipped; of an object, every entry whose key is a whole number. Other values and
  // other keys give nothing.
  static std::map<int64_t, const nlohmann::json*> numbered(const nlohmann::json& list);

 private:
  const Files& files_;
};

}  // namespace engine
