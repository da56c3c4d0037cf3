#include "platform/video/Handle.h"

#include <vlc/vlc.h>

#include "platform/audio/AudioDevice.h"
#include "platform/system/Log.h"

namespace platform::video {

namespace {

// Never released: players may still run their threads while the process
// exits, and each of them holds the instance anyway.
struct Instance {
  libvlc_instance_t* vlc = nullptr;
  bool failed = false;
};

Instance& state() {
  static Instance instance;
  return instance;
}

libvlc_instance_t* start(std::vector<std::string> options) {
  // The video library's script plug-ins are built for another Lua than the
  // one this process carries for mod scripts, whose functions would stand in
  // for theirs and crash them: they stay off.
  const std::vector<std::string> own = {"--quiet",  "--no-xlib",  "--no-video-title-show", "--no-osd",
                                        "--no-snapshot-preview", "--no-stats", "--no-lua"};
  options.insert(options.begin(), own.begin(), own.end());
  std::vector<const char*> argv;
  for (const std::string& option : options) argv.push_back(option.c_str());
  return libvlc_new(int(argv.size()), argv.data());
}

}  // namespace

bool Handle::initWithRetry(const std::vector<std::string>& options, bool resetCache) {
  Instance& s = state();
  if (s.vlc) return true;
  // Opening the audio device may set the sound library's environment and
  // fork a probe. Done first from a video's sound thread, that raced
  // libvlc's other threads reading the environment (and forked a
  // many-threaded process): it is opened here, before libvlc has threads.
  audio::AudioDevice::instance();
  s.vlc = start(options);
  if (!s.vlc) {
    system::Log::warn("Video: libvlc did not start with the given options; trying again without them");
    s.vlc =
        start(resetCache ? std::vector<std::string>{"--reset-plugins-cache"} : std::vector<std::string>{});
  }
  s.failed = !s.vlc;
  if (s.failed) system::Log::error("Video: libvlc cannot start; videos will not play");
  return s.vlc != nullptr;
}

libvlc_instance_t* Handle::instance() {
  Instance& s = state();
  if (!s.vlc && !s.failed) initWithRetry();
  return s.vlc;
}

}  // namespace platform::video
