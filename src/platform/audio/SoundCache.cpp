/*
 * Shares loaded sounds by id through counted pointers, so dropping an entry leaves a playback that
 * still holds the sound unaffected.
 */
#include "platform/audio/SoundCache.h"

namespace platform::audio {

std::shared_ptr<const SoundData> SoundCache::get(const std::string& id) const {
  auto it = sounds_.find(id);
  return it == sounds_.end() ? nullptr : it->second;
}

std::shared_ptr<const SoundData> SoundCache::load(const std::string& id, const std::string& path) {
  if (auto found = get(id)) return found;
  auto data = SoundData::load(path);
  sounds_[id] = data;
  return data;
}

// A null sound removes the entry, so null from get means a missing id.
void SoundCache::put(const std::string& id, std::shared_ptr<const SoundData> data) {
  if (data) sounds_[id] = std::move(data);
  else sounds_.erase(id);
}

}  // namespace platform::audio
