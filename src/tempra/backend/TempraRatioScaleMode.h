#pragma once
// The game's scale mode: keeps the aspect ratio of a game size that can
// change at run time (the initial size until set), and gives the engine's
// logical size and every full-size camera that size.

#include <optional>

#include "flixel/system/scaleModes/RatioScaleMode.h"

namespace tempra::backend {

class TempraRatioScaleMode : public flixel::system::scaleModes::RatioScaleMode {
  RUNTIME_OBJECT(TempraRatioScaleMode)
 public:
  void construct(bool fillScreen = false);

  int32_t get_width() const;
  int32_t get_height() const;
  // Re-measure at once. A size of 0 or less is refused with a warning.
  std::optional<int32_t> set_width(std::optional<int32_t> value);
  std::optional<int32_t> set_height(std::optional<int32_t> value);
  void resetSize();
  void updateGameSize(int32_t windowWidth, int32_t windowHeight) override;

  std::optional<int32_t> width;
  std::optional<int32_t> height;

 private:
  bool refused(std::optional<int32_t> value, const char* what) const;
};

}  // namespace tempra::backend
