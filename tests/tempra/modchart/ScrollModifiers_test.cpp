// Scroll direction: which lanes each reverse term turns over, where the
// receptor line goes, how hold pieces are corrected and clipped, and the
// laps of the receptor scroll.

#include <gtest/gtest.h>

#include <bit>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/math/FlxRect.h"
#include "math/Vector3.h"
#include "runtime/Reflect.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ReceptorScrollModifier.h"
#include "tempra/modchart/modifiers/ReverseModifier.h"
#include "tempra/modchart/modifiers/TransformModifier.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::modchart::modifiers::ReceptorScrollModifier;
using tempra::modchart::modifiers::ReverseModifier;
using tempra::objects::Note;

class ReverseTest : public ModchartTest {
 protected:
  ReverseModifier& reverse(int keys = 4) {
    make(2, keys);
    auto mod = runtime::make<ReverseModifier>(manager.get());
    manager->quickRegister(mod.get());
    return *mod;
  }
  // The lanes whose reverse value is 1 once `name` is 1.
  std::vector<int> turnedBy(ReverseModifier& mod, const std::string& name, int keys, bool scrolling = false) {
    manager->setValue(name, 1, 0);
    std::vector<int> lanes;
    for (int lane = 0; lane < keys; ++lane)
      if (mod.getReverseValue(lane, 0, scrolling) == 1) lanes.push_back(lane);
    manager->setValue(name, 0, 0);
    return lanes;
  }
};

TEST_F(ReverseTest, EachTermTurnsItsLanes) {
  struct Case {
    int keys;
    const char* name;
    bool scrolling;
    std::vector<int> lanes;
  };
  const Case cases[] = {
      {4, "split", false, {2, 3}},      {4, "alternate", false, {1, 3}},   {4, "cross", false, {1, 2}},
      {5, "split", false, {3, 4}},      {5, "cross", false, {2}},          {4, "reverse", false, {0, 1, 2, 3}},
      {4, "reverse2", false, {2}},      {4, "reverseScroll", false, {}},   {4, "reverseScroll", true, {0, 1, 2, 3}},
      {4, "splitScroll", true, {2, 3}}, {4, "reverse", true, {}},
  };
  for (const Case& c : cases) {
    ReverseModifier& mod = reverse(c.keys);
    EXPECT_EQ(turnedBy(mod, c.name, c.keys, c.scrolling), c.lanes) << c.keys << " lanes, " << c.name;
  }
}

