// The chart editor's Visuals tab: the colour fields' reading, the gradient,
// grid and panel colours they set, the named presets (saved in place,
// copied in and out, a malformed one taken part by part, cleared after a
// question), and all of it read back by the next opening.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "platform/display/BitmapData.h"
#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/ui/FlxButtonEvent.h"
#include "flixel/util/FlxSave.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "runtime/Map.h"
#include "support/RunModes.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/SaveSlot.h"
#include "tempra/states/editors/ChartingContent.h"
#include "tempra/states/substates/Prompt.h"

namespace {

using runtime::Dynamic;
using tempra::data::ClientPrefs;
using tempra::states::editors::ChartingState;

const char* kChart = R"({"song": "Test", "bpm": 150, "keys": 4, "lanes": 2, "notes": [{"sectionBeats": 4,
  "sectionNotes": []}], "events": [], "player1": "bf", "player2": "dad", "arrowSkin": "default"})";

// Colours are stored as signed 32-bit numbers: 0xFF000000 is held as -16777216. The cast brings
// back the unsigned form that the literals in the tests use.
uint32_t colourAt(const runtime::Array* list, int32_t i) { return uint32_t(list->get(i).asInt()); }

// The colours live in the main save slot, which outlives a test in the
// engine: each test binds its own, as the game binds it at start.
class ChartingVisualsSlot : public game_test::ChartingContent {
 protected:
  void SetUp() override {
    ChartingContent::SetUp();
    bindMainSlot();
  }
  // A fresh slot of the same name reads what the last one flushed.
  static void bindMainSlot() {
    // Cached shared objects would answer the next bind from memory. Clearing them sends it to the
    // disk; the list itself may still be null, hence the check.
    if (auto& open = flixel::util::_FlxSave::FlxSharedObject::all) open->entries.clear();
    flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
    ASSERT_TRUE(tempra::data::SaveSlot::bind(*flixel::FlxG::save, "tempra", "visuals-test"));
  }
};

class ChartingVisualsTest : public ChartingVisualsSlot {
 protected:
  flixel::addons::ui::FlxUI* tab() {
    for (const auto& m : editor()->UI_box->get_members())
      if (auto* group = dynamic_cast<flixel::addons::ui::FlxUI*>(m.get()); group && group->name == "Visuals")
        return group;
    return nullptr;
  }
  // The tab's widgets of one kind, in the order they were added.
  template <class T>
  std::vector<T*> widgets() {
    // Looks at the tab's direct children only. The cast also accepts derived classes, and a
    // missing tab gives an empty list.
    std::vector<T*> found;
    if (auto* visuals = tab())
      for (const auto& m : visuals->get_members())
        if (auto* w = dynamic_cast<T*>(m.get())) found.push_back(w);
    return found;
  }
  // The fields: gradient 1 and 2, grid 1 and 2, UI, preset name.
  flixel::addons::ui::FlxUIInputText* field(size_t i) {
    auto fields = widgets<flixel::addons::ui::FlxUIInputText>();
    return i < fields.size() ? fields[i] : nullptr;
  }
  // The `nth` button of that caption.
  void press(const std::string& caption, int nth = 0) {
    // The caption is tested first, so nth counts down on matching buttons only. "Change colors"
    // occurs twice: nth 0 is the gradient's button and nth 1 the grid's. Returning from inside the
    // loop keeps FAIL for the case where none matched.
    for (auto* b : widgets<flixel::ui::FlxButton>())
      if (b->get_text() == caption && nth-- == 0) return b->onUp->fire();
    FAIL() << "no button " << caption;
  }
  // The text is set straight on the field, without key events, and takes effect through the
  // button. Where a button serves a pair of fields, only the one at index is changed; the other is
  // read as it stands.
  void typeAndPress(size_t index, const std::string& text, const std::string& caption, int nth = 0) {
    ASSERT_NE(field(index), nullptr);
    field(index)->set_text(text);
    press(caption, nth);
  }
  flixel::addons::ui::FlxUIDropDownMenu* presets() { return editor()->presetDropDown.get(); }
  std::vector<std::string> rows() {
    std::vector<std::string> labels;
    for (const auto& row : presets()->list) labels.push_back(row->get_text().value_or(""));
    return labels;
  }
  // Calls the dropdown's callback with a row id, as text, without opening the list. This also lets
  // a test pass ids that no row has.
  void choosePreset(const std::string& id) { presets()->callback->call(std::array{Dynamic(id)}); }
  tempra::states::substates::Prompt* prompt() const {
    return dynamic_cast<tempra::states::substates::Prompt*>(editor()->subState.get());
  }
  static std::string preset(const std::string& name) { return text(ClientPrefs::chartPresets->get(Dynamic(name))); }
  // Spells out the layout of a preset: the gradient pair, whether the gradient shows, the grid
  // pair, and the panel tint. Colours go in as signed decimals, and parsing the text before
  // printing it gives the same form as preset() returns.
  static std::string defaultPreset() {
    return text(runtime::json::parse(
        "[[" + std::to_string(int32_t(0xFF000000)) + "," + std::to_string(int32_t(0xFF000000)) + "],false,[" +
        std::to_string(int32_t(0xFFFFFFFF)) + "," + std::to_string(int32_t(0xFFD2D2D2)) + "]," +
        std::to_string(int32_t(0xFFFAFAFA)) + "]"));
  }
};

