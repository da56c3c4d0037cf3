/*
 * Checks the receptors: how they load a skin, place themselves in a lane, and change tint, offset
 * and alpha as they play. The constructor reads the current skin and preferences, so a test sets
 * those up first; a later change of texture or skin goes through a reload. playAnim() picks the
 * animation together with its tint and offset, while update() counts down the reset timer and
 * works out the alpha shown.
 */
#include "tempra/objects/StrumNote.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "runtime/Reflect.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/NoteFixture.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/shader/ColorSwap.h"

namespace {

using notes_test::NoteTest;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using tempra::data::ClientPrefs;
using tempra::data::NoteSkinHelper;
using tempra::objects::PlayField;
using tempra::objects::StrumNote;
using Ints = std::vector<int32_t>;

class Receptor : public NoteTest {
 protected:
  // The lane comes first here because it is what most tests vary; the constructor takes the player
  // first and the lane after the position.
  Ref<StrumNote> receptor(int lane, int player = 0, PlayField* field = nullptr) {
    return runtime::make<StrumNote>(player, 0, 0, lane, field);
  }
  static std::array<double, 3> hsb(const StrumNote& r) {
    return {r.colorSwap->hue, r.colorSwap->saturation, r.colorSwap->brightness};
  }
  // An animation the receptor lacks gives an empty list, not a crash.
  static Ints cells(const StrumNote& r, const std::string& anim) {
    Ints out;
    if (auto* a = r.animation->getByName(anim))
      for (const Dynamic& f : a->frames->items) out.push_back(f.asInt());
    return out;
  }
};

TEST_F(Receptor, AReceptorTakesItsFieldsTextureAndStaysOnScreen) {
  auto r = receptor(2, 1);
  EXPECT_EQ(r->texture, std::optional<std::string>("NOTE_assets"));
  ASSERT_TRUE(r->frames);
  EXPECT_DOUBLE_EQ(r->scrollFactor->x, 0);
  EXPECT_DOUBLE_EQ(r->scrollFactor->y, 0);
  EXPECT_EQ(r->shader.get(), r->colorSwap->shader.get());
  EXPECT_DOUBLE_EQ(r->get_width(), 28);
  EXPECT_DOUBLE_EQ(r->defScale->x, 0.7);
  for (const char* name : {"static", "pressed", "confirm"}) {
    auto* anim = r->animation->getByName(name);
    ASSERT_TRUE(anim) << name;
    EXPECT_DOUBLE_EQ(anim->frameRate, 24);
    EXPECT_FALSE(anim->looped);
  }
  EXPECT_EQ(r->animation->getByName("confirm")->get_numFrames(), 2);
  EXPECT_DOUBLE_EQ(r->get_swagWidth(), 112);
  EXPECT_TRUE(warnings.empty());

  // Player 2 is beyond the fields the skin has textures for. The receptor is still made, only
  // without frames, and the one warning names the field.
  auto missing = receptor(0, 2);
  EXPECT_FALSE(missing->frames) << "no texture for a third field";
  EXPECT_EQ(
      warnings,
      (std::vector<std::string>{
          "Note skin \"test skin\": arrowSkins has no texture for field 2; its receptors load nothing"}));
}

TEST_F(Receptor, AlphaIsAskedForAndShownTimesTheFields) {
  auto r = receptor(0);
  r->alphaMult = 0.8;
  // Setting alpha by reflection stores the wanted value in targetAlpha and leaves the visible one
  // alone.
  runtime::Reflect::setProperty(Dynamic(r), Symbol("alpha"), Dynamic(0.5));
  EXPECT_DOUBLE_EQ(r->targetAlpha, 0.5);
  EXPECT_DOUBLE_EQ(r->alpha, 1) << "shown at the next update";
  // 0.5 x 0.8 = 0.4. The product goes into alpha only, so targetAlpha stays 0.5 and repeated
  // updates do not fade the receptor further.
  r->update(0);
  EXPECT_DOUBLE_EQ(runtime::Reflect::getProperty(Dynamic(r), Symbol("alpha")).asFloat(), 0.4);
  EXPECT_DOUBLE_EQ(r->targetAlpha, 0.5);
  EXPECT_DOUBLE_EQ(receptor(1)->alphaMult, 1) << "a receptor no field built shows its own alpha";
}

TEST_F(Receptor, TheResetTimerReturnsItToStatic) {
  auto r = receptor(0);
  r->playAnim("confirm", true);
  // The timer goes 0.07, 0.02 and then below zero, so the third update is the one that returns to
  // static, and the timer is left at exactly 0.
  r->resetAnim = 0.12;
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    r->update(0.05);
    shown.push_back(playing(*r));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"confirm", "confirm", "static"}));
  EXPECT_DOUBLE_EQ(r->resetAnim, 0);
  r->playAnim("pressed");
  for (int i = 0; i < 10; ++i) r->update(0.05);
  EXPECT_EQ(playing(*r), "pressed") << "without a timer it stays";
}

