/*
 * Keeps the best results in shared maps that scripts can reach, and beside them a private copy of
 * what the game itself stored. Each change goes through one helper that updates the map, puts it
 * in the save and flushes. `load` adopts the saved maps, fills the private copy from them and
 * hooks `keepRecords` to the save's writes, where the two are compared and losses are put back. It
 * therefore has to run before that protection works. A flag, lowered while a script calls in,
 * decides whether a stored value counts as earned.
 */
#include "tempra/data/Highscore.h"

#include <cmath>
#include <map>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Anon.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/utils/DifficultyUtil.h"

namespace tempra::data {

using runtime::Dynamic;
using runtime::Ref;
using runtime::StringMap;
using runtime::Symbol;

// These start as empty maps, not null, so the functions below work even when `load` finds nothing
// to adopt.
Ref<StringMap> Highscore::weekScores = runtime::make<StringMap>();
Ref<StringMap> Highscore::weekRatings = runtime::make<StringMap>();
Ref<StringMap> Highscore::songScores = runtime::make<StringMap>();
Ref<StringMap> Highscore::songRating = runtime::make<StringMap>();

namespace {

// What the player earned, as the game itself stored it: the scripts reach the
// maps above, never this. Each write of the main save puts these entries
// back where a script removed, lowered or retyped them.
using Earned = std::map<std::string, Dynamic>;
Earned earnedWeekScores, earnedWeekRatings, earnedSongScores, earnedSongRating, earnedWeeks;

// False while a script calls in through the registry: what it stores is
// not the player's.
bool gameCall = true;

// Runs a registered function as a script's call.
template <auto Fn>
struct FromScript;
// Splits the function pointer into its result and argument types, so `call` has the same signature
// and can be registered in its place. The guard puts the flag back on return and on an exception,
// and restores the earlier value instead of true, so nested script calls stay marked.
template <class R, class... A, R (*Fn)(A...)>
struct FromScript<Fn> {
  static R call(A... args) {
    struct Restore {
      bool was = gameCall;
      ~Restore() { gameCall = was; }
    } restore;
    gameCall = false;
    return Fn(args...);
  }
};

// `key` is used exactly as given. Without a save the map still changes, in memory only.
void put(Ref<StringMap>& map, const char* field, const std::string& key, Dynamic value, Earned* earned = nullptr) {
  // Has to come before the flush: the write runs `keepRecords`, which would otherwise see a
  // deliberate lowering, such as 5000 to 0, as a loss and put 5000 back.
  if (earned && gameCall) (*earned)[key] = value;
  map->set(Dynamic(key), std::move(value));
  auto& save = flixel::FlxG::save;
  if (!save || !save->data) return;
  // The field is set again each time because `map` may by now refer to another map than the one
  // the save holds.
  save->data->set(Symbol(field), Dynamic(map));
  save->flush();
}

// The stored value, after storing 0 for a key never seen.
Dynamic entry(Ref<StringMap>& map, const char* field, const std::string& key) {
  // No `earned` is passed, so this 0 is a placeholder and not a result of the player. Reading an
  // unknown key thus also writes the save.
  if (!map->exists(Dynamic(key))) put(map, field, key, Dynamic(0));
  return map->get(Dynamic(key));
}

// Stores `value` when there is no entry or the stored one is lower.
bool better(const Ref<StringMap>& map, const std::string& key, double value) {
  // The comparison is strict, so an equal result is not stored again. A missing key accepts any
  // value, even 0.
  return !map->exists(Dynamic(key)) || map->get(Dynamic(key)).asFloat() < value;
}

void warn(const std::string& text) {
  if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic(text));
}

// NaN and infinities are refused too: a NaN compares false with everything and would never count
// as lowered.
bool isScore(const Dynamic& v) { return v.isNumber() && std::isfinite(v.asFloat()); }
bool isDone(const Dynamic& v) { return v.isBool(); }

struct Record {
  const char* field;
  // Points at the static reference and not at the map, so a map put in place later, by `load` or a
  // script, is the one checked.
  Ref<StringMap>* map;
  bool (*holds)(const Dynamic&);
  Earned* earned;
};

const Record kRecords[] = {
    {"weekScores", &Highscore::weekScores, isScore, &earnedWeekScores},
    {"weekRatings", &Highscore::weekRatings, isScore, &earnedWeekRatings},
    {"songScores", &Highscore::songScores, isScore, &earnedSongScores},
    {"songRating", &Highscore::songRating, isScore, &earnedSongRating},
    {"weekCompleted", &states::StoryMenuState::weekCompleted, isDone, &earnedWeeks},
};

// Whether `value`, of its record's kind, is below what the player earned.
bool below(const Dynamic& value, const Dynamic& earned) {
  // For finished weeks, only false against an earned true is a loss. For numbers, 4000 against an
  // earned 5000 is below, while 5000 or 6000 is kept.
  if (value.isBool()) return earned.isTrue() && !value.asBool();
  return value.asFloat() < earned.asFloat();
}

// Whether the save held a finished first start when it was read.
bool startedUpWhenRead = false;

// Works in three steps: drop entries of the wrong kind, put back earned ones, then make sure
// `data` refers to this map. The order matters, as an earned entry that was retyped is first
// removed and then restored.
void keepRecord(runtime::Anon& data, const Record& record) {
  const Ref<StringMap>& map = *record.map;
  if (!map) return;
  // Keys are collected first because removing entries during the walk would invalidate it.
  std::vector<std::string> retyped;
  for (const auto& [key, value] : map->entries)
    if (!record.holds(value)) retyped.push_back(key);
  for (const std::string& key : retyped) map->remove(Dynamic(key));
  if (!retyped.empty())
    warn(std::string("The saved \"") + record.field + "\" held " + std::to_string(retyped.size()) +
         " entries of the wrong kind; they were left out");
  size_t restored = 0;
  for (const auto& [key, earned] : *record.earned) {
    const Dynamic k(key);
    // An entry is left alone only if it is present, of the right kind and not below the earned
    // value, so a script may raise a score but not lower it.
    if (map->exists(k) && record.holds(map->get(k)) && !below(map->get(k), earned)) continue;
    map->set(k, earned);
    ++restored;
  }
  if (restored > 0)
    warn(std::string("A script removed or lowered ") + std::to_string(restored) + " of the player's \"" +
         record.field + "\"; they are kept");
  const Symbol field(record.field);
  // Compares identity, not contents: when the save already holds this very map, the changes above
  // are in it.
  if (data.get(field).as<StringMap>() == map.get()) return;
  // A save that never had the record is not given an empty one.
  if (!data.has(field) && map->entries.empty()) return;
  data.set(field, Dynamic(map));
  warn(std::string("A script removed or replaced the saved \"") + record.field + "\"; the player's are kept");
}

}  // namespace

