/*
 * Implements the drawing helpers on top of the platform's bitmap, shape and text classes. Pictures
 * start as a `blank`, take flat rectangles straight through `fill`, and take vector work through a
 * Pen, which collects styles and outlines in a Shape until `into` renders them. Styles therefore
 * have to be set before the shapes they apply to. The colour functions work on packed integers,
 * and the outline functions return points for Pen::poly.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"

namespace contentgen {

using platform::display::BitmapData;
using platform::display::Shape;

// A xorshift step that returns bits 16 to 47 of the state. A state of zero would stay zero for
// ever; the + 1 in the constructor keeps seed 0 away from it.
uint32_t Random::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return uint32_t(state_ >> 16);
}

Bitmap blank(int width, int height, uint32_t argb) { return runtime::make<BitmapData>(width, height, true, argb); }

void fill(const Bitmap& target, double x, double y, double width, double height, uint32_t argb) {
  target->fillRect({x, y, width, height}, argb);
}

// Blends the four bytes separately, alpha included: 0x00 to 0xFF at 0.5 gives 127.5, rounded to
// 0x80. `t` has to lie in 0 to 1, as a channel outside 0 to 255 would spill into its neighbours.
uint32_t mix(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// The top byte comes out as 0, so add an alpha before passing the result to `fill`. Half way,
// 0x204060 becomes 0x90A0B0.
uint32_t lighten(uint32_t rgb, double t) { return mix(rgb & 0xFFFFFF, 0xFFFFFF, t); }
uint32_t darken(uint32_t rgb, double t) { return mix(rgb & 0xFFFFFF, 0x000000, t); }

// Dividing by height - 1 makes the last row exactly `bottom`; a single row takes `top` and avoids
// dividing by zero.
void verticalGradient(const Bitmap& target, int x, int y, int width, int height, uint32_t top, uint32_t bottom) {
  for (int row = 0; row < height; ++row)
    target->fillRect({double(x), double(y + row), double(width), 1},
                     mix(top, bottom, height > 1 ? double(row) / (height - 1) : 0));
}

Pen::Pen() : shape_(runtime::make<Shape>()) {}

Pen& Pen::fill(uint32_t rgb, double alpha) {
  shape_->graphics().beginFill(rgb, alpha);
  return *this;
}
Pen& Pen::line(double thickness, uint32_t rgb, double alpha) {
  shape_->graphics().lineStyle(thickness, rgb, alpha);
  return *this;
}
Pen& Pen::noLine() {
  shape_->graphics().noLine();
  return *this;
}
Pen& Pen::rect(double x, double y, double w, double h) {
  shape_->graphics().drawRect(x, y, w, h);
  return *this;
}
// `r` is a radius, while drawRoundRect takes the corner's full width and height.
Pen& Pen::roundRect(double x, double y, double w, double h, double r) {
  shape_->graphics().drawRoundRect(x, y, w, h, r * 2, r * 2);
  return *this;
}
Pen& Pen::circle(double x, double y, double r) {
  shape_->graphics().drawCircle(x, y, r);
  return *this;
}
// Here `x` and `y` are the corner of the enclosing box, unlike the centre that `circle` takes.
Pen& Pen::ellipse(double x, double y, double w, double h) {
  shape_->graphics().drawEllipse(x, y, w, h);
  return *this;
}
// Closes the outline itself. Two points give a plain stroke there and back, which is how shut eyes
// and limbs are drawn.
Pen& Pen::poly(const std::vector<Pt>& points) {
  if (points.empty()) return *this;
  auto& g = shape_->graphics();
  g.moveTo(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) g.lineTo(points[i].x, points[i].y);
  g.lineTo(points[0].x, points[0].y);
  return *this;
}

void Pen::into(const Bitmap& target, double dx, double dy, double scale, double degrees) {
  shape_->graphics().endFill();
  double r = degrees * std::numbers::pi / 180;
  platform::geom::Matrix m(scale * std::cos(r), scale * std::sin(r), -scale * std::sin(r), scale * std::cos(r), dx, dy);
  target->draw(*shape_, &m, nullptr, platform::display::BlendMode::NORMAL, nullptr, true);
  // The new Shape drops the styles too, so a Pen used again needs its line and fill set anew.
  shape_ = runtime::make<Shape>();
}

std::vector<Pt> arrowShape(double size) {
  // A broad head over a short stem, with its corners slightly cut so it
  // reads as one soft shape at small sizes.
  double s = size / 2;
  return {{0, -s},          {s, -0.02 * s},    {s * 0.92, 0.14 * s}, {s * 0.36, 0.14 * s},
          {s * 0.36, s * 0.86}, {s * 0.26, s},  {-s * 0.26, s},      {-s * 0.36, s * 0.86},
          {-s * 0.36, 0.14 * s}, {-s * 0.92, 0.14 * s}, {-s, -0.02 * s}};
}

// Outer and inner points alternate every 36 degrees; the default of -90 puts the first outer point
// straight up.
std::vector<Pt> starShape(double cx, double cy, double outer, double inner, double degrees) {
  std::vector<Pt> points;
  for (int i = 0; i < 10; ++i) {
    double a = (degrees + i * 36) * std::numbers::pi / 180;
    double r = i % 2 ? inner : outer;
    points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return points;
}

namespace {
// Both fonts are registered once, on the first call, whichever weight it asks for.
const std::string& family(bool bold) {
  static const std::string regular = platform::text::Font::registerFont(
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true, "Contentgen Regular");
  static const std::string heavy = platform::text::Font::registerFont(
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", true, "Contentgen Bold");
  return bold ? heavy : regular;
}
}  // namespace

void text(const Bitmap& target, const std::string& words, double x, double y, double size, uint32_t rgb, bool bold,
          bool centred) {
  auto field = runtime::make<platform::text::TextField>();
  field->embedFonts = true;
  field->defaultTextFormat.font = family(bold);
  field->defaultTextFormat.size = size;
  field->defaultTextFormat.color = rgb & 0xFFFFFF;
  field->set_width(4096);
  field->set_height(size * 2);
  field->set_text(words);
  // The lettering starts one gutter inside the field, so centring takes that off as well as half
  // the text width.
  double left = centred ? x - field->textWidth() / 2 - platform::text::TextField::GUTTER : x;
  platform::geom::Matrix m(1, 0, 0, 1, std::round(left), std::round(y));
  target->draw(*field, &m, nullptr, platform::display::BlendMode::NORMAL, nullptr, true);
}

}  // namespace contentgen
