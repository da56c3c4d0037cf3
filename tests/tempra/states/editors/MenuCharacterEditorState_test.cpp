/*
 * Runs the menu character editor in a game and checks that its three views of a character agree:
 * the characterFile value, the controls, and the sprite in the selected slot. Input comes as key
 * codes, clicks on the controls, or files passed through scripted dialogs, where saved() and
 * load() do a whole round trip. The fixture opens a new editor for each test, on slot 0 with the
 * default character. Later tests feed it incomplete, mistyped or out-of-range files, which must be
 * previewed with defaults yet saved as they came.
 */
#include "tempra/states/editors/MenuCharacterEditorState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "platform/app/Stage.h"
#include "platform/files/ScriptedPresenter.h"
#include "platform/input/TextEvent.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "tempra/Paths.h"
#include "tempra/backend/Init.h"
#include "tempra/objects/MenuCharacter.h"
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/MenuCharacterEditorContent.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using runtime::Dynamic;
using tempra::Paths;
using tempra::objects::MenuCharacter;
using tempra::states::editors::MenuCharacterEditorState;

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kShift = 16, kSpace = 32, kEnter = 13, kEscape = 27;

// A file that cannot be opened gives an empty string, not an error, so callers that need content
// check for it.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the editor by its class name with the built images and fonts in place, and gives the
// tests short ways to press, save and load.
class MenuCharacterEditorTest : public game_test::MenuCharacterEditorContent {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    addEditorContent();
    // The folder in which the scripted dialogs pick files for load() and saved().
    mkdir("picked");
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::fromType(
        runtime::Registry::findClass("tempra.states.editors.MenuCharacterEditorState")));
    frame();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use editor()
    // without a null check.
    ASSERT_NE(editor(), nullptr);
  }
  void TearDown() override {
    // Open dialogs are cancelled while the editor still lives, and the frame lets it take that in
    // before the game is torn down.
    dialogs->cancelAll();
    frame();
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    Paths::currentModDirectory.clear();
    ScreenGameTest::TearDown();
  }
  MenuCharacterEditorState* editor() const { return dynamic_cast<MenuCharacterEditorState*>(state()); }
  // Slots run from left to right: 0 the opponent, 1 the boyfriend, 2 the girlfriend. The numbers
  // are the same as curTypeSelected.
  MenuCharacter* slot(int i) const {
    return dynamic_cast<MenuCharacter*>(editor()->grpWeekCharacters->members.at(size_t(i)).get());
  }
  static std::string frameName(MenuCharacter* sprite) {
    // Empty when no atlas frame is shown, so a prefix check on it fails instead of reading through
    // null.
    return sprite->frame && sprite->frame->name ? *sprite->frame->name : std::string();
  }
  Dynamic fileMember(const char* name) const {
    return runtime::Reflect::field(editor()->characterFile, runtime::Symbol(name));
  }
  // The whole character as one string, handy for showing that an action changed nothing.
  std::string compact() const { return runtime::json::stringify(editor()->characterFile); }
  void press(std::initializer_list<int> keys) {
    // All keys go down before the frame runs, so the editor sees them together, as Shift with an
    // arrow needs. They are released in a frame of their own.
    for (int key : keys) keyDown(key);
    frame();
    for (int key : keys) keyUp(key);
    frame();
  }
  // Saves through the scripted dialog; the text written.
  std::string saved(const std::string& name = "out.json") {
    // The order matters: the save opens the request, choose() answers it, and the frame passes
    // before the file is read back.
    editor()->saveCharacter();
    dialogs->choose(root + "/picked", name);
    frame();
    return readAll(root + "/picked/" + name);
  }
  void load(const std::string& name, const std::string& text) {
    // The file has to exist before the dialog picks it.
    write("picked/" + name, text);
    editor()->loadCharacter();
    dialogs->choose(root + "/picked", name);
    frame();
  }

  // As a member it is in place before SetUp starts the editor and stays until after TearDown.
  testsupport::ScriptedDialogs dialogs;
};

