/*
 * Plays loaded sound data through one device channel at a time. A loader resets the sound, stores
 * its data and finishes in init(); play() and resume() then reach startSound(), which opens a
 * channel and enters it in a map from channel to sound. The device's events find their sound
 * through that map, while update() copies the channel's position back and hands over changed
 * volume, pan, loop and end settings. Whatever ends a playback goes through dropChannel(), which
 * keeps the map and `_channel` in step.
 */
#include "flixel/sound/FlxSound.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "flixel/FlxG.h"
#include "flixel/sound/FlxSoundGroup.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Channel.h"
#include "platform/audio/SoundData.h"
#include "platform/system/Clock.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Bytes.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace flixel::sound {
namespace {

using platform::audio::Channel;
using runtime::Dynamic;
using runtime::Ref;

// Which sound each live channel plays, for the device's events.
std::unordered_map<const Channel*, FlxSound*>& channelOwners() {
  // The map is built on first use and holds bare pointers on both sides, so an entry must be
  // erased before its channel or its sound goes away.
  static std::unordered_map<const Channel*, FlxSound*> owners;
  return owners;
}

void logError(const std::string& text) {
  // Without a log front end the message is dropped.
  if (FlxG::log) FlxG::log->advanced(Dynamic(text), system::debug::log::LogStyle::ERROR().get(), true);
}

void logWarning(const std::string& text) {
  if (FlxG::log) FlxG::log->advanced(Dynamic(text), system::debug::log::LogStyle::WARNING().get(), true);
}

// A stream source is a sound id or a file of the game under "assets/" or
// "content/" (the mods folder); never a URL or a path outside them.
std::string streamPath(const std::string& url) {
  // rfind with position 0 matches only at the start: "assets/a.ogg" counts as a game file, while
  // "my/assets/a.ogg" has to be a known sound id.
  bool gameFile = url.rfind("assets/", 0) == 0 || url.rfind("content/", 0) == 0;
  if (!gameFile && !SoundAsset::exists(url)) return {};
  return SoundAsset::pathOf(url);
}

// Null when no sound front end is set; calcTransformVolume() then leaves out the global factors.
system::frontEnds::SoundFrontEnd* frontEnd() { return FlxG::sound.get(); }

}  // namespace

FlxSound::FlxSound() = default;

// Takes the entry out of the owner map first, because a later event for the channel would
// otherwise lead to a deleted sound.
FlxSound::~FlxSound() {
  if (_channel) {
    channelOwners().erase(_channel.get());
    _channel->stop();
  }
}

// Sets the fields that reset() leaves alone, such as pitch, length and the focus flag, and lets
// reset() do the rest. That clears `exists` through destroy(), so a new sound ignores play() until
// a loader has run init().
void FlxSound::construct() {
  _pitch = 1;
  _volumeAdjust = 1;
  loopTime = 0;
  _time = 0;
  _length = 0;
  _resumeOnFocus = false;
  reset();
}

void FlxSound::dispatchDeviceEvents() {
  for (const auto& event : platform::audio::AudioDevice::instance().update()) {
    // The event holds the channel weakly, so one whose channel is already gone is skipped.
    auto channel = event.channel.lock();
    if (!channel) continue;
    auto owner = channelOwners().find(channel.get());
    if (owner == channelOwners().end()) continue;
    // A callback may let go of the last outside reference to the sound; this one keeps it alive
    // until the event is handled.
    Ref<FlxSound> sound(owner->second);
    // Only the playback in progress counts: an event of a channel the sound has since replaced
    // must not end the new one.
    if (sound->_channel != channel) continue;
    if (event.kind == platform::audio::ChannelEvent::Kind::Looped) {
      // The device restarted the loop without a gap; the pass still counts
      // as a completion. Held while it runs: it may stop or reload the sound,
      // which lets go of its completion.
      if (const FunctionRef callback = sound->onComplete) callback->call();
    } else {
      sound->stopped();
    }
  }
}

