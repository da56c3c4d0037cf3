/*
 * Keeps one sprite's named animations in a map and turns the playing one's position into the frame
 * the sprite shows. The add and append families resolve indices, prefixes or names against the
 * sprite's frame collection into one list of sheet indices, and `store` wraps a new list in an
 * animation. From then on `play` makes one animation current and `update` drives it, or turns the
 * prerotated animation to the sprite's angle when none is current. Frame changes made through
 * `set_frameIndex` end in `fireCallback`. Callbacks may re-enter the controller, so several
 * methods hold a reference or copy a value before calling out.
 */
#include "flixel/animation/FlxAnimationController.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxPrerotatedAnimation.h"
#include "flixel/animation/SheetFrames.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"

namespace flixel::animation {

using graphics::frames::FlxFrame;
using graphics::frames::FlxFramesCollection;
using runtime::Dynamic;

namespace {
const char kQ = '"';

void warn(const std::string& text) { FlxG::log->warn(Dynamic(text)); }

std::string quoted(const std::string& s) { return kQ + s + kQ; }

runtime::Ref<runtime::Array> toArray(const std::vector<int32_t>& values) {
  auto array = runtime::makeArray();
  array->items.reserve(values.size());
  for (int32_t v : values) array->items.emplace_back(v);
  return array;
}
}  // namespace

// Defined here, where the includes complete `FlxAnimation` and `FlxPrerotatedAnimation`; the class
// header only forward-declares them.
FlxAnimationController::FlxAnimationController() = default;
FlxAnimationController::~FlxAnimationController() = default;

// The signals are replaced by new ones, so no earlier listener carries over. A `frameIndex` of -1
// stands until a first frame is set.
void FlxAnimationController::construct(FlxSprite* sprite) {
  _animations.clear();
  timeScale = 1;
  onLoop = NameSignal();
  onFinish = NameSignal();
  onFrameChange = FrameChangeSignal();
  frameIndex = -1;
  _sprite = sprite;
}

// Once `_sprite` is null, the lookups and `set_frameIndex` take their early exits instead of
// reaching for frames.
void FlxAnimationController::destroy() {
  onFrameChange.destroy();
  onFinish.destroy();
  onLoop.destroy();
  destroyAnimations();
  _animations.clear();
  callback.reset();
  finishCallback.reset();
  _sprite = nullptr;
}

// The map is swapped out first, so a name lookup made while an animation is being destroyed finds
// an empty map, and the loop runs over a container nobody else can change.
void FlxAnimationController::clearAnimations() {
  AnimationMap old;
  old.swap(_animations);
  for (auto& [name, anim] : old) anim->destroy();
  _curAnim.reset();
}

void FlxAnimationController::clearPrerotated() {
  if (_prerotated) _prerotated->destroy();
  _prerotated.reset();
}

void FlxAnimationController::destroyAnimations() {
  clearAnimations();
  clearPrerotated();
}

// `controller` must be another, non-null controller, because this one's animations are destroyed
// before anything is read. Each animation passes through `add`, which checks it against this
// sprite's frame count. Where no index has to be dropped, both animations share one frame list, so
// an index appended through one controller shows up in the other.
FlxAnimationController* FlxAnimationController::copyFrom(FlxAnimationController* controller) {
  destroyAnimations();
  for (auto& [name, anim] : controller->_animations)
    add(name, anim->frames, anim->frameRate, anim->looped, anim->flipX, anim->flipY);
  if (controller->_prerotated) createPrerotated();
  if (controller->_curAnim && controller->_curAnim->name) play(controller->_curAnim->name);
  // Comes after `play`, which picks a frame of its own, so that the sprite ends on the sheet index
  // the source was showing.
  set_frameIndex(controller->frameIndex);
  return this;
}

// Null means this controller. Named animations go first, since `update` turns the prerotated one
// only while there is no current animation.
void FlxAnimationController::createPrerotated(FlxAnimationController* controller) {
  if (!controller) controller = this;
  destroyAnimations();
  double baked = controller->_sprite ? controller->_sprite->bakedRotationAngle : 0;
  _prerotated = runtime::make<FlxPrerotatedAnimation>(controller, baked);
  if (_sprite) _prerotated->set_angle(_sprite->angle);
}

// An earlier animation of the same name is only dropped from the map, not destroyed. If it was
// current, `_curAnim` still holds it and it plays on until something else is played.
FlxAnimation* FlxAnimationController::store(const std::string& name, ArrayRef frames, double frameRate, bool looped,
                                            bool flipX, bool flipY) {
  auto anim = runtime::make<FlxAnimation>(this, name, std::move(frames), frameRate, looped, flipX, flipY);
  _animations[name] = anim;
  return anim.get();
}

// Drops indices at or beyond the sprite's frame count, then stores what is left. With 4 frames,
// [0, 5, 2, 4] becomes [0, 2] and a warning names 3 as the highest index. If nothing has to be
// dropped, the caller's own array is stored, and later changes to it change the animation.
void FlxAnimationController::add(const std::string& name, ArrayRef frames, double frameRate, bool looped, bool flipX,
                                 bool flipY) {
  int32_t numFrames = get_numFrames();
  if (numFrames == 0) {
    warn("Could not create animation: " + quoted(name) + ", this sprite has no frames");
    return;
  }
  // A null list is handled as an empty one and so ends in the "no valid frames" warning.
  if (!frames) frames = runtime::makeArray();
  ArrayRef list = frames;
  bool removed = false;
  // Runs from the back, so that erasing at `i` shifts only entries already visited and `i` means
  // the same place in `frames` and in `list`.
  for (int32_t i = frames->get_length() - 1; i >= 0; --i) {
    if (frames->items[size_t(i)].asInt() < numFrames) continue;
    // The copy is made at the first bad index only: the caller's array stays untouched, and a list
    // with no bad index costs no copy.
    if (!removed) {
      list = frames->copy();
      removed = true;
    }
    list->items.erase(list->items.begin() + i);
  }
  if (list->get_length() == 0) {
    warn("Could not create animation: " + quoted(name) + ", no valid frames were given");
    return;
  }
  // Stored before the warning below: dropped indices do not keep the animation from being created.
  store(name, list, frameRate, looped, flipX, flipY);
  if (removed)
    warn("Could not add frames above " + std::to_string(numFrames - 1) + " to animation: " + quoted(name));
}

void FlxAnimationController::add(const std::string& name, const std::vector<int32_t>& frames, double frameRate,
                                 bool looped, bool flipX, bool flipY) {
  // The array is built for this call, so unlike in the other overload the caller keeps no handle
  // on the animation's list.
  add(name, toArray(frames), frameRate, looped, flipX, flipY);
}

// Returns silently without a sprite or frames, but warns when the prefix matches nothing. It goes
// to `store` directly because the indices come from the collection itself and need no range check.
void FlxAnimationController::addByPrefix(const std::string& name, const std::string& prefix, double frameRate,
                                         bool looped, bool flipX, bool flipY) {
  if (!_sprite || !_sprite->frames) return;
  FrameList found;
  findByPrefix(found, prefix);
  if (found.empty()) {
    warn("Could not create animation: " + quoted(name) + ", no frames were found with the prefix " + quoted(prefix) +
         " ");
    return;
  }
  auto indices = runtime::makeArray();
  byPrefixHelper(*indices, found, prefix);
  store(name, indices, frameRate, looped, flipX, flipY);
}

// The animation follows the order of `indices`, repeats included. An index without a frame is
// skipped, and if none is found no animation is made and nothing is logged.
void FlxAnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                          const std::vector<int32_t>& indices, const std::string& postfix,
                                          double frameRate, bool looped, bool flipX, bool flipY) {
  if (!_sprite || !_sprite->frames) return;
  auto list = runtime::makeArray();
  byIndicesHelper(*list, prefix, indices, postfix);
  if (list->get_length() > 0) store(name, list, frameRate, looped, flipX, flipY);
}

