// Typed access to XML nodes under every policy, and the XML form read
// through it.
#include <gtest/gtest.h>

#include "flixel/graphics/frames/bmfont/BMFont.h"
#include "flixel/graphics/frames/bmfont/BMFontTestSupport.h"
#include "flixel/graphics/frames/bmfont/BMFontXml.h"
#include "flixel/system/XmlDocument.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace {

using namespace flixel::graphics::frames::bmfont;
using bmfonttest::BMFontTest;
using bmfonttest::errorOf;
using flixel::system::XmlDocument;
using flixel::system::XmlNode;
using runtime::Ref;

// Holds the document by Ref and derives both nodes on each call, so it can be returned by value.
// root() is whatever firstElement() finds under the document node.
struct Parsed {
  Ref<XmlDocument> doc;
  Ref<XmlNode> document() const { return doc->node(); }
  Ref<XmlNode> root() const { return document()->firstElement(); }
};

Parsed parse(const std::string& text) { return {XmlDocument::parse(text)}; }

class TypedXmlTest : public BMFontTest {
 protected:
  // Each value sits on a conversion edge: "12px" has a unit after the digits, "thick" has no
  // digits, "false" is text other than "0", face is present but empty, and x has a space before
  // its 0.
  Parsed xml = parse(R"(<info size="12px" outline="thick" italic="0" bold="false" face="" x=" 0"/>)");
  std::vector<std::string> reports;
  // Captures this, so it must not be called after the fixture is gone. The position argument is
  // dropped because only the text is compared.
  XmlReport report = [this](const std::string& m, const runtime::PosInfos&) { reports.push_back(m); };
};

