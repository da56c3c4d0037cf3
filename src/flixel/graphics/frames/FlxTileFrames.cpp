/*
 * Cuts a graphic, or one frame of an atlas, into a grid of equal tiles, and joins several tile
 * collections into one new sheet. `fromRectangle`, `fromBitmapAddSpacesAndBorders` and
 * `combineTileSets` first turn their source into a graphic through `FlxG::bitmap`, then slice it
 * with `fromGraphic`. `fromGraphic`, `fromFrame` and `addBorder` ask `findFrame` for an equal
 * collection and build one only on a miss, while `fromFrames` and `combineTileFrames` build
 * without searching. Points and rectangles kept by a collection are given back in `destroy`, so
 * each collection needs objects of its own.
 */
#include "flixel/graphics/frames/FlxTileFrames.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/util/FlxBitmapDataUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using platform::display::BitmapData;
using runtime::Ref;

namespace {
const FlxFrameCollectionType kTiles = FlxFrameCollectionType::of(FlxFrameCollectionType::TILES);
// The tolerance lets sizes that differ only by rounding match: 16 and 16.00000001 count as equal.
bool near(double a, double b) { return std::abs(a - b) <= 1e-7; }
// A null point counts as (0, 0), so a request without spacing or border matches a collection that
// stores zero points.
bool samePoint(const FlxPoint& a, const FlxPoint& b) {
  double ax = a.ptr() ? a->x : 0, ay = a.ptr() ? a->y : 0, bx = b.ptr() ? b->x : 0, by = b.ptr() ? b->y : 0;
  return near(ax, bx) && near(ay, by);
}
// Truncates toward zero, so 2.9 gives 2; a null point gives 0.
int whole(const FlxPoint& p, bool y) { return p.ptr() ? int(y ? p->y : p->x) : 0; }
// The last tile needs no spacing after it, so one spacing is added to the extent before dividing.
// An extent of 100 with tiles of 16 and spacing 2 gives 102 / 18, cut to 5 tiles; a sixth would
// need 106 pixels. A tile size of zero gives one tile, which also avoids dividing by zero when the
// spacing is zero too.
int count(double extent, double tile, double spacing) {
  return tile == 0 ? 1 : int((extent + spacing) / (tile + spacing));
}
}  // namespace

// The type passed here must be the one `findFrame` asks the graphic for, or finished collections
// would not be found again.
void FlxTileFrames::construct(Ref<FlxGraphic> parent_, FlxPoint border_) {
  FlxFramesCollection::construct(std::move(parent_), kTiles, border_);
}

// With 4 columns, column 1 of row 2 is index 2 * 4 + 1 = 9. The column has to stay below
// `numCols`, as a larger one lands in a later row.
Ref<FlxFrame> FlxTileFrames::getByTilePosition(int column, int row) const {
  return getByIndex(row * numCols + column);
}

// Tells whether this collection would answer the given request. The atlas frame is compared by
// identity, and when one is given its own rectangle replaces `reg`. With neither a frame nor a
// rectangle, the request means the whole parent graphic.
bool FlxTileFrames::equals(const FlxPoint& size, const FlxRect* reg, const FlxFrame* frame,
                           const FlxPoint& spacing, const FlxPoint& brd) const {
  // Collections from `fromFrames` have neither a region nor an atlas frame, so they match no
  // request.
  if (!region && !atlasFrame) return false;
  if (frame) reg = frame->frame.get();
  double rx = 0, ry = 0, rw = parent ? parent->width : 0, rh = parent ? parent->height : 0;
  if (reg) rx = reg->x, ry = reg->y, rw = reg->width, rh = reg->height;
  if (frame != atlasFrame.get()) return false;
  const FlxRect* own = region.get();
  if (!own || !near(own->x, rx) || !near(own->y, ry) || !near(own->width, rw) || !near(own->height, rh))
    return false;
  return samePoint(tileSize, size) && samePoint(tileSpacing, spacing) && samePoint(border, brd);
}

