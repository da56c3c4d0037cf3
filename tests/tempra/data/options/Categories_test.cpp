/*
 * Holds a table of the rows expected in the options categories and compares it with what the
 * categories really build, then drives some of them by key presses. The table test makes its menus
 * by registered class name, as does the script test; the rest make a known type and let six frames
 * pass before sending keys. A key press travels from the menu to a static preference in
 * ClientPrefs and, for rows with an action, on to engine state such as the frame rates or the
 * overlay. Those statics outlive a menu, so the tests set the ones they depend on first.
 */
#include <gtest/gtest.h>

#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/ApplyFramerate.h"
#include "tempra/data/options/BaseOptionsMenu.h"
#include "tempra/data/options/GraphicsSettingsSubState.h"
#include "tempra/data/options/MiscSubState.h"
#include "tempra/data/options/NoteSettingsSubState.h"
#include "tempra/data/options/NotesSubState.h"
#include "tempra/data/options/OptionsFixture.h"
#include "tempra/data/options/QuantNotesSubState.h"
#include "tempra/data/options/VisualsUISubState.h"
#include "tempra/objects/Alphabet.h"

namespace {

using namespace options_test;
using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using namespace tempra::data::options;

// One expected row. The strings in further name just the traits in which a row departs from a
// plain one, so a row without that field must yield an empty list, not merely an unchecked one.
struct RowSpec {
  std::string label, description, preference, kind;
  Dynamic defaultValue;
  // "boyfriend", "action", "callback", "bounds 60 240", "format %v FPS", "options ..." as they apply.
  std::vector<std::string> further = {};
};

// One expected category. It is identified by the registered name, so the table can cover a class
// whose C++ type this code doesn't name, such as the gameplay category.
struct CategorySpec {
  const char* className;
  std::string title, presence;
  std::vector<RowSpec> rows;
};

// Turns a row's optional traits into strings that can be compared with the table in one step.
// Vectors compare in order, so the table must list traits in the order they are pushed here:
// Framerate has an action, limits and its own format, giving "action", "bounds 60 240", "format %v
// FPS".
std::vector<std::string> furtherOf(Option& row) {
  std::vector<std::string> out;
  if (row.showBoyfriend) out.push_back("boyfriend");
  if (row.onChange) out.push_back("action");
  if (row.callback) out.push_back("callback");
  // One limit is enough to produce the entry, so a row with just a minimum or just a maximum is
  // reported as well.
  if (!row.minValue.isNull() || !row.maxValue.isNull())
    out.push_back("bounds " + row.minValue.toString() + " " + row.maxValue.toString());
  // "%v", the bare value, is the plain format and counts as no trait.
  if (row.displayFormat != "%v") out.push_back("format " + row.displayFormat);
  if (row.options) out.push_back("options " + Dynamic(row.options).toString());
  return out;
}

// The table is a local static: it is built at the first call, not during program start, and later
// calls return the same object. Callers may therefore keep references into it for the whole run.
const std::vector<CategorySpec>& categories() {
  static const std::vector<CategorySpec> specs = {
      {"tempra.data.options.GameplaySettingsSubState",
       "Gameplay Settings",
       "Gameplay Settings Menu",
       {
           {"Downscroll", "Changes position of the notes", "downScroll", "bool", Dynamic(false)},
           {"Ghost Tapping", "Removes penalty for hitting keys when no notes are present", "ghostTapping",
            "bool", Dynamic(true)},
           {"Disable Reset Button", "Disables the Reset button", "noReset", "bool", Dynamic(false)},
           {"Controller Mode", "Enables controller support", "controllerMode", "bool", Dynamic(false)},
       }},
      {"tempra.data.options.GraphicsSettingsSubState",
       "Graphics",
       "Graphics Settings Menu",
       {
           {"Anti-Aliasing",
            "Makes everything pretty\nDisable this for better performance",
            "globalAntialiasing",
            "bool",
            Dynamic(true),
            {"boyfriend", "action"}},
           {"Low Quality", "Disables background details, improves performance", "lowQuality", "bool",
            Dynamic(false)},
           {"Flashing Lights", "Enables flashing lights", "flashing", "bool", Dynamic(true)},
           {"Camera Zooms", "If unchecked, the camera won't zoom in on a beat hit.", "camZooms", "bool",
            Dynamic(true)},
           {"Note Splashes", "Notes create particles on Sus/Sussy rating", "noteSplashes", "bool",
            Dynamic(true)},
           {"Note Covers", "Notes have particles while they're held", "noteCovers", "bool", Dynamic(true)},
           {"Hide HUD", "Hides most HUD elements", "hideHud", "bool", Dynamic(false)},
           {"Shaders", "Enables shaders", "shaders", "bool", Dynamic(true)},
           {"Framerate",
            "Framerate Cap",
            "framerate",
            "int",
            Dynamic(60),
            {"action", "bounds 60 240", "format %v FPS"}},
       }},
      {"tempra.data.options.MiscSubState",
       "Misc",
       "Miscellaneous Menu",
       {
           {"Rich Presence", "When enabled, shows the real song name (DEV)", "disc_rpc", "bool",
            Dynamic(true)},
           {"FPS Counter", "If unchecked, hides FPS Counter.", "showFPS", "bool", Dynamic(true), {"action"}},
           {"GPU Caching", "If checked, GPU caching will be enabled.", "gpuCaching", "bool", Dynamic(false)},
       }},
      {"tempra.data.options.VisualsUISubState",
       "Visuals and UI",
       "Visuals & UI Settings Menu",
       {
           {"FPS Counter", "If unchecked, hides FPS Counter.", "showFPS", "bool", Dynamic(true), {"action"}},
       }},
      {"tempra.data.options.NoteSettingsSubState",
       "Notes",
       "Note Settings Menu",
       {
           {"Note Skin",
            "Changes how notes look. Quants change colour depending on the beat it's at, while vanilla is "
            "normal DOV",
            "noteSkin",
            "string",
            Dynamic("Vanilla"),
            {"options [Vanilla,Quants,QuantStep]"}},
           {"Customize",
            "Change your note colours\n[Press Enter]",
            "",
            "button",
            Dynamic(true),
            {"callback"}},
       }},
  };
  return specs;
}

class CategoriesTest : public OptionsTest {
 protected:
  // Goes through the registry as a by-name lookup would, so it also proves the class is
  // registered. An unknown name gives nullptr, which callers must assert on before using the menu.
  BaseOptionsMenu* openByName(const char* className) {
    const runtime::ClassInfo* cls = runtime::Registry::findClass(className);
    if (!cls) return nullptr;
    Dynamic made = runtime::Type::createInstance(cls);
    return open(Ref<BaseOptionsMenu>(made.as<BaseOptionsMenu>()));
  }
  // A category of that class, settled past its first frames.
  template <class T>
  T* openSettled() {
    T* menu = open(runtime::make<T>());
    frames(6);
    stopSounds();
    return menu;
  }
  // Walks down one key press at a time until the row is selected. The row must be one that Down
  // can reach, or the loop doesn't end.
  void select(BaseOptionsMenu* menu, int row) {
    while (menu->curSelected != row) press(kDown);
    frame();
    stopSounds();
  }
  // Looks for a fragment in the collected warnings, so the tests don't depend on the full wording.
  bool warned(const std::string& part) const {
    for (const std::string& line : warnings)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(CategoriesTest, EachCategoryDeclaresItsRowsInOrder) {
  for (const CategorySpec& category : categories()) {
    SCOPED_TRACE(category.className);
    // Emptied for each category, because the check below compares the whole list: the category
    // must announce its presence exactly once and with nothing before it.
    presences->details.clear();
    BaseOptionsMenu* menu = openByName(category.className);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title, category.title);
    EXPECT_EQ(menu->rpcTitle, category.presence);
    EXPECT_EQ(presences->details, std::vector<std::string>{category.presence});
    // Fatal on a mismatch, since the loop below indexes the menu's rows by the table's positions.
    ASSERT_EQ(menu->optionsArray->items.size(), category.rows.size());
    for (size_t i = 0; i < category.rows.size(); ++i) {
      const RowSpec& want = category.rows[i];
      Option& row = *menu->optionsArray->items[i].as<Option>();
      SCOPED_TRACE(want.label);
      EXPECT_EQ(row.name, want.label);
      EXPECT_EQ(row.description, want.description);
      EXPECT_EQ(row.variable, want.preference);
      EXPECT_EQ(row.get_type(), want.kind);
      // The dynamic type is compared apart from the value, so the result doesn't hinge on how
      // equality treats an int and a float of the same size.
      EXPECT_EQ(row.defaultValue.type(), want.defaultValue.type());
      EXPECT_EQ(row.defaultValue, want.defaultValue);
      EXPECT_EQ(furtherOf(row), want.further);
      // The rows in the table share a step of 1 and a scroll speed of 50. The row added by script
      // further down has 0.1 and 15 instead.
      EXPECT_DOUBLE_EQ(row.changeValue.asFloat(), 1);
      EXPECT_DOUBLE_EQ(row.scrollSpeed, 50);
    }
    // close() asks the parent state to drop the menu, and the next frame carries that out, so the
    // following category opens on a bare host.
    menu->close();
    frame();
  }
}

// Flixel warns when the draw rate is set above the update rate, so the order of the two
// assignments depends on the direction. Going from 60 to 61 the update rate has to rise first;
// going from 240 to 239 the draw rate has to fall first.
TEST_F(CategoriesTest, TheFramerateAppliesEachStepInTheOrderThatDoesNotWarn) {
  struct Case {
    int from;
    int key;
    int to;
  };
  // One step in each direction, then a step against each limit, where 60 and 240 must stay as they
  // are.
  const Case cases[] = {{240, kLeft, 239}, {60, kRight, 61}, {60, kLeft, 60}, {240, kRight, 240}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    ClientPrefs::framerate = c.from;
    tempra::data::applyFramerate();
    // Cleared after the starting rate is in place, so that just the step made by the key is
    // judged.
    warnings.clear();
    auto* menu = openSettled<GraphicsSettingsSubState>();
    // Framerate is the ninth row of the graphics table, index 8.
    select(menu, 8);
    // A text attached to the row lets the test read what the row writes. It starts as "x", so "239
    // FPS" can only come from the step.
    auto child = runtime::make<tempra::objects::Alphabet>(0, 0, std::string("x"), true);
    menu->curOption->setChild(Dynamic(child));
    press(c.key);
    frame();
    EXPECT_EQ(ClientPrefs::framerate, c.to);
    EXPECT_EQ(FlxG::drawFramerate, c.to);
    EXPECT_EQ(FlxG::updateFramerate, c.to);
    EXPECT_FALSE(warned("framerate")) << (warnings.empty() ? "" : warnings.front());
    // Against a limit the value doesn't change, and the test makes no demand on the text.
    if (c.from != c.to) {
      EXPECT_EQ(child->text, std::to_string(c.to) + " FPS");
    }
    menu->close();
    frame();
  }
}

TEST_F(CategoriesTest, TurningAntiAliasingOffReachesThePreviewAtOnceAndNotTheTexts) {
  ClientPrefs::globalAntialiasing = true;
  auto* menu = openSettled<GraphicsSettingsSubState>();
  ASSERT_NE(menu->boyfriend, nullptr);
  // Establishes that the preview starts smoothed; without this the later false would prove no
  // change.
  ASSERT_TRUE(menu->boyfriend->antialiasing);
  // Needs no select(): anti-aliasing is the first row, where the menu opens.
  press(kEnter);
  EXPECT_FALSE(ClientPrefs::globalAntialiasing);
  EXPECT_FALSE(menu->boyfriend->antialiasing);
  EXPECT_TRUE(menu->descText->antialiasing);
  EXPECT_TRUE(dynamic_cast<flixel::FlxSprite*>(menu->grpOptions->members[0].get())->antialiasing);
}

// Two of the three skins must lead to the quant colour menu and "Vanilla" to the plain one. The
// test also follows the keys: they belong to the opened menu while it is there and return to the
// category afterwards.
TEST_F(CategoriesTest, CustomizeOpensTheColourMenuOfTheCurrentSkinOverNotes) {
  struct Case {
    const char* skin;
    bool quant;
  };
  for (const Case& c : {Case{"Quants", true}, Case{"QuantStep", true}, Case{"Vanilla", false}}) {
    SCOPED_TRACE(c.skin);
    ClientPrefs::noteSkin = c.skin;
    auto* notes = openSettled<NoteSettingsSubState>();
    select(notes, 1);
    press(kEnter);
    frame();
    flixel::FlxSubState* opened = notes->subState.get();
    ASSERT_NE(opened, nullptr);
    // Both casts are checked, so the opened menu must be exactly one of the two kinds. This would
    // also fail if one class came to derive from the other.
    EXPECT_EQ(dynamic_cast<QuantNotesSubState*>(opened) != nullptr, c.quant);
    EXPECT_EQ(dynamic_cast<NotesSubState*>(opened) != nullptr, !c.quant);
    // Under it, the category takes no keys; once it closes, it does.
    press(kUp);
    EXPECT_EQ(notes->curSelected, 1);
    press(kEscape);
    frame();
    EXPECT_EQ(notes->subState, nullptr);
    press(kUp);
    EXPECT_EQ(notes->curSelected, 0);
    notes->close();
    frame();
  }
}

// The category has a skin row with a stored preference and a Customize button with a callback and
// no preference name. Reset has to put the first back to its default and must not set off the
// second, which would show as an opened substate.
TEST_F(CategoriesTest, ResetInNotesRestoresTheSkinAndLeavesCustomize) {
  ClientPrefs::noteSkin = "QuantStep";
  auto* notes = openSettled<NoteSettingsSubState>();
  press(kR);
  EXPECT_EQ(ClientPrefs::noteSkin, "Vanilla");
  EXPECT_EQ(notes->subState, nullptr);
}

TEST_F(CategoriesTest, AScriptAddsAHitWindowRowToGameplay) {
  // The script has to be on disk before the menu is made, because its onCreate adds the row while
  // the menu is opening.
  write("assets/shared/scripts/menus/substates/Options.hx",
        "function onCreate() { this.addHitWindowOption('Sick', 'sickWindow'); }\n");
  // Differs from the row's default of 200, so the "45" read at the end shows that the text comes
  // from the stored preference.
  ClientPrefs::sickWindow = 45;
  BaseOptionsMenu* menu = openByName("tempra.data.options.GameplaySettingsSubState");
  ASSERT_NE(menu, nullptr);
  // The four built-in rows plus the scripted one, which is appended last and so has index 4.
  ASSERT_EQ(menu->optionsArray->items.size(), 5u);
  Option& row = *menu->optionsArray->items[4].as<Option>();
  EXPECT_EQ(row.name, "Sick Hit Window");
  EXPECT_EQ(row.description, "Changes the amount of time you have\nfor hitting a \"Sick\" in milliseconds.");
  EXPECT_EQ(row.get_type(), "float");
  EXPECT_EQ(row.minValue, Dynamic(15));
  EXPECT_EQ(row.maxValue, Dynamic(200));
  EXPECT_EQ(row.defaultValue, Dynamic(200));
  EXPECT_DOUBLE_EQ(row.scrollSpeed, 15);
  EXPECT_DOUBLE_EQ(row.changeValue.asFloat(), 0.1);
  EXPECT_EQ(row.displayFormat, "%vms");
  // The value text of the row added last is also the last in its group.
  auto* text = dynamic_cast<flixel::text::FlxText*>(menu->grpTexts->members.back().get());
  EXPECT_EQ(text->get_text(), "45");
}

// Leaving after a pause music change must bring the menu theme back in the title menu, but not
// when the options were opened from a song. Tracks are told apart by comparing their sound data.
TEST_F(CategoriesTest, VisualsBringsTheMenuMusicBackOnlyOutsideASong) {
  ClientPrefs::pauseMusic = "Breakfast";
  for (bool inSong : {false, true}) {
    SCOPED_TRACE(inSong ? "from a song" : "from the title menu");
    OptionsState::onPlayState = inSong;
    auto* visuals = openSettled<VisualsUISubState>();
    // Called directly, because the category has no row for the pause music: its one row is the FPS
    // counter.
    visuals->onChangePauseMusic();
    ASSERT_NE(FlxG::sound->music, nullptr);
    EXPECT_EQ(FlxG::sound->music->data(), tempra::Paths::music("breakfast")->data);
    visuals->close();
    frame();
    // One comparison covers both rounds: the menu theme must be playing exactly when inSong is
    // false.
    EXPECT_EQ(FlxG::sound->music->data() == tempra::Paths::music("menuTheme")->data, !inSong);
  }
  // Without the action, leaving restarts nothing.
  OptionsState::onPlayState = false;
  // With the music gone beforehand, a track found after closing could only have been started by
  // leaving the category.
  FlxG::sound->music->stop();
  FlxG::sound->music = nullptr;
  open(runtime::make<VisualsUISubState>())->close();
  frame();
  EXPECT_EQ(FlxG::sound->music, nullptr);
}

// Choosing "None" while no track exists must report a notice instead of touching a missing sound,
// and must still record that the music was changed.
TEST_F(CategoriesTest, SilencingThePauseMusicWithNoMusicSaysSo) {
  // Collects lines logged in the notice style, and so must exist before the action runs.
  tempra_test::LogLines notices(flixel::system::debug::log::LogStyle::NOTICE());
  ClientPrefs::pauseMusic = "None";
  if (FlxG::sound->music) FlxG::sound->music->stop();
  FlxG::sound->music = nullptr;
  auto* visuals = openSettled<VisualsUISubState>();
  visuals->onChangePauseMusic();
  EXPECT_TRUE(visuals->changedMusic);
  // Fatal unless there is exactly one line, since the next check reads the first.
  ASSERT_EQ(notices.lines.size(), 1u);
  EXPECT_NE(notices.lines[0].find("no music"), std::string::npos);
}

// Three presses run the preference through true, false, true, false. The first happens without an
// overlay, so the row's action must tolerate a null one; the other two must show and then hide the
// real one.
TEST_F(CategoriesTest, TheFpsCounterRowShowsAndHidesTheOverlay) {
  ::Main::fpsVar = nullptr;
  ClientPrefs::showFPS = true;
  auto* misc = openSettled<MiscSubState>();
  select(misc, 1);
  press(kEnter);  // nothing to hide: no error
  EXPECT_FALSE(ClientPrefs::showFPS);
  ::Main::fpsVar = runtime::make<tempra::backend::DebugDisplay>();
  press(kEnter);
  EXPECT_TRUE(::Main::fpsVar->visible);
  press(kEnter);
  EXPECT_FALSE(::Main::fpsVar->visible);
}

}  // namespace
