#include "tempra/objects/shader/ShaderValues.h"

#include "platform/gl/ShaderSource.h"
#include "runtime/Array.h"

namespace tempra::objects::shader {

std::string withHeader(const char* own) { return platform::gl::ShaderSource::fragmentHeader() + "\n" + own; }

void buildShader(flixel::graphics::tile::FlxGraphicsShader& shader, const std::string& fragment,
                 const std::string* vertex) {
  if (!shader.glFragmentSource) shader.set_glFragmentSource(fragment);
  if (!shader.glVertexSource)
    shader.set_glVertexSource(vertex ? *vertex : flixel::graphics::tile::FlxGraphicsShader::defaultVertexSource());
  shader.FlxGraphicsShader::construct();
}

void writeSingle(platform::display::ShaderParameter* p, runtime::Dynamic value) {
  if (p) p->value = runtime::makeArray({std::move(value)});
}

void writeElement(platform::display::ShaderParameter* p, int index, runtime::Dynamic value) {
  if (!p) return;
  if (!p->value) p->value = runtime::makeArray();
  auto& items = p->value->items;
  if (index >= 0 && size_t(index) < items.size()) {
    // Written in place, uncounted: the picture reads its parameters afresh
    // each frame and keeps nothing worked out from them, while counting would
    // make every value the modifiers keep be read again after each note.
    if (!sameNumber(items[size_t(index)], value)) items[size_t(index)] = std::move(value);
    return;
  }
  p->value->set(index, std::move(value));
}

double readElement(const platform::display::ShaderParameter* p, int index) {
  if (!p || !p->value) return 0;
  const runtime::Dynamic v = p->value->get(index);
  return v.isNull() ? 0 : v.asFloat();
}

}  // namespace tempra::objects::shader
