#pragma once
// Files by base folder: the read-only resources, the user's documents and a private
// temporary folder. Names are relative to their base; a name that would leave its base
// (absolute, or with "..") is refused, since names can come from data files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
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

  static constexpr size_t kNoLimit = SIZE_MAX;
  // The most a small record of the documents folder (options, progress) is read of: far
  // above any real one, so a larger file is damage, and reading it whole would only cost
  // memory and time.
  static constexpr size_t kRecordLimit = size_t{1} << 20;

  bool exists(std::string_view name, BaseDir base = BaseDir::Resource) const;
  // The file's bytes; nothing when it is missing, not a regular file, or longer than
  // maxBytes (logged; only that much is ever read).
  std::optional<std::string> read(std::string_view name, BaseDir base = BaseDir::Resource,
                                  size_t maxBytes = kNoLimit) const;

  // Writes a temporary file of its own beside the target, flushes it and renames it over the
  // target, so a reader sees the old file or the new one, never half of one, whatever other
  // program saves there at the same time. Creates missing folders. A failed write (a full
  // disk, a file-size limit) is logged and leaves the target as it was.
  bool writeAtomic(std::string_view name, std::string_view data, BaseDir base = BaseDir::Documents) const;

  // Same with an absolute path.
  static bool writeFileAtomic(const std::filesystem::path& path, std::string_view data);
  static std::optional<std::string> readFile(const std::filesystem::path& path, size_t maxBytes = kNoLimit);

  // Moves path to the first of aside, "<aside>.1", "<aside>.2", ... at which nothing stands,
  // never over anything that does: the name it took, or nothing with the reason in error.
  static std::optional<std::filesystem::path> moveToFreeName(const std::filesystem::path& path,
                                                             const std::filesystem::path& aside,
                                                             std::error_code& error);

  // The temporary file of a save of target: "<name>.<pid>.<nonce>.tmp" in the same folder.
  // It is always created new (never an existing path, never through a link); on a clash the
  // save tries another nonce. Left-over files of this form whose program has ended are
  // removed by the next save of the same target.
  static std::filesystem::path temporaryPathFor(const std::filesystem::path& target, uint64_t nonce);
  // Nonces are random. Tests pin them to plant things under the names a save will try; an
  // empty source restores the random one. Returns the previous source.
  using NonceSource = std::function<uint64_t()>;
  static NonceSource setNonceSource(NonceSource source);

  // A folder only this user can read, made on demand: "pawlette" in the user's cache folder
  // ($XDG_CACHE_HOME, else ~/.cache), never a name another user could take first in the
  // shared temporary folder (without a home, a fresh folder made there for this run).
  static std::filesystem::path privateTemporaryFolder();

 private:
  std::filesystem::path resource_, documents_, temporary_;
};

}  // namespace engine