TEST_F(MenuCharacterEditorTest, OpensOnTheOpponentSlotWithTheNewCharacter) {
  MenuCharacterEditorState* e = editor();
  // The slots sit at quarters of the width less 150. At a width of 1280 that is 320 - 150 = 170,
  // 640 - 150 = 490 and 960 - 150 = 810.
  const double xs[] = {170, 490, 810};
  const char* shown[] = {"dad", "bf", "gf"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(slot(i)->x, xs[i]) << i;
    EXPECT_EQ(slot(i)->y, 70) << i;
    EXPECT_EQ(slot(i)->character, std::optional<std::string>(shown[i])) << i;
    EXPECT_DOUBLE_EQ(slot(i)->alpha, i == 0 ? 1 : 0.2) << i;
  }
  // rfind with position 0 can match only at the start, so a result of 0 means the frame name
  // begins with this text. The frame number after it is left open.
  EXPECT_EQ(frameName(slot(0)).rfind("M Dad Idle", 0), 0u) << frameName(slot(0));
  EXPECT_EQ(e->txtOffsets->text, "[0,0]");
  EXPECT_TRUE(e->opponentCheckbox->checked);
  EXPECT_FALSE(e->boyfriendCheckbox->checked);
  EXPECT_FALSE(e->confirmInputText->visible);
  EXPECT_EQ(e->UI_typebox->x, 100);
  EXPECT_EQ(e->UI_typebox->y, FlxG::height - e->UI_typebox->get_height() - 50);
  EXPECT_EQ(e->UI_mainbox->x, FlxG::width - 240 - 100);
  EXPECT_EQ(e->imageInputText->text, "Menu_Dad");
  EXPECT_EQ(e->scaleStepper->value, 1);
  // The help text is found among the members by its words. The flag is needed because the loop
  // alone would pass without finding it.
  bool help = false;
  for (const auto& m : e->members)
    if (auto* t = dynamic_cast<flixel::text::FlxText*>(m.get()); t && t->text.find("\"Start Press\"") != std::string::npos) {
      help = true;
      EXPECT_EQ(t->y, 540);
      // Both searches must land on the same spot: the first CRLF is the one followed by three tabs
      // and a line feed.
      EXPECT_EQ(t->text.find("\r\n\t\t\t\n"), t->text.find("\r\n"));
    }
  EXPECT_TRUE(help);
}

TEST_F(MenuCharacterEditorTest, TheTypeBoxesMoveTheCharacterBetweenSlots) {
  MenuCharacterEditorState* e = editor();
  // The edited character moves to the chosen slot, and the slot it leaves goes back to its own
  // character, dimmed to 0.2.
  e->girlfriendCheckbox->click();
  EXPECT_EQ(e->curTypeSelected, 2);
  EXPECT_TRUE(e->girlfriendCheckbox->checked);
  EXPECT_FALSE(e->opponentCheckbox->checked);
  EXPECT_EQ(slot(2)->x, FlxG::width * 0.75 - 150);
  EXPECT_DOUBLE_EQ(slot(2)->alpha, 1);
  EXPECT_EQ(frameName(slot(2)).rfind("M Dad Idle", 0), 0u);
  // Only the boyfriend slot has a confirm animation, so its input field and label are hidden for
  // the other two.
  EXPECT_FALSE(slot(2)->animation->exists("confirm"));
  EXPECT_FALSE(e->confirmInputText->visible);
  EXPECT_FALSE(e->confirmDescText->visible);
  EXPECT_DOUBLE_EQ(slot(0)->alpha, 0.2);
  EXPECT_EQ(slot(0)->character, std::optional<std::string>("dad"));

  e->boyfriendCheckbox->click();
  EXPECT_TRUE(e->confirmInputText->visible);
  ASSERT_TRUE(slot(1)->animation->exists("confirm"));
  flixel::animation::FlxAnimation* confirm = slot(1)->animation->getByName("confirm");
  EXPECT_EQ(confirm->get_frameRate(), 24);
  EXPECT_FALSE(confirm->looped);
  // The three boxes act as a radio group: one is on at any time, and a click on it cannot switch
  // it off.
  e->boyfriendCheckbox->click();
  EXPECT_TRUE(e->boyfriendCheckbox->checked) << "a checked box clicked stays checked";
}

