/*
 * Simulates and draws a cloth mesh over the sprite's frame. setMesh lays out points, triangles and
 * texture coordinates in one row-by-row order, and the later steps rely on that order. Each update
 * moves the points once and then relaxes the constraints. Drawing turns the points into vertices
 * with calcImage, then either renders them into meshPixels and copies that to the camera
 * (drawSimple) or hands the triangles to the camera (drawComplex). Both paths use vertices shifted
 * to start at zero and add the shift back through _drawOffset.
 */
#include "flixel/addons/effects/FlxClothSprite.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/util/FlxSpriteUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects {

using math::FlxPoint;
using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;
using util::FlxDirectionFlags;

FlxClothSprite::FlxClothSprite() = default;
FlxClothSprite::~FlxClothSprite() = default;

// setMesh comes last because it reads the frame size left by the base construct as well as
// meshScale, pinnedSide and crossingConstraints.
void FlxClothSprite::construct(double x_, double y_, const Dynamic& simpleGraphic, int32_t columns_,
                               int32_t rows_, FlxDirectionFlags pinnedSide_, bool crossingConstraints_) {
  constraints.clear();
  points.clear();
  crossingConstraints = false;
  iterations = 3;
  meshScale = FlxPoint::get(1, 1);
  meshFriction = FlxPoint::get(0.99, 0.99);
  meshVelocity = FlxPoint::get(0, 0);
  FlxSprite::construct(x_, y_, simpleGraphic);
  pinnedSide = pinnedSide_;
  rows = std::max(2, rows_);
  columns = std::max(2, columns_);
  crossingConstraints = crossingConstraints_;
  _drawOffset = FlxPoint::get(0, 0);
  setMesh(columns, rows);
}

void FlxClothSprite::destroy() {
  points.clear();
  constraints.clear();
  _vertices.clear();
  _indices.clear();
  _uvtData.clear();
  colors.reset();
  // The three points go back to the pool and their handles become null, so updatePoints and
  // calcImage, which read them unchecked, must not run afterwards.
  for (FlxPoint* point : {&_drawOffset, &meshVelocity, &meshFriction}) {
    if (*point) (*point)->put();
    *point = nullptr;
  }
  if (meshPixels) meshPixels->dispose();
  meshPixels = nullptr;
  FlxSprite::destroy();
}

void FlxClothSprite::setMesh(int32_t columns_, int32_t rows_, int32_t width_, int32_t height_,
                             const std::optional<std::vector<int32_t>>& pinned) {
  // width_ and height_ can only enlarge the bitmap; the mesh itself is spaced by the frame size.
  // With neither a frame nor a requested size nothing is rebuilt, and an earlier mesh stays as it
  // was.
  const int w = std::max(width_, frameWidth), h = std::max(height_, frameHeight);
  if (w < 1 || h < 1) return;
  meshPixels = runtime::make<BitmapData>(w, h, true, 0);
  points = {};
  constraints = {};
  _vertices = {};
  _uvtData = {};
  _indices = {};
  // The spacing divides by one less than the count, so each direction needs at least two points. A
  // frame 100 wide with 5 columns and a scale of 1 gives cells 25 wide. Called without counts,
  // this builds a 2 by 2 grid whatever columns and rows hold.
  const int c = std::max(2, columns_), r = std::max(2, rows_);
  widthInTiles = double(frameWidth) / (c - 1) * meshScale->x;
  heightInTiles = double(frameHeight) / (r - 1) * meshScale->y;
  const double diagonal = std::sqrt(widthInTiles * widthInTiles + heightInTiles * heightInTiles);
  // Constraints point into `points`, which must not move after this.
  points.reserve(size_t(c) * size_t(r));
  for (int y = 0; y < r; ++y) {
    for (int x = 0; x < c; ++x) {
      // The left neighbour is i - 1 and the one above is i - c. Constraints reach back only to
      // points already added.
      const int i = y * c + x;
      const bool pin = (y == 0 && pinnedSide.has(FlxDirectionFlags::UP)) ||
                       (y == r - 1 && pinnedSide.has(FlxDirectionFlags::DOWN)) ||
                       (x == 0 && pinnedSide.has(FlxDirectionFlags::LEFT)) ||
                       (x == c - 1 && pinnedSide.has(FlxDirectionFlags::RIGHT));
      const double px = x * widthInTiles, py = y * heightInTiles;
      // Old and current position start out equal, which gives the point no speed.
      points.push_back({pin, px, py, px, py});
      _vertices.insert(_vertices.end(), {px, py});
      // Texture coordinates follow the place in the grid, not the position, so the picture
      // stretches with the cloth.
      _uvtData.insert(_uvtData.end(), {double(x) / (c - 1), double(y) / (r - 1)});
      if (x > 0) constraints.push_back({&points[i], &points[i - 1], widthInTiles});
      if (y > 0) {
        constraints.push_back({&points[i], &points[i - c], heightInTiles});
        if (x > 0) {
          // Two triangles fill the cell up and to the left of this point. With c = 3 and i = 4
          // they are 4, 0, 1 and 4, 0, 3.
          _indices.insert(_indices.end(), {i, i - c - 1, i - c, i, i - c - 1, i - 1});
          if (crossingConstraints) {
            // The diagonals resist shearing, which the sides alone allow: a square cell can lean
            // into a rhombus with every side still at its length.
            constraints.push_back({&points[i - 1], &points[i - c], diagonal});
            constraints.push_back({&points[i], &points[i - c - 1], diagonal});
          }
        }
      }
    }
  }
  // These pins add to the pinned side. Indices count row by row from 0, so with 5 columns the
  // point at column 2 of row 1 is 7; an index outside the grid is ignored.
  if (pinned)
    for (int32_t index : *pinned)
      if (index >= 0 && size_t(index) < points.size()) points[size_t(index)].pinned = true;
}

