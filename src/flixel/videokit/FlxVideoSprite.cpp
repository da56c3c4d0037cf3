/*
 * Joins a video object to a sprite. Once the video reports its format, one black picture of the
 * video's size is made and shared: the video draws into it and the sprite shows it. The game's
 * volume is copied to the video at construction, before playing and on each update. After destroy
 * there is no video, so play returns false and the volume step is skipped.
 */
#include "flixel/videokit/FlxVideoSprite.h"

#include <vector>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/Texture.h"
#include "runtime/Bind.h"

namespace flixel::videokit {

using graphics::FlxGraphic;
using platform::display::BitmapData;
using runtime::Dynamic;

void FlxVideoSprite::construct(double x_, double y_) {
  FlxSprite::construct(x_, y_);
  // Nothing to show before the video's first picture.
  makeGraphic(1, 1, 0x00000000, true);
  bitmap = runtime::make<platform::video::Video>();
  bitmap->onDisk = &system::frontEnds::AssetFrontEnd::onDisk;
  // The sprite owns the video and the video owns this listener, so a strong reference here would
  // form a cycle that keeps both alive.
  bitmap->onFormatSetup.add([self = runtime::WeakRef<FlxVideoSprite>(this)] {
    if (runtime::Ref<FlxVideoSprite> sprite = self.lock()) sprite->sizeToVideo();
  });
  followGameVolume();
}

void FlxVideoSprite::sizeToVideo() {
  const int w = bitmap->width(), h = bitmap->height();
  // A size below 1 keeps the present graphic and stops a negative number from becoming a huge
  // pixel count below.
  if (w < 1 || h < 1) return;
  runtime::Ref<BitmapData> pixels;
  if (platform::gl::GLDevice* device = FlxGraphic::device()) {
    std::shared_ptr<platform::gl::Texture> texture = device->createTexture();
    const std::vector<uint32_t> black(size_t(w) * size_t(h), 0xFF000000);
    texture->upload(black.data(), w, h);
    // The sprite's picture is made from the texture before the next line moves the texture away to
    // the video.
    pixels = BitmapData::fromTexture(texture, false);
    bitmap->setTexture(std::move(texture));
  } else {
    // Without a GL device the video and the sprite share a bitmap in memory instead.
    pixels = runtime::make<BitmapData>(w, h, false, 0xFF000000);
    bitmap->setBitmap(pixels);
  }
  loadGraphic(Dynamic(FlxGraphic::fromBitmapData(pixels, false, {}, false)));
}

void FlxVideoSprite::followGameVolume() {
  if (bitmap && FlxG::sound) bitmap->setVolume(FlxG::sound->muted ? 0 : FlxG::sound->get_volume());
}

void FlxVideoSprite::update(double elapsed) {
  followGameVolume();
  FlxSprite::update(elapsed);
}

bool FlxVideoSprite::play() {
  if (!bitmap) return false;
  followGameVolume();
  return bitmap->play();
}

void FlxVideoSprite::destroy() {
  if (bitmap) {
    // Scripts can hold the video through the bitmap field, so dropping this reference alone might
    // not end it.
    bitmap->dispose();
    bitmap = nullptr;
  }
  FlxSprite::destroy();
}

RUNTIME_REGISTER() {
  using S = FlxVideoSprite;
  runtime::ClassBuilder<S>("flixel.videokit.FlxVideoSprite", "flixel.FlxSprite")
      .constructor<double, double>({Dynamic(0), Dynamic(0)})
      .field("bitmap", &S::bitmap)
      .method("play", &S::play)
      .method("destroy", &S::destroy);
}

}  // namespace flixel::videokit
