/*
 * Drives the dialogue portrait editor through its keys, buttons, fields and file dialogs, and
 * checks three things that have to agree: the portrait's JSON, the preview with its two ghost
 * sprites, and the controls. The fixture writes two atlases and opens the editor on a bundled
 * portrait. A test then swaps in JSON of its own with adopt, or through the dialog with load,
 * acts, runs frames and reads back with data, animations, compact or saved. Key presses and dialog
 * answers need a frame to run before their result is read.
 */
#include "tempra/states/editors/DialogueCharacterEditorState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/system/Clipboard.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"
#include "tempra/backend/Init.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/DialogueCharacter.h"
#include "tempra/states/editors/DialogueEditorsContent.h"
#include "tempra/states/editors/MasterEditorMenu.h"

namespace {

using flixel::FlxG;
using runtime::Dynamic;
using tempra::Paths;
using tempra::states::editors::DialogueCharacterEditorState;

constexpr int kA = 65, kD = 68, kS = 83, kW = 87, kE = 69, kQ = 81, kH = 72, kR = 82, kJ = 74, kI = 73,
              kL = 76, kK = 75, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kShift = 16, kSpace = 32,
              kEnter = 13, kEscape = 27, kV = 86;

// The prefix "w" gives "w talk" and "w idle", two of the animation names SetUp puts in the
// atlases. The strings go into the JSON unescaped, so a quote or backslash in them would break it.
std::string expression(const std::string& anim, const std::string& prefix) {
  return R"({"anim": ")" + anim + R"(", "loop_name": ")" + prefix +
         R"( talk", "loop_offsets": [0, 0], "idle_name": ")" + prefix + R"( idle", "idle_offsets": [0, 0]})";
}

// rest takes further key and value pairs without a closing comma, which is added here. Empty
// animations stand for one "talk" expression, so this cannot make a portrait with an empty list;
// tests that need one write the JSON out.
std::string portrait(const std::string& image, const std::string& side, const std::string& rest = {},
                     const std::string& animations = {}) {
  return R"({"image": ")" + image + R"(", "dialogue_pos": ")" + side +
         R"(", "scale": 1, "position": [0, 0], )" + (rest.empty() ? "" : rest + ", ") + R"("animations": [)" +
         (animations.empty() ? expression("talk", "w") : animations) + "]}";
}

class PortraitEditorTest : public game_test::DialogueEditorsContent {
 protected:
  void SetUp() override {
    DialogueEditorsContent::SetUp();
    // The atlas names carry the frame width, from which the placement numbers are worked out. Of
    // the two, only wide572 has the "x" animations, so tests that change an expression's prefixes
    // use it. The ASSERT at the end keeps a test body from running without an editor.
    writeAtlas("wide572", 572, {"w talk", "w idle", "x talk", "x idle"});
    writeAtlas("wide500", 500, {"w talk", "w idle"});
    open("tempra.states.editors.DialogueCharacterEditorState");
    ASSERT_NE(editor(), nullptr);
  }
  DialogueCharacterEditorState* editor() const {
    return dynamic_cast<DialogueCharacterEditorState*>(state());
  }
  Dynamic data(const char* key) const {
    return runtime::Reflect::field(editor()->character->jsonFile, runtime::Symbol(key));
  }
  // Dereferences asArray, so the key must hold an array by now. The reference is into the present
  // jsonFile: take it again after adopt, which replaces that object.
  runtime::Array& animations() const { return *data("animations").asArray(); }
  std::string compact() const { return runtime::json::stringify(editor()->character->jsonFile); }
  // Makes the portrait data `json`, as a load does without the dialog.
  void adopt(const std::string& json) {
    DialogueCharacterEditorState* e = editor();
    e->character->jsonFile = runtime::json::parse(json);
    e->reloadCharacter();
    e->reloadAnimationsDropDown();
    e->updateCharTypeBox();
  }
  void tab(const char* name) {
    editor()->UI_mainbox->set_selected_tab_id(name);
    frame();
  }
  std::string saved(const std::string& name = "out.json") {
    // saveCharacter opens the dialog, choose answers it and the frame lets the answer be handled;
    // after that the file is read back.
    editor()->saveCharacter();
    dialogs->choose(root + "/picked", name);
    frame();
    return readAll(root + "/picked/" + name);
  }
  void load(const std::string& name, const std::string& text) {
    write("picked/" + name, text);
    editor()->loadCharacter();
    dialogs->choose(root + "/picked", name);
    frame();
  }
  static std::string anim(tempra::objects::DialogueCharacter* c) {
    auto* current = c->animation->get_curAnim();
    return current && current->name ? *current->name : std::string("<none>");
  }
  flixel::ui::FlxButton* button(const char* caption) const {
    // Both tabs are searched, whichever is shown, and the first button with this caption wins;
    // null if neither has it.
    for (const char* group : {"Animations", "Character"})
      for (const auto& m : editor()->UI_mainbox->getTabGroup(group)->group->members)
        if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get()); b && b->get_text() == caption) return b;
    return nullptr;
  }
  void click(const char* caption) {
    flixel::ui::FlxButton* b = button(caption);
    ASSERT_NE(b, nullptr) << caption;
    // Fires the button's release signal directly, with no mouse, so it works on a tab that is not
    // shown. The ASSERT above returns from this helper alone; the calling test goes on.
    b->onUp->fire();
  }
};

