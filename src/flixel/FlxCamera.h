#pragma once
// A rectangular view onto the game world: where it sits on the game window
// (position and size), how far the world is scrolled and how much it is
// magnified, which object it follows, its screen effects (flash, fade,
// shake), and the per-frame stack of batches that sprites draw into. In tile
// mode the batches are replayed onto the GL device by the camera's canvas
// once the frame is complete.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/util/FlxAxes.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Array.h"

namespace platform::display {
class BitmapData;
class Sprite;
}  // namespace platform::display
namespace flixel::math {
class FlxRect;
class FlxMatrix;
}  // namespace flixel::math
namespace flixel::graphics {
class FlxGraphic;
}
namespace flixel::graphics::frames {
class FlxFrame;
}
namespace flixel::graphics::tile {
class FlxDrawBaseItem;
class FlxDrawQuadsItem;
class FlxDrawTrianglesItem;
class FlxGraphicsShader;
class TileCanvas;
}  // namespace flixel::graphics::tile

namespace flixel {

class FlxObject;

enum class FlxCameraFollowStyle { LOCKON, PLATFORMER, TOPDOWN, TOPDOWN_TIGHT, SCREEN_BY_SCREEN, NO_DEAD_ZONE };

class FlxCamera : public FlxBasic {
  RUNTIME_OBJECT(FlxCamera)
 public:
  using BlendMode = std::optional<platform::display::BlendMode>;
  using Shader = graphics::tile::FlxGraphicsShader;
  using Callback = std::function<void()>;
  using DrawVertices = std::vector<double>;
  using DrawIndices = std::vector<int32_t>;
  using DrawColors = std::vector<int32_t>;

  FlxCamera();
  ~FlxCamera() override;

  // The zoom used wherever a zoom of 0 is given.
  static double defaultZoom;
  // The cameras that objects without cameras of their own draw to. The
  // camera front end installs its `defaults` here, and groups put their own
  // list in place while their members draw. Null means none.
  static CameraList* _defaultCameras;
  static const CameraList* get_defaultCameras() { return _defaultCameras; }
  static CameraList* set_defaultCameras(CameraList* cameras) { return _defaultCameras = cameras; }

  // A width or height of 0 or less fills the game at the given zoom; a zoom
  // of 0 means `defaultZoom`.
  void construct(double x = 0, double y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);
  void destroy() override;
  void update(double elapsed) override;
  bool set_visible(bool value) override;

  // A camera is never drawn as an object, so it has no cameras itself.
  FlxCamera* get_camera() const override;
  FlxCamera* set_camera(FlxCamera* camera) override;
  const CameraList* get_cameras() const override;
  const CameraList* set_cameras(const CameraList* cameras) override;

  // --- view, scroll, zoom ---
  double set_x(double value);
  double set_y(double value);
  void setPosition(double x = 0, double y = 0);
  void setSize(int32_t width, int32_t height);
  // Values of 0 or less, and the current value, change nothing.
  int32_t set_width(int32_t value);
  int32_t set_height(int32_t value);
  double set_zoom(double zoom);
  void setScale(double x, double y);
  void calcMarginX();
  void calcMarginY();
  // After a window resize.
  void onResize();

  double get_viewMarginLeft() const { return viewMarginX; }
  double get_viewMarginTop() const { return viewMarginY; }
  double get_viewMarginRight() const { return width - viewMarginX; }
  double get_viewMarginBottom() const { return height - viewMarginY; }
  double get_viewWidth() const { return width - 2 * viewMarginX; }
  double get_viewHeight() const { return height - 2 * viewMarginY; }
  double get_viewLeft() const { return scroll->x + viewMarginX; }
  double get_viewTop() const { return scroll->y + viewMarginY; }
  double get_viewRight() const { return scroll->x + get_viewMarginRight(); }
  double get_viewBottom() const { return scroll->y + get_viewMarginBottom(); }

  void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                       std::optional<double> maxY);
  void setScrollBoundsRect(double x = 0, double y = 0, double width = 0, double height = 0,
                           bool updateWorld = false);
  void updateScroll();
  // Clamps in place so the visible area stays inside the scroll bounds.
  math::FlxPoint bindScrollPos(math::FlxPoint scrollPos);

