// Any bytes as a friend's offsets text: reading never throws, gives one
// pair per line of the trimmed text, and a line made of two plain numbers
// reads as those numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/Registry.h"
#include "tempra/states/editors/OurLittleFriend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::pair<double, double>> read;
  try {
    read = tempra::states::editors::OurLittleFriend::readOffsets(text);
  } catch (...) {
    std::abort();
  }
  if (read.empty()) std::abort();
  size_t feeds = 0;
  for (char c : text) feeds += c == '\n';
  if (read.size() > feeds + 1) std::abort();
  // Two numbers alone, as a line the drawing tool writes.
  const auto again = tempra::states::editors::OurLittleFriend::readOffsets(text + "\n-12.5, 4");
  if (again.empty() || again.back().first != -12.5 || again.back().second != 4) std::abort();
  return 0;
}
