/*
 * Plays short clips written by each test through real video sprites and checks what the sprite
 * shows, counts and releases on the way from name lookup to teardown. Most tests take one path:
 * preload finds the clip and hides the sprite, playVideo asks for the start, and a later game
 * frame shows the sprite and runs its listeners. Expectations are read between frames, so moving a
 * frame() call changes what they prove. The sprites share the static `_videos` list, which they
 * leave when destroyed.
 */
#include "tempra/objects/video/TempraVideoSprite.h"

#include <gtest/gtest.h>

#include "VideoSpriteFixture.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/audio/AudioDevice.h"
#include "platform/video/Handle.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using video_test::VideoSpriteTest;
using Sprite = tempra::objects::video::TempraVideoSprite;

// Only the picture size is set; length and colours keep the defaults of Clip.
testsupport::Clip sized(int width, int height) {
  testsupport::Clip clip;
  clip.width = width;
  clip.height = height;
  return clip;
}

// The two files of a case have different widths, so the width of the loaded picture tells which
// one was chosen: with both present, 48 means that .mp4 wins over .mov.
TEST_F(VideoSpriteTest, NamesAreCompletedUnderAssetsVideos) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> files;  // path, picture width
    const char* location;
    int width;  // of the picture loaded; 0 for none
  };
  const Case cases[] = {
      {"only .mov", {{"assets/videos/clip.mov", 32}}, "clip", 32},
      {"both", {{"assets/videos/clip.mov", 32}, {"assets/videos/clip.mp4", 48}}, "clip", 48},
      {"given whole", {{"assets/videos/clip.mp4", 48}}, "assets/videos/clip.mp4", 48},
      // A name ending in ".mp4" is taken as it is, so it is not found here.
      {"ends with .mp4", {{"assets/videos/clip.mp4", 48}}, "clip.mp4", 0},
      {"missing", {}, "nothing", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case writes its own files and removes them at the end of its turn. A clip.mp4 left
    // behind would win over a lone clip.mov in any case placed after it.
    for (const auto& [path, width] : c.files) writeClip(path, sized(width, 16));
    auto sprite = runtime::make<Sprite>();
    int ready = 0;
    sprite->onReady->add(counter(ready));
    // preload returns the sprite whether or not the load worked, so success has to be read from
    // `_preloaded` and `visible`.
    EXPECT_EQ(sprite->preload(Dynamic(c.location)), sprite.get());
    EXPECT_EQ(sprite->_preloaded, c.width != 0);
    EXPECT_EQ(sprite->visible, c.width == 0) << "a failed load leaves it visible";
    if (c.width) {
      sprite->playVideo();
      // The width is read only after onReady has run, when the sprite knows the format of the
      // video.
      ASSERT_TRUE(framesUntil([&] { return ready > 0; }));
      EXPECT_EQ(sprite->bitmap->width(), c.width);
    }
    sprite->destroy();
    for (const auto& [path, width] : c.files) std::filesystem::remove(root + "/" + path);
  }
}

TEST_F(VideoSpriteTest, PreloadedVideoShowsAndStartsOnTheFrameAfterPlayVideo) {
  writeClip("assets/videos/clip.mp4");
  auto sprite = runtime::make<Sprite>();
  int started = 0;
  sprite->onStart->add(counter(started));
  sprite->preload(Dynamic("clip"));
  EXPECT_FALSE(sprite->visible);
  // Real time passes here so that the opening is reported before playVideo; it must not count as a
  // start for a preloaded sprite.
  framesFor(0.3);  // the media opened meanwhile
  EXPECT_EQ(started, 0);
  EXPECT_FALSE(sprite->bitmap->isPlaying()) << "waits paused at its start";
  sprite->playVideo();
  EXPECT_FALSE(sprite->visible);
  // playVideo only leaves a request. The flag stays set until the next frame carries the request
  // out, and that frame also makes the sprite visible.
  EXPECT_TRUE(sprite->_preloaded);
  frame();
  EXPECT_TRUE(sprite->visible);
  EXPECT_FALSE(sprite->_preloaded);
  EXPECT_EQ(started, 1);
  // A second onStart for the same playback would turn up during these further frames.
  framesFor(0.2);
  EXPECT_EQ(started, 1);
}

