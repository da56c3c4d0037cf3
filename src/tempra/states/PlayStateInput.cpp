// The lane keys of the gameplay state: a press hits the earliest hittable
// note of its lane in every field the player controls, judged at the
// instrumental's position when the key went down; held keys keep holds
// going; receptors show the keys; in controller mode the lane actions stand
// in for key events.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "runtime/Anon.h"
#include "runtime/ExactCast.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Controls.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

using data::ClientPrefs;
using data::Conductor;
using objects::Note;
using objects::PlayField;
using runtime::Dynamic;
using runtime::Ref;

namespace {

bool takesKeys(const PlayField* field) {
  return field && field->playerControls && field->inControl && !field->autoPlayed;
}

// Whether the note's field is to hit it now: a hold piece in a held lane, or
// a hold that sustains itself.
[[gnu::always_inline]] inline bool wantsHold(const Note& n, const bool (&held)[5], const Dynamic& keys) {
  const bool laneHeld = n.noteData >= 0 && n.noteData < 5 && held[n.noteData];
  const bool holding = n.isSustainNote && laneHeld && n.canBeHit && !n.tooLate && !n.wasGoodHit;
  const bool automatic = n.doAutoSustain && !keys.isNull() && n.noteData > keys.asFloat();
  if (!holding && !automatic) return false;
  const PlayField* field = n.get_playField();
  return takesKeys(field) && field->noteHitCallback;
}

const std::string* animName(const flixel::FlxSprite* sprite) {
  flixel::animation::FlxAnimation* current =
      sprite && sprite->animation ? sprite->animation->get_curAnim() : nullptr;
  return current && current->name ? &*current->name : nullptr;
}

data::Controls* controls() {
  auto* player = backend::PlayerSettings::player1.get();
  return player ? player->controls.get() : nullptr;
}

// The first key bound to a lane; -1 for a lane without keys.
int32_t firstKey(const runtime::Array* keysArray, size_t lane) {
  if (!keysArray || lane >= keysArray->items.size()) return -1;
  const runtime::Array* keys = keysArray->items[lane].asArray();
  return keys && !keys->items.empty() ? keys->items.front().asInt() : -1;
}

void callLane(PlayState* state, const char* hook, int32_t lane) {
  auto args = runtime::makeArray({Dynamic(lane)});
  state->callOnScripts(hook, args.get());
}

// With ZINDLE_PRESS_TRACE set, each press and each frame's song clock are
// written out on the system's monotonic clock, so that a program pressing
// the keys from outside can time every part of a press on its own clock:
//   "TIMING clock <instant> <instrumental at that instant>"
//   "TIMING press <lane> <stamp> <judged at> <dispatched at> <instrumental
//    then> <the sound's time field then>"
// Instants are nanoseconds, positions milliseconds.
bool pressTrace() {
  static const bool on = [] {
    const char* value = std::getenv("ZINDLE_PRESS_TRACE");
    return value && *value && *value != '0';
  }();
  return on;
}

long long monotonic(int64_t instantNs) {
  return static_cast<long long>(instantNs + platform::system::Clock::steadyOrigin());
}

}  // namespace

double PlayState::pressPosition(const platform::input::KeyboardEvent& event) const {
  // Before the song starts the music is the stopped previous one.
  if (startingSong) return Conductor::songPosition;
  auto* music = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr;
  if (!music) return Conductor::songPosition;
  // Events reach the game a frame late; their stamp says when the key went
  // down. Synthetic events carry none.
  return event.stamp != 0 ? music->timeAt(event.stamp) : music->get_time();
}

