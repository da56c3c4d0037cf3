#pragma once
// Sound that arrives as it is decoded elsewhere (a video's audio track):
// 16-bit PCM pushed in blocks, each to be heard a given time from now, on
// one device source. Gaps before a block are filled with silence so that a
// block pushed early still starts on time. Every member locks the device;
// any thread may call them.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace platform::audio {

class PcmStream {
 public:
  // Null when there is no usable device or no free source.
  static std::shared_ptr<PcmStream> open(int sampleRate, int channels);
  ~PcmStream();
  PcmStream(const PcmStream&) = delete;
  PcmStream& operator=(const PcmStream&) = delete;

  // Interleaved samples to be heard `startInUs` microseconds from now, or
  // right after what is queued when that ends later.
  void push(const int16_t* pcm, int64_t frames, int64_t startInUs);
  // Pause keeps what is queued; flush drops it.
  void pause();
  void resume();
  void flush();
  void setGain(double gain);
  double gain() const { return gain_; }

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  // Frames of sound pushed so far, silence not counted.
  int64_t framesPushed() const;
  bool playing() const;

 private:
  PcmStream() = default;
  void reclaim();
  int64_t unplayedFrames() const;
  void queue(const int16_t* pcm, int64_t frames);

  unsigned source_ = 0;
  std::vector<unsigned> buffers_;
  std::vector<unsigned> free_;
  std::deque<int64_t> queuedSizes_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  double gain_ = 1;
  bool paused_ = false;
  int64_t pushed_ = 0;
  bool warnedFull_ = false;
};

}  // namespace platform::audio
