/*
 * Checks reading XML text into a tree of XmlNode, decoding references, editing nodes and writing
 * them out again. ParseXmlText returns a nameless root whose children are the top-level elements,
 * and throws XmlError when tags do not balance; parse logs that error and returns null instead.
 * The reader follows its own rules, so comments, CDATA and the declaration end up as text. Reading
 * tests compare a dump of the tree, writing tests compare exact output or read it back, and the
 * file tests need a HeadlessApp for its folders.
 */
#include "core/libs/xmlparser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "engine/system/log.h"
#include "tests/support/testing.h"

using pawlette::XmlError;
using pawlette::XmlNode;
using pawlette::XmlParser;

namespace {

// A compact picture of a tree: name, attributes, 'text', then the children in brackets.
std::string dump(const XmlNode& n) {
  // The root has an empty name, so its dump begins with the blank before the bracket: "<a/>" gives
  // " [a]".
  std::string s = n.name();
  for (const auto& p : n.properties()) s += " @" + p.name + "=" + p.value;
  if (n.value()) s += " '" + *n.value() + "'";
  if (n.numChildren()) {
    s += " [";
    // Takes one stack frame per level, which suits the short trees compared here but not the very
    // deep one at the end of the tests.
    for (size_t i = 0; i < n.numChildren(); ++i) s += (i ? ", " : "") + dump(*n.children()[i]);
    s += "]";
  }
  return s;
}

struct ReadCase {
  const char* what;
  const char* xml;
  const char* tree;
};

// googletest finds this overload by the argument's type and prints the case's description in place
// of raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class XmlRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(XmlRead, GivesTheTree) {
  const auto& c = GetParam();
  auto root = XmlParser{}.ParseXmlText(c.xml);
  // Even empty text gives a root, so a null result is a failure for every case of the table.
  ASSERT_TRUE(root);
  EXPECT_EQ(dump(*root), c.tree) << c.what;
}

// A tag ends at the first ">", quotes or not: in the last case the tag is cut after x, its quote
// never closes, so there is no attribute and the rest is text. "<!--" opens no element, so the
// item inside a comment is read and both comment marks join into one text. "</a/>" counts as an
// empty element and closes nothing. An attribute needs its quotes right after "=", and its name is
// only the last run of letters and digits, so data-id becomes id.
INSTANTIATE_TEST_SUITE_P(
    Rules, XmlRead,
    ::testing::Values(
        ReadCase{"empty text", "", ""},
        ReadCase{"blank text only", " \n\t ", ""},
        ReadCase{"text kept whole with its blanks", "<a>  Tom &amp; Ann  </a>", " [a '  Tom & Ann  ']"},
        ReadCase{"text around a child is joined", "<a>one<b/>two</a>", " [a 'onetwo' [b]]"},
        ReadCase{"blanks around a child are no text", "<a>\n  <b/>\n</a>", " [a [b]]"},
        ReadCase{"line breaks inside text are kept", "<a>\n x\n</a>", " [a '\n x\n']"},
        ReadCase{"declaration is text of the root", "<?xml version=\"1.0\"?>\n<layer/>",
                 " '<?xml version=\"1.0\"?>\n' [layer]"},
        ReadCase{"a commented-out item is still an item", "<l><!--<i id=\"x\"/>--></l>", " [l '<!---->' [i @id=x]]"},
        ReadCase{"CDATA is text", "<a><![CDATA[x]]></a>", " [a '<![CDATA[x]]>']"},
        ReadCase{"a < before a blank is text", "<a>1 < 2</a>", " [a '1 < 2']"},
        ReadCase{"text after the last tag is dropped", "<a/>tail", " [a]"},
        ReadCase{"empty mark wins over close mark", "<r></a/></r>", " [r [a]]"},
        ReadCase{"a name stops at a dash", "<my-tag>t</my-tag>", " [my 't']"},
        ReadCase{"names keep digits, _ and :", "<svg:r_1/>", " [svg:r_1]"},
        ReadCase{"attribute quotes, names cut to their last run", "<a x=\"1\" y='2' data-id=\"3\" xml:lang=\"fr\" my_attr=\"4\"/>",
                 " [a @x=1 @y=2 @id=3 @lang=fr @attr=4]"},
        ReadCase{"blanks around = and unquoted values are ignored", "<a b = \"1\" c=2 d e=\"\"/>", " [a @e=]"},
        ReadCase{"attribute values are decoded", "<a t=\"&lt;&quot;&#65;\"/>", " [a @t=<\"A]"},
        ReadCase{"a quote of the other kind stays in the value", "<a t=\"it's\" u='say \"hi\"'/>", " [a @t=it's @u=say \"hi\"]"},
        ReadCase{"> inside a value ends the tag", "<r><a t=\"x>y\"/></a></r>", " [r [a 'y\"/>']]"}));

