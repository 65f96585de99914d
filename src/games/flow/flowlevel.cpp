/*
 * Reads a level in two passes: readSections picks the raw strings out of the text by key word,
 * then parseLevelText checks them and turns them into contents and walls. Sizes and string lengths
 * are checked before any record is indexed, so the loops need no bounds tests of their own on the
 * strings. A failure is logged where it is found and comes back as an empty optional.
 * parseLevelFile only adds finding and reading the file.
 */
#include "games/flow/flowlevel.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/files/files.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

constexpr size_t kCellRecord = 8, kWallRecord = 2;
// A level file is a few hundred bytes; a larger one is damage and is not read.
constexpr size_t kMaxFileBytes = engine::Files::kRecordLimit;

void fileError(const std::string& reason) { engine::log::write("[FLOW GAME] File error: " + reason); }

// Logs the reason and returns nullopt, so a caller can report and fail in one return statement. It
// holds a view of the name, which must outlive it.
struct Malformed {
  std::string_view name;
  std::nullopt_t operator()(const std::string& why) const {
    fileError("malformed level (" + (name.empty() ? "" : std::string(name) + ": ") + why + ")");
    return std::nullopt;
  }
};

std::string_view trimmed(std::string_view line) {
  const auto end = line.find_last_not_of("\r\t");
  // A line of nothing but carriage returns and tabs ends here, so the second search below surely
  // finds a character. Spaces are not trimmed.
  if (end == std::string_view::npos) return {};
  line = line.substr(0, end + 1);
  return line.substr(line.find_first_not_of("\r\t"));
}

std::string without(std::string_view line, std::string_view what) {
  std::string out(line);
  // The search starts over after each removal, so a match formed by joining the remains goes too:
  // "xx::" without "x:" becomes empty. An empty search text would never end the loop.
  for (size_t at; (at = out.find(what)) != std::string::npos;) out.erase(at, what.size());
  return out;
}

bool has(std::string_view line, std::string_view what) { return line.find(what) != std::string_view::npos; }

// A whole number 1..kFlowMaxSide written in plain digits.
std::optional<int> side(const std::optional<std::string>& text) {
  // Three characters at most keep std::stoi within range. "050" gives 50, while "51" and "+5" are
  // refused.
  if (!text || text->empty() || text->size() > 3) return std::nullopt;
  if (!std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  const int v = std::stoi(*text);
  return v >= 1 && v <= kFlowMaxSide ? std::optional<int>(v) : std::nullopt;
}

// Two characters that read as the decimal number 1: "01", "+1".
bool wallSet(std::string_view record) {
  return record == "01" || record == "+1";
}

// An empty optional means the key was never seen; a key that comes again replaces the earlier
// value.
struct Sections {
  std::optional<std::string> columns, rows, cells, right, bottom;
};

Sections readSections(std::string_view text) {
  enum class Section { None, Grid, Walls, Colours } section = Section::None;
  Sections out;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // With no newline left, end is npos and substr takes the whole rest, so the last line needs no
    // line end.
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const std::string_view line = trimmed(raw);
    // Tested before the current section is looked at, so either heading switches from anywhere.
    if (has(line, "grid:")) {
      section = Section::Grid;
      continue;
    }
    if (has(line, "colors:")) {
      section = Section::Colours;
      continue;
    }
    if (section != Section::Grid && section != Section::Walls) continue;
    const std::string bare = without(line, " ");
    if (section == Section::Grid) {
      if (has(bare, "x:")) {
        out.columns = trimmed(without(bare, "x:"));
      } else if (has(bare, "y:")) {
        out.rows = trimmed(without(bare, "y:"));
      } else if (has(bare, "m:")) {
        out.cells = without(bare, "m:");
        // From here on only wall lines count, so the columns and rows must stand before the cell
        // string, and the walls after it.
        section = Section::Walls;
      }
    } else if (has(bare, "walls_right:")) {
      out.right = without(bare, "walls_right:");
    } else if (has(bare, "walls_bottom:")) {
      out.bottom = without(bare, "walls_bottom:");
    }
  }
  return out;
}

