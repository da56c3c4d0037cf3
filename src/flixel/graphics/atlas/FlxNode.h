#pragma once
// One rectangle of a runtime atlas's space tree: a leaf is free space or a
// placed image, an inner node is cut into a first and an optional second
// child that lie inside it and do not overlap.

#include <optional>
#include <string>

#include "flixel/math/FlxPoint.h"
#include "runtime/Object.h"

namespace flixel::math {
class FlxRect;
}
namespace flixel::graphics::frames {
class FlxImageFrame;
class FlxTileFrames;
}  // namespace flixel::graphics::frames

namespace flixel::graphics::atlas {

class FlxAtlas;

class FlxNode : public runtime::Object {
  RUNTIME_OBJECT(FlxNode)
 public:
  FlxNode();
  ~FlxNode() override;
  // A null key becomes the empty string.
  void construct(runtime::Ref<math::FlxRect> rect, FlxAtlas* atlas, bool filled = false,
                 std::optional<std::string> key = std::string(), bool rotated = false);

  runtime::Ref<FlxNode> left;
  runtime::Ref<FlxNode> right;
  runtime::Ref<math::FlxRect> rect;
  std::string key;
  bool filled = false;
  // The owner is not kept alive by its own tree.
  runtime::WeakRef<FlxAtlas> atlas;
  bool rotated = false;

  int get_x() const;
  int get_y() const;
  int get_width() const;
  int set_width(int value);
  int get_height() const;
  int set_height(int value);
  bool get_isEmpty() const { return !filled && !left && !right; }
  runtime::Ref<FlxAtlas> get_atlas() const { return atlas.lock(); }

  bool canPlace(double width, double height) const;
  // The node's image cut into tiles; null when the atlas holds no frame for it.
  runtime::Ref<frames::FlxTileFrames> getTileFrames(math::FlxPoint tileSize, math::FlxPoint tileSpacing = {},
                                                    math::FlxPoint border = {});
  runtime::Ref<frames::FlxImageFrame> getImageFrame();
  void destroy();
};

}  // namespace flixel::graphics::atlas
