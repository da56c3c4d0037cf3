/*
 * Runs the dialogue editor as a live screen and checks that its JSON, its widgets, the portrait
 * and the speech bubble stay in step. The fixture writes two extra portraits, opens the editor and
 * gives each test helpers to swap the dialogue, type into a field, or answer a save or load
 * dialog. Input arrives as key presses, text events or direct getEvent calls, and most outcomes
 * are read back from dialogueFile, the JSON tree that the editor changes in place. Much of the
 * editor reacts inside a frame, so the helpers run frames between an action and its check.
 */
#include "tempra/states/editors/DialogueEditorState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "platform/app/Stage.h"
#include "platform/input/TextEvent.h"
#include "platform/system/Clipboard.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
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
using tempra::states::editors::DialogueEditorState;

// Key codes for tap, keyDown and keyUp. A letter uses its uppercase ASCII value, so kA is 65.
constexpr int kA = 65, kD = 68, kO = 79, kP = 80, kS = 83, kW = 87, kSpace = 32, kEnter = 13, kEscape = 27,
              kBackspace = 8;

// A portrait of three expressions on the bundled portrait's atlas.
const char* kThree =
    R"({"image": "bf", "dialogue_pos": "left", "scale": 1, "position": [0, 0], "animations": [
  {"anim": "talk", "loop_name": "bf talk", "loop_offsets": [0, 0], "idle_name": "bf idle", "idle_offsets": [0, 0]},
  {"anim": "happy", "loop_name": "bf happy talk", "loop_offsets": [0, 0], "idle_name": "bf happy idle", "idle_offsets": [0, 0]},
  {"anim": "calm", "loop_name": "bf idle", "loop_offsets": [0, 0], "idle_name": "bf idle", "idle_offsets": [0, 0]}]})";

// Builds one dialogue line as JSON text by plain concatenation. Nothing is escaped, so a quote or
// backslash in an argument must already be in JSON form. The speed is a string so that its literal
// reaches the parser unchanged, for example 0.0004.
std::string line(const std::string& portrait, const std::string& expression, const std::string& text,
                 const std::string& box = "normal", const std::string& speed = "0.05") {
  return R"({"portrait": ")" + portrait + R"(", "expression": ")" + expression + R"(", "text": ")" + text +
         R"(", "boxState": ")" + box + R"(", "speed": )" + speed + R"(, "sound": ""})";
}

