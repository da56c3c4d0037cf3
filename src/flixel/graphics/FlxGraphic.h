#pragma once
// One texture of the engine: a bitmap with its cache key, its users, the
// flags that decide when it may be thrown away, the origin of its pixels
// (so it can be reloaded), and the frame collections cut from it. The
// collections hold their graphic; the graphic only knows of them (weakly),
// so a graphic and its frames go as soon as their last user does. The GL
// texture follows the bitmap's version and is made on first draw, only
// where a GL device exists.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "flixel/graphics/frames/FlxFrameCollectionType.h"
#include "flixel/math/FlxPoint.h"
#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}
namespace platform::gl {
class GLDevice;
class Texture;
}  // namespace platform::gl
namespace runtime {
class ClassInfo;
}
namespace flixel::graphics::frames {
class FlxAtlasFrames;
class FlxFrame;
class FlxFramesCollection;
class FlxImageFrame;
}  // namespace flixel::graphics::frames

namespace flixel::graphics {

class FlxGraphic : public runtime::Object {
  RUNTIME_OBJECT(FlxGraphic)
 public:
  using BitmapData = platform::display::BitmapData;
  using Key = std::optional<std::string>;
  using CollectionList = std::vector<runtime::WeakRef<frames::FlxFramesCollection>>;

  static bool defaultPersist;

  FlxGraphic();
  ~FlxGraphic() override;
  // How many graphics exist right now, cached or not.
  static int32_t liveCount();

  void construct(Key key, runtime::Ref<BitmapData> bitmap, std::optional<bool> persist = {});

  static runtime::Ref<FlxGraphic> fromAssetKey(const std::string& source, bool unique = false,
                                               Key requestedKey = {}, bool cache = true);
  static runtime::Ref<FlxGraphic> fromClass(const runtime::ClassInfo* source, bool unique = false,
                                            Key requestedKey = {}, bool cache = true);
  static runtime::Ref<FlxGraphic> fromBitmapData(runtime::Ref<BitmapData> source, bool unique = false,
                                                 Key requestedKey = {}, bool cache = true);
  static runtime::Ref<FlxGraphic> fromFrame(frames::FlxFrame* source, bool unique = false,
                                            Key requestedKey = {}, bool cache = true);
  static runtime::Ref<FlxGraphic> fromFrames(frames::FlxFramesCollection* source, bool unique = false,
                                             Key requestedKey = {});
  static runtime::Ref<FlxGraphic> fromGraphic(runtime::Ref<FlxGraphic> source, bool unique = false,
                                              Key requestedKey = {});
  static runtime::Ref<FlxGraphic> fromRectangle(int width, int height, uint32_t color, bool unique = false,
                                                Key requestedKey = {});
  static runtime::Ref<BitmapData> getBitmap(runtime::Ref<BitmapData> bitmap, bool unique = false);
  static runtime::Ref<FlxGraphic> createGraphic(runtime::Ref<BitmapData> bitmap, Key key, bool unique = false,
                                                bool cache = true);

  // The device textures are made on; set by whoever owns the GL context.
  static void setDevice(platform::gl::GLDevice* device);
  static platform::gl::GLDevice* device();
  // The device's largest texture side; 0 without a device.
  static int deviceMaxTextureSize();
  // The texture of the current pixels, uploaded when they changed; null
  // without a device or after `destroy`.
  platform::gl::Texture* texture();

  void addFrameCollection(frames::FlxFramesCollection* collection);
  // The live collections of a type; those already gone are dropped first.
  CollectionList& getFramesCollections(const frames::FlxFrameCollectionType& type);
  runtime::Ref<frames::FlxFrame> getEmptyFrame(const math::FlxPoint& size);

  void incrementUseCount();
  void decrementUseCount();
  void checkUseCount();
  void refresh();
  void undump() { refresh(); }
  void onAssetsReload();
  runtime::Ref<BitmapData> getBitmapFromSystem();
  void destroy();

  runtime::Ref<BitmapData> get_bitmap() const;
  runtime::Ref<BitmapData> set_bitmap(runtime::Ref<BitmapData> value);
  bool set_destroyOnNoUse(bool value);
  bool get_destroyOnNoUse() const { return destroyOnNoUse; }
  bool get_isLoaded() const;
  bool get_isDestroyed() const { return destroyed_; }
  bool get_canBeRefreshed() const { return assetsClass != nullptr || assetsKey.has_value(); }
  bool get_canBeDumped() const { return get_canBeRefreshed(); }
  int get_useCount() const { return useCount; }
  runtime::Ref<frames::FlxImageFrame> get_imageFrame();
  runtime::Ref<frames::FlxAtlasFrames> get_atlasFrames();

  Key key;
  runtime::Ref<BitmapData> bitmap;
  int width = 0;
  int height = 0;
  Key assetsKey;
  const runtime::ClassInfo* assetsClass = nullptr;
  bool persist = false;
  bool destroyOnNoUse = true;
  int useCount = 0;
  bool unique = false;
  runtime::WeakRef<frames::FlxImageFrame> _imageFrame;
  // The name the whole picture's frame carries: that of the frame the
  // graphic was painted from, if any.
  std::optional<std::string> imageFrameName;
  std::optional<std::map<std::string, CollectionList>> frameCollections;
  // Types whose collections `destroy` also destroys; none are listed, so
  // frames held by sprites stay valid after their graphic is gone.
  std::optional<std::vector<frames::FlxFrameCollectionType>> frameCollectionTypes;

 private:
  bool destroyed_ = false;
  std::shared_ptr<platform::gl::Texture> texture_;
  CollectionList detached_;
};

}  // namespace flixel::graphics
