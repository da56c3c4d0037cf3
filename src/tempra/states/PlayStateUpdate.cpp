// The gameplay state's frame: camera follow, the song clock, notes joining
// their fields shortly before they are due, receptors and notes placed by
// the modifier manager, the automatic lanes, notes given up after their
// window, and the scripts' per-frame hooks.

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/helpers/FlxBounds.h"
#include "flixel/util/typeLimit/NextState.h"
#include "math/Vector3.h"
#include "platform/system/Clock.h"
#include "runtime/Anon.h"
#include "runtime/ExactCast.h"
#include "runtime/Trace.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Controls.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/SpeedEvent.h"
#include "tempra/states/editors/CharacterEditorState.h"
#include "tempra/states/substates/ZindlePause.h"

namespace tempra::states {

using data::Conductor;
using data::scripts::Globals;
using objects::Note;
using objects::PlayField;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Null when there is no sprite, animation or name; the two text helpers below accept that. The
// pointer leads into the animation's own name, so it should be used at once and not stored.
const std::string* animName(const flixel::FlxSprite* sprite) {
  flixel::animation::FlxAnimation* current =
      sprite && sprite->animation ? sprite->animation->get_curAnim() : nullptr;
  return current && current->name ? &*current->name : nullptr;
}

bool startsWith(const std::string* text, const char* prefix) { return text && text->rfind(prefix, 0) == 0; }

bool endsWith(const std::string* text, const char* suffix) {
  // The length is compared first because a name shorter than the suffix would make the subtraction
  // wrap around.
  const size_t n = std::char_traits<char>::length(suffix);
  return text && text->size() >= n && text->compare(text->size() - n, n, suffix) == 0;
}

bool justPressed(int32_t key) {
  auto* keys = flixel::FlxG::keys.get();
  return keys && keys->justPressed && keys->justPressed->check(key);
}

bool anyJustPressed(const runtime::Array* list) {
  if (!list) return false;
  for (const Dynamic& key : list->items)
    if (key.isNumber() && justPressed(key.asInt())) return true;
  return false;
}

// A script-set offset of a lane: a point of the list, none when absent.
[[gnu::always_inline]] inline void addOffset(const runtime::Array* list, int32_t lane, double& x, double& y) {
  // Columns beyond the list, and entries that are not points, leave x and y as they were.
  if (!list || lane < 0 || size_t(lane) >= list->items.size()) return;
  if (auto* point = runtime::exactOrDynamicCast<flixel::math::FlxBasePoint>(list->items[size_t(lane)].asObject())) {
    x += point->x;
    y += point->y;
  }
}

int32_t memberIndex(const flixel::group::FlxTypedGroup* group, const flixel::FlxBasic* object) {
  if (!group) return -1;
  for (size_t i = 0; i < group->members.size(); ++i)
    if (group->members[i].get() == object) return static_cast<int32_t>(i);
  return -1;
}

// Null without a chart or without the key; callers then count 2 lanes. The key is static so that
// the per-frame calls do not build it anew.
Dynamic chartLanes() {
  static const runtime::Symbol key("lanes");
  runtime::Anon* song = PlayState::SONG.asAnon();
  return song ? song->get(key) : Dynamic();
}

// The player character returns to dancing once its sing pose has been held
// long enough.
void settle(objects::Character* character) {
  if (!character) return;
  const std::string* name = animName(character);
  // With a 100 ms step and a singDuration of 4 the pose must be held for more than 0.44, a tenth
  // over four steps in seconds. Miss poses are left alone.
  if (character->holdTimer > Conductor::stepCrotchet * 0.0011 * character->singDuration && startsWith(name, "sing") &&
      !endsWith(name, "miss"))
    character->dance();
}

}  // namespace

// Lets update and spawnNotes skip building argument arrays when nobody would receive them.
bool PlayState::hasScripts() const {
  return (funkyScripts && !funkyScripts->items.empty()) || (luaArray && !luaArray->items.empty()) ||
         (hscriptArray && !hscriptArray->items.empty()) || (eventScripts && !eventScripts->entries.empty()) ||
         (notetypeScripts && !notetypeScripts->entries.empty());
}

