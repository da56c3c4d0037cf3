/*
 * Runs an options overlay through simulated key presses and frames, then checks the outcome in the
 * static ClientPrefs fields, the menu's groups of labels, boxes and value texts, and the sounds
 * started. A probe menu supplies one row of each kind, and its callbacks log into storage owned by
 * the test. The fixture first puts the preferences at known values, because they are shared static
 * state. Tests of value keys start from a settled menu, since those keys are ignored in the first
 * updates. Row numbers index the options and labels, while value texts have their own shorter
 * numbering.
 */
#include "tempra/data/options/BaseOptionsMenu.h"

#include <gtest/gtest.h>

#include "flixel/text/FlxText.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/OptionsFixture.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/CheckboxThingie.h"

namespace {

using namespace options_test;
using flixel::text::FlxText;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::options::BaseOptionsMenu;
using tempra::data::options::Option;

// The order matters to the tests: a string row tracks its choice by index, so Vanilla is 0 and
// QuantStep is 2.
Ref<runtime::Array> skins() {
  return runtime::makeArray({Dynamic("Vanilla"), Dynamic("Quants"), Dynamic("QuantStep")});
}

// One row of each kind, in this order.
enum Row { kBool, kInt, kPercent, kString, kFloatOnBool, kButton, kLabel, kRows };

class ProbeMenu : public BaseOptionsMenu {
 public:
  // The callbacks keep both raw pointers, so the counter and the list must outlive any key press
  // that can reach this menu.
  void construct(int* buttonCalls, std::vector<std::string>* changes) {
    title = "Probe";
    rpcTitle = "Probe Menu";
    // The inner function copies the name and the list pointer, because it runs long after this
    // call's reference parameter is gone.
    auto watch = [changes](const std::string& name) {
      return runtime::make<runtime::NativeFunction>([changes, name](runtime::Args) {
        changes->push_back(name);
        return Dynamic();
      });
    };
    auto downscroll = runtime::make<Option>("Downscroll", std::string("Changes position of the notes"),
                                            std::string("downScroll"), std::string("bool"), Dynamic(false));
    downscroll->showBoyfriend = true;
    auto framerate = runtime::make<Option>("Framerate", std::string("Framerate Cap"),
                                           std::string("framerate"), std::string("int"), Dynamic(60));
    framerate->minValue = Dynamic(60);
    framerate->maxValue = Dynamic(240);
    framerate->displayFormat = "%v FPS";
    auto volume = runtime::make<Option>("Hitsound Volume", std::string("Louder"),
                                        std::string("hitsoundVolume"), std::string("percent"), Dynamic(0));
    auto skin = runtime::make<Option>("Note Skin", std::string("Looks"), std::string("noteSkin"),
                                      std::string("string"), Dynamic("Vanilla"), skins());
    // A float row bound to a bool preference: it gets a value text reading OFF instead of a
    // checkbox, and its format must not show up there.
    auto low = runtime::make<Option>("Low As Number", std::string("A value row over a bool"),
                                     std::string("lowQuality"), std::string("float"), Dynamic(false));
    low->displayFormat = "%vms";
    auto button = runtime::make<Option>("Customize", std::string("Press"), std::string(""),
                                        std::string("button"), Dynamic(true));
    button->callback = runtime::make<runtime::NativeFunction>([buttonCalls](runtime::Args) {
      ++*buttonCalls;
      return Dynamic();
    });
    auto label =
        runtime::make<Option>("Heading", std::string("Only words"), std::string(""), std::string("label"));
    // The list must follow the order of Row, since the tests use those constants as indexes into
    // the options.
    for (const Ref<Option>& row : {downscroll, framerate, volume, skin, low, button, label}) {
      row->onChange = watch(row->name);
      addOption(row.get());
    }
    // Called last because the base builds the labels, boxes and texts from the rows added so far.
    BaseOptionsMenu::construct();
  }
};

class BaseOptionsMenuTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    ClientPrefs::downScroll = false;
    ClientPrefs::framerate = 60;
    // Differs from the row's default of 0, so a reset is visible.
    ClientPrefs::hitsoundVolume = 0.5;
    ClientPrefs::noteSkin = "Vanilla";
    ClientPrefs::lowQuality = false;
  }
  ProbeMenu* openProbe() { return open(runtime::make<ProbeMenu>(&buttonCalls, &changes)); }
  // Past the frames in which value keys are ignored.
  ProbeMenu* openSettled() {
    ProbeMenu* menu = openProbe();
    // One frame more than the five updates during which value keys do nothing.
    frames(6);
    // Sounds from opening are dropped, so later counts cover the test's own key presses.
    stopSounds();
    return menu;
  }
  // The index is a position in the group, not a row number: in grpTexts the int row is 0 and the
  // string row is 2. A member of another type gives null.
  static FlxText* text(flixel::group::FlxTypedGroup* group, size_t i) {
    return dynamic_cast<FlxText*>(group->members.at(i).get());
  }
  // Moves down and relies on wrapping to reach earlier rows, so a row number the menu doesn't have
  // would loop forever. The sounds of the moves are cleared at the end.
  void select(ProbeMenu* menu, int row) {
    while (menu->curSelected != row) press(kDown);
    frame();
    stopSounds();
  }

  int buttonCalls = 0;
  std::vector<std::string> changes;
};

