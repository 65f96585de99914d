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
  std::error_code ec;
  auto rel = std::filesystem::relative(file, pack, ec);
  return (ec || rel.empty() ? file : rel).generic_string();
}

}  // namespace pawlette::packcheck