// Starts each test on a freshly opened editor. The portrait "three" faces left and has three
// expressions, while "center" has an empty animation list, which covers the case with nothing to
// scroll.
class DialogueEditorTest : public game_test::DialogueEditorsContent {
 protected:
  // The portraits are written before the editor opens. The closing assertion is fatal, so a test
  // body does not run, and does not dereference a null editor, when another state came up.
  void SetUp() override {
    DialogueEditorsContent::SetUp();
    writePortrait("three", kThree);
    writePortrait("center", R"({"image": "bf", "dialogue_pos": "center", "animations": []})");
    open("tempra.states.editors.DialogueEditorState");
    ASSERT_NE(editor(), nullptr);
  }
  // Looks at the current state on each call and gives null once another screen has replaced the
  // editor. The Escape test uses that to end its wait.
  DialogueEditorState* editor() const { return dynamic_cast<DialogueEditorState*>(state()); }
  // Fetches the array from the current dialogueFile each time. Don't keep the reference across
  // dialogue() or a successful load, since both put a new tree in place. The result is
  // dereferenced unchecked, so "dialogue" must be an array.
  runtime::Array& lines() const {
    return *runtime::Reflect::field(editor()->dialogueFile, runtime::Symbol("dialogue")).asArray();
  }
  Dynamic lineKey(int index, const char* key) const {
    return runtime::Reflect::field(lines().get(index), runtime::Symbol(key));
  }
  std::string portraitAnim() const {
    auto* current = editor()->character->animation->get_curAnim();
    return current && current->name ? *current->name : std::string("<none>");
  }
  // Needs a playing animation: unlike portraitAnim, it does not check for null.
  double portraitRate() const { return editor()->character->animation->get_curAnim()->get_frameRate(); }
  // Replaces the dialogue with these lines and shows line `selected`.
  void dialogue(const std::vector<std::string>& ls, int selected = 0) {
    std::string text = R"({"dialogue": [)";
    for (size_t i = 0; i < ls.size(); ++i) text += (i ? "," : "") + ls[i];
    // Assigning the tree directly skips the checks that loadDialogue makes, so tests can set up
    // any lines they like.
    editor()->dialogueFile = runtime::json::parse(text + "]}");
    // The selection must be set before changeText, which refreshes the fields, portrait and bubble
    // from the line it points at.
    editor()->curSelected = selected;
    editor()->changeText();
  }
  // Saves through the dialog and returns the written text. The order matters: saveDialogue raises
  // the request, choose answers it, and a frame runs before the file is read.
  std::string saved(const std::string& name = "out.json") {
    editor()->saveDialogue();
    dialogs->choose(root + "/picked", name);
    frame();
    return readAll(root + "/picked/" + name);
  }
  // Puts the file where the dialog will pick it, then loads it the same way. The content may be
  // invalid, in which case the dialogue in the editor stays as it was.
  void load(const std::string& name, const std::string& text) {
    write("picked/" + name, text);
    editor()->loadDialogue();
    dialogs->choose(root + "/picked", name);
    frame();
  }
  // Focuses the field, taps Backspace `erase` times, then sends the text as one text event, as the
  // platform would. The field keeps the focus afterwards, so callers clear it before working with
  // another control.
  void typeInto(flixel::addons::ui::FlxUIInputText* field, const std::string& typed, int erase = 0) {
    field->set_hasFocus(true);
    for (int i = 0; i < erase; ++i) tap(kBackspace);
    if (!typed.empty()) {
      platform::input::TextEvent event;
      event.text = typed;
      platform::app::Stage::current().textInput.dispatch(event);
    }
    frame();
  }
};

TEST_F(DialogueEditorTest, TheScreenShowsTheBubbleThePanelAndTheThreeTexts) {
  DialogueEditorState* e = editor();
  EXPECT_EQ(FlxG::camera->bgColor, 0xFF808080u);
  EXPECT_EQ(e->box->x, 70);
  EXPECT_EQ(e->box->y, 370);
  for (const char* anim : {"normal", "angry", "center", "center-angry"}) {
    SCOPED_TRACE(anim);
    ASSERT_TRUE(e->box->animation->exists(anim));
    EXPECT_EQ(e->box->animation->getByName(anim)->get_frameRate(), 24);
    EXPECT_TRUE(e->box->animation->getByName(anim)->looped);
  }
  EXPECT_EQ(e->box->get_width(), std::trunc(e->box->frameWidth * 0.9));
  EXPECT_EQ(e->UI_box->get_width(), 250);
  EXPECT_EQ(e->UI_box->x, 1020);
  EXPECT_EQ(e->UI_box->y, 10);
  EXPECT_DOUBLE_EQ(e->UI_box->alpha, 1) << "opaque over the portrait";
  EXPECT_EQ(e->UI_box->get_selected_tab_id(), "Dialogue Line");
  EXPECT_EQ(e->selectedText->y, 32);
  EXPECT_EQ(e->selectedText->text, "Line: (1 / 1) - Press A or D to scroll");
  EXPECT_EQ(e->animText->y, 62);
  // The bundled "bf" portrait has two expressions, hence 1 / 2 here, against the / 3 shown for
  // "three".
  EXPECT_EQ(e->animText->text, "Animation: talk (1 / 2) - Press W or S to scroll");
  bool help = false;
  // The help text is found among the screen's members by how it begins: rfind with position 0
  // matches only at the start of the string.
  for (const auto& m : e->members)
    if (auto* t = dynamic_cast<flixel::text::FlxText*>(m.get());
        t && t->text.rfind("Press O to remove", 0) == 0) {
      help = true;
      EXPECT_EQ(t->y, 10);
    }
  EXPECT_TRUE(help);
  EXPECT_EQ(e->blockPressWhileTypingOn.size(), 3u);
}