TEST_F(BaseOptionsMenuTest, RowsChecksAndValuesAreLaidOutBesideEachOther) {
  ProbeMenu* menu = openProbe();
  ASSERT_EQ(menu->grpOptions->members.size(), size_t(kRows));
  for (size_t i = 0; i < kRows; ++i) {
    FlxText* label = text(menu->grpOptions.get(), i);
    EXPECT_DOUBLE_EQ(label->x, 500) << i;
    EXPECT_DOUBLE_EQ(label->y, 160 + 30 * double(i)) << i;
    EXPECT_EQ(label->ID, int(i));
  }
  // Downscroll alone gets a box; the float row over a bool counts as a value row.
  ASSERT_EQ(menu->checkboxGroup->members.size(), 1u);
  auto* box = dynamic_cast<tempra::objects::CheckboxThingie*>(menu->checkboxGroup->members[0].get());
  // The same right edge as the value texts below, which start at 500 and are 640 wide.
  EXPECT_DOUBLE_EQ(box->x + box->width, 1140);
  EXPECT_DOUBLE_EQ(box->y, 160);
  // Value rows: int, percent, string, float; plain values, never formatted.
  ASSERT_EQ(menu->grpTexts->members.size(), 4u);
  const std::vector<std::pair<int, std::string>> values = {
      {kInt, "60"}, {kPercent, "0.5"}, {kString, "Vanilla"}, {kFloatOnBool, "OFF"}};
  for (size_t i = 0; i < values.size(); ++i) {
    FlxText* value = text(menu->grpTexts.get(), i);
    // The ID links a text to its row: the fourth text, at position 3, carries ID 4 because the
    // bool row has no text.
    EXPECT_EQ(value->ID, values[i].first);
    EXPECT_EQ(value->get_text(), values[i].second);
    EXPECT_DOUBLE_EQ(value->x, 500);
    EXPECT_DOUBLE_EQ(value->get_fieldWidth(), 640);
    // The mask drops the alpha byte, leaving the colour alone to compare.
    EXPECT_EQ(value->color & 0xFFFFFF, 0x62E0CFu);
    EXPECT_EQ(value->get_alignment(), "right");
  }
  // The description is anchored by its bottom edge, so this holds whatever its height.
  EXPECT_NEAR(menu->descText->y + menu->descText->get_height(), 630, 1e-9);
  EXPECT_EQ(menu->descText->get_text(), "Changes position of the notes");
  EXPECT_EQ(presences->details, std::vector<std::string>{"Probe Menu"});
}

