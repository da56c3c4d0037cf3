#pragma once
// A video played through libvlc: it opens a local media file, plays,
// pauses, resumes and seeks, and reports three events on the main thread:
// `onOpening` when play starts opening the media, `onFormatSetup` once the
// picture size is known, `onEndReached` at the end (also after a playback
// error, so that nobody waits for an end that never comes). libvlc's
// threads only hand pictures, sound and events over: pictures land in
// frame buffers that `update` uploads into the frame texture, sound goes to
// the audio device at the video's volume, events wait in a queue that
// `update` dispatches. `update` runs at every frame of the platform stage.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/video/MediaRules.h"
#include "platform/video/VideoEvent.h"
#include "runtime/Object.h"

struct libvlc_media_player_t;
struct libvlc_media_t;

namespace platform::gl {
class Texture;
}
namespace platform::display {
class BitmapData;
}

namespace platform::video {

class Video : public runtime::Object {
  RUNTIME_OBJECT(Video)
 public:
  Video();
  ~Video() override;
  void construct();

  // Only local files and the two allowed options (MediaRules); false for
  // anything else, for a missing file and when libvlc cannot start.
  bool load(const std::string& location, const std::vector<std::string>& options = {});
  // Starts (or restarts) the loaded media; false when there is none.
  bool play();
  void stop();
  void pause();
  void resume();
  bool isPlaying() const;
  // Playback time in milliseconds.
  double get_time() const;
  double set_time(double ms);
  // Length in milliseconds, 0 until known.
  double length() const;
  // The picture size, 0 until `onFormatSetup`.
  int width() const { return width_; }
  int height() const { return height_; }
  // 0 (silent) to 1.
  double volume() const { return volume_; }
  void setVolume(double volume);

  // Where new pictures go: a GL texture (uploaded as they are), or without a
  // GL device the pixels of a bitmap (one copy a picture).
  void setTexture(std::shared_ptr<gl::Texture> texture);
  void setBitmap(runtime::Ref<display::BitmapData> bitmap);
  // Where the relative paths `load` gets are on disk (the working folder
  // unless set).
  MediaRules::OnDisk onDisk;

  // Dispatches what libvlc reported since the last call, then shows the
  // newest picture.
  void update();
  // Stops and lets go of libvlc; the video plays nothing afterwards.
  void dispose();
  bool disposed() const { return disposed_; }

  VideoEvent onOpening;
  VideoEvent onFormatSetup;
  VideoEvent onEndReached;

  // Pictures libvlc decoded and showed, pictures put on screen, and copies
  // of a picture's pixels made on the CPU along the way.
  struct Counts {
    uint64_t decoded = 0;
    uint64_t shown = 0;
    uint64_t cpuCopies = 0;
  };
  Counts counts() const;
  // Frames of sound handed to the audio device so far.
  int64_t soundFrames() const;

  // libvlc's side, shared with its callbacks.
  struct Sink;

 private:
  void dispatch(int kind);
  void showFrame();
  void ensurePlayer();

  std::unique_ptr<Sink> sink_;
  libvlc_media_player_t* player_ = nullptr;
  libvlc_media_t* media_ = nullptr;
  std::shared_ptr<gl::Texture> texture_;
  runtime::Ref<display::BitmapData> bitmap_;
  uint64_t frameListener_ = 0;
  int width_ = 0;
  int height_ = 0;
  double volume_ = 1;
  uint64_t cpuCopies_ = 0;
  bool disposed_ = false;
};

}  // namespace platform::video
