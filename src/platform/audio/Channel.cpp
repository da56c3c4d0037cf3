/*
 * Streams one sound through an OpenAL source and a fixed set of buffers. fillOne() queues a chunk
 * and records a segment that maps a stretch of the queue's continuous timeline onto sound frames.
 * service() reclaims played buffers, refills them and corrects the clock from the source's offset.
 * A position is the clock's time mapped through the segments. Starts, seeks, pauses and stops
 * archive the old mapping as an epoch, from which timeAt() answers for earlier instants. service()
 * and release() take no lock themselves: the device's mutex must already be held.
 */
#include "platform/audio/Channel.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/OggDecoder.h"
#include "platform/audio/SoundData.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "runtime/Error.h"

namespace platform::audio {

namespace {

// Processed segments kept for positions at past instants (timeAt).
constexpr size_t kSegmentHistory = 16;

double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

// The sound's position for a position on the queue's continuous timeline,
// through the queued pieces (segments or their archived spans).
template <class Pieces>
double mapStream(const Pieces& pieces, double streamMs, double rate, double fallbackMs) {
  if (pieces.empty()) return fallbackMs;
  const double frame = streamMs * rate / 1000.0;
  // Newest first, so the first piece that starts at or before the frame owns it. At a rate of
  // 1000, with pieces {stream 0, sound 0} and {stream 2000, sound 500}, 2300 ms lies 300 frames
  // into the second and reads 800 ms.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    if (frame < static_cast<double>(it->streamStart)) continue;
    // Never past the data actually queued.
    double into = std::min(frame - static_cast<double>(it->streamStart), static_cast<double>(it->frames));
    return (static_cast<double>(it->soundStart) + into) * 1000.0 / rate;
  }
  // The instant is older than every kept piece: count back from the oldest one, but not below the
  // start of the sound.
  const auto& first = pieces.front();
  double before = static_cast<double>(first.streamStart) - frame;
  return std::max(0.0, (static_cast<double>(first.soundStart) - before) * 1000.0 / rate);
}

// NaN passes through std::clamp and infinity through std::max, so non-finite values are replaced
// before either. A non-finite end time counts as no end time.
Channel::Settings sanitized(Channel::Settings s) {
  s.gain = std::max(0.0, finiteOr(s.gain, 0));
  s.pan = std::clamp(finiteOr(s.pan, 0), -1.0, 1.0);
  s.pitch = std::max(0.0, finiteOr(s.pitch, 1));
  s.loopStartMs = std::max(0.0, finiteOr(s.loopStartMs, 0));
  if (s.endTimeMs && !std::isfinite(*s.endTimeMs)) s.endTimeMs.reset();
  return s;
}

}  // namespace

// Returns null when there is no data or device, the stream does not open, or OpenAL has no source
// or buffers left to give. The lock is held throughout, so the feeder cannot service a half-built
// channel.
std::shared_ptr<Channel> Channel::play(std::shared_ptr<const SoundData> data, double startMs,
                                       const Settings& settings) {
  if (!data) return nullptr;
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard lock(device.mutex());
  if (!device.available()) return nullptr;
  std::shared_ptr<Channel> channel(new Channel());
  channel->device_ = &device;
  channel->data_ = std::move(data);
  channel->settings_ = sanitized(settings);
  if (channel->data_->streamed()) {
    try {
      channel->decoder_ = channel->data_->openStream();
    } catch (const runtime::Error& error) {
      platform::system::Log::warn(std::string("Audio: ") + error.what());
      return nullptr;
    }
  }
  if (!channel->acquire()) return nullptr;
  // Gain, pitch and pan are set before restartAt() starts the source, so the first samples already
  // have them.
  alSourcef(channel->source_, AL_GAIN, static_cast<float>(channel->settings_.gain));
  alSourcef(channel->source_, AL_PITCH, static_cast<float>(channel->settings_.pitch));
  channel->applyPan();
  channel->restartAt(startMs);
  device.attach(channel);
  return channel;
}

