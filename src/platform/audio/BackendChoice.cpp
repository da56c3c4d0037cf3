/*
 * Settles the audio driver before this process makes an ALC call of its own. choose() looks at the
 * override variable, then lets a forked child try the default device, and on failure sets
 * environment variables that select the null driver. The child reports through its exit status
 * alone.
 */
#include "platform/audio/BackendChoice.h"

#include <AL/alc.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/Log.h"

namespace platform::audio {

namespace {

// A small mixing period keeps the null backend's position steps fine
// (about 6 ms instead of 23 ms), which keeps the smoothed clock steadier.
void writeNullConfig() {
  std::string dir = std::filesystem::temp_directory_path().string();
  std::string pattern = dir + "/zindle-openal-XXXXXX";
  // mkstemp replaces the X characters in place, so it needs a writable, null-terminated buffer.
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  int fd = mkstemp(path.data());
  // Without the file the null driver is still selected; only the finer mixing period is lost.
  if (fd < 0) return;
  const char text[] = "[general]\nperiod_size = 256\n";
  bool ok = write(fd, text, sizeof text - 1) == static_cast<ssize_t>(sizeof text - 1);
  close(fd);
  if (!ok) {
    unlink(path.data());
    return;
  }
  setenv("ALSOFT_CONF", path.data(), 1);
  // OpenAL Soft reads the file at its first ALC call; it may go at exit.
  static std::string keep;
  // The exit handler is a plain function that cannot capture, so the path must outlive this call.
  keep = path.data();
  std::atexit([] { unlink(keep.c_str()); });
}

}  // namespace

void BackendChoice::useNullBackend(const std::string& reason) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  writeNullConfig();
  platform::system::Log::notice("Audio: " + reason + "; using the silent null audio backend");
}

bool BackendChoice::defaultDeviceOpens(int timeoutMs) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The child's complaints about missing hardware are not ours to print.
    int devNull = open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
      dup2(devNull, STDERR_FILENO);
      dup2(devNull, STDOUT_FILENO);
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    bool opened = device != nullptr;
    if (device) alcCloseDevice(device);
    // _exit skips the exit handlers and buffered output inherited from the parent, which would
    // otherwise run or be written twice.
    _exit(opened ? 0 : 1);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  int status = 0;
  while (true) {
    pid_t done = waitpid(child, &status, WNOHANG);
    // A child that crashed did not exit normally, so it counts as a device that does not open.
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      // Collects the killed child, which would otherwise remain as a zombie.
      waitpid(child, &status, 0);
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

BackendChoice::Backend BackendChoice::choose() {
  static Backend backend = [] {
    const char* forced = std::getenv(kOverrideVariable);
    // Any other value of the variable is ignored and the probe runs as usual.
    if (forced && std::strcmp(forced, "null") == 0) {
      useNullBackend(std::string(kOverrideVariable) + "=null");
      return Backend::Null;
    }
    if (defaultDeviceOpens()) return Backend::Default;
    useNullBackend("no sound device could be opened");
    return Backend::Null;
  }();
  return backend;
}

}  // namespace platform::audio
