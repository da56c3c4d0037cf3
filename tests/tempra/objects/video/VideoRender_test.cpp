// A playing clip on screen: drawn offscreen through a camera and compared
// with a golden image, and seen on a real window under Xvfb, where a
// screenshot of the X display shows the clip's colours at the sprite's
// place.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "VideoSpriteFixture.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "platform/image/PngCodec.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

#ifdef ZINDLE_HAVE_XTEST
#include "support/WindowSearch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace {

using runtime::Dynamic;
using Sprite = tempra::objects::video::TempraVideoSprite;
using video_test::VideoSpriteTest;

// The clip scaled up twice at (16, 8) in a 160 x 112 view.
TEST_F(VideoSpriteTest, GoldenOffscreenFrame) {
  ZINDLE_REQUIRE_GL(device);
  testsupport::Clip clip;
  clip.frames = 20;  // long enough to be caught while it plays
  writeClip("assets/videos/clip.mp4", clip);
  // The scale mode is global. At 1:1, one unit of the camera is one pixel of the target, which the
  // comparison with a stored image relies on.
  if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
  flixel::graphics::FlxGraphic::setDevice(device);
  flixel::graphics::tile::TileCanvas::setDevice(device);
  {
    // The inner block ends the life of the sprite, the target and the camera before the devices
    // are unset below.
    auto sprite = runtime::make<Sprite>(16, 8, false);
    sprite->preload(Dynamic("clip"));
    sprite->playVideo();
    // Without a shown picture there would be nothing to draw, and updateHitbox would not yet have
    // the size of the video.
    ASSERT_TRUE(framesUntil([&] { return sprite->bitmap->counts().shown > 0; }));
    // The 64 x 48 clip becomes 128 x 96 and reaches from (16, 8) to (144, 104), which leaves a
    // border of background in the 160 x 112 view. updateHitbox has to follow the scaling, or the
    // picture would grow around its centre instead of starting at the sprite's position.
    sprite->scale->set(2, 2);
    sprite->updateHitbox();
    sprite->pixelPerfectPosition = false;
    sprite->set_antialiasing(false);

    auto target = device->createRenderTarget(160, 112);
    device->setTarget(target.get());
    device->clear(0);
    auto camera = runtime::make<flixel::FlxCamera>(0, 0, 160, 112, 1);
    camera->bgColor = 0xFF202020;
    // fill takes the colour and its alpha apart, so the mask cuts 0xFF202020 down to 0x202020 and
    // the opacity is passed as 1.
    camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
    sprite->set_camera(camera.get());
    // The order matters: draw queues the sprite on the camera, render draws the queue, and
    // presentCanvas brings the result to the target that is read back.
    sprite->draw();
    camera->render();
    camera->presentCanvas();
    EXPECT_TRUE(testsupport::matchesGolden(device->readPixels(), "tempra-objects/video-frame"));
    // The queue is emptied before the sprite goes, so that no queued item refers to its graphic
    // any longer.
    camera->clearDrawStack();
    device->setTarget(nullptr);
    sprite->destroy();
  }
  flixel::graphics::tile::TileCanvas::setDevice(nullptr);
  flixel::graphics::FlxGraphic::setDevice(nullptr);
}

#ifdef ZINDLE_HAVE_XTEST