// The comparison is on the serialized text, so it fixes the order of the keys and the number
// format as well as the values.
TEST_F(DialogueEditorTest, TheDialogueStartsWithOneDefaultLine) {
  ASSERT_EQ(lines().get_length(), 1);
  EXPECT_EQ(
      runtime::json::stringify(lines().get(0)),
      R"({"portrait":"bf","expression":"talk","text":"coolswag","boxState":"normal","speed":0.05,"sound":""})");
  EXPECT_EQ(editor()->lineInputText->text, "coolswag");
  EXPECT_EQ(editor()->characterInputText->text, "bf");
  EXPECT_EQ(portraitAnim(), "talk");
}

TEST_F(DialogueEditorTest, ChangingTheLineWrapsAndShowsItsExpressionAndBox) {
  dialogue({line("bf", "happy", "one"), line("three", "calm", "two", "angry"), line("bf", "nope", "three")});
  DialogueEditorState* e = editor();
  // Only the start of the name is compared, because the portrait may be on the talking animation
  // or on its "-IDLE" counterpart.
  EXPECT_EQ(portraitAnim().rfind("happy", 0), 0u);
  e->changeText(-1);
  EXPECT_EQ(e->curSelected, 2) << "back from line 1 shows the last";
  EXPECT_EQ(portraitAnim().rfind("talk", 0), 0u) << "an unknown expression shows the first";
  // Falling back to the first expression affects the display alone. The name stored in the line
  // stays, so browsing past a line does not rewrite it.
  EXPECT_EQ(lineKey(2, "expression").toString(), "nope");
  e->changeText(1);
  EXPECT_EQ(e->curSelected, 0) << "forward from the last shows line 1";
  e->changeText(1);
  EXPECT_EQ(e->lineInputText->text, "two");
  EXPECT_TRUE(e->angryCheckbox->checked);
  // The index counts from zero within the portrait's list: "calm" is the third entry of "three",
  // so 2.
  EXPECT_EQ(e->curAnim, 2);
  EXPECT_EQ(e->selectedText->text, "Line: (2 / 3) - Press A or D to scroll");
  // An index far outside the three lines goes to the first line even with a step of 0, so a stale
  // selection is repaired by a plain refresh.
  e->curSelected = 9;
  e->changeText(0);
  EXPECT_EQ(e->curSelected, 0);
}

// The portrait's side picks the animation family and the flip, and the box state picks the
// variant. A left portrait mirrors the bubble, a right one such as "bf" does not, and a centered
// one has its own pair, so "center" with "angry" gives "center-angry".
TEST_F(DialogueEditorTest, TheBubbleFollowsThePortraitsSideAndTheBoxState) {
  struct Case {
    const char* portrait;
    const char* box;
    const char* anim;
    bool flipped;
  };
  const Case cases[] = {
      {"three", "normal", "normal", true},   {"three", "angry", "angry", true},
      {"center", "normal", "center", false}, {"center", "angry", "center-angry", false},
      {"bf", "normal", "normal", false},     {"bf", "angry", "angry", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.portrait) + " " + c.box);
    dialogue({line(c.portrait, "talk", "x", c.box)});
    EXPECT_EQ(*editor()->box->animation->get_curAnim()->name, c.anim);
    EXPECT_EQ(editor()->box->flipX, c.flipped);
  }
}

// An empty text is typed as one space and reported as "(Empty)". One or two characters get two
// spaces appended for the presence only, a fixed amount and not a fill to some length: "ab"
// becomes four characters. From three characters on the text is sent unchanged.
TEST_F(DialogueEditorTest, EmptyAndShortTextsAreTypedAndSentPadded) {
  struct Case {
    const char* text;
    const char* typed;
    const char* presence;
  };
  for (const Case& c : {Case{"", " ", "(Empty)"}, Case{"a", "a", "a  "}, Case{"ab", "ab", "ab  "},
                        Case{"abc", "abc", "abc"}}) {
    SCOPED_TRACE(c.text);
    dialogue({line("bf", "talk", c.text)});
    EXPECT_EQ(editor()->daText->text, c.typed);
    EXPECT_EQ(lastPresenceState(), c.presence);
    EXPECT_EQ(presences->sent.back().details.value_or(""), "Dialogue Editor");
  }
}

