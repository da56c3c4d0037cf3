/*
 * Checks the settings held in ClientPrefs from two sides: through its C++ statics and through the
 * runtime registry, where a script finds them by name. One helper looks the class up and another
 * runs a static's registered getter, so a test can write on one side and compare on the other. The
 * tests cover which fields are marked for saving, the default values, and the operations that copy
 * keys, answer gameplay settings and load the default keys. The settings are statics shared by the
 * whole program, and some tests change them, so the fixture holds a snapshot object for the length
 * of each test.
 */
#include "tempra/data/ClientPrefs.h"

#include <gtest/gtest.h>

#include <set>

#include "runtime/Anon.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tempra/GameFixture.h"

namespace {

using runtime::Dynamic;
using tempra::data::ClientPrefs;
using tempra_test::ints;
using tempra_test::list;

const runtime::ClassInfo& prefsClass() { return *runtime::Registry::findClass("tempra.data.ClientPrefs"); }

Dynamic readStatic(const char* name) { return prefsClass().staticMember(runtime::Symbol(name))->get(); }

struct ClientPrefsTest : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so this object is constructed before the test
  // body runs and destroyed after it.
  tempra_test::StaticsSnapshot prefs{"tempra.data.ClientPrefs"};
};

TEST_F(ClientPrefsTest, ExactlyThePersistedFieldsCarryAnArgumentlessSaveVarInDeclarationOrder) {
  auto metaRef = prefsClass().staticMeta();
  auto* meta = dynamic_cast<runtime::Anon*>(metaRef.get());
  ASSERT_NE(meta, nullptr);
  std::vector<std::string> persisted;
  for (const auto& [field, entries] : meta->fields()) {
    Dynamic saveVar = entries.asAnon()->get(runtime::Symbol("saveVar"));
    // This check tells a saveVar without arguments, which reads as null, from a field that has no
    // saveVar entry at all.
    ASSERT_TRUE(entries.asAnon()->has(runtime::Symbol("saveVar"))) << field.str();
    if (saveVar.isNull()) persisted.push_back(field.str());
  }
  ASSERT_EQ(persisted.size(), 48u);
  EXPECT_EQ(persisted.front(), "language");
  EXPECT_EQ(persisted.back(), "chartPresets");
  // Single positions are pinned as well as the ends, so a field moved within the list fails even
  // when the count stays 48.
  EXPECT_EQ(persisted[8], "framerate");
  // Declaration order: the bindings maps sit between the note colours and
  // the editor's colours.
  EXPECT_EQ(persisted[41], "quantStepmania");
  EXPECT_EQ(persisted[42], "editorUIColor");

  // The saveVar of keyBinds carries arguments, so it is not null and the loop above left the field
  // out of the 48.
  Dynamic keyBindsMeta = meta->get(runtime::Symbol("keyBinds")).asAnon()->get(runtime::Symbol("saveVar"));
  EXPECT_EQ(keyBindsMeta.toString(), "[false,false]");
  EXPECT_FALSE(meta->has(runtime::Symbol("defaultKeys")));
}

TEST_F(ClientPrefsTest, WritesByNameConvertToTheFieldsType) {
  const runtime::StaticInfo* framerate = prefsClass().staticMember(runtime::Symbol("framerate"));
  // The fraction is cut off rather than rounded: 144.7 becomes 144, not 145, and reads back as an
  // int.
  framerate->set(Dynamic(144.7));
  EXPECT_EQ(ClientPrefs::framerate, 144);
  EXPECT_TRUE(framerate->get().isInt());
  // The opposite direction: an int 0 written to a floating-point field must still read as a number
  // equal to 0.0.
  prefsClass().staticMember(runtime::Symbol("healthBarAlpha"))->set(Dynamic(0));
  EXPECT_TRUE(readStatic("healthBarAlpha").isNumber());
  EXPECT_EQ(ClientPrefs::healthBarAlpha, 0.0);
}

TEST_F(ClientPrefsTest, Defaults) {
  struct Case {
    const char* field;
    const char* text;
  } cases[] = {
      {"language", "english"},      {"framerate", "60"},
      {"timeBarType", "Time Left"}, {"pauseMusic", "Tea Time"},
      {"noteSkin", "Vanilla"},      {"epicWindow", "22.5"},
      {"sickWindow", "45"},         {"goodWindow", "90"},
      {"badWindow", "135"},         {"safeFrames", "10"},
      {"gpuCaching", "true"},       {"startedUp", "false"},
      {"comboOffset", "[0,0,0,0]"}, {"chartPresetList", "[Default]"},
  };
  for (const auto& c : cases) EXPECT_EQ(readStatic(c.field).toString(), c.text) << c.field;
  EXPECT_TRUE(ClientPrefs::gpuCaching);
  // 0xFF66A3FF is larger than the greatest int32_t, so the cast turns it into the negative number
  // with the same bits, which is how the colour is stored.
  EXPECT_EQ(readStatic("editorUIColor").asInt(), static_cast<int32_t>(0xFF66A3FF));

  EXPECT_EQ(ints(ClientPrefs::quantStepmania->get(7)), (std::vector<int32_t>{-35, 50, 30}));
  EXPECT_EQ(ints(ClientPrefs::quantHSV->get(4)), (std::vector<int32_t>{-120, -70, -35}));
  EXPECT_EQ(ClientPrefs::arrowHSV->get_length(), 4);
  EXPECT_EQ(ClientPrefs::quantHSV->get_length(), 11);

  // A preset is a list read by position: two colours, a flag, two more colours, then a single
  // colour. Reordering it would break each check below.
  auto* preset = ClientPrefs::chartPresets->get("Default").asArray();
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(ints(preset->get(0)),
            (std::vector<int32_t>{static_cast<int32_t>(0xFF000000), static_cast<int32_t>(0xFF000000)}));
  EXPECT_EQ(preset->get(1).toString(), "false");
  EXPECT_EQ(ints(preset->get(2)),
            (std::vector<int32_t>{static_cast<int32_t>(0xFFFFFFFF), static_cast<int32_t>(0xFFD2D2D2)}));
  EXPECT_EQ(preset->get(3).asInt(), static_cast<int32_t>(0xFFFAFAFA));

  EXPECT_EQ(ClientPrefs::keyBinds->size(), 18u);
  for (const auto& [action, keys] : ClientPrefs::keyBinds->entries)
    EXPECT_EQ(ints(keys).size(), 2u) << action;
  // Every action has two places for keys, and -1 fills a place that has no key.
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("dodge")), (std::vector<int32_t>{32, -1}));
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("volume_up")), (std::vector<int32_t>{107, 187}));
  EXPECT_EQ(ClientPrefs::gameplaySettings->size(), 9u);
  EXPECT_EQ(ClientPrefs::gameplaySettings->get("scrolltype").toString(), "Multiplicative");
}

