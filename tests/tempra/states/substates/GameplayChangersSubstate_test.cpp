/*
 * Drives the menu of gameplay modifiers by key presses and checks the stored values, the rows on
 * screen and the saved file. The settings map in ClientPrefs is static and shared by the menu, its
 * rows and the tests: SetUp empties it, put fills in values before a menu or row is built, and
 * building adds defaults for entries that are absent. The menu ignores value keys for its first
 * five frames, so tests that change values let it settle first. Further tests build single rows
 * without a menu, since a row reads and writes the map by itself.
 */
#include "tempra/states/substates/GameplayChangersSubstate.h"

#include <gtest/gtest.h>

#include <map>

#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/AttachedControlText.h"
#include "tempra/data/options/OptionsFixture.h"
#include "tempra/objects/CheckboxThingie.h"

namespace {

using namespace options_test;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::options::ControlText;
using tempra::objects::CheckboxThingie;
using tempra::states::substates::GameplayChangersSubstate;
using tempra::states::substates::GameplayOption;

// Indexes into optionsArray, also compared with curSelected, so the order must match the menu's
// rows. The three bool rows come last and are the ones with checkboxes.
enum Row { kScrollType, kScrollSpeed, kHealthGain, kHealthLoss, kInstakill, kPractice, kBotplay };

class GameplayChangersTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    ClientPrefs::gameplaySettings = runtime::make<runtime::StringMap>();
  }
  GameplayChangersSubstate* openMenu() { return open(runtime::make<GameplayChangersSubstate>()); }
  GameplayChangersSubstate* openSettled() {
    GameplayChangersSubstate* menu = openMenu();
    // Six frames pass the five in which value keys are ignored. Stopping the sounds removes the
    // opening one from later counts.
    frames(6);
    stopSounds();
    return menu;
  }
  // Moves down only; a row further up is reached by wrapping past the last one. A row number
  // outside the menu would never be reached and the loop would not end.
  void select(GameplayChangersSubstate* menu, int row) {
    while (menu->curSelected != row) press(kDown);
    frame();
    stopSounds();
  }
  static Dynamic setting(const char* name) {
    // The fallback is a value no setting has, so a missing entry cannot pass for one that holds
    // its default.
    return ClientPrefs::getGameplaySetting(name, Dynamic("absent"));
  }
  // Writes to the map without telling an open menu, so it belongs before the menu or row is built.
  static void put(const char* name, const Dynamic& value) {
    ClientPrefs::gameplaySettings->set(Dynamic(name), value);
  }
  static std::string shown(GameplayChangersSubstate* menu, int row) {
    return menu->optionsArray.at(size_t(row))->get_text().toString();
  }
  // Values end 34 inside the phone's right edge, the same inset the labels have on the left.
  static double rightEdge(GameplayChangersSubstate* menu) { return menu->phone->x + menu->phone->width - 34; }
  // In row order: instakill, practice, botplay.
  static std::vector<bool> boxes(GameplayChangersSubstate* menu) {
    std::vector<bool> out;
    for (const auto& member : menu->checkboxGroup->members)
      out.push_back(static_cast<CheckboxThingie*>(member.get())->daValue);
    return out;
  }
};

