/*
 * Runs a small text console inside the app, fed by one TCP client at a time. start creates the
 * single Console, whose timer later opens the server and adds a frame listener; from then on each
 * frame either accepts a client or handles at most one line. A line is parsed into an event,
 * logged field by field and dispatched to the app's listeners. The box, the timer and the frame
 * listener belong to the current runtime, so both start and stop must be called while it exists.
 */
#include "remoteEvents.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>

#include "engine/display/text.h"
#include "engine/net/tcplineserver.h"
#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette::remoteEvents {
namespace {

constexpr double kBoxWidth = 128, kBoxHeight = 72;
constexpr double kEntrySize = 20;

std::optional<double> readNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Comparing end with the full size, not with a zero byte, also refuses text that has a zero byte
  // in the middle. Infinity, NaN and overflowing input such as "1e999" fail the finite test.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string shown(const engine::EventValue& value) {
  if (const auto* d = std::get_if<double>(&value)) {
    char text[32];
    // Fifteen digits hide binary rounding, so 0.1 shows as 0.1 and 3 as 3; the longest result fits
    // easily in 32 bytes.
    std::snprintf(text, sizeof text, "%.15g", *d);
    return text;
  }
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

class Console {
 public:
  explicit Console(Options options) : options_(std::move(options)) {
    buildBox();
    // Listening waits until start-up has settled, so the first lines find the app's
    // listeners in place.
    timer_ = engine::rt().timers().performWithDelay(kStartDelayMs, [this] { listen(); });
  }
  // The timer and the frame listener both call back with this, so they must be gone before the
  // members are. A zero frameListener_ means that listening never began.
  ~Console() {
    engine::rt().timers().cancel(timer_);
    if (frameListener_) engine::rt().removeFrameListener(frameListener_);
    if (box_) box_->removeSelf();
  }

  bool listening() const { return server_.listening(); }
  uint16_t port() const { return server_.port(); }
  const engine::GroupPtr& box() const { return box_; }
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    for (const auto& text : entries_) out.push_back(text->text());
    return out;
  }

 private:
  void buildBox() {
    auto& content = engine::rt().content();
    box_ = engine::Group::create(&engine::rt().topLayer());
    box_->anchorChildren = true;
    box_->anchorX = 1, box_->anchorY = 0;
    auto frame = engine::RectShape::create(box_.get(), kBoxWidth, kBoxHeight);
    frame->anchorX = 0, frame->anchorY = 0;
    frame->x = -1, frame->y = -1;
    frame->fill = {0, 0, 0, 1};
    frame->strokeWidth = 1;
    frame->stroke = {1, 1, 1, 1};
    box_->x = content.width - box_->contentWidth();
    box_->y = 0;
    // Entries are spaced by the height of a line of their own size.
    auto sample = engine::Text::create(nullptr, entryOptions("Tjf"));
    // If the sample has no measurable height, lines fall back to 20 x 1.2 = 24 units, so entries
    // do not pile up on one spot.
    lineHeight_ = sample->contentHeight() > 0 ? sample->contentHeight() : kEntrySize * 1.2;
  }

  static engine::TextOptions entryOptions(std::string text) {
    engine::TextOptions o;
    o.text = std::move(text);
    o.fontSize = kEntrySize;
    o.align = engine::TextAlign::Left;
    return o;
  }

  void log(const std::string& line) {
    engine::log::write(line);
    // At the limit the oldest text leaves both the display and the deque, and the rest move up one
    // line. The new entry then takes position 49, since its y is computed from the size before it
    // is added.
    if (entries_.size() == kLogEntries) {
      entries_.front()->removeSelf();
      entries_.pop_front();
      for (size_t i = 0; i < entries_.size(); ++i) entries_[i]->y = lineHeight_ * static_cast<double>(i);
    }
    auto text = engine::Text::create(box_.get(), entryOptions(line));
    text->anchorX = 0, text->anchorY = 0;
    text->x = 2;
    text->y = lineHeight_ * static_cast<double>(entries_.size());
    entries_.push_back(std::move(text));
  }

