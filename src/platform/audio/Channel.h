#pragma once
// One playback of a sound on the device: gain, pan, pitch, position, looping
// from a loop start, an end time, pause and resume. Every channel feeds its
// own small queue of device buffers from the shared decoded PCM (or its own
// stream decoder), which is what makes loop starts, end times and streaming
// one mechanism. Positions are smoothed (PlaybackClock) and never go
// backwards except where the sound itself jumps (a loop restart, a seek).
// All members lock the device; any thread may call them.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/Peaks.h"
#include "platform/audio/PlaybackClock.h"

namespace platform::audio {

class AudioDevice;
class OggDecoder;
class SoundData;

class Channel : public std::enable_shared_from_this<Channel> {
 public:
  struct Settings {
    double gain = 1;
    double pan = 0;
    double pitch = 1;
    bool looped = false;
    double loopStartMs = 0;
    // Playback counts as ended here (or wraps to the loop start); none means
    // the end of the data.
    std::optional<double> endTimeMs;
  };

  enum class State { Playing, Paused, Finished, Stopped };

  static constexpr int kBufferCount = 4;
  static constexpr int64_t kChunkFrames = 2048;

  // Starts `data` at `startMs`. Null when there is no usable device or no
  // free source (the caller's sound then simply does not play).
  static std::shared_ptr<Channel> play(std::shared_ptr<const SoundData> data, double startMs,
                                       const Settings& settings);
  static std::shared_ptr<Channel> play(std::shared_ptr<const SoundData> data, double startMs = 0) {
    return play(std::move(data), startMs, Settings());
  }
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  // Stops at once; no Finished event follows and the time reads 0.
  void stop();
  // Pause keeps the position; resume continues exactly there.
  void pause();
  void resume();
  State state() const;
  bool playing() const { return state() == State::Playing; }
  bool finished() const { return state() == State::Finished; }

  // Position in milliseconds, smoothed; when paused the paused position,
  // after the end the position where playback ended.
  double time();
  // What `time()` returns (or returned) at a monotonic instant
  // (platform::system::Clock nanoseconds), e.g. when a key event was
  // stamped: from the clock as it stood then, also across a seek, a pause
  // and a resume since; before the start the start position, after the end
  // the end.
  double timeAt(int64_t instantNs) const;
  // Jumps while playing; while paused, sets where resume continues.
  void setTime(double ms);

  double gain() const { return settings_.gain; }
  void setGain(double gain);
  double pan() const { return settings_.pan; }
  // -1 (left) .. 1 (right). Mono sounds pan on the device at once; stereo
  // sounds are balanced as data is queued, so a change is heard within the
  // queue's length (about 190 ms at 44.1 kHz).
  void setPan(double pan);
  double pitch() const { return settings_.pitch; }
  // Playback rate; the clock follows it.
  void setPitch(double pitch);
  bool looped() const { return settings_.looped; }
  double loopStart() const { return settings_.loopStartMs; }
  // Loop and end changes apply to data not yet queued.
  void setLooping(bool looped, double loopStartMs = 0);
  std::optional<double> endTime() const { return settings_.endTimeMs; }
  void setEndTime(std::optional<double> endTimeMs);

  // Peaks at the current position, scaled by the gain and the pan's balance.
  Peaks peaks();
  const std::shared_ptr<const SoundData>& data() const { return data_; }

  // Used by the device: refill the queue, notice loops and the end.
  void service();
  // Frees the device resources (device shutdown); the channel is stopped.
  void release();

 private:
  struct Segment {
    int64_t streamStart = 0;  // frames since the last restart of the queue
    int64_t soundStart = 0;   // frame of the sound where the segment begins
    int64_t frames = 0;
    bool loopRestart = false;  // the segment begins a new pass of the loop
    bool reported = false;
    bool processed = false;
    std::vector<int16_t> pcm;
  };

  // Where the sound's queue began and what it mapped, for `timeAt` of an
  // instant before the last seek, pause, resume or stop.
  struct Span {
    int64_t streamStart = 0;
    int64_t soundStart = 0;
    int64_t frames = 0;
  };
  struct Epoch {
    int64_t fromNs = 0;
    State state = State::Stopped;
    double heldMs = 0;      // paused or stopped there, or where playback ended
    double fallbackMs = 0;  // the position while nothing was queued
    int64_t finishedNs = 0;
    PlaybackClock clock;
    std::vector<Span> spans;
  };
  static constexpr size_t kEpochHistory = 8;

  Channel() = default;
  Epoch snapshot() const;
  void beginEpoch(Epoch previous, int64_t nowNs);
  double epochTimeAt(const Epoch& epoch, int64_t instantNs) const;
  bool acquire();
  void restartAt(double ms);
  bool fillOne(unsigned buffer);
  int64_t readFrames(int16_t* out, int64_t frame, int64_t count);
  int64_t endFrame() const;
  int64_t loopStartFrame() const;
  int64_t deviceStreamFrame() const;
  double soundMsAt(double streamMs) const;
  double currentStreamMs(int64_t nowNs);
  void applyPan();
  void applyBalance(std::vector<int16_t>& pcm) const;
  std::vector<int16_t> takePcm(size_t samples);
  void keepPcm(std::vector<int16_t>&& pcm);
  void dropSegments();
  double endedMs() const;

  AudioDevice* device_ = nullptr;
  std::shared_ptr<const SoundData> data_;
  std::unique_ptr<OggDecoder> decoder_;
  int64_t decoderFrame_ = -1;
  Settings settings_;
  State state_ = State::Stopped;
  unsigned source_ = 0;
  std::array<unsigned, kBufferCount> buffers_{};
  std::vector<unsigned> freeBuffers_;
  bool released_ = true;
  // A short list trimmed from its front: a vector keeps its memory where a
  // deque would free and take a block every few segments.
  std::vector<Segment> segments_;
  // Sample blocks of played segments, taken again by the next fills, and the
  // panned copy of a block: streaming a sound takes no memory once it runs.
  std::vector<std::vector<int16_t>> sparePcm_;
  std::vector<int16_t> balanced_;
  int64_t queuedFrames_ = 0;
  int64_t unqueuedFrames_ = 0;
  int64_t nextFrame_ = 0;
  bool dataEnded_ = false;
  bool decodeFailed_ = false;
  double pausedMs_ = 0;
  PlaybackClock clock_;
  bool started_ = false;
  int64_t epochNs_ = 0;
  int64_t finishedNs_ = 0;
  std::deque<Epoch> epochs_;
};

}  // namespace platform::audio