// The split turns the second half of a field's receptors, however many the
// field holds now: read again after every way the table or a list changes,
// and after down-scroll is switched.
TEST_F(ReverseTest, TheSplitFollowsTheReceptorsAsTheyChange) {
  // Held here too: the manager goes before the end.
  const Ref<ReverseModifier> held(&reverse());
  ReverseModifier& mod = *held;
  manager->setValue("split", 1, 0);
  auto fieldOf = [](int keys) {
    auto field = runtime::makeArray();
    for (int i = 0; i < keys; ++i) field->push(Dynamic(runtime::make<tempra::objects::StrumNote>(0, 0, 0, i)));
    return field;
  };
  auto turned = [&] {
    std::vector<int> lanes;
    for (int lane = 0; lane < 8; ++lane)
      if (mod.getReverseValue(lane, 0) == 1) lanes.push_back(lane);
    return lanes;
  };
  EXPECT_EQ(turned(), (std::vector<int>{2, 3, 4, 5, 6, 7}));
  // Four more receptors in player 0's list: the half is at 4.
  for (int i = 4; i < 8; ++i)
    manager->receptorsOf(0)->push(Dynamic(runtime::make<tempra::objects::StrumNote>(0, 0, 0, i)));
  EXPECT_EQ(turned(), (std::vector<int>{4, 5, 6, 7}));
  // Another list for the player, of two.
  manager->receptors->set(0, Dynamic(fieldOf(2)));
  EXPECT_EQ(turned(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Another table, as a script sets it.
  runtime::Reflect::setField(Dynamic(manager), runtime::Symbol("receptors"),
                             Dynamic(runtime::makeArray({Dynamic(fieldOf(6))})));
  EXPECT_EQ(turned(), (std::vector<int>{3, 4, 5, 6, 7}));
  ClientPrefs::downScroll = true;
  EXPECT_EQ(turned(), (std::vector<int>{0, 1, 2}));
  ClientPrefs::downScroll = false;
  // The manager gone: no receptors to halve.
  manager = nullptr;
  EXPECT_EQ(turned(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(ReverseTest, SumsFoldBackUnlessUnbounded) {
  ReverseModifier& mod = reverse();
  const double sums[][2] = {{0.25, 0.25}, {1.5, 0.5}, {2, 0}, {2.25, 0.25}, {-0.5, -0.5}};
  for (const auto& [sum, folded] : sums) {
    manager->setValue("reverse", sum, 0);
    EXPECT_DOUBLE_EQ(mod.getReverseValue(0, 0), folded) << sum;
  }
  manager->setValue("reverse", 1.5, 0);
  manager->setValue("unboundedReverse", 1, 0);
  EXPECT_DOUBLE_EQ(mod.getReverseValue(0, 0), 1.5);
  EXPECT_DOUBLE_EQ(at(0, 0, 100).y, (1 - 3) * 100 + (50 + 520 * 1.5));
  manager->setValue("unboundedReverse", 0, 0);
  manager->setValue("reverse", 1, 0);
  EXPECT_DOUBLE_EQ(mod.getScrollReversePerc(0, 0), 100);
  ClientPrefs::downScroll = true;
  EXPECT_DOUBLE_EQ(mod.getScrollReversePerc(0, 0), 0);
}

TEST_F(ReverseTest, TheReceptorLineFollowsTheScroll) {
  reverse();
  EXPECT_DOUBLE_EQ(at(1, 0, 200).y, 250);
  manager->setValue("centered", 1, 0);
  EXPECT_DOUBLE_EQ(at(1, 0, 0).y, 304);
  manager->setValue("centered", 0, 0);
  ClientPrefs::downScroll = true;
  EXPECT_DOUBLE_EQ(at(1, 0, 200).y, 370);
  EXPECT_DOUBLE_EQ(at(1, 1, 0).y, 570);
  manager->setValue("reverse", 0.5, 1);
  EXPECT_DOUBLE_EQ(at(1, 1, 200).y, 310) << "half way every note sits on the line";
}

TEST_F(ReverseTest, HoldPiecesTurnedOverAreCorrectedForSpeedAndTempo) {
  reverse();
  auto play = runtime::make<tempra::states::PlayState>();
  tempra::states::PlayState::instance = play;
  manager->setValue("reverse", 1, 0);
  const auto chain = hold(0, 0, 2);
  struct Case {
    double speed;
    int piece;
    double y;
  };
  // The line at 570 less 100 px of distance, corrected at 120 BPM.
  const Case cases[] = {{1, 1, 526}, {1, 2, 519.0208333333333}, {2, 1, 471}, {2, 2, 522.0416666666666}};
  for (const Case& c : cases) {
    play->songSpeed = c.speed;
    EXPECT_NEAR(at(0, 0, 100, chain[size_t(c.piece)].get()).y, c.y, 1e-9) << c.speed << " piece " << c.piece;
  }
  EXPECT_DOUBLE_EQ(at(0, 0, 100, chain[0].get()).y, 470) << "a head is not corrected";
  tempra::states::PlayState::instance = nullptr;
  EXPECT_DOUBLE_EQ(at(0, 0, 100, chain[1].get()).y, 470) << "no song in play: nothing to correct by";
}

TEST_F(ReverseTest, HoldPiecesAreClippedAtTheirReceptorFromTheSideTheyComeFrom) {
  ReverseModifier& mod = reverse();
  auto* target = receptor(0, 0);
  target->y = 100;
  const double centre = 100 + target->get_height() * 0.5;
  auto piece = [&](bool mustPress = false, bool ignore = false) {
    Ref<Note> n = hold(0, 0, 1)[1];
    n->mustPress = mustPress;
    n->ignoreNote = ignore;
    n->offset->set(0, 0);
    return n;
  };
  // Travelling up, past the receptor's centre.
  Ref<Note> up = piece();
  auto pos = runtime::make<math::Vector3>(0, centre - 10 - up->offsetY, 0);
  mod.updateNote(0, up.get(), pos.get(), 0);
  ASSERT_TRUE(up->clipRect);
  const double sy = up->scale->y;
  EXPECT_DOUBLE_EQ(up->clipRect->y, 10 / sy);
  EXPECT_DOUBLE_EQ(up->clipRect->height, up->frameHeight - 10 / sy);
  // The same rectangle again the next frame.
  flixel::math::FlxRect* rect = up->clipRect.get();
  mod.updateNote(0, up.get(), pos.get(), 0);
  EXPECT_EQ(up->clipRect.get(), rect);

  // Travelling down, the part below the centre is cut.
  manager->setValue("reverse", 1, 0);
  Ref<Note> down = piece();
  auto low = runtime::make<math::Vector3>(0, centre - 4 - down->offsetY, 0);
  mod.updateNote(0, down.get(), low.get(), 0);
  ASSERT_TRUE(down->clipRect);
  EXPECT_DOUBLE_EQ(down->clipRect->height, 4 / down->scale->y);
  EXPECT_DOUBLE_EQ(down->clipRect->y, down->frameHeight - 4 / down->scale->y);

  struct Kept {
    const char* what;
    bool mustPress, ignore, sustainReduce;
    double scaleY;
  };
  const Kept kept[] = {{"the receptor does not clip", false, false, false, 1},
                       {"an ignored opponent piece", false, true, true, 1},
                       {"a player's piece not hit", true, false, true, 1},
                       {"a piece squashed flat", false, false, true, 0}};
  for (const Kept& k : kept) {
    target->sustainReduce = k.sustainReduce;
    Ref<Note> n = piece(k.mustPress, k.ignore);
    n->scale->y = k.scaleY;
    auto near = runtime::make<math::Vector3>(0, centre - 4, 0);
    mod.updateNote(0, n.get(), near.get(), 0);
    EXPECT_FALSE(n->clipRect) << k.what;
  }
}

TEST_F(ReverseTest, LaneNamesFollowTheChartsKeyCount) {
  struct Case {
    Dynamic keys;
    int lanes;
  };
  const Case cases[] = {{Dynamic(4.7), 4}, {Dynamic(true), 1}, {Dynamic(), 0}, {Dynamic(-3), 0}};
  for (const Case& c : cases) {
    chart(c.keys);
    ReverseModifier& mod = reverse();
    int found = 0;
    for (int lane = 0; lane < 8; ++lane) found += mod.submod("reverse" + std::to_string(lane)) != nullptr;
    EXPECT_EQ(found, c.lanes) << c.keys.toString();
    EXPECT_TRUE(mod.submod("centered"));
  }
}

TEST_F(ModchartTest, TheReceptorScrollRunsLapsOfThreeBeats) {
  make();
  auto mod = runtime::make<ReceptorScrollModifier>(manager.get());
  manager->quickRegister(mod.get());
  EXPECT_DOUBLE_EQ(mod->moveSpeed, 1500) << "120 BPM";
  manager->setValue("receptorScroll", 1, 0);
  struct Case {
    double songPosition, y;
  };
  const Case cases[] = {{0, 564}, {750, 307}, {1500, 50}, {2250, 307}, {3000, 564}, {3750, 307}};
  for (const Case& c : cases) {
    Conductor::songPosition = c.songPosition;
    EXPECT_NEAR(at(0, 0).y, c.y, 1e-9) << c.songPosition;
  }
  // A note on another lap fades, and goes once hit.
  Conductor::songPosition = 0;
  Ref<Note> later = note(2000, 0);
  auto pos = runtime::make<math::Vector3>();
  mod->updateNote(0, later.get(), pos.get(), 0);
  EXPECT_DOUBLE_EQ(later->alphaMod, 0.5);
  later->wasGoodHit = true;
  mod->updateNote(0, later.get(), pos.get(), 0);
  EXPECT_TRUE(later->garbage);
}

// Wherever a lap falls (before the song, at its edges, past every whole
// number, no number at all), the place is the lap formula's to the bit.
TEST_F(ModchartTest, TheReceptorScrollPlacesToTheBitOnEveryLap) {
  make();
  auto mod = runtime::make<ReceptorScrollModifier>(manager.get());
  mod->setValue(0.75, 0);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  auto expected = [&](double timeDiff) {
    const double laps = (timeDiff + Conductor::songPosition) / mod->moveSpeed;
    const double within = std::fmod(laps, 1);
    const double f = std::fmod(std::floor(laps), 2) != 0 ? within : 1 - within;
    const double target = (flixel::FlxG::height - 150 - Note::swagWidth * 0.5) * f + 50;
    return 50 + (target - 50) * 0.75;
  };
  const double diffs[] = {0,     -0.0,   1,     1499.999, 1500,  -1500, -2250,   -3000.5, 4500,
                          1e-300, 1e15,  -1e15, 6.7e18,   -9e18, 1e19,  1e300,   -1e300,  inf,
                          -inf,  nan};
  for (const double songPosition : {0.0, 750.0, -3000.0}) {
    Conductor::songPosition = songPosition;
    for (const double diff : diffs) {
      auto pos = runtime::make<math::Vector3>(0, 50, 0);
      mod->getPos(0, 0, diff, 0, pos.get(), 0, 0, nullptr);
      const double want = expected(diff);
      const bool same = std::bit_cast<uint64_t>(pos->y) == std::bit_cast<uint64_t>(want);
      EXPECT_TRUE(same || (std::isnan(pos->y) && std::isnan(want)))
          << "song at " << songPosition << ", note " << diff << " ahead: " << pos->y << " against " << want;
    }
  }
}

TEST_F(ModchartTest, AHitNoteGoesUnderTheReceptorScrollWhateverTheLapLength) {
  make();
  auto mod = runtime::make<ReceptorScrollModifier>(manager.get());
  manager->quickRegister(mod.get());
  struct Case {
    double moveSpeed, value, songPosition;
    bool hit;
    double alpha;
    bool garbage;
  };
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  // The note is at 2000 ms.
  const Case cases[] = {
      {1500, 1, 0, false, 0.5, false},    // another lap: fades
      {1500, 1, 1600, false, 1, false},   // the same lap
      {1500, 0, 0, true, 1, false},       // no value: nothing at all
      {0, 1, 0, true, 1, true},           // no lap length: no lap test, still given up
      {-300, 1, 0, true, 1, true},        {nan, 0.5, 0, true, 1, true},
      {0, 1, 0, false, 1, false},         {-inf, 1, 0, false, 1, false},
      {1e-320, 1, 0, true, 1, true},      // quotients past every number: no lap test
      {1e-320, nan, 0, true, 1, true},    // NaN is a value that is not 0
      {inf, 1, 0, true, 1, true},         // one endless lap
      {1500, 1, nan, false, 1, false},    // a song position that is no number has no lap
  };
  for (const Case& c : cases) {
    mod->moveSpeed = c.moveSpeed;
    manager->setValue("receptorScroll", c.value, 0);
    Conductor::songPosition = c.songPosition;
    Ref<Note> n = note(2000, 0);
    n->wasGoodHit = c.hit;
    auto pos = runtime::make<math::Vector3>();
    manager->updateObject(0, n.get(), pos.get(), 0);
    const std::string label = "lap " + std::to_string(c.moveSpeed) + " value " + std::to_string(c.value) +
                              " at " + std::to_string(c.songPosition);
    EXPECT_DOUBLE_EQ(n->alphaMod, c.alpha) << label;
    EXPECT_EQ(n->garbage, c.garbage) << label;
  }
}

}  // namespace

namespace {

// A script that puts a submodifier of its own in place of one of the scroll's
// or the transform's, and registers it so that the manager sets it: the
// modifier reads the one it holds now, not the one it was made with.
TEST_F(ModchartTest, AReplacedSubmodifierIsTheOneTheModifierReads) {
  struct Case {
    const char* owner;
    const char* name;
    double value;
    int lane;
    double dx, dy, dz;
  };
  const Case cases[] = {
      {"reverse", "split", 1, 3, 0, 520, 0},        {"reverse", "reverse2", 1, 2, 0, 520, 0},
      {"reverse", "centered", 1, 0, 0, 254, 0},     {"transformX", "transformY", 30, 1, 0, 30, 0},
      {"transformX", "transform1X", 25, 1, 25, 0, 0}, {"transformX", "transformZ-a", 0.5, 0, 0, 0, 0.5},
  };
  for (const Case& c : cases) {
    make();
    manager->quickRegister(runtime::make<ReverseModifier>(manager.get()).get());
    manager->quickRegister(runtime::make<tempra::modchart::modifiers::TransformModifier>(manager.get()).get());
    const auto before = at(c.lane, 0);
    tempra::modchart::Modifier* owner = manager->get(c.owner);
    ASSERT_NE(owner, nullptr) << c.owner;
    Ref<tempra::modchart::Modifier> old(owner->submod(c.name));
    ASSERT_NE(old, nullptr) << c.name;
    auto replacement = runtime::make<tempra::modchart::SubModifier>(c.name, manager.get(), owner);
    owner->submods->set(Dynamic(c.name), Dynamic(replacement));
    manager->registerMod(c.name, replacement.get());
    manager->setValue(c.name, c.value, 0);
    // The one it was made with no longer counts.
    old->setValue(0.25, 0);
    const auto after = at(c.lane, 0);
    EXPECT_DOUBLE_EQ(after.x - before.x, c.dx) << c.name;
    EXPECT_DOUBLE_EQ(after.y - before.y, c.dy) << c.name;
    EXPECT_DOUBLE_EQ(after.z - before.z, c.dz) << c.name;
    // Taken out of the map, it reads 0 again.
    owner->submods->remove(Dynamic(c.name));
    const auto gone = at(c.lane, 0);
    EXPECT_DOUBLE_EQ(gone.x, before.x) << c.name;
    EXPECT_DOUBLE_EQ(gone.y, before.y) << c.name;
    EXPECT_DOUBLE_EQ(gone.z, before.z) << c.name;
  }
}

}  // namespace
