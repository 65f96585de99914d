#pragma once
// Shared test helpers: a temporary folder that cleans up after itself, the fixture folder,
// and a headless runtime on the virtual clock.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

std::filesystem::path fixtures();
std::string readText(const std::filesystem::path& path);
void writeText(const std::filesystem::path& path, const std::string& text);

// Fills target with links to everything under source except the relative paths left out
// (files or folders), so a test can run on a whole pack that lacks a few of its files.
void linkTreeWithout(const std::filesystem::path& source, const std::filesystem::path& target,
                     const std::vector<std::filesystem::path>& leftOut);

// Sets an environment variable (or removes it, given nothing) until it goes out of scope,
// then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A headless runtime with its documents in a fresh temporary folder.
struct HeadlessApp {
  explicit HeadlessApp(engine::RuntimeOptions options = {});
  TempDir documents;
  std::unique_ptr<engine::Runtime> runtime;
  engine::Runtime& operator*() { return *runtime; }
  engine::Runtime* operator->() { return runtime.get(); }
};

}  // namespace testing_support
