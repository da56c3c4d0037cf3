#pragma once
// The named animations of one sprite: built from its frame collection (by
// index, by name prefix, by numbered names), one of them played at a time,
// its current index mapped to the sprite's frame, and every frame change,
// finish and loop reported through callbacks and signals.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flixel/util/FlxSignal.h"
#include "runtime/Array.h"
#include "runtime/Function.h"
#include "runtime/Object.h"
#include "runtime/Slab.h"

namespace flixel {
class FlxSprite;
}
namespace flixel::graphics::frames {
class FlxFrame;
}

namespace flixel::animation {

class FlxAnimation;
class FlxPrerotatedAnimation;

// Aligned so that what an update reads falls on one cache line.
class alignas(64) FlxAnimationController : public runtime::Object {
  RUNTIME_OBJECT(FlxAnimationController)
 public:
  RUNTIME_SLAB_ALLOCATION
  using Name = std::optional<std::string>;
  using AnimationMap = std::map<std::string, runtime::Ref<FlxAnimation>>;
  using FrameList = std::vector<runtime::Ref<graphics::frames::FlxFrame>>;
  using FrameChangeSignal = util::FlxTypedSignal<void(Name, int32_t, int32_t)>;
  using NameSignal = util::FlxTypedSignal<void(Name)>;
  using ArrayRef = runtime::Ref<runtime::Array>;

  FlxAnimationController();
  ~FlxAnimationController() override;
  void construct(FlxSprite* sprite);
  void destroy();

  void clearAnimations();
  void clearPrerotated();
  void destroyAnimations();
  FlxAnimationController* copyFrom(FlxAnimationController* controller);
  void createPrerotated(FlxAnimationController* controller = nullptr);

  void add(const std::string& name, ArrayRef frames, double frameRate = 30, bool looped = true, bool flipX = false,
           bool flipY = false);
  void add(const std::string& name, const std::vector<int32_t>& frames, double frameRate = 30, bool looped = true,
           bool flipX = false, bool flipY = false);
  void addByPrefix(const std::string& name, const std::string& prefix, double frameRate = 30, bool looped = true,
                   bool flipX = false, bool flipY = false);
  void addByIndices(const std::string& name, const std::string& prefix, const std::vector<int32_t>& indices,
                    const std::string& postfix, double frameRate = 30, bool looped = true, bool flipX = false,
                    bool flipY = false);
  void addByStringIndices(const std::string& name, const std::string& prefix, const std::vector<std::string>& indices,
                          const std::string& postfix, double frameRate = 30, bool looped = true, bool flipX = false,
                          bool flipY = false);
  void addByNames(const std::string& name, const std::vector<std::string>& frameNames, double frameRate = 30,
                  bool looped = true, bool flipX = false, bool flipY = false);

  void append(const std::string& name, const std::vector<int32_t>& frames);
  void appendByPrefix(const std::string& name, const std::string& prefix);
  void appendByIndices(const std::string& name, const std::string& prefix, const std::vector<int32_t>& indices,
                       const std::string& postfix);
  void appendByStringIndices(const std::string& name, const std::string& prefix,
                             const std::vector<std::string>& indices, const std::string& postfix);
  void appendByNames(const std::string& name, const std::vector<std::string>& frameNames);

  void findByPrefix(FrameList& animFrames, const std::string& prefix, bool logError = true) const;
  FrameList removeInvalidFrames(FrameList& frames, bool logError = true) const;
  void byPrefixHelper(runtime::Array& addTo, FrameList& animFrames, const std::string& prefix) const;
  void byIndicesHelper(runtime::Array& addTo, const std::string& prefix, const std::vector<int32_t>& indices,
                       const std::string& postfix) const;
  int32_t findSpriteFrame(const std::string& prefix, int32_t index, const std::string& postfix) const;
  void byStringIndicesHelper(runtime::Array& addTo, const std::string& prefix,
                             const std::vector<std::string>& indices, const std::string& postfix) const;
  void byNamesHelper(runtime::Array& addTo, const std::vector<std::string>& frameNames) const;
  int32_t getFrameIndex(const graphics::frames::FlxFrame* frame) const;
  // 0 for an index outside the sprite's frames.
  double getFrameDuration(int32_t index) const;

  void play(const Name& animName, bool force = false, bool reversed = false, int32_t frame = 0);
  void pause();
  void resume();
  void stop();
  void finish();
  void reset();
  void reverse();
  void randomFrame();
  void update(double elapsed);
  // `update` for the current animation, which the caller has just found
  // current. Inline with the sprite frame helpers.
  inline void updateCurrent(FlxAnimation& anim, double elapsed);

  bool exists(const std::string& name) const { return _animations.count(name) != 0; }
  FlxAnimation* getByName(const std::string& name) const;
  std::vector<std::string> getNameList() const;
  std::vector<runtime::Ref<FlxAnimation>> getAnimationList() const;
  // Removing the current animation also clears it, so nothing plays a
  // destroyed animation afterwards.
  void remove(const std::string& name);
  void rename(const std::string& name, const std::string& newName);

  // Nothing but the sprite's own frame setter sees a frame change: no
  // callback, no frame-change listener, and a sprite that leaves
  // `set_frame` as it is. Frames an update passes on the way are then
  // merged into its last. Defined inline with the sprite frame helpers.
  inline bool framesUnseen() const;
  // `set_frameIndex` from an update that has just looked up `frames`, the
  // sprite's frames, and found them unseen. Inline with `framesUnseen`.
  inline void showUnseen(int32_t frame, const FrameList& frames);
  // Inline: most frame changes have nobody listening.
  void fireCallback() {
    if (callback || onFrameChange.get()->numHandlers() != 0) [[unlikely]] reportFrameChange();
  }
  void fireFinishCallback(const Name& name);
  void fireLoopCallback(const Name& name);
  // The same reports with the name as a ready value (an animation's
  // `nameValue`), so that finishing and looping allocate nothing.
  void fireFinishValue(const runtime::Dynamic& name);
  void fireLoopValue(const runtime::Dynamic& name);

  FlxAnimation* get_curAnim() const { return _curAnim.get(); }
  FlxAnimation* set_curAnim(FlxAnimation* anim);
  int32_t set_frameIndex(int32_t frame);
  Name get_frameName() const;
  Name set_frameName(const Name& value);
  Name get_name() const;
  Name set_name(const Name& value);
  bool get_paused() const;
  bool set_paused(bool value);
  bool get_finished() const;
  bool set_finished(bool value);
  int32_t get_numFrames() const;
  FlxSprite* sprite() const { return _sprite; }
  FlxPrerotatedAnimation* prerotated() const { return _prerotated.get(); }

  // Read only when an animation finishes.
  NameSignal onFinish;
  runtime::Ref<runtime::Function> finishCallback;

 private:
  void reportFrameChange();
  void warnMissing(const Name& name) const;
  FlxAnimation* store(const std::string& name, ArrayRef frames, double frameRate, bool looped, bool flipX, bool flipY);

  runtime::Ref<FlxPrerotatedAnimation> _prerotated;

  // What every update reads, in one cache line of its own: the first one
  // also holds the object's header, which an update never reads.
 public:
  alignas(64) int32_t frameIndex = -1;
  FrameChangeSignal onFrameChange;
  NameSignal onLoop;
  double timeScale = 1;
  runtime::Ref<runtime::Function> callback;

 private:
  // The sprite owns this controller.
  FlxSprite* _sprite = nullptr;
  runtime::Ref<FlxAnimation> _curAnim;
  AnimationMap _animations;

  friend class flixel::FlxSprite;
};

}  // namespace flixel::animation