// Loading through the bitmap goes around preload, so no start is pending for the next frame and
// onStart has to come from the opening of the media instead.
TEST_F(VideoSpriteTest, DirectPlayStartsWhenTheMediaOpens) {
  writeClip("assets/videos/clip.mp4");
  auto sprite = runtime::make<Sprite>(0, 0, false);
  int started = 0;
  sprite->onStart->add(counter(started));
  ASSERT_TRUE(sprite->bitmap->load("assets/videos/clip.mp4"));
  sprite->playVideo();
  EXPECT_EQ(started, 0);
  ASSERT_TRUE(framesUntil([&] { return started > 0; }));
  framesFor(0.2);
  EXPECT_EQ(started, 1);
}

// Requests are not merged: each playVideo call leaves its own pending start, and the single frame
// below runs both.
TEST_F(VideoSpriteTest, TwoPlayVideoCallsStartTwice) {
  writeClip("assets/videos/clip.mp4");
  auto sprite = runtime::make<Sprite>();
  int started = 0;
  sprite->onStart->add(counter(started));
  sprite->preload(Dynamic("clip"));
  framesFor(0.2);
  sprite->playVideo();
  sprite->playVideo();
  frame();
  EXPECT_EQ(started, 2);
}

TEST_F(VideoSpriteTest, SelfDestructionComesAfterEveryFinishListener) {
  writeClip("assets/videos/clip.mp4");
  for (bool destroyOnEnd : {true, false}) {
    SCOPED_TRACE(destroyOnEnd ? "destroys itself" : "kept");
    // The third constructor argument decides whether the sprite destroys itself when its clip
    // ends.
    auto sprite = runtime::make<Sprite>(0, 0, destroyOnEnd);
    std::vector<bool> listedWhenHeard;
    // The raw pointer is only compared with the list entries by listed(), never followed, so the
    // listener needs no reference of its own.
    sprite->onFinish->add(runtime::makeFunction([&, raw = sprite.get()](runtime::Args) {
      listedWhenHeard.push_back(listed(raw));
      return Dynamic();
    }));
    sprite->bitmap->onEndReached.add([&, raw = sprite.get()] { listedWhenHeard.push_back(listed(raw)); },
                                     false, -5000);
    sprite->preload(Dynamic("clip"));
    sprite->playVideo();
    // The wait ends at the first entry, yet two are expected right after it, so both listeners
    // must run within the same frame, and both while the sprite is still listed.
    ASSERT_TRUE(framesUntil([&] { return !listedWhenHeard.empty(); }));
    EXPECT_EQ(listedWhenHeard, (std::vector<bool>{true, true}));
    EXPECT_EQ(listed(sprite.get()), !destroyOnEnd);
    // The local reference keeps the object readable after it has destroyed itself; its bitmap is
    // gone by then.
    EXPECT_EQ(sprite->bitmap == nullptr, destroyOnEnd);
    if (!destroyOnEnd) {
      framesFor(0.2);
      EXPECT_TRUE(listed(sprite.get())) << "until destroy";
      sprite->destroy();
      EXPECT_FALSE(listed(sprite.get()));
    }
  }
}

TEST_F(VideoSpriteTest, SelfDestructionOfTheLastReferenceIsSafe) {
  writeClip("assets/videos/clip.mp4");
  bool finished = false;
  {
    auto sprite = runtime::make<Sprite>();
    // `finished` is declared outside the block, so it outlives the sprite whose listener writes to
    // it.
    sprite->onFinish->add(runtime::makeFunction([&](runtime::Args) { return Dynamic(finished = true); }));
    sprite->preload(Dynamic("clip"));
    sprite->playVideo();
  }  // only `_videos` holds it now
  ASSERT_EQ(Sprite::_videos->get_length(), 1);
  ASSERT_TRUE(framesUntil([&] { return finished; }));
  // Leaving the list drops the last reference, and this happens within the frame that reported the
  // finish.
  EXPECT_EQ(Sprite::_videos->get_length(), 0);
  // Further frames give anything still scheduled for the sprite the chance to run after its end.
  framesFor(0.1);
}