// Tears everything down through destroy() and then restores the defaults. Leaving the group is
// part of that, so a sound that is loaded again has to be added to its group again. Pitch and
// length are not touched here; init() sets them.
void FlxSound::reset() {
  destroy();
  x = y = 0;
  _time = 0;
  _paused = false;
  _volume = 1;
  _volumeAdjust = 1;
  looped = false;
  loopTime = 0;
  endTime = 0.0;
  _target = nullptr;
  _radius = 0;
  _proximityPan = false;
  visible = false;
  amplitude = amplitudeLeft = amplitudeRight = 0;
  autoDestroy = false;
  // destroy() emptied the transform, and set_pan() and updateTransform() do nothing without one.
  if (!_transform) _transform = Transform();
  _transform->pan = 0;
}

void FlxSound::destroy() {
  // The group goes first, while the transform still exists, since remove() calls back into
  // updateTransform().
  if (FlxSoundGroup* g = group.get()) g->remove(this);
  _transform.reset();
  exists = false;
  active = false;
  _target = nullptr;
  name.reset();
  artist.reset();
  dropChannel();
  _sound.reset();
  onComplete = nullptr;
  // A fade must not follow a sound into its next use.
  cancelFade();
  FlxBasic::destroy();
}

// Stops and rewinds but keeps the loaded data, the group and the settings, unlike destroy().
void FlxSound::kill() {
  FlxBasic::kill();
  cleanup(false, true);
}

// The elapsed time is ignored because the channel reports its own position. Order matters: the
// distance factor feeds the transform's volume, and the amplitudes are divided by that volume.
// With no channel nothing is refreshed, distance included.
void FlxSound::update(double) {
  if (!_channel) return;
  _time = _channel->time();
  updateProximity();
  updateTransform();
  updateAmplitudes();
  // Loop settings are plain fields: hand changes to the device.
  if (_channel->looped() != looped || _channel->loopStart() != loopTime) _channel->setLooping(looped, loopTime);
  if (_channel->endTime() != endTime) _channel->setEndTime(endTime);
  // Comes last because stopped() may drop the channel or reset the whole sound. It also drops the
  // channel's map entry, so the device's own end event for the same playback is not counted a
  // second time.
  if (endTime && _time >= *endTime) stopped();
}

// Volume falls in a straight line with distance: with a radius of 200 and the target 50 away the
// ratio is 0.25 and the multiplier 0.75; from 200 on it is 0. Without a target the multiplier is
// 1.
void FlxSound::updateProximity() {
  double multiplier = 1;
  if (_target) {
    Dynamic target(_target.get());
    double tx = runtime::Reflect::getProperty(target, runtime::Symbol("x")).asFloat();
    double ty = runtime::Reflect::getProperty(target, runtime::Symbol("y")).asFloat();
    double d = std::hypot(tx - x, ty - y);
    // A radius of 0 is a point source: silent anywhere but on the spot.
    double ratio = _radius > 0 ? d / _radius : (d > 0 ? 1.0 : 0.0);
    multiplier = 1 - std::min(1.0, std::max(0.0, ratio));
    if (_proximityPan && _transform) {
      // A source to the right of the target pans right: 50 to the right with a radius of 200 gives
      // 0.25. Only the horizontal offset counts.
      double pan = _radius > 0 ? (x - tx) / _radius : (x > tx ? 1.0 : x < tx ? -1.0 : 0.0);
      _transform->pan = std::clamp(pan, -1.0, 1.0);
    }
  }
  // Only stored here; it reaches the device with the next updateTransform().
  _volumeAdjust = multiplier;
}

