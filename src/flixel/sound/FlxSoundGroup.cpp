/*
 * Keeps a list of sounds and spreads a shared volume and mute over them. Changing either makes
 * each member recompute its own transform, which reads the factor back through getVolume(), so the
 * group does not deal with the device itself. Joining and leaving refresh the sound in the same
 * way.
 */
#include "flixel/sound/FlxSoundGroup.h"

#include <algorithm>

#include "flixel/sound/FlxSound.h"
#include "runtime/Bind.h"

namespace flixel::sound {

void FlxSoundGroup::construct(double volume) { set_volume(volume); }

bool FlxSoundGroup::add(FlxSound* sound) {
  if (!sound) return false;
  if (std::find(sounds.begin(), sounds.end(), runtime::Ref<FlxSound>(sound)) != sounds.end()) return false;
  // Taken out of its old group directly: that group's transform update would
  // only be overwritten below.
  runtime::Ref<FlxSound> keep(sound);
  if (FlxSoundGroup* old = sound->group.get()) {
    auto it = std::find(old->sounds.begin(), old->sounds.end(), keep);
    if (it != old->sounds.end()) old->sounds.erase(it);
  }
  sounds.push_back(keep);
  // Set before the refresh below, which reads the volume through this field.
  sound->group = this;
  sound->updateTransform();
  return true;
}

bool FlxSoundGroup::remove(FlxSound* sound) {
  auto it = std::find(sounds.begin(), sounds.end(), runtime::Ref<FlxSound>(sound));
  if (it == sounds.end()) return false;
  // The list may hold the last reference, and the sound is still needed after the erase.
  runtime::Ref<FlxSound> keep(sound);
  sound->group = nullptr;
  sounds.erase(it);
  sound->updateTransform();
  return true;
}

void FlxSoundGroup::pause() {
  auto members = sounds;
  // `sounds` is open to scripts, which may leave null in it.
  for (auto& sound : members)
    if (sound) sound->pause();
}

void FlxSoundGroup::resume() {
  // Starts each paused member, also one that was paused on its own before the group was.
  auto members = sounds;
  for (auto& sound : members)
    if (sound) sound->resume();
}

double FlxSoundGroup::set_volume(double value) {
  volume = value;
  updateMembers();
  return volume;
}

bool FlxSoundGroup::set_muted(bool value) {
  muted = value;
  updateMembers();
  return muted;
}

void FlxSoundGroup::updateMembers() {
  // Recomputing a volume can call the front end's sound curve; going over a copy keeps the loop
  // valid if `sounds` changes meanwhile.
  auto members = sounds;
  for (auto& sound : members)
    if (sound) sound->updateTransform();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxSoundGroup>("flixel.sound.FlxSoundGroup")
      .constructor<double>({1.0})
      .field("sounds", &FlxSoundGroup::sounds)
      .property("volume", &FlxSoundGroup::get_volume, &FlxSoundGroup::set_volume)
      .property("muted", &FlxSoundGroup::get_muted, &FlxSoundGroup::set_muted)
      .method("add", &FlxSoundGroup::add)
      .method("remove", &FlxSoundGroup::remove)
      .method("pause", &FlxSoundGroup::pause)
      .method("resume", &FlxSoundGroup::resume)
      .method("getVolume", &FlxSoundGroup::getVolume)
      .method("set_volume", &FlxSoundGroup::set_volume)
      .method("set_muted", &FlxSoundGroup::set_muted);
}

}  // namespace flixel::sound
