#pragma once
// Sounds on the real device (the null backend where there is no sound
// hardware: positions advance in real time, nothing is heard), a fresh
// sound front end, and Ogg tones written as game assets under a temporary
// asset root. Error and warning log entries are collected.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/FlxSoundGroup.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/BackendChoice.h"
#include "platform/audio/OggEncoder.h"
#include "runtime/Dynamic.h"
#include "support/TempFolder.h"

namespace sound_test {

inline void sleepMs(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

// A mono tone of `seconds`, as Ogg bytes.
inline std::vector<uint8_t> tone(double seconds, platform::audio::OggEncoder::Tags tags = {}) {
  const int rate = 22050;
  std::vector<float> pcm(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.5f * static_cast<float>(std::sin(i * 0.125));
  return platform::audio::OggEncoder::encode(pcm, 1, rate, tags, 0.1f);
}

class SoundTest : public ::testing::Test {
 protected:
  using FlxSound = flixel::sound::FlxSound;
  using FlxSoundGroup = flixel::sound::FlxSoundGroup;
  using LogStyle = flixel::system::debug::log::LogStyle;

  static void SetUpTestSuite() {
    setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0);
    platform::audio::AudioDevice::instance().update();
  }

  void SetUp() override {
    folder_ = std::make_unique<testsupport::TempFolder>("sound-");
    root_ = folder_->path();
    oldRoots_ = flixel::FlxG::assets->roots;
    flixel::FlxG::assets->roots = {root_};
    flixel::sound::SoundAsset::clearCache();
    previousSound_ = flixel::FlxG::sound;
    flixel::FlxG::sound = runtime::make<flixel::system::frontEnds::SoundFrontEnd>();
    for (auto* style : {LogStyle::ERROR().get(), LogStyle::WARNING().get()}) {
      listeners_.push_back(style->onLog.add([this](runtime::Dynamic data, runtime::Dynamic) {
        logged.push_back(data.toString());
      }));
    }
  }

  void TearDown() override {
    if (!folder_) return;  // the set-up failed before it changed anything
    LogStyle::ERROR()->onLog.remove(listeners_[0]);
    LogStyle::WARNING()->onLog.remove(listeners_[1]);
    flixel::FlxG::sound->destroy(true);
    flixel::FlxG::sound = previousSound_;
    flixel::FlxG::assets->roots = oldRoots_;
    flixel::sound::SoundAsset::clearCache();
    flixel::tweens::FlxTween::globalManager->clear();
    folder_.reset();
  }

  bool deviceMissing() const { return !platform::audio::AudioDevice::instance().available(); }

  // Writes `bytes` as the asset "assets/sounds/<name>.ogg"; returns its id.
  std::string asset(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string id = "assets/sounds/" + name + ".ogg";
    std::filesystem::create_directories(std::filesystem::path(root_) / "assets/sounds");
    std::ofstream(std::filesystem::path(root_) / id, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return id;
  }

  runtime::Ref<FlxSound> loaded(double seconds, bool looped = false) {
    auto sound = runtime::make<FlxSound>();
    sound->loadEmbedded(runtime::Dynamic(asset("tone" + std::to_string(counter_++), tone(seconds))), looped);
    return sound;
  }

  // Steps the engine's sound work like the game loop does, for `ms`.
  void run(double ms, FlxSound* sound = nullptr) {
    for (double t = 0; t < ms; t += 5) {
      FlxSound::dispatchDeviceEvents();
      if (sound && sound->active) sound->update(0.005);
      flixel::FlxG::sound->update(0.005);
      sleepMs(5);
    }
  }

  std::vector<std::string> logged;
  std::string root_;

 private:
  std::vector<runtime::Ref<runtime::Function>> listeners_;
  std::vector<std::string> oldRoots_;
  std::unique_ptr<testsupport::TempFolder> folder_;
  runtime::Ref<flixel::system::frontEnds::SoundFrontEnd> previousSound_;
  int counter_ = 0;
};

}  // namespace sound_test
