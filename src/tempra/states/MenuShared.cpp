/*
 * Stateless helpers: sound and shake feedback, lookups in the loaded week data, chart loading, and
 * factories for menu sprites. Engine globals such as the sound front end, camera, log and keys are
 * tested before use, so a missing one drops the effect instead of crashing. The week helpers read
 * the shared week and completion maps on each call and cache nothing.
 */
#include "tempra/states/MenuShared.h"

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Song.h"
#include "tempra/data/WeekData.h"
#include "tempra/states/StoryMenuState.h"

namespace tempra::states::menu {

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;

void play(const std::string& sound) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound(sound)), 1);
}

void refuse() {
  play("locked");
  // The strength is a fraction of the camera size and the duration is in seconds. Forcing restarts
  // a shake that is still running, so quick repeated refusals each show.
  if (FlxG::camera) FlxG::camera->shake(0.003, 0.1, {}, true, flixel::util::FlxAxes::XY);
}

bool weekIsLocked(const std::string& name) {
  const auto* week = data::WeekData::weeksLoaded->get(Dynamic(name)).as<data::WeekData>();
  if (!week) return false;
  // Past this line weekBefore holds a non-empty name, which the dereference below relies on.
  if (week->startUnlocked || week->weekBefore.value_or("").empty()) return false;
  const Dynamic done = StoryMenuState::weekCompleted->get(Dynamic(*week->weekBefore));
  // Only a stored boolean true unlocks. With weekBefore "week1", a missing entry, a false or a
  // non-boolean value all keep the week locked.
  return !(done.isBool() && done.asBool());
}

// Names keep the week's order, but entries that are not arrays or are empty are skipped, so a
// position in the result can be lower than the position in week->songs.
std::vector<std::string> songNames(const data::WeekData* week) {
  std::vector<std::string> names;
  if (!week) return names;
  if (const runtime::Array* songs = week->songs.asArray())
    for (const Dynamic& entry : songs->items)
      if (const runtime::Array* fields = entry.asArray(); fields && !fields->items.empty())
        names.push_back(fields->items[0].toString());
  return names;
}

std::string suffix(const std::vector<std::string>& diffs, int32_t difficulty) {
  // Difficulty counts from 1 and the list from 0: with two entries, 1 reads diffs[0], 2 reads
  // diffs[1], and 0 or 3 gives "". Testing for less than 1 first keeps a negative value out of the
  // unsigned cast.
  if (difficulty < 1 || size_t(difficulty) > diffs.size()) return "";
  return diffs[size_t(difficulty - 1)];
}

bool loadChart(const std::string& chart, const std::string& folder, Dynamic& song) {
  try {
    // If the load throws, song keeps its earlier value; if it returns null, song is overwritten
    // with null. Use song only after a true result.
    song = data::Song::loadFromJson(chart, folder);
    if (!song.isNull()) return true;
  } catch (const runtime::Error& e) {
    if (FlxG::log)
      FlxG::log->error(Dynamic("The chart songs/" + Paths::formatToSongPath(folder) + "/" +
                               Paths::formatToSongPath(chart) + ".json did not load: " + e.value().toString()));
    return false;
  }
  if (FlxG::log)
    FlxG::log->error(Dynamic("The chart songs/" + Paths::formatToSongPath(folder) + "/" +
                             Paths::formatToSongPath(chart) + ".json holds no chart"));
  return false;
}

bool justPressed(int32_t key) { return FlxG::keys && FlxG::keys->justPressed->check(key); }

Ref<flixel::FlxSprite> picture(double x, double y, const std::string& key) {
  return runtime::make<flixel::FlxSprite>(x, y, Dynamic(Paths::image(key)));
}

Ref<flixel::addons::display::FlxBackdrop> stars(const std::string& key) {
  auto backdrop = runtime::make<flixel::addons::display::FlxBackdrop>(Dynamic(Paths::image(key)));
  backdrop->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  // A zero scroll factor pins the backdrop to the screen, so camera scrolling does not move it.
  backdrop->scrollFactor->set(0, 0);
  return backdrop;
}

flixel::text::FlxText::Style outline() {
  return flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE);
}

}  // namespace tempra::states::menu