TEST_F(BaseOptionsMenuTest, ThePreviewStandsBehindTheRowsAndShowsOnlyOnRowsThatAskForIt) {
  ProbeMenu* menu = openProbe();
  ASSERT_NE(menu->boyfriend, nullptr);
  // Groups draw their members in order, so an early place puts the preview behind the rows.
  EXPECT_EQ(menu->members.at(1).get(), menu->boyfriend.get());
  EXPECT_DOUBLE_EQ(menu->boyfriend->x, 800);
  EXPECT_DOUBLE_EQ(menu->boyfriend->y, 170);
  // An unscaled character gives the width to compare with; a width of 401, for example, would
  // become 300 after scaling by 0.75 and rounding down.
  auto plain = runtime::make<tempra::objects::Character>(0, 0, std::string("bf"), true);
  EXPECT_DOUBLE_EQ(menu->boyfriend->width, std::floor(plain->width * 0.75));
  plain->destroy();
  EXPECT_TRUE(menu->boyfriend->visible);
  press(kDown);
  EXPECT_FALSE(menu->boyfriend->visible);
  press(kUp);
  EXPECT_TRUE(menu->boyfriend->visible);
}

TEST_F(BaseOptionsMenuTest, TheDisplayTextReachesOnlyAnAlphabetChild) {
  ProbeMenu* menu = openProbe();
  Option* framerate = menu->optionsArray->items[kInt].as<Option>();
  auto child = runtime::make<tempra::objects::Alphabet>(0, 0, std::string("x"), true);
  framerate->setChild(Dynamic(child));
  menu->updateTextFrom(framerate);
  EXPECT_EQ(child->text, "60 FPS");
  Option* volume = menu->optionsArray->items[kPercent].as<Option>();
  volume->setChild(Dynamic(child));
  menu->updateTextFrom(volume);
  // The percent row multiplies its value by 100 for display: 0.5 becomes 50%.
  EXPECT_EQ(child->text, "50%");
  // A value text never takes the format.
  EXPECT_EQ(text(menu->grpTexts.get(), 0)->get_text(), "60");
}

TEST_F(BaseOptionsMenuTest, UpAndDownWrapAroundTheRows) {
  ProbeMenu* menu = openProbe();
  press(kUp);
  EXPECT_EQ(menu->curSelected, kRows - 1);
  EXPECT_EQ(menu->curOption->name, "Heading");
  EXPECT_DOUBLE_EQ(text(menu->grpOptions.get(), kRows - 1)->alpha, 1);
  EXPECT_DOUBLE_EQ(text(menu->grpOptions.get(), 0)->alpha, 0.6);
  press(kDown);
  EXPECT_EQ(menu->curSelected, 0);
}

TEST_F(BaseOptionsMenuTest, ValueKeysWaitFiveUpdatesWhileBackClosesAtOnce) {
  // Held: closing destroys the overlay, which is read afterwards.
  const Ref<ProbeMenu> menu(openProbe());
  stopSounds();
  press(kEnter);
  EXPECT_FALSE(ClientPrefs::downScroll);
  press(kDown);
  press(kRight);
  EXPECT_EQ(ClientPrefs::framerate, 60);
  press(kR);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(playing("cancelMenu"), 0);
  // Pressed by hand rather than with press, so the sound is counted after exactly one frame and
  // the closed state after the next.
  keyDown(kEscape);
  frame();
  EXPECT_EQ(playing("cancelMenu"), 1);
  frame();
  EXPECT_EQ(state()->subState, nullptr);
  EXPECT_FALSE(menu->exists);
}

TEST_F(BaseOptionsMenuTest, ABoolRowTogglesOnAcceptAndItsBoxFollows) {
  ProbeMenu* menu = openSettled();
  press(kEnter);
  EXPECT_TRUE(ClientPrefs::downScroll);
  EXPECT_TRUE(
      dynamic_cast<tempra::objects::CheckboxThingie*>(menu->checkboxGroup->members[0].get())->daValue);
  EXPECT_EQ(changes, std::vector<std::string>{"Downscroll"});
  EXPECT_EQ(playing("scrollMenu"), 1);
}

