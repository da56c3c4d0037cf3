#pragma once
// A group of sounds that play, pause, seek and change speed as one: every
// operation reaches each live member (existing and alive), and the group's
// time, volume, pitch and playing state are its first live member's.

#include <optional>

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"

namespace tempra::backend {

class SyncedFlxSoundGroup : public flixel::group::FlxTypedGroup {
  RUNTIME_OBJECT(SyncedFlxSoundGroup)
 public:
  using FlxSound = flixel::sound::FlxSound;

  void construct();

  // Also gives the sound the group's time, pitch and volume and registers
  // it with the sound front end; null when nothing was added.
  flixel::FlxBasic* add(flixel::FlxBasic* object) override;
  FlxSound* addSound(FlxSound* sound) { return static_cast<FlxSound*>(add(sound)); }

  void play(bool forceRestart = false, double startTime = 0, std::optional<double> endTime = std::nullopt);
  void pause();
  void resume();
  void stop();
  // Without a target and without a live member there is nothing to meet,
  // so nothing happens.
  void resync(std::optional<double> target = std::nullopt);
  // The largest distance of a live member's time from the target; 0 when
  // there is no live member.
  double getDesyncDifference(std::optional<double> target = std::nullopt) const;
  void clear() override;
  void destroy() override;

  double get_time() const;
  double set_time(double value);
  double get_volume() const;
  double set_volume(double value);
  double get_pitch() const;
  double set_pitch(double value);
  bool get_playing() const;

 protected:
  FlxSound* firstLive() const;
  template <class F>
  void eachLive(F&& f) const {
    for (const Member& m : members)
      if (m && m->exists && m->alive)
        if (auto* sound = dynamic_cast<FlxSound*>(m.get())) f(sound);
  }
};

}  // namespace tempra::backend
