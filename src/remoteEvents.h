#pragma once
// The developer console: the running app listens on a TCP port and turns every text line a
// client sends into an app-wide event, as if some part of the app had dispatched it, and a
// small box in the top-right of the screen logs what arrived. Only a debug run of a build
// configured with the console starts it (the program's --console switch); it listens on this
// machine alone unless given another address, and sends nothing back.
//
// Line protocol: the line "stop" ends the connection from the app's side; any other line is
// fields separated by ",", each a one-character type tag, the key, "=" and the value:
//   I  a number (a value that is no number leaves the key out)
//   B  true exactly when the value is "true", else false
//   S  (or any other tag) the text
// The key "name" names the event: "Sname=soundManager,Bcompleted=true" reaches the
// listeners of "soundManager" exactly as the sound manager's own event does. Only the text
// between a field's first and second "=" is its value, and a key given twice keeps the later
// value. A burst of lines is dispatched one a frame.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/display.h"
#include "engine/events/events.h"

namespace pawlette::remoteEvents {

constexpr uint16_t kPort = 6417;
// The console starts listening this long after it is started, once start-up has settled.
constexpr double kStartDelayMs = 500;
// The log box keeps the newest entries only.
constexpr size_t kLogEntries = 50;

struct Options {
  std::string address = "127.0.0.1";
  uint16_t port = kPort;  // 0: a free port (tests)
};

// The event one line stands for; the event's name is its "name" field (empty without one).
engine::Event parseLine(std::string_view line);

// Starts the console on the current runtime; a second start while running does nothing.
void start(Options options = {});
// Closes the sockets and removes the log box (the program calls it before it ends).
void stop();

bool listening();
uint16_t boundPort();  // 0 until listening
// The on-screen log box, and the texts of its entries, oldest first.
engine::GroupPtr logBox();
std::vector<std::string> logEntries();

}  // namespace pawlette::remoteEvents
