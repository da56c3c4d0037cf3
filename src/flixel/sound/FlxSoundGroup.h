#pragma once
// A set of sounds sharing a volume factor and a mute switch (all music, all
// effects). Only `add` and `remove` write a member's `group`, so a sound is
// in at most one group.

#include <vector>

#include "runtime/Object.h"

namespace flixel::sound {

class FlxSound;

class FlxSoundGroup : public runtime::Object {
  RUNTIME_OBJECT(FlxSoundGroup)
 public:
  void construct(double volume = 1);

  bool add(FlxSound* sound);
  bool remove(FlxSound* sound);
  void pause();
  void resume();
  // 0 while muted.
  double getVolume() const { return muted ? 0 : volume; }

  double get_volume() const { return volume; }
  double set_volume(double value);
  bool get_muted() const { return muted; }
  bool set_muted(bool value);

  std::vector<runtime::Ref<FlxSound>> sounds;
  double volume = 1;
  bool muted = false;

 private:
  void updateMembers();
};

}  // namespace flixel::sound
