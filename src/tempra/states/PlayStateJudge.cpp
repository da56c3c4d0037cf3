// Hits and misses of the gameplay state: the three fields' hit handlers
// with their sing, chord and special-note rules, splashes and hold covers,
// the two miss penalties, the judgement of a hit against the rating table,
// score, accuracy, rank and the score line, and the health and botplay
// setters.

#include <algorithm>
#include <cmath>
#include <utility>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/game/Rating.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/NoteSustainCover.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"
#include "tempra/utils/MathUtil.h"

namespace tempra::states {

using data::ClientPrefs;
using data::Conductor;
using data::scripts::Globals;
using objects::Character;
using objects::Note;
using objects::PlayField;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

// The note whose press runs the miss handler right now: pressing a note
// that must not be hit costs its miss, even though `canMiss` lets the same
// note pass unhit for free.
Note* pressedMiss = nullptr;

// Returns a pointer to the animation's own name, not a copy, so use it before the animation
// changes. It is null when the sprite, its controller, the current animation or the name is
// missing.
const std::string* animName(const flixel::FlxSprite* sprite) {
  flixel::animation::FlxAnimation* current =
      sprite && sprite->animation ? sprite->animation->get_curAnim() : nullptr;
  return current && current->name ? &*current->name : nullptr;
}

// A null text gives false, so the result of animName can go straight in. The size test comes first
// because size() - n would wrap for a shorter text.
bool endsWith(const std::string* text, const char* suffix) {
  const size_t n = std::char_traits<char>::length(suffix);
  return text && text->size() >= n && text->compare(text->size() - n, n, suffix) == 0;
}

// An animation counts as present when it has an entry in animOffsets. A null character gives
// false, so a true result also tells callers that the pointer may be used.
bool hasAnim(const Character* character, const char* name) {
  return character && character->animOffsets && character->animOffsets->exists(Dynamic(name));
}

// A note without a type gives an empty string, which matches none of the special type names
// compared here.
std::string typeOf(const Note* note) { return note->noteType.value_or(""); }

// Gives null both without a loaded song and for a song value that is not an anonymous object.
Dynamic songField(const char* key) {
  runtime::Anon* song = PlayState::SONG.asAnon();
  return song ? song->get(Symbol(key)) : Dynamic();
}

// The index goes to Lua hooks and holds only until the group changes; -1 means the object is not
// in the group.
int32_t memberIndex(const flixel::group::FlxTypedGroup* group, const flixel::FlxBasic* object) {
  if (!group) return -1;
  for (size_t i = 0; i < group->members.size(); ++i)
    if (group->members[i].get() == object) return static_cast<int32_t>(i);
  return -1;
}

flixel::sound::FlxSound* music() { return flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr; }

void playSound(const std::string& key, double volume) {
  if (!flixel::FlxG::sound) return;
  try {
    // A null asset and a runtime error both end in silence, so a hit or miss carries on without
    // its sound.
    if (Ref<flixel::sound::SoundAsset> sound = Paths::sound(key)) flixel::FlxG::sound->play(Dynamic(sound), volume);
  } catch (const runtime::Error&) {
    // A missing sound leaves the hit silent.
  }
}

// The chord a note belongs to: its side's row entry, when it holds two or
// more notes.
runtime::Array* chordOf(const PlayState& state, const Note* note) {
  // Hold pieces and ghost notes never count as part of a chord. The returned array still belongs
  // to noteRows.
  if (note->isSustainNote || typeOf(note) == "Ghost Note" || !state.noteRows || note->row < 0) return nullptr;
  // Side 0 holds the notes the player must press, side 1 the others.
  runtime::Array* side = state.noteRows->get(note->mustPress ? 0 : 1).asArray();
  if (!side || size_t(note->row) >= side->items.size()) return nullptr;
  runtime::Array* entry = side->items[size_t(note->row)].asArray();
  // A row with a single note gives null, which sends that note down the plain singing path.
  return entry && entry->items.size() >= 2 ? entry : nullptr;
}

}  // namespace

// Finds the lane's animation name in the skin data, ignoring the lane's sign. Callers must test
// for an empty result before adding "-alt" or "miss", or they would ask for an animation named by
// the suffix alone.
std::string PlayState::singAnimation(int32_t lane) {
  // A lane the skin's list does not reach sings nothing.
  runtime::Anon* data = noteSkin ? noteSkin->data.asAnon() : nullptr;
  runtime::Array* list = data ? data->get(Symbol("singAnimations")).asArray() : nullptr;
  const int32_t index = std::abs(lane);
  if (!list || index < 0 || size_t(index) >= list->items.size()) return {};
  const Dynamic name = list->items[size_t(index)];
  return name.isNull() ? std::string() : name.toString();
}

