/*
 * Fills a byte object with the atlas's frame list, taken from one string that is built on the
 * first request and shared from then on.
 */
#include "flixel/system/VirtualInputData.h"

#include "runtime/Bind.h"

namespace flixel::system {

const std::string& VirtualInputData::text() {
  // Laid out to fit GraphicVirtualInput's 399 x 183 picture.
  static const std::string list =
      "base = 0 0 84 84\n"
      "thumb = 0 85 52 52\n"
      "a = 0 138 132 45\n"
      "b = 135 0 132 45\n"
      "c = 267 0 132 45\n"
      "down = 135 46 132 45\n"
      "left = 267 46 132 45\n"
      "right = 135 92 132 45\n"
      "up = 267 92 132 45\n"
      "x = 135 138 132 45\n"
      "y = 267 138 132 45\n";
  return list;
}

// The characters are copied, so changing one instance's bytes leaves the shared text alone.
void VirtualInputData::construct(int) { data.assign(text().begin(), text().end()); }

}  // namespace flixel::system
