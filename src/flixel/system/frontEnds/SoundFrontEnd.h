#pragma once
// The engine's sound service, reached as `FlxG.sound`: the background
// music, the pool of effect sounds, the default music and effect groups,
// the global volume and mute with their keys and change signal, and the
// volume tray hook. Pausing, resuming and focus reach every sound it knows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/util/FlxSignal.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace flixel::group {
class FlxTypedGroup;
}
namespace flixel::input {
class FlxKeyManager;
}
namespace flixel::sound {
class FlxSound;
class FlxSoundGroup;
class SoundAsset;
}  // namespace flixel::sound
namespace flixel::system::ui {
class FlxSoundTray;
}
namespace flixel::util {
class FlxSave;
}

namespace flixel::system::frontEnds {

class SoundFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(SoundFrontEnd)
 public:
  using FunctionRef = runtime::Ref<runtime::Function>;
  using FlxSound = sound::FlxSound;
  using FlxSoundGroup = sound::FlxSoundGroup;

  // The engine's default key codes: PLUS, NUMPADPLUS; MINUS, NUMPADMINUS;
  // ZERO, NUMPADZERO.
  static const std::vector<int32_t> kDefaultVolumeUpKeys;
  static const std::vector<int32_t> kDefaultVolumeDownKeys;
  static const std::vector<int32_t> kDefaultMuteKeys;

  SoundFrontEnd();
  ~SoundFrontEnd() override;
  void construct();

  void playMusic(const runtime::Dynamic& music, double volume = 1, bool looped = true,
                 FlxSoundGroup* group = nullptr);
  FlxSound* load(const runtime::Dynamic& embeddedSound = {}, double volume = 1, bool looped = false,
                 FlxSoundGroup* group = nullptr, bool autoDestroy = false, bool autoPlay = false,
                 const std::string& url = {}, FunctionRef onComplete = nullptr, FunctionRef onLoad = nullptr);
  // Never null: an unknown id or unusable file gives a silent sound.
  FlxSound* play(const runtime::Dynamic& embeddedSound, double volume = 1, bool looped = false,
                 FlxSoundGroup* group = nullptr, bool autoDestroy = true, FunctionRef onComplete = nullptr);
  FlxSound* stream(const std::string& url, double volume = 1, bool looped = false, FlxSoundGroup* group = nullptr,
                   bool autoDestroy = true, FunctionRef onComplete = nullptr, FunctionRef onLoad = nullptr);
  // Null (with the error logged) for an unknown id or an unusable file.
  runtime::Ref<sound::SoundAsset> cache(const std::string& embeddedSound);
  void cacheAll();
  void pause();
  void resume();
  void destroy(bool forceDestroy = false);
  void toggleMuted();
  void changeVolume(double amount);
  void showSoundTray(bool up = false);
  void loadSavedPrefs();
  void onFocusLost();
  void onFocus();
  void update(double elapsed);
  // The volume keys against `keys` (null: none pressed); `typing` holds
  // them back while a text field takes the keys. `update` calls it.
  void updateVolumeKeys(const input::FlxKeyManager* keys, bool typing);
  // The volume and mute saved in `save`, when it is bound.
  void loadSavedPrefsFrom(util::FlxSave* save);

  ui::FlxSoundTray* get_soundTray() const;
  // The game object hands over its volume tray once it has made it.
  void attachSoundTray(ui::FlxSoundTray* tray);
  runtime::Ref<util::FlxBaseSignal> get_onVolumeChange() const { return onVolumeChange.signal(); }
  double get_volume() const { return volume; }
  double set_volume(double value);

  runtime::Ref<FlxSound> music;
  bool muted = false;
  FunctionRef volumeHandler;
  util::FlxTypedSignal<void(double)> onVolumeChange;
  std::vector<int32_t> volumeUpKeys;
  std::vector<int32_t> volumeDownKeys;
  std::vector<int32_t> muteKeys;
  bool soundTrayEnabled = true;
  runtime::Ref<FlxSoundGroup> defaultMusicGroup;
  runtime::Ref<FlxSoundGroup> defaultSoundGroup;
  runtime::Ref<group::FlxTypedGroup> list;
  double volume = 1;
  FunctionRef applySoundCurve;
  FunctionRef reverseSoundCurve;

 private:
  FlxSound* loadHelper(FlxSound* sound, double volume, FlxSoundGroup* group, bool autoPlay = false);
  FlxSound* recycleSound();
  void announceVolume();
  double effectiveVolume() const { return muted ? 0 : volume; }
  template <class F>
  void forEachListed(F fn);

  runtime::WeakRef<ui::FlxSoundTray> _soundTray;
};

}  // namespace flixel::system::frontEnds
