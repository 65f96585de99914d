#include "tests/support/testing.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>

namespace fs = std::filesystem;

namespace testing_support {

#if defined(__SANITIZE_ADDRESS__)
namespace {
// The GL drivers that offscreen rendering loads keep allocations that only their own
// globals reach; once a driver is unloaded those read as leaks of an unknown module. Keeping
// the drivers loaded for the whole process keeps the leak report to our own code.
const bool gDriversPinned = [] {
  for (const char* lib : {"libEGL.so.1", "libGL.so.1", "libEGL_mesa.so.0", "libGLX_mesa.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1"})
    dlopen(lib, RTLD_LAZY | RTLD_GLOBAL | RTLD_NODELETE);
  return true;
}();
}  // namespace
#endif

namespace {
// Tests run side by side, each drawing little: one software-rendering thread apiece, rather
// than one per core in every test process.
const bool gOneRenderThread = [] { return ::setenv("LP_NUM_THREADS", "1", 0) == 0; }();
}  // namespace

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) old_ = old;
  if (value)
    ::setenv(name_.c_str(), value->c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
  if (old_)
    ::setenv(name_.c_str(), old_->c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = fs::temp_directory_path() /
          ("pawlette-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

fs::path fixtures() { return PAWLETTE_FIXTURES_DIR; }

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

void linkTreeWithout(const fs::path& source, const fs::path& target, const std::vector<fs::path>& leftOut) {
  fs::create_directories(target);
  for (const auto& entry : fs::directory_iterator(source)) {
    const fs::path rel = fs::relative(entry.path(), source);
    bool omitted = false, above = false;
    for (const auto& out : leftOut) {
      omitted = omitted || out == rel;
      // A left-out path further down: this folder is rebuilt link by link.
      above = above || (out.begin() != out.end() && *out.begin() == rel && out != rel);
    }
    if (omitted) continue;
    if (above) {
      std::vector<fs::path> inner;
      for (const auto& out : leftOut)
        if (*out.begin() == rel && out != rel) inner.push_back(fs::relative(out, rel));
      linkTreeWithout(entry.path(), target / rel, inner);
    } else {
      fs::create_symlink(entry.path(), target / rel);
    }
  }
}

HeadlessApp::HeadlessApp(engine::RuntimeOptions options) {
  if (options.documents.empty()) options.documents = documents.path();
  if (options.resources.empty()) options.resources = PAWLETTE_SOURCE_DATA_DIR;
  if (options.temporary.empty()) options.temporary = documents.path() / "tmp";
  runtime = engine::Runtime::headless(std::move(options));
}

}  // namespace testing_support
