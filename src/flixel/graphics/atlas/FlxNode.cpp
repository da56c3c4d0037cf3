/*
 * Gives a node its pixel bounds and the frames cut from its image. Both frame getters go through
 * atlasFrameOf, which takes a strong reference to the owning atlas, caches its bitmap and looks
 * the node up by key in the atlas frames. The resulting cut is then passed to the owner's keepCut.
 * A node whose atlas is gone or destroyed yields null, and one without a rect reports zero bounds
 * and accepts no placement.
 */
#include "flixel/graphics/atlas/FlxNode.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/atlas/FlxAtlas.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/graphics/frames/FlxTileFrames.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::graphics::atlas {

using math::FlxPoint;
using math::FlxRect;
using runtime::Ref;

namespace {

// Truncates toward zero, so 7.9 gives 7 and -7.9 gives -7. NaN and infinities give 0, because
// converting them to int is undefined.
int whole(double v) { return std::isfinite(v) ? int(std::trunc(v)) : 0; }

// The atlas frame holding the node's image, with the atlas bitmap cached.
Ref<frames::FlxFrame> atlasFrameOf(const FlxNode& node) {
  Ref<FlxAtlas> owner = node.atlas.lock();
  if (!owner || owner->get_isDestroyed() || !owner->bitmapData) return nullptr;
  FlxG::bitmap->add(runtime::Dynamic(owner->bitmapData), false, owner->name);
  Ref<frames::FlxAtlasFrames> atlasFrames = owner->getAtlasFrames();
  return atlasFrames ? atlasFrames->getByName(node.key) : nullptr;
}

}  // namespace

FlxNode::FlxNode() = default;
FlxNode::~FlxNode() = default;

void FlxNode::construct(Ref<FlxRect> rect_, FlxAtlas* atlas_, bool filled_, std::optional<std::string> key_,
                        bool rotated_) {
  rect = std::move(rect_);
  atlas = runtime::WeakRef<FlxAtlas>(atlas_);
  filled = filled_;
  key = key_.value_or("");
  rotated = rotated_;
}

int FlxNode::get_x() const { return rect ? whole(rect->x) : 0; }
int FlxNode::get_y() const { return rect ? whole(rect->y) : 0; }
int FlxNode::get_width() const { return rect ? whole(rect->width) : 0; }
int FlxNode::get_height() const { return rect ? whole(rect->height) : 0; }

// Returns the given value even when there is no rect to store it in, so the result does not prove
// that the width changed.
int FlxNode::set_width(int value) {
  if (rect) rect->width = value;
  return value;
}

int FlxNode::set_height(int value) {
  if (rect) rect->height = value;
  return value;
}

// Compares size only: filled and the children are not looked at, so callers must check isEmpty
// themselves. An exact fit passes.
bool FlxNode::canPlace(double width, double height) const {
  return rect && rect->width >= width && rect->height >= height;
}

Ref<frames::FlxTileFrames> FlxNode::getTileFrames(FlxPoint tileSize, FlxPoint tileSpacing, FlxPoint border) {
  if (!tileSize.ptr()) return nullptr;
  Ref<frames::FlxFrame> frame = atlasFrameOf(*this);
  if (!frame) return nullptr;
  Ref<frames::FlxTileFrames> tiles = frames::FlxTileFrames::fromFrame(frame, tileSize, tileSpacing);
  // addBorder returns the base collection type, and the cast back is unchecked: it relies on a
  // tile collection producing tile frames here.
  if (tiles && border.ptr())
    tiles = Ref<frames::FlxTileFrames>(static_cast<frames::FlxTileFrames*>(tiles->addBorder(border).get()));
  if (Ref<FlxAtlas> owner = atlas.lock()) owner->keepCut(tiles.get());
  return tiles;
}

Ref<frames::FlxImageFrame> FlxNode::getImageFrame() {
  Ref<frames::FlxFrame> frame = atlasFrameOf(*this);
  Ref<frames::FlxImageFrame> image = frame ? frames::FlxImageFrame::fromFrame(frame.get()) : nullptr;
  // Reached without a frame too, in which case keepCut receives null; getTileFrames returns before
  // this point instead.
  if (Ref<FlxAtlas> owner = atlas.lock()) owner->keepCut(image.get());
  return image;
}

// Releases the children without calling destroy on them. Afterwards the bounds read 0 and canPlace
// is false, but filled and rotated keep their values.
void FlxNode::destroy() {
  key.clear();
  left = nullptr;
  right = nullptr;
  rect = nullptr;
  atlas = nullptr;
}

RUNTIME_REGISTER() {
  using N = FlxNode;
  runtime::ClassBuilder<N>("flixel.graphics.atlas.FlxNode")
      .constructor<Ref<FlxRect>, FlxAtlas*, bool, std::optional<std::string>, bool>(
          {runtime::Dynamic(false), runtime::Dynamic(""), runtime::Dynamic(false)})
      .field("left", &N::left)
      .field("right", &N::right)
      .field("rect", &N::rect)
      .field("key", &N::key)
      .field("filled", &N::filled)
      .field("rotated", &N::rotated)
      .getter("atlas", &N::get_atlas)
      .getter("x", &N::get_x)
      .getter("y", &N::get_y)
      .property("width", &N::get_width, &N::set_width)
      .property("height", &N::get_height, &N::set_height)
      .getter("isEmpty", &N::get_isEmpty)
      .method("canPlace", &N::canPlace)
      .method("getTileFrames", &N::getTileFrames, {runtime::Dynamic(), runtime::Dynamic()})
      .method("getImageFrame", &N::getImageFrame)
      .method("destroy", &N::destroy);
}

}  // namespace flixel::graphics::atlas
