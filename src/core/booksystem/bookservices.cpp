/*
 * Checks a name from book data against a fixed ASCII set without a slash: "map-1.png" passes,
 * "a/b" fails.
 */
#include "core/booksystem/bookservices.h"

#include <algorithm>

namespace pawlette {

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
  });
}

}  // namespace pawlette
