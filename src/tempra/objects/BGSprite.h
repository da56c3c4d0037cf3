#pragma once
// A piece of scenery: a still picture that is drawn but never updated, or
// an atlas with one idle animation (the first of the names given) that its
// owner restarts on beats.

#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"

namespace tempra::objects {

class BGSprite : public flixel::FlxSprite {
  RUNTIME_OBJECT(BGSprite)
 public:
  // Each name of `animArray` is an animation whose atlas prefix is the name
  // itself, at 24 fps.
  void construct(const std::optional<std::string>& image, double x = 0, double y = 0, double scrollX = 1,
                 double scrollY = 1, const std::optional<std::vector<std::string>>& animArray = {},
                 bool loop = false);

  void dance(bool force = false);

  std::optional<std::string> idleAnim;
};

}  // namespace tempra::objects
