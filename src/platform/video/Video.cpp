/*
 * Bridges libvlc's threads and the main thread through one shared Sink. The static callbacks fill
 * frame buffers, push samples to the sound stream and queue reports tagged with a generation;
 * update, run by the stage's frame listener, drains that queue, dispatches the events and then
 * shows a picture. The player is created at the first load that needs it, and each successful load
 * raises the generation so that reports queued for the previous media are dropped. construct has
 * to run before load, because the player is given the sink's address.
 */
#include "platform/video/Video.h"

#include <vlc/vlc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/app/Stage.h"
#include "platform/audio/PcmStream.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/Texture.h"
#include "platform/system/Log.h"
#include "platform/video/FrameBuffers.h"
#include "platform/video/Handle.h"

namespace platform::video {

namespace {

enum Kind { kOpening, kFormat, kEnd, kError };

// A report and the load it belongs to: one queued under generation 1 is skipped by update once a
// load has moved the sink to 2.
struct Pending {
  Kind kind;
  uint64_t generation;
};

// Rows and lines rounded up, so that libvlc's converters may write whole
// blocks past the picture's edge.
constexpr unsigned kAlign = 32;
// Integer division drops the remainder: 100 gives 131 / 32 * 32 = 128, while 128 stays 128.
unsigned aligned(unsigned v) { return (v + kAlign - 1) / kAlign * kAlign; }

}  // namespace

// What both sides share. The mutex guards pending, width, height and sound; the atomics can be
// read without it. libvlc holds the address as its opaque pointer, so the sink must stay in place
// and outlive the player.
struct Video::Sink {
  FrameBuffers frames;
  std::mutex mutex;
  std::vector<Pending> pending;
  std::atomic<uint64_t> generation{0};
  int width = 0;
  int height = 0;
  std::shared_ptr<audio::PcmStream> sound;
  std::atomic<double> volume{1};
  std::atomic<int64_t> soundFrames{0};

  void post(Kind kind) {
    std::lock_guard lock(mutex);
    pending.push_back({kind, generation.load()});
  }
  // Takes back the newest report of `kind` (one that turned out false).
  void withdraw(Kind kind) {
    std::lock_guard lock(mutex);
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
      if (it->kind == kind) {
        // A reverse iterator's base() lies one element past the one it refers to, so
        // next(it).base() is the match itself. The erase invalidates the iterators, hence the
        // return at once.
        pending.erase(std::next(it).base());
        return;
      }
  }
  // Callers use the copied pointer without the lock, and it keeps the stream alive even if
  // soundCleanup resets `sound` in the middle of a push.
  std::shared_ptr<audio::PcmStream> stream() {
    std::lock_guard lock(mutex);
    return sound;
  }