Ref<FlxTileFrames> FlxTileFrames::findFrame(FlxGraphic* graphic, const FlxPoint& size, const FlxRect* reg,
                                            const FlxFrame* frame, const FlxPoint& spacing,
                                            const FlxPoint& brd) {
  if (!graphic) return nullptr;
  // Only collections of the tile type are searched, and the first match wins; the cast gives
  // access to the tile fields that `equals` reads.
  for (const auto& c : graphic->getFramesCollections(kTiles)) {
    auto* tiles = dynamic_cast<FlxTileFrames*>(c.get());
    if (tiles && tiles->equals(size, reg, frame, spacing, brd)) return Ref<FlxTileFrames>(tiles);
  }
  return nullptr;
}

Ref<FlxTileFrames> FlxTileFrames::fromGraphic(Ref<FlxGraphic> graphic, FlxPoint size, Ref<FlxRect> reg,
                                              FlxPoint spacing) {
  // The tile size is required; region and spacing may be null and get defaults below, after the
  // search has failed.
  if (!graphic || !size.ptr()) return nullptr;
  if (Ref<FlxTileFrames> found = findFrame(graphic.get(), size, reg.get(), nullptr, spacing)) return found;
  if (!reg) {
    reg = FlxRect::get(0, 0, graphic->width, graphic->height);
  } else {
    // A zero width or height means "up to the edge of the graphic": a region at x 32 in a graphic
    // 256 wide becomes 224 wide. The region object itself is changed.
    if (reg->width == 0) reg->width = graphic->width - reg->x;
    if (reg->height == 0) reg->height = graphic->height - reg->y;
  }
  if (!spacing.ptr()) spacing = FlxPoint::get(0, 0);
  Ref<FlxTileFrames> tiles = runtime::make<FlxTileFrames>(graphic);
  tiles->region = reg;
  tiles->tileSize = size;
  tiles->tileSpacing = spacing;
  // Flooring has to come before the steps and counts are worked out, since both read these
  // objects. The collection holds the same objects, so it records the floored values too.
  reg->floor();
  spacing->set(std::floor(spacing->x), std::floor(spacing->y));
  size->set(std::floor(size->x), std::floor(size->y));
  double stepX = size->x + spacing->x, stepY = size->y + spacing->y;
  tiles->numRows = count(reg->height, size->y, spacing->y);
  tiles->numCols = count(reg->width, size->x, spacing->x);
  // Rows form the outer loop, which gives the frame order that `getByTilePosition` relies on.
  for (int j = 0; j < tiles->numRows; ++j)
    for (int i = 0; i < tiles->numCols; ++i)
      tiles->addSpriteSheetFrame(FlxRect::get(reg->x + i * stepX, reg->y + j * stepY, size->x, size->y));
  return tiles;
}

Ref<FlxTileFrames> FlxTileFrames::fromRectangle(const runtime::Dynamic& source, FlxPoint size,
                                                Ref<FlxRect> reg, FlxPoint spacing) {
  Ref<FlxGraphic> graphic = FlxG::bitmap->add(source);
  return graphic ? fromGraphic(graphic, size, std::move(reg), spacing) : nullptr;
}

