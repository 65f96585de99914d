#include "core/libs/xmlparser.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/runtime/runtime.h"
#include "engine/system/log.h"

namespace pawlette {
namespace {

// A document this size or larger is refused: every size in a tree is kept in 31 bits.
constexpr size_t kMaxText = (size_t{1} << 31) - 1;

enum CharClass : uint8_t {
  kBlank = 1,
  kAlnum = 2,
  kNameChar = 4,       // element names: letters, digits, _ and :
  kTagStop = 8,        // what a scan inside a tag stops at: = and >
  kEntityChar = 16,    // what a decoded reference could form a further reference with
};

constexpr std::array<uint8_t, 256> makeClasses() {
  std::array<uint8_t, 256> t{};
  for (char c : std::string_view(" \t\n\r\v\f")) t[static_cast<uint8_t>(c)] |= kBlank;
  for (int c = 0; c < 256; ++c)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) t[c] |= kAlnum | kNameChar;
  t['_'] |= kNameChar;
  t[':'] |= kNameChar;
  t['='] |= kTagStop;
  t['>'] |= kTagStop;
  // "&", "#", ";", the digits and the letters of the five entity names.
  for (char c : std::string_view("&#;0123456789aglmopqstu")) t[static_cast<uint8_t>(c)] |= kEntityChar;
  return t;
}
constexpr std::array<uint8_t, 256> kClasses = makeClasses();

bool is(char c, CharClass k) { return kClasses[static_cast<uint8_t>(c)] & k; }
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool onlyBlanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return is(c, kBlank); });
}

int hexValue(char c) {
  if (c <= '9') return c - '0';
  if (c <= 'F') return c - 'A' + 10;
  return c - 'a' + 10;
}

// ----- Entities -----------------------------------------------------------------------------
// Decoding is done in place: every reference is longer than the bytes it stands for.

struct Decoded {
  char bytes[4];
  size_t size = 0;
  const char* end = nullptr;  // just past the reference
};

// References up to 255 give their single byte, as the data files expect; larger code points
// give their UTF-8 form. Anything beyond Unicode stays as written (size 0).
size_t encodeCodePoint(uint64_t cp, char* out) {
  if (cp <= 0xFF) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp <= 0x7FF) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp <= 0xFFFF) {
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  if (cp <= 0x10FFFF) {
    out[0] = static_cast<char>(0xF0 | (cp >> 18));
    out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (cp & 0x3F));
    return 4;
  }
  return 0;
}

// "&#x<hex>;" (hex) or "&#<digits>;" at "at", which is a "&".
inline bool matchNumeric(const char* at, const char* end, bool hex, Decoded& out) {
  const char* digits = at + (hex ? 3 : 2);
  if (digits >= end || at[1] != '#' || (hex && at[2] != 'x')) return false;
  const char* j = digits;
  uint64_t cp = 0;
  while (j < end && (hex ? isHexDigit(*j) : isDigit(*j))) {
    if (cp <= 0x10FFFF) cp = cp * (hex ? 16 : 10) + static_cast<uint64_t>(hexValue(*j));
    ++j;
  }
  if (j == digits || j >= end || *j != ';') return false;
  out.size = encodeCodePoint(cp, out.bytes);
  out.end = j + 1;
  return out.size != 0;
}

inline bool startsWith(const char* at, const char* end, std::string_view word) {
  return static_cast<size_t>(end - at) >= word.size() && std::memcmp(at, word.data(), word.size()) == 0;
}

// One of the five named entities at "at", which is a "&".
inline bool matchNamed(const char* at, const char* end, Decoded& out) {
  const char* rest = at + 1;
  char c = 0;
  size_t length = 0;
  switch (rest < end ? *rest : 0) {
    case 'q': if (startsWith(rest, end, "quot;")) c = '"', length = 5; break;
    case 'g': if (startsWith(rest, end, "gt;")) c = '>', length = 3; break;
    case 'l': if (startsWith(rest, end, "lt;")) c = '<', length = 3; break;
    case 'a':
      if (startsWith(rest, end, "apos;"))
        c = '\'', length = 5;
      else if (startsWith(rest, end, "amp;"))
        c = '&', length = 4;
      break;
    default: break;
  }
  if (!length) return false;
  out.bytes[0] = c;
  out.size = 1;
  out.end = rest + length;
  return true;
}

