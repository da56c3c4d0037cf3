/*
 * Builds two pairs of parallel lists that let a shader class or an effect class be found by name.
 * In each pair the name and its class share an index, and the filling appends to both together.
 * The lists are static and reachable from scripts, which can also replace the name lists through
 * setters that convert the value to strings.
 */
#include "tempra/objects/shader/AllShaders.h"

#include <string>
#include <utility>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Convert.h"
#include "runtime/Registry.h"
#include "runtime/StaticsBuilder.h"
#include "tempra/objects/shader/BloomEffect.h"
#include "tempra/objects/shader/BuildingEffect.h"
#include "tempra/objects/shader/ChromaticAberrationEffect.h"
#include "tempra/objects/shader/DistortBGEffect.h"
#include "tempra/objects/shader/EndlessEffect.h"
#include "tempra/objects/shader/FlipShader.h"
#include "tempra/objects/shader/FuckingTriangleEffect.h"
#include "tempra/objects/shader/GlitchEffect.h"
#include "tempra/objects/shader/GrainChromaFuckingNightmare.h"
#include "tempra/objects/shader/GrainEffect.h"
#include "tempra/objects/shader/GreyscaleEffect.h"
#include "tempra/objects/shader/InvertColorsEffect.h"
#include "tempra/objects/shader/PulseEffect.h"
#include "tempra/objects/shader/ScanlineEffect.h"
#include "tempra/objects/shader/ThreeDEffect.h"
#include "tempra/objects/shader/TiltshiftEffect.h"
#include "tempra/objects/shader/VCRDistortionEffect.h"

namespace tempra::objects::shader {

using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;

// Null until `init` has run. Index i of a name list belongs to index i of the class list declared
// after it.
Ref<Array> AllShaders::shaderNames;
Ref<Array> AllShaders::nameToShader;
Ref<Array> AllShaders::effectNames;
Ref<Array> AllShaders::nameToEffect;

namespace {

// Reads the class slot at the moment of the call, so the class must have been registered by then.
template <class T>
std::pair<const char*, Dynamic> entry(const char* name) {
  return {name, Dynamic(static_cast<const runtime::ClassInfo*>(T::staticClassSlot()))};
}

// Makes new arrays instead of emptying the old ones, so a reference taken earlier keeps its old
// contents. Pushing name and class in the same pass is what keeps the indices aligned.
void fill(Ref<Array>& names, Ref<Array>& classes,
          const std::vector<std::pair<const char*, Dynamic>>& entries) {
  names = runtime::makeArray();
  classes = runtime::makeArray();
  for (const auto& [name, cls] : entries) {
    names->push(Dynamic(std::string(name)));
    classes->push(cls);
  }
}

// Null is kept as null. Other values pass through a vector of strings, so the stored list holds
// only strings.
Ref<Array> stringList(const Dynamic& value) {
  if (value.isNull()) return nullptr;
  return Ref<Array>(runtime::toDynamic(runtime::fromDynamic<std::vector<std::string>>(value)).asArray());
}

}  // namespace

// Replaces the names alone; `nameToShader` keeps its order, so a new list must match it index by
// index.
Ref<Array> AllShaders::set_shaderNames(const Dynamic& value) { return shaderNames = stringList(value); }

Ref<Array> AllShaders::set_effectNames(const Dynamic& value) { return effectNames = stringList(value); }

void AllShaders::init() {
  fill(shaderNames, nameToShader,
       {entry<BuildingShader>("Building"), entry<ChromaticAberrationShader>("ChromaticAberration"),
        entry<EndlessShader>("Endless"), entry<FlipShader>("Flip"), entry<ScanlineShader>("Scanline"),
        entry<Tiltshift>("Tiltshift"), entry<GreyscaleShader>("Greyscale"), entry<Grain>("Grain"),
        entry<VCRDistortionShader>("VCRDistortion"), entry<ThreeDShader>("ThreeD"),
        entry<FuckingTriangle>("FuckingTriangle"), entry<BloomShader>("Bloom"), entry<GlitchShader>("Glitch"),
        entry<InvertShader>("Invert"), entry<DistortBGShader>("DistortBG"), entry<PulseShader>("Pulse"),
        entry<GrainChromaFuckingNightmareShader>("GrainChromaFuckingNightmare")});
  // An index from the shader lists does not carry over to these. `Flip` appears only among the
  // shaders, so `Scanline` is at 4 there and at 3 here. Some keys differ as well, so look a name
  // up in the list of its own pair.
  fill(effectNames, nameToEffect,
       {entry<BuildingEffect>("Building"), entry<ChromaticAberrationEffect>("ChromaticAberration"),
        entry<EndlessEffect>("Endless"), entry<ScanlineEffect>("Scanline"),
        entry<TiltshiftEffect>("Titlshift"), entry<GreyscaleEffect>("Greyscale"), entry<GrainEffect>("Grain"),
        entry<VCRDistortionEffect>("VCRDistortion"), entry<ThreeDEffect>("ThreeD"),
        entry<FuckingTriangleEffect>("FuckingTriangle"), entry<BloomEffect>("Bloom"),
        entry<GlitchEffect>("Glitch"), entry<DistortBGEffect>("DistortBG"), entry<PulseEffect>("Pulse"),
        entry<InvertColorsEffect>("InvertColors"),
        entry<GrainChromaFuckingNightmare>("GrainChromaFuckingNightmare")});
}

// The lists hold the classes themselves, which exist once every class has
// registered: the filling is queued behind the registrations.
RUNTIME_REGISTER() {
  // The class lists are bound as plain fields, so assigning one from a script stores it without
  // the string conversion that the name lists get.
  runtime::StaticsBuilder("tempra.objects.shader.AllShaders")
      .staticProperty("shaderNames", &AllShaders::get_shaderNames, &AllShaders::set_shaderNames)
      .staticField("nameToShader", &AllShaders::nameToShader)
      .staticProperty("effectNames", &AllShaders::get_effectNames, &AllShaders::set_effectNames)
      .staticField("nameToEffect", &AllShaders::nameToEffect);
  // Passes the function without calling it; the class slots are read when the queue reaches it.
  runtime::Registry::add(&AllShaders::init);
}

}  // namespace tempra::objects::shader
