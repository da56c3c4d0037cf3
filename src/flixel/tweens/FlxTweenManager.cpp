/*
 * Keeps the list of live tweens, advances the active ones once per update, and finishes the runs
 * that ended in a second pass over a separate list. The creator methods share one sequence: check
 * the target where one is required, build the tween with its options and this manager, set it up,
 * then add it to the list. Cancelling, completing and querying by object all go through one
 * backward walk, which tolerates tweens leaving the list while it runs. Loops here go by index and
 * hold a reference to the current tween, since callbacks may change the list at any step. The last
 * part registers the class and its methods with the runtime.
 */
#include "flixel/tweens/FlxTweenManager.h"

#include <utility>

#include "flixel/math/FlxMath.h"
#include "flixel/tweens/misc/AngleTween.h"
#include "flixel/tweens/misc/ColorTween.h"
#include "flixel/tweens/misc/FlickerTween.h"
#include "flixel/tweens/misc/NumTween.h"
#include "flixel/tweens/misc/ShakeTween.h"
#include "flixel/tweens/misc/VarTween.h"
#include "flixel/tweens/motion/CircularMotion.h"
#include "flixel/tweens/motion/CubicMotion.h"
#include "flixel/tweens/motion/LinearMotion.h"
#include "flixel/tweens/motion/LinearPath.h"
#include "flixel/tweens/motion/QuadPath.h"
#include "flixel/tweens/motion/QuadMotion.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace flixel::tweens {

using runtime::Dynamic;
using runtime::Ref;

namespace {

// Tests the type as a bit mask, so a combined type counts too: PINGPONG with BACKWARD is 20, and
// 20 & 6 leaves 4, hence a loop. PERSIST and ONESHOT share no bit with the mask.
bool isLoop(const FlxTween* tween) { return (tween->type & (FlxTween::LOOPING | FlxTween::PINGPONG)) != 0; }

// Completes a tween by advancing it by a huge elapsed time instead of calling finish(). Looping
// tweens are left alone, as they have no last run to jump to, and inactive ones are not touched
// either.
void completeOne(FlxTween* tween) {
  if (!isLoop(tween) && tween->active) tween->update(math::FlxMath::MAX_VALUE_FLOAT);
}

// A tween's target must exist: a tween on nothing would only fail later,
// inside some frame, far from the call that made it.
void requireTarget(const Dynamic& object, const char* creator) {
  // `creator` is a verb phrase that completes the message, as in "Cannot shake an object that is
  // null."
  if (object.isNull()) throw runtime::Error(std::string("Cannot ") + creator + " an object that is null.");
}

}  // namespace

// The list is moved into a local before the tweens are destroyed, so anything destroy() reaches
// through this manager sees an empty list and not one being walked.
FlxTweenManager::~FlxTweenManager() {
  std::vector<Ref<FlxTween>> left = std::move(_tweens);
  _tweens.clear();
  for (const auto& tween : left) tween->destroy();
}

// The start() here is paired with the stop() in destroy().
void FlxTweenManager::construct() {
  visible = false;
  clearOnSwitch_.start(this);
}

// Does not empty `_tweens` itself; tweens still listed are destroyed by clear() or by the
// destructor.
void FlxTweenManager::destroy() {
  FlxBasic::destroy();
  clearOnSwitch_.stop();
}

// Null is passed through as null. The tween is listed before start() runs, so code reached from
// start() already finds it here. The list is not searched for duplicates: a tween added twice has
// two entries and is advanced twice per update.
FlxTween* FlxTweenManager::add(FlxTween* tween, bool start) {
  if (!tween) return nullptr;
  _tweens.emplace_back(tween);
  if (start) tween->start();
  return tween;
}

