// Any text as a runtime shader's two sources (split at the first NUL byte),
// without a GPU: the markers are replaced everywhere, and the scan gives
// parameters and inputs that the data record holds under their names, none
// of them reserved.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "flixel/addons/display/FlxRuntimeShader.h"
#include "platform/display/ShaderDeclarations.h"
#include "runtime/Registry.h"

namespace {

bool hasMarker(const std::optional<std::string>& text) {
  return text && (text->find("#pragma header") != std::string::npos || text->find("#pragma body") != std::string::npos);
}

void requireRecorded(flixel::addons::display::FlxRuntimeShader& shader, const std::string& name) {
  if (name.empty() || name.rfind("gl_", 0) == 0) std::abort();
  if (shader._data->get(runtime::Symbol(name)).isNull()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    return true;
  }();
  (void)ready;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\0');
  const std::string fragment = input.substr(0, split);
  const std::string vertex = split == std::string::npos ? std::string() : input.substr(split + 1);
  auto shader = runtime::make<flixel::addons::display::FlxRuntimeShader>(fragment, vertex);
  if (hasMarker(shader->glFragmentSource) || hasMarker(shader->glVertexSource)) std::abort();
  if (shader->_glSourceDirty) std::abort();
  for (const auto* list : {&shader->_paramBool, &shader->_paramInt, &shader->_paramFloat})
    for (const auto& p : *list) {
      requireRecorded(*shader, p->name);
      if (p->_isBool + p->_isInt + p->_isFloat != 1) std::abort();
      if (p->_isFloat && p->_uniformMatrix.size() != size_t(p->_arrayLength * p->_arrayLength)) std::abort();
    }
  for (const auto& input : shader->_inputBitmapData) requireRecorded(*shader, input->name);
  for (const char* keyword : {"uniform", "attribute"})
    for (const auto& d : platform::display::scanShaderDeclarations(input, keyword))
      if (d.type.empty() || d.name.empty() || input.find(d.name) == std::string::npos) std::abort();
  return 0;
}
