/*
 * Turns short asset keys into disk paths or library identifiers, and reads text through the same
 * search. The path builders add a folder and an extension, then hand the result to modFolders for
 * mod content or to getPath for base assets. Both end in a fallback string that may name nothing,
 * so callers test for existence before they read. The answers depend on shared static state: the
 * current mod, the global mod list and the current level. The list of global mods changes on disk
 * without effect here until pushGlobalMods rebuilds it. The registration at the end also routes
 * sprite atlases through this lookup.
 */
#include "tempra/Paths.h"

#include <algorithm>
#include <cctype>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/FlxGraphic.h"
#include "runtime/Bind.h"
#include "runtime/Map.h"
#include "platform/display/BitmapData.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra {

using flixel::FlxG;
using flixel::system::frontEnds::FlxAssetType;
using runtime::Dynamic;
using runtime::Ref;

// Empty means that no mod is current; modFolders then skips its first step.
std::string Paths::currentModDirectory;
// Null means that no level is set, which makes getPath go straight to the shared folder.
Paths::Text Paths::currentLevel;
std::vector<std::string> Paths::globalMods;
// Folders directly under the content root that hold assets of the root itself and are not mods.
// getModDirectories compares names exactly, so a different letter case is not recognised.
std::vector<std::string> Paths::ignoreModFolders = {
    "characters", "custom_events", "custom_notetypes", "data",  "songs",  "music",   "sounds", "shaders",
    "noteskins",  "videos",        "images",           "stages", "weeks", "fonts", "scripts", "achievements"};

namespace {

// Ends in a slash, unlike MODS_DIRECTORY, so a folder or key can be appended directly.
const std::string kContent = "content/";
// String objects for the registration below, which takes the address of each field it exposes.
const std::string kCoreDirectory = Paths::CORE_DIRECTORY;
const std::string kModsDirectory = Paths::MODS_DIRECTORY;
const std::string kSoundExt = Paths::SOUND_EXT;
const std::string kVideoExt = Paths::VIDEO_EXT;

// No type stays no type, which libraryHolds reads as "any". A name outside the four tested here
// counts as TEXT, so "MUSIC" would be looked up as text.
std::optional<FlxAssetType> assetType(const Paths::Text& type) {
  if (!type) return std::nullopt;
  if (*type == "IMAGE") return FlxAssetType::IMAGE;
  if (*type == "SOUND") return FlxAssetType::SOUND;
  if (*type == "BINARY") return FlxAssetType::BINARY;
  if (*type == "FONT") return FlxAssetType::FONT;
  return FlxAssetType::TEXT;
}

// Whether the asset libraries hold an identifier as the given type (any
// type when none). Sounds the program carries count as held.
bool libraryHolds(const std::string& id, const Paths::Text& type) {
  // The existence test is itself a callable member that can be unset, so it is checked before it
  // is called.
  if (!FlxG::assets || !FlxG::assets->exists) return false;
  std::optional<FlxAssetType> t = assetType(type);
  // Only a request for a sound, or for any type, may be satisfied by a carried sound; an IMAGE
  // request must not match one.
  if (!t || *t == FlxAssetType::SOUND)
    if (flixel::sound::SoundAsset::exists(id)) return true;
  return FlxG::assets->exists(id, t);
}

Paths::Text libraryText(const std::string& id) {
  if (!FlxG::assets) return std::nullopt;
  return FlxG::assets->getTextUnsafe(id);
}

std::string lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
  // above 127 become where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

std::string orEmpty(const Paths::Text& text) { return text.value_or(std::string()); }

// "content/" + folder + "/" + key, when both parts pass the path rule.
std::optional<std::string> inMod(const std::string& folder, const std::string& key) {
  // Folder and key are tested separately, before they are joined. An empty folder passes, so
  // inMod("", "data/a.txt") gives "content//data/a.txt".
  if (!ContentFiles::allowed(folder) || !ContentFiles::allowed(key)) return std::nullopt;
  return kContent + folder + "/" + key;
}

}  // namespace

// ------------------------------------------------------------ mod folders

