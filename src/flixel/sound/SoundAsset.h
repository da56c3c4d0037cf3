#pragma once
// Loaded sound data as a runtime value: what a sound lookup hands out, what
// `FlxSound.loadEmbedded` takes and `FlxG.sound.cache` gives. The decoded
// data is shared, so one asset serves every playback.
//
// Sound ids are asset ids: `FlxG.assets` says whether one exists and which
// file it names; the data is decoded once and kept here by id.

#include <memory>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace platform::audio {
class SoundData;
}

namespace flixel::sound {

class SoundAsset : public runtime::Object {
  RUNTIME_OBJECT(SoundAsset)
 public:
  using Data = std::shared_ptr<const platform::audio::SoundData>;

  void construct(Data data) { this->data = std::move(data); }

  // Milliseconds.
  double get_length() const;

  // Through the asset front end's replaceable `exists`.
  static bool exists(const std::string& id);
  // The file an id names, or empty.
  static std::string pathOf(const std::string& id);
  // The cached asset, else the file loaded and cached. Throws runtime::Error
  // naming the file for a missing, truncated or corrupt one.
  static runtime::Ref<SoundAsset> get(const std::string& id);
  // Every sound id the asset front end lists.
  static std::vector<std::string> list();
  // Clears what was loaded from files; embedded sounds stay.
  static void clearCache();
  // Forgets what was loaded under ids starting with `prefix`.
  static void clearCacheByPrefix(const std::string& prefix);
  // A sound the program carries rather than a file; found by `exists` and
  // `get` under its id (or a library id naming it) before any file, listed
  // by `list`.
  static void embed(const std::string& id, Data data);

  Data data;
};

}  // namespace flixel::sound