void PlayState::onKeyPress(platform::input::KeyboardEvent& event) {
  const int32_t key = event.keyCode;
  const int32_t lane = getKeyFromEvent(key);
  if (cpuControlled || paused || !startedCountdown || lane == -1) return;
  auto* keyboard = flixel::FlxG::keys.get();
  const bool fresh = keyboard && keyboard->justPressed && keyboard->justPressed->check(key);
  if (!fresh && !ClientPrefs::controllerMode) return;

  const double framePosition = Conductor::songPosition;
  if (!(boyfriend && boyfriend->stunned) && generatedMusic && !endingSong) {
    Conductor::songPosition = pressPosition(event);
    if (pressTrace() && !startingSong)
      if (auto* music = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr) {
        const int64_t now = platform::system::Clock::nanos();
        char line[200];
        std::snprintf(line, sizeof line, "TIMING press %d %lld %.4f %lld %.4f %.4f", lane,
                      monotonic(event.stamp), Conductor::songPosition, monotonic(now), music->timeAt(now),
                      music->get_time());
        platform::system::Log::notice(line);
      }
    bool hit = false;
    if (playFields) {
      const std::vector<flixel::group::FlxTypedGroup::Member> fields = playFields->members;
      for (const auto& m : fields) {
        auto* field = dynamic_cast<PlayField*>(m.get());
        if (!takesKeys(field)) continue;
        std::vector<Ref<Note>> hittable = field->getTapNotes(lane);
        // Notes under a millisecond apart count as together and keep the
        // field's order.
        std::stable_sort(hittable.begin(), hittable.end(), [](const Ref<Note>& a, const Ref<Note>& b) {
          return static_cast<int64_t>(a->strumTime - b->strumTime) < 0;
        });
        if (hittable.empty() || !field->noteHitCallback) continue;
        const Dynamic args[] = {Dynamic(hittable.front()), Dynamic(field)};
        field->noteHitCallback->call(runtime::Args(args, 2));
        hit = true;
      }
    }
    if (!hit) {
      callLane(this, "onGhostTap", lane);
      // The penalty tells the scripts itself: a second call here would
      // count every punished tap twice in them.
      if (!ClientPrefs::ghostTapping) noteMissPress(lane);
    }
    if (keysPressed) {
      if (keysPressed->items.size() <= size_t(lane)) keysPressed->items.resize(size_t(lane) + 1, Dynamic(false));
      keysPressed->items[size_t(lane)] = Dynamic(true);
    }
  }
  // Scripts outside the press read the frame's position again.
  Conductor::songPosition = framePosition;

  if (playFields)
    for (const auto& m : playFields->members) {
      auto* field = dynamic_cast<PlayField*>(m.get());
      if (!takesKeys(field)) continue;
      objects::StrumNote* receptor = field->receptor(lane);
      const std::string* shown = animName(receptor);
      if (!receptor || (shown && *shown == "confirm")) continue;
      receptor->playAnim("pressed");
      receptor->resetAnim = 0;
    }
  callLane(this, "onKeyPress", lane);
}

void PlayState::onKeyRelease(platform::input::KeyboardEvent& event) {
  const int32_t lane = getKeyFromEvent(event.keyCode);
  if (!startedCountdown || paused || lane == -1) return;
  if (playFields)
    for (const auto& m : playFields->members) {
      auto* field = dynamic_cast<PlayField*>(m.get());
      if (!takesKeys(field)) continue;
      if (objects::StrumNote* receptor = field->receptor(lane)) {
        receptor->playAnim("static");
        receptor->resetAnim = 0;
      }
    }
  callLane(this, "onKeyRelease", lane);
}

