// The visibility modifier: stealth and its glow, the hidden and sudden
// bands, blink, the vanish, the plain transparency of notes and receptors,
// and the band length scripts can change.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/math/FlxMath.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/Conductor.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/modifiers/AlphaModifier.h"
#include "tempra/objects/shader/ColorSwap.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::objects::Note;
using namespace tempra::modchart::modifiers;

// Registers one AlphaModifier under the manager and asks it two ways: directly through
// getVisibility, getAlpha and getGlow, or through a note or receptor that the manager has updated.
// The direct way sees the visibility itself, the other what is left of it once it has become a
// factor and a glow.
class AlphaTest : public ModchartTest {
 protected:
  void SetUp() override {
    ModchartTest::SetUp();
    make();
    manager->quickRegister(runtime::make<AlphaModifier>(manager.get()).get());
    mod = dynamic_cast<AlphaModifier*>(manager->get("stealth"));
    ASSERT_NE(mod, nullptr);
    // The strum times made by noteAt and the wave of blink are both read against this clock, so it
    // has to start at 0 whatever ran before.
    Conductor::songPosition = 0;
  }
  void TearDown() override {
    // The band length is a static that outlives the fixture; without this a test that changed it
    // would shift the lines of those after it.
    AlphaModifier::fadeDistY = 120;
    ModchartTest::TearDown();
  }
  // A note of `player`'s field that stands `yPos` px below the receptor
  // line at song position 0.
  Ref<Note> noteAt(double yPos, int lane = 0, int player = 0) {
    // Turns the distance back into a strum time at 0.45 px per ms: 300 becomes (300 - 50) / 0.45,
    // about 555.6 ms.
    Ref<Note> n = note((yPos - 50) / 0.45, lane, nullptr, false, false, player);
    // The note's own lane field holds the player here, while the column went in as the second
    // argument of note() and is read back as noteData.
    n->lane = player;
    return n;
  }
  // alphaMod and flash after the manager updates the note; the manager
  // passes player 0 whatever field the note is in.
  std::pair<double, double> shown(Note& n) {
    auto pos = manager->getPos(0, 0, 0, 0, n.noteData, 0, &n);
    manager->updateObject(0, &n, pos.get(), 0);
    return {n.alphaMod, n.colorSwap->flash};
  }
  // Reads the shader's alpha directly, since the manager's update sets it for a receptor. For a
  // note that update leaves a factor in alphaMod instead.
  double receptorAlpha(int lane) {
    auto* r = receptor(0, lane);
    auto pos = manager->getPos(0, 0, 0, 0, lane, 0, r);
    manager->updateObject(0, r, pos.get(), 0);
    return r->colorSwap->daAlpha;
  }

  AlphaModifier* mod = nullptr;
};

TEST_F(AlphaTest, StealthFadesNotesWithAGlowUnlessTheGlowIsSwitchedOff) {
  struct Case {
    Values values;
    double yPos, alphaMod, flash;
  };
  // Visibility is 1 minus stealth. With the glow the alpha is twice the visibility, at most 1, and
  // the flash 2.6 times the loss, at most 1: stealth 0.25 leaves 0.75, so alpha 1 and flash 2.6 *
  // 0.25 = 0.65. Without the glow the alpha is the visibility itself, 0.75. A dontUseStealthGlow
  // of -1 switches the glow off just as 1 does.
  const Case cases[] = {
      {{}, 300, 1, 0},
      {{{"stealth", 1}}, 300, 0, 1},
      {{{"stealth", 0.5}}, 300, 1, 1},
      {{{"stealth", 0.25}}, 300, 1, 0.65},
      {{{"stealth", 1}}, -10, 1, 0},
      {{{"stealth", 1}, {"stealthPastReceptors", 1}}, -10, 0, 1},
      {{{"stealth", 0.25}, {"useStealthGlow", 1}}, 300, 1, 0.65},
      {{{"stealth", 0.25}, {"dontUseStealthGlow", 1}}, 300, 0.75, 0},
      {{{"stealth", 1}, {"dontUseStealthGlow", -1}}, 300, 0, 0},
  };
  for (const Case& c : cases) {
    set(c.values);
    Ref<Note> n = noteAt(c.yPos);
    const auto [alphaMod, flash] = shown(*n);
    // The last value is the one that sets a case apart from its neighbours.
    const std::string label = c.values.empty() ? "nothing" : c.values.back().first;
    EXPECT_NEAR(alphaMod, c.alphaMod, 1e-12) << label << " at " << c.yPos;
    EXPECT_NEAR(flash, c.flash, 1e-12) << label << " at " << c.yPos;
    clear(c.values);
  }
}