// ------------------------------------------------------------------ shared

void PlayState::removeNote(Note* note) {
  // Hold pieces stay in the group after a hit, which is why the hit handlers mark them with flags
  // as well.
  if (!note || note->isSustainNote) return;
  // Keeps the note alive until destroy, as the group may own the last reference.
  Ref<Note> keep(note);
  if (modchartObjects) modchartObjects->remove(Dynamic("note" + std::to_string(note->ID)));
  note->kill();
  if (notes) notes->remove(note, true);
  note->destroy();
}

// Tells the Lua scripts, the HScripts and then the note's own script. Lua gets plain values and
// HScript the note itself. It has to run before removeNote, because afterwards the index would be
// -1.
void PlayState::hitHooks(const std::string& event, Note* note) {
  const Dynamic type = note->noteType ? Dynamic(*note->noteType) : Dynamic();
  auto luaArgs = runtime::makeArray({Dynamic(memberIndex(notes.get(), note)),
                                     Dynamic::rawFloat(std::abs(note->noteData)), type,
                                     Dynamic(note->isSustainNote), Dynamic(note->ID)});
  auto noteArgs = runtime::makeArray({Dynamic(note)});
  callOnLuas(event, luaArgs.get());
  callOnHScripts(event, noteArgs.get());
  if (note->noteScript)
    callScript(Dynamic(note->noteScript), event,
               note->noteScript->scriptType == "lua" ? luaArgs.get() : noteArgs.get());
}

void PlayState::receptorConfirm(Note* note, PlayField* field) {
  if (!field) return;
  // Nobody releases a key on an autoplayed field, so the confirm animation gets a reset time. On
  // other fields it stays until onKeyRelease sets the receptor back to "static".
  if (field->autoPlayed) {
    double time = 0.15;
    // A hold piece other than the end piece keeps the receptor lit for longer, since more of the
    // hold follows.
    if (note->isSustainNote && !endsWith(animName(note), "end")) time = 0.3;
    const Dynamic keysValue = songField("keys");
    const double keys = keysValue.isNumber() ? keysValue.asFloat() : 4;
    const double lane = std::floor(std::abs(double(note->noteData)));
    // Lanes wrap at the song's key count, so lane 5 with 4 keys lights receptor 1. A count of 0
    // skips fmod, which would give NaN.
    const int32_t index = runtime::num::checkedInt(keys != 0 ? std::fmod(lane, keys) : lane);
    strumPlayAnim(field, index, time, note);
    return;
  }
  // Receptors are matched by their ID, not by their position in the field.
  for (const auto& m : field->members)
    if (auto* receptor = dynamic_cast<objects::StrumNote*>(m.get()); receptor && receptor->ID == std::abs(note->noteData))
      receptor->playAnim("confirm", true, note);
}

// -------------------------------------------------------------------- hits

void PlayState::goodNoteHit(Note* note, PlayField* field) { sideHit(note, field, false); }

void PlayState::extraNoteHit(Note* note, PlayField* field) { sideHit(note, field, true); }