TEST_F(BaseOptionsMenuTest, AnIntRowStepsOnAPressAndRunsWhileHeld) {
  ProbeMenu* menu = openSettled();
  select(menu, kInt);
  press(kRight);
  EXPECT_EQ(ClientPrefs::framerate, 61);
  EXPECT_EQ(text(menu->grpTexts.get(), 0)->get_text(), "61");
  EXPECT_EQ(playing("scrollMenu"), 1);
  frame();
  stopSounds();
  // Released within half a second: silent.
  hold(kRight, 20);
  EXPECT_EQ(ClientPrefs::framerate, 62);
  EXPECT_EQ(playing("scrollMenu"), 1);  // the press only
  stopSounds();
  // 0.5 s of taps, then 50 a second.
  keyDown(kRight);
  // The numbers fit frames of 0.02 s: the press gives 63, the first 25 frames add nothing, and the
  // other 25 add about 25.
  frames(50);
  EXPECT_NEAR(ClientPrefs::framerate, 63 + 25, 2);
  frames(200);
  // Another 4 s would add about 200 and pass the maximum, so the value stops at maxValue.
  EXPECT_EQ(ClientPrefs::framerate, 240);
  stopSounds();
  keyUp(kRight);
  frame();
  // Sounds were cleared before the key came up, so this one comes from ending a long hold.
  EXPECT_EQ(playing("scrollMenu"), 1);
  EXPECT_EQ(menu->holdTime, 0);
}

TEST_F(BaseOptionsMenuTest, APercentRowStepsByAHundredthAndShowsThePlainValue) {
  ProbeMenu* menu = openSettled();
  select(menu, kPercent);
  press(kLeft);
  EXPECT_DOUBLE_EQ(ClientPrefs::hitsoundVolume, 0.49);
  EXPECT_EQ(text(menu->grpTexts.get(), 1)->get_text(), "0.49");
}

TEST_F(BaseOptionsMenuTest, AStringRowCyclesOnPressesAndNeverRepeats) {
  ProbeMenu* menu = openSettled();
  select(menu, kString);
  // Left from index 0 wraps to 2. The hold lasts well past the half second after which a number
  // row would run, yet the choice moves once.
  hold(kLeft, 60);
  EXPECT_EQ(ClientPrefs::noteSkin, "QuantStep");
  EXPECT_EQ(menu->curOption->curOption, 2);
  EXPECT_EQ(text(menu->grpTexts.get(), 2)->get_text(), "QuantStep");
  press(kRight);
  EXPECT_EQ(ClientPrefs::noteSkin, "Vanilla");
}

TEST_F(BaseOptionsMenuTest, AStringRowWithoutOptionsIgnoresLeftAndRight) {
  ProbeMenu* menu = openSettled();
  select(menu, kString);
  // Here menu->curOption is the selected row, and the row's own curOption is the index of its
  // choice.
  menu->curOption->options = nullptr;
  press(kLeft);
  press(kRight);
  EXPECT_EQ(ClientPrefs::noteSkin, "Vanilla");
  EXPECT_EQ(menu->curOption->curOption, 0);
}

TEST_F(BaseOptionsMenuTest, ResetPutsValueRowsBackAndLeavesButtonsAndLabels) {
  ProbeMenu* menu = openSettled();
  // The preferences are written directly, past the rows, so no change is logged before the reset.
  ClientPrefs::downScroll = true;
  ClientPrefs::framerate = 144;
  ClientPrefs::hitsoundVolume = 0.2;
  ClientPrefs::noteSkin = "Quants";
  ClientPrefs::lowQuality = true;
  Option* skin = menu->optionsArray->items[kString].as<Option>();
  skin->defaultValue = Dynamic("Neon");  // absent from its options
  // One press resets the whole menu, not just the selected row, and the change callbacks run in
  // row order.
  press(kR);
  EXPECT_FALSE(ClientPrefs::downScroll);
  EXPECT_EQ(ClientPrefs::framerate, 60);
  EXPECT_DOUBLE_EQ(ClientPrefs::hitsoundVolume, 0);
  EXPECT_EQ(ClientPrefs::noteSkin, "Neon");
  // The default is stored even though the list lacks it; the failed lookup leaves the index at -1.
  EXPECT_EQ(skin->curOption, -1);
  EXPECT_FALSE(ClientPrefs::lowQuality);
  EXPECT_EQ(changes, (std::vector<std::string>{"Downscroll", "Framerate", "Hitsound Volume", "Note Skin",
                                               "Low As Number"}));
  EXPECT_EQ(playing("cancelMenu"), 1);
  EXPECT_EQ(buttonCalls, 0);
  EXPECT_EQ(text(menu->grpTexts.get(), 0)->get_text(), "60");
}

