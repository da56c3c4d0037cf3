// What scripts put on screen: tagged sprites and texts, and the fading
// lines of the gameplay state's script output.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "runtime/Array.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/scripts/DebugLuaText.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/data/scripts/ModchartText.h"
#include "tempra/states/PlayStateFixture.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using tempra::Paths;
using tempra::data::ClientPrefs;
using tempra::data::scripts::DebugLuaText;
using tempra::data::scripts::ModchartSprite;
using tempra::data::scripts::ModchartText;

// The antialiasing preference and the mod directory are static, so a value set by one test would
// reach the next. The fixture keeps both and puts them back.
class ScriptObjectsTest : public playstate_test::PlayStateTest {
 protected:
  void SetUp() override {
    PlayStateTest::SetUp();
    antialiasing_ = ClientPrefs::globalAntialiasing;
    modDirectory_ = Paths::currentModDirectory;
  }
  // The base TearDown runs last, the reverse of SetUp, so the statics are back in place before the
  // play state fixture is taken down.
  void TearDown() override {
    ClientPrefs::globalAntialiasing = antialiasing_;
    Paths::currentModDirectory = modDirectory_;
    PlayStateTest::TearDown();
  }

 private:
  bool antialiasing_ = true;
  std::string modDirectory_;
};

TEST_F(ScriptObjectsTest, ASpriteKeepsTheSmoothingOfItsCreation) {
  // The preference is flipped right after the sprite is made. With smooth true it is already false
  // when antialiasing is read, so a sprite that looked the preference up live would fail here; it
  // has to copy the value while it is constructed.
  for (bool smooth : {true, false}) {
    ClientPrefs::globalAntialiasing = smooth;
    auto sprite = runtime::make<ModchartSprite>(12, 34);
    ClientPrefs::globalAntialiasing = !smooth;
    EXPECT_EQ(sprite->antialiasing, smooth);
    EXPECT_EQ(sprite->x, 12);
    EXPECT_EQ(sprite->y, 34);
    EXPECT_FALSE(sprite->wasAdded);
  }
}

TEST_F(ScriptObjectsTest, ScriptsMakeBothByNameAndReachTheirFlag) {
  auto game = state();
  game->camHUD = runtime::make<flixel::FlxCamera>();
  struct Case {
    const char* name;
    std::vector<Dynamic> args;
  };
  // Arguments stand in constructor order: x and y for the sprite; x, y, text and field width for
  // the text. The 5 passed first is what is read back as x below.
  const Case cases[] = {
      {"tempra.data.scripts.ModchartSprite", {Dynamic(5), Dynamic(6)}},
      {"tempra.data.scripts.ModchartText", {Dynamic(5), Dynamic(6), Dynamic("hi"), Dynamic(200)}},
  };
  for (const Case& c : cases) {
    const runtime::ClassInfo* cls = runtime::Type::resolveClass(c.name);
    ASSERT_NE(cls, nullptr) << c.name;
    const Dynamic made = runtime::Type::createInstance(cls, runtime::Args(c.args.data(), c.args.size()));
    ASSERT_FALSE(made.isNull()) << c.name;
    EXPECT_EQ(runtime::Reflect::getProperty(made, Symbol("x")).asFloat(), 5) << c.name;
    EXPECT_FALSE(runtime::Reflect::getProperty(made, Symbol("wasAdded")).isTrue()) << c.name;
    // The flag is written and read by name only, so it must be open to reflection in both
    // directions, and a new object must start with it false.
    runtime::Reflect::setProperty(made, Symbol("wasAdded"), Dynamic(true));
    EXPECT_TRUE(runtime::Reflect::getProperty(made, Symbol("wasAdded")).isTrue()) << c.name;
  }
}

TEST_F(ScriptObjectsTest, ATextIsCentredOutlinedAndFixedOnTheHudCamera) {
  auto game = state();
  game->camHUD = runtime::make<flixel::FlxCamera>();
  auto text = runtime::make<ModchartText>(10, 20, "Score", 300);
  EXPECT_EQ(text->x, 10);
  EXPECT_EQ(text->y, 20);
  EXPECT_EQ(text->get_fieldWidth(), 300);
  EXPECT_EQ(text->get_text(), "Score");
  EXPECT_EQ(text->get_size(), 16);
  EXPECT_EQ(text->color, 0xFFFFFFFFu);
  EXPECT_EQ(text->get_alignment(), "center");
  EXPECT_EQ(text->borderStyle, flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE));
  EXPECT_EQ(text->borderColor, 0xFF000000u);
  EXPECT_EQ(text->borderSize, 2);
  // A scroll factor of 0 on both axes keeps the text in place on screen however far its camera
  // scrolls.
  EXPECT_EQ(text->scrollFactor->x, 0);
  EXPECT_EQ(text->scrollFactor->y, 0);
  // The camera list is optional. This has to be an ASSERT, because the next line dereferences it.
  ASSERT_TRUE(text->_cameras.has_value());
  EXPECT_EQ(*text->_cameras, flixel::CameraList{game->camHUD});
  EXPECT_FALSE(text->wasAdded);
}

