/*
 * Runs one OpenAL output that is serviced both by a feeder thread and by the caller of update().
 * Both go through serviceAll() under the same recursive mutex; channels post events meanwhile, and
 * update() hands them over. The device refers to channels weakly, so it does not keep them alive
 * between passes. shutdown() joins the feeder before locking for the teardown, because the feeder
 * needs the lock to see the stop flag.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cstdlib>

#include "platform/audio/BackendChoice.h"
#include "platform/audio/Channel.h"
#include "platform/system/Log.h"

namespace platform::audio {

namespace {
// Often enough that four queued buffers of 2048 frames never run dry.
constexpr auto kFeedInterval = std::chrono::milliseconds(5);
}  // namespace

AudioDevice& AudioDevice::instance() {
  static AudioDevice* device = [] {
    auto* d = new AudioDevice();
    d->open();
    std::atexit([] { instance().shutdown(); });
    return d;
  }();
  return *device;
}

AudioDevice::AudioDevice() = default;

void AudioDevice::open() {
  // Comes before the first ALC call, since the choice works through environment variables that the
  // library reads then.
  nullBackend_ = BackendChoice::choose() == BackendChoice::Backend::Null;
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    platform::system::Log::warn("Audio: no audio device could be opened; sounds are silent");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    platform::system::Log::warn("Audio: the audio device could not be started; sounds are silent");
    return;
  }
  // Set only once the context is current, so every failed path leaves available() false. The
  // feeder starts last and finds the device complete.
  device_ = device;
  context_ = context;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "";
  feeder_ = std::thread([this] { feed(); });
}

void AudioDevice::feed() {
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      serviceAll();
    }
    std::this_thread::sleep_for(kFeedInterval);
  }
}

void AudioDevice::serviceAll() {
  size_t kept = 0;
  for (auto& weak : channels_) {
    // A strong reference keeps the channel alive through the pass. Live entries are packed to the
    // front: live, expired, live leaves two.
    if (auto channel = weak.lock()) {
      serviced_.push_back(std::move(channel));
      channels_[kept++] = weak;
    }
  }
  channels_.resize(kept);
  for (auto& channel : serviced_) channel->service();
  // Can drop the last reference to a channel, whose destructor then locks the mutex this thread
  // already holds.
  serviced_.clear();
}

std::vector<ChannelEvent> AudioDevice::update() {
  std::lock_guard lock(mutex_);
  if (available()) serviceAll();
  std::vector<ChannelEvent> out;
  out.swap(events_);
  return out;
}

void AudioDevice::attach(const std::shared_ptr<Channel>& channel) {
  std::lock_guard lock(mutex_);
  channels_.push_back(channel);
}

void AudioDevice::shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  if (feeder_.joinable()) feeder_.join();
  std::lock_guard lock(mutex_);
  // Nothing to close when the device never opened or was closed before.
  if (!context_) return;
  // Channels still alive release their sources themselves; after this they
  // only see a closed device and touch no OpenAL state.
  for (auto& weak : channels_)
    if (auto channel = weak.lock()) channel->release();
  channels_.clear();
  events_.clear();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
  // Cleared only after the release pass, as Channel::release() deletes its OpenAL objects only
  // while available() is true.
  context_ = nullptr;
  device_ = nullptr;
  closed_ = true;
}

}  // namespace platform::audio
