#pragma once
// Flips the scroll of single lanes, halves of the field, alternating lanes
// or the whole field between up-scroll and down-scroll, can centre the
// receptor row, and clips hold pieces at their receptor from the side they
// come from. The per-lane names follow the chart loaded when it is made.

#include <array>
#include <string>
#include <vector>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class ReverseModifier : public NoteModifier {
  RUNTIME_OBJECT(ReverseModifier)
 public:
  uint8_t hooks() const override { return hooksOf<ReverseModifier>(); }
  bool placesInBatch() const override { return isExactly<ReverseModifier>(); }
  void placeEach(const Batch& batch) override;
  void updateEach(const Batch& batch) override;
  ReverseModifier();
  ~ReverseModifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  bool ignoreUpdateNote() const override { return false; }
  bool shouldExecute(int32_t, double) const override { return true; }
  int32_t getOrder() const override { return -2; }
  const std::string& getName() const override;
  std::vector<std::string> getSubmods() const override;
  void updateNote(double beat, objects::Note* note, ::math::Vector3* pos, int32_t player) override;
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;

  // 0 scrolls up, 1 down; sums fold back into 0..1 unless "unboundedReverse"
  // is set, and down-scroll turns the result over.
  double getReverseValue(int32_t dir, int32_t player, bool scrolling = false) const;
  double getScrollReversePerc(int32_t dir, int32_t player) const { return getReverseValue(dir, player) * 100; }

 private:
  double holdCorrection(const objects::Note& note, double y) const;
  // The song's tempo from its data; 0 without one.
  static double songBpm();

  double turnedOver(int32_t dir, int32_t player, bool scrolling) const;

  SubSlot cross_, split_, alternate_, reverseScroll_, crossScroll_, splitScroll_,
      alternateScroll_, centered_, unbounded_;
  std::vector<SubSlot> lanes_;
  // The sum for the first lanes, read for every note several times a frame:
  // kept with the receptor table it counted the lanes of, while the change
  // count holds. Index: lane · 2 + scrolling.
  struct Turned {
    ValueMemo memo;
    const runtime::Array* table = nullptr;
  };
  mutable std::array<Turned, 16> turned_;
  // The tempo read once for a whole batch, which no script can change
  // while it runs; negative outside one.
  double batchBpm_ = -1;
};

}  // namespace tempra::modchart::modifiers
