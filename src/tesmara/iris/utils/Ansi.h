#pragma once
// Terminal colours for the script log: escape-sequence builders, whether the
// terminal shows colours (decided once from the environment), and removal of
// colour sequences where it does not. Scripts reach the text builders as
// static extensions on String values through `using`.

#include <cstdint>
#include <string>

#include "runtime/Dynamic.h"

namespace tesmara::iris::utils {

using runtime::Dynamic;
using runtime::Ref;

class Ansi {
 public:
  // The control-sequence introducer: ESC and "[".
  static const std::string ESC;

  static std::string reset(const std::string& text);
  static std::string attr(const std::string& text, int32_t code);
  static std::string bg(const std::string& text, int32_t colour);
  static std::string clearScreen();
  static std::string clearLine();
  // A 256-colour foreground.
  static std::string fg(const std::string& text, int32_t colour);

  // Null until the first `stripColor` that needs it detects support; a Bool
  // afterwards. Writing null makes the next `stripColor` detect again.
  static Dynamic colorSupported;
  // Reads "TERM", "TERM_PROGRAM", "COLORTERM", "ANSICON", "ConEmuANSI" and
  // "WT_SESSION".
  static bool detectColorSupport();
  // `text` unchanged when colours are supported, else without any colour
  // sequence.
  static std::string stripColor(const std::string& text);
};

}  // namespace tesmara::iris::utils