// Runs the game in a real window and looks at it through a second connection to the X server.
// Where the display, libvlc or the window cannot be had, the test is skipped. TearDown runs after
// a skip too, so it has to cope with `game_` and `dpy_` still being null.
class VideoOnScreen : public game_test::ContentRootTest {
 protected:
  void SetUp() override {
    ContentRootTest::SetUp();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    // The last argument 0 leaves a value that is already set in the environment as it is.
    setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0);
    if (!Sprite::init()) GTEST_SKIP() << "libvlc cannot start here";
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) GTEST_SKIP() << "cannot connect to the X display";
    testsupport::GlTestContext::release();
    platform::app::WindowConfig config;
    // The process id sets this window's title apart from those of other test programs on the same
    // display.
    config.title = "video on screen " + std::to_string(::getpid());
    config.x = 0;
    config.y = 0;
    try {
      app_.open(config, platform::app::RunMode::Window);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    if (app_.offscreen()) GTEST_SKIP() << "no window could be opened";
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    // A window that loses or never gets the focus would otherwise pause the game, and the clip
    // would not move on.
    flixel::FlxG::autoPause = false;
  }
  void TearDown() override {
    // destroy takes the sprite out of `_videos`, so the loop walks over a copy.
    for (const auto& v : std::vector<Dynamic>(Sprite::_videos->items))
      if (auto* sprite = v.as<Sprite>()) sprite->destroy();
    // The game goes before the devices are unset, and the window closes last, while nothing draws
    // through it any more.
    game_.reset();
    flixel::graphics::FlxGraphic::setDevice(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    app_.close();
    if (dpy_) XCloseDisplay(dpy_);
    flixel::FlxG::autoPause = true;
    ContentRootTest::TearDown();
  }
  void frame() {
    // The game clock advances by a fixed 16 ms, while the sleep gives libvlc real time to play.
    game_->now += 16;
    app_.frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  Window findWindow(Window parent, const std::string& title) {
    return testsupport::findWindowTitled(dpy_, parent, title);
  }

  Display* dpy_ = nullptr;
  platform::app::Application app_;
  std::unique_ptr<probe::Game> game_;
};

TEST_F(VideoOnScreen, ScreenshotShowsTheClipWhereTheSpriteIs) {
  testsupport::Clip clip;
  clip.frames = 40;
  // Quadrants count from left to right and then down, so index 3 is the lower right one.
  clip.quadrants[3] = 0xFFFF00;
  clip.write(root + "/assets/videos/clip.mp4");
  auto sprite = runtime::make<Sprite>(200, 100, false);
  sprite->scale->set(4, 4);
  game_->state()->add(sprite.get());
  sprite->preload(Dynamic("clip"));
  sprite->playVideo();
  // Waits for three shown pictures, but for 200 frames at most; the assertion after the loop tells
  // the two outcomes apart.
  for (int i = 0; i < 200 && sprite->bitmap->counts().shown < 3; ++i) frame();
  ASSERT_GE(sprite->bitmap->counts().shown, 3u);
  // Done only now because the hitbox comes from the size of the video, which is known once
  // pictures arrive: 64 x 4 gives the 256 asserted below.
  sprite->updateHitbox();
  for (int i = 0; i < 3; ++i) frame();
  ASSERT_TRUE(sprite->bitmap->isPlaying());

  Window window = findWindow(DefaultRootWindow(dpy_), "video on screen " + std::to_string(::getpid()));
  ASSERT_NE(window, 0u) << "the window is on the display";
  // Another test program's window may have opened over this one, and a
  // picture of the window shows whatever lies on top: ours goes on top and
  // draws again first, and is taken again, a few times at most, while a
  // window raised after it still covers part of the clip.
  XWindowAttributes attributes{};
  XGetWindowAttributes(dpy_, window, &attributes);
  // Also the row length of the copied picture: pixelAt finds (x, y) at y * width + x.
  const size_t width = size_t(attributes.width);
  auto pixelAt = [&](const platform::image::Image& picture, int x, int y) {
    return picture.pixels[size_t(y) * width + size_t(x)] & 0xFFFFFF;
  };
  // Quadrant centres of the 256 x 192 picture, which the hitbox covers.
  ASSERT_EQ(sprite->get_width(), 256);
  // Game coordinates are used as window pixels, which holds while the game is shown at 1:1 from
  // the window's top left corner.
  const double left = sprite->x, top = sprite->y;
  auto quadrantAt = [&](int q) {
    // The centres lie at one and three quarters of each side. With the sprite at (200, 100),
    // quadrant 3 is looked up at (392, 244).
    return std::pair{int(left) + (q % 2 ? 192 : 64), int(top) + (q / 2 ? 144 : 48)};
  };
  auto shows = [&](const platform::image::Image& picture) {
    for (int q = 0; q < 4; ++q) {
      auto [x, y] = quadrantAt(q);
      if (pixelAt(picture, x, y) != clip.quadrants[q]) return false;
    }
    return true;
  };
  platform::image::Image picture;
  for (int attempt = 0; attempt < 5; ++attempt) {
    XRaiseWindow(dpy_, window);
    // Waits until the server has handled the raise, so that the frames after it are drawn with the
    // window on top.
    XSync(dpy_, False);
    for (int i = 0; i < 3; ++i) frame();
    XSync(dpy_, False);
    XImage* shot = XGetImage(dpy_, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                             AllPlanes, ZPixmap);
    ASSERT_NE(shot, nullptr);
    picture = platform::image::Image{attributes.width, attributes.height,
                                     std::vector<uint32_t>(width * size_t(attributes.height))};
    for (int y = 0; y < attributes.height; ++y)
      for (int x = 0; x < attributes.width; ++x)
        picture.pixels[size_t(y) * width + size_t(x)] = 0xFF000000 | (XGetPixel(shot, x, y) & 0xFFFFFF);
    XDestroyImage(shot);
    // Running out of attempts is no failure by itself; the checks after the loop then name each
    // quadrant that is wrong.
    if (shows(picture)) break;
  }
  // Saved before the checks, so the picture is there to look at when they fail.
  platform::image::PngCodec::save(picture, std::string(ZINDLE_BUILD_DIR) + "/video-on-screen.png");

  for (int q = 0; q < 4; ++q) {
    auto [x, y] = quadrantAt(q);
    EXPECT_EQ(pixelAt(picture, x, y), clip.quadrants[q]) << "quadrant " << q << " at " << x << "," << y;
  }
  // (50, 50) lies above and to the left of the clip, which begins at (200, 100).
  const uint32_t outside = pixelAt(picture, 50, 50);
  EXPECT_EQ(outside, 0u) << "the game's black background around it";
}

#endif

}  // namespace
