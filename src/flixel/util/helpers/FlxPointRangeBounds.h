#pragma once
// A range of start points and a range of end points. Owns its four points,
// which come from the point pool and go back to it in `destroy`.

#include <optional>

#include "flixel/math/FlxPoint.h"
#include "flixel/util/IFlxDestroyable.h"
#include "flixel/util/helpers/FlxBounds.h"

namespace flixel::util::helpers {

class FlxPointRangeBounds : public runtime::Object, public IFlxDestroyable {
  RUNTIME_OBJECT(FlxPointRangeBounds)
 public:
  using Opt = std::optional<double>;

  void construct(double startMinX, Opt startMinY = {}, Opt startMaxX = {}, Opt startMaxY = {}, Opt endMinX = {},
                 Opt endMinY = {}, Opt endMaxX = {}, Opt endMaxY = {});
  // Each omitted coordinate follows the one it defaults to.
  FlxPointRangeBounds* set(double startMinX, Opt startMinY = {}, Opt startMaxX = {}, Opt startMaxY = {},
                           Opt endMinX = {}, Opt endMinY = {}, Opt endMaxX = {}, Opt endMaxY = {});
  // The four point pairs within the points' epsilon.
  bool equals(const FlxPointRangeBounds& other) const;
  std::string toString() const override;
  void destroy() override;

  runtime::Ref<FlxBounds<flixel::math::FlxPoint>> start;
  runtime::Ref<FlxBounds<flixel::math::FlxPoint>> end;
  bool active = true;
};

}  // namespace flixel::util::helpers