FlxTween* FlxTweenManager::remove(FlxTween* tween, bool destroy) {
  if (!tween) return nullptr;
  // The list may hold the last reference, and the entry is dropped below while the tween is still
  // in use.
  Ref<FlxTween> keep(tween);
  tween->set_active(false);
  if (destroy) tween->destroy();
  // Fills the gap with the last entry instead of shifting the rest, so order is not kept: removing
  // B from A, B, C, D gives A, D, C. A tween that is not listed has still been deactivated, and
  // destroyed if asked.
  for (size_t i = 0; i < _tweens.size(); ++i) {
    if (_tweens[i].get() != tween) continue;
    _tweens[i] = std::move(_tweens.back());
    _tweens.pop_back();
    break;
  }
  return tween;
}

// Works on a moved-out copy of the list, so a tween added while the old ones are being destroyed
// lands in the fresh list and survives the clear.
void FlxTweenManager::clear() {
  std::vector<Ref<FlxTween>> dropped = std::move(_tweens);
  _tweens.clear();
  for (const auto& tween : dropped) {
    tween->set_active(false);
    tween->destroy();
  }
}

void FlxTweenManager::completeAll() {
  // The size is read again on each pass and the temporary Ref lives until the call returns, so a
  // callback may grow or shrink the list, or release this very tween.
  for (size_t i = 0; i < _tweens.size(); ++i) completeOne(Ref<FlxTween>(_tweens[i]).get());
}

// Tweens that `function` appends are visited as well, because the end of the list is not fixed
// beforehand.
void FlxTweenManager::forEach(const std::function<void(FlxTween*)>& function) {
  for (size_t i = 0; i < _tweens.size(); ++i) function(Ref<FlxTween>(_tweens[i]).get());
}

// Runs in two passes: all the advancing comes first, and finish() is called only afterwards, so
// end-of-run work does not alter the list during the first walk. A tween appended and active
// during the first pass is already advanced in this update.
void FlxTweenManager::update(double elapsed) {
  // Swapped out, so that a callback updating this manager gets a list of its
  // own; the storage comes back for the next frame.
  std::vector<Ref<FlxTween>> finished = std::move(_finished);
  finished.clear();
  // Clearing drops the references but keeps the capacity, so finished tweens are not held until
  // the next frame and the buffer need not be allocated again.
  auto giveBack = [&] {
    finished.clear();
    _finished = std::move(finished);
  };
  try {
    for (size_t i = 0; i < _tweens.size(); ++i) {
      // A counted copy, since update() may lead to this tween being removed from the list or to
      // the vector being reallocated.
      Ref<FlxTween> tween = _tweens[i];
      if (!tween->active) continue;
      tween->update(elapsed);
      if (tween->finished) finished.push_back(std::move(tween));
    }
    // Finishing one tween can destroy another that is still waiting in this list, so each is
    // checked just before its turn.
    for (const auto& tween : finished)
      if (!tween->isDestroyed()) tween->finish();
  } catch (...) {
    // The buffer goes back on this path too; the error then travels on to the caller, and the
    // tweens after the failing one are not finished in this update.
    giveBack();
    throw;
  }
  giveBack();
}

// The target is checked before anything is built, and the set-up comes before add(), so a throw
// from either leaves the list unchanged.
Ref<FlxTween> FlxTweenManager::tween(const Dynamic& object, const Dynamic& values, double duration,
                                     const Dynamic& options) {
  requireTarget(object, "tween variables of");
  auto tween = runtime::make<misc::VarTween>(options, this);
  tween->tween(object, values, duration);
  return Ref<FlxTween>(add(tween.get()));
}

// Needs no target object: it works on two plain numbers and an optional function.
Ref<FlxTween> FlxTweenManager::num(double fromValue, double toValue, double duration, const Dynamic& options,
                                   Ref<runtime::Function> tweenFunction) {
  auto tween = runtime::make<misc::NumTween>(options, this);
  tween->tween(fromValue, toValue, duration, std::move(tweenFunction));
  return Ref<FlxTween>(add(tween.get()));
}

