#pragma once
// The engine's drawable object: a frame of a cached graphic placed, scaled,
// rotated, flipped and tinted in the world, with named frame animations.
// Most setters are virtual, so text, bars, notes and characters can react
// to every change; each assignment from inside the class goes through them.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxObject.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/util/FlxAxes.h"
#include "flixel/util/FlxDirectionFlags.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "runtime/Slab.h"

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
class FlxFrame;
class FlxFramesCollection;
}  // namespace flixel::graphics::frames
namespace flixel::graphics::tile {
class FlxGraphicsShader;
}
namespace flixel::animation {
class FlxAnimation;
class FlxAnimationController;
}

namespace flixel {

// Aligned so that the fields an update touches fill whole cache lines.
class alignas(64) FlxSprite : public FlxObject {
  RUNTIME_OBJECT(FlxSprite)
 public:
  RUNTIME_SLAB_ALLOCATION
  using BitmapData = platform::display::BitmapData;
  using BlendMode = platform::display::BlendMode;
  using ColorTransform = platform::geom::ColorTransform;
  using FlxFrame = graphics::frames::FlxFrame;
  using FlxFramesCollection = graphics::frames::FlxFramesCollection;
  using FlxGraphic = graphics::FlxGraphic;
  using FlxGraphicsShader = graphics::tile::FlxGraphicsShader;
  using Key = std::optional<std::string>;
  struct FacingFlip {
    bool x = false;
    bool y = false;
  };

  // Shown by a sprite that has no frame, or whose graphic was destroyed.
  static constexpr const char* DEFAULT_IMAGE = "flixel/images/logo/default.png";
  static bool defaultAntialiasing;

  FlxSprite();
  ~FlxSprite() override;
  // `simpleGraphic` is anything the bitmap cache accepts; null loads nothing.
  void construct(double x = 0, double y = 0, const runtime::Dynamic& simpleGraphic = {});
  void initVars() override;
  void destroy() override;
  void update(double elapsed) override;
  void draw() override;
  bool isOnScreen(FlxCamera* camera = nullptr) override;
  runtime::Ref<math::FlxRect> getRotatedBounds(runtime::Ref<math::FlxRect> rect = nullptr) override;
  double set_angle(double value) override;

  // Graphic loaders; each returns this sprite.
  virtual runtime::Ref<FlxSprite> clone();
  virtual FlxSprite* loadGraphicFromSprite(FlxSprite* sprite);
  virtual FlxSprite* loadGraphic(const runtime::Dynamic& graphic, bool animated = false, int32_t frameWidth = 0,
                                 int32_t frameHeight = 0, bool unique = false, Key key = {});
  virtual FlxSprite* loadRotatedGraphic(const runtime::Dynamic& graphic, int32_t rotations = 16,
                                        int32_t frame = -1, bool antialiasing = false, bool autoBuffer = false,
                                        Key key = {});
  FlxSprite* loadRotatedFrame(FlxFrame* frame, int32_t rotations = 16, bool antialiasing = false,
                              bool autoBuffer = false);
  virtual FlxSprite* makeGraphic(int32_t width, int32_t height, uint32_t color = 0xFFFFFFFF, bool unique = false,
                                 Key key = {});
  FlxSprite* makeScaledGraphic(double width, double height, uint32_t color = 0xFFFFFFFF, bool unique = false,
                               Key key = {});
  // The frames of a Sparrow atlas by key and library: what the game's path
  // lookup installs, so the engine needs none of its headers. Unset, the
  // asset front end serves "images/<key>.png" with "images/<key>.xml".
  using SparrowLoader =
      std::function<runtime::Ref<FlxFramesCollection>(const std::string& key, const Key& library)>;
  static SparrowLoader sparrowLoader;
  FlxSprite* loadSparrowFrames(const std::string& key, const Key& library = {});
  FlxSprite* loadFromSheet(const std::string& sheet, const std::string& animName, double frameRate = 24);
  virtual void graphicLoaded() {}