TEST_F(ScriptObjectsTest, ATextMadeOutsideASongKeepsTheDefaultCameras) {
  // Two separate empty cases are covered: no PlayState instance at all, then an instance whose
  // camHUD is still unset. The order matters, since state() is what brings in the play state. In
  // both cases the text must leave its camera list without a value and not store a null camera.
  ASSERT_FALSE(tempra::states::PlayState::instance);
  auto text = runtime::make<ModchartText>(0, 0, "menu", 0);
  EXPECT_FALSE(text->_cameras.has_value());
  auto game = state();
  ASSERT_FALSE(game->camHUD) << "a state not yet made has no HUD camera";
  EXPECT_FALSE(runtime::make<ModchartText>(0, 0, "early", 0)->_cameras.has_value());
}

TEST_F(ScriptObjectsTest, TheScriptFontIsTheModsWhenItHasOne) {
  Paths::currentModDirectory = "fonted";
  // Each call builds a new text, so the font is looked up again every time: first while the mod
  // has no font file, then after one has been copied in.
  auto font = [] { return runtime::make<ModchartText>(0, 0, "x", 0)->get_font(); };
  EXPECT_EQ(font(), std::optional<std::string>("assets/fonts/vcr.ttf"));
  const std::filesystem::path shipped = std::filesystem::path(ZINDLE_BUILD_DIR) / "assets/fonts/vcr.ttf";
  const std::filesystem::path own = std::filesystem::path(root) / "content/fonted/fonts/vcr.ttf";
  // copy_file does not create missing folders, so the mod's fonts folder has to exist first.
  std::filesystem::create_directories(own.parent_path());
  std::filesystem::copy_file(shipped, own);
  // Only the tail of the path is compared, because the mod's copy lies under the test's own root
  // folder.
  EXPECT_NE(font()->find("content/fonted/fonts/vcr.ttf"), std::string::npos) << *font();
}

TEST_F(ScriptObjectsTest, ADebugLineFadesInItsLastSecondAndLeavesItsGroupAtSix) {
  // Each step's expected alpha; a negative one: the line is gone after it.
  struct Case {
    const char* name;
    double step;
    std::vector<double> alphas;
  };
  // Twenty steps of 0.25 add up to 5.0 seconds at full alpha. The next ones reach 5.25, 5.5 and
  // 5.75 with alpha 0.75, 0.5 and 0.25, and the one at 6.0 removes the line. Since 0.25 is exact
  // in binary, no rounding error builds up over the 24 steps.
  std::vector<double> quarters(20, 1.0);
  for (double a : {0.75, 0.5, 0.25, -1.0}) quarters.push_back(a);
  // Alpha is the time left, capped at 1. One step of 5.5 leaves 0.5 of the six seconds, so alpha
  // is 0.5. Steps of 2.0 leave 4, 2 and 0, which gives 1, 1 and then removal.
  const Case cases[] = {
      {"once by 5.5", 5.5, {0.5}},
      {"three updates of 2.0", 2.0, {1, 1, -1}},
      {"steps of 0.25", 0.25, quarters},
  };
  for (const Case& c : cases) {
    auto group = runtime::make<flixel::group::FlxTypedGroup>();
    // This reference keeps the line alive after it has left the group, so its fields can still be
    // read then. The line is handed the group because it takes itself out of it.
    Ref<DebugLuaText> line = runtime::make<DebugLuaText>("message", group.get());
    group->add(line.get());
    EXPECT_EQ(line->color, 0xFFFFFFFFu) << c.name << ": white unless told";
    for (size_t i = 0; i < c.alphas.size(); ++i) {
      line->update(c.step);
      const std::string at = std::string(c.name) + ", step " + std::to_string(i + 1);
      if (c.alphas[i] >= 0) {
        EXPECT_DOUBLE_EQ(line->alpha, c.alphas[i]) << at;
        EXPECT_TRUE(line->exists) << at;
        ASSERT_EQ(group->members.size(), 1u) << at;
        EXPECT_EQ(group->members[0].get(), line.get()) << at;
        continue;
      }
      EXPECT_FALSE(line->alive) << at << ": killed";
      EXPECT_FALSE(line->exists) << at;
      ASSERT_EQ(group->members.size(), 1u) << at << ": the slot stays";
      // Removal empties the slot without shortening the list, so code that walks the members has
      // to expect null entries.
      EXPECT_EQ(group->members[0].get(), nullptr) << at << ": and holds nothing";
      EXPECT_EQ(line->textField, nullptr) << at << ": destroyed";
    }
  }
}

}  // namespace