// Shared path of goodNoteHit and extraNoteHit. It confirms the receptor, then either runs the miss
// handler for a note that must not be hit, or scores, animates, tells the scripts and removes the
// note.
void PlayState::sideHit(Note* note, PlayField* field, bool extra) {
  // Hold pieces outlive their hit, and this flag keeps a later call from counting one twice.
  if (!note || note->wasGoodHit) return;
  // Autoplay passes over notes that are to be ignored or that cost a miss.
  if (field && field->autoPlayed && (note->ignoreNote || note->hitCausesMiss)) return;
  // Callbacks, scripts and removeNote may drop the other references while the note is still in use
  // here.
  Ref<Note> keep(note);
  const bool controls = field && field->playerControls;
  if (!extra && ClientPrefs::hitsoundVolume > 0 && !note->hitsoundDisabled)
    playSound("hitsound", ClientPrefs::hitsoundVolume);
  receptorConfirm(note, field);

  Character* owner = field ? field->get_owner() : nullptr;
  // This branch returns before hitHooks, so scripts hear of such a note through the miss handler
  // and not as a good hit.
  if (note->hitCausesMiss) {
    if (field && field->noteMissCallback) {
      const Dynamic args[] = {Dynamic(note), Dynamic(field)};
      // Marks the note for noteMiss while the callback runs. The destructor puts the previous
      // value back even if the callback throws, so a nested press does not clear the outer one.
      struct Pressed {
        Note* before;
        ~Pressed() { pressedMiss = before; }
      } pressed{std::exchange(pressedMiss, note)};
      field->noteMissCallback->call(runtime::Args(args, 2));
    }
    if (!note->noteSplashDisabled && !note->isSustainNote && (extra || controls)) spawnNoteSplashOnNote(note);
    if (!note->noMissAnimation && typeOf(note) == "Hurt Note" && hasAnim(owner, "hurt")) {
      owner->playAnim("hurt", true);
      owner->specialAnim = true;
    }
    // removeNote leaves hold pieces in place, so without the flag one could cost its miss again.
    note->wasGoodHit = true;
    removeNote(note);
    return;
  }

  // Extra fields score only when the player controls them. Hold pieces change health but add
  // neither combo nor a rating.
  if (!extra || controls) {
    if (!note->isSustainNote) {
      // The combo stops at 9999. It is raised before popUpScore, which hands the new value to the
      // HUD.
      combo = std::min(combo + 1, 9999);
      popUpScore(note);
    }
    // Goes through set_health so that the HUD follows. With health 1, hitHealth 0.02 and
    // healthGain 2, the result is 1.04.
    set_health(health + note->hitHealth * healthGain);
  }

  if (!note->noAnimation) {
    const std::string type = typeOf(note);
    const std::string alt = type == "Alt Animation" ? "-alt" : "";
    const std::string anim = singAnimation(note->noteData);
    // A note meant for gf is not sung by the field's owner, even when there is no gf.
    if (note->gfNote) {
      if (gf) {
        if (!anim.empty()) gf->playAnim(anim + alt, true);
        gf->holdTimer = 0;
      }
    } else if (owner && owner->animTimer <= 0 && !owner->voicelining) {
      // Resetting holdTimer restarts the count that keyShit compares before it lets an idle
      // boyfriend dance. A character with a running animTimer or a voice line is left alone,
      // though the hit still counts.
      owner->holdTimer = 0;
      // The note's own character sings if it has one, but ghostsEnabled and mostRecentRow are read
      // from the field's owner.
      Character* singer = note->get_owner() ? note->get_owner() : owner;
      runtime::Array* chord = chordOf(*this, note);
      if (chord && owner->ghostsEnabled) {
        Note* first = chord->items.front().as<Note>();
        // The first note of the row gives the main pose, played once per row. In a chord of lanes
        // 0 and 2, with lane 0 first in the row, hitting lane 2 first still plays lane 0's
        // animation and then shows lane 2 as ghost 1.
        if (owner->mostRecentRow != note->row) {
          const std::string chordAnim = first ? singAnimation(first->noteData) : std::string();
          if (!chordAnim.empty()) singer->playAnim(chordAnim + alt, true);
        }
        // Every chord note after the first shows as a ghost of its own.
        if (first != note && !anim.empty()) singer->playGhostAnim(chord->indexOf(Dynamic(note)), anim, true);
        owner->mostRecentRow = note->row;
      } else if (!anim.empty()) {
        // A "Ghost Note" shows as a ghost and leaves the main animation running.
        if (type == "Ghost Note")
          singer->playGhostAnim(note->noteData, anim, true);
        else
          singer->playAnim(anim + alt, true);
      }
    }
    // Stands outside the singing branches, so it also applies to a note sung by gf, and it
    // replaces the sing animation just started on the owner.
    if (type == "Hey!") {
      if (owner && owner->animTimer <= 0 && !owner->voicelining && hasAnim(owner, "hey")) {
        owner->playAnim("hey", true);
        owner->specialAnim = true;
        owner->heyTimer = 0.6;
      }
      if (gf && hasAnim(gf.get(), "cheer")) {
        gf->playAnim("cheer", true);
        gf->specialAnim = true;
        gf->heyTimer = 0.6;
      }
    }
  }

  // Set before the hooks, so scripts already see the note as hit.
  note->wasGoodHit = true;
  // Undoes the mute that noteMiss and noteMissPress put on the player's voice.
  if (vocals) vocals->set_playerVolume(1);
  // From here on keyShit hits this note without a held key, provided its lane number is above the
  // song's key count.
  if (extra && note->noteData > 4) note->doAutoSustain = true;
  hitHooks(extra ? "extraNoteHit" : "goodNoteHit", note);
  removeNote(note);
}

