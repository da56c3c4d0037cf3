// Where the manager puts notes and receptors each frame.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <typeinfo>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/math/FlxBasePoint.h"
#include "math/Vector3.h"
#include "runtime/ChangeCount.h"
#include "runtime/ExactCast.h"
#include "runtime/Map.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/Modifier.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/modchart/modifiers/RotateModifier.h"
#include "tempra/objects/FittedFrame.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/PlayState.h"

namespace tempra::modchart {

using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;

namespace {

bool excluded(const Array* exclusions, const std::string& name) {
  if (!exclusions) return false;
  for (const Dynamic& item : exclusions->items)
    if (item.isString() && item.stringRef() == name) return true;
  return false;
}

const std::string* playingName(const flixel::FlxSprite& sprite) {
  flixel::animation::FlxAnimation* current = sprite.animation ? sprite.animation->get_curAnim() : nullptr;
  return current && current->name ? &*current->name : nullptr;
}

// A point of the engine's own class keeps what it is set to and does
// nothing else: setting it to what it holds changes nothing, and of two sets
// in a row only the second shows.
bool plainPoint(const flixel::math::FlxBasePoint& point) {
  return runtime::typeRecordOf(point) == &typeid(flixel::math::FlxBasePoint);
}

// The same bits: NaN and the sign of zero count.
bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

bool holds(const flixel::math::FlxBasePoint& point, double x, double y) {
  return same(point.x, x) && same(point.y, y);
}

// A note of the class itself, with plain points: fitting it calls none of
// its own overrides and writes nothing but its hitbox, origin and offsets,
// and its hitbox reads as the fields hold it.
bool fitOnlyWrites(const objects::Note& note) {
  const flixel::math::FlxBasePoint* origin = note.origin.ptr();
  const flixel::math::FlxBasePoint* offset = note.offset.ptr();
  return runtime::typeRecordOf(note) == &typeid(objects::Note) && note.scale.ptr() && origin && offset &&
         plainPoint(*origin) && plainPoint(*offset);
}

objects::FittedFrame hitboxOf(const objects::Note& note) {
  return {note.scale->x, note.scale->y, note.frameWidth, note.frameHeight, note.width, note.height};
}

bool sameHitbox(const objects::FittedFrame& a, const objects::FittedFrame& b) {
  return same(a.scaleX, b.scaleX) && same(a.scaleY, b.scaleY) && a.frameWidth == b.frameWidth &&
         a.frameHeight == b.frameHeight && same(a.width, b.width) && same(a.height, b.height);
}

// Where the fit puts a frame's origin, and the offsets of a frame centred on
// a hitbox and moved by the note type's.
double middle(double frame) { return frame * 0.5; }
double centred(double frame, double size) { return (frame - size) * 0.5; }

bool centredOnItsHitbox(const objects::Note& note) {
  const double fw = note.frameWidth, fh = note.frameHeight;
  return holds(*note.origin, middle(fw), middle(fh)) &&
         holds(*note.offset, centred(fw, note.width) + note.typeOffsetX,
               centred(fh, note.height) + note.typeOffsetY);
}

// What fitting a note `fitOnlyWrites` holds for comes to, without the calls:
// the hitbox its scale makes of its frame, the origin at the frame's middle
// and the offsets of the frame centred on the hitbox and moved by the note
// type's.
void fitPlainNote(objects::Note& note) {
  const double fw = note.frameWidth, fh = note.frameHeight;
  note.width = std::abs(note.scale->x) * fw;
  note.height = std::abs(note.scale->y) * fh;
  flixel::math::FlxBasePoint& origin = *note.origin;
  origin.x = middle(fw);
  origin.y = middle(fh);
  flixel::math::FlxBasePoint& offset = *note.offset;
  offset.x = centred(fw, note.width) + note.typeOffsetX;
  offset.y = centred(fh, note.height) + note.typeOffsetY;
}

// The x a field lays a lane out at, as its receptors are built.
double fieldLaneX(const objects::PlayField& field, int32_t direction) {
  const double w = field.get_swagWidth();
  double x = field.baseX - w / 2 - 2 * w + direction * w + 54;
  if (field.offsetReceptors) {
    const double shift = field.scale * objects::Note::swagWidth * 3;
    x += direction == 0 || direction == 1 ? -shift : shift;
  }
  return x;
}

}  // namespace

double ModManager::getBaseX(int32_t direction, int32_t player) const {
  if (data::ClientPrefs::middleScroll && (player == 0 || player == 1))
    if (const states::PlayState* owner = state.get())
      if (const objects::PlayField* field = player == 0 ? owner->playerStrums.get() : owner->opponentStrums.get())
        return fieldLaneX(*field, direction);
  return laneX(direction, player);
}

double ModManager::laneX(int32_t direction, int32_t player) { return modifiers::standardLaneX(direction, player); }

// `getBaseX` written where the placing inlines it.
inline double ModManager::baseXOf(int32_t direction, int32_t player) const {
  if (!data::ClientPrefs::middleScroll) return modifiers::standardLaneX(direction, player);
  return getBaseX(direction, player);
}

Array* ModManager::receptorsOf(int32_t player) const {
  if (!receptors || player < 0 || player >= receptors->get_length()) return nullptr;
  return runtime::exactOrDynamicCast<Array>(receptors->items[size_t(player)].asObject());
}

namespace {

// No NaN and no infinity among them: x · 0 is 0 for every finite x and NaN
// otherwise.
bool finite(double x, double y, double z) { return x * 0 + y * 0 + z * 0 == 0; }

using Look = SpriteLook;

objects::shader::ColorSwap* swapOf(flixel::FlxSprite& obj, objects::Note* note, objects::StrumNote* receptor) {
  if (note) return note->colorSwap.get();
  return receptor ? receptor->colorSwap.get() : nullptr;
}

Look lookOf(const flixel::FlxSprite& obj, const objects::Note* note, const objects::shader::ColorSwap* swap) {
  const flixel::math::FlxBasePoint* scale = obj.scale.ptr();
  return {obj.angle,
          scale ? scale->x : 0,
          scale ? scale->y : 0,
          obj.alpha,
          note ? note->alphaMod : 0,
          note ? note->multSpeed : 0,
          swap ? swap->flash : 0,
          swap ? swap->daAlpha : 0};
}

bool finite(const Look& l) {
  return finite(l.angle, l.scaleX, l.scaleY) && finite(l.alpha, l.alphaMod, l.multSpeed) &&
         finite(l.flash, l.daAlpha, 0);
}

bool bad(double v) { return !std::isfinite(v); }

// Each part that is no number back to what it was.
void restore(flixel::FlxSprite& obj, objects::Note* note, objects::shader::ColorSwap* swap, const Look& was,
             const Look& now) {
  if (bad(now.angle)) obj.set_angle(was.angle);
  if (obj.scale && (bad(now.scaleX) || bad(now.scaleY)))
    obj.scale->set(bad(now.scaleX) ? was.scaleX : now.scaleX, bad(now.scaleY) ? was.scaleY : now.scaleY);
  if (bad(now.alpha)) obj.set_alpha(was.alpha);
  if (note && bad(now.alphaMod)) note->alphaMod = was.alphaMod;
  if (note && bad(now.multSpeed)) note->multSpeed = was.multSpeed;
  if (swap && bad(now.flash)) swap->set_flash(was.flash);
  if (swap && bad(now.daAlpha)) swap->set_daAlpha(was.daAlpha);
}

}  // namespace

bool ModManager::stillHolds(const Plan& plan, const Array& list) const {
  if (plan.list != &list || plan.notes != notemodRegister.get() || !plan.notes || plan.stamp != plan.notes->stamp())
    return false;
  const size_t n = list.items.size();
  if (plan.names.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    const Dynamic& now = list.items[i];
    const Dynamic& was = plan.names[i];
    if (now.isString() != was.isString()) return false;
    // The plan holds the texts it was made from, so none of them can be
    // freed and another take its place.
    if (now.isString() && &now.stringRef() != &was.stringRef()) return false;
  }
  return true;
}

void ModManager::rebuild(Plan& plan, const Array& list) {
  plan.list = &list;
  plan.names = list.items;
  plan.notes = notemodRegister.get();
  plan.stamp = plan.notes ? plan.notes->stamp() : 0;
  plan.places.clear();
  plan.notes_.clear();
  plan.receptors_.clear();
  plan.batched = false;
  if (!plan.notes) return;
  for (const Dynamic& name : plan.names) {
    if (!name.isString()) continue;
    const Dynamic* entry = plan.notes->find(name.stringRef());
    Modifier* mod = entry ? runtime::exactOrDynamicCast<Modifier>(entry->asObject()) : nullptr;
    if (!mod) continue;
    const Step step{mod, &name.stringRef(),
                    runtime::typeRecordOf(*mod) == &typeid(modifiers::RotateModifier)
                        ? static_cast<modifiers::RotateModifier*>(mod)
                        : nullptr};
    const uint8_t hooks = mod->hooks();
    if (hooks & Modifier::kPosHook) plan.places.push_back(step);
    if (hooks & Modifier::kNoteHook) plan.notes_.push_back(step);
    if (hooks & Modifier::kReceptorHook) plan.receptors_.push_back(step);
  }
  plan.batched = true;
  for (const std::vector<Step>* steps : {&plan.places, &plan.notes_})
    for (const Step& step : *steps)
      if (!step.turner && !step.mod->placesInBatch()) plan.batched = false;
}

const ModManager::Plan* ModManager::planFor(int32_t player) {
  // Asked for every note: the table of lists, the player's list and the
  // register are arrays and maps whose changes are counted, and the manager's
  // own writes to the lists move its epoch.
  if (player >= 0 && size_t(player) < plans_.size()) {
    const Plan& known = plans_[size_t(player)];
    if (known.seen == runtime::changes::now() && known.epoch == epoch_ && known.lists == activeMods.get() &&
        known.notes == notemodRegister.get())
      return &known;
  }
  const Array* list = activeList(player);
  // An empty list places as no list does.
  if (!list || list->items.empty()) {
    if (player >= 0 && size_t(player) < plans_.size()) plans_[size_t(player)].seen = ~uint64_t(0);
    return nullptr;
  }
  if (plans_.size() <= size_t(player)) plans_.resize(size_t(player) + 1);
  Plan& plan = plans_[size_t(player)];
  plan.seen = runtime::changes::now();
  plan.lists = activeMods.get();
  if (plan.epoch == epoch_ && plan.list == list && plan.names.size() == list->items.size() &&
      plan.notes == notemodRegister.get() && plan.notes && plan.stamp == plan.notes->stamp())
    return &plan;
  if (!stillHolds(plan, *list)) rebuild(plan, *list);
  plan.epoch = epoch_;
  return &plan;
}

inline ::math::Vector3* ModManager::placeBy(const Step& step, double time, double visualDiff, double timeDiff,
                                            double beat, ::math::Vector3& pos, int32_t data, int32_t player,
                                            flixel::FlxSprite* obj) {
  if (step.turner) return step.turner->turn(pos, data, player);
  return step.mod->getPos(time, visualDiff, timeDiff, beat, &pos, data, player, obj);
}

void ModManager::warnNotFinite(const std::string& name, const char* what) {
  // Asked on every frame such a value lasts: once warned, nothing is made.
  if (notFinite_.count(name)) return;
  notFinite_.insert(name);
  warnOnce("finite:" + name, "The modifier \"" + name + "\" gave a note or receptor " + what +
                                 " that is not a number: it keeps what it had without modifiers.");
}

void ModManager::positionWith(const Plan* plan, double time, double visualDiff, double timeDiff, double beat,
                              int32_t data, int32_t player, flixel::FlxSprite* obj, const Array* exclusions,
                              ::math::Vector3& pos) {
  const double x = getBaseX(data, player), y = 50 + visualDiff;
  pos.setTo(x, y, 0);
  if (!plan) return;
  // What the note's look steps will read lies a few objects away from it:
  // asked for now, it arrives while the position steps run.
  if (obj && runtime::typeRecordOf(*obj) == &typeid(objects::Note))
    static_cast<const objects::Note*>(obj)->prefetchPlacing();
  ::math::Vector3* current = &pos;
  for (const Step& step : plan->places) {
    if (exclusions && excluded(exclusions, *step.name)) continue;
    if (obj && !obj->active) break;
    if (::math::Vector3* moved = placeBy(step, time, visualDiff, timeDiff, beat, *current, data, player, obj))
      current = moved;
  }
  if (current != &pos) pos.copyFrom(*current);
  // Depth is never drawn: what a sprite shows of it comes through x, y and
  // its scale. Only a modifier can be blamed for what it makes of a number.
  if (finite(pos.x, pos.y, 0) || !finite(x, y, 0)) return;
  const double gotX = pos.x, gotY = pos.y, gotZ = pos.z;
  // Placing changes nothing but the modifiers' own vectors, so the walk is
  // taken again, watched, to find the modifier that made a number none.
  const std::string* broke = nullptr;
  pos.setTo(x, y, 0);
  current = &pos;
  for (const Step& step : plan->places) {
    if (exclusions && excluded(exclusions, *step.name)) continue;
    if (obj && !obj->active) break;
    if (::math::Vector3* moved = placeBy(step, time, visualDiff, timeDiff, beat, *current, data, player, obj))
      current = moved;
    if (!finite(current->x, current->y, current->z)) {
      broke = step.name;
      break;
    }
  }
  pos.setTo(bad(gotX) ? x : gotX, bad(gotY) ? y : gotY, bad(gotZ) ? 0 : gotZ);
  if (broke) warnNotFinite(*broke, "position");
}

Ref<::math::Vector3> ModManager::getPos(double time, double visualDiff, double timeDiff, double beat, int32_t data,
                                        int32_t player, flixel::FlxSprite* obj, Array* exclusions,
                                        ::math::Vector3* given) {
  Ref<::math::Vector3> pos(given);
  if (!pos) pos = runtime::make<::math::Vector3>();
  if (obj && !obj->active) return pos;
  positionWith(planFor(player), time, visualDiff, timeDiff, beat, data, player, obj, exclusions, *pos);
  return pos;
}

void ModManager::updateObject(double beat, flixel::FlxSprite* obj, ::math::Vector3* pos, int32_t player) {
  if (!obj || !pos) return;
  // Both exact classes first: a failed dynamic cast walks the whole ancestry.
  auto* note = runtime::exactCast<objects::Note>(obj);
  auto* receptor = note ? nullptr : runtime::exactCast<objects::StrumNote>(obj);
  if (!note && !receptor) {
    note = dynamic_cast<objects::Note*>(obj);
    receptor = note ? nullptr : dynamic_cast<objects::StrumNote*>(obj);
  }
  updateWith(planFor(player), beat, *obj, note, receptor, pos, player);
}

void ModManager::updateWith(const Plan* plan, double beat, flixel::FlxSprite& obj, objects::Note* note,
                            objects::StrumNote* receptor, ::math::Vector3* pos, int32_t player) {
  const std::vector<Step>* steps = !plan ? nullptr : note ? &plan->notes_ : receptor ? &plan->receptors_ : nullptr;
  if (steps && !steps->empty()) {
    const Look was = lookOf(obj, note, swapOf(obj, note, receptor));
    // Watched modifier by modifier only while a sprite's look came out as no
    // number and the modifier that did it is not yet named.
    const bool watch = suspect_ && finite(was);
    const std::string* broke = nullptr;
    for (const Step& step : *steps) {
      if (!obj.active) continue;
      if (note) step.mod->updateNote(beat, note, pos, player);
      else step.mod->updateReceptor(beat, receptor, pos, player);
      if (watch && !broke && !finite(lookOf(obj, note, swapOf(obj, note, receptor)))) broke = step.name;
    }
    // A batch takes each note through each step while the others' are at
    // hand, and asks for nothing ahead.
    if (note) note->notePlacingPath();
    settleLook(obj, note, receptor, was, broke);
  }
  fitToFrame(obj, note, receptor);
}

void ModManager::settleLook(flixel::FlxSprite& obj, objects::Note* note, objects::StrumNote* receptor,
                            const Look& was, const std::string* broke) {
  objects::shader::ColorSwap* swap = swapOf(obj, note, receptor);
  const Look now = lookOf(obj, note, swap);
  if (!finite(now) && finite(was)) {
    restore(obj, note, swap, was, now);
    if (broke) {
      warnNotFinite(*broke, "look");
      suspect_ = false;
    } else {
      suspect_ = true;
    }
  }
}

void ModManager::fitToFrame(flixel::FlxSprite& obj, objects::Note* note, objects::StrumNote* receptor) const {
  if (note) note->updateHitbox();
  const double fw = obj.frameWidth, fh = obj.frameHeight;
  // The hitbox has most often just centred the origin already.
  flixel::math::FlxBasePoint& origin = *obj.origin;
  if (!plainPoint(origin) || !holds(origin, middle(fw), middle(fh))) origin.set(middle(fw), middle(fh));
  flixel::math::FlxBasePoint& offset = *obj.offset;
  const double ox = centred(fw, obj.get_width()), oy = centred(fh, obj.get_height());
  if (note && plainPoint(offset)) {
    offset.set(ox + note->typeOffsetX, oy + note->typeOffsetY);
    return;
  }
  offset.set(ox, oy);
  if (receptor && receptor->animOffsets) {
    if (const std::string* shown = playingName(*receptor)) {
      auto it = receptor->animOffsets->entries.find(*shown);
      if (it != receptor->animOffsets->entries.end())
        if (const Array* xy = it->second.asArray())
          offset.set(offset.x + xy->get(0).asFloat(), offset.y + xy->get(1).asFloat());
    }
  }
  if (note) offset.set(offset.x + note->typeOffsetX, offset.y + note->typeOffsetY);
}

bool ModManager::inEffectFor(const objects::Note& note) const {
  const Array* list = activeList(note.lane);
  return list && !list->items.empty();
}

void ModManager::positionAtBase(const objects::Note& note, double visualDiff, ::math::Vector3& pos) const {
  if (note.active) pos.setTo(getBaseX(note.noteData, note.lane), 50 + visualDiff, 0);
}

void ModManager::positionNote(double visualDiff, double timeDiff, double beat, objects::Note& note,
                              ::math::Vector3& pos) {
  if (inEffectFor(note)) {
    if (note.active)
      positionWith(planFor(note.lane), note.strumTime, visualDiff, timeDiff, beat, note.noteData, note.lane, &note,
                   nullptr, pos);
  } else {
    positionAtBase(note, visualDiff, pos);
  }
}

void ModManager::placeNote(double visualDiff, double timeDiff, double beat, objects::Note& note,
                           ::math::Vector3& pos) {
  if (inEffectFor(note)) {
    // Nothing can change the list between the two.
    const Plan* plan = planFor(note.lane);
    if (note.active)
      positionWith(plan, note.strumTime, visualDiff, timeDiff, beat, note.noteData, note.lane, &note, nullptr, pos);
    updateWith(plan, beat, note, &note, nullptr, &pos, note.lane);
    return;
  }
  positionAtBase(note, visualDiff, pos);
  // Most frames nothing has touched the note's frame since the last fit.
  const bool fitOnly = fitOnlyWrites(note);
  if (fitOnly && note.fittedFrame && sameHitbox(*note.fittedFrame, hitboxOf(note)) &&
      centredOnItsHitbox(note))
    return;
  fitToFrame(note, &note, nullptr);
  note.fittedFrame = fitOnly ? std::optional(hitboxOf(note)) : std::nullopt;
}

bool ModManager::placesInBatch(int32_t lanes) {
  // The modifiers are watched note by note while one is suspected.
  if (suspect_) return false;
  for (int32_t player = 0; player < lanes && player < kPlayerLimit; ++player)
    if (const Plan* plan = planFor(player); plan && !plan->batched) return false;
  return true;
}

void ModManager::placeNotes(double beat, std::span<Placing> notes) { placeByPlayer(beat, notes, true); }

void ModManager::positionNotes(double beat, std::span<Placing> notes) { placeByPlayer(beat, notes, false); }

void ModManager::placeByPlayer(double beat, std::span<Placing> notes, bool update) {
  constexpr size_t kLookAhead = 6;
  batchPlayers_.clear();
  // Each note lies far from the next: once a batch has read their lanes,
  // they are kept for the players after it, while nothing but batches runs.
  bool lanesKnown = false;
  auto seen = [&](int32_t player) {
    return std::find(batchPlayers_.begin(), batchPlayers_.end(), player) != batchPlayers_.end();
  };
  for (size_t first = 0; first < notes.size(); ++first) {
    const int32_t player = lanesKnown ? batchLanes_[first] : notes[first].note->lane;
    if (seen(player)) continue;
    batchPlayers_.push_back(player);
    const Plan* plan = planFor(player);
    if (!plan || !plan->batched || suspect_) {
      for (size_t i = first; i < notes.size(); ++i) {
        const Placing& p = notes[i];
        if (p.note->lane != player) continue;
        if (update) placeNote(p.visualDiff, p.timeDiff, beat, *p.note, *p.pos);
        else positionNote(p.visualDiff, p.timeDiff, beat, *p.note, *p.pos);
      }
      lanesKnown = false;
      continue;
    }
    batch_.clear();
    batchLanes_.resize(notes.size());
    // The first note of a player not yet placed, where the walk goes on.
    size_t next = notes.size();
    for (size_t i = first; i < notes.size(); ++i) {
      // The notes lie far apart: the ones a few places on are asked for
      // while this one is read.
      if (!lanesKnown && i + kLookAhead < notes.size()) notes[i + kLookAhead].note->prefetchLane();
      const int32_t lane = lanesKnown ? batchLanes_[i] : notes[i].note->lane;
      batchLanes_[i] = lane;
      if (lane == player) batch_.push_back(notes[i]);
      else if (next == notes.size() && !seen(lane)) next = i;
    }
    lanesKnown = true;
    placeBatch(*plan, beat, player, update);
    first = next - 1;
  }
}

void ModManager::placeBatch(const Plan& plan, double beat, int32_t player, bool update) {
  // Every note is placed on its own, whatever the others: taken a few at a
  // time through every step, what the steps read of them stays near at hand.
  constexpr size_t kChunk = 32;
  for (size_t first = 0; first < batch_.size(); first += kChunk)
    placeChunk(plan, Batch{beat, player, batch_.data() + first, std::min(kChunk, batch_.size() - first)}, update);
}

void ModManager::placeChunk(const Plan& plan, const Batch& batch, bool update) {
  const std::span<Placing> items(batch.items, batch.size);
  const int32_t player = batch.player;
  for (Placing& p : items) {
    p.time = p.note->strumTime;
    p.data = p.note->noteData;
    p.note->prefetchPlacingEnds();
    if (p.note->active) p.pos->setTo(baseXOf(p.data, player), 50 + p.visualDiff, 0);
  }
  for (const Step& step : plan.places) {
    if (!step.turner) {
      step.mod->placeEach(batch);
      continue;
    }
    step.turner->turnEach(batch);
  }
  // A position that came out as no number is worked out again on its own,
  // to name the modifier.
  for (Placing& p : items)
    if (p.note->active && !finite(p.pos->x, p.pos->y, 0))
      positionWith(&plan, p.time, p.visualDiff, p.timeDiff, batch.beat, p.data, player, p.note, nullptr, *p.pos);
  if (!update) return;
  const bool looks = !plan.notes_.empty();
  if (looks) {
    looks_.clear();
    for (const Placing& p : items) looks_.push_back(lookOf(*p.note, p.note, p.note->colorSwap.get()));
    for (const Step& step : plan.notes_) step.mod->updateEach(batch);
  }
  // Unwatched: were a look to come out as no number, the notes after it are
  // watched from the next batch on.
  for (size_t i = 0; i < items.size(); ++i) {
    objects::Note& note = *items[i].note;
    if (looks) {
      note.keepPlacingPath();
      settleLook(note, &note, nullptr, looks_[i], nullptr);
    }
    if (fitOnlyWrites(note)) fitPlainNote(note);
    else fitToFrame(note, &note, nullptr);
  }
}

double ModManager::getVisPos(double songPos, double strumTime, double) const { return -(songPos - strumTime) * 0.45; }

}  // namespace tempra::modchart
