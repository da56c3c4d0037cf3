/*
 * Makes a set of sprites behave as one by turning property writes on the group into writes on its
 * members. A typical setter compares the new value with the stored one, sends the change through
 * transformChildren and stores the value last, because relative changes are computed from the old
 * one. Points use callbacks that copy the group's point into the members. The shared flag
 * _skipTransformChildren lets kill, revive, reset and setPosition store group values without
 * touching the members a second time. Size queries run the other way and are computed from the
 * members on demand.
 */
#include "flixel/group/FlxTypedSpriteGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flixel/FlxCamera.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/group/FlxTypedGroupIterator.h"
#include "flixel/math/FlxCallbackPoint.h"
#include "flixel/math/FlxMath.h"
#include "flixel/path/FlxPath.h"
#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxRect.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::group {

using math::FlxPoint;
using math::FlxRect;
using runtime::Ref;
using util::FlxDirectionFlags;

namespace {

constexpr int32_t kSpriteGroupType = 4;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

FlxPoint callbackPoint(std::function<void()> changed) {
  return FlxPoint(Ref<math::FlxBasePoint>(runtime::make<math::FlxCallbackPoint>(
      [changed = std::move(changed)](math::FlxBasePoint*) { changed(); })));
}

// Leaves the handle null, so calling this twice on the same point is harmless.
void destroyPoint(FlxPoint& point) {
  if (point) point->destroy();
  point = nullptr;
}

// The measuring helpers static_cast to FlxTypedSpriteGroup on the strength of this tag alone, so
// no other sprite type may carry it.
const FlxSprite* asNestedGroup(const FlxSprite* sprite) {
  return sprite->flixelType == kSpriteGroupType ? sprite : nullptr;
}

}  // namespace

void FlxTypedSpriteGroup::construct(double x, double y, int32_t maxSize) {
  directAlpha = false;
  _skipTransformChildren = false;
  // The inner group is made before the base constructor runs, so any virtual call or point
  // callback triggered from there already finds it.
  initGroup(maxSize);
  FlxSprite::construct(x, y);
}

void FlxTypedSpriteGroup::initGroup(int32_t maxSize) { set_group(runtime::make<FlxTypedGroup>(maxSize)); }

FlxTypedGroup* FlxTypedSpriteGroup::set_group(Ref<FlxTypedGroup> value) {
  // Only the handle is swapped. Sprites already in the new group do not go through preAdd, so they
  // keep their position, alpha and cameras.
  group = std::move(value);
  return group.get();
}

void FlxTypedSpriteGroup::initVars() {
  flixelType = kSpriteGroupType;
  // The callbacks hold a plain this and read the group's own fields, not the point they are
  // handed. Each point must therefore be stored in its field before its coordinates are set, as
  // happens with scale and scrollFactor below.
  offset = callbackPoint([this] { offsetChanged(); });
  origin = callbackPoint([this] { originChanged(); });
  scale = callbackPoint([this] { scaleChanged(); });
  scrollFactor = callbackPoint([this] { scrollFactorChanged(); });
  scale->set(1, 1);
  scrollFactor->set(1, 1);
  velocity = FlxPoint::get();
  acceleration = FlxPoint::get();
  drag = FlxPoint::get();
  maxVelocity = FlxPoint::get(10000, 10000);
  // Scratch state the plain sprite's geometry queries work in.
  _halfSize = FlxPoint::get();
  _scaledOrigin = FlxPoint::get();
  _matrix = runtime::make<math::FlxMatrix>();
}

void FlxTypedSpriteGroup::destroy() {
  // The points go first, while the object their callbacks refer to is still whole. Their fields
  // are null afterwards, which is why preAdd tests scrollFactor before reading it.
  for (FlxPoint* point : {&offset, &origin, &scale, &scrollFactor}) destroyPoint(*point);
  group = util::FlxDestroyUtil::destroy(group);
  FlxSprite::destroy();
}

// Returns null for an index past the end, an empty slot or a member that is not a sprite, so
// callers need just one test. The bounds check runs on every call, which matters when a callback
// shrinks the array in the middle of a loop.
FlxSprite* FlxTypedSpriteGroup::spriteAt(size_t index) const {
  if (!group || index >= group->members.size()) return nullptr;
  return dynamic_cast<FlxSprite*>(group->members[index].get());
}

