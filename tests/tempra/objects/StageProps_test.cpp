/*
 * Builds stage props from small atlases and images written on the spot, steps them by hand with
 * update() and checks what they show: animation, frame, position, size, alpha and visibility. A
 * prop loads its picture while it is constructed, so a test writes the assets first and makes the
 * prop afterwards. Marchers also read the shared Conductor::songPosition, which has to be set
 * before the update whose result is checked. The last two tests turn to props that find no assets
 * at all, and to the class and member names through which scripts reach the props.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/objects/GradientBump.h"
#include "tempra/objects/ObjectFixture.h"
#include "tempra/objects/SpriteFromSheet.h"
#include "tempra/objects/stageobjects/BackgroundDancer.h"
#include "tempra/objects/stageobjects/BackgroundGirls.h"
#include "tempra/objects/stageobjects/CityGlowGradient.h"
#include "tempra/objects/stageobjects/CityGlowParticle.h"
#include "tempra/objects/stageobjects/MarchersBG.h"

namespace {

using flixel::FlxSprite;
using flixel::animation::FlxAnimation;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Conductor;
using namespace tempra::objects;
using namespace tempra::objects::stageobjects;

constexpr double kFrame = 1.0 / 60;

class PropsTest : public objects_test::ObjectTest {
 protected:
  // Gives an empty string when nothing is playing, so comparing with an animation name fails as a
  // normal expectation instead of reading through a null pointer.
  static std::string current(const FlxSprite& sprite) {
    const FlxAnimation* anim = sprite.animation->get_curAnim();
    return anim && anim->name ? *anim->name : "";
  }
  static std::string frameName(const FlxSprite& sprite) {
    return sprite.frame && sprite.frame->name ? *sprite.frame->name : "";
  }
  // The numbers are positions in the sprite's whole frame collection, not counts within one
  // prefix. An animation that was never added gives an empty list, which no span() used here
  // equals.
  static std::vector<int32_t> indices(const FlxSprite& sprite, const char* name) {
    std::vector<int32_t> out;
    if (const FlxAnimation* anim = sprite.animation->getByName(name))
      for (const Dynamic& v : anim->frames->items) out.push_back(v.asInt());
    return out;
  }
  // Both ends are included: span(15, 29) holds 15 numbers.
  static std::vector<int32_t> span(int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t i = from; i <= to; ++i) out.push_back(i);
    return out;
  }
  // The two shots differ in length, 3 and 4 frames, so a test that waits for the end of a shot has
  // to allow for the longer one.
  void writeMarcher() {
    writeAtlas("marcherKilled1", {{"marcher running", 6}, {"Marcher Shot 1", 3}, {"Marcher Shot 2", 4}}, 10);
  }
};

TEST_F(PropsTest, SpriteFromSheetPlaysItsOneAnimation) {
  writeAtlas("sheet", {{"wave", 4}});
  auto sprite = runtime::make<SpriteFromSheet>(1, 2, std::string("sheet"), std::string("wave"));
  EXPECT_EQ(sprite->currentAnim, "wave");
  ASSERT_EQ(current(*sprite), "wave");
  EXPECT_EQ(sprite->animation->get_curAnim()->frameRate, 30);
  EXPECT_TRUE(sprite->animation->get_curAnim()->looped);

  // Two and a half frames at 30 fps move the animation off frame 0. Without this step the later
  // check for frame 0 could not tell a restart from an animation that never advanced.
  sprite->update(2.5 / 30);
  sprite->adjust(12, false);
  const FlxAnimation* again = sprite->animation->get_curAnim();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->frameRate, 12);
  EXPECT_FALSE(again->looped);
  EXPECT_EQ(again->curFrame, 0);

  // The name passed in has no effect, since the sprite has a single animation to play; the last
  // argument is the frame to start on.
  sprite->play(Dynamic("ignored"), true, 2);
  EXPECT_EQ(sprite->animation->get_curAnim()->curFrame, 2);
  // With false as the third argument adjust() adds the animation again but does not start it,
  // which leaves the controller without a current one.
  sprite->adjust(24, true, false);
  EXPECT_EQ(sprite->animation->get_curAnim(), nullptr) << "re-added, not played";
}

TEST_F(PropsTest, MarcherPastItsStrumTimeIsShotThenKilled) {
  writeMarcher();
  // The marcher keeps its default strum time, which 1000 is already past, so the very first update
  // shoots it.
  Conductor::songPosition = 1000;
  auto marcher = runtime::make<MarchersBG>(0, 0, true);
  EXPECT_EQ(current(*marcher), "run");
  marcher->update(kFrame);
  // Either of the two shot animations may be picked, so only the common start of the name is
  // compared, here and for the frame.
  ASSERT_EQ(current(*marcher).substr(0, 4), "shot");
  EXPECT_EQ(frameName(*marcher).rfind("Marcher Shot ", 0), 0u);
  EXPECT_EQ(marcher->offset->x, 300);
  EXPECT_EQ(marcher->offset->y, 200);
  int updates = 1;
  // The cap of 120 updates ends the loop even if the marcher never dies; the test then fails on
  // exists instead of hanging. Four frames at 24 fps last 1/6 s, which is 10 updates of 1/60 s.
  while (marcher->exists && updates < 120) {
    marcher->update(kFrame);
    ++updates;
  }
  EXPECT_FALSE(marcher->exists);
  // Four frames at 24 fps at most, and one more update to notice the end.
  EXPECT_LE(updates, 12);
}

TEST_F(PropsTest, MarcherRunsWithTheSongClock) {
  writeMarcher();
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "going right" : "going left");
    auto marcher = runtime::make<MarchersBG>(0, 0, right);
    // endingOffset and marchSpeed may land anywhere in their ranges. The test checks the ranges
    // and then works out the expected positions from the marcher's own values.
    marcher->resetShit(10, 20, right);
    EXPECT_EQ(marcher->flipX, right);
    EXPECT_GE(marcher->endingOffset, 50);
    EXPECT_LE(marcher->endingOffset, 200);
    EXPECT_GE(marcher->marchSpeed, 0.6);
    EXPECT_LE(marcher->marchSpeed, 1);
    marcher->strumTime = 5000;
    // Where the marcher stands when the song reaches its strum time: 25.6 minus the offset going
    // right, 947.2 plus the offset going left.
    const double start = right ? 0.02 * 1280 - marcher->endingOffset : 0.74 * 1280 + marcher->endingOffset;

    // The song is 2000 ms short of the strum time, so at a speed of 0.6 to 1 the marcher is still
    // 1200 to 2000 px from its mark. That is out of view from either side: at most -1224.4 going
    // right, at least 2197.2 going left.
    Conductor::songPosition = 3000;
    marcher->update(kFrame);
    const double early = marcher->x;
    EXPECT_NEAR(early, start + (right ? -2000 : 2000) * marcher->marchSpeed, 1e-9);
    // The clock has not moved, so x stays the same and visible can be compared with the place the
    // previous update set.
    marcher->update(kFrame);
    EXPECT_EQ(marcher->visible, early > -640 && early < 1536);

    // Exactly at the strum time the marcher still runs; it takes a later song position to shoot
    // it.
    Conductor::songPosition = 5000;
    marcher->update(kFrame);
    EXPECT_NEAR(marcher->x, start, 1e-9);
    EXPECT_EQ(right, marcher->x > early) << "moves the way it faces";
    marcher->update(kFrame);
    EXPECT_TRUE(marcher->visible);
    EXPECT_EQ(current(*marcher), "run");
  }
}

TEST_F(PropsTest, MarcherVisibilityFollowsItsPlace) {
  writeMarcher();
  Conductor::songPosition = 0;
  auto marcher = runtime::make<MarchersBG>(0, 0, true);
  // A strum time far ahead keeps the marcher running, and a speed of 0 takes the clock out of its
  // position, so endingOffset alone decides x.
  marcher->strumTime = 100000;
  marcher->marchSpeed = 0;
  const std::pair<double, bool> table[] = {
      {-641, false}, {-639, true}, {0, true}, {1535, true}, {1537, false}};
  for (const auto& [offset, visible] : table) {
    // Running places it at 0.02 x 1280 - endingOffset.
    marcher->endingOffset = 25.6 - offset;
    // For the first row endingOffset is 666.6, which puts x at 25.6 - 666.6 = -641. The second
    // update judges visibility at that place. The rows stay a pixel off the limits, where rounding
    // in this subtraction cannot change the answer.
    marcher->update(kFrame);
    marcher->update(kFrame);
    EXPECT_EQ(marcher->visible, visible) << "x " << marcher->x;
  }
}

TEST_F(PropsTest, BackgroundGirlsAlternateAndSwapTheirLook) {
  writeAtlas("pixel/bgCrowd", {{"BG girls group", 30}, {"BG fangirls dissuaded", 30}});
  auto girls = runtime::make<BackgroundGirls>(0, 0);
  EXPECT_FALSE(girls->isPissed);
  // The two halves leave out frame 14, unlike the dancer's, which split the 30 frames evenly.
  EXPECT_EQ(indices(*girls, "danceLeft"), span(0, 13));
  EXPECT_EQ(indices(*girls, "danceRight"), span(15, 29));
  std::vector<std::string> played;
  for (int i = 0; i < 3; ++i) {
    girls->dance();
    played.push_back(current(*girls));
  }
  EXPECT_EQ(played, (std::vector<std::string>{"danceLeft", "danceRight", "danceLeft"}));
  EXPECT_EQ(frameName(*girls), "BG girls group0000");

  // Follows the first index of danceLeft into the frame collection and returns that frame's name.
  // This shows which of the two crowds the animation was built from, although the animation's own
  // name is the same for both.
  const auto look = [&] {
    return girls->frames->frames[size_t(indices(*girls, "danceLeft")[0])]->name.value_or("");
  };
  const std::string cheering = look();
  girls->swapDanceType();
  EXPECT_TRUE(girls->isPissed);
  EXPECT_EQ(look(), "BG fangirls dissuaded0000");
  // A second swap has to lead back to the first look, so the call is a toggle and not a one-way
  // change.
  girls->swapDanceType();
  EXPECT_FALSE(girls->isPissed);
  EXPECT_EQ(look(), cheering);
}

TEST_F(PropsTest, BackgroundDancerSwaysFromTheRight) {
  writeAtlas("car/carDancer", {{"bg dancer sketch PINK", 30}});
  auto dancer = runtime::make<BackgroundDancer>(0, 0);
  // The dancer is already in danceLeft once constructed, so its first dance() goes right. The
  // girls' first dance() goes left.
  EXPECT_EQ(current(*dancer), "danceLeft");
  EXPECT_EQ(indices(*dancer, "danceLeft"), span(0, 14));
  EXPECT_EQ(indices(*dancer, "danceRight"), span(15, 29));
  dancer->dance();
  EXPECT_EQ(current(*dancer), "danceRight");
  dancer->dance();
  EXPECT_EQ(current(*dancer), "danceLeft");
}

TEST_F(PropsTest, GlowNotBoppedSinksAwayInAboutFourTenths) {
  writePng("assets/shared/images/city/gradient.png", 10, 40, 0xFFFF8800);
  auto glow = runtime::make<CityGlowGradient>(0, 100);
  EXPECT_EQ(glow->get_width(), 2000);
  EXPECT_EQ(glow->get_height(), 400);
  EXPECT_EQ(glow->scrollFactor->y, 0.75);
  int frames = 0;
  // 21 updates are 0.35 s and 27 are 0.45 s, so the two checks lie on either side of the moment
  // the glow runs out. Up to then it loses height from the top: y grows as the height shrinks, and
  // their sum stays near 100 + 400.
  for (; frames < 21; ++frames) glow->update(kFrame);
  EXPECT_EQ(glow->alpha, 1);
  EXPECT_NEAR(glow->y + glow->get_height(), 500, 0.5) << "bottom edge stays";
  for (; frames < 27; ++frames) glow->update(kFrame);
  EXPECT_EQ(glow->alpha, 0);
  EXPECT_EQ(glow->y, -5000);
  glow->update(kFrame);
  EXPECT_EQ(glow->y, -5000) << "stays hidden";
  // bop() undoes both the shrinking and the hiding, bringing back the height, y and alpha the glow
  // was made with.
  glow->bop();
  EXPECT_EQ(glow->get_height(), 400);
  EXPECT_EQ(glow->y, 100);
  EXPECT_EQ(glow->alpha, 1);
}

TEST_F(PropsTest, GradientBumpKeepsItsIntendedAlpha) {
  writePng("assets/shared/images/gradient.png", 10, 40, 0xFF0088FF);
  // The preference is switched on so that the next check proves the bump ignores it.
  tempra::data::ClientPrefs::globalAntialiasing = true;
  auto bump = runtime::make<GradientBump>(0, 50);
  EXPECT_FALSE(bump->antialiasing);
  EXPECT_EQ(bump->get_width(), 3000);
  EXPECT_EQ(bump->scrollFactor->x, 0);
  EXPECT_EQ(bump->scrollFactor->y, 1);
  bump->intendedAlpha = 0.5;
  bump->bop();
  EXPECT_EQ(bump->alpha, 0.5);
  // A tenth of a second takes 100 px off the height and adds 100 to y, so the bottom edge stays at
  // 50 + 400 = 450.
  bump->update(0.1);
  EXPECT_EQ(bump->get_height(), 300);
  EXPECT_EQ(bump->y, 150);
  EXPECT_EQ(bump->alpha, 0.5);
}

// 400 - 1000 x 0.0125 = 387.5 rounds up to 388; halves go up.
TEST_F(PropsTest, GlowHeightRoundsHalvesUp) {
  writePng("assets/shared/images/gradient.png", 10, 40);
  auto bump = runtime::make<GradientBump>(0, 0);
  bump->update(0.0125);
  EXPECT_EQ(bump->get_height(), 388);
}

TEST_F(PropsTest, GlowParticleHoldsThenFadesAndShrinks) {
  writePng("assets/shared/images/city/particle.png", 8, 8);
  auto particle = runtime::make<CityGlowParticle>(10, 20, 0xFF80FF80u);
  // The draws come in the documented order from the seeded generator.
  auto same = runtime::make<flixel::math::FlxRandom>(seed);
  // A braced list is evaluated from left to right, so these calls draw in the order they are
  // written. The same seed and the same ranges give identical doubles, which is why the checks
  // below use exact equality.
  const double expected[] = {same->randomFloat(0.6, 0.9),   same->randomFloat(0.8, 1),
                             same->randomFloat(0.75, 1),    same->randomFloat(0.3, 0.75),
                             same->randomFloat(0.65, 0.75), same->randomFloat(-40, 40),
                             same->randomFloat(-250, -175), same->randomFloat(-10, 10)};
  EXPECT_EQ(particle->lifeTime, expected[0]);
  EXPECT_EQ(particle->decay, expected[1]);
  EXPECT_EQ(particle->originalScale, expected[2]);
  EXPECT_EQ(particle->scale->x, expected[2]);
  EXPECT_EQ(particle->scrollFactor->x, expected[3]);
  EXPECT_EQ(particle->scrollFactor->y, expected[4]);
  EXPECT_EQ(particle->velocity->x, expected[5]);
  EXPECT_EQ(particle->velocity->y, expected[6]);
  EXPECT_EQ(particle->acceleration->x, expected[7]);
  EXPECT_EQ(particle->acceleration->y, 25);
  // The mask drops the top byte, leaving red, green and blue to compare.
  EXPECT_EQ(particle->color & 0xFFFFFF, 0x80FF80u);

  const double life = particle->lifeTime;
  double t = 0;
  // Stops before the step that would use up the lifetime. With a life of 0.62 the loop runs to t =
  // 0.6, and alpha must not have moved by then.
  while (t + 0.05 < life) {
    particle->update(0.05);
    t += 0.05;
    EXPECT_EQ(particle->alpha, 1) << t;
  }
  // The step that ends the lifetime already fades by its whole 0.05 s, not just by the part left
  // over. With a decay of 0.9 alpha becomes 0.955.
  particle->update(0.05);  // runs out
  const double fadedOnce = 1 - particle->decay * 0.05;
  EXPECT_NEAR(particle->alpha, fadedOnce, 1e-9);
  EXPECT_NEAR(particle->scale->x, particle->originalScale * particle->alpha, 1e-9);
  EXPECT_EQ(particle->lifeTime, 0);
  particle->update(0.1);
  EXPECT_NEAR(particle->alpha, fadedOnce - particle->decay * 0.1, 1e-9);
  EXPECT_NEAR(particle->scale->y, particle->originalScale * particle->alpha, 1e-9);
  // Four more seconds at a decay of at least 0.8 would take off 3.2, far more than is left, so
  // this also shows that alpha stops at 0.
  for (int i = 0; i < 40; ++i) particle->update(0.1);
  EXPECT_EQ(particle->alpha, 0);
  EXPECT_TRUE(particle->exists) << "never kills itself";
}

// No asset is written here, so each prop has to be constructed and updated without a frame.
TEST_F(PropsTest, MissingAtlasesLeavePropsSafe) {
  Conductor::songPosition = 1000;
  std::vector<Ref<FlxSprite>> props = {
      runtime::make<MarchersBG>(0, 0, true),
      runtime::make<BackgroundGirls>(0, 0),
      runtime::make<BackgroundDancer>(0, 0),
      runtime::make<SpriteFromSheet>(0, 0, std::string("none"), std::string("x")),
      runtime::make<CityGlowGradient>(0, 0),
      runtime::make<GradientBump>(0, 0),
      runtime::make<CityGlowParticle>(0, 0)};
  for (const auto& prop : props) {
    prop->update(kFrame);
    prop->update(kFrame);
    EXPECT_FALSE(prop->frame) << prop->getClass()->name();
  }
  // The casts are unchecked and rely on the order of the list above. These calls have no
  // expectation of their own: returning without a crash is the result wanted.
  static_cast<BackgroundGirls*>(props[1].get())->dance();
  static_cast<BackgroundDancer*>(props[2].get())->dance();
  static_cast<SpriteFromSheet*>(props[3].get())->adjust();
}

TEST_F(PropsTest, ScriptsMakeThePropsByName) {
  writeMarcher();
  const std::vector<std::pair<const char*, std::vector<const char*>>> classes = {
      {"tempra.objects.SpriteFromSheet", {"currentAnim", "adjust", "play"}},
      {"tempra.objects.GradientBump", {"originalY", "originalHeight", "intendedAlpha", "bop", "update"}},
      {"tempra.objects.stageobjects.MarchersBG",
       {"marchSpeed", "endingOffset", "goingRight", "strumTime", "resetShit", "update"}},
      {"tempra.objects.stageobjects.BackgroundGirls", {"isPissed", "danceDir", "swapDanceType", "dance"}},
      {"tempra.objects.stageobjects.BackgroundDancer", {"danceDir", "dance"}},
      {"tempra.objects.stageobjects.CityGlowGradient", {"originalY", "originalHeight", "bop", "update"}},
      {"tempra.objects.stageobjects.CityGlowParticle", {"lifeTime", "decay", "originalScale", "update"}},
  };
  for (const auto& [name, members] : classes) {
    const runtime::ClassInfo* cls = runtime::Type::resolveClass(name);
    ASSERT_NE(cls, nullptr) << name;
    // No arguments are passed, so each class needs a default for every constructor parameter.
    Dynamic made = runtime::Type::createInstance(cls);
    ASSERT_FALSE(made.isNull()) << name;
    EXPECT_NE(made.as<FlxSprite>(), nullptr) << name;
    for (const char* member : members)
      EXPECT_FALSE(runtime::Reflect::field(made, runtime::Symbol(member)).isNull()) << name << "." << member;
  }
  const runtime::ClassInfo* marchers = runtime::Type::resolveClass("tempra.objects.stageobjects.MarchersBG");
  Dynamic notes = runtime::Reflect::field(Dynamic(marchers), runtime::Symbol("animationNotes"));
  ASSERT_NE(notes.asArray(), nullptr);
  // The same array and not a copy: what a script puts into it is what the C++ side sees.
  EXPECT_EQ(notes.asArray(), MarchersBG::animationNotes.get());
}

}  // namespace
