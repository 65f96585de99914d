/*
 * Drives the remote console both ways it takes input: the line parser directly, and the whole
 * service through real TCP clients on loopback. The fixture starts the console on an app with a
 * virtual clock, waits out its start delay and collects the "tap" events that come out of the
 * app's dispatcher. Bytes a client sends are picked up while frames run, so a test sends and then
 * calls framesUntil or logged, which step frames until the effect shows. The last test does
 * without the fixture, because it needs the console to fail at binding.
 */
#include "remoteEvents.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/net/tcplineserver.h"
#include "engine/system/log.h"
#include "tests/support/testing.h"

namespace {

namespace remote = pawlette::remoteEvents;

TEST(RemoteEventsParse, FieldsByTheirTypeTags) {
  struct Case {
    const char* line;
    const char* name;
    std::vector<std::pair<const char*, engine::EventValue>> fields;  // every field, nothing more
  };
  const Case cases[] = {
      {"Sname=tap,Ix=12,Iy=abc", "tap", {{"name", std::string("tap")}, {"x", 12.0}}},
      {"Bflag=yes,Sname=e", "e", {{"flag", false}, {"name", std::string("e")}}},
      {"Bflag=true,Sname=e", "e", {{"flag", true}, {"name", std::string("e")}}},
      {"Sa=1=2", "", {{"a", std::string("1")}}},
      {"Sname=a,Sname=b,Ik=1,Ik=2.5", "b", {{"name", std::string("b")}, {"k", 2.5}}},
      {"Sname=soundManager,Bcompleted=true", "soundManager", {{"completed", true}, {"name", std::string("soundManager")}}},
      {"Xnote=any tag is text,Ia=,Ib=nan,Ic=1e3", "", {{"c", 1000.0}, {"note", std::string("any tag is text")}}},
      {",,S=nokey,Snovalue,Ss=", "", {{"s", std::string("")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto event = remote::parseLine(c.line);
    EXPECT_EQ(event.name, c.name);
    // The size is compared first, so a field the parser should have dropped fails here even though
    // the loop below looks up just the expected keys.
    ASSERT_EQ(event.fields.size(), c.fields.size());
    for (const auto& [key, value] : c.fields) {
      ASSERT_TRUE(event.has(key)) << key;
      EXPECT_EQ(event.fields.find(key)->second, value) << key;
    }
  }
}

// A plain blocking TCP client. The system completes the connection from the listening socket's
// backlog, so the constructor can return before the app has run a frame; tests wait for "Client
// connected" in the log to know that the console has taken the client.
struct Client {
  explicit Client(uint16_t port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    connected = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Client() { close(); }
  void send(const std::string& text) const { ASSERT_EQ(::send(fd, text.data(), text.size(), 0), ssize_t(text.size())); }
  void close() {
    if (fd >= 0) ::close(fd);
    // Marks the socket as closed, so the destructor after an explicit close() does not close a
    // descriptor number that may by then belong to something else.
    fd = -1;
  }
  int fd = -1;
  bool connected = false;
};

// The console on a headless app, on a free port of this machine.
struct RemoteEventsTest : ::testing::Test {
  void SetUp() override {
    // Port 0 lets the system pick a free port, which boundPort() reports once the console listens.
    // Listening begins after a delay on the app's clock: not yet at 400 ms, but by 500 ms.
    remote::start({.address = "127.0.0.1", .port = 0});
    app->advance(400);
    EXPECT_FALSE(remote::listening());
    app->advance(100);
    ASSERT_TRUE(remote::listening());
    app->events().addEventListener("tap", [this](const engine::Event& e) {
      taps.push_back(e);
      return false;
    });
  }
  void TearDown() override { remote::stop(); }

  // Frames run on the virtual clock while the client's bytes travel on the real one: run a
  // frame at a time, for a bounded while, until the condition holds.
  template <class F>
  bool framesUntil(F condition) {
    // Gives up after 400 rounds of 2 ms, so at least 0.8 s of real time. The condition is tested
    // before each frame, so on success no frame has run beyond the one that made it true.
    for (int i = 0; i < 400; ++i) {
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      app->frame();
    }
    return false;
  }
  bool logged(const std::string& line) {
    return framesUntil([&] { return log.contains(line); });
  }

  // Built before the app and destroyed after it, so messages from the app's start and shutdown
  // fall within the capture.
  engine::log::Capture log;
  testing_support::HeadlessApp app;
  std::vector<engine::Event> taps;
};

TEST_F(RemoteEventsTest, ListensOnLoopbackAndLogsWhereWithoutReachingOut) {
  EXPECT_TRUE(log.contains("Listening on IP 127.0.0.1, Port " + std::to_string(remote::boundPort())));
  ASSERT_TRUE(remote::logBox());
  EXPECT_EQ(remote::logEntries().front(), log.lines().back());
}

TEST_F(RemoteEventsTest, ALineBecomesAnAppEvent) {
  Client client(remote::boundPort());
  ASSERT_TRUE(logged("Client connected"));
  client.send("Sname=tap,Ix=12,Iy=abc\n");
  ASSERT_TRUE(framesUntil([&] { return !taps.empty(); }));
  EXPECT_EQ(taps[0].number("x"), 12);
  EXPECT_FALSE(taps[0].has("y"));
  EXPECT_TRUE(log.contains("RECEIVED EVENT:"));
  EXPECT_TRUE(log.contains("x=12"));
}

TEST_F(RemoteEventsTest, ABurstIsDispatchedOneLineAFrame) {
  Client client(remote::boundPort());
  ASSERT_TRUE(logged("Client connected"));
  client.send("Sname=tap,Ii=1\nSname=tap,Ii=2\nSname=tap,Ii=3\n");
  ASSERT_TRUE(framesUntil([&] { return !taps.empty(); }));
  // Exactly one, because framesUntil stops right after the frame that delivered the first line;
  // the other two lines wait for a frame each.
  EXPECT_EQ(taps.size(), 1u);
  app->frame();
  EXPECT_EQ(taps.size(), 2u);
  app->frame();
  ASSERT_EQ(taps.size(), 3u);
  EXPECT_EQ(taps[2].number("i"), 3);
}

TEST_F(RemoteEventsTest, StopAndDisconnectLetTheNextClientIn) {
  {
    Client first(remote::boundPort());
    ASSERT_TRUE(logged("Client connected"));
    Client waiting(remote::boundPort());
    first.send("stop\n");
    // Forgets the first client's "Client connected", which would otherwise satisfy the next wait
    // at once. No frame has run since "stop" was sent, so the waiting client's message cannot be
    // lost here.
    log.clear();
    ASSERT_TRUE(logged("Client connected"));  // the waiting client, once the first is done
    waiting.send("Sname=tap\n");
    ASSERT_TRUE(framesUntil([&] { return taps.size() == 1; }));
    waiting.close();
    EXPECT_TRUE(logged("Client disconnected"));
  }
  log.clear();
  Client again(remote::boundPort());
  ASSERT_TRUE(logged("Client connected"));
  again.send("Sname=tap\n");
  EXPECT_TRUE(framesUntil([&] { return taps.size() == 2; }));
}

TEST_F(RemoteEventsTest, TheLogBoxKeepsTheNewestEntriesInOrder) {
  Client client(remote::boundPort());
  ASSERT_TRUE(logged("Client connected"));
  std::string burst;
  // Each event logs at least its n and name fields, so 30 events make 60 entries or more and
  // overflow the 50 that the box keeps. The fields are logged in key order, which puts "n=29"
  // before "name=tap" although the line sends the name first.
  for (int i = 0; i < 30; ++i) burst += "Sname=tap,In=" + std::to_string(i) + "\n";
  client.send(burst);
  ASSERT_TRUE(framesUntil([&] { return taps.size() == 30; }));
  const auto entries = remote::logEntries();
  ASSERT_EQ(entries.size(), 50u);
  EXPECT_EQ(entries.back(), "name=tap");
  EXPECT_EQ(entries[entries.size() - 2], "n=29");
  // Entries stack down from the top of the box, one line apart.
  const auto& box = *remote::logBox();
  const double first = box.child(1)->y, second = box.child(2)->y;
  EXPECT_EQ(first, 0);
  EXPECT_GT(second, 15);
}

TEST_F(RemoteEventsTest, AnOverlongLineIsDroppedAndTheConsoleGoesOn) {
  Client client(remote::boundPort());
  ASSERT_TRUE(logged("Client connected"));
  // The 5000 characters exceed what the console accepts as one line. The tap after the line break
  // must still arrive, so dropping has to end at that break and keep the connection.
  client.send(std::string(5000, 'x') + "\nSname=tap\n");
  EXPECT_TRUE(logged("bytes dropped"));
  EXPECT_TRUE(framesUntil([&] { return taps.size() == 1; }));
}

TEST(RemoteEventsBind, APortInUseDisablesTheConsoleWithALine) {
  engine::log::Capture log;
  testing_support::HeadlessApp app;
  remote::start({.address = "127.0.0.1", .port = 0});
  app->advance(remote::kStartDelayMs);
  // The first run of the console serves to find a free port. It is stopped so that holder can take
  // that port, and the second start then meets a port in use.
  const uint16_t taken = remote::boundPort();
  remote::stop();
  engine::net::TcpLineServer holder;
  std::string error;
  ASSERT_TRUE(holder.listen("127.0.0.1", taken, error));
  remote::start({.address = "127.0.0.1", .port = taken});
  app->advance(remote::kStartDelayMs);
  EXPECT_FALSE(remote::listening());
  EXPECT_TRUE(log.contains("Console disabled"));
  remote::stop();
}

}  // namespace