void PlayState::opponentNoteHit(Note* note, PlayField* field) {
  // An opponent's hit changes no combo, score or health. It sets hitByOpponent and leaves
  // wasGoodHit as it was.
  if (!note) return;
  Ref<Note> keep(note);
  std::string songName = songField("song").toString();
  for (char& c : songName) c = c == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The first opponent hit turns camera zooming on, except in the tutorial.
  if (songName != "tutorial") camZooming = true;

  Character* singer = note->get_owner() ? note->get_owner() : (field ? field->get_owner() : nullptr);
  // Replaces both the note's and the field's character, and may leave singer null, so the uses
  // below test for it.
  if (note->gfNote) singer = gf.get();
  const std::string type = typeOf(note);
  if (type == "Hey!" && hasAnim(singer, "hey")) {
    singer->playAnim("hey", true);
    singer->specialAnim = true;
    singer->heyTimer = 0.6;
  }

  // On a field the player controls, a note that allows a splash shows it in place of the singing
  // below.
  if (!note->noteSplashDisabled && !note->isSustainNote && field && field->playerControls) {
    spawnNoteSplashOnNote(note);
  } else if (!note->noAnimation && singer) {
    std::string alt;
    runtime::Array* sections = songField("notes").asArray();
    // The suffix is chosen only when curSection points at an existing section. Outside that range
    // even an "Alt Animation" note sings its plain animation.
    if (sections && curSection >= 0 && size_t(curSection) < sections->items.size() &&
        !sections->items[size_t(curSection)].isNull()) {
      runtime::Anon* section = sections->items[size_t(curSection)].asAnon();
      const bool altSection = section && section->get(Symbol("altAnim")).isTrue();
      if (altSection || type == "Alt Animation") alt = "-alt";
    }
    const std::string sing = singAnimation(note->noteData);
    const std::string anim = sing.empty() ? std::string() : sing + alt;
    // Ends a voice line, unlike sideHit, which leaves a voicelining character alone.
    singer->voicelining = false;
    singer->holdTimer = 0;
    runtime::Array* chord = chordOf(*this, note);
    if (chord && singer->ghostsEnabled) {
      Note* first = chord->items.front().as<Note>();
      const std::string firstSing = first ? singAnimation(first->noteData) : std::string();
      const std::string chordAnim = firstSing.empty() ? std::string() : firstSing + alt;
      // The chord's main pose plays once per row; later notes of the same row add ghosts.
      if (singer->mostRecentRow != note->row && !chordAnim.empty()) singer->playAnim(chordAnim, true);
      Note* next = note->get_nextNote();
      // Ghosts need both neighbours, because the next note tells whether this one starts a hold.
      if (note->get_prevNote() && next && !anim.empty()) {
        const int32_t ghost = chord->indexOf(Dynamic(note));
        // For a note without a hold, an HScript can suppress the ghost by returning Function_Stop.
        // The first note of the chord has no ghost here, as it already gives the main pose.
        if (first != note && !next->isSustainNote) {
          auto args = runtime::makeArray({Dynamic(anim), Dynamic(note)});
          if (callOnHScripts("onGhostAnim", args.get()) != Globals::Function_Stop)
            singer->playGhostAnim(ghost, anim, true);
        }
        // A note that starts a hold replays the main pose and shows its ghost without asking
        // scripts, even when it is the first of the chord.
        if (next->isSustainNote) {
          if (!chordAnim.empty()) singer->playAnim(chordAnim, true);
          singer->playGhostAnim(ghost, anim, true);
        }
      }
      singer->mostRecentRow = note->row;
    } else if (!anim.empty()) {
      if (type == "Ghost Note")
        singer->playGhostAnim(note->noteData, anim, true);
      else
        singer->playAnim(anim, true);
    }
  }

  if (songField("needsVoices").isTrue()) {
    // In "SWAP" mode the instrumental is silent after a hit and returns to full volume on a miss.
    if (soundMode == "SWAP")
      if (auto* m = music()) m->set_volume(0);
    if (vocals) {
      // Without separate opponent voices both sides share the player's track, so that one is
      // raised.
      if (vocals->opponentVocals && !vocals->opponentVocals->members.empty())
        vocals->set_opponentVolume(1);
      else
        vocals->set_playerVolume(1);
    }
  }
  // The confirm and the flag come before the hooks, and the hooks before removal, while the note
  // still has its index in the group.
  receptorConfirm(note, field);
  note->hitByOpponent = true;
  hitHooks("opponentNoteHit", note);
  removeNote(note);
}