// Constraints run after the points have moved, so the drawn cloth shows the corrected lengths.
// More iterations bring a stretched cloth closer to rest; with 0 the free points move
// unconstrained.
void FlxClothSprite::update(double elapsed) {
  updatePoints(elapsed);
  for (int32_t i = 0; i < iterations; ++i) updateConstraints();
  FlxSprite::update(elapsed);
}

void FlxClothSprite::updatePoints(double elapsed) {
  const double fx = meshFriction->x, fy = meshFriction->y;
  const double driftX = elapsed * meshVelocity->x, driftY = elapsed * meshVelocity->y;
  // Free points keep their place in the world while the sprite moves.
  const double carryX = elapsed * velocity->x, carryY = elapsed * velocity->y;
  for (ClothPoint& p : points) {
    if (p.pinned) continue;
    // No velocity is stored: the distance covered since the last update stands for it. With oldx
    // 8, x 10 and a friction of 0.99 the point moves on by 1.98. The old position is saved before
    // drift and carry are added, so both also count towards the speed of the next update.
    const double vx = (p.x - p.oldx) * fx, vy = (p.y - p.oldy) * fy;
    p.oldx = p.x;
    p.oldy = p.y;
    p.x += vx;
    p.y += vy;
    p.x += driftX;
    p.y += driftY;
    p.x -= carryX;
    p.y -= carryY;
  }
}

void FlxClothSprite::updateConstraints() {
  for (ClothConstraint& c : constraints) {
    const double dx = c.p1->x - c.p0->x, dy = c.p1->y - c.p0->y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0) continue;
    // k is the relative error, and each end takes half of the correction. For a length of 10 with
    // the ends at 0 and 20, k is -0.5 and the ends move to 5 and 15. With p0 pinned only p1 moves,
    // to 15, which leaves half of the error for the next pass. Positions change in place, so later
    // constraints see the corrected points. oldx and oldy are left alone, which turns each
    // correction into speed.
    const double k = (c.length - d) / d;
    const double ox = dx * 0.5 * k, oy = dy * 0.5 * k;
    if (!c.p0->pinned) {
      c.p0->x -= ox;
      c.p0->y -= oy;
    }
    if (!c.p1->pinned) {
      c.p1->x += ox;
      c.p1->y += oy;
    }
  }
}

