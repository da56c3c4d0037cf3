/*
 * Checks the gameplay display piece by piece: how it is built and laid out, its score line, the
 * word and digits that pop up on a hit, the icons and the bar's colours. A test sets the static
 * preferences first and then calls display(), which makes a song with a recording script and
 * builds a SusHUD over it. The test then calls the display's handlers directly. Tweens live on the
 * global manager and move on by the time passed to advance(), so scales and fades can be checked
 * at exact moments.
 */
#include "tempra/huds/SusHUD.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Bar.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/GameplayFixture.h"

namespace {

using flixel::text::FlxText;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::huds::SusHUD;
using tempra::states::PlayState;

// Builds the record onUpdateScore reads. Accuracy is passed as a Dynamic so that a test can also
// hand over null.
Dynamic scoreRecord(double score, int misses, const Dynamic& accuracy) {
  return Dynamic(runtime::makeAnon({{runtime::Symbol("score"), Dynamic(score)},
                                    {runtime::Symbol("misses"), Dynamic(misses)},
                                    {runtime::Symbol("accuracy"), accuracy}}));
}

// Writes plain pictures whose sizes lead straight to the expected numbers: a 600-pixel guide
// centres at x 340 on a 1280-pixel screen, and a 700-pixel frame gives the tablet its width.
class SusHUDTest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    writePng("assets/shared/images/hud/healthBarGuide.png", 600, 20, 0xFFFFFFFF);
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"healthBarFG.png\">\n";
    // Two 700-pixel frames side by side fill the 1400-pixel picture written below.
    for (int i = 0; i < 2; ++i)
      xml += "  <SubTexture name=\"healthbar000" + std::to_string(i) + "\" x=\"" + std::to_string(i * 700) +
             "\" y=\"0\" width=\"700\" height=\"100\"/>\n";
    write("assets/shared/images/hud/healthBarFG.xml", xml + "</TextureAtlas>\n");
    writePng("assets/shared/images/hud/healthBarFG.png", 1400, 100, 0xFF808080);
    // Two square faces of 150 pixels: frame 0 is the normal one, frame 1 the losing one.
    writePng("assets/shared/images/icons/icon-face.png", 300, 150, 0xFF00FF00);
    chart(R"({"song": "Hud Test", "bpm": 120, "speed": 1, "notes": []})", 0);
  }

  // Makes a new song and a new display on each call, replacing s and script, so a test can call it
  // again after changing a preference.
  Ref<SusHUD> display() {
    s = cast();
    script = host("h");
    s->funkyScripts->items = {Dynamic(script)};
    s->hscriptArray->items = {Dynamic(script)};
    // Out of range and one value short on purpose, for the test that checks how the bar's colours
    // are clamped and filled.
    s->boyfriend->healthColorArray = runtime::makeArray({Dynamic(300), Dynamic(-5)});
    s->dad->healthColorArray = runtime::makeArray({Dynamic(10), Dynamic(20), Dynamic(30)});
    // Emptied just before the display is built, so the log holds what the building itself
    // publishes to the script.
    log.clear();
    auto made = runtime::make<SusHUD>(s.get());
    s->playHUD = made;
    return made;
  }
  // Digits that have died stay in the group for reuse, so just the live ones count as shown.
  static std::vector<std::string> aliveTexts(const SusHUD& h) {
    std::vector<std::string> out;
    for (const auto& m : h.ratingScores->members)
      if (m && m->alive) out.push_back(static_cast<FlxText*>(m.get())->text);
    return out;
  }
  static std::vector<double> aliveOffsets(const SusHUD& h) {
    std::vector<double> out;
    for (const auto& m : h.ratingScores->members)
      if (m && m->alive) {
        auto* t = static_cast<FlxText*>(m.get());
        // Measures from the place where the digit would stand if centred, which takes the glyph's
        // width out of the result. Rounding removes what the float arithmetic leaves.
        out.push_back(std::round(t->x - (1280 - t->get_width()) * 0.5));
      }
    return out;
  }
  Ref<PlayState> s;
  Ref<playstate_test::RecordingHost> script;
};

