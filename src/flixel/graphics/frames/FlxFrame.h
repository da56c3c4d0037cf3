#pragma once
// One picture cut from a cached graphic: its region in the bitmap plus what
// puts those pixels back into the untrimmed source picture (source size,
// offset, a stored quarter turn and flips). The draw matrices are computed
// once, when the frame joins a collection, so drawing never allocates.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "flixel/math/FlxPoint.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Array.h"
#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}
namespace flixel::math {
class FlxMatrix;
class FlxRect;
}  // namespace flixel::math
namespace flixel::graphics {
class FlxGraphic;
}

namespace flixel::graphics::frames {

// The frame types: a frame with pixels, or one with nothing to draw.
namespace FlxFrameType {
constexpr int REGULAR = 0;
constexpr int EMPTY = 2;
}  // namespace FlxFrameType

// The six numbers (a, b, c, d, tx, ty) of a cached affine matrix.
struct MatrixVector {
  std::array<double, 6> v{1, 0, 0, 1, 0, 0};

  MatrixVector& set(double a = 1, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0);
  MatrixVector& identity() { return set(); }
  MatrixVector& translate(double x, double y);
  MatrixVector& scale(double x, double y);
  platform::geom::Matrix& copyTo(platform::geom::Matrix& matrix) const;
  double a() const { return v[0]; }
  double b() const { return v[1]; }
  double c() const { return v[2]; }
  double d() const { return v[3]; }
  double tx() const { return v[4]; }
  double ty() const { return v[5]; }
};

class FlxFrame : public runtime::Object {
  RUNTIME_OBJECT(FlxFrame)
 public:
  using BitmapData = platform::display::BitmapData;
  using Matrix = platform::geom::Matrix;

  FlxFrame();
  ~FlxFrame() override;
  // How many frames exist right now.
  static int32_t liveCount();
  void construct(runtime::Ref<FlxGraphic> parent, int angle = 0, bool flipX = false, bool flipY = false,
                 double duration = 0);

  std::optional<std::string> name;
  runtime::Ref<math::FlxRect> frame;
  // Texture coordinates: x/y hold left/top, width/height hold right/bottom.
  runtime::Ref<math::FlxRect> uv;
  runtime::Ref<FlxGraphic> parent;
  int angle = 0;
  bool flipX = false;
  bool flipY = false;
  math::FlxPoint sourceSize;
  math::FlxPoint offset;
  double duration = 0;
  int type = FlxFrameType::REGULAR;
  std::optional<MatrixVector> tileMatrix;
  std::optional<MatrixVector> blitMatrix;

  runtime::Ref<math::FlxRect> set_frame(runtime::Ref<math::FlxRect> rect);
  void updateUV();
  void cacheFrameMatrix();

  Matrix& prepareBlitMatrix(Matrix& mat, bool rotation = true) const;
  Matrix& rotateAndFlip(Matrix& mat, int rotation = 0, bool flipX = false, bool flipY = false) const;
  Matrix& prepareMatrix(Matrix& mat, int rotation = 0, bool flipX = false, bool flipY = false) const;
  Matrix& prepareTransformedBlitMatrix(Matrix& mat, int rotation = 0, bool flipX = false,
                                       bool flipY = false) const;
  platform::geom::Rectangle getDrawFrameRect(const Matrix& mat) const;

  runtime::Ref<BitmapData> paint(runtime::Ref<BitmapData> bmd = nullptr,
                                 const platform::geom::Point* point = nullptr, bool mergeWithTarget = false,
                                 bool disposeWrongSize = false);
  runtime::Ref<BitmapData> paintRotatedAndFlipped(runtime::Ref<BitmapData> bmd = nullptr,
                                                  const platform::geom::Point* point = nullptr,
                                                  int rotation = 0, bool flipX = false, bool flipY = false,
                                                  bool mergeWithTarget = false,
                                                  bool disposeWrongSize = false);
  runtime::Ref<BitmapData> checkInputBitmap(runtime::Ref<BitmapData> bmd = nullptr,
                                            const platform::geom::Point* point = nullptr, int rotation = 0,
                                            bool mergeWithTarget = false,
                                            bool disposeWrongSize = false) const;

  FlxFrame* clip(math::FlxRect& rect);
  runtime::Ref<FlxFrame> clipTo(math::FlxRect& rect, runtime::Ref<FlxFrame> target = nullptr);
  runtime::Ref<FlxFrame> subFrameTo(math::FlxRect& rect, runtime::Ref<FlxFrame> target = nullptr);
  runtime::Ref<FlxFrame> setBorderTo(const math::FlxPoint& border, runtime::Ref<FlxFrame> target = nullptr);
  runtime::Ref<FlxFrame> copyTo(runtime::Ref<FlxFrame> clone = nullptr);

  bool overlaps(math::FlxRect& rect) const;
  bool contains(math::FlxRect& rect) const;
  bool isContained(math::FlxRect& rect) const;

  using FrameList = std::vector<runtime::Ref<FlxFrame>>;
  static void sortFrames(FrameList& frames, const std::string& prefix,
                         const std::optional<std::string>& suffix = {}, bool warn = true);
  static void sort(FrameList& frames, int prefixChars, int suffixChars, bool warn = true);
  static void sortHelper(FrameList& frames, int prefixChars, int suffixChars, bool warn = true);
  static void checkValidName(const std::string& name, int prefixChars, int suffixChars);
  static int sortByName(const FlxFrame& first, const FlxFrame& second, int prefixChars, int suffixChars);

  std::string toString() const override;
  void destroy();

 private:
  // Maps a box given in unturned frame space back into the stored orientation.
  void toStoredOrientation(math::FlxRect& box) const;
  static platform::geom::Matrix _matrix;
};

}  // namespace flixel::graphics::frames