TEST_F(ChartingVisualsTest, TheTabShowsTheColoursAsChannelsAndBlocksTheKeysInItsFields) {
  // Set before opening, since the field is filled from it: 0x66, 0xA3 and 0xFF read as 102, 163
  // and 255.
  ClientPrefs::editorUIColor = flixel::util::FlxColor(0xFF66A3FF);
  open(kChart);
  ASSERT_NE(tab(), nullptr);
  ASSERT_EQ(widgets<flixel::addons::ui::FlxUIInputText>().size(), 6u);
  EXPECT_EQ(field(4)->text, "102, 163, 255");
  EXPECT_EQ(field(5)->text, "");
  for (auto* f : widgets<flixel::addons::ui::FlxUIInputText>()) {
    // A field missing from the editor's list would let typed characters act as editor keys. The y
    // in the message tells which field failed.
    bool blocked = false;
    for (const auto& b : editor()->blockPressWhileTypingOn) blocked = blocked || b.get() == f;
    EXPECT_TRUE(blocked) << f->y;
  }
  struct Place {
    const char* caption;
    double x, y;
  };
  const double left = tab()->x, top = tab()->y;
  for (const Place& p : {Place{"Change colors", 180, 37.5}, Place{"Change Color", 180, 170},
                         Place{"New Preset", 10 + 150 + 10, 240}}) {
    bool seen = false;
    // Only the first button of a caption is measured; the grid's own "Change colors" is passed
    // over.
    for (auto* b : widgets<flixel::ui::FlxButton>())
      if (b->get_text() == p.caption && !seen) {
        seen = true;
        EXPECT_DOUBLE_EQ(b->x - left, p.x) << p.caption;
        EXPECT_DOUBLE_EQ(b->y - top, p.y) << p.caption;
      }
    EXPECT_TRUE(seen) << p.caption;
  }
  EXPECT_DOUBLE_EQ(presets()->x - left, 10);
  EXPECT_DOUBLE_EQ(presets()->y - top, 270);
  EXPECT_EQ(tab()->get_members().back().get(), static_cast<flixel::FlxBasic*>(presets()))
      << "the open list draws over the widgets";
  EXPECT_EQ(editor()->check_grad_vis->checked, editor()->gradient->visible);
}

