/*
 * Registers the `#if` entry with the runtime, constructed from one bool and exposing `r` as a
 * field.
 */
#include "tesmara/hscript/PreprocessStackValue.h"

#include "runtime/Bind.h"

namespace tesmara::hscript {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<PreprocessStackValue>("tesmara.hscript.PreprocessStackValue")
      .constructor<bool>()
      .field("r", &PreprocessStackValue::r);
}

}  // namespace tesmara::hscript
