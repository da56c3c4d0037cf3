/*
 * Keeps the achievement rows and a map from tag to unlocked state, both static and open to
 * scripts. Unlocking writes true into the map and the query reads it back; the table is not
 * consulted for either, so a tag without a row can be unlocked too. loadAchievements replaces the
 * map with the saved one instead of merging them, so it belongs before the first unlock.
 */
#include "tempra/data/Achievements.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/PosInfos.h"

namespace tempra::data {

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Turns the constant rows into runtime arrays. The column order matters: other code reads the name
// at 0, the description at 1 and the tag at 2.
Ref<runtime::Array> table() {
  struct Row {
    const char* name;
    const char* description;
    const char* tag;
    bool hidden;
  };
  static const Row rows[] = {
      {"First Light", "Start the game for the very first time.", "first_light", true},
      {"She Calls Me Daddy Too", "Beat Week 1 on Hard with no Misses.", "week1_nomiss", false},
      {"No More Tricks", "Beat Week 2 on Hard with no Misses.", "week2_nomiss", false},
      {"Call Me The Hitman", "Beat Week 3 on Hard with no Misses.", "week3_nomiss", false},
      {"Lady Killer", "Beat Week 4 on Hard with no Misses.", "week4_nomiss", false},
      {"Missless Christmas", "Beat Week 5 on Hard with no Misses.", "week5_nomiss", false},
      {"Highscore!!", "Beat Week 6 on Hard with no Misses.", "week6_nomiss", false},
      {"God Effing Damn It!", "Beat Week 7 on Hard with no Misses.", "week7_nomiss", true},
      {"What a Tempra' Disaster!", "Complete a Song with a rating lower than 20%.", "ur_bad", false},
      {"Perfectionist", "Complete a Song with a rating of 100%.", "ur_good", false},
      {"Roadkill Enthusiast", "Watch the Henchmen die over 100 times.", "roadkill_enthusiast", false},
      {"Oversinging Much...?", "Hold down a note for 10 seconds.", "oversinging", false},
      {"Hyperactive", "Finish a Song without going Idle.", "hype", false},
      {"Just the Two of Us", "Finish a Song pressing only two keys.", "two_keys", false},
      {"Toaster Gamer", "Have you tried to run the game on a toaster?", "toastie", false},
      {"Debugger", "Beat the \"Test\" Stage from the Chart Editor.", "debugger", true},
  };
  auto all = runtime::makeArray();
  for (const Row& r : rows)
    all->items.emplace_back(
        runtime::makeArray({Dynamic(r.name), Dynamic(r.description), Dynamic(r.tag), Dynamic(r.hidden)}));
  return all;
}

}  // namespace

Ref<runtime::Array> Achievements::achievementsStuff = table();
Ref<runtime::StringMap> Achievements::achievementsMap = runtime::make<runtime::StringMap>();
int32_t Achievements::henchmenDeath = 0;

void Achievements::unlockAchievement(const std::string& name) {
  runtime::PosInfos pos{__FILE__, __LINE__, "tempra.data.Achievements", "unlockAchievement"};
  FlxG::log->add(Dynamic("Completed achievement \"" + name + "\""), &pos);
  // Scripts can reach this field, so a null map is replaced by a new one before it is written to.
  if (!achievementsMap) achievementsMap = runtime::make<runtime::StringMap>();
  // Unlocking the same tag twice leaves the same single entry.
  achievementsMap->entries[name] = Dynamic(true);
  // Without a stored record the unlocks would live in memory only; giving
  // the slot this map lets the next flush keep them.
  runtime::Anon* data = FlxG::save ? FlxG::save->data.get() : nullptr;
  // A record already in the slot is left alone, whatever its type. Once the slot has been given
  // this map, the test is false and later unlocks just add entries to it.
  if (data && data->get(runtime::Symbol("achievementsMap")).isNull())
    data->set(runtime::Symbol("achievementsMap"), Dynamic(achievementsMap));
}

// Only a boolean true counts as unlocked. A number 1 or the text "true" stored under the tag reads
// as locked, as does a tag with no entry.
bool Achievements::isAchievementUnlocked(const std::string& name) {
  if (!achievementsMap) return false;
  auto it = achievementsMap->entries.find(name);
  return it != achievementsMap->entries.end() && it->second.isBool() && it->second.asBool();
}

int32_t Achievements::getAchievementIndex(const std::string& name) {
  if (!achievementsStuff) return -1;
  for (size_t i = 0; i < achievementsStuff->items.size(); ++i) {
    runtime::Array* row = achievementsStuff->items[i].asArray();
    // Rows that are not arrays, or whose tag is not a string, are passed over, so a malformed row
    // added by a script does not stop the search. With the built-in table "first_light" gives 0
    // and "ur_bad" gives 8.
    if (row && row->get(2).isString() && row->get(2).toString() == name) return static_cast<int32_t>(i);
  }
  return -1;
}

void Achievements::loadAchievements() {
  runtime::Anon* data = FlxG::save ? FlxG::save->data.get() : nullptr;
  if (!data) return;
  // There are three outcomes: a map is adopted, an absent record keeps the current map silently,
  // and any other type keeps it with a warning.
  Dynamic stored = data->get(runtime::Symbol("achievementsMap"));
  if (auto* map = stored.as<runtime::StringMap>())
    achievementsMap = Ref<runtime::StringMap>(map);
  else if (!stored.isNull())
    FlxG::log->warn(Dynamic("Achievements: the saved achievementsMap is not a map; it was ignored"));
  Dynamic deaths = data->get(runtime::Symbol("henchmenDeath"));
  // The saved count is taken only while the current one is 0, so a repeated load does not
  // overwrite deaths counted since: with 3 counted and 40 saved, the result stays 3.
  if (henchmenDeath == 0 && deaths.isNumber()) henchmenDeath = deaths.asInt();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Achievements>("tempra.data.Achievements")
      .staticField("achievementsStuff", &Achievements::achievementsStuff)
      .staticField("achievementsMap", &Achievements::achievementsMap)
      .staticField("henchmenDeath", &Achievements::henchmenDeath)
      .staticMethod("unlockAchievement", &Achievements::unlockAchievement)
      .staticMethod("isAchievementUnlocked", &Achievements::isAchievementUnlocked)
      .staticMethod("getAchievementIndex", &Achievements::getAchievementIndex)
      .staticMethod("loadAchievements", &Achievements::loadAchievements);
}

}  // namespace tempra::data
