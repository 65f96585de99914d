/*
 * Serves text lines to one TCP client at a time without blocking. listen() opens the socket,
 * accept() takes a client once none is being served, and receiveLine() gathers bytes in buffer_,
 * from which takeBufferedLine() cuts lines. buffer_ and dropping_ belong to the current client and
 * are reset when it changes. After Closed or Error the descriptor stays open, so the caller must
 * call closeClient() before accept() can succeed again.
 */
#include "engine/net/tcplineserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine::net {
namespace {

// How much one receiveLine call reads at most: a client sending without pause must not keep
// a frame waiting.
constexpr size_t kChunk = 4096;
// Together 16 * 4096 = 65536 bytes a call. The limit matters most while an overlong line is being
// discarded, when no chunk yields a result.
constexpr int kChunksPerCall = 16;

bool setNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string errorText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

TcpLineServer::~TcpLineServer() {
  closeClient();
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool TcpLineServer::listen(const std::string& address, uint16_t port, std::string& error) {
  if (listenFd_ >= 0) {
    error = "already listening";
    return false;
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
    error = "not an IPv4 address: " + address;
    return false;
  }
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = errorText("socket");
    return false;
  }
  // A console restarted at once must not wait for the old connection's TIME_WAIT to pass.
  const int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0 ||
      !setNonBlocking(fd)) {
    // The text is built before close, which could change errno.
    error = errorText("bind");
    ::close(fd);
    return false;
  }
  // Reads back what was bound: with port 0 the system has chosen one, and port_ must hold that
  // number.
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
  // Set only once every step has succeeded, so a failed listen() can be tried again.
  listenFd_ = fd;
  address_ = text;
  port_ = ntohs(addr.sin_port);
  return true;
}

bool TcpLineServer::clientWaiting() const {
  if (listenFd_ < 0) return false;
  pollfd p{listenFd_, POLLIN, 0};
  return ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
}

bool TcpLineServer::accept() {
  if (listenFd_ < 0 || clientFd_ >= 0) return false;
  // accept4 sets the flags itself because on Linux an accepted socket does not inherit
  // non-blocking mode from the listening one.
  const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return false;
  clientFd_ = fd;
  buffer_.clear();
  dropping_ = false;
  return true;
}

void TcpLineServer::closeClient() {
  if (clientFd_ >= 0) ::close(clientFd_);
  clientFd_ = -1;
  buffer_.clear();
  dropping_ = false;
}

// Returns true with out filled, or false with out untouched. 4097 bytes without a line feed give
// one Dropped and set dropping_; what follows is discarded up to the next line feed, and normal
// lines resume after it.
bool TcpLineServer::takeBufferedLine(Received& out) {
  for (;;) {
    const auto end = buffer_.find('\n');
    if (end == std::string::npos) {
      if (dropping_) {
        buffer_.clear();
      } else if (buffer_.size() > kMaxLine) {
        buffer_.clear();
        dropping_ = true;
        out = {Status::Dropped, {}};
        return true;
      }
      return false;
    }
    if (dropping_) {  // the tail of a line already reported as dropped
      buffer_.erase(0, end + 1);
      dropping_ = false;
      continue;
    }
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    // Reached when an overlong line and its line feed are both buffered. The carriage return still
    // counts here: 4096 characters pass, but with "\r" they make 4097 and are dropped.
    if (line.size() > kMaxLine) {
      out = {Status::Dropped, {}};
      return true;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out = {Status::Line, std::move(line)};
    return true;
  }
}

TcpLineServer::Received TcpLineServer::receiveLine() {
  Received out;
  if (clientFd_ < 0) return {Status::Error, "no client"};
  // Buffered lines go first, so those that arrived together are all handed out before the socket
  // can report a close.
  if (takeBufferedLine(out)) return out;
  char chunk[kChunk];
  for (int i = 0; i < kChunksPerCall; ++i) {
    const ssize_t n = ::recv(clientFd_, chunk, sizeof chunk, 0);
    if (n > 0) {
      buffer_.append(chunk, static_cast<size_t>(n));
      if (takeBufferedLine(out)) return out;
      continue;
    }
    if (n == 0) {
      // An unfinished last line is thrown away, not reported.
      buffer_.clear();
      return {Status::Closed, {}};
    }
    if (errno == EINTR) continue;
    // Nothing more has arrived; out still has its default status, Pending.
    if (errno == EAGAIN || errno == EWOULDBLOCK) return out;
    return {Status::Error, std::strerror(errno)};
  }
  return out;
}

}  // namespace engine::net
