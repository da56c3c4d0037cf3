/*
 * Keeps two kinds of state behind one sprite: the numbers that decide how much is filled, and the
 * images for the empty and filled looks. The create methods make those looks from solid colours,
 * gradients or images, as a pair or one side at a time, and return a bar pointer so that calls can
 * be chained. The update methods likewise come for both sides together or for one. Frame
 * references serve tile mode's clipped drawing, while bitmaps with their rectangles and points
 * serve blit mode's copying.
 */
#pragma once
// A progress bar: a value between a minimum and a maximum shown as a filled
// part over an empty bar, in one of eight fill directions, optionally
// following a parent's property by name. In tile mode the filled part is a
// clipped frame drawn over the sprite; in blit mode both parts are copied
// into the sprite's own bitmap. Coloured and gradient looks are cached by
// size and colours, so equal bars share their images.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/ui/FlxBarFillDirection.h"
#include "runtime/Function.h"

namespace flixel::graphics::frames {
class FlxImageFrame;
}

namespace flixel::ui {

class FlxBar : public FlxSprite {
  RUNTIME_OBJECT(FlxBar)
 public:
  using Direction = FlxBarFillDirection::Tag;
  using Callback = runtime::Ref<runtime::Function>;

  // FlxImageFrame is only forward declared here, so the constructor and destructor are declared
  // without bodies; code that releases the Ref members can then be compiled where that type is
  // complete.
  FlxBar();
  ~FlxBar() override;
  void construct(double x = 0, double y = 0, const runtime::Dynamic& direction = {}, int32_t width = 100,
                 int32_t height = 10, const runtime::Dynamic& parent = {}, const std::string& variable = "",
                 double min = 0, double max = 100, bool showBorder = false);
  void destroy() override;
  void update(double elapsed) override;
  void draw() override;
  std::string toString() const override;
  runtime::Ref<BitmapData> set_pixels(runtime::Ref<BitmapData> pixels) override;

  void trackParent(int32_t offsetX, int32_t offsetY);
  // The property is named by a string and looked up at run time, so renaming it in the parent's
  // class breaks the link without a compile error.
  void setParent(const runtime::Dynamic& parent, const std::string& variable, bool track = false,
                 int32_t offsetX = 0, int32_t offsetY = 0);
  void stopTrackingParent(int32_t posX, int32_t posY);
  void updateValueFromParent();
  void setCallbacks(Callback onEmpty, Callback onFilled, bool killOnEmpty = false);
  void setRange(double min, double max);

  // Colours carry alpha in the top byte: the default border 0xFFFFFFFF is opaque white, and a
  // value written without that byte, such as 0x00FF00, has zero alpha.
  FlxBar* createFilledBar(uint32_t empty, uint32_t fill, bool showBorder = false, uint32_t border = 0xFFFFFFFF,
                          int32_t borderSize = 1);
  FlxBar* createColoredEmptyBar(uint32_t empty, bool showBorder = false, uint32_t border = 0xFFFFFFFF,
                                int32_t borderSize = 1);
  FlxBar* createColoredFilledBar(uint32_t fill, bool showBorder = false, uint32_t border = 0xFFFFFFFF,
                                 int32_t borderSize = 1);
  FlxBar* createGradientBar(const std::vector<uint32_t>& empty, const std::vector<uint32_t>& fill,
                            int32_t chunkSize = 1, int32_t rotation = 180, bool showBorder = false,
                            uint32_t border = 0xFFFFFFFF, int32_t borderSize = 1);
  FlxBar* createGradientEmptyBar(const std::vector<uint32_t>& empty, int32_t chunkSize = 1, int32_t rotation = 180,
                                 bool showBorder = false, uint32_t border = 0xFFFFFFFF, int32_t borderSize = 1);
  FlxBar* createGradientFilledBar(const std::vector<uint32_t>& fill, int32_t chunkSize = 1, int32_t rotation = 180,
                                  bool showBorder = false, uint32_t border = 0xFFFFFFFF, int32_t borderSize = 1);
  FlxBar* createImageBar(const runtime::Dynamic& empty = {}, const runtime::Dynamic& fill = {},
                         uint32_t emptyBackground = 0xFF000000, uint32_t fillBackground = 0xFF00FF00);
  FlxBar* createImageEmptyBar(const runtime::Dynamic& empty = {}, uint32_t background = 0xFF000000);
  FlxBar* createImageFilledBar(const runtime::Dynamic& fill = {}, uint32_t background = 0xFF00FF00);

