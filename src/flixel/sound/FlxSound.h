#pragma once
// One playable sound: loaded data, the channel of the playback in progress,
// its own volume, pan, pitch, position, looping and end time, a fade, an
// optional place in the world for distance-based volume and pan, and the
// group whose volume it shares. The volume the device gets is
// group x own x distance x global, 0 while muted, through the front end's
// sound curve.
//
// Loops and end times run on the device (gapless); the device's loop and end
// events reach the sound through `dispatchDeviceEvents`, once per step.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "flixel/FlxBasic.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace platform::audio {
class Channel;
class SoundData;
}  // namespace platform::audio

namespace flixel::tweens {
class FlxTween;
}

namespace flixel::sound {

class FlxSoundGroup;

class FlxSound : public FlxBasic {
  RUNTIME_OBJECT(FlxSound)
 public:
  using Data = std::shared_ptr<const platform::audio::SoundData>;
  using FunctionRef = runtime::Ref<runtime::Function>;

  FlxSound();
  ~FlxSound() override;
  void construct();

  // Routes the device's loop and end events to their sounds. The sound
  // front end calls it at the start of each update.
  static void dispatchDeviceEvents();

  std::string toString() const override;
  void destroy() override;
  void kill() override;
  void update(double elapsed) override;

  // `embeddedSound`: loaded data (a SoundAsset), a class of one, or an asset id.
  FlxSound* loadEmbedded(const runtime::Dynamic& embeddedSound, bool looped = false, bool autoDestroy = false,
                         FunctionRef onComplete = nullptr);
  // Only asset ids and game files under "assets/" or "content/" stream.
  FlxSound* loadStream(const std::string& url, bool looped = false, bool autoDestroy = false,
                       FunctionRef onComplete = nullptr, FunctionRef onLoad = nullptr);
  FlxSound* loadByteArray(runtime::Object* bytes, bool looped = false, bool autoDestroy = false,
                          FunctionRef onComplete = nullptr);
  // Resets and takes `data` (null: the sound then exists but stays silent).
  FlxSound* loadData(Data data, bool looped = false, bool autoDestroy = false, FunctionRef onComplete = nullptr);

  FlxSound* play(bool forceRestart = false, double startTime = 0, std::optional<double> endTime = std::nullopt);
  FlxSound* resume();
  FlxSound* pause();
  FlxSound* stop();
  FlxSound* fadeIn(double duration = 1, double from = 0, double to = 1, FunctionRef onComplete = nullptr);
  FlxSound* fadeOut(double duration = 1, double to = 0, FunctionRef onComplete = nullptr);
  // `target` is any object with `x` and `y` (the listener).
  FlxSound* proximity(double x, double y, runtime::Object* target, double radius, bool pan = true);
  void setPosition(double x = 0, double y = 0);
  double getActualVolume() const { return _volume * _volumeAdjust; }
  void updateTransform();
  double calcTransformVolume() const;
  void volumeTween(double value) { set_volume(value); }
  void reset();
  void onFocusLost();
  void onFocus();

  // The position at a monotonic instant (platform clock nanoseconds), e.g.
  // a key event's stamp; `time` when no channel plays.
  double timeAt(int64_t instantNs) const;

  bool get_playing() const { return _channel != nullptr; }
  std::optional<std::string> get_name() const { return name; }
  std::optional<std::string> get_artist() const { return artist; }
  double get_volume() const { return _volume; }
  double set_volume(double value);
  double get_pitch() const { return _pitch; }
  double set_pitch(double value);
  double get_pan() const;
  double set_pan(double value);
  double get_time() const { return _time; }
  double set_time(double value);
  double get_length() const { return _length; }
  FlxSoundGroup* get_group() const;
  FlxSoundGroup* set_group(FlxSoundGroup* value);
  // The transform's volume (what the device was last given).
  double transformVolume() const { return _transform ? _transform->volume : 0; }
  bool get_paused() const { return _paused; }
  const Data& data() const { return _sound; }

  double x = 0;
  double y = 0;
  bool persist = false;
  std::optional<std::string> name;
  std::optional<std::string> artist;
  double amplitude = 0;
  double amplitudeLeft = 0;
  double amplitudeRight = 0;
  bool autoDestroy = false;
  FunctionRef onComplete;
  bool looped = false;
  double loopTime = 0;
  std::optional<double> endTime = 0.0;
  runtime::Ref<tweens::FlxTween> fadeTween;
  // Written only by the group's add and remove.
  runtime::WeakRef<FlxSoundGroup> group;

 private:
  struct Transform {
    double volume = 1;
    double pan = 0;
  };

  FlxSound* init(bool looped, bool autoDestroy, FunctionRef onComplete);
  void startSound(double startTime);
  void stopped();
  void cleanup(bool destroySound, bool resetPosition = true);
  void dropChannel();
  void takeTags();
  void cancelFade();
  void updateProximity();
  void updateAmplitudes();

  Data _sound;
  std::shared_ptr<platform::audio::Channel> _channel;
  std::optional<Transform> _transform = Transform();
  bool _paused = false;
  double _volume = 1;
  double _time = 0;
  double _length = 0;
  double _pitch = 1;
  double _volumeAdjust = 1;
  runtime::Ref<runtime::Object> _target;
  double _radius = 0;
  bool _proximityPan = false;
  bool _resumeOnFocus = false;
};

}  // namespace flixel::sound
