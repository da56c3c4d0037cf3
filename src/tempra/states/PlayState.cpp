/*
 * Sets up and tears down the gameplay state, and turns its hit counters into a combo label and a
 * rank name. The constructor does no set-up itself: `construct` makes the maps and lists, and it
 * has to run first because `KillNotes` uses `modchartObjects` without a null check. `destroy` lets
 * the scripts hear the end before their lists are dropped, and unhooks the signals and key
 * listeners. The statics given their starting values here are shared by successive states, and
 * `destroy` does not reset them. One of them, `ratingStuff`, is the table `updateRank` searches
 * from the top, so its row order decides the result.
 */
#include "tempra/states/PlayState.h"

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxSignal.h"
#include "flixel/util/FlxSort.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/util/helpers/FlxBounds.h"
#include "platform/app/Stage.h"
#include "runtime/Bind.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Metadata.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/game/Rating.h"
#include "tempra/game/RatingInfo.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/Stage.h"
#include "tempra/states/SpeedEvent.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::states {

using runtime::Dynamic;
using runtime::makeArray;
using runtime::Ref;

namespace {

Ref<SpeedEvent> defaultChange() { return runtime::make<SpeedEvent>(0, 0, 0, 1.0, 1); }
Ref<runtime::StringMap> newMap() { return runtime::make<runtime::StringMap>(); }

// Rows must rise by percent, as `updateRank` takes the first one above the player's ratio. The
// number is thus an upper limit that the row itself excludes: 0.69 is no longer "Meh" but "Nice".
// The last row is kept for a ratio of 1.
Ref<runtime::Array> rankTable() {
  const std::pair<const char*, double> rows[] = {
      {"You Suck!", 0.2}, {"Shit", 0.4}, {"Bad", 0.5},   {"Bruh", 0.6},  {"Meh", 0.69},      {"Nice", 0.7},
      {"Good", 0.8},      {"Great", 0.9}, {"Great", 0.9}, {"Sick!", 1.0}, {"Perfect!!", 1.0},
  };
  auto table = makeArray();
  for (const auto& [name, percent] : rows) table->items.emplace_back(runtime::make<game::RatingInfo>(name, percent));
  return table;
}

}  // namespace

int32_t PlayState::STRUM_X = 42;
int32_t PlayState::STRUM_X_MIDDLESCROLL = -278;
Dynamic PlayState::SONG;
Ref<data::Metadata> PlayState::meta;
Ref<PlayState> PlayState::instance;
Ref<data::NoteSkinHelper> PlayState::noteSkin;
std::string PlayState::arrowSkin;
std::string PlayState::noteSplashSkin;
std::string PlayState::noteCoverSkin;
runtime::Ref<runtime::Array> PlayState::ratingStuff = rankTable();
std::string PlayState::curStage = "stage";
bool PlayState::isPixelStage = false;
bool PlayState::isStoryMode = false;
int32_t PlayState::storyWeek = 0;
runtime::Ref<runtime::Array> PlayState::storyPlaylist = makeArray();
int32_t PlayState::storyDifficulty = 1;
bool PlayState::changedDifficulty = false;
bool PlayState::chartingMode = false;
bool PlayState::seenCutscene = false;
int32_t PlayState::deathCounter = 0;
int32_t PlayState::campaignScore = 0;
int32_t PlayState::campaignMisses = 0;
double PlayState::campaignAccuracy = 0;
double PlayState::startOnTime = 0;
double PlayState::daPixelZoom = 6;
flixel::math::FlxPoint PlayState::prevCamFollow;
Ref<flixel::FlxObject> PlayState::prevCamFollowPos;

PlayState::PlayState() = default;
PlayState::~PlayState() = default;

void PlayState::construct() {
  // The list's first entry and `currentSV` are two objects with equal values, so changing one
  // leaves the other alone.
  speedChanges = makeArray({Dynamic(defaultChange())});
  currentSV = defaultChange();
  noteRows = makeArray({Dynamic(makeArray()), Dynamic(makeArray())});
  // Walks pointers to the fields, so each gets a map of its own rather than a shared one. A new
  // map field belongs in this list, or it stays null.
  for (MapRef* map : {&modchartTweens, &modchartSprites, &modchartTimers, &modchartSounds, &modchartTexts,
                      &modchartSaves, &modchartObjects, &hscriptGlobals, &variables, &boyfriendMap, &dadMap, &gfMap,
                      &notetypeScripts, &eventScripts, &noteTypeMap, &eventPushedMap})
    *map = newMap();
  for (ArrayRef* list : {&unspawnNotes, &eventNotes, &extraFields, &keysPressed, &luaArray, &funkyScripts,
                         &hscriptArray, &closeLuas})
    *list = makeArray();
  healthBounds = runtime::make<flixel::util::helpers::FlxBounds<Dynamic>>(Dynamic(0), Dynamic(2));
  ratingsData = makeArray();
  for (const char* name : {"epic", "sick", "good", "bad", "shit"})
    ratingsData->items.emplace_back(runtime::make<game::Rating>(name));
  onPauseSignal = runtime::make<flixel::util::FlxSignal0>();
  onResumeSignal = runtime::make<flixel::util::FlxSignal0>();
  // Held weakly: the state owns the function, never the other way round.
  runtime::WeakRef<PlayState> self(this);
  // The default label sits behind a replaceable function, so a script can put its own in this
  // field. Once the state is gone the call does nothing and returns null.
  updateRatingFC = runtime::makeFunction([self](runtime::Args) {
    if (PlayState* state = self.get()) state->defaultUpdateRatingFC();
    return Dynamic();
  });
  // The base's set-up comes last, so whatever it reaches on this state finds the containers made.
  MusicBeatState::construct();
}

