// The packer JSON and XML, Aseprite, LibGDX and sprite-sheet-packer readers,
// and merging and bordering atlases.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/AseAtlasColor.h"
#include "flixel/graphics/frames/AseAtlasTagDirection.h"
#include "flixel/graphics/frames/AseAtlasTagRepeat.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/graphics/frames/HashOrArray.h"
#include "flixel/math/FlxRect.h"
#include "runtime/Error.h"
#include "runtime/Json.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxAtlasFrames;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFramesCollection;
using flixel::math::FlxPoint;
using runtime::Dynamic;
using runtime::Ref;

using Reader = Ref<FlxAtlasFrames> (*)(const Dynamic&, const Dynamic&);

// Gives this reader the plain two-argument shape of Reader, so that it can stand in the case
// tables beside the others.
Ref<FlxAtlasFrames> packerJson(const Dynamic& s, const Dynamic& d) {
  return FlxAtlasFrames::fromTexturePackerJson(s, d);
}

// Reads in binary mode, so line endings reach the readers exactly as stored. A file that can't be
// opened gives an empty string rather than a failure here, so a wrong fixture name shows up later
// as a parse error or a wrong frame count.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(ZINDLE_FIXTURES) + "/flixel/graphics/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Tests share the global FlxG::bitmap cache through sheet(). A graphic keeps the first plain atlas
// read for it, so a test that wants a second description really parsed must ask for a sheet under
// another key.
class AtlasReadersTest : public graphicstest::GraphicsTest {
 protected:
  Ref<FlxGraphic> sheet(const std::string& key = "sheet", int size = 128) {
    return FlxG::bitmap->add(Dynamic(runtime::make<platform::display::BitmapData>(size, size)), false, key);
  }
  // Gives the text of a thrown runtime::Error, or an empty string when fn finishes normally. Other
  // exception types pass through and fail the test, and an error with no text would look the same
  // as no error.
  static std::string errorOf(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const runtime::Error& e) {
      return e.value().toString();
    }
    return "";
  }
  // The region is compared through its text form, then come the source size, offset and angle, all
  // compared exactly. On a null frame the ASSERT leaves this helper alone: the failure is
  // recorded, but the calling test carries on.
  static void expectFrame(const Ref<FlxFrame>& f, const char* region, double sw, double sh, double ox,
                          double oy, int angle) {
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->frame->toString(), region);
    EXPECT_EQ(f->sourceSize->x, sw);
    EXPECT_EQ(f->sourceSize->y, sh);
    EXPECT_EQ(f->offset->x, ox);
    EXPECT_EQ(f->offset->y, oy);
    EXPECT_EQ(f->angle, angle);
  }
};

// Every reader: an atlas already on the graphic with no border wins, a null
// description or an unresolvable image gives null.
TEST_F(AtlasReadersTest, CommonStartOfEveryReader) {
  // One reader with a tiny description that it accepts, so the same sequence of checks can run
  // over all five formats.
  struct Case {
    const char* name;
    Reader read;
    const char* description;
  };
  const Case cases[] = {
      {"packer json", &packerJson, R"({"frames": []})"},
      {"aseprite", &FlxAtlasFrames::fromAseprite, R"({"frames": {}})"},
      {"packer xml", &FlxAtlasFrames::fromTexturePackerXml, "<TextureAtlas/>"},
      {"libgdx", &FlxAtlasFrames::fromLibGdx,
       "\na.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"},
      {"sprite sheet packer", &FlxAtlasFrames::fromSpriteSheetPacker, "a = 0 0 4 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A graphic per reader: on a shared one, the second reader would get the first reader's atlas
    // back and parse nothing.
    Ref<FlxGraphic> g = sheet(std::string("g-") + c.name);
    // A bordered atlas on the graphic is not the one a reader reuses.
    Ref<FlxAtlasFrames> bordered = runtime::make<FlxAtlasFrames>(g, FlxPoint::get(1, 1));
    // Must come before the first successful read. Once a plain atlas is registered it takes
    // precedence, and the null description would no longer decide the result.
    EXPECT_EQ(c.read(Dynamic(g), Dynamic()), nullptr);
    EXPECT_EQ(c.read(Dynamic("assets/missing.png"), Dynamic(c.description)), nullptr);
    Ref<FlxAtlasFrames> first = c.read(Dynamic(g), Dynamic(c.description));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, bordered);
    EXPECT_EQ(FlxAtlasFrames::findFrame(g), first);
    // Read again, even with another or a malformed description: the same atlas.
    EXPECT_EQ(c.read(Dynamic(g), Dynamic("{{<<not a description")), first);
    // Reuse also crosses formats: the Sparrow reader hands back the atlas that another reader
    // registered, because the lookup goes by graphic and not by the kind of description.
    EXPECT_EQ(FlxAtlasFrames::fromSparrow(Dynamic(g), Dynamic("<a/>")), first);
  }
}