// ----------------------------------------------------- splashes and covers

void PlayState::spawnNoteSplashOnNote(Note* note) {
  // The splash takes its position from the note's receptor; without a field or a receptor for the
  // lane there is none.
  if (!ClientPrefs::noteSplashes || !note) return;
  PlayField* field = note->get_playField();
  if (objects::StrumNote* receptor = field ? field->receptor(note->noteData) : nullptr)
    spawnNoteSplash(receptor->x, receptor->y, note->noteData, note);
}

namespace {

// Reads one part of a lane's colour setting and scales it: a hue of 180 divided by 360 gives 0.5.
// A lane missing from the table gives 0, and a negative lane fails the bounds test because it
// turns into a huge size_t.
double hsv(int32_t lane, size_t part, double scale) {
  runtime::Array* table = ClientPrefs::arrowHSV.get();
  runtime::Array* entry = table && size_t(lane) < table->items.size() ? table->items[size_t(lane)].asArray() : nullptr;
  return entry ? entry->get(int32_t(part)).asFloat() / scale : 0;
}

// Adds the lane's offset to x and y in place. A missing list, lane or point leaves them unchanged.
void offsetOf(const runtime::Array* list, int32_t lane, double& x, double& y) {
  if (!list || lane < 0 || size_t(lane) >= list->items.size()) return;
  if (auto* point = list->items[size_t(lane)].as<flixel::math::FlxBasePoint>()) {
    x += point->x;
    y += point->y;
  }
}

}  // namespace

void PlayState::spawnNoteSplash(double x, double y, int32_t lane, Note* note) {
  if (!grpNoteSplashes) return;
  // Colour settings repeat every four lanes, so lane 5 reads entry 1. The offsets and the splash
  // itself use the full lane number.
  const int32_t k = lane % 4;
  // A note brings its own splash colours; without one, the player's lane settings apply.
  const double hue = note ? note->noteSplashHue : hsv(k, 0, 360);
  const double sat = note ? note->noteSplashSat : hsv(k, 1, 100);
  const double brt = note ? note->noteSplashBrt : hsv(k, 2, 100);
  // The factory runs only when the group has no splash to reuse. A reused one carries values from
  // its last use, so setupNoteSplash below must run for both kinds.
  auto* splash = static_cast<objects::NoteSplash*>(grpNoteSplashes->recycle(
      objects::NoteSplash::staticClassSlot(),
      [&] { return flixel::group::FlxTypedGroup::Member(runtime::make<objects::NoteSplash>(x, y, lane)); }));
  // A script that keeps taking the group's members out leaves no splash.
  if (!splash) return;
  // Keeps the splash alive if a script takes it out of the group during the calls below.
  Ref<objects::NoteSplash> keep(splash);
  // Must come before setupNoteSplash, which receives the shifted position.
  offsetOf(script_SPLASHOffsets.get(), lane, x, y);
  // Without a skin's splash texture the splash takes its default one.
  const objects::NoteSplash::Text texture =
      noteSplashSkin.empty() ? objects::NoteSplash::Text() : objects::NoteSplash::Text(noteSplashSkin);
  splash->setupNoteSplash(x, y, lane, texture, hue, sat, brt, note ? note->get_playField() : nullptr);
  grpNoteSplashes->add(splash);
  if (hscriptArray && !hscriptArray->items.empty()) {
    auto args = runtime::makeArray(
        {Dynamic(splash), Dynamic(lane), Dynamic(note), Dynamic(note ? note->mustPress : false)});
    callOnHScripts("spawnNoteSplash", args.get());
  }
}

void PlayState::spawnNoteCoverOnNote(Note* note) {
  if (!note) return;
  runtime::Trace::trace(Dynamic("spawning a hold cover"));
  PlayField* field = note->get_playField();
  if (objects::StrumNote* receptor = field ? field->receptor(note->noteData) : nullptr)
    spawnNoteCover(receptor->x, receptor->y, note->noteData, note);
}