// Compares addresses only and never dereferences the sprite.
bool FlxTypedSpriteGroup::isMember(const FlxSprite* sprite) const {
  return group && std::any_of(group->members.begin(), group->members.end(),
                              [sprite](const FlxTypedGroup::Member& m) { return m.get() == sprite; });
}

// ---- Members ----

void FlxTypedSpriteGroup::preAdd(FlxSprite* sprite) {
  // Turns a group-relative position into a world position: a sprite at x 5 joining a group at x
  // 100 ends at 105. Running this twice for one sprite would add the group's position twice.
  sprite->set_x(sprite->x + x);
  sprite->set_y(sprite->y + y);
  // Alpha is scaled rather than replaced, so a sprite at 0.5 joining a group at 0.5 becomes 0.25.
  sprite->set_alpha(sprite->alpha * alpha);
  if (sprite->scrollFactor && scrollFactor) sprite->scrollFactor->set(scrollFactor->x, scrollFactor->y);
  sprite->set_cameras(_cameras ? &*_cameras : nullptr);
  // Has to follow the position change, because clipRectTransform works from the sprite's world
  // coordinates.
  if (clipRect) clipRectTransform(sprite, clipRect.get());
}

FlxSprite* FlxTypedSpriteGroup::add(FlxSprite* sprite) {
  // A null sprite skips the preparation and is still handed to the inner group, which decides the
  // result.
  if (sprite) preAdd(sprite);
  return static_cast<FlxSprite*>(group->add(sprite));
}

FlxSprite* FlxTypedSpriteGroup::insert(int32_t position, FlxSprite* sprite) {
  if (sprite) preAdd(sprite);
  return static_cast<FlxSprite*>(group->insert(position, sprite));
}

FlxSprite* FlxTypedSpriteGroup::replace(FlxSprite* oldSprite, FlxSprite* newSprite) {
  if (newSprite) preAdd(newSprite);
  return static_cast<FlxSprite*>(group->replace(oldSprite, newSprite));
}

FlxSprite* FlxTypedSpriteGroup::remove(FlxSprite* sprite, bool splice) {
  // Moving a sprite that is not here would corrupt its position.
  if (!sprite || !isMember(sprite)) return nullptr;
  // Undoes the shift made by preAdd, using the group's present position, so the sprite leaves with
  // coordinates relative to the group. Cameras are cleared too, while alpha, scroll factor and
  // clip rectangle stay as the group left them.
  sprite->set_x(sprite->x - x);
  sprite->set_y(sprite->y - y);
  sprite->set_cameras(nullptr);
  return static_cast<FlxSprite*>(group->remove(sprite, splice));
}

void FlxTypedSpriteGroup::multiTransformChildren(const std::vector<FloatTransform>& functions,
                                                 const std::vector<double>& values) {
  // Functions and values are paired by index. A list of values shorter than the list of functions
  // makes the whole call do nothing, rather than apply some of the pairs.
  if (_skipTransformChildren || !group || values.size() < functions.size()) return;
  for (size_t i = 0; i < group->members.size(); ++i) {
    FlxSprite* member = spriteAt(i);
    // Members that do not exist are passed over here, whereas transformChildren reaches them as
    // well.
    if (!member || !member->exists) continue;
    for (size_t j = 0; j < functions.size(); ++j) functions[j](member, values[j]);
  }
}

Ref<FlxTypedGroupIterator> FlxTypedSpriteGroup::iterator(FlxTypedGroup::FunctionRef filter) {
  return group->iterator(std::move(filter));
}

// ---- Measuring ----

double FlxTypedSpriteGroup::findMinXHelper() const {
  // Starting at infinity lets the first sprite win the comparison. With no sprite at all the
  // infinity is returned, and the callers turn it into a usable number. The group must not be null
  // here; the callers check that first.
  double value = kInfinity;
  for (size_t i = 0; i < group->members.size(); ++i)
    if (const FlxSprite* m = spriteAt(i))
      value =
          std::min(value, asNestedGroup(m) ? static_cast<const FlxTypedSpriteGroup*>(m)->findMinX() : m->x);
  return value;
}