TEST_F(DialogueEditorTest, TheSpeedSetsThePortraitsRateAndTheTyping) {
  struct Case {
    double speed;
    double rate;
  };
  // The rates fit 24 - 96 * (speed - 0.05) with a floor of 12. Speed 0 gives 24 + 4.8 = 28.8 and
  // 0.025 gives 26.4, while 0.2 would give 9.6 and is raised to 12.
  for (const Case& c : {Case{0, 28.8}, Case{0.05, 24}, Case{0.5, 12}, Case{0.2, 12}, Case{0.025, 26.4}}) {
    SCOPED_TRACE(c.speed);
    editor()->speedStepper->set_value(c.speed);
    editor()->characterAnimSpeed();
    EXPECT_NEAR(portraitRate(), c.rate, 1e-9);
  }
  // The stepper at 0: the line is shown at once and the portrait keeps
  // playing what it played.
  DialogueEditorState* e = editor();
  e->speedStepper->set_value(0.05);
  // An expression other than the line's own "talk" is played here, so a handler that restarted the
  // portrait from the line would be noticed.
  e->character->playAnim(std::string("happy"));
  auto* before = e->character->animation->get_curAnim();
  e->speedStepper->set_value(0);
  // The change event is passed in by hand after set_value, so the check does not depend on the
  // stepper sending it.
  e->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, Dynamic(e->speedStepper), Dynamic(),
              nullptr);
  EXPECT_TRUE(e->daText->finishedText);
  EXPECT_EQ(e->character->animation->get_curAnim(), before);
  EXPECT_EQ(portraitAnim(), "happy");
  EXPECT_NEAR(portraitRate(), 28.8, 1e-9);
  EXPECT_EQ(runtime::json::stringify(lineKey(0, "speed")), "0");

  // A line without a speed key types at the default of 0.05.
  dialogue({R"({"portrait": "bf", "expression": "talk", "text": "no speed"})"});
  EXPECT_DOUBLE_EQ(e->daText->typingSpeed, 0.05);
  EXPECT_FALSE(e->daText->finishedText);
  dialogue({line("bf", "talk", "tiny", "normal", "0.0004")});
  EXPECT_TRUE(e->daText->finishedText) << "below 0.001 types at once";
  e->speedStepper->set_value(0.0004);
  e->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, Dynamic(e->speedStepper), Dynamic(),
              nullptr);
  // The tiny stepper value ends up in the line as a plain 0, in agreement with the line being
  // shown at once.
  EXPECT_EQ(runtime::json::stringify(lineKey(0, "speed")), "0");
}

// The portrait's talking animation plays once; it is restarted while the
// line types and gives way to the idle one when the line is done.
TEST_F(DialogueEditorTest, ThePortraitTalksWhileTheLineTypes) {
  DialogueEditorState* e = editor();
  dialogue({line("bf", "talk", "a rather long line to type out", "normal", "0.05")});
  auto* talk = e->character->animation->get_curAnim();
  ASSERT_EQ(portraitAnim(), "talk");
  // The restart count below depends on this: a looping animation does not report itself finished,
  // so no restart could be seen.
  ASSERT_FALSE(talk->looped);
  int restarts = 0;
  bool wasFinished = false;
  for (int i = 0; i < 40 && !e->daText->finishedText; ++i) {
    frame();
    // A restart shows as an animation that was finished after the previous frame and is running
    // again after this one. The loop is capped at 40 frames and ends early if the text completes.
    if (wasFinished && !talk->finished) ++restarts;
    wasFinished = talk->finished;
    EXPECT_EQ(portraitAnim(), "talk");
  }
  EXPECT_GT(restarts, 0);
  frames(120);
  ASSERT_TRUE(e->daText->finishedText);
  EXPECT_EQ(portraitAnim(), "talk-IDLE");
}