void FlxClothSprite::calcImage() {
  _vertices.clear();
  // The bounds start at 0, so they include the sprite's own corner and the draw offset is never
  // positive. Points from -5 to 30 give an offset of -5 and vertices from 0 to 35.
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const ClothPoint& p : points) {
    _vertices.push_back(p.x);
    _vertices.push_back(p.y);
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  _drawOffset->set(minX, minY);
  for (size_t i = 0; i + 1 < _vertices.size(); i += 2) {
    _vertices[i] -= minX;
    _vertices[i + 1] -= minY;
  }
  if (!meshPixels) return;
  // The bitmap grows with the cloth and does not shrink again until setMesh runs. A kept bitmap is
  // wiped, otherwise the last drawing would show through.
  const int wantW = int(std::max<double>(meshPixels->width(), maxX - minX));
  const int wantH = int(std::max<double>(meshPixels->height(), maxY - minY));
  if (meshPixels->width() < wantW || meshPixels->height() < wantH) {
    meshPixels = runtime::make<BitmapData>(wantW, wantH, true, 0);
  } else {
    meshPixels->fillRect(meshPixels->rect(), 0);
  }
}

// Needs calcImage first, for the vertices and an empty bitmap. The drawing surface is shared
// through FlxSpriteUtil, hence the clear before use.
void FlxClothSprite::drawImage() {
  if (!meshPixels || !framePixels) return;
  auto& gfx = *util::FlxSpriteUtil::flashGfx;
  gfx.clear();
  gfx.beginBitmapFill(framePixels, nullptr, false, true);
  gfx.drawTriangles(_vertices, _indices, _uvtData);
  gfx.endFill();
  meshPixels->draw(*util::FlxSpriteUtil::flashGfxSprite);
}

void FlxClothSprite::placeOn(FlxCamera* camera) {
  // The result stays in _point, which both draw methods read right afterwards.
  getScreenPosition(_point, camera)->subtractPoint(offset);
  if (isPixelPerfectRender(camera)) _point->floor();
}

void FlxClothSprite::drawSimple(FlxCamera* camera) {
  // setMesh makes meshPixels before it adds any point, so a cloth with points has a bitmap for the
  // copy below.
  if (points.empty()) return;
  calcImage();
  drawImage();
  placeOn(camera);
  _flashPoint = {_point->x + _drawOffset->x, _point->y + _drawOffset->y};
  const platform::geom::Rectangle whole = meshPixels->rect();
  camera->copyPixels(_frame.get(), meshPixels.get(), &whole, _flashPoint, &colorTransform, blend,
                     antialiasing);
}

void FlxClothSprite::drawComplex(FlxCamera* camera) {
  if (points.empty()) return;
  calcImage();
  // The frame painter leaves alone a sprite that draws from a frame graphic;
  // this one's graphic is only a view of the frame pixels. Repainted only
  // after a change, so a still frame is uploaded once.
  if (dirty || !framePixels) {
    // Taken out for the repaint and put back after it, so one graphic serves for as long as
    // framePixels stays the same bitmap.
    Ref<graphics::FlxGraphic> graphic = std::move(_frameGraphic);
    drawFrame();
    _frameGraphic = std::move(graphic);
  }
  placeOn(camera);
  if (framePixels && (!_frameGraphic || _frameGraphic->bitmap != framePixels)) {
    // A frame of another size was painted into a new bitmap.
    if (_frameGraphic) _frameGraphic->destroy();
    _frameGraphic = graphics::FlxGraphic::fromBitmapData(framePixels, false, std::nullopt, false);
  }
  _point->addPoint(_drawOffset);
  camera->drawTriangles(_frameGraphic.get(), _vertices, _indices, _uvtData, colors ? &*colors : nullptr,
                        _point, blend, false, antialiasing);
}

graphics::frames::FlxFrame* FlxClothSprite::set_frame(FlxFrame* value) {
  // The base setter finds no graphic held here and so cannot drop it; drawComplex replaces it
  // later if framePixels has become another bitmap.
  Ref<graphics::FlxGraphic> graphic = std::move(_frameGraphic);
  FlxFrame* shown = FlxSprite::set_frame(value);
  _frameGraphic = std::move(graphic);
  return shown;
}

