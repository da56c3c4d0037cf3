// Note splashes and hold covers: where a setup puts them, which texture and
// animations it loads, how they are reused, and what they do by themselves.
#include "tempra/objects/NoteSplash.h"

#include <gtest/gtest.h>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "platform/image/PngCodec.h"
#include "runtime/Anon.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/NoteFixture.h"
#include "tempra/objects/NoteSustainCover.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/shader/HSLColorSwap.h"
#include "tempra/states/PlayState.h"

namespace {

using notes_test::NoteTest;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::objects::Note;
using tempra::objects::NoteSplash;
using tempra::objects::NoteSustainCover;
using tempra::objects::PlayField;

const char* const kColours[] = {"purple", "blue", "green", "red"};

// Writes small atlases for two splash skins and one cover skin, so that setups load real files and
// the tests can tell by the texture key which one was picked.
class Splashes : public NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    std::vector<std::string> splash, cover;
    for (const char* c : kColours) {
      splash.push_back(std::string("note splash ") + c);
      for (const char* part : {"start", "loop", "end"}) cover.push_back(std::string(c) + part);
    }
    // The frame counts differ: four prefixes of 2 frames make a strip 80 px wide, and four of 3
    // frames make one of 120 px.
    sheet("noteSplashes", splash, 2);
    sheet("otherSplashes", splash, 3);
    sheet("noteHoldCovers", cover, 2);
  }
  // One row of 10 x 10 frames, `frames` per prefix.
  void sheet(const std::string& name, const std::vector<std::string>& prefixes, int frames) {
    // The index i runs on across prefixes and gives the x position: with 2 frames per prefix, the
    // second prefix starts at x = 20. The fixed "000" leaves one digit for the frame, so `frames`
    // must not exceed 10.
    std::string xml = "<TextureAtlas imagePath=\"" + name + ".png\">";
    int i = 0;
    for (const std::string& p : prefixes)
      for (int f = 0; f < frames; ++f, ++i)
        xml += "<SubTexture name=\"" + p + "000" + std::to_string(f) + "\" x=\"" + std::to_string(i * 10) +
               "\" y=\"0\" width=\"10\" height=\"10\"/>";
    write("assets/shared/images/" + name + ".xml", xml + "</TextureAtlas>");
    // After the loops i is the total number of frames, which makes the image just wide enough for
    // the last one.
    writePng("assets/shared/images/" + name + ".png", i * 10, 10, 0xFFFFFFFF);
  }
  static std::string texture(const flixel::FlxSprite& s) {
    // A sprite without frames or parent graphic gives an empty key, so a failed load shows up as a
    // failed comparison and not as a null access.
    return s.frames && s.frames->parent ? s.frames->parent->key.value_or("") : "";
  }
  static void chart(const std::string& splashSkin) {
    // The song becomes an object with this single field, replacing whatever chart was there.
    tempra::states::PlayState::SONG =
        Dynamic(runtime::makeAnon({{runtime::Symbol("splashSkin"), Dynamic(splashSkin)}}));
  }
  Ref<PlayField> field(double scale, int keys = 4) {
    auto f = runtime::make<PlayField>(300, 50, keys);
    // The scale has to be in place before the receptors are generated, because the tests read lane
    // widths from them.
    f->set_scale(scale);
    f->generateReceptors();
    return f;
  }
};

TEST_F(Splashes, ASetupPlacesTheSplashOverItsLaneAndArmsIt) {
  ClientPrefs::globalAntialiasing = false;
  auto s = runtime::make<NoteSplash>();
  EXPECT_FALSE(s->antialiasing) << "made with the preference";
  // Hue and alpha are spoiled first, so that the checks below prove the setup resets them and does
  // not merely leave defaults alone.
  s->colorSwap->set_hue(0.4);
  s->set_alpha(0.2);
  s->setupNoteSplash(100, 200);
  // Across, the splash moves back by 0.95 of the 112 px note width: 100 - 106.4 = -6.4. Down, it
  // moves by the whole width: 200 - 112 = 88.
  EXPECT_NEAR(s->x, -6.4, 1e-9);
  EXPECT_NEAR(s->y, 88, 1e-9) << "a whole note width down";
  EXPECT_EQ(playing(*s), "note0");
  EXPECT_EQ(s->animation->get_curAnim()->get_curFrame(), 0);
  EXPECT_DOUBLE_EQ(s->offset->x, -20);
  EXPECT_DOUBLE_EQ(s->offset->y, -20);
  EXPECT_DOUBLE_EQ(s->colorSwap->hue, 0);
  EXPECT_DOUBLE_EQ(s->alpha, 1);
  EXPECT_TRUE(s->antialiasing) << "a setup smooths whatever the preference";
  EXPECT_EQ(s->shader.get(), s->colorSwap->shader.get());
  EXPECT_NE(texture(*s).find("noteSplashes"), std::string::npos);

  // The same splash is set up again with everything given, which shows that lane and colours come
  // from the arguments and not from the first setup.
  s->setupNoteSplash(0, 0, 3, std::string("noteSplashes"), 0.25, 0.5, -0.5);
  EXPECT_EQ(playing(*s), "note3");
  EXPECT_EQ(s->data, 3);
  EXPECT_DOUBLE_EQ(s->colorSwap->hue, 0.25);
  EXPECT_DOUBLE_EQ(s->colorSwap->saturation, 0.5);
  EXPECT_DOUBLE_EQ(s->colorSwap->lightness, -0.5);
}

