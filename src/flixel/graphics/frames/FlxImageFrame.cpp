/*
 * Builds collections that hold a single frame and reuses them where it can. The factories for
 * images and rectangles add the source to the bitmap cache and go through fromGraphic, which looks
 * for a matching image collection, then for a font's frame, and only then cuts a new one. This
 * works because construct registers each collection with its graphic, where later searches find
 * it. Region and border together decide a match for frames with pixels, and source size for empty
 * ones.
 */
#include "flixel/graphics/frames/FlxImageFrame.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxBitmapFont.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using runtime::Ref;

namespace {
// An absolute tolerance: 10 and 10.00000005 count as equal, 10 and 10.000001 do not.
constexpr double kEps = 1e-7;
bool near(double a, double b) { return std::abs(a - b) <= kEps; }

// A plain frame of exactly this region that a font on the graphic was cut
// from. A font holds its frame but not the image frame that made it, so
// that image frame may be gone while the font lives; a new image frame of
// the same region takes the font's frame over, and the font stays the one
// found by it.
Ref<FlxFrame> fontFrameOf(FlxGraphic& graphic, const FlxRect& rect) {
  for (const auto& c :
       graphic.getFramesCollections(FlxFrameCollectionType::of(FlxFrameCollectionType::FONT))) {
    auto* font = dynamic_cast<FlxBitmapFont*>(c.get());
    FlxFrame* f = font ? font->frame.get() : nullptr;
    // Offset 0 and a source size equal to the region rule out trimmed frames, and angle and flips
    // rule out turned ones. Sharing such a frame would draw differently from a fresh cut of the
    // region.
    if (f && f->parent.get() == &graphic && f->type == FlxFrameType::REGULAR && f->angle == 0 && !f->flipX &&
        !f->flipY && f->frame && near(f->frame->x, rect.x) && near(f->frame->y, rect.y) &&
        near(f->frame->width, rect.width) && near(f->frame->height, rect.height) && near(f->offset->x, 0) &&
        near(f->offset->y, 0) && near(f->sourceSize->x, rect.width) && near(f->sourceSize->y, rect.height))
      return Ref<FlxFrame>(f);
  }
  return nullptr;
}
}  // namespace

void FlxImageFrame::construct(Ref<FlxGraphic> parent_, FlxPoint border_) {
  // The type is fixed to IMAGE because findFrame and findEmptyFrame ask the graphic for that type
  // alone.
  FlxFramesCollection::construct(std::move(parent_),
                                 FlxFrameCollectionType::of(FlxFrameCollectionType::IMAGE), border_);
}

Ref<FlxFrame> FlxImageFrame::get_frame() const { return frames.empty() ? nullptr : frames.front(); }

bool FlxImageFrame::equals(const FlxRect& rect, const FlxPoint& other) const {
  Ref<FlxFrame> f = get_frame();
  // A collection is registered before its frame is pushed, so a search can meet one without a
  // frame.
  if (!f || !f->frame) return false;
  // A null border point counts as (0, 0).
  double bx = other.ptr() ? other->x : 0, by = other.ptr() ? other->y : 0;
  return near(f->frame->x, rect.x) && near(f->frame->y, rect.y) && near(f->frame->width, rect.width) &&
         near(f->frame->height, rect.height) && near(border->x, bx) && near(border->y, by);
}

Ref<FlxImageFrame> FlxImageFrame::findFrame(FlxGraphic* graphic, const FlxRect& rect,
                                            const FlxPoint& border) {
  if (!graphic) return nullptr;
  for (const auto& c :
       graphic->getFramesCollections(FlxFrameCollectionType::of(FlxFrameCollectionType::IMAGE))) {
    auto* image = dynamic_cast<FlxImageFrame*>(c.get());
    // The order matters: equals is true only if there is a frame, so get_frame can be dereferenced
    // after it. Empty frames are left out because their zero region could match a zero rectangle.
    if (image && image->equals(rect, border) && image->get_frame()->type != FlxFrameType::EMPTY)
      return Ref<FlxImageFrame>(image);
  }
  return nullptr;
}

Ref<FlxImageFrame> FlxImageFrame::findEmptyFrame(FlxGraphic* graphic, const FlxRect& size) {
  if (!graphic) return nullptr;
  for (const auto& c :
       graphic->getFramesCollections(FlxFrameCollectionType::of(FlxFrameCollectionType::IMAGE))) {
    auto* image = dynamic_cast<FlxImageFrame*>(c.get());
    Ref<FlxFrame> f = image ? image->get_frame() : nullptr;
    // Empty frames all have the region (0, 0, 0, 0), so only the source size tells them apart. It
    // is compared exactly, without the tolerance.
    if (f && f->type == FlxFrameType::EMPTY && f->sourceSize->x == size.width &&
        f->sourceSize->y == size.height)
      return Ref<FlxImageFrame>(image);
  }
  return nullptr;
}

Ref<FlxImageFrame> FlxImageFrame::fromImage(const runtime::Dynamic& source) {
  return fromGraphic(FlxG::bitmap->add(source));
}

Ref<FlxImageFrame> FlxImageFrame::fromRectangle(const runtime::Dynamic& source, Ref<FlxRect> region) {
  return fromGraphic(FlxG::bitmap->add(source), std::move(region));
}

