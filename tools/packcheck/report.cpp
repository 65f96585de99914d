#include "packcheck/report.h"

namespace pawlette::packcheck {

void Report::fail(std::string file, std::string message) {
  problems_.push_back({std::move(file), std::move(message)});
}

bool Report::mentions(const std::string& text) const {
  for (const auto& p : problems_)
    if (p.file.find(text) != std::string::npos || p.message.find(text) != std::string::npos) return true;
  return false;
}

std::string relName(const std::filesystem::path& pack, const std::filesystem::path& file) {
  // Lexically first: a link in a loop cannot be resolved, yet it has a name in the pack.
  auto lexical = file.lexically_relative(pack);
  if (!lexical.empty() && *lexical.begin() != "..") return lexical.generic_string();
  std::error_code ec;
  auto rel = std::filesystem::relative(file, pack, ec);
  return (ec || rel.empty() ? file : rel).generic_string();
}

}  // namespace pawlette::packcheck
