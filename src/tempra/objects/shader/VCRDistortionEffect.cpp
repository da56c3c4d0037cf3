/*
 * Sets up a VCRDistortionShader and passes time, switches and glitch strength on to its
 * parameters. The parameters hold the only copy of this state, so nothing here can be read back
 * except through `shader`. `update` has to run each frame for the distortion, the moving vignette
 * and the noise to change.
 */
#include "tempra/objects/shader/VCRDistortionEffect.h"

#include "platform/app/Stage.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "tempra/objects/shader/ShaderValues.h"

namespace tempra::objects::shader {

using runtime::Dynamic;

// With the default `glitchFactor` of 0 the distortion switch is on but shifts nothing, as both of
// its shifts are multiplied by the factor.
void VCRDistortionEffect::construct(double glitchFactor, bool distortion, bool perspectiveOn,
                                    bool vignetteMoving) {
  shader = runtime::make<VCRDistortionShader>();
  writeSingle(shader->iTime.get(), Dynamic(0.0));
  writeSingle(shader->vignetteOn.get(), Dynamic(true));
  writeSingle(shader->perspectiveOn.get(), Dynamic(perspectiveOn));
  writeSingle(shader->distortionOn.get(), Dynamic(distortion));
  writeSingle(shader->scanlinesOn.get(), Dynamic(true));
  writeSingle(shader->vignetteMoving.get(), Dynamic(vignetteMoving));
  writeSingle(shader->glitchModifier.get(), Dynamic(glitchFactor));
  writeStageSize();
}

void VCRDistortionEffect::writeStageSize() {
  // Tested here because the value is assigned directly, without the null check that `writeSingle`
  // and `writeElement` make.
  if (!shader->iResolution) return;
  const platform::app::Stage& stage = platform::app::Stage::current();
  shader->iResolution->value =
      runtime::makeArray({Dynamic(double(stage.stageWidth())), Dynamic(double(stage.stageHeight()))});
}

// Time builds up in the uniform itself, and the stage size is fetched again on each call, so a
// resized window is followed.
void VCRDistortionEffect::update(double elapsed) {
  writeElement(shader->iTime.get(), 0, Dynamic(readElement(shader->iTime.get(), 0) + elapsed));
  writeStageSize();
}

// This setter and those below change element 0 of the existing list, or make the list if there is
// none.
void VCRDistortionEffect::setVignette(bool state) {
  writeElement(shader->vignetteOn.get(), 0, Dynamic(state));
}

void VCRDistortionEffect::setPerspective(bool state) {
  writeElement(shader->perspectiveOn.get(), 0, Dynamic(state));
}

void VCRDistortionEffect::setDistortion(bool state) {
  writeElement(shader->distortionOn.get(), 0, Dynamic(state));
}

void VCRDistortionEffect::setScanlines(bool state) {
  writeElement(shader->scanlinesOn.get(), 0, Dynamic(state));
}

// Turning this off also weakens the vignette: its factor drops from about 3 to 1, which leaves a
// corner at 0.56 of its brightness instead of about 0.06.
void VCRDistortionEffect::setVignetteMoving(bool state) {
  writeElement(shader->vignetteMoving.get(), 0, Dynamic(state));
}

// Scales the sideways jolt and the vertical roll together, and is not clamped.
void VCRDistortionEffect::setGlitchModifier(double modifier) {
  writeElement(shader->glitchModifier.get(), 0, Dynamic(modifier));
}

RUNTIME_REGISTER() {
  using S = VCRDistortionEffect;
  runtime::ClassBuilder<S>("tempra.objects.shader.VCRDistortionEffect", "tempra.objects.shader.Effect")
      .constructor<double, bool, bool, bool>({0.0, true, true, true})
      .field("shader", &S::shader)
      .method("update", &S::update)
      .method("setVignette", &S::setVignette)
      .method("setPerspective", &S::setPerspective)
      .method("setDistortion", &S::setDistortion)
      .method("setScanlines", &S::setScanlines)
      .method("setVignetteMoving", &S::setVignetteMoving)
      .method("setGlitchModifier", &S::setGlitchModifier);
}

}  // namespace tempra::objects::shader