TEST_F(Receptor, PlayingTintsLikeTheHitNoteOrTheLanesColour) {
  // Hue is given in degrees and the other two in percent: 90, 50 and -20 become 0.25, 0.5 and
  // -0.2. Lane 2 gets a different colour so that reading the wrong lane would show.
  ClientPrefs::arrowHSV->items[1] = Dynamic(runtime::makeArray({Dynamic(90), Dynamic(50), Dynamic(-20)}));
  ClientPrefs::arrowHSV->items[2] = Dynamic(runtime::makeArray({Dynamic(180), Dynamic(10), Dynamic(10)}));
  auto r = receptor(1);
  auto hit = note(0, 3);
  hit->colorSwap->set_hue(0.3);
  hit->colorSwap->set_saturation(-0.1);
  hit->colorSwap->set_brightness(0.2);
  // With a hit note the tint is copied from the note and the lane's own colour is not used.
  r->playAnim("confirm", true, hit.get());
  EXPECT_EQ(hsb(*r), (std::array<double, 3>{0.3, -0.1, 0.2}));
  ClientPrefs::noteSkin = "Quants";
  r->playAnim("pressed");
  EXPECT_EQ(hsb(*r), (std::array<double, 3>{0.25, 0.5, -0.2}))
      << "the lane's colour even under a quant style";
  // Static drops the tint left by the animation before it.
  r->playAnim("static");
  EXPECT_EQ(hsb(*r), (std::array<double, 3>{0, 0, 0}));
  // Lanes wrap around at four when the colour is chosen: 5 becomes 1.
  r->noteData = 5;
  r->playAnim("pressed");
  EXPECT_DOUBLE_EQ(r->colorSwap->hue, 0.25) << "lane 5 takes lane 1's colour";
}

TEST_F(Receptor, PlayingCentresTheFrameAndAddsTheAnimationsOffset) {
  install(R"({"receptorAnimations": [[{"anim": "static", "xmlName": "arrowLEFT", "offsets": [0, 0]},
                                      {"anim": "confirm", "xmlName": "left confirm", "offsets": [5, -3]}]]})",
          1);
  auto r = receptor(0);
  // The offset is 10 + 5 = 15 across and 10 - 3 = 7 down. The origin is half the frame, 24.
  r->playAnim("confirm", true);
  // The 48 px frame centred on the 28 px hitbox, then the offset.
  EXPECT_DOUBLE_EQ(r->offset->x, (48 - 28) / 2.0 + 5);
  EXPECT_DOUBLE_EQ(r->offset->y, (48 - 28) / 2.0 - 3);
  EXPECT_DOUBLE_EQ(r->origin->x, 24);
  // Moved away on purpose, so that the next check shows update() centring it again.
  r->origin->set(0, 0);
  r->update(0);
  EXPECT_DOUBLE_EQ(r->origin->x, 24) << "confirm stays centred on atlas skins";
}

