#include "flixel/animation/FlxAnimation.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/animation/SheetFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRandom.h"
#include "runtime/Bind.h"

namespace flixel::animation {

namespace {
int32_t randomPosition(int32_t last) { return last > 0 ? FlxG::random->randomInt(0, last) : 0; }

}  // namespace

void FlxAnimation::construct(FlxAnimationController* parent_, std::optional<std::string> name_,
                             runtime::Ref<runtime::Array> frames_, double frameRate_, bool looped_, bool flipX_,
                             bool flipY_) {
  FlxBaseAnimation::construct(parent_, std::move(name_));
  set_frameRate(frameRate_);
  frames = std::move(frames_);
  looped = looped_;
  flipX = flipX_;
  flipY = flipY_;
}

double FlxAnimation::set_frameRate(double value) {
  frameRate = value;
  frameDuration = value > 0 ? 1 / value : 0;
  return value;
}

int32_t FlxAnimation::frameAt(int32_t position) const {
  if (!frames || position < 0 || position >= frames->get_length()) return 0;
  return frames->items[size_t(position)].asInt();
}

double FlxAnimation::loopDuration() const {
  const int32_t last = get_numFrames() - 1;
  double total = 0;
  for (int32_t i = std::clamp(loopPoint, 0, std::max(last, 0)); i <= last; ++i) {
    const double d = parent ? parent->getFrameDuration(frameAt(i)) : 0;
    total += d > 0 ? d : frameDuration;
  }
  return total;
}

double FlxAnimation::getCurrentFrameDuration() const {
  const double d = parent ? sheetDuration(sheetOf(*parent), frameAt(curFrame)) : 0;
  return d > 0 ? d : frameDuration;
}

void FlxAnimation::play(bool force, bool reversed_, int32_t frame) {
  if (!force && !finished && reversed == reversed_) {
    paused = false;
    return;
  }
  reversed = reversed_;
  paused = false;
  _frameTimer = 0;
  finished = frameDuration == 0;
  int32_t last = get_numFrames() - 1;
  if (frame < 0) {
    set_curFrame(randomPosition(last));
  } else {
    if (frame > last) frame = last;
    if (reversed) frame = last - frame;
    set_curFrame(frame);
  }
  if (finished && parent) parent->fireFinishValue(nameValue());
}

void FlxAnimation::restart() { play(true, reversed); }

void FlxAnimation::stop() {
  finished = true;
  paused = true;
}

void FlxAnimation::reset() {
  stop();
  set_curFrame(reversed ? get_numFrames() - 1 : 0);
}

void FlxAnimation::finish() {
  stop();
  set_curFrame(reversed ? 0 : get_numFrames() - 1);
}

void FlxAnimation::reverse() {
  reversed = !reversed;
  if (finished) play(false, reversed);
}

// Inline: a merged update makes one of these a frame.
inline void FlxAnimation::moveTo(int32_t value) {
  int32_t last = get_numFrames() - 1;
  int32_t mirrored = reversed ? last - value : value;
  if (last < 0) {
    curFrame = 0;
  } else if (mirrored < 0) {
    curFrame = randomPosition(last);
  } else if (!looped && mirrored > last) {
    finished = true;
    curFrame = reversed ? 0 : last;
  } else {
    curFrame = value;
  }
}

int32_t FlxAnimation::set_curFrame(int32_t value) {
  moveTo(value);
  show();
  return value;
}

void FlxAnimation::showIndex(int32_t index) {
  set_curIndex(index);
  if (finished && parent) parent->fireFinishValue(nameValue());
}

bool FlxAnimation::step(bool merge) {
  const int32_t last = get_numFrames() - 1;
  bool wrapped;
  int32_t next;
  if (reversed) {
    wrapped = looped && curFrame == loopPoint;
    next = wrapped ? last : curFrame - 1;
  } else {
    wrapped = looped && curFrame == last;
    next = wrapped ? loopPoint : curFrame + 1;
  }
  if (merge) {
    moveTo(next);
  } else {
    set_curFrame(next);
  }
  return wrapped;
}

// The name's value is made only for a listener.
void FlxAnimation::reportLoop() {
  if (parent && parent->onLoop.get()->numHandlers() != 0) parent->fireLoopValue(nameValue());
}

// The loop of `update` for a forward loop that nobody watches or hears
// wrap: no move can finish, report or run anything, so they are made on
// locals and only the last frame is shown. Places past the end of the list
// move on as `moveTo` moves them; negative ones are left to it, since it
// picks a random place for them.
inline bool FlxAnimation::advanceUnseenLoop(double d, int32_t index, const SheetFrames* sheet) {
  if (reversed || !looped || get_numFrames() == 0 || loopPoint < 0 || curFrame < 0) return false;
  // Most lists play a strip in order, so the moves are first made with
  // guessed indices: they then need not wait for the list, which among
  // many sprites is the slowest read of an update, and the list only
  // confirms them. A list that differs is read as it goes.
  MergedMoves moves;
  MovesEnd end = mergeMoves<true>(d, index, sheet, moves);
  if (end == MovesEnd::IndexMissed) end = mergeMoves<false>(d, index, sheet, moves);
  if (end != MovesEnd::Reached) return false;
  _frameTimer = moves.timer;
  curFrame = moves.position;
  // `showIndex`, with the base class's `set_curIndex` (this class keeps it)
  // written out so that it inlines.
  curIndex = moves.index;
  if (sheet && parent->get_curAnim() == this) [[likely]] parent->showUnseen(moves.index, *sheet);
  if (finished && parent) [[unlikely]] parent->fireFinishValue(nameValue());
  return true;
}

template <bool kGuessIndices>
inline FlxAnimation::MovesEnd FlxAnimation::mergeMoves(double d, int32_t index, const SheetFrames* sheet,
                                                       MergedMoves& moves) const {
  const int32_t last = get_numFrames() - 1;
  const runtime::Dynamic* list = frames->items.data();
  // The sheet's bounds once: nothing in the loop can change them.
  const runtime::Ref<graphics::frames::FlxFrame>* sheetFrames = sheet ? sheet->data() : nullptr;
  const size_t sheetSize = sheet ? sheet->size() : 0;
  const double fallback = frameDuration;
  // In wrapping arithmetic, so that any index gives an offset; a guess is
  // of use only once the list has confirmed it.
  const uint32_t offset = uint32_t(index) - uint32_t(curFrame);
  bool confirmed = true;
  double timer = _frameTimer;
  int32_t position = curFrame;
  int32_t advanced = 0;
  while (timer > d) {
    if (advanced++ == MAX_FRAMES_PER_UPDATE) [[unlikely]] {
      const double loop = loopDuration();
      if (loop > 0) timer = std::fmod(timer, loop);
      break;
    }
    timer -= d;
    if (position == last) {
      // A wrap that someone listens to is reported with its frame shown.
      // Asked only here, since most updates do not wrap.
      if (parent->onLoop.get()->numHandlers() != 0) return MovesEnd::LoopHeard;
      position = loopPoint;
    } else {
      ++position;
    }
    if constexpr (kGuessIndices) {
      index = int32_t(uint32_t(position) + offset);
      // Laid out for a list of plain indices and frames without durations
      // of their own, so that the loop runs straight through.
      const bool plainEntry = __builtin_expect(position <= last && list[position].isInt(), 1);
      confirmed &= plainEntry && list[position].asInt() == index;
    } else {
      index = position <= last ? list[position].asInt() : 0;
    }
    // `sheetDuration`.
    const graphics::frames::FlxFrame* frame =
        index >= 0 && size_t(index) < sheetSize ? sheetFrames[index].get() : nullptr;
    const double own = frame ? frame->duration : 0;
    d = __builtin_expect(own > 0, 0) ? own : fallback;
    if (d <= 0) break;
  }
  if (!confirmed) return MovesEnd::IndexMissed;
  moves = {timer, position, index};
  return MovesEnd::Reached;
}

void FlxAnimation::update(double elapsed) {
  // A finished or paused animation returns before looking up the frame's
  // duration, so idle sprites read nothing beyond their animation.
  if (finished || paused) return;
  // `getCurrentFrameDuration`, with the sprite's frames and the frame's
  // index kept for the moves below.
  const SheetFrames* sheet = parent ? sheetOf(*parent) : nullptr;
  // The frame shown is nearly always the list's entry at the current place.
  // Its duration is looked up from the index kept beside the place while the
  // list is read to confirm it, so that the two chains of loads run side by
  // side rather than one after the other.
  int32_t index = curIndex;
  double d = sheetDuration(sheet, index);
  if (const int32_t listed = frameAt(curFrame); listed != index) [[unlikely]] {
    index = listed;
    d = sheetDuration(sheet, index);
  }
  // Most frames have no duration of their own.
  if (!(d > 0)) [[likely]] d = frameDuration;
  if (d == 0) return;
  _frameTimer += elapsed * timeScale;
  // Most updates of a slow animation stay on their frame.
  if (!(_frameTimer > d)) return;
  // Frames passed on the way that nobody can see are merged: only the last
  // one is shown, and nothing runs between the moves.
  const bool merge = parent && parent->framesUnseen();
  if (merge && advanceUnseenLoop(d, index, sheet)) [[likely]] return;
  advance(d, merge);
}

// Out of line: most updates that change frame take the merged pass above,
// which then needs fewer registers saved.
void FlxAnimation::advance(double d, bool merge) {
  bool pending = false;
  int32_t advanced = 0;
  while (_frameTimer > d && !finished) {
    if (advanced++ == MAX_FRAMES_PER_UPDATE) {
      // Far behind: whole loops change nothing, so a looping animation drops
      // them; the rest waits for the next update.
      const double loop = looped ? loopDuration() : 0;
      if (loop > 0) _frameTimer = std::fmod(_frameTimer, loop);
      break;
    }
    _frameTimer -= d;
    const bool wrapped = step(merge);
    if (merge && (finished || (wrapped && parent->onLoop.get()->numHandlers() != 0))) {
      // A finish or loop report comes with its frame shown, and its listener
      // may change who sees the next ones.
      show();
      pending = false;
      if (wrapped) reportLoop();
      merge = parent && parent->framesUnseen();
    } else if (merge) {
      pending = true;  // and a wrap has nobody to tell
    } else if (wrapped) {
      reportLoop();
    }
    if (finished) break;
    d = getCurrentFrameDuration();
    if (d <= 0) break;
  }
  if (pending) show();
}

runtime::Ref<FlxBaseAnimation> FlxAnimation::clone(FlxAnimationController* parent_) {
  return runtime::make<FlxAnimation>(parent_, name, frames, frameRate, looped, flipX, flipY);
}

void FlxAnimation::destroy() {
  frames.reset();
  name.reset();
  FlxBaseAnimation::destroy();
}

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  using A = FlxAnimation;
  runtime::ClassBuilder<A>("flixel.animation.FlxAnimation", "flixel.animation.FlxBaseAnimation")
      .constructor<FlxAnimationController*, std::optional<std::string>, runtime::Ref<runtime::Array>, double, bool,
                   bool, bool>({Dynamic(0.0), Dynamic(true), Dynamic(false), Dynamic(false)})
      .property("frameRate", &A::get_frameRate, &A::set_frameRate)
      .property("curFrame", &A::get_curFrame, &A::set_curFrame)
      .getter("numFrames", &A::get_numFrames)
      .field("frameDuration", &A::frameDuration)
      .field("finished", &A::finished)
      .field("paused", &A::paused)
      .field("looped", &A::looped)
      .field("loopPoint", &A::loopPoint)
      .field("reversed", &A::reversed)
      .field("flipX", &A::flipX)
      .field("flipY", &A::flipY)
      .field("frames", &A::frames)
      .field("timeScale", &A::timeScale)
      .field("_frameTimer", &A::_frameTimer)
      .method("getCurrentFrameDuration", &A::getCurrentFrameDuration)
      .method("play", &A::play, {Dynamic(false), Dynamic(false), Dynamic(0)})
      .method("restart", &A::restart)
      .method("stop", &A::stop)
      .method("reset", &A::reset)
      .method("finish", &A::finish)
      .method("pause", &A::pause)
      .method("resume", &A::resume)
      .method("reverse", &A::reverse);
}

}  // namespace flixel::animation
