/*
 * Path calls are flattened to polygons and polylines as they come in, and finished ones collect in
 * items_ in painting order. An open fill, the strokes parked behind it and the current polylines
 * live in separate members until endFill commits them in just that sequence. The const methods
 * render, bounds and empty therefore read both items_ and this unfinished state. Rendering turns
 * polylines into polygons in the drawing's own space, maps the points to target pixels and lets
 * the rasteriser call back with a coverage for each pixel to blend.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "platform/display/BitmapData.h"
#include "platform/display/Pixel.h"
#include "platform/display/PixelIndex.h"

namespace platform::display {

namespace {

constexpr double kPi = std::numbers::pi;

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
uint32_t toByte(double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5); }

// Shoelace formula; the modulo adds the edge from the last point back to the first, so contours
// need not repeat their start. The sign tells the winding direction, which is what `orient` uses.
double signedArea(const Contour& c) {
  double a = 0;
  for (size_t i = 0; i < c.size(); ++i) {
    const auto& p = c[i];
    const auto& q = c[(i + 1) % c.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a / 2;
}

void orient(Contour& c) {
  if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
}

// Segments for a full circle grow with the square root of the radius: radius 100 gives 60. Radii
// up to 4 stay at the minimum of 12, and very large ones stop at 256.
int segmentsFor(double radius) {
  return std::clamp(int(std::sqrt(std::max(radius, 0.0)) * 6), 12, 256);
}

// An elliptic arc from angle a0 to a1 around (cx, cy), end points included.
void arc(Contour& out, double cx, double cy, double rx, double ry, double a0, double a1) {
  // A quarter of the full circle's segments, as the callers draw quarter turns. A zero radius
  // still emits its points, all at (cx, cy), which makes a square corner.
  int n = std::max(2, segmentsFor(std::max(rx, ry)) / 4);
  for (int i = 0; i <= n; ++i) {
    double a = a0 + (a1 - a0) * i / n;
    out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
}

Contour disc(geom::Point c, double r) {
  Contour out;
  int n = segmentsFor(r);
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// Outline polygons of a polyline, all wound the same way so their union
// saturates instead of cancelling.
std::vector<Contour> strokePolygons(const Contour& line, bool closed, const LineStyle& style) {
  std::vector<Contour> out;
  // A thickness of zero or less is drawn one unit wide; `bounds` applies the same rule, so the two
  // must change together.
  double half = (style.thickness > 0 ? style.thickness : 1) / 2;
  size_t count = line.size();
  if (count == 0) return out;
  for (size_t i = 0; i + 1 < count; ++i) {
    geom::Point a = line[i], b = line[i + 1];
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::hypot(dx, dy);
    // A zero-length segment has no direction and would divide by zero below. Its points can still
    // get a disc in the second loop.
    if (len == 0) continue;
    double ux = dx / len * half, uy = dy / len * half;
    // Square caps lengthen only the outer ends of an open line, by half the thickness.
    bool first = i == 0 && !closed, last = i + 2 == count && !closed;
    if (style.caps == CapsStyle::SQUARE) {
      if (first) a = {a.x - ux, a.y - uy};
      if (last) b = {b.x + ux, b.y + uy};
    }
    // (-uy, ux) is the segment's direction turned a quarter and scaled to half the thickness. From
    // (0,0) to (10,0) with thickness 2 the corners are (0,1), (10,1), (10,-1) and (0,-1).
    Contour quad{{a.x - uy, a.y + ux}, {b.x - uy, b.y + ux}, {b.x + uy, b.y - ux}, {a.x + uy, a.y - ux}};
    orient(quad);
    out.push_back(std::move(quad));
  }
  for (size_t i = 0; i < count; ++i) {
    bool end = !closed && (i == 0 || i + 1 == count);
    // Inner points and points of closed lines get a disc that fills the gap between neighbouring
    // quads. The two ends of an open line get one only with round caps, so a lone point shows as a
    // dot with those and as nothing otherwise.
    if (end ? style.caps != CapsStyle::ROUND : false) continue;
    Contour d = disc(line[i], half);
    orient(d);
    out.push_back(std::move(d));
  }
  return out;
}

// The sRGB transfer curve and its inverse, on channels in 0..1.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double fromLinear(double c) {
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// 256 colours along the gradient, one per ratio step.
std::array<uint32_t, 256> gradientTable(const Paint& p) {
  // Without stops the table stays all zero, that is, fully transparent.
  std::array<uint32_t, 256> table{};
  if (p.colors.empty()) return table;
  for (int r = 0; r < 256; ++r) {
    // Finds the first stop at or after r. Steps up to the first stop take its colour and steps
    // past the last stop take the last one. With stops at 0, 128, 128 and 255, step 128 ends on
    // the second stop and step 129 starts from the third, which gives a hard edge.
    size_t hi = 0;
    while (hi < p.ratios.size() && p.ratios[hi] < r) ++hi;
    if (hi == 0 || hi == p.ratios.size()) {
      table[r] = p.colors[hi == 0 ? 0 : p.colors.size() - 1];
      continue;
    }
    uint32_t c0 = p.colors[hi - 1], c1 = p.colors[hi];
    double span = p.ratios[hi] - p.ratios[hi - 1];
    // The stop before hi lies below r and the one at hi does not, so t is above 0 and at most 1.
    // Between stops 0 and 255, step 51 gives t = 0.2.
    double t = span > 0 ? (r - p.ratios[hi - 1]) / span : 1;
    auto lerp = [&](uint32_t a, uint32_t b, bool linear) {
      double x = a / 255.0, y = b / 255.0;
      if (!linear) return toByte(x + (y - x) * t);
      return toByte(fromLinear(toLinear(x) + (toLinear(y) - toLinear(x)) * t));
    };
    // Only the colour channels are mixed in linear light on request; alpha is interpolated
    // directly in both modes.
    bool lin = p.interpolation == InterpolationMethod::LINEAR_RGB;
    table[r] = pixel::pack(lerp(pixel::alpha(c0), pixel::alpha(c1), false),
                           lerp(pixel::red(c0), pixel::red(c1), lin),
                           lerp(pixel::green(c0), pixel::green(c1), lin),
                           lerp(pixel::blue(c0), pixel::blue(c1), lin));
  }
  return table;
}

geom::Rectangle contourBounds(const std::vector<Contour>& contours, double pad) {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const auto& c : contours)
    for (const auto& p : c) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  // The limits are still crossed when no point was seen; an empty rectangle is returned, without
  // padding.
  if (x0 > x1) return {};
  return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}

}  // namespace

Graphics::Graphics() = default;
Graphics::~Graphics() = default;

// Drops the line style and pen position too, so drawing afterwards starts at the origin with no
// line.
void Graphics::clear() {
  items_.clear();
  fill_.reset();
  fillContours_.clear();
  line_.reset();
  stroke_ = Item();
  pendingStrokes_.clear();
  pen_ = {};
  penDown_ = false;
}

// Ending the previous fill first also commits the strokes drawn so far, so they lie beneath the
// new fill.
void Graphics::startFill(Paint paint) {
  endFill();
  fill_ = std::move(paint);
}

void Graphics::beginFill(uint32_t rgb, double alpha) {
  Paint p;
  // The mask keeps stray high bits of rgb out of the alpha byte: 0xFF0000 at alpha 0.5 becomes
  // 0x80FF0000.
  p.color = toByte(alpha) << 24 | (rgb & 0xFFFFFF);
  startFill(std::move(p));
}

void Graphics::beginGradientFill(GradientType, const std::vector<uint32_t>& colors,
                                 const std::vector<double>& alphas,
                                 const std::vector<double>& ratios, const geom::Matrix* matrix,
                                 SpreadMethod, InterpolationMethod interpolation, double) {
  Paint p;
  p.kind = Paint::Kind::Gradient;
  // Entries without a partner in all three lists are dropped, so colors and ratios stay equally
  // long, as `gradientTable` relies on.
  size_t n = std::min({colors.size(), alphas.size(), ratios.size()});
  for (size_t i = 0; i < n; ++i) {
    // Stops must not go backwards; a stop before its predecessor is raised to it.
    double r = std::clamp(ratios[i], 0.0, 255.0);
    if (!p.ratios.empty()) r = std::max(r, p.ratios.back());
    p.colors.push_back(toByte(alphas[i]) << 24 | (colors[i] & 0xFFFFFF));
    p.ratios.push_back(r);
  }
  p.interpolation = interpolation;
  if (matrix) p.matrix = *matrix;
  startFill(std::move(p));
}

void Graphics::beginBitmapFill(runtime::Ref<BitmapData> bitmap, const geom::Matrix* matrix,
                               bool repeat, bool smooth) {
  Paint p;
  p.kind = Paint::Kind::Bitmap;
  p.bitmap = std::move(bitmap);
  if (matrix) p.matrix = *matrix;
  p.repeat = repeat;
  p.smooth = smooth;
  startFill(std::move(p));
}

// Commits the current polylines, if there are any, and starts an empty set in the current line
// style.
void Graphics::flushStroke() {
  if (!stroke_.contours.empty()) {
    stroke_.stroke = true;
    items_.push_back(std::move(stroke_));
  }
  stroke_ = Item();
  if (line_) stroke_.line = *line_;
}

// Moves the paint out of fill_ but leaves the optional engaged, so the caller has to reset it
// before anything reads it again, as `endFill` does.
void Graphics::flushFill() {
  if (fill_ && !fillContours_.empty()) {
    Item item;
    item.paint = std::move(*fill_);
    item.contours = std::move(fillContours_);
    items_.push_back(std::move(item));
  }
  fillContours_.clear();
}

// The pen is lifted but keeps its position, so a following lineTo opens a new contour where the
// last one stopped.
void Graphics::endFill() {
  // Strokes drawn while a fill was open lie on top of it.
  flushFill();
  for (auto& item : pendingStrokes_) items_.push_back(std::move(item));
  pendingStrokes_.clear();
  flushStroke();
  fill_.reset();
  penDown_ = false;
}

void Graphics::lineStyle(double thickness, uint32_t rgb, double alpha, bool pixelHinting,
                         LineScaleMode scaleMode, CapsStyle caps, JointStyle joints,
                         double miterLimit) {
  if (std::isnan(thickness)) {
    line_.reset();
  } else {
    line_ = LineStyle{thickness, rgb & 0xFFFFFF, std::clamp(alpha, 0.0, 1.0), pixelHinting,
                      scaleMode, caps, joints, miterLimit};
  }
  // Pushing these strokes to items_ now would put them under the fill, which is committed only at
  // its end.
  if (fill_) {
    // Keep the current polylines for the fill's end; start a new one.
    Item done = std::move(stroke_);
    stroke_ = Item();
    if (!done.contours.empty()) {
      done.stroke = true;
      pendingStrokes_.push_back(std::move(done));
    }
  } else {
    flushStroke();
  }
  stroke_.line = line_.value_or(LineStyle());
  // With the pen down, the new style's polyline starts at the pen, so the next lineTo joins on to
  // the old one.
  if (line_ && penDown_) {
    stroke_.contours.push_back({pen_});
    stroke_.closed.push_back(false);
  }
}

// Opens a new contour in the fill and in the stroke. `contours` and `closed` of stroke_ grow
// together, one flag per polyline.
void Graphics::moveTo(double x, double y) {
  pen_ = {x, y};
  penDown_ = true;
  if (fill_) fillContours_.push_back({pen_});
  if (line_) {
    stroke_.line = *line_;
    stroke_.contours.push_back({pen_});
    stroke_.closed.push_back(false);
  }
}

void Graphics::addPoint(geom::Point p) {
  // Drawing with the pen up starts a contour at the last pen position, which is the origin after a
  // clear.
  if (!penDown_) moveTo(pen_.x, pen_.y);
  if (fill_) {
    if (fillContours_.empty()) fillContours_.push_back({pen_});
    fillContours_.back().push_back(p);
  }
  if (line_) {
    // The inline setter that takes a LineStyle changes only line_, so the pen can be down with no
    // polyline begun yet. It then starts at the pen, before pen_ moves on.
    if (stroke_.contours.empty()) {
      stroke_.contours.push_back({pen_});
      stroke_.closed.push_back(false);
    }
    stroke_.contours.back().push_back(p);
  }
  pen_ = p;
}

void Graphics::lineTo(double x, double y) { addPoint({x, y}); }

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
  // addPoint moves pen_ at each step, so the curve's start has to be copied first.
  geom::Point p0 = pen_;
  double len = std::hypot(cx - p0.x, cy - p0.y) + std::hypot(ax - cx, ay - cy);
  // One step per three units of the path through the control point, within 4 to 128: a path of 30
  // units gives 10 steps. The loop starts at 1 because the start point is already in the contour.
  int n = std::clamp(int(len / 3), 4, 128);
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    addPoint({u * u * p0.x + 2 * u * t * cx + t * t * ax, u * u * p0.y + 2 * u * t * cy + t * t * ay});
  }
}

// Repeats the first point so that the stroke gets its closing side, then marks the polyline closed
// so that it gets a joint there and no caps. The pen ends at the outline's first point.
void Graphics::addClosedShape(const Contour& outline) {
  if (outline.empty()) return;
  moveTo(outline[0].x, outline[0].y);
  for (size_t i = 1; i < outline.size(); ++i) addPoint(outline[i]);
  addPoint(outline[0]);
  if (line_ && !stroke_.closed.empty()) stroke_.closed.back() = true;
}

void Graphics::drawRect(double x, double y, double w, double h) {
  addClosedShape({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  if (std::isnan(eh)) eh = ew;
  // The arguments are full ellipse sizes, so 20 gives a corner radius of 10;
  // `drawRoundRectComplex` takes radii directly.
  double rx = ew / 2, ry = eh / 2;
  roundRect(x, y, w, h, {rx, rx, rx, rx}, {ry, ry, ry, ry});
}

void Graphics::drawRoundRectComplex(double x, double y, double w, double h, double tl, double tr,
                                    double bl, double br) {
  roundRect(x, y, w, h, {tl, tr, bl, br}, {tl, tr, bl, br});
}

// Corners in the order top-left, top-right, bottom-left, bottom-right; a
// radius is limited to half the side it sits on.
void Graphics::roundRect(double x, double y, double w, double h, const double (&rx)[4],
                         const double (&ry)[4]) {
  // A negative side would make the upper limit of std::clamp lower than its lower one, which is
  // undefined, hence the absolute value.
  double hx = std::fabs(w) / 2, hy = std::fabs(h) / 2;
  double r[4], s[4];
  for (int i = 0; i < 4; ++i) {
    r[i] = std::isnan(rx[i]) ? 0 : std::clamp(rx[i], 0.0, hx);
    s[i] = std::isnan(ry[i]) ? 0 : std::clamp(ry[i], 0.0, hy);
  }
  Contour c;
  // The corners are visited top-right, bottom-right, bottom-left, top-left, hence the index order
  // 1, 3, 2, 0. With y pointing down the angles run clockwise on screen, and the straight sides
  // arise between the end of one arc and the start of the next.
  arc(c, x + w - r[1], y + s[1], r[1], s[1], -kPi / 2, 0);
  arc(c, x + w - r[3], y + h - s[3], r[3], s[3], 0, kPi / 2);
  arc(c, x + r[2], y + h - s[2], r[2], s[2], kPi / 2, kPi);
  arc(c, x + r[0], y + s[0], r[0], s[0], kPi, 1.5 * kPi);
  addClosedShape(c);
}

void Graphics::drawCircle(double x, double y, double radius) {
  drawEllipse(x - radius, y - radius, radius * 2, radius * 2);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  double rx = w / 2, ry = h / 2;
  Contour c;
  // Negative sizes give negative radii, so the segment count uses their magnitude.
  int n = segmentsFor(std::max(std::fabs(rx), std::fabs(ry)));
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    c.push_back({x + rx + rx * std::cos(a), y + ry + ry * std::sin(a)});
  }
  addClosedShape(c);
}

void Graphics::drawTriangles(const std::vector<double>& vertices, const std::vector<int>& indices,
                             const std::vector<double>& uvs) {
  size_t vertexCount = vertices.size() / 2;
  std::vector<int> order = indices;
  if (order.empty())
    for (size_t i = 0; i < vertexCount; ++i) order.push_back(int(i));
  auto vertex = [&](int i) { return geom::Point{vertices[2 * i], vertices[2 * i + 1]}; };
  // Texture mapping needs a bitmap fill and a coordinate pair for each vertex; otherwise triangles
  // are added as plain closed shapes.
  bool mapped = fill_ && fill_->kind == Paint::Kind::Bitmap && fill_->bitmap &&
                uvs.size() >= vertexCount * 2;
  for (size_t t = 0; t + 2 < order.size(); t += 3) {
    int i0 = order[t], i1 = order[t + 1], i2 = order[t + 2];
    // A triangle with an index out of range is skipped, and the loop condition ignores an
    // incomplete last triple.
    if (std::min({i0, i1, i2}) < 0 || size_t(std::max({i0, i1, i2})) >= vertexCount) continue;
    Contour tri{vertex(i0), vertex(i1), vertex(i2)};
    if (!mapped) {
      addClosedShape(tri);
      continue;
    }
    // The affine map from bitmap pixels to this triangle's corners.
    double bw = fill_->bitmap->width(), bh = fill_->bitmap->height();
    geom::Point u0{uvs[2 * i0] * bw, uvs[2 * i0 + 1] * bh}, u1{uvs[2 * i1] * bw, uvs[2 * i1 + 1] * bh},
        u2{uvs[2 * i2] * bw, uvs[2 * i2 + 1] * bh};
    // Both matrices map the unit triangle (0,0), (1,0), (0,1): this one to the corners in bitmap
    // pixels, the next to the drawn corners. Inverting the first and following it with the second
    // leads from bitmap to shape.
    geom::Matrix fromUv(u1.x - u0.x, u1.y - u0.y, u2.x - u0.x, u2.y - u0.y, u0.x, u0.y);
    geom::Matrix toTri(tri[1].x - tri[0].x, tri[1].y - tri[0].y, tri[2].x - tri[0].x,
                       tri[2].y - tri[0].y, tri[0].x, tri[0].y);
    double det = fromUv.a * fromUv.d - fromUv.b * fromUv.c;
    // Texture corners on one line leave no inverse, so the triangle is not drawn.
    if (det == 0) continue;
    fromUv.invert();
    // Each triangle needs its own matrix and so becomes its own item; it neither moves the pen nor
    // adds to the stroke.
    Item item;
    item.paint = *fill_;
    item.paint.matrix = geom::Matrix::product(fromUv, toTri);
    item.contours.push_back(tri);
    items_.push_back(std::move(item));
  }
}

bool Graphics::empty() const {
  return items_.empty() && fillContours_.empty() && stroke_.contours.empty() &&
         pendingStrokes_.empty();
}

geom::Rectangle Graphics::bounds() const {
  geom::Rectangle r;
  auto add = [&r](const std::vector<Contour>& c, double pad) {
    geom::Rectangle b = contourBounds(c, pad);
    // Boxes without extent are left out, since an empty one at the origin would stretch the union
    // to there. A horizontal or vertical line still counts through its one non-zero side.
    if (b.width > 0 || b.height > 0) r = (r.width > 0 || r.height > 0) ? r.unionWith(b) : b;
  };
  auto addItem = [&](const Item& item, bool stroke) {
    add(item.contours, stroke ? (item.line.thickness > 0 ? item.line.thickness : 1) / 2 : 0);
  };
  for (const auto& item : items_) addItem(item, item.stroke);
  for (const auto& item : pendingStrokes_) addItem(item, true);
  if (fill_) add(fillContours_, 0);
  addItem(stroke_, true);
  return r;
}

void Graphics::render(BitmapData& target, const geom::Matrix& matrix,
                      const geom::ColorTransform& transform, BlendMode blend,
                      const geom::Rectangle* clipRect, bool) const {
  if (target.disposed()) return;
  int cx0 = 0, cy0 = 0, cx1 = target.width(), cy1 = target.height();
  if (clipRect) {
    // Rounding outwards keeps the pixels that the clip rectangle covers only in part.
    cx0 = std::max(cx0, floorPixel(clipRect->x));
    cy0 = std::max(cy0, floorPixel(clipRect->y));
    cx1 = std::min(cx1, ceilPixel(clipRect->right()));
    cy1 = std::min(cy1, ceilPixel(clipRect->bottom()));
  }
  bool colour = !transform.isIdentity();
  auto draw = [&](const std::vector<Contour>& local, const Paint& paint) {
    // Works on a copy, because the recorded contours must stay in their own space for later
    // renders.
    std::vector<Contour> device = local;
    for (auto& c : device)
      for (auto& p : c) p = matrix.transformPoint(p);
    uint32_t* pixels = target.mutablePixels();
    if (!pixels) return;
    if (paint.kind == Paint::Kind::Solid) {
      uint32_t c = colour ? transform.apply(paint.color) : paint.color;
      Rasterizer::fill(device, cx0, cy0, cx1, cy1,
                       [&](int x, int y, uint32_t cov) { target.blendPixel(x, y, c, cov, blend); });
      return;
    }
    // Paint space to shape space to target pixels, then inverted: the result takes a target pixel
    // back to the gradient or bitmap.
    geom::Matrix inverse = geom::Matrix::product(paint.matrix, matrix);
    inverse.invert();
    std::array<uint32_t, 256> table{};
    if (paint.kind == Paint::Kind::Gradient) table = gradientTable(paint);
    Rasterizer::fill(device, cx0, cy0, cx1, cy1, [&](int x, int y, uint32_t cov) {
      // Samples at the pixel's centre.
      geom::Point g = inverse.transformPoint({x + 0.5, y + 0.5});
      uint32_t c;
      if (paint.kind == Paint::Kind::Gradient) {
        // Maps x from -819.2..819.2 to 0..255, so x = 0 gives 127.5 and, with the 0.5 for
        // rounding, entry 128. Only x counts, and the clamp extends the end colours outwards. NaN
        // is replaced first, as converting it to an index would be undefined.
        double ratio = (g.x + 819.2) / 1638.4 * 255;
        c = table[size_t(std::clamp(std::isnan(ratio) ? 0.0 : ratio + 0.5, 0.0, 255.0))];
      } else {
        c = paint.bitmap ? paint.bitmap->sample(g.x, g.y, paint.smooth, paint.repeat) : 0;
      }
      if (colour) c = transform.apply(c);
      target.blendPixel(x, y, c, cov, blend);
    });
  };
  auto drawItem = [&](const Item& item) {
    if (!item.stroke) {
      draw(item.contours, item.paint);
      return;
    }
    Paint p;
    p.color = toByte(item.line.alpha) << 24 | item.line.color;
    std::vector<Contour> polys;
    // The polygons of all the polylines go into a single fill, so that a translucent line does not
    // darken where its segments and joints overlap.
    for (size_t i = 0; i < item.contours.size(); ++i) {
      auto part = strokePolygons(item.contours[i], i < item.closed.size() && item.closed[i], item.line);
      for (auto& c : part) polys.push_back(std::move(c));
    }
    draw(polys, p);
  };
  // The sequence below must match `endFill`, or the picture would change when the fill is closed.
  for (const auto& item : items_) drawItem(item);
  // A fill still open is drawn as if it had ended now.
  if (fill_ && !fillContours_.empty()) {
    Item open;
    open.paint = *fill_;
    open.contours = fillContours_;
    drawItem(open);
  }
  for (const auto& item : pendingStrokes_) drawItem(item);
  if (!stroke_.contours.empty()) {
    // stroke_ gets its stroke flag only when it is flushed, so a copy is marked here.
    Item s = stroke_;
    s.stroke = true;
    drawItem(s);
  }
}

}  // namespace platform::display