// Removing the last of several lines wraps to the first, while removing a middle one shows the
// line that moved into its place. P inserts after the selected line and selects the new one. With
// two lines, A and D both lead to the other line.
TEST_F(DialogueEditorTest, TheKeysEditTheDialogue) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int selected;
    std::vector<int> keys;
    int count;          // lines afterwards
    int selectedAfter;  // the line shown afterwards
    const char* text;   // its text
  };
  const std::string a = line("bf", "talk", "a"), b = line("bf", "talk", "b"), c = line("bf", "talk", "c");
  const Case cases[] = {
      {"O on the only line", {a}, 0, {kO}, 1, 0, "coolswag"},
      {"O on the last of several", {a, b, c}, 2, {kO}, 2, 0, "a"},
      {"O on a middle line", {a, b, c}, 1, {kO}, 2, 1, "c"},
      {"P on the last", {a, b}, 1, {kP}, 3, 2, "coolswag"},
      {"P on the first", {a, b}, 0, {kP}, 3, 1, "coolswag"},
      {"O and P together", {a, b}, 0, {kO, kP}, 1, 0, "b"},
      {"D", {a, b}, 0, {kD}, 2, 1, "b"},
      {"A", {a, b}, 0, {kA}, 2, 1, "b"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    dialogue(k.lines, k.selected);
    // All keys go down before a single frame, so the editor sees them in the same update. With O
    // and P together only the removal happens: two lines become one, showing "b". Separate taps
    // would have run both.
    for (int key : k.keys) keyDown(key);
    frame();
    for (int key : k.keys) keyUp(key);
    // A second frame lets the releases register before the next case starts.
    frame();
    EXPECT_EQ(lines().get_length(), k.count);
    EXPECT_EQ(editor()->curSelected, k.selectedAfter);
    EXPECT_EQ(editor()->lineInputText->text, k.text);
    EXPECT_EQ(editor()->selectedText->text, "Line: (" + std::to_string(k.selectedAfter + 1) + " / " +
                                                std::to_string(k.count) + ") - Press A or D to scroll");
  }
  // The one line left by O is the default line.
  dialogue({a});
  tap(kO);
  EXPECT_EQ(
      runtime::json::stringify(lines().get(0)),
      R"({"portrait":"bf","expression":"talk","text":"coolswag","boxState":"normal","speed":0.05,"sound":""})");
}

