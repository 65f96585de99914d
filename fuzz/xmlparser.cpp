// The XML reader on arbitrary bytes: it may reject a document, never crash or hang. What it
// reads must write out and read back to the same tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/libs/xmlparser.h"
#include "engine/system/log.h"

using pawlette::XmlNode;
using pawlette::XmlParser;

namespace {

// The written form keeps names, attributes and texts; a node with text is written without
// its children, and the root's own text (a declaration, stray text) has no written form.
bool sameTree(const XmlNode& a, const XmlNode& b, bool root) {
  if (a.name() != b.name()) return false;
  if (!root) {
    const auto pa = a.properties(), pb = b.properties();
    if (pa.size() != pb.size()) return false;
    for (size_t i = 0; i < pa.size(); ++i)
      if (pa[i].name != pb[i].name || pa[i].value != pb[i].value) return false;
    if (a.value()) return b.text() == a.text() && b.numChildren() == 0;
  }
  if (a.numChildren() != b.numChildren()) return false;
  for (size_t i = 0; i < a.numChildren(); ++i)
    if (!sameTree(*a.children()[i], *b.children()[i], false)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setSilenced(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  XmlParser parser;
  auto root = parser.parse(text);
  if (!root) return 0;
  for (const auto& child : root->children()) {
    (void)child->attr("id");
    (void)child->children("item");
  }
  auto again = parser.parse(parser.toString(*root));
  if (!again || !sameTree(*root, *again, true)) std::abort();
  return 0;
}
