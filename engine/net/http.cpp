/*
 * Fetches https addresses through one libcurl multi handle. start() sets up a Transfer and gives
 * libcurl raw pointers to it; poll() and wait() drive the handle, and collectFinished() passes
 * ended transfers to finish(), which moves them from transfers_ to ended_. Refused requests go
 * straight to ended_, so callbacks run from one place, runCompletions(), which poll() calls last.
 * An id stands in at most one of the two containers, which is why cancel() looks in one and then
 * the other. The client's members have no lock, so calls to one client must not overlap.
 */
#include "engine/net/http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/runtime/runtime.h"

namespace engine::net {
namespace fs = std::filesystem;

namespace {

std::atomic<uint64_t> gStarted{0};

// curl_global_init has to come before other libcurl use. call_once lets whichever client is built
// first do it, even when several threads build one at the same time.
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isHttps(const std::string& url) {
  constexpr std::string_view scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  return std::equal(scheme.begin(), scheme.end(), url.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool isLoopback(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    return (ntohl(in->sin_addr.s_addr) >> 24) == 127;
  }
  if (address->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
    if (IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) return true;
    return IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr) && in6->sin6_addr.s6_addr[12] == 127;
  }
  return false;
}

// Every connection of a loopback-only client passes here before it is made.
curl_socket_t openLoopbackSocket(void*, curlsocktype purpose, curl_sockaddr* address) {
  // The test is on the resolved address, so a host name that leads off the machine is caught too.
  // CURL_SOCKET_BAD makes libcurl fail the connection.
  if (purpose != CURLSOCKTYPE_IPCXN || !isLoopback(&address->addr)) return CURL_SOCKET_BAD;
  return ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

// A file made new for this download: a stale one of an earlier run is replaced, and a link
// standing at the name is removed rather than followed.
int createFresh(const fs::path& path) {
  std::error_code ec;
  // ec is not looked at: if the folder is still missing, open fails and its errno gives the
  // reason.
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  for (int attempt = 0; attempt < 2; ++attempt) {
    // O_EXCL makes a name that already exists, even as a link, fail with EEXIST; it is then
    // unlinked and tried once more. Another failure returns at once, with errno left for start()
    // to report.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    ::unlink(path.c_str());
  }
  return -1;
}

// write may take only part of the data: if 600 of 1000 bytes go out, the next round offers the
// last 400. An interrupted call is repeated, while a write of nothing counts as a failure so the
// loop cannot spin.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string tooLarge(size_t cap) { return "the body is larger than " + std::to_string(cap) + " bytes"; }

}  // namespace

// libcurl holds this object's address as write target, private pointer and error buffer, so it
// must stay in place and outlive its easy handle.
struct HttpClient::Transfer {
  RequestId id = 0;
  CURL* easy = nullptr;
  HttpCompletion done;
  HttpLimits limits;
  std::string body;
  std::optional<fs::path> file;
  int fd = -1;
  size_t bytes = 0;
  bool overCap = false;
  bool writeFailed = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // Closes the file and, unless the transfer is kept, removes it.
  void closeFile(bool keep) {
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (file && !keep) ::unlink(file->c_str());
  }

  static size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    // bytes never exceeds maxBytes, so this subtraction cannot wrap, whereas bytes + length could.
    // With a cap of 1000 and 900 taken, a chunk of 100 passes and one of 101 ends the transfer.
    if (length > t->limits.maxBytes - t->bytes) {
      t->overCap = true;
      return 0;  // libcurl ends the transfer with a write error
    }
    if (t->fd >= 0) {
      if (!writeAll(t->fd, data, length)) {
        t->writeFailed = true;
        return 0;
      }
    } else {
      t->body.append(data, length);
    }
    t->bytes += length;
    return length;
  }
};

HttpClient::HttpClient(HttpClientOptions options) : options_(std::move(options)) {
  initCurlOnce();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // The easy handles must leave the multi handle before it is cleaned up below.
  cancelAll();
  // runtime_ is compared before it is used, so a runtime that is no longer the current one is not
  // touched.
  if (runtime_ && Runtime::hasCurrent() && &Runtime::current() == runtime_) runtime_->removeSystem(system_);
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

uint64_t HttpClient::startedInProcess() { return gStarted.load(); }

RequestId HttpClient::request(const std::string& url, HttpCompletion done, std::optional<HttpLimits> limits) {
  return start(url, std::nullopt, std::move(done), limits);
}

RequestId HttpClient::download(const std::string& url, const fs::path& path, HttpCompletion done,
                               std::optional<HttpLimits> limits) {
  return start(url, path, std::move(done), limits);
}

RequestId HttpClient::start(const std::string& url, std::optional<fs::path> file, HttpCompletion done,
                            std::optional<HttpLimits> limits) {
  ++gStarted;
  const RequestId id = next_++;
  // Queues the refusal in ended_, so the caller has the id before its completion runs in a poll().
  // It captures done by reference and moves from it, so done must still hold the callback when
  // this is called.
  auto refuse = [&](std::string why) {
    HttpResponse r;
    r.isError = true;
    r.error = std::move(why);
    ended_.push_back({id, std::move(r), std::move(done)});
    return id;
  };
  if (!isHttps(url)) return refuse("only https addresses are fetched");
  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->limits = limits.value_or(options_.limits);
  t->file = std::move(file);
  if (t->file) {
    t->fd = createFresh(*t->file);
    if (t->fd < 0) return refuse("cannot create " + t->file->string() + ": " + std::strerror(errno));
  }
  CURL* e = curl_easy_init();
  if (!e || !multi_) {
    if (e) curl_easy_cleanup(e);
    t->closeFile(false);
    return refuse("the network library could not start a transfer");
  }
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, t->limits.connectTimeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, t->limits.totalTimeoutMs);
  // Ends a transfer early when the server announces a size over the cap. A body of unannounced
  // length is caught by onData instead.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limits.maxBytes));
  // Keeps libcurl from using signals, which would act on the whole process, for its timeouts.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (options_.loopbackOnly) {
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, &openLoopbackSocket);
    // A proxy, which the environment can set, would otherwise be the address that libcurl connects
    // to.
    curl_easy_setopt(e, CURLOPT_NOPROXY, "*");
  }
  t->done = std::move(done);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    curl_easy_cleanup(e);
    t->closeFile(false);
    // The callback was moved into the transfer above; refuse() needs it back, or the caller would
    // never be answered.
    done = std::move(t->done);
    return refuse("the network library could not start a transfer");
  }
  // Only the unique_ptr moves; the Transfer keeps the address libcurl was given.
  transfers_[id] = std::move(t);
  return id;
}