// Writes the decoded bytes at w. Four bytes are always written: a reference is at least four
// long and w never passes the reference being read, so the spare ones land on bytes read.
inline char* put(char* w, const Decoded& d) {
  std::memcpy(w, d.bytes, 4);
  return w + d.size;
}

// One pass of one kind of reference, as the documented order runs them one after the other.
template <class Match>
size_t decodePass(char* s, size_t n, Match match) {
  const char* r = s;
  const char* const end = s + n;
  char* w = s;
  while (r < end) {
    Decoded d;
    if (*r == '&' && match(r, end, d)) {
      w = put(w, d);
      r = d.end;
    } else {
      *w++ = *r++;
    }
  }
  return static_cast<size_t>(w - s);
}

size_t decodeInOrder(char* s, size_t n) {
  n = decodePass(s, n, [](const char* at, const char* end, Decoded& d) { return matchNumeric(at, end, true, d); });
  n = decodePass(s, n, [](const char* at, const char* end, Decoded& d) { return matchNumeric(at, end, false, d); });
  return decodePass(s, n, matchNamed);
}

// The three passes (hex references, then decimal ones, then the named entities, each over
// the result of the one before) made in one: at any "&" at most one kind can match, and no
// match holds a second "&", so the passes agree on every reference unless a decoded number
// is itself a character a later pass could read as part of a reference ("&#x26;#60;" gives
// "&#60;" to the decimal pass, "&#6&#x35;;" gives it "&#65;"). From the bytes copied since
// the reference before such a number, the rest is decoded pass by pass: what comes before
// them is final, since no later reference reaches back over decoded bytes that none of the
// passes reads as part of a reference.
size_t decodeFrom(char* s, size_t n, const char* r) {
  const char* const end = s + n;
  char* w = s + (r - s);
  char* raw = s;  // where the bytes copied unchanged since the last reference begin
  while (r < end) {
    if (*r != '&') {
      *w++ = *r++;
      continue;
    }
    Decoded d;
    bool found;
    if (r + 1 < end && r[1] == '#') {
      found = matchNumeric(r, end, r + 2 < end && r[2] == 'x', d);
      if (found && d.size == 1 && is(d.bytes[0], kEntityChar)) {
        const size_t rest = static_cast<size_t>(end - r);
        std::memmove(w, r, rest);
        return static_cast<size_t>(raw - s) + decodeInOrder(raw, static_cast<size_t>(w - raw) + rest);
      }
    } else {
      found = matchNamed(r, end, d);
    }
    if (found) {
      w = put(w, d);
      r = d.end;
      raw = w;
    } else {
      *w++ = *r++;
    }
  }
  return static_cast<size_t>(w - s);
}

size_t decodeInPlace(char* s, size_t n) {
  const char* first = static_cast<const char*>(std::memchr(s, '&', n));
  return first ? decodeFrom(s, n, first) : n;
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

}  // namespace

// ----- XmlText ------------------------------------------------------------------------------

namespace {
std::string joined(std::string_view a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out.append(a);
  out.append(b);
  return out;
}
}  // namespace

std::string operator+(const std::string& a, XmlText b) { return joined(a, b); }
std::string operator+(std::string&& a, XmlText b) { return std::move(a.append(b)); }
std::string operator+(XmlText a, const std::string& b) { return joined(a, b); }
std::string operator+(std::string_view a, XmlText b) { return joined(a, b); }
std::string operator+(XmlText a, std::string_view b) { return joined(a, b); }
std::string operator+(const char* a, XmlText b) { return joined(a, b); }
std::string operator+(XmlText a, const char* b) { return joined(a, b); }
std::string operator+(char a, XmlText b) { return joined(std::string_view(&a, 1), b); }
std::string operator+(XmlText a, char b) { return joined(a, std::string_view(&b, 1)); }
std::string operator+(XmlText a, XmlText b) { return joined(a, b); }

// ----- XmlStore -----------------------------------------------------------------------------

// The memory of a tree: blocks handed out front to back and freed together, and the nodes
// made on their own that were added to the tree.
class XmlStore {
 public:
  XmlStore() = default;
  XmlStore(const XmlStore&) = delete;
  XmlStore& operator=(const XmlStore&) = delete;
  ~XmlStore();