// What each policy does with a missing attribute on an element and with any
// attribute on the document, for each of the three types.
TEST_F(TypedXmlTest, MissingAttributesByPolicyAndType) {
  // Says where the message of a failed access ends up: raised, nowhere, in warnings, in errors or
  // in the caller's report.
  enum Outcome { RAISES, SILENT, WARNS, LOGS_ERROR, REPORTS };
  struct Policy {
    const char* name;
    Outcome outcome;
    // One accessor per type, all with the same two parameters so that the loop below can call any
    // policy alike. The rows that need no report ignore the second one.
    std::function<std::string(const AttribAccess&, const XmlReport&)> string;
    std::function<int32_t(const AttribAccess&, const XmlReport&)> integer;
    std::function<bool(const AttribAccess&, const XmlReport&)> boolean;
  };
  // The lambdas in the table capture this by reference, so it has to be declared before the table
  // and live as long.
  const std::string n = "missing";
  // The defaults "d", 9 and true differ from "", 0 and false, so a returned default cannot be
  // mistaken for an empty conversion.
  const Policy policies[] = {
      {"required", RAISES, [&](auto& a, auto&) { return a.string(n); },
       [&](auto& a, auto&) { return a.integer(n); }, [&](auto& a, auto&) { return a.boolean(n); }},
      {"Safe", SILENT, [&](auto& a, auto&) { return a.stringSafe(n, "d"); },
       [&](auto& a, auto&) { return a.intSafe(n, 9); }, [&](auto& a, auto&) { return a.boolSafe(n, true); }},
      {"Warn", WARNS, [&](auto& a, auto&) { return a.stringWarn(n, "d"); },
       [&](auto& a, auto&) { return a.intWarn(n, 9); }, [&](auto& a, auto&) { return a.boolWarn(n, true); }},
      {"Error", LOGS_ERROR, [&](auto& a, auto&) { return a.stringError(n, "d"); },
       [&](auto& a, auto&) { return a.intError(n, 9); },
       [&](auto& a, auto&) { return a.boolError(n, true); }},
      {"Helper", REPORTS, [&](auto& a, auto& r) { return a.stringHelper(n, r, "d"); },
       [&](auto& a, auto& r) { return a.intHelper(n, r, 9); },
       [&](auto& a, auto& r) { return a.boolHelper(n, r, true); }},
  };
  struct Target {
    const char* name;
    Ref<XmlNode> node;
    std::string message;
  };
  // An element puts its own tag in the message, here info, while the document has a fixed wording.
  // The policies share these two texts.
  const Target targets[] = {{"element", xml.root(), "info is missing attribute missing"},
                            {"document", xml.document(), "Cannot access document attribute missing"}};
  // Covers 2 targets, 5 policies and 3 types, 30 combinations in all.
  for (const Target& t : targets)
    for (const Policy& p : policies)
      for (int type = 0; type < 3; ++type) {
        SCOPED_TRACE(std::string(t.name) + " " + p.name + " type " + std::to_string(type));
        // The three sinks belong to the fixture and keep growing, so without clearing them a round
        // would also see the messages of earlier rounds.
        warnings.lines.clear();
        errors.lines.clear();
        reports.clear();
        const AttribAccess access(t.node);
        std::string result;
        // errorOf gives the text of what was raised, or "" when nothing was. If the accessor
        // raises, the assignment to result does not happen, which is why result is compared only
        // for the other policies.
        const std::string raised = errorOf([&] {
          // The three types are brought to one string form for comparison. std::to_string turns a
          // bool into "1" or "0", so the default true is expected as "1".
          result = type == 0   ? p.string(access, report)
                   : type == 1 ? std::to_string(p.integer(access, report))
                               : std::to_string(p.boolean(access, report));
        });
        const std::vector<std::string> once{t.message}, none;
        EXPECT_EQ(raised, p.outcome == RAISES ? t.message : "");
        if (p.outcome != RAISES) {
          EXPECT_EQ(result, type == 0 ? "d" : type == 1 ? "9" : "1");
        }
        EXPECT_EQ(warnings.lines, p.outcome == WARNS ? once : none);
        EXPECT_EQ(errors.lines, p.outcome == LOGS_ERROR ? once : none);
        EXPECT_EQ(reports, p.outcome == REPORTS ? once : none);
        // Helper without a report function says nothing.
        if (p.outcome == REPORTS) {
          // The empty report must not cost the caller the default: 4 still comes back.
          EXPECT_EQ(AttribAccess(t.node).intHelper(n, {}, 4), 4);
        }
      }
  // The last round is Helper on the document, which left one report. Still finding one shows that
  // the call with the empty report after it added none.
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(TypedXmlTest, PresentAttributesConvertAlikeInEveryPolicy) {
  const AttribAccess a(xml.root());
  // The digits at the front are read and the "px" behind them is ignored, so "12px" gives 12.
  EXPECT_EQ(a.integer("size"), 12);
  EXPECT_EQ(a.intSafe("outline", 5), 0);  // present without a number: 0, not the default
  EXPECT_EQ(a.intWarn("size", 5), 12);
  EXPECT_FALSE(a.boolean("italic"));
  EXPECT_TRUE(a.boolSafe("bold", false));  // only "0" is false
  EXPECT_TRUE(a.boolError("face", false));
  // The value is a space and a 0. It is compared as text with "0", not as a number, so it counts
  // as true.
  EXPECT_TRUE(a.boolHelper("x", report, false));
  // An empty attribute is present, so even the raising accessor returns "" for it.
  EXPECT_EQ(a.string("face"), "");
  EXPECT_EQ(a.stringWarn("size", "d"), "12px");
  // A policy speaks up about missing attributes only. Odd values such as "thick" for a number pass
  // without a message.
  EXPECT_TRUE(warnings.lines.empty() && errors.lines.empty() && reports.empty());
}

TEST_F(TypedXmlTest, NodeKindsAndLookups) {
  // chars has six children: three char elements with a text, a comment and a CDATA section between
  // them. The lookups must pass over these three, and the loop below uses them as refused kinds.
  Parsed doc =
      parse("<font><!-- c --><chars><char/>text<!--x--><char/><![CDATA[y]]><char/></chars><?pi x?></font>");
  BMFontXml font(doc.root());
  // A document node has no tag, so this fixed word stands in for it, both here and at the start of
  // the messages below.
  EXPECT_EQ(BMFontXml(doc.document()).name(), "Document");
  EXPECT_EQ(font.name(), "font");
  EXPECT_EQ(font.node().get("chars").nodes("char").size(), 3u);
  EXPECT_TRUE(font.node().get("chars").hasNode("char"));
  // Lookups see direct children only. The char elements are grandchildren of font, so they are not
  // found from here.
  EXPECT_TRUE(font.nodes("char").empty());
  EXPECT_FALSE(font.hasNode("char"));
  EXPECT_EQ(BMFontXml(doc.document()).node().get("font").xml()->tag(), "font");
  EXPECT_EQ(errorOf([&] { BMFontXml(doc.document()).node().get("info"); }),
            "Document is missing element info");
  // Elements may be looked up on a document but attributes may not: has() raises here instead of
  // answering false, as it does for an element just below.
  EXPECT_EQ(errorOf([&] { BMFontXml(doc.document()).has("spacing"); }),
            "Cannot access document attribute spacing");
  EXPECT_FALSE(font.has("spacing"));

  // The four lookups give an empty Ref alike and differ only in who is told. One line in each sink
  // also shows that getSafe told nobody.
  EXPECT_FALSE(font.node().getSafe("kernings"));
  EXPECT_FALSE(font.node().getWarn("kernings"));
  EXPECT_FALSE(font.node().getError("kernings"));
  EXPECT_FALSE(font.node().getHelper("kernings", report));
  EXPECT_EQ(warnings.lines, std::vector<std::string>{"font is missing element kernings"});
  EXPECT_EQ(errors.lines, std::vector<std::string>{"font is missing element kernings"});
  EXPECT_EQ(reports, std::vector<std::string>{"font is missing element kernings"});

  // Every kind that is neither an element nor the document is refused by name.
  std::vector<std::string> kinds;
  for (const Ref<XmlNode>& child : doc.root()->firstElement("chars")->children()) {
    if (child->kind() == flixel::system::XmlNodeKind::Element) continue;
    kinds.push_back(child->kindName());
    const std::string kind = child->kindName();
    // The three wrappers refuse a wrong kind with different words. The Safe calls raise too,
    // because their default covers a missing item and not a node of the wrong kind.
    EXPECT_EQ(errorOf([&] { BMFontXml{child}; }), "Invalid nodeType " + kind);
    EXPECT_EQ(errorOf([&] { AttribAccess(child).stringSafe("a", ""); }),
              "Bad node type, expected Element but found " + kind);
    EXPECT_EQ(errorOf([&] { NodeAccess(child).getSafe("a"); }),
              "Bad node type, expected Element or Document but found " + kind);
  }
  // Shows that the loop met these three kinds in this order, so the checks inside it did run.
  EXPECT_EQ(kinds, (std::vector<std::string>{"PCData", "Comment", "CData"}));
  EXPECT_EQ(doc.root()->children().back()->kindName(), std::string("ProcessingInstruction"));
  EXPECT_EQ(parse("<!DOCTYPE font><font/>").document()->children().front()->kindName(),
            std::string("DocType"));
}

TEST_F(TypedXmlTest, ScriptsReachTheViewsByName) {
  // Calls a static method the way a script does: the class is resolved by its full name and passed
  // as the target. Dynamic is given a non-const ClassInfo pointer, hence the cast.
  auto call = [](const char* cls, const char* name, std::vector<runtime::Dynamic> args) {
    const runtime::ClassInfo* info = runtime::Type::resolveClass(cls);
    EXPECT_NE(info, nullptr) << cls;
    return runtime::Reflect::call(runtime::Dynamic(const_cast<runtime::ClassInfo*>(info)),
                                  runtime::Symbol(name), args);
  };
  // root wraps a node, but document wraps the XmlDocument itself. The calls below show that the
  // views take either one from a script.
  const runtime::Dynamic root(xml.root()), document(xml.doc);
  const char* att = "flixel.graphics.frames.bmfont._BMFontXml.AttribAccess";
  // Scripts use the names int and bool, which are keywords in C++, where the same accessors are
  // called integer and boolean.
  EXPECT_EQ(call(att, "int", {root, runtime::Dynamic("size")}).asInt(), 12);
  EXPECT_EQ(call(att, "bool", {root, runtime::Dynamic("italic")}).isTrue(), false);
  EXPECT_EQ(call(att, "intSafe", {root, runtime::Dynamic("nope"), runtime::Dynamic(7)}).asInt(), 7);
  std::vector<std::string> seen;
  // Stands in for a script's report function. The message arrives as its first argument.
  auto collect = runtime::makeFunction([&](runtime::Args a) {
    seen.push_back(a[0].toString());
    return runtime::Dynamic();
  });
  EXPECT_EQ(call(att, "stringHelper",
                 {root, runtime::Dynamic("nope"), runtime::Dynamic(collect), runtime::Dynamic("d")})
                .toString(),
            "d");
  EXPECT_EQ(seen, std::vector<std::string>{"info is missing attribute nope"});
  EXPECT_EQ(call("flixel.graphics.frames.bmfont.BMFontXml", "get_name", {document}).toString(), "Document");
  EXPECT_EQ(errorOf([&] {
              call("flixel.graphics.frames.bmfont._BMFontXml.NodeAccess", "get",
                   {document, runtime::Dynamic("font")});
            }),
            "Document is missing element font");
}

class XmlFormTest : public BMFontTest {
 protected:
  static std::string font(const std::string& inner) { return "<font>" + inner + "</font>"; }
  // Builds the smallest complete form. extra goes behind chars, still inside font, and chars
  // replaces the one default glyph. The count stays at 95 whatever is passed, so a reader that
  // relied on it would fail the size checks.
  static std::string whole(
      const std::string& extra = "",
      const std::string& chars = "<char id=\"65\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>") {
    return font(
        "<info face=\"F\" size=\"9\"/><common lineHeight=\"8\" scaleW=\"2\" scaleH=\"2\"/>"
        "<pages><page id=\"0\" file=\"a.png\"/></pages><chars count=\"95\">" +
        chars + "</chars>" + extra);
  }
  // fromXml wants the font element, so the step from the document node to its first element is
  // needed.
  static Ref<BMFont> read(const std::string& text) {
    return BMFont::fromXml(XmlDocument::parse(text)->node()->firstElement());
  }
};

TEST_F(XmlFormTest, KerningsAbsentOrEmpty) {
  // No kernings element gives an empty optional, while an element without children gives an
  // optional that holds an empty list.
  EXPECT_FALSE(read(whole())->kernings.has_value());
  Ref<BMFont> empty = read(whole("<kernings count=\"0\"/>"));
  ASSERT_TRUE(empty->kernings.has_value());
  EXPECT_TRUE(empty->kernings->empty());
  Ref<BMFont> one = read(whole("<kernings><kerning first=\"65\" second=\"86\" amount=\"-2\"/></kernings>"));
  EXPECT_EQ(one->kernings->at(0)->amount, -2);
}

TEST_F(XmlFormTest, GlyphsAreTheCharChildrenOnly) {
  // The char with id 1 lies beside chars, not in it, and must not be counted. Inside chars the
  // comment, the text and the glyph element are skipped, which leaves 65, 66 and 67.
  Ref<BMFont> f = read(whole("<char id=\"1\" x=\"0\" y=\"0\" width=\"1\" height=\"1\"/>",
                             "<char id=\"65\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/><!-- c -->text"
                             "<char id=\"66\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" letter=\"B\"/>"
                             "<glyph/><char id=\"67\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>"));
  ASSERT_EQ(f->chars->size(), 3u);
  const BMFontChar& a = *f->chars->at(0);
  // Offsets and advance fall back to 0, but page and chnl to -1, which tells "not given" from page
  // 0.
  EXPECT_EQ((std::array<int, 5>{a.xoffset, a.yoffset, a.xadvance, a.page, a.chnl}),
            (std::array<int, 5>{0, 0, 0, -1, -1}));
  EXPECT_FALSE(a.letter.has_value());
  EXPECT_EQ(f->chars->at(1)->letter, "B");
  EXPECT_EQ(f->pages->at(0)->file, "a.png");
}

TEST_F(XmlFormTest, DefaultsWarningsAndFailures) {
  // Gives the required attributes and a few odd values. Size "abc" becomes 0, bold "false" becomes
  // true, padding "1,2" fills up and right and leaves 0 for the others, and spacing "3" sets x.
  Ref<BMFont> lean =
      read(font("<info face=\"\" size=\"abc\" bold=\"false\" padding=\"1,2\" spacing=\"3\"/>"
                "<common lineHeight=\"5\"/><pages/><chars/>"));
  EXPECT_EQ(lean->info->face, "");
  EXPECT_EQ(lean->info->size, 0);
  EXPECT_TRUE(lean->info->bold);
  EXPECT_EQ(lean->info->stretchH, 100);
  EXPECT_EQ(lean->info->aa, 1);
  EXPECT_EQ((std::array<int, 4>{lean->info->padding->up, lean->info->padding->right,
                                lean->info->padding->down, lean->info->padding->left}),
            (std::array<int, 4>{1, 2, 0, 0}));
  EXPECT_EQ(lean->info->spacing->x, 3);
  EXPECT_EQ(lean->common->base, -1);
  EXPECT_EQ(lean->common->scaleW, 1);
  EXPECT_EQ(lean->common->scaleH, 1);
  // Exactly two lines, so the defaults used above for stretchH, aa and base were filled in
  // silently.
  EXPECT_EQ(warnings.lines, (std::vector<std::string>{"common is missing attribute scaleW",
                                                      "common is missing attribute scaleH"}));

  struct Case {
    const char* name;
    std::string text;
    const char* error;
  };
  // Each text breaks one requirement. The info case has no common or pages either, so its message
  // also shows that info is read first. The last case cuts the 12 characters of file="a.png",
  // finding the position in an identical copy of the text.
  const Case cases[] = {
      {"char without height", whole("", "<char id=\"1\" x=\"0\" y=\"0\" width=\"1\"/>"),
       "char is missing attribute height"},
      {"common without lineHeight", font("<info face=\"F\" size=\"1\"/><common/><pages/><chars/>"),
       "common is missing attribute lineHeight"},
      {"info without face", font("<info size=\"1\"/>"), "info is missing attribute face"},
      {"no pages", font("<info face=\"F\" size=\"1\"/><common lineHeight=\"1\"/><chars/>"),
       "font is missing element pages"},
      {"page without file", whole("").replace(whole("").find("file="), 12, ""),
       "page is missing attribute file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(errorOf([&] { read(c.text); }), c.error);
  }
  Ref<XmlDocument> doc = XmlDocument::parse(whole());
  // A document node is accepted by the wrapper, but its element child is font, so the search for
  // info fails there.
  EXPECT_EQ(errorOf([&] { BMFont::fromXml(doc->node()); }), "Document is missing element info");
  Ref<XmlDocument> text = XmlDocument::parse("<font>text</font>");
  EXPECT_EQ(errorOf([&] { BMFont::fromXml(text->node()->firstElement()->children()[0]); }),
            "Invalid nodeType PCData");
}

TEST_F(XmlFormTest, FirstOfTwoInfoElementsAndNestedPagesIgnored) {
  // The first of two equal elements wins. Pages are the direct page children, so the one inside
  // group is not found, and an empty list is no error.
  Ref<BMFont> f =
      read(font("<info face=\"one\" size=\"1\"/><info face=\"two\" size=\"2\"/>"
                "<common lineHeight=\"1\" scaleW=\"1\" scaleH=\"1\"/>"
                "<pages><group><page id=\"5\" file=\"deep.png\"/></group></pages><chars/>"));
  EXPECT_EQ(f->info->face, "one");
  EXPECT_TRUE(f->pages->empty());
}

}  // namespace