TEST_F(SusHUDTest, InitBuildsTheDisplayInDrawOrderAndPublishesIt) {
  auto h = display();
  EXPECT_EQ(h->name, "ZINDLE");
  std::vector<flixel::FlxBasic*> order;
  for (const auto& m : h->members) order.push_back(m.get());
  // Members are drawn in this order, so the icons lie over the bar and the score line comes on
  // top.
  EXPECT_EQ(order, (std::vector<flixel::FlxBasic*>{h->healthBar.get(), h->iconP1.get(), h->iconP2.get(),
                                                   h->ratingScores.get(), h->ratingText.get(), h->scoreTxt.get()}));
  // Last in the bar's own group, so the tablet is drawn over the bar's colours.
  EXPECT_EQ(h->healthBar->group->members.back().get(), h->tablet.get());
  // The order of publishing differs from the drawing order: scoreTxt is handed over before
  // ratingText and ratingScores.
  EXPECT_EQ(log, (std::vector<std::string>{"h set healthBar", "h set iconP1", "h set iconP2", "h set scoreTxt",
                                           "h set ratingText", "h set ratingScores"}));
  ASSERT_EQ(h->ratingScores->members.size(), 3u);
  EXPECT_TRUE(aliveTexts(*h).empty()) << "three dead digits wait for reuse";
  EXPECT_EQ(h->scoreTxt->text, "Score: 0      Misses: 0      Rank: N/A\n");
}

TEST_F(SusHUDTest, TheLayoutFollowsTheScrollDirection) {
  struct Case {
    bool down;
    double barY, tabletY, scoreY, wordY, digitY;
  };
  // The preference is read while the display is built, so each direction gets a display of its
  // own. Offsets such as tabletY are measured from the bar, not from the screen.
  for (const Case& c : {Case{false, 641, -38, 686, 72, 100.8}, Case{true, 56, -143, 131, 468, 504}}) {
    // Scrolling down, the score line stands under the icons and the word and
    // its digits above the receptor row.
    ClientPrefs::downScroll = c.down;
    auto h = display();
    EXPECT_DOUBLE_EQ(h->healthBar->y, c.barY) << c.down;
    EXPECT_DOUBLE_EQ(h->healthBar->x, (1280 - 600) * 0.5) << c.down;
    EXPECT_DOUBLE_EQ(h->tablet->x - h->healthBar->x, -46) << c.down;
    EXPECT_DOUBLE_EQ(h->tablet->y - h->healthBar->y, c.tabletY) << c.down;
    EXPECT_DOUBLE_EQ(h->tablet->get_width(), 371) << "0.53 of 700, truncated";
    // The same 0.53 applied to the frame's height of 100.
    EXPECT_DOUBLE_EQ(h->tablet->get_height(), 53);
    EXPECT_EQ(h->tablet->flipY, c.down);
    EXPECT_DOUBLE_EQ(h->scoreTxt->y, c.scoreY) << c.down;
    EXPECT_DOUBLE_EQ(h->ratingText->y, c.wordY) << c.down;
    EXPECT_EQ(h->ratingText->get_size(), 48);
    EXPECT_DOUBLE_EQ(h->ratingText->borderSize, 2.5);
    // 75 is half of the icon's 150 pixels.
    EXPECT_DOUBLE_EQ(h->iconP1->y, c.barY - 75);
    auto* digit = static_cast<FlxText*>(h->ratingScores->members[0].get());
    EXPECT_NEAR(digit->y, c.digitY, 1e-9) << c.down;
    EXPECT_EQ(digit->get_size(), 65);
    EXPECT_DOUBLE_EQ(digit->borderSize, 5);
  }
}

TEST_F(SusHUDTest, TheScoreLineShowsScoreMissesAndRank) {
  struct Case {
    double score;
    int misses;
    Dynamic accuracy;
    int played;
    bool instakill;
    const char* text;
  };
  // Ranks start at their limit: 90 is still an A, 60 a D, and 59.99 an F. A null accuracy counts
  // as F. With nothing played the rank is N/A even at 100, and when a miss ends the song the miss
  // count is left out.
  const Case cases[] = {
      {1234567, 3, Dynamic(98), 5, false, "Score: 1,234,567      Misses: 3      Rank: S\n"},
      {10, 0, Dynamic(90), 1, false, "Score: 10      Misses: 0      Rank: A\n"},
      {10, 0, Dynamic(80), 1, false, "Score: 10      Misses: 0      Rank: B\n"},
      {10, 0, Dynamic(70), 1, false, "Score: 10      Misses: 0      Rank: C\n"},
      {10, 0, Dynamic(60), 1, false, "Score: 10      Misses: 0      Rank: D\n"},
      {10, 0, Dynamic(59.99), 1, false, "Score: 10      Misses: 0      Rank: F\n"},
      {10, 0, Dynamic(), 1, false, "Score: 10      Misses: 0      Rank: F\n"},
      {10, 2, Dynamic(100), 0, false, "Score: 10      Misses: 2      Rank: N/A\n"},
      {10, 2, Dynamic(100), 1, true, "Score: 10      Rank: S\n"},
  };
  auto h = display();
  for (const Case& c : cases) {
    // These two come from the song state and not from the record, so they must be set before the
    // update.
    s->totalPlayed = c.played;
    s->instakillOnMiss = c.instakill;
    h->onUpdateScore(scoreRecord(c.score, c.misses, c.accuracy));
    EXPECT_EQ(h->scoreTxt->text, c.text);
  }
}

