#pragma once
// Sprites for the sprite and animation tests: strips of equal frames and
// small Sparrow atlases made in memory, the tile render mode, the global
// animation speed at 1, and counters for the controller's reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "platform/display/BitmapData.h"

namespace spritetest {

using flixel::FlxSprite;
using flixel::animation::FlxAnimation;
using flixel::animation::FlxAnimationController;
using flixel::system::debug::log::LogStyle;
using graphicstest::LogCapture;
using runtime::Dynamic;
using runtime::Ref;

// How often each report of a controller fired.
struct Reports {
  explicit Reports(FlxAnimationController& c) {
    c.onFinish.add([this](FlxAnimationController::Name) { ++finishes; });
    c.onLoop.add([this](FlxAnimationController::Name) { ++loops; });
    c.onFrameChange.add([this](FlxAnimationController::Name, int32_t, int32_t index) { indices.push_back(index); });
  }
  int finishes = 0;
  int loops = 0;
  std::vector<int32_t> indices;
};

class SpriteTest : public graphicstest::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    flixel::FlxG::renderTile = true;
    flixel::FlxG::renderBlit = false;
    flixel::FlxG::animationTimeScale = 1;
  }
  void TearDown() override {
    flixel::FlxG::renderTile = true;
    flixel::FlxG::renderBlit = false;
    flixel::FlxG::animationTimeScale = 1;
    GraphicsTest::TearDown();
    // Keys made for graphics without one count up; leave the count as found.
    flixel::FlxG::bitmap->_lastUniqueKeyIndex = 0;
  }

  static Ref<platform::display::BitmapData> bitmap(int width, int height, uint32_t argb = 0xFF336699) {
    return runtime::make<platform::display::BitmapData>(width, height, true, argb);
  }
  // A sprite showing a horizontal strip of `count` square frames.
  static Ref<FlxSprite> strip(int count, int side = 10, uint32_t argb = 0xFF336699) {
    auto sprite = runtime::make<FlxSprite>();
    sprite->loadGraphic(Dynamic(bitmap(count * side, side, argb)), true, side, side);
    return sprite;
  }
  // A sprite whose frames are 4 x 4 regions named as given, in that order.
  static Ref<FlxSprite> atlas(const std::vector<std::string>& names, const std::string& key = "atlas") {
    std::string xml = "<TextureAtlas>";
    for (size_t i = 0; i < names.size(); ++i)
      xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string(i * 4) +
             "\" y=\"0\" width=\"4\" height=\"4\"/>";
    xml += "</TextureAtlas>";
    auto graphic = flixel::FlxG::bitmap->add(Dynamic(bitmap(int(names.size()) * 4, 4)), false, key);
    auto sprite = runtime::make<FlxSprite>();
    sprite->set_frames(flixel::graphics::frames::FlxAtlasFrames::fromSparrow(runtime::toDynamic(graphic), Dynamic(xml)));
    return sprite;
  }
  static std::vector<int32_t> ints(const FlxAnimation& anim) {
    std::vector<int32_t> out;
    for (const Dynamic& v : anim.frames->items) out.push_back(v.asInt());
    return out;
  }
};

}  // namespace spritetest
