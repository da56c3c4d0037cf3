#pragma once
// The short names scripts know the game's shaders and effect wrappers by,
// in two pairs of parallel lists: the name at a position of `shaderNames`
// belongs to the class at the same position of `nameToShader`, likewise
// for the effects. Nothing in the program reads them; scripts read them,
// and may replace them.

#include "runtime/Array.h"
#include "runtime/Dynamic.h"

namespace tempra::objects::shader {

class AllShaders {
 public:
  static runtime::Ref<runtime::Array> shaderNames;
  static runtime::Ref<runtime::Array> nameToShader;
  static runtime::Ref<runtime::Array> effectNames;
  static runtime::Ref<runtime::Array> nameToEffect;

  // A names list written by a script is kept as a list of strings.
  static runtime::Ref<runtime::Array> get_shaderNames() { return shaderNames; }
  static runtime::Ref<runtime::Array> set_shaderNames(const runtime::Dynamic& value);
  static runtime::Ref<runtime::Array> get_effectNames() { return effectNames; }
  static runtime::Ref<runtime::Array> set_effectNames(const runtime::Dynamic& value);

  // Fills the four lists; run once at start-up, after every class is
  // registered.
  static void init();
};

}  // namespace tempra::objects::shader
