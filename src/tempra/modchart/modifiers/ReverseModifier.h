#pragma once
// Flips the scroll of single lanes, halves of the field, alternating lanes
// or the whole field between up-scroll and down-scroll, can centre the
// receptor row, and clips hold pieces at their receptor from the side they
// come from. The per-lane names follow the chart loaded when it is made.

#include <array>
#include <string>
#include <vector>

#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/NoteModifier.h"

namespace tempra::states {
class PlayState;
}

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

  // The scroll of each of a player's lanes, asked for once a batch: nothing
  // changes a value between its notes. Without the modifier every lane
  // scrolls up.
  class Lanes {
   public:
    Lanes(const ReverseModifier* reverse, int32_t player) : reverse_(reverse), player_(player) {}
    double of(int32_t dir) {
      if (!reverse_) return 0;
      return values_.of(dir, [this](int32_t lane) { return reverse_->getReverseValue(lane, player_); });
    }

   private:
    const ReverseModifier* reverse_;
    int32_t player_;
    PerLane<double> values_;
  };

 private:
  // What a hold piece's correction reads besides the piece: the gameplay
  // state and the song's tempo.
  struct Hold {
    const states::PlayState* play;
    double bpm;
  };
  static Hold holdAt(double bpm);
  double holdCorrection(const objects::Note& note, double y, const Hold& hold) const;
  // The song's tempo from its data; 0 without one.
  static double songBpm();
  // One note placed; `hold()` gives what a hold piece's correction reads.
  template <class HoldNow>
  void place(double r, double centered, double visualDiff, ::math::Vector3& pos, const objects::Note* note,
             HoldNow&& hold);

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
};

}  // namespace tempra::modchart::modifiers
