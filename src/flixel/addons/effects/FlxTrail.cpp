/*
 * Keeps short histories of the target's state and shows them through ghost sprites. addTrailFrame
 * puts a new record at the front of the lists, and redrawTrailSprites then copies record i onto
 * group member i, so the order in which increaseLength adds the ghosts decides which one shows the
 * newest. The lists can differ in length, since a value that is switched off is not recorded; the
 * positions decide how many ghosts appear.
 */
#include "flixel/addons/effects/FlxTrail.h"

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects {

using animation::FlxAnimation;
using math::FlxPoint;
using runtime::Dynamic;
using runtime::Ref;

namespace {
// Hands the points back to the pool first; clearing the list alone would not return them.
void putAll(std::vector<FlxPoint>& points) {
  for (FlxPoint& point : points)
    if (point) point->put();
  points.clear();
}
}  // namespace

FlxTrail::FlxTrail() = default;
FlxTrail::~FlxTrail() = default;

void FlxTrail::construct(Ref<FlxSprite> target_, const Dynamic& graphic, int32_t length, int32_t delay_,
                         double alpha_, double difference) {
  _transp = 1.0;
  _counter = _trailLength = 0;
  xEnabled = yEnabled = rotationsEnabled = scalesEnabled = framesEnabled = true;
  FlxTypedSpriteContainer::construct(0, 0, 0);
  // A copy taken once, so a later change of the target's origin is not followed.
  _spriteOrigin = target_ ? FlxPoint::get(target_->origin->x, target_->origin->y) : FlxPoint::get();
  target = std::move(target_);
  delay = delay_;
  _graphic = graphic;
  _transp = alpha_;
  _difference = difference;
  // increaseLength reads target, _graphic, _transp and _difference and adds to the group, so all
  // of them must be set up before it.
  increaseLength(length);
  set_solid(false);
}

void FlxTrail::destroy() {
  putAll(_recentPositions);
  putAll(_recentScales);
  _recentAngles.clear();
  _recentFrames.clear();
  _recentFlipX.clear();
  _recentFlipY.clear();
  _recentAnimations.clear();
  _spriteOrigin = nullptr;
  target = nullptr;
  _graphic = Dynamic();
  FlxTypedSpriteContainer::destroy();
}

void FlxTrail::update(double elapsed) {
  ++_counter;
  // With a delay of 3 the third, sixth and ninth updates record; 1 or less records on each update.
  // Recording precedes redrawing so that the first ghost shows the newest state.
  if (_counter >= delay && _trailLength >= 1) {
    _counter = 0;
    addTrailFrame();
    redrawTrailSprites();
  }
  FlxTypedSpriteContainer::update(elapsed);
}

void FlxTrail::increaseLength(int32_t amount) {
  if (amount < 1) return;
  _trailLength += amount;
  for (int32_t i = 0; i < amount; ++i) {
    auto ghost = runtime::make<FlxSprite>(0, 0);
    if (_graphic.isNull()) {
      ghost->loadGraphicFromSprite(target.get());
    } else {
      ghost->loadGraphic(_graphic);
    }
    ghost->set_exists(false);
    ghost->set_active(false);
    add(ghost.get());
    ghost->set_alpha(_transp);
    // _transp carries over between calls, so ghosts added later go on fading where the last ones
    // stopped. From 0.4 with a difference of 0.15 the ghosts get 0.4, 0.25 and 0.1; the fourth has
    // no opacity left and is killed.
    _transp -= _difference;
    ghost->set_solid(get_solid());
    if (ghost->alpha <= 0) ghost->kill();
  }
}

// The ghosts stay in the group for reuse. _counter is not reset, so the next record may come
// before a full delay has passed.
void FlxTrail::resetTrail() {
  putAll(_recentPositions);
  putAll(_recentScales);
  _recentAngles.clear();
  _recentFrames.clear();
  _recentFlipX.clear();
  _recentFlipY.clear();
  _recentAnimations.clear();
  for (const auto& member : group->members)
    if (member) member->set_exists(false);
}

void FlxTrail::changeGraphic(const Dynamic& image) {
  // Kept for ghosts added later. A graphic that is not null also makes addTrailFrame and
  // redrawTrailSprites skip the frame data.
  _graphic = image;
  for (int32_t i = 0; i < _trailLength; ++i)
    if (FlxSprite* ghost = ghostAt(size_t(i))) ghost->loadGraphic(image);
}

// While rotation or scale is off, its old records stay but are not applied, and a ghost keeps the
// angle or scale it last got.
void FlxTrail::changeValuesEnabled(bool angle_, bool x_, bool y_, bool scale_) {
  rotationsEnabled = angle_;
  xEnabled = x_;
  yEnabled = y_;
  scalesEnabled = scale_;
}

template <class T>
void FlxTrail::cacheValue(std::vector<T>& array, const T& value) {
  // With a trail length of 3, adding 6 to the list 5, 4, 3 leaves 6, 5, 4.
  array.insert(array.begin(), value);
  if (array.size() > size_t(_trailLength)) array.resize(size_t(_trailLength));
}

void FlxTrail::recyclePoint(std::vector<FlxPoint>& array, double x_, double y_) {
  FlxPoint point;
  // The empty check keeps back() valid when the trail length is 0. A full list gives up its oldest
  // point before the insert, so its size stays the same.
  if (array.size() < size_t(_trailLength) || array.empty()) {
    point = FlxPoint::get(x_, y_);
  } else {
    point = array.back();
    array.pop_back();
    point->set(x_, y_);
  }
  array.insert(array.begin(), point);
}

void FlxTrail::addTrailFrame() {
  if (!target) return;
  // The offset is folded into the position: an x of 100 with an offset of 8 is recorded as 92.
  recyclePoint(_recentPositions, target->x - target->offset->x, target->y - target->offset->y);
  if (rotationsEnabled) cacheValue(_recentAngles, target->angle);
  if (scalesEnabled) recyclePoint(_recentScales, target->scale->x, target->scale->y);
  if (framesEnabled && _graphic.isNull()) {
    cacheValue(_recentFrames, target->animation->frameIndex);
    cacheValue(_recentFlipX, target->flipX);
    cacheValue(_recentFlipY, target->flipY);
    // The reference keeps the animation object alive while it is on record; showAnimation reads
    // only its name.
    cacheValue(_recentAnimations, Ref<FlxAnimation>(target->animation->get_curAnim()));
  }
}

FlxSprite* FlxTrail::ghostAt(size_t index) const {
  // Gives null for an index past the members, an empty slot or a member that is not an FlxSprite.
  if (!group || index >= group->members.size()) return nullptr;
  return dynamic_cast<FlxSprite*>(group->members[index].get());
}

// The ghost's own animation of the recorded one's name becomes its current
// one (which plays it on the ghost, an inactive sprite that never advances
// it); the recorded frame is set afterwards, since playing moves the frame.
void FlxTrail::showAnimation(FlxSprite& ghost, size_t index) const {
  FlxAnimation* recorded = index < _recentAnimations.size() ? _recentAnimations[index].get() : nullptr;
  FlxAnimation* own = recorded && recorded->name ? ghost.animation->getByName(*recorded->name) : nullptr;
  // own is null when no animation was recorded or the ghost has none of that name, and the ghost's
  // current animation is then cleared. One that is already current is not set again.
  if (own != ghost.animation->get_curAnim()) ghost.animation->set_curAnim(own);
  if (index < _recentFrames.size()) ghost.animation->set_frameIndex(_recentFrames[index]);
  if (index < _recentFlipX.size()) ghost.set_flipX(_recentFlipX[index]);
  if (index < _recentFlipY.size()) ghost.set_flipY(_recentFlipY[index]);
}

void FlxTrail::redrawTrailSprites() {
  for (size_t i = 0; i < _recentPositions.size(); ++i) {
    FlxSprite* ghost = ghostAt(i);
    if (!ghost) continue;
    ghost->set_x(_recentPositions[i]->x);
    ghost->set_y(_recentPositions[i]->y);
    if (rotationsEnabled && i < _recentAngles.size()) {
      ghost->set_angle(_recentAngles[i]);
      // Rotation pivots on the origin, so the ghost gets the saved origin along with the angle.
      ghost->origin->copyFrom(_spriteOrigin);
    }
    if (scalesEnabled && i < _recentScales.size()) ghost->scale->copyFrom(_recentScales[i]);
    if (framesEnabled && _graphic.isNull()) showAnimation(*ghost, i);
    ghost->set_exists(true);
  }
}

// The target has no default and must be passed, as must the first argument of changeValuesEnabled.
RUNTIME_REGISTER() {
  using T = FlxTrail;
  runtime::ClassBuilder<T>("flixel.addons.effects.FlxTrail", "flixel.group.FlxTypedSpriteContainer")
      .constructor<Ref<FlxSprite>, Dynamic, int32_t, int32_t, double, double>(
          {Dynamic(), Dynamic(10), Dynamic(3), Dynamic(0.4), Dynamic(0.05)})
      .field("target", &T::target)
      .field("delay", &T::delay)
      .field("xEnabled", &T::xEnabled)
      .field("yEnabled", &T::yEnabled)
      .field("rotationsEnabled", &T::rotationsEnabled)
      .field("scalesEnabled", &T::scalesEnabled)
      .field("framesEnabled", &T::framesEnabled)
      .field("_counter", &T::_counter)
      .field("_trailLength", &T::_trailLength)
      .field("_graphic", &T::_graphic)
      .field("_transp", &T::_transp)
      .field("_difference", &T::_difference)
      .field("_recentPositions", &T::_recentPositions)
      .field("_recentAngles", &T::_recentAngles)
      .field("_recentScales", &T::_recentScales)
      .field("_recentFrames", &T::_recentFrames)
      .field("_recentFlipX", &T::_recentFlipX)
      .field("_recentFlipY", &T::_recentFlipY)
      .field("_recentAnimations", &T::_recentAnimations)
      .field("_spriteOrigin", &T::_spriteOrigin)
      .method("increaseLength", &T::increaseLength)
      .method("resetTrail", &T::resetTrail)
      .method("changeGraphic", &T::changeGraphic)
      .method("changeValuesEnabled", &T::changeValuesEnabled, {Dynamic(true), Dynamic(true), Dynamic(true)})
      .method("addTrailFrame", &T::addTrailFrame)
      .method("redrawTrailSprites", &T::redrawTrailSprites)
      .method("update", &T::update)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::addons::effects
