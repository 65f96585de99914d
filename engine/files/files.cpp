#include "engine/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/system/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// A file-size limit (a quota, "ulimit -f") would otherwise end the program with SIGXFSZ in
// the middle of a save. Ignored, the write fails with EFBIG and the save reports it like a
// full disk. Set at start-up, before any file is written; a handler of the embedding
// program's own is left alone.
[[maybe_unused]] const bool gFileSizeSignalIgnored = [] {
  struct sigaction current {};
  if (::sigaction(SIGXFSZ, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return false;
  return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
}();

// Name clashes of random nonces only come from files planted on purpose; a few fresh tries
// get past those, and a folder that fails them all cannot be written anyway.
constexpr int kTemporaryAttempts = 16;

// Names tried for a copy set aside; past that many, something is filling the folder.
constexpr int kFreeNameAttempts = 1000;

Files::NonceSource& nonceSource() {
  static Files::NonceSource source;
  return source;
}

uint64_t nextNonce() {
  if (const auto& pinned = nonceSource()) return pinned();
  thread_local std::mt19937_64 random{[] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  }()};
  return random();
}

bool failed(const fs::path& path, int error) {
  log::write("[FILES] - Cannot write " + path.string() + ": " + std::strerror(error));
  return false;
}

fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

// A new file of our own: O_EXCL never opens what already stands at the name (a pipe, a
// folder, a link, another program's temporary file). O_NOFOLLOW and O_NONBLOCK say the same
// again for links and pipes, so that no later change of flags can make a save write through
// a link or wait for a pipe's reader.
int createTemporary(const fs::path& target, fs::path& tmp) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    tmp = Files::temporaryPathFor(target, nextNonce());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool writeAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename itself is durable only once the folder is flushed; a failure here leaves a
// whole file either way, so it is not reported.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The program that left name, when name is one of target's temporary files.
std::optional<pid_t> temporaryOwner(std::string_view name, std::string_view target) {
  constexpr std::string_view kSuffix = ".tmp";
  constexpr size_t kNonceDigits = 16;
  if (name.size() <= target.size() + 1 + kSuffix.size() || name.substr(0, target.size()) != target ||
      name[target.size()] != '.' || name.substr(name.size() - kSuffix.size()) != kSuffix)
    return std::nullopt;
  const std::string_view middle = name.substr(target.size() + 1, name.size() - target.size() - 1 - kSuffix.size());
  const size_t dot = middle.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot > 9 || middle.size() - dot - 1 != kNonceDigits) return std::nullopt;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const auto isHex = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); };
  if (!std::all_of(middle.begin(), middle.begin() + dot, isDigit) || !std::all_of(middle.begin() + dot + 1, middle.end(), isHex))
    return std::nullopt;
  return static_cast<pid_t>(std::stol(std::string(middle.substr(0, dot))));
}

void removeIfRegularFile(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

// Saves that were cut off (the program killed between creating and renaming) leave their
// temporary files behind. Those of programs that have ended are removed; a running
// program's file is its save in progress, and anything that is not a plain file was not
// made by a save. The fixed "<name>.tmp" of earlier versions goes the same way.
void removeStaleTemporaries(const fs::path& target) {
  removeIfRegularFile(target.string() + ".tmp");
  const std::string name = target.filename().string();
  std::error_code ec;
  for (fs::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
    const auto owner = temporaryOwner(it->path().filename().string(), name);
    if (owner && *owner != ::getpid() && ::kill(*owner, 0) != 0 && errno == ESRCH) removeIfRegularFile(it->path());
  }
}

std::optional<std::string> readBounded(int fd, const fs::path& path, size_t maxBytes, uint64_t size) {
  const auto tooLarge = [&] {
    log::write("[FILES] - Not read, larger than " + std::to_string(maxBytes) + " bytes: " + path.string());
    return std::nullopt;
  };
  if (size > maxBytes) return tooLarge();
  std::string text;
  text.reserve(static_cast<size_t>(size));
  constexpr size_t kChunk = 64 * 1024;
  for (;;) {
    // One byte past the limit is enough to know a file grew beyond it.
    const size_t room = maxBytes - text.size();
    const size_t want = room < kChunk ? room + 1 : kChunk;
    const size_t at = text.size();
    text.resize(at + want);
    const ssize_t n = ::read(fd, text.data() + at, want);
    if (n < 0 && errno == EINTR) {
      text.resize(at);
      continue;
    }
    if (n < 0) return std::nullopt;
    text.resize(at + static_cast<size_t>(n));
    if (n == 0) return text;
    if (text.size() > maxBytes) return tooLarge();
  }
}

}  // namespace