std::vector<std::string> Paths::getModDirectories() {
  // Nothing is cached: each call reads the folder again. The order is the one the file system
  // gives, and modFolders with `global` false takes the first match in that order.
  std::vector<std::string> list;
  if (!ContentFiles::exists(kContent)) return list;
  for (const std::string& name : ContentFiles::readDirectory(kContent)) {
    // Loose files in the content root are not mods.
    if (!ContentFiles::isDirectory(kContent + name)) continue;
    if (std::find(ignoreModFolders.begin(), ignoreModFolders.end(), name) != ignoreModFolders.end()) continue;
    if (std::find(list.begin(), list.end(), name) != list.end()) continue;
    list.push_back(name);
  }
  return list;
}

// Each line is a folder name, a bar and a flag: "myMod|1" yields "myMod", while "myMod|0" and a
// line without a bar yield nothing. The order of the text is kept, and it later decides which
// global mod wins.
std::vector<std::string> Paths::enabledMods(const std::string& listText) {
  std::vector<std::string> enabled;
  for (const std::string& line : utils::CoolUtil::listFromString(listText)) {
    size_t bar = line.find('|');
    if (bar == std::string::npos) continue;
    size_t next = line.find('|', bar + 1);
    // The flag ends at the second bar or at the end of the line. In "abc|1|x" the bars are at 3
    // and 5, so the length is 5 - 3 - 1 = 1 and the flag is "1".
    std::string flag = line.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
    if (flag == "1") enabled.push_back(line.substr(0, bar));
  }
  return enabled;
}

bool Paths::runsGlobally(const std::string& packText) {
  // Covers a pack file that could not be read, which pushGlobalMods passes on as empty text.
  if (packText.empty()) return false;
  try {
    Dynamic pack = runtime::json::parse(packText);
    Dynamic value = runtime::Reflect::field(pack, runtime::Symbol("runsGlobally"));
    // Only a JSON boolean counts; a string "true" or the number 1 leaves the mod non-global.
    return value.isBool() && value.asBool();
  } catch (const runtime::Error&) {
    return false;
  }
}

// Rebuilds the global list from disk and returns a copy of it. A mod enters only if it is enabled
// in the list file, has a pack.json, and that file sets runsGlobally.
std::vector<std::string> Paths::pushGlobalMods() {
  // Cleared before the existence test, so a missing list file leaves no global mods instead of the
  // previous ones.
  globalMods.clear();
  const std::string listFile = "modsList.txt";
  if (!ContentFiles::exists(listFile)) return globalMods;
  for (const std::string& folder : enabledMods(ContentFiles::getContent(listFile).value_or(""))) {
    std::optional<std::string> pack = inMod(folder, "pack.json");
    if (!pack || !ContentFiles::exists(*pack)) continue;
    if (runsGlobally(ContentFiles::getContent(*pack).value_or(""))) globalMods.push_back(folder);
  }
  return globalMods;
}

// Lower case is stored because getPath compares the level with "shared" exactly and builds library
// names from it. Null clears the level.
void Paths::setCurrentLevel(const Text& name) { currentLevel = name ? Text(lower(*name)) : std::nullopt; }

// Finds a key in the mods: the current mod first, then the global mods, or every mod folder on
// disk when `global` is false. The first existing file wins. Without a match the result is the
// path in the mod root, whether or not anything is there, so callers must test it again.
std::string Paths::modFolders(const Text& keyText, bool global) {
  const std::string key = orEmpty(keyText);
  if (!currentModDirectory.empty())
    if (std::optional<std::string> path = inMod(currentModDirectory, key); path && ContentFiles::exists(*path))
      return *path;
  // With `global` false the content root is listed again on each call, which costs far more disk
  // access than walking the list in memory.
  for (const std::string& folder : global ? globalMods : getModDirectories())
    if (std::optional<std::string> path = inMod(folder, key); path && ContentFiles::exists(*path)) return *path;
  return kContent + key;
}

// ------------------------------------------------------------ base assets

