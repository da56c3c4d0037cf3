/*
 * Builds the loading screen as layers inside one sprite and animates them from the percentage
 * alone. create adds the layers from back to front, so the order of the addChild calls is the
 * drawing order. update changes the bar, the text and the alphas, and destroy detaches the sprite
 * and drops the references, after which update does nothing.
 */
#include "flixel/system/FlxPreloader.h"

#include <cmath>
#include <random>

#include "flixel/FlxG.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/FlxVersion.h"
#include "flixel/system/_FlxPreloader/GraphicLogoCorners.h"
#include "flixel/system/_FlxPreloader/GraphicLogoLight.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "runtime/Bind.h"

namespace flixel::system {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::BlendMode;
using platform::display::Sprite;
using runtime::Ref;

std::function<double()> FlxPreloader::random = [] {
  // Seeded once, on the first call, and shared by the later ones.
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_real_distribution<double>(0, 1)(engine);
};

void FlxPreloader::construct(double minDisplayTime_) { FlxBasePreloader::construct(minDisplayTime_); }

void FlxPreloader::create() {
  _buffer = runtime::make<Sprite>();
  _buffer->scaleX = _buffer->scaleY = 2;
  addChild(_buffer.get());
  platform::display::Stage* s = stage();
  // Sizes are in buffer units: a 640 by 480 stage gives 320 by 240. Without a stage both are 0,
  // and the bitmaps below still get at least one pixel a side.
  _width = int32_t((s ? s->stageWidth : 0) / _buffer->scaleX);
  _height = int32_t((s ? s->stageHeight : 0) / _buffer->scaleY);
  int w = std::max(_width, 1), h = std::max(_height, 1);

  _buffer->addChild(runtime::make<Bitmap>(runtime::make<BitmapData>(w, h, false, 0x00345Eu)).get());

  Ref<Bitmap> glow = createBitmap(runtime::make<_FlxPreloader::GraphicLogoLight>(0, 0), [this](Bitmap& b) {
    // Height comes first because the width is read back from it to make a square. At 320 by 240
    // the glow is 240 wide and starts at x = 40.
    b.set_height(_height);
    b.set_width(b.get_height());
    b.x = (_width - b.get_width()) * 0.5;
  });
  glow->smoothing = true;
  _buffer->addChild(glow.get());

  // One pixel wide, so that scaleX is directly the bar's length.
  _bmpBar = runtime::make<Bitmap>(runtime::make<BitmapData>(1, 7, false, 0x5F6AFFu));
  _bmpBar->x = 4;
  _bmpBar->y = _height - 11;
  _buffer->addChild(_bmpBar.get());

  _text = runtime::make<platform::text::TextField>();
  _text->defaultTextFormat.font = FlxAssets::FONT_DEFAULT;
  _text->defaultTextFormat.size = 8;
  _text->defaultTextFormat.color = 0x5F6AFFu;
  _text->embedFonts = true;
  _text->selectable = false;
  _text->multiline = false;
  _text->x = 2;
  _text->y = _bmpBar->y - 11;
  _text->set_width(200);
  _buffer->addChild(_text.get());

  auto placeLogo = [this](Sprite& logo) {
    // The scale is set before the size is read for centring, and the logo must be drawn before
    // this runs. A height of 240 gives 240 * 0.125 * 0.04 = 1.2.
    logo.scaleX = logo.scaleY = _height * 0.125 * 0.04;
    logo.x = (_width - logo.get_width()) * 0.5;
    logo.y = (_height - logo.get_height()) * 0.5;
  };
  _logo = runtime::make<Sprite>();
  FlxAssets::drawLogo(_logo->graphics());
  placeLogo(*_logo);
  _buffer->addChild(_logo.get());

  _logoGlow = runtime::make<Sprite>();
  FlxAssets::drawLogo(_logoGlow->graphics());
  _logoGlow->blendMode = BlendMode::SCREEN;
  placeLogo(*_logoGlow);
  _buffer->addChild(_logoGlow.get());

  Ref<Bitmap> corners =
      createBitmap(runtime::make<_FlxPreloader::GraphicLogoCorners>(0, 0), [this](Bitmap& b) {
        b.set_width(_width);
        b.set_height(_height);
      });
  corners->smoothing = true;
  _buffer->addChild(corners.get());

  Ref<BitmapData> lines = runtime::make<BitmapData>(w, h, false, 0xFFFFFFu);
  for (int y = 0; y < _height; y += 2)
    for (int x = 0; x < _width; ++x) lines->setPixel(x, y, 0x000000);
  auto scanlines = runtime::make<Bitmap>(lines);
  scanlines->blendMode = BlendMode::OVERLAY;
  scanlines->alpha = 0.25;
  _buffer->addChild(scanlines.get());

  FlxBasePreloader::create();
}

void FlxPreloader::update(double percent) {
  if (!_buffer) return;
  // At width 320 and half way, (320 - 8) * 0.5 = 156; a full bar leaves 4 units on either side.
  _bmpBar->scaleX = (_width - 8) * percent;
  std::string version = FlxG::VERSION ? FlxG::VERSION->toString() : std::string();
  _text->set_text(version + " " + std::to_string(int64_t(std::trunc(percent * 100))) + "%");
  // Values from 0.7 to 0.8 match no branch, so the alphas of the previous frame stay.
  if (percent < 0.1) {
    _logoGlow->alpha = 0;
    _logo->alpha = 0;
  } else if (percent < 0.15) {
    _logoGlow->alpha = random();
    _logo->alpha = 0;
  } else if (percent < 0.2) {
    _logoGlow->alpha = 0;
    _logo->alpha = 0;
  } else if (percent < 0.25) {
    _logoGlow->alpha = 0;
    _logo->alpha = random();
  } else if (percent < 0.7) {
    _logoGlow->alpha = (percent - 0.45) / 0.45;
    _logo->alpha = 1;
  } else if (percent > 0.8 && percent < 0.9) {
    // The plain logo is hidden and the glow fades alone: 0.85 gives an alpha of 0.5.
    _logoGlow->alpha = 1 - (percent - 0.8) / 0.1;
    _logo->alpha = 0;
  } else if (percent > 0.9) {
    // Fades the parent, and so all layers together: 0.95 gives 0.5 and 1 gives 0.
    _buffer->alpha = 1 - (percent - 0.9) / 0.1;
  }
}

void FlxPreloader::destroy() {
  if (_buffer) removeChild(_buffer.get());
  _buffer = nullptr;
  _bmpBar = nullptr;
  _text = nullptr;
  _logo = nullptr;
  _logoGlow = nullptr;
  FlxBasePreloader::destroy();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxPreloader>("flixel.system.FlxPreloader", "flixel.system.FlxBasePreloader")
      .constructor<double>({0.0});
}

}  // namespace flixel::system
