/*
 * Defines the direction names that the inline predicates in the header compare against, and
 * registers both with the runtime. Matching is exact and case-sensitive, and isReverse is the
 * plain negation of isForward, so an unknown name counts as reverse, just as "pingpong_reverse"
 * does.
 */
#include "flixel/graphics/frames/AseAtlasTagDirection.h"

#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::graphics::frames {

const std::string AseAtlasTagDirection::FORWARD = "forward";
const std::string AseAtlasTagDirection::REVERSE = "reverse";
const std::string AseAtlasTagDirection::PINGPONG = "pingpong";
const std::string AseAtlasTagDirection::PINGPONG_REVERSE = "pingpong_reverse";

RUNTIME_REGISTER() {
  using D = AseAtlasTagDirection;
  runtime::StaticsBuilder("flixel.graphics.frames.AseAtlasTagDirection")
      .staticField("FORWARD", &D::FORWARD)
      .staticField("REVERSE", &D::REVERSE)
      .staticField("PINGPONG", &D::PINGPONG)
      .staticField("PINGPONG_REVERSE", &D::PINGPONG_REVERSE)
      .staticMethod("isForward", &D::isForward)
      .staticMethod("isReverse", &D::isReverse)
      .staticMethod("isPingPong", &D::isPingPong);
}

}  // namespace flixel::graphics::frames