// Divides the volume back out, so the amplitudes describe the sound itself and not how loud it is
// set: a peak of 0.3 at volume 0.5 reads 0.6. A volume of 0 would divide by zero and reads as
// silence. Needs a channel, which update() has checked.
void FlxSound::updateAmplitudes() {
  double volume = transformVolume();
  if (volume > 0) {
    auto peaks = _channel->peaks();
    amplitudeLeft = peaks.left / volume;
    amplitudeRight = peaks.right / volume;
    amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
  } else {
    amplitude = amplitudeLeft = amplitudeRight = 0;
  }
}

// Null leaves the sound as it was, without a reset. A failed lookup is logged and still ends in
// init(), so the caller gets a sound that exists but has no data, and play() starts nothing.
FlxSound* FlxSound::loadEmbedded(const Dynamic& embeddedSound, bool looped, bool autoDestroy, FunctionRef onComplete) {
  if (embeddedSound.isNull()) return this;
  reset();
  Dynamic source = embeddedSound;
  // A class is replaced by a new instance of it, which the checks below then treat like a passed
  // object.
  if (const runtime::ClassInfo* cls = source.asClass()) source = Dynamic(cls->create());
  if (auto* asset = source.as<SoundAsset>()) {
    _sound = asset->data;
  } else if (source.isString()) {
    const std::string& id = source.stringRef();
    if (!SoundAsset::exists(id)) {
      logError("Could not find a Sound asset with an ID of '" + id + "'.");
    } else {
      try {
        _sound = SoundAsset::get(id)->data;
      } catch (const runtime::Error& e) {
        logError(e.what());
      }
    }
  }
  return init(looped, autoDestroy, std::move(onComplete));
}

// `data` is taken by value, so even this sound's own data() survives the reset, which clears
// `_sound`.
FlxSound* FlxSound::loadData(Data data, bool looped, bool autoDestroy, FunctionRef onComplete) {
  reset();
  _sound = std::move(data);
  return init(looped, autoDestroy, std::move(onComplete));
}

// A refused source or a failed load is logged, not thrown, and init() still runs. `onLoad` is
// called only when there is data, and after init(), so it can already play the sound.
FlxSound* FlxSound::loadStream(const std::string& url, bool looped, bool autoDestroy, FunctionRef onComplete,
                               FunctionRef onLoad) {
  reset();
  std::string path = streamPath(url);
  if (path.empty()) {
    logWarning("FlxSound.loadStream: unsupported source '" + url +
               "' (only sound ids and files under assets/ or content/ stream)");
  } else {
    try {
      _sound = platform::audio::SoundData::load(path);
      takeTags();
    } catch (const runtime::Error& e) {
      logError(e.what());
    }
  }
  init(looped, autoDestroy, std::move(onComplete));
  // Files load at once, so "complete" is now.
  if (_sound && onLoad) onLoad->call();
  return this;
}

// Copies the bytes into a buffer of its own, so later writes to the array do not reach the sound.
// Null or an object of another type leaves it without data.
FlxSound* FlxSound::loadByteArray(runtime::Object* bytes, bool looped, bool autoDestroy, FunctionRef onComplete) {
  reset();
  if (auto* data = dynamic_cast<runtime::Bytes*>(bytes)) {
    try {
      _sound = platform::audio::SoundData::fromBytes(std::make_shared<const std::vector<uint8_t>>(data->data),
                                                     "byte array");
      takeTags();
    } catch (const runtime::Error& e) {
      logError(e.what());
    }
  }
  return init(looped, autoDestroy, std::move(onComplete));
}

// A tag missing from the data leaves its field empty, since reset() cleared both beforehand.
void FlxSound::takeTags() {
  if (!_sound) return;
  if (!_sound->title().empty()) name = _sound->title();
  if (!_sound->artist().empty()) artist = _sound->artist();
}

