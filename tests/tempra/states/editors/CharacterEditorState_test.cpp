// The character editor's screen and its Settings and Character tabs, on
// the bundled characters: how it opens from its two callers, what stands
// where, the offset list, and what each widget does to the character.
#include "tempra/states/editors/CharacterEditorState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "platform/presence/PresenceKit.h"
#include "runtime/Array.h"
#include "runtime/Map.h"
#include "tempra/objects/BGSprite.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/editors/CharacterEditorContent.h"

namespace {

using flixel::FlxG;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::text::FlxText;
using platform::presence::PresenceKit;
using runtime::Dynamic;
using tempra::objects::BGSprite;
using tempra::objects::Character;
using tempra::states::editors::CharacterEditorState;

// Takes the place of the real presence service and keeps a copy of each update in order of
// arrival. The list isn't cleared when a test opens several editors, so the current status is the
// last entry, not the first.
class PresenceLog : public PresenceKit::Backend {
 public:
  void presence(const PresenceKit::Presence& p) override { sent.push_back(p); }
  std::vector<PresenceKit::Presence> sent;
};

// The helpers ask editor() afresh on each call, so they follow whichever editor is open and need
// open() to have run. The pointers they return belong to that editor and shouldn't be kept past
// endGame().
class CharacterEditorTest : public game_test::CharacterEditorContent {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    addEditorContent();
    // The log goes in before any test calls open(), so that the status sent while the editor opens
    // is caught too.
    presences = std::make_shared<PresenceLog>();
    PresenceKit::setBackend(presences);
  }
  // The backend is removed only after the base has torn the game down, so an update sent while the
  // editor closes still reaches the log.
  void TearDown() override {
    CharacterEditorContent::TearDown();
    PresenceKit::setBackend(nullptr);
  }
  // An index past the end throws through at(), while a member that isn't a BGSprite gives null.
  // Index 0 is the backdrop; the regular background also has its floor at index 1.
  BGSprite* background(size_t i) const {
    return dynamic_cast<BGSprite*>(editor()->bgLayer->members.at(i).get());
  }
  // Finds the box by its label in the first tab group of UI_box. Renaming the label makes this
  // return null.
  FlxUICheckBox* playable() const {
    for (const auto& m : editor()->UI_box->groups.at(0)->get_members())
      if (auto* b = dynamic_cast<FlxUICheckBox*>(m.get()); b && b->get_text() == "Playable Character")
        return b;
    return nullptr;
  }
  // Returns the texts in the order the group holds them, passing over members that are empty or
  // aren't text.
  std::vector<std::string> offsetLines() const {
    std::vector<std::string> lines;
    for (const auto& m : editor()->dumbTexts->members)
      if (auto* t = dynamic_cast<FlxText*>(m.get())) lines.push_back(t->text);
    return lines;
  }
  // The centre of the crosshair.
  std::pair<double, double> pointer() const {
    const flixel::FlxSprite& p = *editor()->cameraFollowPointer;
    return {p.x + p.get_width() / 2, p.y + p.get_height() / 2};
  }
  // The centre of the character's box, the point from which the expected crosshair positions are
  // measured.
  std::pair<double, double> middle() const {
    const Character& c = *editor()->char_;
    return {c.x + c.get_width() / 2, c.y + c.get_height() / 2};
  }
  // Acts as a user's change would: the value is written first, then the editor is told through
  // getEvent with the stepper as sender. Writing the value alone would leave the character
  // untouched, since it is the event that makes the editor read it.
  void step(FlxUINumericStepper* s, double value) {
    s->value = value;
    editor()->getEvent(FlxUINumericStepper::CHANGE_EVENT, Dynamic(runtime::Ref<FlxUINumericStepper>(s)),
                       Dynamic(), runtime::makeArray());
  }
  // The position in characterList doubles as the drop-down's id, which is what choose() expects.
  // Gives -1 for a name that isn't listed.
  int indexOf(const std::string& name) const {
    const auto& list = editor()->characterList;
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == name) return int(i);
    return -1;
  }
  // Selects the entry and then runs the callback by hand, as a pick with the mouse would. The id
  // travels as text, so index 3 is passed as "3".
  void choose(extensions::FlxUIDropDownMenuEx* list, int index) {
    list->set_selectedId(std::to_string(index));
    list->callback->call(std::array{Dynamic(std::to_string(index))});
  }

  std::shared_ptr<PresenceLog> presences;
};

