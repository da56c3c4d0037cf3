#pragma once
// A vector drawing recorder: path commands, line styles and fills are kept
// as flattened contours and rasterised on demand by `render`.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Rasterizer.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Object.h"

namespace platform::display {

class BitmapData;

enum class GradientType : uint8_t { LINEAR };
enum class SpreadMethod : uint8_t { PAD };
enum class InterpolationMethod : uint8_t { RGB, LINEAR_RGB };
enum class CapsStyle : uint8_t { ROUND, NONE, SQUARE };
enum class JointStyle : uint8_t { ROUND, MITER, BEVEL };
enum class LineScaleMode : uint8_t { NORMAL, NONE, HORIZONTAL, VERTICAL };

struct LineStyle {
  double thickness = 1;
  uint32_t color = 0;  // RGB
  double alpha = 1;
  bool pixelHinting = false;
  LineScaleMode scaleMode = LineScaleMode::NORMAL;
  CapsStyle caps = CapsStyle::ROUND;
  JointStyle joints = JointStyle::ROUND;
  double miterLimit = 3;
};

// What a fill paints at a point of the shape's own space.
struct Paint {
  enum class Kind : uint8_t { Solid, Gradient, Bitmap };
  Kind kind = Kind::Solid;
  uint32_t color = 0;  // straight ARGB for solid
  // Gradient: stops sorted by ratio, colours as straight ARGB.
  std::vector<uint32_t> colors;
  std::vector<double> ratios;
  InterpolationMethod interpolation = InterpolationMethod::RGB;
  geom::Matrix matrix;  // gradient box or bitmap placement
  runtime::Ref<BitmapData> bitmap;
  bool repeat = true;
  bool smooth = false;
};

class Graphics {
 public:
  Graphics();
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  void clear();
  void beginFill(uint32_t rgb = 0, double alpha = 1);
  void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                         const std::vector<double>& alphas, const std::vector<double>& ratios,
                         const geom::Matrix* matrix = nullptr,
                         SpreadMethod spread = SpreadMethod::PAD,
                         InterpolationMethod interpolation = InterpolationMethod::RGB,
                         double focalPointRatio = 0);
  void beginBitmapFill(runtime::Ref<BitmapData> bitmap, const geom::Matrix* matrix = nullptr,
                       bool repeat = true, bool smooth = false);
  void endFill();
  // A NaN thickness turns lines off.
  void lineStyle(double thickness = NAN, uint32_t rgb = 0, double alpha = 1,
                 bool pixelHinting = false, LineScaleMode scaleMode = LineScaleMode::NORMAL,
                 CapsStyle caps = CapsStyle::ROUND, JointStyle joints = JointStyle::ROUND,
                 double miterLimit = 3);
  void lineStyle(const LineStyle& style) { line_ = style; }
  void noLine() { line_.reset(); }

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double controlX, double controlY, double anchorX, double anchorY);
  void drawRect(double x, double y, double width, double height);
  // `ellipseHeight` NaN takes `ellipseWidth`.
  void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                     double ellipseHeight = NAN);
  void drawRoundRectComplex(double x, double y, double width, double height, double topLeft,
                            double topRight, double bottomLeft, double bottomRight);
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double width, double height);
  // Triangles by vertex pairs; `indices` empty means consecutive triples.
  // With `uvs` (0..1 per vertex) and a bitmap fill, each triangle maps its
  // part of the bitmap.
  void drawTriangles(const std::vector<double>& vertices, const std::vector<int>& indices = {},
                     const std::vector<double>& uvs = {});

  // The area the drawing covers in its own space, strokes included.
  geom::Rectangle bounds() const;
  bool empty() const;

  void render(BitmapData& target, const geom::Matrix& matrix, const geom::ColorTransform& transform,
              BlendMode blend, const geom::Rectangle* clipRect, bool smoothing) const;

 private:
  struct Item {
    bool stroke = false;
    Paint paint;
    LineStyle line;
    std::vector<Contour> contours;  // fill contours, or stroke polylines
    std::vector<bool> closed;       // per stroke polyline
  };

  void flushFill();
  void flushStroke();
  void addPoint(geom::Point p);
  void addClosedShape(const Contour& outline);
  void startFill(Paint paint);
  void roundRect(double x, double y, double w, double h, const double (&rx)[4],
                 const double (&ry)[4]);

  std::vector<Item> items_;
  std::optional<Paint> fill_;
  std::vector<Contour> fillContours_;
  std::optional<LineStyle> line_;
  Item stroke_;                       // the polylines of the current line style
  std::vector<Item> pendingStrokes_;  // drawn on top of the open fill at its end
  geom::Point pen_;
  bool penDown_ = false;
};

}  // namespace platform::display
