// The layer's search for game objects under the pointer or inside an area,
// and the outlines around the selected ones.
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/FlxState.h"
#include "flixel/FlxSubState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "flixel/util/FlxSpriteUtil.h"

namespace flixel::system::debug::interaction {

using runtime::Ref;

namespace {

// Invisible or non-existing members hide everything inside them.
bool searchable(const FlxBasic* member) { return member && member->visible && member->exists; }

}  // namespace

void Interaction::clearSelection() {
  if (selectedItems) selectedItems->clear();
}

// Starts a fresh vector, which the recursion through sub-states then shares.
Interaction::Items Interaction::getItemsWithinState(FlxState* state, math::FlxRect* area) {
  Items items;
  addItemsWithinState(items, state, area);
  return items;
}

// Collects from the state and then from each nested sub-state, unlike getTopItemWithinState, which
// looks at the innermost one alone.
void Interaction::addItemsWithinState(Items& items, FlxState* state, math::FlxRect* area) {
  if (!state) return;
  Ref<FlxState> keep(state);
  addItemsWithinArea(items, state->members, area);
  if (state->subState) addItemsWithinState(items, state->subState.get(), area);
}

// While a sub-state is open, the states beneath it are not searched, even when nothing in it is
// hit. With A holding sub-state B and B holding C, only C's members are tested.
FlxObject* Interaction::getTopItemWithinState(FlxState* state, math::FlxRect* area) {
  if (!state) return nullptr;
  if (state->subState) return getTopItemWithinState(state->subState.get(), area);
  return getTopItemWithinArea(state->members, area);
}

// Walks backwards because later members are drawn over earlier ones, so results come topmost
// first: plain objects [a, b, c], all hit, are appended as c, b, a. A group contributes its
// contents and is not itself added.
void Interaction::addItemsWithinArea(Items& items, const Members& members, math::FlxRect* area) {
  for (size_t i = members.size(); i-- > 0;) {
    FlxBasic* member = members[i].get();
    if (!searchable(member)) continue;
    if (group::FlxTypedGroup* inner = group::FlxTypedGroup::resolveGroup(member)) {
      addItemsWithinArea(items, inner->members, area);
      continue;
    }
    // Sprites are tested first because they are FlxObjects too and would otherwise get the hitbox
    // test even for a click.
    if (auto* sprite = dynamic_cast<FlxSprite*>(member)) {
      if (isOverSprite(sprite, area)) items.emplace_back(sprite);
    } else if (auto* object = dynamic_cast<FlxObject*>(member)) {
      if (isOverObject(object, area)) items.emplace_back(object);
    }
  }
}

FlxObject* Interaction::getTopItemWithinArea(const Members& members, math::FlxRect* area) {
  for (size_t i = members.size(); i-- > 0;) {
    FlxBasic* member = members[i].get();
    if (!searchable(member)) continue;
    if (group::FlxTypedGroup* inner = group::FlxTypedGroup::resolveGroup(member))
      if (FlxObject* hit = getTopItemWithinArea(inner->members, area)) return hit;
    // A sprite group none of whose members is hit can still be hit itself.
    if (auto* sprite = dynamic_cast<FlxSprite*>(member)) {
      if (isOverSprite(sprite, area)) return sprite;
    } else if (auto* object = dynamic_cast<FlxObject*>(member)) {
      if (isOverObject(object, area)) return object;
    }
  }
  return nullptr;
}

bool Interaction::isOverObject(FlxObject* object, math::FlxRect* area) {
  if (!object || !area) return false;
  Ref<math::FlxRect> hitbox = object->getHitbox(math::FlxRect::get());
  // The strict comparisons mean that touching edges do not count. For a hitbox from x 10 to 20, a
  // zero-width area at 15 overlaps, while one at 10 or 20 does not.
  const bool over = area->x < hitbox->x + hitbox->width && hitbox->x < area->x + area->width &&
                    area->y < hitbox->y + hitbox->height && hitbox->y < area->y + area->height;
  // The rectangle goes back to the pool only after the comparison, since it may be handed out
  // again from then on.
  hitbox->put();
  return over;
}

// A click's area has no size: a sprite is hit where its pixel under the
// pointer is not (nearly) transparent.
bool Interaction::isOverSprite(FlxSprite* sprite, math::FlxRect* area) {
  if (!sprite || !area) return false;
  if (area->width > 1 || area->height > 1) return isOverObject(sprite, area);
  // The pixel is looked up at flixelPointer, so for an area this small its own x and y play no
  // part.
  return flixelPointer && sprite->pixelsOverlapPoint(flixelPointer, 16);
}

// Callers share one surface and each successful call wipes it, so a drawing must be copied to the
// camera before the surface is asked for again.
platform::display::Graphics* Interaction::getDebugGraphics() {
  if (!FlxG::renderBlit) return nullptr;
  util::FlxSpriteUtil::flashGfx->clear();
  return util::FlxSpriteUtil::flashGfx;
}

void Interaction::drawItemsSelection() {
  platform::display::Graphics* gfx = getDebugGraphics();
  if (!gfx || !selectedItems) return;
  const Ref<FlxCamera> camera = FlxG::camera;
  const double scrollX = camera ? camera->scroll->x : 0;
  const double scrollY = camera ? camera->scroll->y : 0;
  for (const Ref<FlxBasic>& member : Members(selectedItems->members)) {
    auto* object = dynamic_cast<FlxObject*>(member.get());
    if (!object || !object->scrollFactor || !object->isOnScreen()) continue;
    gfx->lineStyle(1, 0xFFFFFF, 0.75);
    // The outline lies half a pixel outside the object: with no scroll, x 20 and width 16 give a
    // rectangle from 19.5 to 36.5.
    gfx->drawRect(object->x - scrollX - 0.5, object->y - scrollY - 0.5, object->get_width() + 1,
                  object->get_height() + 1);
  }
  if (FlxG::renderBlit && camera && camera->buffer) camera->buffer->draw(*util::FlxSpriteUtil::flashGfxSprite);
}

}  // namespace flixel::system::debug::interaction
