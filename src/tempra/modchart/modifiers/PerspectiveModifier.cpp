/*
 * Projects sprites toward or away from the screen centre by depth and scales them to match.
 * Placing, through getPos or placeEach, turns a position's z into the depth divisor;
 * updateReceptor, updateNote and updateEach then hand that z to resize. The two steps must run in
 * that order, or resize would take a raw z for a divisor. The factor applied last is remembered
 * per sprite in a hash table keyed by address, so that it can be divided out again.
 */
#include "tempra/modchart/modifiers/PerspectiveModifier.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/math/FlxMath.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "runtime/Error.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"

namespace tempra::modchart::modifiers {

using runtime::Ref;

PerspectiveModifier::PerspectiveModifier() = default;
PerspectiveModifier::~PerspectiveModifier() = default;

void PerspectiveModifier::construct(ModManager* manager, Modifier* owner) {
  fov = std::numbers::pi * 0.5;
  // With planes 0 and 2 the depth is 1 - z for z below 1: z 0 gives 1 and leaves the size alone, z
  // -1 gives 2 and halves it.
  near = 0;
  far = 2;
  out_ = runtime::make<::math::Vector3>();
  NoteModifier::construct(manager, owner);
}

const std::string& PerspectiveModifier::getName() const {
  static const std::string name = "perspectiveDONTUSE";
  return name;
}

double PerspectiveModifier::FastTan(double rad) const {
  return flixel::math::FlxMath::fastSin(rad) / flixel::math::FlxMath::fastCos(rad);
}

double PerspectiveModifier::halfViewTangent() {
  // Scripts may set the field of view at any time, so it is checked on each call. Comparing bits
  // lets a NaN match itself instead of being worked out again for each sprite.
  const uint64_t bits = std::bit_cast<uint64_t>(fov);
  if (!lens_.known || lens_.fov != bits) lens_ = {true, bits, FastTan(fov * 0.5)};
  return lens_.tangent;
}

PerspectiveModifier::View PerspectiveModifier::view() {
  // Widened to 64 bits because the sum or difference of two 32-bit planes can overflow. Equal
  // planes give range 0, which must not be divided by.
  const int64_t range = int64_t(near) - int64_t(far);
  return {halfViewTangent(),
          flixel::FlxG::width * 0.5,
          flixel::FlxG::height * 0.5,
          range != 0,
          double(int64_t(near) + int64_t(far)),
          double(range),
          range == 0 ? 0 : double(2 * int64_t(near) * int64_t(far)) / double(range)};
}

::math::Vector3* PerspectiveModifier::project(double curZ, const ::math::Vector3& pos) {
  projectInto(view(), curZ, pos, *out_);
  return out_.get();
}

inline void PerspectiveModifier::projectInto(const View& view, double curZ, const ::math::Vector3& pos,
                                             ::math::Vector3& out) {
  const double cx = view.cx, cy = view.cy, t = view.tangent;
  const double px = pos.x - cx, py = pos.y - cy;
  // Any z of 1 or more becomes 0 here, which with the default planes means depth 0; z 0.5 gives
  // depth 0.5 and pushes the sprite outward.
  const double zc = std::min(0.0, curZ - 1);
  const double depth = view.planes ? zc * view.sum / view.range + view.fixed : 0;
  // At depth 0 (and for planes or a field of view that give no finite
  // projection) the sprite stays where it is.
  const double x = px / t / depth, y = py / t / depth;
  if (depth == 0 || !std::isfinite(x) || !std::isfinite(y)) out.setTo(pos.x, pos.y, 0);
  else out.setTo(x + cx, y + cy, depth);
}

Ref<::math::Vector3> PerspectiveModifier::getVector(double curZ, ::math::Vector3* pos) {
  if (!pos) throw runtime::Error("PerspectiveModifier.getVector: a position is needed, not null");
  // Cloned because the next projection overwrites out_, while a script may hold on to its result.
  return project(curZ, *pos)->clone();
}

::math::Vector3* PerspectiveModifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t, int32_t,
                                             flixel::FlxSprite* obj) {
  // The sprite's entry is read when its look is set, after the rest of its
  // placing: asked for now, it arrives meanwhile.
  if (obj) applied_.prefetch(obj);
  return project(pos->z, *pos);
}