// Tiles one frame of an atlas instead of a region of the graphic. The search passes no rectangle,
// because `equals` takes it from the frame.
Ref<FlxTileFrames> FlxTileFrames::fromFrame(Ref<FlxFrame> frame, FlxPoint size, FlxPoint spacing) {
  if (!frame || !size.ptr()) return nullptr;
  Ref<FlxGraphic> graphic = frame->parent;
  if (Ref<FlxTileFrames> found = findFrame(graphic.get(), size, nullptr, frame.get(), spacing)) return found;
  if (!spacing.ptr()) spacing = FlxPoint::get(0, 0);
  Ref<FlxTileFrames> tiles = runtime::make<FlxTileFrames>(graphic);
  tiles->atlasFrame = frame;
  // The rectangle is copied, not shared, because `destroy` gives the region back while the atlas
  // frame still uses its own.
  tiles->region =
      frame->frame ? FlxRect::get(frame->frame->x, frame->frame->y, frame->frame->width, frame->frame->height)
                   : FlxRect::get();
  tiles->tileSize = size;
  tiles->tileSpacing = spacing;
  spacing->set(std::floor(spacing->x), std::floor(spacing->y));
  size->set(std::floor(size->x), std::floor(size->y));
  double stepX = size->x + spacing->x, stepY = size->y + spacing->y;
  // The grid covers the frame's source size rather than its rectangle in the atlas, so tile
  // positions are relative to the source image.
  tiles->numRows = count(frame->sourceSize->y, size->y, spacing->y);
  tiles->numCols = count(frame->sourceSize->x, size->x, spacing->x);
  // One rectangle is moved from tile to tile and given back after the loop, instead of taking a
  // new one for each tile.
  Ref<FlxRect> scratch = FlxRect::get(0, 0, size->x, size->y);
  for (int j = 0; j < tiles->numRows; ++j)
    for (int i = 0; i < tiles->numCols; ++i) {
      scratch->setPosition(stepX * i, stepY * j);
      tiles->pushFrame(frame->subFrameTo(*scratch));
    }
  scratch->put();
  return tiles;
}

// Treats a list of existing frames as a single row of tiles. The frames must share one parent and
// one source size, otherwise the result is null. The frame objects are shared with the list, not
// copied.
Ref<FlxTileFrames> FlxTileFrames::fromFrames(const std::vector<Ref<FlxFrame>>& list) {
  if (list.empty() || !list.front()) return nullptr;
  const Ref<FlxFrame>& first = list.front();
  for (const auto& f : list)
    if (!f || f->parent != first->parent || !near(f->sourceSize->x, first->sourceSize->x) ||
        !near(f->sourceSize->y, first->sourceSize->y))
      return nullptr;
  Ref<FlxTileFrames> tiles = runtime::make<FlxTileFrames>(first->parent);
  tiles->tileSize = FlxPoint::get(first->sourceSize->x, first->sourceSize->y);
  tiles->tileSpacing = FlxPoint::get(0, 0);
  tiles->numCols = int(list.size());
  tiles->numRows = 1;
  for (const auto& f : list) {
    tiles->frames.push_back(f);
    // With duplicate names the last frame takes the name, while `frames` still holds all of them.
    if (f->name) tiles->framesByName[*f->name] = f;
  }
  return tiles;
}

Ref<FlxTileFrames> FlxTileFrames::fromAtlasByPrefix(const FlxFramesCollection& atlas,
                                                    const std::string& prefix) {
  std::vector<Ref<FlxFrame>> list;
  for (const auto& f : atlas.frames)
    if (f->name && f->name->compare(0, prefix.size(), prefix) == 0) list.push_back(f);
  if (list.empty()) return nullptr;
  // The sorter gets the lengths of the text before and after the varying part. For prefix "walk_"
  // and the name "walk_01.png" the dot is at 7 of 11 characters, so the suffix length is 4 and
  // "01" remains. The first match sets this length for the whole list, so all names should end
  // alike.
  const std::string& name = *list.front()->name;
  size_t dot = name.find('.', prefix.size());
  int suffix = dot == std::string::npos ? 0 : int(name.size() - dot);
  FlxFrame::sortHelper(list, int(prefix.size()), suffix);
  return fromFrames(list);
}

