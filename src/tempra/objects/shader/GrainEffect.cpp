/*
 * Makes a Grain, writes its settings and keeps its clock running. The clock is held in the
 * shader's `uTime` alone, so update reads it, adds `elapsed` and writes it back.
 */
#include "tempra/objects/shader/GrainEffect.h"

#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

using runtime::Dynamic;

// Both default numbers leave the picture without grain: size 0 takes the shader's early exit, and
// luminance 0 makes its grain factor 0.
void GrainEffect::construct(double grainsize, double lumamount, bool lockAlpha) {
  shader = runtime::make<Grain>();
  writeSingle(shader->lumamount.get(), Dynamic(lumamount));
  writeSingle(shader->grainsize.get(), Dynamic(grainsize));
  writeSingle(shader->lockAlpha.get(), Dynamic(lockAlpha));
  writeSingle(shader->uTime.get(), Dynamic(flixel::FlxG::random->randomFloat(0, 8)));
}

void GrainEffect::update(double elapsed) {
  writeElement(shader->uTime.get(), 0, Dynamic(readElement(shader->uTime.get(), 0) + elapsed));
}

RUNTIME_REGISTER() {
  using S = GrainEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.GrainEffect", "tempra.objects.shader.Effect")
      .constructor<double, double, bool>({0.0, 0.0, false})
      .field("shader", &S::shader)
      .method("update", &S::update);
}

}  // namespace tempra::objects::shader