double FlxTypedSpriteGroup::findMaxXHelper() const {
  // The right edge is x plus width, so members at x 10 with width 20 and at x 50 with width 5 give
  // 55. A nested group is asked through findMaxX, which answers with its own x when it is empty,
  // so it never brings an infinity into the result. Members that are hidden or do not exist still
  // count.
  double value = -kInfinity;
  for (size_t i = 0; i < group->members.size(); ++i)
    if (const FlxSprite* m = spriteAt(i))
      value = std::max(value, asNestedGroup(m) ? static_cast<const FlxTypedSpriteGroup*>(m)->findMaxX()
                                               : m->x + m->get_width());
  return value;
}

double FlxTypedSpriteGroup::findMinYHelper() const {
  double value = kInfinity;
  for (size_t i = 0; i < group->members.size(); ++i)
    if (const FlxSprite* m = spriteAt(i))
      value =
          std::min(value, asNestedGroup(m) ? static_cast<const FlxTypedSpriteGroup*>(m)->findMinY() : m->y);
  return value;
}

double FlxTypedSpriteGroup::findMaxYHelper() const {
  // Works as findMaxXHelper does, with the bottom edge y plus height.
  double value = -kInfinity;
  for (size_t i = 0; i < group->members.size(); ++i)
    if (const FlxSprite* m = spriteAt(i))
      value = std::max(value, asNestedGroup(m) ? static_cast<const FlxTypedSpriteGroup*>(m)->findMaxY()
                                               : m->y + m->get_height());
  return value;
}

// A group whose slots are all null measures like an empty one, never as
// an infinite extent.
namespace {
double orFallback(double measured, double fallback) { return std::isinf(measured) ? fallback : measured; }
}  // namespace

double FlxTypedSpriteGroup::findMinX() const {
  return !group || group->length == 0 ? x : orFallback(findMinXHelper(), x);
}
double FlxTypedSpriteGroup::findMaxX() const {
  return !group || group->length == 0 ? x : orFallback(findMaxXHelper(), x);
}
double FlxTypedSpriteGroup::findMinY() const {
  return !group || group->length == 0 ? y : orFallback(findMinYHelper(), y);
}
double FlxTypedSpriteGroup::findMaxY() const {
  return !group || group->length == 0 ? y : orFallback(findMaxYHelper(), y);
}

double FlxTypedSpriteGroup::get_width() const {
  if (!group || group->length == 0) return 0;
  // Members spanning x 10 to 55 give 45. If no slot holds a sprite, this is minus infinity less
  // infinity, which is not finite, so the width becomes 0.
  const double extent = findMaxXHelper() - findMinXHelper();
  return std::isfinite(extent) ? extent : 0;
}

double FlxTypedSpriteGroup::get_height() const {
  if (!group || group->length == 0) return 0;
  const double extent = findMaxYHelper() - findMinYHelper();
  return std::isfinite(extent) ? extent : 0;
}

// ---- Transforms ----

void FlxTypedSpriteGroup::xTransform(FlxSprite* sprite, double dx) { sprite->set_x(sprite->x + dx); }
void FlxTypedSpriteGroup::yTransform(FlxSprite* sprite, double dy) { sprite->set_y(sprite->y + dy); }
void FlxTypedSpriteGroup::angleTransform(FlxSprite* sprite, double da) {
  sprite->set_angle(sprite->angle + da);
}

void FlxTypedSpriteGroup::alphaTransform(FlxSprite* sprite, double factor) {
  // A factor of 0 takes the multiplying branch whatever the sprite's alpha, which keeps the
  // division below from ever seeing a zero divisor.
  if (sprite->alpha != 0 || factor == 0)
    sprite->set_alpha(sprite->alpha * factor);
  else
    sprite->set_alpha(1 / factor);
}

void FlxTypedSpriteGroup::directAlphaTransform(FlxSprite* sprite, double value) { sprite->set_alpha(value); }

void FlxTypedSpriteGroup::clipRectTransform(FlxSprite* sprite, const FlxRect* rect) const {
  if (!rect) {
    sprite->set_clipRect(nullptr);
    return;
  }
  // The incoming rectangle is relative to the group and the result is relative to the sprite. With
  // the group at x 100, a sprite at x 130 and a rectangle at x 40, the clip edge lies at world x
  // 140, so the sprite gets 40 - 130 + 100 = 10. Each sprite receives a rectangle of its own, as
  // its offset differs from the others'.
  sprite->set_clipRect(
      FlxRect::get(rect->x - sprite->x + x, rect->y - sprite->y + y, rect->width, rect->height));
}

