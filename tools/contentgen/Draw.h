#pragma once
// Drawing helpers of the content generator: blank pictures, flat and
// gradient fills, vector shapes through the platform's rasteriser, and
// lettering in the free fonts the system already has.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "runtime/Object.h"

namespace contentgen {

using Bitmap = runtime::Ref<platform::display::BitmapData>;

struct Pt {
  double x, y;
};

// A fixed-seed generator, so every run draws the same stars and snow.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t next();
  double unit() { return next() / 4294967296.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }

 private:
  uint64_t state_;
};

Bitmap blank(int width, int height, uint32_t argb = 0);
void fill(const Bitmap& target, double x, double y, double width, double height, uint32_t argb);
// Top to bottom from `top` to `bottom`, both 0xAARRGGBB.
void verticalGradient(const Bitmap& target, int x, int y, int width, int height, uint32_t top, uint32_t bottom);
uint32_t mix(uint32_t a, uint32_t b, double t);
uint32_t lighten(uint32_t rgb, double t);
uint32_t darken(uint32_t rgb, double t);

// One vector drawing, built up and then rendered into a picture.
class Pen {
 public:
  Pen();
  Pen& fill(uint32_t rgb, double alpha = 1);
  Pen& line(double thickness, uint32_t rgb, double alpha = 1);
  Pen& noLine();
  Pen& rect(double x, double y, double w, double h);
  Pen& roundRect(double x, double y, double w, double h, double r);
  Pen& circle(double x, double y, double r);
  Pen& ellipse(double x, double y, double w, double h);
  Pen& poly(const std::vector<Pt>& points);
  // Draws every shape added so far into `target`, moved, scaled and turned
  // (degrees) about the origin, then starts empty.
  void into(const Bitmap& target, double dx = 0, double dy = 0, double scale = 1, double degrees = 0);

 private:
  runtime::Ref<platform::display::Shape> shape_;
};

// The outline of an arrow pointing up, centred on the origin, `size` wide.
std::vector<Pt> arrowShape(double size);
// A five-pointed star.
std::vector<Pt> starShape(double cx, double cy, double outer, double inner, double degrees = -90);

// Lettering; `x` is the left edge, or the centre when `centred`.
void text(const Bitmap& target, const std::string& words, double x, double y, double size, uint32_t rgb,
          bool bold = true, bool centred = false);

}  // namespace contentgen