struct EntityCase {
  const char* in;
  const char* out;
};

void PrintTo(const EntityCase& c, std::ostream* os) { *os << c.in; }

class XmlEntities : public ::testing::TestWithParam<EntityCase> {};

// FromXmlString is static and needs no parser.
TEST_P(XmlEntities, DecodeInOrder) { EXPECT_EQ(XmlParser::FromXmlString(GetParam().in), GetParam().out) << GetParam().in; }

// Hex references are decoded first, then decimal, then named ones with &amp; last. "&#38;lt;"
// therefore becomes "&lt;" and then "<", whereas "&amp;lt;" stops at "&lt;" because the step for
// &lt; is over by then. Numbers that are too large, fall on a surrogate or lack digits or the
// semicolon stay as written.
INSTANTIATE_TEST_SUITE_P(
    Order, XmlEntities,
    ::testing::Values(EntityCase{"&#38;lt;", "<"},          // numeric first, then named
                      EntityCase{"&amp;lt;", "&lt;"},       // &amp; last
                      EntityCase{"&#x26;#60;", "<"},        // hex, then decimal
                      EntityCase{"&amp;amp;", "&amp;"},     // one pass each
                      EntityCase{"&#x41;&#66;&apos;&quot;&gt;", "AB'\">"},
                      EntityCase{"&#X41;", "&#X41;"},       // capital X is not a reference
                      EntityCase{"&#xE9;", "\xE9"},         // up to 255: the single byte
                      EntityCase{"&#x263A;", "\xE2\x98\xBA"},  // above: UTF-8
                      EntityCase{"&#99999999999;", "&#99999999999;"},
                      EntityCase{"&#xD800;", "&#xD800;"},
                      EntityCase{"&#x;&#;&#12", "&#x;&#;&#12"},
                      EntityCase{"plain", "plain"}));

