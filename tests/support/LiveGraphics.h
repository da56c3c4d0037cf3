#pragma once
// How many graphics, frame collections and frames exist at one moment, to
// compare before and after something is made and dropped.

#include <ostream>

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"

namespace testsupport {

struct LiveGraphics {
  int graphics = 0;
  int collections = 0;
  int frames = 0;

  static LiveGraphics now() {
    return {flixel::graphics::FlxGraphic::liveCount(),
            flixel::graphics::frames::FlxFramesCollection::liveCount(),
            flixel::graphics::frames::FlxFrame::liveCount()};
  }
  bool operator==(const LiveGraphics&) const = default;
};

inline void PrintTo(const LiveGraphics& live, std::ostream* out) {
  *out << live.graphics << " graphics, " << live.collections << " collections, " << live.frames << " frames";
}

}  // namespace testsupport