  // Blocks of this size from the start (up to the largest).
  void reserve(size_t bytes) {
    if (!blocks_) nextBlock_ = std::min(std::max(nextBlock_, bytes), kLargestBlock);
  }

  void* allocate(size_t size, size_t align) {
    if (size + align > nextBlock_) return dedicatedBlock(size + align, align);
    auto at = alignUp(at_, align);
    if (!at_ || at + size > reinterpret_cast<uintptr_t>(end_)) {
      addBlock();
      at = alignUp(at_, align);
    }
    at_ = reinterpret_cast<char*>(at + size);
    return reinterpret_cast<void*>(at);
  }

  template <class T>
  T* make(size_t count) {
    return static_cast<T*>(allocate(sizeof(T) * count, alignof(T)));
  }

  XmlNode* node() { return new (make<XmlNode>(1)) XmlNode(this); }

  // The text copied into the store.
  std::string_view copy(std::string_view text) {
    if (text.size() > kMaxText) throw std::length_error("XmlNode: text too long");
    char* to = make<char>(text.size());
    if (!text.empty()) std::memcpy(to, text.data(), text.size());
    return {to, text.size()};
  }
  std::string_view join(std::string_view a, std::string_view b) {
    if (a.size() + b.size() > kMaxText) throw std::length_error("XmlNode: text too long");
    char* to = make<char>(a.size() + b.size());
    if (!a.empty()) std::memcpy(to, a.data(), a.size());
    if (!b.empty()) std::memcpy(to + a.size(), b.data(), b.size());
    return {to, a.size() + b.size()};
  }

  void adopt(XmlNode* node) { adopted_.push_back(node); }
  void release(XmlNode* node) {
    auto it = std::find(adopted_.rbegin(), adopted_.rend(), node);
    if (it != adopted_.rend()) adopted_.erase(std::next(it).base());
  }

 private:
  struct Block {
    Block* previous;
  };

  // Blocks stay below the size from which malloc maps memory of its own, so that a tree read
  // after another one reuses the same memory instead of faulting fresh pages in.
  static constexpr size_t kLargestBlock = (size_t{120} << 10) - sizeof(Block);

  static uintptr_t alignUp(const char* at, size_t align) {
    return (reinterpret_cast<uintptr_t>(at) + align - 1) & ~(uintptr_t{align} - 1);
  }

  Block* newBlock(size_t size) {
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!block) throw std::bad_alloc();
    return block;
  }

  void addBlock() {
    Block* block = newBlock(nextBlock_);
    block->previous = blocks_;
    blocks_ = block;
    at_ = reinterpret_cast<char*>(block + 1);
    end_ = at_ + nextBlock_;
    nextBlock_ = std::min(nextBlock_ * 2, kLargestBlock);
  }

  // A request larger than a block (the document itself) gets a block of its own, filed
  // behind the one being filled.
  void* dedicatedBlock(size_t size, size_t align) {
    Block* block = newBlock(size);
    if (blocks_) {
      block->previous = blocks_->previous;
      blocks_->previous = block;
    } else {
      block->previous = nullptr;
      blocks_ = block;
      at_ = end_ = nullptr;
    }
    return reinterpret_cast<void*>(alignUp(reinterpret_cast<char*>(block + 1), align));
  }

  Block* blocks_ = nullptr;
  char* at_ = nullptr;
  char* end_ = nullptr;
  size_t nextBlock_ = 256;
  std::vector<XmlNode*> adopted_;
};

XmlStore::~XmlStore() {
  // Frees the added nodes one at a time: a chain of them as deep as a document allows must
  // not exhaust the call stack on its way out.
  std::vector<XmlNode*> pending = std::move(adopted_);
  while (!pending.empty()) {
    XmlNode* node = pending.back();
    pending.pop_back();
    auto& more = node->store_->adopted_;
    pending.insert(pending.end(), more.begin(), more.end());
    more.clear();
    delete node;
  }
  while (blocks_) {
    Block* previous = blocks_->previous;
    std::free(blocks_);
    blocks_ = previous;
  }
}

// ----- XmlNode ------------------------------------------------------------------------------

