// Menu characters: reading their files (checked fields, the fallbacks to
// the default character), switching, hiding, and what each field does to
// the sprite.

#include "tempra/objects/MenuCharacter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "tempra/Paths.h"
#include "tempra/objects/ObjectsFixture.h"

namespace objects_test {
namespace {

using runtime::make;
using tempra::objects::MenuCharacter;
using tempra::objects::MenuCharacterFile;
using LogStyle = flixel::system::debug::log::LogStyle;

// Only the parser is tested, on plain text, so no game fixture is needed. The image and the idle
// animation must be strings or the whole file is refused. Any other listed field of the wrong type
// is treated as if it were absent.
TEST(MenuCharacterFile, ReadsCheckedFields) {
  struct Case {
    const char* json;
    bool reads;
    // The defaults are what a file with only the two required fields reads as, so a row names just
    // what differs.
    const char* confirm = nullptr;
    bool flipX = false;
    std::optional<double> scale = std::nullopt;
    double px = 0, py = 0;
  };
  // Nothing is converted: a scale of "2" is no scale and a flipX of 1 is false. Positions are read
  // entry by entry, so [7] gives (7, 0), and [null,"2",9] gives (0, 0) with the third entry
  // ignored.
  const Case cases[] = {
      {R"({"image":"bf","idle_anim":"i","confirm_anim":"c","flipX":true,"scale":1.5,"position":[4,-6]})", true, "c",
       true, 1.5, 4, -6},
      {R"({"image":"bf","idle_anim":"i"})", true},
      {R"({"image":"bf","idle_anim":"i","confirm_anim":null,"flipX":"true","scale":"2","position":"x"})", true},
      {R"({"image":"bf","idle_anim":"i","flipX":1,"scale":1,"position":[7]})", true, nullptr, false, 1.0, 7, 0},
      {R"({"image":"bf","idle_anim":"i","confirm_anim":3,"position":[null,"2",9]})", true, nullptr, false, {}, 0, 0},
      {R"({"idle_anim":"i"})", false},
      {R"({"image":"bf"})", false},
      {R"({"image":5,"idle_anim":"i"})", false},
      {R"(["bf"])", false},
      {"not json", false},
      {"", false},
      {R"({"image":"bf","idle_anim":"i")", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto file = MenuCharacterFile::parse(c.json);
    // This stops the test on a mismatch, before the checks below read a file that may not be
    // there.
    ASSERT_EQ(file.has_value(), c.reads);
    if (!file) continue;
    EXPECT_EQ(file->image, "bf");
    EXPECT_EQ(file->idle_anim, "i");
    // A null pointer in the table stands for an absent animation.
    EXPECT_EQ(file->confirm_anim, c.confirm ? std::optional<std::string>(c.confirm) : std::nullopt);
    EXPECT_EQ(file->flipX, c.flipX);
    EXPECT_EQ(file->scale, c.scale);
    EXPECT_EQ(file->position[0], c.px);
    EXPECT_EQ(file->position[1], c.py);
  }
}

class MenuCharacterTest : public ObjectsTest {
 protected:
  void SetUp() override {
    ObjectsTest::SetUp();
    // An atlas of 60 x 80 frames: three of "idle", two of "hey".
    writePng("assets/shared/images/menucharacters/figure.png", 60, 80);
    write("assets/shared/images/menucharacters/figure.xml",
          sparrow({{"idle", 60, 80, 3}, {"hey", 60, 80, 2}}, "figure.png"));
    // The default character has a confirm animation. Files meant to fall back never supply one, so
    // hasConfirmAnimation being true tells a test that this file was used.
    character("bf", R"({"image":"figure","idle_anim":"idle","confirm_anim":"hey","scale":1,"position":[0,0],"flipX":false})");
    // The returned handle is kept because the same function is needed to take the listener off
    // again.
    listeners_.push_back(LogStyle::ERROR()->onLog.add(
        [this](runtime::Dynamic data, runtime::Dynamic) { errors.push_back(data.toString()); }));
  }
  void TearDown() override {
    // The listener captures this fixture and the log style is shared, so it must be removed before
    // the fixture goes away.
    LogStyle::ERROR()->onLog.remove(listeners_[0]);
    ObjectsTest::TearDown();
  }
  // The last argument chooses the root folder, which lets a test put the same character into a mod
  // and into the shared assets.
  void character(const std::string& name, const std::string& json, const std::string& under = "assets/shared/") {
    write(under + "images/menucharacters/" + name + ".json", json);
  }
  static std::string playing(const MenuCharacter& c) {
    auto name = c.animation->get_name();
    return name ? *name : "";
  }
  bool warned(const std::string& part) const {
    // Part of a message is enough, so the tests do not depend on its full wording.
    for (const auto& w : warnings)
      if (w.find(part) != std::string::npos) return true;
    return false;
  }

  // Kept apart from the warnings, because a fallback that works is only a warning while a failed
  // default is an error.
  std::vector<std::string> errors;

 private:
  std::vector<runtime::Ref<runtime::Function>> listeners_;
};

// An empty name and a null one mean different things. Empty hides the sprite and drops its confirm
// animation, while null loads the default character and shows the sprite again.
TEST_F(MenuCharacterTest, AnEmptyNameHidesAndANameShowsAgain) {
  auto figure = make<MenuCharacter>(100);
  EXPECT_EQ(figure->x, 100);
  EXPECT_EQ(figure->y, 0);
  EXPECT_EQ(figure->character, "bf");
  EXPECT_TRUE(figure->visible);
  EXPECT_EQ(playing(*figure), "idle");
  EXPECT_TRUE(figure->hasConfirmAnimation);
  figure->changeCharacter(std::string(""));
  EXPECT_FALSE(figure->visible);
  EXPECT_EQ(figure->character, "");
  EXPECT_FALSE(figure->hasConfirmAnimation);
  figure->changeCharacter(std::nullopt);  // null is the default character
  EXPECT_TRUE(figure->visible);
  EXPECT_EQ(figure->character, "bf");
  EXPECT_EQ(playing(*figure), "idle");
}

TEST_F(MenuCharacterTest, TheSameNameTwiceReadsNothingAgain) {
  character("pico", R"({"image":"figure","idle_anim":"idle","flipX":false,"scale":1})");
  auto figure = make<MenuCharacter>(0, std::string("pico"));
  // The file changes on disk while the figure already shows this name. Since flipX stays false
  // after the next call, that call returned without reading.
  character("pico", R"({"image":"figure","idle_anim":"idle","flipX":true,"scale":1})");
  figure->changeCharacter(std::string("pico"));
  EXPECT_FALSE(figure->flipX);
  figure->changeCharacter(std::string("bf"));
  figure->changeCharacter(std::string("pico"));
  EXPECT_TRUE(figure->flipX) << "another name in between reads it again";
}

// Each row is a whole character file and the sprite it must produce, from the parsed fields
// through to the animations and the hitbox.
TEST_F(MenuCharacterTest, EachFieldShapesTheSprite) {
  struct Case {
    const char* json;
    bool confirm;
    bool flipX;
    double scale;
    double width;  // of the hitbox
    double ox, oy;
  };
  // A confirm animation that equals the idle one, or whose prefix is not in the atlas, is not
  // registered. Scale multiplies the frame width of 60, so 1.5 gives a hitbox of 90.
  const Case cases[] = {
      {R"({"image":"figure","idle_anim":"idle","confirm_anim":"hey","scale":1,"position":[5,-7]})", true, false, 1, 60, 5, -7},
      {R"({"image":"figure","idle_anim":"idle","confirm_anim":"idle","scale":1})", false, false, 1, 60, 0, 0},
      {R"({"image":"figure","idle_anim":"idle","confirm_anim":"wave","scale":1})", false, false, 1, 60, 0, 0},
      {R"({"image":"figure","idle_anim":"idle","scale":1.5,"position":[3]})", false, false, 1.5, 90, 3, 0},
      {R"({"image":"figure","idle_anim":"idle"})", false, false, 0, 0, 0, 0},  // no scale scales to nothing
      {R"({"image":"figure","idle_anim":"idle","scale":1,"flipX":"true"})", false, false, 1, 60, 0, 0},
      {R"({"image":"figure","idle_anim":"idle","scale":1,"flipX":true})", false, true, 1, 60, 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new name for each case, so that each figure reads the file just written.
    const std::string name = "case" + std::to_string(n++);
    character(name, c.json);
    auto figure = make<MenuCharacter>(0, name);
    EXPECT_TRUE(figure->visible);
    EXPECT_EQ(figure->hasConfirmAnimation, c.confirm);
    EXPECT_EQ(figure->animation->exists("confirm"), c.confirm);
    EXPECT_EQ(figure->flipX, c.flipX);
    EXPECT_EQ(figure->scale->x, c.scale);
    EXPECT_EQ(figure->scale->y, c.scale);
    EXPECT_DOUBLE_EQ(figure->get_width(), c.width);
    // The offset is exactly the file's position. With a scale of 1.5 the hitbox update alone would
    // leave -15 across, so the position has to be applied after it.
    EXPECT_EQ(figure->offset->x, c.ox);
    EXPECT_EQ(figure->offset->y, c.oy);
    ASSERT_NE(figure->animation->get_curAnim(), nullptr);
    EXPECT_EQ(playing(*figure), "idle");
    // Idle repeats for as long as the figure is shown, while confirm plays once.
    EXPECT_TRUE(figure->animation->get_curAnim()->looped);
    if (c.confirm) {
      EXPECT_FALSE(figure->animation->getByName("confirm")->looped);
    }
  }
}

// The two files with the same name differ only in flipX, which tells where the figure was read
// from. A name found in neither place takes the default file.
TEST_F(MenuCharacterTest, FilesAreFoundInTheModsFirstThenTheSharedAssetsThenTheDefault) {
  character("pico", R"({"image":"figure","idle_anim":"idle","scale":1,"flipX":true})", "content/mymod/");
  character("pico", R"({"image":"figure","idle_anim":"idle","scale":1})");
  tempra::Paths::currentModDirectory = "mymod";
  auto modded = make<MenuCharacter>(0, std::string("pico"));
  EXPECT_TRUE(modded->flipX);
  tempra::Paths::currentModDirectory.clear();
  auto shared = make<MenuCharacter>(0, std::string("pico"));
  EXPECT_FALSE(shared->flipX);
  auto missing = make<MenuCharacter>(0, std::string("nobody"));
  // The figure keeps the name it was asked for, although it looks like the default one.
  EXPECT_EQ(missing->character, "nobody");
  EXPECT_TRUE(missing->visible);
  EXPECT_TRUE(missing->hasConfirmAnimation) << "the default character's file";
  // A file that does not exist is an ordinary fallback and logs nothing, unlike one that exists
  // and cannot be read.
  EXPECT_TRUE(warnings.empty());
}

TEST_F(MenuCharacterTest, AFileThatDoesNotReadFallsBackToTheDefaultOne) {
  // Four ways to fail: broken syntax, no image, no idle animation, and valid JSON that is not an
  // object.
  const char* broken[] = {"{oops", R"({"idle_anim":"idle"})", R"({"image":"figure"})", "[1,2]"};
  int n = 0;
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    const std::string name = "broken" + std::to_string(n++);
    character(name, text);
    // Cleared for each case, so a warning from the one before cannot satisfy the check.
    warnings.clear();
    auto figure = make<MenuCharacter>(0, name);
    EXPECT_TRUE(figure->visible);
    EXPECT_EQ(figure->character, name);
    EXPECT_TRUE(figure->hasConfirmAnimation) << "the default character's file";
    EXPECT_TRUE(warned("assets/shared/images/menucharacters/" + name + ".json")) << "its path is logged";
  }
  // The default file could be read each time, so nothing went as far as an error.
  EXPECT_TRUE(errors.empty());
}

TEST_F(MenuCharacterTest, WhenTheDefaultFileFailsTooTheSpriteHides) {
  // This overwrites the good default written in SetUp, leaving nothing to fall back on.
  character("bf", "not json");
  character("broken", "{");
  // Three ways to the same end: the default asked for directly, a broken file that falls back to
  // it, and a missing file that does too.
  for (const char* name : {"bf", "broken", "nobody"}) {
    SCOPED_TRACE(name);
    errors.clear();
    auto figure = make<MenuCharacter>(0, std::string(name));
    EXPECT_FALSE(figure->visible);
    EXPECT_EQ(figure->character, name);
    EXPECT_FALSE(figure->hasConfirmAnimation);
    // Exactly one error for each figure, even where two files failed on the way.
    EXPECT_EQ(errors.size(), 1u);
  }
}

}  // namespace
}  // namespace objects_test
