/*
 * Exercises the line server over real loopback sockets: how it splits bytes into lines, caps their
 * length, reports a closed client and queues the next one. A test listens, connects a blocking
 * client, accepts it and then polls receiveLine until it gives something other than Pending. The
 * server holds one client at a time, so closeClient comes before the next accept.
 */
#include "engine/net/tcplineserver.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

using engine::net::TcpLineServer;
using Status = TcpLineServer::Status;

// A blocking client on loopback.
struct Client {
  explicit Client(uint16_t port) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
    // A failed connect is only recorded; serve() checks the flag before it waits for the server.
    connected = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~Client() { close(); }
  void send(const std::string& text) const { ASSERT_EQ(::send(fd, text.data(), text.size(), 0), ssize_t(text.size())); }
  void close() {
    if (fd >= 0) ::close(fd);
    // Resetting the descriptor makes a second close harmless, as when the destructor follows an
    // explicit close().
    fd = -1;
  }
  int fd = -1;
  bool connected = false;
};

// Loopback data arrives almost at once, but not within the send call: poll a bounded number
// of times before deciding nothing came.
template <class F>
bool eventually(F condition) {
  // 400 tries with 5 ms between them give up after about two seconds.
  for (int i = 0; i < 400; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TcpLineServer::Received nextReceived(TcpLineServer& server) {
  TcpLineServer::Received r;
  // The condition stores each result as it tests it, so r holds the last one. After a timeout that
  // is still Pending, which fails the caller's check.
  eventually([&] { return (r = server.receiveLine()).status != Status::Pending; });
  return r;
}

struct TcpLineServerTest : ::testing::Test {
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(server.listen("127.0.0.1", 0, error)) << error;
    ASSERT_GT(server.port(), 0);
  }
  void serve(Client& client) {
    ASSERT_TRUE(client.connected);
    ASSERT_TRUE(eventually([&] { return server.clientWaiting(); }));
    ASSERT_TRUE(server.accept());
  }
  TcpLineServer server;
};

TEST_F(TcpLineServerTest, LinesOfOnePacketComeOutOneACall) {
  EXPECT_FALSE(server.clientWaiting());
  Client client(server.port());
  serve(client);
  // The carriage return before a newline belongs to the line ending, so the second line must come
  // out as plain "second".
  client.send("first\nsecond\r\nthird\n");
  for (const char* expected : {"first", "second", "third"}) {
    auto r = nextReceived(server);
    EXPECT_EQ(r.status, Status::Line);
    EXPECT_EQ(r.text, expected);
  }
  EXPECT_EQ(server.receiveLine().status, Status::Pending);
}

TEST_F(TcpLineServerTest, APartialLineWaitsForItsEnd) {
  Client client(server.port());
  serve(client);
  client.send("Sname=ta");
  // Gives the first piece time to arrive; otherwise Pending might only mean that nothing had been
  // read yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(server.receiveLine().status, Status::Pending);
  client.send("p\n");
  auto r = nextReceived(server);
  EXPECT_EQ(r.status, Status::Line);
  EXPECT_EQ(r.text, "Sname=tap");
}

TEST_F(TcpLineServerTest, AnOverlongLineIsDroppedOnceAndTheNextLineStillComes) {
  Client client(server.port());
  serve(client);
  // Sent in pieces, as a slow client would: the cap holds across reads.
  const std::string longLine(TcpLineServer::kMaxLine + 1, 'x');
  client.send(longLine.substr(0, 3000));
  // The rest of the overlong line and the next one arrive together. The excess must be discarded
  // up to the newline, with one Dropped for the whole line, and "ok" kept.
  client.send(longLine.substr(3000) + std::string(20000, 'y') + "\nok\n");
  EXPECT_EQ(nextReceived(server).status, Status::Dropped);
  auto r = nextReceived(server);
  EXPECT_EQ(r.status, Status::Line);
  EXPECT_EQ(r.text, "ok");
  // A line of exactly the cap is still a line.
  client.send(std::string(TcpLineServer::kMaxLine, 'z') + "\n");
  r = nextReceived(server);
  EXPECT_EQ(r.status, Status::Line);
  EXPECT_EQ(r.text.size(), TcpLineServer::kMaxLine);
}

TEST_F(TcpLineServerTest, AClosedClientIsReportedAndTheNextWaitingOneIsServed) {
  Client first(server.port());
  serve(first);
  Client second(server.port());
  ASSERT_TRUE(second.connected);
  // Served one at a time: the second waits in the queue.
  EXPECT_TRUE(eventually([&] { return server.clientWaiting(); }));
  // accept() refuses while a client is being served, even with another waiting.
  EXPECT_FALSE(server.accept());
  // There is no newline, so these bytes never form a line and the close is reported instead.
  first.send("last words");
  first.close();
  EXPECT_EQ(nextReceived(server).status, Status::Closed);
  server.closeClient();
  ASSERT_TRUE(server.accept());
  second.send("hello\n");
  EXPECT_EQ(nextReceived(server).text, "hello");
}

TEST(TcpLineServerBind, ABusyPortOrABadAddressIsRefused) {
  TcpLineServer first, second, third;
  std::string error;
  ASSERT_TRUE(first.listen("127.0.0.1", 0, error));
  // The port is taken from the first server, which is still listening, so the conflict is certain.
  EXPECT_FALSE(second.listen("127.0.0.1", first.port(), error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(second.listening());
  // A host name with a port attached is not a numeric address, so listen() must refuse it.
  EXPECT_FALSE(third.listen("localhost:80", 0, error));
  EXPECT_EQ(first.address(), "127.0.0.1");
}

}  // namespace