void FlxAnimationController::addByStringIndices(const std::string& name, const std::string& prefix,
                                                const std::vector<std::string>& indices, const std::string& postfix,
                                                double frameRate, bool looped, bool flipX, bool flipY) {
  if (!_sprite || !_sprite->frames) return;
  auto list = runtime::makeArray();
  byStringIndicesHelper(*list, prefix, indices, postfix);
  if (list->get_length() > 0) store(name, list, frameRate, looped, flipX, flipY);
}

void FlxAnimationController::addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                                        double frameRate, bool looped, bool flipX, bool flipY) {
  if (!_sprite || !_sprite->frames) return;
  auto list = runtime::makeArray();
  byNamesHelper(*list, frameNames);
  if (list->get_length() > 0) store(name, list, frameRate, looped, flipX, flipY);
}

// Pushes into the live list, so the animation grows even while it is playing, as does any other
// animation sharing that list. Indices past the last frame are skipped and reported once, after
// the loop.
void FlxAnimationController::append(const std::string& name, const std::vector<int32_t>& frames) {
  FlxAnimation* anim = getByName(name);
  if (!anim) return warnMissing(name);
  int32_t numFrames = get_numFrames();
  bool skipped = false;
  for (int32_t index : frames) {
    if (index < numFrames && anim->frames) {
      anim->frames->push(Dynamic(index));
    } else {
      skipped = true;
    }
  }
  if (skipped)
    warn("Could not append frames above " + std::to_string(numFrames - 1) + " to animation: " + quoted(name));
}