TEST_F(VideoSpriteTest, ReadyComesAfterTheSpriteTookTheVideosSize) {
  writeClip("assets/videos/clip.mp4", sized(40, 24));
  auto sprite = runtime::make<Sprite>();
  std::vector<int> sizeWhenReady;
  sprite->onReady->add(runtime::makeFunction([&](runtime::Args) {
    // The size is copied inside the listener. Read after the wait, it would be right even if the
    // sprite took the size only after onReady.
    sizeWhenReady = {sprite->frameWidth, sprite->frameHeight};
    return Dynamic();
  }));
  sprite->preload(Dynamic("clip"));
  sprite->playVideo();
  ASSERT_TRUE(framesUntil([&] { return !sizeWhenReady.empty(); }));
  EXPECT_EQ(sizeWhenReady, (std::vector<int>{40, 24}));
}

TEST_F(VideoSpriteTest, LoopingRepeatsAndMutedDropsTheSound) {
  writeClip("assets/videos/clip.mp4");
  auto looping = runtime::make<Sprite>();
  int finished = 0;
  looping->onFinish->add(counter(finished));
  looping->preload(Dynamic("clip"), std::vector<std::string>{Sprite::LOOPING});
  looping->playVideo();
  // Longer than one pass of the default clip, so at least one repeat falls into this time; a
  // repeat must not be reported as a finish.
  framesFor(1.6);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(looping->bitmap->isPlaying());
  if (platform::audio::AudioDevice::instance().available()) {
    EXPECT_GT(looping->bitmap->soundFrames(), 0) << "sound reaches the device, the null one here";
  }

  // Built with false because the bitmap is read after the clip has ended; a sprite that destroys
  // itself would have none left.
  auto muted = runtime::make<Sprite>(0, 0, false);
  int mutedEnds = 0;
  muted->onFinish->add(counter(mutedEnds));
  muted->preload(Dynamic("clip"), std::vector<std::string>{Sprite::MUTED});
  muted->playVideo();
  // Waiting for the end makes the zero below cover the whole clip and not just its first moments.
  ASSERT_TRUE(framesUntil([&] { return mutedEnds > 0; }));
  EXPECT_EQ(muted->bitmap->soundFrames(), 0);
}

TEST_F(VideoSpriteTest, RefusedLocationsAndOptionsLeaveTheSpriteUnloaded) {
  writeClip("assets/videos/clip.mp4");
  // This file exists, so the absolute location in the table is refused for where it lies and not
  // because nothing is there.
  writeClip("elsewhere/clip.mp4");
  // "clip" loads in the other tests, so the first two rows fail by their options alone. The second
  // row shows that one refused option is enough, even beside an accepted one.
  const std::pair<Dynamic, std::vector<std::string>> cases[] = {
      {Dynamic("clip"), {":sout=#file{dst=stolen.ts}"}}, {Dynamic("clip"), {Sprite::MUTED, ":demux=dump"}},
      {Dynamic("http://example.invalid/clip.mp4"), {}},  {Dynamic("../../elsewhere/clip.mp4"), {}},
      {Dynamic(root + "/elsewhere/clip.mp4"), {}},       {Dynamic(12), {}},
  };
  for (const auto& [location, options] : cases) {
    SCOPED_TRACE(location.toString());
    auto sprite = runtime::make<Sprite>();
    sprite->preload(location, options);
    EXPECT_FALSE(sprite->_preloaded);
    EXPECT_TRUE(sprite->visible);
    sprite->destroy();
  }
}

TEST_F(VideoSpriteTest, DestroyLetsGoOfEverything) {
  writeClip("assets/videos/clip.mp4");
  auto sprite = runtime::make<Sprite>();
  // A reference of the test's own keeps the video alive past destroy, so that its signals and
  // disposed() can still be asked.
  Ref<platform::video::Video> video = sprite->bitmap;
  EXPECT_EQ(video->onFormatSetup.size(), 2u) << "the kit's own sizing, then ready";
  EXPECT_EQ(video->onEndReached.size(), 2u);
  EXPECT_EQ(video->onOpening.size(), 1u);
  int started = 0;
  sprite->onStart->add(counter(started));
  sprite->preload(Dynamic("clip"));
  sprite->playVideo();
  sprite->destroy();  // before the start ran
  // The sizes are unsigned, so a sum of zero means that each of the three signals is empty.
  EXPECT_EQ(video->onFormatSetup.size() + video->onEndReached.size() + video->onOpening.size(), 0u);
  for (auto* signal : {sprite->onReady.get(), sprite->onFinish.get(), sprite->onStart.get()})
    EXPECT_TRUE(signal->isDestroyed());
  EXPECT_FALSE(listed(sprite.get()));
  EXPECT_TRUE(video->disposed());
  framesFor(0.2);
  EXPECT_EQ(started, 0) << "the pending start was cancelled";
  // A repeated destroy has to be accepted, even with the bitmap and the signals already released.
  sprite->destroy();
}

