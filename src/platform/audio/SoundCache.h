#pragma once
// Loaded sounds by id, so that a sound is decoded once however often it is
// played. The engine's asset layer decides ids and paths.

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/SoundData.h"

namespace platform::audio {

class SoundCache {
 public:
  // The cached sound, or null.
  std::shared_ptr<const SoundData> get(const std::string& id) const;
  // The cached sound, else the file at `path` loaded and cached under `id`.
  // Throws runtime::Error (nothing is cached) when the file is unusable.
  std::shared_ptr<const SoundData> load(const std::string& id, const std::string& path);
  void put(const std::string& id, std::shared_ptr<const SoundData> data);
  bool has(const std::string& id) const { return sounds_.count(id) != 0; }
  bool remove(const std::string& id) { return sounds_.erase(id) != 0; }
  void clear() { sounds_.clear(); }
  size_t size() const { return sounds_.size(); }

 private:
  std::unordered_map<std::string, std::shared_ptr<const SoundData>> sounds_;
};

}  // namespace platform::audio
