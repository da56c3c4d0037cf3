// The loading half of Paths: tracked graphics and sounds, atlases, and the
// release of what a screen did not ask for.

#include <malloc.h>

#include <algorithm>
#include <unordered_map>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "platform/audio/SoundData.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/Texture.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::sound::SoundAsset;
using flixel::system::frontEnds::FlxAssetType;
using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;

Ref<runtime::StringMap> Paths::currentTrackedAssets = runtime::make<runtime::StringMap>();
Ref<runtime::StringMap> Paths::currentTrackedSounds = runtime::make<runtime::StringMap>();
std::vector<std::string> Paths::localTrackedAssets;
std::vector<std::string> Paths::dumpExclusions = {
    std::string("assets") + "/music/menuTheme." + "ogg",
    std::string("assets") + "/shared/music/breakfast." + "ogg",
    std::string("assets") + "/shared/music/tea-time." + "ogg",
};

namespace {

bool listed(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A file the screen uses, listed once: asking for the same picture or
// sound again (a script's precache loop) adds nothing.
void keepLocal(const std::string& file) {
  std::vector<std::string>& list = Paths::localTrackedAssets;
  if (std::find(list.rbegin(), list.rend(), file) == list.rend()) list.push_back(file);
}

runtime::StringMap& trackedAssets() {
  if (!Paths::currentTrackedAssets) Paths::currentTrackedAssets = runtime::make<runtime::StringMap>();
  return *Paths::currentTrackedAssets;
}

runtime::StringMap& trackedSounds() {
  if (!Paths::currentTrackedSounds) Paths::currentTrackedSounds = runtime::make<runtime::StringMap>();
  return *Paths::currentTrackedSounds;
}

// The atlases cut from tracked pictures, by file. A graphic knows its
// atlases only while a sprite uses them; these stay as long as their
// picture is tracked, so the same sprite made again (the next pause, the
// next splash) reads no description from disk.
std::unordered_map<std::string, Ref<flixel::graphics::frames::FlxAtlasFrames>>& keptAtlases() {
  static std::unordered_map<std::string, Ref<flixel::graphics::frames::FlxAtlasFrames>> atlases;
  return atlases;
}

// The tracked graphic of a path. One destroyed behind the tracking (by
// `disposeGraphic` or a reset of the graphics cache) is dropped, so that it
// is loaded again rather than handed out destroyed.
Ref<FlxGraphic> tracked(const std::string& file) {
  auto found = trackedAssets().entries.find(file);
  if (found == trackedAssets().entries.end()) return nullptr;
  auto* graphic = found->second.as<FlxGraphic>();
  if (graphic && !graphic->get_isDestroyed()) return Ref<FlxGraphic>(graphic);
  trackedAssets().entries.erase(found);
  keptAtlases().erase(file);
  return nullptr;
}

// The atlas kept for a tracked graphic, or the one a sprite still uses.
Ref<flixel::graphics::frames::FlxAtlasFrames> cutAtlas(const Ref<FlxGraphic>& graphic) {
  using flixel::graphics::frames::FlxAtlasFrames;
  if (!graphic) return nullptr;
  if (graphic->key)
    if (auto kept = keptAtlases().find(*graphic->key); kept != keptAtlases().end()) {
      if (kept->second && kept->second->parent == graphic) return kept->second;
      keptAtlases().erase(kept);
    }
  return FlxAtlasFrames::findFrame(graphic);
}

// Keeps an atlas just cut from a tracked picture.
Ref<flixel::graphics::frames::FlxAtlasFrames> keep(Ref<flixel::graphics::frames::FlxAtlasFrames> atlas) {
  if (!atlas || !atlas->parent || !atlas->parent->key) return atlas;
  const std::string& file = *atlas->parent->key;
  if (trackedAssets().get(Dynamic(file)).as<FlxGraphic>() == atlas->parent.get()) keptAtlases()[file] = atlas;
  return atlas;
}

// Lets go of the atlases whose picture is no longer tracked.
void sweepKeptAtlases() {
  for (auto it = keptAtlases().begin(); it != keptAtlases().end();)
    if (trackedAssets().get(Dynamic(it->first)).as<FlxGraphic>() == it->second->parent.get())
      ++it;
    else
      it = keptAtlases().erase(it);
}

Ref<BitmapData> bitmapFromDisk(const std::string& file) {
  try {
    return BitmapData::fromFile(ContentFiles::real(file));
  } catch (const runtime::Error& e) {
    if (FlxG::log) FlxG::log->warn(e.value());
    return nullptr;
  }
}

Ref<BitmapData> bitmapFromLibrary(const std::string& id) {
  if (!FlxG::assets || !FlxG::assets->exists(id, FlxAssetType::IMAGE)) return nullptr;
  return FlxG::assets->getBitmapDataUnsafe(id, true);
}

// Moves the pixels into a texture and keeps none in main memory. Without a
// GL device the bitmap stays as it is.
Ref<BitmapData> toTexture(const std::string& file, Ref<BitmapData> bitmap) {
  platform::gl::GLDevice* device = FlxGraphic::device();
  if (!device || bitmap->disposed()) return bitmap;
  std::shared_ptr<platform::gl::Texture> texture = device->createTexture();
  texture->upload(bitmap->data(), bitmap->width(), bitmap->height());
  bool transparent = bitmap->transparent();
  bitmap->dispose();
  // A library bitmap kept by the asset cache is the one just disposed.
  if (FlxG::assets) FlxG::assets->removeCachedBitmap(file);
  return BitmapData::fromTexture(std::move(texture), transparent);
}

// A damaged sound leaves its screen silent instead of failing it, every
// time the screen opens.
void warnUnreadable(const std::string& path) {
  if (FlxG::log) FlxG::log->warn(Dynamic("Error loading sound from file: " + path + "; it stays silent"));
}

// Null, with a warning, for a file that does not decode.
Ref<SoundAsset> soundFromDisk(const std::string& path) {
  try {
    return runtime::make<SoundAsset>(platform::audio::SoundData::load(ContentFiles::real(path)));
  } catch (const runtime::Error&) {
    warnUnreadable(path);
    return nullptr;
  }
}

Ref<SoundAsset> soundFromLibrary(const std::string& id, const std::string& path) {
  try {
    return SoundAsset::get(id);
  } catch (const runtime::Error&) {
    warnUnreadable(path);
    return nullptr;
  }
}

// A file that does not decode is tracked as silence: the screen's further
// requests neither decode it nor warn again.
void trackSound(runtime::StringMap& sounds, const std::string& path, Ref<SoundAsset> sound) {
  sounds.set(Dynamic(path), sound ? Dynamic(sound) : Dynamic());
}

// Where each asset asked for was found, under the mod set-up of the time.
// Asking again while that file is still tracked is answered from here, with
// no look-up on disk: the sounds and pictures a screen loaded up front cost
// nothing when it plays them. Changing the current mod, the global mods,
// the level or the content root asks the disk again; a screen's start
// forgets everything, so a file added to a mod since is found from the next
// screen on.
std::unordered_map<std::string, std::string>& resolved() {
  static std::unordered_map<std::string, std::string> files;
  return files;
}

std::string request(char kind, const Paths::Text& path, const std::string& key, const Paths::Text& library) {
  // Field separators no key or folder name holds; an absent value differs
  // from an empty one.
  std::string r(1, kind);
  auto part = [&r](const Paths::Text& value) {
    r += '\x1f';
    r += value ? *value : std::string(1, '\x1e');
  };
  part(path);
  part(key);
  part(library);
  part(Paths::currentModDirectory);
  for (const std::string& mod : Paths::globalMods) part(mod);
  part(Paths::currentLevel);
  part(flixel::system::frontEnds::AssetFrontEnd::contentRoot());
  return r;
}

const std::string* resolvedFile(const std::string& asked) {
  auto found = resolved().find(asked);
  return found == resolved().end() ? nullptr : &found->second;
}

void forgetByPrefix(const std::string& prefix) {
  if (FlxG::assets) FlxG::assets->removeCachedBitmapsByPrefix(prefix);
  SoundAsset::clearCacheByPrefix(prefix);
}

}  // namespace

Ref<FlxGraphic> Paths::returnGraphic(const std::string& key, const Text& library, bool allowGPU) {
  const std::string asked = request('G', std::nullopt, key, library);
  if (const std::string* known = resolvedFile(asked))
    if (Ref<FlxGraphic> graphic = tracked(*known)) {
      keepLocal(*known);
      return graphic;
    }
  auto found = [&asked](const std::string& file, Ref<FlxGraphic> graphic) {
    resolved()[asked] = file;
    return graphic;
  };
  const std::string relative = "images/" + key + ".png";
  std::string file = modFolders(relative);
  if (Ref<FlxGraphic> graphic = tracked(file)) {
    keepLocal(file);
    return found(file, graphic);
  }
  Ref<BitmapData> bitmap;
  if (ContentFiles::exists(file)) {
    bitmap = bitmapFromDisk(file);
  } else {
    file = getPath(relative, std::string("IMAGE"), library);
    if (Ref<FlxGraphic> graphic = tracked(file)) {
      keepLocal(file);
      return found(file, graphic);
    }
    bitmap = ContentFiles::exists(file) ? bitmapFromDisk(file) : bitmapFromLibrary(file);
  }
  if (bitmap)
    if (Ref<FlxGraphic> graphic = cacheBitmap(file, bitmap, allowGPU)) return found(file, graphic);
  RUNTIME_TRACE(Dynamic("oh no its returning null NOOOO (" + file + ")"));
  return nullptr;
}

Ref<FlxGraphic> Paths::image(const std::string& key, const Text& library, bool allowGPU) {
  return returnGraphic(key, library, allowGPU);
}

Ref<FlxGraphic> Paths::cacheBitmap(const std::string& file, Ref<BitmapData> bitmap, bool allowGPU) {
  if (!bitmap) bitmap = ContentFiles::exists(file) ? bitmapFromDisk(file) : bitmapFromLibrary(file);
  if (!bitmap) return nullptr;
  keepLocal(file);
  if (allowGPU && data::ClientPrefs::gpuCaching) bitmap = toTexture(file, bitmap);
  Ref<FlxGraphic> graphic = FlxGraphic::fromBitmapData(bitmap, false, file, true);
  if (!graphic) return nullptr;
  graphic->persist = true;
  graphic->set_destroyOnNoUse(false);
  trackedAssets().set(Dynamic(file), Dynamic(graphic));
  return graphic;
}

Ref<SoundAsset> Paths::returnSound(const Text& path, const std::string& key, const Text& library) {
  runtime::StringMap& sounds = trackedSounds();
  const std::string asked = request('S', path, key, library);
  if (const std::string* known = resolvedFile(asked))
    if (auto* sound = sounds.get(Dynamic(*known)).as<SoundAsset>()) {
      keepLocal(*known);
      return Ref<SoundAsset>(sound);
    }
  auto found = [&](const std::string& file) {
    auto* sound = sounds.get(Dynamic(file)).as<SoundAsset>();
    if (sound) resolved()[asked] = file;
    return Ref<SoundAsset>(sound);
  };
  const std::string sub = library.value_or("") + path.value_or("");
  const std::string modPath = modFolders(sub + "/" + key + ".ogg");
  if (ContentFiles::exists(modPath)) {
    if (!sounds.exists(Dynamic(modPath))) trackSound(sounds, modPath, soundFromDisk(modPath));
    keepLocal(modPath);
    return found(modPath);
  }
  const std::string relative = (path ? *path + "/" : std::string()) + key + ".ogg";
  std::string id = getPath(relative, std::string("SOUND"), library);
  const std::string plain = strip(id);
  if (!sounds.exists(Dynamic(plain))) {
    if (ContentFiles::exists(plain)) {
      trackSound(sounds, plain, soundFromDisk(plain));
    } else {
      if (path && *path == "songs") id = "songs:" + id;
      if (SoundAsset::exists(id)) trackSound(sounds, plain, soundFromLibrary(id, plain));
    }
  }
  keepLocal(plain);
  return found(plain);
}

Ref<SoundAsset> Paths::sound(const std::string& key, const Text& library) {
  return returnSound(std::string("sounds"), key, library);
}

Ref<SoundAsset> Paths::soundRandom(const std::string& key, int32_t min, int32_t max, const Text& library) {
  return sound(key + std::to_string(FlxG::random->randomInt(min, max)), library);
}

Ref<SoundAsset> Paths::music(const std::string& key, const Text& library) {
  return returnSound(std::string("music"), key, library);
}

Ref<SoundAsset> Paths::inst(const std::string& song) {
  return returnSound(std::nullopt, formatToSongPath(song) + "/Inst", std::string("songs"));
}

Ref<SoundAsset> Paths::voices(const std::string& song, const Text& postfix) {
  std::string key = formatToSongPath(song) + "/Voices" + (postfix ? "-" + *postfix : std::string());
  return returnSound(std::nullopt, key, std::string("songs"));
}

namespace {

// The picture an atlas is cut from. Without one the reader is handed the
// picture's own ID, so the lookup that fails names it; a null would be read
// as the ID "null".
Dynamic atlasSource(const Ref<FlxGraphic>& graphic, const std::string& key, const Paths::Text& library) {
  if (graphic) return Dynamic(graphic);
  return Dynamic(Paths::getPath("images/" + key + ".png", std::string("IMAGE"), library));
}

}  // namespace

Ref<Paths::FlxAtlasFrames> Paths::getSparrowAtlas(const std::string& key, const Text& library) {
  Ref<FlxGraphic> graphic = returnGraphic(key);
  // A picture already cut keeps its atlas, whatever the description says:
  // then there is no description to look for.
  if (Ref<FlxAtlasFrames> cut = cutAtlas(graphic)) return cut;
  const std::string relative = "images/" + key + ".xml";
  std::optional<std::string> description;
  std::string xml = modFolders(relative);
  if (ContentFiles::exists(xml)) {
    description = ContentFiles::getContent(xml);
  } else {
    xml = getPath(relative, std::string("TEXT"), library);
    if (ContentFiles::exists(xml)) description = ContentFiles::getContent(xml);
  }
  if (!graphic) graphic = returnGraphic(key, library);
  const Dynamic text(description.value_or(getPath(relative, std::string("TEXT"), library)));
  return keep(FlxAtlasFrames::fromSparrow(atlasSource(graphic, key, library), text));
}

Ref<Paths::FlxAtlasFrames> Paths::getPackerAtlas(const std::string& key, const Text& library) {
  Ref<FlxGraphic> graphic = returnGraphic(key);
  if (Ref<FlxAtlasFrames> cut = cutAtlas(graphic)) return cut;
  const std::string relative = "images/" + key + ".txt";
  std::optional<std::string> description;
  std::string txt = modFolders(relative);
  if (ContentFiles::exists(txt)) description = ContentFiles::getContent(txt);
  if (!graphic) graphic = returnGraphic(key, library);
  const Dynamic source = atlasSource(graphic, key, library);
  return keep(FlxAtlasFrames::fromSpriteSheetPacker(
      source, Dynamic(description.value_or(getPath(relative, std::string("TEXT"), library)))));
}

void Paths::clearStoredMemory() {
  if (FlxG::bitmap && FlxG::bitmap->_cache) {
    std::vector<std::string> keys;
    for (const auto& [key, graphic] : *FlxG::bitmap->_cache) keys.push_back(key);
    for (const std::string& key : keys)
      if (!trackedAssets().exists(Dynamic(key))) FlxG::bitmap->removeByKey(key);
  }
  runtime::StringMap& sounds = trackedSounds();
  std::vector<std::string> keys;
  for (const auto& [key, sound] : sounds.entries) keys.push_back(key);
  for (const std::string& key : keys) {
    if (listed(localTrackedAssets, key) || listed(dumpExclusions, key)) continue;
    forgetByPrefix(key);
    sounds.remove(Dynamic(key));
  }
  localTrackedAssets.clear();
  forgetByPrefix("songs");
  resolved().clear();
}

void Paths::clearUnusedMemory() {
  std::vector<std::string> keys;
  for (const auto& [key, graphic] : trackedAssets().entries) keys.push_back(key);
  for (const std::string& key : keys) {
    if (listed(localTrackedAssets, key) || listed(dumpExclusions, key)) continue;
    Dynamic value = trackedAssets().get(Dynamic(key));
    disposeGraphic(value.as<FlxGraphic>());
    trackedAssets().remove(Dynamic(key));
  }
  sweepKeptAtlases();
  for (auto it = resolved().begin(); it != resolved().end();)
    if (trackedAssets().exists(Dynamic(it->second)) || trackedSounds().exists(Dynamic(it->second)))
      ++it;
    else
      it = resolved().erase(it);
  // Objects are freed as their last reference goes, so there is nothing
  // left to collect; what remains is handing freed heap back to the system.
  malloc_trim(0);
}

void Paths::disposeGraphic(FlxGraphic* graphic) {
  if (!graphic || !FlxG::bitmap) return;
  if (graphic->key)
    if (auto kept = keptAtlases().find(*graphic->key);
        kept != keptAtlases().end() && kept->second->parent.get() == graphic)
      keptAtlases().erase(kept);
  FlxG::bitmap->remove(graphic);
}

void Paths::excludeAsset(const std::string& key) {
  if (!listed(dumpExclusions, key)) dumpExclusions.push_back(key);
}

}  // namespace tempra
