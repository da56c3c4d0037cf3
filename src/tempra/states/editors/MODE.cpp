/*
 * Gives MODE its printable names and registers those names with the runtime.
 */
#include "tempra/states/editors/MODE.h"

#include "runtime/Bind.h"

namespace tempra::states::editors {

std::string modeToString(MODE mode) {
  switch (mode) {
    case MODE::STRUMS:
      return "STRUMS";
    case MODE::NOTES:
      return "NOTES";
    case MODE::SPLASHES:
      return "SPLASHES";
  }
  // Reached only by a value outside the enumeration, such as a cast integer.
  return "STRUMS";
}

RUNTIME_REGISTER() {
  runtime::defineEnum<MODE>("tempra.states.editors.MODE", {"STRUMS", "NOTES", "SPLASHES"});
}

}  // namespace tempra::states::editors
