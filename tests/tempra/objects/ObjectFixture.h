/*
 * Saves the global game settings that object tests touch, replaces some with fixed values, and
 * restores them after the test. It also writes atlases into the content root, which the base
 * fixture must have set up first. Derived fixtures that override SetUp or TearDown have to call
 * these versions, or the saved values are neither taken nor put back.
 */
#pragma once
// Game objects over a content root of real files: Sparrow atlases written
// under "assets/shared/images/", a seeded generator, a 1280 x 720 game size
// and the song clock, all put back afterwards.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "platform/image/Image.h"
#include "platform/image/PngCodec.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/support/ContentRoot.h"

namespace objects_test {

class ObjectTest : public game_test::ContentRootTest {
 protected:
  void SetUp() override {
    ContentRootTest::SetUp();
    random_ = flixel::FlxG::random;
    // A new generator with the same seed for each test gives the same random sequence whatever ran
    // before.
    flixel::FlxG::random = runtime::make<flixel::math::FlxRandom>(seed);
    size_ = {flixel::FlxG::width, flixel::FlxG::height};
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
    gpu_ = tempra::data::ClientPrefs::gpuCaching;
    // This setting and the song position are saved but not changed here, so a test may alter them
    // freely.
    antialiasing_ = tempra::data::ClientPrefs::globalAntialiasing;
    tempra::data::ClientPrefs::gpuCaching = false;
    songPosition_ = tempra::data::Conductor::songPosition;
  }
  void TearDown() override {
    tempra::data::Conductor::songPosition = songPosition_;
    tempra::data::ClientPrefs::globalAntialiasing = antialiasing_;
    tempra::data::ClientPrefs::gpuCaching = gpu_;
    flixel::FlxG::width = size_.first;
    flixel::FlxG::height = size_.second;
    flixel::FlxG::random = random_;
    // The base goes last, undoing the setup in reverse order.
    ContentRootTest::TearDown();
  }

  // "images/<key>.png" and ".xml": per prefix `count` frames named prefix
  // + four digits, each `side` pixels square, in one row; frame i has
  // colour i of `colours`, repeating.
  void writeAtlas(const std::string& key, const std::vector<std::pair<std::string, int>>& prefixes,
                  int side = 4, const std::vector<uint32_t>& colours = {0xFFFFFFFF}) {
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"" + key + ".png\">\n";
    int index = 0;
    for (const auto& [prefix, count] : prefixes)
      for (int i = 0; i < count; ++i, ++index) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%04d", i);
        xml += "  <SubTexture name=\"" + prefix + digits + "\" x=\"" + std::to_string(index * side) +
               "\" y=\"0\" width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) +
               "\"/>\n";
      }
    xml += "</TextureAtlas>\n";
    write("assets/shared/images/" + key + ".xml", xml);
    // With no frames at all the image is still one tile wide, since a width of zero would leave
    // nothing to save.
    const int width = std::max(1, index) * side;
    platform::image::Image image{width, side, std::vector<uint32_t>(size_t(width) * side)};
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < width; ++x)
        image.pixels[size_t(y) * width + x] = colours[size_t(x / side) % colours.size()];
    std::filesystem::path file = std::filesystem::path(root) / "assets/shared/images" / (key + ".png");
    // A key may contain folders, so they are created before the image is saved.
    std::filesystem::create_directories(file.parent_path());
    platform::image::PngCodec::save(image, file.string());
  }

  static constexpr int32_t seed = 20240;

 private:
  runtime::Ref<flixel::math::FlxRandom> random_;
  std::pair<int32_t, int32_t> size_;
  bool gpu_ = true;
  bool antialiasing_ = true;
  double songPosition_ = 0;
};

}  // namespace objects_test
