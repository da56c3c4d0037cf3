/*
 * Plays music through one dedicated sound and effects through a pool, `list`, whose finished
 * sounds are reused. `load`, `play` and `stream` take a sound from `recycleSound`, give it a
 * source, and let `loadHelper` set its volume and group. Volume changes go through
 * `announceVolume`, which reports 0 while muted. `update` drives device events, the music, the
 * pool and the volume keys in each step, and the pause, resume, focus and destroy calls treat the
 * music apart from the pool.
 */
#include "flixel/system/frontEnds/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/FlxKeyManager.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/FlxSoundGroup.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/ui/FlxSoundTray.h"
#include "flixel/text/FlxInputText.h"
#include "flixel/text/FlxInputTextManager.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::system::frontEnds {
namespace {

using runtime::Dynamic;
using runtime::Ref;
using sound::FlxSound;
using sound::FlxSoundGroup;
using sound::SoundAsset;

// Returns its first argument as a float, or 0 when called without one, so the default curves leave
// a volume unchanged.
Ref<runtime::Function> identityCurve() {
  return runtime::makeFunction([](runtime::Args args) { return Dynamic(args.size() > 0 ? args[0].asFloat() : 0.0); });
}

// Does nothing while `FlxG::log` is null, so sound calls can be made before the log is there.
void log(const std::string& text, const Ref<debug::log::LogStyle>& style) {
  if (FlxG::log) FlxG::log->advanced(Dynamic(text), style.get(), true);
}

}  // namespace

const std::vector<int32_t> SoundFrontEnd::kDefaultVolumeUpKeys = {187, 107};
const std::vector<int32_t> SoundFrontEnd::kDefaultVolumeDownKeys = {189, 109};
const std::vector<int32_t> SoundFrontEnd::kDefaultMuteKeys = {48, 96};

// Constructor and destructor are defined here, where the classes that the header only
// forward-declares are complete.
SoundFrontEnd::SoundFrontEnd() = default;
SoundFrontEnd::~SoundFrontEnd() = default;

void SoundFrontEnd::construct() {
  applySoundCurve = identityCurve();
  reverseSoundCurve = identityCurve();
  // Assigned directly, so setting the default announces nothing.
  volume = 1;
  list = runtime::make<group::FlxTypedGroup>(0);
  defaultSoundGroup = runtime::make<FlxSoundGroup>(1.0);
  defaultMusicGroup = runtime::make<FlxSoundGroup>(1.0);
  soundTrayEnabled = true;
  muteKeys = kDefaultMuteKeys;
  volumeDownKeys = kDefaultVolumeDownKeys;
  volumeUpKeys = kDefaultVolumeUpKeys;
  muted = false;
  // Comes last, so that preferences are applied over the defaults rather than overwritten by them.
  loadSavedPrefs();
}

// Only a weak reference is kept: the tray's lifetime is its owner's affair, and `showSoundTray`
// copes with its absence.
void SoundFrontEnd::attachSoundTray(ui::FlxSoundTray* tray) { _soundTray = tray; }

ui::FlxSoundTray* SoundFrontEnd::get_soundTray() const { return _soundTray.get(); }

// Not the group's own recycling: once a script gives the list a size limit,
// that hands out its members in turn, playing or not, sounds or not, and
// empty slots as null. The pool takes only a sound that no longer exists,
// else a new one it holds, so the sound returned lives at least as long as
// its place in the list.
FlxSound* SoundFrontEnd::recycleSound() {
  if (!list) list = runtime::make<group::FlxTypedGroup>(0);
  for (const auto& member : list->members) {
    auto* sound = dynamic_cast<FlxSound*>(member.get());
    if (!sound || sound->exists) continue;
    sound->revive();
    return sound;
  }
  const Ref<FlxSound> made = runtime::make<FlxSound>();
  // The pool has no size limit; a full list would refuse the new sound.
  if (list->maxSize > 0) list->set_maxSize(0);
  list->add(made.get());
  return made.get();
}

