/*
 * Ties one bitmap to its device texture, its frame collections and a use count, under a key in the
 * shared bitmap cache. The static factories work out a key, return the graphic already cached
 * under it, and otherwise obtain pixels and pass them to createGraphic(), which registers the
 * result. Asset and class sources are remembered so that refresh() can fetch the pixels again.
 * Dropping the last use can remove the graphic from the cache, and destroy() disposes of the
 * bitmap for good, after which texture() yields null.
 */
#include "flixel/graphics/FlxGraphic.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "flixel/FlxG.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/Texture.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"

namespace flixel::graphics {

using frames::FlxFrame;
using frames::FlxFramesCollection;
using platform::display::BitmapData;
using runtime::Ref;

// Read once when a graphic is constructed, so a change affects later graphics and not those that
// already exist.
bool FlxGraphic::defaultPersist = false;

namespace {
// Borrowed, not owned: whoever sets the device must keep it alive while graphics are drawn. While
// it is null, texture() returns null and the size limit reads as 0, meaning unknown.
platform::gl::GLDevice* gDevice = nullptr;
std::atomic<int32_t> gLive{0};

// Gives null both for a null class and for one whose instances are not bitmaps, so callers need a
// single check.
Ref<BitmapData> newInstance(const runtime::ClassInfo* cls) {
  if (!cls) return nullptr;
  Ref<runtime::Object> obj = cls->create();
  return Ref<BitmapData>(dynamic_cast<BitmapData*>(obj.get()));
}
}  // namespace

// The count follows the C++ object's lifetime, not destroy(): a destroyed graphic that is still
// referenced is counted as live.
FlxGraphic::FlxGraphic() { ++gLive; }
FlxGraphic::~FlxGraphic() { --gLive; }
int32_t FlxGraphic::liveCount() { return gLive.load(); }

Ref<BitmapData> FlxGraphic::get_bitmap() const { return bitmap; }

// The collection maps are created before the bitmap is set, because setting it can call out to the
// cache with this graphic. A null bitmap is ignored by set_bitmap(), leaving the graphic without
// one.
void FlxGraphic::construct(Key key_, Ref<BitmapData> bitmap_, std::optional<bool> persist_) {
  key = std::move(key_);
  persist = persist_.value_or(defaultPersist);
  frameCollections.emplace();
  frameCollectionTypes.emplace();
  set_bitmap(std::move(bitmap_));
}

void FlxGraphic::setDevice(platform::gl::GLDevice* device) { gDevice = device; }

platform::gl::GLDevice* FlxGraphic::device() { return gDevice; }

int FlxGraphic::deviceMaxTextureSize() { return gDevice ? gDevice->maxTextureSize() : 0; }

// The texture is made on first request, so graphics that are never drawn cost no device memory.
// The pointer returned belongs to this graphic and must not be kept across destroy() or a change
// of bitmap.
platform::gl::Texture* FlxGraphic::texture() {
  if (!gDevice || destroyed_ || !bitmap || bitmap->disposed()) return nullptr;
  // A texture-only bitmap is drawn from its own texture, never uploaded.
  if (std::shared_ptr<platform::gl::Texture> own = bitmap->texture()) {
    texture_ = std::move(own);
    return texture_.get();
  }
  if (!texture_) texture_ = gDevice->createTexture();
  // Runs on every request, not just after creation, so that pixel changes made since the last draw
  // can reach the texture.
  texture_->upload(bitmap->data(), bitmap->width(), bitmap->height(), bitmap->version());
  return texture_.get();
}

// The cache is asked before the asset is read, so a repeated request loads nothing. With caching
// off, the requested key is dropped and no source is recorded, which means that graphic cannot
// reload itself later. A missing asset gives null.
Ref<FlxGraphic> FlxGraphic::fromAssetKey(const std::string& source, bool unique, Key requestedKey,
                                         bool cache) {
  if (!cache) {
    Ref<BitmapData> bitmap = FlxG::assets->getBitmapData(source, false);
    return bitmap ? createGraphic(bitmap, requestedKey, unique, false) : nullptr;
  }
  std::string key = FlxG::bitmap->generateKey(source, requestedKey, unique);
  if (Ref<FlxGraphic> cached = FlxG::bitmap->get(key)) return cached;
  Ref<BitmapData> bitmap = FlxG::assets->getBitmapData(source, false);
  if (!bitmap) return nullptr;
  Ref<FlxGraphic> graphic = createGraphic(bitmap, key, unique);
  graphic->assetsKey = source;
  return graphic;
}

// Follows the same path as fromAssetKey(), with the pixels coming from a new instance of the class
// and the class itself kept as the source for reloading.
Ref<FlxGraphic> FlxGraphic::fromClass(const runtime::ClassInfo* source, bool unique, Key requestedKey,
                                      bool cache) {
  if (!cache) {
    Ref<BitmapData> bitmap = newInstance(source);
    return bitmap ? createGraphic(bitmap, requestedKey, unique, false) : nullptr;
  }
  std::string key = FlxG::bitmap->generateKey(system::frontEnds::BitmapFrontEnd::getKeyForClass(source),
                                              requestedKey, unique);
  if (Ref<FlxGraphic> cached = FlxG::bitmap->get(key)) return cached;
  Ref<BitmapData> bitmap = newInstance(source);
  if (!bitmap) return nullptr;
  Ref<FlxGraphic> graphic = createGraphic(bitmap, key, unique);
  graphic->assetsClass = source;
  return graphic;
}

Ref<FlxGraphic> FlxGraphic::fromBitmapData(Ref<BitmapData> source, bool unique, Key requestedKey,
                                           bool cache) {
  if (!source) return nullptr;
  if (!cache) return createGraphic(source, requestedKey, unique, false);
  Key systemKey = FlxG::bitmap->findKeyForBitmap(source.get());
  Key assetsKey;
  const runtime::ClassInfo* assetsClass = nullptr;
  // If the bitmap already belongs to a cached graphic, its asset source is passed on, so the new
  // graphic can be refreshed from the same place.
  if (systemKey)
    if (Ref<FlxGraphic> holder = FlxG::bitmap->get(systemKey)) {
      assetsKey = holder->assetsKey;
      assetsClass = holder->assetsClass;
    }
  std::string key = FlxG::bitmap->generateKey(systemKey, requestedKey, unique);
  if (Ref<FlxGraphic> cached = FlxG::bitmap->get(key)) return cached;
  Ref<FlxGraphic> graphic = createGraphic(source, key, unique);
  graphic->assetsKey = assetsKey;
  graphic->assetsClass = assetsClass;
  return graphic;
}

Ref<FlxGraphic> FlxGraphic::fromFrame(FlxFrame* source, bool unique, Key requestedKey, bool cache) {
  if (!source || !source->parent) return nullptr;
  // An unnamed frame is identified by its rectangle's text, so different regions of one parent get
  // different keys. A frame named "walk0" in a parent keyed "hero" becomes "hero:walk0".
  std::string name = source->name ? *source->name : (source->frame ? source->frame->toString() : "null");
  std::string systemKey = source->parent->key.value_or("null") + ":" + name;
  std::string key = FlxG::bitmap->generateKey(systemKey, requestedKey, unique);
  if (Ref<FlxGraphic> cached = FlxG::bitmap->get(key)) return cached;
  // Painting copies the frame into a new bitmap, so it is put off until the cache has missed.
  Ref<BitmapData> bitmap = source->paint();
  Ref<FlxGraphic> graphic = createGraphic(bitmap, key, unique, cache);
  if (graphic) graphic->imageFrameName = source->name;
  return graphic;
}

Ref<FlxGraphic> FlxGraphic::fromFrames(FlxFramesCollection* source, bool unique, Key requestedKey) {
  return source ? fromGraphic(source->parent, unique, requestedKey) : nullptr;
}

// Without the unique flag this is the same graphic, not a copy, and changes to it are seen by
// every holder. A unique one gets cloned pixels and its own key but keeps the asset source.
Ref<FlxGraphic> FlxGraphic::fromGraphic(Ref<FlxGraphic> source, bool unique, Key requestedKey) {
  if (!unique || !source) return source;
  std::string key = FlxG::bitmap->generateKey(source->key, requestedKey, true);
  Ref<FlxGraphic> graphic = createGraphic(source->bitmap, key, true);
  graphic->unique = true;
  graphic->assetsClass = source->assetsClass;
  graphic->assetsKey = source->assetsKey;
  return FlxG::bitmap->addGraphic(graphic);
}

Ref<FlxGraphic> FlxGraphic::fromRectangle(int width, int height, uint32_t color, bool unique,
                                          Key requestedKey) {
  // The colour enters the key as a signed number: a 16 by 16 rectangle in 0xFFFFFFFF is
  // "16x16:-1". Requests alike in size and colour therefore share one system key.
  std::string systemKey =
      std::to_string(width) + "x" + std::to_string(height) + ":" + std::to_string(int32_t(color));
  std::string key = FlxG::bitmap->generateKey(systemKey, requestedKey, unique);
  if (Ref<FlxGraphic> cached = FlxG::bitmap->get(key)) return cached;
  // A picture the device cannot hold as one texture would fail its upload
  // at every draw: it is refused here, once, to whoever asked.
  const int max = deviceMaxTextureSize();
  // A side exactly at the limit passes, and with no device the limit is 0 and the check is
  // skipped.
  if (max > 0 && (width > max || height > max))
    throw runtime::Error("Invalid BitmapData size " + std::to_string(width) + "x" + std::to_string(height) +
                         ": the largest texture this device draws is " + std::to_string(max) + " pixels a side");
  Ref<BitmapData> bitmap = runtime::make<BitmapData>(width, height, true, color);
  return createGraphic(bitmap, key);
}

Ref<BitmapData> FlxGraphic::getBitmap(Ref<BitmapData> bitmap, bool unique) {
  return unique && bitmap ? bitmap->clone() : bitmap;
}

// The clone for a unique graphic is made before the cache decision, so uncached graphics get their
// own pixels too. An uncached graphic has an empty key and lives only as long as its holders keep
// it.
Ref<FlxGraphic> FlxGraphic::createGraphic(Ref<BitmapData> bitmap, Key key, bool unique, bool cache) {
  bitmap = getBitmap(std::move(bitmap), unique);
  if (!cache) return runtime::make<FlxGraphic>(Key(), bitmap);
  Ref<FlxGraphic> graphic = runtime::make<FlxGraphic>(std::move(key), bitmap);
  graphic->unique = unique;
  return FlxG::bitmap->addGraphic(graphic);
}

// A null value is ignored and the current bitmap is returned, so a failed load cannot blank a
// graphic. The old bitmap is released here but not disposed, since others may still use it.
Ref<BitmapData> FlxGraphic::set_bitmap(Ref<BitmapData> value) {
  if (!value) return bitmap;
  Ref<BitmapData> old = std::exchange(bitmap, std::move(value));
  // The local reference keeps the old bitmap alive during the call. At that moment the graphic
  // already holds the new bitmap, but its width and height are still the old ones.
  if (old && old != bitmap && FlxG::bitmap) FlxG::bitmap->onBitmapReplaced(*this, old.get());
  width = bitmap->width();
  height = bitmap->height();
  // Exceeding this limit just logs a warning; the bitmap is accepted all the same.
  int max = FlxG::bitmap ? FlxG::bitmap->get_maxTextureSize() : 0;
  if (max > 0 && (width > max || height > max))
    FlxG::log->warn("Graphic dimensions (" + std::to_string(width) + "x" + std::to_string(height) +
                    ") exceed the maximum allowed size (" + std::to_string(max) + "x" + std::to_string(max) +
                    "), which may cause rendering issues.");
  return bitmap;
}

bool FlxGraphic::get_isLoaded() const { return bitmap && !bitmap->disposed() && width > 0 && height > 0; }

// The list is created empty on the first request for a type. On a destroyed graphic the caller
// gets a spare list that is emptied at each such call, so the reference is usable but nothing put
// there lasts.
FlxGraphic::CollectionList& FlxGraphic::getFramesCollections(const frames::FlxFrameCollectionType& type) {
  if (destroyed_ || !frameCollections) {
    FlxG::log->warn("Invalid call to getFramesCollections on a destroyed graphic");
    detached_.clear();
    return detached_;
  }
  CollectionList& list = (*frameCollections)[type.key()];
  // Collections are held weakly, so entries whose collection has died are swept out before the
  // list is handed over.
  std::erase_if(list, [](const runtime::WeakRef<FlxFramesCollection>& c) { return !c; });
  return list;
}

void FlxGraphic::addFrameCollection(FlxFramesCollection* collection) {
  if (!collection || !collection->type) return;
  CollectionList& list = getFramesCollections(*collection->type);
  // Recognises the spare list by its address: the graphic is destroyed, so the collection is not
  // recorded.
  if (&list == &detached_) return;
  if (std::any_of(list.begin(), list.end(), [collection](const auto& c) { return c.get() == collection; })) {
    FlxG::log->warn("Attempting to add already added collection");
    return;
  }
  list.emplace_back(collection);
}

// The frame has an empty rectangle but reports the requested size as its source size, so it takes
// up space while drawing nothing.
Ref<FlxFrame> FlxGraphic::getEmptyFrame(const math::FlxPoint& size) {
  Ref<FlxFrame> frame = runtime::make<FlxFrame>(Ref<FlxGraphic>(this));
  frame->type = frames::FlxFrameType::EMPTY;
  frame->set_frame(math::FlxRect::get(0, 0, 0, 0));
  frame->sourceSize->set(size->x, size->y);
  // A weak point goes back to the pool here, so it must be read before this and callers must not
  // use it afterwards.
  size->putWeak();
  return frame;
}

void FlxGraphic::incrementUseCount() { ++useCount; }

void FlxGraphic::decrementUseCount() {
  --useCount;
  checkUseCount();
}

// With destroyOnNoUse set and persist off, going from one use to zero removes the graphic from the
// cache; persist overrides this at any count. Removal may drop the last reference, so callers read
// no members after this check.
void FlxGraphic::checkUseCount() {
  if (useCount <= 0 && destroyOnNoUse && !persist) FlxG::bitmap->remove(this);
}

// Switching this on for a graphic with no users removes it at once, without waiting for a
// decrement.
bool FlxGraphic::set_destroyOnNoUse(bool value) {
  destroyOnNoUse = value;
  checkUseCount();
  return value;
}

// A class source wins over an asset key, and null comes back when neither is set or loading fails.
// A unique graphic gets a clone, so its edits do not reach the shared asset.
Ref<BitmapData> FlxGraphic::getBitmapFromSystem() {
  Ref<BitmapData> result;
  if (assetsClass)
    result = newInstance(assetsClass);
  else if (assetsKey)
    result = FlxG::assets->getBitmapData(*assetsKey, false);
  return unique && result ? result->clone() : result;
}

void FlxGraphic::refresh() {
  // If nothing could be loaded, the present bitmap stays.
  if (Ref<BitmapData> fresh = getBitmapFromSystem()) set_bitmap(fresh);
}

void FlxGraphic::onAssetsReload() {
  if (get_canBeRefreshed()) refresh();
}

Ref<frames::FlxImageFrame> FlxGraphic::get_imageFrame() {
  // Held weakly: while someone uses the image frame the same one is returned, and once the last
  // user lets go the next request builds a new one.
  Ref<frames::FlxImageFrame> image = _imageFrame.lock();
  if (!image) {
    image = frames::FlxImageFrame::fromGraphic(Ref<FlxGraphic>(this));
    _imageFrame = image;
  }
  return image;
}

Ref<frames::FlxAtlasFrames> FlxGraphic::get_atlasFrames() {
  return frames::FlxAtlasFrames::findFrame(Ref<FlxGraphic>(this));
}

void FlxGraphic::destroy() {
  // Disposes of the pixels even if other graphics share this bitmap. The reference itself stays,
  // which is why texture() and get_isLoaded() also test for disposal.
  if (bitmap) bitmap->dispose();
  // Set before the frames are torn down, so a call back into getFramesCollections() during that
  // work gets the spare list and not the map being walked.
  destroyed_ = true;
  texture_.reset();
  assetsClass = nullptr;
  if (Ref<frames::FlxImageFrame> image = _imageFrame.lock()) image->destroy();
  _imageFrame = nullptr;
  if (frameCollections) {
    for (const auto& type : *frameCollectionTypes)
      for (const auto& collection : (*frameCollections)[type.key()])
        if (Ref<FlxFramesCollection> live = collection.lock()) live->destroy();
    frameCollections.reset();
    frameCollectionTypes.reset();
  }
}

RUNTIME_REGISTER() {
  using G = FlxGraphic;
  using runtime::Dynamic;
  // Names with and without the leading underscore lead to the same state, and destroyOnNoUse is
  // bound through its setter under both, so the use check runs either way.
  runtime::ClassBuilder<G>("flixel.graphics.FlxGraphic")
      .constructor<FlxGraphic::Key, Ref<BitmapData>, std::optional<bool>>({Dynamic()})
      .field("key", &G::key)
      .property("bitmap", &G::get_bitmap, &G::set_bitmap)
      .field("width", &G::width)
      .field("height", &G::height)
      .field("assetsKey", &G::assetsKey)
      .field("persist", &G::persist)
      .property("destroyOnNoUse", &G::get_destroyOnNoUse, &G::set_destroyOnNoUse)
      .property("_destroyOnNoUse", &G::get_destroyOnNoUse, &G::set_destroyOnNoUse)
      .field("useCount", &G::useCount)
      .field("_useCount", &G::useCount)
      .field("unique", &G::unique)
      .getter("isLoaded", &G::get_isLoaded)
      .getter("isDestroyed", &G::get_isDestroyed)
      .getter("canBeRefreshed", &G::get_canBeRefreshed)
      .getter("canBeDumped", &G::get_canBeDumped)
      .getter("imageFrame", &G::get_imageFrame)
      .getter("atlasFrames", &G::get_atlasFrames)
      .staticField("defaultPersist", &G::defaultPersist)
      .method("incrementUseCount", &G::incrementUseCount)
      .method("decrementUseCount", &G::decrementUseCount)
      .method("checkUseCount", &G::checkUseCount)
      .method("refresh", &G::refresh)
      .method("undump", &G::undump)
      .method("onAssetsReload", &G::onAssetsReload)
      .method("getBitmapFromSystem", &G::getBitmapFromSystem)
      .method("destroy", &G::destroy)
      .staticMethod("fromAssetKey", &G::fromAssetKey, {Dynamic(false), Dynamic(), Dynamic(true)})
      .staticMethod("fromBitmapData", &G::fromBitmapData, {Dynamic(false), Dynamic(), Dynamic(true)})
      .staticMethod("fromGraphic", &G::fromGraphic, {Dynamic(false), Dynamic()})
      .staticMethod("fromRectangle", &G::fromRectangle, {Dynamic(false), Dynamic()})
      .staticMethod("getBitmap", &G::getBitmap, {Dynamic(false)});
}

}  // namespace flixel::graphics