// A null `sprite` is not rejected here but handed on to the tween, unlike in tween() or shake().
Ref<FlxTween> FlxTweenManager::angle(const Dynamic& sprite, double fromAngle, double toAngle, double duration,
                                     const Dynamic& options) {
  auto tween = runtime::make<misc::AngleTween>(options, this);
  tween->tween(fromAngle, toAngle, duration, sprite);
  return Ref<FlxTween>(add(tween.get()));
}

// As in angle(), `sprite` is passed on without a null check. Mind the argument order: the duration
// comes before the two colors.
Ref<FlxTween> FlxTweenManager::color(const Dynamic& sprite, double duration, uint32_t fromColor, uint32_t toColor,
                                     const Dynamic& options) {
  auto tween = runtime::make<misc::ColorTween>(options, this);
  tween->tween(duration, fromColor, toColor, sprite);
  return Ref<FlxTween>(add(tween.get()));
}

Ref<FlxTween> FlxTweenManager::shake(const Dynamic& sprite, double intensity, double duration, int32_t axes,
                                     const Dynamic& options) {
  requireTarget(sprite, "shake");
  auto tween = runtime::make<misc::ShakeTween>(options, this);
  tween->tween(sprite, intensity, duration, axes);
  return Ref<FlxTween>(add(tween.get()));
}

Ref<FlxTween> FlxTweenManager::flicker(const Dynamic& basic, double duration, double period, const Dynamic& options) {
  requireTarget(basic, "flicker");
  auto tween = runtime::make<misc::FlickerTween>(options, this);
  tween->tween(basic, duration, period);
  return Ref<FlxTween>(add(tween.get()));
}

// "flicker" has no dot, so it is matched as a field name on `basic` itself, by asking each tween's
// isTweenOf(). A null `basic` throws.
bool FlxTweenManager::isFlickering(const Dynamic& basic) { return containsTweensOf(basic, {"flicker"}); }

void FlxTweenManager::stopFlickering(const Dynamic& basic) { cancelTweensOf(basic, {"flicker"}); }

// The motion's set-up may throw: the tween then never joins the list.
namespace {

// Holds the sequence shared by the four motions that a single setMotion() call sets up. The two
// path creators do not use it, because they must add their points as well.
template <class T, class SetUp>
Ref<FlxTween> FlxTweenManager_makeMotion(FlxTweenManager* m, const Dynamic& object, const Dynamic& options, SetUp setUp) {
  requireTarget(object, "move");
  auto motion = runtime::make<T>(options, m);
  motion->setObject(object);
  setUp(motion.get());
  return Ref<FlxTween>(m->add(motion.get()));
}

// Reads x and y by reflection, so the points can be objects of any kind that has both. The path
// receives the numbers in array order.
template <class T>
void addPoints(T* path, const Dynamic& points) {
  runtime::Array* array = points.asArray();
  // When `points` is not an array the path simply stays without points, and the caller still goes
  // on to setMotion().
  if (!array) return;
  for (const Dynamic& point : array->items)
    path->addPoint(runtime::Reflect::getProperty(point, "x").asFloat(), runtime::Reflect::getProperty(point, "y").asFloat());
}

}  // namespace

Ref<FlxTween> FlxTweenManager::linearPath(const Dynamic& object, const Dynamic& points, double durationOrSpeed,
                                          bool useDuration, const Dynamic& options) {
  requireTarget(object, "move");
  auto path = runtime::make<motion::LinearPath>(options, this);
  // Points go in before setMotion(), so that it sees the whole path.
  addPoints(path.get(), points);
  path->setObject(object);
  path->setMotion(durationOrSpeed, useDuration);
  return Ref<FlxTween>(add(path.get()));
}

