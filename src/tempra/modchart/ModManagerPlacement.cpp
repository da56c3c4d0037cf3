// Where the manager puts notes and receptors each frame.

#include <bit>
#include <cstdint>
#include <optional>
#include <typeinfo>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/math/FlxBasePoint.h"
#include "math/Vector3.h"
#include "runtime/ExactCast.h"
#include "runtime/Map.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/Modifier.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/objects/FittedFrame.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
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

double ModManager::laneX(int32_t direction, int32_t player) {
  const double w = flixel::FlxG::width;
  const double sw = objects::Note::swagWidth;
  double x = w * 0.5 - sw - 54 + direction * sw;
  const double shift = w * 0.5 - 2 * sw - 100;
  if (player == 0) x += shift;
  if (player == 1) x -= shift;
  return x - 56;
}

Array* ModManager::receptorsOf(int32_t player) const {
  if (!receptors || player < 0 || player >= receptors->get_length()) return nullptr;
  return receptors->items[size_t(player)].asArray();
}

Ref<::math::Vector3> ModManager::getPos(double time, double visualDiff, double timeDiff, double beat, int32_t data,
                                        int32_t player, flixel::FlxSprite* obj, Array* exclusions,
                                        ::math::Vector3* given) {
  Ref<::math::Vector3> pos(given);
  if (!pos) pos = runtime::make<::math::Vector3>();
  if (obj && !obj->active) return pos;
  pos->setTo(getBaseX(data, player), 50 + visualDiff, 0);
  const Ref<Array> list(activeList(player));
  if (!list) return pos;
  ::math::Vector3* current = pos.get();
  for (size_t i = 0; i < list->items.size(); ++i) {
    const Dynamic& name = list->items[i];
    if (!name.isString() || excluded(exclusions, name.stringRef())) continue;
    Modifier* mod = notemodRegister->findAs<Modifier>(name.stringRef());
    if (!mod) continue;
    if (obj && !obj->active) break;
    if (::math::Vector3* moved = mod->getPos(time, visualDiff, timeDiff, beat, current, data, player, obj))
      current = moved;
  }
  if (current != pos.get()) pos->copyFrom(*current);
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
  if (const Ref<Array> list{activeList(player)}) {
    for (size_t i = 0; i < list->items.size(); ++i) {
      const Dynamic& name = list->items[i];
      Modifier* mod = name.isString() ? notemodRegister->findAs<Modifier>(name.stringRef()) : nullptr;
      if (!mod || !obj->active) continue;
      if (note) mod->updateNote(beat, note, pos, player);
      else if (receptor) mod->updateReceptor(beat, receptor, pos, player);
    }
  }
  fitToFrame(*obj, note, receptor);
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
  if (inEffectFor(note))
    getPos(note.strumTime, visualDiff, timeDiff, beat, note.noteData, note.lane, &note, nullptr, &pos);
  else
    positionAtBase(note, visualDiff, pos);
}

void ModManager::placeNote(double visualDiff, double timeDiff, double beat, objects::Note& note,
                           ::math::Vector3& pos) {
  if (inEffectFor(note)) {
    getPos(note.strumTime, visualDiff, timeDiff, beat, note.noteData, note.lane, &note, nullptr, &pos);
    updateObject(beat, &note, &pos, note.lane);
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

double ModManager::getVisPos(double songPos, double strumTime, double) const { return -(songPos - strumTime) * 0.45; }

}  // namespace tempra::modchart