XmlNode::XmlNode(std::string_view name) : store_(new XmlStore), ownsStore_(true) {
  const auto copied = store_->copy(name);
  name_ = copied.data();
  nameSize_ = static_cast<uint32_t>(copied.size());
}

XmlNode::~XmlNode() {
  if (ownsStore_) delete store_;
}

const XmlNode::Attribute* XmlNode::findAttr(std::string_view name) const {
  for (const Attribute* a = attributes_, *end = a + numAttributes_; a != end; ++a)
    if (a->nameView() == name) return a;
  return nullptr;
}

std::optional<std::string> XmlNode::attr(std::string_view name) const {
  if (const Attribute* a = findAttr(name)) return std::string(a->valueView());
  return std::nullopt;
}

std::vector<std::string> XmlNode::attrs(std::string_view name) const {
  std::vector<std::string> out;
  for (const Attribute* a = attributes_, *end = a + numAttributes_; a != end; ++a)
    if (a->nameView() == name) out.emplace_back(a->valueView());
  return out;
}

const XmlNode* XmlNode::child(std::string_view name) const {
  for (const XmlNode* c : children())
    if (c->filedName() == name) return c;
  return nullptr;
}

XmlNode* XmlNode::child(std::string_view name) {
  return const_cast<XmlNode*>(static_cast<const XmlNode*>(this)->child(name));
}

std::vector<const XmlNode*> XmlNode::children(std::string_view name) const {
  std::vector<const XmlNode*> out;
  for (const XmlNode* c : children())
    if (c->filedName() == name) out.push_back(c);
  return out;
}

void XmlNode::setName(std::string_view name) {
  const auto copied = store_->copy(name);
  if (filed_ && !renamed_) {
    filedAs_ = name_;
    filedAsSize_ = nameSize_;
    renamed_ = true;
  }
  name_ = copied.data();
  nameSize_ = static_cast<uint32_t>(copied.size());
}

void XmlNode::setValue(std::optional<std::string_view> text) {
  hasValue_ = text.has_value();
  const auto copied = text ? store_->copy(*text) : std::string_view("");
  value_ = copied.data();
  valueSize_ = static_cast<uint32_t>(copied.size());
}

void XmlNode::appendValue(std::string_view text) {
  const auto joinedText = store_->join(this->text(), text);
  hasValue_ = true;
  value_ = joinedText.data();
  valueSize_ = static_cast<uint32_t>(joinedText.size());
}

void XmlNode::growChildren(size_t count) {
  const size_t capacity = std::max<size_t>({count, size_t{childCapacity_} * 2, 4});
  XmlNode** grown = store_->make<XmlNode*>(capacity);
  if (numChildren_) std::memcpy(grown, children_, numChildren_ * sizeof(XmlNode*));
  children_ = grown;
  childCapacity_ = static_cast<uint32_t>(capacity);
}

XmlNode& XmlNode::addChild(std::unique_ptr<XmlNode> child) {
  if (numChildren_ == childCapacity_) growChildren(size_t{numChildren_} + 1);
  XmlNode* added = child.release();
  store_->adopt(added);
  children_[numChildren_++] = added;
  added->filed_ = true;
  added->renamed_ = false;
  added->filedAs_ = nullptr;
  added->filedAsSize_ = 0;
  return *added;
}