// The last step shared by `load` and `play`. Volume and group are set before `play`, so playback
// starts with both in place.
FlxSound* SoundFrontEnd::loadHelper(FlxSound* sound, double volume, FlxSoundGroup* group, bool autoPlay) {
  // The default groups are open to scripts, which may set them to null.
  if (!defaultSoundGroup) defaultSoundGroup = runtime::make<FlxSoundGroup>(1.0);
  FlxSoundGroup* target = group ? group : defaultSoundGroup.get();
  sound->set_volume(volume);
  target->add(sound);
  if (autoPlay) sound->play();
  return sound;
}

// Reuses the one music object for each track, so a reference to `music` stays the same across
// tracks. A null `group` means the default music group, which is made again if a script has
// cleared it.
void SoundFrontEnd::playMusic(const Dynamic& musicSource, double volume, bool looped, FlxSoundGroup* group) {
  if (!defaultMusicGroup) defaultMusicGroup = runtime::make<FlxSoundGroup>(1.0);
  FlxSoundGroup* target = group ? group : defaultMusicGroup.get();
  if (!music) {
    music = runtime::make<FlxSound>();
  } else if (music->active) {
    music->stop();
  }
  if (musicSource.isString()) {
    // Through the cache, so a bad id or file leaves the music silent
    // instead of playing what it played before.
    music->loadData(nullptr, looped);
    if (auto asset = cache(musicSource.stringRef())) music->loadEmbedded(Dynamic(asset), looped);
  } else {
    music->loadEmbedded(musicSource, looped);
  }
  music->set_volume(volume);
  // Marks the music to survive `destroy(false)`; only a forced destroy drops it.
  music->persist = true;
  target->add(music.get());
  music->play();
}

// An embedded sound wins over `url` when both are given. Only a call with neither returns null; an
// embedded source that yields no data still returns a sound, but `onLoad` is not called for it.
FlxSound* SoundFrontEnd::load(const Dynamic& embeddedSound, double volume, bool looped, FlxSoundGroup* group,
                              bool autoDestroy, bool autoPlay, const std::string& url, FunctionRef onComplete,
                              FunctionRef onLoad) {
  if (embeddedSound.isNull() && url.empty()) {
    log("FlxG.sound.load() requires either\nan embedded sound or a URL to work.", debug::log::LogStyle::WARNING());
    return nullptr;
  }
  // A strong reference keeps the sound alive while callbacks run, even if one of them takes it out
  // of the pool.
  Ref<FlxSound> sound(recycleSound());
  if (!embeddedSound.isNull()) {
    sound->loadEmbedded(embeddedSound, looped, autoDestroy, onComplete);
    // A recycled sound keeps no old data when the new source gave none.
    if (!sound->exists) sound->loadData(nullptr, looped, autoDestroy, onComplete);
    loadHelper(sound.get(), volume, group, autoPlay);
    if (onLoad && sound->data()) onLoad->call();
    return sound.get();
  }
  // A stream has no data yet, so automatic play waits for the load callback, which plays first and
  // then calls the caller's `onLoad`.
  FunctionRef loaded = onLoad;
  if (autoPlay) {
    // Weak, because a sound holding a callback that holds the sound would keep itself alive. If
    // the sound is gone by then, only `onLoad` runs.
    runtime::WeakRef<FlxSound> weak(sound.get());
    loaded = runtime::makeFunction([weak, onLoad](runtime::Args) {
      if (auto s = weak.lock()) s->play();
      if (onLoad) onLoad->call();
      return Dynamic();
    });
  }
  sound->loadStream(url, looped, autoDestroy, onComplete, loaded);
  // `autoPlay` is left at false here; the callback above starts the sound.
  loadHelper(sound.get(), volume, group);
  return sound.get();
}

FlxSound* SoundFrontEnd::play(const Dynamic& embeddedSound, double volume, bool looped, FlxSoundGroup* group,
                              bool autoDestroy, FunctionRef onComplete) {
  Dynamic source = embeddedSound;
  // An unknown or unusable id makes `cache` log the error and return null, which leads to the
  // silent branch below.
  if (source.isString()) source = Dynamic(cache(source.stringRef()));
  Ref<FlxSound> sound(recycleSound());
  if (source.isNull()) {
    // Reset, so a recycled sound never replays what it played last.
    sound->loadData(nullptr, looped, autoDestroy, onComplete);
  } else {
    sound->loadEmbedded(source, looped, autoDestroy, onComplete);
  }
  return loadHelper(sound.get(), volume, group, true);
}

