#pragma once
// The base of every tween: timing of one run (duration, start and loop
// delays), the eased progress `scale` the concrete tweens apply, the tween
// type that decides what happens at the end of a run, callbacks, and chains
// of tweens run one after another. Tweens do not update themselves: their
// manager advances them and finishes the runs that ended.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace flixel::tweens {

class FlxTweenManager;

class FlxTween : public runtime::Object {
  RUNTIME_OBJECT(FlxTween)
 public:
  static constexpr int32_t PERSIST = 1;
  static constexpr int32_t LOOPING = 2;
  static constexpr int32_t PINGPONG = 4;
  static constexpr int32_t ONESHOT = 8;
  static constexpr int32_t BACKWARD = 16;

  // The engine-wide manager the shortcuts act on.
  static runtime::Ref<FlxTweenManager> globalManager;

  // Shortcuts onto `globalManager`.
  static runtime::Ref<FlxTween> tween(const runtime::Dynamic& object, const runtime::Dynamic& values,
                                      double duration = 1, const runtime::Dynamic& options = {});
  static runtime::Ref<FlxTween> num(double fromValue, double toValue, double duration = 1,
                                    const runtime::Dynamic& options = {},
                                    runtime::Ref<runtime::Function> tweenFunction = nullptr);
  static runtime::Ref<FlxTween> angle(const runtime::Dynamic& sprite, double fromAngle, double toAngle,
                                      double duration = 1, const runtime::Dynamic& options = {});
  static runtime::Ref<FlxTween> color(const runtime::Dynamic& sprite, double duration, uint32_t fromColor,
                                      uint32_t toColor, const runtime::Dynamic& options = {});
  static runtime::Ref<FlxTween> flicker(const runtime::Dynamic& basic, double duration = 1, double period = 0.08,
                                        const runtime::Dynamic& options = {});
  static bool isFlickering(const runtime::Dynamic& basic);
  static void stopFlickering(const runtime::Dynamic& basic);
  static void cancelTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
  static void completeTweensOf(const runtime::Dynamic& object, const std::vector<std::string>& fieldPaths = {});

  // A null options object gives a new one-shot record; one without `type`
  // gets ONESHOT written into it.
  static runtime::Dynamic resolveTweenOptions(const runtime::Dynamic& options);

  void construct(const runtime::Dynamic& options = {}, FlxTweenManager* manager = nullptr);

  virtual void destroy();
  virtual void update(double elapsed);
  virtual FlxTween* start();
  virtual void onEnd();
  virtual bool isTweenOf(const runtime::Dynamic& object, const runtime::Dynamic& field);

  void finish();
  void setVarsOnEnd();
  void cancel();
  void cancelChain();
  void restart();
  FlxTween* then(FlxTween* tween);
  FlxTween* wait(double delay);
  FlxTween* addChainedTween(FlxTween* tween);
  void setChain(runtime::Ref<runtime::Array> tweens);
  void processTweenChain();
  void doNextTween(FlxTween* tween);
  FlxTween* setDelays(const runtime::Dynamic& startDelay, const runtime::Dynamic& loopDelay);

  bool set_active(bool value);
  int32_t set_type(int32_t value);
  double set_startDelay(double value);
  double set_loopDelay(double value);
  double get_percent() const;
  double set_percent(double value);
  double get_time() const;
  FlxTweenManager* get_manager() const { return manager.get(); }
  bool isDestroyed() const { return _destroyed; }

  // The manager owns its tweens, so a tween refers to it weakly.
  runtime::WeakRef<FlxTweenManager> manager;
  bool active = false;
  double duration = 0;
  runtime::Ref<runtime::Function> ease;
  runtime::Ref<runtime::Function> onStart;
  runtime::Ref<runtime::Function> onUpdate;
  runtime::Ref<runtime::Function> onComplete;
  int32_t type = ONESHOT;
  bool finished = false;
  double scale = 0;
  bool backward = false;
  int32_t executions = 0;
  double startDelay = 0;
  double loopDelay = 0;
  double _secondsSinceStart = 0;
  double _delayToUse = 0;
  bool _running = false;
  bool _waitingForRestart = false;
  runtime::Ref<runtime::Array> _chainedTweens;
  runtime::Ref<FlxTween> _nextTweenInChain;

 protected:
  // A tween whose chain reached it runs even when its duration is 0, so
  // that the rest of the chain is not stranded behind it.
  bool _startedByChain = false;

 private:
  double applyEase(double value);
  void callback(const runtime::Ref<runtime::Function>& fn);
  bool _destroyed = false;
};

}  // namespace flixel::tweens