std::unique_ptr<XmlNode> XmlNode::removeChild(const XmlNode* child) {
  XmlNode** const end = children_ + numChildren_;
  XmlNode** it = std::find(children_, end, child);
  if (it == end) return nullptr;
  XmlNode* taken = *it;
  std::memmove(it, it + 1, static_cast<size_t>(end - it - 1) * sizeof(XmlNode*));
  --numChildren_;
  if (taken->ownsStore_) {
    store_->release(taken);
    taken->filed_ = taken->renamed_ = false;
    return std::unique_ptr<XmlNode>(taken);
  }
  // A node of a read tree lives in the tree's store: the caller gets a copy of its own,
  // made with a list of its own for subtrees deeper than the call stack.
  auto copy = std::make_unique<XmlNode>();
  std::vector<std::pair<const XmlNode*, XmlNode*>> pending{{taken, copy.get()}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    const auto name = to->store_->copy(from->name());
    to->name_ = name.data();
    to->nameSize_ = from->nameSize_;
    const auto value = to->store_->copy(from->text());
    to->value_ = value.data();
    to->valueSize_ = from->valueSize_;
    to->hasValue_ = from->hasValue_;
    to->attributes_ = to->store_->make<Attribute>(from->numAttributes_);
    to->numAttributes_ = to->attributeCapacity_ = from->numAttributes_;
    for (uint32_t i = 0; i < from->numAttributes_; ++i) {
      const Attribute& a = from->attributes_[i];
      const auto name = to->store_->copy(a.nameView());
      const auto value = to->store_->copy(a.valueView());
      to->attributes_[i] = {name.data(), value.data(), a.nameSize, a.valueSize, a.written};
    }
    if (from->renamed_ && from != taken) {
      const auto filedAs = to->store_->copy({from->filedAs_, from->filedAsSize_});
      to->filedAs_ = filedAs.data();
      to->filedAsSize_ = from->filedAsSize_;
      to->renamed_ = true;
    }
    to->growChildren(from->numChildren_);
    for (const XmlNode* c : from->children()) {
      XmlNode* made = to->store_->node();
      made->filed_ = true;
      to->children_[to->numChildren_++] = made;
      pending.emplace_back(c, made);
    }
  }
  return copy;
}

std::vector<XmlNode::Property> XmlNode::properties() const {
  std::vector<Property> out;
  for (const Attribute* a = attributes_, *end = a + numAttributes_; a != end; ++a)
    if (a->written) out.push_back({std::string(a->nameView()), std::string(a->valueView())});
  return out;
}

size_t XmlNode::numProperties() const {
  return static_cast<size_t>(
      std::count_if(attributes_, attributes_ + numAttributes_, [](const Attribute& a) { return a.written; }));
}

void XmlNode::reserveProperties(size_t count) {
  const size_t want = size_t{numAttributes_} + count;
  if (want <= attributeCapacity_) return;
  Attribute* grown = store_->make<Attribute>(want);
  if (numAttributes_) std::memcpy(grown, attributes_, numAttributes_ * sizeof(Attribute));
  attributes_ = grown;
  attributeCapacity_ = static_cast<uint32_t>(want);
}

void XmlNode::addProperty(std::string_view name, std::string_view text) {
  if (numAttributes_ == attributeCapacity_) reserveProperties(std::max<size_t>(numAttributes_, 4));
  const auto n = store_->copy(name);
  const auto v = store_->copy(text);
  attributes_[numAttributes_++] = {n.data(), v.data(), static_cast<uint32_t>(n.size()), static_cast<uint32_t>(v.size()), 1};
}

void XmlNode::removeProperty(std::string_view name) {
  for (Attribute* a = attributes_, *end = a + numAttributes_; a != end; ++a)
    if (a->written && a->nameView() == name) {
      a->written = 0;
      return;
    }
}

// ----- The reader ---------------------------------------------------------------------------

namespace {

// Bytes the reader keeps after the document's copy: a ">" that every scan inside a tag
// stops at, and room for whole 16-byte loads that start before it.
constexpr size_t kPadding = 16;

// The first of the bytes a, b and c at or after p; one of them must be the ">" at the end.
inline char* findFirstOf(char* p, char a, char b, char c) {
#if defined(__SSE2__)
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b), vc = _mm_set1_epi8(c);
  for (;; p += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)), _mm_cmpeq_epi8(x, vc));
    if (const int mask = _mm_movemask_epi8(hit)) return p + __builtin_ctz(static_cast<unsigned>(mask));
  }
#else
  while (*p != a && *p != b && *p != c) ++p;
  return p;
#endif
}

}  // namespace

// Reads a document in one pass over a copy of its own: names, attribute values and texts
// stay where they are in the copy (decoded in place when they hold a "&"), nodes and
// attribute lists are cut from the tree's store, and each element's children and text
// pieces wait on shared stacks until it closes, so that they get lists of their exact size.
class XmlReader {
 public:
  static std::unique_ptr<XmlNode> read(std::string_view text) {
    XmlReader reader;
    return reader.run(text);
  }

 private:
  using Attribute = XmlNode::Attribute;