void FlxTypedSpriteGroup::offsetChanged() {
  // The trailing 0 is a filler: transformChildren wants a value to pass on, and the lambda ignores
  // it because it reads the group's point directly.
  transformChildren([this](FlxSprite* m, int) { m->offset->set(offset->x, offset->y); }, 0);
}

void FlxTypedSpriteGroup::originChanged() {
  // Gives every member the same pivot in world space. With the group at x 100 and its origin at
  // 20, the pivot is at world x 120, so a member at x 130 gets -10.
  transformChildren([this](FlxSprite* m, int) { m->origin->set(origin->x + x - m->x, origin->y + y - m->y); },
                    0);
}

void FlxTypedSpriteGroup::scaleChanged() {
  transformChildren([this](FlxSprite* m, int) { m->scale->set(scale->x, scale->y); }, 0);
}

void FlxTypedSpriteGroup::scrollFactorChanged() {
  transformChildren([this](FlxSprite* m, int) { m->scrollFactor->set(scrollFactor->x, scrollFactor->y); }, 0);
}

// ---- Property setters ----

double FlxTypedSpriteGroup::set_x(double value) {
  // Members shift by the difference: moving the group from 10 to 25 adds 15 to each. While the
  // group does not exist, only its own x changes and the members stay where they are.
  if (exists && x != value) transformChildren(&xTransform, value - x);
  return x = value;
}

double FlxTypedSpriteGroup::set_y(double value) {
  if (exists && y != value) transformChildren(&yTransform, value - y);
  return y = value;
}

double FlxTypedSpriteGroup::set_angle(double value) {
  // Adds the change to each member's angle, so differences between members survive. Their
  // positions are not rotated around the group.
  if (exists && angle != value) transformChildren(&angleTransform, value - angle);
  return angle = value;
}

double FlxTypedSpriteGroup::set_alpha(double value) {
  // Clamping comes before the comparison, so writing 1.5 to a group already at 1 changes nothing.
  value = math::FlxMath::bound(value, 0, 1);
  if (exists && alpha != value) {
    // A group at 0 has no ratio to scale by, since value / alpha would divide by zero, so members
    // take the new value directly. Any differences in alpha between them are lost at that point.
    if (directAlpha || alpha == 0)
      transformChildren(&directAlphaTransform, value);
    else
      transformChildren(&alphaTransform, value / alpha);
  }
  return alpha = value;
}

uint32_t FlxTypedSpriteGroup::set_color(uint32_t value) {
  // Colour is copied as it is, not blended, so a member's own colour is overwritten. Writing the
  // colour the group already has leaves the members alone, even if they differ from it.
  if (exists && color != value) transformChildren([](FlxSprite* m, uint32_t v) { m->set_color(v); }, value);
  return color = value;
}

std::optional<FlxSprite::BlendMode> FlxTypedSpriteGroup::set_blend(std::optional<BlendMode> value) {
  if (exists && blend != value)
    transformChildren([](FlxSprite* m, const std::optional<BlendMode>& v) { m->set_blend(v); }, value);
  return blend = value;
}

FlxDirectionFlags FlxTypedSpriteGroup::set_facing(FlxDirectionFlags value) {
  if (exists && !(facing == value))
    transformChildren([](FlxSprite* m, FlxDirectionFlags v) { m->set_facing(v); }, value);
  return facing = value;
}

bool FlxTypedSpriteGroup::set_flipX(bool value) {
  if (exists && flipX != value) transformChildren([](FlxSprite* m, bool v) { m->set_flipX(v); }, value);
  return flipX = value;
}

bool FlxTypedSpriteGroup::set_flipY(bool value) {
  if (exists && flipY != value) transformChildren([](FlxSprite* m, bool v) { m->set_flipY(v); }, value);
  return flipY = value;
}

bool FlxTypedSpriteGroup::set_moves(bool value) {
  if (exists && moves != value) transformChildren([](FlxSprite* m, bool v) { m->set_moves(v); }, value);
  return moves = value;
}