size_t PerspectiveModifier::Table::home(const flixel::FlxSprite* key) const {
  // The mask needs a power-of-two slot count, which grow provides, and at least one slot, so
  // callers rule out an empty table first.
  return size_t((uint64_t(reinterpret_cast<uintptr_t>(key)) * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
}

PerspectiveModifier::Applied* PerspectiveModifier::Table::find(const flixel::FlxSprite* key) {
  if (slots_.empty()) return nullptr;
  // The probe ends because insert leaves at least half of the slots never used. Removed slots are
  // stepped over, since the key may lie beyond them.
  for (size_t i = home(key);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    if (slot.key == key && !slot.removed) return &slot.value;
    if (!slot.key && !slot.removed) return nullptr;
  }
}

// Does not look for the key, so the caller must know it is absent. Removed slots count toward the
// load: with 32 live entries in 64 slots, the next makes 66 > 64 and grows the table to 256.
// Growing moves the entries, so pointers from find do not outlive an insert.
void PerspectiveModifier::Table::insert(const flixel::FlxSprite* key, Applied value) {
  if ((size_ + removed_ + 1) * 2 > slots_.size()) grow(std::max<size_t>(64, (size_ + 1) * 4));
  for (size_t i = home(key);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    if (slot.key && !slot.removed) continue;
    if (slot.removed) --removed_;
    slot = {key, false, std::move(value)};
    ++size_;
    return;
  }
}

void PerspectiveModifier::Table::erase(const flixel::FlxSprite* key) {
  if (slots_.empty()) return;
  for (size_t i = home(key);; i = (i + 1) & (slots_.size() - 1)) {
    Slot& slot = slots_[i];
    if (!slot.key && !slot.removed) return;
    if (slot.key != key || slot.removed) continue;
    // The key stays, flagged, so that probes for keys further along do not stop here.
    slot.removed = true;
    slot.value = Applied{};
    --size_;
    ++removed_;
    return;
  }
}

void PerspectiveModifier::Table::sweep() {
  for (Slot& slot : slots_)
    if (slot.key && !slot.removed && !slot.value.sprite) {
      slot.removed = true;
      slot.value = Applied{};
      --size_;
      ++removed_;
    }
  // Rebuilding sheds the removed marks and can shrink the table.
  grow(std::max<size_t>(64, size_ * 4));
}

void PerspectiveModifier::Table::grow(size_t capacity) {
  size_t wanted = 64;
  while (wanted < capacity) wanted *= 2;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(wanted, Slot{});
  // Reset first because insert counts each entry again; the new capacity is ample, so those
  // inserts do not grow it once more.
  size_ = removed_ = 0;
  for (Slot& slot : old)
    if (slot.key && !slot.removed) insert(slot.key, std::move(slot.value));
}

void PerspectiveModifier::resize(flixel::FlxSprite& sprite, double depth) {
  const double factor = depth == 0 || !std::isfinite(1 / depth) ? 1 : 1 / depth;
  double sx = sprite.scale->x, sy = sprite.scale->y;
  Applied* entry = applied_.find(&sprite);
  // An entry of a sprite that is gone, whose address another now has.
  if (entry && entry->block != sprite.weakBlock()) {
    applied_.erase(&sprite);
    entry = nullptr;
  }
  // A sprite that has never had depth gets no entry and its scale is not touched.
  if (!entry && factor == 1) return;
  // A scale of 0.8 at depth 2 was written as 0.4; if it is still 0.4, dividing by 0.5 restores 0.8
  // before the new factor goes in. If something else has set it since, it is taken as the fresh
  // base.
  if (entry && sx == entry->scaleX && sy == entry->scaleY) {
    sx /= entry->factor;
    sy /= entry->factor;
  }
  setPoint(*sprite.scale, sx * factor, sy * factor);
  // A sprite keeps its entry once it has one, so one going in and out of
  // depth costs nothing each time.
  if (entry) {
    entry->factor = factor;
    entry->scaleX = sprite.scale->x;
    entry->scaleY = sprite.scale->y;
    return;
  }
  applied_.insert(&sprite, Applied{runtime::WeakRef<flixel::FlxSprite>(&sprite), sprite.weakBlock(), factor,
                                   sprite.scale->x, sprite.scale->y});
  // Sprites that are gone leave their entries behind: sweep them now and
  // then, so the table stays the size of what is on screen.
  if (applied_.size() >= sweepAt_) {
    applied_.sweep();
    // With 50 entries left the next sweep waits for 100, so its cost is spread over the insertions
    // between.
    sweepAt_ = std::max<size_t>(64, applied_.size() * 2);
  }
}

void PerspectiveModifier::updateReceptor(double, objects::StrumNote* receptor, ::math::Vector3* pos, int32_t) {
  resize(*receptor, pos->z);
}

void PerspectiveModifier::updateNote(double, objects::Note* note, ::math::Vector3* pos, int32_t) {
  resize(*note, pos->z);
}

RUNTIME_REGISTER() {
  using P = PerspectiveModifier;
  const runtime::Dynamic none;
  runtime::ClassBuilder<P>("tempra.modchart.modifiers.PerspectiveModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none})
      .field("fov", &P::fov)
      .field("near", &P::near)
      .field("far", &P::far)
      .method("FastTan", &P::FastTan)
      .method("getVector", &P::getVector);
}

void PerspectiveModifier::placeEach(const Batch& batch) {
  // The lens is the same for every note of the batch.
  const View now = view();
  // The result goes back into each note's own position, not out_, so updateEach finds the divisor
  // there.
  forEachActive(batch, [&](Placing& p) {
    applied_.prefetch(p.note);
    projectInto(now, p.pos->z, *p.pos, *p.pos);
  });
}

void PerspectiveModifier::updateEach(const Batch& batch) {
  forEachActive(batch, [&](Placing& p) { resize(*p.note, p.pos->z); });
}

}  // namespace tempra::modchart::modifiers
