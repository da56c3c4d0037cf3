#pragma once
// A loaded sound: Ogg Vorbis either decoded once into 16-bit PCM shared by
// every playback, or, for long music, kept compressed and decoded as it
// plays. Immutable once made, so one instance serves every channel.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Peaks.h"

namespace platform::audio {

class OggDecoder;

class SoundData {
 public:
  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

  // Sounds longer than this are streamed instead of decoded whole.
  static constexpr double kStreamAboveMs = 60'000.0;
  // Frames looked at for a peak reading (about 23 ms at 44.1 kHz).
  static constexpr int64_t kPeakWindowFrames = 1024;

  // Both throw runtime::Error with a clear message for missing, truncated or
  // corrupt data. `name` appears in messages.
  static std::shared_ptr<const SoundData> fromBytes(Bytes bytes, const std::string& name,
                                                    double streamAboveMs = kStreamAboveMs);
  static std::shared_ptr<const SoundData> load(const std::string& path,
                                               double streamAboveMs = kStreamAboveMs);
  // Interleaved 16-bit samples made in code. Throws for a channel count
  // other than 1 or 2, a rate that is not positive, or a partial frame.
  static std::shared_ptr<const SoundData> fromPcm(std::vector<int16_t> pcm, int sampleRate, int channels,
                                                  const std::string& name);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int64_t frames() const { return frames_; }
  // Milliseconds, not rounded.
  double length() const { return static_cast<double>(frames_) * 1000.0 / sampleRate_; }
  // The TITLE and ARTIST comments, empty when absent.
  const std::string& title() const { return title_; }
  const std::string& artist() const { return artist_; }
  bool streamed() const { return !pcm_; }

  double framesToMs(int64_t frames) const { return static_cast<double>(frames) * 1000.0 / sampleRate_; }
  int64_t msToFrame(double ms) const;

  // Peaks of the window starting at `ms`. For streamed data this decodes the
  // window, so channels read their own queued PCM instead.
  Peaks peaksAt(double ms) const;
  static Peaks peaksOf(const int16_t* pcm, int64_t frames, int channels);

  // Decoded PCM (interleaved), or null when streamed.
  const std::shared_ptr<const std::vector<int16_t>>& pcm() const { return pcm_; }
  // A decoder of its own for a streamed playback.
  std::unique_ptr<OggDecoder> openStream() const;

  SoundData() = default;

 private:
  std::string name_;
  Bytes bytes_;
  std::shared_ptr<const std::vector<int16_t>> pcm_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  int64_t frames_ = 0;
  std::string title_;
  std::string artist_;
};

}  // namespace platform::audio
