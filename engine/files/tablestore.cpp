/*
 * Converts JSON records to text and back, leaving paths, size checks and the atomic replacement to
 * the Files object, which is held by reference and must outlive the store. A failed load gives
 * nothing whatever the cause; only a parse failure is logged here.
 */
#include "engine/files/tablestore.h"

#include <charconv>

#include "engine/system/log.h"

namespace engine {

std::string TableStore::serialize(const nlohmann::json& table) {
  return table.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> TableStore::parse(std::string_view text) {
  // The last argument turns exceptions off, so bad text comes back as a discarded value. The text
  // "null" is valid and gives a null record, not nothing.
  auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

bool TableStore::save(const nlohmann::json& table, std::string_view name, BaseDir base) const {
  if (!files_.writeAtomic(name, serialize(table), base)) {
    log::write("[TABLE STORE] - Cannot save " + std::string(name));
    return false;
  }
  return true;
}

std::optional<nlohmann::json> TableStore::load(std::string_view name, BaseDir base) const {
  auto text = files_.read(name, base);
  if (!text) return std::nullopt;
  auto doc = parse(*text);
  if (!doc) log::write("[TABLE STORE] - Not a JSON document: " + std::string(name));
  return doc;
}

std::optional<int64_t> TableStore::wholeNumberKey(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const bool negative = key.front() == '-';
  const std::string_view digits = negative ? key.substr(1) : key;
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0') || (negative && digits == "0")) return std::nullopt;
  int64_t value = 0;
  // Parses the sign too. "12x" stops early at the x, and 9223372036854775808 overflows int64_t;
  // both are refused.
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
  if (ec != std::errc() || end != key.data() + key.size()) return std::nullopt;
  return value;
}

// The pointers lead into list, so it must outlive the map and stay unmodified. For example, [null,
// 5] gives only 2 -> 5.
std::map<int64_t, const nlohmann::json*> TableStore::numbered(const nlohmann::json& list) {
  std::map<int64_t, const nlohmann::json*> out;
  if (list.is_array()) {
    for (size_t i = 0; i < list.size(); ++i)
      if (!list[i].is_null()) out.emplace(static_cast<int64_t>(i) + 1, &list[i]);
  } else if (list.is_object()) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (auto number = wholeNumberKey(it.key()); number && !it.value().is_null()) out.emplace(*number, &it.value());
  }
  return out;
}

}  // namespace engine