void FlxAnimationController::appendByPrefix(const std::string& name, const std::string& prefix) {
  FlxAnimation* anim = getByName(name);
  if (!anim) return warnMissing(name);
  if (!_sprite || !_sprite->frames || !anim->frames) return;
  FrameList found;
  findByPrefix(found, prefix);
  if (found.empty()) {
    warn("Could not append to animation: " + quoted(name) + ", no frames were found with the prefix: " +
         quoted(prefix));
    return;
  }
  // Only the newly found frames are sorted; they land after the ones the animation already has.
  byPrefixHelper(*anim->frames, found, prefix);
}

void FlxAnimationController::appendByIndices(const std::string& name, const std::string& prefix,
                                             const std::vector<int32_t>& indices, const std::string& postfix) {
  FlxAnimation* anim = getByName(name);
  if (!anim) return warnMissing(name);
  if (_sprite && _sprite->frames && anim->frames) byIndicesHelper(*anim->frames, prefix, indices, postfix);
}

void FlxAnimationController::appendByStringIndices(const std::string& name, const std::string& prefix,
                                                   const std::vector<std::string>& indices,
                                                   const std::string& postfix) {
  FlxAnimation* anim = getByName(name);
  if (!anim) return warnMissing(name);
  if (_sprite && _sprite->frames && anim->frames) byStringIndicesHelper(*anim->frames, prefix, indices, postfix);
}

void FlxAnimationController::appendByNames(const std::string& name, const std::vector<std::string>& frameNames) {
  FlxAnimation* anim = getByName(name);
  if (!anim) return warnMissing(name);
  if (_sprite && _sprite->frames && anim->frames) byNamesHelper(*anim->frames, frameNames);
}

// Matches are added to whatever `animFrames` already holds, and the clean-up then runs over the
// whole list, earlier entries included. Null and unnamed frames are passed over.
void FlxAnimationController::findByPrefix(FrameList& animFrames, const std::string& prefix, bool logError) const {
  if (!_sprite || !_sprite->frames) return;
  for (const auto& frame : _sprite->frames->frames) {
    if (frame && frame->name && frame->name->starts_with(prefix)) animFrames.push_back(frame);
  }
  removeInvalidFrames(animFrames, logError);
}

// Takes out frames whose parent is null or destroyed and returns them. Entries must not be null,
// as each one is dereferenced.
FlxAnimationController::FrameList FlxAnimationController::removeInvalidFrames(FrameList& frames, bool) const {
  FrameList removed;
  // Comparing before decrementing lets the unsigned `i` reach 0 without wrapping, and going
  // backwards keeps the places still to visit valid after an erase.
  for (size_t i = frames.size(); i-- > 0;) {
    const auto& parent = frames[i]->parent;
    if (parent && !parent->get_isDestroyed()) continue;
    // Inserting at the front undoes the backwards walk, so the removed frames come out in their
    // original order. It has to precede the erase, which gives up the list's own reference.
    removed.insert(removed.begin(), frames[i]);
    frames.erase(frames.begin() + long(i));
  }
  return removed;
}

