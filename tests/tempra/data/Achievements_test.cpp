/*
 * Checks the achievement table, the record of unlocked tags and the way that record travels to and
 * from the main save slot. The record and the henchmen counter are statics shared by all callers,
 * so tests that store anything bind the slot first. Loading moves data from the slot into the
 * statics, and unlocking writes into the record, which the slot then shares. Closing the open
 * slots and replacing the record stands in for a new run.
 */
#include "tempra/data/Achievements.h"

#include <gtest/gtest.h>

#include "tempra/GameFixture.h"

namespace {

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Symbol;
using tempra::data::Achievements;
using LogStyle = flixel::system::debug::log::LogStyle;

using AchievementsTest = tempra_test::GameFixture;

TEST_F(AchievementsTest, TheTable) {
  ASSERT_EQ(Achievements::achievementsStuff->get_length(), 16);
  std::vector<int> hidden;
  for (int i = 0; i < 16; ++i) {
    auto* row = Achievements::achievementsStuff->get(i).asArray();
    ASSERT_EQ(row->get_length(), 4);
    // Column 2 is the tag and column 3 marks a hidden row.
    if (row->get(3).isTrue()) hidden.push_back(i);
    std::string tag = row->get(2).toString();
    for (char ch : tag)
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(ch)) || std::isdigit(ch) || ch == '_') << tag;
  }
  EXPECT_EQ(hidden, (std::vector<int>{0, 7, 15}));
  struct Case {
    const char* tag;
    int32_t index;
  } cases[] = {{"week1_nomiss", 1}, {"debugger", 15}, {"Debugger", -1}, {"toastie", 14}, {"", -1}};
  // The lookup is by exact case, so "Debugger" gives -1 where "debugger" gives 15.
  for (const auto& c : cases) EXPECT_EQ(Achievements::getAchievementIndex(c.tag), c.index) << c.tag;
  EXPECT_TRUE(Achievements::achievementsMap->entries.empty());
  EXPECT_EQ(Achievements::henchmenDeath, 0);
}

TEST_F(AchievementsTest, UnlockingLogsAndRecords) {
  bindMainSlot();
  tempra_test::LogLines normal(LogStyle::NORMAL());
  EXPECT_FALSE(Achievements::isAchievementUnlocked("toastie"));
  Achievements::unlockAchievement("toastie");
  // A repeated unlock is not filtered out: it logs a second line and leaves the tag unlocked.
  Achievements::unlockAchievement("toastie");
  EXPECT_TRUE(Achievements::isAchievementUnlocked("toastie"));
  EXPECT_EQ(normal.lines, (std::vector<std::string>{"Completed achievement \"toastie\"",
                                                    "Completed achievement \"toastie\""}));
  // Tags are not checked against the table, so one without a row is recorded too.
  Achievements::unlockAchievement("no_such_row");
  EXPECT_TRUE(Achievements::isAchievementUnlocked("no_such_row"));
  // Being in the map is not enough; the stored value must be true.
  Achievements::achievementsMap->set("hype", Dynamic(false));
  EXPECT_FALSE(Achievements::isAchievementUnlocked("hype"));
}

TEST_F(AchievementsTest, LoadingAdoptsTheStoredRecord) {
  bindMainSlot();
  auto stored = runtime::make<runtime::StringMap>();
  stored->set("hype", Dynamic(true));
  FlxG::save->data->set(Symbol("achievementsMap"), Dynamic(stored));
  FlxG::save->data->set(Symbol("henchmenDeath"), Dynamic(37));
  Achievements::loadAchievements();
  // The stored map itself is adopted, not a copy, which is why the later unlock shows up in
  // `stored`.
  EXPECT_EQ(Achievements::achievementsMap.get(), stored.get());
  EXPECT_EQ(Achievements::henchmenDeath, 37);
  // The first load took 37 while the counter was 0. Now that it is 37, a stored 5 does not replace
  // it.
  FlxG::save->data->set(Symbol("henchmenDeath"), Dynamic(5));
  Achievements::loadAchievements();
  EXPECT_EQ(Achievements::henchmenDeath, 37);
  Achievements::unlockAchievement("toastie");
  EXPECT_TRUE(stored->get("toastie").isTrue());
}

TEST_F(AchievementsTest, UnlocksReachTheSlotWithoutAStoredRecord) {
  bindMainSlot();
  // With no stored record to adopt, unlocking must put the map into the save data itself, or the
  // flush would write nothing of it.
  Achievements::unlockAchievement("ur_good");
  FlxG::save->flush();
  auto* map = FlxG::save->data->get(Symbol("achievementsMap")).as<runtime::StringMap>();
  ASSERT_TRUE(map);
  EXPECT_TRUE(map->get("ur_good").isTrue());

  // From the file, in a later run.
  flixel::util::_FlxSave::FlxSharedObject::all->entries.clear();
  // The record in memory has to go as well as the open slot, or the tag would be found without the
  // file being read.
  Achievements::achievementsMap = runtime::make<runtime::StringMap>();
  bindMainSlot();
  Achievements::loadAchievements();
  EXPECT_TRUE(Achievements::isAchievementUnlocked("ur_good"));
}

TEST_F(AchievementsTest, AStoredRecordOfAnotherKindIsIgnored) {
  bindMainSlot();
  FlxG::save->data->set(Symbol("achievementsMap"), Dynamic("all of them"));
  tempra_test::LogLines warnings(LogStyle::WARNING());
  auto before = Achievements::achievementsMap;
  Achievements::loadAchievements();
  EXPECT_EQ(Achievements::achievementsMap.get(), before.get());
  EXPECT_EQ(warnings.lines.size(), 1u);
  // The new unlock counts for this run, but the unreadable stored value is left as it was and not
  // overwritten.
  Achievements::unlockAchievement("hype");
  EXPECT_EQ(FlxG::save->data->get(Symbol("achievementsMap")).toString(), "all of them");
  EXPECT_TRUE(Achievements::isAchievementUnlocked("hype"));
}

}  // namespace
