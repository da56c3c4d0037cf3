/*
 * Turns the player's events into the sprite's own signals and ties the sprite's lifetime to the
 * `_videos` list. A video either starts through `playVideo` alone, or is first opened and paused
 * by `preload` and later resumed. `_preloaded` tells the two paths apart and keeps `onStart` quiet
 * while a preload opens the file. `destroy` undoes it all: handlers, waiting starts, signals and
 * the list entry.
 */
#include "tempra/objects/video/TempraVideoSprite.h"

#include <algorithm>

#include "flixel/util/FlxTimerManager.h"
#include "platform/video/Handle.h"
#include "platform/video/MediaRules.h"
#include "runtime/Bind.h"
#include "tempra/ContentFiles.h"

namespace tempra::objects::video {

using flixel::util::FlxSignal0;
using flixel::util::FlxTimer;
using platform::video::MediaRules;
using runtime::Dynamic;
using runtime::Ref;
using runtime::WeakRef;

runtime::Ref<runtime::Array> TempraVideoSprite::_videos = runtime::makeArray();
std::string TempraVideoSprite::LOOPING = MediaRules::LOOPING;
std::string TempraVideoSprite::MUTED = MediaRules::MUTED;

namespace {

// The comparison is case-sensitive, and a text shorter than the suffix gives false.
bool endsWith(const std::string& text, const char* suffix) {
  const std::string end(suffix);
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

bool TempraVideoSprite::init() { return platform::video::Handle::initWithRetry({"--no-lua"}, false); }

void TempraVideoSprite::construct(double x_, double y_, bool destroyOnEnd) {
  wasPlaying = false;
  _preloaded = false;
  onStart = runtime::make<FlxSignal0>();
  onReady = runtime::make<FlxSignal0>();
  onFinish = runtime::make<FlxSignal0>();
  FlxVideoSprite::construct(x_, y_);
  if (bitmap) {
    // These handlers hold the signal rather than the sprite, so the bitmap does not keep its own
    // sprite alive.
    bitmap->onFormatSetup.add([signal = onReady] { signal->dispatch0(); }, false, 0);
    bitmap->onEndReached.add([signal = onFinish] { signal->dispatch0(); }, false, 0);
    // Weak for the same reason: the handlers below need the sprite itself, and a strong reference
    // stored in its bitmap would form a cycle.
    const WeakRef<TempraVideoSprite> self(this);
    // A preload also opens the video, but that is not a start for listeners; `_preloadPlay`
    // dispatches `onStart` later instead.
    bitmap->onOpening.add(
        [self] {
          if (Ref<TempraVideoSprite> sprite = self.lock(); sprite && !sprite->_preloaded)
            sprite->onStart->dispatch0();
        },
        false, 0);
    // The very low priority runs this after the handler that dispatches `onFinish`, so listeners
    // hear of the end before `destroy` tears the signals down.
    if (destroyOnEnd)
      bitmap->onEndReached.add(
          [self] {
            if (Ref<TempraVideoSprite> sprite = self.lock()) sprite->destroy();
          },
          true, -9999);
  }
  // This reference keeps the sprite alive until `destroy` takes it off the list.
  _videos->push(Dynamic(Ref<TempraVideoSprite>(this)));
}

TempraVideoSprite* TempraVideoSprite::preload(const Dynamic& location,
                                              const std::optional<std::vector<std::string>>& options) {
  std::string path = location.toString();
  // Only text without a known ending is looked up: "intro" tries "assets/videos/intro.mp4", then
  // "assets/videos/intro.mov". If neither exists, "intro" itself goes to the player.
  if (location.isString() && !endsWith(path, ".mp4") && !endsWith(path, ".mov")) {
    for (const char* extension : {".mp4", ".mov"}) {
      const std::string candidate = "assets/videos/" + path + extension;
      if (ContentFiles::exists(candidate)) {
        path = candidate;
        break;
      }
    }
  }
  if (bitmap && bitmap->load(path, options.value_or(std::vector<std::string>{}))) {
    // Set before playing, so that the opening handler already sees it. If loading fails it stays
    // as it was, and the sprite is returned all the same.
    _preloaded = true;
    // Playing and pausing at once leaves the video open, so a later resume need not open it again.
    if (bitmap->play()) {
      bitmap->pause();
      set_visible(false);
      bitmap->set_time(0);
    }
  }
  return this;
}

void TempraVideoSprite::playVideo() {
  // Drops the timers that have run, so repeated calls do not pile them up.
  std::erase_if(starts_, [](const Ref<FlxTimer>& timer) { return timer->finished; });
  // Taken now, not when the timer fires: the way of starting is settled by the state at the time
  // of the call.
  const bool preloaded = _preloaded;
  // The sprite owns the timer and the timer owns the callback, so a strong reference here would
  // close a circle.
  const WeakRef<TempraVideoSprite> self(this);
  auto timer = runtime::make<FlxTimer>();
  timer->start(0, runtime::makeFunction([self, preloaded](runtime::Args) {
                 Ref<TempraVideoSprite> sprite = self.lock();
                 if (!sprite) return Dynamic();
                 if (preloaded)
                   sprite->_preloadPlay();
                 else
                   sprite->play();
                 return Dynamic();
               }),
               1);
  starts_.push_back(std::move(timer));
}

void TempraVideoSprite::_preloadPlay() {
  set_visible(true);
  if (bitmap) bitmap->resume();
  // Cleared before the dispatch, so listeners find the sprite in its ordinary state and a later
  // opening reports `onStart` itself.
  _preloaded = false;
  onStart->dispatch0();
}

void TempraVideoSprite::destroy() {
  // Leaving `_videos` may drop the last reference while this runs.
  Ref<TempraVideoSprite> keep(this);
  if (bitmap) {
    // The handlers go first, so no player event can reach the signals once they are destroyed.
    bitmap->onEndReached.removeAll();
    bitmap->onFormatSetup.removeAll();
    bitmap->onOpening.removeAll();
  }
  // A start still waiting would otherwise try to play a destroyed sprite.
  for (const Ref<FlxTimer>& timer : starts_) timer->cancel();
  starts_.clear();
  for (FlxSignal0* signal : {onReady.get(), onFinish.get(), onStart.get()})
    if (signal) signal->destroy();
  auto& list = _videos->items;
  // The entry may already be gone, as on a second call, and then nothing is erased.
  auto it = std::find_if(list.begin(), list.end(),
                         [this](const Dynamic& v) { return v.as<TempraVideoSprite>() == this; });
  if (it != list.end()) list.erase(it);
  FlxVideoSprite::destroy();
}

RUNTIME_REGISTER() {
  using S = TempraVideoSprite;
  runtime::ClassBuilder<S>("tempra.objects.video.TempraVideoSprite", "flixel.videokit.FlxVideoSprite")
      .constructor<double, double, bool>({Dynamic(0), Dynamic(0), Dynamic(true)})
      .staticField("_videos", &S::_videos)
      .staticField("LOOPING", &S::LOOPING)
      .staticField("MUTED", &S::MUTED)
      .staticMethod("init", &S::init)
      .field("onFinish", &S::onFinish)
      .field("onReady", &S::onReady)
      .field("onStart", &S::onStart)
      .field("wasPlaying", &S::wasPlaying)
      .field("_preloaded", &S::_preloaded)
      .method("preload", &S::preload, {Dynamic()})
      .method("playVideo", &S::playVideo)
      .method("_preloadPlay", &S::_preloadPlay)
      .method("destroy", &S::destroy);
}

}  // namespace tempra::objects::video