  void listen() {
    std::string error;
    // On failure no frame listener is added: the box stays up with the reason in it, and start
    // does nothing until stop has cleared this console.
    if (!server_.listen(options_.address, options_.port, error)) {
      log("[REMOTE EVENTS] - Console disabled, cannot listen on " + options_.address + ", Port " +
          std::to_string(options_.port) + ": " + error);
      return;
    }
    log("Listening on IP " + server_.address() + ", Port " + std::to_string(server_.port()));
    frameListener_ = engine::rt().addFrameListener([this](double) { poll(); });
  }

  void poll() {
    // accept is called only when a client is already waiting. A new client's first line is read on
    // the next frame at the earliest.
    if (!server_.serving()) {
      if (server_.clientWaiting() && server_.accept()) log("Client connected");
    } else {
      serveOneLine();
    }
    // Repeated each frame so that objects added to the top layer later do not cover the box.
    box_->toFront();
  }

  void serveOneLine() {
    auto received = server_.receiveLine();
    using Status = engine::net::TcpLineServer::Status;
    switch (received.status) {
      case Status::Pending:
        return;
      case Status::Dropped:
        log("[REMOTE EVENTS] - Line longer than " + std::to_string(engine::net::TcpLineServer::kMaxLine) +
            " bytes dropped");
        return;
      case Status::Line:
        // Only the exact line "stop" closes the connection. The server itself is left open, so
        // poll can accept another client.
        if (received.text == "stop") {
          server_.closeClient();
          return;
        }
        dispatch(received.text);
        return;
      case Status::Closed:
        server_.closeClient();
        log("Client disconnected");
        return;
      case Status::Error:
        server_.closeClient();
        log("Network Error: " + received.text);
        return;
    }
  }

  void dispatch(const std::string& line) {
    // Logged before dispatching, so the entries come ahead of anything the listeners log in
    // response.
    log("RECEIVED EVENT:");
    const auto event = parseLine(line);
    for (const auto& [key, value] : event.fields) log(key + "=" + shown(value));
    engine::rt().events().dispatchEvent(event);
  }

  Options options_;
  engine::net::TcpLineServer server_;
  engine::GroupPtr box_;
  std::deque<engine::TextPtr> entries_;
  double lineHeight_ = kEntrySize;
  engine::TimerId timer_ = 0;
  engine::FrameListenerId frameListener_ = 0;
};

std::unique_ptr<Console> gConsole;

}  // namespace

engine::Event parseLine(std::string_view line) {
  engine::Event event;
  size_t start = 0;
  // The <= lets the last field, which has no comma after it, go through the same path: its end is
  // set to the line's size, and start then moves one past it and ends the loop.
  while (start <= line.size()) {
    size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) comma = line.size();
    const std::string_view field = line.substr(start, comma - start);
    start = comma + 1;
    const size_t eq = field.find('=');
    // The key needs at least one character between tag and "=", so "I=3" is skipped: its eq is 1.
    // Skipped fields do not affect the others.
    if (field.size() < 2 || eq == std::string_view::npos || eq < 2) continue;
    const char tag = field[0];
    // For "Ilevel=3" eq is 6, and the five characters after the tag give "level".
    std::string key(field.substr(1, eq - 1));
    const size_t next = field.find('=', eq + 1);
    // In "Stext=a=b" the signs stand at 5 and 7, so the value is the single character "a".
    std::string value(field.substr(eq + 1, next == std::string_view::npos ? std::string_view::npos : next - eq - 1));
    if (tag == 'I') {
      auto number = readNumber(value);
      if (!number) {
        event.fields.erase(key);  // a later field that is no number leaves the key out
        continue;
      }
      event.set(std::move(key), *number);
    } else if (tag == 'B') {
      event.set(std::move(key), value == "true");
    } else {
      event.set(std::move(key), engine::EventValue(std::move(value)));
    }
  }
  event.name = event.text("name");
  return event;
}

void start(Options options) {
  if (gConsole) return;
  gConsole = std::make_unique<Console>(std::move(options));
}

void stop() { gConsole.reset(); }

bool listening() { return gConsole && gConsole->listening(); }
uint16_t boundPort() { return listening() ? gConsole->port() : 0; }
engine::GroupPtr logBox() { return gConsole ? gConsole->box() : nullptr; }
std::vector<std::string> logEntries() { return gConsole ? gConsole->entries() : std::vector<std::string>{}; }

}  // namespace pawlette::remoteEvents
