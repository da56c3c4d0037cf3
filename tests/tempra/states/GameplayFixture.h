#pragma once
// The gameplay state with what its beats, events, pauses and display act
// on: a game camera and a display camera, fresh global tween and timer
// managers, a sound front end on the null audio backend, and characters on
// a small atlas of 10 x 10 frames whose files the tests write. Everything
// replaced is put back afterwards.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/BackendChoice.h"
#include "platform/image/Image.h"
#include "platform/image/PngCodec.h"
#include "runtime/Json.h"
#include "tempra/objects/Character.h"
#include "tempra/states/PlayStateFixture.h"

namespace gameplay_test {

// The poses of the atlas "characters/figure", two frames each.
inline const std::vector<std::string>& figurePrefixes() {
  static const std::vector<std::string> prefixes = {"pose idle", "pose left", "pose down", "pose up",
                                                    "pose right", "pose hey",  "pose cheer"};
  return prefixes;
}

class GameplayTest : public playstate_test::PlayStateTest {
 protected:
  static void SetUpTestSuite() {
    setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0);
    platform::audio::AudioDevice::instance().update();
  }

  void SetUp() override {
    PlayStateTest::SetUp();
    tweens_ = flixel::tweens::FlxTween::globalManager;
    timers_ = flixel::util::FlxTimer::globalManager;
    camera_ = flixel::FlxG::camera;
    sound_ = flixel::FlxG::sound;
    size_ = {flixel::FlxG::width, flixel::FlxG::height};
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
    flixel::tweens::FlxTween::globalManager = runtime::make<flixel::tweens::FlxTweenManager>();
    flixel::util::FlxTimer::globalManager = runtime::make<flixel::util::FlxTimerManager>();
    flixel::FlxG::sound = runtime::make<flixel::system::frontEnds::SoundFrontEnd>();
    game = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
    hud = runtime::make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
    flixel::FlxG::camera = game;
    writeFigure();
    figure("bf");
    figure("dad");
    figure("gf", "\"healthicon\": \"gf\"");
  }

  void TearDown() override {
    flixel::FlxG::sound->music = nullptr;
    flixel::FlxG::sound = sound_;
    flixel::FlxG::camera = camera_;
    flixel::util::FlxTimer::globalManager = timers_;
    flixel::tweens::FlxTween::globalManager = tweens_;
    flixel::FlxG::width = size_.first;
    flixel::FlxG::height = size_.second;
    PlayStateTest::TearDown();
  }

  // A character file on the figure atlas with every pose as an animation
  // ("idle", the four sing poses and "singLEFT-alt", "hey", "cheer") and
  // other root keys.
  void figure(const std::string& name, const std::string& keys = "") {
    const std::pair<const char*, const char*> anims[] = {
        {"idle", "pose idle"},        {"singLEFT", "pose left"}, {"singLEFT-alt", "pose left"},
        {"singDOWN", "pose down"},    {"singUP", "pose up"},     {"singRIGHT", "pose right"},
        {"hey", "pose hey"},          {"cheer", "pose cheer"}};
    std::string list;
    for (const auto& [anim, prefix] : anims)
      list += std::string(list.empty() ? "" : ", ") + "{\"anim\": \"" + anim + "\", \"name\": \"" + prefix +
              "\", \"fps\": 24, \"loop\": false}";
    write("assets/shared/characters/" + name + ".json",
          "{\"image\": \"characters/figure\", \"animations\": [" + list + "]" + (keys.empty() ? "" : ", " + keys) +
              "}");
  }

  runtime::Ref<tempra::objects::Character> character(const std::string& name, bool player = false, double x = 0,
                                                     double y = 0) {
    return runtime::make<tempra::objects::Character>(x, y, name, player);
  }

  // A state with the three characters in their slots, its display camera,
  // and a stage's camera offsets of zero.
  runtime::Ref<tempra::states::PlayState> cast() {
    auto s = state();
    s->camHUD = hud;
    s->boyfriend = character("bf", true, 700, 100);
    s->dad = character("dad", false, 100, 100);
    s->gf = character("gf", false, 400, 50);
    for (auto* list : {&s->boyfriendCameraOffset, &s->opponentCameraOffset, &s->girlfriendCameraOffset})
      *list = runtime::makeArray({runtime::Dynamic(0), runtime::Dynamic(0)});
    return s;
  }

  static std::string playing(const flixel::FlxSprite& sprite) {
    auto* current = sprite.animation ? sprite.animation->get_curAnim() : nullptr;
    return current && current->name ? *current->name : std::string();
  }

  // Runs the global tweens and timers in frames of 10 ms.
  void advance(double seconds) {
    for (int frames = int(std::lround(seconds * 100)); frames > 0; --frames) {
      flixel::tweens::FlxTween::globalManager->update(0.01);
      flixel::util::FlxTimer::globalManager->update(0.01);
    }
  }

  runtime::Ref<flixel::FlxCamera> game, hud;

 private:
  void writeFigure() {
    const int side = 10;
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"figure.png\">\n";
    int index = 0;
    for (const std::string& prefix : figurePrefixes())
      for (int i = 0; i < 2; ++i, ++index)
        xml += "  <SubTexture name=\"" + prefix + "000" + std::to_string(i) + "\" x=\"" +
               std::to_string(index * side) + "\" y=\"0\" width=\"10\" height=\"10\"/>\n";
    write("assets/shared/images/characters/figure.xml", xml + "</TextureAtlas>\n");
    platform::image::Image image{index * side, side, std::vector<uint32_t>(size_t(index * side * side), 0xFFFFFFFF)};
    platform::image::PngCodec::save(image, root + "/assets/shared/images/characters/figure.png");
  }

  runtime::Ref<flixel::tweens::FlxTweenManager> tweens_;
  runtime::Ref<flixel::util::FlxTimerManager> timers_;
  runtime::Ref<flixel::FlxCamera> camera_;
  runtime::Ref<flixel::system::frontEnds::SoundFrontEnd> sound_;
  std::pair<int32_t, int32_t> size_;
};

}  // namespace gameplay_test
