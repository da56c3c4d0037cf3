#pragma once
// Ogg Vorbis decoding from bytes in memory, as 16-bit interleaved PCM. Every
// failure (not Ogg Vorbis, truncated, corrupt, unsupported layout) throws
// runtime::Error naming the sound, so bad content never crashes the game.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::audio {

class OggDecoder {
 public:
  using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

  // `name` is only used in messages (a file path or an asset id).
  OggDecoder(Bytes bytes, std::string name);
  ~OggDecoder();
  OggDecoder(const OggDecoder&) = delete;
  OggDecoder& operator=(const OggDecoder&) = delete;

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  int64_t frames() const { return frames_; }
  const std::string& title() const { return title_; }
  const std::string& artist() const { return artist_; }

  // Fills up to `count` frames; returns how many were read (0 at the end).
  int64_t read(int16_t* out, int64_t count);
  void seek(int64_t frame);

  // All frames at once.
  std::vector<int16_t> decodeAll();

  // Checks that the bytes are a whole sequence of intact Ogg pages (checksums
  // included) ending with an end-of-stream page; the decoder alone would
  // quietly play a cut-off file or skip damaged pages.
  static void checkComplete(const std::vector<uint8_t>& bytes, const std::string& name);

  // Refused above this many frames (about 6 hours at 48 kHz), so a forged
  // length cannot exhaust memory.
  static constexpr int64_t kMaxFrames = int64_t{1} << 30;

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::string name_;
  int sampleRate_ = 0;
  int channels_ = 0;
  int64_t frames_ = 0;
  std::string title_;
  std::string artist_;
};

}  // namespace platform::audio