// open() is told the name and the caller but not the side. The expected side follows from the
// character: the two bf entries are players, dad and gf are opponents. Each case ends its game so
// that the next one starts with fresh cameras and a fresh editor.
TEST_F(CharacterEditorTest, OpensAsEachCallerAsksWithItsOwnCameras) {
  struct Case {
    const char* name;
    bool fromGameplay;
    bool player;
  };
  const Case cases[] = {
      {"bf", false, true}, {"dad", true, false}, {"bf-dead", false, true}, {"gf", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.name, c.fromGameplay);
    CharacterEditorState* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->daAnim, c.name);
    EXPECT_EQ(e->goToPlayState, c.fromGameplay);
    EXPECT_EQ(e->char_->isPlayer, c.player);
    EXPECT_EQ(e->ghostChar->isPlayer, c.player);
    EXPECT_TRUE(e->char_->debugMode);
    EXPECT_EQ(playable()->checked, c.player);
    // The player side shifts the backdrop 670 px left.
    EXPECT_EQ(background(0)->x, c.player ? -970 : -300);
    // Guards the back() calls below, which are undefined on an empty vector.
    ASSERT_FALSE(presences->sent.empty());
    EXPECT_EQ(presences->sent.back().details, std::optional<std::string>("Character Editor"));
    EXPECT_EQ(presences->sent.back().state, std::optional<std::string>(std::string("Character: ") + c.name));

    // The editor's camera has to be both the main camera and the sole default, because sprites
    // without cameras of their own are drawn on the defaults. If the HUD or menu camera were among
    // them, the character would be drawn there as well.
    EXPECT_EQ(FlxG::camera.get(), e->camEditor.get());
    ASSERT_EQ(FlxG::cameras->defaults.size(), 1u);
    EXPECT_EQ(FlxG::cameras->defaults[0].get(), e->camEditor.get());
    // The top byte of the colour is its alpha. A zero there keeps these cameras from painting over
    // what the editor camera shows.
    EXPECT_EQ(e->camHUD->bgColor >> 24, 0u);
    EXPECT_EQ(e->camMenu->bgColor >> 24, 0u);
    // Draw order: backdrop, ghost, character, crosshair, then the HUD.
    EXPECT_EQ(e->charLayer->members.at(0).get(), e->ghostChar.get());
    EXPECT_EQ(e->charLayer->members.at(1).get(), e->char_.get());
    endGame();
  }
}

TEST_F(CharacterEditorTest, CrosshairAndHintsStandWhereTheyShould) {
  open("dad", true);
  CharacterEditorState* e = editor();
  EXPECT_EQ(e->cameraFollowPointer->get_width(), 40);
  EXPECT_EQ(e->cameraFollowPointer->get_height(), 40);
  EXPECT_EQ(e->cameraFollowPointer->color, 0xFFFFFFFFu);
  const std::vector<std::string> hints = {"E/Q - Camera Zoom In/Out", "R - Reset Camera Zoom",
                                          "JKLI - Move Camera",       "W/S - Previous/Next Animation",
                                          "Space - Play Animation",   "Arrow Keys - Move Character Offset",
                                          "T - Reset Current Offset", "Hold Shift to Move 10x faster"};
  // Eight hints with a spacer between neighbours give 8 + 7 = 15 texts. Even indexes hold the
  // hints, so i = 4 shows hints[2], and odd ones hold two tabs.
  ASSERT_EQ(e->hintTexts.size(), 15u);
  for (size_t i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    const FlxText& t = *e->hintTexts[i];
    EXPECT_EQ(t.x, 960);
    // Rows are 16 px apart from 449, which puts the last one, i = 14, at 449 + 224 = 673.
    EXPECT_EQ(t.y, 449 + 16 * double(i));
    EXPECT_EQ(t.get_fieldWidth(), 300);
    EXPECT_EQ(t.get_alignment(), "right");
    std::string shown = t.text;
    // A carriage return at the end of a hint is accepted but not required.
    if (!shown.empty() && shown.back() == '\r') shown.pop_back();
    EXPECT_EQ(shown, i % 2 ? std::string("\t\t") : hints[i / 2]);
  }
  // The target is 2 px wide with its left edge at 639, so its centre falls on x = 640.
  EXPECT_EQ(e->camFollow->get_width(), 2);
  EXPECT_EQ(e->camFollow->x, 639);
  EXPECT_EQ(e->camFollow->y, 359);
  EXPECT_EQ(e->UI_box->x, 1005);
  EXPECT_EQ(e->UI_box->y, 25);
  EXPECT_EQ(e->UI_characterbox->x, 855);
  // Derived from the height of the upper box, so the lower one has to stay directly beneath it if
  // that height changes.
  EXPECT_EQ(e->UI_characterbox->y, 25 + e->UI_box->get_height());
  EXPECT_EQ(e->UI_characterbox->get_selected_tab_id(), "Character");
}