std::string Paths::getPath(const Text& file, const Text& type, const Text& library) {
  // A named library is taken at its word: the path is built without testing that the file exists
  // or looking at the current level.
  if (library) return getLibraryPath(file, library);
  const std::string t = type.value_or("TEXT");
  if (currentLevel) {
    // For the level "shared" this first look-up would be the same as the one below, so it is left
    // out.
    if (*currentLevel != "shared") {
      // With level "week1" and file "data/a.txt" this is "week1:assets/week1/data/a.txt".
      std::string id = getLibraryPathForce(file, *currentLevel);
      if (libraryHolds(id, t)) return id;
    }
    std::string shared = getLibraryPathForce(file, "shared");
    if (libraryHolds(shared, t)) return shared;
  }
  // The final fallback is not tested, so a file found nowhere still gets a path.
  return getSharedPath(file);
}

// The shared library gets a plain path without a library prefix: file "a.txt" gives
// "assets/shared/a.txt", while library "songs" gives "songs:assets/songs/a.txt".
std::string Paths::getLibraryPath(const Text& file, const Text& library) {
  const std::string lib = library.value_or("shared");
  return lib == "shared" ? getSharedPath(file) : getLibraryPathForce(file, lib);
}

std::string Paths::getLibraryPathForce(const Text& file, const std::string& library) {
  return library + ":assets/" + library + "/" + orEmpty(file);
}

std::string Paths::getSharedPath(const Text& file) { return "assets/shared/" + orEmpty(file); }

std::string Paths::mods(const Text& key) { return kContent + orEmpty(key); }

// Drops the library prefix up to the first colon, leaving a path usable on disk:
// "songs:assets/songs/a.ogg" becomes "assets/songs/a.ogg". A path without a colon is returned
// unchanged.
std::string Paths::strip(const std::string& path) {
  size_t colon = path.find(':');
  return colon == std::string::npos ? path : path.substr(colon + 1);
}

// Makes the folder name of a song: "Tea Time" becomes "tea-time". Each space becomes its own
// hyphen, and other punctuation stays.
std::string Paths::formatToSongPath(const std::string& path) {
  std::string out = lower(path);
  std::replace(out.begin(), out.end(), ' ', '-');
  return out;
}

// ------------------------------------------------------------------- text

Paths::Text Paths::getTextFromFile(const std::string& key, bool ignoreMods) {
  if (!ignoreMods) {
    std::string mod = modFolders(key);
    // modFolders may have returned its untested fallback, hence this second test. Once a file
    // exists its read decides the result: a failed read returns null and does not move on to the
    // base assets.
    if (ContentFiles::exists(mod)) return ContentFiles::getContent(mod);
  }
  // The shared folder on disk comes before the current level here, whereas getPath prefers the
  // level.
  std::string shared = getSharedPath(key);
  if (ContentFiles::exists(shared)) return ContentFiles::getContent(shared);
  if (currentLevel) {
    if (*currentLevel != "shared") {
      std::string level = getLibraryPathForce(key, *currentLevel);
      if (ContentFiles::exists(level)) return ContentFiles::getContent(level);
    }
    std::string inShared = getLibraryPathForce(key, "shared");
    if (ContentFiles::exists(inShared)) return ContentFiles::getContent(inShared);
  }
  // Nothing was found on disk, so the asset libraries are asked for the identifier getPath
  // chooses.
  return libraryText(getPath(key, std::string("TEXT")));
}

// Takes a finished path, not a key: no mod folder or level is searched. The disk comes before the
// asset libraries, and a failure is traced and returned as null.
Paths::Text Paths::getContent(const std::string& path) {
  if (ContentFiles::exists(path)) return ContentFiles::getContent(path);
  if (libraryHolds(path, std::nullopt))
    if (Text text = libraryText(path)) return text;
  RUNTIME_TRACE(Dynamic("oh no its returning null NOOOO (" + path + ")"));
  return std::nullopt;
}

bool Paths::fileExists(const std::string& key, const Text& type, bool, const Text&) {
  // With no current mod the folder is empty and this looks in the content root itself. Global mods
  // are not searched by this method.
  if (std::optional<std::string> mod = inMod(currentModDirectory, key); mod && ContentFiles::exists(*mod))
    return true;
  if (ContentFiles::allowed(key) && ContentFiles::exists(kContent + key)) return true;
  // The type only influences which identifier getPath picks; the final test accepts an asset of
  // any type.
  return libraryHolds(getPath(key, type), std::nullopt);
}

// --------------------------------------------------------------- builders