void PlayState::destroy() {
  // Raised before the first "onDestroy", so code run by that call already sees it.
  preventLuaRemove = true;
  // A script may add or drop scripts while it hears "onDestroy": walk a copy.
  const std::vector<Dynamic> scripts = funkyScripts ? funkyScripts->items : std::vector<Dynamic>();
  for (const Dynamic& item : scripts) {
    Script* script = item.as<Script>();
    if (!script) continue;
    // A fresh argument list per script: what one script adds to it does not reach the next.
    auto noArgs = makeArray();
    script->call("onDestroy", noArgs.get());
    script->stop();
  }
  // New empty lists instead of null, because the state stays readable through `instance` after its
  // destroy.
  hscriptArray = makeArray();
  funkyScripts = makeArray();
  luaArray = makeArray();
  if (notetypeScripts) notetypeScripts->clear();
  if (eventScripts) eventScripts->clear();
  // The order lists mirror the keys of the two maps cleared above and have to be emptied with
  // them.
  notetypeOrder_.clear();
  eventOrder_.clear();
  if (onPauseSignal) onPauseSignal->removeAll();
  if (onResumeSignal) onResumeSignal->removeAll();
  // Whatever the preference says now: the listeners `create` added go.
  platform::app::Stage& displayStage = platform::app::Stage::current();
  // An id of 0 means no listener was added. Both ids go back to 0 below, so a second destroy
  // removes nothing twice.
  if (keyDownListener_) displayStage.keyDown.remove(keyDownListener_);
  if (keyUpListener_) displayStage.keyUp.remove(keyUpListener_);
  keyDownListener_ = keyUpListener_ = 0;
  MusicBeatState::destroy();
}

void PlayState::refreshZ(flixel::group::FlxTypedGroup* group) {
  if (!group) group = stage.get();
  if (group) group->sort(&utils::CoolUtil::sortByZ, flixel::util::FlxSort::ASCENDING);
}

// Empties `notes` from the front, then drops the notes and events still waiting. Each pass has to
// shorten `members`, or the loop would not end; that is why an empty slot is erased by hand.
void PlayState::KillNotes() {
  while (notes && !notes->members.empty()) {
    auto* note = static_cast<objects::Note*>(notes->members.front().get());
    if (!note) {
      notes->members.erase(notes->members.begin());
      continue;
    }
    // Holds the note through `remove`, which may drop the group's reference, so that `destroy`
    // still has a live object.
    Ref<objects::Note> keep(note);
    note->active = false;
    note->set_visible(false);
    modchartObjects->remove(Dynamic("note" + std::to_string(note->ID)));
    note->kill();
    // The true splices the slot out, so the next note moves to the front.
    notes->remove(note, true);
    note->destroy();
  }
  unspawnNotes = makeArray();
  eventNotes = makeArray();
}

// Later checks overwrite earlier ones, so the worst result decides. With 50 epics and 3 goods the
// label is "GFC"; 2 misses make it "SDCB", 10 make it "Clear". Before any judgement it is an empty
// string, not an unset value.
void PlayState::defaultUpdateRatingFC() {
  std::string label;
  if (epics > 0) label = "KFC";
  if (sicks > 0) label = "SFC";
  if (goods > 0) label = "GFC";
  if (bads > 0 || shits > 0) label = "FC";
  if (songMisses > 0 && songMisses < 10) label = "SDCB";
  if (songMisses >= 10) label = "Clear";
  ratingFC = label;
}

void PlayState::updateRank() {
  // Leaves before the division below; `ratingPercent` keeps its former value.
  if (totalPlayed < 1) {
    ratingName = "?";
    return;
  }
  ratingPercent = std::min(1.0, std::max(0.0, totalNotesHit / totalPlayed));
  // One arm is a temporary, so the whole expression yields a copy of the rows, which the reference
  // keeps alive until the method returns.
  const auto& rows = ratingStuff ? ratingStuff->items : std::vector<Dynamic>();
  if (rows.empty()) return;
  // No row's limit lies above a full ratio in the default table, so the top name is taken
  // directly.
  if (ratingPercent >= 1) {
    if (auto* last = rows.back().as<game::RatingInfo>()) ratingName = last->name;
    return;
  }
  // With 17 hit out of 20 the ratio is 0.85: "Good" at 0.8 is passed over and "Great" at 0.9 is
  // taken. If a replaced table has no row above the ratio, the former name stays.
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    auto* row = rows[i].as<game::RatingInfo>();
    if (row && row->percent > ratingPercent) {
      ratingName = row->name;
      return;
    }
  }
}

}  // namespace tempra::states
