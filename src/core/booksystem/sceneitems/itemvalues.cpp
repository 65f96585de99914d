/*
 * Converts attribute and element texts into numbers, file names and drawing modes. Numbers pass
 * through trim and toNumber, and numberAttr adds the attribute lookup and an optional fallback.
 * The functions share no state.
 */
#include "core/booksystem/sceneitems/itemvalues.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "core/libs/xmlparser.h"

namespace pawlette {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<double> toNumber(std::string_view text) {
  const std::string digits(trim(text));
  if (digits.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(digits.c_str(), &end);
  // The whole text must be consumed: for "1px" strtod stops after one of three characters, so the
  // result is empty. "1e999" overflows to infinity and is refused too.
  if (end != digits.c_str() + digits.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<double> numberAttr(const XmlNode& element, std::string_view name) {
  const auto text = element.attr(name);
  return text ? toNumber(*text) : std::nullopt;
}

double numberAttr(const XmlNode& element, std::string_view name, double fallback) {
  // Unreadable text also gives the fallback, while a written "0" stays 0.
  return numberAttr(element, name).value_or(fallback);
}

std::string trimmedText(const XmlNode& element) { return std::string(trim(element.text())); }

std::string itemFileName(const XmlNode& element) {
  const XmlNode* file = element.child("file");
  return std::string(trim(file ? file->text() : element.text()));
}

engine::Blend blendByName(std::string_view name) {
  return name == "add" ? engine::Blend::Additive : engine::Blend::Normal;
}

engine::TextAlign alignByName(std::string_view name) {
  if (name == "left") return engine::TextAlign::Left;
  if (name == "right") return engine::TextAlign::Right;
  return engine::TextAlign::Center;
}

}  // namespace pawlette
