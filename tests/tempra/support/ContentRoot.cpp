/*
 * Gives each test a temporary folder as the game's content root and fills it with text, PNG and
 * Ogg files on request. The set-up points the asset front end at the folder, empties the static
 * state of `Paths` and the sound cache, and starts collecting warnings and trace lines; the
 * tear-down undoes this and deletes the folder. The `folder_` pointer records whether a set-up
 * succeeded, and the tear-down does nothing while it is null.
 */
#include "tempra/support/ContentRoot.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "flixel/FlxG.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/audio/OggEncoder.h"
#include "platform/image/PngCodec.h"
#include "runtime/Map.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"

namespace game_test {

namespace fs = std::filesystem;
using flixel::system::debug::log::LogStyle;
using flixel::system::frontEnds::AssetFrontEnd;
using tempra::Paths;

void ContentRootTest::SetUp() {
  // A set-up again inside a test replaces the folder; one that cannot be
  // made throws, which fails the test before anything is written (the
  // fixtures built on this one go on after this call otherwise).
  folder_.reset();
  folder_ = std::make_unique<testsupport::TempFolder>("content-");
  root = folder_->path();
  oldRoot_ = AssetFrontEnd::contentRoot();
  AssetFrontEnd::setContentRoot(root);
  Paths::currentModDirectory.clear();
  Paths::currentLevel.reset();
  Paths::globalMods.clear();
  // The tracked assets and sounds are static, so entries from an earlier test could answer a
  // lookup that should reach this folder.
  Paths::currentTrackedAssets->clear();
  Paths::currentTrackedSounds->clear();
  Paths::localTrackedAssets.clear();
  flixel::sound::SoundAsset::clearCache();
  // The returned handle is kept because removal needs it. The listener captures this fixture, so
  // it must be gone before the fixture is destroyed.
  listeners_.push_back(LogStyle::WARNING()->onLog.add(
      [this](runtime::Dynamic data, runtime::Dynamic) { warnings.push_back(data.toString()); }));
  runtime::Trace::setFunction([this](const runtime::Dynamic& value, const runtime::PosInfos*) {
    traces.push_back(value.toString());
  });
}

void ContentRootTest::TearDown() {
  if (!folder_) return;  // the set-up failed before it changed anything
  // Every listener goes, also when a test set the fixture up again inside.
  for (const auto& listener : listeners_) LogStyle::WARNING()->onLog.remove(listener);
  listeners_.clear();
  // The collecting function also captures this fixture and would write into a dead object if left
  // in place.
  runtime::Trace::setFunction(runtime::Trace::standardFunction());
  Paths::currentTrackedAssets->clear();
  Paths::currentTrackedSounds->clear();
  Paths::localTrackedAssets.clear();
  Paths::currentModDirectory.clear();
  Paths::currentLevel.reset();
  Paths::globalMods.clear();
  flixel::sound::SoundAsset::clearCache();
  // There is no bitmap front end unless a game was started.
  if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
  // The old root goes back first, so the front end does not point at a deleted folder.
  AssetFrontEnd::setContentRoot(oldRoot_);
  folder_.reset();
}

void ContentRootTest::mkdir(const std::string& path) { fs::create_directories(fs::path(root) / path); }

void ContentRootTest::write(const std::string& path, const std::string& text) {
  // The path must be relative: joining an absolute one would drop the root and write outside the
  // folder.
  fs::path file = fs::path(root) / path;
  fs::create_directories(file.parent_path());
  // Binary mode writes the text byte for byte, without converting line ends.
  std::ofstream(file, std::ios::binary) << text;
}

void ContentRootTest::writePng(const std::string& path, int width, int height, uint32_t argb) {
  fs::path file = fs::path(root) / path;
  fs::create_directories(file.parent_path());
  // Widening before the multiplication keeps large sizes from overflowing int.
  platform::image::Image image{width, height, std::vector<uint32_t>(size_t(width) * height, argb)};
  platform::image::PngCodec::save(image, file.string());
}

void ContentRootTest::writeOgg(const std::string& path) {
  // 2205 samples at 22050 a second make 0.1 s of mono sound.
  std::vector<float> pcm(2205);
  // A step of 0.125 radians a sample is about 439 Hz, at half of full amplitude.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = 0.5f * float(std::sin(double(i) * 0.125));
  std::vector<uint8_t> bytes = platform::audio::OggEncoder::encode(pcm, 1, 22050, {}, 0.1f);
  fs::path file = fs::path(root) / path;
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace game_test
