/*
 * Describes one rectangular piece of a graphic, possibly trimmed and stored turned by 90 degrees,
 * and produces the matrices and bitmaps to draw it. Three coordinate systems meet here: the
 * graphic's pixels (frame), the upright trimmed piece, and the untrimmed image (sourceSize, in
 * which offset places the piece). Clipping and sub-frames intersect in the upright system and
 * convert the result back to the stored one. Values derived from frame, angle and offset are
 * cached, so a change to these must be followed by updateUV and cacheFrameMatrix.
 */
#include "flixel/graphics/frames/FlxFrame.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using platform::geom::Matrix;
using runtime::Ref;

// Scratch shared by both paint methods, so its content lasts only until the next paint and
// painting must stay on one thread.
platform::geom::Matrix FlxFrame::_matrix;

namespace {

// Appended after what the matrix already does: the positive turn sends (3, 4) to (-4, 3), the
// negative one to (4, -3). Callers then translate to bring the result back to positive
// coordinates.
void turnPositive90(Matrix& m) { m.setTo(-m.b, m.a, -m.d, m.c, -m.ty, m.tx); }
void turnNegative90(Matrix& m) { m.setTo(m.b, -m.a, m.d, -m.c, m.ty, -m.tx); }

// The overlap of two rectangles, (0, 0, 0, 0) when they do not overlap.
void intersect(const FlxRect& a, double bx, double by, double bw, double bh, FlxRect& out) {
  double l = std::max(a.x, bx), t = std::max(a.y, by);
  double r = std::min(a.x + a.width, bx + bw), b = std::min(a.y + a.height, by + bh);
  // Touching edges count as no overlap, so a result is either all zero or has a positive width and
  // height.
  if (r <= l || b <= t) {
    out.set(0, 0, 0, 0);
    return;
  }
  out.set(l, t, r - l, b - t);
}

// Integer of a name between two positions, as the runtime parses integers.
std::optional<int32_t> nameNumber(const std::string& name, int prefixChars, int suffixChars,
                                  std::string* text) {
  // For "walk_0012.png" with a prefix of 5 and a suffix of 4, the positions are 5 and 9 and the
  // part is "0012". Clamping keeps short names in range. Positions that cross are swapped: "ab"
  // with 2 and 1 gives "b".
  int len = int(name.size());
  int from = std::clamp(prefixChars, 0, len), to = std::clamp(len - suffixChars, 0, len);
  if (from > to) std::swap(from, to);
  std::string part = name.substr(size_t(from), size_t(to - from));
  if (text) *text = part;
  return runtime::num::parseInt(part);
}

// Lets go of a pooled rectangle or point, parking it only when nothing else
// holds it: a script that read `frame.frame` may still use it, and the pool
// must never hand one object to two owners.
template <class Held>
void letGo(Held& held) {
  // A count of 1 means that this holder is the last one. The object is returned to the pool before
  // the reference is cleared, as it could not be reached afterwards.
  if (held.get() && held.get()->refCount() == 1) held->put();
  held = nullptr;
}

void letGo(FlxPoint& held) {
  if (held.ptr() && held.ptr()->refCount() == 1) held->put();
  held = nullptr;
}

}  // namespace

MatrixVector& MatrixVector::set(double a, double b, double c, double d, double tx, double ty) {
  v = {a, b, c, d, tx, ty};
  return *this;
}

MatrixVector& MatrixVector::translate(double x, double y) {
  v[4] += x;
  v[5] += y;
  return *this;
}

// Even slots feed x and odd slots feed y, so the translation is scaled along with the rest, as a
// step applied after the existing transform.
MatrixVector& MatrixVector::scale(double x, double y) {
  v[0] *= x, v[2] *= x, v[4] *= x;
  v[1] *= y, v[3] *= y, v[5] *= y;
  return *this;
}

Matrix& MatrixVector::copyTo(Matrix& m) const {
  m.setTo(v[0], v[1], v[2], v[3], v[4], v[5]);
  return m;
}

namespace {
std::atomic<int32_t> gLive{0};
}  // namespace

