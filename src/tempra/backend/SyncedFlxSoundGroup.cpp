/*
 * Passes each playback command to the live members through eachLive, and answers questions about
 * the group from the one firstLive finds. The group stores no time, volume or pitch of its own:
 * without a live member the getters fall back to 0 for time and 1 for the others, and a setter
 * reaches nothing. Sounds can drift apart as they play, so getDesyncDifference measures by how
 * much and resync brings them together again.
 */
#include "tempra/backend/SyncedFlxSoundGroup.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/Bind.h"

namespace tempra::backend {

using flixel::sound::FlxSound;

void SyncedFlxSoundGroup::construct() { FlxTypedGroup::construct(0); }

// Empty, dead and non-existing members are passed over, so the lead moves on when the first sound
// dies. The result may be null, and callers must check it.
FlxSound* SyncedFlxSoundGroup::firstLive() const {
  FlxSound* first = nullptr;
  for (const Member& m : members)
    if (m && m->exists && m->alive) {
      first = dynamic_cast<FlxSound*>(m.get());
      break;
    }
  return first;
}

flixel::FlxBasic* SyncedFlxSoundGroup::add(flixel::FlxBasic* object) {
  flixel::FlxBasic* added = FlxTypedGroup::add(object);
  auto* sound = dynamic_cast<FlxSound*>(added);
  if (!sound) return nullptr;
  // The sound is already a member here. If it is itself the first live one, as in an empty group,
  // it gets its own values back and keeps them; otherwise it takes over the lead's.
  sound->set_time(get_time());
  sound->set_pitch(get_pitch());
  sound->set_volume(get_volume());
  if (flixel::FlxG::sound && flixel::FlxG::sound->list) flixel::FlxG::sound->list->add(sound);
  return sound;
}

void SyncedFlxSoundGroup::play(bool forceRestart, double startTime, std::optional<double> endTime) {
  eachLive([&](FlxSound* s) { s->play(forceRestart, startTime, endTime); });
}

void SyncedFlxSoundGroup::pause() {
  eachLive([](FlxSound* s) { s->pause(); });
}

void SyncedFlxSoundGroup::resume() {
  eachLive([](FlxSound* s) { s->resume(); });
}

void SyncedFlxSoundGroup::stop() {
  eachLive([](FlxSound* s) { s->stop(); });
}

void SyncedFlxSoundGroup::resync(std::optional<double> target) {
  if (!target && !firstLive()) return;
  // Read once before the loop, because the lead's own time is touched inside it. Without a target,
  // sounds at 1000 and 1040 both go to 1000.
  const double to = target.value_or(get_time());
  eachLive([&](FlxSound* s) {
    // The pause comes first because play without a forced restart leaves a sound that is already
    // playing alone. Every live sound is then told to play, even one that was paused before the
    // call.
    s->pause();
    s->set_time(to);
    s->play(false, to);
  });
}

double SyncedFlxSoundGroup::getDesyncDifference(std::optional<double> target) const {
  // Without a target the lead is measured against itself and adds 0. Against a target of 1000,
  // sounds at 980 and 1030 give 30.
  const double to = target.value_or(get_time());
  double largest = 0;
  eachLive([&](FlxSound* s) {
    double d = std::abs(s->get_time() - to);
    if (d > largest) largest = d;
  });
  return largest;
}

void SyncedFlxSoundGroup::clear() {
  // Must come before the members are let go, since eachLive could no longer reach them afterwards.
  stop();
  FlxTypedGroup::clear();
}

void SyncedFlxSoundGroup::destroy() {
  stop();
  FlxTypedGroup::destroy();
}

double SyncedFlxSoundGroup::get_time() const {
  FlxSound* s = firstLive();
  return s ? s->get_time() : 0;
}

// Returns the value asked for, not one read back from a sound.
double SyncedFlxSoundGroup::set_time(double value) {
  eachLive([&](FlxSound* s) { s->set_time(value); });
  return value;
}

double SyncedFlxSoundGroup::get_volume() const {
  FlxSound* s = firstLive();
  return s ? s->get_volume() : 1;
}

double SyncedFlxSoundGroup::set_volume(double value) {
  eachLive([&](FlxSound* s) { s->set_volume(value); });
  return value;
}

double SyncedFlxSoundGroup::get_pitch() const {
  FlxSound* s = firstLive();
  return s ? s->get_pitch() : 1;
}

double SyncedFlxSoundGroup::set_pitch(double value) {
  eachLive([&](FlxSound* s) { s->set_pitch(value); });
  return value;
}

bool SyncedFlxSoundGroup::get_playing() const {
  FlxSound* s = firstLive();
  return s && s->get_playing();
}

RUNTIME_REGISTER() {
  using G = SyncedFlxSoundGroup;
  const runtime::Dynamic none;
  runtime::ClassBuilder<G>("tempra.backend.SyncedFlxSoundGroup", "flixel.group.FlxTypedGroup")
      .constructor<>()
      .property("time", &G::get_time, &G::set_time)
      .property("volume", &G::get_volume, &G::set_volume)
      .property("pitch", &G::get_pitch, &G::set_pitch)
      .getter("playing", &G::get_playing)
      .method("add", &G::addSound)
      .method("play", &G::play, {runtime::Dynamic(false), runtime::Dynamic(0), none})
      .method("pause", &G::pause)
      .method("resume", &G::resume)
      .method("stop", &G::stop)
      .method("resync", &G::resync, {none})
      .method("getDesyncDifference", &G::getDesyncDifference, {none})
      .method("clear", &G::clear)
      .method("destroy", &G::destroy);
}

}  // namespace tempra::backend
