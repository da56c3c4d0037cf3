#pragma once
// Which OpenAL Soft backend this process uses. OpenAL Soft picks its backend
// once per process, at the first ALC call, and a failed open of the default
// device cannot be retried on another backend. So the default device is
// tried first in a short-lived child process, and when it does not open
// there, this process is switched to the silent `null` backend (which still
// advances positions in real time) before it makes any ALC call.

#include <string>

namespace platform::audio {

class BackendChoice {
 public:
  enum class Backend { Default, Null };

  // Forces the null backend without probing (tests, CI): "null".
  static constexpr const char* kOverrideVariable = "ZINDLE_AUDIO_BACKEND";

  // Decides once per process and prepares the environment for it; later
  // calls return the first decision. Must run before any ALC call.
  static Backend choose();
  // Tries to open and close the default device in a child process, which is
  // killed when it does not answer within the time limit.
  static bool defaultDeviceOpens(int timeoutMs = 3000);

 private:
  static void useNullBackend(const std::string& reason);
};

}  // namespace platform::audio