// W steps back and S steps forward, both wrapping: from 0, W reaches 2 in a list of three. The new
// expression is written to the line. With no animations the index stays 0, the stored name is left
// alone and the label shows an error.
TEST_F(DialogueEditorTest, WAndSScrollTheExpressionsOfThePortrait) {
  struct Case {
    const char* portrait;
    int from;
    int key;
    int to;
    const char* stored;
  };
  const Case cases[] = {
      {"three", 0, kW, 2, "calm"},  {"three", 2, kS, 0, "talk"},  {"three", 0, kS, 1, "happy"},
      {"center", 0, kW, 0, "talk"}, {"center", 0, kS, 0, "talk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.portrait) + " " + std::to_string(c.key));
    dialogue({line(c.portrait, "talk", "x")});
    // The starting index is set directly and need not agree with the "talk" stored in the line,
    // since scrolling works from curAnim.
    editor()->curAnim = c.from;
    tap(c.key);
    EXPECT_EQ(editor()->curAnim, c.to);
    EXPECT_EQ(lineKey(0, "expression").toString(), c.stored);
    if (std::string(c.portrait) == "center")
      EXPECT_EQ(editor()->animText->text, "ERROR! NO ANIMATIONS FOUND");
    else
      EXPECT_EQ(editor()->animText->text, "Animation: " + std::string(c.stored) + " (" +
                                              std::to_string(c.to + 1) + " / 3) - Press W or S to scroll");
  }
}

TEST_F(DialogueEditorTest, SpaceRetypesAndEscapeLeavesForTheHub) {
  DialogueEditorState* e = editor();
  // Gives the default line time to finish typing, so that Space can be seen to start it over.
  frames(100);
  ASSERT_TRUE(e->daText->finishedText);
  tap(kSpace);
  EXPECT_FALSE(e->daText->finishedText);
  tap(kEscape);
  EXPECT_TRUE(e->transitioning);
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_EQ(FlxG::sound->music->data(), Paths::music("menuTheme")->data);
  const int count = lines().get_length();
  tap(kP);
  EXPECT_EQ(lines().get_length(), count) << "nothing reacts once leaving";
  // The change of screen takes some frames. The loop asks editor() afresh each time and stops at
  // 200 frames if the change does not come.
  for (int i = 0; i < 200 && editor(); ++i) frame();
  EXPECT_NE(dynamic_cast<tempra::states::editors::MasterEditorMenu*>(state()), nullptr);
}

TEST_F(DialogueEditorTest, AFocusedFieldTakesTheKeys) {
  DialogueEditorState* e = editor();
  // The editor clears the game's volume keys while a field has the focus, so typing can't change
  // the volume, and takes them back from this list once the focus is gone. A known value makes the
  // restoring visible.
  tempra::backend::Init::volumeUpKeys = {107};
  for (auto* field : {e->characterInputText.get(), e->soundInputText.get(), e->lineInputText.get()}) {
    SCOPED_TRACE(field == e->lineInputText.get() ? "text" : "other");
    field->set_hasFocus(true);
    for (int key : {kO, kP, kW, kS, kA, kD, kSpace, kEscape}) tap(key);
    // With one line, P would raise this count. O would keep it at one, because removing the only
    // line leaves a default line.
    EXPECT_EQ(lines().get_length(), 1);
    EXPECT_FALSE(e->transitioning);
    EXPECT_TRUE(FlxG::sound->volumeUpKeys.empty());
    field->set_hasFocus(false);
    frame();
    EXPECT_EQ(FlxG::sound->volumeUpKeys, std::vector<int32_t>{107});
  }
  e->lineInputText->set_text(std::string("ab"));
  e->lineInputText->set_hasFocus(true);
  e->lineInputText->set_caretIndex(2);
  tap(kEnter);
  // Enter in the line field inserts a backslash and the letter n, not a real line break. "ab"
  // therefore grows to four characters, which is why the caret is expected at 4.
  EXPECT_EQ(e->lineInputText->text, "ab\\n");
  EXPECT_EQ(lineKey(0, "text").toString(), "ab\\n") << "a save straight after keeps the line break";
  EXPECT_EQ(e->lineInputText->get_caretIndex(), 4);
  EXPECT_TRUE(e->lineInputText->get_hasFocus());
  e->lineInputText->set_hasFocus(false);
  e->soundInputText->set_hasFocus(true);
  // In the other fields Enter gives up the focus and inserts nothing.
  tap(kEnter);
  EXPECT_FALSE(e->soundInputText->get_hasFocus());
}

TEST_F(DialogueEditorTest, ThePanelWritesTheSelectedLine) {
  DialogueEditorState* e = editor();
  // Eight erasures clear "coolswag". Below, two clear "bf" before the portrait name is typed.
  typeInto(e->lineInputText.get(), "hey", 8);
  EXPECT_EQ(lineKey(0, "text").toString(), "hey");
  EXPECT_TRUE(e->daText->finishedText) << "shown at once";
  EXPECT_EQ(e->daText->text, "hey");
  EXPECT_EQ(lastPresenceState(), "hey");
  e->lineInputText->set_hasFocus(false);

  typeInto(e->soundInputText.get(), "pixelText");
  EXPECT_EQ(lineKey(0, "sound").toString(), "pixelText");
  EXPECT_EQ(tempra::objects::Alphabet::soundDialog->data, Paths::sound("pixelText")->data);
  e->soundInputText->set_hasFocus(false);

  typeInto(e->characterInputText.get(), "nobody", 2);
  // The unknown name stays in the line although the default portrait is displayed, so the typed
  // text survives until it names something that exists.
  EXPECT_EQ(lineKey(0, "portrait").toString(), "nobody");
  EXPECT_EQ(runtime::Reflect::field(e->character->jsonFile, runtime::Symbol("dialogue_pos")).toString(),
            "right")
      << "the default portrait shows";
  e->characterInputText->set_hasFocus(false);

  e->angryCheckbox->click();
  EXPECT_EQ(lineKey(0, "boxState").toString(), "angry");
  EXPECT_EQ(*e->box->animation->get_curAnim()->name, "angry");
  e->angryCheckbox->click();
  EXPECT_EQ(lineKey(0, "boxState").toString(), "normal");
}

// One trailing v or V is dropped from the prefix, then the clipboard text is appended without its
// line feeds. Carriage returns stay: "v" with "\r\n" gives "\r". An empty prefix and an empty
// clipboard give an empty string.
TEST_F(DialogueEditorTest, ClipboardAddDropsATypedVAndTheLineFeeds) {
  struct Case {
    const char* prefix;
    const char* clipboard;
    const char* result;
  };
  for (const Case& c : {Case{"abcV", "x\ny", "abcxy"}, Case{"abcv", "x\ny", "abcxy"},
                        Case{"abc", "x\ny", "abcxy"}, Case{"", "", ""}, Case{"v", "\r\n", "\r"}}) {
    SCOPED_TRACE(c.prefix);
    platform::system::Clipboard::setText(c.clipboard);
    EXPECT_EQ(editor()->ClipboardAdd(std::string(c.prefix)), c.result);
  }
}

TEST_F(DialogueEditorTest, SavingAtOnceWritesTheDefaultLine) {
  editor()->saveDialogue();
  ASSERT_FALSE(dialogs->requests.empty());
  EXPECT_EQ(dialogs->requests.back().defaultName, "dialogue.json");
  dialogs->choose(root + "/picked", "dialogue.json");
  frame();
  EXPECT_EQ(readAll(root + "/picked/dialogue.json"),
            "{\n\t\"dialogue\": [\n\t\t{\n\t\t\t\"portrait\": \"bf\",\n\t\t\t\"expression\": \"talk\",\n"
            "\t\t\t\"text\": \"coolswag\",\n\t\t\t\"boxState\": \"normal\",\n\t\t\t\"speed\": 0.05,\n"
            "\t\t\t\"sound\": \"\"\n\t\t}\n\t]\n}");
  editor()->speedStepper->set_value(0);
  editor()->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, Dynamic(editor()->speedStepper),
                     Dynamic(), nullptr);
  // The comma after the zero matters: it tells a stored 0 apart from the beginning of 0.05.
  EXPECT_NE(saved().find("\"speed\": 0,"), std::string::npos);
}

