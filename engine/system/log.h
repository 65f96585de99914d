#pragma once
// The one log sink of the program. Modules write whole lines with their bracketed tag
// ("[SPINE] - File not found: ..."); release mode silences the sink for the rest of the run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

using Sink = std::function<void(std::string_view line)>;

// Writes one line to the current sink (stderr by default) unless silenced.
void write(std::string_view line);

// Silencing drops lines from now on; lines already written stay written.
void setSilenced(bool silenced);
bool silenced();

// Replaces the sink; an empty function restores stderr. Returns the previous sink.
Sink setSink(Sink sink);

// Collects every line written while it lives (tests read what a module logged).
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Sink previous_;
};

}  // namespace engine::log