Ref<FlxTileFrames> FlxTileFrames::fromBitmapAddSpacesAndBorders(const runtime::Dynamic& source,
                                                                const FlxPoint& size, FlxPoint spacing,
                                                                const FlxPoint& brd, FlxRect* reg) {
  Ref<FlxGraphic> graphic = FlxG::bitmap->add(source);
  if (!graphic || !size.ptr()) return nullptr;
  // The key is made from the graphic's key, the size, spacing, border and region, so a repeated
  // request finds the padded sheet in the cache and skips drawing it again.
  std::string key = system::frontEnds::BitmapFrontEnd::getKeyWithSpacesAndBorders(
      graphic->key.value_or("null"), size, spacing, brd, reg);
  Ref<FlxGraphic> sheet = FlxG::bitmap->get(key);
  if (!sheet) {
    Ref<BitmapData> bmd =
        util::FlxBitmapDataUtil::addSpacesAndBorders(*graphic->bitmap, size, spacing, brd, reg);
    sheet = FlxG::bitmap->add(runtime::Dynamic(bmd), false, key);
  }
  int bx = whole(brd, false), by = whole(brd, true);
  // Tiles are first cut with their border included, then `addBorder` takes it off again: size 16
  // with border 2 is cut as 20 and ends as 16. The sum must be made before `size` is released on
  // the next line.
  FlxPoint padded = FlxPoint::get(size->x + 2 * bx, size->y + 2 * by);
  size->putWeak();
  Ref<FlxTileFrames> tiles = fromGraphic(sheet, padded, nullptr, spacing);
  if (!brd.ptr() || !tiles) return tiles;
  // The cast holds because both paths of this class's `addBorder` return a tile collection.
  return Ref<FlxTileFrames>(static_cast<FlxTileFrames*>(tiles->addBorder(brd).get()));
}

Ref<FlxTileFrames> FlxTileFrames::fromFrameAddSpacesAndBorders(FlxFrame* frame, const FlxPoint& size,
                                                               FlxPoint spacing, const FlxPoint& brd) {
  if (!frame) return nullptr;
  // The frame is painted into a bitmap of its own, which then takes the same path as a whole
  // image, without a region.
  return fromBitmapAddSpacesAndBorders(runtime::Dynamic(frame->paint()), size, spacing, brd);
}

Ref<FlxTileFrames> FlxTileFrames::combineTileSets(const std::vector<runtime::Dynamic>& sources,
                                                  const FlxPoint& size, const FlxPoint& spacing,
                                                  const FlxPoint& brd) {
  TileList sets;
  // Each source gets a fresh size point, since `fromGraphic` floors the point and keeps it for its
  // collection.
  for (const auto& source : sources)
    if (Ref<FlxGraphic> graphic = FlxG::bitmap->add(source))
      if (auto tiles = fromGraphic(graphic, FlxPoint::get(size->x, size->y))) sets.push_back(tiles);
  return combineTileFrames(sets, spacing, brd);
}

Ref<FlxTileFrames> FlxTileFrames::combineTileFrames(const TileList& sets, const FlxPoint& spacing,
                                                    const FlxPoint& brd) {
  if (sets.empty() || !sets.front() || sets.front()->frames.empty()) return nullptr;
  // The very first frame sets the cell size for all collections, so they are expected to share one
  // tile size.
  const Ref<FlxFrame>& first = sets.front()->frames.front();
  int tw = int(first->sourceSize->x), th = int(first->sourceSize->y);
  int sx = whole(spacing, false), sy = whole(spacing, true), bx = whole(brd, false), by = whole(brd, true);
  double cellW = tw + 2 * bx, cellH = th + 2 * by;
  double total = 0;
  for (const auto& set : sets) total += cellW * cellH * set->numCols * set->numRows;
  // Aims for a roughly square sheet. Ten tiles of 16x16 without border cover 2560 pixels; the
  // root, about 50.6, holds 3 columns, and 2560 / 768 rounds up to 4 rows. The lower bound of one
  // keeps the division for the rows valid.
  int columns = std::max(1, int(std::sqrt(total) / cellW));
  int rows = std::max(1, int(std::ceil(total / (cellW * cellH * columns))));
  int width = int(columns * cellW + sx * (columns - 1)), height = int(rows * cellH + sy * (rows - 1));
  Ref<BitmapData> bmd = runtime::make<BitmapData>(width, height, true, 0u);
  Ref<FlxGraphic> graphic = FlxG::bitmap->add(runtime::Dynamic(bmd));
  Ref<FlxTileFrames> result = runtime::make<FlxTileFrames>(graphic);
  result->region = FlxRect::get(0, 0, width, height);
  result->tileSize = FlxPoint::get(tw, th);
  result->tileSpacing = FlxPoint::get(sx, sy);
  result->numCols = columns;
  result->numRows = rows;
  // The pen marks the tile inside its border, so it starts at (bx, by) rather than at the corner
  // of the cell.
  platform::geom::Point pen{double(bx), double(by)};
  for (const auto& set : sets)
    for (const auto& frame : set->frames) {
      frame->paint(bmd, &pen, true);
      result->addAtlasFrame(FlxRect::get(pen.x, pen.y, tw, th), FlxPoint::get(tw, th), FlxPoint::get(0, 0));
      pen.x += tw + sx + 2 * bx;
      // After the last column the pen is at or past the width: with 3 tiles of 16 and spacing 1
      // the sheet is 50 wide and the pen reaches 51, so a new row starts.
      if (pen.x >= width) {
        pen.x = bx;
        pen.y += th + sy + 2 * by;
      }
    }
  // Borders are filled last, once all tiles are in the bitmap.
  util::FlxBitmapDataUtil::copyBorderPixels(*bmd, tw, th, sx, sy, bx, by, columns, rows);
  return result;
}

