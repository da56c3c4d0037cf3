#pragma once
// One named animation: a list of frame indices played at a frame rate,
// forwards or backwards, looping to a loop point or finishing on its end
// frame. Finishes and loops are reported through the controller.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/animation/FlxBaseAnimation.h"
#include "runtime/Array.h"
#include "runtime/Slab.h"

namespace flixel::graphics::frames {
class FlxFrame;
}

namespace flixel::animation {

// A sprite's frames, as its frame collection holds them.
using SheetFrames = std::vector<runtime::Ref<graphics::frames::FlxFrame>>;

// Aligned so that its fields fall on as few cache lines as they can.
class alignas(64) FlxAnimation final : public FlxBaseAnimation {
  RUNTIME_OBJECT(FlxAnimation)
 public:
  RUNTIME_SLAB_ALLOCATION
  // Most frames one update may advance: content with an absurd frame rate
  // must not stall the game in the catch-up loop.
  static constexpr int32_t MAX_FRAMES_PER_UPDATE = 1000;

  // The frame list is shared, not copied: appending to it changes the animation.
  void construct(FlxAnimationController* parent, std::optional<std::string> name, runtime::Ref<runtime::Array> frames,
                 double frameRate = 0, bool looped = true, bool flipX = false, bool flipY = false);

  void destroy() override;
  void update(double elapsed) override;
  runtime::Ref<FlxBaseAnimation> clone(FlxAnimationController* parent) override;

  void play(bool force = false, bool reversed = false, int32_t frame = 0);
  void restart();
  void stop();
  void reset();
  void finish();
  void pause() { paused = true; }
  void resume() { paused = false; }
  void reverse();
  double getCurrentFrameDuration() const;
  // One pass from the loop point to the last frame.
  double loopDuration() const;

  double get_frameRate() const { return frameRate; }
  double set_frameRate(double value);
  int32_t get_curFrame() const { return curFrame; }
  int32_t set_curFrame(int32_t value);
  int32_t get_numFrames() const { return frames ? frames->get_length() : 0; }
  // The frame index at a position of the list, 0 outside it.
  int32_t frameAt(int32_t position) const;

  // What an update reads first, in one cache line.
  double _frameTimer = 0;
  double frameDuration = 0;
  double timeScale = 1;
  runtime::Ref<runtime::Array> frames;
  int32_t curFrame = 0;
  int32_t loopPoint = 0;
  bool finished = true;
  bool paused = true;
  bool looped = true;
  bool reversed = false;
  bool flipX = false;
  bool flipY = false;
  double frameRate = 0;

 private:
  // `set_curFrame` in two halves: the move to a position, and showing its
  // frame with the finish report.
  void moveTo(int32_t value);
  void show() { showIndex(frameAt(curFrame)); }
  // `show` for a frame index already looked up.
  void showIndex(int32_t index);
  // Moves one frame on; true when that wrapped to the loop point.
  bool step(bool merge);
  // The moves of one update in a single pass, where nothing can see them;
  // false, having done nothing, where something could. `index` is the frame
  // shown at the current place and `d` its duration; `sheet` the sprite's
  // frames.
  bool advanceUnseenLoop(double d, int32_t index, const SheetFrames* sheet);
  // Where the moves of that pass end: the timer left, and the place and the
  // frame index shown there.
  struct MergedMoves {
    double timer;
    int32_t position;
    int32_t index;
  };
  enum class MovesEnd { Reached, LoopHeard, IndexMissed };
  // The pass's moves, made on locals into `moves`. With `kGuessIndices`
  // each index is taken to be its place plus the offset of the frame shown
  // now, and the list only read to check it; `IndexMissed` where it
  // differed somewhere, leaving `moves` unset.
  template <bool kGuessIndices>
  MovesEnd mergeMoves(double d, int32_t index, const SheetFrames* sheet, MergedMoves& moves) const;
  // The moves of `update` where something may see them, from a frame of
  // duration `d`; merging frames nobody sees where `merge` is set.
  void advance(double d, bool merge);
  void reportLoop();
};

}  // namespace flixel::animation
