/*
 * Plays short clips through libvlc and checks what a video reports, shows and refuses. The usual
 * path is to write a clip under the test's folder, load it, play it, then pump update() on the
 * test's thread until the awaited event or count appears, since events are delivered from there
 * and not from libvlc's threads. Pictures are followed into a bitmap or a GL texture, and counters
 * tell how many were decoded, shown or copied. Other tests cover the limits on locations, options
 * and volume, and disposal during a dispatch.
 */
#include "platform/video/Video.h"

#include <gtest/gtest.h>

#include "VideoFixture.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/Texture.h"
#include "platform/video/MediaRules.h"
#include "support/GlTestContext.h"

namespace platform::video {
namespace {

using video_test::VideoTest;

// What the three events of a video did, in order.
struct EventLog {
  // The listeners keep references to the log and the video and are not removed again, so the video
  // must not be updated once its log is gone.
  explicit EventLog(Video& v) {
    v.onOpening.add([this] { order.push_back("opening"); });
    v.onFormatSetup.add([this, &v] {
      order.push_back("format " + std::to_string(v.width()) + "x" + std::to_string(v.height()));
    });
    v.onEndReached.add([this] { order.push_back("end"); });
  }
  // Looks at the last entry only, so the log has to be cleared before waiting for a second clip;
  // otherwise the first clip's "end" satisfies the wait at once.
  bool ended() const { return !order.empty() && order.back() == "end"; }
  std::vector<std::string> order;
};

// Choosing the audio backend writes the environment; from a video's sound
// thread that raced libvlc's threads reading it, and crashed them.
TEST_F(VideoTest, TheAudioBackendIsChosenBeforeLibvlcRuns) {
  ASSERT_NE(Handle::instance(), nullptr);
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  ASSERT_NE(drivers, nullptr) << "the null backend of the test run was not set up before libvlc started";
  EXPECT_STREQ(drivers, "null");
}

TEST_F(VideoTest, LocationsAndOptionsContentMayUse) {
  writeClip("assets/videos/clip.mp4");
  writeClip("content/Mod/videos/clip.mov");
  // This clip really exists, so refusing it below shows that the location is judged and not merely
  // whether a file is there.
  writeClip("outside.mp4");
  const std::string inside = (root / "assets/videos/clip.mp4").string();
  const std::string outside = (root / "outside.mp4").string();
  struct Case {
    std::string location;
    bool plays;
  };
  // A location counts by where it leads, not by how it is written: the absolute path into
  // assets/videos plays, while a path that starts there and climbs out with ".." does not. URL
  // forms are refused even when they name a clip that would play by its plain path.
  const Case cases[] = {
      {"assets/videos/clip.mp4", true},
      {"content/Mod/videos/clip.mov", true},
      {inside, true},
      {outside, false},
      {"outside.mp4", false},
      {"assets/videos/../../outside.mp4", false},
      {"assets/videos/missing.mp4", false},
      {"file://" + inside, false},
      {"http://example.invalid/clip.mp4", false},
      {"screen://", false},
      {"v4l2:///dev/video0", false},
      {"assets\\videos\\clip.mp4", false},
      {"", false},
  };
  // Joining an absolute path to root yields that path unchanged, so the absolute cases reach the
  // rules as they stand.
  MediaRules::OnDisk onDisk = [this](const std::string& path) { return (root / path).string(); };
  for (const Case& c : cases) {
    warnings.clear();
    EXPECT_EQ(MediaRules::file(c.location, onDisk).has_value(), c.plays) << c.location;
    // A refusal must leave a warning and an accepted location must leave none, hence the clearing
    // before each case.
    EXPECT_EQ(warnings.empty(), c.plays) << c.location;
  }
  using Options = std::vector<std::string>;
  // One option outside the permitted ones refuses the whole list, even after a permitted one, as
  // in MUTED followed by ":sout-keep".
  const std::pair<Options, bool> options[] = {
      {{}, true},
      {{MediaRules::LOOPING}, true},
      {{MediaRules::MUTED, MediaRules::LOOPING}, true},
      {{":sout=#file{dst=/tmp/zindle-stolen.ts}"}, false},
      {{MediaRules::MUTED, ":sout-keep"}, false},
      {{":input-repeat=3"}, false},
      {{"--video-filter=scene"}, false},
  };
  for (const auto& [list, allowed] : options) {
    EXPECT_EQ(MediaRules::options(list), allowed) << (list.empty() ? "none" : list.back());
    auto v = video();
    // The same list goes through load() as well, so the rules must hold on the way to playback and
    // not only when asked directly.
    EXPECT_EQ(v->load("assets/videos/clip.mp4", list), allowed);
  }
}

TEST_F(VideoTest, PlaysToTheEndWithItsEventsInOrder) {
  writeClip("assets/videos/clip.mp4");
  auto v = video();
  EventLog log(*v);
  ASSERT_TRUE(v->load("assets/videos/clip.mp4"));
  EXPECT_TRUE(log.order.empty());
  ASSERT_TRUE(v->play());
  EXPECT_TRUE(log.order.empty()) << "events wait for the main thread's update";
  ASSERT_TRUE(pumpUntil(*v, [&] { return log.ended(); }));
  EXPECT_EQ(log.order, (std::vector<std::string>{"opening", "format 64x48", "end"}));
  EXPECT_GE(v->counts().decoded, 4u);
  if (audio::AudioDevice::instance().available()) {
    EXPECT_GT(v->soundFrames(), 0) << "the tone reached the audio device";
  }
  EXPECT_FALSE(v->isPlaying());

  // The same video object plays the next clip.
  testsupport::Clip other;
  other.width = 32;
  other.height = 16;
  writeClip("assets/videos/other.mp4", other);
  log.order.clear();
  ASSERT_TRUE(v->load("assets/videos/other.mp4"));
  ASSERT_TRUE(v->play());
  ASSERT_TRUE(pumpUntil(*v, [&] { return log.ended(); }));
  EXPECT_EQ(log.order, (std::vector<std::string>{"opening", "format 32x16", "end"}));
}

TEST_F(VideoTest, MediaOptionsRepeatOrSilenceTheClip) {
  writeClip("assets/videos/clip.mp4");
  auto looping = video();
  EventLog loops(*looping);
  ASSERT_TRUE(looping->load("assets/videos/clip.mp4", {MediaRules::LOOPING}));
  ASSERT_TRUE(looping->play());
  // The wait must outlast one pass clearly, or a clip that merely had not finished yet would look
  // like a looping one.
  pumpFor(*looping, 1.6);
  EXPECT_FALSE(loops.ended()) << "three times the clip's length and still going";
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_GT(looping->counts().decoded, 10u) << "more pictures than one pass holds";

  auto muted = video();
  EventLog log(*muted);
  ASSERT_TRUE(muted->load("assets/videos/clip.mp4", {MediaRules::MUTED}));
  ASSERT_TRUE(muted->play());
  ASSERT_TRUE(pumpUntil(*muted, [&] { return log.ended(); }));
  EXPECT_EQ(muted->soundFrames(), 0);
  // Without decoded pictures, zero sound frames would also fit a clip that never played.
  EXPECT_GT(muted->counts().decoded, 0u);
}

TEST_F(VideoTest, PausedRightAfterPlayWaitsAtTheStart) {
  writeClip("assets/videos/clip.mp4");
  auto v = video();
  EventLog log(*v);
  ASSERT_TRUE(v->load("assets/videos/clip.mp4"));
  ASSERT_TRUE(v->play());
  // Pausing comes straight after play(), before any update, so the request has to hold even if
  // libvlc is still starting up.
  v->pause();
  v->set_time(0);
  // Longer than the clip itself, so reaching no end here means the pause held.
  pumpFor(*v, 0.8);
  EXPECT_FALSE(log.ended());
  EXPECT_FALSE(v->isPlaying());
  EXPECT_EQ(log.order.front(), "opening");
  v->resume();
  ASSERT_TRUE(pumpUntil(*v, [&] { return log.ended(); }));
}

TEST_F(VideoTest, FailedLoadPlaysNothing) {
  auto v = video();
  EventLog log(*v);
  EXPECT_FALSE(v->load("assets/videos/none.mp4"));
  EXPECT_FALSE(v->play());
  writeClip("assets/videos/broken.mp4", {});
  {
    // Truncating replaces the whole clip with a few bytes, and the temporary stream closes at the
    // end of the statement, so they are on disk before load() runs.
    std::ofstream(root / "assets/videos/broken.mp4", std::ios::binary | std::ios::trunc)
        << "RIFF but nothing else";
  }
  ASSERT_TRUE(v->load("assets/videos/broken.mp4")) << "the file exists; reading it is libvlc's matter";
  ASSERT_TRUE(v->play());
  ASSERT_TRUE(pumpUntil(*v, [&] { return log.ended(); })) << "an unplayable file still ends";
}

TEST_F(VideoTest, WhatTheOldMediaReportsDoesNotReachTheNext) {
  writeClip("assets/videos/clip.mp4");
  auto v = video();
  ASSERT_TRUE(v->load("assets/videos/clip.mp4"));
  ASSERT_TRUE(v->play());
  // Played to its end with nobody listening on the main thread.
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  // Attached only after the first run, whose events are still waiting for an update. The second
  // load must drop them, and as play() is not called again, any entry in the log could only come
  // from the old media.
  EventLog log(*v);
  ASSERT_TRUE(v->load("assets/videos/clip.mp4"));
  pumpFor(*v, 0.2);
  EXPECT_TRUE(log.order.empty());
}

TEST_F(VideoTest, DisposingInsideTheEndDispatchIsSafe) {
  writeClip("assets/videos/clip.mp4");
  runtime::Ref<Video> v = video();
  int after = 0;
  bool ended = false;
  // The lambda captures the test's own reference, so clearing it here lets go of the video while
  // its event is still being dispatched.
  v->onEndReached.add([&] {
    ended = true;
    v->dispose();
    v = nullptr;  // the last reference
  });
  // The lower priority places this listener behind the disposing one. It must still run, so
  // dispose() may not cut short the dispatch it is called from.
  v->onEndReached.add([&] { ++after; }, false, -1);
  ASSERT_TRUE(v->load("assets/videos/clip.mp4"));
  ASSERT_TRUE(v->play());
  // Through the platform stage, as every frame does.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The loop watches the flag and never touches v, which is null once the listener has run.
  while (!ended && std::chrono::steady_clock::now() < end) {
    input::Event frame;
    app::Stage::current().enterFrame.dispatch(frame);
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(after, 1) << "listeners after the disposing one still ran in that dispatch";
  EXPECT_FALSE(v);
}

TEST_F(VideoTest, PicturesReachTheBitmapWithoutGl) {
  testsupport::Clip clip;
  writeClip("assets/videos/clip.mp4", clip);
  auto v = video();
  auto bitmap = runtime::make<display::BitmapData>(clip.width, clip.height, false, 0xFF000000);
  // The target is attached when the format becomes known, so it is in place before the first
  // picture is shown.
  v->onFormatSetup.add([&] { v->setBitmap(bitmap); });
  ASSERT_TRUE(v->load("assets/videos/clip.mp4"));
  ASSERT_TRUE(v->play());
  ASSERT_TRUE(pumpUntil(*v, [&] { return v->counts().shown > 0; }));
  // Points near the corners catch swapped channels, flipped rows and a wrong row length; (63, 47)
  // is the very last pixel of a 64x48 picture.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {60, 3}, {5, 40}, {63, 47}})
    EXPECT_EQ(bitmap->getPixel32(x, y), 0xFF000000 | clip.colourAt(x, y)) << x << "," << y;
  // Without GL each shown picture costs exactly one copy by the CPU.
  EXPECT_EQ(v->counts().cpuCopies, v->counts().shown);
}

TEST_F(VideoTest, PicturesReachTheTextureWithoutCopies) {
  ZINDLE_REQUIRE_GL(device);
  testsupport::Clip clip;
  clip.width = 50;  // rows padded for libvlc, not in the texture
  clip.height = 30;
  writeClip("assets/videos/clip.mp4", clip);
  auto v = video();
  std::shared_ptr<gl::Texture> texture = device->createTexture();
  v->onFormatSetup.add([&] { v->setTexture(texture); });
  ASSERT_TRUE(v->load("assets/videos/clip.mp4"));
  ASSERT_TRUE(v->play());
  ASSERT_TRUE(pumpUntil(*v, [&] { return v->counts().shown > 0; }));
  image::Image picture = texture->readBack();
  ASSERT_EQ(picture.width, 50);
  ASSERT_EQ(picture.height, 30);
  // The index takes rows of exactly 50 pixels: (49, 29) is 29 * 50 + 49 = 1499, the last of 1500.
  // Padding carried into the texture would shift the later rows and fail here.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {48, 2}, {3, 28}, {49, 29}})
    EXPECT_EQ(picture.pixels[size_t(y) * 50 + x], 0xFF000000 | clip.colourAt(x, y)) << x << "," << y;
  EXPECT_EQ(v->counts().cpuCopies, 0u);
  // A decoded picture may be superseded by a newer one before an update takes it, so the two
  // counts need not be equal.
  EXPECT_LE(v->counts().shown, v->counts().decoded);
}

TEST_F(VideoTest, VolumeStaysWithinItsRange) {
  auto v = video();
  // NaN needs a case of its own because it fails both range comparisons, so plain clamping would
  // let it through; it has to become 0.
  const std::pair<double, double> table[] = {{0.5, 0.5}, {2, 1}, {-1, 0}, {std::nan(""), 0}};
  for (const auto& [given, kept] : table) {
    v->setVolume(given);
    EXPECT_EQ(v->volume(), kept) << given;
  }
}

}  // namespace
}  // namespace platform::video
