/*
 * Assembles the face of a drop-down from a background, a text and a button at the right end. A
 * part passed in is used as it is, and a missing one is built to fit the background in use, so
 * `width_` counts only when no background is given. The background is added first so that the
 * other two draw over it.
 */
#include "flixel/addons/ui/FlxUIDropDownHeader.h"

#include "flixel/addons/ui/FlxUIAssets.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::ui {

using runtime::Ref;

namespace {

// A small downward triangle, the button's label.
Ref<FlxSprite> arrow() {
  auto sprite = runtime::make<FlxSprite>();
  sprite->makeGraphic(7, 4, 0, false, std::string("flixel-ui/arrow"));
  auto bitmap = sprite->get_pixels();
  // Each row loses a pixel on both sides: 7, 5, 3, then 1 wide.
  for (int row = 0; row < 4; ++row)
    bitmap->fillRect(platform::geom::Rectangle(row, row, 7 - 2 * row, 1), FlxUIAssets::TEXT);
  sprite->graphic->persist = true;
  return sprite;
}

}  // namespace

void FlxUIDropDownHeader::construct(int32_t width_, Ref<FlxSprite> background_, Ref<text::FlxText> text_,
                                    Ref<flixel::ui::FlxButton> button_) {
  FlxTypedSpriteGroup::construct();
  background = background_;
  if (!background) {
    background = runtime::make<FlxSprite>();
    background->loadGraphic(runtime::Dynamic(FlxUIAssets::box(width_, HEIGHT, FlxUIAssets::LIST)));
  }
  const int32_t w = int32_t(background->get_width()), h = int32_t(background->get_height());
  text = text_;
  if (!text) {
    // Ends just short of the button: for a 120x20 background the text starts at 3 and is 96 wide,
    // so it stops at 99, and the button begins at 100.
    text = runtime::make<text::FlxText>(3, (h - 12) / 2.0, w - h - 4, std::string());
    text->setFormat(std::nullopt, 8, FlxUIAssets::TEXT);
    text->set_wordWrap(false);
  }
  button = button_;
  if (!button) {
    button = runtime::make<flixel::ui::FlxButton>(w - h, 0);
    FlxUIAssets::skinButton(*button, h, h);
    button->set_label(arrow());
    // Centres the 7x4 arrow on the square button, one pixel low, in each button state: h = 20
    // gives (6.5, 9).
    for (math::FlxPoint& offset : button->labelOffsets) offset->set((h - 7) / 2.0, (h - 4) / 2.0 + 1);
  }
  add(background.get());
  add(text.get());
  add(button.get());
}

RUNTIME_REGISTER() {
  using T = FlxUIDropDownHeader;
  const runtime::Dynamic none;
  runtime::ClassBuilder<T>("flixel.addons.ui.FlxUIDropDownHeader", "flixel.group.FlxTypedSpriteGroup")
      .constructor<int32_t, Ref<FlxSprite>, Ref<text::FlxText>, Ref<flixel::ui::FlxButton>>(
          {runtime::Dynamic(120), none, none, none})
      .field("background", &T::background)
      .field("text", &T::text)
      .field("button", &T::button);
}

}  // namespace flixel::addons::ui