void Highscore::keepRecords(runtime::Anon& data) {
  for (const Record& record : kRecords) keepRecord(data, record);
  const Symbol startedUp("startedUp");
  // The first start counts if it was done when the save was read or has been done since.
  if ((startedUpWhenRead || ClientPrefs::startedUp) && !data.get(startedUp).isBool()) {
    data.set(startedUp, Dynamic(true));
    warn("A script removed or changed the saved \"startedUp\"; it is kept");
  }
}

// Weeks use the same key form as songs, but in maps of their own.
std::string Highscore::formatSong(const std::string& song, int32_t diff) {
  return Paths::formatToSongPath(song) + utils::DifficultyUtil::getDifficultyFilePath(diff);
}

// The setters take a finished key from `formatSong`, unlike the getters, which build it from name
// and difficulty. Passing a bare name stores an entry under that name as it stands.
void Highscore::setScore(const std::string& song, int32_t score) { put(songScores, "songScores", song, Dynamic(score), &earnedSongScores); }
void Highscore::setRating(const std::string& song, double rating) {
  put(songRating, "songRating", song, Dynamic(rating), &earnedSongRating);
}
void Highscore::setWeekScore(const std::string& week, int32_t score) {
  put(weekScores, "weekScores", week, Dynamic(score), &earnedWeekScores);
}
void Highscore::setWeekRating(const std::string& week, double rating) {
  put(weekRatings, "weekRatings", week, Dynamic(rating), &earnedWeekRatings);
}

int32_t Highscore::getScore(const std::string& song, int32_t diff) {
  return entry(songScores, "songScores", formatSong(song, diff)).asInt();
}
double Highscore::getRating(const std::string& song, int32_t diff) {
  return entry(songRating, "songRating", formatSong(song, diff)).asFloat();
}
int32_t Highscore::getWeekScore(const std::string& week, int32_t diff) {
  return entry(weekScores, "weekScores", formatSong(week, diff)).asInt();
}
double Highscore::getWeekRating(const std::string& week, int32_t diff) {
  return entry(weekRatings, "weekRatings", formatSong(week, diff)).asFloat();
}

// The rating follows the score and is not compared on its own. With 5000 stored, a run of 5000
// returns early and keeps the old rating, while 5200 with 0.9 replaces both. A negative rating,
// the default, leaves the stored one alone.
void Highscore::saveScore(const std::string& song, int32_t score, int32_t diff, double rating) {
  const std::string key = formatSong(song, diff);
  if (!better(songScores, key, score)) return;
  setScore(key, score);
  if (rating >= 0) setRating(key, rating);
}

void Highscore::saveWeekScore(const std::string& week, int32_t score, int32_t diff) {
  const std::string key = formatSong(week, diff);
  if (better(weekScores, key, score)) setWeekScore(key, score);
}

// Judged apart from the week's score, so the two bests may come from different runs.
void Highscore::saveWeekRating(const std::string& week, double rating, int32_t diff) {
  const std::string key = formatSong(week, diff);
  if (better(weekRatings, key, rating)) setWeekRating(key, rating);
}

void Highscore::resetSong(const std::string& song, int32_t diff) {
  const std::string key = formatSong(song, diff);
  // The setters have already lowered the earned values to 0 when the game calls; erasing them
  // afterwards leaves nothing to restore.
  setScore(key, 0);
  setRating(key, 0);
  // The player's own reset; a script's is undone at the next write.
  if (gameCall) earnedSongScores.erase(key), earnedSongRating.erase(key);
}