Ref<FlxTween> FlxTweenManager::quadPath(const Dynamic& object, const Dynamic& points, double durationOrSpeed,
                                        bool useDuration, const Dynamic& options) {
  requireTarget(object, "move");
  auto path = runtime::make<motion::QuadPath>(options, this);
  addPoints(path.get(), points);
  path->setObject(object);
  path->setMotion(durationOrSpeed, useDuration);
  return Ref<FlxTween>(add(path.get()));
}

Ref<FlxTween> FlxTweenManager::linearMotion(const Dynamic& object, double fromX, double fromY, double toX, double toY,
                                            double durationOrSpeed, bool useDuration, const Dynamic& options) {
  // Capturing by reference is fine because the helper calls the lambda before it returns.
  return FlxTweenManager_makeMotion<motion::LinearMotion>(this, object, options, [&](motion::LinearMotion* m) {
    m->setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration);
  });
}

Ref<FlxTween> FlxTweenManager::quadMotion(const Dynamic& object, double fromX, double fromY, double controlX,
                                          double controlY, double toX, double toY, double durationOrSpeed,
                                          bool useDuration, const Dynamic& options) {
  return FlxTweenManager_makeMotion<motion::QuadMotion>(this, object, options, [&](motion::QuadMotion* m) {
    m->setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration);
  });
}

// Takes a duration only; there is no speed variant as with the other motions.
Ref<FlxTween> FlxTweenManager::cubicMotion(const Dynamic& object, double fromX, double fromY, double aX, double aY,
                                           double bX, double bY, double toX, double toY, double duration,
                                           const Dynamic& options) {
  return FlxTweenManager_makeMotion<motion::CubicMotion>(this, object, options, [&](motion::CubicMotion* m) {
    m->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration);
  });
}

Ref<FlxTween> FlxTweenManager::circularMotion(const Dynamic& object, double centerX, double centerY, double radius,
                                              double angle, bool clockwise, double durationOrSpeed, bool useDuration,
                                              const Dynamic& options) {
  return FlxTweenManager_makeMotion<motion::CircularMotion>(this, object, options, [&](motion::CircularMotion* m) {
    m->setMotion(centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration);
  });
}

// Calls `function` for the tweens that match the object, or one of its fields when paths are
// given. A null object throws even for mere queries such as containsTweensOf().
void FlxTweenManager::forEachTweensOf(const Dynamic& object, const std::vector<std::string>& fieldPaths,
                                      const std::function<void(FlxTween*)>& function) {
  if (object.isNull()) throw runtime::Error("Cannot cancel tween variables of an object that is null.");
  if (fieldPaths.empty()) {
    // Walking backward suits the way remove() fills gaps: the entry moved into slot i comes from
    // the end and has already been visited, so none is skipped.
    for (size_t i = _tweens.size(); i-- > 0;) {
      // One call may remove several tweens. If four entries shrink to two while i is 3, the next i
      // is 2, past the end, and is passed over.
      if (i >= _tweens.size()) continue;
      Ref<FlxTween> tween = _tweens[i];
      // A null field asks about the object as a whole.
      if (tween->isTweenOf(object, Dynamic())) function(tween.get());
    }
    return;
  }
  // Paths are resolved once, before the walk, so changes that `function` makes to the object do
  // not affect which targets are matched.
  std::vector<std::pair<Dynamic, Dynamic>> pairs;
  for (const auto& path : fieldPaths) {
    Dynamic target = object;
    size_t begin = 0;
    size_t dot;
    // Follows all but the last name of the path. For "scale.x" the dot is at 5, the target becomes
    // object.scale and begin 6; the next search finds no dot, leaving "x" as the field.
    while ((dot = path.find('.', begin)) != std::string::npos && runtime::Reflect::isObject(target)) {
      target = runtime::Reflect::getProperty(target, runtime::Symbol(path.substr(begin, dot - begin)));
      begin = dot + 1;
    }
    // A path that breaks off at something that is not an object is dropped silently. If all are
    // dropped, no tween matches, which differs from passing no paths at all.
    if (dot == std::string::npos && runtime::Reflect::isObject(target))
      pairs.emplace_back(target, Dynamic(path.substr(begin)));
  }
  for (size_t i = _tweens.size(); i-- > 0;) {
    if (i >= _tweens.size()) continue;
    Ref<FlxTween> tween = _tweens[i];
    for (const auto& [target, field] : pairs) {
      if (!tween->isTweenOf(target, field)) continue;
      function(tween.get());
      // Several paths may match the same tween, yet `function` must run once per entry, and the
      // tween may be destroyed after that call.
      break;
    }
  }
}