// The decoding order as documented, one pass over the whole text per kind of reference.
std::string decodedPassByPass(std::string text) {
  // Runs one kind of reference over the text. Decoded output is never looked at again within the
  // pass, so "&amp;amp;" gives "&amp;". A matcher reports a hit by setting length; at 0 the
  // character is copied as it is.
  auto pass = [](const std::string& in, auto match) {
    std::string out;
    for (size_t i = 0; i < in.size();) {
      size_t length = 0;
      std::string decoded = in[i] == '&' ? match(in.substr(i), length) : "";
      if (length) {
        out += decoded;
        i += length;
      } else {
        out += in[i++];
      }
    }
    return out;
  };
  auto numeric = [](bool hex) {
    return [hex](const std::string& s, size_t& length) -> std::string {
      const std::string lead = hex ? "&#x" : "&#";
      if (s.compare(0, lead.size(), lead) != 0) return "";
      size_t j = lead.size();
      uint64_t cp = 0;
      while (j < s.size() && (hex ? std::isxdigit(static_cast<unsigned char>(s[j])) : std::isdigit(static_cast<unsigned char>(s[j])))) {
        // The value stops growing once it passes 0x10FFFF, so a long row of digits cannot
        // overflow, yet every digit is still stepped over. A single decimal digit has the same
        // value in base 16, so one conversion serves both kinds.
        if (cp <= 0x10FFFF) cp = cp * (hex ? 16 : 10) + std::stoul(s.substr(j, 1), nullptr, 16);
        ++j;
      }
      // At least one digit and a closing semicolon are required. In the decimal pass "&#x41;"
      // fails here, since x is not a digit.
      if (j == lead.size() || j >= s.size() || s[j] != ';' || cp > 0xFF) return "";  // the alphabet below stays in bytes
      length = j + 1;
      return std::string(1, static_cast<char>(cp));
    };
  };
  // One pass for all five names equals separate passes with &amp; last: the other four decode to
  // characters that cannot form part of a reference.
  auto named = [](const std::string& s, size_t& length) -> std::string {
    for (auto [name, c] : {std::pair{"&quot;", "\""}, {"&apos;", "'"}, {"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}})
      if (s.compare(0, std::strlen(name), name) == 0) {
        length = std::strlen(name);
        return c;
      }
    return "";
  };
  // The innermost call runs first, so the order is hex, decimal, named: "&#x26;#38;lt;" becomes
  // "&#38;lt;", then "&lt;", then "<".
  return pass(pass(pass(text, numeric(true)), numeric(false)), named);
}

// Every text of up to four pieces from references, their parts and references that decode to
// those parts reads as the three passes one after the other would read it.
TEST(XmlEntities, OnePassReadsAsThePassesInTurn) {
  const std::vector<std::string> pieces = {"&",     "#",      "x",       ";",     "6",     "5",      "3",    "a",
                                           "mp;",   "lt;",    "&#x26;",  "&#38;", "&#x35;", "&#59;", "&amp;", "&#x3B;"};
  size_t checked = 0;
  // Holds one index into pieces per position and is stepped like an odometer.
  std::vector<size_t> at;
  for (size_t length = 1; length <= 4; ++length) {
    at.assign(length, 0);
    for (;;) {
      std::string text;
      for (size_t i : at) text += pieces[i];
      ASSERT_EQ(XmlParser::FromXmlString(text), decodedPassByPass(text)) << text;
      ++checked;
      // Steps to the next combination, carrying to the right: with two positions {15, 0} becomes
      // {0, 1}. From {15, 15} the carry runs off the end, k reaches length and the loop stops.
      size_t k = 0;
      while (k < length && ++at[k] == pieces.size()) at[k++] = 0;
      if (k == length) break;
    }
  }
  // The 16 pieces give 16 + 256 + 4096 + 65536 = 69904 texts, so passing this bound shows that the
  // four-piece round was reached.
  EXPECT_GT(checked, 65536u);
  // Decoded numbers that the later passes read on, with text before them already decoded.
  EXPECT_EQ(XmlParser::FromXmlString("&lt;&#6&#x35;;"), "<A");
  // Hex turns this into "&amp;#65;", the decimal pass finds no "&#" in it, and only then does
  // &amp; give "&". The new "&#65;" must not be decoded again.
  EXPECT_EQ(XmlParser::FromXmlString("&amp;#6&#x35;;"), "&#65;");
  EXPECT_EQ(XmlParser::FromXmlString("a&#x26;amp;b"), "a&b");
}

TEST(XmlRead, ListsAndSingles) {
  auto root = XmlParser{}.ParseXmlText("<a><b x=\"1\"/><b x=\"2\"/><c/></a>");
  // The pointers returned by child and children point into the tree, so root has to stay alive
  // while they are used.
  const XmlNode* a = root->child("a");
  ASSERT_TRUE(a);
  ASSERT_EQ(a->children("b").size(), 2u);
  EXPECT_EQ(a->children("b")[1]->attr("x"), "2");
  EXPECT_EQ(a->child("b")->attr("x"), "1");
  ASSERT_EQ(a->children("c").size(), 1u);
  // child gives the first node that children lists, the same object and not a copy.
  EXPECT_EQ(a->children("c")[0], a->child("c"));
  EXPECT_TRUE(a->children("d").empty());
  EXPECT_EQ(a->child("d"), nullptr);
  EXPECT_EQ(a->attr("x"), std::nullopt);
}

TEST(XmlRead, RepeatedAttributeIsAList) {
  auto root = XmlParser{}.ParseXmlText("<a x=\"1\" x=\"2\"/>");
  const XmlNode* a = root->child("a");
  EXPECT_EQ(a->attrs("x"), (std::vector<std::string>{"1", "2"}));
  // The single lookup takes the first of the repeated values.
  EXPECT_EQ(a->attr("x"), "1");
  EXPECT_TRUE(a->attrs("y").empty());
}

TEST(XmlRead, ElementsNamedLikeOperationsAreElements) {
  // Child names are looked up apart from the node's own operations, so elements called value, name
  // or children hide nothing.
  auto root = XmlParser{}.ParseXmlText("<value><name>n</name><children/><___x/></value>");
  const XmlNode* v = root->child("value");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->child("name")->text(), "n");
  EXPECT_TRUE(v->child("children"));
  EXPECT_TRUE(v->child("___x"));
}

struct ErrorCase {
  const char* xml;
  const char* error;  // empty: no error, only the log lines
};

TEST(XmlRead, ErrorTable) {
  // The innermost open element is the one reported: "<a><b>" names b, not a. In the last case the
  // tag ends inside the value, "</r>" then closes a, and r is left open.
  const ErrorCase cases[] = {
      {"</a>", "XmlParser: nothing to close with a"},
      {"<a></a></b>", "XmlParser: nothing to close with b"},
      {"<a><b>", "XmlParser: unclosed b"},
      {"<a>text", "XmlParser: unclosed a"},
      {"<r><a t=\"x>y\"/></r>", "XmlParser: unclosed r"},
  };
  for (const auto& c : cases) {
    try {
      XmlParser{}.ParseXmlText(c.xml);
      // Reached only when nothing was thrown.
      ADD_FAILURE() << "no error for " << c.xml;
    } catch (const XmlError& e) {
      EXPECT_STREQ(e.what(), c.error) << c.xml;
    }
    // The same text goes through parse, which must turn the exception into a null result and a log
    // line with the same message.
    engine::log::Capture log;
    EXPECT_EQ(XmlParser{}.parse(c.xml), nullptr);
    EXPECT_TRUE(log.contains(c.error)) << c.xml;
  }
}

TEST(XmlRead, WrongCloseTagIsLoggedAndCloses) {
  engine::log::Capture log;
  auto root = XmlParser{}.ParseXmlText("<r><a>x</A></r>");
  // Names are compared with their case, so </A> does not match <a>, but it still closes the
  // innermost open element. The rest of the document is read normally.
  EXPECT_EQ(dump(*root), " [r [a 'x']]");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0], "XMLError \tA");
  // Counted from 0, character 7 is the "<" of "</A>".
  EXPECT_EQ(log.lines()[1], "XmlParser: trying to close \ta\t with \tA\tat character\t7");
}