// Each text in the first field of its pair, the other field "1, 2, 3"; a
// grid colour also shows in the cells, 40 darker in the neighbouring grids.
TEST_F(ChartingVisualsTest, ColourFieldsReadWholeNumbersSplitAtCommaSpace) {
  enum Pair { Gradient, Grid };
  // The numbers are what the text parses to, unclamped; the colour is those numbers packed with
  // full alpha. The beside value is filled in for the grid cases alone.
  struct Case {
    Pair pair;
    const char* text;
    uint32_t colour;
    std::vector<int32_t> numbers;
    uint32_t beside = 0;
  };
  // Pieces are split at a comma followed by a space, so "0,255,0" is a single piece and reads as
  // 0. Leading blanks, a plus sign, trailing letters and a hex prefix are accepted. Unreadable
  // pieces and absent channels count as 0. Numbers beyond the third stay in the list but not in
  // the colour: 12, 7, 3, 99 gives 0xFF0C0703.
  const Case cases[] = {
      {Gradient, "255, 0", 0xFFFF0000, {255, 0}},
      {Gradient, "0,255,0", 0xFF000000, {0}},
      {Gradient, "300, -5", 0xFFFF0000, {300, -5}},
      {Gradient, "0x10, 2", 0xFF100200, {16, 2}},
      {Gradient, " 12px, +7, 3, 99", 0xFF0C0703, {12, 7, 3, 99}},
      {Gradient, "", 0xFF000000, {0}},
      {Gradient, "abc, , 40", 0xFF000028, {0, 0, 40}},
      // Held at the end of the range, not wrapped to -1.
      {Gradient, "4294967295, 0, 0", 0xFFFF0000, {2147483647, 0, 0}},
      {Grid, "255, 0, 0", 0xFFFF0000, {255, 0, 0}, 0xFFD70000},
      {Grid, "20, 300, 0x28", 0xFF14FF28, {20, 300, 40}, 0xFF00D700},
  };
  open(kChart);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const size_t first = c.pair == Grid ? 2 : 0;
    const int button = c.pair == Grid ? 1 : 0;
    ASSERT_NE(field(first), nullptr);
    field(first)->set_text(c.text);
    typeAndPress(first + 1, "1, 2, 3", "Change colors", button);
    const runtime::Array* stored = (c.pair == Grid ? ClientPrefs::editorBoxColors : ClientPrefs::editorGradColors).get();
    EXPECT_EQ(colourAt(stored, 0), c.colour);
    EXPECT_EQ(colourAt(stored, 1), 0xFF010203u);
    // The editor keeps the numbers as read: 300 and -5 stay so here, while the stored colour holds
    // them to 255 and 0.
    EXPECT_EQ(c.pair == Grid ? editor()->box1Colors : editor()->grad1Colors, c.numbers);
    EXPECT_EQ(ChartingState::colourOf(ChartingState::colourNumbers(c.text)), c.colour);
    if (c.pair != Grid) continue;
    auto* cells = editor()->gridBG->get_pixels().get();
    auto* beside = editor()->prevGridBG->get_pixels().get();
    ASSERT_TRUE(cells && beside);
    EXPECT_EQ(cells->getPixel32(5, 5), c.colour);
    EXPECT_EQ(cells->getPixel32(45, 5), 0xFF010203u);
    // Each channel drops by 40 and stops at 0: 20, 255, 40 becomes 0, 215, 0, or 0xFF00D700, and
    // the second colour, 1, 2, 3, turns black.
    EXPECT_EQ(beside->getPixel32(5, 5), c.beside);
    EXPECT_EQ(beside->getPixel32(45, 5), 0xFF000000u);
  }
}

TEST_F(ChartingVisualsTest, ANewGradientTakesItsPlaceAndTheSavedVisibility) {
  open(kChart);
  ChartingState* e = editor();
  auto indexOf = [e](flixel::FlxBasic* b) {
    for (size_t i = 0; i < e->members.size(); ++i)
      if (e->members[i].get() == b) return int(i);
    return -1;
  };
  // Taken before the change: one sprite goes out and one comes in, so the marker's index has to
  // end where it started.
  const int marker = indexOf(e->shit.get());
  flixel::FlxSprite* old = e->gradient.get();
  // Moved away from 0 so that the check of y below can tell a fresh gradient from one that took
  // over the old position.
  e->gradient->set_y(-500);
  auto* box = e->check_grad_vis.get();
  box->set_checked(false);
  box->callback->call();
  EXPECT_FALSE(ClientPrefs::editorGradVis);
  EXPECT_FALSE(e->gradient->visible);
  typeAndPress(0, "10, 20, 30", "Change colors");
  EXPECT_NE(e->gradient.get(), old);
  EXPECT_EQ(indexOf(old), -1);
  EXPECT_EQ(indexOf(e->gradient.get()) + 1, indexOf(e->shit.get())) << "just below the marker";
  EXPECT_EQ(indexOf(e->shit.get()), marker);
  EXPECT_DOUBLE_EQ(e->gradient->y, 0);
  EXPECT_FALSE(e->gradient->visible) << "box, preference and screen agree";
}

