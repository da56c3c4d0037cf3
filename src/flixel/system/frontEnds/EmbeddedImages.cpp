/*
 * Maps ids to maker functions and caches the image each one makes on first request; bitmaps are
 * then built from that cached image.
 */
#include "flixel/system/frontEnds/EmbeddedImages.h"

#include <optional>
#include <unordered_map>

namespace flixel::system::frontEnds {

namespace {

struct Entry {
  EmbeddedImages::Maker make;
  std::optional<platform::image::Image> made;
};

std::unordered_map<std::string, Entry>& entries() {
  // Built on first call, so embedding during static initialisation works in any order.
  static std::unordered_map<std::string, Entry> all;
  return all;
}

}  // namespace

// Embedding an id again drops its cached image, which ends references handed out earlier.
void EmbeddedImages::embed(const std::string& id, Maker make) { entries()[id] = Entry{std::move(make), {}}; }

bool EmbeddedImages::has(const std::string& id) { return entries().count(id) != 0; }

const platform::image::Image& EmbeddedImages::image(const std::string& id) {
  static const platform::image::Image none;
  auto it = entries().find(id);
  if (it == entries().end()) return none;
  if (!it->second.made) it->second.made = it->second.make();
  // Later insertions leave this reference valid, as map entries do not move.
  return *it->second.made;
}

runtime::Ref<platform::display::BitmapData> EmbeddedImages::bitmap(const std::string& id, bool transparent) {
  if (!has(id)) return nullptr;
  return platform::display::BitmapData::fromImage(image(id), transparent);
}

}  // namespace flixel::system::frontEnds