bool FlxTypedSpriteGroup::set_immovable(bool value) {
  if (exists && immovable != value)
    transformChildren([](FlxSprite* m, bool v) { m->set_immovable(v); }, value);
  return immovable = value;
}

bool FlxTypedSpriteGroup::set_solid(bool value) {
  // Compares through get_solid and leaves storing to the base setter, as this class keeps no solid
  // value of its own.
  if (exists && get_solid() != value) transformChildren([](FlxSprite* m, bool v) { m->set_solid(v); }, value);
  return FlxSprite::set_solid(value);
}

bool FlxTypedSpriteGroup::set_pixelPerfectRender(std::optional<bool> value) {
  if (exists && pixelPerfectRender != value)
    transformChildren([](FlxSprite* m, std::optional<bool> v) { m->set_pixelPerfectRender(v); }, value);
  return FlxSprite::set_pixelPerfectRender(value);
}

Ref<FlxRect> FlxTypedSpriteGroup::set_clipRect(Ref<FlxRect> rect) {
  // There is no equality test, so setting the same rectangle again recomputes the members' clips,
  // which is needed after its contents or the members' positions change. A null rectangle clears
  // the clip on every member.
  if (exists) transformChildren([this](FlxSprite* m, FlxRect* r) { clipRectTransform(m, r); }, rect.get());
  return FlxSprite::set_clipRect(std::move(rect));
}

bool FlxTypedSpriteGroup::set_visible(bool value) {
  if (exists && visible != value) transformChildren([](FlxSprite* m, bool v) { m->set_visible(v); }, value);
  return FlxSprite::set_visible(value);
}

bool FlxTypedSpriteGroup::set_active(bool value) {
  if (exists && active != value) transformChildren([](FlxSprite* m, bool v) { m->set_active(v); }, value);
  return FlxSprite::set_active(value);
}

bool FlxTypedSpriteGroup::set_exists(bool value) {
  // Does not ask whether the group exists, unlike the setters above. With that test, a group that
  // does not exist could never bring its members back by this route.
  if (exists != value) transformChildren([](FlxSprite* m, bool v) { m->set_exists(v); }, value);
  return FlxSprite::set_exists(value);
}

bool FlxTypedSpriteGroup::set_alive(bool value) {
  if (alive != value) transformChildren([](FlxSprite* m, bool v) { m->set_alive(v); }, value);
  return FlxSprite::set_alive(value);
}

FlxCamera* FlxTypedSpriteGroup::set_camera(FlxCamera* value) {
  if (get_camera() != value) transformChildren([](FlxSprite* m, FlxCamera* v) { m->set_camera(v); }, value);
  return FlxSprite::set_camera(value);
}

const CameraList* FlxTypedSpriteGroup::set_cameras(const CameraList* value) {
  const CameraList* stored = _cameras ? &*_cameras : nullptr;
  // Compares list addresses, not contents: a different list naming the same cameras is still
  // passed on, while the group's own stored list is not.
  if (value != stored) transformChildren([](FlxSprite* m, const CameraList* v) { m->set_cameras(v); }, value);
  return FlxSprite::set_cameras(value);
}

// ---- Life cycle ----

void FlxTypedSpriteGroup::update(double elapsed) {
  // The inner group updates first, so a shift of the group by its path or its motion reaches
  // members after their own update for this frame.
  group->update(elapsed);
  if (path && path->active) path->update(elapsed);
  if (moves) updateMotion(elapsed);
}

void FlxTypedSpriteGroup::draw() { group->draw(); }

void FlxTypedSpriteGroup::kill() {
  // With the flag set, changes to alive and exists made by the base call stay on the group. The
  // inner group then kills its members by its own rules. The flag has to be cleared again, or
  // later setters would stop reaching the members.
  _skipTransformChildren = true;
  FlxBasic::kill();
  _skipTransformChildren = false;
  group->kill();
}

void FlxTypedSpriteGroup::revive() {
  // Same arrangement as in kill: the base call changes the group alone, and the inner group does
  // the reviving of members.
  _skipTransformChildren = true;
  FlxBasic::revive();
  _skipTransformChildren = false;
  group->revive();
}

