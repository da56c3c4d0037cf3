/*
 * Exercises a plain frame collection on a 40 x 40 graphic: adding frames, finding them and
 * changing them by name or prefix. Frames live in an ordered list, and named regular ones can also
 * be found through a by-name lookup; several cases check where the two give different answers.
 * Unknown names and prefixes are reported in the warning log, which a LogCapture declared ahead of
 * the calls records.
 */
#include "flixel/graphics/frames/FlxFramesCollection.h"

#include <gtest/gtest.h>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"
#include "runtime/Error.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxFrameCollectionType;
using flixel::graphics::frames::FlxFramesCollection;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using flixel::system::debug::log::LogStyle;
using graphicstest::LogCapture;
using runtime::Ref;

class FlxFramesCollectionTest : public graphicstest::GraphicsTest {
 protected:
  void SetUp() override {
    // The base setup has to run first, because the next lines already use FlxG::bitmap.
    GraphicsTest::SetUp();
    graphic = FlxG::bitmap->create(40, 40, 0xFFFFFFFF);
    frames = runtime::make<FlxFramesCollection>(
        graphic, FlxFrameCollectionType::of(FlxFrameCollectionType::USER, "t"));
  }
  Ref<FlxFrame> add(const char* name, double x = 0, double y = 0, double w = 10, double h = 10) {
    return frames->addAtlasFrame(FlxRect::get(x, y, w, h), FlxPoint::get(w, h), FlxPoint::get(0, 0), name);
  }
  Ref<FlxGraphic> graphic;
  Ref<FlxFramesCollection> frames;
};

TEST_F(FlxFramesCollectionTest, RegionsAreClampedToTheGraphic) {
  struct Case {
    double x, y, w, h;
    const char* clamped;
    bool warns;
  };
  // The edges are clamped, not the size: -5 to 5 keeps 0 to 5, and 50 to 60 collapses to 40 with
  // width 0, which warns. The message says null because a sprite-sheet frame has no name.
  const Case cases[] = {
      {10, 10, 50, 50, "(x: 10 | y: 10 | w: 30 | h: 30)", false},
      {50, 0, 10, 10, "(x: 40 | y: 0 | w: 0 | h: 10)", true},
      {-5, -5, 10, 10, "(x: 0 | y: 0 | w: 5 | h: 5)", false},
  };
  for (const Case& c : cases) {
    LogCapture warnings(LogStyle::WARNING());
    Ref<FlxFrame> f = frames->addSpriteSheetFrame(FlxRect::get(c.x, c.y, c.w, c.h));
    EXPECT_EQ(f->frame->toString(), c.clamped);
    EXPECT_EQ(
        warnings.has("The frame null has incorrect data and results in an image with the size of (0, 0)"),
        c.warns);
  }
}

TEST_F(FlxFramesCollectionTest, FirstFrameOfANameWins) {
  Ref<FlxFrame> first = add("idle");
  EXPECT_EQ(add("idle", 20, 20), first);
  EXPECT_EQ(frames->get_numFrames(), 1);
  Ref<FlxFrame> replacement = runtime::make<FlxFrame>(graphic);
  replacement->name = "idle";
  replacement->set_frame(FlxRect::get(5, 5, 5, 5));
  // The flag lets the new frame take over the name. The old frame stays in the list at index 0, so
  // getIndexByName still answers 0 while getByName gives the replacement.
  frames->pushFrame(replacement, true);
  EXPECT_EQ(frames->get_numFrames(), 2);
  EXPECT_EQ(frames->getByName("idle"), replacement);
  EXPECT_EQ(frames->getIndexByName(std::string("idle")), 0);
}

TEST_F(FlxFramesCollectionTest, EmptyFramesAreListedButNotNamed) {
  Ref<FlxRect> size = FlxRect::get(0, 0, 3, 4);
  Ref<FlxFrame> empty = frames->addEmptyFrame(*size);
  // Naming the frame after it was added does not make it known to exists or getByName, but the
  // index search reads the names in the list and finds it.
  empty->name = "gap";
  EXPECT_FALSE(frames->exists("gap"));
  EXPECT_EQ(frames->getByName("gap"), nullptr);
  EXPECT_EQ(frames->getIndexByName(std::string("gap")), 0);
  EXPECT_EQ(frames->getByIndex(-1), nullptr);
  EXPECT_EQ(frames->getByIndex(1), nullptr);
}

TEST_F(FlxFramesCollectionTest, UnknownNamesWarnAndChangeNothing) {
  Ref<FlxFrame> f = add("idle");
  LogCapture warnings(LogStyle::WARNING());
  frames->setFrameDuration("walk", 2);
  frames->setFrameOffset("walk", 1, 1);
  frames->addFrameOffset("walk", 1, 1);
  EXPECT_EQ(warnings.lines, std::vector<std::string>(3, "No frame called walk"));
  EXPECT_EQ(f->duration, 0);
  frames->setFrameDuration("idle", 2);
  EXPECT_EQ(f->duration, 2);
}

TEST_F(FlxFramesCollectionTest, PrefixSelection) {
  add("idle0000");
  add("idle0001");
  add("walk0000");
  EXPECT_EQ(frames->getAllByPrefix("idle").size(), 2u);
  EXPECT_EQ(frames->getAllByPrefix("").size(), 3u);
  LogCapture warnings(LogStyle::WARNING());
  frames->addFramesOffsetByPrefix("jump", 1, 1);
  EXPECT_TRUE(warnings.has("no frames found with the prefix \"jump\""));
  frames->setFramesOffsetByPrefix("idle", 4, 5);
  EXPECT_EQ(frames->getByName("idle0001")->offset->x, 4);
  EXPECT_EQ(frames->getByName("walk0000")->offset->x, 0);
}

TEST_F(FlxFramesCollectionTest, RegistrationAndBaseBorder) {
  // A reference to the graphic's own list, so the later size check sees any change. Creating the
  // collection in SetUp already registered it; adding it again warns and leaves one entry, and a
  // collection without a type does not join this list.
  auto& list = graphic->getFramesCollections(FlxFrameCollectionType::of(FlxFrameCollectionType::USER, "t"));
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(
      graphic->getFramesCollections(FlxFrameCollectionType::of(FlxFrameCollectionType::USER, "u")).empty());
  LogCapture warnings(LogStyle::WARNING());
  graphic->addFrameCollection(frames.get());
  EXPECT_TRUE(warnings.has("Attempting to add already added collection"));
  auto untyped = runtime::make<FlxFramesCollection>(graphic);
  EXPECT_EQ(list.size(), 1u);
  // The base class cannot build a bordered copy and throws; FAIL catches a normal return.
  try {
    frames->addBorder(FlxPoint::get(1, 1));
    FAIL();
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.value().toString(), "To be overriden in subclasses");
  }
}

}  // namespace
