/*
 * Finds sound data by id in two maps, first the sounds the program carries and then the files
 * decoded earlier. Only when both miss does get() ask the asset front end for a path and decode
 * the file. The clearing functions touch only the second map.
 */
#include "flixel/sound/SoundAsset.h"

#include <algorithm>
#include <unordered_map>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/audio/SoundData.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::sound {
namespace {

using system::frontEnds::FlxAssetType;

using Assets = std::unordered_map<std::string, runtime::Ref<SoundAsset>>;

Assets& cache() {
  static Assets assets;
  return assets;
}

Assets& embedded() {
  static Assets assets;
  return assets;
}

}  // namespace

double SoundAsset::get_length() const { return data ? data->length() : 0; }

namespace {
runtime::Ref<SoundAsset> carried(const std::string& id) {
  auto found = embedded().find(system::frontEnds::AssetFrontEnd::libraryPath(id));
  return found == embedded().end() ? nullptr : found->second;
}
}  // namespace

bool SoundAsset::exists(const std::string& id) {
  if (carried(id) || cache().count(id)) return true;
  // `exists` is a replaceable function and may be empty, so it is tested before the call.
  return FlxG::assets && FlxG::assets->exists && FlxG::assets->exists(id, FlxAssetType::SOUND);
}

std::string SoundAsset::pathOf(const std::string& id) {
  if (!FlxG::assets) return {};
  return FlxG::assets->resolvePath(id, FlxAssetType::SOUND).value_or(std::string());
}

runtime::Ref<SoundAsset> SoundAsset::get(const std::string& id) {
  if (runtime::Ref<SoundAsset> own = carried(id)) return own;
  auto found = cache().find(id);
  if (found != cache().end()) return found->second;
  std::string path = pathOf(id);
  if (path.empty()) throw runtime::Error("Sound asset '" + id + "' names no file of the game");
  auto asset = runtime::make<SoundAsset>(platform::audio::SoundData::load(path));
  // Reached only after a successful load, so a failed one is tried again next time. The key is the
  // id, so two ids for one file decode it twice.
  cache()[id] = asset;
  return asset;
}

std::vector<std::string> SoundAsset::list() {
  std::vector<std::string> ids;
  if (FlxG::assets && FlxG::assets->list) ids = FlxG::assets->list(FlxAssetType::SOUND);
  // An embedded id that the front end also lists appears once.
  for (const auto& [id, asset] : embedded())
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return ids;
}

void SoundAsset::clearCache() { cache().clear(); }

void SoundAsset::clearCacheByPrefix(const std::string& prefix) {
  // Drops only the map's reference; a sound already loaded shares the data and keeps it.
  std::erase_if(cache(), [&](const auto& entry) { return entry.first.starts_with(prefix); });
}

void SoundAsset::embed(const std::string& id, Data data) {
  // Embedding under an id again replaces the entry for later lookups only.
  embedded()[id] = runtime::make<SoundAsset>(std::move(data));
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<SoundAsset>("openfl.media.Sound").getter("length", &SoundAsset::get_length);
}

}  // namespace flixel::sound
