#pragma once
// A week's title picture in a story-style menu: it glides to the slot its
// `targetY` names and, once flashing, alternates white and tinted about
// ten times a second whatever the frame rate it was made at.

#include <cstdint>
#include <string>

#include "flixel/FlxSprite.h"

namespace tempra::objects {

class MenuItem : public flixel::FlxSprite {
  RUNTIME_OBJECT(MenuItem)
 public:
  static constexpr uint32_t FLASH_COLOR = 0xFF33FFFF;

  void construct(double x, double y, const std::string& weekName = {});
  void startFlashing();
  void update(double elapsed) override;

  double targetY = 0;
  int32_t flashingInt = 0;
  bool isFlashing = false;
  int32_t fakeFramerate = 0;
};

}  // namespace tempra::objects
