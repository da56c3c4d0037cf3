/*
 * Owns a channel-splitting shader and feeds it values. construct makes the shader and must run
 * first, because update and setChrome follow `shader` without a check. The values it writes for
 * size, luminance and time do not show in the picture; `lockAlpha` does, and so do the offsets
 * from setChrome.
 */
#include "tempra/objects/shader/GrainChromaFuckingNightmare.h"

#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

using runtime::Dynamic;

void GrainChromaFuckingNightmare::construct(double grainsize, double lumamount, bool lockAlpha) {
  shader = runtime::make<GrainChromaFuckingNightmareShader>();
  writeSingle(shader->lumamount.get(), Dynamic(lumamount));
  writeSingle(shader->grainsize.get(), Dynamic(grainsize));
  writeSingle(shader->lockAlpha.get(), Dynamic(lockAlpha));
  writeSingle(shader->uTime.get(), Dynamic(flixel::FlxG::random->randomFloat(0, 8)));
}

void GrainChromaFuckingNightmare::update(double elapsed) {
  writeElement(shader->uTime.get(), 0, Dynamic(readElement(shader->uTime.get(), 0) + elapsed));
}

void GrainChromaFuckingNightmare::setChrome(double amount) {
  // The program subtracts each offset from the read position, hence the minus sign on blue: 0.01
  // on a texture 1000 wide reads red 10 texels to the left and blue 10 to the right.
  writeSingle(shader->rOffset.get(), Dynamic(amount));
  writeSingle(shader->gOffset.get(), Dynamic(0.0));
  writeSingle(shader->bOffset.get(), Dynamic(-amount));
}

RUNTIME_REGISTER() {
  using S = GrainChromaFuckingNightmare;
  runtime::ClassBuilder<S>("tempra.objects.shader.GrainChromaFuckingNightmare",
                           "tempra.objects.shader.Effect")
      .constructor<double, double, bool>({0.0, 0.0, false})
      .field("shader", &S::shader)
      .method("update", &S::update)
      .method("setChrome", &S::setChrome);
}

}  // namespace tempra::objects::shader