// Counts objects in memory: destroy() does not lower the number, only the destructor does.
FlxFrame::FlxFrame() { ++gLive; }
FlxFrame::~FlxFrame() { --gLive; }
int32_t FlxFrame::liveCount() { return gLive.load(); }

// The region itself is not set here. Until set_frame is called, frame is null and the methods that
// check for it return early.
void FlxFrame::construct(Ref<FlxGraphic> parent_, int angle_, bool flipX_, bool flipY_, double duration_) {
  parent = std::move(parent_);
  angle = angle_;
  flipX = flipX_;
  flipY = flipY_;
  duration = duration_;
  type = FlxFrameType::REGULAR;
  sourceSize = FlxPoint::get(0, 0);
  offset = FlxPoint::get(0, 0);
  blitMatrix.emplace();
  tileMatrix.emplace();
}

// Keeps the given rectangle without copying it, so the caller must not return it to the pool. Code
// that edits the rectangle in place has to call updateUV itself.
Ref<FlxRect> FlxFrame::set_frame(Ref<FlxRect> rect) {
  frame = std::move(rect);
  updateUV();
  return frame;
}

void FlxFrame::updateUV() {
  if (!frame) return;
  if (!uv) uv = FlxRect::get();
  double w = parent ? parent->width : 0, h = parent ? parent->height : 0;
  // Stores left, top, right and bottom as fractions of the graphic, not a width and height. The
  // region (128, 64, 64, 32) on a 512 by 256 graphic gives 0.25, 0.25, 0.375, 0.375.
  uv->set(frame->x / w, frame->y / h, (frame->x + frame->width) / w, (frame->y + frame->height) / h);
}

// The rotation flag decides just whether the region's position is subtracted: true for drawing
// from the whole graphic, false when coordinates already start at the region's corner. The turn
// itself follows from angle.
Matrix& FlxFrame::prepareBlitMatrix(Matrix& mat, bool rotation) const {
  mat.identity();
  if (!frame) return mat;
  if (rotation) mat.translate(-frame->x, -frame->y);
  if (angle == 90) {
    turnPositive90(mat);
    // The turn leaves x between -height and 0, so this shift brings it back. A region stored 20 by
    // 10 comes out 10 wide and 20 high.
    mat.translate(frame->height, 0);
  } else if (angle == -90) {
    turnNegative90(mat);
    mat.translate(0, frame->width);
  }
  // The trim offset is in upright coordinates, so it must be added after the turn.
  mat.translate(offset->x, offset->y);
  return mat;
}

