#pragma once
// Tweens numeric properties of any object, named by field or dotted path
// ("scale.x"), from the values they hold when the delay runs out to given
// targets. Every read and write goes through the registry's property
// access, so getters and setters run.

#include <vector>

#include "flixel/tweens/FlxTween.h"
#include "runtime/Symbol.h"

namespace flixel::tweens::misc {

class VarTween : public FlxTween {
  RUNTIME_OBJECT(VarTween)
 public:
  struct PropertyInfo {
    runtime::Dynamic object;  // the holder of the last path component
    runtime::Symbol field;
    double startValue;
    double range;
  };

  using FlxTween::construct;

  VarTween* tween(const runtime::Dynamic& object, const runtime::Dynamic& properties, double duration);
  void initializeVars();
  void setStartValues();
  void update(double elapsed) override;
  bool isTweenOf(const runtime::Dynamic& object, const runtime::Dynamic& field) override;
  void destroy() override;

  // The entries as anonymous records, for scripts.
  runtime::Dynamic get_propertyInfos() const;

  runtime::Dynamic _object;
  runtime::Dynamic _properties;
  std::vector<PropertyInfo> _propertyInfos;
};

}  // namespace flixel::tweens::misc
