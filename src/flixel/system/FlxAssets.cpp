/*
 * Registers the built-in fonts and sounds, draws the logo, and turns loosely typed asset values
 * into bitmaps, keys and sounds. Each registration runs once behind a static flag; the beep is
 * computed by tone() and toPcm() and embedded, so sound lookups find it without a file. Bitmap and
 * sound lookups go through `FlxG::assets`, which has to be set before them.
 */
#include "flixel/system/FlxAssets.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/FlxSplash.h"
#include "flixel/system/GraphicVirtualInput.h"
#include "flixel/system/VirtualInputData.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "platform/audio/SoundData.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/system/ResolvedPath.h"
#include "platform/text/Font.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::system {

using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;

// Written without the dot. Built-in sounds are embedded under the value it has at registration, so
// a later change makes lookups without an extension ask for other ids.
std::string FlxAssets::defaultSoundExtension = "ogg";
std::string FlxAssets::FONT_DEFAULT = "Nokia Cellphone FC Small";
std::string FlxAssets::FONT_DEBUGGER = "Monsterrat";

void FlxAssets::registerDefaultFonts() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a font that fails is not tried again by a later call.
  done = true;
  // Pointers to the names, so the fonts register under whatever the two statics hold at this
  // moment.
  const std::pair<const char*, const std::string*> files[] = {{"assets/fonts/nokiafc22.ttf", &FONT_DEFAULT},
                                                              {"assets/fonts/monsterrat.ttf", &FONT_DEBUGGER}};
  for (const auto& [path, family] : files) {
    try {
      // Under the content root, so a start from another folder finds them;
      // a root that lacks them leaves the working folder's.
      std::string file = frontEnds::AssetFrontEnd::onDisk(path);
      std::error_code missing;
      // The error_code form returns false for a missing file instead of throwing.
      if (!std::filesystem::is_regular_file(file, missing)) file = path;
      // An empty root goes with the fallback to the working folder; otherwise the path is checked
      // against the content root.
      const std::string root = file == path ? std::string() : frontEnds::AssetFrontEnd::contentRoot();
      if (!platform::system::ResolvedPath::staysInside(root, path)) {
        FlxG::log->warn(Dynamic("Font \"" + std::string(path) + "\" not registered: it leads out of the content folder"));
        continue;
      }
      platform::text::Font::registerFont(file, true, *family);
    } catch (const runtime::Error& e) {
      // One font failing does not stop the loop from registering the other.
      FlxG::log->warn(Dynamic(std::string(e.what())));
    }
  }
}

namespace {

constexpr int kSoundRate = 44100;

// A short decaying tone: a quick attack so it does not click, a second
// harmonic for a little colour.
std::vector<double> tone(double seconds, double frequency, double decay) {
  // One value per sample: 0.5 seconds gives 22050.
  std::vector<double> out(size_t(seconds * kSoundRate), 0.0);
  const double step = 2 * std::numbers::pi * frequency / kSoundRate;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = double(i) / kSoundRate;
    // Rises in a straight line over the first 4 ms while falling by a factor of e every `decay`
    // seconds. At 2 ms with a decay of 0.03 that is 0.5 x 0.94, about 0.47.
    const double envelope = std::min(1.0, t / 0.004) * std::exp(-t / decay);
    // The two waves together may pass 1; toPcm() scales by the loudest sample, so that does not
    // clip.
    out[i] = envelope * (std::sin(step * double(i)) + 0.25 * std::sin(2 * step * double(i)));
  }
  return out;
}

// Scales so the loudest sample lands on `peak` of full range: 0.4 gives about 13107. `peak` must
// not exceed 1, or samples no longer fit 16 bits. All-silent input gets a scale of 0 instead of a
// division by zero.
std::vector<int16_t> toPcm(const std::vector<double>& samples, double peak) {
  double loudest = 0;
  for (double s : samples) loudest = std::max(loudest, std::abs(s));
  const double scale = loudest > 0 ? peak * 32767.0 / loudest : 0;
  std::vector<int16_t> pcm(samples.size());
  // The last few milliseconds fade out, so the end never clicks.
  const size_t fade = std::min<size_t>(samples.size(), kSoundRate / 100);
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t left = samples.size() - i;
    // With 441 samples left the factor is 440/441, and the last sample is exactly 0.
    const double tail = left <= fade ? double(left - 1) / double(fade) : 1.0;
    pcm[i] = int16_t(std::lround(samples[i] * scale * tail));
  }
  return pcm;
}

}  // namespace

void FlxAssets::registerDefaultSounds() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::string extension = "." + defaultSoundExtension;
  sound::SoundAsset::embed("flixel/sounds/beep" + extension,
                           platform::audio::SoundData::fromPcm(toPcm(tone(0.09, 1318.5, 0.03), 0.4), kSoundRate,
                                                               1, "beep"));
  // Embedded only if the jingle is a sound asset; the new entry shares its data.
  if (auto* jingle = FlxSplash::jingle().as<sound::SoundAsset>())
    sound::SoundAsset::embed("flixel/sounds/flixel" + extension, jingle->data);
}