void Highscore::resetWeek(const std::string& week, int32_t diff) {
  const std::string key = formatSong(week, diff);
  setWeekScore(key, 0);
  setWeekRating(key, 0);
  if (gameCall) earnedWeekScores.erase(key), earnedWeekRatings.erase(key);
}

void Highscore::completeWeek(const std::string& week) {
  states::StoryMenuState::weekCompleted->set(Dynamic(week), Dynamic(true));
  // Recorded without looking at the flag, as this function is not registered for scripts.
  earnedWeeks[week] = Dynamic(true);
}

// Returns early without a save, leaving the maps, the earned entries and the hook as they were.
// The maps are adopted by reference, so later changes act on the save's own objects.
void Highscore::load() {
  auto& save = flixel::FlxG::save;
  if (!save || !save->data) return;
  struct Slot {
    const char* field;
    Ref<StringMap>* map;
  };
  for (const Slot& slot : {Slot{"weekScores", &weekScores}, Slot{"weekRatings", &weekRatings},
                           Slot{"songScores", &songScores}, Slot{"songRating", &songRating}}) {
    Dynamic stored = save->data->get(Symbol(slot.field));
    if (stored.isNull()) continue;
    if (auto* map = stored.as<StringMap>()) {
      *slot.map = Ref<StringMap>(map);
    } else if (flixel::FlxG::log) {
      flixel::FlxG::log->warn(std::string("The saved ") + slot.field + " is not a map of scores; it is ignored");
    }
  }
  // What the save holds is what the player earned so far.
  for (const Record& record : kRecords) {
    // Cleared first, so entries from an earlier load do not leak into this save's records.
    record.earned->clear();
    if (auto* stored = save->data->get(Symbol(record.field)).as<StringMap>())
      for (const auto& [key, value] : stored->entries)
        if (record.holds(value)) (*record.earned)[key] = value;
  }
  startedUpWhenRead = !save->data->get(Symbol("startedUp")).isNull();
  // Hooked up last, once the earned entries are filled for the writes to compare against.
  if (save->_sharedObject) save->_sharedObject->beforeWrite = &Highscore::keepRecords;
}

void Highscore::refuseAllButMaps(runtime::StaticInfo& field, const std::string& name, const std::string& of) {
  // `inner` captures the old setter before the assignment replaces it, so an accepted map still
  // reaches the real field.
  field.set = [name, of, inner = field.set](const Dynamic& value) {
    if (!value.as<StringMap>())
      throw runtime::Error("A script cannot set the player's " + name + " to anything but a map of " + of);
    inner(value);
  };
}

RUNTIME_REGISTER() {
  using H = Highscore;
  // Functions that store results are wrapped as script calls. The getters need no wrapper, since
  // the 0 they may store is not counted as earned.
  runtime::ClassBuilder<H> builder("tempra.data.Highscore");
  builder.staticField("weekScores", &H::weekScores)
      .staticField("weekRatings", &H::weekRatings)
      .staticField("songScores", &H::songScores)
      .staticField("songRating", &H::songRating)
      .staticMethod("formatSong", &H::formatSong)
      .staticMethod("setScore", &FromScript<&H::setScore>::call)
      .staticMethod("setRating", &FromScript<&H::setRating>::call)
      .staticMethod("setWeekScore", &FromScript<&H::setWeekScore>::call)
      .staticMethod("setWeekRating", &FromScript<&H::setWeekRating>::call)
      .staticMethod("getScore", &H::getScore)
      .staticMethod("getRating", &H::getRating)
      .staticMethod("getWeekScore", &H::getWeekScore)
      .staticMethod("getWeekRating", &H::getWeekRating)
      .staticMethod("saveScore", &FromScript<&H::saveScore>::call, {Dynamic(0), Dynamic(0), Dynamic(-1)})
      .staticMethod("saveWeekScore", &FromScript<&H::saveWeekScore>::call, {Dynamic(0), Dynamic(0)})
      .staticMethod("saveWeekRating", &FromScript<&H::saveWeekRating>::call, {Dynamic(0), Dynamic(0)})
      .staticMethod("resetSong", &FromScript<&H::resetSong>::call, {Dynamic(0)})
      .staticMethod("resetWeek", &FromScript<&H::resetWeek>::call, {Dynamic(0)})
      .staticMethod("load", &H::load);
  // The game reads the maps without looking for null: a script may put
  // another map in their place, never null or a value of another kind.
  for (const char* name : {"weekScores", "weekRatings", "songScores", "songRating"})
    H::refuseAllButMaps(builder.info()->ownStatic(Symbol(name)), name, "scores");
  // Reading the save again would adopt whatever a script put in it.
  builder.info()->ownStatic(Symbol("load")).call = [](runtime::Args) -> Dynamic {
    throw runtime::Error("A script cannot read the player's scores again from the save");
  };
}

}  // namespace tempra::data