// Works like spawnNoteSplash, except that the colours come from the lane settings even with a
// note, and no script is told. The note itself goes to setupNoteCover as well.
void PlayState::spawnNoteCover(double x, double y, int32_t lane, Note* note) {
  runtime::Trace::trace(Dynamic(noteCoverSkin));
  if (!grpNoteCovers) return;
  const int32_t k = lane % 4;
  auto* cover = static_cast<objects::NoteSustainCover*>(grpNoteCovers->recycle(
      objects::NoteSustainCover::staticClassSlot(),
      [&] { return flixel::group::FlxTypedGroup::Member(runtime::make<objects::NoteSustainCover>(x, y, lane)); }));
  if (!cover) return;
  Ref<objects::NoteSustainCover> keep(cover);
  offsetOf(script_COVERLOOPOffsets.get(), lane, x, y);
  cover->setupNoteCover(x, y, lane, noteCoverSkin, hsv(k, 0, 360), hsv(k, 1, 100), hsv(k, 2, 100),
                        note ? note->get_playField() : nullptr, note);
  grpNoteCovers->add(cover);
}

// ------------------------------------------------------------------ misses

void PlayState::noteMiss(Note* note, PlayField* field) {
  // Plays a miss sound, clears stacked duplicates, applies the penalty and tells the scripts. The
  // missed note itself is not removed here.
  if (!note) return;
  Ref<Note> keep(note);
  if (flixel::FlxG::random) {
    // Picks one of three sounds at a random volume. This happens before the canMiss test, so notes
    // that may pass for free are heard too.
    const int32_t which = flixel::FlxG::random->randomInt(1, 3);
    const double volume = flixel::FlxG::random->randomFloat(0.2, 0.4);
    playSound("missnote" + std::to_string(which), volume);
  }
  const bool controls = field && field->playerControls;
  // Removes other live notes of the same lane and kind less than 1 ms away, so that a stack costs
  // one miss. Notes at 1000 and 1000.5 count as stacked, 1000 and 1001 do not.
  if (controls && notes) {
    // Iterates over a copy, because the loop removes entries from the group.
    const std::vector<flixel::group::FlxTypedGroup::Member> members = notes->members;
    for (const auto& m : members) {
      auto* other = dynamic_cast<Note*>(m.get());
      if (!other || other == note || !other->exists || !other->alive) continue;
      if (other->noteData != note->noteData || other->isSustainNote != note->isSustainNote ||
          !(std::abs(other->strumTime - note->strumTime) < 1))
        continue;
      Ref<Note> hold(other);
      if (modchartObjects) modchartObjects->remove(Dynamic("note" + std::to_string(other->ID)));
      other->kill();
      notes->remove(other, true);
      other->destroy();
    }
  }
  // Everything below is penalty and script calls. A canMiss note gets that far only while sideHit
  // has it marked as pressed.
  if (note->canMiss && note != pressedMiss) return;

  combo = 0;
  set_health(health - note->missHealth * healthLoss);
  if (soundMode == "SWAP")
    if (auto* m = music()) m->set_volume(1);
  if (instakillOnMiss) {
    if (vocals) vocals->set_playerVolume(0);
    doDeathCheck(true);
  }
  ++songMisses;
  if (vocals) vocals->set_playerVolume(0);
  // Practice mode spares the score, but the miss and the played note are still counted.
  if (!practiceMode) songScore -= 10;
  // totalPlayed grows without an addition to totalNotesHit, which is how the miss enters the
  // accuracy counters.
  ++totalPlayed;
  RecalculateRating(controls);

  Character* singer = note->gfNote ? gf.get() : (field ? field->get_owner() : nullptr);
  if (singer && !note->noMissAnimation && singer->hasMissAnimations && singer->animTimer <= 0 &&
      !singer->voicelining) {
    // "miss" goes before "-alt", so a sing name of singLEFT becomes singLEFTmiss-alt for an "Alt
    // Animation" note.
    const std::string anim = singAnimation(note->noteData);
    if (!anim.empty())
      singer->playAnim(anim + "miss" + (typeOf(note) == "Alt Animation" ? "-alt" : ""), true);
  }

  const Dynamic type = note->noteType ? Dynamic(*note->noteType) : Dynamic();
  const int32_t index = memberIndex(notes.get(), note);
  auto luaArgs = runtime::makeArray(
      {Dynamic(index), Dynamic(note->noteData), type, Dynamic(note->isSustainNote), Dynamic(note->ID)});
  callOnLuas("noteMiss", luaArgs.get());
  auto noteArgs = runtime::makeArray({Dynamic(note)});
  callOnHScripts("noteMiss", noteArgs.get());
  if (note->noteScript) {
    if (note->noteScript->scriptType == "lua") {
      // The note's own Lua script gets the lane without its sign, while the general Lua scripts
      // above get noteData as it is.
      auto own = runtime::makeArray({Dynamic(index), Dynamic::rawFloat(std::abs(note->noteData)), type,
                                     Dynamic(note->isSustainNote), Dynamic(note->ID)});
      callScript(Dynamic(note->noteScript), "noteMiss", own.get());
    } else {
      callScript(Dynamic(note->noteScript), "noteMiss", noteArgs.get());
    }
  }
}