// Sorts the matches and pushes their sheet indices. The ending is taken from the first frame
// alone, from the first dot at or after the prefix: "walk01.png" with prefix "walk" gives ".png",
// so the sort is told to leave out 4 characters at each end. The other names are expected to have
// an ending of the same length. The caller's `animFrames` is left in sorted order.
void FlxAnimationController::byPrefixHelper(runtime::Array& addTo, FrameList& animFrames,
                                            const std::string& prefix) const {
  if (animFrames.empty()) return;
  // `value_or` returns a temporary copy, which the const reference keeps alive to the end of the
  // method.
  const std::string& first = animFrames.front()->name.value_or(std::string());
  size_t dot = first.find('.', prefix.size());
  std::string postfix = dot == std::string::npos ? std::string() : first.substr(dot);
  FlxFrame::sortHelper(animFrames, int(prefix.size()), int(postfix.size()), true);
  for (const auto& frame : animFrames) addTo.push(Dynamic(getFrameIndex(frame.get())));
}

void FlxAnimationController::byIndicesHelper(runtime::Array& addTo, const std::string& prefix,
                                             const std::vector<int32_t>& indices, const std::string& postfix) const {
  for (int32_t index : indices) {
    int32_t found = findSpriteFrame(prefix, index, postfix);
    if (found != -1) addTo.push(Dynamic(found));
  }
}

// Finds the first frame named prefix, number, postfix, and returns its place in the collection or
// -1. The middle is compared as a number, not as text: for "run12.png" with prefix "run" and
// postfix ".png" it is "12", which matches index 12. Each call scans the frames from the start, so
// a long index list on a large sheet adds up.
int32_t FlxAnimationController::findSpriteFrame(const std::string& prefix, int32_t index,
                                                const std::string& postfix) const {
  if (!_sprite || !_sprite->frames) return -1;
  const auto& frames = _sprite->frames->frames;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (!frames[i] || !frames[i]->name) continue;
    const std::string& name = *frames[i]->name;
    // Prefix and postfix could otherwise overlap: "aba" starts with "aba" and ends with "ba", yet
    // 3 - 3 - 2 would wrap around as an unsigned length for the view below.
    if (name.size() < prefix.size() + postfix.size()) continue;
    if (!name.starts_with(prefix) || !name.ends_with(postfix)) continue;
    std::string_view middle(name.data() + prefix.size(), name.size() - prefix.size() - postfix.size());
    std::optional<int32_t> number = runtime::num::parseInt(middle);
    if (number && *number == index) return int32_t(i);
  }
  return -1;
}

// Each index is joined in as text and looked up as an exact name, so "1" and "01" are different
// frames here. Names not in the collection are skipped silently.
void FlxAnimationController::byStringIndicesHelper(runtime::Array& addTo, const std::string& prefix,
                                                   const std::vector<std::string>& indices,
                                                   const std::string& postfix) const {
  if (!_sprite || !_sprite->frames) return;
  for (const std::string& index : indices) {
    auto it = _sprite->frames->framesByName.find(prefix + index + postfix);
    if (it != _sprite->frames->framesByName.end()) addTo.push(Dynamic(getFrameIndex(it->second.get())));
  }
}

void FlxAnimationController::byNamesHelper(runtime::Array& addTo, const std::vector<std::string>& frameNames) const {
  if (!_sprite || !_sprite->frames) return;
  for (const std::string& name : frameNames) {
    auto it = _sprite->frames->framesByName.find(name);
    if (it != _sprite->frames->framesByName.end()) addTo.push(Dynamic(getFrameIndex(it->second.get())));
  }
}

// Compares by identity, not by name, in a linear scan; -1 when the frame is not in the sprite's
// collection.
int32_t FlxAnimationController::getFrameIndex(const FlxFrame* frame) const {
  if (!_sprite || !_sprite->frames) return -1;
  const auto& frames = _sprite->frames->frames;
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i].get() == frame) return int32_t(i);
  return -1;
}

double FlxAnimationController::getFrameDuration(int32_t index) const {
  return sheetDuration(sheetOf(*this), index);
}

// An unknown name warns and leaves the current animation playing. A null name stops and clears the
// current one before it takes the same exit.
void FlxAnimationController::play(const Name& animName, bool force, bool reversed, int32_t frame) {
  if (!animName) {
    if (_curAnim) _curAnim->stop();
    _curAnim.reset();
  }
  auto it = animName ? _animations.find(*animName) : _animations.end();
  if (it == _animations.end()) return warnMissing(animName);
  // Both stay false when nothing was playing or the same name is played again, so a flipped
  // animation marks the sprite dirty in those cases too.
  bool oldFlipX = false;
  bool oldFlipY = false;
  if (_curAnim && _curAnim->name != animName) {
    oldFlipX = _curAnim->flipX;
    oldFlipY = _curAnim->flipY;
    _curAnim->stop();
  }
  // Keep the animation alive through its own callbacks, which may replace it.
  runtime::Ref<FlxAnimation> anim = it->second;
  // Set before `play`, so that callbacks fired from inside it already find the new animation
  // current. The flip check afterwards reads `anim`, as `_curAnim` may have changed by then.
  _curAnim = anim;
  anim->play(force, reversed, frame);
  if (_sprite && (oldFlipX != anim->flipX || oldFlipY != anim->flipY)) _sprite->dirty = true;
}

