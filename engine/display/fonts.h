#pragma once
// The font table: the font names the app's data uses ("ChelseaMarket-Regular") mapped to
// font files, and one substitution hook that every text goes through before its font is
// looked up (the app swaps fonts per language there). Widget labels use it too.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::fonts {

using Substitution = std::function<std::string(std::string_view fontName)>;

// Replaces the whole table with the entries of a JSON object {"name": "path", ...}; relative
// paths are taken from baseDir. Returns false (and keeps the old table) on malformed text.
bool loadTable(std::string_view jsonText, const std::filesystem::path& baseDir);
void registerFont(std::string name, std::filesystem::path file);
void clear();

void setSubstitution(Substitution substitution);

// The name after substitution.
std::string substitute(std::string_view fontName);

// The file for a font name after substitution; unknown names fall back to the default font
// (the first registered, else a system sans font); nothing when no font file exists at all.
std::optional<std::filesystem::path> resolve(std::string_view fontName);

}  // namespace engine::fonts
