#pragma once
// Shared set-up of the display add-on tests: the sprite tests' empty cache
// and tile render mode, a switch into the blitting renderer for one scope,
// the quads a camera was given, and an offscreen GL canvas for golden
// scenes.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/animation/SpriteFixture.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/FlxDrawQuadsItem.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"

namespace addontest {

using flixel::FlxCamera;
using flixel::FlxG;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// The blitting renderer for as long as it lives.
struct BlitMode {
  BlitMode() : blit(FlxG::renderBlit), tile(FlxG::renderTile) {
    FlxG::renderBlit = true;
    FlxG::renderTile = false;
  }
  ~BlitMode() {
    FlxG::renderBlit = blit;
    FlxG::renderTile = tile;
  }
  bool blit, tile;
};

// One drawn quad: its matrix (a, b, c, d, tx, ty) and frame rectangle.
struct Quad {
  std::array<double, 6> m;
  std::array<double, 4> rect;
};

// Every quad of every batch on the camera's stack, in order.
inline std::vector<Quad> quadsOf(const FlxCamera& camera) {
  std::vector<Quad> out;
  for (auto* item = camera.drawStackHead(); item; item = item->next) {
    auto* batch = dynamic_cast<flixel::graphics::tile::FlxDrawQuadsItem*>(item);
    if (!batch) continue;
    for (size_t q = 0; q < batch->quadCount(); ++q) {
      Quad quad{};
      for (size_t i = 0; i < 6; ++i) quad.m[i] = batch->transforms[q * 6 + i];
      for (size_t i = 0; i < 4; ++i) quad.rect[i] = batch->rects[q * 4 + i];
      out.push_back(quad);
    }
  }
  return out;
}

inline size_t batchesOf(const FlxCamera& camera) {
  size_t n = 0;
  for (auto* item = camera.drawStackHead(); item; item = item->next) ++n;
  return n;
}

// The engine drawing into a fresh offscreen target of `w` x `h`.
struct GlCanvas {
  GlCanvas(platform::gl::GLDevice& device, int w, int h) : device(device) {
    if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
    flixel::graphics::FlxGraphic::setDevice(&device);
    flixel::graphics::tile::TileCanvas::setDevice(&device);
    target = device.createRenderTarget(w, h);
    device.setTarget(target.get());
    device.clear(0);
  }
  ~GlCanvas() {
    device.setTarget(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    flixel::graphics::FlxGraphic::setDevice(nullptr);
  }
  // Renders the camera's batches and reads the target back.
  platform::image::Image present(FlxCamera& camera) {
    camera.render();
    camera.presentCanvas();
    auto image = device.readPixels();
    camera.clearDrawStack();
    return image;
  }
  platform::gl::GLDevice& device;
  std::shared_ptr<platform::gl::RenderTarget> target;
};

class AddonTest : public spritetest::SpriteTest {
 protected:
  // A bitmap of `w` x `h` whose left half is `left` and right half `right`,
  // so placement and flips can be told apart.
  static Ref<platform::display::BitmapData> halves(int w, int h, uint32_t left = 0xFFE04040,
                                                   uint32_t right = 0xFF4060E0) {
    auto bitmap = make<platform::display::BitmapData>(w, h, true, left);
    bitmap->fillRect({double(w / 2), 0, double(w - w / 2), double(h)}, right);
    return bitmap;
  }
};

}  // namespace addontest