// Runs scripts' "onUpdate" first and "onUpdatePost" last. In between, the song clock moves before
// notes are spawned, modifiers are updated before receptors and notes are placed, and keys are
// handled before notes are walked.
void PlayState::update(double elapsed) {
  // Scripts closed in calls the state did not make (their first run, a
  // type script's "update") end here at the latest.
  stopClosedLuas();
  if (!inCutscene) {
    if (camFollowPos && camFollow) {
      // The clamp stops a long frame from overshooting: at camera speed 1 a frame of 1/60 s covers
      // 4 percent of the way, and one of half a second would ask for 120 percent but lands on the
      // target.
      const double lerp = std::clamp(elapsed * 2.4 * cameraSpeed, 0.0, 1.0);
      camFollowPos->setPosition(camFollowPos->x + (camFollow->x - camFollowPos->x) * lerp,
                                camFollowPos->y + (camFollow->y - camFollowPos->y) * lerp);
    }
    if (!startingSong && !endingSong && boyfriend && startsWith(animName(boyfriend.get()), "idle")) {
      boyfriendIdleTime += elapsed;
      // The flag is set after 0.15 s of unbroken idling. Leaving the idle pose restarts the timer
      // but does not clear the flag here.
      if (boyfriendIdleTime >= 0.15) boyfriendIdled = true;
    } else {
      boyfriendIdleTime = 0;
    }
  }
  if (generatedMusic && !endingSong && !isCameraOnForcedPos) moveCameraSection();

  // Asked once per frame, so a script added during this frame does not get "onUpdatePost" without
  // having had "onUpdate" when there were none before.
  const bool scripted = hasScripts();
  if (scripted) {
    auto args = runtime::makeArray({Dynamic::rawFloat(elapsed)});
    // Type scripts hear "update" in the order they were found.
    for (const std::string& name : notetypeOrder_)
      if (auto found = notetypeScripts->entries.find(name); found != notetypeScripts->entries.end())
        if (auto* script = found->second.as<Script>()) script->call("update", args.get());
    for (const std::string& name : eventOrder_)
      if (auto found = eventScripts->entries.find(name); found != eventScripts->entries.end())
        if (auto* script = found->second.as<Script>()) script->call("update", args.get());
    callOnHScripts("update", args.get());
    callOnScripts("onUpdate", args.get());
  }

  MusicBeatState::update(elapsed);

  currentSV = getSV(Conductor::songPosition);
  // The same formula as getTimeFromSV. It uses the song position before this frame's step is added
  // further down, and note placement reads the result from Conductor.
  Conductor::visualPosition =
      currentSV->position + (Conductor::songPosition - currentSV->songTime) * 0.45 * currentSV->speed;
  checkEventNote();

  if (hscriptArray && !hscriptArray->items.empty()) {
    setOnHScripts("curDecStep", Dynamic::rawFloat(curDecStep));
    setOnHScripts("curDecBeat", Dynamic::rawFloat(curDecBeat));
    setOnHScripts("curStep", Dynamic(curStep));
    setOnHScripts("curBeat", Dynamic(curBeat));
  }

  auto* player = backend::PlayerSettings::player1.get();
  // The script call stands last so that scripts are asked only when a pause would really happen.
  // Answering Function_Stop cancels it.
  if (startedCountdown && canPause && player && player->controls && player->controls->get_PAUSE() &&
      callOnScripts("onPause") != Globals::Function_Stop) {
    // The state stops updating under the pause menu but is still drawn behind it. This method does
    // not return here, so the rest of the frame runs with paused already set.
    persistentUpdate = false;
    persistentDraw = true;
    paused = true;
    if (auto* inst = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr) {
      inst->pause();
      if (vocals) vocals->pause();
    }
    openSubState(runtime::make<substates::ZindlePause>().get());
    api::DiscordClient::changePresence(detailsPausedText, getPresence());
  }
  if (anyJustPressed(debugKeysChart.get()) && !endingSong && !inCutscene) openChartEditor();
  if (justPressed(flixel::input::keyboard::FlxKey::NINE)) openNoteskinEditor();
  if (anyJustPressed(debugKeysCharacter.get()) && !endingSong && !inCutscene) {
    persistentUpdate = false;
    paused = true;
    cancelMusicFadeTween();
    runtime::Anon* chart = SONG.asAnon();
    const std::string opponent = chart ? chart->get(runtime::Symbol("player2")).toString() : std::string();
    flixel::FlxG::switchState(flixel::util::typeLimit::NextState::fromState(
        Ref<flixel::FlxState>(runtime::make<editors::CharacterEditorState>(opponent))));
  }

  // Applies the upper bound alone, and does so before the death check further down.
  if (healthBounds && !healthBounds->max.isNull() && health > healthBounds->max.asFloat())
    set_health(healthBounds->max.asFloat());

  // The song clock runs on the frame's time; `stepHit` corrects its drift
  // against the music.
  if (startingSong) {
    // During the countdown the position is negative and climbs to 0, where startSong takes over.
    // Before the countdown begins the clock stands still.
    if (startedCountdown) {
      Conductor::songPosition += flixel::FlxG::elapsed * 1000;
      if (Conductor::songPosition >= 0) startSong();
    }
  } else {
    Conductor::songPosition += flixel::FlxG::elapsed * 1000;
    if (!paused) {
      // songTime adds real clock ticks and is then averaged with the song position, which pulls it
      // back when the two drift: 1020 against 1000 becomes 1010.
      const int32_t ticks = platform::system::Clock::getTimer();
      songTime += ticks - previousFrameTime;
      previousFrameTime = ticks;
      if (Conductor::lastSongPos != Conductor::songPosition) {
        songTime = (songTime + Conductor::songPosition) / 2;
        Conductor::lastSongPos = Conductor::songPosition;
      }
    }
  }

  if (camZooming) {
    // Exponential decay makes the return independent of frame rate: at 60 frames a second and a
    // decay of 1 about 90 percent of the extra zoom remains after a frame, and two half frames
    // leave the same as one whole.
    const double f = std::exp(-elapsed * 6.25 * camZoomingDecay);
    if (camGame) {
      const double rest = defaultCamZoom + defaultCamZoomAdd;
      camGame->set_zoom(rest + (camGame->zoom - rest) * f);
    }
    if (camHUD) camHUD->set_zoom(defaultHudZoom + (camHUD->zoom - defaultHudZoom) * f);
  }

  if (!data::ClientPrefs::noReset && canReset && startedCountdown && !inCutscene && !endingSong) {
    if (player && player->controls && player->controls->get_RESET()) {
      // Emptying the health is enough, since doDeathCheck follows in the same frame.
      set_health(0);
      runtime::Trace::trace(Dynamic("RESET = True"));
    }
  }

  doDeathCheck();

  // Comes before receptors and notes are placed, as both take their positions from the modifiers'
  // values.
  if (auto* mods = runtime::exactOrDynamicCast<modchart::ModManager>(modManager.get())) {
    mods->updateTimeline(curDecStep);
    mods->update(elapsed);
  }

  // Spawning ahead of the walk below means a new note gets its position in the frame it appears.
  spawnNotes();

  if (startedCountdown) {
    // The numbers match those given to notes in generateNotes: 0 for the player and 1 for the
    // opponent. Extra fields follow from 2, so the first entry of extraFields is number 2, and
    // with 2 lanes the loop does nothing.
    placeReceptors(opponentStrums.get(), 1);
    placeReceptors(playerStrums.get(), 0);
    if (extraFields && !extraFields->items.empty()) {
      const Dynamic lanes = chartLanes();
      const int32_t count = lanes.isNumber() ? lanes.asInt() : 2;
      for (int32_t i = 2; i < count; ++i) placeReceptors(extraFields->get(i - 2).as<PlayField>(), i);
    }
  }

  if (generatedMusic && notes) {
    if (!inCutscene) {
      // With automatic play there are no keys to read, but the character still has to leave its
      // sing pose.
      if (cpuControlled)
        settle(boyfriend.get());
      else
        keyShit();
    }
    const Dynamic lanesValue = chartLanes();
    const int32_t lanes = lanesValue.isNumber() ? lanesValue.asInt() : 2;
    // Handlers may remove notes while the walk runs: it visits the notes
    // alive when it began, each once, skipping those gone meanwhile.
    walk_.clear();
    givenUp_.clear();
    // NaN marks the beat as not yet worked out this frame; the first hold piece that needs it
    // fills it in.
    aheadBeat_ = NAN;
    // The list holds references, so a note taken away by a handler stays valid memory until the
    // walk ends. Its exists and alive flags are checked again before it is used.
    for (const auto& m : notes->members)
      if (m && m->exists && m->alive)
        if (auto* note = runtime::exactOrDynamicCast<Note>(m.get())) walk_.emplace_back(note);
    auto* mods = runtime::exactCast<modchart::ModManager>(modManager.get());
    for (size_t i = 0; i < walk_.size();) {
      // A handler may change what the modifiers read, so the lanes are asked
      // again after every batch.
      const size_t end = mods && mods->placesInBatch(lanes) ? placeRun(i, lanes, *mods) : i;
      // No batch was possible at this index, so one note goes through updateNote. The index is
      // raised on this path, which keeps the loop from standing still.
      if (end == i) {
        // For speed only: the fields are fetched two notes ahead so that the objects they point to
        // can be fetched one note ahead.
        if (i + 2 < walk_.size()) walk_[i + 2]->prefetchPlacementFields();
        if (i + 1 < walk_.size()) walk_[i + 1]->prefetchPlacementObjects();
        Note* note = walk_[i++].get();
        if (note->exists && note->alive) updateNote(note, lanes);
        continue;
      }
      // placeRun adds one look-ahead entry for each hold piece in the run, in the same order, so
      // this counter pairs them without a search.
      size_t aimed = 0;
      for (const modchart::Placing& placed : run_) {
        Note* note = placed.note;
        const ::math::Vector3* ahead = note->isSustainNote ? runAhead_[aimed++].pos : nullptr;
        putNote(note, *placed.pos, ahead);
        // Notes are settled one by one in walk order. A note whose settling may call a handler is
        // the last of its batch, so the positions worked out for the others are not outdated by
        // it.
        settleNote(note, note->get_playField());
      }
      i = end;
    }
    // Removal waits until the walk is over, and the entries are cut out of the group rather than
    // left as empty slots.
    for (const Ref<Note>& note : givenUp_) notes->remove(note.get(), true);
    walk_.clear();
    givenUp_.clear();
  }

  if (!endingSong && !startingSong) {
    if (justPressed(flixel::input::keyboard::FlxKey::ONE)) {
      KillNotes();
      auto* music = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr;
      // Running the music's own completion handler makes a skipped song end the way a finished one
      // does.
      if (music && music->onComplete) music->onComplete->call(runtime::Args());
    }
    if (justPressed(flixel::input::keyboard::FlxKey::SIX)) {
      set_cpuControlled(!cpuControlled);
      if (botplayTxt) botplayTxt->set_visible(!botplayTxt->visible);
    }
  }

  // Sent after the camera target has moved, so Lua scripts read this frame's position.
  if (luaArray && !luaArray->items.empty() && camFollowPos) {
    setOnLuas("cameraX", Dynamic::rawFloat(camFollowPos->x));
    setOnLuas("cameraY", Dynamic::rawFloat(camFollowPos->y));
  }
  if (scripted) {
    setOnScripts("botPlay", Dynamic(cpuControlled));
    auto args = runtime::makeArray({Dynamic::rawFloat(elapsed)});
    callOnScripts("onUpdatePost", args.get());
  }
}