TEST(XmlWrite, GoldenOutput) {
  XmlParser p;
  auto a = pawlette::newNode("a");
  a->addProperty("x", "1");
  // addChild takes the node over and returns a reference to it, so a child can still be filled in
  // after it is added, as below.
  a->addChild(pawlette::newNode("b"));
  EXPECT_EQ(p.toString(*a), "<?xml version=\"1.0\"?>\n<a x=\"1\">\n\t<b />\n</a>\n");

  // Text wins over children; a root writes only its children, one level in.
  auto root = pawlette::newNode();
  auto& t = root->addChild(pawlette::newNode("t"));
  t.setValue("hi");
  // This child does not reach the output, because its parent also has a text.
  t.addChild(pawlette::newNode("lost"));
  auto& e = root->addChild(pawlette::newNode("e"));
  e.addChild(pawlette::newNode("f")).addProperty("k", "v");
  EXPECT_EQ(p.toString(*root), "<?xml version=\"1.0\"?>\n\t<t>hi</t>\n\t<e>\n\t\t<f k=\"v\" />\n\t</e>\n");
}

TEST(XmlWrite, EscapesMarkupOnly) {
  auto a = pawlette::newNode("a");
  // The writer puts attribute values in double quotes, so the apostrophe can stay as it is; bytes
  // from 128 up are left alone as well.
  a->addProperty("v", "\"<&>' é");
  a->setValue("<&>\" é");
  EXPECT_EQ(XmlParser{}.toString(*a),
            "<?xml version=\"1.0\"?>\n<a v=\"&quot;&lt;&amp;&gt;' \xC3\xA9\">&lt;&amp;&gt;\" \xC3\xA9</a>\n");
  // The full encoder also spells out control characters and every byte from 128 up.
  EXPECT_EQ(XmlParser::ToXmlString("a\n\t\"'<&>\xC3\xA9\x01"), "a&#xA;\t&quot;'&lt;&amp;&gt;&#xC3;&#xA9;&#x1;");
}

