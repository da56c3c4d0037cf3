#pragma once
// Keeps the game's aspect ratio: fits inside the window with bars, or with
// `fillScreen` covers it and overhangs.

#include "flixel/system/scaleModes/BaseScaleMode.h"

namespace flixel::system::scaleModes {

class RatioScaleMode : public BaseScaleMode {
  RUNTIME_OBJECT(RatioScaleMode)
 public:
  void construct(bool fillScreen = false);
  void updateGameSize(int32_t width, int32_t height) override;

  bool fillScreen = false;
};

}  // namespace flixel::system::scaleModes