// Covers both sides with both backgrounds. The button's label names the background a press would
// switch to, not the one on show, so it reads "Pixel BG" while the regular one is up.
TEST_F(CharacterEditorTest, BackgroundsFollowTheSideAndTheButton) {
  struct Case {
    const char* name;
    bool pixel;
    double x, y;
  };
  const Case cases[] = {
      {"dad", false, -300, -300}, {"bf", false, -970, -300}, {"dad", true, 624, 24}, {"bf", true, 152, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.pixel ? " pixel" : " regular"));
    open(c.name, false);
    CharacterEditorState* e = editor();
    EXPECT_EQ(e->changeBGbutton->get_text(), std::optional<std::string>("Pixel BG"));
    // Runs the button's release handler directly, without moving a mouse over it.
    if (c.pixel) e->changeBGbutton->onUpHandler();
    EXPECT_EQ(e->onPixelBG, c.pixel);
    // The pixel background is a single sprite, the regular one a backdrop and a floor. The layer
    // has to be emptied on a switch, or the counts would add up.
    ASSERT_EQ(e->bgLayer->get_length(), c.pixel ? 1 : 2);
    BGSprite* first = background(0);
    EXPECT_EQ(first->x, c.x);
    EXPECT_EQ(first->y, c.y);
    if (c.pixel) {
      EXPECT_EQ(first->scale->x, 8);
      EXPECT_EQ(first->scale->y, 8);
      EXPECT_FALSE(first->antialiasing);
      EXPECT_EQ(first->scrollFactor->x, 1);
      EXPECT_EQ(e->changeBGbutton->get_text(), std::optional<std::string>("Regular BG"));
    } else {
      BGSprite* floor = background(1);
      // The floor starts 50 px left of its backdrop: at -350 for dad and at -1020 for bf.
      EXPECT_EQ(floor->x, c.x - 50);
      EXPECT_EQ(floor->y, 500);
      // The enlarged width is cut to a whole pixel, not rounded up: a 2501 px frame would give
      // 2751.1 and so 2751.
      EXPECT_EQ(floor->get_width(), std::trunc(1.1 * floor->frameWidth));
      for (BGSprite* s : {first, floor}) {
        EXPECT_DOUBLE_EQ(s->scrollFactor->x, 0.9);
        EXPECT_DOUBLE_EQ(s->scrollFactor->y, 0.9);
      }
    }
    endGame();
  }
}

// The crosshair stands at the character's middle plus a fixed shift for the side (-100 for a
// player, +150 for an opponent, and 100 up for both), the character's camera position and the
// animation's camera values. The last two are zeroed first so that the side's shift can be seen
// alone.
TEST_F(CharacterEditorTest, CrosshairMarksTheCameraPointOfEitherSide) {
  for (const char* name : {"dad", "bf"}) {
    SCOPED_TRACE(name);
    open(name, false);
    CharacterEditorState* e = editor();
    e->char_->cameraPosition = runtime::makeArray({Dynamic(0), Dynamic(0)});
    // set_value() raises no change event, so the crosshair stays where it was until
    // updatePointerPos() is called.
    e->animationXCam->set_value(0);
    e->animationYCam->set_value(0);
    e->updatePointerPos();
    const auto [mx, my] = middle();
    const double side = e->char_->isPlayer ? -100 : 150;
    EXPECT_DOUBLE_EQ(pointer().first, mx + side);
    EXPECT_DOUBLE_EQ(pointer().second, my - 100);
    e->animationXCam->set_value(30);
    e->animationYCam->set_value(-20);
    e->updatePointerPos();
    EXPECT_DOUBLE_EQ(pointer().first, mx + side + 30);
    // The animation's -20 adds to the fixed -100, giving -120.
    EXPECT_DOUBLE_EQ(pointer().second, my - 120);
    endGame();
  }
}

