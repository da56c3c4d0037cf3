// Any text in one of the chart editor's colour fields: every piece between
// ", " gives one number, and the colour is opaque with each channel the
// matching number held to 0 .. 255 (0 where the text has fewer pieces).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tempra/states/editors/ChartingState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tempra::states::editors::ChartingState;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::vector<int32_t> numbers = ChartingState::colourNumbers(text);
  size_t pieces = 1;
  for (size_t at = text.find(", "); at != std::string::npos; at = text.find(", ", at + 2)) ++pieces;
  if (numbers.size() != pieces) std::abort();
  const uint32_t colour = ChartingState::colourOf(numbers);
  if ((colour >> 24) != 0xFF) std::abort();
  for (size_t i = 0; i < 3; ++i) {
    const uint32_t channel = (colour >> (16 - 8 * i)) & 0xFF;
    const int32_t wanted = i < numbers.size() ? std::clamp(numbers[i], 0, 255) : 0;
    if (channel != uint32_t(wanted)) std::abort();
  }
  return 0;
}