TEST_F(Receptor, PixelReceptorsShowTheirLanesCells) {
  writePixelSheets();
  install(R"({"isPixel": true})");
  NoteSkinHelper::arrowSkins = runtime::makeArray({Dynamic("NOTE_pixel")});
  auto r = receptor(1);
  // The sheet has four cells to a row, so lane 1 owns 1, 5, 9, 13 and 17: one column, a row
  // further each time. redScroll's cell 7 lies outside that column, as it does not depend on the
  // lane.
  EXPECT_EQ(cells(*r, "static"), (Ints{1}));
  EXPECT_EQ(cells(*r, "pressed"), (Ints{5, 9}));
  EXPECT_EQ(cells(*r, "confirm"), (Ints{13, 17}));
  EXPECT_EQ(cells(*r, "redScroll"), (Ints{7}));
  EXPECT_DOUBLE_EQ(r->animation->getByName("pressed")->frameRate, 12);
  EXPECT_DOUBLE_EQ(r->animation->getByName("confirm")->frameRate, 24);
  EXPECT_FALSE(r->animation->getByName("confirm")->looped);
  EXPECT_TRUE(r->animation->getByName("static")->looped);
  EXPECT_DOUBLE_EQ(r->get_width(), 102);
}

TEST_F(Receptor, LanesAreOneWidthApartAroundTheBase) {
  // Declared before the receptors, so it outlives the raw pointer they are given.
  auto field = runtime::make<PlayField>(0, 0);
  auto first = receptor(0, 0, field.get()), last = receptor(3, 0, field.get());
  // The position is worked out here and not in the constructor, which got 0, 0. Lane 3 sits three
  // widths from lane 0: -226 + 3 x 112 = 110.
  first->postAddedToGroup();
  last->postAddedToGroup();
  EXPECT_DOUBLE_EQ(first->x, -226);
  EXPECT_DOUBLE_EQ(last->x, 110);
  EXPECT_EQ(last->ID, 3);
  EXPECT_EQ(playing(*last), "static");
}

TEST_F(Receptor, ANewTextureReloadsAndKeepsTheAnimation) {
  writeNoteAtlas("OTHER");
  auto r = receptor(0);
  r->playAnim("pressed");
  // Assigning the texture is enough to trigger the reload, which replaces the frames and then
  // resumes the animation that was playing.
  runtime::Reflect::setProperty(Dynamic(r), Symbol("texture"), Dynamic("OTHER"));
  EXPECT_EQ(r->frames->parent->key.value_or(""), "assets/shared/images/OTHER.png");
  EXPECT_EQ(playing(*r), "pressed");
  install(R"({"antialiasing": false})");
  // reloadNote() reads the skin again, so an installed change reaches a receptor that already
  // exists.
  r->reloadNote();
  EXPECT_FALSE(r->antialiasing);
}

TEST_F(Receptor, ALaneTheSkinLacksLoadsNoAnimationsWithOneWarning) {
  // The skin describes lanes 0 to 3. Playing an animation that was never added does nothing, and
  // the missing lane is reported once, not again by playAnim().
  auto r = receptor(4);
  r->playAnim("static");
  EXPECT_EQ(playing(*r), "");
  EXPECT_TRUE(r->animation->getNameList().empty());
  const std::string expected = "Note skin \"test skin\": receptorAnimations lane 4 is missing";
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), expected), 1);
  EXPECT_EQ(hsb(*r), (std::array<double, 3>{0, 0, 0})) << "nothing plays, so nothing is tinted";
}

TEST_F(Receptor, DestroyReturnsItsPoint) {
  auto r = receptor(0);
  // After this neither pointer may be used: destroy() leaves both empty.
  r->destroy();
  EXPECT_FALSE(r->defScale);
  EXPECT_FALSE(r->vec3Cache);
}

}  // namespace