void FlxAnimationController::pause() {
  if (_curAnim) _curAnim->pause();
}
void FlxAnimationController::resume() {
  if (_curAnim) _curAnim->resume();
}
void FlxAnimationController::stop() {
  if (_curAnim) _curAnim->stop();
}
void FlxAnimationController::finish() {
  if (_curAnim) _curAnim->finish();
}
void FlxAnimationController::reset() {
  if (_curAnim) _curAnim->reset();
}
void FlxAnimationController::reverse() {
  if (_curAnim) _curAnim->reverse();
}

// The current animation is let go first, otherwise its next frame change would overwrite the
// random one. With 0 or 1 frames the index is 0 and no random number is drawn.
void FlxAnimationController::randomFrame() {
  if (_curAnim) {
    _curAnim->stop();
    _curAnim.reset();
  }
  int32_t count = get_numFrames();
  set_frameIndex(count > 1 ? FlxG::random->randomInt(0, count - 1) : 0);
}

// A current animation takes precedence, even a paused or finished one; the prerotated one follows
// the sprite's angle only when there is none.
void FlxAnimationController::update(double elapsed) {
  if (_curAnim) {
    updateCurrent(*_curAnim, elapsed);
  } else if (_prerotated && _sprite) {
    _prerotated->set_angle(_sprite->angle);
  }
}

// The pointer is borrowed from the map; a caller that keeps it past a removal needs a reference of
// its own.
FlxAnimation* FlxAnimationController::getByName(const std::string& name) const {
  auto it = _animations.find(name);
  return it == _animations.end() ? nullptr : it->second.get();
}

// The map is ordered by key, so names come out sorted, not in the order they were added.
std::vector<std::string> FlxAnimationController::getNameList() const {
  std::vector<std::string> names;
  for (const auto& [name, anim] : _animations) names.push_back(name);
  return names;
}

std::vector<runtime::Ref<FlxAnimation>> FlxAnimationController::getAnimationList() const {
  std::vector<runtime::Ref<FlxAnimation>> list;
  for (const auto& [name, anim] : _animations) list.push_back(anim);
  return list;
}

// The local reference keeps the animation alive after the erase. It leaves the map and `_curAnim`
// before being destroyed, so nothing can reach it through the controller by then. An unknown name
// is ignored without a warning.
void FlxAnimationController::remove(const std::string& name) {
  auto it = _animations.find(name);
  if (it == _animations.end()) return;
  runtime::Ref<FlxAnimation> anim = it->second;
  _animations.erase(it);
  if (_curAnim == anim) _curAnim.reset();
  anim->destroy();
}

void FlxAnimationController::rename(const std::string& name, const std::string& newName) {
  auto it = _animations.find(name);
  if (it == _animations.end()) return warnMissing(name);
  // Without this exit the erase at the end would remove the very entry just written.
  if (name == newName) return;
  runtime::Ref<FlxAnimation> anim = it->second;
  // Takes the place of any animation already called `newName`.
  _animations[newName] = anim;
  anim->name = newName;
  _animations.erase(name);
}

// Only with someone listening: building the report allocates.
void FlxAnimationController::reportFrameChange() {
  // Copies of the values: a callback may replace or destroy the animation.
  const Dynamic name = _curAnim ? _curAnim->nameValue() : Dynamic();
  // The position in the animation's list, or the sheet index when nothing is current. With the
  // list [4, 5, 6] at its second place, listeners get number 1 and frame index 5.
  const Dynamic number(_curAnim ? _curAnim->curFrame : frameIndex);
  if (callback) {
    const Dynamic args[] = {name, number, Dynamic(frameIndex)};
    callback->call(runtime::Args(args, 3));
  }
  const Dynamic args[] = {name, number, Dynamic(frameIndex)};
  onFrameChange.get()->dispatchArgs(runtime::Args(args, 3));
}

