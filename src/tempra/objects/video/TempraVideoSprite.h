#pragma once
// A video sprite with ready, start and finish signals, preloading (the
// video waits paused at its start, hidden, so that it can start at once),
// a start deferred to the next frame, a list of every live video sprite
// (the gameplay pauses and resumes them around its overlays) and, unless
// told otherwise, its own destruction once the video has ended.

#include <optional>
#include <string>
#include <vector>

#include "flixel/util/FlxSignal.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/videokit/FlxVideoSprite.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"

namespace tempra::objects::video {

class TempraVideoSprite : public flixel::videokit::FlxVideoSprite {
  RUNTIME_OBJECT(TempraVideoSprite)
 public:
  // Every sprite constructed and not yet destroyed, in construction order.
  static runtime::Ref<runtime::Array> _videos;
  static std::string LOOPING;
  static std::string MUTED;

  // Prepares video playback; start-up calls it once.
  static bool init();

  void construct(double x = 0, double y = 0, bool destroyOnEnd = true);
  // A name without ".mp4" or ".mov" is looked for as "assets/videos/" +
  // name + ".mp4", then ".mov".
  TempraVideoSprite* preload(const runtime::Dynamic& location,
                             const std::optional<std::vector<std::string>>& options = {});
  // Starts at the next timer update.
  void playVideo();
  void _preloadPlay();
  void destroy() override;

  runtime::Ref<flixel::util::FlxSignal0> onFinish;
  runtime::Ref<flixel::util::FlxSignal0> onReady;
  runtime::Ref<flixel::util::FlxSignal0> onStart;
  bool wasPlaying = false;
  bool _preloaded = false;

 private:
  // Starts asked for and not run yet; destroy cancels them.
  std::vector<runtime::Ref<flixel::util::FlxTimer>> starts_;
};

}  // namespace tempra::objects::video
