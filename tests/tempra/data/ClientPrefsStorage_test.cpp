/*
 * Checks how preferences and key bindings are written to and read from save files, and how bad
 * values are handled on both ways. Preferences live in the main slot and bindings in a slot of
 * their own, while the values in use are statics of ClientPrefs. Most tests write a slot, forget
 * the open slots so that the next bind reads the file, call loadPrefs or saveSettings, then
 * compare statics, warnings or file contents. Cases run in a loop restore the statics each time,
 * since a value left by one would change the next.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <limits>

#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Unserializer.h"
#include "tempra/GameFixture.h"

namespace {

using flixel::FlxG;
using flixel::util::FlxSave;
using flixel::util::_FlxSave::FlxSharedObject;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using tempra::backend::PlayerSettings;
using tempra::data::ClientPrefs;
using tempra::data::KeyboardScheme;
using tempra_test::ints;
using tempra_test::list;
using LogStyle = flixel::system::debug::log::LogStyle;

// The sound settings and the refresh rate hook are global. The field initialisers copy them before
// the constructor body changes anything, and the destructor puts them back.
struct StorageTest : tempra_test::GameFixture {
  std::function<double()> refreshRate = ClientPrefs::displayRefreshRate;
  double volume = FlxG::sound->volume;
  bool muted = FlxG::sound->muted;
  std::vector<int32_t> soundUp = FlxG::sound->volumeUpKeys, soundDown = FlxG::sound->volumeDownKeys,
                       soundMute = FlxG::sound->muteKeys;

  StorageTest() {
    // A fixed rate keeps results independent of the machine: a load without a saved framerate
    // takes it from here.
    ClientPrefs::displayRefreshRate = [] { return 60.0; };
    PlayerSettings::init();
  }
  ~StorageTest() override {
    ClientPrefs::displayRefreshRate = refreshRate;
    FlxG::sound->set_volume(volume);
    FlxG::sound->muted = muted;
    FlxG::sound->volumeUpKeys = soundUp;
    FlxG::sound->volumeDownKeys = soundDown;
    FlxG::sound->muteKeys = soundMute;
  }

  // While a slot is in this table a bind gets the open object back. Clearing it makes the next
  // bind read the file.
  static void forgetOpenSlots() { FlxSharedObject::all->entries.clear(); }

  // Writes a main save file holding `fields`, then binds it as a fresh start would.
  void saveMain(std::vector<std::pair<const char*, Dynamic>> fields) {
    bindMainSlot();
    // Cases in a loop share one file, so fields left by an earlier case are removed first.
    for (const std::string& old : FlxG::save->data->fieldNames()) FlxG::save->data->remove(Symbol(old));
    for (auto& [name, value] : fields) FlxG::save->data->set(Symbol(name), value);
    // The flush must come before the slot is forgotten, or the fields would never reach the file.
    FlxG::save->flush();
    forgetOpenSlots();
    bindMainSlot();
  }
  static void saveKeys(const Dynamic& customControls) {
    auto slot = runtime::make<FlxSave>();
    // Bindings have their own slot, so this works whatever FlxG::save is bound to.
    slot->bind("controls_OSKV", Dynamic("pebblewick42"));
    slot->data->set(Symbol("customControls"), customControls);
    slot->flush();
    forgetOpenSlots();
  }
  static Ref<runtime::StringMap> bindings(std::vector<std::pair<const char*, Dynamic>> entries) {
    auto map = runtime::make<runtime::StringMap>();
    for (auto& [action, keys] : entries) map->set(action, keys);
    return map;
  }
  // Whether `loadPrefs` handed the bindings to player 1, which starts from
  // no keys here.
  static bool reloaded() {
    return PlayerSettings::player1->controls->keyboardScheme == KeyboardScheme::solo();
  }
  static void clearPlayerKeys() {
    // Without this the player could already hold the solo scheme, and `reloaded` would be true
    // before any load.
    PlayerSettings::player1->controls->setKeyboardScheme(KeyboardScheme::none());
  }
};

TEST_F(StorageTest, AFirstStartKeepsTheDefaultsAndTakesTheDisplaysRate) {
  // The display's rate is held between 60 and 240: 50 is raised to 60, 360 is cut to 240, and 144
  // passes as it is.
  struct Case {
    double refresh;
    int32_t framerate;
  } cases[] = {{144, 144}, {50, 60}, {360, 240}, {60, 60}};
  for (const auto& c : cases) {
    tempra_test::StaticsSnapshot restore("tempra.data.ClientPrefs");
    ClientPrefs::displayRefreshRate = [&] { return c.refresh; };
    bindMainSlot();
    clearPlayerKeys();
    ClientPrefs::loadPrefs();
    EXPECT_EQ(ClientPrefs::framerate, c.framerate) << c.refresh;
    EXPECT_EQ(FlxG::updateFramerate, c.framerate);
    EXPECT_EQ(FlxG::drawFramerate, c.framerate);
    // No bindings slot has been written, so the load leaves the player's controls alone, though
    // `keyBinds` keeps its defaults.
    EXPECT_FALSE(reloaded());
    EXPECT_EQ(ClientPrefs::noteSkin, "Vanilla");
    EXPECT_EQ(ints(ClientPrefs::keyBinds->get("dodge")), (std::vector<int32_t>{32, -1}));
  }
}

TEST_F(StorageTest, SavedValuesReplaceTheirPreferences) {
  // Numbers are accepted for true/false preferences, 0 as false and 2 as true, and true for the
  // volume as 1.0.
  saveMain({{"gameplaySettings", Dynamic(bindings({{"botplay", Dynamic(true)}}))},
            {"framerate", Dynamic(144)},
            {"flashing", Dynamic(0)},
            {"hideHud", Dynamic(2)},
            {"volume", Dynamic(true)},
            {"mute", Dynamic(true)},
            {"arrowHSV", Dynamic(runtime::makeArray({Dynamic(list({1, 2, 3})), Dynamic(list({4, 5, 6}))}))},
            {"pauseMusic", Dynamic("None")}});
  // Starts away from 1, so that the volume found below must come from the save.
  FlxG::sound->set_volume(0.3);
  ClientPrefs::loadPrefs();
  // Only one setting was saved. It is merged into the built-in nine instead of replacing the map.
  EXPECT_EQ(ClientPrefs::gameplaySettings->size(), 9u);
  EXPECT_TRUE(ClientPrefs::getGameplaySetting("botplay", Dynamic()).isTrue());
  EXPECT_EQ(ClientPrefs::getGameplaySetting("scrolltype", Dynamic()).toString(), "Multiplicative");
  EXPECT_EQ(ClientPrefs::framerate, 144);
  EXPECT_FALSE(ClientPrefs::flashing);
  EXPECT_TRUE(ClientPrefs::hideHud);
  EXPECT_EQ(FlxG::sound->volume, 1.0);
  EXPECT_TRUE(FlxG::sound->muted);
  EXPECT_EQ(ClientPrefs::pauseMusic, "None");
  // A short list keeps the entries the save lacks.
  ASSERT_EQ(ClientPrefs::arrowHSV->get_length(), 4);
  EXPECT_EQ(ints(ClientPrefs::arrowHSV->get(1)), (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(ints(ClientPrefs::arrowHSV->get(3)), (std::vector<int32_t>{0, 0, 0}));
}

TEST_F(StorageTest, SavedBindingsJoinTheDefaultsAndReachPlayerOne) {
  // Three kinds of entry: a valid list replaces the default, a value that is no list is dropped
  // with a warning, and an action the game does not know is kept.
  saveKeys(Dynamic(bindings({{"note_left", Dynamic(list({74, -1}))},
                             {"accept", Dynamic("not a list")},
                             {"custom", Dynamic(list({75}))}})));
  bindMainSlot();
  clearPlayerKeys();
  tempra_test::LogLines warnings(LogStyle::WARNING());
  ClientPrefs::loadPrefs();
  EXPECT_TRUE(reloaded());
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("note_left")), (std::vector<int32_t>{74, -1}));
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("dodge")), (std::vector<int32_t>{32, -1}));
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("accept")), (std::vector<int32_t>{32, 13}));
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("custom")), (std::vector<int32_t>{75}));
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("accept"), std::string::npos);
  auto& controls = *PlayerSettings::player1->controls;
  // The -1 marks an empty place: it stays in `keyBinds` but is left out of the inputs, so {74, -1}
  // gives {74}.
  EXPECT_EQ(
      ints(Dynamic(controls.getInputsFor(tempra::data::Control::NOTE_LEFT, tempra::data::Device::keys()))),
      (std::vector<int32_t>{74}));
}

TEST_F(StorageTest, MenuActionsLeftWithoutAKeyGetTheirDefaultsAndCodesThatAreNoKeyGo) {
  // An empty list, only empty places, and only unusable codes all leave a menu action without a
  // key, so each brings its default back. In note_left the usable 74 stays and the other two
  // entries go. The -1 in back is no bad code, so that action warns once, while ui_up warns twice.
  saveKeys(
      Dynamic(bindings({{"accept", Dynamic(runtime::makeArray())},
                        {"back", Dynamic(list({-1, -1}))},
                        {"ui_up", Dynamic(runtime::makeArray({Dynamic("W"), Dynamic(123456)}))},
                        {"note_left", Dynamic(runtime::makeArray({Dynamic(74), Dynamic("a"), Dynamic(-7)}))},
                        {"note_down", Dynamic(runtime::makeArray())}})));
  bindMainSlot();
  tempra_test::LogLines warnings(LogStyle::WARNING());
  ClientPrefs::loadPrefs();
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("accept")), (std::vector<int32_t>{32, 13}));
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("back")), (std::vector<int32_t>{8, 27}));
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("ui_up")), (std::vector<int32_t>{87, 38}));
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("note_left")), (std::vector<int32_t>{74}));
  EXPECT_TRUE(ints(ClientPrefs::keyBinds->get("note_down")).empty()) << "a note lane may be left unbound";
  // Dropped codes in ui_up and note_left, no key in accept, back and ui_up.
  EXPECT_EQ(warnings.lines.size(), 5u);
  auto& controls = *PlayerSettings::player1->controls;
  EXPECT_EQ(ints(Dynamic(controls.getInputsFor(tempra::data::Control::ACCEPT, tempra::data::Device::keys()))),
            (std::vector<int32_t>{32, 13}));
}

TEST_F(StorageTest, NumbersOutsideTheirOptionRowsAreBroughtIntoRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* field;
    Dynamic saved;
    const char* scrollType;
    const char* now;
  } cases[] = {
      {"framerate", Dynamic(1000000000), nullptr, "240"},
      {"framerate", Dynamic(1), nullptr, "60"},
      {"framerate", Dynamic(241), nullptr, "240"},
      {"scrollspeed", Dynamic::rawFloat(100), nullptr, "3"},
      {"scrollspeed", Dynamic::rawFloat(100), "Constant", "6"},
      {"scrollspeed", Dynamic::rawFloat(0.1), nullptr, "0.5"},
      {"healthgain", Dynamic::rawFloat(-1), nullptr, "0"},
      {"healthloss", Dynamic::rawFloat(1e308), nullptr, "5"},
      {"healthloss", Dynamic::rawFloat(nan), nullptr, "1"},
      {"healthgain", Dynamic("much"), nullptr, "1"},
      {"botplay", Dynamic(3), nullptr, "false"},
  };
  for (const auto& c : cases) {
    tempra_test::StaticsSnapshot restore("tempra.data.ClientPrefs");
    // Loading merges into the map in place; each case starts from the built-in entries.
    auto fresh = runtime::make<runtime::StringMap>();
    // Loading writes into this copy, so the map it replaces keeps its built-in entries for the
    // later cases.
    fresh->entries = ClientPrefs::gameplaySettings->entries;
    ClientPrefs::gameplaySettings = fresh;
    // The framerate is a preference of its own; the other fields are entries inside the gameplay
    // settings map, so they are saved and read back differently.
    const bool setting = std::string(c.field) != "framerate";
    if (setting) {
      auto saved = bindings({{c.field, c.saved}});
      if (c.scrollType) saved->set("scrolltype", Dynamic(c.scrollType));
      saveMain({{"gameplaySettings", Dynamic(saved)}});
    } else {
      saveMain({{c.field, c.saved}});
    }
    // Collecting starts after the save is written, so only warnings from the load are counted.
    tempra_test::LogLines warnings(LogStyle::WARNING());
    ClientPrefs::loadPrefs();
    const Dynamic now =
        setting ? ClientPrefs::getGameplaySetting(c.field, Dynamic()) : Dynamic(ClientPrefs::framerate);
    EXPECT_EQ(now.toString(), c.now) << c.field << " " << c.saved.toString();
    ASSERT_EQ(warnings.lines.size(), 1u) << c.field << " " << c.saved.toString();
    EXPECT_NE(warnings.lines[0].find(c.field), std::string::npos) << warnings.lines[0];
    if (!setting) {
      EXPECT_EQ(FlxG::updateFramerate, ClientPrefs::framerate);
    }
    forgetOpenSlots();
  }
}

// A value of the wrong kind is refused as a whole, with one warning naming the field. A list is
// checked down to its entries: four plain numbers have the right length for arrowHSV but are still
// refused, because each entry must be a list.
TEST_F(StorageTest, ValuesOfTheWrongKindKeepTheCurrentValue) {
  struct Case {
    const char* field;
    Dynamic saved;
    const char* kept;
  } cases[] = {
      {"flashing", Dynamic("yes"), "true"},
      {"noteSkin", Dynamic(3), "Vanilla"},
      {"noteSkin", Dynamic(), "Vanilla"},
      {"ratingOffset", Dynamic("12"), "0"},
      {"comboOffset", Dynamic(5), "[0,0,0,0]"},
      {"comboOffset", Dynamic(runtime::makeArray({Dynamic("a")})), "[0,0,0,0]"},
      {"arrowHSV", Dynamic(list({1, 2, 3, 4})), "[[0,0,0],[0,0,0],[0,0,0],[0,0,0]]"},
      {"chartPresetList", Dynamic(list({1})), "[Default]"},
      {"gameplaySettings", Dynamic(list({1})), nullptr},
      {"framerate", Dynamic("fast"), "60"},
      {"healthBarAlpha", Dynamic("opaque"), "1"},
  };
  for (const auto& c : cases) {
    tempra_test::StaticsSnapshot restore("tempra.data.ClientPrefs");
    saveMain({{c.field, c.saved}});
    tempra_test::LogLines warnings(LogStyle::WARNING());
    ClientPrefs::loadPrefs();
    // Fetching the static by name lets one loop compare fields of different types as text.
    const runtime::StaticInfo* s =
        runtime::Registry::findClass("tempra.data.ClientPrefs")->staticMember(Symbol(c.field));
    // The gameplaySettings case has no expected text, so only its warning is checked.
    if (c.kept) {
      EXPECT_EQ(s->get().toString(), c.kept) << c.field;
    }
    ASSERT_EQ(warnings.lines.size(), 1u)
        << c.field << ": " << (warnings.lines.empty() ? "" : warnings.lines.back());
    EXPECT_NE(warnings.lines[0].find(c.field), std::string::npos);
    forgetOpenSlots();
  }
}

TEST_F(StorageTest, UnusableRatesAndVolumesCountAsUnsaved) {
  ClientPrefs::displayRefreshRate = [] { return 144.0; };
  // A saved framerate of 0 is treated as absent and gives the display's 144, unlike a saved 1,
  // which is raised to 60. A NaN volume likewise leaves the current 0.4 in place.
  saveMain(
      {{"framerate", Dynamic(0)}, {"volume", Dynamic::rawFloat(std::numeric_limits<double>::quiet_NaN())}});
  FlxG::sound->set_volume(0.4);
  ClientPrefs::loadPrefs();
  EXPECT_EQ(ClientPrefs::framerate, 144);
  EXPECT_DOUBLE_EQ(FlxG::sound->volume, 0.4);
}

// Flixel warns when the update rate is below the draw rate. Going up to 144 the update rate must
// therefore change first, and going down to 60 the draw rate must, so both directions are tried.
TEST_F(StorageTest, RatesChangeInAnOrderThatKeepsUpdatesAtOrAboveDraws) {
  tempra_test::LogLines warnings(LogStyle::WARNING());
  saveMain({{"framerate", Dynamic(144)}});
  ClientPrefs::loadPrefs();
  EXPECT_EQ(FlxG::updateFramerate, 144);
  EXPECT_EQ(FlxG::drawFramerate, 144);
  forgetOpenSlots();
  saveMain({{"framerate", Dynamic(60)}});
  ClientPrefs::loadPrefs();
  EXPECT_EQ(FlxG::updateFramerate, 60);
  EXPECT_EQ(FlxG::drawFramerate, 60);
  // The message is evaluated only when the check fails, so `front` is not called on an empty list.
  EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

TEST_F(StorageTest, ReloadControlsHandsTheVolumeKeysOn) {
  // Set in memory with no save or load: reloadControls alone must pass the keys on, dropping the
  // empty place so that {85, -1} arrives as {85}. The untouched actions are handed over with their
  // defaults.
  ClientPrefs::keyBinds->set("volume_up", Dynamic(list({85, -1})));
  ClientPrefs::reloadControls();
  EXPECT_EQ(tempra::backend::Init::volumeUpKeys, (std::vector<int32_t>{85}));
  EXPECT_EQ(FlxG::sound->volumeUpKeys, (std::vector<int32_t>{85}));
  EXPECT_EQ(FlxG::sound->volumeDownKeys, (std::vector<int32_t>{109, 189}));
  EXPECT_EQ(FlxG::sound->muteKeys, (std::vector<int32_t>{48}));
}

TEST_F(StorageTest, WithoutMainDataTheBindingsAreStillSaved) {
  // A save that was never bound has no data. The main part of saving then logs one error, and the
  // bindings, which use another slot, must still be written.
  FlxG::save = runtime::make<FlxSave>();
  tempra_test::LogLines errors(LogStyle::ERROR());
  ClientPrefs::saveSettings();
  EXPECT_EQ(errors.lines.size(), 1u);
  // Makes the bind below read the file and not the object saveSettings left open.
  forgetOpenSlots();
  auto slot = runtime::make<FlxSave>();
  slot->bind("controls_OSKV", Dynamic("pebblewick42"));
  EXPECT_TRUE(slot->data->get(Symbol("customControls")).as<runtime::StringMap>());
}

// The values a player might have chosen; setting them twice changes nothing.
void choosePreferences() {
  ClientPrefs::language = "deutsch";
  ClientPrefs::startedUp = true;
  // Numbers here lie within their limits, such as 144 between 60 and 240 and the scroll speed 2.5
  // between 0.5 and 3, so neither saving nor loading has a reason to alter them.
  ClientPrefs::framerate = 144;
  ClientPrefs::healthBarAlpha = 0.5;
  ClientPrefs::ratingOffset = -12;
  ClientPrefs::noteSkin = "Quants";
  ClientPrefs::editorUIColor = flixel::util::FlxColor(0xFF102030);
  ClientPrefs::arrowHSV->set(2, Dynamic(list({10, 20, 30})));
  ClientPrefs::comboOffset = list({1, 2, 3, 4});
  ClientPrefs::gameplaySettings->set("scrollspeed", Dynamic::rawFloat(2.5));
  ClientPrefs::chartPresetList = runtime::makeArray({Dynamic("Default"), Dynamic("Mine")});
  // A preset of its own, not the default's lists shared.
  ClientPrefs::chartPresets->set(
      "Mine", runtime::Unserializer::run(runtime::Serializer::run(ClientPrefs::chartPresets->get("Default"))));
  ClientPrefs::keyBinds->set("note_left", Dynamic(list({74, 37})));
}

// Gathers each static of ClientPrefs that carries metadata and serialises them together, so two
// states can be compared as one string. A preference added with metadata is covered without
// touching this function; one without metadata is not compared.
std::string persistedState() {
  auto record = runtime::makeAnon();
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.data.ClientPrefs");
  Ref<runtime::Object> meta = cls->staticMeta();
  for (const auto& [field, entries] : dynamic_cast<runtime::Anon*>(meta.get())->fields())
    record->set(field, cls->staticMember(field)->get());
  std::string text = runtime::Serializer::run(Dynamic(record));
  return text;
}

TEST_F(StorageTest, WhatOneRunSavesTheNextLoads) {
  saveMain({{"songScores", Dynamic(bindings({{"tutorial-hard", Dynamic(1234)}}))}});
  // Must come before the fork, so that both processes later bind from the file and not from an
  // object inherited in memory.
  forgetOpenSlots();
  // The child has its own copy of the memory, so its choices can reach the parent only through the
  // files.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    bindMainSlot();
    choosePreferences();
    ClientPrefs::saveSettings();
    // Leaves at once, without running exit handlers or the rest of the test program a second time
    // in the child.
    _exit(0);
  }
  int status = 0;
  // The parent may bind only after the child has ended, or it could read the file before it is
  // written.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  bindMainSlot();
  ClientPrefs::loadPrefs();
  std::string loaded = persistedState();
  // Making the same choices here builds the expected state. The loaded text was taken first, so it
  // still shows what came from the files.
  choosePreferences();
  EXPECT_EQ(loaded, persistedState());
  EXPECT_EQ(FlxG::updateFramerate, 144);
  // The scores are no preference, but they share the main slot, and saving preferences must leave
  // them there.
  auto* scores = FlxG::save->data->get(Symbol("songScores")).as<runtime::StringMap>();
  ASSERT_TRUE(scores);
  EXPECT_EQ(scores->get("tutorial-hard").asInt(), 1234);
}

// A slot's record as its file holds it.
Ref<runtime::Anon> fileOf(const char* name, const char* path) {
  // Reads the stored text directly, without binding a slot, so an open object cannot hide what was
  // written. Null means there was no text or it held no record, so callers check before using it.
  const Dynamic text = FlxSharedObject::getData(name, path);
  if (!text.isString()) return nullptr;
  return Ref<runtime::Anon>(runtime::Unserializer::run(text.stringRef()).asAnon());
}

// Saving applies the limits too, so a script that sets a static directly cannot put an
// out-of-range number in the file. noteOffset runs from 0 to 500, which turns -5 into 0 and the
// largest int into 500, and a NaN alpha is saved as the built-in 1.
TEST_F(StorageTest, WhatAScriptSetIsSavedWithinTheRows) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* field;
    std::function<void()> set;
    const char* saved;
  } cases[] = {
      {"framerate", [] { ClientPrefs::framerate = 1; }, "60"},
      {"framerate", [] { ClientPrefs::framerate = 100000; }, "240"},
      {"noteOffset", [] { ClientPrefs::noteOffset = std::numeric_limits<int32_t>::max(); }, "500"},
      {"noteOffset", [] { ClientPrefs::noteOffset = -5; }, "0"},
      {"scrollspeed", [] { ClientPrefs::gameplaySettings->set("scrollspeed", Dynamic::rawFloat(1e308)); }, "3"},
      {"healthgain", [] { ClientPrefs::gameplaySettings->set("healthgain", Dynamic("much")); }, "1"},
      {"healthBarAlpha", [nan] { ClientPrefs::healthBarAlpha = nan; }, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    tempra_test::StaticsSnapshot restore("tempra.data.ClientPrefs");
    bindMainSlot();
    c.set();
    tempra_test::LogLines warnings(LogStyle::WARNING());
    ClientPrefs::saveSettings();
    const Ref<runtime::Anon> file = fileOf("tempra", "KorvoTeam/Vs.-Zindle");
    ASSERT_TRUE(file);
    // These two lie one level deeper in the file, inside the gameplay settings map.
    const bool setting = std::string(c.field) == "scrollspeed" || std::string(c.field) == "healthgain";
    const Dynamic saved = setting ? file->get(Symbol("gameplaySettings")).as<runtime::StringMap>()->get(c.field)
                                  : file->get(Symbol(c.field));
    EXPECT_EQ(saved.toString(), c.saved);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find(c.field), std::string::npos) << warnings.lines[0];
    forgetOpenSlots();
  }
}

// Bindings are repaired while saving, by the same rule as on load: 74 survives next to -5, and a
// menu action left with no usable key gets its default. An action that is missing altogether also
// gets its default, even a note lane, which may otherwise be saved empty.
TEST_F(StorageTest, BindingsAreSavedWithKeysTheMenusCanUse) {
  const int32_t huge = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* action;
    std::vector<int32_t> saved;
  } cases[] = {
      {"codes that are no key", [huge] { ClientPrefs::keyBinds->set("accept", Dynamic(list({-5, huge}))); }, "accept",
       {32, 13}},
      {"one code that is no key", [] { ClientPrefs::keyBinds->set("note_left", Dynamic(list({-5, 74}))); },
       "note_left", {74}},
      {"every action removed", [] { ClientPrefs::keyBinds->clear(); }, "note_down", {83, 40}},
      {"a list of the wrong kind", [] { ClientPrefs::keyBinds->set("back", Dynamic("esc")); }, "back", {8, 27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tempra_test::StaticsSnapshot restore("tempra.data.ClientPrefs");
    bindMainSlot();
    c.set();
    ClientPrefs::saveSettings();
    const Ref<runtime::Anon> file = fileOf("controls_OSKV", "pebblewick42");
    ASSERT_TRUE(file);
    auto* binds = file->get(Symbol("customControls")).as<runtime::StringMap>();
    ASSERT_TRUE(binds);
    EXPECT_EQ(ints(binds->get(c.action)), c.saved);
    // The count is the same in all cases, including the one that cleared the map.
    EXPECT_EQ(binds->entries.size(), 18u) << "every action the game binds";
    forgetOpenSlots();
  }

  // A script that binds the controls slot itself and writes it meets the same rule.
  bindMainSlot();
  ClientPrefs::saveSettings();
  auto slot = runtime::make<FlxSave>();
  slot->bind("controls_OSKV", Dynamic("pebblewick42"));
  // A number where the map belongs. The file must still end up with a map of bindings, so the
  // repair has to happen on the slot's own write and not only in saveSettings.
  slot->data->set(Symbol("customControls"), Dynamic(5));
  slot->flush();
  const Ref<runtime::Anon> written = fileOf("controls_OSKV", "pebblewick42");
  ASSERT_TRUE(written);
  auto* binds = written->get(Symbol("customControls")).as<runtime::StringMap>();
  ASSERT_TRUE(binds);
  EXPECT_EQ(ints(binds->get("accept")), (std::vector<int32_t>{32, 13}));

  // Nor can a script take the lists and maps away.
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.data.ClientPrefs");
  for (const char* field : {"keyBinds", "gameplaySettings", "comboOffset", "arrowHSV"}) {
    SCOPED_TRACE(field);
    // Setting null by name throws and leaves the old value, so code that uses these lists and maps
    // keeps finding an object there.
    EXPECT_THROW(cls->staticMember(Symbol(field))->set(Dynamic()), runtime::Error);
    EXPECT_TRUE(cls->staticMember(Symbol(field))->get().isObject());
  }
}

// Nothing was changed before saving, yet the bindings slot must be written in full. The next load
// then finds it and hands the keys to player 1, which a first start without that slot does not do.
TEST_F(StorageTest, AFirstSaveWritesTheBindings) {
  bindMainSlot();
  ClientPrefs::saveSettings();
  forgetOpenSlots();
  clearPlayerKeys();
  ClientPrefs::loadPrefs();
  EXPECT_TRUE(reloaded());
}

}  // namespace
