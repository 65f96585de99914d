#pragma once
// Reading the values of layer XML: attribute texts turned into numbers where a number is
// meant, file names, blend modes and colours. Layer files are written by hand, so a value
// that does not read as a number counts as absent rather than as 0.
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/geometry.h"
#include "engine/display/text.h"

namespace pawlette {

class XmlNode;

// The number a text reads as (blanks around it allowed, decimal or "0x" hexadecimal), or
// nothing: "", "abc", "1px", "inf" and "nan" are not numbers.
std::optional<double> toNumber(std::string_view text);
// The attribute read as a number; nothing when it is absent or not a number.
std::optional<double> numberAttr(const XmlNode& element, std::string_view name);
double numberAttr(const XmlNode& element, std::string_view name, double fallback);

// The element's text with the blanks around it dropped.
std::string trimmedText(const XmlNode& element);
// The file an item names: the text of its `file` child, else the element's own text, with
// the blanks around it dropped.
std::string itemFileName(const XmlNode& element);

// "add" draws additively; every other name (and none) is the normal blend.
engine::Blend blendByName(std::string_view name);

// "left" and "right" align to that side; every other name (and none) centres.
engine::TextAlign alignByName(std::string_view name);

}  // namespace pawlette