TEST_F(AtlasReadersTest, PackerJsonFrames) {
  Ref<FlxAtlasFrames> atlas =
      FlxAtlasFrames::fromTexturePackerJson(Dynamic(sheet()), Dynamic(fixture("packer_array.json")));
  ASSERT_EQ(atlas->get_numFrames(), 2);  // the repeated name is skipped: the first wins
  // The region is 10 wide and 30 high as it lies on the sheet. Turned upright it is 30 by 10,
  // which at offset 1, 3 fits in the 34 by 16 source: 1 + 30 = 31 and 3 + 10 = 13.
  expectFrame(atlas->getByName("idle0"), "(x: 2 | y: 4 | w: 10 | h: 30)", 34, 16, 1, 3, -90);
  expectFrame(atlas->getByName("idle1"), "(x: 40 | y: 0 | w: 20 | h: 20)", 20, 20, 0, 0, 0);
  // This reader leaves the duration at 0; the Aseprite reader is the one that fills it in.
  EXPECT_EQ(atlas->getByName("idle0")->duration, 0);
}

TEST_F(AtlasReadersTest, PackerJsonArrayAndObjectFormsAgree) {
  // The two forms need two graphics. With one key the second call would return the first atlas,
  // and the comparison below would hold whatever the second fixture contained.
  Ref<FlxAtlasFrames> list =
      FlxAtlasFrames::fromTexturePackerJson(Dynamic(sheet("a")), Dynamic(fixture("packer_array.json")));
  Ref<FlxAtlasFrames> hash =
      FlxAtlasFrames::fromTexturePackerJson(Dynamic(sheet("b")), Dynamic(fixture("packer_hash.json")));
  // Has to be an ASSERT, because the loop uses the length of one atlas to index the other.
  // Comparing by index also pins the order of the frames, not just their names.
  ASSERT_EQ(list->get_numFrames(), hash->get_numFrames());
  for (int i = 0; i < list->get_numFrames(); ++i) {
    Ref<FlxFrame> a = list->getByIndex(i), b = hash->getByIndex(i);
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->frame->toString(), b->frame->toString());
    EXPECT_EQ(a->sourceSize->toString(), b->sourceSize->toString());
    EXPECT_EQ(a->offset->toString(), b->offset->toString());
    EXPECT_EQ(a->angle, b->angle);
  }
}

TEST_F(AtlasReadersTest, AsepriteKeepsDurationsInSeconds) {
  // Writing the fixture out as an asset lets the description be passed as a path, so this also
  // covers loading the text by asset id.
  writeFile("assets/anim.json", fixture("packer_hash.json"));
  Ref<FlxAtlasFrames> atlas = FlxAtlasFrames::fromAseprite(Dynamic(sheet()), Dynamic("assets/anim.json"));
  ASSERT_NE(atlas, nullptr);
  // Aseprite exports durations in milliseconds while a frame holds seconds, so 0.1 stands for 100
  // ms and 0.25 for 250 ms.
  EXPECT_DOUBLE_EQ(atlas->getByName("idle0")->duration, 0.1);
  EXPECT_DOUBLE_EQ(atlas->getByName("idle1")->duration, 0.25);
}

