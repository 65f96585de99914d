#pragma once
// HTTPS GET requests and downloads through libcurl, moved on from the frame loop: nothing
// blocks a frame, no thread of ours runs, and every completion runs on the main thread inside
// poll(), so what it triggers runs like any other callback.
//
// Only https is spoken, for the first address and for every redirect, with the peer's
// certificate and its host name verified. Every transfer has a connect timeout, a total
// timeout and a cap on the body it takes; a body beyond the cap ends the transfer as an
// error, so a server cannot make the app hold more than the cap.
//
// A completion runs exactly once per transfer, in a later poll() than the call that started
// it (never inside request or download), unless the transfer is cancelled first: then it
// never runs.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Runtime;
}

namespace engine::net {

using RequestId = uint64_t;

struct HttpLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  size_t maxBytes = size_t{1} << 20;  // of body
};

struct HttpResponse {
  // No usable answer: refused, unreachable, unverified, timed out, cut off, too large.
  bool isError = false;
  std::string error;  // why, for a log line
  long status = 0;    // of the last response (after redirects); 0 when none came
  std::string body;   // requests only
  std::filesystem::path file;  // downloads: where the body is (removed again on an error)
  size_t bytes = 0;            // of body received
};
using HttpCompletion = std::function<void(const HttpResponse&)>;

struct HttpClientOptions {
  // The certificates to trust; empty: the system's store.
  std::filesystem::path caFile;
  // Connections to anything but this machine's loopback addresses are refused, and proxies
  // are not used (tests, which must never reach beyond the machine).
  bool loopbackOnly = false;
  HttpLimits limits;  // of every transfer that brings none of its own
};

class HttpClient {
 public:
  static constexpr long kMaxRedirects = 5;

  explicit HttpClient(HttpClientOptions options = {});
  // Cancels whatever is in flight.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // GET url, keeping the body in memory.
  RequestId request(const std::string& url, HttpCompletion done, std::optional<HttpLimits> limits = std::nullopt);
  // GET url into the file at path, whatever the status (the caller decides what to keep).
  // The file is made new (a stale one is replaced, never written through a link), readable
  // by this user only, its folder made when missing; on an error or a cancel it is removed.
  RequestId download(const std::string& url, const std::filesystem::path& path, HttpCompletion done,
                     std::optional<HttpLimits> limits = std::nullopt);

  // Ends the transfer; its completion never runs. Ids that are unknown or done are ignored.
  void cancel(RequestId id);
  void cancelAll();

  // Moves every transfer on without blocking, then runs the completions of those that ended.
  void poll();
  // Runs poll() at the start of every frame of the runtime, until this client is destroyed.
  void pollEachFrame(Runtime& runtime);
  // Waits up to ms for network activity and moves the transfers on; completions still wait
  // for poll(). For tests and tools that wait on the network with no frame to spare.
  void wait(int ms);

  // Transfers still on the wire.
  size_t active() const;
  // Transfers whose completion has not run yet (on the wire, or ended and waiting for poll).
  size_t pending() const;

  // How many transfers every client of this process has started, refused ones included: what
  // proves that a build asks nothing of the network.
  static uint64_t startedInProcess();

 private:
  struct Transfer;
  RequestId start(const std::string& url, std::optional<std::filesystem::path> file, HttpCompletion done,
                  std::optional<HttpLimits> limits);
  void collectFinished();
  void finish(RequestId id, HttpResponse response);
  void runCompletions();

  HttpClientOptions options_;
  void* multi_ = nullptr;  // CURLM
  std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
  struct Ended {
    RequestId id;
    HttpResponse response;
    HttpCompletion done;
  };
  std::deque<Ended> ended_;
  RequestId next_ = 1;
  Runtime* runtime_ = nullptr;
  uint64_t system_ = 0;
};

}  // namespace engine::net
