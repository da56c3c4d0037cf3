#pragma once
// The kit's look: plain bordered boxes drawn once per size and colour and
// kept in the bitmap cache, so widgets of one size share one texture.

#include <cstdint>
#include <string>

#include "flixel/graphics/FlxGraphic.h"

namespace flixel {
class FlxSprite;
}

namespace flixel::addons::ui {

class FlxUIAssets {
 public:
  // Colours of the look.
  static constexpr uint32_t FACE = 0xFFF2F2F2;
  static constexpr uint32_t FACE_HOVER = 0xFFFFFFFF;
  static constexpr uint32_t FACE_DOWN = 0xFFC9C9C9;
  static constexpr uint32_t EDGE = 0xFF5A5A5A;
  // Text on a face, a field or a list.
  static constexpr uint32_t TEXT = 0xFF1E1E1E;
  static constexpr uint32_t TAB_IDLE = 0xFFB9B9B9;
  // Panels are dark: the editors put plain white text sprites on them as
  // labels, and a tinted panel stays dark enough for them.
  static constexpr uint32_t PANEL = 0xFF44474E;
  // Text standing on a panel: check box and slider captions, the open tab.
  static constexpr uint32_t LABEL = 0xFFFFFFFF;
  static constexpr uint32_t LIST = 0xFFFFFFFF;
  static constexpr uint32_t LIST_HOVER = 0xFFD6E6FF;

  // A w x h box of `fill` inside a one-pixel `edge`.
  static runtime::Ref<graphics::FlxGraphic> box(int32_t w, int32_t h, uint32_t fill, uint32_t edge = EDGE);
  // Three w x h frames stacked (normal, highlight, pressed) for a button.
  static runtime::Ref<graphics::FlxGraphic> buttonSheet(int32_t w, int32_t h, uint32_t normal = FACE,
                                                        uint32_t hover = FACE_HOVER, uint32_t down = FACE_DOWN,
                                                        uint32_t edge = EDGE);
  // Gives a button sprite the sheet and a hit box of w x h.
  static void skinButton(FlxSprite& button, int32_t w, int32_t h, uint32_t normal = FACE,
                         uint32_t hover = FACE_HOVER, uint32_t down = FACE_DOWN, uint32_t edge = EDGE);
};

}  // namespace flixel::addons::ui