TEST_F(ChartingVisualsTest, PresetsAreSavedInPlaceAndCopiedInAndOut) {
  open(kChart);
  ChartingState* e = editor();
  typeAndPress(4, "1, 2, 3", "Change Color");
  EXPECT_EQ(uint32_t(e->UI_box->color), 0xFF010203u);
  typeAndPress(5, "Mine", "New Preset");
  typeAndPress(5, "Other", "New Preset");
  ASSERT_EQ(rows(), (std::vector<std::string>{"Default", "Mine", "Other"}));
  // Saved again under its name: replaced where it is, shown false.
  typeAndPress(4, "4, 5, 6", "Change Color");
  typeAndPress(5, "Mine", "New Preset");
  EXPECT_EQ(rows(), (std::vector<std::string>{"Default", "Mine", "Other"}));
  runtime::Array* mine = ClientPrefs::chartPresets->get(Dynamic("Mine")).asArray();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(uint32_t(mine->get(3).asInt()), 0xFF040506u);
  EXPECT_FALSE(mine->get(1).isTrue());

  // Changing the colours later leaves the stored preset as it was.
  const std::string stored = preset("Mine");
  typeAndPress(2, "9, 9, 9", "Change colors", 1);
  EXPECT_EQ(preset("Mine"), stored);

  // Rows carry their index: "1" is "Mine".
  e->gradient->set_visible(true);
  // Gradient and box are both switched on first, so that loading "Mine", saved with the gradient
  // hidden, has something to switch off.
  e->check_grad_vis->set_checked(true);
  choosePreset("1");
  EXPECT_FALSE(e->gradient->visible);
  EXPECT_FALSE(e->check_grad_vis->checked);
  EXPECT_EQ(uint32_t(e->UI_box->color), 0xFF040506u);
  EXPECT_EQ(text(Dynamic(ClientPrefs::editorBoxColors)), text(mine->get(2)));
  // Equal in content but a different array. Sharing one here would let later colour changes write
  // into the stored preset, which the next press checks from the gradient side.
  EXPECT_NE(ClientPrefs::editorBoxColors.get(), mine->get(2).asArray()) << "copied in";
  typeAndPress(0, "7, 7, 7", "Change colors");
  EXPECT_EQ(preset("Mine"), stored);

  // An index with no row, and a row with no preset, change nothing.
  const std::string before = text(Dynamic(ClientPrefs::editorBoxColors));
  // The list gets a name that the map lacks. It lands at index 3, after Default, Mine and Other;
  // the other ids tried are past the end, below zero and not a number.
  ClientPrefs::chartPresetList->push(Dynamic("Ghost"));
  for (const char* id : {"9", "-1", "x", "3"}) {
    SCOPED_TRACE(id);
    choosePreset(id);
    EXPECT_EQ(text(Dynamic(ClientPrefs::editorBoxColors)), before);
  }
}

TEST_F(ChartingVisualsTest, AMalformedPresetKeepsTheCurrentValueOfEachBadPart) {
  open(kChart);
  ChartingState* e = editor();
  ClientPrefs::editorGradColors = runtime::makeArray({Dynamic(int32_t(0xFF111111)), Dynamic(int32_t(0xFF222222))});
  ClientPrefs::editorBoxColors = runtime::makeArray({Dynamic(int32_t(0xFF333333)), Dynamic(int32_t(0xFF444444))});
  ClientPrefs::editorGradVis = true;
  ClientPrefs::editorUIColor = flixel::util::FlxColor(0xFF555555);
  ClientPrefs::chartPresetList->push(Dynamic("Odd"));
  // Each part fails in its own way: the gradient is text, the visibility is a number, the second
  // grid colour is text and the tint is absent. Only -16711936 is usable, which is 0xFF00FF00, so
  // even within the grid pair one colour is taken and the other kept.
  ClientPrefs::chartPresets->set(Dynamic("Odd"), runtime::json::parse(R"(["red", 1, [-16711936, "x"]])"));
  choosePreset("1");
  EXPECT_EQ(colourAt(ClientPrefs::editorGradColors.get(), 0), 0xFF111111u);
  EXPECT_EQ(colourAt(ClientPrefs::editorGradColors.get(), 1), 0xFF222222u);
  EXPECT_TRUE(ClientPrefs::editorGradVis);
  EXPECT_EQ(colourAt(ClientPrefs::editorBoxColors.get(), 0), 0xFF00FF00u);
  EXPECT_EQ(colourAt(ClientPrefs::editorBoxColors.get(), 1), 0xFF444444u);
  EXPECT_EQ(uint32_t(ClientPrefs::editorUIColor), 0xFF555555u);
  EXPECT_TRUE(e->check_grad_vis->checked);
  EXPECT_EQ(e->gridBG->get_pixels()->getPixel32(5, 5), 0xFF00FF00u);
}

