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
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/files.h"

namespace pawlette {

class XmlNode {
 public:
  struct Property {
    std::string name;
    std::string value;
  };

  // An empty name makes an unnamed node: the document root.
  explicit XmlNode(std::string name = {}) : name_(std::move(name)) {}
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
  const std::string& text() const;

  // --- node operations ----------------------------------------------------------------
  const std::optional<std::string>& value() const { return value_; }
  void setValue(std::optional<std::string> text) { value_ = std::move(text); }
  // Appends to the text (the reader joins the pieces of text around child elements).
  void appendValue(std::string_view text);

  const std::string& name() const { return name_; }
  // Renames the node; its parent keeps it filed under the old name.
  void setName(std::string name);

  // Every child in document order.
  const std::vector<std::unique_ptr<XmlNode>>& children() const { return children_; }
  size_t numChildren() const { return children_.size(); }
  // Appends the child and files it under its current name; returns it.
  XmlNode& addChild(std::unique_ptr<XmlNode> child);
  // Takes the child out of the node; null when it is not a child of this node.
  std::unique_ptr<XmlNode> removeChild(const XmlNode* child);

  // The attributes the writer writes, in document order.
  std::vector<Property> properties() const;
  size_t numProperties() const;
  // Adds an attribute: a name given twice reads as a list of both texts.
  void addProperty(std::string name, std::string text);
  // The writer no longer writes the first attribute of that name; attr() still reads it.
  void removeProperty(std::string_view name);
  void reserveProperties(size_t count) { attributes_.reserve(attributes_.size() + count); }

 private:
  struct Attribute {
    std::string name;
    std::string value;
    bool written = true;
  };
  const Attribute* findAttr(std::string_view name) const;

  std::string name_;
  const std::string& filedName() const { return renamed_ ? filedAs_ : name_; }
  bool filed_ = false;    // held by a parent
  bool renamed_ = false;  // renamed since: the parent still files it under filedAs_
  std::string filedAs_;
  std::optional<std::string> value_;
  std::vector<std::unique_ptr<XmlNode>> children_;
  std::vector<Attribute> attributes_;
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
std::unique_ptr<XmlNode> newNode(std::string name = {});

}  // namespace pawlette