TEST_F(Splashes, OnAFieldTheLaneWidthIsItsReceptors) {
  auto s = runtime::make<NoteSplash>();
  auto half = field(0.5);
  s->setupNoteSplash(100, 200, 1, {}, 0, 0, 0, half.get());
  // At scale 0.5 a receptor is 112 x 0.5 = 56 px wide, so the splash moves back by 53.2 px. With a
  // field, the factor 0.95 applies vertically too, unlike in a setup without one.
  EXPECT_NEAR(s->x, 100 - 0.95 * 56, 1e-9);
  EXPECT_NEAR(s->y, 200 - 0.95 * 56, 1e-9);

  // This field has lanes 0 and 1 only, so lane 3 has no receptor to measure; the fallback gives
  // the same 56 px.
  auto two = field(0.5, 2);
  s->setupNoteSplash(100, 200, 3, {}, 0, 0, 0, two.get());
  EXPECT_NEAR(s->x, 100 - 0.95 * 56, 1e-9) << "no receptor in the lane: the field's own width";

  auto c = runtime::make<NoteSustainCover>();
  // A cover follows the same vertical rule as a splash: 0.95 of the receptor on a field, the whole
  // 112 px without one.
  c->setupNoteCover(100, 200, 1, {}, 0, 0, 0, half.get());
  EXPECT_NEAR(c->y, 200 - 0.95 * 56, 1e-9);
  c->setupNoteCover(100, 200);
  EXPECT_NEAR(c->y, 200 - 112, 1e-9);
}

TEST_F(Splashes, AReusedSplashKeepsItsFieldsScale) {
  auto s = runtime::make<NoteSplash>();
  auto c = runtime::make<NoteSustainCover>();
  auto half = field(0.5), full = field(1);
  // Three setups in a row would leave 0.125 if the field's scale were multiplied into the current
  // scale each time.
  for (int hit = 0; hit < 3; ++hit) {
    s->setupNoteSplash(0, 0, 0, {}, 0, 0, 0, half.get());
    c->setupNoteCover(0, 0, 0, {}, 0, 0, 0, half.get());
  }
  EXPECT_DOUBLE_EQ(s->scale->x, 0.5) << "not halved again on every hit";
  EXPECT_DOUBLE_EQ(c->scale->y, 0.5);
  s->setupNoteSplash(0, 0, 0, {}, 0, 0, 0, full.get());
  EXPECT_DOUBLE_EQ(s->scale->x, 1);
  // Writing the scale directly, between setups, stands for an outside change. The full-size field
  // keeps it at 2, and the half-size one then gives 2 x 0.5 = 1, so the base had been taken over
  // from the sprite.
  s->scale->set(2, 2);
  for (int hit = 0; hit < 3; ++hit) s->setupNoteSplash(0, 0, 0, {}, 0, 0, 0, full.get());
  EXPECT_DOUBLE_EQ(s->scale->x, 2) << "a full-size field changes nothing";
  s->setupNoteSplash(0, 0, 0, {}, 0, 0, 0, half.get());
  EXPECT_DOUBLE_EQ(s->scale->x, 1) << "a scale set from outside is the new base";
}

TEST_F(Splashes, WithoutATextureTheChartsSplashSkinOrTheDefaultIsLoaded) {
  struct Case {
    std::optional<std::string> splashSkin;
    const char* loaded;
  };
  for (const Case& k : {Case{std::nullopt, "noteSplashes"}, Case{std::string(""), "noteSplashes"},
                        Case{std::string("otherSplashes"), "otherSplashes"}}) {
    // The chart is put in place before the splash is made, because the constructor already loads a
    // texture, as the check right after it shows.
    if (k.splashSkin)
      chart(*k.splashSkin);
    else
      tempra::states::PlayState::SONG = Dynamic();
    auto s = runtime::make<NoteSplash>();
    EXPECT_NE(texture(*s).find(k.loaded), std::string::npos) << k.splashSkin.value_or("no chart");
    s->setupNoteSplash(0, 0);
    EXPECT_NE(texture(*s).find(k.loaded), std::string::npos);
    // The cover is made under the same chart as the splash, including the one that names another
    // skin, and still loads its own default sheet.
    auto c = runtime::make<NoteSustainCover>();
    c->setupNoteCover(0, 0);
    EXPECT_NE(texture(*c).find("noteHoldCovers"), std::string::npos) << "covers ignore the chart";
  }
}