// Checks for listeners before converting the name, because building the value allocates.
// `fireFinishValue` checks again since it is also an entry point of its own.
void FlxAnimationController::fireFinishCallback(const Name& name) {
  if (!finishCallback && onFinish.get()->numHandlers() == 0) return;
  fireFinishValue(runtime::toDynamic(name));
}

void FlxAnimationController::fireLoopCallback(const Name& name) {
  if (onLoop.get()->numHandlers() != 0) fireLoopValue(runtime::toDynamic(name));
}

void FlxAnimationController::fireFinishValue(const Dynamic& value) {
  if (!finishCallback && onFinish.get()->numHandlers() == 0) return;
  // A copy: the callback may destroy the animation that holds the value.
  const Dynamic name = value;
  // The single callback runs before the signal's listeners.
  if (finishCallback) finishCallback->call(runtime::Args(&name, 1));
  onFinish.get()->dispatchArgs(runtime::Args(&name, 1));
}

void FlxAnimationController::fireLoopValue(const Dynamic& value) {
  if (onLoop.get()->numHandlers() == 0) return;
  // Copied for the same reason as in `fireFinishValue`: a listener may destroy the owner of the
  // value.
  const Dynamic name = value;
  onLoop.get()->dispatchArgs(runtime::Args(&name, 1));
}

// Setting the animation that is already current does not restart it, and null just stops and
// clears.
FlxAnimation* FlxAnimationController::set_curAnim(FlxAnimation* anim) {
  if (anim != _curAnim.get()) {
    if (_curAnim) _curAnim->stop();
    if (anim) anim->play();
  }
  // Assigned last, so anything called from `anim->play()` above still sees the old animation as
  // current, the reverse of the order in `play`.
  _curAnim = anim;
  return anim;
}

// Without frames nothing changes, no callback fires, and the old index is returned.
int32_t FlxAnimationController::set_frameIndex(int32_t frame) {
  if (!_sprite || !_sprite->frames || _sprite->frames->frames.empty()) return frameIndex;
  const auto& frames = _sprite->frames->frames;
  const int32_t count = int32_t(frames.size());
  // The division only for an index outside the frames: it is the slowest
  // step of a frame change.
  if (frame < 0 || frame >= count) frame %= count;
  // The remainder keeps the sign of its left side: with 4 frames, 9 becomes 1 and is shown, while
  // -5 becomes -1, which hands the sprite a null frame and is stored as -1.
  _sprite->set_frame(frame >= 0 ? frames[size_t(frame)].get() : nullptr);
  frameIndex = frame;
  // Last, so that listeners find both the sprite's frame and `frameIndex` already updated.
  fireCallback();
  return frameIndex;
}

FlxAnimationController::Name FlxAnimationController::get_frameName() const {
  if (!_sprite || !_sprite->frame) return std::nullopt;
  return _sprite->frame->name;
}

// Returns `value` whether or not it was applied. An unknown name leaves the current animation
// alone.
FlxAnimationController::Name FlxAnimationController::set_frameName(const Name& value) {
  if (!value || !_sprite || !_sprite->frames) return value;
  auto& byName = _sprite->frames->framesByName;
  auto it = byName.find(*value);
  if (it == byName.end()) return value;
  // A named frame replaces the animation, which would otherwise put its own frames back as it
  // advances.
  if (_curAnim) {
    _curAnim->stop();
    _curAnim.reset();
  }
  if (it->second) set_frameIndex(getFrameIndex(it->second.get()));
  return value;
}

FlxAnimationController::Name FlxAnimationController::get_name() const {
  return _curAnim ? _curAnim->name : std::nullopt;
}

FlxAnimationController::Name FlxAnimationController::set_name(const Name& value) {
  play(value);
  return value;
}

bool FlxAnimationController::get_paused() const { return _curAnim ? _curAnim->paused : false; }

bool FlxAnimationController::set_paused(bool value) {
  if (_curAnim) value ? _curAnim->pause() : _curAnim->resume();
  return value;
}

// With nothing current this is true, while `get_paused` is false.
bool FlxAnimationController::get_finished() const { return _curAnim ? _curAnim->finished : true; }

// Only true has an effect, by running the animation to its finish; false does not restart a
// finished one.
bool FlxAnimationController::set_finished(bool value) {
  if (value && _curAnim) _curAnim->finish();
  return value;
}

