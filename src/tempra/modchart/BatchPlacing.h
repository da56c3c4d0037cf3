#pragma once
// The loops a modifier takes a batch of notes through: its own bodies,
// called by their class's name, so that the compiler can put them in line.

#include <array>
#include <cstdint>

#include "math/Vector3.h"
#include "tempra/modchart/Modifier.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart {

// As the walk of one note does: a note made inactive is left alone, and a
// vector of the modifier's own is copied out before the next note's call
// writes it again. `kOwn` calls `T`'s bodies by name; without it, the calls
// are virtual.
template <class T, bool kOwn = true>
void placeEachAs(T& self, const Batch& batch) {
  for (size_t i = 0; i < batch.size; ++i) {
    Placing& p = batch.items[i];
    if (!p.note->active) continue;
    ::math::Vector3* moved;
    if constexpr (kOwn)
      moved = self.T::getPos(p.time, p.visualDiff, p.timeDiff, batch.beat, p.pos, p.data, batch.player, p.note);
    else
      moved = self.getPos(p.time, p.visualDiff, p.timeDiff, batch.beat, p.pos, p.data, batch.player, p.note);
    if (moved && moved != p.pos) p.pos->copyFrom(*moved);
  }
}

// `place(p)` for each note of the batch still active, for a modifier that
// reads what all of them share once: nothing can change it between them.
template <class F>
void forEachActive(const Batch& batch, F&& place) {
  for (size_t i = 0; i < batch.size; ++i) {
    Placing& p = batch.items[i];
    if (p.note->active) place(p);
  }
}

// What a modifier works out per lane for a batch, worked out the first time
// a note of the lane asks; a lane past the first few is worked out each time.
template <class T>
class PerLane {
 public:
  template <class Work>
  const T& of(int32_t lane, Work&& work) {
    if (lane < 0 || lane >= int32_t(values_.size())) return spare_ = work(lane);
    if (!(known_ >> lane & 1)) {
      values_[size_t(lane)] = work(lane);
      known_ |= 1u << lane;
    }
    return values_[size_t(lane)];
  }

 private:
  std::array<T, 8> values_{};
  T spare_{};
  uint32_t known_ = 0;
};

template <class T, bool kOwn = true>
void updateEachAs(T& self, const Batch& batch) {
  for (size_t i = 0; i < batch.size; ++i) {
    Placing& p = batch.items[i];
    if (!p.note->active) continue;
    if constexpr (kOwn)
      self.T::updateNote(batch.beat, p.note, p.pos, batch.player);
    else
      self.updateNote(batch.beat, p.note, p.pos, batch.player);
  }
}

}  // namespace tempra::modchart