// Called after a failed read to find a reason: first the path itself, then its kind and size, and
// last the errno of the read.
std::string reasonUnreadable(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec) return ec.message();
  if (std::filesystem::is_directory(status)) return std::make_error_code(std::errc::is_a_directory).message();
  if (!std::filesystem::is_regular_file(status)) return "not a plain file";
  if (std::filesystem::file_size(path, ec) > kMaxFileBytes)
    return "larger than " + std::to_string(kMaxFileBytes) + " bytes";
  // EIO stands in when errno is 0, so the message never reports success.
  return std::error_code(errno ? errno : EIO, std::generic_category()).message();
}

}  // namespace

std::vector<int> FlowLevel::colours() const {
  std::vector<int> out;
  for (int c : contents)
    if (c >= 1 && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  // FlowBoard relies on this order: it takes the last entry as the highest colour.
  std::sort(out.begin(), out.end());
  return out;
}

std::string flowLevelFileName(int door, int level) {
  // Three levels to a door, both counted from 1: door 2, level 1 gives (2 - 1) * 3 + 1, so
  // level4.asset.
  return "games/flow/resource/level" + std::to_string((door - 1) * 3 + level) + ".asset";
}

std::optional<FlowLevel> parseLevelText(std::string_view text, std::string_view name) {
  const Malformed malformed{name};
  const Sections s = readSections(text);
  const auto columns = side(s.columns), rows = side(s.rows);
  if (!columns || !rows) return malformed("columns and rows must be whole numbers 1.." + std::to_string(kFlowMaxSide));
  FlowLevel level;
  level.columns = *columns;
  level.rows = *rows;
  const size_t n = static_cast<size_t>(*columns) * static_cast<size_t>(*rows);
  // Longer strings are accepted and the surplus is ignored.
  if (!s.cells || s.cells->size() < n * kCellRecord) return malformed("the cell string holds fewer than columns x rows cells");
  if (!s.right || s.right->size() < n * kWallRecord || !s.bottom || s.bottom->size() < n * kWallRecord)
    return malformed("a wall string holds fewer than columns x rows cells");

  level.contents.resize(n, kFlowFree);
  level.walls.resize(n);
  std::map<int, int> dots;
  for (size_t i = 0; i < n; ++i) {
    // The second character of the record: the third cell, i = 2, reads character 17.
    const char key = (*s.cells)[i * kCellRecord + 1];
    if (key >= '0' && key <= '9') {
      // '0' becomes colour 1 and '6' colour 7; '7' would be 8 and is refused.
      const int colour = key - '0' + 1;
      if (colour > kFlowColours) return malformed("colour " + std::to_string(colour) + " is outside the palette of seven");
      level.contents[i] = colour;
      ++dots[colour];
    } else if (key == 'e') {
      level.contents[i] = kFlowHole;
    }
  }
  // Exactly two dots are required because the board pairs each dot with a single sibling.
  if (dots.empty()) return malformed("no dots to connect");
  for (const auto& [colour, count] : dots)
    if (count != 2) return malformed("colour " + std::to_string(colour) + " has " + std::to_string(count) + " dots, not two");

  for (int row = 1; row <= *rows; ++row)
    for (int column = 1; column <= *columns; ++column) {
      const size_t i = static_cast<size_t>((row - 1) * *columns + (column - 1));
      FlowWalls& w = level.walls[i];
      if (wallSet(std::string_view(*s.right).substr(i * kWallRecord, kWallRecord))) {
        w.right = true;
        // Without this test a wall at the row's end would spill over: with 5 columns, i = 4 is the
        // end of row 1 and i + 1 starts row 2.
        if (column < *columns) level.walls[i + 1].left = true;
      }
      if (wallSet(std::string_view(*s.bottom).substr(i * kWallRecord, kWallRecord))) {
        w.bottom = true;
        // The last row has no cell below, and the index would run past the end.
        if (row < *rows) level.walls[i + static_cast<size_t>(*columns)].top = true;
      }
    }
  return level;
}

std::optional<FlowLevel> parseLevelFile(const std::string& name) {
  const auto& files = engine::rt().files();
  const auto path = files.pathFor(name);
  if (!path) {
    fileError(name + " is not a name inside the resource folder");
    return std::nullopt;
  }
  // Cleared so that an older error is not taken for the reason of this read.
  errno = 0;
  const auto text = engine::Files::readFile(*path, kMaxFileBytes);
  if (!text) {
    fileError(name + ": " + reasonUnreadable(*path));
    return std::nullopt;
  }
  return parseLevelText(*text, name);
}

}  // namespace pawlette
