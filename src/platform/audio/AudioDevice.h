#pragma once
// The process's audio output: one OpenAL Soft device and context, opened on
// first use after the backend choice, and a feeder thread that keeps every
// channel's buffer queue filled so that a long frame or a blocking load does
// not starve playback. Without any usable device the game runs silent:
// `available()` is false and channels refuse to start.

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::audio {

class Channel;

struct ChannelEvent {
  enum class Kind { Looped, Finished };
  std::weak_ptr<Channel> channel;
  Kind kind = Kind::Finished;
};

class AudioDevice {
 public:
  // Opened on first call; never destroyed (channels may outlive statics),
  // closed at exit.
  static AudioDevice& instance();

  bool available() const { return context_ != nullptr && !closed_; }
  bool nullBackend() const { return nullBackend_; }
  const std::string& deviceName() const { return deviceName_; }

  // Once per frame: services every channel and returns what happened since
  // the last call (loop restarts, ends of playback), in order.
  std::vector<ChannelEvent> update();

  // Guards every channel and the device's lists; recursive because a
  // channel can be released while the feeder holds the lock.
  std::recursive_mutex& mutex() { return mutex_; }

  // Used by Channel.
  void attach(const std::shared_ptr<Channel>& channel);
  void post(ChannelEvent event) { events_.push_back(std::move(event)); }

 private:
  AudioDevice();
  void open();
  void serviceAll();
  void feed();
  void shutdown();

  std::recursive_mutex mutex_;
  void* device_ = nullptr;
  void* context_ = nullptr;
  bool nullBackend_ = false;
  bool closed_ = false;
  std::string deviceName_;
  std::vector<std::weak_ptr<Channel>> channels_;
  // The channels one service pass walks, kept so that a pass takes no memory.
  std::vector<std::shared_ptr<Channel>> serviced_;
  std::vector<ChannelEvent> events_;
  std::thread feeder_;
  bool stopping_ = false;
};

}  // namespace platform::audio
