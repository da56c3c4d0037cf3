#pragma once
// Video sprites over a content root that holds clips written by the test,
// in a running game on a fake clock; libvlc plays in real time, so every
// game frame also lets a few real milliseconds pass. Sound goes to the null
// backend.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/GameProbe.h"
#include "platform/audio/BackendChoice.h"
#include "platform/video/Handle.h"
#include "support/ClipWriter.h"
#include "tempra/objects/video/TempraVideoSprite.h"
#include "tempra/support/ContentRoot.h"

namespace video_test {

class VideoSpriteTest : public game_test::ContentRootTest {
 protected:
  using TempraVideoSprite = tempra::objects::video::TempraVideoSprite;

  static void SetUpTestSuite() { setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0); }
  void SetUp() override {
    ContentRootTest::SetUp();
    if (!TempraVideoSprite::init()) GTEST_SKIP() << "libvlc cannot start here";
    game = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    game->frame(16);
  }
  void TearDown() override {
    for (const auto& v : std::vector<runtime::Dynamic>(TempraVideoSprite::_videos->items))
      if (auto* sprite = v.as<TempraVideoSprite>()) sprite->destroy();
    game.reset();
    ContentRootTest::TearDown();
  }

  void writeClip(const std::string& path, const testsupport::Clip& clip = {}) {
    clip.write(root + "/" + path);
  }
  // One game step, after a few real milliseconds. A 16 ms frame is shorter
  // than the fixed step, so now and then one passes without a step; how
  // many frames ran before depends on the machine's load.
  void frame() {
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    const int32_t steps = flixel::FlxG::game->stepCount;
    for (int i = 0; i < 3 && flixel::FlxG::game->stepCount == steps; ++i) game->frame(16);
  }
  bool framesUntil(const std::function<bool()>& done, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      frame();
      if (done()) return true;
    }
    return false;
  }
  void framesFor(double seconds) {
    framesUntil([] { return false; }, seconds);
  }
  static bool listed(const TempraVideoSprite* sprite) {
    for (const auto& v : TempraVideoSprite::_videos->items)
      if (v.as<TempraVideoSprite>() == sprite) return true;
    return false;
  }
  static runtime::Ref<runtime::Function> counter(int& count) {
    return runtime::makeFunction([&count](runtime::Args) { return runtime::Dynamic(++count); });
  }

  std::unique_ptr<probe::Game> game;
};

}  // namespace video_test