// Goes through three kinds of character: one whose animations all load, one with none, and one
// whose only animation matches no frames in its sheet.
TEST_F(CharacterEditorTest, OffsetListHasOneLinePerStoredOffset) {
  write("assets/shared/characters/empty.json", R"({"animations": [], "image": "characters/dad"})");
  // The offset is stored although the prefix finds no frames. The list therefore still shows a
  // line for "idle", while the animation's name is marked as an error.
  write("assets/shared/characters/broken.json",
        R"({"animations": [{"anim": "idle", "name": "No Such Prefix", "fps": 24, "loop": false,
             "indices": [], "offsets": [0, -10]}], "image": "characters/dad"})");
  open("dad", true);
  CharacterEditorState* e = editor();
  std::set<std::string> expected;
  for (const char* anim : {"idle", "singLEFT", "singDOWN", "singUP", "singRIGHT", "singLEFTmiss",
                           "singDOWNmiss", "singUPmiss", "singRIGHTmiss"})
    expected.insert(std::string(anim) + ": [0,0]");
  const std::vector<std::string> lines = offsetLines();
  // Compared as sets, which leaves the order of the lines open. The loop below checks where each
  // line stands.
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), expected);
  for (size_t k = 0; k < e->dumbTexts->members.size(); ++k) {
    auto* t = dynamic_cast<FlxText*>(e->dumbTexts->members[k].get());
    EXPECT_EQ(t->x, 10);
    // Lines are 18 px apart from 20, so they stand at 20, 38, 56 and so on.
    EXPECT_EQ(t->y, 20 + 18 * double(k));
  }
  EXPECT_TRUE(e->textAnim->visible);
  EXPECT_EQ(e->textAnim->text, "idle");

  e->daAnim = "empty";
  // loadChar() takes the character's name from daAnim, so the name has to be set first. The frame
  // after it lets the editor update before the texts are read.
  e->loadChar(true);
  frame();
  EXPECT_EQ(offsetLines(), (std::vector<std::string>{"ERROR! No animations found."}));
  // The error line stands one step lower than the first offset would, at 20 + 18 = 38.
  EXPECT_EQ(dynamic_cast<FlxText*>(e->dumbTexts->members.at(0).get())->y, 38);
  EXPECT_FALSE(e->textAnim->visible);

  e->daAnim = "broken";
  e->loadChar(true);
  frame();
  EXPECT_EQ(offsetLines(), (std::vector<std::string>{"idle: [0,-10]"}));
  EXPECT_EQ(e->textAnim->text, "idle (ERROR!)");
}

TEST_F(CharacterEditorTest, ChoosingFromTheListLoadsAPlayerOrAnOpponent) {
  open("dad", true);
  CharacterEditorState* e = editor();
  // Kept only to compare addresses. Choosing replaces the character, so this pointer must not be
  // dereferenced afterwards.
  const Character* before = e->char_.get();
  choose(e->charDropDown.get(), indexOf("bf-dead"));
  EXPECT_EQ(e->daAnim, "bf-dead");
  EXPECT_NE(e->char_.get(), before);
  EXPECT_TRUE(playable()->checked);
  EXPECT_TRUE(e->char_->isPlayer);
  EXPECT_EQ(e->charDropDown->get_selectedLabel(), std::optional<std::string>("bf-dead"));
  choose(e->charDropDown.get(), indexOf("dad"));
  EXPECT_FALSE(playable()->checked);
  EXPECT_FALSE(e->char_->isPlayer);
  EXPECT_EQ(background(0)->x, -300);
}

// Changing sides has to keep the same character object along with its unsaved edits. The odd
// singDuration set here would be lost if the character were read from its file again.
TEST_F(CharacterEditorTest, PlayableCharacterMirrorsWithoutAReload) {
  open("dad", true);
  CharacterEditorState* e = editor();
  const Character* shown = e->char_.get();
  e->char_->singDuration = 9;
  const bool flip = e->char_->flipX;
  const double opponentPointer = pointer().first;
  playable()->click();
  EXPECT_EQ(e->char_.get(), shown);
  EXPECT_TRUE(e->char_->isPlayer);
  // The ghost mirrors with the character through flipX, but its own side flag stays as it was when
  // loaded.
  EXPECT_FALSE(e->ghostChar->isPlayer);
  EXPECT_EQ(e->char_->flipX, !flip);
  EXPECT_EQ(e->ghostChar->flipX, e->char_->flipX);
  EXPECT_EQ(e->char_->singDuration, 9);
  EXPECT_EQ(background(0)->x, -970);
  // The side's shift goes from +150 to -100, so the crosshair moves left.
  EXPECT_LT(pointer().first, opponentPointer);
}

