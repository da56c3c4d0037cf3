#pragma once
// Holds tweens and advances the active ones once per frame, then finishes
// those whose run ended, so end-of-run work never disturbs the walk.
// Removal moves the last tween into the freed place: cheap, order is lost.
// Every manager destroys its tweens when the game switches states, so no
// tween writes into an object of a state that is gone.

#include <functional>
#include <string>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/util/ClearOnStateSwitch.h"

namespace flixel::tweens {

class FlxTweenManager : public FlxBasic {
  RUNTIME_OBJECT(FlxTweenManager)
 public:
  // Destroys the tweens still listed: none of them can run on, and one may
  // be held by what its callback holds (a sound's fade by the sound).
  ~FlxTweenManager() override;
  void construct();

  void update(double elapsed) override;
  void destroy() override;

  // A null tween is ignored; a listed tween is listed again.
  FlxTween* add(FlxTween* tween, bool start = false);
  // Deactivates and (by default) destroys even a tween that is not listed.
  FlxTween* remove(FlxTween* tween, bool destroy = true);
  // Drops every tween without callbacks; this is what a state switch does.
  void clear();
  // Jumps every active finite tween to its end; `finish` follows next update.
  void completeAll();
  void forEach(const std::function<void(FlxTween*)>& function);

  runtime::Ref<FlxTween> tween(const runtime::Dynamic& object, const runtime::Dynamic& values, double duration = 1,
                               const runtime::Dynamic& options = {});
  runtime::Ref<FlxTween> num(double fromValue, double toValue, double duration = 1,
                             const runtime::Dynamic& options = {},
                             runtime::Ref<runtime::Function> tweenFunction = nullptr);
  runtime::Ref<FlxTween> angle(const runtime::Dynamic& sprite, double fromAngle, double toAngle, double duration = 1,
                               const runtime::Dynamic& options = {});
  runtime::Ref<FlxTween> color(const runtime::Dynamic& sprite, double duration, uint32_t fromColor, uint32_t toColor,
                               const runtime::Dynamic& options = {});

  // `axes` as FlxAxes values: 0x01 X, 0x10 Y, 0x11 both.
  runtime::Ref<FlxTween> shake(const runtime::Dynamic& sprite, double intensity = 0.05, double duration = 1,
                               int32_t axes = 0x11, const runtime::Dynamic& options = {});
  runtime::Ref<FlxTween> flicker(const runtime::Dynamic& basic, double duration = 1, double period = 0.08,
                                 const runtime::Dynamic& options = {});
  bool isFlickering(const runtime::Dynamic& basic);
  void stopFlickering(const runtime::Dynamic& basic);

  runtime::Ref<FlxTween> linearMotion(const runtime::Dynamic& object, double fromX, double fromY, double toX, double toY,
                                      double durationOrSpeed = 1, bool useDuration = true,
                                      const runtime::Dynamic& options = {});
  runtime::Ref<FlxTween> quadMotion(const runtime::Dynamic& object, double fromX, double fromY, double controlX,
                                    double controlY, double toX, double toY, double durationOrSpeed = 1,
                                    bool useDuration = true, const runtime::Dynamic& options = {});
  runtime::Ref<FlxTween> cubicMotion(const runtime::Dynamic& object, double fromX, double fromY, double aX, double aY,
                                     double bX, double bY, double toX, double toY, double duration = 1,
                                     const runtime::Dynamic& options = {});
  runtime::Ref<FlxTween> circularMotion(const runtime::Dynamic& object, double centerX, double centerY, double radius,
                                        double angle, bool clockwise, double durationOrSpeed = 1,
                                        bool useDuration = true, const runtime::Dynamic& options = {});
  // `points` is an array of objects with `x` and `y`, or null for none.
  runtime::Ref<FlxTween> linearPath(const runtime::Dynamic& object, const runtime::Dynamic& points,
                                    double durationOrSpeed = 1, bool useDuration = true,
                                    const runtime::Dynamic& options = {});
  runtime::Ref<FlxTween> quadPath(const runtime::Dynamic& object, const runtime::Dynamic& points,
                                  double durationOrSpeed = 1, bool useDuration = true,
                                  const runtime::Dynamic& options = {});

  // Paths are field names or dotted paths ("scale.x"); none means any field.
  void forEachTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths,
                       const std::function<void(FlxTween*)>& function);
  void cancelTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
  void completeTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
  bool containsTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});

  const std::vector<runtime::Ref<FlxTween>>& tweens() const { return _tweens; }

  std::vector<runtime::Ref<FlxTween>> _tweens;

 private:
  // Reused between frames so that a steady frame allocates nothing.
  std::vector<runtime::Ref<FlxTween>> _finished;
  util::ClearOnStateSwitch clearOnSwitch_;
};

}  // namespace flixel::tweens
