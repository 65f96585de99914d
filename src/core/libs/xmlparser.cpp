#include "core/libs/xmlparser.h"

#include <algorithm>
#include <cstdint>

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool isNameChar(char c) { return isAsciiAlnum(c) || c == '_' || c == ':'; }
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

bool onlyBlanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(), isBlank);
}

int hexValue(char c) {
  if (c <= '9') return c - '0';
  if (c <= 'F') return c - 'A' + 10;
  return c - 'a' + 10;
}

// References up to 255 give their single byte, as the data files expect; larger code points
// give their UTF-8 form. Anything beyond Unicode stays as written.
bool appendCodePoint(std::string& out, uint32_t cp) {
  if (cp <= 0xFF) {
    out += static_cast<char>(cp);
  } else if (cp <= 0x7FF) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0xFFFF) {
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    return false;
  }
  return true;
}

// One pass over the text replacing "&#x<hex>;" (hex) or "&#<digits>;" (decimal).
std::string decodeNumeric(std::string_view text, bool hex) {
  const size_t lead = hex ? 3 : 2;
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  for (size_t at = 0; (at = text.find('&', at)) != std::string_view::npos; ++at) {
    if (at + lead >= text.size() || text[at + 1] != '#' || (hex && text[at + 2] != 'x')) continue;
    size_t j = at + lead;
    uint64_t cp = 0;
    while (j < text.size() && (hex ? isHexDigit(text[j]) : (text[j] >= '0' && text[j] <= '9'))) {
      if (cp <= 0x10FFFF) cp = cp * (hex ? 16 : 10) + static_cast<uint64_t>(hexValue(text[j]));
      ++j;
    }
    if (j == at + lead || j >= text.size() || text[j] != ';') continue;
    std::string decoded;
    if (!appendCodePoint(decoded, static_cast<uint32_t>(std::min<uint64_t>(cp, 0xFFFFFFFF)))) continue;
    out.append(text, i, at - i);
    out += decoded;
    i = j + 1;
    at = j;
  }
  out.append(text, i, std::string_view::npos);
  return out;
}

// The five named entities. Their passes (&quot; &apos; &gt; &lt;, then &amp;) can be made in
// one scan: every name starts with "&" and holds no other "&", so two matches never
// overlap, and only the last pass gives a "&" that a later pass could have read.
std::string decodeNamed(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  for (size_t at = 0; (at = text.find('&', at)) != std::string_view::npos; ++at) {
    const std::string_view rest = text.substr(at + 1);
    char c = 0;
    size_t length = 0;
    switch (rest.empty() ? 0 : rest.front()) {
      case 'q': if (rest.substr(0, 5) == "quot;") c = '"', length = 6; break;
      case 'g': if (rest.substr(0, 3) == "gt;") c = '>', length = 4; break;
      case 'l': if (rest.substr(0, 3) == "lt;") c = '<', length = 4; break;
      case 'a':
        if (rest.substr(0, 5) == "apos;")
          c = '\'', length = 6;
        else if (rest.substr(0, 4) == "amp;")
          c = '&', length = 5;
        break;
      default: break;
    }
    if (!length) continue;
    out.append(text, i, at - i);
    out += c;
    i = at + length;
    at = i - 1;
  }
  out.append(text, i, std::string_view::npos);
  return out;
}