TEST_F(MenuCharacterEditorTest, SpacePlaysTheConfirmOnceOnlyForTheBoyfriend) {
  MenuCharacterEditorState* e = editor();
  tap(kSpace);
  EXPECT_EQ(*slot(0)->animation->get_curAnim()->name, "idle") << "the opponent has no confirm";
  e->boyfriendCheckbox->click();
  tap(kSpace);
  EXPECT_EQ(*slot(1)->animation->get_curAnim()->name, "confirm");
  // Thirty frames must be enough for the unlooped confirm to end, after which the idle takes over
  // again.
  frames(30);
  EXPECT_EQ(*slot(1)->animation->get_curAnim()->name, "idle");
}

TEST_F(MenuCharacterEditorTest, ArrowsMoveTheOffsetAndAFocusedFieldTakesTheKeys) {
  MenuCharacterEditorState* e = editor();
  // The value is a sprite offset, so left raises x and up raises y. The steps run [0,0], [1,0],
  // then with Shift [11,0], then right and up together [10,1], then two downs [10,-1].
  tap(kLeft);
  EXPECT_EQ(fileMember("position").toString(), "[1,0]");
  press({kShift, kLeft});
  EXPECT_EQ(fileMember("position").toString(), "[11,0]");
  press({kRight, kUp});
  EXPECT_EQ(fileMember("position").toString(), "[10,1]") << "each arrow once a frame";
  tap(kDown);
  tap(kDown);
  EXPECT_EQ(fileMember("position").toString(), "[10,-1]");
  EXPECT_EQ(e->txtOffsets->text, "[10,-1]");
  EXPECT_EQ(slot(0)->offset->x, 10);
  EXPECT_EQ(slot(0)->offset->y, -1);
  // The numbers stay integers in the file value and do not turn into floats.
  EXPECT_TRUE(fileMember("position").asArray()->get(0).isInt());

  // A known key to look for: the volume keys are emptied while a field has focus, so typing cannot
  // change the volume, and come back from this list afterwards.
  tempra::backend::Init::volumeUpKeys = {107};
  e->idleInputText->set_hasFocus(true);
  tap(kLeft);
  tap(kEscape);
  EXPECT_EQ(fileMember("position").toString(), "[10,-1]");
  EXPECT_EQ(editor(), e) << "Escape stays while typing";
  EXPECT_TRUE(FlxG::sound->volumeUpKeys.empty());
  // Enter gives up the focus, after which the arrows move the offset again.
  tap(kEnter);
  EXPECT_FALSE(e->idleInputText->get_hasFocus());
  tap(kLeft);
  EXPECT_EQ(fileMember("position").toString(), "[11,-1]");
  EXPECT_EQ(FlxG::sound->volumeUpKeys, std::vector<int32_t>{107});
}

TEST_F(MenuCharacterEditorTest, EscapeLeavesForTheHubWithTheMenuMusic) {
  tap(kEscape);
  // Leaving can take a while, so the loop runs until the editor is gone, for 200 frames at most.
  for (int i = 0; i < 200 && editor(); ++i) frame();
  EXPECT_NE(dynamic_cast<tempra::states::editors::MasterEditorMenu*>(state()), nullptr);
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_EQ(FlxG::sound->music->data(), Paths::music("menuTheme")->data);
}