void FlxTweenManager::cancelTweensOf(const Dynamic& object, const std::vector<std::string>& fieldPaths) {
  forEachTweensOf(object, fieldPaths, [](FlxTween* tween) { tween->cancel(); });
}

// Tweens that loop or are inactive match but stay as they are, by the rule in completeOne().
void FlxTweenManager::completeTweensOf(const Dynamic& object, const std::vector<std::string>& fieldPaths) {
  forEachTweensOf(object, fieldPaths, completeOne);
}

bool FlxTweenManager::containsTweensOf(const Dynamic& object, const std::vector<std::string>& fieldPaths) {
  bool found = false;
  // The walk has no early exit, so it goes through the whole list even after a match.
  forEachTweensOf(object, fieldPaths, [&](FlxTween*) { found = true; });
  return found;
}

namespace {

std::vector<std::string> paths(const Dynamic& v) { return runtime::fromDynamic<std::vector<std::string>>(v); }

// Registers add() for one concrete tween type under its own name. A missing tween argument reaches
// add() as null and gives null back; a missing second argument means the tween is not started by
// add().
template <class T>
void addByName(runtime::ClassBuilder<FlxTweenManager>& builder, const char* name) {
  builder.rawMethod(name, 2, [](FlxTweenManager* m, runtime::Args args) {
    T* tween = args.size() > 0 ? args[0].as<T>() : nullptr;
    bool start = args.size() > 1 && args[1].asBool();
    return Dynamic(static_cast<runtime::Object*>(m->add(tween, start)));
  });
}

}  // namespace

