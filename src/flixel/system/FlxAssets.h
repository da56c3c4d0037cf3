#pragma once
// The engine's static asset helpers: the default font names, the logo
// drawing, and resolvers that turn a graphic source (a bitmap, a bitmap
// class or an asset ID) into a bitmap or a cache key.

#include <optional>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
class Graphics;
}  // namespace platform::display
namespace runtime {
class ClassInfo;
}
namespace flixel::graphics::frames {
class FlxAtlasFrames;
}

namespace flixel::system {

class FlxAssets : public runtime::Object {
  RUNTIME_OBJECT(FlxAssets)
 public:
  static std::string defaultSoundExtension;
  static std::string FONT_DEFAULT;
  static std::string FONT_DEBUGGER;

  static void drawLogo(platform::display::Graphics& graphics);
  // Registers the bundled font files (assets/fonts/) under the family names
  // FONT_DEFAULT and FONT_DEBUGGER, once; a missing file is a warning.
  static void registerDefaultFonts();
  // Embeds the engine's own sounds, made in code, once: "flixel/sounds/beep"
  // (the volume keys, warnings) and "flixel/sounds/flixel" (the splash), each
  // under its id with the default sound extension.
  static void registerDefaultSounds();
  static runtime::Ref<platform::display::BitmapData> getBitmapData(const std::string& id);
  static runtime::Ref<platform::display::BitmapData> getBitmapFromClass(const runtime::ClassInfo* source);
  static runtime::Ref<platform::display::BitmapData> resolveBitmapData(const runtime::Dynamic& graphic);
  static std::optional<std::string> resolveKey(const runtime::Dynamic& graphic,
                                               const std::optional<std::string>& key = {});
  static runtime::Dynamic getSound(const std::string& id);
  static runtime::Dynamic getSoundAddExtension(const std::string& id, bool useCache = true);
  // A new graphic and atlas of the embedded game-pad picture on every call.
  static runtime::Ref<graphics::frames::FlxAtlasFrames> getVirtualInputFrames();
};

}  // namespace flixel::system