TEST_F(PortraitEditorTest, TheScreenHasTwoCamerasTwoPanelsAndTheTypedLine) {
  DialogueCharacterEditorState* e = editor();
  EXPECT_EQ(e->camGame->bgColor, 0xFF808080u);
  EXPECT_EQ(e->camOther->bgColor >> 24, 0u);
  EXPECT_EQ(FlxG::camera, e->camGame.get());
  const auto& defaults = FlxG::cameras->defaults;
  EXPECT_EQ(std::count(defaults.begin(), defaults.end(), e->camOther), 0) << "not a default camera";
  EXPECT_EQ(e->UI_typebox->get_width(), 120);
  EXPECT_EQ(e->UI_typebox->x, 900);
  EXPECT_EQ(e->UI_typebox->y, 490);
  EXPECT_EQ(e->UI_mainbox->get_width(), 200);
  EXPECT_EQ(e->UI_mainbox->x, 1020);
  EXPECT_EQ(e->UI_mainbox->y, 420);
  EXPECT_EQ(e->UI_mainbox->get_selected_tab_id(), "Character");
  EXPECT_EQ(e->lastTab, std::optional<std::string>("Character"));
  EXPECT_EQ(e->tipText->text, DialogueCharacterEditorState::TIP_TEXT_MAIN);
  EXPECT_EQ(DialogueCharacterEditorState::TIP_TEXT_MAIN,
            "JKLI - Move camera (Hold Shift to move 4x faster)\r\n\t\nQ/E - Zoom out/in\r\n\t\nR - Reset "
            "Camera\r\n\t\n"
            "H - Toggle Speech Bubble\r\n\t\nSpace - Reset text");
  EXPECT_EQ(e->daText->text, "Lorem ipsum dolor sit amet");
  EXPECT_EQ(e->daText->x, 90);
  EXPECT_EQ(e->daText->y, 430);
  EXPECT_TRUE(e->rightCheckbox->checked) << "the bundled portrait stands right";
  EXPECT_FALSE(e->offsetLoopText->visible);
  EXPECT_EQ(e->animText->text, "Animation: talk (1 / 2) - Press W or S to scroll");
  // What zooming reaches: the preview, the panels and the expression line
  // are on the preview camera; the help and offset texts are not.
  for (flixel::FlxBasic* zoomed :
       std::initializer_list<flixel::FlxBasic*>{e->character.get(), e->box.get(), e->UI_typebox.get(),
                                                e->UI_mainbox.get(), e->animText.get(), e->ghostLoop.get()})
    EXPECT_EQ(zoomed->get_camera(), e->camGame.get());
  for (flixel::text::FlxText* fixed : {e->tipText.get(), e->offsetLoopText.get(), e->offsetIdleText.get()})
    EXPECT_EQ(fixed->get_camera(), e->camOther.get());
  keyDown(kQ);
  frames(5);
  keyUp(kQ);
  frame();
  EXPECT_LT(e->camGame->zoom, 1);
  EXPECT_EQ(e->camOther->zoom, 1);
}