RUNTIME_REGISTER() {
  using M = FlxTweenManager;
  runtime::ClassBuilder<M> builder("flixel.tweens.FlxTweenManager", "flixel.FlxBasic");
  // The defaults in braces belong to the last parameters. For "tween", {1, null} fills duration
  // and options, while object and values must be given. A changed C++ signature needs its list
  // here changed too.
  builder.constructor<>()
      .getter("_tweens", &M::tweens)
      .method("destroy", &M::destroy)
      .method("update", &M::update)
      .method("remove", &M::remove, {Dynamic(true)})
      .method("clear", &M::clear)
      .method("completeAll", &M::completeAll)
      .method("tween", &M::tween, {Dynamic(1), Dynamic()})
      .method("num", &M::num, {Dynamic(1), Dynamic(), Dynamic()})
      .method("angle", &M::angle, {Dynamic(1), Dynamic()})
      .method("color", &M::color, {Dynamic(1), Dynamic(), Dynamic(), Dynamic()})
      .method("shake", &M::shake, {Dynamic(0.05), Dynamic(1), Dynamic(0x11), Dynamic()})
      .method("flicker", &M::flicker, {Dynamic(1), Dynamic(0.08), Dynamic()})
      .method("isFlickering", &M::isFlickering)
      .method("linearMotion", &M::linearMotion, {Dynamic(1), Dynamic(true), Dynamic()})
      .method("quadMotion", &M::quadMotion, {Dynamic(1), Dynamic(true), Dynamic()})
      .method("cubicMotion", &M::cubicMotion, {Dynamic(1), Dynamic()})
      .method("linearPath", &M::linearPath, {Dynamic(1), Dynamic(true), Dynamic()})
      .method("quadPath", &M::quadPath, {Dynamic(1), Dynamic(true), Dynamic()})
      .method("circularMotion", &M::circularMotion, {Dynamic(1), Dynamic(true), Dynamic()})
      .method("stopFlickering", &M::stopFlickering)
      .rawMethod("forEach", 1,
                 [](M* m, runtime::Args args) {
                   Ref<runtime::Function> fn(args.empty() ? nullptr : args[0].asFunction());
                   // Without a function the call does nothing.
                   if (fn)
                     m->forEach([&](FlxTween* tween) {
                       Dynamic arg(static_cast<runtime::Object*>(tween));
                       fn->call(runtime::Args(&arg, 1));
                     });
                   return Dynamic();
                 })
      .rawMethod("forEachTweensOf", 3,
                 [](M* m, runtime::Args args) {
                   // A missing object becomes null, which makes forEachTweensOf() throw.
                   Dynamic object = args.size() > 0 ? args[0] : Dynamic();
                   Ref<runtime::Function> fn(args.size() > 2 ? args[2].asFunction() : nullptr);
                   m->forEachTweensOf(object, args.size() > 1 ? paths(args[1]) : std::vector<std::string>(),
                                      [&](FlxTween* tween) {
                                        Dynamic arg(static_cast<runtime::Object*>(tween));
                                        // A missing function is tolerated: the walk still runs,
                                        // but calls nothing.
                                        if (fn) fn->call(runtime::Args(&arg, 1));
                                      });
                   return Dynamic();
                 })
      .rawMethod("cancelTweensOf", 2,
                 [](M* m, runtime::Args args) {
                   // Leaving out the paths gives an empty list, which means tweens of any field of
                   // the object.
                   m->cancelTweensOf(args.size() > 0 ? args[0] : Dynamic(), args.size() > 1 ? paths(args[1]) : std::vector<std::string>());
                   return Dynamic();
                 })
      .rawMethod("completeTweensOf", 2,
                 [](M* m, runtime::Args args) {
                   m->completeTweensOf(args.size() > 0 ? args[0] : Dynamic(), args.size() > 1 ? paths(args[1]) : std::vector<std::string>());
                   return Dynamic();
                 })
      .rawMethod("containsTweensOf", 2, [](M* m, runtime::Args args) {
        return Dynamic(m->containsTweensOf(args.size() > 0 ? args[0] : Dynamic(),
                                           args.size() > 1 ? paths(args[1]) : std::vector<std::string>()));
      });
  // The names carry the tween's full type, one entry per class. A new tween class needs its own
  // line here to get such an entry.
  addByName<FlxTween>(builder, "add_flixel_tweens_FlxTween");
  addByName<misc::VarTween>(builder, "add_flixel_tweens_misc_VarTween");
  addByName<misc::NumTween>(builder, "add_flixel_tweens_misc_NumTween");
  addByName<misc::AngleTween>(builder, "add_flixel_tweens_misc_AngleTween");
  addByName<misc::ColorTween>(builder, "add_flixel_tweens_misc_ColorTween");
  addByName<misc::ShakeTween>(builder, "add_flixel_tweens_misc_ShakeTween");
  addByName<misc::FlickerTween>(builder, "add_flixel_tweens_misc_FlickerTween");
  addByName<motion::LinearMotion>(builder, "add_flixel_tweens_motion_LinearMotion");
  addByName<motion::QuadMotion>(builder, "add_flixel_tweens_motion_QuadMotion");
  addByName<motion::CubicMotion>(builder, "add_flixel_tweens_motion_CubicMotion");
  addByName<motion::CircularMotion>(builder, "add_flixel_tweens_motion_CircularMotion");
  addByName<motion::LinearPath>(builder, "add_flixel_tweens_motion_LinearPath");
  addByName<motion::QuadPath>(builder, "add_flixel_tweens_motion_QuadPath");
}

}  // namespace flixel::tweens
