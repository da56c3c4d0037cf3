// A recorded modchart: both default sets and a rotation of a script's own
// on two fields of receptors, tap notes and a hold, with eases moving
// nearly every value on every frame, a timeline callback and a hit script
// that change values in the middle of a frame, and a modifier a script
// made. Every frame's placement (position, angle, scale, transparency,
// speed, clipping and offsets of each sprite) must match the positions
// recorded in tests/fixtures/tempra/modchart-recording.txt; with
// ZINDLE_UPDATE_GOLDEN=1 the file is written anew instead.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/math/FlxRect.h"
#include "math/Vector3.h"
#include "support/TestPaths.h"
#include "tempra/data/Conductor.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/RotateModifier.h"
#include "tempra/objects/shader/ColorSwap.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::objects::Note;
using tempra::objects::StrumNote;

std::string recordingPath() { return std::string(ZINDLE_FIXTURES) + "/tempra/modchart-recording.txt"; }

bool updating() {
  const char* v = std::getenv("ZINDLE_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

class ModchartRecordingTest : public ModchartTest {
 protected:
  void SetUp() override {
    ModchartTest::SetUp();
    play = runtime::make<tempra::states::PlayState>();
    tempra::states::PlayState::instance = play;
    play->songSpeed = 1.3;
    make();
    manager->registerEssentialModifiers();
    manager->registerDefaultModifiers();
    manager->quickRegister(runtime::make<tempra::modchart::modifiers::RotateModifier>(manager.get(), "a").get());
    // A value of a script's own, carried in the lists and read by no
    // modifier.
    manager->registerMod("scriptSpin", runtime::make<tempra::modchart::SubModifier>("scriptSpin", manager.get()).get());
    for (int player = 0; player < 2; ++player) {
      for (int lane = 0; lane < 4; ++lane) {
        receptor(player, lane)->sustainReduce = true;
        receptors.emplace_back(receptor(player, lane));
      }
      for (int i = 0; i < 2; ++i) {
        Ref<Note> head = note(300 + 450 * i + 70 * player, (i * 3 + player) % 4, nullptr, false, false, player);
        head->lane = player;
        head->mustPress = player == 0;
        head->defScale->set(0.7, 0.7);
        notes.push_back(head);
      }
      for (const Ref<Note>& piece : hold(200 + 40 * player, 2 - player, 3)) {
        piece->lane = player;
        piece->mustPress = player == 0;
        piece->defScale->set(0.7, 0.7);
        notes.push_back(piece);
      }
    }
  }
  void TearDown() override {
    receptors.clear();
    notes.clear();
    play = nullptr;
    ModchartTest::TearDown();
  }

  // Eases over the first twelve steps for nearly every value, each player
  // its own target, so values change on every frame.
  void queueModchart() {
    struct Ease {
      const char* name;
      double target0, target1;
      const char* style;
    };
    const Ease eases[] = {
        {"reverse", 0.7, 0.2, "linear"},       {"split", 0.4, 0.9, "quadIn"},
        {"cross", 0.3, 0.6, "quadOut"},         {"alternate", 0.5, 0.1, "sineInOut"},
        {"centered", 0.6, 0.3, "linear"},       {"reverse1", 0.8, 0.2, "cubeIn"},
        {"confusion", 90, -45, "linear"},       {"note2Angle", 30, 10, "linear"},
        {"receptor1Angle", -20, 15, "linear"},  {"confusion3", 12, 0, "quadIn"},
        {"opponentSwap", 0.3, 0.6, "linear"},   {"flip", 0.4, 0.8, "sineIn"},
        {"invert", 0.6, 0.25, "linear"},        {"drunk", 1.2, 0.6, "linear"},
        {"tipsy", 0.8, 1.1, "quadOut"},         {"bumpy", 0.9, 0.4, "linear"},
        {"tipZ", 0.7, 0.3, "linear"},           {"drunkSpeed", 1.5, 0.5, "linear"},
        {"drunkPeriod", 0.5, 1, "linear"},      {"tipsyOffset", 0.3, 0.7, "linear"},
        {"bumpyPeriod", 0.4, 0.2, "linear"},    {"beat", 0.9, 0.5, "linear"},
        {"stealth", 0.3, 0.1, "linear"},        {"hidden", 0.6, 0.4, "linear"},
        {"sudden", 0.5, 0.7, "linear"},         {"hiddenOffset", 0.2, -0.1, "linear"},
        {"blink", 0.5, 0, "linear"},            {"randomVanish", 0, 0.4, "linear"},
        {"dark", 0.3, 0.6, "linear"},           {"alpha1", 0.2, 0.5, "linear"},
        {"noteAlpha", 0.1, 0.3, "linear"},      {"receptorScroll", 0.4, 0.8, "linear"},
        {"mini", 0.3, -0.2, "linear"},          {"squish", 0.4, 0.2, "linear"},
        {"stretch1", 0.5, 0.3, "linear"},       {"miniX", 0.2, 0.1, "linear"},
        {"noteScaleX", 0.8, 0, "linear"},       {"receptorScaleY", 0, 0.9, "linear"},
        {"transformX", 40, -30, "linear"},      {"transformY", -25, 35, "linear"},
        {"transformZ", -0.4, 0.3, "linear"},    {"transform2X-a", 15, -10, "linear"},
        {"transform0Z", 0.2, -0.3, "linear"},   {"infinite", 0.5, 0.3, "quadInOut"},
        {"boost", 0.6, 0.2, "linear"},          {"brake", 0.3, 0.5, "linear"},
        {"wave", 0.7, 0.4, "linear"},           {"xmod", 1.4, 0.8, "linear"},
        {"xmod2", 0.6, 1.3, "linear"},          {"rotateX", 0.4, -0.3, "linear"},
        {"rotateZ", 0.5, 0.2, "linear"},        {"centerrotateY", 0.3, 0.6, "linear"},
        {"centerrotateZ", -0.4, 0.5, "linear"}, {"localrotateX", 0.2, 0.4, "linear"},
        {"localrotateY", 0.6, -0.2, "linear"},  {"arotateZ", 0.3, 0.7, "linear"},
        {"scriptSpin", 2, 3, "linear"},         {"perspectiveDONTUSE", 0.5, 0.5, "linear"},
    };
    for (const Ease& e : eases) {
      manager->queueEase(0, 12, e.name, e.target0, e.style, 0);
      manager->queueEase(0, 12, e.name, e.target1, e.style, 1);
    }
    // Values that come and go: a modifier entering the lists late, one
    // leaving them, and a callback setting a value.
    manager->queueSet(5, "unboundedReverse", 1, 0);
    manager->queueEase(7, 11, "drunk", 0, "linear", 1);
    manager->queueEase(6, 10, "reverse3", 1.6, "linear", 0);
    manager->queueFuncOnce(4, runtime::makeFunction([this](runtime::Args) {
                             manager->setValue("stealthPastReceptors", 1);
                             manager->setValue("dontUseStealthGlow", 1, 1);
                             return Dynamic();
                           }).get());
  }

  std::string describe(const flixel::FlxSprite& s, const math::Vector3& pos) const {
    std::string line = number(pos.x) + " " + number(pos.y) + " " + number(pos.z) + " " + number(s.angle) + " " +
                       number(s.scale->x) + " " + number(s.scale->y) + " " + number(s.offset->x) + " " +
                       number(s.offset->y) + " " + number(s.origin->x) + " " + number(s.origin->y);
    if (const auto* n = dynamic_cast<const Note*>(&s)) {
      line += " " + number(n->alphaMod) + " " + number(n->multSpeed) + " " + number(n->mAngle) + " " +
              (n->garbage ? "g" : "-");
      if (n->colorSwap) line += " " + number(n->colorSwap->flash);
      if (n->clipRect) line += " clip " + number(n->clipRect->y) + " " + number(n->clipRect->height);
    } else if (const auto* r = dynamic_cast<const StrumNote*>(&s)) {
      if (r->colorSwap) line += " " + number(r->colorSwap->daAlpha);
    }
    return line;
  }

  // One frame as the gameplay state runs it, the lines it leaves.
  void frame(int index, std::vector<std::string>& lines) {
    const double step = index * 0.8;
    Conductor::songPosition = step * Conductor::stepCrotchet;
    Conductor::visualPosition = Conductor::songPosition * 0.45;
    play->curDecBeat = step * 0.25;
    manager->updateTimeline(step);
    manager->update(1 / 60.0);
    const double beat = step * 0.25;
    for (const Ref<StrumNote>& r : receptors) {
      auto pos = manager->getPos(0, 0, 0, beat, r->noteData, r->player, r.get(), nullptr, r->vec3Cache.get());
      manager->updateObject(beat, r.get(), pos.get(), r->player);
      r->set_x(pos->x);
      r->set_y(pos->y);
      lines.push_back(std::to_string(index) + " r" + std::to_string(r->player) + std::to_string(r->noteData) + " " +
                      describe(*r, *pos));
    }
    if (batched) {
      // As the gameplay state walks them: a batch up to the note after which
      // the hit script runs, the rest in another.
      placeInBatch(index, 0, notes.size() / 2, beat, lines);
      hitScript(index);
      placeInBatch(index, notes.size() / 2, notes.size(), beat, lines);
      return;
    }
    for (size_t i = 0; i < notes.size(); ++i) {
      Note& n = *notes[i];
      // A hit script halfway through the notes moves values of both kinds.
      if (i == notes.size() / 2) hitScript(index);
      if (index == 9 && i == 1) n.wasGoodHit = true;
      const double diff = -((Conductor::visualPosition - n.visualTime) * play->songSpeed);
      if (!n.vec3Cache) n.vec3Cache = runtime::make<math::Vector3>();
      manager->placeNote(diff, n.strumTime - Conductor::songPosition, beat, n, *n.vec3Cache);
      std::string line = std::to_string(index) + " n" + std::to_string(i) + " " + describe(n, *n.vec3Cache);
      if (n.isSustainNote) {
        const double ahead = Conductor::visualPosition + Conductor::stepCrotchet * 0.001;
        manager->positionNote(-((ahead - n.visualTime) * play->songSpeed), n.visualTime - ahead, beat, n, *aim);
        line += " ahead " + number(aim->x) + " " + number(aim->y) + " " + number(aim->z);
      }
      n.set_x(n.vec3Cache->x);
      n.set_y(n.vec3Cache->y);
      lines.push_back(line);
    }
  }

  void hitScript(int index) {
    manager->setValue("flip", index % 2 ? 0.7 : 0, 0);
    manager->setValue("invert", index % 3 ? 0 : 0.5, 1);
    manager->setValue("tipsySpeed", 0.1 * index, -1);
  }

  // Notes `from` to `to` placed and aimed through the manager's batches,
  // then the lines the walk one by one would leave.
  void placeInBatch(int index, size_t from, size_t to, double beat, std::vector<std::string>& lines) {
    std::vector<tempra::modchart::Placing> run, aims;
    std::vector<Ref<math::Vector3>> aimed;
    const double ahead = Conductor::visualPosition + Conductor::stepCrotchet * 0.001;
    for (size_t i = from; i < to; ++i) {
      Note& n = *notes[i];
      if (index == 9 && i == 1) n.wasGoodHit = true;
      if (!n.vec3Cache) n.vec3Cache = runtime::make<math::Vector3>();
      run.push_back({0, -((Conductor::visualPosition - n.visualTime) * play->songSpeed),
                     n.strumTime - Conductor::songPosition, n.vec3Cache.get(), 0, &n});
      if (!n.isSustainNote) continue;
      aimed.push_back(runtime::make<math::Vector3>());
      aims.push_back({0, -((ahead - n.visualTime) * play->songSpeed), n.visualTime - ahead, aimed.back().get(), 0, &n});
    }
    manager->placeNotes(beat, run);
    manager->positionNotes(beat, aims);
    size_t held = 0;
    for (size_t i = from; i < to; ++i) {
      Note& n = *notes[i];
      std::string line = std::to_string(index) + " n" + std::to_string(i) + " " + describe(n, *n.vec3Cache);
      if (n.isSustainNote) {
        const math::Vector3& a = *aimed[held++];
        line += " ahead " + number(a.x) + " " + number(a.y) + " " + number(a.z);
      }
      n.set_x(n.vec3Cache->x);
      n.set_y(n.vec3Cache->y);
      lines.push_back(line);
    }
  }

  // More notes than the fixture's: many to a batch, the players' notes
  // taken turn about, with holds among them.
  void crowd() {
    for (int i = 0; i < 240; ++i) {
      const int player = i % 2;
      Ref<Note> head = note(120 + 9 * i, i % 4, nullptr, false, false, player);
      head->lane = player;
      head->mustPress = player == 0;
      head->defScale->set(0.7, 0.7);
      notes.push_back(head);
      if (i % 11 != 0) continue;
      for (const Ref<Note>& piece : hold(125 + 9 * i, (i + 1) % 4, 3)) {
        piece->lane = player;
        piece->mustPress = player == 0;
        piece->defScale->set(0.7, 0.7);
        notes.push_back(piece);
      }
    }
  }

  bool batched = false;
  Ref<tempra::states::PlayState> play;
  Ref<math::Vector3> aim = runtime::make<math::Vector3>();
  std::vector<Ref<StrumNote>> receptors;
  std::vector<Ref<Note>> notes;
};

TEST_F(ModchartRecordingTest, EveryFramePlacesAsRecorded) {
  queueModchart();
  std::vector<std::string> lines;
  for (int i = 0; i < 16; ++i) frame(i, lines);
  if (updating()) {
    std::ofstream out(recordingPath());
    for (const std::string& line : lines) out << line << "\n";
    GTEST_SKIP() << "recorded " << lines.size() << " lines";
  }
  std::ifstream in(recordingPath());
  ASSERT_TRUE(in) << recordingPath();
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  ASSERT_EQ(lines.size(), expected.size());
  // Numbers compare within a few units in the last place; anything else
  // (a clip rectangle or a note given up) exactly.
  for (size_t i = 0; i < lines.size(); ++i) {
    std::istringstream got(lines[i]), want(expected[i]);
    std::string a, b;
    int field = 0;
    while (want >> b) {
      ASSERT_TRUE(got >> a) << "line " << i << " ends early: " << lines[i];
      char* endA = nullptr;
      char* endB = nullptr;
      const double x = std::strtod(a.c_str(), &endA), y = std::strtod(b.c_str(), &endB);
      if (field > 1 && *endA == 0 && *endB == 0 && !a.empty() && !b.empty()) {
        if (std::isnan(y)) EXPECT_TRUE(std::isnan(x)) << "line " << i << " field " << field;
        else EXPECT_DOUBLE_EQ(x, y) << "line " << i << " field " << field << ": " << expected[i];
      } else {
        EXPECT_EQ(a, b) << "line " << i << " field " << field;
      }
      ++field;
    }
    EXPECT_FALSE(got >> a) << "line " << i << " is longer: " << lines[i];
  }
}

// A modifier over a player's notes at once places them as the walk note by
// note does, to the bit: the fixture's few notes, and batches of many with
// the players' notes mixed.
TEST_F(ModchartRecordingTest, BatchesPlaceAsNoteByNote) {
  for (const bool crowded : {false, true}) {
    SCOPED_TRACE(crowded ? "many notes" : "the fixture's notes");
    batched = false;
    if (crowded) crowd();
    queueModchart();
    std::vector<std::string> oneByOne, inBatches;
    for (int i = 0; i < 16; ++i) frame(i, oneByOne);
    TearDown();
    SetUp();
    if (crowded) crowd();
    batched = true;
    queueModchart();
    for (int i = 0; i < 16; ++i) {
      frame(i, inBatches);
      // Every modifier of the lists is the engine's own: the batches are taken.
      ASSERT_TRUE(manager->activeList(1) && manager->activeList(1)->get_length() > 0);
      ASSERT_TRUE(manager->placesInBatch(2));
    }
    ASSERT_EQ(inBatches.size(), oneByOne.size());
    for (size_t i = 0; i < oneByOne.size(); ++i) EXPECT_EQ(inBatches[i], oneByOne[i]) << "line " << i;
    TearDown();
    SetUp();
  }
}

}  // namespace