  // libvlc's callbacks, on its threads.
  static unsigned setup(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                        unsigned* lines) {
    auto* sink = static_cast<Sink*>(*opaque);
    // Bytes R, G, B, A: the layout GL textures keep, so a picture is uploaded
    // as libvlc wrote it.
    std::memcpy(chroma, "RGBA", 4);
    // The pitch is in bytes, four a pixel: a 100 by 50 picture gets rows of 128 * 4 = 512 bytes
    // and 64 lines.
    pitches[0] = aligned(*width) * 4;
    lines[0] = aligned(*height);
    sink->frames.reset(int(*width), int(*height), int(pitches[0]), int(lines[0]));
    {
      std::lock_guard lock(sink->mutex);
      sink->width = int(*width);
      sink->height = int(*height);
    }
    // Posted once the size is stored, because dispatch copies it on kFormat, and outside the block
    // above, because post locks the same non-recursive mutex.
    sink->post(kFormat);
    return 1;
  }
  // The ticket travels as libvlc's picture pointer. It is never dereferenced; unlock and display
  // turn it back into the number that names the buffer.
  static void* lock(void* opaque, void** planes) {
    int ticket = -1;
    planes[0] = static_cast<Sink*>(opaque)->frames.lock(&ticket);
    return reinterpret_cast<void*>(intptr_t(ticket));
  }
  static void unlock(void* opaque, void* picture, void* const*) {
    static_cast<Sink*>(opaque)->frames.unlock(int(reinterpret_cast<intptr_t>(picture)));
  }
  static void display(void* opaque, void* picture) {
    static_cast<Sink*>(opaque)->frames.display(int(reinterpret_cast<intptr_t>(picture)));
  }
  static int soundSetup(void** opaque, char* format, unsigned* rate, unsigned* channels) {
    auto* sink = static_cast<Sink*>(*opaque);
    // Signed 16-bit samples in native byte order, which is what lets soundPlay read them as
    // int16_t. The channel count is written back too: a source with 6 channels is asked for as 2.
    std::memcpy(format, "S16N", 4);
    *channels = std::clamp(*channels, 1u, 2u);
    auto stream = audio::PcmStream::open(int(*rate), int(*channels));
    if (stream) stream->setGain(sink->volume.load());
    std::lock_guard lock(sink->mutex);
    sink->sound = std::move(stream);
    // Zero is success to libvlc, also when no stream opened: `sound` is then null, the sound
    // callbacks do nothing and the pictures still play.
    return 0;
  }
  static void soundCleanup(void* opaque) {
    auto* sink = static_cast<Sink*>(opaque);
    std::lock_guard lock(sink->mutex);
    sink->sound.reset();
  }
  static void soundPlay(void* opaque, const void* samples, unsigned count, int64_t pts) {
    auto* sink = static_cast<Sink*>(opaque);
    if (auto stream = sink->stream()) {
      // libvlc_delay turns the timestamp into the microseconds left until the samples are due.
      stream->push(static_cast<const int16_t*>(samples), count, libvlc_delay(pts));
      sink->soundFrames += count;
    }
  }
  static void soundPause(void* opaque, int64_t) {
    if (auto stream = static_cast<Sink*>(opaque)->stream()) stream->pause();
  }
  static void soundResume(void* opaque, int64_t) {
    if (auto stream = static_cast<Sink*>(opaque)->stream()) stream->resume();
  }
  static void soundFlush(void* opaque, int64_t) {
    if (auto stream = static_cast<Sink*>(opaque)->stream()) stream->flush();
  }
  static void event(const libvlc_event_t* event, void* opaque) {
    // ensurePlayer attaches two event types, so what is not the end is the error.
    static_cast<Sink*>(opaque)->post(event->type == libvlc_MediaPlayerEndReached ? kEnd : kError);
  }
};

Video::Video() = default;

// The player must be gone before the members, sink_ among them, are destroyed.
Video::~Video() { dispose(); }

void Video::construct() {
  sink_ = std::make_unique<Sink>();
  // The listener holds a plain `this`, so dispose has to remove it before the object goes.
  frameListener_ = app::Stage::current().enterFrame.add([this](input::Event&) { update(); });
}

// On failure player_ stays null, load returns false, and a later load tries again.
void Video::ensurePlayer() {
  if (player_) return;
  libvlc_instance_t* vlc = Handle::instance();
  if (!vlc) return;
  player_ = libvlc_media_player_new(vlc);
  if (!player_) return;
  Sink* sink = sink_.get();
  libvlc_video_set_callbacks(player_, &Sink::lock, &Sink::unlock, &Sink::display, sink);
  libvlc_video_set_format_callbacks(player_, &Sink::setup, nullptr);
  libvlc_audio_set_callbacks(player_, &Sink::soundPlay, &Sink::soundPause, &Sink::soundResume,
                             &Sink::soundFlush, nullptr, sink);
  libvlc_audio_set_format_callbacks(player_, &Sink::soundSetup, &Sink::soundCleanup);
  libvlc_event_manager_t* events = libvlc_media_player_event_manager(player_);
  libvlc_event_attach(events, libvlc_MediaPlayerEndReached, &Sink::event, sink);
  libvlc_event_attach(events, libvlc_MediaPlayerEncounteredError, &Sink::event, sink);
}

// The checks come before anything is replaced, so a load that returns false leaves the previous
// media set and its reports valid.
bool Video::load(const std::string& location, const std::vector<std::string>& options) {
  if (disposed_ || !MediaRules::options(options)) return false;
  std::optional<std::string> file = MediaRules::file(location, onDisk);
  if (!file) return false;
  ensurePlayer();
  if (!player_) return false;
  libvlc_media_t* media = libvlc_media_new_path(Handle::instance(), file->c_str());
  if (!media) return false;
  for (const std::string& option : options) libvlc_media_add_option(media, option.c_str());
  // What the old media still reports must not reach the new one.
  ++sink_->generation;
  libvlc_media_player_set_media(player_, media);
  // media_ owns one reference, given back here once the player has switched over, or in dispose.
  if (media_) libvlc_media_release(media_);
  media_ = media;
  return true;
}

bool Video::play() {
  if (disposed_ || !player_ || !media_) return false;
  // Announced from here rather than from libvlc's thread, so that it always
  // comes before whatever the caller does at the next frame; and queued
  // before libvlc starts, whose threads may report the format at once.
  sink_->post(kOpening);
  if (libvlc_media_player_play(player_) == 0) return true;
  // Nothing was opened, so listeners must not hear that it was.
  sink_->withdraw(kOpening);
  return false;
}

void Video::stop() {
  if (player_) libvlc_media_player_stop(player_);
}

void Video::pause() {
  if (player_) libvlc_media_player_set_pause(player_, 1);
}

void Video::resume() {
  if (player_) libvlc_media_player_set_pause(player_, 0);
}

bool Video::isPlaying() const { return player_ && libvlc_media_player_is_playing(player_); }

double Video::get_time() const {
  // libvlc answers -1 when there is no media, which reads as 0 here.
  return player_ ? double(std::max<libvlc_time_t>(0, libvlc_media_player_get_time(player_))) : 0;
}

double Video::set_time(double ms) {
  // NaN and infinity are kept out because converting them to an integer is undefined. Negative
  // times seek to 0, yet the argument is returned unchanged.
  if (player_ && std::isfinite(ms)) libvlc_media_player_set_time(player_, libvlc_time_t(std::max(0.0, ms)));
  return ms;
}

double Video::length() const {
  return player_ ? double(std::max<libvlc_time_t>(0, libvlc_media_player_get_length(player_))) : 0;
}

void Video::setVolume(double volume) {
  // std::clamp lets NaN through, so values that are not finite become 0 first; 1.5 becomes 1.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0.0;
  if (!sink_) return;
  // Kept for a stream that soundSetup opens later, then applied to the one open now.
  sink_->volume = volume_;
  if (auto stream = sink_->stream()) stream->setGain(volume_);
}

void Video::setTexture(std::shared_ptr<gl::Texture> texture) { texture_ = std::move(texture); }

void Video::setBitmap(runtime::Ref<display::BitmapData> bitmap) { bitmap_ = std::move(bitmap); }

void Video::update() {
  if (disposed_ || !sink_) return;
  // A listener may drop the last reference to this video.
  runtime::Ref<Video> keep(this);
  std::vector<Pending> pending;
  {
    // The queue is swapped out and the lock dropped before dispatching: a listener may call play,
    // whose post takes this mutex. What it queues waits for the next update.
    std::lock_guard lock(sink_->mutex);
    pending.swap(sink_->pending);
  }
  for (const Pending& p : pending) {
    // Tested again for each report, since a listener may dispose the video or load other media
    // halfway through the batch.
    if (disposed_) return;
    if (p.generation == sink_->generation) dispatch(p.kind);
  }
  if (!disposed_) showFrame();
}

// Takes an int because Kind is local to this source and the header cannot name it.
void Video::dispatch(int kind) {
  switch (kind) {
    case kOpening:
      onOpening.dispatch();
      break;
    case kFormat: {
      // The case's braces release the lock before onFormatSetup runs, so its listeners may call
      // methods that take it, such as setVolume.
      std::lock_guard lock(sink_->mutex);
      width_ = sink_->width;
      height_ = sink_->height;
    }
      onFormatSetup.dispatch();
      break;
    case kError:
      system::Log::warn("Video: the media could not be played to its end");
      [[fallthrough]];
    case kEnd:
      onEndReached.dispatch();
      break;
  }
}

// The texture wins when both targets are set. Once acquire has returned pixels, every path must
// reach release.
void Video::showFrame() {
  if (!texture_ && !bitmap_) return;
  FrameBuffers& frames = sink_->frames;
  const uint8_t* pixels = frames.acquire();
  if (!pixels) return;
  // The padded row in pixels: a pitch of 512 gives 128 even when the picture is 100 wide.
  const int w = frames.width(), h = frames.height(), rowPixels = frames.pitch() / 4;
  if (texture_) {
    texture_->uploadOpaque(pixels, w, h, rowPixels);
  } else if (bitmap_->width() == w && bitmap_->height() == h && !bitmap_->disposed()) {
    // `out` runs on without row padding, so only a bitmap of exactly the picture's size is
    // written; otherwise the picture is released unshown.
    uint32_t* out = bitmap_->mutablePixels();
    for (int y = 0; y < h; ++y) {
      // Each row starts a full pitch after the last, skipping the padding. Bytes 10, 20, 30 become
      // 0xFF0A141E, with the alpha forced to opaque.
      const uint8_t* row = pixels + size_t(y) * size_t(frames.pitch());
      for (int x = 0; x < w; ++x, row += 4)
        *out++ = 0xFF000000u | uint32_t(row[0]) << 16 | uint32_t(row[1]) << 8 | row[2];
    }
    ++cpuCopies_;
  }
  frames.release();
}

// The listener goes first, then the player, then what its callbacks use. The player is stopped
// without holding the sink's mutex, because soundCleanup takes it.
void Video::dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (frameListener_) app::Stage::current().enterFrame.remove(std::exchange(frameListener_, 0));
  if (player_) {
    libvlc_media_player_stop(player_);
    libvlc_media_player_release(player_);
    player_ = nullptr;
  }
  if (media_) libvlc_media_release(std::exchange(media_, nullptr));
  // The sink itself is kept, so counts and soundFrames still answer after disposal.
  if (sink_) {
    std::lock_guard lock(sink_->mutex);
    sink_->pending.clear();
    sink_->sound.reset();
  }
  texture_.reset();
  bitmap_ = nullptr;
}

Video::Counts Video::counts() const {
  if (!sink_) return {};
  return {sink_->frames.displayed(), sink_->frames.taken(), cpuCopies_};
}

int64_t Video::soundFrames() const { return sink_ ? sink_->soundFrames.load() : 0; }

}  // namespace platform::video

#include "runtime/Bind.h"

namespace platform::video {

// The events, stop, length and the volume are not registered here.
RUNTIME_REGISTER() {
  using V = Video;
  runtime::ClassBuilder<V>("platform.video.Video")
      .constructor<>()
      .method("load", &V::load, {runtime::Dynamic()})
      .method("play", &V::play)
      .method("pause", &V::pause)
      .method("resume", &V::resume)
      .method("isPlaying", &V::isPlaying)
      .property("time", &V::get_time, &V::set_time)
      .method("dispose", &V::dispose);
}

}  // namespace platform::video
