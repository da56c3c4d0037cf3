#pragma once
// A sprite drawn as a cloth: its frame is mapped onto a grid of points
// joined by distance constraints. Points move by Verlet integration with
// friction and a constant drift, constraints are relaxed `iterations` times
// per update, and edges or single points can be pinned. Point positions are
// relative to the sprite, so moving it carries the pinned points while the
// free ones lag behind. Drawn as textured triangles; the sprite's scale,
// angle and flips do not apply to the mesh.
//
// The graphic the triangles are drawn with is made once from the frame
// pixels and follows the frames shown later, since those are repainted into
// the same bitmap.
//
// A constraint whose ends coincide has no direction to correct along and is
// skipped for that pass. A cloth without a graphic has no mesh and draws
// nothing.

#include <cstdint>
#include <optional>
#include <vector>

#include "flixel/FlxSprite.h"

namespace flixel::addons::effects {

struct ClothPoint {
  bool pinned = false;
  double x = 0;
  double y = 0;
  double oldx = 0;
  double oldy = 0;
};

// Joins two points of the owning sprite's `points`.
struct ClothConstraint {
  ClothPoint* p0 = nullptr;
  ClothPoint* p1 = nullptr;
  double length = 0;
};

class FlxClothSprite : public FlxSprite {
  RUNTIME_OBJECT(FlxClothSprite)
 public:
  FlxClothSprite();
  ~FlxClothSprite() override;
  void construct(double x = 0, double y = 0, const runtime::Dynamic& simpleGraphic = {}, int32_t columns = 0,
                 int32_t rows = 0, util::FlxDirectionFlags pinnedSide = util::FlxDirectionFlags::UP,
                 bool crossingConstraints = false);
  void destroy() override;
  void update(double elapsed) override;
  void drawSimple(FlxCamera* camera) override;
  void drawComplex(FlxCamera* camera) override;
  // Keeps the triangles' graphic across frame changes: it only borrows the
  // frame pixels, which every draw repaints in place.
  FlxFrame* set_frame(FlxFrame* value) override;
  bool seesEveryFrame() const override { return true; }

  // Rebuilds the mesh from the current frame size, at rest; `pinned` lists
  // further point indices to pin. Does not change `columns` and `rows`.
  void setMesh(int32_t columns = 0, int32_t rows = 0, int32_t width = 0, int32_t height = 0,
               const std::optional<std::vector<int32_t>>& pinned = std::nullopt);
  void updatePoints(double elapsed);
  void updateConstraints();
  // Vertices from the points, the draw offset and the size of `meshPixels`.
  void calcImage();
  // Renders the mesh into `meshPixels`.
  void drawImage();

  math::FlxPoint meshVelocity;
  math::FlxPoint meshFriction;
  math::FlxPoint meshScale;
  util::FlxDirectionFlags pinnedSide = util::FlxDirectionFlags::UP;
  int32_t iterations = 3;
  bool crossingConstraints = false;
  int32_t columns = 2;
  int32_t rows = 2;
  double widthInTiles = 0;
  double heightInTiles = 0;
  std::vector<ClothPoint> points;
  std::vector<ClothConstraint> constraints;
  std::vector<double> _vertices;
  std::vector<int32_t> _indices;
  std::vector<double> _uvtData;
  std::optional<std::vector<int32_t>> colors;
  math::FlxPoint _drawOffset;
  runtime::Ref<BitmapData> meshPixels;

 private:
  // The screen position minus the offset, floored when pixel-perfect.
  void placeOn(FlxCamera* camera);
};

}  // namespace flixel::addons::effects