// The refused inputs are an empty list, a missing or non-array "dialogue", a list holding a number
// or a null, a root that is an array, and text that does not parse. One bad line refuses the whole
// file, and the dialogue being edited is left unchanged.
TEST_F(DialogueEditorTest, OnlyADialogueOfObjectLinesIsLoaded) {
  const std::string before = runtime::json::stringify(editor()->dialogueFile);
  for (const char* text :
       {R"({"dialogue": []})", R"({"other": 1})", R"({"dialogue": "x"})",
        R"({"dialogue": [{"text": "a"}, 5]})", R"({"dialogue": [null]})", "[1]", "not json"}) {
    SCOPED_TRACE(text);
    load("bad.json", text);
    EXPECT_EQ(runtime::json::stringify(editor()->dialogueFile), before);
  }
}

TEST_F(DialogueEditorTest, ALoadedDialogueKeepsItsExtrasAndTheSelection) {
  std::vector<std::string> five;
  for (int i = 0; i < 5; ++i) five.push_back(line("bf", "talk", "line" + std::to_string(i)));
  dialogue(five, 4);
  // "music" and "mood" are keys the editor has no control for. They must come through load and
  // save intact.
  const std::string six = R"({"music": "x", "dialogue": [)" + five[0] + "," + five[1] + "," + five[2] + "," +
                          five[3] + "," + R"({"text": "fifth", "mood": [1, 2]}, )" + five[0] + "]}";
  load("six.json", six);
  EXPECT_EQ(traces.back(), "Successfully loaded file: six");
  // Index 4 exists in the six-line file, so the selection stays. The two-line file loaded later
  // has no index 4, so it falls back to the first line, whose text is "line1".
  EXPECT_EQ(editor()->curSelected, 4);
  EXPECT_EQ(editor()->lineInputText->text, "fifth");
  // Both sides are parsed and serialized again, so differences in whitespace don't count.
  EXPECT_EQ(runtime::json::stringify(runtime::json::parse(saved())),
            runtime::json::stringify(runtime::json::parse(six)));
  load("two.json", R"({"dialogue": [)" + five[1] + "," + five[2] + "]}");
  EXPECT_EQ(editor()->curSelected, 0);
  EXPECT_EQ(editor()->lineInputText->text, "line1");
}