TEST_F(MenuCharacterEditorTest, TypedNamesChangeTheFileAtOnceAndTheSpriteAtTheNextReload) {
  MenuCharacterEditorState* e = editor();
  e->imageInputText->set_hasFocus(true);
  for (int i = 0; i < 8; ++i) tap(8);  // Backspace the "Menu_Dad"
  platform::input::TextEvent typed;
  typed.text = "bf";
  // Characters reach the field as a text event of the stage, while Backspace above goes in as a
  // key code.
  platform::app::Stage::current().textInput.dispatch(typed);
  frame();
  EXPECT_EQ(fileMember("image").toString(), "bf");
  EXPECT_EQ(frameName(slot(0)).rfind("M Dad Idle", 0), 0u) << "not reloaded yet";
  tap(kEnter);
  // Typing changes only the file value; the atlas is read again here, and the sprite then shows
  // frames of the new image.
  e->reloadSelectedCharacter();
  EXPECT_EQ(frameName(slot(0)).rfind("bf ", 0), 0u) << "the atlas is bf's now";

  e->flipXCheckbox->click();
  EXPECT_TRUE(slot(0)->flipX);
  EXPECT_TRUE(fileMember("flipX").asBool());

  // One step is 0.05, so 1 becomes 1.05 in the file and on the sprite at once.
  e->scaleStepper->step(1);
  EXPECT_DOUBLE_EQ(fileMember("scale").asFloat(), 1.05);
  EXPECT_DOUBLE_EQ(slot(0)->scale->x, 1.05);
  // The stepper's upper limit is 30, so 100 is cut down to it.
  e->scaleStepper->set_value(100);
  EXPECT_EQ(e->scaleStepper->value, 30);
}

TEST_F(MenuCharacterEditorTest, TheDefaultFileNameComesFromTheImageField) {
  struct Case {
    const char* image;
    const char* name;
  };
  // The part up to the underscore goes, spaces go and the rest is lowered: "Menu_Big Boss" gives
  // "Big Boss", then "bigboss". Without an underscore the whole text is kept, and an empty field
  // leaves just the extension.
  for (const Case& c : {Case{"Menu_Dad", "dad.json"}, Case{"gf", "gf.json"}, Case{"Abc", "abc.json"},
                        Case{"Menu_Big Boss", "bigboss.json"}, Case{"", ".json"}, Case{"  a_B c ", "bc.json"}}) {
    SCOPED_TRACE(c.image);
    EXPECT_EQ(MenuCharacterEditorState::defaultFileName(c.image), c.name);
    editor()->imageInputText->set_text(std::string(c.image));
    editor()->saveCharacter();
    // Fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(dialogs->requests.empty());
    EXPECT_EQ(dialogs->requests.back().defaultName, c.name);
    // The request is closed before the next case makes the editor save again.
    dialogs->cancel();
    frame();
  }
}

TEST_F(MenuCharacterEditorTest, ANewCharacterSavesItsSixMembers) {
  // Compared as raw text, so the order of the members, the tabs and the scale written as 1 without
  // a fraction are all part of the check. The confirm animation starts out as the idle one.
  EXPECT_EQ(saved(),
            "{\n\t\"image\": \"Menu_Dad\",\n\t\"scale\": 1,\n\t\"position\": [\n\t\t0,\n\t\t0\n\t],\n"
            "\t\"idle_anim\": \"M Dad Idle\",\n\t\"confirm_anim\": \"M Dad Idle\",\n\t\"flipX\": false\n}");
}

TEST_F(MenuCharacterEditorTest, OnlyAFileWithBothAnimationsIsLoaded) {
  const std::string before = compact();
  // The file lacks confirm_anim, and in the next one it is null. Both count as missing, and the
  // character being edited must stay untouched.
  load("half.json", R"({"image": "bf", "idle_anim": "bf idle"})");
  EXPECT_EQ(compact(), before);
  load("nulls.json", R"({"image": "bf", "idle_anim": "bf idle", "confirm_anim": null})");
  EXPECT_EQ(compact(), before);
  EXPECT_TRUE(traces.empty() || traces.back().find("Successfully") == std::string::npos);
}