bool Channel::acquire() {
  // Clears an older error, so that the checks below judge only these calls.
  alGetError();
  alGenSources(1, &source_);
  if (alGetError() != AL_NO_ERROR) return false;
  alGenBuffers(kBufferCount, buffers_.data());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteSources(1, &source_);
    return false;
  }
  // Reached only when the source and the buffers both exist; from here on release() has something
  // to delete.
  released_ = false;
  segments_.reserve(kSegmentHistory + kBufferCount + 1);
  sparePcm_.reserve(kBufferCount);
  // Placed relative to the listener and without distance attenuation, the source's position serves
  // panning alone.
  alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
  // Stereo data goes straight to the output channels where the extension exists; its pan is mixed
  // into the samples by fillOne().
  if (data_->channels() == 2 && alIsExtensionPresent("AL_SOFT_direct_channels"))
    alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  return true;
}

Channel::~Channel() {
  if (!device_) return;
  // The last reference can drop inside the device's own pass, where this thread already owns the
  // lock; the mutex is recursive for that.
  std::lock_guard lock(device_->mutex());
  release();
}

void Channel::release() {
  // shutdown() may release a channel that its owner still holds, and the destructor calls this
  // again later.
  if (released_) return;
  released_ = true;
  state_ = State::Stopped;
  // The state is already Stopped by now, so a channel that outlives the device ends up consistent
  // without an OpenAL call.
  if (!device_->available()) return;
  alSourceStop(source_);
  // A buffer cannot be deleted while a source uses it, so the queue is detached first.
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  alDeleteBuffers(kBufferCount, buffers_.data());
}

// Copies all that is needed to answer for past instants once the segments are gone. Call it before
// changing the state, clock, segments or held position, or the archive describes the new
// situation. Paused and stopped channels need only the held position.
Channel::Epoch Channel::snapshot() const {
  Epoch epoch;
  epoch.fromNs = epochNs_;
  epoch.state = state_;
  epoch.fallbackMs = data_->framesToMs(nextFrame_);
  epoch.heldMs = state_ == State::Finished ? endedMs() : pausedMs_;
  epoch.finishedNs = finishedNs_;
  if (state_ == State::Playing || state_ == State::Finished) {
    epoch.clock = clock_;
    for (const Segment& segment : segments_)
      epoch.spans.push_back({segment.streamStart, segment.soundStart, segment.frames});
  }
  return epoch;
}

void Channel::beginEpoch(Epoch previous, int64_t nowNs) {
  // The first start has nothing before it: stamps from then on read the
  // start position.
  if (started_) {
    epochs_.push_back(std::move(previous));
    // The oldest epoch falls off; timeAt() then answers from the oldest one still kept.
    if (epochs_.size() > kEpochHistory) epochs_.pop_front();
  }
  started_ = true;
  // Instants from here on are answered by the live state, earlier ones by the archive.
  epochNs_ = nowNs;
}

// Shared by play(), setTime() and resume(). The queue is emptied and filled again before the
// source starts, and the queue's timeline begins anew at 0 whatever the sound position: starting
// at 3000 ms, the clock reads 0 and the first segment maps that to 3000 ms.
void Channel::restartAt(double ms) {
  Epoch previous = snapshot();
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  freeBuffers_.assign(buffers_.begin(), buffers_.end());
  dropSegments();
  queuedFrames_ = 0;
  unqueuedFrames_ = 0;
  nextFrame_ = data_->msToFrame(finiteOr(ms, 0));
  dataEnded_ = false;
  while (!freeBuffers_.empty() && fillOne(freeBuffers_.back())) freeBuffers_.pop_back();
  const int64_t now = system::Clock::nanos();
  clock_.start(0, now, settings_.pitch);
  beginEpoch(std::move(previous), now);
  state_ = State::Playing;
  // With nothing to queue the state is still Playing; the next service() finds a stopped source
  // with an empty queue and reports the end.
  if (!segments_.empty()) alSourcePlay(source_);
}

int64_t Channel::endFrame() const {
  int64_t end = data_->frames();
  // An end time can only shorten the sound, never extend it past its data.
  if (settings_.endTimeMs) end = std::min(end, data_->msToFrame(*settings_.endTimeMs));
  return end;
}

int64_t Channel::loopStartFrame() const { return data_->msToFrame(settings_.loopStartMs); }

