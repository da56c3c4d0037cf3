#pragma once
// One line of the gameplay state's on-screen script output: it counts its
// six seconds down, fades during the last one, then leaves its group.

#include <cstdint>
#include <string>

#include "flixel/text/FlxText.h"

namespace flixel::group {
class FlxTypedGroup;
}

namespace tempra::data::scripts {

class DebugLuaText : public flixel::text::FlxText {
  RUNTIME_OBJECT(DebugLuaText)
 public:
  void construct(const std::string& text = "", flixel::group::FlxTypedGroup* parentGroup = nullptr,
                 uint32_t color = 0xFFFFFFFF);
  void update(double elapsed) override;

  // The font of script texts: a mod's "fonts/vcr.ttf", else the base one.
  static std::string scriptFont();

  flixel::group::FlxTypedGroup* get_parentGroup() const { return parentGroup.get(); }
  flixel::group::FlxTypedGroup* set_parentGroup(flixel::group::FlxTypedGroup* group) {
    parentGroup = group;
    return group;
  }

  double disableTime = 6.0;
  // The group holds its lines; a line only knows where it lives.
  runtime::WeakRef<flixel::group::FlxTypedGroup> parentGroup;
};

}  // namespace tempra::data::scripts