// Takes a note that has not joined the notes group out of play, along with its hold pieces. The
// references collected first keep the objects alive while the lists let go of them, and the copied
// tail can be walked even if destroying the head changes the original.
void PlayState::discardNote(Note* note) {
  Ref<Note> keep(note);
  std::vector<Ref<Note>> chain{keep};
  chain.insert(chain.end(), note->tail.begin(), note->tail.end());
  for (const Ref<Note>& n : chain) {
    if (!n) continue;
    n->active = false;
    n->set_visible(false);
    // hitsNow and the miss test in settleNote both skip such a note, should something still refer
    // to it.
    n->ignoreNote = true;
    if (modchartObjects) modchartObjects->remove(Dynamic("note" + std::to_string(n->ID)));
    n->kill();
    auto& pending = unspawnNotes->items;
    // Found by identity, because a piece can be anywhere in the list: other notes may lie between
    // a head and its tail.
    for (auto it = pending.begin(); it != pending.end(); ++it)
      if (it->asObject() == n.get()) {
        pending.erase(it);
        break;
      }
    n->destroy();
  }
}

// Takes due notes from the front of unspawnNotes, lets scripts refuse them, finds each a field and
// moves it into the notes group. It relies on the sort made in generateSong.
void PlayState::spawnNotes() {
  if (!unspawnNotes || unspawnNotes->items.empty() || unspawnNotes->items.front().isNull() || !notes) return;
  // Slow notes need longer to cross the screen, so they are brought in earlier: a spawnTime of
  // 2000 ms at speed 0.5 becomes 4000. Speeds of 1 and above keep spawnTime.
  const double window = songSpeed < 1 ? spawnTime / songSpeed : spawnTime;
  auto& pending = unspawnNotes->items;
  while (!pending.empty()) {
    // This reference keeps the note alive while it is taken off the list and handed to scripts.
    Ref<Note> n(pending.front().as<Note>());
    if (!n) {
      pending.erase(pending.begin());
      continue;
    }
    // The list is sorted by time, so the notes behind this one are not due either.
    if (!(n->strumTime - Conductor::songPosition < window)) break;

    bool discard = false;
    if (n->noteScript && n->noteScript->scriptType == "lua") {
      auto args = runtime::makeArray({Dynamic(n)});
      // Either hook can refuse the note with Function_Stop. Once the note's own Lua script has
      // refused, the HScripts are not asked.
      discard = callScript(Dynamic(n->noteScript), "spawnNote", args.get()) == Globals::Function_Stop;
    }
    if (!discard && hscriptArray && !hscriptArray->items.empty()) {
      auto args = runtime::makeArray({Dynamic(n)});
      discard = callOnHScripts("onSpawnNote", args.get()) == Globals::Function_Stop;
    }
    if (discard) {
      discardNote(n.get());
      continue;
    }

    PlayField* field = nullptr;
    // Tried in turn: the field numbered by the note's lane, the field the note asks for, its
    // parent's field, and last the first field on the note's side.
    if (playFields && n->lane >= 0 && size_t(n->lane) < playFields->members.size())
      field = dynamic_cast<PlayField*>(playFields->members[size_t(n->lane)].get());
    if (!field) field = n->get_desiredPlayfield();
    if (!field && n->get_parent()) field = n->get_parent()->get_playField();
    if (!field && playFields)
      for (const auto& m : playFields->members)
        if (auto* f = dynamic_cast<PlayField*>(m.get()); f && f->isPlayer == n->mustPress) {
          field = f;
          break;
        }
    if (field) field->addNote(n.get());
    // Tests the note rather than the local variable, since a field may have been found and still
    // not have taken it.
    if (!n->get_playField()) {
      // No field takes it: it goes with its pieces, and spawning waits for
      // the next frame.
      discardNote(n.get());
      return;
    }

    // Members are drawn in order, so putting new notes at the front draws them beneath those that
    // came earlier.
    notes->insert(0, n.get());
    n->spawned = true;
    // The note is searched for instead of erasing the front, because the script calls above may
    // have changed the list.
    for (auto it = pending.begin(); it != pending.end(); ++it)
      if (it->asObject() == n.get()) {
        pending.erase(it);
        break;
      }
    // These hooks can no longer refuse the note; it is in its field and in the group by now. Lua
    // gets plain values with the note's index, HScripts the note itself.
    if (hasScripts()) {
      const int32_t index = memberIndex(notes.get(), n.get());
      const Dynamic type = n->noteType ? Dynamic(*n->noteType) : Dynamic();
      auto luaArgs = runtime::makeArray(
          {Dynamic(index), Dynamic(n->noteData), type, Dynamic(n->isSustainNote), Dynamic(n->ID)});
      callOnLuas("onSpawnNote", luaArgs.get());
      auto hsArgs = runtime::makeArray({Dynamic(n)});
      callOnHScripts("onSpawnNotePost", hsArgs.get());
    }
    if (n->noteScript) {
      Ref<runtime::Array> args;
      if (n->noteScript->scriptType == "lua") {
        const Dynamic type = n->noteType ? Dynamic(*n->noteType) : Dynamic();
        args = runtime::makeArray({Dynamic(memberIndex(notes.get(), n.get())), Dynamic::rawFloat(std::abs(n->noteData)), type,
                                   Dynamic(n->isSustainNote), Dynamic(n->ID)});
      } else {
        // A script that is not Lua can work with the object directly, so it gets the note in place
        // of the five values.
        args = runtime::makeArray({Dynamic(n)});
      }
      callScript(Dynamic(n->noteScript), "postSpawnNote", args.get());
    }
  }
}