Ref<FlxImageFrame> FlxImageFrame::fromGraphic(Ref<FlxGraphic> graphic, Ref<FlxRect> region) {
  if (!graphic || graphic->get_isDestroyed()) return nullptr;
  // A private copy serves both searches, and stands for the whole graphic when no region is given.
  // It can be put back only after the second search.
  Ref<FlxRect> probe = region ? FlxRect::get(region->x, region->y, region->width, region->height)
                              : FlxRect::get(0, 0, graphic->width, graphic->height);
  Ref<FlxImageFrame> found = findFrame(graphic.get(), *probe);
  Ref<FlxFrame> adopted = found ? nullptr : fontFrameOf(*graphic, *probe);
  probe->put();
  if (found) {
    // The paths that return without addSpriteSheetFrame must release a weak region themselves;
    // that method does it otherwise.
    if (region) region->putWeak();
    return found;
  }
  Ref<FlxImageFrame> result = runtime::make<FlxImageFrame>(graphic);
  if (adopted) {
    if (region) region->putWeak();
    // The font's frame is shared, not cloned, so a later change to its offset or duration shows in
    // both collections.
    result->pushFrame(adopted);
    return result;
  }
  if (region) {
    // A zero size means up to the edge of the graphic: with a width of 100 and x at 30, the width
    // becomes 70. This writes to the caller's rectangle.
    if (region->width == 0) region->width = graphic->width - region->x;
    if (region->height == 0) region->height = graphic->height - region->y;
    result->addSpriteSheetFrame(region);
    return result;
  }
  result->addSpriteSheetFrame(FlxRect::weak(0, 0, graphic->width, graphic->height));
  if (graphic->imageFrameName) result->get_frame()->name = graphic->imageFrameName;
  return result;
}

Ref<FlxImageFrame> FlxImageFrame::fromFrame(FlxFrame* source) {
  if (!source || !source->parent || !source->frame) return nullptr;
  // Only the region counts here. A new result is a plain frame without the source's angle, flips
  // or offset.
  if (Ref<FlxImageFrame> found = findFrame(source->parent.get(), *source->frame)) return found;
  Ref<FlxImageFrame> result = runtime::make<FlxImageFrame>(source->parent);
  result->addSpriteSheetFrame(
      FlxRect::get(source->frame->x, source->frame->y, source->frame->width, source->frame->height));
  return result;
}

Ref<FlxImageFrame> FlxImageFrame::fromEmptyFrame(Ref<FlxGraphic> graphic, const FlxRect* size) {
  if (!graphic || !size) return nullptr;
  if (Ref<FlxImageFrame> found = findEmptyFrame(graphic.get(), *size)) return found;
  Ref<FlxImageFrame> result = runtime::make<FlxImageFrame>(graphic);
  result->addEmptyFrame(*size);
  return result;
}

Ref<FlxImageFrame> FlxImageFrame::fromBitmapAddSpacesAndBorders(const runtime::Dynamic& source,
                                                                const FlxPoint& border, FlxRect* region) {
  Ref<FlxGraphic> graphic = FlxG::bitmap->add(source);
  if (!graphic) return nullptr;
  std::string key = system::frontEnds::BitmapFrontEnd::getKeyWithSpacesAndBorders(
      graphic->key.value_or("null"), {}, {}, border, region);
  // The key is derived from the source key, border and region, so the enlarged bitmap is built
  // once and found in the cache on later calls.
  Ref<FlxGraphic> bordered = FlxG::bitmap->get(key);
  if (!bordered) {
    Ref<platform::display::BitmapData> bmd =
        util::FlxBitmapDataUtil::addSpacesAndBorders(*graphic->bitmap, {}, {}, border, region);
    bordered = FlxG::bitmap->add(runtime::Dynamic(bmd), false, key);
  }
  Ref<FlxImageFrame> whole = fromGraphic(bordered);
  // The cast holds because addBorder in this class returns a FlxImageFrame on both of its paths.
  return whole ? Ref<FlxImageFrame>(static_cast<FlxImageFrame*>(whole->addBorder(border).get())) : nullptr;
}

Ref<FlxImageFrame> FlxImageFrame::fromFrameAddSpacesAndBorders(FlxFrame* frame, const FlxPoint& border) {
  if (!frame) return nullptr;
  // The painted bitmap contains just this frame, so no region is passed on.
  return fromBitmapAddSpacesAndBorders(runtime::Dynamic(frame->paint()), border);
}

Ref<FlxFramesCollection> FlxImageFrame::addBorder(const FlxPoint& extra) {
  // Borders add up: a collection with (1, 1) given an extra (2, 2) searches for and stores (3, 3).
  // The frame itself receives only the extra, as it starts from the frame already held here.
  FlxPoint combined = FlxPoint::get(border->x + extra->x, border->y + extra->y);
  if (Ref<FlxImageFrame> found = findFrame(parent.get(), *get_frame()->frame, combined)) {
    // Put back only on this path; otherwise the new collection keeps the point as its border.
    combined->put();
    return found;
  }
  Ref<FlxImageFrame> result = runtime::make<FlxImageFrame>(parent, combined);
  result->pushFrame(get_frame()->setBorderTo(extra));
  return result;
}

RUNTIME_REGISTER() {
  using I = FlxImageFrame;
  // The null default for fromGraphic's region selects the whole graphic.
  runtime::ClassBuilder<I>("flixel.graphics.frames.FlxImageFrame",
                           "flixel.graphics.frames.FlxFramesCollection")
      .getter("frame", &I::get_frame)
      .staticMethod("fromImage", &I::fromImage)
      .staticMethod("fromGraphic", &I::fromGraphic, {runtime::Dynamic()});
}

}  // namespace flixel::graphics::frames