TEST_F(BaseOptionsMenuTest, AButtonRunsItsCallbackAndALabelTakesNoKeys) {
  ProbeMenu* menu = openSettled();
  select(menu, kButton);
  press(kEnter);
  EXPECT_EQ(buttonCalls, 1);
  select(menu, kLabel);
  press(kEnter);
  press(kLeft);
  EXPECT_EQ(buttonCalls, 1);
  // The button ran its callback without reporting a change.
  EXPECT_TRUE(changes.empty());
}

TEST_F(BaseOptionsMenuTest, MovingTheSelectionEndsAHold) {
  ProbeMenu* menu = openSettled();
  select(menu, kInt);
  keyDown(kRight);
  frames(40);
  const int held = ClientPrefs::framerate;
  // About 61 from the press plus 15 from the 0.3 s beyond the half second, which proves the fast
  // run had begun.
  ASSERT_GT(held, 70);
  // Right stays down while the selection moves on to the percent row.
  press(kDown);
  // Started again on the new row, from its own value.
  EXPECT_LT(menu->holdTime, 0.05);
  EXPECT_DOUBLE_EQ(menu->holdValue, 0.5);
  // Ten frames are about 0.2 s, short of the half second, so the new row must still hold its
  // starting value.
  frames(10);
  EXPECT_DOUBLE_EQ(ClientPrefs::hitsoundVolume, 0.5);
  keyUp(kRight);
  frame();
}

class EmptyMenuTest : public OptionsTest {};

TEST_F(EmptyMenuTest, AMenuWithoutRowsShowsNoDescriptionAndTakesOnlyBack) {
  // Created by its registered class name, with no subclass to add rows.
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.data.options.BaseOptionsMenu");
  ASSERT_NE(cls, nullptr);
  Dynamic made = runtime::Type::createInstance(cls);
  auto* menu = open(Ref<BaseOptionsMenu>(made.as<BaseOptionsMenu>()));
  EXPECT_EQ(menu->descText->get_text(), "");
  EXPECT_EQ(menu->curOption, nullptr);
  // Waits out the opening updates, so the keys below reach the menu's handling with a null
  // curOption instead of being ignored.
  frames(6);
  for (int key : {kUp, kDown, kLeft, kRight, kEnter, kR}) press(key);
  EXPECT_EQ(menu->curSelected, 0);
  EXPECT_EQ(state()->subState.get(), menu);
  press(kEscape);
  frame();
  EXPECT_EQ(state()->subState, nullptr);
}

class OptionsScriptTest : public OptionsTest {};

TEST_F(OptionsScriptTest, TheMenuScriptAddsRowsAndSeesTheScreenAfterItIsBuilt) {
  // Must be written before the menu opens, as the script's onCreate runs while the menu is being
  // built.
  write("assets/shared/scripts/menus/substates/Options.hx",
        "import tempra.data.options.Option;\n"
        "seen = [];\n"
        "function onCreate() {\n"
        "  seen.push('create ' + this.optionsArray.length);\n"
        "  this.addOption(new Option('From Script', 'Added by the script', 'ghostTapping', 'bool', true));\n"
        "}\n"
        "function onCreatePost() {\n"
        "  seen.push('post ' + title + ' ' + grpOptions.length + ' ' + checkboxGroup.length + ' ' +\n"
        "            grpTexts.length + ' ' + titleText.text + ' ' + descText.text);\n"
        "}\n");
  int calls = 0;
  std::vector<std::string> changes;
  ProbeMenu* menu = open(runtime::make<ProbeMenu>(&calls, &changes));
  ASSERT_NE(menu->script, nullptr);
  ASSERT_EQ(menu->optionsArray->items.size(), size_t(kRows + 1));
  EXPECT_EQ(menu->optionsArray->items.back().as<Option>()->name, "From Script");
  // The seven probe rows exist before onCreate. The script's bool row then raises the labels to 8
  // and the boxes to 2, while the value texts stay at 4.
  EXPECT_EQ(menu->script->get("seen").toString(),
            "[create 7,post Probe 8 2 4 Probe Changes position of the notes]");
  EXPECT_EQ(menu->script->get("this").as<BaseOptionsMenu>(), menu);
}

}  // namespace
