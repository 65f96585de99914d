#pragma once
// A real HTTPS server on this machine's loopback address, for the tests of everything that
// goes over the network: tests/support/httpsserver.py on Debian's python3, with a certificate
// authority and a server certificate made by openssl for the test run. Clients reach it only
// through clientOptions(), which trusts that authority and refuses every address that is not
// loopback, so no test request can leave the machine.
//
// The server serves the files put under root(); under "/_/" it misbehaves on request (see the
// script): "status?code=N", "cut?bytes=N" (a body cut short), "big?bytes=N" (no length
// announced), "bigannounced?bytes=N", "slow?ms=N", "redirect?to=PATH", "redirecthttp".
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/net/http.h"
#include "tests/support/testing.h"

namespace testing_support {

class HttpsServer {
 public:
  enum class Certificate {
    ForLoopback,     // names 127.0.0.1: the client's host check passes
    ForAnotherHost,  // signed by the same authority, for another name: the host check fails
  };

  explicit HttpsServer(Certificate certificate = Certificate::ForLoopback);
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  bool running() const { return port_ != 0; }
  uint16_t port() const { return port_; }
  // "127.0.0.1:<port>": what a setting naming the endpoint's host holds.
  std::string host() const;
  // "https://127.0.0.1:<port>" + path.
  std::string url(const std::string& path) const;
  const std::filesystem::path& root() const { return root_.path(); }
  // Writes a file the server then serves at path ("/quillbeam/x.xml").
  void put(const std::string& path, const std::string& content) const;
  // Every request path (with its query) the server has been asked for, in order.
  std::vector<std::string> requests() const;

  // The authority that signed the server's certificate.
  static std::filesystem::path caFile();
  // A client configuration that trusts caFile() and reaches nothing but loopback.
  static engine::net::HttpClientOptions clientOptions();

 private:
  TempDir root_;
  TempDir state_;
  pid_t pid_ = -1;
  uint16_t port_ = 0;
};

// Waits in real time, a bounded while, until the client has nothing on the wire; false when
// it still has. Completions then run at the client's next poll (a frame, for the app).
bool settle(engine::net::HttpClient& client, int maxMs = 15000);

}  // namespace testing_support