void FlxTypedSpriteGroup::reset(double newX, double newY) {
  // Must run before set_x and set_y, because it needs the old position to keep each member's
  // offset. With the group at x 10 and a member at 14, a reset to 100 puts the member at 104.
  for (size_t i = 0; i < group->members.size(); ++i)
    if (FlxSprite* m = spriteAt(i)) m->reset(newX + m->x - x, newY + m->y - y);
  // The members have already been moved, so the setters below may only store the new position;
  // otherwise the shift would be applied twice.
  _skipTransformChildren = true;
  touching = FlxDirectionFlags::NONE;
  set_x(newX);
  set_y(newY);
  velocity->set(0, 0);
  FlxBasic::revive();
  _skipTransformChildren = false;
}

void FlxTypedSpriteGroup::setPosition(double newX, double newY) {
  // Both differences are taken from the old position before either coordinate is stored. The flag
  // then keeps set_x and set_y from moving the members again.
  multiTransformChildren({&xTransform, &yTransform}, {newX - x, newY - y});
  _skipTransformChildren = true;
  set_x(newX);
  set_y(newY);
  _skipTransformChildren = false;
}

// ---- Pixels and frames: a group has none of its own ----

Ref<FlxSprite::BitmapData> FlxTypedSpriteGroup::get_pixels() const { return nullptr; }
// Returns its argument without storing it, so an assignment still yields the assigned value while
// the group stays without pixels.
Ref<FlxSprite::BitmapData> FlxTypedSpriteGroup::set_pixels(Ref<BitmapData> pixels) { return pixels; }
FlxSprite::FlxFrame* FlxTypedSpriteGroup::set_frame(FlxFrame* value) { return value; }
Ref<FlxSprite::FlxFramesCollection> FlxTypedSpriteGroup::set_frames(Ref<FlxFramesCollection> frames) {
  return frames;
}

// ---- Queries ----

bool FlxTypedSpriteGroup::isOnScreen(FlxCamera* camera) {
  // One member that exists, is visible and is on screen is enough. An empty group is never on
  // screen.
  for (size_t i = 0; i < group->members.size(); ++i) {
    FlxSprite* m = spriteAt(i);
    if (m && m->exists && m->visible && m->isOnScreen(camera)) return true;
  }
  return false;
}

// A weak point would go back to the pool with the first member's answer,
// so the members are asked about a copy.
bool FlxTypedSpriteGroup::overlapsPoint(const FlxPoint& point, bool inScreenSpace, FlxCamera* camera) {
  FlxPoint keep = point;
  // The coordinates are read before putWeak, because a weak point may be reused once it has been
  // returned. The loop ends at the first hit, and the copy goes back to the pool whatever the
  // answer.
  FlxPoint copy = FlxPoint::get(point->x, point->y);
  point->putWeak();
  bool hit = false;
  for (size_t i = 0; i < group->members.size() && !hit; ++i) {
    FlxSprite* m = spriteAt(i);
    if (m && m->exists && m->visible) hit = m->overlapsPoint(copy, inScreenSpace, camera);
  }
  copy->put();
  return hit;
}

bool FlxTypedSpriteGroup::pixelsOverlapPoint(const FlxPoint& point, uint32_t mask, FlxCamera* camera) {
  FlxPoint keep = point;
  FlxPoint copy = FlxPoint::get(point->x, point->y);
  point->putWeak();
  // Follows the same steps as overlapsPoint, with the pixel test and its mask in place of the
  // bounds test.
  bool hit = false;
  for (size_t i = 0; i < group->members.size() && !hit; ++i) {
    FlxSprite* m = spriteAt(i);
    if (m && m->exists && m->visible) hit = m->pixelsOverlapPoint(copy, mask, camera);
  }
  copy->put();
  return hit;
}

std::optional<std::vector<FlxPoint>> FlxTypedSpriteGroup::replaceColor(uint32_t color, uint32_t newColor,
                                                                       bool fetchPositions) {
  std::vector<FlxPoint> positions;
  // Recolours every sprite member, including those that are hidden or do not exist. Positions are
  // joined in member order, and the caller gets an empty list, not an empty optional, if it asked
  // for positions and none were found.
  for (size_t i = 0; i < group->members.size(); ++i) {
    FlxSprite* m = spriteAt(i);
    if (!m) continue;
    std::optional<std::vector<FlxPoint>> found = m->replaceColor(color, newColor, fetchPositions);
    if (fetchPositions && found) positions.insert(positions.end(), found->begin(), found->end());
  }
  if (!fetchPositions) return std::nullopt;
  return positions;
}

