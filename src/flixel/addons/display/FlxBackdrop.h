#pragma once
// A sprite whose graphic repeats without end across every camera's view
// along X, Y or both, with optional spacing between copies. It draws each
// visible tile with its own scale and rotation, or, with `drawBlit`, bakes a
// block of tiles once into a blit graphic and repeats that like a plain
// image. With `repeatAxes` NONE it is a plain sprite in every respect.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/addons/display/BackdropBlitMode.h"
#include "flixel/util/FlxAxes.h"

namespace flixel::addons::display {

class FlxBackdrop : public FlxSprite {
  RUNTIME_OBJECT(FlxBackdrop)
 public:
  using FlxAxes = util::FlxAxes;

  // What the blit graphic was last baked with.
  struct DrawParams {
    std::optional<std::string> graphicKey;
    int32_t tilesX = -1;
    int32_t tilesY = -1;
    double scaleX = 0;
    double scaleY = 0;
    double spacingX = 0;
    double spacingY = 0;
    FlxAxes repeatAxes = FlxAxes::XY;
    double angle = 0;
  };

  FlxBackdrop();
  ~FlxBackdrop() override;
  void construct(const runtime::Dynamic& graphic = {}, FlxAxes repeatAxes = FlxAxes::XY, double spacingX = 0,
                 double spacingY = 0);
  void destroy() override;
  void draw() override;
  bool isOnScreen(FlxCamera* camera = nullptr) override;
  void drawSimple(FlxCamera* camera) override;
  void drawComplex(FlxCamera* camera) override;
  bool isSimpleRenderBlit(FlxCamera* camera = nullptr) override;

  void drawToLargestCamera();
  void regenGraphic(FlxCamera* camera);
  bool matchPrevDrawParams(int32_t tilesX, int32_t tilesY) const;
  void setDrawParams(int32_t tilesX, int32_t tilesY);
  // A pooled rectangle; `camera` is required.
  runtime::Ref<math::FlxRect> getFrameScreenBounds(FlxCamera* camera);

  // `_prevDrawParams` as the record scripts read.
  runtime::Dynamic prevDrawParamsRecord() const;

  // The smallest value >= min, and the largest <= max, that differ from
  // `value` by whole steps.
  static double modMin(double value, double step, double min);
  static double modMax(double value, double step, double max);

  FlxAxes repeatAxes = FlxAxes::XY;
  math::FlxPoint spacing;
  bool drawBlit = false;
  BackdropBlitMode::Value blitMode;
  math::FlxPoint _blitOffset;
  runtime::Ref<FlxGraphic> _blitGraphic;
  runtime::Ref<math::FlxMatrix> _tileMatrix;
  DrawParams _prevDrawParams;

 private:
  // The graphic and frame a tile pass draws: the blit graphic's whole
  // image with `drawBlit`, else the current frame; null when there is none.
  runtime::Ref<FlxFrame> sourceFrame();
  void replaceBlitGraphic(int32_t width, int32_t height);
  void dropBlitGraphic();
};

}  // namespace flixel::addons::display
