#pragma once
// A TCP server that serves one client at a time with text lines, polled from the frame loop:
// nothing blocks and nothing runs on another thread, so whatever a line triggers runs on the
// main thread like any other callback. Clients that arrive while one is served wait in the
// listen queue until it is done.
//
// Lines end with a line feed (a carriage return before it is dropped too). Data without a
// line feed is kept until the rest arrives; a line longer than kMaxLine is dropped whole and
// reported once, so a client cannot make the server hold an unbounded buffer.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine::net {

class TcpLineServer {
 public:
  static constexpr size_t kMaxLine = 4096;

  enum class Status {
    Line,     // text holds one complete line, without its line end
    Pending,  // no complete line yet
    Dropped,  // a line longer than kMaxLine was thrown away
    Closed,   // the client closed the connection
    Error,    // the connection failed; text holds the reason
  };
  struct Received {
    Status status = Status::Pending;
    std::string text;
  };

  TcpLineServer() = default;
  ~TcpLineServer();
  TcpLineServer(const TcpLineServer&) = delete;
  TcpLineServer& operator=(const TcpLineServer&) = delete;

  // Binds a non-blocking listening socket on an IPv4 address ("127.0.0.1" for this machine
  // only, "0.0.0.0" for every interface); port 0 takes a free port. False with error set.
  bool listen(const std::string& address, uint16_t port, std::string& error);
  bool listening() const { return listenFd_ >= 0; }
  // The address and port actually bound.
  const std::string& address() const { return address_; }
  uint16_t port() const { return port_; }

  // True when a client waits to be accepted. Never blocks.
  bool clientWaiting() const;
  // Accepts the waiting client and starts serving it; false when none waits.
  bool accept();
  bool serving() const { return clientFd_ >= 0; }

  // One attempt to take one complete line from the served client. Reads only what has
  // arrived, and only while no complete line is buffered, so a burst of lines comes out one
  // call at a time.
  Received receiveLine();
  // Ends the served client's connection; the server keeps listening.
  void closeClient();

 private:
  bool takeBufferedLine(Received& out);

  int listenFd_ = -1;
  int clientFd_ = -1;
  std::string address_;
  uint16_t port_ = 0;
  std::string buffer_;
  bool dropping_ = false;  // inside a line that outgrew kMaxLine, until its line feed
};

}  // namespace engine::net