void PlayState::keyShit() {
  if (pressTrace() && !startingSong)
    if (auto* music = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr) {
      const int64_t now = platform::system::Clock::nanos();
      char line[100];
      std::snprintf(line, sizeof line, "TIMING clock %lld %.4f", monotonic(now), music->timeAt(now));
      platform::system::Log::notice(line);
    }
  data::Controls* c = controls();
  const bool held[5] = {c && c->get_NOTE_LEFT(), c && c->get_NOTE_DOWN(), c && c->get_NOTE_UP(),
                        c && c->get_NOTE_RIGHT(), c && c->get_NOTE_DODGE()};

  auto synthetic = [this](const bool (&lanes)[4], bool down) {
    for (size_t i = 0; i < 4; ++i) {
      if (!lanes[i]) continue;
      const int32_t key = firstKey(keysArray.get(), i);
      // A lane without a bound key has nothing to send.
      if (key == -1) continue;
      platform::input::KeyboardEvent event;
      event.keyCode = key;
      if (down)
        onKeyPress(event);
      else
        onKeyRelease(event);
    }
  };
  if (ClientPrefs::controllerMode && c) {
    const bool pressed[4] = {c->get_NOTE_LEFT_P(), c->get_NOTE_DOWN_P(), c->get_NOTE_UP_P(), c->get_NOTE_RIGHT_P()};
    synthetic(pressed, true);
  }

  if (startedCountdown && generatedMusic && !(boyfriend && boyfriend->stunned) && notes) {
    const runtime::Anon* song = SONG.asAnon();
    static const runtime::Symbol keysKey("keys");
    const Dynamic keys = song ? song->get(keysKey) : Dynamic();
    auto wanted = [&held, &keys](const Ref<flixel::FlxBasic>& m) {
      const Note* note = m && m->exists && m->alive ? runtime::exactOrDynamicCast<Note>(m.get()) : nullptr;
      return note && wantsHold(*note, held, keys);
    };
    // A hit may change the notes after it, so the walk asks each note as it
    // reaches it; but until the first hit nothing changes, and in most frames
    // no note wants one.
    if (std::any_of(notes->members.begin(), notes->members.end(), wanted)) {
      held_.clear();
      for (const auto& m : notes->members)
        if (m && m->exists && m->alive)
          if (auto* note = runtime::exactOrDynamicCast<Note>(m.get())) held_.emplace_back(note);
      for (const Ref<Note>& n : held_) {
        if (!n->exists || !n->alive || !wantsHold(*n, held, keys)) continue;
        PlayField* field = n->get_playField();
        const Dynamic args[] = {Dynamic(n), Dynamic(field)};
        field->noteHitCallback->call(runtime::Args(args, 2));
      }
      held_.clear();
    }
    const bool anyHeld = std::any_of(std::begin(held), std::end(held), [](bool b) { return b; });
    if (!(anyHeld && !endingSong) && boyfriend) {
      const std::string* name = animName(boyfriend.get());
      const bool singing = name && name->rfind("sing", 0) == 0 &&
                           !(name->size() >= 4 && name->compare(name->size() - 4, 4, "miss") == 0);
      if (boyfriend->holdTimer > Conductor::stepCrotchet * 0.0011 * boyfriend->singDuration && singing)
        boyfriend->dance();
    }
  }

  if (ClientPrefs::controllerMode && c) {
    const bool released[4] = {c->get_NOTE_LEFT_R(), c->get_NOTE_DOWN_R(), c->get_NOTE_UP_R(), c->get_NOTE_RIGHT_R()};
    synthetic(released, false);
  }
}

void PlayState::strumPlayAnim(PlayField* field, int32_t id, double time, Note* note) {
  objects::StrumNote* receptor = field ? field->receptor(id) : nullptr;
  if (!receptor) return;
  receptor->playAnim("confirm", true, note);
  receptor->resetAnim = time;
}

void PlayState::resetStrumPositions(int32_t player, std::optional<double> x) {
  if (!generatedMusic || !playFields) return;
  for (const auto& m : playFields->members) {
    auto* field = dynamic_cast<PlayField*>(m.get());
    if (!field) continue;
    if (!(player == -1 || (player == 1 && field->isPlayer) || (player != -1 && player != 1 && !field->isPlayer)))
      continue;
    const double base = x.value_or(field->baseX);
    for (const auto& r : field->members) {
      auto* receptor = dynamic_cast<objects::StrumNote*>(r.get());
      if (!receptor || !receptor->exists || !receptor->alive) continue;
      receptor->set_x(base);
      receptor->postAddedToGroup();
      if (field->offsetReceptors) field->doReceptorOffset(receptor);
    }
  }
}

}  // namespace tempra::states
