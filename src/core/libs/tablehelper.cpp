/*
 * Splits text, draws random orders and free numbers, counts ranges, and supplies the quoting and
 * number formats behind the header's tostring templates. The functions keep no state between
 * calls; the overloads without a generator pass on the runtime's, so they need a running runtime.
 */
#include "core/libs/tablehelper.h"

#include <cstdio>

namespace pawlette::tablehelper {

std::optional<std::vector<std::string>> explode(std::string_view text, std::string_view separator) {
  // An empty separator would match at the same place again and again, and the loop below would
  // never end.
  if (separator.empty()) return std::nullopt;
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t at; (at = text.find(separator, from)) != std::string_view::npos; from = at + separator.size())
    pieces.emplace_back(text.substr(from, at - from));
  pieces.emplace_back(text.substr(from));
  return pieces;
}

namespace {

// Draws without putting back. For n = 3, draws of 2, 2 and 1 take 2 from {1,2,3}, 3 from {1,3} and
// then 1, giving 2, 3, 1.
std::vector<int> drawOrder(int n, engine::Random& random) {
  std::vector<int> pool(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pool[static_cast<size_t>(i)] = i + 1;
  std::vector<int> order;
  order.reserve(pool.size());
  while (!pool.empty()) {
    const auto at = static_cast<size_t>(random.range(1, static_cast<int>(pool.size())) - 1);
    order.push_back(pool[at]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return order;
}

bool isIdentity(const std::vector<int>& order) {
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i] != static_cast<int>(i) + 1) return false;
  return true;
}

}  // namespace

std::vector<int> unsortedTable(int n, bool allowIdentity, engine::Random& random) {
  if (n <= 0) return {};
  // Needed before the loop: the single order of one element is the identity, so redrawing would
  // never end.
  if (n == 1) return {1};
  for (;;) {
    auto order = drawOrder(n, random);
    // Redrawing the whole order, rather than swapping elements, keeps the remaining orders equally
    // likely. For n = 2 about half the draws are thrown away.
    if (allowIdentity || !isIdentity(order)) return order;
  }
}

std::vector<int> unsortedTable(int n, bool allowIdentity) { return unsortedTable(n, allowIdentity, engine::rt().random()); }

std::vector<int> consecutiveTable(std::optional<int> from, std::optional<int> to) {
  const int start = from.value_or(1);
  // Equal ends give an empty list: 3 to 3 yields nothing, not 3.
  if (!to || *to <= start) return {};
  std::vector<int> out;
  out.reserve(static_cast<size_t>(*to - start) + 1);
  for (int i = start; i <= *to; ++i) out.push_back(i);
  return out;
}

std::optional<int> randomNotRepeated(const std::vector<int>& taken, int n, engine::Random& random) {
  // Drawing among the free numbers directly gives the same spread as drawing 1..n until
  // one is free, and ends when none is.
  std::vector<int> free;
  // Duplicates and numbers outside 1..n in taken do no harm. With n = 5 and taken {2,4}, free is
  // {1,3,5} and a draw of 2 gives 3.
  for (int i = 1; i <= n; ++i)
    if (std::find(taken.begin(), taken.end(), i) == taken.end()) free.push_back(i);
  if (free.empty()) return std::nullopt;
  return free[static_cast<size_t>(random.range(1, static_cast<int>(free.size())) - 1)];
}

std::optional<int> randomNotRepeated(const std::vector<int>& taken, int n) {
  return randomNotRepeated(taken, n, engine::rt().random());
}

namespace detail {

// Prefers double quotes. Text with double but no single quotes is wrapped in single ones; with
// both kinds, the double quotes are escaped.
std::string quote(std::string_view text) {
  std::string body;
  for (char c : text) {
    if (c == '\n')
      body += "\\n";
    else
      body += c;
  }
  const bool hasDouble = body.find('"') != std::string::npos;
  if (hasDouble && body.find('\'') == std::string::npos) return "'" + body + "'";
  std::string out = "\"";
  for (char c : body) {
    if (c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string number(double value) {
  char buf[32];
  // Fourteen significant digits hide rounding noise: 0.1 + 0.2 prints as 0.3, and 2.0 as 2.
  std::snprintf(buf, sizeof buf, "%.14g", value);
  return buf;
}

// Decides whether a map key is written bare: x1 is, while 1x becomes ["1x"].
bool isName(std::string_view key) {
  if (key.empty()) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(key[0])) return false;
  return std::all_of(key.begin() + 1, key.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

}  // namespace detail

}  // namespace pawlette::tablehelper