// Receptors are placed like notes at distance 0, each reusing its own cached vector so that no new
// one is made every frame.
void PlayState::placeReceptors(PlayField* field, int32_t player) {
  auto* mods = runtime::exactOrDynamicCast<modchart::ModManager>(modManager.get());
  if (!field || !mods) return;
  for (const auto& m : field->members) {
    auto* receptor = runtime::exactOrDynamicCast<objects::StrumNote>(m.get());
    if (!receptor || !receptor->exists || !receptor->alive) continue;
    ::math::Vector3* pos = mods->getPos(0, 0, 0, curDecBeat, receptor->noteData, player, receptor, {},
                                        receptor->vec3Cache.get()).get();
    mods->updateObject(curDecBeat, receptor, pos, player);
    // The offsets are added to copies, which leaves the modifiers' result in the cache as it was.
    double x = pos->x, y = pos->y;
    addOffset(script_STRUMOffsets.get(), receptor->noteData, x, y);
    receptor->set_x(x);
    receptor->set_y(y);
  }
}

// The path for a single note. It does the same sums as placeRun, so a change to one belongs in the
// other as well. Notes in a lane beyond the chart's count are neither moved nor settled.
void PlayState::updateNote(Note* n, int32_t lanes) {
  if (n->lane > lanes - 1) return;
  PlayField* field = n->get_playField();
  if (auto* mods = runtime::exactOrDynamicCast<modchart::ModManager>(modManager.get())) {
    // Distance still to travel, positive while the note is ahead: visualTime 900 at visual
    // position 450 and speed 2 gives 900. It reaches 0 at the receptor.
    const double diff = -((Conductor::visualPosition - n->visualTime) * songSpeed);
    if (!n->vec3Cache) n->vec3Cache = runtime::make<::math::Vector3>();
    ::math::Vector3* pos = n->vec3Cache.get();
    mods->placeNote(diff, n->strumTime - Conductor::songPosition, curDecBeat, *n, *pos);
    ::math::Vector3* pos2 = nullptr;
    if (n->isSustainNote) {
      // A moment later the piece is further along its path: it points there.
      if (!aheadPos_) aheadPos_ = runtime::make<::math::Vector3>();
      const double ahead = Conductor::visualPosition + Conductor::stepCrotchet * 0.001;
      if (std::isnan(aheadBeat_)) aheadBeat_ = Conductor::getStep(ahead) * 0.25;
      pos2 = aheadPos_.get();
      // One shared vector is enough here, since putNote reads it before the next note is handled.
      mods->positionNote(-((ahead - n->visualTime) * songSpeed), n->visualTime - ahead, aheadBeat_, *n,
                         *pos2);
    }
    putNote(n, *pos, pos2);
  }
  // Runs even without a modifier manager, so notes are still hit and given up when nothing moves
  // them.
  settleNote(n, field);
}

