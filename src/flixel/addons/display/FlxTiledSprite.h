#pragma once
// A rectangle of a given size filled with its graphic repeated along X
// and/or Y, with a scroll offset into the pattern. In tile mode it is one
// quad whose texture coordinates run past 0..1 and wrap; when blitting it
// paints the pattern into an inner render sprite. Every setter that changes
// what is shown marks the drawing data stale; the next draw rebuilds it.

#include "flixel/FlxStrip.h"

namespace flixel::addons::display {

class FlxTiledSprite : public FlxStrip {
  RUNTIME_OBJECT(FlxTiledSprite)
 public:
  FlxTiledSprite();
  ~FlxTiledSprite() override;
  void construct(const runtime::Dynamic& graphic, double width, double height, bool repeatX = true,
                 bool repeatY = true);
  void destroy() override;
  void draw() override;
  // A size of 0 or less is ignored.
  double set_width(double value) override;
  double set_height(double value) override;
  // Only the graphic is taken; animation and frame-size arguments are not.
  FlxSprite* loadGraphic(const runtime::Dynamic& graphic, bool animated = false, int32_t frameWidth = 0,
                         int32_t frameHeight = 0, bool unique = false, Key key = {}) override;
  FlxTiledSprite* loadFrame(FlxFrame* frame);
  runtime::Ref<FlxGraphic> set_graphic(runtime::Ref<FlxGraphic> value) override;
  runtime::Ref<math::FlxRect> set_clipRect(runtime::Ref<math::FlxRect> rect) override;

  double set_scrollX(double value);
  double set_scrollY(double value);
  bool set_repeatX(bool value);
  bool set_repeatY(bool value);

  void regenGraphic();
  void updateVerticesData();
  void updateRenderSprite();
  // Left, top, right and bottom of the visible region in local pixels, in
  // the rectangle's x, y, width and height.
  runtime::Ref<math::FlxRect> getDrawRect(runtime::Ref<math::FlxRect> result = nullptr);

  double scrollX = 0;
  double scrollY = 0;
  bool repeatX = true;
  bool repeatY = true;
  runtime::Ref<FlxSprite> renderSprite;
  bool regen = true;
  bool graphicVisible = true;
};

}  // namespace flixel::addons::display
