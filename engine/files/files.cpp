#include "engine/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/system/log.h"

namespace fs = std::filesystem;

namespace engine {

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

std::optional<std::string> Files::read(std::string_view name, BaseDir base) const {
  auto p = pathFor(name, base);
  if (!p) return std::nullopt;
  return readFile(*p);
}

bool Files::writeAtomic(std::string_view name, std::string_view data, BaseDir base) const {
  auto p = pathFor(name, base);
  if (!p) {
    log::write("[FILES] - Refused unsafe file name: " + std::string(name));
    return false;
  }
  return writeFileAtomic(*p, data);
}

std::optional<std::string> Files::readFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

bool Files::writeFileAtomic(const fs::path& path, std::string_view data) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const fs::path tmp = path.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::write("[FILES] - Cannot write " + path.string());
    return false;
  }
  size_t done = 0;
  bool ok = true;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    log::write("[FILES] - Cannot write " + path.string());
  }
  return ok;
}

fs::path Files::privateTemporaryFolder() {
  std::error_code ec;
  fs::path dir = fs::temp_directory_path(ec) / ("pawlette-" + std::to_string(::getuid()));
  fs::create_directories(dir, ec);
  ::chmod(dir.c_str(), 0700);
  return dir;
}

}  // namespace engine