TEST_F(PortraitEditorTest, ThePortraitIsPlacedBySideShiftAndScale) {
  struct Case {
    const char* name;
    std::string json;
    double x, y, width;
    bool flipped;
  };
  // A width is the frame width times 0.7 times the scale, cut to a whole number: 572 * 0.7 = 400.4
  // gives 400, and 500 * 0.7 * 2 gives 700. Centred, x is 640 less half of that, 440, and the
  // position is added on top: 440 + 25 = 465 and 60 - 10 = 50. A side that is not known is placed
  // like left but leaves the box unflipped.
  const Case cases[] = {
      {"center", portrait("wide572", "center"), 440, 60, 400, false},
      {"right", portrait("wide572", "right"), 780, 60, 400, false},
      {"left", portrait("wide572", "left"), -60, 60, 400, true},
      {"shifted",
       R"({"image": "wide572", "dialogue_pos": "center", "scale": 1, "position": [25, -10], "animations": []})",
       465, 50, 400, false},
      {"scaled",
       R"({"image": "wide500", "dialogue_pos": "left", "scale": 2, "position": [0, 0], "animations": []})",
       -60, 60, 700, true},
      {"unknown side", portrait("wide572", "top"), -60, 60, 400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    adopt(c.json);
    DialogueCharacterEditorState* e = editor();
    EXPECT_EQ(e->character->x, c.x);
    EXPECT_EQ(e->character->y, c.y);
    EXPECT_EQ(e->character->get_width(), c.width);
    EXPECT_EQ(e->box->flipX, c.flipped);
    // The box plays one animation for center and another for the other sides, the unknown one
    // included. The quotes in the search keep it to the whole value.
    const bool center = c.json.find("\"center\"") != std::string::npos;
    EXPECT_EQ(*e->box->animation->get_curAnim()->name, center ? "center" : "normal");
  }
}

TEST_F(PortraitEditorTest, TheTypeBoxesActAsOneChoice) {
  DialogueCharacterEditorState* e = editor();
  // The second click on left must leave it checked, where a plain check box would turn off. Right
  // is clicked last, so that is the side the data holds afterwards.
  for (auto* box :
       {e->leftCheckbox.get(), e->leftCheckbox.get(), e->centerCheckbox.get(), e->rightCheckbox.get()}) {
    box->click();
    EXPECT_TRUE(box->checked);
    EXPECT_EQ(
        int(e->leftCheckbox->checked) + int(e->centerCheckbox->checked) + int(e->rightCheckbox->checked), 1);
  }
  EXPECT_EQ(data("dialogue_pos").toString(), "right");
  e->leftCheckbox->click();
  EXPECT_EQ(data("dialogue_pos").toString(), "left");
  EXPECT_TRUE(e->box->flipX);
}

TEST_F(PortraitEditorTest, AddUpdateAndRemoveKeepTheExpressionList) {
  DialogueCharacterEditorState* e = editor();
  adopt(portrait("wide572", "left", {},
                 expression("talk", "w") + "," + expression("b", "w") + "," + expression("c", "w")));
  EXPECT_EQ(e->animText->text, "Animation: talk (1 / 3) - Press W or S to scroll");
  EXPECT_EQ(e->curSelectedAnim, std::optional<std::string>("talk"));
  EXPECT_EQ(e->animationArray, (std::vector<std::string>{"talk", "b", "c"}));

  // An existing name, typed with spaces round it, updates its prefixes;
  // the ghosts take them too.
  e->animationInputText->set_text(std::string(" talk "));
  e->loopInputText->set_text(std::string("x talk"));
  e->idleInputText->set_text(std::string("x idle"));
  click("Add/Update");
  EXPECT_EQ(animations().get_length(), 3);
  EXPECT_EQ(runtime::Reflect::field(animations().get(0), runtime::Symbol("loop_name")).toString(), "x talk");
  EXPECT_EQ(anim(e->ghostLoop.get()), "talk");
  EXPECT_EQ(e->ghostLoop->animation->get_curAnim()->frames->get(0).asInt(),
            e->ghostLoop->animation->getByName("talk")->frames->get(0).asInt());

  // A new one is appended with zero offsets, and the ghosts know it.
  e->animationInputText->set_text(std::string(" new "));
  click("Add/Update");
  ASSERT_EQ(animations().get_length(), 4);
  EXPECT_EQ(
      runtime::json::stringify(animations().get(3)),
      R"({"anim":"new","loop_name":"x talk","loop_offsets":[0,0],"idle_name":"x idle","idle_offsets":[0,0]})");
  EXPECT_TRUE(e->ghostLoop->dialogueAnimations->exists(Dynamic("new")));
  EXPECT_EQ(e->animationArray.back(), "new");
  e->animationInputText->set_text(std::string(""));
  click("Add/Update");
  ASSERT_EQ(animations().get_length(), 5);
  EXPECT_EQ(runtime::Reflect::field(animations().get(4), runtime::Symbol("anim")).toString(), "");

  const std::string before = compact();
  e->animationInputText->set_text(std::string("nobody"));
  click("Remove");
  EXPECT_EQ(compact(), before);
  EXPECT_EQ(e->animationInputText->text, "nobody") << "the fields stay";

  // Each removal clears the name field, which tells it from the failed one above. The five names
  // empty the list of five, and the dropdown's names then hold one empty string instead of
  // nothing.
  for (const char* name : {"", "new", "c", "b", "talk"}) {
    e->animationInputText->set_text(std::string(name));
    click("Remove");
    EXPECT_TRUE(e->animationInputText->text.empty());
  }
  EXPECT_EQ(animations().get_length(), 0);
  EXPECT_EQ(e->animationArray, std::vector<std::string>{""}) << "one empty row";
}

TEST_F(PortraitEditorTest, ChoosingAnExpressionInTheListShowsItOnTheGhostsAndInTheFields) {
  DialogueCharacterEditorState* e = editor();
  adopt(portrait(
      "wide572", "left", {},
      expression("talk", "w") + "," +
          R"({"anim": "b", "loop_name": "x talk", "loop_offsets": [3, 4], "idle_name": "x idle", "idle_offsets": [5, 6]})"));
  // The callback takes the row as text, so "1" is the second entry. The ghosts then play "b" and
  // "b-IDLE": the idle half of an expression goes by its name with that suffix.
  e->animationDropDown->callback->call(std::array{Dynamic("1")});
  EXPECT_EQ(e->curSelectedAnim, std::optional<std::string>("b"));
  EXPECT_EQ(anim(e->ghostLoop.get()), "b");
  EXPECT_EQ(anim(e->ghostIdle.get()), "b-IDLE");
  EXPECT_EQ(e->ghostIdle->offset->x, 5);
  EXPECT_EQ(e->offsetLoopText->text, "Loop: [3,4]");
  EXPECT_EQ(e->offsetIdleText->text, "Idle: [5,6]");
  EXPECT_EQ(e->animationInputText->text, "b");
  EXPECT_EQ(e->loopInputText->text, "x talk");
  EXPECT_EQ(e->idleInputText->text, "x idle");
  // Past the end, negative and not a number: the choice stays on "b" for the three of them.
  for (const char* id : {"7", "-1", "x"}) {
    e->animationDropDown->callback->call(std::array{Dynamic(id)});
    EXPECT_EQ(e->curSelectedAnim, std::optional<std::string>("b")) << id;
  }
}

TEST_F(PortraitEditorTest, TheImageFieldChangesTheDataAtOnceAndThePreviewOnReload) {
  DialogueCharacterEditorState* e = editor();
  e->imageInputText->set_text(std::string("wide572"));
  // The change event is sent by hand here, in place of real typing in the field.
  e->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(e->imageInputText), Dynamic(),
              nullptr);
  EXPECT_EQ(data("image").toString(), "wide572");
  EXPECT_EQ(e->character->frameWidth, 420) << "not reloaded yet";
  click("Reload Image");
  EXPECT_EQ(e->character->frameWidth, 572);
}

