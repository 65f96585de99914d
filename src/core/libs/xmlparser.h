#pragma once
// The one XML reader and writer of the app: layer files, the options file, the translation
// table, level data and the promotion lists all go through it.
//
// The reader is lenient on purpose, because the data files were written by hand: it knows
// elements, attributes, text, the five named entities and numeric character references, and
// nothing else. Declarations, comments and CDATA are read as ordinary text of the enclosing
// element. Text is kept whole, white space included; text made only of white space is dropped.
// A close tag naming another element than the innermost open one is logged and closes it.
//
// A node files its children under their element names and its attributes under their
// names, so readers ask for child("item"), children("item") (always a list, one element or
// many) and attr("id"). Element names never clash with the node's own operations.
//
// A read tree keeps the document in one buffer of its own and every node and attribute in
// one store freed at once with the root; names, attributes and texts are views into it
// (XmlText), valid while the root lives. Nodes built by hand keep their texts in a store of
// their own that the tree they are added to takes over.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"

namespace pawlette {

class XmlStore;

// A name or text of a tree: a view that lives as long as its tree, and turns into a
// std::string wherever one is asked for.
class XmlText : public std::string_view {
 public:
  constexpr XmlText() = default;
  constexpr XmlText(std::string_view text) : std::string_view(text) {}
  operator std::string() const { return std::string(data(), size()); }
};

std::string operator+(const std::string& a, XmlText b);
std::string operator+(std::string&& a, XmlText b);
std::string operator+(XmlText a, const std::string& b);
std::string operator+(std::string_view a, XmlText b);
std::string operator+(XmlText a, std::string_view b);
std::string operator+(const char* a, XmlText b);
std::string operator+(XmlText a, const char* b);
std::string operator+(char a, XmlText b);
std::string operator+(XmlText a, char b);
std::string operator+(XmlText a, XmlText b);

class XmlNode {
 public:
  struct Property {
    std::string name;
    std::string value;
  };

  // An empty name makes an unnamed node: the document root.
  explicit XmlNode(std::string_view name = {});
  ~XmlNode();
  XmlNode(const XmlNode&) = delete;
  XmlNode& operator=(const XmlNode&) = delete;

  // --- what readers use -------------------------------------------------------------
  // The attribute's text (the first one when the tag repeated it), or nothing.
  std::optional<std::string> attr(std::string_view name) const;
  // Every text the attribute had, in order: empty when absent, several when repeated.
  std::vector<std::string> attrs(std::string_view name) const;
  bool hasAttr(std::string_view name) const { return findAttr(name) != nullptr; }

  // The child filed under that name (the first when there are several), or null.
  const XmlNode* child(std::string_view name) const;
  XmlNode* child(std::string_view name);
  // Every child filed under that name, in document order; empty when there is none.
  std::vector<const XmlNode*> children(std::string_view name) const;

  // The node's text, or the empty text when it has none.
  XmlText text() const { return {{value_, valueSize_}}; }

  // --- node operations ----------------------------------------------------------------
  std::optional<XmlText> value() const {
    if (!hasValue_) return std::nullopt;
    return text();
  }
  // The text is copied into the tree's store (which keeps earlier texts until the tree goes).
  void setValue(std::optional<std::string_view> text);
  // Appends to the text.
  void appendValue(std::string_view text);

  XmlText name() const { return {{name_, nameSize_}}; }
  // Renames the node; its parent keeps it filed under the old name.
  void setName(std::string_view name);

  // Every child in document order.
  std::span<XmlNode* const> children() const { return {children_, numChildren_}; }
  size_t numChildren() const { return numChildren_; }
  // Appends the child and files it under its current name; the tree takes the child over,
  // and the reference stays valid as long as the tree. Returns it.
  XmlNode& addChild(std::unique_ptr<XmlNode> child);
  // Takes the child out of the node; null when it is not a child of this node. A child
  // added with addChild comes back as itself, one that was read comes back as a copy.
  std::unique_ptr<XmlNode> removeChild(const XmlNode* child);

