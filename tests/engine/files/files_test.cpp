#include "engine/files/files.h"

#include <gtest/gtest.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/system/log.h"
#include "tests/support/testing.h"

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::writeText;

namespace {

struct Documents {
  testing_support::TempDir dir;
  engine::Files files;
  Documents() { files.setRoot(engine::BaseDir::Documents, dir.path()); }
};

size_t entries(const fs::path& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

// Pins the nonces of saves while it lives (first, first + 1, ...), so that a test can plant
// things under the temporary names a save will try.
class PinnedNonces {
 public:
  explicit PinnedNonces(uint64_t first) : previous_(engine::Files::setNonceSource([n = first]() mutable { return n++; })) {}
  ~PinnedNonces() { engine::Files::setNonceSource(std::move(previous_)); }

 private:
  engine::Files::NonceSource previous_;
};

// A process that has ended, for names of temporary files nobody is still writing.
pid_t endedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// A run that stopped between writing the temporary file and renaming it leaves that file
// beside the intact old one: the next start reads the old one, and the next save replaces
// both without trace.
TEST(Files, AnInterruptedSaveLeavesTheOldFileAndIsCleanedUpByTheNext) {
  Documents d;
  writeText(d.dir / "options.cfg", "old");
  // Earlier versions wrote to this fixed name; what is left there is longer than the new text.
  writeText(d.dir / "options.cfg.tmp", "new options, cut off before the ren");
  EXPECT_EQ(d.files.read("options.cfg", engine::BaseDir::Documents), "old");
  ASSERT_TRUE(d.files.writeAtomic("options.cfg", "new"));
  EXPECT_EQ(readText(d.dir / "options.cfg"), "new");
  EXPECT_EQ(entries(d.dir.path()), 1u);
}

// Leftovers of cut-off saves go once nobody can still be writing them: those of ended
// programs, as plain files, of this target.
TEST(Files, TheNextSaveRemovesOnlyTemporaryFilesOfEndedPrograms) {
  Documents d;
  const std::string ended = std::to_string(endedProcess()), running = std::to_string(::getppid());
  const std::string nonce = ".00000000000000ab.tmp";
  struct Case {
    std::string name;
    bool folder;
    bool kept;
  };
  const Case cases[] = {
      {"progress.json." + ended + nonce, false, false},
      {"progress.json." + running + nonce, false, true},
      {"progress.json." + ended + nonce + ".x", false, true},
      {"progress.json." + ended + ".00000000000000zz.tmp", false, true},
      {"progress.json." + ended + ".ab.tmp", false, true},
      {"options.cfg." + ended + nonce, false, true},
      {"progress.json.x" + ended + nonce, false, true},
      {"progress.json." + ended + ".00000000000000ac.tmp", true, true},
  };
  for (const auto& c : cases) {
    if (c.folder) fs::create_directories(d.dir / c.name);
    else writeText(d.dir / c.name, "left over");
  }
  ASSERT_TRUE(d.files.writeAtomic("progress.json", "new"));
  for (const auto& c : cases) EXPECT_EQ(fs::exists(d.dir / c.name), c.kept) << c.name;
}

// Nothing that stands under a temporary name is opened, followed or removed: the save takes
// another name of its own, and the record lands whole.
TEST(Files, WhateverStandsAtTheTemporaryNameDoesNotMatter) {
  enum class Obstacle { Pipe, LinkToAFileOutside, LinkToNothingOutside, Folder, LongerLeftover };
  struct Case {
    const char* name;
    Obstacle obstacle;
    fs::file_type type;
  };
  const Case cases[] = {
      {"a pipe", Obstacle::Pipe, fs::file_type::fifo},
      {"a link to a file outside", Obstacle::LinkToAFileOutside, fs::file_type::symlink},
      {"a link to nothing outside", Obstacle::LinkToNothingOutside, fs::file_type::symlink},
      {"a folder", Obstacle::Folder, fs::file_type::directory},
      {"a longer leftover", Obstacle::LongerLeftover, fs::file_type::regular},
  };
  for (const auto& [name, obstacle, type] : cases) {
    SCOPED_TRACE(name);
    Documents d;
    testing_support::TempDir outside;
    writeText(outside / "victim", "outside");
    const fs::path target = d.dir / "progress.json";
    writeText(target, "old");
    PinnedNonces pinned(1);
    const fs::path planted[] = {engine::Files::temporaryPathFor(target, 1), engine::Files::temporaryPathFor(target, 2)};
    for (const auto& at : planted) {
      switch (obstacle) {
        case Obstacle::Pipe: ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); break;
        case Obstacle::LinkToAFileOutside: fs::create_symlink(outside / "victim", at); break;
        case Obstacle::LinkToNothingOutside: fs::create_symlink(outside / "made", at); break;
        case Obstacle::Folder: fs::create_directories(at / "x"); break;
        case Obstacle::LongerLeftover: writeText(at, std::string(5000, 'x')); break;
      }
    }
    for (const char* record : {"new record", "the record after"}) {
      EXPECT_TRUE(d.files.writeAtomic("progress.json", record));
      EXPECT_EQ(readText(target), record);
    }
    for (const auto& at : planted) EXPECT_EQ(fs::symlink_status(at).type(), type) << at;
    EXPECT_EQ(readText(outside / "victim"), "outside");
    EXPECT_FALSE(fs::exists(outside / "made"));
    EXPECT_EQ(entries(d.dir.path()), 3u);  // the record and the two planted names
  }
}

// A copy set aside never replaces anything, not even a dangling link: it takes the first
// free name.
TEST(Files, MovingToAFreeNameReplacesNothing) {
  Documents d;
  writeText(d.dir / "record.corrupt", "first");
  fs::create_directories(d.dir / "record.corrupt.1");
  fs::create_symlink(d.dir / "nowhere", d.dir / "record.corrupt.2");
  writeText(d.dir / "record", "second");
  std::error_code ec;
  EXPECT_EQ(engine::Files::moveToFreeName(d.dir / "record", d.dir / "record.corrupt", ec), d.dir / "record.corrupt.3");
  EXPECT_EQ(readText(d.dir / "record.corrupt.3"), "second");
  EXPECT_EQ(readText(d.dir / "record.corrupt"), "first");
  EXPECT_FALSE(fs::exists(d.dir / "nowhere"));
  EXPECT_FALSE(engine::Files::moveToFreeName(d.dir / "record", d.dir / "record.corrupt", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

// Reads of records are bounded: a file past the limit is refused after reading no more than
// the limit, and a pipe under the name is refused without waiting for a writer.
TEST(Files, BoundedReads) {
  Documents d;
  writeText(d.dir / "exact", std::string(64, 'e'));
  writeText(d.dir / "over", std::string(65, 'o'));
  writeText(d.dir / "large", std::string(200000, 'l'));
  ASSERT_EQ(::mkfifo((d.dir / "pipe").c_str(), 0644), 0);
  const std::pair<const char*, std::optional<size_t>> cases[] = {
      {"exact", 64}, {"over", std::nullopt}, {"large", std::nullopt}, {"pipe", std::nullopt}, {"missing", std::nullopt},
  };
  for (const auto& [name, size] : cases) {
    engine::log::Capture log;
    const auto text = d.files.read(name, engine::BaseDir::Documents, 64);
    EXPECT_EQ(text ? std::optional(text->size()) : std::nullopt, size) << name;
    EXPECT_EQ(log.contains("larger than 64 bytes"), name == std::string("over") || name == std::string("large")) << name;
  }
  EXPECT_EQ(d.files.read("large", engine::BaseDir::Documents)->size(), 200000u);
}

// A write that cannot land reports it and leaves no temporary file behind.
TEST(Files, AFailedWriteLeavesNothingHalfWritten) {
  Documents d;
  fs::create_directories(d.dir / "options.cfg" / "x");
  EXPECT_FALSE(d.files.writeAtomic("options.cfg", "new"));
  EXPECT_TRUE(fs::is_directory(d.dir / "options.cfg" / "x"));
  EXPECT_EQ(entries(d.dir.path()), 1u);

  writeText(d.dir / "notafolder", "x");
  d.files.setRoot(engine::BaseDir::Documents, d.dir / "notafolder");
  EXPECT_FALSE(d.files.writeAtomic("options.cfg", "new"));
  EXPECT_EQ(readText(d.dir / "notafolder"), "x");
}

// A file-size limit (a quota, "ulimit -f") makes a save fail like any other write: the old
// file stays, nothing is left half written, and a later save under a higher limit lands whole.
TEST(Files, ASaveOverTheFileSizeLimitFailsAndTheNextLandsWhole) {
  for (const rlim_t limit : {rlim_t{0}, rlim_t{10}}) {
    Documents d;
    writeText(d.dir / "progress.json", "old record");
    const std::string record(4096, 'r');
    EXPECT_EXIT(
        {
          rlimit was{};
          ::getrlimit(RLIMIT_FSIZE, &was);
          rlimit low = was;
          low.rlim_cur = limit;
          ::setrlimit(RLIMIT_FSIZE, &low);
          engine::log::Capture log;
          if (d.files.writeAtomic("progress.json", record)) ::_exit(1);
          if (!log.contains("Cannot write")) ::_exit(2);
          if (readText(d.dir / "progress.json") != "old record" || entries(d.dir.path()) != 1) ::_exit(3);
          ::setrlimit(RLIMIT_FSIZE, &was);
          if (!d.files.writeAtomic("progress.json", record) || readText(d.dir / "progress.json") != record) ::_exit(4);
          ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "limit " << limit;
  }
}

// Two programs saving into one documents folder at once: whatever either reads is one
// whole record, never a mix or a cut-off one.
TEST(Files, TwoProgramsSavingAtOnceOnlyEverLeaveAWholeFile) {
  Documents d;
  const std::string mine = std::string(30000, 'a') + "\nend of a", theirs = std::string(20000, 'b') + "\nend of b";
  const auto whole = [&](const std::string& text) { return text == mine || text == theirs; };
  ASSERT_TRUE(d.files.writeAtomic("progress.json", mine));
  constexpr int kSaves = 300;
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    int torn = 0;
    for (int i = 0; i < kSaves; ++i) {
      d.files.writeAtomic("progress.json", theirs);
      if (!whole(readText(d.dir / "progress.json"))) ++torn;
    }
    ::_exit(torn == 0 ? 0 : 1);
  }
  int torn = 0;
  for (int i = 0; i < kSaves; ++i) {
    d.files.writeAtomic("progress.json", mine);
    if (!whole(readText(d.dir / "progress.json"))) ++torn;
  }
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_EQ(torn, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program read a torn file";
  EXPECT_TRUE(whole(readText(d.dir / "progress.json")));
  EXPECT_EQ(entries(d.dir.path()), 1u);
}

}  // namespace

namespace {

TEST(Files, TheTemporaryFolderIsTheUsersOwnCacheNeverAFixedNameInTheSharedOne) {
  testing_support::TempDir home;
  struct Case {
    const char* what;
    std::optional<std::string> xdg, homeDir;
    fs::path expected;  // empty: a fresh folder of its own under the system's
  };
  const Case cases[] = {
      {"the cache folder the user names", (home / "xdg").string(), home.path().string(), home / "xdg" / "pawlette"},
      {"else the one in the home folder", std::nullopt, home.path().string(), home / ".cache" / "pawlette"},
      {"a relative cache folder is not taken", std::string("relative"), home.path().string(),
       home / ".cache" / "pawlette"},
      {"no home at all", std::nullopt, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ScopedEnv xdg("XDG_CACHE_HOME", c.xdg), homeEnv("HOME", c.homeDir);
    const fs::path dir = engine::Files::privateTemporaryFolder();
    struct stat st {};
    ASSERT_EQ(::lstat(dir.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    if (!c.expected.empty()) {
      EXPECT_EQ(dir, c.expected);
      continue;
    }
    EXPECT_EQ(dir.parent_path(), fs::temp_directory_path());
    const fs::path again = engine::Files::privateTemporaryFolder();
    EXPECT_NE(again, dir) << "a name made once is never handed out again";
    fs::remove(dir);
    fs::remove(again);
  }
}

}  // namespace