TEST_F(AlphaTest, HiddenAndSuddenFadeNotesBetweenTheirLines) {
  struct Case {
    Values values;
    int fadeDistY;
    std::vector<std::pair<double, double>> visibility;  // yPos, visibility
  };
  // Hidden falls from 1 at 360 to 0 at 240, so 300 gives (300 - 240) / 120 = 0.5; sudden mirrors
  // it downward to 480. Both at once move apart by a quarter of the band, 30 px each. An offset of
  // 0.5 moves the lines by 180 px. Losses add up and do not multiply: stealth 0.5 with hidden at
  // 300 gives 1 - 0.5 - 0.5 = 0.
  const Case cases[] = {
      {{{"hidden", 1}}, 120, {{400, 1}, {360, 1}, {300, 0.5}, {240, 0}, {100, 0}}},
      {{{"sudden", 1}}, 120, {{300, 1}, {360, 1}, {420, 0.5}, {480, 0}, {600, 0}}},
      {{{"hidden", 1}, {"sudden", 1}},
       120,
       {{330, 1}, {270, 0.5}, {210, 0}, {390, 1}, {450, 0.5}, {510, 0}, {360, 1}}},
      {{{"hidden", 1}, {"hiddenOffset", 0.5}}, 120, {{540, 1}, {480, 0.5}, {420, 0}, {360, 0}}},
      {{{"sudden", 1}, {"suddenOffset", -0.5}}, 120, {{180, 1}, {240, 0.5}, {300, 0}}},
      {{{"hidden", 0.5}}, 120, {{240, 0.5}}},
      {{{"hidden", 1}}, 240, {{360, 1}, {240, 0.5}, {120, 0}}},
      // No band length: a hard edge at the start line, never NaN.
      {{{"hidden", 1}}, 0, {{360, 1}, {359.5, 0}, {0.5, 0}}},
      {{{"sudden", 1}}, 0, {{360, 1}, {360.5, 0}, {700, 0}}},
      {{{"randomVanish", 1}}, 120, {{480, 1}, {360, 0.5}, {240, 0}}},
      {{{"stealth", 0.5}, {"hidden", 1}}, 120, {{360, 0.5}, {300, 0}}},
  };
  for (const Case& c : cases) {
    AlphaModifier::fadeDistY = c.fadeDistY;
    set(c.values);
    // Visibility is asked for directly because a note would not show the half-way points: at 0.5
    // its alpha is already back at 1.
    for (const auto& [yPos, visible] : c.visibility)
      EXPECT_NEAR(mod->getVisibility(yPos, 0, nullptr), visible, 1e-12)
          << c.values[0].first << " with a band of " << c.fadeDistY << " at " << yPos;
    clear(c.values);
  }
}

// What a note's look is worked out from is kept between notes; the band
// length and the screen height are no values, and changing either alone is
// seen at the next note.
TEST_F(AlphaTest, TheBandsFollowTheirLengthAndTheScreenHeightAsTheyChange) {
  // The height is global state too, and TearDown does not restore it, so the test puts it back
  // itself.
  const int32_t height = flixel::FlxG::height;
  set({{"hidden", 1}});
  Ref<Note> n = noteAt(300);
  struct Case {
    int fadeDistY, height;
    double visible;
  };
  // All cases look at 300. A band of 240 ends at 120 and gives 180 / 240 = 0.75. A screen 120 px
  // shorter moves the start line up 60 px to 300, giving 1; one 120 px taller moves the end line
  // down to 300, giving 0. The first pair comes back as the third case to show that the way back
  // is noticed as well.
  const Case cases[] = {{120, height, 0.5}, {240, height, 0.75}, {120, height, 0.5}, {120, height - 120, 1}, {120, height + 120, 0},
                        {0, height, 0}};
  for (const Case& c : cases) {
    AlphaModifier::fadeDistY = c.fadeDistY;
    flixel::FlxG::height = c.height;
    EXPECT_NEAR(mod->getVisibility(300, 0, nullptr), c.visible, 1e-12) << c.fadeDistY << " " << c.height;
    // The same note goes through the manager again after each change, so a result kept from the
    // case before would show in its alphaMod.
    shown(*n);
    EXPECT_NEAR(n->alphaMod, mod->getAlpha(c.visible), 1e-12) << c.fadeDistY << " " << c.height;
  }
  flixel::FlxG::height = height;
}

TEST_F(AlphaTest, TheLinesFollowTheValuesOfThePlayerAsked) {
  EXPECT_DOUBLE_EQ(mod->getHiddenStart(), 360);
  EXPECT_DOUBLE_EQ(mod->getHiddenEnd(), 240);
  EXPECT_DOUBLE_EQ(mod->getSuddenStart(), 360);
  EXPECT_DOUBLE_EQ(mod->getSuddenEnd(), 480);
  set({{"hidden", 1}, {"sudden", 1}}, 1);
  EXPECT_DOUBLE_EQ(mod->getHiddenSudden(1), 1);
  EXPECT_DOUBLE_EQ(mod->getHiddenStart(1), 330);
  EXPECT_DOUBLE_EQ(mod->getSuddenEnd(1), 510);
  EXPECT_DOUBLE_EQ(mod->getHiddenStart(), 360) << "player -1 reads nothing";
  // Below a visibility of 0.5 the alpha is twice the visibility.
  EXPECT_DOUBLE_EQ(mod->getAlpha(0.2), 0.4);
  EXPECT_DOUBLE_EQ(mod->getGlow(0.9), 2.6 * (1 - 0.9));
}

