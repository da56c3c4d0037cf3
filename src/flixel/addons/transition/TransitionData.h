#pragma once
// What a screen transition looks like: its type ("none", "fade", "tiles"),
// colour, length, direction, tiles, tween options, covered region and the
// camera it draws on. A plain record, shared by every state that is given it.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/addons/transition/TransitionCameraMode.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/math/FlxRect.h"
#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Anon.h"
#include "runtime/Object.h"

namespace flixel::addons::transition {

class TransitionData : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(TransitionData)
 public:
  // A given direction is clamped to -1 … 1 in the caller's own point.
  void construct(std::optional<std::string> type = {}, std::optional<uint32_t> color = {},
                 std::optional<double> duration = {}, math::FlxPoint direction = nullptr,
                 runtime::Dynamic tileData = {}, runtime::Ref<math::FlxRect> region = nullptr,
                 std::optional<TransitionCameraMode> cameraMode = {});
  // Drops the four object fields; the rest stays.
  void destroy() override;

  // A value of this enumeration, else null.
  static std::optional<TransitionCameraMode> cameraModeOf(const runtime::Dynamic& value);

  std::optional<std::string> type;
  // Null, or a record of `asset`, `width`, `height` and an optional `frameRate`.
  runtime::Dynamic tileData;
  uint32_t color = 0xFFFFFFFF;
  double duration = 1.0;
  math::FlxPoint direction;
  runtime::Ref<runtime::Anon> tweenOptions;
  runtime::Ref<math::FlxRect> region;
  std::optional<TransitionCameraMode> cameraMode = TransitionCameraMode::TOP;
};

}  // namespace flixel::addons::transition