void PlayState::noteMissPress(int32_t direction, bool animation) {
  // Tested here as well as in onKeyPress, so a direct call from a script costs nothing while ghost
  // tapping is on.
  if (ClientPrefs::ghostTapping) return;
  if (!(boyfriend && boyfriend->stunned)) {
    // An empty press costs a twentieth of healthLoss: 0.05 when healthLoss is 1.
    set_health(health - healthLoss * 0.05);
    if (instakillOnMiss) {
      if (vocals) vocals->set_playerVolume(0);
      doDeathCheck(true);
    }
    // Has to read the combo before the reset below. A broken combo of 6 or more makes gf sad.
    if (combo > 5 && hasAnim(gf.get(), "sad")) gf->playAnim("sad");
    combo = 0;
    if (!practiceMode) songScore -= 10;
    // After the song has ended the press no longer counts as a miss, though totalPlayed still
    // grows.
    if (!endingSong) ++songMisses;
    ++totalPlayed;
    RecalculateRating(false);
    if (boyfriend && boyfriend->hasMissAnimations && animation && boyfriend->animTimer <= 0 &&
        !boyfriend->voicelining) {
      const std::string anim = singAnimation(direction);
      if (!anim.empty()) boyfriend->playAnim(anim + "miss", true);
    }
    if (vocals) vocals->set_playerVolume(0);
  }
  // Scripts are told even when a stunned boyfriend spared the player the penalty.
  auto args = runtime::makeArray({Dynamic(direction)});
  callOnScripts("noteMissPress", args.get());
}

// ------------------------------------------------------ judgement and score

void PlayState::popUpScore(Note* note) {
  if (!note) return;
  Ref<Note> keep(note);
  // A note at 1000 hit at 1030 with a ratingOffset of 10 is off by |1000 - 1030 + 10| = 20 ms.
  // During a key press songPosition holds the position onKeyPress worked out for that press, not
  // the frame's.
  const double diff = std::abs(note->strumTime - Conductor::songPosition + ClientPrefs::ratingOffset);
  if (vocals) vocals->set_playerVolume(1);
  if (soundMode == "SWAP")
    if (auto* m = music()) m->set_volume(0);
  game::Rating* rating = game::Rating::judgeNote(Dynamic(note), diff);
  // Without a rating the hit scores nothing, but sideHit has already raised the combo.
  if (!rating) return;
  Ref<game::Rating> held(rating);
  // Added for autoplayed, practice and unrated hits too, while totalPlayed below has stricter
  // conditions.
  totalNotesHit += rating->ratingMod;
  note->ratingMod = rating->ratingMod;
  if (!note->ratingDisabled) rating->increase();
  note->rating = rating->name;

  PlayField* field = note->get_playField();
  // A normal hit gets its splash here if the rating allows one; sideHit spawns a splash itself
  // only for notes that cost a miss.
  if (rating->noteSplash && !note->noteSplashDisabled && ClientPrefs::noteSplashes)
    if (objects::StrumNote* receptor = field ? field->receptor(note->noteData) : nullptr)
      spawnNoteSplash(receptor->x, receptor->y, note->noteData, note);

  const bool autoPlayed = field && field->autoPlayed;
  if (!practiceMode && !autoPlayed) {
    // With defaultScoreAddition off, the score stays as it is but the hit is still counted.
    if (defaultScoreAddition) songScore += rating->score;
    if (!note->ratingDisabled) {
      ++songHits;
      ++totalPlayed;
      RecalculateRating(false);
    }
  } else if (practiceMode && !autoPlayed && !note->ratingDisabled) {
    // Practice counts its hits too, or a single miss among many hits would
    // still rank as perfect.
    ++totalPlayed;
    RecalculateRating(false);
  }

  if (hscriptArray && !hscriptArray->items.empty()) {
    auto args = runtime::makeArray({Dynamic(note), Dynamic(rating)});
    callOnHScripts("popupScore", args.get());
  }
  if (playHUD) playHUD->popUpScore(rating->image, combo);
  // The list is tested again because the first hook may have changed it. popupScore runs before
  // the HUD shows the rating, popupScorePost after.
  if (hscriptArray && !hscriptArray->items.empty()) {
    auto args = runtime::makeArray({Dynamic(note), Dynamic(rating)});
    callOnHScripts("popupScorePost", args.get());
  }
}

