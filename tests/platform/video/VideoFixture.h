#pragma once
// Real playback through libvlc of clips the tests write themselves, under
// a temporary folder standing for the game's folder, on the null audio
// backend. Warnings are collected.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/BackendChoice.h"
#include "platform/system/Log.h"
#include "platform/video/Handle.h"
#include "platform/video/Video.h"
#include "support/ClipWriter.h"

namespace video_test {

class VideoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0); }
  void SetUp() override {
    if (!platform::video::Handle::instance()) GTEST_SKIP() << "libvlc cannot start here";
    root = std::filesystem::temp_directory_path() /
           ("zindle-video-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root);
    platform::system::Log::setSink([this](platform::system::Log::Level level, const std::string& text) {
      if (level != platform::system::Log::Level::Notice) warnings.push_back(text);
    });
  }
  void TearDown() override {
    platform::system::Log::setSink({});
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // A video that reads paths under the test's folder.
  runtime::Ref<platform::video::Video> video() {
    auto v = runtime::make<platform::video::Video>();
    v->onDisk = [root = root](const std::string& path) { return (root / path).string(); };
    return v;
  }
  void writeClip(const std::string& path, const testsupport::Clip& clip = {}) { clip.write(root / path); }

  // Runs the video's main-thread side every few milliseconds until `done`
  // or `seconds` pass; whether `done` came true.
  static bool pumpUntil(platform::video::Video& v, const std::function<bool()>& done, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      v.update();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return false;
  }
  static void pumpFor(platform::video::Video& v, double seconds) {
    pumpUntil(
        v, [] { return false; }, seconds);
  }

  std::filesystem::path root;
  std::vector<std::string> warnings;
};

}  // namespace video_test