// Last step of each loader; expects a reset sound, so no channel is open yet. Setting `exists` is
// what lets play() through.
FlxSound* FlxSound::init(bool looped, bool autoDestroy, FunctionRef onComplete) {
  this->looped = looped;
  this->autoDestroy = autoDestroy;
  updateTransform();
  exists = true;
  this->onComplete = std::move(onComplete);
  // Each load returns the pitch to 1, so a different pitch has to be set after loading.
  set_pitch(1);
  _length = _sound ? _sound->length() : 0;
  // Holds until play(), which replaces it with its own argument.
  endTime = _length;
  return this;
}

// A paused sound continues from where it stopped and ignores `startTime`; `forceRestart` clears
// the pause first. Paused at 3000, play(false, 500) goes on from 3000 and play(true, 500) starts
// at 500. A sound already playing is left alone, its end time included.
FlxSound* FlxSound::play(bool forceRestart, double startTime, std::optional<double> endTime) {
  if (!exists) return this;
  if (forceRestart) {
    cleanup(false, true);
  } else if (get_playing()) {
    return this;
  }
  if (_paused) {
    resume();
  } else {
    startSound(startTime);
  }
  // startSound() still used the previous end time, so the new one is handed to the channel
  // afterwards. An empty value sets no end time.
  this->endTime = endTime;
  if (_channel) _channel->setEndTime(endTime);
  return this;
}

// Acts only on a paused sound; startSound() clears the flag, so a second call does nothing.
FlxSound* FlxSound::resume() {
  if (_paused) startSound(_time);
  return this;
}

// The channel is closed rather than suspended, so its position has to be read before cleanup()
// drops it. A sound that is not playing does not become paused, and resume() will not start it.
FlxSound* FlxSound::pause() {
  if (!_channel) return this;
  _time = _channel->time();
  _paused = true;
  cleanup(false, false);
  return this;
}

// With `autoDestroy` set this resets the sound, which then needs loading again before it can play.
FlxSound* FlxSound::stop() {
  cleanup(autoDestroy, true);
  return this;
}

// Takes volume and pan from the stored transform, so updateTransform() must have run since the
// last change to them. Without data it returns before touching position or pause state.
void FlxSound::startSound(double startTime) {
  if (!_sound) return;
  _time = startTime;
  _paused = false;
  Channel::Settings settings;
  settings.gain = transformVolume();
  settings.pan = get_pan();
  settings.pitch = _pitch;
  settings.looped = looped;
  settings.loopStartMs = loopTime;
  settings.endTimeMs = endTime;
  // The old channel goes first, so a sound has at most one entry in the owner map.
  dropChannel();
  _channel = Channel::play(_sound, _time, settings);
  if (_channel) {
    channelOwners()[_channel.get()] = this;
    set_pitch(_pitch);
    active = true;
  } else {
    // The device gave no channel: with `exists` cleared, later play() calls return at once.
    exists = false;
    active = false;
  }
}

// Ends a pass at its end time or on the device's end event. `looped` is read after the callback,
// so a callback that clears it ends the sound, and one that destroys the sound is caught by the
// `exists` test. A loop restarts at `loopTime`, not at 0.
void FlxSound::stopped() {
  Ref<FlxSound> keep(this);
  if (const FunctionRef callback = onComplete) callback->call();
  if (looped) {
    cleanup(false, true);
    if (exists && !_channel) startSound(loopTime);
  } else {
    cleanup(autoDestroy, true);
  }
}

// `destroySound` means a full reset, whatever `resetPosition` says. Without it the data stays, and
// keeping the position also keeps the pause flag for resume().
void FlxSound::cleanup(bool destroySound, bool resetPosition) {
  if (destroySound) {
    reset();
    return;
  }
  dropChannel();
  active = false;
  if (resetPosition) {
    _time = 0;
    _paused = false;
  }
}

// Erasing the owner first means an event still to come for this channel finds no sound, so
// stopping by hand does not fire `onComplete`.
void FlxSound::dropChannel() {
  if (!_channel) return;
  channelOwners().erase(_channel.get());
  _channel->stop();
  _channel.reset();
}

void FlxSound::cancelFade() {
  if (!fadeTween) return;
  fadeTween->cancel();
  fadeTween = nullptr;
}

