// The chart editor's files: the chart and its events through the save
// dialog, the autosaved copy in the main save slot, and a chart reloaded
// from the song's folder for the current difficulty.

#include <algorithm>
#include <cctype>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Anon.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"
#include "tempra/data/Song.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartEntries.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/states/editors/EditorFiles.h"
#include "tempra/utils/DifficultyUtil.h"

namespace tempra::states::editors {

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

using chart_entries::member;

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

Dynamic wrapped(const char* name, const Dynamic& value) { return Dynamic(runtime::makeAnon({{Symbol(name), value}})); }

// Stable, so groups at one time keep their order.
void sortEvents(ChartingState& editor) {
  runtime::Array* events = member(ChartingState::_song, "events").asArray();
  if (!events || events->get_length() < 2) return;
  std::stable_sort(events->items.begin(), events->items.end(),
                   [&editor](const Dynamic& a, const Dynamic& b) { return editor.sortByTime(a, b) < 0; });
}

const SaveMessages kMessages{"Successfully saved LEVEL DATA.", "Problem saving Level data"};

// Where the game reads the song's charts from.
std::string songFolder() { return "songs/" + Paths::formatToSongPath(member(ChartingState::_song, "song").toString()); }

}  // namespace

void ChartingState::saveLevel() {
  sortEvents(*this);
  const std::string text = EditorFiles::print(wrapped("song", _song));
  if (text.empty()) return;
  std::string name;
  for (char c : member(_song, "song").toString()) name += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  EditorFiles::save(_file, text, name + ".json", EditorFiles::saveHandlers(this), songFolder());
}

void ChartingState::saveEvents() {
  sortEvents(*this);
  const std::string text = EditorFiles::print(wrapped("song", wrapped("events", member(_song, "events"))));
  if (text.empty()) return;
  EditorFiles::save(_file, text, "events.json", EditorFiles::saveHandlers(this), songFolder());
}

void ChartingState::autosaveSong() {
  if (!FlxG::save || !FlxG::save->data) return;
  FlxG::save->data->set(Symbol("autosave"), Dynamic(runtime::json::stringify(wrapped("song", _song))));
  // A copy that did not reach the disk is said so; the last one stays there.
  if (!FlxG::save->flush())
    flixel::addons::ui::FlxUI::reporter("autosave", "The chart could not be autosaved");
}

void ChartingState::loadJson(const std::string& song) {
  const auto& list = utils::DifficultyUtil::difficulties;
  const int32_t index = PlayState::storyDifficulty;
  const bool known = index >= 0 && size_t(index) < list.size();
  const std::string name = lower(song);
  const std::string file =
      !known || list[size_t(index)] == utils::DifficultyUtil::defaultDifficulty ? name : name + "-" + list[size_t(index)];
  // A chart that is missing or broken leaves this one open.
  Dynamic loaded;
  try {
    loaded = data::Song::loadFromJson(file, name);
  } catch (const std::exception& e) {
    flixel::addons::ui::FlxUI::reporter("Reload JSON", e.what());
    return;
  }
  PlayState::SONG = loaded;
  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  FlxG::resetState();
}

}  // namespace tempra::states::editors