TEST_F(ChartingVisualsTest, ClearPresetsAsksThenLeavesOnlyTheDefaultAndTheColours) {
  open(kChart);
  ChartingState* e = editor();
  typeAndPress(5, "Mine", "New Preset");
  // Gives the grid a colour of its own, so that the comparison after clearing can tell kept
  // colours from reset ones.
  typeAndPress(2, "12, 34, 56", "Change colors", 1);
  const std::string colours = text(Dynamic(ClientPrefs::editorBoxColors)) + text(Dynamic(ClientPrefs::editorGradColors)) +
                              std::to_string(uint32_t(ClientPrefs::editorUIColor));
  press("Clear Presets");
  frame();
  ASSERT_NE(prompt(), nullptr);
  EXPECT_EQ(prompt()->theText, "This action will clear all presets.\n\nProceed?");
  prompt()->cancel();
  frame();
  EXPECT_EQ(rows().size(), 2u) << "CANCEL changes nothing";

  press("Clear Presets");
  frame();
  ASSERT_NE(prompt(), nullptr);
  prompt()->accept();
  frame();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Default"}));
  EXPECT_EQ(text(Dynamic(ClientPrefs::chartPresetList)), R"(["Default"])");
  // The name list and the map have to shrink together; a leftover in one of them would be a preset
  // without a row or a row without a preset.
  EXPECT_EQ(ClientPrefs::chartPresets->entries.size(), 1u);
  EXPECT_EQ(preset("Default"), defaultPreset());
  EXPECT_EQ(text(Dynamic(ClientPrefs::editorBoxColors)) + text(Dynamic(ClientPrefs::editorGradColors)) +
                std::to_string(uint32_t(ClientPrefs::editorUIColor)),
            colours);

  // Loading the default hides the gradient, whitens the cells, near-white tint.
  choosePreset("0");
  EXPECT_FALSE(e->gradient->visible);
  EXPECT_EQ(e->gridBG->get_pixels()->getPixel32(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(e->gridBG->get_pixels()->getPixel32(45, 5), 0xFFD2D2D2u);
  EXPECT_EQ(uint32_t(e->UI_box->color), 0xFFFAFAFAu);

  // Unasked with the warnings off.
  typeAndPress(5, "Again", "New Preset");
  // A preset has just been added, so the list below is proof that this press cleared it without a
  // prompt.
  e->ignoreWarnings = true;
  press("Clear Presets");
  frame();
  EXPECT_EQ(rows(), (std::vector<std::string>{"Default"}));
}

TEST_F(ChartingVisualsTest, TheNextOpeningReadsEveryChangeBack) {
  open(kChart);
  typeAndPress(0, "10, 20, 30", "Change colors");
  typeAndPress(2, "40, 50, 60", "Change colors", 1);
  typeAndPress(4, "70, 80, 90", "Change Color");
  editor()->check_grad_vis->set_checked(false);
  editor()->check_grad_vis->callback->call();
  typeAndPress(5, "Mine", "New Preset");
  auto everything = [] {
    return text(Dynamic(ClientPrefs::editorGradColors)) + text(Dynamic(ClientPrefs::editorBoxColors)) +
           std::to_string(uint32_t(ClientPrefs::editorUIColor)) + (ClientPrefs::editorGradVis ? "shown" : "hidden") +
           text(Dynamic(ClientPrefs::chartPresetList)) + preset("Mine");
  };
  const std::string changed = everything();
  // What the game holds goes back to the defaults; only the save knows.
  ClientPrefs::editorGradColors = runtime::makeArray({Dynamic(0), Dynamic(0)});
  // The reset values all differ from the saved ones, visibility included, so a match afterwards
  // can only come from the save.
  ClientPrefs::editorBoxColors = runtime::makeArray({Dynamic(0), Dynamic(0)});
  ClientPrefs::editorUIColor = flixel::util::FlxColor(0);
  ClientPrefs::editorGradVis = true;
  ClientPrefs::chartPresetList = runtime::makeArray({Dynamic("Default")});
  ClientPrefs::chartPresets->entries.erase("Mine");
  // Rebinding must follow the reset and precede the reopening: it drops the save held in memory,
  // so that the new editor gets what was flushed to the disk.
  bindMainSlot();
  reopen();
  EXPECT_EQ(everything(), changed);
  EXPECT_EQ(uint32_t(editor()->UI_box->color), 0xFF46505Au);
  EXPECT_FALSE(editor()->gradient->visible);
  EXPECT_EQ(field(2)->text, "40, 50, 60");
  EXPECT_EQ(editor()->gridBG->get_pixels()->getPixel32(5, 5), 0xFF28323Cu);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Default", "Mine"}));
}

}  // namespace

namespace {

// Recoloured cells, gradient and panel, offscreen and in a window
// (golden "chart_editor_visuals"; the window part needs an X display).
class ChartingVisualsPictureTest : public ChartingVisualsSlot {
 protected:
  template <class T>
  static std::vector<T*> widgets(ChartingState* e) {
    std::vector<T*> found;
    for (const auto& m : e->UI_box->get_members())
      if (auto* tab = dynamic_cast<flixel::addons::ui::FlxUI*>(m.get()); tab && tab->name == "Visuals")
        for (const auto& w : tab->get_members())
          if (auto* t = dynamic_cast<T*>(w.get())) found.push_back(t);
    return found;
  }
  // Leaves nothing of one run for the next. The state is destroyed while the game still exists,
  // then the game, the player settings and the cached bitmaps go. The game must be set when this
  // is called.
  void close() {
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
    tempra::backend::PlayerSettings::reset();
    if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
  }
};

TEST_F(ChartingVisualsPictureTest, RecolouredCellsGradientAndPanel) {
  // Notes on both sides, a held one of 400 ms at 600 ms and an event at 900 ms show how the
  // recoloured cells look beneath them.
  const std::string chart =
      R"({"song": "Test", "bpm": 150, "keys": 4, "lanes": 2, "arrowSkin": "default", "player1": "bf",)"
      R"( "player2": "dad", "notes": [{"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [[0, 0, 0],)"
      R"( [300, 5, 0], [600, 2, 400], [1200, 7, 0]]}], "events": [[900, [["Hey!", "BF", ""]]]]})";
  testsupport::shootInEachRunMode(
      {"chart_editor_visuals", 8, "chart_editor_visuals"},
      [&](platform::app::Application& app) {
        app.device().setTarget(nullptr);
        // Set inside the function because the flag covers just the next state's entry; a
        // transition still running would hide part of the picture.
        flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
        ClientPrefs::editorGradVis = true;
        tempra::states::PlayState::SONG = runtime::json::parse(chart);
        seedFriends(1);
        start(flixel::FlxGame::InitialState::of<ChartingState>());
        frames(3);
        ChartingState* e = editor();
        EXPECT_NE(e, nullptr);
        // An ASSERT would not compile here, because the lambda returns pixels and ASSERT returns
        // nothing. The expectation records the failure, and the early return avoids the null
        // pointer.
        if (!e) return app.device().readPixels();
        e->UI_box->set_selected_tab(5);
        auto fields = widgets<flixel::addons::ui::FlxUIInputText>(e);
        EXPECT_EQ(fields.size(), 6u);
        if (fields.size() < 6) return app.device().readPixels();
        // The loops run on after the hit, but nth has by then dropped below 0, so no second button
        // fires.
        auto press = [&](const std::string& caption, int nth) {
          for (const auto& m : e->UI_box->get_members())
            if (auto* tab = dynamic_cast<flixel::addons::ui::FlxUI*>(m.get()); tab && tab->name == "Visuals")
              for (const auto& w : tab->get_members())
                if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(w.get()); b && b->get_text() == caption && nth-- == 0)
                  b->onUp->fire();
        };
        fields[0]->set_text("20, 90, 60");
        fields[1]->set_text("120, 30, 140");
        press("Change colors", 0);
        fields[2]->set_text("230, 120, 60");
        fields[3]->set_text("250, 220, 110");
        press("Change colors", 1);
        fields[4]->set_text("120, 200, 140");
        press("Change Color", 0);
        // The drift stands still for the picture.
        e->gradient->set_y(-2000);
        frames(3);
        // The frames in between may have moved it again. Setting it once more and running a single
        // frame gives each run the same offset.
        e->gradient->set_y(-2000);
        frame();
        return app.device().readPixels();
      },
      [this] { close(); });
}

}  // namespace
