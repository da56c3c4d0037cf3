/*
 * Turns closed contours into per-pixel coverage from 1 to 255. `fill` bounds the points, cuts that
 * box to the clip and feeds each edge to an `Accumulator` sized to it. `line` slices an edge into
 * rows and `span` spreads each slice over the cells it crosses; only after all edges are in can
 * `each` sum the rows and report pixels.
 */
#include "platform/display/Rasterizer.h"
#include "platform/display/PixelIndex.h"

#include <algorithm>
#include <cmath>

namespace platform::display {

namespace {

class Accumulator {
 public:
  // Two spare cells end each row: an edge clamped to x = w still writes to cells w and w + 1.
  Accumulator(int w, int h) : w_(w), h_(h), cells_(size_t(w + 2) * h, 0.0f) {}

  // The edge from p0 to p1 in box coordinates.
  void line(geom::Point p0, geom::Point p1) {
    if (p0.y == p1.y) return;
    float dir = 1;
    // Edges are walked downwards, and `dir` keeps the original direction as a sign, so the two
    // sides of a shape cancel to the right of it.
    if (p0.y > p1.y) std::swap(p0, p1), dir = -1;
    // Clip vertically; horizontally an edge beyond the box counts at the
    // box's side, which keeps the row sums right.
    if (p1.y <= 0 || p0.y >= h_) return;
    double dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    // Moves the start along the slope to row 0: from (0, -2) with `dxdy` 0.5 the edge enters at x
    // = 1.
    if (p0.y < 0) p0 = {p0.x - p0.y * dxdy, 0};
    if (p1.y > h_) p1 = {p1.x - (p1.y - h_) * dxdy, double(h_)};
    double x = p0.x;
    for (int y = int(p0.y); y < std::min(h_, int(std::ceil(p1.y))); ++y) {
      double dy = std::min(double(y + 1), p1.y) - std::max(double(y), p0.y);
      double xnext = x + dxdy * dy;
      span(y, std::clamp(x, 0.0, double(w_)), std::clamp(xnext, 0.0, double(w_)), float(dy) * dir);
      x = xnext;
    }
  }

  template <class F>
  void each(F&& f) const {
    for (int y = 0; y < h_; ++y) {
      float sum = 0;
      const float* row = &cells_[size_t(y) * (w_ + 2)];
      for (int x = 0; x < w_; ++x) {
        sum += row[x];
        float c = std::min(1.0f, std::fabs(sum));
        // Pixels that would round to 0 are not visited.
        if (c > 0.5f / 255) f(x, y, uint32_t(c * 255 + 0.5f));
      }
    }
  }

 private:
  void span(int y, double xa, double xb, float d) {
    float* row = &cells_[size_t(y) * (w_ + 2)];
    double x0 = std::min(xa, xb), x1 = std::max(xa, xb);
    int i0 = int(std::floor(x0));
    int i1 = int(std::ceil(x1));
    // Slice within one pixel column: at x = 2.25 with d = 1, cell 2 gets 0.75 and cell 3 gets
    // 0.25, so the running sum is 0.75 and then 1.
    if (i1 <= i0 + 1) {
      double mid = 0.5 * (xa + xb) - i0;
      row[i0] += float(d * (1 - mid));
      row[i0 + 1] += float(d * mid);
      return;
    }
    // Slice over several columns: from x 0.5 to 2.5 with d = 1, cells 0 to 3 get 0.0625, 0.4375,
    // 0.4375 and 0.0625. The shares must add up to d, or the rest of the row would be tinted.
    double s = 1 / (x1 - x0);
    double f0 = x0 - i0;
    double a0 = 0.5 * s * (1 - f0) * (1 - f0);
    double f1 = x1 - i1 + 1;
    double am = 0.5 * s * f1 * f1;
    row[i0] += float(d * a0);
    if (i1 == i0 + 2) {
      row[i0 + 1] += float(d * (1 - a0 - am));
    } else {
      double a1 = s * (1.5 - f0);
      row[i0 + 1] += float(d * (a1 - a0));
      for (int i = i0 + 2; i < i1 - 1; ++i) row[i] += float(d * s);
      double a2 = a1 + (i1 - i0 - 3) * s;
      row[i1 - 1] += float(d * (1 - a2 - am));
    }
    row[i1] += float(d * am);
  }

  int w_, h_;
  std::vector<float> cells_;
};

}  // namespace

void Rasterizer::fill(const std::vector<Contour>& contours, int clipX0, int clipY0, int clipX1,
                      int clipY1, const Visit& visit) {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const auto& c : contours)
    for (const auto& p : c) {
      // One infinite or NaN coordinate drops the whole shape, since it has no usable pixel box.
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  if (minX > maxX) return;
  int x0 = std::max(clipX0, floorPixel(minX));
  int y0 = std::max(clipY0, floorPixel(minY));
  int x1 = std::min(clipX1, ceilPixel(maxX));
  int y1 = std::min(clipY1, ceilPixel(maxY));
  if (x0 >= x1 || y0 >= y1) return;
  Accumulator acc(x1 - x0, y1 - y0);
  for (const auto& c : contours) {
    if (c.size() < 2) continue;
    for (size_t i = 0; i < c.size(); ++i) {
      const geom::Point& a = c[i];
      // The modulo joins the last point to the first, so contours need not repeat their start.
      const geom::Point& b = c[(i + 1) % c.size()];
      acc.line({a.x - x0, a.y - y0}, {b.x - x0, b.y - y0});
    }
  }
  acc.each([&](int x, int y, uint32_t coverage) { visit(x + x0, y + y0, coverage); });
}

}  // namespace platform::display