// Escapes for the writer: enough for the reader to give back exactly what was held. UTF-8
// and line breaks are kept as they are so that the files stay readable by hand.
std::string escape(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (attribute) {
          out += "&quot;";
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
  return out;
}

// Text made only of white space would be dropped by the reader; its first byte is written
// as a character reference so that the text reads back whole.
std::string escapeText(std::string_view text) {
  if (text.empty() || !onlyBlanks(text)) return escape(text, false);
  static const char* const hex = "0123456789ABCDEF";
  const auto first = static_cast<unsigned char>(text.front());
  std::string out = "&#x";
  if (first >= 16) out += hex[first >> 4];
  out += hex[first & 15];
  out += ';';
  out.append(text.substr(1));
  return out;
}

struct Tag {
  size_t start = 0;  // the "<"
  size_t end = 0;    // just past the ">"
  bool close = false;
  bool empty = false;
  std::string_view name;
  std::string_view attributes;
};

// The next tag from position from: "<", an optional "/", a name, everything up to the first
// ">" after it. A "<" not followed by a name is ordinary text.
bool findTag(std::string_view text, size_t from, Tag& tag) {
  for (size_t p; (p = text.find('<', from)) != std::string_view::npos; from = p + 1) {
    size_t q = p + 1;
    const bool close = q < text.size() && text[q] == '/';
    if (close) ++q;
    size_t nameEnd = q;
    while (nameEnd < text.size() && isNameChar(text[nameEnd])) ++nameEnd;
    if (nameEnd == q) continue;
    const size_t gt = text.find('>', nameEnd);
    if (gt == std::string_view::npos) return false;  // no later tag can close either
    tag.start = p;
    tag.end = gt + 1;
    tag.close = close;
    tag.name = text.substr(q, nameEnd - q);
    tag.attributes = text.substr(nameEnd, gt - nameEnd);
    tag.empty = !tag.attributes.empty() && tag.attributes.back() == '/';
    if (tag.empty) tag.attributes.remove_suffix(1);
    return true;
  }
  return false;
}

const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

// ----- XmlNode ------------------------------------------------------------------------------

XmlNode::~XmlNode() {
  // Unlinks the subtree one node at a time: a deeply nested document must not exhaust the
  // call stack on its way out.
  std::vector<std::unique_ptr<XmlNode>> pending = std::move(children_);
  while (!pending.empty()) {
    std::unique_ptr<XmlNode> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->children_) pending.push_back(std::move(child));
    node->children_.clear();
  }
}

const XmlNode::Attribute* XmlNode::findAttr(std::string_view name) const {
  for (const auto& a : attributes_)
    if (a.name == name) return &a;
  return nullptr;
}

std::optional<std::string> XmlNode::attr(std::string_view name) const {
  if (const Attribute* a = findAttr(name)) return a->value;
  return std::nullopt;
}

std::vector<std::string> XmlNode::attrs(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& a : attributes_)
    if (a.name == name) out.push_back(a.value);
  return out;
}

const XmlNode* XmlNode::child(std::string_view name) const {
  for (const auto& c : children_)
    if (c->filedName() == name) return c.get();
  return nullptr;
}

XmlNode* XmlNode::child(std::string_view name) {
  return const_cast<XmlNode*>(static_cast<const XmlNode*>(this)->child(name));
}

std::vector<const XmlNode*> XmlNode::children(std::string_view name) const {
  std::vector<const XmlNode*> out;
  for (const auto& c : children_)
    if (c->filedName() == name) out.push_back(c.get());
  return out;
}

void XmlNode::setName(std::string name) {
  if (filed_ && !renamed_) {
    filedAs_ = std::move(name_);
    renamed_ = true;
  }
  name_ = std::move(name);
}

const std::string& XmlNode::text() const { return value_ ? *value_ : emptyText(); }

void XmlNode::appendValue(std::string_view text) {
  if (value_)
    value_->append(text);
  else
    value_.emplace(text);
}

XmlNode& XmlNode::addChild(std::unique_ptr<XmlNode> child) {
  child->filed_ = true;
  child->renamed_ = false;
  child->filedAs_.clear();
  children_.push_back(std::move(child));
  return *children_.back();
}

std::unique_ptr<XmlNode> XmlNode::removeChild(const XmlNode* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<XmlNode> taken = std::move(*it);
  children_.erase(it);
  taken->filed_ = taken->renamed_ = false;
  return taken;
}