int64_t Channel::readFrames(int16_t* out, int64_t frame, int64_t count) {
  const int channels = data_->channels();
  if (const auto& pcm = data_->pcm()) {
    int64_t available = static_cast<int64_t>(pcm->size()) / channels - frame;
    // A frame past the end makes the available count negative, which the clamp turns into 0.
    int64_t n = std::clamp<int64_t>(available, 0, count);
    std::memcpy(out, pcm->data() + frame * channels, static_cast<size_t>(n * channels) * 2);
    return n;
  }
  if (decodeFailed_) return 0;
  try {
    // Chunks normally follow one another, so a seek is needed only after a jump such as a loop
    // restart.
    if (decoderFrame_ != frame) {
      decoder_->seek(frame);
      decoderFrame_ = frame;
    }
    int64_t n = decoder_->read(out, count);
    decoderFrame_ += n;
    return n;
  } catch (const runtime::Error& error) {
    // Stays set, so later fills get 0 frames without trying the decoder again, and fillOne() does
    // not loop.
    decodeFailed_ = true;
    platform::system::Log::warn(std::string("Audio: ") + error.what() + "; playback stops there");
    return 0;
  }
}

// Returns false when nothing was queued, and the caller then keeps the buffer as free. With chunks
// of 2048 frames, an end at 5000 and a loop start at 1000, successive calls queue 0 to 2048, 2048
// to 4096, 4096 to 5000 and then 1000 to 3048, the last marked as a loop restart.
bool Channel::fillOne(unsigned buffer) {
  const int channels = data_->channels();
  std::vector<int16_t> pcm = takePcm(static_cast<size_t>(kChunkFrames * channels));
  int64_t have = 0;
  int64_t start = nextFrame_;
  bool loopRestart = false;
  while (have < kChunkFrames && !dataEnded_) {
    int64_t limit = endFrame();
    if (nextFrame_ < limit) {
      int64_t n = readFrames(pcm.data() + have * channels, nextFrame_,
                             std::min(kChunkFrames - have, limit - nextFrame_));
      if (n > 0) {
        nextFrame_ += n;
        have += n;
        continue;
      }
    }
    // At the end. A segment never spans a loop restart, so that positions
    // inside it map linearly onto the sound.
    if (have > 0) break;
    // A loop that yields nothing (empty range, data that ends before the
    // loop start) ends playback instead of spinning.
    if (settings_.looped && !loopRestart && !decodeFailed_ && loopStartFrame() < limit) {
      // The segment's start moves along with the read position, or its frames would map to the end
      // of the sound.
      nextFrame_ = start = loopStartFrame();
      loopRestart = true;
      continue;
    }
    // Stays set until restartAt(): service() stops refilling and the queue plays out.
    dataEnded_ = true;
  }
  if (have == 0) {
    keepPcm(std::move(pcm));
    return false;
  }
  // The upload size comes from the vector, so a short last chunk must be cut to the frames
  // actually read.
  pcm.resize(static_cast<size_t>(have * channels));
  const std::vector<int16_t>* upload = &pcm;
  if (data_->channels() == 2 && settings_.pan != 0) {
    // The segment keeps the samples without balance, because peaks() applies the current pan
    // itself. alBufferData copies its input, so this scratch vector can be reused at once.
    balanced_.assign(pcm.begin(), pcm.end());
    applyBalance(balanced_);
    upload = &balanced_;
  }
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, upload->data(),
               static_cast<ALsizei>(upload->size() * 2), data_->sampleRate());
  alSourceQueueBuffers(source_, 1, &buffer);
  segments_.push_back({queuedFrames_, start, have, loopRestart, false, false, std::move(pcm)});
  queuedFrames_ += have;
  return true;
}

int64_t Channel::deviceStreamFrame() const {
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  // The source counts its offset from the head of its present queue, so frames already unqueued
  // are added: 6144 unqueued and an offset of 500 make 6644.
  return unqueuedFrames_ + offset;
}