// Lua gets the new counts before the hook and the rating values after it, so the hook still sees
// the previous rating. Function_Stop skips the rank update, but the current rating values are
// still published and the score line is still refreshed.
void PlayState::RecalculateRating(bool badHit) {
  setOnLuas("score", Dynamic(songScore));
  setOnLuas("misses", Dynamic(songMisses));
  setOnLuas("hits", Dynamic(songHits));
  auto none = runtime::makeArray();
  if (callOnScripts("onRecalculateRating", none.get()) != Globals::Function_Stop) {
    updateRank();
    if (updateRatingFC) updateRatingFC->call(runtime::Args());
  }
  setOnLuas("rating", Dynamic::rawFloat(ratingPercent));
  setOnLuas("ratingName", Dynamic(ratingName));
  setOnLuas("ratingFC", ratingFC ? Dynamic(*ratingFC) : Dynamic());
  updateScoreBar(badHit);
}

void PlayState::updateScoreBar(bool miss) {
  auto args = runtime::makeArray({Dynamic(miss)});
  // Function_Stop leaves the HUD's score line as it was.
  if (callOnScripts("onUpdateScore", args.get()) == Globals::Function_Stop) return;
  if (!playHUD) return;
  auto record = runtime::makeAnon();
  record->set(Symbol("score"), Dynamic(songScore));
  record->set(Symbol("misses"), Dynamic(songMisses));
  // ratingPercent is a fraction and is cut to two decimals, not rounded: 0.98765 becomes 98.76.
  record->set(Symbol("accuracy"), Dynamic::rawFloat(utils::MathUtil::floorDecimal(ratingPercent * 100, 2)));
  playHUD->onUpdateScore(Dynamic(record), miss);
}

// Stores the value without limiting it and passes it to the HUD. Writing health directly would
// leave the HUD behind.
double PlayState::set_health(double value) {
  health = value;
  if (playHUD) playHUD->onHealthChange(value);
  return value;
}

bool PlayState::set_cpuControlled(bool value) {
  // Applies to the player's fields that exist at this moment; the flag itself is stored even when
  // there are none.
  if (playFields && !playFields->members.empty()) {
    const std::vector<flixel::group::FlxTypedGroup::Member> fields = playFields->members;
    for (const auto& m : fields)
      if (auto* field = dynamic_cast<PlayField*>(m.get()); field && field->isPlayer) field->autoPlayed = value;
  }
  cpuControlled = value;
  return value;
}

// ------------------------------------------------------------ registration

void registerPlayStateJudging(runtime::ClassBuilder<PlayState>& b) {
  using P = PlayState;
  // These stand in for trailing arguments a script leaves out. For resetStrumPositions they are
  // player -1, which matches both sides, and no x, which means the field's own baseX.
  const Dynamic none, no(false), yes(true), one(1), minusOne(-1);
  b.setter("health", &P::set_health)
      .setter("cpuControlled", &P::set_cpuControlled)
      .method("update", &P::update)
      .method("keyShit", &P::keyShit)
      .method("strumPlayAnim", &P::strumPlayAnim)
      .method("resetStrumPositions", &P::resetStrumPositions, {minusOne, none})
      .method("goodNoteHit", &P::goodNoteHit)
      .method("opponentNoteHit", &P::opponentNoteHit)
      .method("extraNoteHit", &P::extraNoteHit)
      .method("spawnNoteSplashOnNote", &P::spawnNoteSplashOnNote)
      .method("spawnNoteSplash", &P::spawnNoteSplash, {none})
      .method("spawnNoteCoverOnNote", &P::spawnNoteCoverOnNote)
      .method("spawnNoteCover", &P::spawnNoteCover, {none})
      .method("noteMiss", &P::noteMiss)
      .method("noteMissPress", &P::noteMissPress, {one, yes})
      .method("popUpScore", &P::popUpScore)
      .method("RecalculateRating", &P::RecalculateRating, {no})
      .method("updateScoreBar", &P::updateScoreBar, {no})
      .method("set_health", &P::set_health)
      .method("set_cpuControlled", &P::set_cpuControlled);
}

}  // namespace tempra::states
