/*
 * Builds sounds from Ogg bytes, a file or raw samples, and answers time and peak queries on them.
 * load reads the file and hands over to fromBytes, which keeps either decoded samples in pcm_ or
 * the compressed data in bytes_. That choice decides whether peaksAt reads memory or decodes, and
 * whether openStream works.
 */
#include "platform/audio/SoundData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/audio/OggDecoder.h"
#include "runtime/Error.h"

namespace platform::audio {

std::shared_ptr<const SoundData> SoundData::fromBytes(Bytes bytes, const std::string& name,
                                                      double streamAboveMs) {
  if (!bytes) throw runtime::Error("Sound '" + name + "' has no data");
  OggDecoder::checkComplete(*bytes, name);
  OggDecoder decoder(bytes, name);
  auto data = std::make_shared<SoundData>();
  data->name_ = name;
  data->sampleRate_ = decoder.sampleRate();
  data->channels_ = decoder.channels();
  data->frames_ = decoder.frames();
  data->title_ = decoder.title();
  data->artist_ = decoder.artist();
  // Exactly 60,000 ms is still decoded whole under the default limit. A streamed sound leaves pcm_
  // null, which is what streamed() tests.
  if (data->length() > streamAboveMs) {
    data->bytes_ = std::move(bytes);
    return data;
  }
  auto pcm = std::make_shared<std::vector<int16_t>>(decoder.decodeAll());
  // Counted again from the samples really decoded, because peaksAt bounds its reads of pcm_ by
  // frames_.
  data->frames_ = static_cast<int64_t>(pcm->size()) / data->channels_;
  data->pcm_ = std::move(pcm);
  return data;
}

std::shared_ptr<const SoundData> SoundData::load(const std::string& path, double streamAboveMs) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw runtime::Error("Could not open sound file '" + path + "'");
  auto bytes = std::make_shared<std::vector<uint8_t>>((std::istreambuf_iterator<char>(in)),
                                                      std::istreambuf_iterator<char>());
  if (in.bad()) throw runtime::Error("Could not read sound file '" + path + "'");
  return fromBytes(std::move(bytes), path, streamAboveMs);
}

std::shared_ptr<const SoundData> SoundData::fromPcm(std::vector<int16_t> pcm, int sampleRate, int channels,
                                                    const std::string& name) {
  if (channels < 1 || channels > 2 || sampleRate <= 0 || pcm.size() % static_cast<size_t>(channels) != 0)
    throw runtime::Error("Sound '" + name + "' has an unusable sample layout");
  auto data = std::make_shared<SoundData>();
  data->name_ = name;
  data->sampleRate_ = sampleRate;
  data->channels_ = channels;
  data->frames_ = static_cast<int64_t>(pcm.size()) / channels;
  data->pcm_ = std::make_shared<std::vector<int16_t>>(std::move(pcm));
  return data;
}

// NaN and negative times give frame 0, and the result never passes frames_. The tiny addition
// keeps a time made by framesToMs from falling just under its own frame through rounding; the 9e18
// cap keeps the cast within int64_t.
int64_t SoundData::msToFrame(double ms) const {
  if (!(ms > 0)) return 0;
  double frame = std::floor(ms * sampleRate_ / 1000.0 + 1e-6);
  return std::min<int64_t>(frames_, static_cast<int64_t>(std::min(frame, 9e18)));
}

Peaks SoundData::peaksOf(const int16_t* pcm, int64_t frames, int channels) {
  int left = 0, right = 0;
  for (int64_t f = 0; f < frames; ++f) {
    // Widened to int first: -32768 becomes 32768, and the division then gives slightly over 1,
    // hence the cap below.
    left = std::max(left, std::abs(static_cast<int>(pcm[f * channels])));
    // For mono, channels - 1 is 0, so both sides read the same sample.
    right = std::max(right, std::abs(static_cast<int>(pcm[f * channels + channels - 1])));
  }
  return {std::min(1.0, left / 32767.0), std::min(1.0, right / 32767.0)};
}

Peaks SoundData::peaksAt(double ms) const {
  int64_t start = msToFrame(ms);
  // A start at the end of the sound leaves a count of 0 and gives silent peaks.
  int64_t count = std::min(kPeakWindowFrames, frames_ - start);
  if (count <= 0) return {};
  if (pcm_) return peaksOf(pcm_->data() + start * channels_, count, channels_);
  std::vector<int16_t> window(static_cast<size_t>(count * channels_));
  auto decoder = openStream();
  decoder->seek(start);
  // The decoder may deliver fewer frames than asked, so only those returned are measured.
  count = decoder->read(window.data(), count);
  return peaksOf(window.data(), count, channels_);
}

std::unique_ptr<OggDecoder> SoundData::openStream() const {
  if (!bytes_) throw runtime::Error("Sound '" + name_ + "' is not streamed");
  return std::make_unique<OggDecoder>(bytes_, name_);
}

}  // namespace platform::audio