TEST_F(PortraitEditorTest, ClipboardAddDropsATypedVAndTheLineFeeds) {
  struct Case {
    const char* prefix;
    const char* clipboard;
    const char* result;
  };
  // A capital V at the end of the prefix is cut before the clipboard is added: "abcV" and a
  // clipboard of x, line feed, y give "abcxy". The last case has no final character to look at and
  // must still return an empty string.
  for (const Case& c : {Case{"abcV", "x\ny", "abcxy"}, Case{"abc", "x\ny", "abcxy"}, Case{"", "", ""}}) {
    SCOPED_TRACE(c.prefix);
    platform::system::Clipboard::setText(c.clipboard);
    EXPECT_EQ(editor()->ClipboardAdd(std::string(c.prefix)), c.result);
  }
}

TEST_F(PortraitEditorTest, TheKeysMoveTheViewTheOffsetsAndTheExpressions) {
  DialogueCharacterEditorState* e = editor();
  adopt(portrait("wide572", "left", {},
                 expression("talk", "w") + "," + expression("b", "x") + "," + expression("c", "w")));
  struct Case {
    const char* name;
    std::vector<int> keys;
    int curAnim;
  };
  // The cases are one chain, each starting where the last one ended: W from 0 wraps to 2, S from 2
  // wraps to 0, both keys together cancel out, and S goes to 1. The second frame, after the
  // release, makes the next press a new one. The text counts from 1, so index 2 reads (3 / 3).
  for (const Case& c : {Case{"W from 0", {kW}, 2}, Case{"S from 2", {kS}, 0}, Case{"W and S", {kW, kS}, 0},
                        Case{"S", {kS}, 1}}) {
    SCOPED_TRACE(c.name);
    for (int key : c.keys) keyDown(key);
    frame();
    for (int key : c.keys) keyUp(key);
    frame();
    EXPECT_EQ(e->curAnim, c.curAnim);
    EXPECT_NE(e->animText->text.find("(" + std::to_string(c.curAnim + 1) + " / 3)"), std::string::npos);
  }
  EXPECT_EQ(anim(e->character.get()).rfind("b", 0), 0u);

  // Panning: 300 pixels a second, 1200 with Shift; the portrait and the
  // box follow the group.
  const double x0 = e->character->x;
  keyDown(kJ);
  // Ten frames move 60 pixels at 300 a second, so they make 0.2 s; with Shift the same time gives
  // 1200 * 0.2 = 240. J raises x and K lowers y, since the content moves against the view.
  frames(10);
  keyUp(kJ);
  frame();
  EXPECT_NEAR(e->mainGroup->x, 60, 1e-9);
  EXPECT_NEAR(e->character->x, x0 + 60, 1e-9);
  EXPECT_NEAR(e->hudGroup->x, 60, 1e-9);
  keyDown(kShift);
  keyDown(kK);
  frames(10);
  keyUp(kK);
  keyUp(kShift);
  frame();
  EXPECT_NEAR(e->mainGroup->y, -240, 1e-9);

  // Zoom holds at its ends.
  keyDown(kQ);
  frames(200);
  keyUp(kQ);
  frame();
  EXPECT_EQ(e->camGame->zoom, 0.1);
  keyDown(kE);
  frames(200);
  keyUp(kE);
  frame();
  EXPECT_EQ(e->camGame->zoom, 1);

  // H hides the box and the line; R brings them back with the view.
  tap(kH);
  EXPECT_FALSE(e->hudGroup->visible);
  keyDown(kQ);
  frames(3);
  keyUp(kQ);
  tap(kR);
  EXPECT_TRUE(e->hudGroup->visible);
  EXPECT_EQ(e->camGame->zoom, 1);
  EXPECT_EQ(e->mainGroup->x, 0);
  EXPECT_EQ(e->mainGroup->y, 0);
}