// Shrinks every tile by `extra` on each side and leaves this collection unchanged. The border adds
// up over calls: tiles of 20 with extra 2 become 16, and another 1 makes them 14 with a total
// border of 3. The grid counts stay the same.
Ref<FlxFramesCollection> FlxTileFrames::addBorder(const FlxPoint& extra) {
  FlxPoint summed = FlxPoint::get(border->x + extra->x, border->y + extra->y);
  FlxPoint reduced = FlxPoint::get(tileSize->x - 2 * extra->x, tileSize->y - 2 * extra->y);
  if (Ref<FlxTileFrames> found =
          findFrame(parent.get(), reduced, region.get(), atlasFrame.get(), tileSpacing, summed)) {
    // On a hit nothing has taken the two new points, so they are given back here; on a miss the
    // new collection keeps them.
    reduced->put();
    summed->put();
    return found;
  }
  Ref<FlxTileFrames> tiles = runtime::make<FlxTileFrames>(parent, summed);
  if (region) tiles->region = FlxRect::get(region->x, region->y, region->width, region->height);
  tiles->atlasFrame = atlasFrame;
  tiles->tileSize = reduced;
  tiles->tileSpacing = FlxPoint::get(tileSpacing->x, tileSpacing->y);
  tiles->numRows = numRows;
  tiles->numCols = numCols;
  // The frames already reflect earlier borders, so they get only `extra`, not the sum.
  for (const auto& frame : frames) tiles->pushFrame(frame->setBorderTo(extra));
  return tiles;
}

// Clearing the references after `put` keeps a second call from giving the same objects back twice.
void FlxTileFrames::destroy() {
  FlxFramesCollection::destroy();
  atlasFrame = nullptr;
  if (region) region->put();
  if (tileSize.ptr()) tileSize->put();
  if (tileSpacing.ptr()) tileSpacing->put();
  region = nullptr;
  tileSize = nullptr;
  tileSpacing = nullptr;
}

// Makes the grid counts, the region, the atlas frame and the tile lookup available by name to the
// runtime.
RUNTIME_REGISTER() {
  using T = FlxTileFrames;
  runtime::ClassBuilder<T>("flixel.graphics.frames.FlxTileFrames",
                           "flixel.graphics.frames.FlxFramesCollection")
      .field("numRows", &T::numRows)
      .field("numCols", &T::numCols)
      .field("region", &T::region)
      .field("atlasFrame", &T::atlasFrame)
      .method("getByTilePosition", &T::getByTilePosition);
}

}  // namespace flixel::graphics::frames
