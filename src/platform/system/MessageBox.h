#pragma once
// The native message box. It opens only over a real window; otherwise (no
// window yet, offscreen runs) the message goes to the log, so a headless run
// never waits for a click.

#include <string>

namespace platform::system {

class MessageBox {
 public:
  // Returns whether a box was shown; the message is logged either way.
  static bool alert(const std::string& message, const std::string& title);
};

}  // namespace platform::system
