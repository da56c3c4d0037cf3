/*
 * Checks how Paths finds pictures, sounds and atlases, remembers them and lets them go, using
 * small files written into a temporary content root. A request that succeeds enters its path in
 * currentTrackedAssets or currentTrackedSounds, and localTrackedAssets lists what was asked for
 * since the last clearStoredMemory(). That call drops sounds that are neither listed nor excluded
 * and then empties the list; clearUnusedMemory(), called after it, disposes of tracked graphics by
 * the same rule. The tests read these shared statics after a request, and the later ones also
 * count disk look-ups to tell a remembered answer from a new search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/audio/SoundData.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/GameFixture.h"
#include "tempra/support/ContentRoot.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using tempra::Paths;
using Strings = std::vector<std::string>;

size_t count(const Strings& list, const std::string& value) {
  return size_t(std::count(list.begin(), list.end(), value));
}

// Base for the tests that load through Paths. The two helpers ask for an exact key, which is the
// path that was found, with a prefix such as `week1:` when the look-up went through that library.
class PathsLoading : public game_test::ContentRootTest {
 protected:
  void SetUp() override {
    ContentRootTest::SetUp();
    savedGpu_ = tempra::data::ClientPrefs::gpuCaching;
    // Logic tests run without a GL device; GPU caching has its own tests.
    tempra::data::ClientPrefs::gpuCaching = false;
  }
  void TearDown() override {
    tempra::data::ClientPrefs::gpuCaching = savedGpu_;
    ContentRootTest::TearDown();
  }
  static bool tracked(const std::string& key) { return Paths::currentTrackedAssets->exists(runtime::Dynamic(key)); }
  static bool trackedSound(const std::string& key) {
    return Paths::currentTrackedSounds->exists(runtime::Dynamic(key));
  }

 private:
  bool savedGpu_ = true;
};

TEST_F(PathsLoading, AnImageIsLoadedOnceAndListedOnce) {
  writePng("assets/shared/images/x.png");
  runtime::Ref<FlxGraphic> first = Paths::image("x");
  ASSERT_TRUE(first);
  const std::string key = "assets/shared/images/x.png";
  // Gone from disk: a second decode would fail.
  std::filesystem::remove(root + "/" + key);
  runtime::Ref<FlxGraphic> second = Paths::image("x");
  EXPECT_EQ(first, second);
  EXPECT_EQ(count(Paths::localTrackedAssets, key), 1u) << "asked again, it costs nothing more";
  EXPECT_EQ(FlxG::bitmap->get(key), first);
  // These two flags keep the graphic loaded when no sprite uses it any more, so that its release
  // is left to Paths.
  EXPECT_TRUE(first->persist);
  EXPECT_FALSE(first->destroyOnNoUse);
  EXPECT_TRUE(tracked(key));
}

TEST_F(PathsLoading, TheModImageWinsAndIsTrackedUnderTheModPath) {
  // The sizes differ so that the width tells which file was loaded: 2 for the shared picture, 3
  // for the mod's.
  writePng("assets/shared/images/x.png", 2, 2, 0xFF0000FF);
  writePng("content/M/images/x.png", 3, 3, 0xFF00FF00);
  Paths::currentModDirectory = "M";
  runtime::Ref<FlxGraphic> graphic = Paths::image("x");
  ASSERT_TRUE(graphic);
  EXPECT_EQ(graphic->width, 3);
  EXPECT_TRUE(tracked("content/M/images/x.png"));
  EXPECT_FALSE(tracked("assets/shared/images/x.png"));
}

TEST_F(PathsLoading, AMissingImageTracesTheLastPathTried) {
  EXPECT_FALSE(Paths::image("missing"));
  // A miss adds one trace and leaves the request list empty. The path named is the last one tried:
  // the shared folder when no library is given, and the library's id with its prefix when one is.
  EXPECT_EQ(traces, Strings{"oh no its returning null NOOOO (assets/shared/images/missing.png)"});
  EXPECT_TRUE(Paths::localTrackedAssets.empty());
  EXPECT_FALSE(Paths::image("missing", std::string("week1")));
  EXPECT_EQ(traces.back(), "oh no its returning null NOOOO (week1:assets/week1/images/missing.png)");
}

TEST_F(PathsLoading, ALibraryImageIsReadThroughTheAssetLibraries) {
  writePng("assets/week1/images/w.png");
  runtime::Ref<FlxGraphic> graphic = Paths::image("w", std::string("week1"));
  ASSERT_TRUE(graphic);
  EXPECT_TRUE(tracked("week1:assets/week1/images/w.png"));
}

TEST_F(PathsLoading, CacheBitmapWithoutABitmapOrFileTracksNothing) {
  EXPECT_FALSE(Paths::cacheBitmap("nothing.png"));
  EXPECT_TRUE(Paths::localTrackedAssets.empty());
  EXPECT_EQ(Paths::currentTrackedAssets->size(), 0u);
}

TEST_F(PathsLoading, AGraphicDestroyedBehindTheTrackingIsLoadedAgain) {
  writePng("assets/shared/images/x.png");
  runtime::Ref<FlxGraphic> first = Paths::image("x");
  // `first` still holds the destroyed graphic, so its flag can be read and a new graphic cannot
  // take its address, which the comparison below relies on.
  Paths::disposeGraphic(first.get());
  EXPECT_TRUE(first->get_isDestroyed());
  runtime::Ref<FlxGraphic> again = Paths::image("x");
  ASSERT_TRUE(again);
  EXPECT_NE(again, first);
  EXPECT_FALSE(again->get_isDestroyed());
  FlxG::bitmap->reset();
  runtime::Ref<FlxGraphic> third = Paths::image("x");
  ASSERT_TRUE(third);
  EXPECT_FALSE(third->get_isDestroyed());
}

TEST_F(PathsLoading, TheInstrumentalComesFromTheSongsLibrary) {
  // The song name is turned into its folder name, `My Song` to `my-song`, and the key carries no
  // library prefix.
  writeOgg("assets/songs/my-song/Inst.ogg");
  runtime::Ref<flixel::sound::SoundAsset> inst = Paths::inst("My Song");
  ASSERT_TRUE(inst);
  EXPECT_TRUE(trackedSound("assets/songs/my-song/Inst.ogg"));
  EXPECT_EQ(Paths::localTrackedAssets, Strings{"assets/songs/my-song/Inst.ogg"});
  EXPECT_EQ(Paths::inst("My Song"), inst);
}

TEST_F(PathsLoading, AnEmbeddedSongSoundIsFoundLikeAFile) {
  // No file is written here: the sound is registered under the path a file would have, and the
  // song name and `p1` build that same path.
  flixel::sound::SoundAsset::embed("assets/songs/carried/Voices-p1.ogg",
                                   platform::audio::SoundData::fromPcm(std::vector<int16_t>(100), 22050, 1, "v"));
  EXPECT_TRUE(Paths::voices("Carried", std::string("p1")));
  EXPECT_TRUE(trackedSound("assets/songs/carried/Voices-p1.ogg"));
}

TEST_F(PathsLoading, AModSoundIsTrackedUnderTheModPath) {
  writeOgg("content/M/sounds/beep.ogg");
  Paths::currentModDirectory = "M";
  EXPECT_TRUE(Paths::sound("beep"));
  EXPECT_TRUE(trackedSound("content/M/sounds/beep.ogg"));
}

// Sounds differ from pictures on a miss: nothing is traced, and the path tried still enters the
// request list, though no sound is tracked.
TEST_F(PathsLoading, AMissingSoundIsNullSilentlyButListed) {
  EXPECT_FALSE(Paths::sound("none"));
  EXPECT_EQ(Paths::localTrackedAssets, Strings{"assets/shared/sounds/none.ogg"});
  EXPECT_EQ(Paths::currentTrackedSounds->size(), 0u);
  EXPECT_TRUE(traces.empty());
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PathsLoading, AnUndecodableSoundFileIsSilenceWithAWarning) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The truncated bytes need their length spelled out: the literal holds a zero byte after `OggS`,
  // and without the 6 the string would end there.
  const Case cases[] = {
      {"not an Ogg", "not ogg"},
      {"empty", ""},
      {"truncated", std::string("OggS\0\x02", 6)},
  };
  int n = 0;
  for (const Case& c : cases)
    for (const char* mod : {"", "M"}) {
      // Three contents in two places give the keys bad0 to bad5, so no case meets the answer
      // remembered for an earlier one.
      const std::string key = "bad" + std::to_string(n++);
      const std::string file = *mod ? "content/M/sounds/" + key + ".ogg" : "assets/shared/sounds/" + key + ".ogg";
      write(file, c.bytes);
      Paths::currentModDirectory = mod;
      warnings.clear();
      runtime::Ref<flixel::sound::SoundAsset> sound;
      EXPECT_NO_THROW(sound = Paths::sound(key)) << c.what << " " << file;
      EXPECT_FALSE(sound) << c.what << " " << file;
      EXPECT_FALSE(Paths::sound(key)) << c.what << " " << file;
      EXPECT_EQ(warnings, Strings{"Error loading sound from file: " + file + "; it stays silent"})
          << c.what << ": once, however often it is asked for";
    }
}

TEST(PathsExclusions, StartWithTheMenuMusicAndAddOnce) {
  // Stops the test before the iterators below could run past a shorter list. Only the first three
  // entries are compared, so entries added after them do not matter.
  ASSERT_GE(Paths::dumpExclusions.size(), 3u);
  EXPECT_EQ(Strings(Paths::dumpExclusions.begin(), Paths::dumpExclusions.begin() + 3),
            (Strings{"assets/music/menuTheme.ogg", "assets/shared/music/breakfast.ogg",
                     "assets/shared/music/tea-time.ogg"}));
  size_t before = Paths::dumpExclusions.size();
  Paths::excludeAsset("assets/music/menuTheme.ogg");
  EXPECT_EQ(Paths::dumpExclusions.size(), before);
}

TEST_F(PathsLoading, ReleasingKeepsOnlyExcludedAndRequestedAssets) {
  writePng("assets/shared/images/a.png");
  writePng("assets/shared/images/kept.png");
  writeOgg("assets/shared/music/breakfast.ogg");
  writeOgg("assets/shared/sounds/s.ogg");
  writeOgg("assets/shared/sounds/asked.ogg");
  runtime::Ref<FlxGraphic> a = Paths::image("a");
  runtime::Ref<FlxGraphic> kept = Paths::image("kept");
  Paths::excludeAsset("assets/shared/images/kept.png");
  // Created directly in the bitmap cache, so Paths does not track it and the first
  // clearStoredMemory() destroys it.
  runtime::Ref<FlxGraphic> other = FlxG::bitmap->create(4, 4, 0xFF00FF00, false, std::string("other"));
  ASSERT_TRUE(Paths::music("breakfast"));
  ASSERT_TRUE(Paths::sound("s"));

  // The sound `s` is still in the request list when this call checks it, so it survives; the list
  // is emptied afterwards, as at the start of a new screen.
  Paths::clearStoredMemory();
  EXPECT_TRUE(other->get_isDestroyed()) << "a graphic other code cached goes";
  EXPECT_FALSE(FlxG::bitmap->get(std::string("other")));
  EXPECT_FALSE(a->get_isDestroyed()) << "tracked graphics stay here";
  EXPECT_TRUE(trackedSound("assets/shared/sounds/s.ogg")) << "requested by this screen";
  EXPECT_TRUE(Paths::localTrackedAssets.empty());

  ASSERT_TRUE(Paths::sound("asked"));
  // The list now holds only `asked`, so `s` goes, while `breakfast` stays because it is excluded.
  Paths::clearStoredMemory();
  EXPECT_FALSE(trackedSound("assets/shared/sounds/s.ogg")) << "not requested since";
  EXPECT_TRUE(trackedSound("assets/shared/sounds/asked.ogg"));
  EXPECT_TRUE(trackedSound("assets/shared/music/breakfast.ogg")) << "excluded";

  // Nothing was requested since the last call, so `asked` has lost its place in the list. Graphics
  // go only with the second call: `a` is neither listed nor excluded, `kept` is excluded.
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  EXPECT_FALSE(trackedSound("assets/shared/sounds/asked.ogg"));
  EXPECT_TRUE(trackedSound("assets/shared/music/breakfast.ogg"));
  EXPECT_TRUE(a->get_isDestroyed());
  EXPECT_FALSE(tracked("assets/shared/images/a.png"));
  EXPECT_FALSE(kept->get_isDestroyed());
  EXPECT_TRUE(tracked("assets/shared/images/kept.png"));
  // Takes off the entry for kept.png added above; the list is static and would carry it into later
  // tests. This relies on excludeAsset() adding at the end.
  Paths::dumpExclusions.pop_back();
}

TEST_F(PathsLoading, ARequestedGraphicSurvivesClearUnusedMemory) {
  writePng("assets/shared/images/a.png");
  writePng("assets/shared/images/b.png");
  runtime::Ref<FlxGraphic> a = Paths::image("a");
  runtime::Ref<FlxGraphic> b = Paths::image("b");
  Paths::clearStoredMemory();
  // Asking again puts `a` back in the emptied list; `b` is not asked for, and that alone decides
  // which of the two is destroyed.
  EXPECT_EQ(Paths::image("a"), a);
  Paths::clearUnusedMemory();
  EXPECT_FALSE(a->get_isDestroyed());
  EXPECT_TRUE(b->get_isDestroyed());
}

// Disk look-ups a call makes.
template <class Call>
uint64_t probesOf(Call call) {
  const uint64_t before = tempra::ContentFiles::probes();
  call();
  return tempra::ContentFiles::probes() - before;
}

// Two frames of 2 by 2 pixels side by side, which fill the 4 by 2 pictures the tests write. The
// picture is found from the key asked for, not from `imagePath`: the same text also describes
// `gone`, whose error names gone.png.
const char* kSparrow = R"(<?xml version="1.0"?>
<TextureAtlas imagePath="s.png">
  <SubTexture name="idle0000" x="0" y="0" width="2" height="2"/>
  <SubTexture name="idle0001" x="2" y="0" width="2" height="2"/>
</TextureAtlas>)";

TEST_F(PathsLoading, AtlasesAndTheSpriteLoadersGoThroughTheLookup) {
  writePng("content/M/images/s.png", 4, 2);
  write("content/M/images/s.xml", kSparrow);
  // Each line is a name and then x, y, width and height, so these two frames cover the same areas
  // as the Sparrow ones.
  write("assets/shared/images/p.txt", "a = 0 0 2 2\nb = 2 0 2 2\n");
  writePng("assets/shared/images/p.png", 4, 2);
  Paths::currentModDirectory = "M";
  runtime::Ref<flixel::graphics::frames::FlxAtlasFrames> atlas = Paths::getSparrowAtlas("s");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->frames.size(), 2u);
  EXPECT_EQ(atlas->parent, FlxG::bitmap->get(std::string("content/M/images/s.png")));

  auto sprite = runtime::make<flixel::FlxSprite>();
  sprite->loadSparrowFrames("s");
  // Pointer equality shows that the sprite loader hands over the atlas object that was already
  // built, not an equal copy.
  EXPECT_EQ(sprite->frames.get(), atlas.get());
  auto sheet = runtime::make<flixel::FlxSprite>();
  sheet->loadFromSheet("s", "idle", 24);
  EXPECT_EQ(sheet->frames.get(), atlas.get());
  EXPECT_TRUE(sheet->active);

  runtime::Ref<flixel::graphics::frames::FlxAtlasFrames> packer = Paths::getPackerAtlas("p");
  ASSERT_TRUE(packer);
  EXPECT_EQ(packer->frames.size(), 2u);
}

// Without its picture an atlas is null, and the failed lookup names the
// picture, not "null".
TEST_F(PathsLoading, AnAtlasWithoutItsPictureNamesThePictureItMisses) {
  write("assets/shared/images/gone.xml", kSparrow);
  write("assets/shared/images/gone.txt", "a = 0 0 2 2\n");
  using Load = runtime::Ref<flixel::graphics::frames::FlxAtlasFrames> (*)(const std::string&, const Paths::Text&);
  // Default arguments are not part of a function pointer's type, so the library has to be passed
  // as std::nullopt at each call below.
  const std::pair<const char*, Load> cases[] = {{"sparrow", &Paths::getSparrowAtlas},
                                                {"packer", &Paths::getPackerAtlas}};
  for (const auto& [name, load] : cases) {
    SCOPED_TRACE(name);
    // Made inside the loop so that it listens during one case only; its destructor takes the
    // listener off again before the next loader runs.
    tempra_test::LogLines errors(flixel::system::debug::log::LogStyle::ERROR());
    EXPECT_FALSE(load("gone", std::nullopt));
    EXPECT_FALSE(load("absent", std::nullopt)) << "neither picture nor description";
    EXPECT_EQ(errors.lines, (Strings{"Could not find a image asset with ID 'assets/shared/images/gone.png'.",
                                     "Could not find a image asset with ID 'assets/shared/images/absent.png'."}));
  }
}

// What was found is remembered while it stays loaded: asking again looks
// nothing up on disk and hands out the same object, listed again for the
// screen.
TEST_F(PathsLoading, AskingAgainForALoadedAssetLooksNothingUp) {
  writePng("assets/shared/images/x.png");
  writeOgg("content/M/sounds/beep.ogg");
  writePng("assets/shared/images/s.png", 4, 2);
  write("assets/shared/images/s.xml", kSparrow);
  Paths::currentModDirectory = "M";
  const std::pair<const char*, std::function<runtime::Ref<runtime::Object>()>> cases[] = {
      {"image", [] { return runtime::Ref<runtime::Object>(Paths::image("x")); }},
      {"sound", [] { return runtime::Ref<runtime::Object>(Paths::sound("beep")); }},
      {"atlas", [] { return runtime::Ref<runtime::Object>(Paths::getSparrowAtlas("s")); }},
  };
  for (const auto& [name, load] : cases) {
    SCOPED_TRACE(name);
    runtime::Ref<runtime::Object> first;
    // The first load has to touch the disk, or the 0 expected below would prove nothing.
    EXPECT_GT(probesOf([&] { first = load(); }), 0u);
    ASSERT_TRUE(first);
    const size_t listed = Paths::localTrackedAssets.size();
    runtime::Ref<runtime::Object> again;
    EXPECT_EQ(probesOf([&] { again = load(); }), 0u);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Paths::localTrackedAssets.size(), listed) << "listed once";
  }
}

// A mod, global mod or level switched on after a lookup is searched from
// then on, and its file wins over the one found before.
TEST_F(PathsLoading, AModOrLevelSwitchedOnAfterALookupWins) {
  struct Case {
    const char* name;
    const char* file;
    std::function<void()> switchOn;
    const char* trackedAs;
  };
  const Case cases[] = {
      {"current mod", "content/M/images/x.png", [] { Paths::currentModDirectory = "M"; },
       "content/M/images/x.png"},
      {"global mod", "content/G/images/x.png", [] { Paths::globalMods = {"G"}; }, "content/G/images/x.png"},
      {"level", "assets/week1/images/x.png", [] { Paths::setCurrentLevel(std::string("week1")); },
       "week1:assets/week1/images/x.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case leaves its mod or level switched on; this clears them, so that the first
    // request finds the shared picture.
    Paths::currentModDirectory.clear();
    Paths::globalMods.clear();
    Paths::currentLevel.reset();
    writePng("assets/shared/images/x.png", 2, 2);
    runtime::Ref<FlxGraphic> base = Paths::image("x");
    ASSERT_TRUE(base);
    // Written after the first request, so the shared picture is already remembered when the new
    // place is switched on. Width 3 instead of 2 shows that the remembered answer did not hide it.
    writePng(c.file, 3, 3);
    c.switchOn();
    runtime::Ref<FlxGraphic> switched = Paths::image("x");
    ASSERT_TRUE(switched);
    EXPECT_NE(switched, base);
    EXPECT_EQ(switched->width, 3);
    EXPECT_TRUE(tracked(c.trackedAs));
    std::filesystem::remove(root + "/" + c.file);
  }
  Paths::currentLevel.reset();
}

TEST_F(PathsLoading, TheSameKeyUnderTwoModsResolvesPerMod) {
  writePng("content/A/images/x.png", 2, 2);
  writePng("content/B/images/x.png", 3, 3);
  writeOgg("content/A/sounds/beep.ogg");
  writeOgg("content/B/sounds/beep.ogg");
  Paths::currentModDirectory = "A";
  runtime::Ref<FlxGraphic> a = Paths::image("x");
  runtime::Ref<flixel::sound::SoundAsset> aSound = Paths::sound("beep");
  Paths::currentModDirectory = "B";
  runtime::Ref<FlxGraphic> b = Paths::image("x");
  runtime::Ref<flixel::sound::SoundAsset> bSound = Paths::sound("beep");
  ASSERT_TRUE(a && b && aSound && bSound);
  EXPECT_EQ(a->width, 2);
  EXPECT_EQ(b->width, 3);
  EXPECT_NE(aSound, bSound);
  EXPECT_TRUE(trackedSound("content/A/sounds/beep.ogg"));
  EXPECT_TRUE(trackedSound("content/B/sounds/beep.ogg"));
  // Back to the first mod: both answers are still known.
  Paths::currentModDirectory = "A";
  // The expectations run inside the counted call, so the 0 covers the picture and the sound
  // together.
  EXPECT_EQ(probesOf([&] {
              EXPECT_EQ(Paths::image("x"), a);
              EXPECT_EQ(Paths::sound("beep"), aSound);
            }),
            0u);
}

// Within a screen a file added to the mods later is not seen for an asset
// already loaded; the next screen's start forgets what was found and looks
// again.
TEST_F(PathsLoading, ClearingStoredMemoryForgetsWhereAssetsWereFound) {
  writePng("assets/shared/images/x.png", 2, 2);
  writeOgg("assets/shared/sounds/beep.ogg");
  runtime::Ref<FlxGraphic> base = Paths::image("x");
  runtime::Ref<flixel::sound::SoundAsset> baseSound = Paths::sound("beep");
  // These would win in a new search, as files in the content folder go before the shared ones; the
  // next two checks show that no new search is made.
  writePng("content/images/x.png", 3, 3);
  writeOgg("content/sounds/beep.ogg");
  EXPECT_EQ(Paths::image("x"), base);
  EXPECT_EQ(Paths::sound("beep"), baseSound);
  Paths::clearStoredMemory();
  runtime::Ref<FlxGraphic> moved = Paths::image("x");
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->width, 3);
  EXPECT_TRUE(tracked("content/images/x.png"));
  runtime::Ref<flixel::sound::SoundAsset> movedSound = Paths::sound("beep");
  EXPECT_NE(movedSound, baseSound);
  EXPECT_TRUE(trackedSound("content/sounds/beep.ogg"));
}

// An asset released by the screen's trim is looked for again, not handed
// out released.
TEST_F(PathsLoading, AnAssetReleasedByTheTrimIsLoadedAgain) {
  writePng("assets/shared/images/x.png");
  runtime::Ref<FlxGraphic> first = Paths::image("x");
  // With no request between the two calls, the picture is on no list and the second call destroys
  // it.
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  ASSERT_TRUE(first->get_isDestroyed());
  runtime::Ref<FlxGraphic> again;
  EXPECT_GT(probesOf([&] { again = Paths::image("x"); }), 0u);
  ASSERT_TRUE(again);
  EXPECT_FALSE(again->get_isDestroyed());
}

// Nothing is remembered for an asset that was not found: every request
// looks again and says so again, and a file that appears is found.
TEST_F(PathsLoading, AMissingAssetIsLookedForOnEveryRequest) {
  EXPECT_FALSE(Paths::image("late"));
  EXPECT_FALSE(Paths::sound("late"));
  // This and the first request for the picture account for the two traces below; the sound's miss
  // adds none.
  EXPECT_GT(probesOf([] { EXPECT_FALSE(Paths::image("late")); }), 0u);
  EXPECT_EQ(traces, (Strings{"oh no its returning null NOOOO (assets/shared/images/late.png)",
                             "oh no its returning null NOOOO (assets/shared/images/late.png)"}));
  writePng("assets/shared/images/late.png");
  writeOgg("assets/shared/sounds/late.ogg");
  // No clearing call is needed first, since the misses left nothing to forget.
  EXPECT_TRUE(Paths::image("late"));
  EXPECT_TRUE(Paths::sound("late"));
}

}  // namespace
