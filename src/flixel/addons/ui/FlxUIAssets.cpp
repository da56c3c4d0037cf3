/*
 * Paints bordered boxes and three-frame button sheets and hands them out through the bitmap cache.
 * A request looks its key up first and paints only on a miss, so the key must name everything that
 * affects the pixels.
 */
#include "flixel/addons/ui/FlxUIAssets.h"

#include <algorithm>
#include <cstdio>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

namespace flixel::addons::ui {

using platform::display::BitmapData;
using platform::geom::Rectangle;
using runtime::Ref;

namespace {

// The colours count in the order given: a 16x16 box of 0xFFFFFFFF with edge 0xFF5A5A5A gets
// "flixel-ui/box/16x16/FFFFFFFF/FF5A5A5A".
std::string keyOf(const char* kind, int32_t w, int32_t h, std::initializer_list<uint32_t> colours) {
  std::string key = std::string("flixel-ui/") + kind + "/" + std::to_string(w) + "x" + std::to_string(h);
  // A slash, eight hex digits and the terminator fill the ten bytes exactly.
  char hex[10];
  for (uint32_t c : colours) {
    std::snprintf(hex, sizeof hex, "/%08X", c);
    key += hex;
  }
  return key;
}

void paintBox(BitmapData& bitmap, int32_t top, int32_t w, int32_t h, uint32_t fill, uint32_t edge) {
  bitmap.fillRect(Rectangle(0, top, w, h), edge);
  // The fill goes over the edge colour, one pixel in from each side. A box 2 pixels or less in
  // either direction has no inside and stays all edge.
  if (w > 2 && h > 2) bitmap.fillRect(Rectangle(1, top + 1, w - 2, h - 2), fill);
}

Ref<graphics::FlxGraphic> cached(const std::string& key, int32_t w, int32_t h,
                                 const std::function<void(BitmapData&)>& paint) {
  if (Ref<graphics::FlxGraphic> found = FlxG::bitmap->get(key)) return found;
  auto bitmap = runtime::make<BitmapData>(w, h, true, 0u);
  paint(*bitmap);
  Ref<graphics::FlxGraphic> graphic = FlxG::bitmap->add(runtime::Dynamic(bitmap), false, key);
  // Shared by every widget of this size: kept while widgets come and go.
  graphic->persist = true;
  return graphic;
}

}  // namespace

Ref<graphics::FlxGraphic> FlxUIAssets::box(int32_t w, int32_t h, uint32_t fill, uint32_t edge) {
  // Clamped before the key is made, so sizes of 0 and below share the entry of size 1.
  w = std::max(w, 1);
  h = std::max(h, 1);
  return cached(keyOf("box", w, h, {fill, edge}), w, h,
                [&](BitmapData& b) { paintBox(b, 0, w, h, fill, edge); });
}

Ref<graphics::FlxGraphic> FlxUIAssets::buttonSheet(int32_t w, int32_t h, uint32_t normal, uint32_t hover,
                                                   uint32_t down, uint32_t edge) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // The key holds the height of one frame, the bitmap that of three: for h = 20 the frames start
  // at rows 0, 20 and 40.
  return cached(keyOf("button", w, h, {normal, hover, down, edge}), w, h * 3, [&](BitmapData& b) {
    paintBox(b, 0, w, h, normal, edge);
    paintBox(b, h, w, h, hover, edge);
    paintBox(b, 2 * h, w, h, down, edge);
  });
}

void FlxUIAssets::skinButton(FlxSprite& button, int32_t w, int32_t h, uint32_t normal, uint32_t hover,
                             uint32_t down, uint32_t edge) {
  // The frame size is clamped as in `buttonSheet`, so the frames cut match those painted.
  button.loadGraphic(runtime::Dynamic(buttonSheet(w, h, normal, hover, down, edge)), true, std::max(w, 1),
                     std::max(h, 1));
}

}  // namespace flixel::addons::ui