void Channel::service() {
  if (released_ || state_ != State::Playing) return;
  // The mixer runs on its own thread: a source read as playing may stop
  // before the next query. Its state is therefore read first. A source found
  // stopped has processed every buffer, and all of them are unqueued below,
  // so its position is exactly what was unqueued. Read the other way round, a
  // source that stopped between the queries kept buffers it had played:
  // playing it again replayed them, and the clock held a buffer short of
  // where the sound stood, so past stamps read back in time.
  ALint sourceState = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &sourceState);
  const bool stopped = sourceState != AL_PLAYING;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    freeBuffers_.push_back(buffer);
    // Buffers leave the queue in the order they entered it, so each belongs to the oldest segment
    // not yet marked.
    auto segment = std::find_if(segments_.begin(), segments_.end(),
                                [](const Segment& s) { return !s.processed; });
    if (segment == segments_.end()) continue;
    segment->processed = true;
    unqueuedFrames_ += segment->frames;
    // Recycles the samples but keeps the segment itself, which past positions still map through.
    keepPcm(std::move(segment->pcm));
    segment->pcm = {};
  }
  // What a stopped source played is all unqueued now; a playing one is
  // read before the refill, which cannot move it.
  int64_t frame = stopped ? unqueuedFrames_ : deviceStreamFrame();
  if (!stopped) {
    // It stopped after all, between the queries: its offset may already
    // read 0. The next service sees it stopped and takes it from there.
    alGetSourcei(source_, AL_SOURCE_STATE, &sourceState);
    if (sourceState != AL_PLAYING) frame = -1;
  }
  while (!freeBuffers_.empty() && !dataEnded_ && fillOne(freeBuffers_.back())) freeBuffers_.pop_back();

  int64_t now = system::Clock::nanos();
  // Without a reliable offset, the unqueued frames are a lower bound that playback has surely
  // reached.
  const int64_t reachedFrame = frame >= 0 ? frame : unqueuedFrames_;
  for (auto& segment : segments_) {
    // A loop is announced when playback reaches the restarted segment, not when it is queued some
    // buffers ahead, and only once.
    if (segment.loopRestart && !segment.reported && segment.streamStart <= reachedFrame) {
      segment.reported = true;
      device_->post({weak_from_this(), ChannelEvent::Kind::Looped});
    }
  }
  if (stopped) {
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    // The refill above has already run, so an empty queue means there is no more data and not that
    // the feeder was late.
    if (queued == 0) {
      state_ = State::Finished;
      finishedNs_ = now;
      device_->post({weak_from_this(), ChannelEvent::Kind::Finished});
      return;
    }
    // The queue ran dry before the feeder came round (a stalled process):
    // the sound stood where its data ended and goes on from there now.
    clock_.hold(data_->framesToMs(frame), now);
    alSourcePlay(source_);
    return;
  }
  // The clock follows the queue's timeline, which keeps growing over loops; the sound position is
  // derived from it on reading.
  if (frame >= 0) clock_.observe(data_->framesToMs(frame), now);
  size_t trimmed = 0;
  while (segments_.size() - trimmed > kSegmentHistory && segments_[trimmed].processed) ++trimmed;
  // Only processed segments leave, from the front, so queued audio keeps its mapping. With 21
  // segments of which 17 are processed, 5 go and 16 remain.
  segments_.erase(segments_.begin(), segments_.begin() + static_cast<std::ptrdiff_t>(trimmed));
}

double Channel::soundMsAt(double streamMs) const {
  return mapStream(segments_, streamMs, data_->sampleRate(), data_->framesToMs(nextFrame_));
}

double Channel::endedMs() const {
  if (segments_.empty()) return data_->framesToMs(nextFrame_);
  // The end of the last queued piece is where the sound stopped, even when an end time cut it
  // short.
  const Segment& last = segments_.back();
  return data_->framesToMs(last.soundStart + last.frames);
}

Channel::State Channel::state() const {
  std::lock_guard lock(device_->mutex());
  return state_;
}

double Channel::time() {
  std::lock_guard lock(device_->mutex());
  // Brings the state and clock up to date first, so a plain read can post events or turn Playing
  // into Finished.
  service();
  switch (state_) {
    case State::Playing: return soundMsAt(clock_.read(system::Clock::nanos()));
    case State::Finished: return endedMs();
    default: return pausedMs_;
  }
}

