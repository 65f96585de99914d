#pragma once
// List helpers shared by the games and the readers of attribute lists: the text splitter,
// the shuffles that never hand back the starting order (a puzzle that starts solved is no
// puzzle), counting ranges, and a one-line text form of lists and maps for log lines.
//
// The shuffles draw from the runtime's seeded generator, or from the one passed in, so a
// test with a fixed seed sees the same order every time. Numbers and positions are 1-based,
// as the level data counts them.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/runtime/random.h"
#include "engine/runtime/runtime.h"

namespace pawlette::tablehelper {

// The pieces between occurrences of the separator, matched as plain text: always one more
// piece than occurrences ("a,,b" gives "a", "", "b"). Nothing for an empty separator.
std::optional<std::vector<std::string>> explode(std::string_view text, std::string_view separator);

// A random order of 1..n, every order equally likely. Unless allowIdentity, never 1, 2, ..., n
// for n >= 2 (so n = 2 always gives 2, 1); n = 1 gives 1, n <= 0 the empty list.
std::vector<int> unsortedTable(int n, bool allowIdentity, engine::Random& random);
std::vector<int> unsortedTable(int n, bool allowIdentity = false);

// A new list with the elements in the order of unsortedTable(size): element i of the result
// is element p(i) of the list.
template <class T>
std::vector<T> unsortTable(const std::vector<T>& list, bool allowIdentity, engine::Random& random) {
  std::vector<T> out;
  out.reserve(list.size());
  for (int p : unsortedTable(static_cast<int>(list.size()), allowIdentity, random)) out.push_back(list[static_cast<size_t>(p - 1)]);
  return out;
}
template <class T>
std::vector<T> unsortTable(const std::vector<T>& list, bool allowIdentity = false) {
  return unsortTable(list, allowIdentity, engine::rt().random());
}

// from, from + 1, ..., to; empty when to is not given or not greater than from.
std::vector<int> consecutiveTable(std::optional<int> from, std::optional<int> to);

// Appends b to a, in order, and returns a.
template <class T>
std::vector<T>& merge(std::vector<T>& a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Removes the first element equal to value; its 1-based position, or nothing when absent.
// Pointers compare by identity, everything else by value.
template <class T, class V>
std::optional<size_t> removeItem(std::vector<T>& list, const V& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it == list.end()) return std::nullopt;
  const auto position = static_cast<size_t>(it - list.begin()) + 1;
  list.erase(it);
  return position;
}

// The number of entries of a list or map.
template <class C>
size_t getLength(const C& table) {
  return table.size();
}
template <class C>
size_t getItemsNumber(const C& table) {
  return table.size();
}

// Lists and maps are values in C++, so a copy is already deep.
template <class T>
T deepcopy(const T& value) {
  return value;
}

// A random whole number 1..n that is not in taken; nothing when every one is taken.
std::optional<int> randomNotRepeated(const std::vector<int>& taken, int n, engine::Random& random);
std::optional<int> randomNotRepeated(const std::vector<int>& taken, int n);

// ----- tostring: {1,2,x="a"} ---------------------------------------------------------------
namespace detail {
std::string quote(std::string_view text);
std::string number(double value);
bool isName(std::string_view key);
}  // namespace detail

inline std::string tostring(std::string_view text) { return detail::quote(text); }
inline std::string tostring(const std::string& text) { return detail::quote(text); }
inline std::string tostring(const char* text) { return detail::quote(text); }
inline std::string tostring(bool value) { return value ? "true" : "false"; }
template <class T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
std::string tostring(T value) {
  if constexpr (std::is_integral_v<T>)
    return std::to_string(value);
  else
    return detail::number(static_cast<double>(value));
}
template <class T>
std::string tostring(const std::vector<T>& list);
template <class K, class V, class C>
std::string tostring(const std::map<K, V, C>& map);
template <class T>
std::string tostring(const std::optional<T>& value) {
  return value ? tostring(*value) : "nil";
}

template <class T>
std::string tostring(const std::vector<T>& list) {
  std::string out = "{";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    if constexpr (std::is_same_v<T, bool>)
      out += tostring(static_cast<bool>(list[i]));
    else
      out += tostring(list[i]);
  }
  return out + "}";
}

template <class K, class V, class C>
std::string tostring(const std::map<K, V, C>& map) {
  std::string out = "{";
  bool first = true;
  // Keys 1, 2, ... up to the first gap read as a list: their values come first, bare.
  K listEnd{};
  if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
    for (listEnd = 1; map.count(listEnd); ++listEnd) {
      if (!first) out += ',';
      first = false;
      out += tostring(map.find(listEnd)->second);
    }
  }
  for (const auto& [key, value] : map) {
    if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>)
      if (key >= 1 && key < listEnd) continue;
    if (!first) out += ',';
    first = false;
    if constexpr (std::is_convertible_v<K, std::string_view>) {
      if (detail::isName(key))
        out += std::string(std::string_view(key));
      else
        out += "[" + tostring(key) + "]";
    } else {
      out += "[" + tostring(key) + "]";
    }
    out += "=" + tostring(value);
  }
  return out + "}";
}

}  // namespace pawlette::tablehelper
