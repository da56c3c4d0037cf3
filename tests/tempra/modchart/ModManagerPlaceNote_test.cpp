// A note placed (or only positioned) in one step lands exactly where the
// manager's general calls would put it, on the lanes where the step takes its
// short way and on those where it must not.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flixel/math/FlxBasePoint.h"
#include "flixel/math/FlxCallbackPoint.h"
#include "math/Vector3.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/objects/Note.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Ref;
using tempra::modchart::ModManager;
using tempra::objects::Note;

// What a placement leaves behind, gathered for one comparison. The defaulted equality compares the
// doubles exactly, with no tolerance, though 0.0 and -0.0 count as equal.
struct Placed {
  double pos[3], origin[2], offset[2], size[2];
  int reports;
  bool operator==(const Placed&) const = default;
};

// Lets gtest print the values when a comparison fails, where it would otherwise dump raw bytes.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << "pos " << p.pos[0] << "," << p.pos[1] << "," << p.pos[2] << " origin " << p.origin[0] << ","
             << p.origin[1] << " offset " << p.offset[0] << "," << p.offset[1] << " size " << p.size[0] << ","
             << p.size[1] << " reports " << p.reports;
}

struct Case {
  const char* name;
  std::function<void(ModManager&)> manager;
  // Gets the note and a count its callback points may report changes into.
  std::function<void(Note&, int&)> note;
};

void nothing(ModManager&) {}
void plain(Note&, int&) {}

// The callback holds a reference to the caller's counter, so the counter must outlive any later
// set on the point. The starting x and y are written straight to the fields and do not count as
// reports.
Ref<flixel::math::FlxCallbackPoint> counting(int& reports, double x, double y) {
  auto point =
      runtime::make<flixel::math::FlxCallbackPoint>([&reports](flixel::math::FlxBasePoint*) { ++reports; });
  point->x = x;
  point->y = y;
  return point;
}

class PlaceNoteTest : public ModchartTest {
 protected:
  // Each InOne step is compared with its InTwo partner, which reaches the same result through
  // getPos and, for placing, updateObject.
  enum class Step { PlaceInOne, PlaceInTwo, PositionInOne, PositionInTwo };
  Placed place(const Case& c, Step step) {
    // A fresh manager and a fresh note for each call, so that two steps run on the same case start
    // from equal state and neither sees what the other wrote.
    auto& m = make();
    c.manager(m);
    Ref<Note> n = note(1000, 2);
    int reports = 0;
    c.note(*n, reports);
    // Values that no case would compute, so a vector left alone for an inactive note can be told
    // from one that was written.
    auto pos = runtime::make<::math::Vector3>(-1, -2, -3);
    const double diff = 300, timeDiff = 500, beat = 2;
    switch (step) {
      case Step::PlaceInOne:
        m.placeNote(diff, timeDiff, beat, *n, *pos);
        break;
      case Step::PositionInOne:
        m.positionNote(diff, timeDiff, beat, *n, *pos);
        break;
      case Step::PlaceInTwo:
      case Step::PositionInTwo:
        m.getPos(n->strumTime, diff, timeDiff, beat, n->noteData, n->lane, n.get(), nullptr, pos.get());
        // Positioning ends after getPos, so the note's origin, offset and size must remain as the
        // case set them.
        if (step == Step::PlaceInTwo) m.updateObject(beat, n.get(), pos.get(), n->lane);
        break;
    }
    return {{pos->x, pos->y, pos->z},
            {n->origin->x, n->origin->y},
            {n->offset->x, n->offset->y},
            {n->get_width(), n->get_height()},
            reports};
  }
};