// Flips are left out of both matrices; the prepare methods add them for each call.
void FlxFrame::cacheFrameMatrix() {
  Matrix m;
  prepareBlitMatrix(m, true);
  blitMatrix.emplace().set(m.a, m.b, m.c, m.d, m.tx, m.ty);
  prepareBlitMatrix(m, false);
  tileMatrix.emplace().set(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

// Turns and mirrors within the untrimmed size, so trimmed frames of one animation stay aligned.
Matrix& FlxFrame::rotateAndFlip(Matrix& mat, int rotation, bool fx, bool fy) const {
  double w = std::trunc(sourceSize->x), h = std::trunc(sourceSize->y);
  if (rotation != 0) {
    if (rotation == 90) {
      turnPositive90(mat);
      mat.translate(sourceSize->y, 0);
    } else if (rotation == -90) {
      turnNegative90(mat);
      mat.translate(0, sourceSize->x);
    }
    // A quarter turn exchanges the sides, and the flips below have to mirror across the turned
    // size.
    std::swap(w, h);
  }
  if (fx) {
    mat.scale(-1, 1);
    // Mirroring makes x negative and the shift restores it: with a width of 32, x = 5 ends at 27.
    mat.translate(w, 0);
  }
  if (fy) {
    mat.scale(1, -1);
    mat.translate(0, h);
  }
  return mat;
}

Matrix& FlxFrame::prepareMatrix(Matrix& mat, int rotation, bool fx, bool fy) const {
  // The matrix is gone after destroy(), and the result is then the identity.
  if (!tileMatrix) {
    mat.identity();
    return mat;
  }
  tileMatrix->copyTo(mat);
  // A requested flip and the frame's own flip cancel each other, hence the comparison instead of
  // an "or".
  if (rotation != 0 || fx != flipX || fy != flipY) rotateAndFlip(mat, rotation, fx != flipX, fy != flipY);
  return mat;
}

// Uses the flips exactly as passed. The caller combines them with flipX and flipY first, unlike in
// prepareMatrix.
Matrix& FlxFrame::prepareTransformedBlitMatrix(Matrix& mat, int rotation, bool fx, bool fy) const {
  (blitMatrix ? *blitMatrix : MatrixVector()).copyTo(mat);
  return rotateAndFlip(mat, rotation, fx, fy);
}

// Two opposite corners are enough because the matrices used here contain quarter turns, flips and
// shifts, which keep a rectangle upright. The minimum and absolute value undo a swap of the
// corners.
platform::geom::Rectangle FlxFrame::getDrawFrameRect(const Matrix& m) const {
  double x1 = frame->x, y1 = frame->y, x2 = frame->x + frame->width, y2 = frame->y + frame->height;
  double ax = m.a * x1 + m.c * y1 + m.tx, ay = m.b * x1 + m.d * y1 + m.ty;
  double bx = m.a * x2 + m.c * y2 + m.tx, by = m.b * x2 + m.d * y2 + m.ty;
  return {std::min(ax, bx), std::min(ay, by), std::abs(bx - ax), std::abs(by - ay)};
}

// The passed bitmap may be disposed and replaced, so callers must go on with the returned one.
Ref<platform::display::BitmapData> FlxFrame::checkInputBitmap(Ref<BitmapData> bmd,
                                                              const platform::geom::Point* point,
                                                              int rotation, bool mergeWithTarget,
                                                              bool disposeWrongSize) const {
  int w = int(std::trunc(sourceSize->x)), h = int(std::trunc(sourceSize->y));
  if (rotation != 0) std::swap(w, h);
  if (bmd && disposeWrongSize && (bmd->width() != w || bmd->height() != h)) {
    bmd->dispose();
    bmd = nullptr;
  }
  if (bmd && !mergeWithTarget) {
    double px = point ? point->x : 0, py = point ? point->y : 0;
    // Clears just the area this frame will cover at the target point, leaving the rest of a larger
    // bitmap alone.
    bmd->fillRect({px, py, double(w), double(h)}, 0);
  }
  // At least 1 by 1, so a frame with an empty source size still yields a bitmap.
  if (!bmd) bmd = runtime::make<BitmapData>(std::max(w, 1), std::max(h, 1), true, 0u);
  return bmd;
}

Ref<platform::display::BitmapData> FlxFrame::paint(Ref<BitmapData> bmd, const platform::geom::Point* point,
                                                   bool mergeWithTarget, bool disposeWrongSize) {
  bmd = checkInputBitmap(std::move(bmd), point, 0, mergeWithTarget, disposeWrongSize);
  // The bitmap is prepared before this check, so an empty frame still clears its area or returns a
  // blank bitmap.
  if (type == FlxFrameType::EMPTY || !parent || !parent->bitmap || !frame) return bmd;
  double px = point ? point->x : 0, py = point ? point->y : 0;
  // An unturned piece is a plain pixel copy; a turned one has to be drawn through a matrix.
  if (angle == 0) {
    bmd->copyPixels(*parent->bitmap, {frame->x, frame->y, frame->width, frame->height},
                    {offset->x + px, offset->y + py}, nullptr, nullptr, mergeWithTarget);
    return bmd;
  }
  blitMatrix->copyTo(_matrix);
  _matrix.translate(px, py);
  // The draw call is given the whole graphic, so the clip keeps neighbouring pieces out of the
  // target.
  platform::geom::Rectangle clip = getDrawFrameRect(_matrix);
  bmd->draw(*parent->bitmap, &_matrix, nullptr, platform::display::BlendMode::NORMAL, &clip, false);
  return bmd;
}

Ref<platform::display::BitmapData> FlxFrame::paintRotatedAndFlipped(Ref<BitmapData> bmd,
                                                                    const platform::geom::Point* point,
                                                                    int rotation, bool fx, bool fy,
                                                                    bool mergeWithTarget,
                                                                    bool disposeWrongSize) {
  if (type == FlxFrameType::EMPTY && rotation == 0)
    return paint(std::move(bmd), point, mergeWithTarget, disposeWrongSize);
  bmd = checkInputBitmap(std::move(bmd), point, rotation, mergeWithTarget, disposeWrongSize);
  if (type == FlxFrameType::EMPTY || !parent || !parent->bitmap || !frame) return bmd;
  prepareTransformedBlitMatrix(_matrix, rotation, fx != flipX, fy != flipY);
  if (point) _matrix.translate(point->x, point->y);
  platform::geom::Rectangle clip = getDrawFrameRect(_matrix);
  bmd->draw(*parent->bitmap, &_matrix, nullptr, platform::display::BlendMode::NORMAL, &clip, false);
  return bmd;
}

// Inverse of the turn in prepareBlitMatrix, relative to the region's corner. For a region stored
// 20 by 10 at angle 90, the upright box (0, 0, 4, 5) becomes (0, 6, 5, 4). It reads the current
// frame size, so it must run before frame is changed.
void FlxFrame::toStoredOrientation(FlxRect& box) const {
  Matrix m;
  if (angle == -90) {
    turnPositive90(m);
    m.translate(frame->width, 0);
  } else if (angle == 90) {
    turnNegative90(m);
    m.translate(0, frame->height);
  }
  double x1 = box.x, y1 = box.y, x2 = box.x + box.width, y2 = box.y + box.height;
  double ax = m.a * x1 + m.c * y1 + m.tx, ay = m.b * x1 + m.d * y1 + m.ty;
  double bx = m.a * x2 + m.c * y2 + m.tx, by = m.b * x2 + m.d * y2 + m.ty;
  box.set(std::min(ax, bx), std::min(ay, by), std::abs(bx - ax), std::abs(by - ay));
}

// Narrows this frame in place and leaves sourceSize as it was, so the visible part keeps its
// position. Once a clip has made the frame empty, further calls do nothing.
FlxFrame* FlxFrame::clip(FlxRect& rect) {
  if (type == FlxFrameType::EMPTY || !frame) return this;
  double w = frame->width, h = frame->height;
  if (angle != 0) std::swap(w, h);
  // Shifts the caller's rectangle to the trimmed piece and later back again. With an offset of 4
  // and a piece 20 wide, x from 10 to 18 becomes 6 to 14; the new offset is then 10 and the width
  // 8.
  rect.offset(-offset->x, -offset->y);
  Ref<FlxRect> hit = FlxRect::get();
  intersect(rect, 0, 0, w, h, *hit);
  rect.offset(offset->x, offset->y);
  if (hit->width == 0 || hit->height == 0) {
    type = FlxFrameType::EMPTY;
    frame->set(0, 0, 0, 0);
    offset->set(0, 0);
  } else {
    type = FlxFrameType::REGULAR;
    offset->add(hit->x, hit->y);
    if (angle != 0) toStoredOrientation(*hit);
    hit->offset(frame->x, frame->y);
    frame->copyFrom(hit.get());
    cacheFrameMatrix();
  }
  // frame was edited in place, bypassing set_frame, so the texture coordinates need refreshing
  // here.
  updateUV();
  hit->put();
  return this;
}

Ref<FlxFrame> FlxFrame::clipTo(FlxRect& rect, Ref<FlxFrame> target) {
  if (!target) target = runtime::make<FlxFrame>(parent, angle);
  // Copying first keeps this frame unchanged, as clip modifies the object it is called on.
  copyTo(target);
  target->clip(rect);
  return target;
}

// The given rectangle becomes the result's whole untrimmed area. Parts of it without pixels turn
// into offset, and no overlap at all gives an empty frame of the same source size.
Ref<FlxFrame> FlxFrame::subFrameTo(FlxRect& rect, Ref<FlxFrame> target) {
  if (target) {
    target->parent = parent;
    target->angle = angle;
    // set_frame would just drop the old rectangle, so it is offered to the pool first.
    letGo(target->frame);
  } else {
    target = runtime::make<FlxFrame>(parent, angle);
  }
  target->sourceSize->set(rect.width, rect.height);
  if (type == FlxFrameType::EMPTY || !frame) {
    target->type = FlxFrameType::EMPTY;
    target->offset->set(0, 0);
    return target;
  }
  double w = frame->width, h = frame->height;
  if (angle != 0) std::swap(w, h);
  double dx = std::max(offset->x, 0.0), dy = std::max(offset->y, 0.0);
  rect.offset(-dx, -dy);
  Ref<FlxRect> hit = FlxRect::get();
  intersect(rect, 0, 0, w, h, *hit);
  // Restored before the offset below is computed, which needs the original position.
  rect.offset(dx, dy);
  if (hit->width == 0 || hit->height == 0) {
    target->type = FlxFrameType::EMPTY;
    hit->set(0, 0, 0, 0);
    target->set_frame(hit);
    target->offset->set(0, 0);
    return target;
  }
  target->type = FlxFrameType::REGULAR;
  // With an offset of 4 and a piece 20 wide, a rectangle from 0 to 10 hits 0 to 6 and gets the
  // offset 0 - 0 + 4 = 4: four blank columns, then six of pixels.
  target->offset->set(hit->x - rect.x + offset->x, hit->y - rect.y + offset->y);
  if (angle != 0) toStoredOrientation(*hit);
  hit->offset(frame->x, frame->y);
  // The target now owns hit, so it must not be returned to the pool here.
  target->set_frame(hit);
  target->cacheFrameMatrix();
  return target;
}

Ref<FlxFrame> FlxFrame::setBorderTo(const FlxPoint& border, Ref<FlxFrame> target) {
  Ref<FlxRect> rect =
      FlxRect::get(border->x, border->y, sourceSize->x - 2 * border->x, sourceSize->y - 2 * border->y);
  Ref<FlxFrame> result = subFrameTo(*rect, std::move(target));
  result->name = name;
  rect->put();
  return result;
}

Ref<FlxFrame> FlxFrame::copyTo(Ref<FlxFrame> clone) {
  if (clone) {
    clone->parent = parent;
    clone->angle = angle;
  } else {
    clone = runtime::make<FlxFrame>(parent, angle);
  }
  // Points are copied by value, so the two frames never share a pooled point through this call.
  clone->offset->set(offset->x, offset->y);
  clone->sourceSize->set(sourceSize->x, sourceSize->y);
  clone->flipX = flipX;
  clone->flipY = flipY;
  // A rectangle the clone alone holds is rewritten where it is; one that
  // someone else still holds stays theirs, and the clone takes a new one.
  if (!frame) {
    letGo(clone->frame);
  } else if (clone->frame && clone->frame->refCount() == 1) {
    clone->frame->set(frame->x, frame->y, frame->width, frame->height);
    clone->updateUV();
  } else {
    clone->set_frame(FlxRect::get(frame->x, frame->y, frame->width, frame->height));
  }
  clone->type = type;
  clone->name = name;
  clone->duration = duration;
  // Comes last because it reads the angle, offset and region set above.
  clone->cacheFrameMatrix();
  return clone;
}

bool FlxFrame::overlaps(FlxRect& rect) const {
  // Moves the rectangle from untrimmed coordinates into those of the graphic. The strict
  // comparisons mean that touching edges do not overlap.
  double x = rect.x + frame->x - offset->x, y = rect.y + frame->y - offset->y;
  return x + rect.width > frame->x && x < frame->x + frame->width && y + rect.height > frame->y &&
         y < frame->y + frame->height;
}

bool FlxFrame::contains(FlxRect& rect) const {
  double x = rect.x + frame->x - offset->x, y = rect.y + frame->y - offset->y;
  // Shared edges count as inside, so a rectangle equal to the piece is contained.
  bool inside = x >= frame->x && y >= frame->y && x + rect.width <= frame->x + frame->width &&
                y + rect.height <= frame->y + frame->height;
  rect.putWeak();
  return inside;
}

// Asks the reverse of contains: whether the piece lies within the rectangle.
bool FlxFrame::isContained(FlxRect& rect) const {
  double x = rect.x + frame->x - offset->x, y = rect.y + frame->y - offset->y;
  return frame->x >= x && frame->y >= y && frame->x + frame->width <= x + rect.width &&
         frame->y + frame->height <= y + rect.height;
}

// Only the lengths of prefix and suffix matter; names are not checked for actually having them.
void FlxFrame::sortFrames(FrameList& frames, const std::string& prefix,
                          const std::optional<std::string>& suffix, bool warn) {
  sortHelper(frames, int(prefix.size()), suffix ? int(suffix->size()) : 0, warn);
}

void FlxFrame::sort(FrameList& frames, int prefixChars, int suffixChars, bool warn) {
  sortHelper(frames, prefixChars, suffixChars, warn);
}

void FlxFrame::sortHelper(FrameList& frames, int prefixChars, int suffixChars, bool warn) {
  // Runs once ahead of the sort, so a bad name is reported once and not for each comparison.
  if (warn)
    for (const auto& f : frames) checkValidName(f->name.value_or("null"), prefixChars, suffixChars);
  // Stable, so frames with equal numbers keep their order.
  std::stable_sort(frames.begin(), frames.end(), [&](const Ref<FlxFrame>& a, const Ref<FlxFrame>& b) {
    return sortByName(*a, *b, prefixChars, suffixChars) < 0;
  });
}

void FlxFrame::checkValidName(const std::string& name, int prefixChars, int suffixChars) {
  std::string text;
  std::optional<int32_t> number = nameNumber(name, prefixChars, suffixChars, &text);
  if (!number)
    FlxG::log->warn("Could not parse frame number of \"" + text + "\" in frame named \"" + name + "\"");
  else if (*number < 0)
    FlxG::log->warn("Found negative frame number \"" + text + "\" in frame named \"" + name + "\"");
}

int FlxFrame::sortByName(const FlxFrame& first, const FlxFrame& second, int prefixChars, int suffixChars) {
  auto number = [&](const FlxFrame& f) {
    // Widened to 64 bits first, since the lowest 32-bit integer has no positive counterpart.
    // Unreadable numbers count as 0, and -3 sorts the same as 3.
    return std::abs(
        int64_t(nameNumber(f.name.value_or("null"), prefixChars, suffixChars, nullptr).value_or(0)));
  };
  int64_t diff = number(first) - number(second);
  return diff < 0 ? -1 : diff > 0 ? 1 : 0;
}

std::string FlxFrame::toString() const {
  return util::FlxStringUtil::getDebugString(
      {util::LabelValuePair::weak("name", name ? runtime::Dynamic(*name) : runtime::Dynamic())});
}

// Gives pooled parts back unless someone else still holds them. A second call finds everything
// empty and does nothing more.
void FlxFrame::destroy() {
  name.reset();
  parent = nullptr;
  letGo(sourceSize);
  letGo(offset);
  letGo(frame);
  letGo(uv);
  blitMatrix.reset();
  tileMatrix.reset();
}

RUNTIME_REGISTER() {
  // The null default lets runtime code call copyTo without a target and receive a new frame.
  runtime::ClassBuilder<FlxFrame>("flixel.graphics.frames.FlxFrame")
      .field("name", &FlxFrame::name)
      .field("frame", &FlxFrame::frame)
      .method("set_frame", &FlxFrame::set_frame)
      .field("parent", &FlxFrame::parent)
      .field("angle", &FlxFrame::angle)
      .field("flipX", &FlxFrame::flipX)
      .field("flipY", &FlxFrame::flipY)
      .field("duration", &FlxFrame::duration)
      .field("type", &FlxFrame::type)
      .method("updateUV", &FlxFrame::updateUV)
      .method("cacheFrameMatrix", &FlxFrame::cacheFrameMatrix)
      .method("copyTo", &FlxFrame::copyTo, {runtime::Dynamic()})
      .method("destroy", &FlxFrame::destroy)
      .method("toString", &FlxFrame::toString);
}

}  // namespace flixel::graphics::frames