std::vector<XmlNode::Property> XmlNode::properties() const {
  std::vector<Property> out;
  for (const auto& a : attributes_)
    if (a.written) out.push_back({a.name, a.value});
  return out;
}

size_t XmlNode::numProperties() const {
  return static_cast<size_t>(std::count_if(attributes_.begin(), attributes_.end(), [](const auto& a) { return a.written; }));
}

void XmlNode::addProperty(std::string name, std::string text) {
  attributes_.push_back({std::move(name), std::move(text), true});
}

void XmlNode::removeProperty(std::string_view name) {
  for (auto& a : attributes_)
    if (a.written && a.name == name) {
      a.written = false;
      return;
    }
}

// ----- XmlParser ----------------------------------------------------------------------------

std::unique_ptr<XmlNode> XmlParser::ParseXmlText(std::string_view text) const {
  std::vector<std::unique_ptr<XmlNode>> open;
  open.push_back(std::make_unique<XmlNode>());
  size_t pos = 0;
  Tag tag;
  while (findTag(text, pos, tag)) {
    const std::string_view between = text.substr(pos, tag.start - pos);
    if (!onlyBlanks(between)) open.back()->appendValue(FromXmlString(between));

    if (tag.empty) {
      auto node = std::make_unique<XmlNode>(std::string(tag.name));
      ParseArgs(*node, tag.attributes);
      open.back()->addChild(std::move(node));
    } else if (!tag.close) {
      auto node = std::make_unique<XmlNode>(std::string(tag.name));
      ParseArgs(*node, tag.attributes);
      open.push_back(std::move(node));
    } else {
      std::unique_ptr<XmlNode> closed = std::move(open.back());
      open.pop_back();
      if (open.empty()) throw XmlError("XmlParser: nothing to close with " + std::string(tag.name));
      if (closed->name() != tag.name) {
        // Hand-written files sometimes misspell a close tag; the element still closes.
        engine::log::write("XMLError \t" + std::string(tag.name));
        engine::log::write("XmlParser: trying to close \t" + closed->name() + "\t with \t" + std::string(tag.name) +
                           "\tat character\t" + std::to_string(pos + 1));
      }
      open.back()->addChild(std::move(closed));
    }
    pos = tag.end;
  }
  if (open.size() > 1) throw XmlError("XmlParser: unclosed " + open.back()->name());
  return std::move(open.front());
}

std::unique_ptr<XmlNode> XmlParser::parse(std::string_view text) const {
  try {
    return ParseXmlText(text);
  } catch (const XmlError& e) {
    engine::log::write(e.what());
    return nullptr;
  }
}

std::unique_ptr<XmlNode> XmlParser::loadFile(std::string_view fileName, engine::BaseDir base) const {
  auto text = engine::Runtime::hasCurrent() ? engine::rt().files().read(fileName, base) : std::nullopt;
  if (!text) {
    engine::log::write("[XML PARSER] - Cannot open " + std::string(fileName));
    return nullptr;
  }
  auto root = parse(*text);
  if (!root) engine::log::write("[XML PARSER] - Cannot read " + std::string(fileName));
  return root;
}

bool XmlParser::saveFile(std::string_view text, std::string_view fileName, engine::BaseDir base) const {
  if (!engine::Runtime::hasCurrent() || !engine::rt().files().writeAtomic(fileName, text, base)) {
    engine::log::write("[XML PARSER] - Cannot write " + std::string(fileName));
    return false;
  }
  return true;
}

bool XmlParser::saveXMLToFile(const XmlNode& node, std::string_view fileName, engine::BaseDir base) const {
  return saveFile(toString(node), fileName, base);
}

