#pragma once
// What kind of collection a set of frames is. `USER` carries a text that is
// part of the value, so two user types with different texts differ.

#include <string>

namespace flixel::graphics::frames {

struct FlxFrameCollectionType {
  enum Kind { IMAGE, TILES, ATLAS, FONT, USER, FILTER };

  Kind kind = IMAGE;
  std::string user;

  static FlxFrameCollectionType of(Kind kind, std::string user = {}) { return {kind, std::move(user)}; }
  // The registry key on a graphic: the constructor name, and the text of USER.
  std::string key() const;
  friend bool operator==(const FlxFrameCollectionType&, const FlxFrameCollectionType&) = default;
};

}  // namespace flixel::graphics::frames