namespace {
// The record is a copy, so writing to it does not move the cloth.
Dynamic pointRecord(const ClothPoint& p) {
  auto record = runtime::make<runtime::Anon>();
  record->set(runtime::Symbol("pinned"), Dynamic(p.pinned));
  record->set(runtime::Symbol("x"), Dynamic(p.x));
  record->set(runtime::Symbol("y"), Dynamic(p.y));
  record->set(runtime::Symbol("oldx"), Dynamic(p.oldx));
  record->set(runtime::Symbol("oldy"), Dynamic(p.oldy));
  return Dynamic(record);
}
}  // namespace

RUNTIME_REGISTER() {
  using T = FlxClothSprite;
  runtime::ClassBuilder<T> b("flixel.addons.effects.FlxClothSprite", "flixel.FlxSprite");
  b.info()->setEmptyFactory([]() -> Ref<runtime::Object> { return Ref<runtime::Object>(new T()); });
  // By hand, since the pinned side arrives as its Int value.
  b.info()->setConstructor([](runtime::Args a) -> Ref<runtime::Object> {
    // Arguments left out read as null. A null side falls back to UP, while an Int that is given is
    // taken as it stands.
    auto at = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
    return runtime::make<T>(at(0).isNull() ? 0.0 : at(0).asFloat(), at(1).isNull() ? 0.0 : at(1).asFloat(),
                            at(2), at(3).asInt(), at(4).asInt(),
                            at(5).isNull() ? FlxDirectionFlags::UP : FlxDirectionFlags(at(5).asInt()),
                            at(6).isTrue());
  });
  runtime::FieldInfo& side = b.info()->ownField(runtime::Symbol("pinnedSide"));
  side.get = [](runtime::Object* o) { return Dynamic(static_cast<T*>(o)->pinnedSide.toInt()); };
  side.set = [](runtime::Object* o, const Dynamic& v) {
    static_cast<T*>(o)->pinnedSide = FlxDirectionFlags(v.asInt());
  };
  // Scripts read the mesh as records made on each read.
  b.info()->ownField(runtime::Symbol("points")).get = [](runtime::Object* o) {
    auto array = runtime::make<runtime::Array>();
    for (const ClothPoint& p : static_cast<T*>(o)->points) array->push(pointRecord(p));
    return Dynamic(array);
  };
  b.info()->ownField(runtime::Symbol("constraints")).get = [](runtime::Object* o) {
    auto array = runtime::make<runtime::Array>();
    // Each constraint gets its own copies of both ends, so a point shared by several constraints
    // appears as separate records.
    for (const ClothConstraint& c : static_cast<T*>(o)->constraints) {
      auto record = runtime::make<runtime::Anon>();
      record->set(runtime::Symbol("p0"), pointRecord(*c.p0));
      record->set(runtime::Symbol("p1"), pointRecord(*c.p1));
      record->set(runtime::Symbol("length"), Dynamic(c.length));
      array->push(Dynamic(record));
    }
    return Dynamic(array);
  };
  b.field("meshVelocity", &T::meshVelocity)
      .field("meshFriction", &T::meshFriction)
      .field("meshScale", &T::meshScale)
      .field("iterations", &T::iterations)
      .field("crossingConstraints", &T::crossingConstraints)
      .field("columns", &T::columns)
      .field("rows", &T::rows)
      .field("widthInTiles", &T::widthInTiles)
      .field("heightInTiles", &T::heightInTiles)
      .field("_vertices", &T::_vertices)
      .field("_indices", &T::_indices)
      .field("_uvtData", &T::_uvtData)
      .field("colors", &T::colors)
      .field("_drawOffset", &T::_drawOffset)
      .field("meshPixels", &T::meshPixels)
      .method("setMesh", &T::setMesh, {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic()})
      .method("updatePoints", &T::updatePoints)
      .method("updateConstraints", &T::updateConstraints)
      .method("calcImage", &T::calcImage)
      .method("drawImage", &T::drawImage)
      .method("drawSimple", &T::drawSimple)
      .method("drawComplex", &T::drawComplex)
      .method("update", &T::update)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::addons::effects