// A line that lacks keys shows empty fields and the normal box, and gains
// a key only when its control changes.
TEST_F(DialogueEditorTest, ALineLackingKeysGainsOnlyTheKeyItsControlChanges) {
  load("bare.json", R"({"dialogue": [{"text": "only text"}, {}]})");
  DialogueEditorState* e = editor();
  EXPECT_EQ(e->lineInputText->text, "only text");
  EXPECT_EQ(e->characterInputText->text, "");
  EXPECT_FALSE(e->angryCheckbox->checked);
  EXPECT_EQ(*e->box->animation->get_curAnim()->name, "normal");
  e->changeText(1);
  // A line with no text key is typed as one space, just like an empty text, and the key is not
  // added to the line.
  EXPECT_EQ(e->daText->text, " ");
  EXPECT_EQ(runtime::json::stringify(e->dialogueFile), R"({"dialogue":[{"text":"only text"},{}]})");
  e->angryCheckbox->click();
  EXPECT_EQ(runtime::json::stringify(e->dialogueFile),
            R"({"dialogue":[{"text":"only text"},{"boxState":"angry"}]})");
}

// Names typed into the fields reach files only through the asset lookup:
// one that would leave the content folders counts as missing.
TEST_F(DialogueEditorTest, NamesLeavingTheContentFoldersCountAsMissing) {
  DialogueEditorState* e = editor();
  // This portrait faces left while the default one faces right, so reading "right" below shows
  // that the file was not used.
  write("secret.json", kThree);
  e->characterInputText->set_text(std::string("../../secret"));
  e->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(e->characterInputText), Dynamic(),
              nullptr);
  EXPECT_EQ(runtime::Reflect::field(e->character->jsonFile, runtime::Symbol("dialogue_pos")).toString(),
            "right");
  EXPECT_EQ(lineKey(0, "portrait").toString(), "../../secret");
  e->soundInputText->set_text(std::string("../x"));
  e->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(e->soundInputText), Dynamic(),
              nullptr);
  // A sound name that can't be resolved falls back to the "dialogue" sound.
  EXPECT_EQ(tempra::objects::Alphabet::soundDialog->data, Paths::sound("dialogue")->data);
  // Here the portrait file itself is found and only its image name leads out of the folder. The
  // character then has no frames and the label shows the error, with no report raised.
  writePortrait("outside", R"({"image": "../dialogue/bf", "dialogue_pos": "left", "animations": []})");
  e->characterInputText->set_text(std::string("outside"));
  e->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(e->characterInputText), Dynamic(),
              nullptr);
  EXPECT_FALSE(e->character->frames) << "no atlas was read";
  EXPECT_EQ(e->animText->text, "ERROR! NO ANIMATIONS FOUND");
  EXPECT_TRUE(shownReport().empty());
}

}  // namespace