TEST_F(SusHUDTest, AHitPopsUpTheWordAndTheCombosDigitsFromThePool) {
  struct Case {
    int combo;
    std::vector<std::string> digits;
    std::vector<double> offsets;
    size_t pool;
  };
  // A combo is padded to three digits, 7 becoming 007, and cut to its last four, 12345 becoming
  // 2345. Digits stand 20 apart, the first at 5 - 10n from the centre for n digits: -25 for three,
  // -35 for four.
  const Case cases[] = {
      {7, {"0", "0", "7"}, {-25, -5, 15}, 3},
      {1234, {"1", "2", "3", "4"}, {-35, -15, 5, 25}, 4},
      {12345, {"2", "3", "4", "5"}, {-35, -15, 5, 25}, 4},
      {42, {"0", "4", "2"}, {-25, -5, 15}, 4},
  };
  auto h = display();
  // One display serves all the cases, so their order matters: 1234 grows the pool to four, and 42
  // later leaves the fourth digit dead in it.
  for (const Case& c : cases) {
    h->popUpScore("sick", c.combo);
    EXPECT_EQ(aliveTexts(*h), c.digits) << c.combo;
    EXPECT_EQ(aliveOffsets(*h), c.offsets) << c.combo;
    EXPECT_EQ(h->ratingScores->members.size(), c.pool) << "the pool grows once and never shrinks";
  }
  EXPECT_EQ(h->ratingText->text, "SUS!");
  // Upper case on purpose: the rating's name is matched without regard to case.
  h->popUpScore("EPIC", 1);
  EXPECT_EQ(h->ratingText->text, "SUSSY!");
  h->popUpScore("marvellous", 1);
  EXPECT_EQ(h->ratingText->text, "SUSSY!") << "an unknown rating leaves the word";
  // The unknown rating still counts as a hit for the digits, which show the new combo.
  EXPECT_EQ(aliveTexts(*h), (std::vector<std::string>{"0", "0", "1"}));
}

TEST_F(SusHUDTest, TheWordAndDigitsTweenFadeAndTheDigitsDie) {
  tempra::data::Conductor::set_bpm(120);  // two beats are 1 s
  auto h = display();
  h->popUpScore("good", 3);
  auto* digit = static_cast<FlxText*>(h->ratingScores->members[0].get());
  EXPECT_DOUBLE_EQ(h->ratingText->scale->x, 0.8);
  EXPECT_DOUBLE_EQ(digit->scale->x, 0.6);
  EXPECT_TRUE(h->ratingText->visible);
  // Half of the half-second scale tween: the word grows from 0.8 towards 1 while the digits shrink
  // from 0.6 towards 0.5.
  advance(0.25);
  EXPECT_NEAR(h->ratingText->scale->x, 0.8 + 0.2 * flixel::tweens::FlxEase::expoOut(0.5), 1e-9);
  EXPECT_NEAR(digit->scale->y, 0.6 - 0.1 * flixel::tweens::FlxEase::expoOut(0.5), 1e-9);
  advance(0.7);
  EXPECT_NEAR(h->ratingText->alpha, 0.5, 1e-6) << "half-way through its fade";
  EXPECT_DOUBLE_EQ(digit->alpha, 1) << "the digits wait two beats";
  // 1.1 s after the hit. The digits' fade began at 1 s and is half done, so it takes 0.2 s; the
  // next step, to 1.25 s, is past its end.
  advance(0.15);
  EXPECT_NEAR(digit->alpha, 0.5, 1e-6);
  advance(0.15);
  EXPECT_TRUE(aliveTexts(*h).empty()) << "faded digits are killed";

  h->popUpScore("good", 3);
  advance(0.3);
  // Comes while the first hit's digits are still showing. They are killed and used again, so the
  // pool stays at three.
  h->popUpScore("good", 5);
  EXPECT_DOUBLE_EQ(h->ratingText->scale->x, 0.8) << "the word restarts";
  EXPECT_EQ(aliveTexts(*h), (std::vector<std::string>{"0", "0", "5"})) << "the first hit's digits died at once";
  EXPECT_EQ(h->ratingScores->members.size(), 3u);
}

