/*
 * Registers the filter class with the runtime: its constructor takes one shader, which stays
 * readable as a field.
 */
#include "platform/display/ShaderFilter.h"

#include "runtime/Bind.h"

namespace platform::display {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ShaderFilter>("openfl.filters.ShaderFilter")
      .constructor<runtime::Ref<Shader>>()
      .field("shader", &ShaderFilter::shader);
}

}  // namespace platform::display