  struct Open {
    XmlNode* node;
    size_t firstChild;
    size_t firstPiece;
  };

  std::unique_ptr<XmlNode> run(std::string_view text) {
    if (text.size() >= kMaxText) throw XmlError("XmlParser: document too large");
    auto root = std::make_unique<XmlNode>();
    store_ = root->store_;
    store_->reserve(text.size() * 2);
    char* const buffer = store_->make<char>(text.size() + kPadding);
    if (!text.empty()) std::memcpy(buffer, text.data(), text.size());
    char* const end = buffer + text.size();
    // Every scan inside a tag stops at a ">", so one after the end spares them the bounds.
    std::memset(end, '>', kPadding);
    open_.reserve(64);
    children_.reserve(256);
    open_.push_back({root.get(), 0, 0});

    char* textStart = buffer;  // the text before the next tag
    for (char* from = buffer;;) {
      char* lt = static_cast<char*>(std::memchr(from, '<', static_cast<size_t>(end - from)));
      if (!lt) break;
      char* name = lt + 1;
      const bool close = *name == '/';
      if (close) ++name;
      char* nameEnd = name;
      while (is(*nameEnd, kNameChar)) ++nameEnd;
      if (nameEnd == name) {  // a "<" not followed by a name is ordinary text
        from = lt + 1;
        continue;
      }
      char* gt = close ? static_cast<char*>(std::memchr(nameEnd, '>', static_cast<size_t>(end - nameEnd) + 1))
                       : scanAttributes(nameEnd);
      if (gt == end) break;  // no later tag can close either
      const bool empty = gt > nameEnd && gt[-1] == '/';
      if (close && empty) scanAttributes(nameEnd);

      addText(textStart, lt);
      const std::string_view tagName(name, static_cast<size_t>(nameEnd - name));
      if (close && !empty) {
        closeElement(tagName, static_cast<size_t>(textStart - buffer));
      } else {
        XmlNode* node = makeNode(tagName);
        if (empty)
          children_.push_back(node);
        else
          open_.push_back({node, children_.size(), pieces_.size()});
      }
      textStart = from = gt + 1;
    }
    if (open_.size() > 1) throw XmlError("XmlParser: unclosed " + open_.back().node->name());
    finish(open_.front());
    return root;
  }

  // Reads name="value" and name='value' up to the ">" that ends the tag, and returns that
  // ">" (the one past the end when there is none). The name is the run of letters and digits
  // right before "=" ("data-id" reads as id); anything else is passed over, and a quote with
  // no partner before the ">" gives no attribute.
  char* scanAttributes(char* c) {
    attributes_.clear();
    for (char* nameFloor = c;;) {  // a name starts no earlier than nameFloor
      char* const eq = findFirstOf(c, '=', '>', '>');
      if (*eq == '>') return eq;
      char* nameStart = eq;
      while (nameStart > nameFloor && is(nameStart[-1], kAlnum)) --nameStart;
      c = eq + 1;
      const char quote = *c;  // readable: at worst the ">" past the end
      if (nameStart == eq || (quote != '"' && quote != '\'')) {
        nameFloor = c;
        continue;
      }
      char* const value = c + 1;
      char* v = findFirstOf(value, quote, '>', '&');
      const char* entity = nullptr;
      if (*v == '&') {
        entity = v;
        v = findFirstOf(v + 1, quote, '>', '>');
      }
      if (*v == '>') {  // the tag ends first: look again from just after the "="
        nameFloor = c;
        continue;
      }
      size_t size = static_cast<size_t>(v - value);
      if (entity) size = decodeFrom(value, size, entity);
      attributes_.push_back(
          {nameStart, value, static_cast<uint32_t>(eq - nameStart), static_cast<uint32_t>(size), 1});
      nameFloor = c = v + 1;
    }
  }

  XmlNode* makeNode(std::string_view name) {
    XmlNode* node = store_->node();
    node->name_ = name.data();
    node->nameSize_ = static_cast<uint32_t>(name.size());
    node->filed_ = true;
    if (const size_t n = attributes_.size()) {
      node->attributes_ = store_->make<Attribute>(n);
      std::memcpy(node->attributes_, attributes_.data(), n * sizeof(Attribute));
      node->numAttributes_ = node->attributeCapacity_ = static_cast<uint32_t>(n);
    }
    return node;
  }