TEST_F(PortraitEditorTest, TheAnimationsTabNudgesOffsetsAndCyclesTheGhosts) {
  DialogueCharacterEditorState* e = editor();
  adopt(portrait("wide572", "left", {}, expression("talk", "w") + "," + expression("b", "x")));
  tab("Animations");
  EXPECT_EQ(e->tipText->text, DialogueCharacterEditorState::TIP_TEXT_OFFSET);
  EXPECT_TRUE(e->offsetLoopText->visible);
  EXPECT_FALSE(e->animText->visible);
  EXPECT_DOUBLE_EQ(e->ghostLoop->alpha, 0.6);
  EXPECT_DOUBLE_EQ(e->mainGroup->alpha, 0);

  struct Case {
    const char* name;
    std::vector<int> keys;
    const char* loop;
    const char* idle;
  };
  // The steps add up from case to case. WASD moves the loop offsets and the arrows the idle ones,
  // by 1, or by 10 with Shift; right and down lower a value, left and up raise it, and opposite
  // keys cancel. So Shift+D gives -10 and A brings it to -9; Shift+Down gives -10 and Up brings it
  // to -9.
  const Case cases[] = {
      {"Shift+D", {kShift, kD}, "[-10,0]", "[0,0]"},
      {"A", {kA}, "[-9,0]", "[0,0]"},
      {"W and S", {kW, kS}, "[-9,0]", "[0,0]"},
      {"S", {kS}, "[-9,-1]", "[0,0]"},
      {"Left", {kLeft}, "[-9,-1]", "[1,0]"},
      {"Shift+Down", {kShift, kDown}, "[-9,-1]", "[1,-10]"},
      {"Right and Up", {kRight, kUp}, "[-9,-1]", "[0,-9]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int key : c.keys) keyDown(key);
    frame();
    for (int key : c.keys) keyUp(key);
    frame();
    const Dynamic entry = animations().get(0);
    EXPECT_EQ(runtime::Reflect::field(entry, runtime::Symbol("loop_offsets")).toString(), c.loop);
    EXPECT_EQ(runtime::Reflect::field(entry, runtime::Symbol("idle_offsets")).toString(), c.idle);
    EXPECT_EQ(e->offsetLoopText->text, std::string("Loop: ") + c.loop);
    EXPECT_EQ(e->offsetIdleText->text, std::string("Idle: ") + c.idle);
  }
  // A sprite draws at its place less its offset: the red ghost stands 9
  // to the right and 1 lower, the blue one 9 higher.
  EXPECT_EQ(e->ghostLoop->offset->x, -9);
  EXPECT_EQ(e->ghostLoop->offset->y, -1);
  EXPECT_EQ(e->ghostIdle->offset->y, -9);
  EXPECT_EQ(e->ghostLoop->x, e->character->x);

  struct Mode {
    bool loopVisible, idleVisible;
    double loopAlpha, idleAlpha;
  };
  // From both ghosts at index 0, H goes to idle alone (1), loop alone (2) and back to both (0),
  // which is (i + 1) % 3. A lone ghost is opaque, a pair is at 0.6. The alpha of a hidden ghost is
  // not checked, so its number in this table has no effect.
  const Mode modes[] = {{false, true, 1, 1}, {true, false, 1, 1}, {true, true, 0.6, 0.6}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    tap(kH);
    EXPECT_EQ(e->currentGhosts, (i + 1) % 3);
    EXPECT_EQ(e->ghostLoop->visible, modes[i].loopVisible);
    EXPECT_EQ(e->ghostIdle->visible, modes[i].idleVisible);
    if (modes[i].loopVisible) {
      EXPECT_DOUBLE_EQ(e->ghostLoop->alpha, modes[i].loopAlpha);
    }
    if (modes[i].idleVisible) {
      EXPECT_DOUBLE_EQ(e->ghostIdle->alpha, modes[i].idleAlpha);
    }
  }
  EXPECT_TRUE(e->hudGroup->visible) << "H in this tab leaves the box alone";

  tab("Character");
  EXPECT_EQ(e->tipText->text, DialogueCharacterEditorState::TIP_TEXT_MAIN);
  EXPECT_DOUBLE_EQ(e->ghostLoop->alpha, 0);
  EXPECT_DOUBLE_EQ(e->mainGroup->alpha, 1);
  EXPECT_TRUE(e->animText->visible);
  const std::string offsets = runtime::json::stringify(data("animations"));
  press({kA});
  EXPECT_EQ(runtime::json::stringify(data("animations")), offsets)
      << "offsets move only in the Animations tab";
}

TEST_F(PortraitEditorTest, AFocusedFieldOrAnOpenListTakesTheKeys) {
  DialogueCharacterEditorState* e = editor();
  tempra::backend::Init::volumeUpKeys = {107};
  keyDown(kQ);
  frames(5);
  keyUp(kQ);
  frame();
  // The view is zoomed out first: at a zoom of 1, an R that acted during typing would change
  // nothing and go unnoticed.
  const double zoom = e->camGame->zoom;
  e->imageInputText->set_hasFocus(true);
  tap(kH);
  tap(kSpace);
  tap(kEscape);
  EXPECT_TRUE(e->hudGroup->visible);
  EXPECT_FALSE(e->transitioning);
  EXPECT_TRUE(FlxG::sound->volumeUpKeys.empty());
  keyDown(kQ);
  frames(5);
  keyUp(kQ);
  tap(kR);
  EXPECT_EQ(e->camGame->zoom, zoom) << "Q and R wait while typing";

  // A paste reaches the data at once and does not reload the preview.
  platform::system::Clipboard::setText("wide572");
  e->imageInputText->set_text(std::string());
  // Built by hand because it carries Ctrl as a modifier. The field was emptied before it, so the
  // text afterwards is the clipboard's alone.
  platform::input::KeyboardEvent paste = keyEvent(kV);
  paste.modifiers = platform::input::KeyModifier::LeftCtrl;
  platform::app::Stage::current().keyDown.dispatch(paste);
  frame();
  platform::app::Stage::current().keyUp.dispatch(paste);
  frame();
  EXPECT_EQ(e->imageInputText->text, "wide572");
  EXPECT_EQ(data("image").toString(), "wide572");
  EXPECT_EQ(e->character->frameWidth, 420);

  tap(kEnter);
  EXPECT_FALSE(e->imageInputText->get_hasFocus());
  EXPECT_EQ(FlxG::sound->volumeUpKeys, std::vector<int32_t>{107});
  tap(kR);
  EXPECT_EQ(e->camGame->zoom, 1);

  tab("Animations");
  e->animationDropDown->showList(true);
  ASSERT_TRUE(e->animationDropDown->isOpen());
  tap(kH);
  EXPECT_EQ(e->currentGhosts, 0) << "no key acts while the list is open";
  e->animationDropDown->showList(false);
  tap(kH);
  EXPECT_EQ(e->currentGhosts, 1);

  tap(kEscape);
  EXPECT_TRUE(e->transitioning);
  tap(kH);
  EXPECT_EQ(e->currentGhosts, 1) << "nothing reacts once leaving";
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_EQ(FlxG::sound->music->data(), Paths::music("menuTheme")->data);
  // Bounded, so an editor that does not leave ends in a failed check and not a hang. Do not use e
  // past this point, since its state may have been replaced.
  for (int i = 0; i < 200 && editor(); ++i) frame();
  EXPECT_NE(dynamic_cast<tempra::states::editors::MasterEditorMenu*>(state()), nullptr);
}

TEST_F(PortraitEditorTest, TheDefaultFileNameComesFromTheImageField) {
  struct Case {
    const char* image;
    const char* name;
  };
  // The name ends at the first underscore, with spaces taken out and capitals lowered: "Big
  // Cat_angry" becomes "bigcat" and "a_b_c" becomes "a". An empty field still gets the extension.
  for (const Case& c : {Case{" bf_sad ", "bf.json"}, Case{"Big Cat_angry", "bigcat.json"}, Case{"", ".json"},
                        Case{"a_b_c", "a.json"}}) {
    SCOPED_TRACE(c.image);
    EXPECT_EQ(DialogueCharacterEditorState::defaultFileName(c.image), c.name);
    editor()->imageInputText->set_text(std::string(c.image));
    editor()->saveCharacter();
    ASSERT_FALSE(dialogs->requests.empty());
    EXPECT_EQ(dialogs->requests.back().defaultName, c.name);
    dialogs->cancel();
    frame();
  }
}

TEST_F(PortraitEditorTest, LoadingAPortraitFillsTheControlsAndKeepsUnknownKeys) {
  DialogueCharacterEditorState* e = editor();
  const std::string text =
      R"({"image": "wide572", "dialogue_pos": "center", "scale": 1.5, "position": [30, -12], "extra": {"k": [1]},)"
      R"( "animations": [)" +
      expression("talk", "w") + "]}";
  load("bf.json", text);
  EXPECT_EQ(traces.back(), "Successfully loaded file: bf");
  EXPECT_EQ(e->xStepper->value, 30);
  EXPECT_EQ(e->yStepper->value, -12);
  EXPECT_EQ(e->scaleStepper->text_field->text, "1.50");
  EXPECT_EQ(e->imageInputText->text, "wide572");
  EXPECT_TRUE(e->centerCheckbox->checked);
  // 572 * 0.7 * 1.5 = 600.6, cut to 600. Half of that goes left of 640 and the position is added:
  // 640 - 300 + 30 = 370, and 60 - 12 = 48.
  EXPECT_EQ(e->character->get_width(), 600);
  EXPECT_EQ(e->character->x, 640 - 300 + 30);
  EXPECT_EQ(e->character->y, 48);
  // Both texts go through the same parse and print, so spacing does not count, while a dropped or
  // added key, such as extra, would show.
  EXPECT_EQ(runtime::json::stringify(runtime::json::parse(saved())),
            runtime::json::stringify(runtime::json::parse(text)));

  const std::string before = compact();
  // A file without dialogue_pos and one where it is null are refused, and the portrait already
  // open stays as it was.
  load("dialogue.json", R"({"dialogue": [{"text": "a"}]})");
  EXPECT_EQ(compact(), before);
  load("null.json", R"({"dialogue_pos": null})");
  EXPECT_EQ(compact(), before);
}

TEST_F(PortraitEditorTest, TheStepperAndBoxChangesReachTheData) {
  DialogueCharacterEditorState* e = editor();
  // One step is 10 for the position and 0.05 for the scale. Values set outside the range are held
  // at its ends: 100 becomes 10 and -5000 becomes -2000.
  e->xStepper->step(1);
  e->yStepper->step(-1);
  e->scaleStepper->step(1);
  EXPECT_EQ(data("position").toString(), "[10,-10]");
  EXPECT_DOUBLE_EQ(data("scale").asFloat(), 1.05);
  EXPECT_EQ(e->character->get_width(), int(420 * 0.7 * 1.05));
  e->scaleStepper->set_value(100);
  EXPECT_EQ(e->scaleStepper->value, 10);
  e->xStepper->set_value(-5000);
  EXPECT_EQ(e->xStepper->value, -2000);
  flixel::addons::ui::FlxUICheckBox* smoothing = nullptr;
  // The loop has no break, so the last check box in the tab is the one used. Its key is a
  // negative, so checking it turns the sprite's antialiasing off.
  for (const auto& m : e->UI_mainbox->getTabGroup("Character")->group->members)
    if (auto* b = dynamic_cast<flixel::addons::ui::FlxUICheckBox*>(m.get())) smoothing = b;
  ASSERT_NE(smoothing, nullptr);
  smoothing->click();
  EXPECT_TRUE(data("no_antialiasing").asBool());
  EXPECT_FALSE(e->character->antialiasing);
}

// An empty expression list never fails: nothing plays, the line stays
// empty, and the keys that name an expression do nothing.
TEST_F(PortraitEditorTest, AnEmptyExpressionListDoesNothing) {
  DialogueCharacterEditorState* e = editor();
  // The line still names "talk" from the bundled portrait; cleared first, it shows whether
  // anything writes to it for an empty list.
  e->animText->set_text(std::string());
  adopt(R"({"image": "wide572", "dialogue_pos": "left", "scale": 1, "position": [0, 0], "animations": []})");
  EXPECT_EQ(anim(e->character.get()), "<none>");
  EXPECT_EQ(e->animText->text, "");
  // With a count of 0 there is no index to wrap to, so W and S must leave curAnim at 0.
  for (int key : {kSpace, kW, kS}) tap(key);
  tab("Animations");
  press({kA});
  press({kLeft});
  tab("Character");
  EXPECT_EQ(anim(e->character.get()), "<none>");
  EXPECT_EQ(e->animText->text, "");
  EXPECT_EQ(e->curAnim, 0);
  EXPECT_TRUE(shownReport().empty());
}

// Keys of the wrong kind are previewed as their defaults and kept in the
// data until a control writes them.
TEST_F(PortraitEditorTest, WrongKindsArePreviewedAsDefaultsAndKeptUntilAControlChanges) {
  DialogueCharacterEditorState* e = editor();
  const std::string text =
      R"({"image": 7, "dialogue_pos": "left", "scale": "big", "position": "here", "animations": {"a": 1}})";
  // dialogue_pos is the one key here of the right kind. The others fall back in the preview: no
  // shift, an empty image field and one empty row in the list.
  load("odd.json", text);
  EXPECT_EQ(traces.back(), "Successfully loaded file: odd");
  EXPECT_EQ(e->character->x, -60);
  EXPECT_EQ(e->character->y, 60);
  EXPECT_EQ(e->imageInputText->text, "");
  EXPECT_EQ(e->xStepper->value, 0);
  EXPECT_EQ(e->animationArray, std::vector<std::string>{""});
  EXPECT_EQ(runtime::json::stringify(runtime::json::parse(saved())),
            runtime::json::stringify(runtime::json::parse(text)));
  // The first write replaces the whole wrong value: "here" becomes [10,0], and further down the
  // animations object becomes a list of one.
  e->xStepper->step(1);
  EXPECT_EQ(data("position").toString(), "[10,0]");
  e->animationInputText->set_text(std::string("x"));
  click("Add/Update");
  EXPECT_EQ(animations().get_length(), 1);
  EXPECT_EQ(data("image").asInt(), 7) << "the image stays until its field changes";
}

TEST_F(PortraitEditorTest, AnImageLeavingTheContentFoldersCountsAsMissing) {
  DialogueCharacterEditorState* e = editor();
  // The path climbs out of its folder with "..". It is treated as a missing image: the portrait
  // ends up with no frames, and no report is shown.
  e->imageInputText->set_text(std::string("../dialogue/bf"));
  e->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(e->imageInputText), Dynamic(),
              nullptr);
  click("Reload Image");
  EXPECT_FALSE(e->character->frames);
  EXPECT_TRUE(shownReport().empty());
}