TEST_F(MenuCharacterEditorTest, ALoadedFileFillsTheControlsKeepsTheSlotAndWritesItsExtrasBack) {
  MenuCharacterEditorState* e = editor();
  // Another slot than the starting one, so that keeping it through the load can be seen.
  e->boyfriendCheckbox->click();
  const std::string text = R"({"extra": {"a": [1, "x"]}, "image": "bf", "scale": 0.5, "position": [3, -4],)"
                           R"( "idle_anim": "bf idle", "confirm_anim": "bf confirm", "flipX": true})";
  load("abc.json", text);
  EXPECT_EQ(traces.back(), "Successfully loaded file: abc");
  EXPECT_EQ(e->curTypeSelected, 1);
  EXPECT_EQ(e->imageInputText->text, "bf");
  EXPECT_EQ(e->idleInputText->text, "bf idle");
  EXPECT_EQ(e->confirmInputText->text, "bf confirm");
  EXPECT_EQ(e->scaleStepper->value, 0.5);
  EXPECT_EQ(e->txtOffsets->text, "[3,-4]");
  EXPECT_EQ(slot(1)->offset->x, 3);
  EXPECT_TRUE(slot(1)->flipX);
  // The file's flipX reaches the sprite and the saved text, while the checkbox is not updated by a
  // load.
  EXPECT_FALSE(e->flipXCheckbox->checked) << "the box keeps its state";
  EXPECT_EQ(frameName(slot(1)).rfind("bf idle", 0), 0u);
  // Both sides are parsed and printed again, so differences in spacing do not count, but the
  // unknown "extra" member has to survive.
  EXPECT_EQ(runtime::json::stringify(runtime::json::parse(saved())), runtime::json::stringify(runtime::json::parse(text)));
}

TEST_F(MenuCharacterEditorTest, TheBundledCharactersComeBackUnchanged) {
  for (const char* name : {"bf", "dad", "gf"}) {
    SCOPED_TRACE(name);
    const std::string text = readAll(fs::path(ZINDLE_BUILD_DIR) / "assets/shared/images/menucharacters" /
                                     (std::string(name) + ".json"));
    ASSERT_FALSE(text.empty());
    load(std::string(name) + ".json", text);
    // Saved under a new name, so what is read back was written by the save and is not the input
    // file.
    EXPECT_EQ(runtime::json::stringify(runtime::json::parse(saved(std::string("again-") + name + ".json"))),
              runtime::json::stringify(runtime::json::parse(text)));
  }
}

// Members a file lacks or gives in another kind are shown as defaults and
// written back as they were until a control writes them.
TEST_F(MenuCharacterEditorTest, OddMembersArePreviewedAsDefaultsAndKeptAsTheyWere) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Every case has both animation members and none of them is null, so all of them load, even
  // where the value is a number or a list.
  const Case cases[] = {
      {"none", R"({"idle_anim": "M Dad Idle", "confirm_anim": "x"})"},
      {"other kinds", R"({"image": 5, "scale": "big", "position": "here", "idle_anim": 1, "confirm_anim": [], "flipX": "yes"})"},
      {"a short position", R"({"image": "Menu_Dad", "position": [7], "idle_anim": "M Dad Idle", "confirm_anim": "x"})"},
      {"a huge scale", R"({"image": "Menu_Dad", "scale": 1e300, "idle_anim": "M Dad Idle", "confirm_anim": "x"})"},
      {"an image outside the folder", R"({"image": "../menucharacters/Menu_Dad", "idle_anim": "M Dad Idle", "confirm_anim": "x"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("odd.json", c.text);
    EXPECT_EQ(editor()->txtOffsets->text.front(), '[');
    // The scale shown is limited to 30, while the 1e300 of the file is still written back by the
    // save below.
    EXPECT_LE(slot(0)->scale->x, 30);
    if (c.name == std::string("an image outside the folder")) {
      EXPECT_EQ(frameName(slot(0)), "") << "no atlas was read";
    }
    EXPECT_EQ(runtime::json::stringify(runtime::json::parse(saved())), runtime::json::stringify(runtime::json::parse(c.text)));
  }
  // An arrow writes the position it shows.
  tap(kLeft);
  // The last case gave no position, so the arrow starts from the default [0,0].
  EXPECT_EQ(fileMember("position").toString(), "[1,0]");
}

}  // namespace