// Looks up an instant without servicing the source. The live state answers from epochNs_ on;
// before that, the newest epoch that had begun does. With epochs from 100 and 200 and the live
// state from 300, instant 250 uses the second epoch, and 50 falls back to the first.
double Channel::timeAt(int64_t instantNs) const {
  std::lock_guard lock(device_->mutex());
  if (instantNs >= epochNs_ || epochs_.empty()) {
    switch (state_) {
      case State::Playing:
        return soundMsAt(clock_.at(instantNs));
      case State::Finished:
        // The end is noticed only by a later service(), so the clock may have run past it; the cap
        // keeps positions from exceeding the end.
        return instantNs >= finishedNs_ ? endedMs() : std::min(soundMsAt(clock_.at(instantNs)), endedMs());
      default:
        return pausedMs_;
    }
  }
  for (auto it = epochs_.rbegin(); it != epochs_.rend(); ++it)
    if (instantNs >= it->fromNs) return epochTimeAt(*it, instantNs);
  return epochTimeAt(epochs_.front(), instantNs);
}

// Mirrors the live cases of timeAt(), but reads only the archived clock and spans, since the live
// segments belong to a newer timeline.
double Channel::epochTimeAt(const Epoch& epoch, int64_t instantNs) const {
  const double rate = data_->sampleRate();
  switch (epoch.state) {
    case State::Playing:
      return mapStream(epoch.spans, epoch.clock.at(instantNs), rate, epoch.fallbackMs);
    case State::Finished:
      return instantNs >= epoch.finishedNs
                 ? epoch.heldMs
                 : std::min(mapStream(epoch.spans, epoch.clock.at(instantNs), rate, epoch.fallbackMs),
                            epoch.heldMs);
    default:
      return epoch.heldMs;
  }
}

// While paused only the held position moves and nothing is queued until resume(). While playing
// the queue is rebuilt. A stopped or finished channel ignores the call.
void Channel::setTime(double ms) {
  std::lock_guard lock(device_->mutex());
  ms = std::max(0.0, finiteOr(ms, 0));
  if (state_ == State::Paused) {
    Epoch previous = snapshot();
    pausedMs_ = ms;
    beginEpoch(std::move(previous), system::Clock::nanos());
  } else if (state_ == State::Playing) {
    restartAt(ms);
  }
}

void Channel::stop() {
  std::lock_guard lock(device_->mutex());
  if (released_ || state_ == State::Stopped) return;
  // Taken before the held position is zeroed, which a paused channel's archive still needs.
  Epoch previous = snapshot();
  pausedMs_ = 0;
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  dropSegments();
  state_ = State::Stopped;
  beginEpoch(std::move(previous), system::Clock::nanos());
}

void Channel::pause() {
  std::lock_guard lock(device_->mutex());
  if (released_ || state_ != State::Playing) return;
  // The sound may have ended since the last pass; servicing first lets it finish properly, and
  // then there is nothing left to pause.
  service();
  if (state_ != State::Playing) return;
  const int64_t now = system::Clock::nanos();
  // Read while the segments still exist, as the mapping needs them. The queue is then thrown away
  // and resume() refills it from this position.
  pausedMs_ = soundMsAt(clock_.read(now));
  Epoch previous = snapshot();
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  dropSegments();
  state_ = State::Paused;
  beginEpoch(std::move(previous), now);
}

void Channel::resume() {
  std::lock_guard lock(device_->mutex());
  if (released_ || state_ != State::Paused) return;
  restartAt(pausedMs_);
}

void Channel::setGain(double gain) {
  std::lock_guard lock(device_->mutex());
  settings_.gain = std::max(0.0, finiteOr(gain, 0));
  if (!released_) alSourcef(source_, AL_GAIN, static_cast<float>(settings_.gain));
}

// A mono source moves at once. For stereo the balance is part of the samples, so chunks already
// queued keep the old pan and the change is heard from the next fill.
void Channel::setPan(double pan) {
  std::lock_guard lock(device_->mutex());
  settings_.pan = std::clamp(finiteOr(pan, 0), -1.0, 1.0);
  if (!released_) applyPan();
}

void Channel::setPitch(double pitch) {
  std::lock_guard lock(device_->mutex());
  // A non-finite pitch leaves the old one in force, whereas setGain() and setPan() fall back to 0.
  if (!std::isfinite(pitch)) return;
  settings_.pitch = std::max(0.0, pitch);
  if (released_) return;
  alSourcef(source_, AL_PITCH, static_cast<float>(settings_.pitch));
  // The clock changes rate along with the source, or positions would advance at the old speed
  // until corrected.
  clock_.setRate(settings_.pitch, system::Clock::nanos());
}