TEST_F(SusHUDTest, HitsRestartTheirOwnTweensAndEndOthersOnThePoppedPaths) {
  using flixel::tweens::FlxTween;
  auto alphaTo = [](double v) { return Dynamic(runtime::makeAnon({{runtime::Symbol("alpha"), Dynamic(v)}})); };
  auto h = display();
  // Collects the addresses of the manager's tweens, so two moments can be compared for being the
  // same objects and not just as many.
  auto running = [] {
    std::set<const FlxTween*> out;
    for (const auto& t : FlxTween::globalManager->tweens()) out.insert(t.get());
    return out;
  };
  h->popUpScore("sick", 7);
  const auto warm = running();
  EXPECT_EQ(warm.size(), 2u + 2u * 3u) << "the word's two and two for each digit";
  // Held, so a new tween cannot take the address of one that ended.
  const std::vector<Ref<FlxTween>> held(FlxTween::globalManager->tweens());
  // These combos all show three digits, so no hit needs more than the eight tweens already made.
  for (int combo = 8; combo < 14; ++combo) h->popUpScore("sick", combo);
  EXPECT_EQ(running(), warm) << "the same tweens run again once warm";
  for (const auto& t : held) EXPECT_FALSE(t->isDestroyed());

  auto* digit = static_cast<FlxText*>(h->ratingScores->members[0].get());
  // Three tweens from outside the display: one on the word's alpha, one on a digit's scale and one
  // on the word's x. The pop-up animates the first two paths itself and must end rivals there, or
  // two tweens would write one value.
  auto onWord = FlxTween::tween(Dynamic(h->ratingText.get()), alphaTo(0.3), 5);
  auto onDigit = FlxTween::tween(Dynamic(digit->scale.ptr()),
                                 Dynamic(runtime::makeAnon({{runtime::Symbol("x"), Dynamic(3)}})), 5);
  auto elsewhere = FlxTween::tween(Dynamic(h->ratingText.get()),
                                   Dynamic(runtime::makeAnon({{runtime::Symbol("x"), Dynamic(9)}})), 5);
  h->popUpScore("sick", 20);
  EXPECT_TRUE(onWord->isDestroyed()) << "the word's alpha belongs to the pop-up";
  EXPECT_TRUE(onDigit->isDestroyed()) << "so does a live digit's scale";
  EXPECT_FALSE(elsewhere->isDestroyed()) << "other paths are left alone";
  elsewhere->cancel();

  // Whatever ended the display's own tweens (a script's cancel, a state
  // switch clearing the manager), the next hit animates again.
  struct Case {
    const char* name;
    void (*end)(SusHUD&);
  };
  // The cases run one after another on the same display, so each also starts from tweens that were
  // restarted after the case before. Replacing the manager checks that the next hit uses the
  // current one.
  const Case cases[] = {
      {"cancelled by a script",
       [](SusHUD& hud) { FlxTween::cancelTweensOf(Dynamic(hud.ratingText->scale.ptr())); }},
      {"manager cleared", [](SusHUD&) { FlxTween::globalManager->clear(); }},
      {"manager replaced",
       [](SusHUD&) { FlxTween::globalManager = runtime::make<flixel::tweens::FlxTweenManager>(); }},
  };
  for (const Case& c : cases) {
    c.end(*h);
    h->popUpScore("good", 5);
    advance(0.25);
    EXPECT_NEAR(h->ratingText->scale->x, 0.8 + 0.2 * flixel::tweens::FlxEase::expoOut(0.5), 1e-9) << c.name;
    auto* first = static_cast<FlxText*>(h->ratingScores->members[0].get());
    EXPECT_NEAR(first->scale->x, 0.6 - 0.1 * flixel::tweens::FlxEase::expoOut(0.5), 1e-9) << c.name;
  }

  // Destroyed, the display takes its tweens off the manager.
  h->destroy();
  // The manager here is the one put in by the last case, and the display's tweens are all that was
  // started on it.
  EXPECT_TRUE(FlxTween::globalManager->tweens().empty());
}