Ref<FlxSprite> FlxTypedSpriteGroup::clone() {
  // The copy takes the position and maxSize; alpha, scale, cameras and other settings are not
  // carried over. Every cloned member goes through add, so preAdd shifts it by the copy's
  // position.
  auto copy = runtime::make<FlxTypedSpriteGroup>(x, y, group->maxSize);
  for (size_t i = 0; i < group->members.size(); ++i)
    if (FlxSprite* m = spriteAt(i)) copy->add(m->clone().get());
  return copy;
}

RUNTIME_REGISTER() {
  using runtime::Args;
  using runtime::Dynamic;
  using T = FlxTypedSpriteGroup;
  // Setters such as set_group are virtual, so a write by name on a derived object reaches that
  // object's override.
  runtime::ClassBuilder<T> b("flixel.group.FlxTypedSpriteGroup", "flixel.FlxSprite");
  b.constructor<double, double, int32_t>({Dynamic(0), Dynamic(0), Dynamic(0)})
      .property("group", &T::get_group, &T::set_group)
      .field("directAlpha", &T::directAlpha)
      .field("_skipTransformChildren", &T::_skipTransformChildren)
      .property("maxSize", &T::get_maxSize, &T::set_maxSize)
      .getter("length", &T::get_length)
      .method("initGroup", &T::initGroup)
      .method("add", &T::add)
      .method("insert", &T::insert)
      .method("replace", &T::replace)
      .method("remove", &T::remove, {Dynamic(false)})
      .method("preAdd", &T::preAdd)
      .method("findMinX", &T::findMinX)
      .method("findMaxX", &T::findMaxX)
      .method("findMinY", &T::findMinY)
      .method("findMaxY", &T::findMaxY)
      .method("findMinXHelper", &T::findMinXHelper)
      .method("findMaxXHelper", &T::findMaxXHelper)
      .method("findMinYHelper", &T::findMinYHelper)
      .method("findMaxYHelper", &T::findMaxYHelper)
      .method("iterator", &T::iterator, {Dynamic()})
      .staticMethod("xTransform", &T::xTransform)
      .staticMethod("yTransform", &T::yTransform)
      .staticMethod("angleTransform", &T::angleTransform)
      .staticMethod("alphaTransform", &T::alphaTransform)
      .staticMethod("directAlphaTransform", &T::directAlphaTransform);
  // Both names read the inner group's member list at the time of the access, so they follow a
  // replaced group. Without a group they give an empty value.
  for (const char* name : {"members", "_sprites"}) {
    b.info()->ownField(runtime::Symbol(name)).getter = [](runtime::Object* o) {
      auto* g = static_cast<T*>(o);
      return g->group ? runtime::Reflect::field(Dynamic(g->group), runtime::Symbol("members")) : Dynamic();
    };
  }
  // The inner group's own operations, by name.
  for (auto [name, arity] : {std::pair{"countDead", 0},
                             {"countLiving", 0},
                             {"forEach", 2},
                             {"forEachAlive", 2},
                             {"forEachDead", 2},
                             {"forEachExists", 2},
                             {"forEachOfType", 3},
                             {"getFirstAlive", 0},
                             {"getFirstAvailable", 2},
                             {"getFirstDead", 0},
                             {"getFirstExisting", 0},
                             {"getFirstNull", 0},
                             {"getRandom", 2},
                             {"clear", 0},
                             {"recycle", 4},
                             {"sort", 2}}) {
    // The lambda copies the symbol because it outlives this loop step. The group is looked up at
    // each call, so a replaced inner group is used at once.
    const runtime::Symbol symbol(name);
    b.rawMethod(name, arity,
                [symbol](T* g, Args a) { return runtime::Reflect::call(Dynamic(g->group), symbol, a); });
  }
  runtime::Registry::alias("flixel.group.FlxSpriteGroup", "flixel.group.FlxTypedSpriteGroup");
}

}  // namespace flixel::group