// Gathers notes from the given index, places them in one call and returns the index after the last
// one dealt with. It only fills their vectors; update then moves and settles the notes. Getting
// the same index back tells update to handle that note alone.
size_t PlayState::placeRun(size_t from, int32_t lanes, modchart::ModManager& mods) {
  run_.clear();
  runAhead_.clear();
  const double ahead = Conductor::visualPosition + Conductor::stepCrotchet * 0.001;
  size_t i = from;
  while (i < walk_.size()) {
    Note* n = walk_[i].get();
    // Skipped notes do not enter the run but still count as dealt with, so the walk passes over
    // them.
    if (!n->exists || !n->alive || n->lane > lanes - 1) {
      ++i;
      continue;
    }
    // A note of a class of a script's may run its code while it is placed.
    if (!runtime::exactCast<Note>(n)) break;
    if (!n->vec3Cache) n->vec3Cache = runtime::make<::math::Vector3>();
    run_.push_back({0, -((Conductor::visualPosition - n->visualTime) * songSpeed), n->strumTime - Conductor::songPosition,
                    n->vec3Cache.get(), 0, n});
    if (n->isSustainNote) {
      if (std::isnan(aheadBeat_)) aheadBeat_ = Conductor::getStep(ahead) * 0.25;
      // The results are read after the whole batch is done, so each hold piece needs a vector of
      // its own. The pool grows to the largest batch met and is reused afterwards.
      if (aheadPool_.size() <= runAhead_.size()) aheadPool_.push_back(runtime::make<::math::Vector3>());
      runAhead_.push_back({0, -((ahead - n->visualTime) * songSpeed), n->visualTime - ahead,
                           aheadPool_[runAhead_.size()].get(), 0, n});
    }
    // Raised before the test below, so a note that ends the batch is still part of it.
    ++i;
    // After it a handler may run, or the note be taken away (one hit before
    // may have its modifiers mark it so): the notes after it wait.
    if (hitsNow(*n, n->get_playField()) || n->garbage || n->wasGoodHit ||
        Conductor::songPosition > n->strumTime + noteKillOffset)
      break;
  }
  // Only a first note that cannot be batched gives the starting index back. If skipped notes came
  // before it, the index has moved on and update simply tries again from there.
  if (run_.empty() && i < walk_.size() && i == from) return from;
  mods.placeNotes(curDecBeat, run_);
  // Without hold pieces the beat may still be NaN, but then the list is empty and there is nothing
  // to place with it.
  mods.positionNotes(aheadBeat_, runAhead_);
  return i;
}