namespace {

// One tab per level, up to a depth no real file comes near: beyond it the lines keep that
// indent, so a deep tree is written in space linear in its size rather than its depth squared.
constexpr int kMaxIndent = 64;

void indent(std::string& out, int depth) { out.append(static_cast<size_t>(std::min(depth, kMaxIndent)), '\t'); }

// Writes the start of a node; true when its children follow (and its close tag after them).
bool writeOpening(std::string& out, const XmlNode& node, int depth) {
  // A document root has no tag of its own, and no form for text of its own.
  if (node.name().empty()) return true;
  indent(out, depth);
  out += '<';
  out += node.name();
  for (const auto& p : node.properties()) {
    out += ' ';
    out += p.name;
    out += "=\"";
    out += escape(p.value, true);
    out += '"';
  }
  if (node.value()) {
    out += '>';
    out += escapeText(*node.value());
    out += "</" + node.name() + ">\n";
    return false;
  }
  if (node.numChildren() == 0) {
    out += " />\n";
    return false;
  }
  out += ">\n";
  return true;
}

// Walks the tree with its own stack: documents from outside may nest deeper than the
// call stack would allow.
void writeNode(std::string& out, const XmlNode& root, int depth) {
  struct Frame {
    const XmlNode* node;
    int depth;
    size_t next;
  };
  std::vector<Frame> stack;
  if (writeOpening(out, root, depth)) stack.push_back({&root, depth, 0});
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.node->numChildren()) {
      const XmlNode& child = *top.node->children()[top.next++];
      const int childDepth = top.depth + 1;
      if (writeOpening(out, child, childDepth)) stack.push_back({&child, childDepth, 0});
      continue;
    }
    if (!top.node->name().empty()) {
      indent(out, top.depth);
      out += "</" + top.node->name() + ">\n";
    }
    stack.pop_back();
  }
}

}  // namespace

std::string XmlParser::toString(const XmlNode& node) const {
  std::string out = "<?xml version=\"1.0\"?>\n";
  writeNode(out, node, 0);
  return out;
}

std::string XmlParser::FromXmlString(std::string_view text) {
  if (text.find('&') == std::string_view::npos) return std::string(text);
  // The order matters: numeric references first, each kind over the result of the one
  // before, and &amp; last, so "&#38;lt;" reads as "<" while "&amp;lt;" reads as "&lt;".
  std::string numeric;
  if (text.find("&#") != std::string_view::npos) {
    numeric = decodeNumeric(text, true);
    if (numeric.find("&#") != std::string::npos) numeric = decodeNumeric(numeric, false);
    text = numeric;
  }
  return decodeNamed(text);
}

std::string XmlParser::ToXmlString(std::string_view text) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if ((c >= 0x21 && c <= 0x7E) || c == ' ' || c == '\t') {
      out += ch;
    } else {
      out += "&#x";
      if (c >= 16) out += digits[c >> 4];
      out += digits[c & 15];
      out += ';';
    }
  }
  return out;
}

void XmlParser::ParseArgs(XmlNode& node, std::string_view s) const {
  if (s.empty()) return;
  node.reserveProperties(static_cast<size_t>(std::count(s.begin(), s.end(), '=')));
  size_t i = 0;
  for (size_t eq; (eq = s.find('=', i)) != std::string_view::npos;) {
    // The name is the run of letters and digits directly before "=": "data-id" reads as id.
    size_t nameStart = eq;
    while (nameStart > i && isAsciiAlnum(s[nameStart - 1])) --nameStart;
    const bool quoted = eq + 1 < s.size() && (s[eq + 1] == '"' || s[eq + 1] == '\'');
    const size_t close = quoted ? s.find(s[eq + 1], eq + 2) : std::string_view::npos;
    if (nameStart == eq || close == std::string_view::npos) {
      i = eq + 1;
      continue;
    }
    node.addProperty(std::string(s.substr(nameStart, eq - nameStart)), FromXmlString(s.substr(eq + 2, close - eq - 2)));
    i = close + 1;
  }
}

XmlParser newParser() { return XmlParser{}; }

std::unique_ptr<XmlNode> newNode(std::string name) { return std::make_unique<XmlNode>(std::move(name)); }

}  // namespace pawlette