  void updateBar();
  void updateEmptyBar();
  void updateFilledBar();

  double set_value(double value);
  // Whole percents only, although set_percent takes a double: a bar set to 33.5 cannot report that
  // number back, so keep value itself where fractions matter.
  int32_t get_percent() const;
  double set_percent(double value);
  int32_t set_numDivisions(int32_t value);
  Direction set_fillDirection(Direction value);
  runtime::Ref<graphics::frames::FlxImageFrame> get_frontFrames() const;
  runtime::Ref<graphics::frames::FlxImageFrame> set_frontFrames(runtime::Ref<graphics::frames::FlxImageFrame> value);
  runtime::Ref<graphics::frames::FlxImageFrame> get_backFrames() const;
  runtime::Ref<graphics::frames::FlxImageFrame> set_backFrames(runtime::Ref<graphics::frames::FlxImageFrame> value);

  bool fixedPosition = true;
  double pxPerPercent = 0;
  math::FlxPoint positionOffset;
  bool killOnEmpty = false;
  // A direct write to this public field bypasses set_value and whatever it does beyond storing the
  // number.
  double value = 0;
  double min = 0;
  double max = 100;
  // The default matches max minus min, 100 - 0. Writing min or max directly leaves this number as
  // it was, so the three have to be kept in step.
  double range = 100;
  double pct = 1;
  int32_t numDivisions = 100;
  Callback emptyCallback;
  Callback filledCallback;
  runtime::Dynamic parent;
  std::string parentVariable;
  int32_t barWidth = 100;
  int32_t barHeight = 10;
  runtime::Ref<graphics::frames::FlxImageFrame> frontFrames;
  Direction fillDirection = FlxBarFillDirection::LEFT_TO_RIGHT;
  // Must agree with FlxBarFillDirection::horizontal(fillDirection); the two defaults do, since
  // LEFT_TO_RIGHT is horizontal. Writing fillDirection directly would leave this flag behind.
  bool _fillHorizontal = true;
  runtime::Ref<FlxFrame> _frontFrame;
  runtime::Ref<math::FlxRect> _filledFlxRect;
  runtime::Ref<BitmapData> _emptyBar;
  runtime::Ref<BitmapData> _filledBar;
  platform::geom::Rectangle _emptyBarRect;
  platform::geom::Point _zeroOffset;
  platform::geom::Rectangle _filledBarRect;
  platform::geom::Point _filledBarPoint;
  int32_t _maxPercent = 100;

 private:
  // The parent's property, or nothing when it cannot be read (logged once).
  std::optional<runtime::Dynamic> readParent();
  // A cached look under `key`, made by `paint` when missing (tile mode).
  runtime::Ref<graphics::frames::FlxImageFrame> cachedLook(const std::string& key,
                                                          const std::function<runtime::Ref<BitmapData>()>& paint);
  // No size is passed to either bitmap maker, so it has to come from the bar itself; being const,
  // they hand back a bitmap and leave installing it to the caller.
  runtime::Ref<BitmapData> solidBitmap(uint32_t color, bool showBorder, uint32_t border, int32_t borderSize) const;
  runtime::Ref<BitmapData> gradientBitmap(const std::vector<uint32_t>& colors, int32_t chunkSize, int32_t rotation,
                                          bool showBorder, uint32_t border, int32_t borderSize) const;
  void setEmptyBitmap(runtime::Ref<BitmapData> bitmap);
  void setFilledBitmap(runtime::Ref<BitmapData> bitmap);
  // Blit mode writes into the sprite's bitmap, so that bitmap must not be one that another sprite
  // shows too.
  void ensureOwnGraphic();
  void drawFilledPart(FlxCamera* camera);

  // Kept per bar, so two bars with the same unreadable property each log it once.
  bool _parentWarned = false;
};

}  // namespace flixel::ui
