/*
 * Keeps the tiles together with the request that produced them: region, atlas frame, tile size,
 * spacing and the inherited border. `equals` compares these with a new request, and `findFrame`
 * applies it to the tile collections of a graphic, so changing the fields afterwards changes which
 * requests the collection answers. As one collection may serve several users, `addBorder` returns
 * another collection instead of altering this one.
 */
#pragma once
// The frame collection of a sheet of equal tiles, numbered row by row from
// the top left. Builders first look for an equal collection registered on
// the graphic. The point and rectangle objects handed to `fromGraphic` and
// `fromFrame` become the collection's own and are floored in place.

#include <vector>

#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "runtime/Dynamic.h"

namespace flixel::graphics::frames {

class FlxAtlasFrames;

class FlxTileFrames : public FlxFramesCollection {
  RUNTIME_OBJECT(FlxTileFrames)
 public:
  using TileList = std::vector<runtime::Ref<FlxTileFrames>>;

  void construct(runtime::Ref<FlxGraphic> parent, math::FlxPoint border = {});

  // The frame that was cut up, set by `fromFrame` and carried over by `addBorder`; null for tiles
  // cut straight from a graphic.
  runtime::Ref<FlxFrame> atlasFrame;
  // The area covered, in pixels of the graphic. It is a copy of the frame's rectangle after
  // `fromFrame`, and null after `fromFrames`.
  runtime::Ref<math::FlxRect> region;
  // The size without border, so it shrinks when `addBorder` makes a new collection.
  math::FlxPoint tileSize;
  math::FlxPoint tileSpacing;
  int numRows = 0;
  // Also the row stride for `getByTilePosition`; it must agree with the order in which frames were
  // added.
  int numCols = 0;

  // Column and row count from zero.
  runtime::Ref<FlxFrame> getByTilePosition(int column, int row) const;
  bool equals(const math::FlxPoint& tileSize, const math::FlxRect* region = nullptr,
              const FlxFrame* atlasFrame = nullptr, const math::FlxPoint& tileSpacing = {},
              const math::FlxPoint& border = {}) const;
  runtime::Ref<FlxFramesCollection> addBorder(const math::FlxPoint& border) override;
  void destroy() override;

  // Null without a graphic or a tile size. Callers should pass points and rectangles they no
  // longer need, since the collection gives them back when destroyed.
  static runtime::Ref<FlxTileFrames> fromGraphic(runtime::Ref<FlxGraphic> graphic, math::FlxPoint tileSize,
                                                 runtime::Ref<math::FlxRect> region = nullptr,
                                                 math::FlxPoint tileSpacing = {});
  // Null if the source yields no graphic.
  static runtime::Ref<FlxTileFrames> fromRectangle(const runtime::Dynamic& source, math::FlxPoint tileSize,
                                                   runtime::Ref<math::FlxRect> region = nullptr,
                                                   math::FlxPoint tileSpacing = {});
  static runtime::Ref<FlxTileFrames> fromFrame(runtime::Ref<FlxFrame> frame, math::FlxPoint tileSize,
                                               math::FlxPoint tileSpacing = {});
  // Null if the list is empty, holds a null frame, or mixes parents or source sizes.
  static runtime::Ref<FlxTileFrames> fromFrames(const std::vector<runtime::Ref<FlxFrame>>& frames);
  // Null if no frame name starts with the prefix. Matches are sorted before they become a single
  // row.
  static runtime::Ref<FlxTileFrames> fromAtlasByPrefix(const FlxFramesCollection& frames,
                                                       const std::string& prefix);
  // The tile size given here excludes the border, and so does that of the result.
  static runtime::Ref<FlxTileFrames> fromBitmapAddSpacesAndBorders(const runtime::Dynamic& source,
                                                                   const math::FlxPoint& tileSize,
                                                                   math::FlxPoint tileSpacing = {},
                                                                   const math::FlxPoint& border = {},
                                                                   math::FlxRect* region = nullptr);
  static runtime::Ref<FlxTileFrames> fromFrameAddSpacesAndBorders(FlxFrame* frame,
                                                                  const math::FlxPoint& tileSize,
                                                                  math::FlxPoint tileSpacing = {},
                                                                  const math::FlxPoint& border = {});
  // Entries that yield no graphic are skipped.
  static runtime::Ref<FlxTileFrames> combineTileSets(const std::vector<runtime::Dynamic>& sources,
                                                     const math::FlxPoint& tileSize,
                                                     const math::FlxPoint& spacing = {},
                                                     const math::FlxPoint& border = {});
  // Null for an empty list or a first collection without frames.
  static runtime::Ref<FlxTileFrames> combineTileFrames(const TileList& tileSets,
                                                       const math::FlxPoint& spacing = {},
                                                       const math::FlxPoint& border = {});
  // Returns null on a miss and builds nothing. The border is part of the comparison, so bordered
  // and plain versions of one sheet are told apart.
  static runtime::Ref<FlxTileFrames> findFrame(FlxGraphic* graphic, const math::FlxPoint& tileSize,
                                               const math::FlxRect* region = nullptr,
                                               const FlxFrame* atlasFrame = nullptr,
                                               const math::FlxPoint& tileSpacing = {},
                                               const math::FlxPoint& border = {});
};

}  // namespace flixel::graphics::frames