TEST(XmlWrite, AwkwardValuesRoundTrip) {
  // Each value travels once as an attribute and once as text. "&#38;" is written as "&amp;#38;"
  // and comes back whole only because &amp; is decoded last. The blank values show that blanks are
  // kept as text in an element without children, although the indentation around the items is
  // dropped.
  const std::vector<std::string> values = {
      "a\"b'c<d>e&f", "&amp;", "&#38;", "&lt;x&gt;", "  spaced  ", "line\nbreak", "Привет ñ 🐱", "#1;2", "/>", "=\"",
      " ", "\n\t ",
  };
  XmlParser p;
  auto root = pawlette::newNode();
  auto& list = root->addChild(pawlette::newNode("list"));
  for (const auto& v : values) {
    auto& item = list.addChild(pawlette::newNode("item"));
    item.addProperty("v", v);
    item.setValue(v);
  }
  auto back = p.ParseXmlText(p.toString(*root));
  const auto items = back->child("list")->children("item");
  // Stops here on a wrong count, since the loop indexes items by the length of values.
  ASSERT_EQ(items.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(items[i]->attr("v"), values[i]);
    EXPECT_EQ(items[i]->text(), values[i]);
  }
}

TEST(XmlNodeOps, FilingRemovingAndRenaming) {
  auto a = pawlette::newNode("a");
  XmlNode& b1 = a->addChild(pawlette::newNode("b"));
  EXPECT_EQ(a->children("b").size(), 1u);
  XmlNode& b2 = a->addChild(pawlette::newNode("b"));
  ASSERT_EQ(a->children("b").size(), 2u);

  // A renamed child stays filed under the name it was added with.
  b2.setName("c");
  EXPECT_EQ(a->children("b").size(), 2u);
  EXPECT_EQ(a->child("c"), nullptr);

  // The removed node is handed back, and taken keeps it alive for the second removal attempt,
  // which gives null because the node is no longer a child.
  auto taken = a->removeChild(&b1);
  ASSERT_TRUE(taken);
  EXPECT_EQ(a->numChildren(), 1u);
  EXPECT_EQ(a->child("b"), &b2);
  EXPECT_EQ(a->removeChild(taken.get()), nullptr);
  // The node is now called "c" but filed under "b", so removal has to clear the entry for the old
  // name.
  a->removeChild(&b2);
  EXPECT_EQ(a->child("b"), nullptr);
}

TEST(XmlNodeOps, RemovedPropertyStaysReadableButIsNotWritten) {
  auto a = pawlette::newNode("a");
  a->addProperty("x", "1");
  a->addProperty("y", "2");
  a->addProperty("x", "3");
  EXPECT_EQ(a->numProperties(), 3u);
  // Takes out one entry, the first x, so y and the second x remain to be counted and written. The
  // lookup by name is left untouched and still answers "1".
  a->removeProperty("x");
  EXPECT_EQ(a->numProperties(), 2u);
  EXPECT_EQ(a->attr("x"), "1");
  EXPECT_EQ(XmlParser{}.toString(*a), "<?xml version=\"1.0\"?>\n<a y=\"2\" x=\"3\" />\n");
}