std::string Paths::file(const std::string& f, const Text& type, const Text& library) {
  return getPath(f, type.value_or("TEXT"), library);
}
// This builder and those after it up to shaderVertex address base assets only. With no level or
// library set, txt("intro") gives "assets/shared/data/intro.txt".
std::string Paths::txt(const std::string& key, const Text& library) {
  return getPath("data/" + key + ".txt", std::string("TEXT"), library);
}
std::string Paths::xml(const std::string& key, const Text& library) {
  return getPath("data/" + key + ".xml", std::string("TEXT"), library);
}
std::string Paths::json(const std::string& key, const Text& library) {
  return getPath("songs/" + key + ".json", std::string("TEXT"), library);
}
// No folder is added, so the key brings its own, as in "scripts/a".
std::string Paths::lua(const std::string& key, const Text& library) {
  return getPath(key + ".lua", std::string("TEXT"), library);
}
std::string Paths::noteskin(const std::string& key, const Text& library) {
  return getPath("noteskins/" + key + ".json", std::string("TEXT"), library);
}
std::string Paths::shaderFragment(const std::string& key, const Text& library) {
  return getPath("shaders/" + key + ".frag", std::string("TEXT"), library);
}
std::string Paths::shaderVertex(const std::string& key, const Text& library) {
  return getPath("shaders/" + key + ".vert", std::string("TEXT"), library);
}
// The mods builders search through modFolders with global mods included, and so may return a
// content path that does not exist.
std::string Paths::modsImages(const std::string& key) { return modFolders("images/" + key + ".png"); }
std::string Paths::modsXml(const std::string& key) { return modFolders("images/" + key + ".xml"); }
std::string Paths::modsTxt(const std::string& key) { return modFolders("images/" + key + ".txt"); }
std::string Paths::modsJson(const std::string& key) { return modFolders("songs/" + key + ".json"); }
std::string Paths::modsNoteskin(const std::string& key) { return modFolders("noteskins/" + key + ".json"); }
std::string Paths::modsShaderFragment(const std::string& key, const Text&) {
  return modFolders("shaders/" + key + ".frag");
}
std::string Paths::modsShaderVertex(const std::string& key, const Text&) {
  return modFolders("shaders/" + key + ".vert");
}
std::string Paths::modsSounds(const std::string& path, const std::string& key) {
  return modFolders(path + "/" + key + ".ogg");
}
std::string Paths::modsVideo(const std::string& key) { return modFolders("videos/" + key + ".mp4"); }
// The key includes the font's file extension; none is added.
std::string Paths::modsFont(const std::string& key) { return modFolders("fonts/" + key); }
std::string Paths::modTextureAtlas(const std::string& key) { return modFolders("images/" + key); }

// A mod's font replaces the base one of the same name. The base path is returned untested.
std::string Paths::font(const std::string& key) {
  std::string mod = modsFont(key);
  return ContentFiles::exists(mod) ? mod : "assets/fonts/" + key;
}

std::string Paths::video(const std::string& key) {
  std::string mod = modsVideo(key);
  return ContentFiles::exists(mod) ? mod : "assets/videos/" + key + ".mp4";
}

std::string Paths::textureAtlas(const std::string& key, const Text& library) {
  std::string mod = modTextureAtlas(key);
  return ContentFiles::exists(mod) ? mod : getPath(key, std::string("BINARY"), library);
}

