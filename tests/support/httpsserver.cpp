/*
 * Runs a local HTTPS server as a Python child process and gives tests what they need to talk to
 * it. On first use openssl makes an authority and two certificates, which later servers in the
 * same process share. The child reports its port as a line on a pipe, serves files from a
 * directory that tests write into, and has its request log read back from disk. The destructor
 * ends the child, and settle drives a client until its transfers are over.
 */
#include "tests/support/httpsserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace fs = std::filesystem;

namespace testing_support {
namespace {

// Debian's interpreter and openssl, which scripts/setup installs.
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kOpenssl = "/usr/bin/openssl";

// Starts a program (no shell) with its stdin and stderr on /dev/null and its stdout on
// stdoutFd (or /dev/null when -1); its process id, or -1.
pid_t spawn(const std::vector<std::string>& args, int stdoutFd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  // The duplicate on descriptor 1 stays open in the new program, while the pipe's own descriptors
  // are close-on-exec and vanish there.
  if (stdoutFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // These point into the strings of args, which therefore have to live until posix_spawn returns.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn returns an error number instead of setting errno, and takes argv[0] as a path
  // without searching PATH.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

bool run(const std::vector<std::string>& args) {
  const pid_t pid = spawn(args);
  int status = 0;
  // Waiting also reaps the child. Only a normal exit with status 0 counts, so a program killed by
  // a signal has failed.
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// An authority and two server certificates it signed, made once for the test process.
struct Certificates {
  TempDir dir;
  fs::path ca, loopbackCert, loopbackKey, otherCert, otherKey;

  Certificates() {
    ca = dir / "ca.pem";
    const auto caKey = (dir / "ca.key").string();
    // Shared by all three keys. With -nodes the keys are written unencrypted, so openssl does not
    // ask for a passphrase, which it could not get with stdin on /dev/null.
    const std::vector<std::string> ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    std::vector<std::string> makeCa{kOpenssl, "req", "-x509"};
    makeCa.insert(makeCa.end(), ec.begin(), ec.end());
    makeCa.insert(makeCa.end(), {"-keyout", caKey, "-out", ca.string(), "-days", "2", "-subj", "/CN=Pawlette test authority"});
    if (!run(makeCa)) throw std::runtime_error("openssl could not make the test authority");
    std::tie(loopbackCert, loopbackKey) = leaf("loopback", "IP:127.0.0.1", ec, caKey);
    std::tie(otherCert, otherKey) = leaf("other", "DNS:elsewhere.invalid", ec, caKey);
  }

  std::pair<fs::path, fs::path> leaf(const std::string& name, const std::string& altName,
                                     const std::vector<std::string>& ec, const std::string& caKey) {
    const fs::path key = dir / (name + ".key"), csr = dir / (name + ".csr"), cert = dir / (name + ".pem"),
                   ext = dir / (name + ".ext");
    // The extensions are passed in a file at signing, as openssl does not copy them from a request
    // by default.
    writeText(ext, "subjectAltName=" + altName + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
    std::vector<std::string> request{kOpenssl, "req"};
    request.insert(request.end(), ec.begin(), ec.end());
    request.insert(request.end(), {"-keyout", key.string(), "-out", csr.string(), "-subj", "/CN=pawlette-" + name});
    // Signing runs only if the key and request were made. The two certificates get serials 2 and
    // 3, since an authority must not use one twice.
    if (!run(request) ||
        !run({kOpenssl, "x509", "-req", "-in", csr.string(), "-CA", ca.string(), "-CAkey", caKey, "-set_serial",
              name == "loopback" ? "2" : "3", "-days", "2", "-out", cert.string(), "-extfile", ext.string()}))
      throw std::runtime_error("openssl could not make the test certificate " + name);
    return {cert, key};
  }
};

const Certificates& certificates() {
  // Made on the first call and kept until the process ends. If the constructor throws, the next
  // call tries again.
  static const Certificates made;
  return made;
}

// The server's first line: its port. Waits a bounded while for it.
uint16_t readPort(int fd) {
  std::string line;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    // Waits at most 100 ms at a time, so the 20 second limit is checked even when the server stays
    // silent.
    if (::poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    // End of file means the server exited before naming a port; 0 stands for no port.
    if (::read(fd, &c, 1) != 1) return 0;
    if (c == '\n') return static_cast<uint16_t>(std::stoi(line));
    line += c;
  }
  return 0;
}

}  // namespace

HttpsServer::HttpsServer(Certificate certificate) {
  const auto& certs = certificates();
  const bool loopback = certificate == Certificate::ForLoopback;
  int pipeFds[2];
  // Close-on-exec keeps both ends out of other programs started meanwhile; the child gets its end
  // through the duplicate made in spawn.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return;
  pid_ = spawn({kPython, std::string(PAWLETTE_TEST_SUPPORT_DIR) + "/httpsserver.py",
                (loopback ? certs.loopbackCert : certs.otherCert).string(),
                (loopback ? certs.loopbackKey : certs.otherKey).string(), root().string(),
                (state_ / "requests.log").string()},
               pipeFds[1]);
  ::close(pipeFds[1]);
  // Our copy of the write end has to be closed by now: while it is open, a server that dies early
  // would not show as end of file and the read would run to its time limit.
  if (pid_ > 0) port_ = readPort(pipeFds[0]);
  ::close(pipeFds[0]);
}

HttpsServer::~HttpsServer() {
  // Without a child there must be no signal: kill with pid 0 reaches the whole process group, and
  // with -1 every process it may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  // Collects the ended child, so no zombie is left and the server is gone when the destructor
  // returns.
  waitpid(pid_, &status, 0);
}

std::string HttpsServer::host() const { return "127.0.0.1:" + std::to_string(port_); }
std::string HttpsServer::url(const std::string& path) const { return "https://" + host() + path; }

void HttpsServer::put(const std::string& path, const std::string& content) const {
  // relative_path drops the leading slash; joined as it is, an absolute path such as "/a.json"
  // would replace the root instead of extending it.
  writeText(root() / fs::path(path).relative_path(), content);
}

std::vector<std::string> HttpsServer::requests() const {
  std::vector<std::string> out;
  // Read afresh on each call, so the list grows as requests are logged. If there is no log file
  // the list is empty.
  std::ifstream in(state_ / "requests.log");
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

fs::path HttpsServer::caFile() { return certificates().ca; }

engine::net::HttpClientOptions HttpsServer::clientOptions() {
  engine::net::HttpClientOptions options;
  // Makes the client accept the test authority, which no system store knows.
  options.caFile = caFile();
  options.loopbackOnly = true;
  return options;
}

bool settle(engine::net::HttpClient& client, int maxMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
  // Activity is checked before the time, so an idle client gives true even with maxMs 0. Running
  // out of time leaves the transfers as they are.
  while (client.active() > 0) {
    if (std::chrono::steady_clock::now() >= until) return false;
    client.wait(20);
  }
  return true;
}

}  // namespace testing_support
