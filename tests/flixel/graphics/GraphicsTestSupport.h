#pragma once
// Shared set-up of the graphics tests: an empty bitmap cache, an asset root
// of their own in a temporary folder, and capture of logged warnings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "runtime/Function.h"

namespace graphicstest {

// The lines a style logs while it lives.
struct LogCapture {
  explicit LogCapture(const runtime::Ref<flixel::system::debug::log::LogStyle>& s) : style(s) {
    listener = style->onLog.add(
        [this](runtime::Dynamic data, runtime::Dynamic) { lines.push_back(data.toString()); });
  }
  ~LogCapture() { style->onLog.remove(listener); }
  bool has(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  runtime::Ref<flixel::system::debug::log::LogStyle> style;
  runtime::Ref<runtime::Function> listener;
  std::vector<std::string> lines;
};

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("zindle-graphics-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root / "assets");
    assets = flixel::FlxG::assets;
    flixel::FlxG::assets = runtime::make<flixel::system::frontEnds::AssetFrontEnd>();
    flixel::FlxG::assets->roots = {root.string()};
    flixel::FlxG::bitmap->reset();
    flixel::graphics::FlxGraphic::defaultPersist = false;
  }
  void TearDown() override {
    flixel::FlxG::bitmap->reset();
    flixel::FlxG::assets = assets;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // Writes a PNG of the given size and colour under the test's asset root.
  std::string writeImage(const std::string& id, int width, int height, uint32_t argb = 0xFF336699) {
    auto bitmap = runtime::make<platform::display::BitmapData>(width, height, true, argb);
    writeFile(id, bitmap->encodePng());
    return id;
  }
  template <class Bytes>
  void writeFile(const std::string& id, const Bytes& bytes) {
    std::filesystem::create_directories((root / id).parent_path());
    std::ofstream out(root / id, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  std::filesystem::path root;
  runtime::Ref<flixel::system::frontEnds::AssetFrontEnd> assets;
};

}  // namespace graphicstest
