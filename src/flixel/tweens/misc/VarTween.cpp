/*
 * Resolves property paths to holder and field pairs, then moves each field from its start value to
 * its target by the base class's scale. The work has two stages: tween() resolves the paths
 * through initializeVars(), and the first update past the delay reads the start values through
 * setStartValues(). Until that second stage a NaN start value marks an entry as not ready, and its
 * `range` holds the target value instead of a distance.
 */
#include "flixel/tweens/misc/VarTween.h"

#include <cmath>
#include <limits>

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace flixel::tweens::misc {

using runtime::Dynamic;
using runtime::Reflect;

VarTween* VarTween::tween(const Dynamic& object, const Dynamic& properties, double newDuration) {
  _object = object;
  _properties = properties;
  _propertyInfos.clear();
  duration = newDuration;
  start();
  initializeVars();
  return this;
}

void VarTween::initializeVars() {
  if (!Reflect::isObject(_properties))
    throw runtime::Error("Unsupported properties container - use an object containing key/value pairs.");
  // Walks all but the last component of a path. For "scale.x" the loop fetches `scale` from the
  // object and leaves `begin` at the "x"; a path without a dot skips the loop and keeps the object
  // itself.
  for (const std::string& path : Reflect::fields(_properties)) {
    Dynamic target = _object;
    size_t begin = 0;
    for (size_t dot; (dot = path.find('.', begin)) != std::string::npos; begin = dot + 1) {
      std::string component = path.substr(begin, dot - begin);
      target = Reflect::getProperty(target, runtime::Symbol(component));
      if (!Reflect::isObject(target))
        throw runtime::Error("The object does not have the property \"" + component + "\" in \"" + path + "\"");
    }
    // The whole path is a single key in the container, so it is looked up undivided.
    double target_value = Reflect::field(_properties, runtime::Symbol(path)).asFloat();
    _propertyInfos.push_back(
        {target, runtime::Symbol(path.substr(begin)), std::numeric_limits<double>::quiet_NaN(), target_value});
  }
}

// May run only once per set of entries: the subtraction turns target into distance, and a second
// run would subtract again. Target 100 with a start of 30 leaves a range of 70.
void VarTween::setStartValues() {
  for (auto& info : _propertyInfos) {
    Dynamic value = Reflect::getProperty(info.object, info.field);
    if (value.isNull()) throw runtime::Error("The object does not have the property \"" + info.field.str() + "\"");
    double number = Reflect::getProperty(info.object, info.field).asFloat();
    if (std::isnan(number)) throw runtime::Error("The property \"" + info.field.str() + "\" is not numeric.");
    info.startValue = number;
    info.range -= number;
  }
}

void VarTween::update(double elapsed) {
  // The first run waits for the start delay, later ones for the loop delay.
  double delay = executions < 1 ? startDelay : loopDelay;
  // Only the clock advances here, so other code may still move the object and the tween will start
  // from where it ends up.
  if (_secondsSinceStart < delay) {
    FlxTween::update(elapsed);
    return;
  }
  // With no properties there is nothing to take or write; timing still runs.
  if (!_propertyInfos.empty() && std::isnan(_propertyInfos.front().startValue)) setStartValues();
  FlxTween::update(elapsed);
  // The base update can leave the tween inactive, and then the properties are not written.
  if (!active) return;
  for (const auto& info : _propertyInfos)
    Reflect::setProperty(info.object, info.field, Dynamic(info.startValue + info.range * scale));
}

bool VarTween::isTweenOf(const Dynamic& object, const Dynamic& field) {
  if (object == _object && field.isNull()) return true;
  // Entries match by their direct holder: a tween of "scale.x" is found through the scale object
  // with "x", not through the outer object with "x".
  for (const auto& info : _propertyInfos)
    if (object == info.object && (field.isNull() || field.stringRef() == info.field.str())) return true;
  return false;
}

void VarTween::destroy() {
  FlxTween::destroy();
  _object = Dynamic();
  _properties = Dynamic();
  _propertyInfos.clear();
}

// Builds new records on each call, so changing them does not change the tween.
Dynamic VarTween::get_propertyInfos() const {
  auto array = runtime::makeArray();
  for (const auto& info : _propertyInfos)
    array->push(Dynamic(runtime::makeAnon({{"object", info.object},
                                           {"field", Dynamic(info.field.str())},
                                           {"startValue", Dynamic(info.startValue)},
                                           {"range", Dynamic(info.range)}})));
  return Dynamic(array);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<VarTween>("flixel.tweens.misc.VarTween", "flixel.tweens.FlxTween")
      .constructor<Dynamic, FlxTweenManager*>()
      .field("_object", &VarTween::_object)
      .field("_properties", &VarTween::_properties)
      .getter("_propertyInfos", &VarTween::get_propertyInfos)
      .method("tween", &VarTween::tween)
      .method("initializeVars", &VarTween::initializeVars)
      .method("setStartValues", &VarTween::setStartValues)
      .method("update", &VarTween::update)
      .method("isTweenOf", &VarTween::isTweenOf)
      .method("destroy", &VarTween::destroy);
}

}  // namespace flixel::tweens::misc