RUNTIME_REGISTER() {
  using P = Paths;
  // The values in braces below stand for trailing parameters a runtime caller leaves out. They
  // repeat the C++ defaults in the header, which runtime calls do not see, so both must change
  // together: {yes} on modFolders matches `global = true`.
  const Dynamic none, yes(true), no(false);
  runtime::ClassBuilder<P>("tempra.Paths")
      .staticField("CORE_DIRECTORY", &kCoreDirectory)
      .staticField("MODS_DIRECTORY", &kModsDirectory)
      .staticField("SOUND_EXT", &kSoundExt)
      .staticField("VIDEO_EXT", &kVideoExt)
      .staticField("currentModDirectory", &P::currentModDirectory)
      .staticField("currentLevel", &P::currentLevel)
      .staticField("globalMods", &P::globalMods)
      .staticField("ignoreModFolders", &P::ignoreModFolders)
      .staticField("currentTrackedAssets", &P::currentTrackedAssets)
      .staticField("currentTrackedSounds", &P::currentTrackedSounds)
      .staticField("localTrackedAssets", &P::localTrackedAssets)
      .staticField("dumpExclusions", &P::dumpExclusions)
      .staticMethod("getModDirectories", &P::getModDirectories)
      .staticMethod("pushGlobalMods", &P::pushGlobalMods)
      .staticMethod("getGlobalMods", &P::getGlobalMods)
      .staticMethod("setCurrentLevel", &P::setCurrentLevel)
      .staticMethod("modFolders", &P::modFolders, {yes})
      .staticMethod("getPath", &P::getPath, {Dynamic("TEXT"), none})
      .staticMethod("getLibraryPath", &P::getLibraryPath, {Dynamic("shared")})
      .staticMethod("getLibraryPathForce", &P::getLibraryPathForce)
      .staticMethod("getSharedPath", &P::getSharedPath, {Dynamic("")})
      .staticMethod("mods", &P::mods, {Dynamic("")})
      .staticMethod("strip", &P::strip)
      .staticMethod("formatToSongPath", &P::formatToSongPath)
      .staticMethod("getTextFromFile", &P::getTextFromFile, {no})
      .staticMethod("getContent", &P::getContent)
      .staticMethod("fileExists", &P::fileExists, {no, none})
      .staticMethod("file", &P::file, {Dynamic("TEXT"), none})
      .staticMethod("txt", &P::txt, {none})
      .staticMethod("xml", &P::xml, {none})
      .staticMethod("json", &P::json, {none})
      .staticMethod("lua", &P::lua, {none})
      .staticMethod("noteskin", &P::noteskin, {none})
      .staticMethod("shaderFragment", &P::shaderFragment, {none})
      .staticMethod("shaderVertex", &P::shaderVertex, {none})
      .staticMethod("modsImages", &P::modsImages)
      .staticMethod("modsXml", &P::modsXml)
      .staticMethod("modsTxt", &P::modsTxt)
      .staticMethod("modsJson", &P::modsJson)
      .staticMethod("modsNoteskin", &P::modsNoteskin)
      .staticMethod("modsShaderFragment", &P::modsShaderFragment, {none})
      .staticMethod("modsShaderVertex", &P::modsShaderVertex, {none})
      .staticMethod("modsSounds", &P::modsSounds)
      .staticMethod("modsVideo", &P::modsVideo)
      .staticMethod("modsFont", &P::modsFont)
      .staticMethod("modTextureAtlas", &P::modTextureAtlas)
      .staticMethod("font", &P::font)
      .staticMethod("video", &P::video)
      .staticMethod("textureAtlas", &P::textureAtlas, {none})
      .staticMethod("returnGraphic", &P::returnGraphic, {none, yes})
      .staticMethod("image", &P::image, {none, yes})
      .staticMethod("cacheBitmap", &P::cacheBitmap, {none, yes})
      .staticMethod("returnSound", &P::returnSound, {none})
      .staticMethod("sound", &P::sound, {none})
      .staticMethod("soundRandom", &P::soundRandom, {none})
      .staticMethod("music", &P::music, {none})
      .staticMethod("inst", &P::inst)
      .staticMethod("voices", &P::voices, {none})
      .staticMethod("getSparrowAtlas", &P::getSparrowAtlas, {none})
      .staticMethod("getPackerAtlas", &P::getPackerAtlas, {none})
      .staticMethod("clearStoredMemory", &P::clearStoredMemory)
      .staticMethod("clearUnusedMemory", &P::clearUnusedMemory)
      .staticMethod("disposeGraphic", &P::disposeGraphic)
      .staticMethod("excludeAsset", &P::excludeAsset);

  // Sprites load their Sparrow atlases through the game's lookup.
  flixel::FlxSprite::sparrowLoader = [](const std::string& key, const Paths::Text& library) {
    // The atlas is handed over as its base collection type, the one the loader returns. Sprites
    // thereby get mod overrides and share the atlases that getSparrowAtlas keeps.
    return Ref<flixel::graphics::frames::FlxFramesCollection>(Paths::getSparrowAtlas(key, library));
  };
}

}  // namespace tempra