TEST(XmlFiles, SaveThenLoadAndMissingFiles) {
  testing_support::HeadlessApp app;
  XmlParser p;
  auto root = pawlette::newNode();
  // Each addChild returns the node just added, so the chain builds language inside config.
  root->addChild(pawlette::newNode("config")).addChild(pawlette::newNode("language")).setValue("fr");
  ASSERT_TRUE(p.saveXMLToFile(*root, "saved.xml"));
  // Saving went to the documents folder, so loading has to name it; without a folder loadFile
  // reads from the resources, as the next test does.
  auto back = p.loadFile("saved.xml", engine::BaseDir::Documents);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->child("config")->child("language")->text(), "fr");

  engine::log::Capture log;
  EXPECT_EQ(p.loadFile("missing.xml", engine::BaseDir::Documents), nullptr);
  EXPECT_TRUE(log.contains("missing.xml"));
  // A path that climbs out of the folder is refused with false.
  EXPECT_FALSE(p.saveFile("x", "../outside.xml"));
}

TEST(XmlFiles, LayerFixture) {
  engine::RuntimeOptions options;
  options.resources = testing_support::fixtures() / "xml";
  testing_support::HeadlessApp app(options);
  auto root = XmlParser{}.loadFile("layer.xml");
  ASSERT_TRUE(root);
  const XmlNode* layer = root->child("layer");
  ASSERT_TRUE(layer);
  const auto items = layer->children("item");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1]->attr("id"), "old");  // commented out, still read
  // The texts before and after the commented-out item are joined, comment marks included. Blank
  // stretches between the other items add nothing.
  EXPECT_EQ(layer->text(), "\n\t<!---->\n\t");
  EXPECT_EQ(items[2]->children("translation")[1]->text(), "Hola#mundo");
  // The item has only child elements and blanks, so it has no value at all.
  EXPECT_FALSE(items[2]->value());
}

}  // namespace

namespace {

TEST(XmlRead, DeepNestingReadsWritesAndFrees) {
  // Deeper than any call stack would take one frame per level.
  constexpr int kDepth = 200000;
  std::string doc;
  for (int i = 0; i < kDepth; ++i) doc += "<g>";
  doc += "<leaf/>";
  for (int i = 0; i < kDepth; ++i) doc += "</g>";
  XmlParser p;
  // Reading, writing and destroying the tree must all work without recursion per level. The deep
  // trees are freed when their owners leave scope at the end of the test.
  auto root = p.ParseXmlText(doc);
  const XmlNode* n = root.get();
  for (int i = 0; i < kDepth; ++i) n = n->child("g");
  EXPECT_TRUE(n->child("leaf"));

  // Writing indents each level, so it is tried on a shallower chain (and read back).
  auto chain = pawlette::newNode();
  XmlNode* at = chain.get();
  for (int i = 0; i < 3000; ++i) at = &at->addChild(pawlette::newNode("g"));
  const std::string written = p.toString(*chain);
  auto back = p.ParseXmlText(written);
  n = back.get();
  // Stopping at null lets the check below report a missing level instead of following a null
  // pointer.
  for (int i = 0; i < 3000 && n; ++i) n = n->child("g");
  ASSERT_TRUE(n);
  EXPECT_EQ(n->numChildren(), 0u);
  // The indent stops growing far beyond any real file, so the text grows with the tree:
  // one tab more per level would write 9 million of them here.
  ASSERT_LT(written.size(), 3000u * 150);
  // The indent is capped at 64 tabs. A level then costs at most 68 characters to open and 69 to
  // close, 137 in all, which is within the 150 allowed per level.
  EXPECT_NE(written.find("\n" + std::string(64, '\t') + "<g>\n"), std::string::npos);
  EXPECT_EQ(written.find(std::string(65, '\t')), std::string::npos);

  // The whole deep document written, and read back.
  const std::string deep = p.toString(*root);
  // The same allowance per level holds at full depth, so the size stays proportional to the number
  // of nodes.
  EXPECT_LT(deep.size(), 200000u * 150);
  auto again = p.ParseXmlText(deep);
  n = again.get();
  for (int i = 0; i < kDepth && n; ++i) n = n->child("g");
  ASSERT_TRUE(n);
  // Finding the leaf below 200000 levels shows that no level was lost in writing and reading.
  EXPECT_TRUE(n->child("leaf"));
}

}  // namespace