  // Size, origin and offsets.
  virtual void updateHitbox();
  virtual void resetHelpers();
  void resetFrameSize();
  void resetSizeFromFrame();
  void resetSize();
  void resetFrame();
  void centerOrigin();
  void centerOffsets(bool adjustPosition = false);
  FlxSprite* centerOnObject(FlxObject* object, util::FlxAxes axes = util::FlxAxes::XY);
  void setGraphicSize(double width = 0, double height = 0);
  void updateGraphicSize(double width, double height = 0, bool updateHitbox = true);
  void setGraphicScale(double scaleX, std::optional<double> scaleY = {}, bool updateHitbox = true);
  runtime::Ref<math::FlxRect> getGraphicBounds(runtime::Ref<math::FlxRect> rect = nullptr);
  math::FlxPoint getGraphicMidpoint(math::FlxPoint point = nullptr);
  void setFacingFlip(util::FlxDirectionFlags direction, bool flipX, bool flipY);

  virtual void updateAnimation(double elapsed);

  // Drawing.
  virtual void drawSimple(FlxCamera* camera);
  virtual void drawComplex(FlxCamera* camera);
  void drawFrameComplex(FlxFrame* frame, FlxCamera* camera);
  virtual bool isSimpleRender(FlxCamera* camera = nullptr);
  virtual bool isSimpleRenderBlit(FlxCamera* camera = nullptr);
  virtual runtime::Ref<math::FlxRect> getScreenBounds(runtime::Ref<math::FlxRect> rect = nullptr,
                                                      FlxCamera* camera = nullptr);
  bool checkFlipX() const;
  bool checkFlipY() const;
  void updateTrig();
  void checkClipRect();

  // Colour.
  virtual void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                                 double alphaMultiplier = 1, double redOffset = 0, double greenOffset = 0,
                                 double blueOffset = 0, double alphaOffset = 0);
  virtual void updateColorTransform();
  bool hasColorTransform() const;
  bool hasColorTransformRaw() const;

  // Pixels and stamping.
  virtual void stamp(FlxSprite* brush, int32_t x = 0, int32_t y = 0);
  virtual void drawFrame(bool force = false);
  virtual std::optional<std::vector<math::FlxPoint>> replaceColor(uint32_t color, uint32_t newColor,
                                                                  bool fetchPositions = false);
  virtual bool pixelsOverlapPoint(const math::FlxPoint& worldPoint, uint32_t mask = 0xFF,
                                  FlxCamera* camera = nullptr);
  virtual void calcFrame(bool runOnCpp = false);
  runtime::Ref<BitmapData> updateFramePixels();
  void checkEmptyFrame();
  // `_frame` made this sprite's own copy first when it is the shared frame.
  FlxFrame* privateFrame();
  bool ownsFrame() const { return _frame && _frame == _ownFrame; }
  // The frame pixel under the point, both frame edges counted as inside;
  // null outside.
  std::optional<uint32_t> getPixelAt(const math::FlxPoint& worldPoint, FlxCamera* camera = nullptr);
  std::optional<uint32_t> getPixelAtScreen(const math::FlxPoint& screenPoint, FlxCamera* camera = nullptr);
  math::FlxPoint transformWorldToPixels(const math::FlxPoint& worldPoint, FlxCamera* camera = nullptr,
                                        math::FlxPoint result = nullptr);
  math::FlxPoint transformScreenToPixels(const math::FlxPoint& screenPoint, FlxCamera* camera = nullptr,
                                         math::FlxPoint result = nullptr);
  math::FlxPoint transformWorldToPixelsSimple(const math::FlxPoint& worldPoint, math::FlxPoint result = nullptr);