TEST_F(PlaceNoteTest, OneStepPlacesANoteAsPlacingAndUpdatingItDo) {
  // The cases with no modifier in effect allow the short way. The others give a reason to leave it
  // or to take care on it: a missing list, an inactive note, active modifiers, and points whose
  // callbacks must run.
  const Case cases[] = {
      {"no modifier in effect", nothing, plain},
      {"a scaled note with offsets of its type", nothing,
       [](Note& n, int&) {
         n.scale->set(1.5, 0.5);
         n.typeOffsetX = 7;
         n.typeOffsetY = -3;
       }},
      {"an inactive note keeps the vector as given", nothing, [](Note& n, int&) { n.active = false; }},
      {"a lane without a list of its own", nothing, [](Note& n, int&) { n.lane = 7; }},
      {"the opponent's lane", nothing, [](Note& n, int&) { n.lane = 1; }},
      {"modifiers in effect",
       [](ModManager& m) {
         m.registerEssentialModifiers();
         m.setValue("reverse", 1, 0);
         m.setValue("confusion", 45, 0);
       },
       [](Note& n, int&) { n.typeOffsetX = 2; }},
      {"modifiers in effect on an inactive note",
       [](ModManager& m) {
         m.registerEssentialModifiers();
         m.setValue("reverse", 1, 0);
       },
       [](Note& n, int&) { n.active = false; }},
      {"an origin that reports every set, already centred", nothing,
       [](Note& n, int& reports) {
         // The origin already holds the values it will be given, so a step that skipped writes of
         // equal values would report fewer sets than the general calls.
         n.origin = counting(reports, n.frameWidth * 0.5, n.frameHeight * 0.5).get();
       }},
      {"an offset that reports every set", nothing,
       [](Note& n, int& reports) {
         n.typeOffsetX = 4;
         n.offset = counting(reports, 0, 0).get();
       }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(place(c, Step::PlaceInOne), place(c, Step::PlaceInTwo)) << c.name;
    EXPECT_EQ(place(c, Step::PositionInOne), place(c, Step::PositionInTwo)) << c.name << ", position only";
  }
}

// Between two placements something may change what the fit reads or what it
// wrote; the second placement leaves the note as a full update would.
TEST_F(PlaceNoteTest, ASecondPlacementLeavesTheNoteAsAFullUpdateWould) {
  // The before part runs ahead of the first placement and shapes what it stores; the between part
  // runs after it and disturbs the note.
  struct Change {
    const char* name;
    std::function<void(Note&)> before;
    std::function<void(Note&, int&)> between;
  };
  const auto none = [](Note&) {};
  const Change cases[] = {
      {"nothing", none, plain},
      {"the scale", none, [](Note& n, int&) { n.scale->set(2, 0.25); }},
      {"the frame's width", none, [](Note& n, int&) { n.frameWidth += 3; }},
      {"the frame's height", none, [](Note& n, int&) { n.frameHeight = 0; }},
      {"the type's offsets", none, [](Note& n, int&) { n.typeOffsetY = 9; }},
      {"the hitbox", none, [](Note& n, int&) { n.width = 1; }},
      {"the origin", none, [](Note& n, int&) { n.origin->x = 0; }},
      {"the offsets", none, [](Note& n, int&) { n.offset->y = -40; }},
      {"the offsets to a zero of the other sign",
       [](Note& n) { n.typeOffsetX = -(n.frameWidth - n.get_width()) * 0.5; },
       [](Note& n, int&) { n.offset->x = -0.0; }},
      {"a new origin", none, [](Note& n, int&) { n.origin = flixel::math::FlxBasePoint::get(1, 2); }},
      {"offsets that report every set", none,
       [](Note& n, int& reports) { n.offset = counting(reports, n.offset->x, n.offset->y).get(); }},
  };
  for (const Change& c : cases) {
    auto& m = make();
    // Two equal notes go through the same first placement and the same change. They differ in the
    // second placement alone: placeNote for fitted, getPos and updateObject for full.
    Ref<Note> fitted = note(1000, 2), full = note(1000, 2);
    auto pos = runtime::make<::math::Vector3>();
    // Counted separately for each note, since a shortcut that leaves out redundant writes would
    // show here even when the final numbers agree.
    int fittedReports = 0, fullReports = 0;
    for (Note* n : {fitted.get(), full.get()}) {
      c.before(*n);
      m.placeNote(0, 0, 0, *n, *pos);
    }
    c.between(*fitted, fittedReports);
    c.between(*full, fullReports);
    m.placeNote(0, 0, 0, *fitted, *pos);
    m.getPos(full->strumTime, 0, 0, 0, full->noteData, full->lane, full.get(), nullptr, pos.get());
    m.updateObject(0, full.get(), pos.get(), full->lane);
    // Compares bit patterns because == treats 0.0 and -0.0 as equal. In the case about the sign of
    // zero, the type's offset cancels the centring to 0.0 and the change writes -0.0; a check by
    // == would call that unchanged and leave the wrong sign.
    const auto bits = [](const Note& n) {
      std::vector<uint64_t> out;
      for (double v : {n.get_width(), n.get_height(), n.origin->x, n.origin->y, n.offset->x, n.offset->y})
        out.push_back(std::bit_cast<uint64_t>(v));
      return out;
    };
    EXPECT_EQ(bits(*fitted), bits(*full)) << c.name;
    EXPECT_EQ(fittedReports, fullReports) << c.name;
  }
}

// Points that report their changes hear every write of the update, as many
// as a plain point would be given.
TEST_F(PlaceNoteTest, PointsThatReportChangesHearEachWriteOfTheUpdate) {
  auto& m = make();
  Ref<Note> n = note(1000, 2);
  int origin = 0, offset = 0;
  // Already at the centre, so both expected reports come from writes that change no value.
  n->origin = counting(origin, n->frameWidth * 0.5, n->frameHeight * 0.5).get();
  n->offset = counting(offset, 0, 0).get();
  // A nonzero type offset; the move by the type is the third of the writes counted on the offset.
  n->typeOffsetX = 4;
  auto pos = runtime::make<::math::Vector3>();
  m.placeNote(0, 0, 0, *n, *pos);
  EXPECT_EQ(origin, 2) << "centred by the hitbox, then by the update";
  EXPECT_EQ(offset, 3) << "by the hitbox, centred, then moved by the type";
  EXPECT_DOUBLE_EQ(n->offset->x, (n->frameWidth - n->get_width()) * 0.5 + 4);
}

}  // namespace
