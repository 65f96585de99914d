#pragma once
// The findings of a pack check: one line per problem, each naming the pack file it is about
// (relative to the pack folder) and what is wrong, so a failing CI run reads as a to-do list.
#include <filesystem>
#include <string>
#include <vector>

namespace pawlette::packcheck {

struct Problem {
  std::string file;     // relative to the pack folder, "/"-separated
  std::string message;
};

class Report {
 public:
  void fail(std::string file, std::string message);
  void checked(int files = 1) { checked_ += files; }

  bool ok() const { return problems_.empty(); }
  const std::vector<Problem>& problems() const { return problems_; }
  int filesChecked() const { return checked_; }
  // True when some problem's file or message contains the text (tests use it).
  bool mentions(const std::string& text) const;

 private:
  std::vector<Problem> problems_;
  int checked_ = 0;
};

// The pack-relative, "/"-separated name of a path inside the pack.
std::string relName(const std::filesystem::path& pack, const std::filesystem::path& file);

}  // namespace pawlette::packcheck