// Starts the sound if it has no channel. The earlier fade is cancelled because two tweens would
// both write the volume. This `onComplete` belongs to the tween and leaves the sound's own
// callback alone.
FlxSound* FlxSound::fadeIn(double duration, double from, double to, FunctionRef onComplete) {
  if (!_channel) play();
  cancelFade();
  auto options = runtime::makeAnon({{"onComplete", Dynamic(onComplete)}});
  fadeTween = tweens::FlxTween::num(from, to, duration, Dynamic(options), runtime::bindMethod(this, &FlxSound::volumeTween));
  return this;
}

// Starts from the sound's current own volume. Reaching `to` does not stop playback: at 0 the sound
// runs on silently unless the callback stops it.
FlxSound* FlxSound::fadeOut(double duration, double to, FunctionRef onComplete) {
  cancelFade();
  auto options = runtime::makeAnon({{"onComplete", Dynamic(onComplete)}});
  fadeTween =
      tweens::FlxTween::num(_volume, to, duration, Dynamic(options), runtime::bindMethod(this, &FlxSound::volumeTween));
  return this;
}

// Only stores the settings; they take effect in the next update() with an open channel. The target
// is held by a strong reference until the sound is reset or destroyed.
FlxSound* FlxSound::proximity(double x, double y, runtime::Object* target, double radius, bool pan) {
  this->x = x;
  this->y = y;
  _target = target;
  _radius = radius;
  _proximityPan = pan;
  return this;
}

void FlxSound::setPosition(double x, double y) {
  this->x = x;
  this->y = y;
}

// With group 0.5, own volume 0.8, distance 0.5 and global 0.5 the curve gets 0.1. A global mute
// returns before the curve, so no curve can make a muted sound audible.
double FlxSound::calcTransformVolume() const {
  FlxSoundGroup* g = group.get();
  double v = (g ? g->getVolume() : 1) * _volume * _volumeAdjust;
  auto* sound = frontEnd();
  if (!sound) return v;
  v *= sound->volume;
  if (sound->muted) return 0;
  const Dynamic curveArg(v);
  return sound->applySoundCurve ? sound->applySoundCurve->call(runtime::Args(&curveArg, 1)).asFloat() : v;
}

// Must run after any factor of the volume changes. Without a channel the result is kept for
// startSound() to use; after destroy() there is no transform and nothing happens.
void FlxSound::updateTransform() {
  if (!_transform) return;
  _transform->volume = calcTransformVolume();
  if (_channel) {
    _channel->setGain(_transform->volume);
    _channel->setPan(_transform->pan);
  }
}

// A sound that was already paused is not marked, so regaining focus leaves it paused. An idle one
// is marked, but pause() does nothing to it and neither does the later resume().
void FlxSound::onFocusLost() {
  _resumeOnFocus = !_paused;
  pause();
}

void FlxSound::onFocus() {
  if (!_resumeOnFocus) return;
  _resumeOnFocus = false;
  resume();
}

// Asks the channel itself, so it is finer than get_time(), which moves only when update() runs.
double FlxSound::timeAt(int64_t instantNs) const { return _channel ? _channel->timeAt(instantNs) : _time; }

// Returns the value it was given, not the one kept: 1.5 stores 1 and returns 1.5. NaN fails each
// comparison in the clamp, so it is turned into 0 separately.
double FlxSound::set_volume(double value) {
  _volume = std::clamp(value, 0.0, 1.0);
  if (std::isnan(value)) _volume = 0;
  updateTransform();
  return value;
}

double FlxSound::set_pitch(double value) {
  if (_channel) _channel->setPitch(value);
  return _pitch = value;
}

double FlxSound::get_pan() const { return _transform ? _transform->pan : 0; }

// While a proximity target with panning is set, the next update() overwrites this value.
double FlxSound::set_pan(double value) {
  if (_transform) _transform->pan = value;
  updateTransform();
  return value;
}

