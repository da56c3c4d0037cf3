#pragma once
// Darkens stage buildings through a BuildingShader, set or stepped by
// scripts.

#include "runtime/Object.h"
#include "tempra/objects/shader/BuildingShader.h"

namespace tempra::objects::shader {

class BuildingEffect : public runtime::Object {
  RUNTIME_OBJECT(BuildingEffect)
 public:
  void construct();

  void setAlpha(double value);
  // Traces the value it starts from, then adds.
  void addAlpha(double value);

  runtime::Ref<BuildingShader> shader;
};

}  // namespace tempra::objects::shader