int32_t FlxAnimationController::get_numFrames() const { return _sprite ? _sprite->get_numFrames() : 0; }

void FlxAnimationController::warnMissing(const Name& name) const {
  warn("No animation called " + quoted(name.value_or("null")));
}

namespace {
// Exposes a signal as a field with just a getter. The casts are unchecked, so the field must be
// registered on this class alone.
template <class Builder, class Get>
void signalField(Builder& b, const char* name, Get get) {
  b.info()->ownField(runtime::Symbol(name)).get = [get](runtime::Object* o) {
    return Dynamic(static_cast<runtime::Object*>(get(static_cast<FlxAnimationController*>(o)).get()));
  };
}
}  // namespace

// Publishes the class to the runtime by name. `frameIndex` is read straight from the field but
// written through `set_frameIndex`, so an assignment also changes the sprite's frame and notifies
// listeners.
RUNTIME_REGISTER() {
  using C = FlxAnimationController;
  // Defaults for the trailing parameters of the methods below. They repeat those in the class
  // header and must be changed together with them.
  const Dynamic rate(30.0), yes(true), no(false);
  runtime::ClassBuilder<C> b("flixel.animation.FlxAnimationController");
  signalField(b, "onFrameChange", [](C* c) { return c->onFrameChange.signal(); });
  signalField(b, "onFinish", [](C* c) { return c->onFinish.signal(); });
  signalField(b, "onLoop", [](C* c) { return c->onLoop.signal(); });
  // The cast on "add" picks the overload that takes a runtime array, as the bare name would be
  // ambiguous.
  b.constructor<FlxSprite*>()
      .property("curAnim", &C::get_curAnim, &C::set_curAnim)
      .field("frameIndex", &C::frameIndex)
      .setter("frameIndex", &C::set_frameIndex)
      .property("frameName", &C::get_frameName, &C::set_frameName)
      .property("name", &C::get_name, &C::set_name)
      .property("paused", &C::get_paused, &C::set_paused)
      .property("finished", &C::get_finished, &C::set_finished)
      .getter("numFrames", &C::get_numFrames)
      .field("timeScale", &C::timeScale)
      .field("callback", &C::callback)
      .field("finishCallback", &C::finishCallback)
      .getter("_sprite", &C::sprite)
      .method("destroy", &C::destroy)
      .method("clearAnimations", &C::clearAnimations)
      .method("clearPrerotated", &C::clearPrerotated)
      .method("destroyAnimations", &C::destroyAnimations)
      .method("copyFrom", &C::copyFrom)
      .method("createPrerotated", &C::createPrerotated, {Dynamic()})
      .method("add", static_cast<void (C::*)(const std::string&, C::ArrayRef, double, bool, bool, bool)>(&C::add),
              {rate, yes, no, no})
      .method("addByPrefix", &C::addByPrefix, {rate, yes, no, no})
      .method("addByIndices", &C::addByIndices, {rate, yes, no, no})
      .method("addByStringIndices", &C::addByStringIndices, {rate, yes, no, no})
      .method("addByNames", &C::addByNames, {rate, yes, no, no})
      .method("append", &C::append)
      .method("appendByPrefix", &C::appendByPrefix)
      .method("appendByIndices", &C::appendByIndices)
      .method("appendByStringIndices", &C::appendByStringIndices)
      .method("appendByNames", &C::appendByNames)
      .method("findSpriteFrame", &C::findSpriteFrame)
      .method("getFrameDuration", &C::getFrameDuration)
      .method("play", &C::play, {no, no, Dynamic(0)})
      .method("pause", &C::pause)
      .method("resume", &C::resume)
      .method("stop", &C::stop)
      .method("finish", &C::finish)
      .method("reset", &C::reset)
      .method("reverse", &C::reverse)
      .method("randomFrame", &C::randomFrame)
      .method("update", &C::update)
      .method("exists", &C::exists)
      .method("getByName", &C::getByName)
      .method("getNameList", &C::getNameList)
      .method("getAnimationList", &C::getAnimationList)
      .method("remove", &C::remove)
      .method("rename", &C::rename)
      .method("fireCallback", &C::fireCallback)
      .method("fireFinishCallback", &C::fireFinishCallback)
      .method("fireLoopCallback", &C::fireLoopCallback);
}

}  // namespace flixel::animation
