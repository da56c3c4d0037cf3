#pragma once
// The cache of graphics by key, reached as `FlxG.bitmap`: a second request
// for the same image, colour rectangle or bitmap returns the same graphic.
// Building and destroying graphics belongs to `FlxGraphic`; the cache owns
// the map, the key rules and the sweeps of a state switch and a reset.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "flixel/math/FlxPoint.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}
namespace runtime {
class ClassInfo;
}
namespace flixel::math {
class FlxRect;
}
namespace flixel::graphics {
class FlxGraphic;
}
namespace flixel::graphics::frames {
class FlxFrame;
}

namespace flixel::system::frontEnds {

class BitmapFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(BitmapFrontEnd)
 public:
  using FlxGraphic = graphics::FlxGraphic;
  using BitmapData = platform::display::BitmapData;
  using Key = std::optional<std::string>;
  using Cache = std::unordered_map<std::string, runtime::Ref<FlxGraphic>>;

  BitmapFrontEnd();
  ~BitmapFrontEnd() override;
  void construct();

  // A graphic, a bitmap, or anything else read as an asset key.
  runtime::Ref<FlxGraphic> add(const runtime::Dynamic& source, bool unique = false, Key key = {});
  runtime::Ref<FlxGraphic> addGraphic(runtime::Ref<FlxGraphic> graphic);
  runtime::Ref<FlxGraphic> create(int width, int height, uint32_t color, bool unique = false, Key key = {});
  runtime::Ref<FlxGraphic> get(const Key& key) const;
  bool checkCache(const Key& key) const;
  Key findKeyForBitmap(const BitmapData* bitmap) const;
  static std::string getKeyForClass(const runtime::ClassInfo* cls);
  std::string generateKey(const Key& systemKey, const Key& userKey, bool unique = false);
  std::string getUniqueKey(const Key& baseKey = {});
  static std::string getKeyWithSpacesAndBorders(const std::string& key, const math::FlxPoint& frameSize = {},
                                                const math::FlxPoint& frameSpacing = {},
                                                const math::FlxPoint& frameBorder = {},
                                                const math::FlxRect* region = nullptr);

  void removeKey(const Key& key);
  void remove(FlxGraphic* graphic);
  void removeByKey(const Key& key);
  void removeIfNoUse(FlxGraphic* graphic);
  void clearCache();
  void clearUnused();
  void reset();
  void onAssetsReload();

  int get_maxTextureSize();
  runtime::Ref<graphics::frames::FlxFrame> get_whitePixel();

  std::optional<Cache> _cache;
  runtime::Ref<graphics::frames::FlxFrame> _whitePixel;
  int32_t _lastUniqueKeyIndex = 0;
  // -1 until first asked; then the device's answer, or 0 without one.
  static int32_t _maxTextureSize;

  // Keeps the index by bitmap in step when a cached graphic's bitmap is
  // replaced (a refresh).
  void onBitmapReplaced(FlxGraphic& graphic, const BitmapData* old);

 private:
  void index(const std::string& key, const BitmapData* bitmap);
  void unindex(const std::string& key, const BitmapData* bitmap);

  // The keys under which each bitmap is cached, so that finding the graphic
  // of a bitmap does not scan the whole cache.
  std::unordered_map<const BitmapData*, std::vector<std::string>> byBitmap_;
};

}  // namespace flixel::system::frontEnds