// `load` with a null embedded sound, which selects its URL path, and with automatic play on.
FlxSound* SoundFrontEnd::stream(const std::string& url, double volume, bool looped, FlxSoundGroup* group,
                                bool autoDestroy, FunctionRef onComplete, FunctionRef onLoad) {
  return load(Dynamic(), volume, looped, group, autoDestroy, true, url, onComplete, onLoad);
}

Ref<SoundAsset> SoundFrontEnd::cache(const std::string& embeddedSound) {
  if (!SoundAsset::exists(embeddedSound)) {
    log("Could not find a Sound asset with an ID of '" + embeddedSound + "'.", debug::log::LogStyle::ERROR());
    return nullptr;
  }
  // An asset can exist and still fail to load. The error is logged and turned into null, so one
  // bad file does not stop `cacheAll`.
  try {
    return SoundAsset::get(embeddedSound);
  } catch (const runtime::Error& e) {
    log(e.what(), debug::log::LogStyle::ERROR());
    return nullptr;
  }
}

void SoundFrontEnd::cacheAll() {
  for (const auto& id : SoundAsset::list()) cache(id);
}

template <class F>
void SoundFrontEnd::forEachListed(F fn) {
  if (!list) return;
  // Works on a copy, since `fn` can run code that adds or removes sounds. The copied references
  // also keep each sound alive until the loop ends. Empty slots and members that are not sounds
  // fail the cast and are skipped.
  auto members = list->members;
  for (auto& member : members)
    if (auto* sound = dynamic_cast<FlxSound*>(member.get())) fn(sound);
}

void SoundFrontEnd::pause() {
  if (music && music->exists && music->active) music->pause();
  forEachListed([](FlxSound* sound) {
    if (sound->exists && sound->active) sound->pause();
  });
}

void SoundFrontEnd::resume() {
  // Unlike `pause`, this does not ask for `active`; it leaves each existing sound to decide in its
  // own `resume`.
  if (music && music->exists) music->resume();
  forEachListed([](FlxSound* sound) {
    if (sound->exists) sound->resume();
  });
}

void SoundFrontEnd::onFocusLost() {
  if (music) music->onFocusLost();
  forEachListed([](FlxSound* sound) { sound->onFocusLost(); });
}

void SoundFrontEnd::onFocus() {
  if (music) music->onFocus();
  forEachListed([](FlxSound* sound) { sound->onFocus(); });
}

// Without force, sounds marked `persist` are spared. The music reference is dropped, but pool
// sounds stay in `list`, where `recycleSound` can take them again once they no longer exist.
void SoundFrontEnd::destroy(bool forceDestroy) {
  if (music && (forceDestroy || !music->persist)) {
    music->destroy();
    music = nullptr;
  }
  forEachListed([forceDestroy](FlxSound* sound) {
    if (forceDestroy || !sound->persist) sound->destroy();
  });
}

// Tells the single `volumeHandler` first, then the signal's listeners. Both get the effective
// volume: with `volume` 0.7 and `muted` true they receive 0, while 0.7 stays stored for unmuting.
void SoundFrontEnd::announceVolume() {
  double effective = effectiveVolume();
  if (volumeHandler) {
    const Dynamic arg(effective);
    volumeHandler->call(runtime::Args(&arg, 1));
  }
  onVolumeChange.dispatch(effective);
}

double SoundFrontEnd::set_volume(double value) {
  // `std::clamp` would let NaN through, because its comparisons are all false, so NaN is turned
  // into 0 first. Other values are limited: 1.3 becomes 1 and -0.2 becomes 0.
  volume = std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
  announceVolume();
  return volume;
}

void SoundFrontEnd::toggleMuted() {
  muted = !muted;
  announceVolume();
  showSoundTray(true);
}

void SoundFrontEnd::changeVolume(double amount) {
  muted = false;
  set_volume(volume + amount);
  showSoundTray(amount > 0);
}

void SoundFrontEnd::showSoundTray(bool up) {
  ui::FlxSoundTray* tray = get_soundTray();
  // The volume itself has already changed by now; a missing or disabled tray only means nothing is
  // shown.
  if (!tray || !soundTrayEnabled) return;
  if (up) {
    tray->showIncrement();
  } else {
    tray->showDecrement();
  }
}