TEST_F(AtlasReadersTest, PackerJsonReadsLeniently) {
  // Missing numbers read 0; text numbers are read as integers; parsed data is taken as it is.
  Dynamic data = runtime::json::parse(
      R"({"frames": {"f": {"frame": {"x": "7px", "w": 5, "h": 6}, "sourceSize": {}, "spriteSourceSize": {"y": 2}}}})");
  Ref<FlxAtlasFrames> atlas = FlxAtlasFrames::fromTexturePackerJson(Dynamic(sheet()), data);
  // "7px" gives x 7 and the absent y gives 0. The empty sourceSize gives 0 by 0; it does not fall
  // back to the 5 by 6 region. The offset is 0, 2 because spriteSourceSize holds just a y.
  expectFrame(atlas->getByName("f"), "(x: 7 | y: 0 | w: 5 | h: 6)", 0, 0, 0, 2, 0);
  // A document without "frames" is an empty atlas.
  Ref<FlxAtlasFrames> empty =
      FlxAtlasFrames::fromTexturePackerJson(Dynamic(sheet("e")), Dynamic(R"({"meta": {}})"));
  // An empty atlas and null are different answers: null means no image or no description, while
  // here both were present and simply listed no frames.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->get_numFrames(), 0);
}

TEST_F(AtlasReadersTest, MalformedDescriptionsRaiseAndRegisterNothing) {
  // A valid entry placed ahead of a broken one. It shows that frames already read before the error
  // don't leave a half-filled atlas behind on the graphic.
  const std::string good =
      R"({"filename": "ok", "frame": {"x": 0, "y": 0, "w": 4, "h": 4}, "sourceSize": {"w": 4, "h": 4}, "spriteSourceSize": {"x": 0, "y": 0}})";
  struct Case {
    Reader read;
    std::string description;
    const char* error;  // a part of the message
  };
  // A value of the wrong kind is reported like an absent one: a "frame" of 3 raises the same no
  // "frame" message. The missing objects themselves raise, unlike missing numbers inside them,
  // which read as 0.
  const Case cases[] = {
      {&packerJson, R"({"frames": [)", "line"},
      {&packerJson,
       R"({"frames": [)" + good + R"(, {"filename": "x", "sourceSize": {}, "spriteSourceSize": {}}]})",
       "\"x\" has no \"frame\""},
      {&packerJson,
       R"({"frames": [)" + good + R"(, {"filename": "x", "frame": {}, "spriteSourceSize": {}}]})",
       "no \"sourceSize\""},
      {&packerJson, R"({"frames": [)" + good + R"(, {"filename": "x", "frame": {}, "sourceSize": {}}]})",
       "no \"spriteSourceSize\""},
      {&packerJson, R"({"frames": {"x": 5}})", "\"x\" is not an object"},
      {&FlxAtlasFrames::fromAseprite,
       R"({"frames": {"x": {"frame": 3, "sourceSize": {}, "spriteSourceSize": {}}}})", "no \"frame\""},
      {&FlxAtlasFrames::fromTexturePackerXml, "<TextureAtlas><sprite n=\"a\"/>", ""},
      {&FlxAtlasFrames::fromTexturePackerXml, "   ", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    Ref<FlxGraphic> g = sheet("bad" + std::to_string(n++));
    std::string error = errorOf([&] { c.read(Dynamic(g), Dynamic(c.description)); });
    EXPECT_NE(error, "");
    // The XML rows have an empty expected part, which find() matches at position 0, so for them
    // the check above, that some error text came back, is the one that counts.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(FlxAtlasFrames::findFrame(g), nullptr);
    // findFrame looks for the atlas without a border. Counting the whole ATLAS collection also
    // rules out one registered under some other border.
    EXPECT_TRUE(g->getFramesCollections(flixel::graphics::frames::FlxFrameCollectionType::of(
                                            flixel::graphics::frames::FlxFrameCollectionType::ATLAS))
                    .size() == 0);
  }
}

TEST_F(AtlasReadersTest, PackerXmlFrames) {
  Ref<FlxAtlasFrames> atlas = FlxAtlasFrames::fromTexturePackerXml(Dynamic(sheet()), Dynamic(R"(<TextureAtlas>
      <sprite n="plain" x="1" y="2" w="10" h="12"/>
      <sprite n="turned" x="0" y="20" w="10" h="30" r="y"/>
      <sprite n="notTurned" x="0" y="60" w="10" h="30" r="true"/>
      <whatever n="trimmed" x="20" y="0" w="8" h="9" oX="3" oY="5" oW="16" oH="20"/>
      <sprite n="halfTrimmed" x="40" y="0" w="8" h="9" oX="3"/>
      <sprite n="plain" x="99" y="99" w="1" h="1"/>
      <sprite x="0" y="0" w="2" h="2"/>
      <sprite x="0" y="0" w="3.9" h="0x4"/>
      <!-- a comment is no frame -->
    </TextureAtlas>)"));
  // Eight elements less the second "plain" make 7. The tag name plays no part, as <whatever>
  // counts too, and the comment node is passed over.
  ASSERT_EQ(atlas->get_numFrames(), 7);
  expectFrame(atlas->getByName("plain"), "(x: 1 | y: 2 | w: 10 | h: 12)", 10, 12, 0, 0, 0);
  // Just r="y" means turned; r="true" in the next row does not. The source size stays 10 by 30
  // like the region, whereas the Sparrow reader swaps the sides of a turned frame that has no
  // source size of its own.
  expectFrame(atlas->getByName("turned"), "(x: 0 | y: 20 | w: 10 | h: 30)", 10, 30, 0, 0, -90);
  expectFrame(atlas->getByName("notTurned"), "(x: 0 | y: 60 | w: 10 | h: 30)", 10, 30, 0, 0, 0);
  expectFrame(atlas->getByName("trimmed"), "(x: 20 | y: 0 | w: 8 | h: 9)", 16, 20, 3, 5, 0);
  // oX alone is enough to make the frame a trimmed one. The absent oY, oW and oH then read 0, so
  // the source size is 0 by 0 and not the 8 by 9 of the region.
  expectFrame(atlas->getByName("halfTrimmed"), "(x: 40 | y: 0 | w: 8 | h: 9)", 0, 0, 3, 0, 0);
  // Unnamed frames are always added; integers stop at the first non-digit.
  EXPECT_FALSE(atlas->getByIndex(5)->name.has_value());
  EXPECT_FALSE(atlas->getByIndex(6)->name.has_value());
  // "3.9" is cut to 3, not rounded, and "0x4" is understood as hexadecimal 4 instead of stopping
  // at the x.
  EXPECT_EQ(atlas->getByIndex(6)->frame->toString(), "(x: 0 | y: 0 | w: 3 | h: 4)");
}

TEST_F(AtlasReadersTest, LibGdxFrames) {
  Ref<FlxAtlasFrames> atlas = FlxAtlasFrames::fromLibGdx(Dynamic(sheet()), Dynamic(fixture("gdx.atlas")));
  ASSERT_EQ(atlas->get_numFrames(), 3);  // five header lines, surplus lines at the end ignored
  // LibGDX files measure the offset from the bottom edge, while the frame's y counts from the top.
  // Here 24 rows above and 10 rows of region leave 6 of the 40 rows below.
  expectFrame(atlas->getByName("walk_3"), "(x: 10 | y: 20 | w: 20 | h: 10)", 40, 40, 5, 24, 0);
  // A turned frame gets angle 90 in this format, where the packer and Sparrow readers give -90.
  expectFrame(atlas->getByName("jump"), "(x: 50 | y: 60 | w: 8 | h: 16)", 8, 16, 0, 0, 90);
  expectFrame(atlas->getByName("broken_null"), "(x: 1 | y: 2 | w: 3 | h: 4)", 3, 4, 0, 0, 0);
}

TEST_F(AtlasReadersTest, LibGdxHeaderOfFourOrFiveLines) {
  // An entry is seven lines: the name and six properties. In the last case below, four header
  // lines and this entry make 11 lines; dropping five also takes the name away and leaves six, one
  // short of an entry.
  const std::string entry =
      "e\n  rotate: false\n  xy: 1, 1\n  size: 2, 2\n  orig: 2, 2\n  offset: 0, 0\n  index: -1\n";
  struct Case {
    std::string header;
    int frames;
  };
  const Case cases[] = {
      {"\nx.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n", 1},
      {"x.png\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n", 1},
      // Only the fourth line is looked at: "repeat:" elsewhere still drops
      // five lines, which leaves no whole entry.
      {"repeat: none\nsize: 4,4\nformat: RGBA8888\nfilter: Linear,Linear\n", 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    Ref<FlxAtlasFrames> atlas =
        FlxAtlasFrames::fromLibGdx(Dynamic(sheet("h" + std::to_string(n++))), Dynamic(c.header + entry));
    ASSERT_EQ(atlas->get_numFrames(), c.frames);
    if (c.frames) {
      // An index of -1 adds nothing to the name, so it stays plain "e".
      EXPECT_EQ(atlas->getByIndex(0)->name, "e");
    }
  }
}

TEST_F(AtlasReadersTest, GetDimensions) {
  struct Case {
    const char* line;
    std::optional<int> x, y;
  };
  // The two numbers are read independently: "a, 5" loses x but keeps y. Without a comma both are
  // absent, even though "xy: 5" holds a number. The label before the colon is optional, as "12,
  // 13" shows.
  const Case cases[] = {
      {"  xy: 10, 20", 10, 20},
      {"size:3,4", 3, 4},
      {"  orig: 0x10, 7.9", 16, 7},
      {"  xy: a, 5", std::nullopt, 5},
      {"  xy: 5", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"12, 13", 12, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto [x, y] = FlxAtlasFrames::getDimensions(c.line);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST_F(AtlasReadersTest, SpriteSheetPackerStaysLenient) {
  Ref<FlxAtlasFrames> atlas =
      FlxAtlasFrames::fromSpriteSheetPacker(Dynamic(sheet()), Dynamic("d = 1  2 3 4\nno equals here\ne = 9\nf =  5   6 7  8"));
  // Runs of blanks between numbers count as one separator; otherwise the double blank after 1
  // would shift the remaining values.
  expectFrame(atlas->getByName("d"), "(x: 1 | y: 2 | w: 3 | h: 4)", 3, 4, 0, 0, 0);
  expectFrame(atlas->getByName("f"), "(x: 5 | y: 6 | w: 7 | h: 8)", 7, 8, 0, 0, 0);
  // A line without an equals sign becomes a frame named by the whole line, and numbers that aren't
  // there read 0, so nothing here raises.
  expectFrame(atlas->getByName("no equals here"), "(x: 0 | y: 0 | w: 0 | h: 0)", 0, 0, 0, 0, 0);
  expectFrame(atlas->getByName("e"), "(x: 9 | y: 0 | w: 0 | h: 0)", 0, 0, 0, 0, 0);
}

TEST_F(AtlasReadersTest, ConcatAndAddAtlas) {
  Ref<FlxGraphic> ga = sheet("a"), gb = sheet("b");
  Ref<FlxAtlasFrames> a =
      FlxAtlasFrames::fromSpriteSheetPacker(Dynamic(ga), Dynamic("x = 0 0 4 4\ny = 4 0 4 4"));
  Ref<FlxAtlasFrames> b =
      FlxAtlasFrames::fromSpriteSheetPacker(Dynamic(gb), Dynamic("y = 8 8 2 2\nz = 9 9 1 1"));
  Ref<FlxAtlasFrames> joined = a->concat(b);
  ASSERT_NE(joined, a);
  // The joined atlas belongs to the graphic of a, but a frame taken from b keeps its own parent.
  // Drawing must therefore go by the parent of the frame, not that of the atlas.
  EXPECT_EQ(joined->parent, ga);
  ASSERT_EQ(joined->get_numFrames(), 3);
  EXPECT_EQ(joined->getByIndex(0)->name, "x");
  EXPECT_EQ(joined->getByName("y")->frame->x, 4);  // this atlas's y wins
  EXPECT_EQ(joined->getByIndex(2)->name, "z");
  EXPECT_EQ(joined->getByName("z")->parent, gb);
  // Overwriting changes which frame the name finds, not the list: the old y keeps its place, so
  // the count is 2 + 2 = 4 and not 3.
  Ref<FlxAtlasFrames> overwritten = a->concat(b, true);
  EXPECT_EQ(overwritten->get_numFrames(), 4);
  EXPECT_EQ(overwritten->getByName("y")->frame->x, 8);

  // Each graphic merged in is counted once per atlas, and released by destroy.
  int before = gb->useCount;
  a->addAtlas(b);
  a->addAtlas(b);
  EXPECT_EQ(gb->useCount, before + 1);
  EXPECT_EQ(a->usedGraphics.size(), 1u);
  // Destroying a gives back the single use it took, although addAtlas ran twice.
  a->destroy();
  EXPECT_EQ(gb->useCount, before);
}

TEST_F(AtlasReadersTest, MergedFramesSurviveTheOtherAtlas) {
  Ref<FlxAtlasFrames> a = FlxAtlasFrames::fromSpriteSheetPacker(Dynamic(sheet("a")), Dynamic("x = 0 0 4 4"));
  Ref<FlxAtlasFrames> b = FlxAtlasFrames::fromSpriteSheetPacker(Dynamic(sheet("b")), Dynamic("z = 9 9 3 3"));
  a->addAtlas(b);
  // Destroying b must leave the frames that a took over intact. The rectangle is checked apart
  // from the frame below, since a frame object could outlive its source and still have lost its
  // region.
  b->destroy();
  Ref<FlxFrame> z = a->getByName("z");
  ASSERT_NE(z, nullptr);
  ASSERT_NE(z->frame, nullptr);
  EXPECT_EQ(z->frame->toString(), "(x: 9 | y: 9 | w: 3 | h: 3)");
  Ref<FlxAtlasFrames> c = FlxAtlasFrames::fromSpriteSheetPacker(Dynamic(sheet("c")), Dynamic("q = 1 1 2 2"));
  // A second hop: c merges an atlas that itself holds merged frames, and x, which a read on its
  // own, must outlive a in the same way.
  c->addAtlas(a);
  a->destroy();
  ASSERT_NE(c->getByName("x"), nullptr);
  EXPECT_EQ(c->getByName("x")->frame->width, 4);
}

TEST_F(AtlasReadersTest, AddBorder) {
  Ref<FlxGraphic> g = sheet();
  Ref<FlxAtlasFrames> atlas = FlxAtlasFrames::fromSpriteSheetPacker(Dynamic(g), Dynamic("x = 10 10 8 6"));
  Ref<FlxFramesCollection> bordered = atlas->addBorder(FlxPoint::get(1, 2));
  ASSERT_NE(bordered, nullptr);
  EXPECT_NE(bordered.get(), atlas.get());
  EXPECT_EQ(bordered->border->x, 1);
  EXPECT_EQ(bordered->border->y, 2);
  Ref<FlxFrame> x = bordered->getByName("x");
  ASSERT_NE(x, nullptr);
  // The border comes off every side: x is 10 + 1, y is 10 + 2, the width 8 - 2 * 1 = 6 and the
  // height 6 - 2 * 2 = 2.
  EXPECT_EQ(x->frame->toString(), "(x: 11 | y: 12 | w: 6 | h: 2)");
  // Asking again with an equal border finds the existing atlas by the value of the border and
  // builds no second one.
  EXPECT_EQ(atlas->addBorder(FlxPoint::get(1, 2)), bordered);
  // The plain atlas stays the one readers find.
  EXPECT_EQ(FlxAtlasFrames::findFrame(g), atlas);
}

TEST_F(AtlasReadersTest, JsonValueTypes) {
  using flixel::graphics::frames::AseAtlasColor;
  using flixel::graphics::frames::AseAtlasTagDirection;
  using flixel::graphics::frames::AseAtlasTagRepeat;
  using flixel::graphics::frames::HashOrArray;
  Dynamic list = runtime::json::parse("[1, 2]"), hash = runtime::json::parse(R"({"b": 3, "a": 4})");
  EXPECT_TRUE(HashOrArray::isArray(list));
  EXPECT_TRUE(HashOrArray::isHash(hash));
  EXPECT_EQ(HashOrArray::toArray(list)->get_length(), 2);
  auto values = HashOrArray::iterator(hash);
  ASSERT_EQ(values.size(), 2u);
  // Values come in the order of the document, so 3, under "b", precedes 4, under "a"; sorting by
  // key would turn them round.
  EXPECT_EQ(values[0].asInt(), 3);

  struct Direction {
    std::optional<std::string> value;
    bool forward, pingPong;
  };
  // Forward tells which way playback starts and ping-pong whether it turns back, so the two flags
  // vary independently. A missing direction is not forward and therefore counts as reverse.
  const Direction directions[] = {{"forward", true, false},
                                  {"reverse", false, false},
                                  {"pingpong", true, true},
                                  {"pingpong_reverse", false, true},
                                  {std::nullopt, false, false}};
  for (const auto& d : directions) {
    SCOPED_TRACE(d.value.value_or("(missing)"));
    EXPECT_EQ(AseAtlasTagDirection::isForward(d.value), d.forward);
    EXPECT_EQ(AseAtlasTagDirection::isReverse(d.value), !d.forward);
    EXPECT_EQ(AseAtlasTagDirection::isPingPong(d.value), d.pingPong);
  }

  struct Repeat {
    std::optional<std::string> value;
    std::optional<int32_t> count;
    bool loops;
  };
  // A missing repeat and an unreadable one both have no count but differ in looping: missing
  // loops, "x" does not. A count of 1 plays once, and 3 counts as looping.
  const Repeat repeats[] = {
      {std::nullopt, std::nullopt, true}, {"1", 1, false}, {"3", 3, true}, {"x", std::nullopt, false}};
  for (const auto& r : repeats) {
    EXPECT_EQ(AseAtlasTagRepeat::toInt(r.value), r.count);
    EXPECT_EQ(AseAtlasTagRepeat::get_loops(r.value), r.loops);
  }

  EXPECT_EQ(AseAtlasColor::toFlxColor(std::nullopt), std::nullopt);
  // The digits are taken as they stand, with no alpha added on top. A bare "#" has no digits and
  // gives no colour, as a missing value does.
  EXPECT_EQ(AseAtlasColor::toFlxColor(std::string("#00ff00")), 0x00FF00);
  EXPECT_EQ(AseAtlasColor::toFlxColor(std::string("#")), std::nullopt);
  EXPECT_EQ(AseAtlasColor::text(std::string("#abc")), "#abc");
}

}  // namespace