TEST_F(GameplayChangersTest, AnEmptyMapGetsTheSevenDefaults) {
  GameplayChangersSubstate* menu = openMenu();
  const std::vector<std::pair<const char*, Dynamic>> expected = {{"scrolltype", Dynamic("Multiplicative")},
                                                                 {"scrollspeed", Dynamic(1)},
                                                                 {"healthgain", Dynamic(1)},
                                                                 {"healthloss", Dynamic(1)},
                                                                 {"instakill", Dynamic(false)},
                                                                 {"practice", Dynamic(false)},
                                                                 {"botplay", Dynamic(false)}};
  for (const auto& [name, value] : expected) EXPECT_EQ(setting(name), value) << name;
  const std::vector<std::string> names = {"Scroll Type",
                                          "Scroll Speed",
                                          "Health Gain Multiplier",
                                          "Health Loss Multiplier",
                                          "Instakill on Miss",
                                          "Practice Mode",
                                          "Botplay"};
  ASSERT_EQ(menu->optionsArray.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(menu->optionsArray[i]->name, names[i]);
  EXPECT_EQ(shown(menu, kScrollType), "Multiplicative");
  EXPECT_EQ(shown(menu, kScrollSpeed), "1X");
  EXPECT_EQ(playing("scrollMenu"), 1);
}

TEST_F(GameplayChangersTest, LabelsStayPutAndValuesKeepTheirRightEdge) {
  GameplayChangersSubstate* menu = openSettled();
  // Rows are 39 apart starting 148 below the phone's top, so row 2 lies at 148 + 78 = 226. It runs
  // again after a value has changed, since a new value must not move the labels.
  auto checkLabels = [&] {
    for (size_t i = 0; i < menu->grpOptions->members.size(); ++i) {
      auto* label = static_cast<ControlText*>(menu->grpOptions->members[i].get());
      EXPECT_DOUBLE_EQ(label->x, menu->phone->x + 34) << i;
      EXPECT_NEAR(label->y, menu->phone->y + 148 + 39 * double(i), 1e-9) << i;
    }
  };
  checkLabels();
  ASSERT_EQ(menu->checkboxGroup->members.size(), 3u);
  for (const auto& member : menu->checkboxGroup->members) {
    auto* box = static_cast<CheckboxThingie*>(member.get());
    EXPECT_DOUBLE_EQ(box->x + box->width, rightEdge(menu));
  }
  select(menu, kScrollSpeed);
  // Holding the key changes the speed's text and with it the text's width, so x has to be worked
  // out anew for the right edge to stay in place.
  hold(kRight, 60);
  frames(30);
  checkLabels();
  ASSERT_EQ(menu->grpTexts->members.size(), 4u);
  for (const auto& member : menu->grpTexts->members) {
    auto* text = static_cast<flixel::FlxSprite*>(member.get());
    EXPECT_NEAR(text->x + text->width, rightEdge(menu), 1e-9);
  }
}

// The rows are laid out from the phone picture's edges, so the bundled
// picture must be wide enough that no label runs into its value, also with
// the longest choice of the scroll type.
TEST_F(GameplayChangersTest, OnTheBundledPhoneEachLabelEndsBeforeItsValue) {
  for (const char* scrollType : {"Multiplicative", "Constant"}) {
    put("scrolltype", Dynamic(scrollType));
    GameplayChangersSubstate* menu = openSettled();
    // Left edge of each value by row number, taken from the ID of its text or checkbox, because
    // the two kinds live in separate groups.
    std::map<int32_t, double> valueLeft;
    for (const auto& member : menu->grpTexts->members) {
      auto* text = static_cast<flixel::FlxSprite*>(member.get());
      valueLeft[text->ID] = text->x;
    }
    for (const auto& member : menu->checkboxGroup->members) {
      auto* box = static_cast<CheckboxThingie*>(member.get());
      valueLeft[box->ID] = box->x;
    }
    // Two values with the same ID would share an entry and make the map too small, so this also
    // proves that each row has a value of its own.
    ASSERT_EQ(valueLeft.size(), menu->grpOptions->members.size()) << scrollType;
    for (size_t i = 0; i < menu->grpOptions->members.size(); ++i) {
      auto* label = static_cast<ControlText*>(menu->grpOptions->members[i].get());
      EXPECT_LT(label->x + label->width, valueLeft.at(int32_t(i))) << scrollType << ": " << label->text;
    }
    // The menu has to be gone before the next round, which builds a new one to read the other
    // scroll type.
    state()->closeSubState();
    frame();
  }
}

TEST_F(GameplayChangersTest, NumberRowsStepOnAPressAndRunWhileHeld) {
  struct Case {
    const char* name;
    int row;
    const char* variable;
    double from;
    int key;
    int frames;  // held this long; 1 is a tap
    Dynamic expected;
    std::string text;
  };
  // The held cases run long enough to pass their limit. 150 frames are 3 s: one step to 1.1, half
  // a second of waiting, then 1.5 a second would lead to about 4.8, so 3X shows the maximum at
  // work.
  const Case cases[] = {
      {"speed one step right", kScrollSpeed, "scrollspeed", 1, kRight, 1, Dynamic::rawFloat(1.1), "1.1X"},
      {"speed held stops at 3", kScrollSpeed, "scrollspeed", 1, kRight, 150, Dynamic::rawFloat(3), "3X"},
      {"loss cannot go below 0.5", kHealthLoss, "healthloss", 0.5, kLeft, 1, Dynamic::rawFloat(0.5), "0.5X"},
      {"gain reaches 0", kHealthGain, "healthgain", 0.2, kLeft, 100, Dynamic::rawFloat(0), "0X"},
  };
  for (const Case& c : cases) {
    // Values stay in the map from case to case; each case sets its own variable before the menu is
    // built.
    put(c.variable, Dynamic::rawFloat(c.from));
    GameplayChangersSubstate* menu = openSettled();
    select(menu, c.row);
    hold(c.key, c.frames);
    Dynamic value = menu->optionsArray[size_t(c.row)]->getValue();
    EXPECT_NEAR(value.asFloat(), c.expected.asFloat(), 1e-9) << c.name;
    EXPECT_EQ(shown(menu, c.row), c.text) << c.name;
    press(kEscape);
    frame();
  }
}

TEST_F(GameplayChangersTest, AHeldSpeedRunsAtOneAndAHalfASecondAfterHalfASecond) {
  GameplayChangersSubstate* menu = openSettled();
  select(menu, kScrollSpeed);
  keyDown(kRight);
  // The first frame makes the single step from 1 to 1.1. Up to half a second, 25 frames of 0.02 s,
  // the value must then stay there.
  frames(25);  // the press and half a second
  EXPECT_NEAR(setting("scrollspeed").asFloat(), 1.1, 1e-9);
  frames(50);
  // Of the 50 frames 49 count as running, 0.98 s, which gives 1.1 + 1.47 = 2.57. A frame adds
  // 0.03, so the tolerance allows two frames either way.
  EXPECT_NEAR(setting("scrollspeed").asFloat(), 1.1 + 1.5 * 0.98, 0.06);
  keyUp(kRight);
  frame();
}

TEST_F(GameplayChangersTest, TheScrollTypeDecidesTheSpeedsFormatAndMaximum) {
  // Above the maximum of 3 that goes with the default type. The value survives opening, as the 4.2
  // shown after the switch to Constant proves.
  put("scrollspeed", Dynamic::rawFloat(4.2));
  GameplayChangersSubstate* menu = openSettled();
  GameplayOption* speed = menu->getOptionByName("Scroll Speed");
  press(kRight);
  EXPECT_EQ(setting("scrolltype"), Dynamic("Constant"));
  EXPECT_EQ(speed->maxValue.asFloat(), 6);
  EXPECT_EQ(speed->displayFormat, "%v");
  EXPECT_EQ(shown(menu, kScrollSpeed), "4.2");
  // Right on the last choice wraps to the first. The maximum falls from 6 to 3 and the stored 4.2
  // is cut down to 3 with it.
  press(kRight);
  EXPECT_EQ(setting("scrolltype"), Dynamic("Multiplicative"));
  EXPECT_EQ(speed->maxValue.asFloat(), 3);
  EXPECT_EQ(setting("scrollspeed").asFloat(), 3);
  EXPECT_EQ(shown(menu, kScrollSpeed), "3X");
}

TEST_F(GameplayChangersTest, AConstantTypeOpensWithTheWiderSpeed) {
  // Capitals on purpose: the type is compared without regard to case when the speed row is set up.
  // No key is pressed, so the wider range must be there from the start.
  put("scrolltype", Dynamic("CONSTANT"));
  put("scrollspeed", Dynamic::rawFloat(4.2));
  GameplayChangersSubstate* menu = openMenu();
  EXPECT_EQ(menu->getOptionByName("Scroll Speed")->maxValue.asFloat(), 6);
  EXPECT_EQ(shown(menu, kScrollSpeed), "4.2");
}

TEST_F(GameplayChangersTest, KeysTogetherOrKeptDownChangeOnlyOnce) {
  GameplayChangersSubstate* menu = openSettled();
  // 60 frames are well past the half second after which a number would run. With two choices, one
  // repeat would already turn the type back to Multiplicative.
  hold(kRight, 60);
  EXPECT_EQ(setting("scrolltype"), Dynamic("Constant")) << "one change per press";
  select(menu, kHealthGain);
  // Both keys go down before the same frame. Had right won, the result would be 1.1.
  keyDown(kLeft);
  keyDown(kRight);
  frame();
  keyUp(kLeft);
  keyUp(kRight);
  frame();
  EXPECT_NEAR(setting("healthgain").asFloat(), 0.9, 1e-9) << "left wins";
}

TEST_F(GameplayChangersTest, ResetRestoresTheSevenDefaults) {
  // Constant allows speeds up to 6, so the stored 5 is valid at first. Reset has to bring back the
  // speed's limit, the choice index and the checkboxes along with the map's values.
  put("scrolltype", Dynamic("Constant"));
  put("scrollspeed", Dynamic::rawFloat(5));
  put("healthloss", Dynamic::rawFloat(2));
  put("practice", Dynamic(true));
  put("botplay", Dynamic(true));
  GameplayChangersSubstate* menu = openSettled();
  press(kR);
  EXPECT_EQ(setting("scrolltype"), Dynamic("Multiplicative"));
  EXPECT_EQ(setting("scrollspeed"), Dynamic(1));
  EXPECT_EQ(setting("healthloss"), Dynamic(1));
  EXPECT_EQ(shown(menu, kScrollSpeed), "1X");
  EXPECT_EQ(menu->getOptionByName("Scroll Speed")->maxValue.asFloat(), 3);
  EXPECT_EQ(menu->optionsArray[kScrollType]->curOption, 0);
  EXPECT_EQ(boxes(menu), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(playing("cancelMenu"), 1);
}

TEST_F(GameplayChangersTest, TheFirstFiveFramesIgnoreValuesButNotNavigationOrBack) {
  // Opened without settling. The presses themselves use up the ignored frames, so the value keys
  // have to come early in the test.
  GameplayChangersSubstate* menu = openMenu();
  press(kRight);
  press(kR);
  press(kUp);
  EXPECT_EQ(menu->curSelected, kBotplay);
  press(kEnter);
  EXPECT_EQ(setting("scrolltype"), Dynamic("Multiplicative"));
  EXPECT_EQ(setting("botplay"), Dynamic(false));
  // Reset plays this sound, so silence shows that the R key was ignored too.
  EXPECT_EQ(playing("cancelMenu"), 0);
  press(kDown);
  EXPECT_EQ(menu->curSelected, kScrollType);
  // Clears the navigation sounds, leaving the sound of Back as the one to count.
  stopSounds();
  press(kEscape);
  EXPECT_EQ(playing("cancelMenu"), 1);
  frame();
  EXPECT_EQ(state()->subState, nullptr);
}

TEST_F(GameplayChangersTest, AcceptTogglesABoolRow) {
  GameplayChangersSubstate* menu = openSettled();
  select(menu, kPractice);
  press(kEnter);
  EXPECT_EQ(setting("practice"), Dynamic(true));
  EXPECT_EQ(boxes(menu), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(playing("scrollMenu"), 1);
}

TEST_F(GameplayChangersTest, BackSavesTheMapToTheFile) {
  GameplayChangersSubstate* menu = openSettled();
  select(menu, kScrollSpeed);
  press(kRight);
  // A running total over the whole process, so the test compares the difference and not the number
  // itself.
  const uint64_t writesBefore = flixel::util::_FlxSave::FlxSharedObject::writes();
  press(kEscape);
  EXPECT_EQ(playing("cancelMenu"), 1);
  frame();
  EXPECT_EQ(state()->subState, nullptr);
  // One save of the preferences writes two files: the main slot and the
  // key bindings' own.
  EXPECT_EQ(flixel::util::_FlxSave::FlxSharedObject::writes() - writesBefore, 2u) << "saved once";
  EXPECT_NEAR(ClientPrefs::getGameplaySetting("scrollspeed", Dynamic(1)).asFloat(), 1.1, 1e-9);
  // Reads the saved data and not the live map, which would hold 1.1 even if nothing had been
  // written.
  const Dynamic file = savedField("gameplaySettings");
  auto* saved = file.as<runtime::MapObject>();
  ASSERT_NE(saved, nullptr);
  EXPECT_NEAR(saved->get(Dynamic("scrollspeed")).asFloat(), 1.1, 1e-9);
}

TEST_F(GameplayChangersTest, MovingTheSelectionEndsAHold) {
  GameplayChangersSubstate* menu = openSettled();
  select(menu, kHealthGain);
  keyDown(kRight);
  // 0.8 s, so the health gain is already running when the selection moves on.
  frames(40);
  press(kDown);
  // 0.2 s with the key still down in the new row. That is less than the half second a fresh hold
  // needs, so a change here could come only from the old run.
  frames(10);
  keyUp(kRight);
  frame();
  EXPECT_NEAR(setting("healthloss").asFloat(), 1, 1e-9) << "the run did not carry into the next row";
}

TEST_F(GameplayChangersTest, TheTypeReadsAsTheOptionRowsDoButButtonsAndLabelsAreBools) {
  // Surrounding spaces and case do not matter for recognising a type, and short forms count: " FL
  // " becomes float. "Int" is recognised but keeps its spelling, and names that are not known read
  // as bool.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"float", "float"},     {" FL ", "float"},  {"integer", "int"}, {"Int", "Int"},   {"STR", "string"},
      {"percent", "percent"}, {"button", "bool"}, {"label", "bool"},  {"other", "bool"}};
  for (const auto& [type, expected] : cases) {
    auto row =
        runtime::make<GameplayOption>(std::string("Row"), std::string("row_" + type), type, Dynamic(0));
    EXPECT_EQ(row->get_type(), expected) << type;
    EXPECT_EQ(row->type, expected) << type;
  }
}

TEST_F(GameplayChangersTest, ANewRowTakesItsKindsDefaultAndPercentSetUp) {
  auto percent = runtime::make<GameplayOption>(std::string("P"), std::string("p"), std::string("percent"));
  EXPECT_EQ(percent->defaultValue, Dynamic(1));
  EXPECT_EQ(setting("p"), Dynamic(1));
  EXPECT_EQ(percent->displayFormat, "%v%");
  EXPECT_EQ(percent->decimals, 2);
  auto choice = runtime::make<GameplayOption>(std::string("S"), std::string("s"), std::string("string"),
                                              Dynamic(GameplayOption::kNoDefault),
                                              runtime::makeArray({Dynamic("a"), Dynamic("b")}));
  EXPECT_EQ(choice->defaultValue, Dynamic("a"));
  auto button = runtime::make<GameplayOption>(std::string("B"), std::string("b"), std::string("button"));
  // A button reads as bool but gets no default of that kind: the marker stays.
  EXPECT_EQ(button->defaultValue, Dynamic(GameplayOption::kNoDefault));
  // A stored value wins over the default: "b" is the second choice, so the row starts at index 1
  // although its default is "a".
  put("s2", Dynamic("b"));
  auto kept = runtime::make<GameplayOption>(std::string("S"), std::string("s2"), std::string("string"),
                                            Dynamic("a"), runtime::makeArray({Dynamic("a"), Dynamic("b")}));
  EXPECT_EQ(kept->curOption, 1);
}

TEST_F(GameplayChangersTest, GetOptionByNameGivesTheFirstMatchOrNone) {
  GameplayChangersSubstate* menu = openMenu();
  auto twin = runtime::make<GameplayOption>(std::string("Botplay"), std::string("twin"));
  // Appended behind the real row, so a search from the end would return the twin.
  menu->optionsArray.push_back(twin);
  EXPECT_EQ(menu->getOptionByName("Botplay"), menu->optionsArray[kBotplay].get());
  EXPECT_EQ(menu->getOptionByName("Nothing"), nullptr);
}

TEST_F(GameplayChangersTest, UpAndDownWrapAroundTheRows) {
  GameplayChangersSubstate* menu = openMenu();
  press(kUp);
  EXPECT_EQ(menu->curSelected, kBotplay);
  EXPECT_EQ(menu->curOption->name, "Botplay");
  press(kDown);
  EXPECT_EQ(menu->curSelected, kScrollType);
  auto* label = static_cast<ControlText*>(menu->grpOptions->members[0].get());
  // The selected row is fully opaque and the next one dimmed to 0.6, which shows that the wrap
  // refreshed the labels as well as the index.
  EXPECT_DOUBLE_EQ(label->alpha, 1);
  EXPECT_DOUBLE_EQ(static_cast<ControlText*>(menu->grpOptions->members[1].get())->alpha, 0.6);
}

TEST_F(GameplayChangersTest, BothClassesAreRegisteredWithTheirMembers) {
  const Dynamic menu = runtime::Type::createInstance(
      runtime::Type::resolveClass("tempra.states.substates.GameplayChangersSubstate"), {});
  ASSERT_NE(menu.as<GameplayChangersSubstate>(), nullptr);
  for (const char* member :
       {"curOption", "curSelected", "optionsArray", "grpOptions", "checkboxGroup", "grpTexts", "phone",
        "nextAccept", "holdTime", "holdValue", "getOptions", "getOptionByName", "changeSelection",
        "updateTextFrom", "clearHold", "reloadCheckboxes"})
    EXPECT_TRUE(runtime::Reflect::hasField(menu, runtime::Symbol(member))) << member;
  // Created by name and never opened, so no state will destroy it.
  menu.as<GameplayChangersSubstate>()->destroy();
  // Name and variable only: the type falls back to bool, whose default is false.
  const Dynamic argv[] = {Dynamic("Row"), Dynamic("made_by_name")};
  const Dynamic row = runtime::Type::createInstance(
      runtime::Type::resolveClass("tempra.states.substates.GameplayOption"), runtime::Args(argv, 2));
  ASSERT_NE(row.as<GameplayOption>(), nullptr);
  EXPECT_EQ(row.as<GameplayOption>()->defaultValue, Dynamic(false));
  // These members are looked up by string at run time, so a renamed or unregistered one still
  // compiles and fails only here.
  for (const char* member : {"child", "onChange", "type", "scrollSpeed", "variable", "defaultValue",
                             "curOption", "options", "changeValue", "minValue", "maxValue", "decimals",
                             "displayFormat", "name", "text", "getValue", "setValue", "change", "setChild"})
    EXPECT_TRUE(runtime::Reflect::hasField(row, runtime::Symbol(member))) << member;
}

}  // namespace