// Typing changes only the stored image name. The frames are swapped when the button is pressed, so
// a half-typed path never has to load.
TEST_F(CharacterEditorTest, ATypedImageWaitsForReloadImage) {
  writePng("assets/shared/images/characters/packed.png", 4, 2, 0xFF00FF00);
  // Each line gives a frame's name, then x, y, width and height: two 2 by 2 frames side by side
  // fill the 4 by 2 picture. This sheet is described by a text file, so it also covers that way of
  // loading frames.
  write("assets/shared/images/characters/packed.txt", "packed_0 = 0 0 2 2\npacked_1 = 2 0 2 2\n");
  open("dad", true);
  CharacterEditorState* e = editor();
  const auto* sheet = e->char_->frames.get();
  // Setting the text from code isn't enough. The change event that typing would raise is sent by
  // hand, with the field as its sender.
  auto type = [&](const std::string& image) {
    e->imageInputText->set_text(image);
    e->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(e->imageInputText), Dynamic(),
                runtime::makeArray());
  };
  type("characters/bf");
  EXPECT_EQ(e->char_->imageFile, "characters/bf");
  EXPECT_EQ(e->char_->frames.get(), sheet);
  click("Reload Image");
  ASSERT_NE(e->char_->frames.get(), sheet);
  // rfind() with position 0 tests for a prefix: the first frame's name has to begin with "bf ". A
  // frame without a name counts as empty and fails.
  EXPECT_EQ(e->char_->frames->frames.at(0)->name.value_or("").rfind("bf ", 0), 0u);
  // The ghost is given the new sheet too but is hidden by the reload.
  EXPECT_EQ(e->ghostChar->frames.get(), e->char_->frames.get());
  EXPECT_FALSE(e->ghostChar->visible);

  type("characters/packed");
  click("Reload Image");
  ASSERT_NE(e->char_->frames, nullptr);
  ASSERT_EQ(e->char_->frames->frames.size(), 2u);
  EXPECT_EQ(e->char_->frames->frames[0]->name, std::optional<std::string>("packed_0"));
}

TEST_F(CharacterEditorTest, IconColourAndColourSteppersTintTheBar) {
  // One flat colour, so the colour read from the icon can only be this one: 0x31, 0xB0 and 0xD1
  // are 49, 176 and 209, the values expected in the steppers.
  writePng("assets/shared/images/icons/icon-tint.png", 300, 150, 0xFF31B0D1);
  open("dad", true);
  CharacterEditorState* e = editor();
  // The field takes the short name: "tint" leads to the picture icon-tint.png.
  e->healthIconInputText->set_text("tint");
  e->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(e->healthIconInputText), Dynamic(),
              runtime::makeArray());
  EXPECT_EQ(e->char_->healthIcon, "tint");
  EXPECT_EQ(e->leHealthIcon->getCharacter(), "tint");
  click("Get Icon Color");
  EXPECT_EQ(e->healthColorStepperR->value, 49);
  EXPECT_EQ(e->healthColorStepperG->value, 176);
  EXPECT_EQ(e->healthColorStepperB->value, 209);
  EXPECT_EQ(e->char_->healthColorArray->toString(), "[49,176,209]");
  EXPECT_EQ(e->healthBarBG->color, 0xFF31B0D1u);

  // The stepper's value is rounded, not cut: 254.5 becomes 255, or 0xFF in the bar's colour, where
  // cutting would give 0xFE. Green and blue keep the icon's values.
  step(e->healthColorStepperR.get(), 254.5);
  EXPECT_EQ(e->char_->healthColorArray->items[0].asFloat(), 255);
  EXPECT_EQ(e->healthBarBG->color, 0xFFFFB0D1u);
}

