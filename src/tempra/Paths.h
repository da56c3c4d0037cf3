#pragma once
// Where every file of the game is found, and the loads that keep what was
// found. A relative key names a file of the current mod, of a global mod,
// of the mod root ("content/") or of the base assets ("assets/"), searched
// in that order; asset libraries are addressed as L + ":assets/" + L + "/"
// + file. Graphics and sounds are loaded once per resolved path and kept in
// tracking maps until a screen releases what it did not ask for.
//
// Every path that reaches the disk passes one rule: keys, mod folder names
// and library files that are absolute or hold a ".." segment count as
// missing, with one warning per path.

#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace runtime {
class StringMap;
}
namespace flixel::graphics {
class FlxGraphic;
}
namespace flixel::graphics::frames {
class FlxAtlasFrames;
}
namespace flixel::sound {
class SoundAsset;
}
namespace platform::display {
class BitmapData;
}

namespace tempra {

class Paths : public runtime::Object {
  RUNTIME_OBJECT(Paths)
 public:
  using Text = std::optional<std::string>;
  using FlxGraphic = flixel::graphics::FlxGraphic;
  using FlxAtlasFrames = flixel::graphics::frames::FlxAtlasFrames;
  using SoundAsset = flixel::sound::SoundAsset;
  using BitmapData = platform::display::BitmapData;

  static constexpr const char* CORE_DIRECTORY = "assets";
  static constexpr const char* MODS_DIRECTORY = "content";
  static constexpr const char* SOUND_EXT = "ogg";
  static constexpr const char* VIDEO_EXT = "mp4";

  static std::string currentModDirectory;
  static Text currentLevel;
  static std::vector<std::string> globalMods;
  static std::vector<std::string> ignoreModFolders;

  // Mod folders and the mod list.
  static std::vector<std::string> getModDirectories();
  static std::vector<std::string> pushGlobalMods();
  static std::vector<std::string> getGlobalMods() { return globalMods; }
  static void setCurrentLevel(const Text& name);
  static std::string modFolders(const Text& key, bool global = true);
  // The folder names of the enabled lines of a "modsList.txt" text, in order.
  static std::vector<std::string> enabledMods(const std::string& listText);
  // Whether a "pack.json" text makes its mod global; false for any text
  // that is not JSON.
  static bool runsGlobally(const std::string& packText);

  // Base-asset paths. `type` is "TEXT", "IMAGE", "SOUND" or "BINARY".
  static std::string getPath(const Text& file, const Text& type = {}, const Text& library = {});
  static std::string getLibraryPath(const Text& file, const Text& library = {});
  static std::string getLibraryPathForce(const Text& file, const std::string& library);
  static std::string getSharedPath(const Text& file = {});
  static std::string mods(const Text& key = {});
  static std::string strip(const std::string& path);
  static std::string formatToSongPath(const std::string& path);

  // Text.
  static Text getTextFromFile(const std::string& key, bool ignoreMods = false);
  static Text getContent(const std::string& path);
  static bool fileExists(const std::string& key, const Text& type, bool ignoreMods = false,
                         const Text& library = {});

  // Path builders.
  static std::string file(const std::string& file, const Text& type = {}, const Text& library = {});
  static std::string txt(const std::string& key, const Text& library = {});
  static std::string xml(const std::string& key, const Text& library = {});
  static std::string json(const std::string& key, const Text& library = {});
  static std::string lua(const std::string& key, const Text& library = {});
  static std::string noteskin(const std::string& key, const Text& library = {});
  static std::string shaderFragment(const std::string& key, const Text& library = {});
  static std::string shaderVertex(const std::string& key, const Text& library = {});
  static std::string modsImages(const std::string& key);
  static std::string modsXml(const std::string& key);
  static std::string modsTxt(const std::string& key);
  static std::string modsJson(const std::string& key);
  static std::string modsNoteskin(const std::string& key);
  static std::string modsShaderFragment(const std::string& key, const Text& library = {});
  static std::string modsShaderVertex(const std::string& key, const Text& library = {});
  static std::string modsSounds(const std::string& path, const std::string& key);
  static std::string modsVideo(const std::string& key);
  static std::string modsFont(const std::string& key);
  static std::string modTextureAtlas(const std::string& key);
  static std::string font(const std::string& key);
  static std::string video(const std::string& key);
  static std::string textureAtlas(const std::string& key, const Text& library = {});

  // Loading and memory. The maps hold FlxGraphic and SoundAsset values.
  static runtime::Ref<runtime::StringMap> currentTrackedAssets;
  static runtime::Ref<runtime::StringMap> currentTrackedSounds;
  static std::vector<std::string> localTrackedAssets;
  static std::vector<std::string> dumpExclusions;

  static runtime::Ref<FlxGraphic> returnGraphic(const std::string& key, const Text& library = {},
                                                bool allowGPU = true);
  static runtime::Ref<FlxGraphic> image(const std::string& key, const Text& library = {}, bool allowGPU = true);
  static runtime::Ref<FlxGraphic> cacheBitmap(const std::string& file, runtime::Ref<BitmapData> bitmap = nullptr,
                                              bool allowGPU = true);
  static runtime::Ref<SoundAsset> returnSound(const Text& path, const std::string& key, const Text& library = {});
  static runtime::Ref<SoundAsset> sound(const std::string& key, const Text& library = {});
  static runtime::Ref<SoundAsset> soundRandom(const std::string& key, int32_t min, int32_t max,
                                              const Text& library = {});
  static runtime::Ref<SoundAsset> music(const std::string& key, const Text& library = {});
  static runtime::Ref<SoundAsset> inst(const std::string& song);
  static runtime::Ref<SoundAsset> voices(const std::string& song, const Text& postfix = {});
  static runtime::Ref<FlxAtlasFrames> getSparrowAtlas(const std::string& key, const Text& library = {});
  static runtime::Ref<FlxAtlasFrames> getPackerAtlas(const std::string& key, const Text& library = {});
  static void clearStoredMemory();
  static void clearUnusedMemory();
  static void disposeGraphic(FlxGraphic* graphic);
  static void excludeAsset(const std::string& key);
};

}  // namespace tempra
