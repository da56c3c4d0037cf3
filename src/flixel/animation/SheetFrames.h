#pragma once
// A sprite's frame durations as its animations read them: shared by the
// controller's `getFrameDuration` and the animation update, where it is
// inlined and the sprite's frames are looked up once. Also the controller's
// test for frames nobody sees, which reads the sprite, and its update of a
// current animation, which the sprite's update inlines.

#include <cstdint>
#include <type_traits>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"

namespace flixel::animation {

static_assert(std::is_same_v<SheetFrames, graphics::frames::FlxFramesCollection::FrameList>);

// The frames of the controller's sprite, null where it has none.
inline const SheetFrames* sheetOf(const FlxAnimationController& controller) {
  const FlxSprite* sprite = controller.sprite();
  return sprite && sprite->frames ? &sprite->frames->frames : nullptr;
}

// The duration of frame `index` of `sheet`, 0 where it has none.
inline double sheetDuration(const SheetFrames* sheet, int32_t index) {
  if (!sheet || index < 0 || size_t(index) >= sheet->size() || !(*sheet)[size_t(index)]) return 0;
  return (*sheet)[size_t(index)]->duration;
}

inline bool FlxAnimationController::framesUnseen() const {
  return !callback && onFrameChange.get()->numHandlers() == 0 && _sprite && !_sprite->seesEveryFrame();
}

inline void FlxAnimationController::updateCurrent(FlxAnimation& anim, double elapsed) {
  // Kept alive through its own callbacks, which may replace it.
  const runtime::Ref<FlxAnimation> keep(&anim);
  anim.update(elapsed * (FlxG::animationTimeScale * timeScale));
}

inline void FlxAnimationController::showUnseen(int32_t frame, const FrameList& frames) {
  const int32_t count = int32_t(frames.size());
  if (count == 0) return;
  if (frame < 0 || frame >= count) frame %= count;
  _sprite->set_frame(frame >= 0 ? frames[size_t(frame)].get() : nullptr);
  frameIndex = frame;
  // The frame setter is the sprite's own, but a subclass may still have set
  // a callback from it.
  fireCallback();
}

}  // namespace flixel::animation