void SoundFrontEnd::update(double elapsed) {
  FlxSound::dispatchDeviceEvents();
  // `playMusic` does not put the music in `list`, so it needs its own update.
  if (music && music->active) music->update(elapsed);
  if (list && list->active) list->update(elapsed);
  // Keys typed into a field must not change the volume.
  const auto& typing = text::FlxInputText::globalManager;
  updateVolumeKeys(FlxG::keys.get(), typing && typing->get_isTyping());
}

void SoundFrontEnd::updateVolumeKeys(const input::FlxKeyManager* keys, bool typing) {
  if (typing || !keys) return;
  // At most one action per update, with mute tried before up and up before down. Acting on release
  // makes a held key count once, as a single step of 0.1.
  if (keys->checkKeyArrayState(muteKeys, input::FlxInputState::JUST_RELEASED)) {
    toggleMuted();
  } else if (keys->checkKeyArrayState(volumeUpKeys, input::FlxInputState::JUST_RELEASED)) {
    changeVolume(0.1);
  } else if (keys->checkKeyArrayState(volumeDownKeys, input::FlxInputState::JUST_RELEASED)) {
    changeVolume(-0.1);
  }
}

void SoundFrontEnd::loadSavedPrefs() {
  // Bound by FlxG.init before this front end is made.
  loadSavedPrefsFrom(nullptr);
}

void SoundFrontEnd::loadSavedPrefsFrom(util::FlxSave* save) {
  if (!save || !save->get_isBound() || !save->data) return;
  // A preference missing from the save leaves the current value alone. The saved volume goes
  // through `set_volume`, so an out-of-range number is limited as usual.
  if (save->data->has("volume")) set_volume(save->data->get("volume").asFloat());
  if (save->data->has("mute")) muted = save->data->get("mute").isTrue();
}

RUNTIME_REGISTER() {
  using T = SoundFrontEnd;
  // C++ default arguments are lost through a member pointer, so the braces repeat the header's
  // defaults for the trailing parameters. Change both together, or scripts and C++ callers will
  // behave differently.
  runtime::ClassBuilder<T>("flixel.system.frontEnds.SoundFrontEnd")
      .constructor<>()
      .field("music", &T::music)
      .field("muted", &T::muted)
      .field("volumeHandler", &T::volumeHandler)
      .getter("onVolumeChange", &T::get_onVolumeChange)
      .field("volumeUpKeys", &T::volumeUpKeys)
      .field("volumeDownKeys", &T::volumeDownKeys)
      .field("muteKeys", &T::muteKeys)
      .field("soundTrayEnabled", &T::soundTrayEnabled)
      .getter("soundTray", &T::get_soundTray)
      .field("defaultMusicGroup", &T::defaultMusicGroup)
      .field("defaultSoundGroup", &T::defaultSoundGroup)
      .field("list", &T::list)
      .property("volume", &T::get_volume, &T::set_volume)
      .field("applySoundCurve", &T::applySoundCurve)
      .field("reverseSoundCurve", &T::reverseSoundCurve)
      .method("playMusic", &T::playMusic, {1.0, true, Dynamic()})
      .method("load", &T::load,
              {Dynamic(), 1.0, false, Dynamic(), false, false, Dynamic(), Dynamic(), Dynamic()})
      .method("play", &T::play, {1.0, false, Dynamic(), true, Dynamic()})
      .method("stream", &T::stream, {1.0, false, Dynamic(), true, Dynamic(), Dynamic()})
      .method("cache", &T::cache)
      .method("cacheAll", &T::cacheAll)
      .method("pause", &T::pause)
      .method("resume", &T::resume)
      .method("destroy", &T::destroy, {false})
      .method("toggleMuted", &T::toggleMuted)
      .method("changeVolume", &T::changeVolume)
      .method("showSoundTray", &T::showSoundTray, {false})
      .method("loadSavedPrefs", &T::loadSavedPrefs)
      .method("onFocusLost", &T::onFocusLost)
      .method("onFocus", &T::onFocus)
      .method("update", &T::update)
      .method("get_soundTray", &T::get_soundTray)
      .method("set_volume", &T::set_volume);
}

}  // namespace flixel::system::frontEnds
