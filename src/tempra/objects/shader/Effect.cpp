/*
 * Finds a shader member by name through reflection and passes it on as a shader parameter to
 * `writeSingle`; a null shader or an unknown name ends the call early.
 */
#include "tempra/objects/shader/Effect.h"

#include "platform/display/ShaderParameter.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

void Effect::setValue(const runtime::Dynamic& shader, const std::string& variable, const runtime::Dynamic& value) {
  if (shader.isNull()) return;
  const runtime::Symbol key(variable);
  if (!runtime::Reflect::hasField(shader, key)) return;
  // An object that is not a ShaderParameter becomes a null pointer here.
  auto* p = dynamic_cast<platform::display::ShaderParameter*>(runtime::Reflect::field(shader, key).asObject());
  writeSingle(p, value);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Effect>("tempra.objects.shader.Effect").constructor<>().method("setValue", &Effect::setValue);
}

}  // namespace tempra::objects::shader