void Files::setRoot(BaseDir base, fs::path root) {
  switch (base) {
    case BaseDir::Resource: resource_ = std::move(root); break;
    case BaseDir::Documents: documents_ = std::move(root); break;
    case BaseDir::Temporary: temporary_ = std::move(root); break;
  }
}

const fs::path& Files::root(BaseDir base) const {
  switch (base) {
    case BaseDir::Documents: return documents_;
    case BaseDir::Temporary: return temporary_;
    default: return resource_;
  }
}

std::optional<fs::path> Files::pathFor(std::string_view name, BaseDir base) const {
  if (name.empty()) return std::nullopt;
  const fs::path rel(name);
  if (rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  return root(base) / rel;
}

bool Files::exists(std::string_view name, BaseDir base) const {
  auto p = pathFor(name, base);
  if (!p) return false;
  std::error_code ec;
  return fs::is_regular_file(*p, ec);
}

std::optional<std::string> Files::read(std::string_view name, BaseDir base, size_t maxBytes) const {
  auto p = pathFor(name, base);
  if (!p) return std::nullopt;
  return readFile(*p, maxBytes);
}

bool Files::writeAtomic(std::string_view name, std::string_view data, BaseDir base) const {
  auto p = pathFor(name, base);
  if (!p) {
    log::write("[FILES] - Refused unsafe file name: " + std::string(name));
    return false;
  }
  return writeFileAtomic(*p, data);
}

std::optional<std::string> Files::readFile(const fs::path& path, size_t maxBytes) {
  // Not blocking, so that a pipe under the name is refused below instead of waiting for a
  // writer; regular files read the same either way.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) text = readBounded(fd, path, maxBytes, static_cast<uint64_t>(st.st_size));
  ::close(fd);
  return text;
}

bool Files::writeFileAtomic(const fs::path& path, std::string_view data) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  fs::path tmp;
  const int fd = createTemporary(path, tmp);
  if (fd < 0) return failed(path, errno);
  int error = writeAll(fd, data) ? 0 : errno;
  if (!error && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(tmp.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(tmp.c_str());
    return failed(path, error);
  }
  syncFolder(folderOf(path));
  removeStaleTemporaries(path);
  return true;
}

std::optional<fs::path> Files::moveToFreeName(const fs::path& path, const fs::path& aside, std::error_code& error) {
  for (int n = 0; n < kFreeNameAttempts; ++n) {
    const fs::path name = n == 0 ? aside : fs::path(aside.string() + "." + std::to_string(n));
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return name;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) break;
    // A file system that cannot refuse to replace: look first, then move.
    struct stat st {};
    if (::lstat(name.c_str(), &st) == 0) continue;
    if (errno == ENOENT && ::rename(path.c_str(), name.c_str()) == 0) return name;
    break;
  }
  error = std::error_code(errno, std::generic_category());
  return std::nullopt;
}

fs::path Files::temporaryPathFor(const fs::path& target, uint64_t nonce) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(nonce));
  return target.string() + "." + std::to_string(::getpid()) + "." + hex + ".tmp";
}

Files::NonceSource Files::setNonceSource(NonceSource source) {
  std::swap(nonceSource(), source);
  return source;
}

fs::path Files::privateTemporaryFolder() {
  // The user's own cache folder. A fixed name in the shared /tmp could be made first by
  // another user, who would then own what the app caches and reads back.
  fs::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute())
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
    base = fs::path(home) / ".cache";
  std::error_code ec;
  if (!base.empty()) {
    fs::path dir = base / "pawlette";
    fs::create_directories(dir, ec);
    ::chmod(dir.c_str(), 0700);
    return dir;
  }
  // No home to keep a cache in: a fresh folder of this run's own.
  std::string pattern = (fs::temp_directory_path(ec) / "pawlette-XXXXXX").string();
  if (::mkdtemp(pattern.data())) return pattern;
  return fs::temp_directory_path(ec);
}

}  // namespace engine