TEST_F(Splashes, EverySetupReloadsUnlessTheTextureIsMarkedLoaded) {
  auto s = runtime::make<NoteSplash>();
  // A removed animation serves as the marker: it can only come back if the setup loads the
  // texture's animations again.
  s->animation->remove("note1");
  s->setupNoteSplash(0, 0);
  EXPECT_TRUE(s->animation->exists("note1")) << "reloaded";
  // With this name equal to the texture the setup resolves to, loading is skipped and the removed
  // animation stays missing.
  s->textureLoaded = std::string("noteSplashes");
  s->animation->remove("note1");
  s->setupNoteSplash(0, 0);
  EXPECT_FALSE(s->animation->exists("note1")) << "skipped";
  EXPECT_FALSE(s->idleAnim);

  auto c = runtime::make<NoteSustainCover>();
  c->animation->remove("note1loop");
  c->setupNoteCover(0, 0);
  EXPECT_TRUE(c->animation->exists("note1loop"));
}

TEST_F(Splashes, ASplashDiesAfterItsLastFrameUntilReused) {
  auto s = runtime::make<NoteSplash>();
  s->setupNoteSplash(0, 0, 2);
  // Two frames are over well within ten updates; the limit only keeps a splash that fails to die
  // from looping the test forever.
  for (int i = 0; i < 10 && s->alive; ++i) s->update(1.0 / 24);
  EXPECT_FALSE(s->alive);
  EXPECT_FALSE(s->exists) << "not drawn";
  // Dying cleared both alive and exists, so the splash is revived before it is set up for its next
  // hit.
  s->revive();
  s->setupNoteSplash(0, 0, 2);
  s->update(1.0 / 60);
  EXPECT_TRUE(s->alive);
  EXPECT_EQ(playing(*s), "note2");
}

TEST_F(Splashes, ACoverStartsItsLaneAndIsLeftToItsOwner) {
  auto c = runtime::make<NoteSustainCover>();
  auto hold = note(0, 2);
  // An unusual offset is set first so that a setup writing its own, as a splash's does, would be
  // noticed.
  c->offset->set(5, 6);
  c->setupNoteCover(0, 0, 2, {}, 0, 0, 0, nullptr, hold.get());
  EXPECT_EQ(playing(*c), "note2start");
  auto* start = c->animation->get_curAnim();
  EXPECT_DOUBLE_EQ(start->frameRate, 30);
  EXPECT_TRUE(start->looped);
  EXPECT_DOUBLE_EQ(c->offset->x, 5) << "no offset is set";
  EXPECT_EQ(c->parentNote.get(), hold.get());
  c->setupNoteCover(0, 0, 1);
  EXPECT_EQ(c->parentNote.get(), hold.get()) << "a setup without a note keeps the one it had";
  // Thirty updates of 0.1 s would carry a moving sprite 300 px and play 90 frames at 30 per
  // second. The cover stays on frame 0 at its place, so whoever owns it has to advance it.
  c->velocity->set(100, 0);
  const double x = c->x;
  for (int i = 0; i < 30; ++i) c->update(0.1);
  EXPECT_EQ(c->animation->get_curAnim()->get_curFrame(), 0);
  EXPECT_DOUBLE_EQ(c->x, x) << "no motion either";
  EXPECT_TRUE(c->alive);
}

TEST_F(Splashes, ASkinWithFewerLanesLoadsWhatItHasAndWarnsOnce) {
  // The skin names only lane 0 in both tables while there are four lanes, leaving lanes 1 to 3 to
  // be reported.
  install(
      "{\"noteSplashAnimations\": [{\"anim\": \"note0\", \"xmlName\": \"note splash purple\"}],"
      " \"noteCoverAnimations\": [[{\"anim\": \"note0start\", \"xmlName\": \"purplestart\"}]]}",
      4);
  auto s = runtime::make<NoteSplash>();
  s->setupNoteSplash(0, 0, 0);
  auto c = runtime::make<NoteSustainCover>();
  c->setupNoteCover(0, 0, 0);
  EXPECT_TRUE(s->animation->exists("note0"));
  EXPECT_FALSE(s->animation->exists("note1"));
  EXPECT_TRUE(c->animation->exists("note0start"));
  // Making a sprite and setting it up both load the animations, yet the count stays at 3 + 3 = 6,
  // so repeated loads do not warn again.
  EXPECT_EQ(warnings.size(), 6u) << "three missing lanes of each table, each once: " << warnings.size();
}

}  // namespace