// A hold piece is turned towards where it will be a moment later; a note without a look-ahead
// point keeps its angle.
void PlayState::putNote(Note* n, const ::math::Vector3& pos, const ::math::Vector3* ahead) {
  const double px = pos.x + n->offsetX, py = pos.y + n->offsetY;
  double x = px, y = py;
  if (ahead) {
    const double ax = ahead->x + n->offsetX, ay = ahead->y + n->offsetY;
    // The angle comes from the positions before script offsets, so those shift a piece without
    // tilting it. A next point straight below gives 90 + 90 = 180, one straight above -90 + 90 =
    // 0. Exactly 0, as when both points coincide, is left unturned.
    double angle = std::atan2(ay - py, ax - px) * 180 / M_PI;
    if (angle != 0) angle += 90;
    n->mAngle = angle;
    // The end piece has its own offset list, told apart by its animation name. The general note
    // offset below is added on top for hold pieces too.
    addOffset(endsWith(animName(n), "end") ? script_SUSTAINENDOffsets.get() : script_SUSTAINOffsets.get(),
              n->noteData, x, y);
  }
  addOffset(script_NOTEOffsets.get(), n->noteData, x, y);
  n->set_x(x);
  n->set_y(y);
}

// Concerns automatic fields: a head is hit once its time has come, a hold piece as soon as it can
// be hit. placeRun and settleNote share this test, so a batch ends at the very note whose handler
// will run.
bool PlayState::hitsNow(const Note& n, const PlayField* field) const {
  return field && field->noteHitCallback && field->inControl && field->autoPlayed && !n.wasGoodHit &&
         !n.ignoreNote && (n.isSustainNote ? n.canBeHit : Conductor::songPosition >= n.strumTime);
}

