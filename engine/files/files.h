#pragma once
// Files by base folder: the read-only resources, the user's documents and a private
// temporary folder. Names are relative to their base; a name that would leave its base
// (absolute, or with "..") is refused, since names can come from data files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class BaseDir { Resource, Documents, Temporary };

class Files {
 public:
  void setRoot(BaseDir base, std::filesystem::path root);
  const std::filesystem::path& root(BaseDir base) const;

  // The full path of name under base, or nothing when the name is not a safe relative path.
  std::optional<std::filesystem::path> pathFor(std::string_view name, BaseDir base = BaseDir::Resource) const;

  bool exists(std::string_view name, BaseDir base = BaseDir::Resource) const;
  std::optional<std::string> read(std::string_view name, BaseDir base = BaseDir::Resource) const;

  // Writes a temporary file beside the target, flushes it and renames it over the target, so
  // a reader sees the old file or the new one, never half of one. Creates missing folders.
  bool writeAtomic(std::string_view name, std::string_view data, BaseDir base = BaseDir::Documents) const;

  // Same with an absolute path.
  static bool writeFileAtomic(const std::filesystem::path& path, std::string_view data);
  static std::optional<std::string> readFile(const std::filesystem::path& path);

  // A folder only this user can read, made on demand under the system's temporary folder.
  static std::filesystem::path privateTemporaryFolder();

 private:
  std::filesystem::path resource_, documents_, temporary_;
};

}  // namespace engine
