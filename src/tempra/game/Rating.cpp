/*
 * Builds the ratings a hit can earn and judges a timing error against the table the running
 * gameplay state holds. A rating is made from its name alone: the name gives its counter, its
 * picture, the preference holding its window, and its row of fixed values here. Judging returns an
 * entry of that table, and increase then adds to the state's member named by the entry's counter.
 * Judging and counting both go through the current PlayState instance and end with a warning when
 * there is none.
 */
#include "tempra/game/Rating.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "tempra/states/PlayState.h"

namespace tempra::game {

using runtime::Dynamic;

namespace {

// Stays silent while the log does not exist, so judging can run before the game is set up.
void warn(const std::string& text) {
  if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic(text));
}

struct Judgement {
  const char* name;
  int32_t score;
  double ratingMod;
  bool noteSplash;
};

constexpr Judgement kJudgements[] = {
    {"epic", 500, 1.0, true}, {"sick", 350, 0.9825, true}, {"good", 200, 0.7, false},
    {"bad", 100, 0.4, false}, {"shit", 50, 0, false},
};

}  // namespace

// For "sick" the counter becomes "sicks" and the window is read from the static preference
// "sickWindow". When that preference is missing or null the window stays 0, which an error above 0
// does not fit.
void Rating::construct(const std::string& ratingName) {
  name = image = ratingName;
  counter = ratingName + "s";
  hitWindow = 0.0;
  const runtime::ClassInfo* prefs = runtime::Registry::findClass("tempra.data.ClientPrefs");
  const runtime::StaticInfo* window = prefs ? prefs->staticMember(runtime::Symbol(ratingName + "Window")) : nullptr;
  const Dynamic value = window && window->get ? window->get() : Dynamic();
  if (!value.isNull()) hitWindow = value.asFloat();
  setup();
}

void Rating::setup() {
  // On a new rating, a name outside the table leaves the header's defaults: 350 points, weight 1
  // and a splash.
  for (const Judgement& j : kJudgements) {
    if (name != j.name) continue;
    score = j.score;
    ratingMod = j.ratingMod;
    noteSplash = j.noteSplash;
  }
}

void Rating::increase(int32_t amount) {
  states::PlayState* song = states::PlayState::instance.get();
  if (!song) {
    warn("Rating \"" + name + "\" has no running song to count its hit on");
    return;
  }
  const Dynamic self(static_cast<runtime::Object*>(song));
  const runtime::Symbol member(counter);
  // Reads, adds and writes back by name, so a negative amount subtracts.
  runtime::Reflect::setProperty(self, member, Dynamic(runtime::Reflect::getProperty(self, member).asInt() + amount));
}

Rating* Rating::judgeNote(const Dynamic&, double diff) { return judgeTime(diff); }

Rating* Rating::judgeTime(double diff) {
  states::PlayState* song = states::PlayState::instance.get();
  runtime::Array* table = song ? song->ratingsData.get() : nullptr;
  if (!table || table->items.empty()) {
    warn("A hit can only be judged while a song runs");
    return nullptr;
  }
  const size_t last = table->items.size() - 1;
  // A window includes its own edge. With windows 45, 90 and 135, an error of 90 gives the second
  // entry and 300 the last, whose window is not looked at. Entries with no window are passed over.
  for (size_t i = 0; i < last; ++i) {
    auto* rating = table->items[i].as<Rating>();
    if (rating && rating->hitWindow && diff <= *rating->hitWindow) return rating;
  }
  return table->items[last].as<Rating>();
}

RUNTIME_REGISTER() {
  const Dynamic none;
  runtime::ClassBuilder<Rating>("tempra.game.Rating")
      .constructor<std::string>()
      .field("name", &Rating::name)
      .field("image", &Rating::image)
      .field("counter", &Rating::counter)
      .field("hitWindow", &Rating::hitWindow)
      .field("ratingMod", &Rating::ratingMod)
      .field("score", &Rating::score)
      .field("noteSplash", &Rating::noteSplash)
      .method("setup", &Rating::setup)
      .method("increase", &Rating::increase, {Dynamic(1)})
      .staticMethod("judgeNote", &Rating::judgeNote, {Dynamic(0)})
      .staticMethod("judgeTime", &Rating::judgeTime, {Dynamic(0)});
}

}  // namespace tempra::game