TEST_F(AlphaTest, ANoteIsJudgedByTheValuesOfItsOwnField) {
  set({{"hidden", 1}}, 1);
  Ref<Note> theirs = noteAt(200, 0, 1), ours = noteAt(200, 0, 0);
  // At 200 the note is past the end of the hidden band at 240. The manager is given player 0 for
  // both notes, so the lane field set by noteAt is what tells them apart.
  EXPECT_EQ(shown(*theirs).first, 0) << "player 1's hidden reaches its own note";
  EXPECT_EQ(shown(*ours).first, 1);
}

TEST_F(AlphaTest, BlinkHidesNotesInPartOfEveryWave) {
  // A value this small is enough: the depth of the blink does not scale with it.
  manager->setValue("blink", 0.01, 0);
  int hidden = 0, dimmed = 0;
  for (double ms = 0; ms < 2000; ms += 7) {
    Conductor::songPosition = ms;
    // The same approximated sine as the game's has to be used here, as std::sin could put a sample
    // close to an edge on the other side of it.
    const double wave = flixel::math::FlxMath::fastSin(ms / 100);
    const double visible = mod->getVisibility(300, 0, nullptr);
    // The edges are -1.5 and 0.5 times 0.3333, and the cap below is three times it, so even the
    // crest of the wave stays just short of full visibility.
    if (wave > -0.49995 && wave < 0.16665) {
      EXPECT_EQ(visible, 0) << "at " << ms << " ms";
      ++hidden;
    } else {
      EXPECT_LE(visible, 0.9999 + 1e-12) << "at " << ms << " ms";
      ++dimmed;
    }
  }
  // The loop checks a sample by the branch it falls into; the counts prove that the 2000 ms, a
  // little over three waves, reached both.
  EXPECT_GT(hidden, 0);
  EXPECT_GT(dimmed, 0);
}

TEST_F(AlphaTest, PlainTransparencyWeighsTheFieldAndTheLane) {
  set({{"alpha", 0.5}, {"alpha1", 0.5}});
  Ref<Note> lane0 = noteAt(300, 0), lane1 = noteAt(300, 1);
  // The two factors multiply: (1 - 0.5) * (1 - 0.5) = 0.25 in lane 1, while lane 0 has the field's
  // 0.5 alone.
  EXPECT_DOUBLE_EQ(shown(*lane1).first, 0.25);
  EXPECT_DOUBLE_EQ(shown(*lane0).first, 0.5);
  EXPECT_DOUBLE_EQ(receptorAlpha(1), 0.25);
  EXPECT_DOUBLE_EQ(receptorAlpha(0), 0.5);
  clear({{"alpha", 0}, {"alpha1", 0}});

  set({{"noteAlpha", 1}});
  EXPECT_EQ(shown(*lane0).first, 0);
  EXPECT_EQ(receptorAlpha(0), 1) << "note transparency leaves receptors";
  clear({{"noteAlpha", 0}});
  set({{"dark", 1}, {"noteAlpha2", 1}});
  // The noteAlpha2 set along with dark belongs to lane 2 and must not touch this note in lane 0.
  EXPECT_EQ(shown(*lane0).first, 1) << "dark leaves notes";
  EXPECT_EQ(receptorAlpha(0), 0);
  EXPECT_EQ(shown(*noteAt(300, 2)).first, 0);
  clear({{"dark", 0}});
  set({{"dark3", 1}});
  EXPECT_EQ(receptorAlpha(3), 0);
  EXPECT_EQ(receptorAlpha(2), 1);

  // The note's own update turns its factor into the shader's alpha.
  lane1->alphaMod = 0.4;
  lane1->update(0);
  EXPECT_DOUBLE_EQ(lane1->colorSwap->daAlpha, 0.4);
}

TEST_F(AlphaTest, ScriptsWriteTheBandLengthByName) {
  // Scripts know the class by its dotted name, and the property written through it is the C++
  // static itself, as the direct read below confirms.
  const runtime::Dynamic cls(runtime::Type::resolveClass("tempra.modchart.modifiers.AlphaModifier"));
  EXPECT_EQ(runtime::Reflect::getProperty(cls, runtime::Symbol("fadeDistY")).asInt(), 120);
  runtime::Reflect::setProperty(cls, runtime::Symbol("fadeDistY"), runtime::Dynamic(240));
  EXPECT_EQ(AlphaModifier::fadeDistY, 240);
  set({{"hidden", 1}});
  EXPECT_DOUBLE_EQ(mod->getVisibility(120, 0, nullptr), 0);
  // With the band at 240 the end line lies at 120, so 240 is half way: (240 - 120) / 240. At the
  // old length of 120 the note would already be gone here.
  EXPECT_DOUBLE_EQ(mod->getVisibility(240, 0, nullptr), 0.5);
}

}  // namespace