// fillOne() reads these values, so a change affects chunks not yet queued; audio already in the
// queue plays as it was.
void Channel::setLooping(bool looped, double loopStartMs) {
  std::lock_guard lock(device_->mutex());
  settings_.looped = looped;
  settings_.loopStartMs = std::max(0.0, finiteOr(loopStartMs, 0));
}

// As with looping, frames already queued beyond a new end time are still played.
void Channel::setEndTime(std::optional<double> endTimeMs) {
  std::lock_guard lock(device_->mutex());
  if (endTimeMs && !std::isfinite(*endTimeMs)) endTimeMs.reset();
  settings_.endTimeMs = endTimeMs;
}

void Channel::applyPan() {
  // OpenAL pans only mono data by position; stereo takes the applyBalance() route.
  if (data_->channels() != 1) return;
  // Pan on the unit circle in front of the listener: -1 hard left, 1 hard right.
  float x = static_cast<float>(settings_.pan);
  // Keeps the source at distance 1: a pan of 0.6 gives a depth of -0.8. The pan must lie within -1
  // to 1, or the root has no real value.
  alSource3f(source_, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
}

void Channel::dropSegments() {
  for (Segment& segment : segments_) keepPcm(std::move(segment.pcm));
  segments_.clear();
}

// Reuses a spare vector's memory when there is one. It may still hold old samples, so only the
// frames read into it count.
std::vector<int16_t> Channel::takePcm(size_t samples) {
  std::vector<int16_t> pcm;
  if (!sparePcm_.empty()) {
    pcm = std::move(sparePcm_.back());
    sparePcm_.pop_back();
  }
  pcm.resize(samples);
  return pcm;
}

void Channel::keepPcm(std::vector<int16_t>&& pcm) {
  // An empty vector, as left in a segment already processed, has no memory worth a place. The cap
  // bounds what is held back.
  if (pcm.capacity() == 0 || sparePcm_.size() >= kBufferCount) return;
  sparePcm_.push_back(std::move(pcm));
}

void Channel::applyBalance(std::vector<int16_t>& pcm) const {
  if (data_->channels() != 2 || settings_.pan == 0) return;
  // Only the side away from the pan gets quieter: 0.25 gives left 0.75 and right 1. Factors stay
  // within 0 to 1, so a scaled sample still fits 16 bits.
  const double left = settings_.pan > 0 ? 1 - settings_.pan : 1;
  const double right = settings_.pan < 0 ? 1 + settings_.pan : 1;
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    pcm[i] = static_cast<int16_t>(pcm[i] * left);
    pcm[i + 1] = static_cast<int16_t>(pcm[i + 1] * right);
  }
}

Peaks Channel::peaks() {
  std::lock_guard lock(device_->mutex());
  if (released_ || state_ != State::Playing) return {};
  const double frame = clock_.at(system::Clock::nanos()) * data_->sampleRate() / 1000.0;
  // Finds the segment being heard, as mapStream() does, but to reach its samples and not its
  // position.
  for (auto it = segments_.rbegin(); it != segments_.rend(); ++it) {
    if (frame < static_cast<double>(it->streamStart)) continue;
    int64_t into = std::min<int64_t>(static_cast<int64_t>(frame) - it->streamStart, it->frames);
    // The window is cut at the segment's end and does not continue into the next one.
    int64_t count = std::min(SoundData::kPeakWindowFrames, it->frames - into);
    // A processed segment has given its samples back, so it reads as silence until the clock
    // enters the next.
    if (it->pcm.empty() || count <= 0) return {};
    Peaks p = SoundData::peaksOf(it->pcm.data() + into * data_->channels(), count, data_->channels());
    const double pan = settings_.pan;
    // The stored samples carry neither gain nor pan, so both are applied here with their current
    // values.
    p.left *= settings_.gain * (pan > 0 ? 1 - pan : 1);
    p.right *= settings_.gain * (pan < 0 ? 1 + pan : 1);
    return p;
  }
  return {};
}

}  // namespace platform::audio