TEST_F(SusHUDTest, HiddenHudKeepsWordAndDigitsInvisible) {
  struct Case {
    bool hide, rating, combo;
  };
  // hideHud outranks the two switches: with it on, nothing shows though both are true. With it
  // off, the word and the digits follow their own switch.
  for (const Case& c : {Case{true, true, true}, Case{false, false, true}, Case{false, true, false}}) {
    // Set before display() is called, while showRating and showCombo are fields of the finished
    // display and are read at the next hit.
    ClientPrefs::hideHud = c.hide;
    auto h = display();
    h->showRating = c.rating;
    h->showCombo = c.combo;
    h->popUpScore("sick", 10);
    EXPECT_EQ(h->ratingText->visible, c.rating && !c.hide);
    for (const auto& m : h->ratingScores->members) {
      if (m->alive) {
        EXPECT_EQ(m->visible, c.combo && !c.hide);
      }
    }
    // The score line and the icons depend on hideHud alone.
    EXPECT_EQ(h->scoreTxt->visible, !c.hide);
    EXPECT_EQ(h->iconP1->visible, !c.hide);
  }
}

TEST_F(SusHUDTest, IconsShowTheLosingFaceAtEitherEndAndBounceOnBeats) {
  auto h = display();
  auto frame = [](tempra::objects::HealthIcon& icon) { return icon.animation->get_curAnim()->curFrame; };
  struct Case {
    double health;
    int p1, p2;
  };
  // At 2 and above the opponent's icon takes the losing face, and at 0 the player's does; in the
  // middle neither does. A health of 5 behaves like 2.
  for (const Case& c : {Case{2, 0, 1}, Case{5, 0, 1}, Case{0, 1, 0}, Case{1, 0, 0}}) {
    s->health = c.health;
    // The argument is 0 in every case, so the faces have to come from the song's health.
    h->onHealthChange(0);
    EXPECT_EQ(frame(*h->iconP1), c.p1) << c.health;
    EXPECT_EQ(frame(*h->iconP2), c.p2) << c.health;
  }
  h->beatHit();
  EXPECT_DOUBLE_EQ(h->iconP1->scale->x, 1.2);
  EXPECT_DOUBLE_EQ(h->iconP2->scale->y, 1.2);
  h->updateIconsScale(0.1);
  // The extra 0.2 shrinks by exp(-9t): after 0.1 s about 0.081 of it is left, a smooth return to 1
  // that doesn't depend on the frame rate.
  EXPECT_NEAR(h->iconP1->scale->x, 1 + 0.2 * std::exp(-0.9), 1e-12);
}

TEST_F(SusHUDTest, IconsFollowTheBarsSplitOnEitherSide) {
  auto h = display();
  s->health = 1;
  h->update(0);
  const double center = h->healthBar->barCenter;
  // Each icon reaches 26 pixels past the split, while the one on the left is moved a further 75 +
  // 26 back; flipping the bar makes the two swap these places.
  EXPECT_DOUBLE_EQ(h->iconP1->x, center - 26);
  EXPECT_DOUBLE_EQ(h->iconP2->x, center - 75 - 52);
  h->flipBar();
  EXPECT_TRUE(h->healthBar->leftToRight);
  EXPECT_TRUE(h->iconP1->flipX);
  // Flipping alone doesn't place the icons; the update does, and the split is read again
  // afterwards because it can move.
  h->update(0);
  EXPECT_DOUBLE_EQ(h->iconP1->x, h->healthBar->barCenter - 75 - 52);
  EXPECT_DOUBLE_EQ(h->iconP2->x, h->healthBar->barCenter - 26);
}

TEST_F(SusHUDTest, BarColoursComeFromTheCharactersClampedAndFilled) {
  auto h = display();
  // The opponent's 10, 20 and 30 are 0A, 14 and 1E in hex, with full alpha in front.
  EXPECT_EQ(h->healthBar->leftBar->color, 0xFF0A141Eu) << "the opponent on the left";
  EXPECT_EQ(h->healthBar->rightBar->color, 0xFFFF0000u) << "300 is held at 255, -5 at 0, a missing blue is 0";
  // An empty list turns into opaque black, and the change shows once onCharacterChange reads the
  // colours again.
  s->dad->healthColorArray = runtime::makeArray();
  h->onCharacterChange();
  EXPECT_EQ(h->healthBar->leftBar->color, 0xFF000000u);
}

TEST_F(SusHUDTest, TheClassIsReachableByName) {
  auto h = display();
  EXPECT_EQ(h->getVar("name").toString(), "ZINDLE");
  // Compares the object itself, so a script that looks the text up by name changes the one on
  // screen.
  EXPECT_EQ(h->getVar("scoreTxt").asObject(), h->scoreTxt.get());
  EXPECT_EQ(SusHUD::customTextMap->get(Dynamic("bad")).toString(), "ASS");
}

}  // namespace
