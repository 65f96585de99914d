/*
 * Turns font names into files through one process-wide table. A lookup runs the name through the
 * substitution hook, then tries the remembered results, and only then checks the disk.
 * Registering, loading or clearing drops the remembered results but leaves the hook in place.
 */
#include "engine/display/fonts.h"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/system/log.h"

namespace fs = std::filesystem;

namespace engine::fonts {
namespace {

struct Table {
  std::map<std::string, fs::path, std::less<>> files;
  std::string firstName;
  Substitution substitution;
  // What each name resolved to, so that a text asks the disk about its font once, not
  // every time it is drawn anew; forgotten whenever the table changes.
  std::map<std::string, std::optional<fs::path>, std::less<>> resolved;
};

Table& table() {
  static Table t;
  return t;
}

std::optional<fs::path> systemFallback() {
  static const std::vector<fs::path> candidates = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
  };
  std::error_code ec;
  for (const auto& c : candidates)
    if (fs::exists(c, ec)) return c;
  return std::nullopt;
}

// Tries the named file, then the first registered one, then the system fonts; an entry whose file
// is missing counts as unknown.
std::optional<fs::path> lookUp(const Table& t, const std::string& name) {
  std::error_code ec;
  if (auto it = t.files.find(name); it != t.files.end() && fs::exists(it->second, ec)) return it->second;
  if (auto it = t.files.find(t.firstName); it != t.files.end() && fs::exists(it->second, ec)) return it->second;
  return systemFallback();
}

}  // namespace

bool loadTable(std::string_view jsonText, const fs::path& baseDir) {
  auto doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::write("[FONTS] - The font table is not a JSON object");
    return false;
  }
  Table& t = table();
  // Clearing waits until the text has parsed, which is what keeps the old table on failure.
  t.files.clear();
  t.firstName.clear();
  t.resolved.clear();
  for (auto& [name, value] : doc.items()) {
    if (!value.is_string()) continue;
    // The JSON library iterates keys in sorted order, so with "Zed" listed before "Abel" the
    // default font is still Abel.
    registerFont(name, fs::path(value.get<std::string>()).is_absolute() ? fs::path(value.get<std::string>())
                                                                        : baseDir / value.get<std::string>());
  }
  return true;
}

void registerFont(std::string name, fs::path file) {
  Table& t = table();
  // This must come before the move below empties name.
  if (t.firstName.empty()) t.firstName = name;
  t.files[std::move(name)] = std::move(file);
  t.resolved.clear();
}

void clear() {
  table().files.clear();
  table().firstName.clear();
  table().resolved.clear();
}

// Remembered results stay valid here because they are keyed by the name after substitution.
void setSubstitution(Substitution substitution) { table().substitution = std::move(substitution); }

std::string substitute(std::string_view fontName) {
  const Table& t = table();
  return t.substitution ? t.substitution(fontName) : std::string(fontName);
}

std::optional<fs::path> resolve(std::string_view fontName) {
  Table& t = table();
  std::string name = substitute(fontName);
  if (auto it = t.resolved.find(name); it != t.resolved.end()) return it->second;
  auto file = lookUp(t, name);
  // A failed lookup is remembered too, so a font file that appears later goes unnoticed until the
  // table changes.
  t.resolved.emplace(std::move(name), file);
  return file;
}

}  // namespace engine::fonts
