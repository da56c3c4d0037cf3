#pragma once
// One of the two small dancers beside the chart editor's grid: a sprite
// from an atlas under "images/editors/friends/", posing and tinting by the
// column of the note playback passes, back to idle when the user moves the
// song by hand. A text file beside the atlas may nudge each pose.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flixel/FlxSprite.h"
#include "runtime/Array.h"
#include "runtime/Map.h"

namespace tempra::states::editors {

class OurLittleFriend : public flixel::FlxSprite {
  RUNTIME_OBJECT(OurLittleFriend)
 public:
  void construct(const std::string& name);

  // Reads "assets/shared/" + path + ".txt" into `offsets`; `path` defaults
  // to the one read last.
  void buildOffsets(const std::optional<std::string>& path = {});
  // Poses 0 to 3 are the columns, 4 is idle; past that the pose stops and
  // the tint is black.
  void sing(int32_t dir);

  // Line i of an offsets text is direction i's "x, y"; what is not a
  // number reads NaN. Any text is read without fault.
  static std::vector<std::pair<double, double>> readOffsets(const std::string& text);

  runtime::Ref<runtime::Array> _colors;
  runtime::Ref<runtime::Array> _dances;
  std::string _offsetPath;
  runtime::Ref<runtime::IntMap> offsets;
};

}  // namespace tempra::states::editors
