#pragma once
// Text on the system clipboard. Without a display (offscreen runs) the text
// is kept inside the process, so copy and paste still work within the game.

#include <string>

namespace platform::system {

class Clipboard {
 public:
  static std::string text();
  static void setText(const std::string& text);
};

}  // namespace platform::system