  // Properties.
  virtual runtime::Ref<BitmapData> get_pixels() const;
  virtual runtime::Ref<BitmapData> set_pixels(runtime::Ref<BitmapData> pixels);
  // Borrows `value` (its collection or the caller keeps it alive for the
  // call); `frame` holds it after. Returns the frame now shown.
  virtual FlxFrame* set_frame(FlxFrame* value);
  // True for a class that overrides `set_frame`: it is then called for every
  // frame an animation passes, even those one update moves past; otherwise
  // only the last of them is shown.
  virtual bool seesEveryFrame() const { return false; }
  virtual util::FlxDirectionFlags set_facing(util::FlxDirectionFlags direction);
  virtual double set_alpha(double value);
  virtual uint32_t set_color(uint32_t value);
  virtual std::optional<BlendMode> set_blend(std::optional<BlendMode> value);
  virtual runtime::Ref<FlxGraphic> set_graphic(runtime::Ref<FlxGraphic> value);
  virtual runtime::Ref<math::FlxRect> set_clipRect(runtime::Ref<math::FlxRect> rect);
  virtual runtime::Ref<FlxFramesCollection> set_frames(runtime::Ref<FlxFramesCollection> frames);
  virtual bool set_flipX(bool value);
  virtual bool set_flipY(bool value);
  virtual bool set_antialiasing(bool value);
  bool set_useFramePixels(bool value);
  int32_t get_numFrames() const;
  FlxSprite* setFrames(runtime::Ref<FlxFramesCollection> frames, bool saveAnimations = true);

  // First, beside the object's moving fields: what an update that changes
  // the frame reads and writes. The flags take the room the object leaves
  // at the end of its last line.
  bool useFramePixels = true;
  bool dirty = true;
  bool _angleChanged = true;
  runtime::Ref<animation::FlxAnimationController> animation;
  runtime::Ref<FlxFrame> frame;
  runtime::Ref<FlxFramesCollection> frames;
  // The frame drawn: the collection's shared `frame` itself while nothing can
  // change it, else this sprite's own copy (`_ownFrame`). Code that changes
  // the drawn frame goes through `privateFrame`.
  runtime::Ref<FlxFrame> _frame;
  runtime::Ref<FlxGraphic> _frameGraphic;
  runtime::Ref<math::FlxRect> clipRect;
  math::FlxPoint _halfSize;
  int32_t frameWidth = 0;
  int32_t frameHeight = 0;
  // The animation the controller played at the last update, held so that
  // the next one can start reading it while the controller, which says
  // whether it still plays, is on its way from memory. Only ever a guess:
  // each update compares it with the controller's before using it.
  runtime::Ref<animation::FlxAnimation> _lastCurAnim;
  platform::geom::Rectangle _flashRect;
  runtime::Ref<BitmapData> framePixels;
  bool antialiasing = false;
  runtime::Ref<FlxGraphic> graphic;
  double bakedRotationAngle = 0;
  double alpha = 1;
  util::FlxDirectionFlags facing = util::FlxDirectionFlags::RIGHT;
  bool flipX = false;
  bool flipY = false;
  math::FlxPoint origin;
  math::FlxPoint offset;
  math::FlxPoint scale;
  std::optional<BlendMode> blend;
  uint32_t color = 0xFFFFFFFF;
  ColorTransform colorTransform;
  bool useColorTransform = false;
  runtime::Ref<math::FlxRect> _lastClipRect;
  runtime::Ref<FlxGraphicsShader> shader;
  // The sprite's own copy, kept once made so that later copies reuse it;
  // `destroy` destroys it and never the shared frame.
  runtime::Ref<FlxFrame> _ownFrame;
  int32_t _facingHorizontalMult = 1;
  int32_t _facingVerticalMult = 1;
  platform::geom::Point _flashPoint;
  platform::geom::Point _flashPointZero;
  platform::geom::Rectangle _flashRect2;
  runtime::Ref<math::FlxMatrix> _matrix;
  math::FlxPoint _scaledOrigin;
  double _sinAngle = 0;
  double _cosAngle = 1;
  std::map<int32_t, FacingFlip> _facingFlip;

 private:
  // Starts the read of the current frame list's entry ahead of its use.
  void askForFrameList() const;
  // `resetFrameSize`, inline in the frame setter.
  void resetFrameSizeNow();
  // Loads the default image, keeping the hitbox size when asked.
  void loadDefaultImage();
  bool pixelPerfectFor(FlxCamera* camera) const;
};

}  // namespace flixel
