#pragma once
// Static helpers that act on sprites: vector shapes rasterised into a
// sprite's bitmap through one shared scratch shape, fills and alpha masks;
// and placement and effects: keeping a sprite inside or wrapping it around
// the game area or a camera view, spacing a row of objects, fades, tints
// and a fading tint flash. Nothing here is re-entrant.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "flixel/math/FlxPoint.h"
#include "flixel/util/FlxColor.h"
#include "flixel/util/FlxDirectionFlags.h"
#include "platform/display/BlendMode.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Object.h"

namespace flixel {
class FlxCamera;
class FlxObject;
class FlxSprite;
}  // namespace flixel
namespace flixel::effects {
class FlxFlicker;
}

namespace flixel::util {

// Optional line settings; the helpers complete missing fields in place.
struct LineStyle {
  std::optional<double> thickness;
  std::optional<FlxColor> color;
  std::optional<bool> pixelHinting;
  std::optional<platform::display::LineScaleMode> scaleMode;
  std::optional<platform::display::CapsStyle> capsStyle;
  std::optional<platform::display::JointStyle> jointStyle;
  std::optional<double> miterLimit;
};

// Optional settings for rendering the scratch shape into a bitmap.
struct RenderStyle {
  std::optional<platform::geom::Matrix> matrix;
  std::optional<platform::geom::ColorTransform> colorTransform;
  std::optional<platform::display::BlendMode> blendMode;
  std::optional<platform::geom::Rectangle> clipRect;
  std::optional<bool> smoothing;
};

class FlxSpriteUtil : public runtime::Object {
  RUNTIME_OBJECT(FlxSpriteUtil)
 public:
  using Graphics = platform::display::Graphics;
  using Points = std::vector<math::FlxPoint>;
  // Receives each object of `space` with its new position.
  using PlaceCallback = std::function<void(FlxObject*, double, double)>;

  static runtime::Ref<platform::display::Sprite> flashGfxSprite;
  static Graphics* flashGfx;

  // Drawing; each returns the sprite.
  static FlxSprite* drawLine(FlxSprite* sprite, double startX, double startY, double endX, double endY,
                             LineStyle* lineStyle = nullptr, RenderStyle* renderStyle = nullptr);
  static FlxSprite* drawCurve(FlxSprite* sprite, double startX, double startY, double controlX, double controlY,
                              double endX, double endY, FlxColor fillColor = 0, LineStyle* lineStyle = nullptr,
                              RenderStyle* renderStyle = nullptr);
  static FlxSprite* drawRect(FlxSprite* sprite, double x, double y, double width, double height,
                             FlxColor fillColor = FlxColor::WHITE, LineStyle* lineStyle = nullptr,
                             RenderStyle* renderStyle = nullptr);
  static FlxSprite* drawRoundRect(FlxSprite* sprite, double x, double y, double width, double height,
                                  double ellipseWidth, double ellipseHeight, FlxColor fillColor = FlxColor::WHITE,
                                  LineStyle* lineStyle = nullptr, RenderStyle* renderStyle = nullptr);
  static FlxSprite* drawRoundRectComplex(FlxSprite* sprite, double x, double y, double width, double height,
                                         double topLeftRadius, double topRightRadius, double bottomLeftRadius,
                                         double bottomRightRadius, FlxColor fillColor = FlxColor::WHITE,
                                         LineStyle* lineStyle = nullptr, RenderStyle* renderStyle = nullptr);
  // A centre of -1 (or a radius below 1) takes the middle of the frame.
  static FlxSprite* drawCircle(FlxSprite* sprite, double x = -1, double y = -1, double radius = -1,
                               FlxColor fillColor = FlxColor::WHITE, LineStyle* lineStyle = nullptr,
                               RenderStyle* renderStyle = nullptr);
  static FlxSprite* drawEllipse(FlxSprite* sprite, double x, double y, double width, double height,
                                FlxColor fillColor = FlxColor::WHITE, LineStyle* lineStyle = nullptr,
                                RenderStyle* renderStyle = nullptr);
  static FlxSprite* drawTriangle(FlxSprite* sprite, double x, double y, double height,
                                 FlxColor fillColor = FlxColor::WHITE, LineStyle* lineStyle = nullptr,
                                 RenderStyle* renderStyle = nullptr);
  // An empty vertex list draws nothing and warns.
  static FlxSprite* drawPolygon(FlxSprite* sprite, Points& vertices, FlxColor fillColor = FlxColor::WHITE,
                                LineStyle* lineStyle = nullptr, RenderStyle* renderStyle = nullptr);

