/*
 * Stores graphics by key in _cache and mirrors them in byBitmap_, which leads from a bitmap back
 * to its keys. Requests enter through add and create, which leave the building to FlxGraphic,
 * while addGraphic is the step that stores a graphic. Removals and sweeps go through removeKey, so
 * the map, the index and the bitmaps kept by FlxG.assets change together. The map does not exist
 * until construct has run, and addGraphic relies on it.
 */
#include "flixel/system/frontEnds/BitmapFrontEnd.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Numbers.h"

namespace flixel::system::frontEnds {

using graphics::FlxGraphic;
using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;

int32_t BitmapFrontEnd::_maxTextureSize = -1;

BitmapFrontEnd::BitmapFrontEnd() = default;
BitmapFrontEnd::~BitmapFrontEnd() = default;

bool BitmapFrontEnd::checkCache(const Key& key) const { return get(key) != nullptr; }

// On a new object reset only makes the empty map; on one already in use it destroys all cached
// graphics, and key numbering starts over.
void BitmapFrontEnd::construct() {
  _lastUniqueKeyIndex = 0;
  reset();
}

Ref<FlxGraphic> BitmapFrontEnd::add(const Dynamic& source, bool unique, Key key) {
  if (auto* graphic = source.as<FlxGraphic>())
    return FlxGraphic::fromGraphic(Ref<FlxGraphic>(graphic), unique, key);
  if (auto* bitmap = source.as<BitmapData>())
    return FlxGraphic::fromBitmapData(Ref<BitmapData>(bitmap), unique, key);
  return FlxGraphic::fromAssetKey(source.toString(), unique, key);
}

// A graphic without a key is handed back uncached. One already stored under the key is replaced
// but not destroyed, so other holders can go on using it.
Ref<FlxGraphic> BitmapFrontEnd::addGraphic(Ref<FlxGraphic> graphic) {
  if (!graphic || !graphic->key) return graphic;
  Ref<FlxGraphic>& slot = (*_cache)[*graphic->key];
  // The old bitmap gives up the key before the slot changes; adding the same graphic twice
  // therefore leaves a single index entry.
  if (slot) unindex(*graphic->key, slot->bitmap.get());
  slot = graphic;
  index(*graphic->key, graphic->bitmap.get());
  return graphic;
}

void BitmapFrontEnd::index(const std::string& key, const BitmapData* bitmap) {
  if (bitmap) byBitmap_[bitmap].push_back(key);
}

// One bitmap can be cached under several keys, so only this key goes. An emptied list is erased,
// as the raw pointer would otherwise outlive its bitmap and could match a new one at the same
// address.
void BitmapFrontEnd::unindex(const std::string& key, const BitmapData* bitmap) {
  auto it = byBitmap_.find(bitmap);
  if (it == byBitmap_.end()) return;
  auto& keys = it->second;
  keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
  if (keys.empty()) byBitmap_.erase(it);
}

// Call it after graphic.bitmap holds the new bitmap. A graphic that merely shares its key with the
// cached one is ignored, since indexing it would tie the key to the wrong bitmap.
void BitmapFrontEnd::onBitmapReplaced(FlxGraphic& graphic, const BitmapData* old) {
  if (!graphic.key || get(graphic.key).get() != &graphic) return;
  unindex(*graphic.key, old);
  index(*graphic.key, graphic.bitmap.get());
}

Ref<FlxGraphic> BitmapFrontEnd::create(int width, int height, uint32_t color, bool unique, Key key) {
  return FlxGraphic::fromRectangle(width, height, color, unique, key);
}

Ref<FlxGraphic> BitmapFrontEnd::get(const Key& key) const {
  if (!key || !_cache) return nullptr;
  auto it = _cache->find(*key);
  return it == _cache->end() ? nullptr : it->second;
}

BitmapFrontEnd::Key BitmapFrontEnd::findKeyForBitmap(const BitmapData* bitmap) const {
  auto it = byBitmap_.find(bitmap);
  if (!bitmap || it == byBitmap_.end()) return std::nullopt;
  // Each indexed key is checked against the cache again, so an entry that no longer fits is passed
  // over. With several fitting keys the earliest indexed one wins.
  for (const std::string& key : it->second)
    if (Ref<FlxGraphic> graphic = get(key); graphic && graphic->bitmap.get() == bitmap) return key;
  return std::nullopt;
}

std::string BitmapFrontEnd::getKeyForClass(const runtime::ClassInfo* cls) {
  return cls ? cls->name() : "null";
}

// The user key wins over the system key. Without unique the key comes back even if it is cached,
// which is how equal requests meet the same graphic. For example, user key "hero" gives "hero";
// with unique set, "hero" cached and the counter at 0, it gives "hero1" if that is free.
std::string BitmapFrontEnd::generateKey(const Key& systemKey, const Key& userKey, bool unique) {
  Key key = userKey ? userKey : systemKey;
  if (unique || !key) return getUniqueKey(key);
  return *key;
}

// A free base is returned as it is and is not reserved until a graphic is stored under it. The
// counter is shared by all bases: at 4, with "hero" and "pixels" both cached, the next keys are
// "hero5" and then "pixels6", if free.
std::string BitmapFrontEnd::getUniqueKey(const Key& baseKey) {
  std::string base = baseKey.value_or("pixels");
  if (!checkCache(base)) return base;
  int32_t i = _lastUniqueKeyIndex;
  std::string candidate;
  do {
    ++i;
    candidate = base + std::to_string(i);
  } while (checkCache(candidate));
  _lastUniqueKeyIndex = i;
  return candidate;
}

// Gives each frame layout of one image its own key. A missing point adds nothing while a zero
// point adds its suffix, so the two yield different keys. The order of the parts is fixed, as
// equal layouts must give equal text.
std::string BitmapFrontEnd::getKeyWithSpacesAndBorders(const std::string& key,
                                                       const math::FlxPoint& frameSize,
                                                       const math::FlxPoint& frameSpacing,
                                                       const math::FlxPoint& frameBorder,
                                                       const math::FlxRect* region) {
  using runtime::num::formatFloat;
  std::string result = key;
  if (region)
    result += "_Region:" + formatFloat(region->x) + "_" + formatFloat(region->y) + "_" +
              formatFloat(region->width) + "_" + formatFloat(region->height);
  if (frameSize.ptr()) result += "_FrameSize:" + formatFloat(frameSize->x) + "_" + formatFloat(frameSize->y);
  if (frameSpacing.ptr())
    result += "_Spaces:" + formatFloat(frameSpacing->x) + "_" + formatFloat(frameSpacing->y);
  if (frameBorder.ptr())
    result += "_Border:" + formatFloat(frameBorder->x) + "_" + formatFloat(frameBorder->y);
  return result;
}

void BitmapFrontEnd::removeKey(const Key& key) {
  if (!key) return;
  // Done before the lookup, so a bitmap kept by the asset front end is dropped even when no
  // graphic is cached under the key.
  if (FlxG::assets) FlxG::assets->removeCachedBitmap(*key);
  if (!_cache) return;
  auto it = _cache->find(*key);
  if (it == _cache->end()) return;
  if (it->second) unindex(*key, it->second->bitmap.get());
  _cache->erase(it);
}

void BitmapFrontEnd::remove(FlxGraphic* graphic) {
  if (!graphic) return;
  // The map may hold the last reference, and removeKey would then free the graphic before the
  // lines below use it.
  Ref<FlxGraphic> keep(graphic);
  if (graphic->key) removeKey(graphic->key);
  if (!graphic->get_isDestroyed()) graphic->destroy();
}

void BitmapFrontEnd::removeByKey(const Key& key) {
  if (!key) return;
  // Fetched first, because the key finds nothing once removed. Destroying comes last, since
  // removeKey reads the graphic's bitmap to clean the index.
  Ref<FlxGraphic> graphic = get(key);
  removeKey(key);
  if (graphic) graphic->destroy();
}

void BitmapFrontEnd::removeIfNoUse(FlxGraphic* graphic) {
  if (graphic && graphic->useCount == 0 && !graphic->persist) remove(graphic);
}

namespace {
// The sweeps walk a copy of the keys, because erasing entries would invalidate an iterator over
// the map. A key that vanishes meanwhile yields a null graphic and is skipped.
std::vector<std::string> snapshotKeys(const BitmapFrontEnd::Cache& cache) {
  std::vector<std::string> keys;
  keys.reserve(cache.size());
  for (const auto& entry : cache) keys.push_back(entry.first);
  return keys;
}
}  // namespace

// Unlike clearUnused, this ignores destroyOnNoUse: an unused, non-persistent graphic with that
// flag off goes here but survives there.
void BitmapFrontEnd::clearCache() {
  if (!_cache) {
    _cache.emplace();
    return;
  }
  for (const std::string& key : snapshotKeys(*_cache)) {
    Ref<FlxGraphic> g = get(key);
    if (g && !g->persist && g->useCount <= 0) {
      removeKey(key);
      g->destroy();
    }
  }
}

void BitmapFrontEnd::clearUnused() {
  if (!_cache) return;
  for (const std::string& key : snapshotKeys(*_cache)) {
    Ref<FlxGraphic> g = get(key);
    if (g && g->useCount <= 0 && !g->persist && g->destroyOnNoUse) removeByKey(key);
  }
}

// Spares nothing: persistent graphics and those still in use are destroyed too.
void BitmapFrontEnd::reset() {
  if (!_cache) {
    _cache.emplace();
    return;
  }
  for (const std::string& key : snapshotKeys(*_cache)) {
    Ref<FlxGraphic> g = get(key);
    removeKey(key);
    if (g) g->destroy();
  }
}

void BitmapFrontEnd::onAssetsReload() {
  if (!_cache) return;
  // References are gathered first, so a reload that changes the cache neither disturbs the loop
  // nor frees a graphic still waiting its turn.
  std::vector<Ref<FlxGraphic>> graphics;
  for (const auto& entry : *_cache) graphics.push_back(entry.second);
  for (const auto& g : graphics)
    if (g && g->get_canBeRefreshed()) g->onAssetsReload();
}

int BitmapFrontEnd::get_maxTextureSize() {
  // Only the batched renderer has a GL device to ask.
  if (_maxTextureSize < 0) _maxTextureSize = FlxGraphic::deviceMaxTextureSize();
  return _maxTextureSize;
}

Ref<graphics::frames::FlxFrame> BitmapFrontEnd::get_whitePixel() {
  // A reset destroys the graphic behind the frame; a frame whose pixels are
  // gone would draw nothing, so it is made again.
  if (_whitePixel && _whitePixel->parent && !_whitePixel->parent->get_isDestroyed()) return _whitePixel;
  Ref<BitmapData> bitmap = runtime::make<BitmapData>(10, 10, true, 0xFFFFFFFFu);
  // Asking for a unique key avoids picking up some other graphic already cached as "whitePixels";
  // the new one then gets a numbered key.
  Ref<FlxGraphic> graphic = add(Dynamic(bitmap), true, std::string("whitePixels"));
  // Keeps clearCache and clearUnused from destroying the graphic while the frame is still held
  // here.
  graphic->persist = true;
  _whitePixel = graphic->get_imageFrame()->get_frame();
  return _whitePixel;
}

RUNTIME_REGISTER() {
  using B = BitmapFrontEnd;
  // The braces give defaults for trailing arguments, such as unique = false and no key for add. A
  // member pointer carries no defaults, so a change to those in the header must be repeated here.
  runtime::ClassBuilder<B>("flixel.system.frontEnds.BitmapFrontEnd")
      .getter("maxTextureSize", &B::get_maxTextureSize)
      .getter("whitePixel", &B::get_whitePixel)
      .field("_lastUniqueKeyIndex", &B::_lastUniqueKeyIndex)
      .method("add", &B::add, {Dynamic(false), Dynamic()})
      .method("create", &B::create, {Dynamic(false), Dynamic()})
      .method("get", &B::get)
      .method("checkCache", &B::checkCache)
      .method("generateKey", &B::generateKey, {Dynamic(false)})
      .method("getUniqueKey", &B::getUniqueKey, {Dynamic()})
      .method("removeByKey", &B::removeByKey)
      .method("clearCache", &B::clearCache)
      .method("clearUnused", &B::clearUnused)
      .method("reset", &B::reset)
      .method("onAssetsReload", &B::onAssetsReload);
}

}  // namespace flixel::system::frontEnds