  // --- following ---
  void follow(FlxObject* target, std::optional<FlxCameraFollowStyle> style = {}, std::optional<double> lerp = {});
  void updateFollow();
  void updateLerp(double elapsed);
  void snapToTarget();
  void focusOn(math::FlxPoint point);
  // Camera-local tests; strict comparisons.
  bool containsPoint(math::FlxPoint point, double width = 0, double height = 0);
  bool containsRect(math::FlxRect* rect);
  runtime::Ref<math::FlxRect> getViewMarginRect(runtime::Ref<math::FlxRect> rect = nullptr);
  FlxCamera* copyFrom(FlxCamera* camera);

  // --- effects ---
  void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, Callback onComplete = {}, bool force = false);
  void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false, Callback onComplete = {},
            bool force = false);
  void shake(double intensity = 0.05, double duration = 0.5, Callback onComplete = {}, bool force = true,
             util::FlxAxes axes = util::FlxAxes::XY);
  void stopFlash();
  void stopFade();
  void stopShake();
  void stopFX();
  void updateFlash(double elapsed);
  void updateFade(double elapsed);
  void completeFade();
  void updateShake(double elapsed);
  // Covers the view with a colour: in tile mode RGB of `color` at `fxAlpha`
  // (the alpha byte is ignored), one pixel larger than the view each side.
  void fill(uint32_t color, bool blendAlpha = true, double fxAlpha = 1.0);
  // The running flash, then the fade over it.
  void drawFX();
  double set_alpha(double value);
  double set_angle(double value);
  uint32_t set_color(uint32_t value);
  bool set_antialiasing(bool value);

  // --- draw requests (camera-local coordinates) ---
  // `pixels` is the blit-mode bitmap; tile mode draws `frame` and needs it.
  void drawPixels(graphics::frames::FlxFrame* frame, platform::display::BitmapData* pixels,
                  const platform::geom::Matrix& matrix, const platform::geom::ColorTransform* transform = nullptr,
                  BlendMode blend = {}, bool smoothing = false, Shader* shader = nullptr);
  void copyPixels(graphics::frames::FlxFrame* frame, platform::display::BitmapData* pixels,
                  const platform::geom::Rectangle* sourceRect, const platform::geom::Point& destPoint,
                  const platform::geom::ColorTransform* transform = nullptr, BlendMode blend = {},
                  bool smoothing = false, Shader* shader = nullptr);
  // `position` is added to every vertex; `repeat` only matters when blitting.
  void drawTriangles(graphics::FlxGraphic* graphic, const DrawVertices& vertices, const DrawIndices& indices,
                     const DrawVertices& uvtData, const DrawColors* colors = nullptr,
                     math::FlxPoint position = nullptr, BlendMode blend = {}, bool repeat = false,
                     bool smoothing = false, const platform::geom::ColorTransform* transform = nullptr,
                     Shader* shader = nullptr);
  // Throws "Cannot queue <key>. This sprite was destroyed." for a destroyed
  // graphic that cannot join the current batch.
  graphics::tile::FlxDrawQuadsItem* startQuadBatch(graphics::FlxGraphic* graphic, bool colored,
                                                   bool hasColorOffsets = false, BlendMode blend = {},
                                                   bool smooth = false, Shader* shader = nullptr);
  graphics::tile::FlxDrawTrianglesItem* startTrianglesBatch(graphics::FlxGraphic* graphic, bool smoothing = false,
                                                            bool isColored = false, BlendMode blend = {},
                                                            std::optional<bool> hasColorOffsets = {},
                                                            Shader* shader = nullptr);
  graphics::tile::FlxDrawTrianglesItem* getNewDrawTrianglesItem(graphics::FlxGraphic* graphic,
                                                                bool smoothing = false, bool isColored = false,
                                                                BlendMode blend = {},
                                                                std::optional<bool> hasColorOffsets = {},
                                                                Shader* shader = nullptr);

  // --- frame operations ---
  void clearDrawStack();
  void render();
  void checkResize();

  // --- placement of the display objects ---
  void updateFlashOffset();
  void updateFlashSpritePosition();
  void updateScrollRect();
  void updateInternalSpritePositions();
  void updateBlitMatrix();

  // Coordinate helpers; each changes its argument and returns it.
  math::FlxRect* transformRect(math::FlxRect* rect) const;
  math::FlxPoint transformPoint(math::FlxPoint point) const;
  math::FlxPoint transformVector(math::FlxPoint vector) const;
  platform::display::Sprite* transformObject(platform::display::Sprite* object) const;

  // Tile mode: replays the canvas onto the GL device's current target,
  // `parent` placing the game on that target.
  void presentCanvas(const platform::geom::Matrix& parent = {});

  // The first item of this frame's stack (items chain through `next`).
  graphics::tile::FlxDrawBaseItem* drawStackHead() const { return _headOfDrawStack; }

  double x = 0;
  double y = 0;
  double scaleX = 0;
  double scaleY = 0;
  double totalScaleX = 0;
  double totalScaleY = 0;
  std::optional<FlxCameraFollowStyle> style;
  runtime::Ref<FlxObject> target;
  math::FlxPoint targetOffset;
  double followLerp = 1.0;
  runtime::Ref<math::FlxRect> deadzone;
  std::optional<double> minScrollX;
  std::optional<double> maxScrollX;
  std::optional<double> minScrollY;
  std::optional<double> maxScrollY;
  math::FlxPoint scroll;
  runtime::Ref<platform::display::BitmapData> buffer;
  // Blit mode: scratch of blended fills.
  runtime::Ref<platform::display::BitmapData> _fill;
  uint32_t bgColor = 0xFF000000;
  bool useBgAlphaBlending = false;
  runtime::Ref<platform::display::Sprite> flashSprite;
  // Whether the camera renders whole pixels; objects may override it.
  bool pixelPerfectRender = false;
  std::optional<bool> pixelPerfectShake;
  int32_t width = 0;
  int32_t height = 0;
  double zoom = 0;
  double viewMarginX = 0;
  double viewMarginY = 0;
  platform::geom::Matrix _blitMatrix;
  bool _useBlitMatrix = false;
  double alpha = 1.0;
  double angle = 0;
  uint32_t color = 0xFFFFFFFF;
  bool antialiasing = false;
  math::FlxPoint followLead;
  bool filtersEnabled = true;
  // Null or a list; its shader filters draw the camera's picture through
  // their shaders while `filtersEnabled`.
  runtime::Ref<runtime::Array> filters;
  platform::geom::Rectangle _flashRect;
  platform::geom::Point _flashPoint;
  math::FlxPoint _flashOffset;
  uint32_t _fxFlashColor = 0;
  double _fxFlashDuration = 0;
  Callback _fxFlashComplete;
  double _fxFlashAlpha = 0;
  uint32_t _fxFadeColor = 0;
  double _fxFadeDuration = 0;
  bool _fxFadeIn = false;
  Callback _fxFadeComplete;
  double _fxFadeAlpha = 0;
  double _fxShakeIntensity = 0;
  double _fxShakeDuration = 0;
  Callback _fxShakeComplete;
  util::FlxAxes _fxShakeAxes = util::FlxAxes::XY;
  math::FlxPoint _lastTargetPosition;
  math::FlxPoint _scrollTarget;
  math::FlxPoint _point;
  double initialZoom = 1;
  runtime::Ref<platform::display::Sprite> _scrollRect;
  // The clip of `_scrollRect`, in its own space.
  platform::geom::Rectangle _scrollRectClip;
  runtime::Ref<math::FlxRect> _bounds;
  runtime::Ref<graphics::tile::TileCanvas> canvas;
  platform::geom::Matrix _helperMatrix;
  platform::geom::Point _helperPoint;
  graphics::tile::FlxDrawBaseItem* _currentDrawItem = nullptr;
  graphics::tile::FlxDrawBaseItem* _headOfDrawStack = nullptr;
  graphics::tile::FlxDrawQuadsItem* _headTiles = nullptr;
  graphics::tile::FlxDrawTrianglesItem* _headTriangles = nullptr;

  // Free lists shared by all cameras; batches are recycled, never freed.
  static graphics::tile::FlxDrawQuadsItem* _storageTilesHead;
  static graphics::tile::FlxDrawTrianglesItem* _storageTrianglesHead;
  static DrawVertices drawVertices;
  static math::FlxPoint renderPoint;
  static runtime::Ref<math::FlxRect> renderRect;

 private:
  void linkItem(graphics::tile::FlxDrawBaseItem* item);
  void drawTrianglesBlit(graphics::FlxGraphic* graphic, const DrawVertices& vertices, const DrawIndices& indices,
                         const DrawVertices& uvtData, math::FlxPoint position, bool repeat, bool smoothing,
                         const platform::geom::ColorTransform* transform);
};

}  // namespace flixel