TEST_F(PortraitEditorTest, APortraitOfFiftyThousandExpressionsOpensWithABoundedPart) {
  std::string animations;
  for (int i = 0; i < 50000; ++i) animations += (i ? "," : "") + expression("e" + std::to_string(i), "w");
  load("huge.json", R"({"image": "wide572", "dialogue_pos": "left", "animations": [)" + animations + "]}");
  DialogueCharacterEditorState* e = editor();
  ASSERT_FALSE(traces.empty());
  EXPECT_EQ(traces.back(), "Successfully loaded file: huge");
  EXPECT_EQ(runtime::Reflect::field(e->character->jsonFile, runtime::Symbol("animations")).asArray()->get_length(),
            int32_t(tempra::objects::DialogueCharacter::MAX_EXPRESSIONS));
  const size_t cap = tempra::objects::DialogueCharacter::MAX_EXPRESSIONS;
  EXPECT_LE(e->animationDropDown->list.size(), cap);
  // An expression brings a loop and an idle animation, hence twice the limit for the names.
  EXPECT_LE(e->character->animation->getNameList().size(), 2 * cap);
  const auto said = std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) {
    return w.find("lists 50000 expressions; only the first 1000 are read") != std::string::npos;
  });
  // One warning for the whole file, not one for each of the 49000 skipped.
  EXPECT_EQ(said, 1) << ::testing::PrintToString(warnings);
  frames(2);
  EXPECT_EQ(state(), e);
}

}  // namespace