// Hits the note if its field plays by itself, then gives it up when its window has passed. Either
// callback may remove the note, so its flags are read again after each.
void PlayState::settleNote(Note* n, PlayField* field) {
  if (hitsNow(*n, field)) {
    const Dynamic args[] = {Dynamic(n), Dynamic(field)};
    field->noteHitCallback->call(runtime::Args(args, 2));
    if (!n->exists || !n->alive) return;
  }

  // With a strumTime of 1000 and speed 2 a note is given up after 1175 ms. This holds for notes
  // already hit as well, which are cleared away without a miss.
  if (Conductor::songPosition > n->strumTime + noteKillOffset) {
    n->garbage = true;
    // A miss counts just where a person plays the field and the song is still running; automatic
    // fields and ignored notes pass silently.
    if (field && field->playerControls && !field->autoPlayed && !n->ignoreNote && !endingSong &&
        (n->tooLate || !n->wasGoodHit) && field->noteMissCallback) {
      const Dynamic args[] = {Dynamic(n), Dynamic(field)};
      field->noteMissCallback->call(runtime::Args(args, 2));
    }
  }
  // The mark may have been set before this frame, so a note can be cleared here without its window
  // having passed.
  if (n->garbage && n->exists && n->alive) {
    Ref<Note> keep(n);
    n->active = false;
    n->set_visible(false);
    if (modchartObjects) modchartObjects->remove(Dynamic("note" + std::to_string(n->ID)));
    n->kill();
    // Handed to the list that update empties after the walk, because taking the note out of the
    // group now would shift the members under it.
    givenUp_.push_back(keep);
    n->destroy();
  }
}

}  // namespace tempra::states