// Seeking during playback opens a new channel at the new position, with the end time kept. On a
// paused sound only the position changes, and resume() starts there.
double FlxSound::set_time(double value) {
  if (_channel) {
    cleanup(false, true);
    startSound(value);
  }
  return _time = value;
}

FlxSoundGroup* FlxSound::get_group() const { return group.get(); }

// The group's add and remove write the `group` field, so the member list and the field change
// together.
FlxSoundGroup* FlxSound::set_group(FlxSoundGroup* value) {
  if (value) {
    value->add(this);
  } else if (FlxSoundGroup* current = group.get()) {
    current->remove(this);
  }
  return value;
}

std::string FlxSound::toString() const {
  using util::LabelValuePair;
  return util::FlxStringUtil::getDebugString({LabelValuePair::weak("playing", Dynamic(get_playing())),
                                              LabelValuePair::weak("time", Dynamic(_time)),
                                              LabelValuePair::weak("length", Dynamic(_length)),
                                              LabelValuePair::weak("volume", Dynamic(_volume))});
}

RUNTIME_REGISTER() {
  using T = FlxSound;
  // Default lists line up with the last parameters: the single true for proximity fills only
  // `pan`. loadData() and dispatchDeviceEvents() are not among the names registered here.
  runtime::ClassBuilder<T>("flixel.sound.FlxSound", "flixel.FlxBasic")
      .constructor<>()
      .field("x", &T::x)
      .field("y", &T::y)
      .field("persist", &T::persist)
      .getter("name", &T::get_name)
      .getter("artist", &T::get_artist)
      .field("amplitude", &T::amplitude)
      .field("amplitudeLeft", &T::amplitudeLeft)
      .field("amplitudeRight", &T::amplitudeRight)
      .field("autoDestroy", &T::autoDestroy)
      .field("onComplete", &T::onComplete)
      .property("pan", &T::get_pan, &T::set_pan)
      .getter("playing", &T::get_playing)
      .property("volume", &T::get_volume, &T::set_volume)
      .property("pitch", &T::get_pitch, &T::set_pitch)
      .property("time", &T::get_time, &T::set_time)
      .getter("length", &T::get_length)
      .property("group", &T::get_group, &T::set_group)
      .field("looped", &T::looped)
      .field("loopTime", &T::loopTime)
      .field("endTime", &T::endTime)
      .field("fadeTween", &T::fadeTween)
      .method("loadEmbedded", &T::loadEmbedded, {false, false, Dynamic()})
      .method("loadStream", &T::loadStream, {false, false, Dynamic(), Dynamic()})
      .method("loadByteArray", &T::loadByteArray, {false, false, Dynamic()})
      .method("play", &T::play, {false, 0, Dynamic()})
      .method("resume", &T::resume)
      .method("pause", &T::pause)
      .method("stop", &T::stop)
      .method("fadeIn", &T::fadeIn, {1, 0, 1, Dynamic()})
      .method("fadeOut", &T::fadeOut, {1, 0, Dynamic()})
      .method("proximity", &T::proximity, {true})
      .method("setPosition", &T::setPosition, {0, 0})
      .method("getActualVolume", &T::getActualVolume)
      .method("updateTransform", &T::updateTransform)
      .method("calcTransformVolume", &T::calcTransformVolume)
      .method("volumeTween", &T::volumeTween)
      .method("reset", &T::reset)
      .method("onFocusLost", &T::onFocusLost)
      .method("onFocus", &T::onFocus)
      .method("toString", &T::toString)
      .method("get_playing", &T::get_playing)
      .method("set_volume", &T::set_volume)
      .method("set_pitch", &T::set_pitch)
      .method("set_pan", &T::set_pan)
      .method("set_time", &T::set_time)
      .method("set_group", &T::set_group);
}

}  // namespace flixel::sound