namespace {
using Points = std::initializer_list<std::pair<double, double>>;
// Needs at least one point: the first starts the outline and the others draw lines. The callers
// repeat the first point at the end to close the shape.
void polygon(platform::display::Graphics& g, uint32_t color, Points points) {
  g.beginFill(color);
  auto it = points.begin();
  g.moveTo(it->first, it->second);
  for (++it; it != points.end(); ++it) g.lineTo(it->first, it->second);
  g.endFill();
}
}  // namespace

// Draws in a square of 100 by 100 units at the origin. The four corner shapes share their inner
// edges with the middle one, so moving one of those points means moving it in both.
void FlxAssets::drawLogo(platform::display::Graphics& g) {
  polygon(g, 0x00B922,
          {{50, 13}, {51, 13}, {87, 50}, {87, 51}, {51, 87}, {50, 87}, {13, 51}, {13, 50}, {50, 13}});
  polygon(g, 0xFFC132, {{0, 0}, {25, 0}, {50, 13}, {13, 50}, {0, 25}, {0, 0}});
  polygon(g, 0xF5274E, {{100, 0}, {75, 0}, {51, 13}, {87, 50}, {100, 25}, {100, 0}});
  polygon(g, 0x3641FF, {{0, 100}, {25, 100}, {50, 87}, {13, 51}, {0, 75}, {0, 100}});
  polygon(g, 0x04CDFB, {{100, 100}, {75, 100}, {51, 87}, {87, 51}, {100, 75}, {100, 100}});
}

Ref<BitmapData> FlxAssets::getBitmapData(const std::string& id) {
  return FlxG::assets->getBitmapData(id, false);
}

// An instance that is not a bitmap gives null and is released. The returned reference is taken
// before the local one ends.
Ref<BitmapData> FlxAssets::getBitmapFromClass(const runtime::ClassInfo* source) {
  if (!source) return nullptr;
  Ref<runtime::Object> instance = source->create();
  return Ref<BitmapData>(dynamic_cast<BitmapData*>(instance.get()));
}

// A bitmap comes back as the same object, not a copy; a value of any other kind than the three
// tested gives null.
Ref<BitmapData> FlxAssets::resolveBitmapData(const Dynamic& graphic) {
  if (auto* bitmap = graphic.as<BitmapData>()) return Ref<BitmapData>(bitmap);
  if (const runtime::ClassInfo* cls = graphic.asClass()) return getBitmapFromClass(cls);
  if (graphic.isString()) return getBitmapData(graphic.toString());
  return nullptr;
}

// A given key wins, even an empty one, then the class name, then the string itself. A bitmap has
// no name of its own, so without a key it yields nothing.
std::optional<std::string> FlxAssets::resolveKey(const Dynamic& graphic,
                                                 const std::optional<std::string>& key) {
  if (key) return key;
  if (const runtime::ClassInfo* cls = graphic.asClass()) return cls->name();
  if (graphic.isString()) return graphic.toString();
  return std::nullopt;
}

Dynamic FlxAssets::getSound(const std::string& id) { return getSoundAddExtension(id, true); }

Dynamic FlxAssets::getSoundAddExtension(const std::string& id, bool useCache) {
  // With the default extension, "click" becomes "click.ogg", while "click.wav" stays as it is.
  std::string full = frontEnds::assetExtension(id).empty() ? id + "." + defaultSoundExtension : id;
  return FlxG::assets->getAssetUnsafe(full, frontEnds::FlxAssetType::SOUND, useCache);
}

Ref<graphics::frames::FlxAtlasFrames> FlxAssets::getVirtualInputFrames() {
  // Makes a new sheet and a new packer text on each call; the text tells where the frames lie in
  // the sheet, so the two have to match.
  Ref<GraphicVirtualInput> bitmap = runtime::make<GraphicVirtualInput>(0, 0);
  Ref<graphics::FlxGraphic> graphic = graphics::FlxGraphic::fromBitmapData(bitmap);
  Ref<VirtualInputData> data = runtime::make<VirtualInputData>();
  return graphics::frames::FlxAtlasFrames::fromSpriteSheetPacker(Dynamic(graphic), Dynamic(data->toString()));
}

RUNTIME_REGISTER() {
  using A = FlxAssets;
  // The registration functions, drawLogo() and getBitmapFromClass() are not among the names
  // registered here.
  runtime::StaticsBuilder("flixel.system.FlxAssets")
      .staticField("defaultSoundExtension", &A::defaultSoundExtension)
      .staticField("FONT_DEFAULT", &A::FONT_DEFAULT)
      .staticField("FONT_DEBUGGER", &A::FONT_DEBUGGER)
      .staticMethod("getBitmapData", &A::getBitmapData)
      .staticMethod("resolveBitmapData", &A::resolveBitmapData)
      .staticMethod("resolveKey", &A::resolveKey, {Dynamic()})
      .staticMethod("getSound", &A::getSound)
      .staticMethod("getSoundAddExtension", &A::getSoundAddExtension, {Dynamic(true)})
      .staticMethod("getVirtualInputFrames", &A::getVirtualInputFrames);
}

}  // namespace flixel::system