  // The attributes the writer writes, in document order.
  std::vector<Property> properties() const;
  size_t numProperties() const;
  // Adds an attribute: a name given twice reads as a list of both texts.
  void addProperty(std::string_view name, std::string_view text);
  // The writer no longer writes the first attribute of that name; attr() still reads it.
  void removeProperty(std::string_view name);
  void reserveProperties(size_t count);

 private:
  friend class XmlStore;
  friend class XmlReader;

  struct Attribute {
    const char* name;
    const char* value;
    uint32_t nameSize;
    uint32_t valueSize : 31;
    uint32_t written : 1;
    std::string_view nameView() const { return {name, nameSize}; }
    std::string_view valueView() const { return {value, valueSize}; }
  };

  // A node of a read tree, placed in the store.
  explicit XmlNode(XmlStore* store) : store_(store) {}

  const Attribute* findAttr(std::string_view name) const;
  std::string_view filedName() const { return renamed_ ? std::string_view(filedAs_, filedAsSize_) : name(); }
  void growChildren(size_t count);

  // Every member is a plain value: nodes of a read tree are never destroyed one by one.
  const char* name_ = "";
  const char* value_ = "";
  const char* filedAs_ = nullptr;  // set when renamed: the parent still files it under that
  XmlNode** children_ = nullptr;
  Attribute* attributes_ = nullptr;
  XmlStore* store_ = nullptr;  // where the node's texts and lists live
  uint32_t nameSize_ = 0, valueSize_ = 0, filedAsSize_ = 0;
  uint32_t numChildren_ = 0, childCapacity_ = 0;
  uint32_t numAttributes_ = 0, attributeCapacity_ = 0;
  bool hasValue_ = false;
  bool filed_ = false;      // held by a parent
  bool renamed_ = false;    // renamed since: the parent still files it under filedAs_
  bool ownsStore_ = false;  // made by the constructor: the store goes with the node
};

// A document the reader cannot make a tree of: a close tag with nothing to close, or an
// element left open at the end.
class XmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class XmlParser {
 public:
  // The document root: an unnamed node whose children are the top-level elements.
  // Throws XmlError ("XmlParser: nothing to close with a", "XmlParser: unclosed b").
  std::unique_ptr<XmlNode> ParseXmlText(std::string_view text) const;

  // ParseXmlText without the throw: the error is logged and the result is null.
  std::unique_ptr<XmlNode> parse(std::string_view text) const;

  // The root of the whole file, or null (with a log line) when the file cannot be read or
  // holds no tree.
  std::unique_ptr<XmlNode> loadFile(std::string_view fileName,
                                    engine::BaseDir base = engine::BaseDir::Resource) const;

  // Replaces the file's whole content with the text, atomically; false (logged) when the
  // file cannot be written.
  bool saveFile(std::string_view text, std::string_view fileName,
                engine::BaseDir base = engine::BaseDir::Documents) const;
  bool saveXMLToFile(const XmlNode& node, std::string_view fileName,
                     engine::BaseDir base = engine::BaseDir::Documents) const;

  // The node and its subtree as indented XML text, beginning with the XML declaration.
  // Texts and attribute values are escaped so that the text reads back as written.
  std::string toString(const XmlNode& node) const;

  // Entity decoding: "&#x..;" and "&#..;" first, then &quot; &apos; &gt; &lt; and &amp;
  // last, each pass over the result of the one before.
  static std::string FromXmlString(std::string_view text);
  // Escapes & < > " and every byte that is not printable ASCII as "&#xHH;".
  static std::string ToXmlString(std::string_view text);

  // Adds the name="value" (or name='value') attributes found in the text to the node.
  void ParseArgs(XmlNode& node, std::string_view attributeText) const;
};

XmlParser newParser();
std::unique_ptr<XmlNode> newNode(std::string_view name = {});

}  // namespace pawlette
