/*
 * Plays PCM blocks as they arrive by queueing them on one OpenAL source. push takes back played
 * buffers, pads with silence up to the block's start time, queues the block and starts the source
 * if it has stopped. queuedSizes_ mirrors the source's queue, oldest first, and free_ holds the
 * buffers off it. The device mutex guards this state; reclaim, unplayedFrames and queue do not
 * lock, so their caller must hold it.
 */
#include "platform/audio/PcmStream.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/audio/AudioDevice.h"
#include "platform/system/Log.h"

namespace platform::audio {

namespace {

// About six seconds of 40 ms blocks: far more than a decoder runs ahead.
constexpr size_t kMaxBuffers = 160;
// Gaps shorter than this are not worth a buffer of silence.
constexpr int64_t kMinGapUs = 10'000;
// Limits the silence added by one push: with nothing queued, a block due in three seconds plays
// after one.
constexpr int64_t kMaxGapUs = 1'000'000;

}  // namespace

std::shared_ptr<PcmStream> PcmStream::open(int sampleRate, int channels) {
  if (sampleRate <= 0 || (channels != 1 && channels != 2)) return nullptr;
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard lock(device.mutex());
  if (!device.available()) return nullptr;
  std::shared_ptr<PcmStream> stream(new PcmStream());
  // Clears any older error, so the check below sees only alGenSources.
  alGetError();
  alGenSources(1, &stream->source_);
  if (alGetError() != AL_NO_ERROR) return nullptr;
  stream->sampleRate_ = sampleRate;
  stream->channels_ = channels;
  // Placed at the listener without distance rolloff, so only the gain sets the loudness.
  alSourcei(stream->source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(stream->source_, AL_ROLLOFF_FACTOR, 0.0f);
  if (channels == 2 && alIsExtensionPresent("AL_SOFT_direct_channels"))
    alSourcei(stream->source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  return stream;
}

PcmStream::~PcmStream() {
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard lock(device.mutex());
  // After the device closed its context, sources and buffers are gone.
  if (!device.available()) return;
  // A buffer still attached to a source cannot be deleted, so the queue is detached first.
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  if (!buffers_.empty()) alDeleteBuffers(ALsizei(buffers_.size()), buffers_.data());
}

void PcmStream::reclaim() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    free_.push_back(buffer);
    if (!queuedSizes_.empty()) queuedSizes_.pop_front();
  }
}

// The offset counts from the start of the oldest queued buffer: two blocks of 1920 frames with an
// offset of 500 leave 3340. A stopped source reports 0, so reclaim must run first or played blocks
// would count as unplayed.
int64_t PcmStream::unplayedFrames() const {
  int64_t total = 0;
  for (int64_t size : queuedSizes_) total += size;
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  return std::max<int64_t>(0, total - offset);
}

void PcmStream::queue(const int16_t* pcm, int64_t frames) {
  if (free_.empty()) {
    if (buffers_.size() >= kMaxBuffers) {
      if (!warnedFull_) system::Log::warn("Audio: a sound stream fell too far behind; dropping sound");
      warnedFull_ = true;
      return;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    buffers_.push_back(buffer);
    free_.push_back(buffer);
  }
  const ALuint buffer = free_.back();
  free_.pop_back();
  // alBufferData copies the samples, so pcm may be freed once this returns.
  alBufferData(buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm,
               ALsizei(frames * channels_ * int64_t(sizeof(int16_t))), sampleRate_);
  alSourceQueueBuffers(source_, 1, &buffer);
  queuedSizes_.push_back(frames);
}

void PcmStream::push(const int16_t* pcm, int64_t frames, int64_t startInUs) {
  if (!pcm || frames <= 0) return;
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard lock(device.mutex());
  if (!device.available()) return;
  reclaim();
  if (!paused_) {
    // At 48000 Hz, 4800 unplayed frames last 100000 us; a block due in 130000 us leaves a gap of
    // 30000 us, filled with 1440 frames. A late block gives a negative gap and simply joins the
    // queue. While paused, startInUs is ignored.
    const int64_t queuedUs = unplayedFrames() * 1'000'000 / sampleRate_;
    const int64_t gapUs = std::min(startInUs - queuedUs, kMaxGapUs);
    if (gapUs >= kMinGapUs) {
      std::vector<int16_t> silence(size_t(gapUs * sampleRate_ / 1'000'000) * size_t(channels_));
      queue(silence.data(), int64_t(silence.size()) / channels_);
    }
  }
  queue(pcm, frames);
  pushed_ += frames;
  // The source stops by itself when its queue runs dry. Playing it only when it is not already
  // playing matters, as alSourcePlay would restart a running source from the front of its queue.
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (!paused_ && state != AL_PLAYING) alSourcePlay(source_);
}

void PcmStream::pause() {
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard lock(device.mutex());
  paused_ = true;
  if (device.available()) alSourcePause(source_);
}

void PcmStream::resume() {
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard lock(device.mutex());
  paused_ = false;
  // With nothing queued, the next push starts the source instead.
  if (device.available() && !queuedSizes_.empty()) alSourcePlay(source_);
}

void PcmStream::flush() {
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard lock(device.mutex());
  if (!device.available()) return;
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  // Detaching emptied the queue, so every buffer is free again. paused_ is kept, so a paused
  // stream stays silent after new pushes.
  free_ = buffers_;
  queuedSizes_.clear();
}

void PcmStream::setGain(double gain) {
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard lock(device.mutex());
  // NaN and infinity become silence and negative values 0; there is no upper limit here.
  gain_ = std::isfinite(gain) ? std::max(0.0, gain) : 0.0;
  if (device.available()) alSourcef(source_, AL_GAIN, float(gain_));
}

// Silence added by push is not counted.
int64_t PcmStream::framesPushed() const {
  std::lock_guard lock(AudioDevice::instance().mutex());
  return pushed_;
}

// Also false while paused or when the queue has run dry, so it does not mean the stream is over.
bool PcmStream::playing() const {
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard lock(device.mutex());
  if (!device.available()) return false;
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace platform::audio