void HttpClient::cancel(RequestId id) {
  if (auto it = transfers_.find(id); it != transfers_.end()) {
    Transfer& t = *it->second;
    // libcurl must let go of the handle before the Transfer it points to is erased.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.closeFile(false);
    transfers_.erase(it);
    return;
  }
  auto it = std::find_if(ended_.begin(), ended_.end(), [id](const Ended& e) { return e.id == id; });
  if (it == ended_.end()) return;
  // The caller will never hear of this file: it goes with the completion.
  if (!it->response.file.empty()) ::unlink(it->response.file.c_str());
  ended_.erase(it);
}

void HttpClient::cancelAll() {
  while (!transfers_.empty()) cancel(transfers_.begin()->first);
  while (!ended_.empty()) cancel(ended_.front().id);
}

void HttpClient::collectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    // The code is copied now because finish() removes the handle, after which message is no longer
    // valid.
    const CURLcode code = message->data.result;
    Transfer* raw = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
    if (!raw) continue;
    HttpResponse r;
    curl_easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &r.status);
    r.bytes = raw->bytes;
    // An HTTP status is no error here: a 404 that arrives in full ends with isError false and
    // status 404, and its body is kept.
    if (code != CURLE_OK || raw->writeFailed) {
      r.isError = true;
      // Stopping in onData surfaces as a plain write error, so the flags are asked first to tell a
      // body over the cap from a failed disk write.
      if (raw->overCap || code == CURLE_FILESIZE_EXCEEDED)
        r.error = tooLarge(raw->limits.maxBytes);
      else if (raw->writeFailed)
        r.error = "cannot write " + raw->file->string();
      else
        r.error = raw->errorText[0] ? raw->errorText : curl_easy_strerror(code);
    }
    finish(raw->id, std::move(r));
  }
}

void HttpClient::finish(RequestId id, HttpResponse response) {
  auto it = transfers_.find(id);
  if (it == transfers_.end()) return;
  // Ownership is taken out of the map first, so the Transfer lives until its handle is cleaned up
  // and its results are moved on. After an error the partial body is dropped with it.
  std::unique_ptr<Transfer> t = std::move(it->second);
  transfers_.erase(it);
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  curl_easy_cleanup(t->easy);
  t->closeFile(!response.isError);
  if (!response.isError) {
    if (t->file) response.file = *t->file;
    else response.body = std::move(t->body);
  }
  ended_.push_back({id, std::move(response), std::move(t->done)});
}

void HttpClient::poll() {
  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(multi_), &running);
    collectFinished();
  }
  runCompletions();
}

void HttpClient::runCompletions() {
  // Only what had ended when this poll began: a completion that starts a refused request
  // must not have that one answered within the same poll, or it could go round for ever.
  std::vector<RequestId> due;
  for (const auto& e : ended_) due.push_back(e.id);
  for (RequestId id : due) {
    auto it = std::find_if(ended_.begin(), ended_.end(), [id](const Ended& e) { return e.id == id; });
    if (it == ended_.end()) continue;  // cancelled by an earlier completion
    // Moved out and erased before the call, because the completion may itself start or cancel
    // requests and so change ended_.
    Ended e = std::move(*it);
    ended_.erase(it);
    if (e.done) e.done(e.response);
  }
}

void HttpClient::pollEachFrame(Runtime& runtime) {
  // A client is tied to the first runtime it is given; later calls do nothing.
  if (runtime_) return;
  runtime_ = &runtime;
  system_ = runtime.addSystem(Phase::Input, [this](double) { poll(); });
}

void HttpClient::wait(int ms) {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  // Skipped when the first perform already ended everything, as there would be nothing left to
  // wait for.
  if (running > 0) curl_multi_poll(multi, nullptr, 0, ms, nullptr);
  curl_multi_perform(multi, &running);
  collectFinished();
}

size_t HttpClient::active() const { return transfers_.size(); }
size_t HttpClient::pending() const { return transfers_.size() + ended_.size(); }

}  // namespace engine::net