  // Text between two tags belongs to the innermost open element, unless it is all blanks.
  void addText(char* from, char* to) {
    const char* c = from;
    while (c < to && is(*c, kBlank)) ++c;
    if (c == to) return;
    size_t size = static_cast<size_t>(to - from);
    if (const void* entity = std::memchr(c, '&', static_cast<size_t>(to - c)))
      size = decodeFrom(from, size, static_cast<const char*>(entity));
    pieces_.push_back({from, size});
  }

  void closeElement(std::string_view tagName, size_t textAt) {
    const Open closed = open_.back();
    open_.pop_back();
    if (open_.empty()) throw XmlError("XmlParser: nothing to close with " + std::string(tagName));
    if (closed.node->name() != tagName) {
      // Hand-written files sometimes misspell a close tag; the element still closes.
      engine::log::write("XMLError \t" + std::string(tagName));
      engine::log::write("XmlParser: trying to close \t" + closed.node->name() + "\t with \t" + std::string(tagName) +
                         "\tat character\t" + std::to_string(textAt + 1));
    }
    finish(closed);
    children_.push_back(closed.node);
  }

  // The element's children and text, now that it is complete.
  void finish(const Open& element) {
    XmlNode* node = element.node;
    if (const size_t n = children_.size() - element.firstChild) {
      node->children_ = store_->make<XmlNode*>(n);
      std::memcpy(node->children_, children_.data() + element.firstChild, n * sizeof(XmlNode*));
      node->numChildren_ = node->childCapacity_ = static_cast<uint32_t>(n);
      children_.resize(element.firstChild);
    }
    const size_t pieces = pieces_.size() - element.firstPiece;
    if (pieces == 1) {
      node->value_ = pieces_.back().data();
      node->valueSize_ = static_cast<uint32_t>(pieces_.back().size());
    } else if (pieces > 1) {
      size_t total = 0;
      for (size_t i = element.firstPiece; i < pieces_.size(); ++i) total += pieces_[i].size();
      char* joinedText = store_->make<char>(total);
      node->value_ = joinedText;
      node->valueSize_ = static_cast<uint32_t>(total);
      for (size_t i = element.firstPiece; i < pieces_.size(); ++i) {
        std::memcpy(joinedText, pieces_[i].data(), pieces_[i].size());
        joinedText += pieces_[i].size();
      }
    }
    node->hasValue_ = pieces > 0;
    pieces_.resize(element.firstPiece);
  }

  XmlStore* store_ = nullptr;
  std::vector<Open> open_;
  std::vector<XmlNode*> children_;
  std::vector<std::string_view> pieces_;
  std::vector<Attribute> attributes_;
};

// ----- XmlParser ----------------------------------------------------------------------------

std::unique_ptr<XmlNode> XmlParser::ParseXmlText(std::string_view text) const { return XmlReader::read(text); }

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
  // The order matters: numeric references first, each kind over the result of the one
  // before, and &amp; last, so "&#38;lt;" reads as "<" while "&amp;lt;" reads as "&lt;".
  std::string out(text);
  out.resize(decodeInPlace(out.data(), out.size()));
  return out;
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
  size_t i = 0;
  for (size_t eq; (eq = s.find('=', i)) != std::string_view::npos;) {
    // The name is the run of letters and digits directly before "=": "data-id" reads as id.
    size_t nameStart = eq;
    while (nameStart > i && is(s[nameStart - 1], kAlnum)) --nameStart;
    const bool quoted = eq + 1 < s.size() && (s[eq + 1] == '"' || s[eq + 1] == '\'');
    const size_t close = quoted ? s.find(s[eq + 1], eq + 2) : std::string_view::npos;
    if (nameStart == eq || close == std::string_view::npos) {
      i = eq + 1;
      continue;
    }
    node.addProperty(s.substr(nameStart, eq - nameStart), FromXmlString(s.substr(eq + 2, close - eq - 2)));
    i = close + 1;
  }
}

XmlParser newParser() { return XmlParser{}; }

std::unique_ptr<XmlNode> newNode(std::string_view name) { return std::make_unique<XmlNode>(name); }

}  // namespace pawlette