  static void beginDraw(FlxColor fillColor = 0, LineStyle* lineStyle = nullptr);
  static FlxSprite* endDraw(FlxSprite* sprite, RenderStyle* renderStyle = nullptr);
  static FlxSprite* updateSpriteGraphic(FlxSprite* sprite, RenderStyle* renderStyle = nullptr);
  static void setLineStyle(LineStyle* lineStyle);
  // Completes `thickness` 1 and `color` WHITE in place.
  static LineStyle& getDefaultLineStyle(LineStyle& lineStyle);

  static FlxSprite* fill(FlxSprite* sprite, FlxColor fillColor);
  // Null, changing nothing, when either graphic resolves to no bitmap.
  static FlxSprite* alphaMask(FlxSprite* output, const runtime::Dynamic& source, const runtime::Dynamic& mask);
  static FlxSprite* alphaMaskFlxSprite(FlxSprite* sprite, FlxSprite* mask, FlxSprite* output);

  // Placement.
  static FlxSprite* screenWrap(FlxSprite* sprite, bool left = true, bool right = true, bool top = true,
                               bool bottom = true);
  static FlxSprite* bound(FlxSprite* sprite, double minX = 0, double maxX = 0, double minY = 0, double maxY = 0);
  static FlxSprite* cameraBound(FlxSprite* sprite, FlxCamera* camera = nullptr,
                                FlxDirectionFlags edges = FlxDirectionFlags::ANY);
  static FlxSprite* cameraWrap(FlxSprite* sprite, FlxCamera* camera = nullptr,
                               FlxDirectionFlags edges = FlxDirectionFlags::ANY);
  // An empty list moves nothing and warns.
  static void space(const std::vector<FlxObject*>& objects, double startX, double startY,
                    std::optional<double> horizontalSpacing = {}, std::optional<double> verticalSpacing = {},
                    bool spaceFromBounds = false, const PlaceCallback& callback = {});

  // Effects.
  static void alphaTween(FlxSprite* sprite, double value);
  static FlxSprite* fadeIn(FlxSprite* sprite, double duration = 1, bool resetAlpha = false,
                           runtime::Ref<runtime::Function> onComplete = nullptr);
  static FlxSprite* fadeOut(FlxSprite* sprite, double duration = 1,
                            runtime::Ref<runtime::Function> onComplete = nullptr);
  // Forwarders of the flicker effect; `forceRestart` is its `restart`.
  static effects::FlxFlicker* flicker(FlxObject* object, double duration = 1, double interval = 0.04,
                                      bool endVisibility = true, bool forceRestart = true,
                                      runtime::Ref<runtime::Function> completionCallback = nullptr,
                                      runtime::Ref<runtime::Function> progressCallback = nullptr);
  static bool isFlickering(FlxObject* object);
  static FlxObject* stopFlickering(FlxObject* object);
  static void setTint(FlxSprite* sprite, FlxColor tint);
  static void setBrightness(FlxSprite* sprite, double brightness);
  // `ease` null is 1 - circIn(t): the full tint at once, fading to none.
  static FlxSprite* flashTint(FlxSprite* sprite, FlxColor color = FlxColor::WHITE, double duration = 0.5,
                              std::function<double(double)> ease = {}, std::function<void()> onComplete = {});
};

}  // namespace flixel::util