TEST_F(CharacterEditorTest, ScaleFlipAndAntialiasingApplyAtOnce) {
  open("dad", true);
  CharacterEditorState* e = editor();
  // Taken before the change, because the expected sizes are relative to what dad's own file sets.
  const double width = e->char_->get_width(), ghostScale = e->ghostChar->scale->x;
  // Starts an animation other than idle and lets it run, so the checks below show that the reload
  // keeps the animation's name but plays it from frame 0.
  e->char_->playAnim("singUP", true);
  frames(3);
  step(e->scaleStepper.get(), 2);
  EXPECT_EQ(e->char_->jsonScale, 2);
  // One pixel of slack covers rounding in the scaled width.
  EXPECT_NEAR(e->char_->get_width(), 2 * width, 1);
  // The ghost takes the new sheet's frames, drawn at the doubled scale.
  EXPECT_NEAR(e->ghostChar->scale->x, 2 * ghostScale, 0.01);
  ASSERT_NE(e->char_->animation->get_curAnim(), nullptr);
  EXPECT_EQ(e->char_->animation->get_curAnim()->name, std::optional<std::string>("singUP"));
  EXPECT_EQ(e->char_->animation->get_curAnim()->curFrame, 0);

  const bool original = e->char_->originalFlipX;
  e->flipXCheckBox->click();
  EXPECT_EQ(e->char_->originalFlipX, !original);
  // For an opponent the shown flip equals the stored one; for a player it is the reverse. The box
  // edits the stored value, so both sides are tried, and the second click also brings the stored
  // flip back to its start.
  EXPECT_EQ(e->char_->flipX, e->char_->originalFlipX);
  EXPECT_EQ(e->ghostChar->flipX, e->char_->flipX);
  playable()->click();
  e->flipXCheckBox->click();
  EXPECT_EQ(e->char_->originalFlipX, original);
  EXPECT_EQ(e->char_->flipX, !e->char_->originalFlipX);

  e->noAntialiasingCheckBox->click();
  EXPECT_TRUE(e->char_->noAntialiasing);
  EXPECT_FALSE(e->char_->antialiasing);
  EXPECT_FALSE(e->ghostChar->antialiasing);
}

// Each stepper has to write to its own slot, so the values all differ and a mix-up between x and y
// or between position and camera would show.
TEST_F(CharacterEditorTest, StepperChangesMoveTheCharacterAndStoreTheirValues) {
  open("dad", true);
  CharacterEditorState* e = editor();
  step(e->positionXStepper.get(), 40);
  step(e->positionYStepper.get(), -20);
  step(e->positionCameraXStepper.get(), 10);
  step(e->positionCameraYStepper.get(), 30);
  step(e->singDurationStepper.get(), 6.5);
  EXPECT_EQ(e->char_->positionArray->toString(), "[40,-20]");
  // The editor adds a base of 400 to the stored x, giving 400 + 40, but nothing to y, which stays
  // at -20.
  EXPECT_EQ(e->char_->x, 440);
  EXPECT_EQ(e->char_->y, -20);
  EXPECT_EQ(e->char_->cameraPosition->toString(), "[10,30]");
  EXPECT_EQ(e->char_->singDuration, 6.5);
  const auto [mx, my] = middle();
  // An opponent's +150 plus the camera's 10, and vertically -100 + 30 = -70. The current
  // animation's camera values come on top, as read from their steppers.
  EXPECT_DOUBLE_EQ(pointer().first, mx + 150 + 10 + e->animationXCam->value);
  EXPECT_DOUBLE_EQ(pointer().second, my - 70 + e->animationYCam->value);
}

// Filling the widgets from the character mustn't count as a user's edit, or every reload would
// write back to the character it has just read.
TEST_F(CharacterEditorTest, WidgetsSetFromTheCharacterRaiseNoEvent) {
  open("dad", true);
  CharacterEditorState* e = editor();
  // Had a stepper or field reported its new value, these would be undone.
  e->char_->set_x(12345);
  e->char_->imageFile = "characters/dad";
  // Gives the reload something to correct: the stepper has to return to the stored 0, and the 77
  // must never reach positionArray.
  e->positionXStepper->set_value(77);
  e->reloadCharacterOptions();
  frame();
  EXPECT_EQ(e->char_->x, 12345);
  EXPECT_EQ(e->positionXStepper->value, 0);
  EXPECT_EQ(e->imageInputText->text, "characters/dad");
  EXPECT_EQ(e->char_->positionArray->toString(), "[0,0]");
}

}  // namespace