// Walks over `_videos` (the gameplay pauses and resumes each entry) are
// never disturbed by the videos: what libvlc reports waits for the frame.
TEST_F(VideoSpriteTest, WalksOverTheListSeeItUnchanged) {
  writeClip("assets/videos/clip.mp4");
  std::vector<Ref<Sprite>> sprites;
  for (int i = 0; i < 3; ++i) {
    sprites.push_back(runtime::make<Sprite>());
    sprites.back()->preload(Dynamic("clip"));
    sprites.back()->playVideo();
  }
  // One frame carries out the pending starts. During the sleep that follows no frame runs, so the
  // clips end while their reports wait.
  frame();
  std::this_thread::sleep_for(std::chrono::milliseconds(900));  // every clip has ended by now
  // A reference and not a copy, so the size checked after the walk is that of the live list.
  auto& list = Sprite::_videos->items;
  ASSERT_EQ(list.size(), 3u);
  for (size_t i = 0; i < list.size(); ++i) {
    auto* sprite = list[i].as<Sprite>();
    sprite->wasPlaying = sprite->bitmap->isPlaying();
    sprite->bitmap->pause();
    sprite->bitmap->resume();
  }
  EXPECT_EQ(list.size(), 3u);
  frame();
  EXPECT_TRUE(list.empty()) << "they destroy themselves at the frame";
}

TEST_F(VideoSpriteTest, SoundFollowsTheGameVolume) {
  // No clip is needed: update copies the game volume to the bitmap, and muting gives 0 whatever
  // the volume is.
  auto sprite = runtime::make<Sprite>();
  flixel::FlxG::sound->set_volume(0.3);
  sprite->update(0.016);
  EXPECT_DOUBLE_EQ(sprite->bitmap->volume(), 0.3);
  flixel::FlxG::sound->muted = true;
  sprite->update(0.016);
  EXPECT_EQ(sprite->bitmap->volume(), 0);
  // The sound front end is global, so mute and volume are put back for the tests that follow.
  flixel::FlxG::sound->muted = false;
  flixel::FlxG::sound->set_volume(1);
}

TEST_F(VideoSpriteTest, ScriptsReachEveryMember) {
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.objects.video.TempraVideoSprite");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(runtime::Reflect::field(Dynamic(cls), runtime::Symbol("LOOPING")).toString(),
            ":input-repeat=65535");
  EXPECT_EQ(runtime::Reflect::field(Dynamic(cls), runtime::Symbol("MUTED")).toString(), ":no-audio");
  EXPECT_TRUE(runtime::Reflect::field(Dynamic(cls), runtime::Symbol("_videos")).asArray());
  Dynamic init = runtime::Reflect::field(Dynamic(cls), runtime::Symbol("init"));
  // The fixture has already called init, so this also checks that a repeated call still returns
  // true.
  EXPECT_TRUE(runtime::Reflect::callMethod(Dynamic(cls), init, {}).asBool());
  const Dynamic args[] = {Dynamic(1), Dynamic(2), Dynamic(false)};
  // The arguments arrive as dynamic values, as from a script; the x of 1 is read back further down
  // to show that they reached the constructor.
  Dynamic sprite = runtime::Type::createInstance(cls, runtime::Args(args, 3));
  ASSERT_NE(sprite.as<Sprite>(), nullptr);
  for (const char* name : {"onFinish", "onReady", "onStart", "bitmap", "preload", "playVideo", "_preloadPlay",
                           "destroy", "play"})
    EXPECT_FALSE(runtime::Reflect::field(sprite, runtime::Symbol(name)).isNull()) << name;
  EXPECT_FALSE(runtime::Reflect::field(sprite, runtime::Symbol("wasPlaying")).asBool());
  EXPECT_FALSE(runtime::Reflect::field(sprite, runtime::Symbol("_preloaded")).asBool());
  EXPECT_EQ(sprite.as<Sprite>()->x, 1);
  sprite.as<Sprite>()->destroy();
}

}  // namespace