TEST_F(ClientPrefsTest, NoTwoDefaultsShareAListOrAMap) {
  std::set<runtime::Object*> seen;
  // Records the address of a list or map. The insert reports false when that address was met
  // before, which means two defaults share one object. Plain values are not objects and are passed
  // over.
  auto note = [&](const Dynamic& v, const std::string& where) {
    if (runtime::Object* o = v.asObject()) {
      EXPECT_TRUE(seen.insert(o).second) << where;
    }
  };
  // Only the fresh defaults count, so read them before anything loads.
  for (const std::string& name : prefsClass().staticFields()) {
    const runtime::StaticInfo* s = prefsClass().staticMember(runtime::Symbol(name));
    // Statics without a getter cannot be read as values, so they are skipped.
    if (!s->get) continue;
    Dynamic v = s->get();
    note(v, name);
    if (auto* a = v.asArray())
      for (size_t i = 0; i < a->items.size(); ++i) note(a->items[i], name + "[" + std::to_string(i) + "]");
    // Maps are followed one level deeper than lists: the value under each key is noted, and if
    // that is a list, its items too. This reaches the colour lists inside a chart preset.
    if (auto* m = v.as<runtime::StringMap>())
      for (const auto& [key, value] : m->entries) {
        note(value, name + "." + key);
        if (auto* inner = value.asArray())
          for (const auto& item : inner->items) note(item, name + "." + key + "[]");
      }
  }
}

TEST_F(ClientPrefsTest, CopyKeyLeavesOutEmptyPlaces) {
  struct Case {
    std::initializer_list<int32_t> keys;
    std::vector<int32_t> copy;
  } cases[] = {
      {{-1, 65, -1, 37}, {65, 37}}, {{-1, -1}, {}}, {{32, -1}, {32}}, {{}, {}}, {{65, 37}, {65, 37}},
  };
  for (const auto& c : cases) {
    auto keys = list(c.keys);
    auto copy = ClientPrefs::copyKey(keys);
    EXPECT_EQ(ints(Dynamic(copy)), c.copy);
    // The result must be a new list even when nothing was left out, as with {65, 37}, and the
    // source must keep its length.
    EXPECT_NE(copy.get(), keys.get());
    EXPECT_EQ(keys->get_length(), static_cast<int32_t>(c.keys.size()));
  }
}

TEST_F(ClientPrefsTest, GameplaySettingAnswersStoredNullsAndDefaultsOtherwise) {
  EXPECT_EQ(ClientPrefs::getGameplaySetting("nothing", Dynamic(7)).asInt(), 7);
  // The stored 1.0 wins over the offered 3; the offered value is used when the name is not in the
  // map, as with "nothing" above.
  EXPECT_EQ(ClientPrefs::getGameplaySetting("scrollspeed", Dynamic(3)).asFloat(), 1.0);
  ClientPrefs::gameplaySettings->set("botplay", Dynamic());
  // The key is present with a null value, so null comes back and not the offered false.
  EXPECT_TRUE(ClientPrefs::getGameplaySetting("botplay", Dynamic(false)).isNull());
}

TEST_F(ClientPrefsTest, DefaultKeysKeepTheirOwnListsWhenABindingChangesInPlace) {
  ClientPrefs::loadDefaultKeys();
  ASSERT_TRUE(ClientPrefs::defaultKeys);
  EXPECT_EQ(ClientPrefs::defaultKeys->size(), ClientPrefs::keyBinds->size());
  // This changes the list inside the map and does not replace it. If defaultKeys held the same
  // list, its first key would turn from 65 into 74 too.
  ClientPrefs::keyBinds->get("note_left").asArray()->set(0, Dynamic(74));
  EXPECT_EQ(ints(ClientPrefs::defaultKeys->get("note_left")), (std::vector<int32_t>{65, 37}));
  EXPECT_EQ(ints(ClientPrefs::keyBinds->get("note_left")), (std::vector<int32_t>{74, 37}));
}

TEST_F(ClientPrefsTest, ScriptsReachTheOperationsByName) {
  Dynamic args[] = {Dynamic(list({-1, 65}))};
  Dynamic copy = prefsClass().staticMember(runtime::Symbol("copyKey"))->call(args);
  EXPECT_EQ(ints(copy), (std::vector<int32_t>{65}));
}

}  // namespace