namespace {

// A character saved into a mod's menu character folder is what the story
// menu's sprite then shows for that name.
TEST_F(MenuCharacterEditorTest, ASavedCharacterShowsThroughTheStoryMenuSprite) {
  MenuCharacterEditorState* e = editor();
  tap(kLeft);
  tap(kLeft);
  e->flipXCheckbox->click();
  // The target folder must exist before the dialog picks it.
  mkdir("content/testmod/images/menucharacters");
  e->saveCharacter();
  dialogs->choose(root + "/content/testmod/images/menucharacters", "mine.json");
  frame();
  // The sprite looks its character up by name, and "mine" exists only in this mod, so the mod has
  // to be current before the sprite is made.
  Paths::currentModDirectory = "testmod";
  auto sprite = runtime::make<MenuCharacter>(0, std::string("mine"));
  EXPECT_TRUE(sprite->visible);
  EXPECT_EQ(frameName(sprite.get()).rfind("M Dad Idle", 0), 0u);
  EXPECT_TRUE(sprite->flipX);
  // Two presses of left, one pixel each.
  EXPECT_EQ(sprite->offset->x, 2);
}

}  // namespace

namespace {

// A script that left a number where the character should be: the keys,
// a reload and a save change nothing and the editor stays on screen.
TEST_F(MenuCharacterEditorTest, ACharacterThatIsNoObjectLeavesTheEditorStanding) {
  MenuCharacterEditorState* e = editor();
  // Not an object, so it has no members to read or write.
  e->characterFile = Dynamic(5);
  tap(kLeft);
  tap(kDown);
  e->reloadSelectedCharacter();
  // The save prints the value as it is, and the 5 shows that neither the arrows nor the reload
  // replaced it.
  EXPECT_EQ(saved("five.json"), "5");
  EXPECT_EQ(editor(), e);
  EXPECT_EQ(e->txtOffsets->text, "[0,0]");
  EXPECT_TRUE(shownReport().empty());
}

}  // namespace

namespace {

// A file may give offsets no whole number holds: an arrow moves from the
// nearest end of the 32-bit range and stays there, never wrapping round to
// the other side.
TEST_F(MenuCharacterEditorTest, ArrowsOnAnOffsetPastTheWholeNumberRangeStayAtItsEnds) {
  struct Case {
    const char* position;
    int key;
    const char* after;
  };
  // An arrow first makes both numbers whole, cutting the fraction and limiting them to the range,
  // then adds its step within that range. So 5.9 becomes 5 and then 6, 3e9 becomes 2147483647 and
  // stays there, and 2.7 becomes 2 although only x was moved.
  const Case cases[] = {
      {"[3e9, -3e9]", kLeft, "[2147483647,-2147483648]"},
      {"[2147483647, 0]", kLeft, "[2147483647,0]"},
      {"[0, -2147483648]", kDown, "[0,-2147483648]"},
      {"[-1e300, 2.7]", kRight, "[-2147483648,2]"},
      {"[5.9, 0]", kLeft, "[6,0]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    load("far.json",
         std::string(R"({"idle_anim": "M Dad Idle", "confirm_anim": "x", "position": )") + c.position + "}");
    // Fatal, because after a failed load the arrow would move the position left by the case
    // before.
    ASSERT_EQ(traces.back(), "Successfully loaded file: far");
    tap(c.key);
    EXPECT_EQ(fileMember("position").toString(), c.after);
    EXPECT_EQ(editor()->txtOffsets->text, c.after);
    EXPECT_TRUE(fileMember("position").asArray()->get(0).isInt());
  }
}

}  // namespace
