/*
 * Sends each line to the installed sink, or to stderr when there is none; the silenced flag is
 * checked first and so mutes both. Capture works by swapping the sink for its lifetime.
 */
#include "engine/system/log.h"

#include <cstdio>
#include <utility>

namespace engine::log {
namespace {

// Built on first use, so logging during static initialisation finds a constructed sink.
Sink& currentSink() {
  static Sink sink;
  return sink;
}

bool& silencedFlag() {
  static bool flag = false;
  return flag;
}

}  // namespace

void write(std::string_view line) {
  if (silencedFlag()) return;
  if (const Sink& sink = currentSink()) {
    sink(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

void setSilenced(bool silenced) { silencedFlag() = silenced; }
bool silenced() { return silencedFlag(); }

Sink setSink(Sink sink) { return std::exchange(currentSink(), std::move(sink)); }

Capture::Capture() {
  // The sink holds this object's address, so a Capture must stay where it was made.
  previous_ = setSink([this](std::string_view line) { lines_.emplace_back(line); });
}

// Nested captures must end in reverse order, or a dead one's sink comes back.
Capture::~Capture() { setSink(std::move(previous_)); }

bool Capture::contains(std::string_view fragment) const {
  for (const auto& line : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace engine::log
