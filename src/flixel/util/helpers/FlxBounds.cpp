/*
 * Publishes the three value holders to scripts, each as one instantiation over dynamic values with
 * a constructor, its fields and its set, equals and toString methods. Script arguments arrive as a
 * span that may be shorter than the parameter list, so constructors and raw methods read them
 * through one helper that fills gaps with null. The holders then treat that null as an omitted
 * value and apply their own defaults.
 */
#include "flixel/util/helpers/FlxBounds.h"

#include "flixel/util/helpers/FlxRange.h"
#include "flixel/util/helpers/FlxRangeBounds.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"

// Scripts see the holders over dynamic values.
namespace flixel::util::helpers {
namespace {

using runtime::Args;
using runtime::Dynamic;

// Stands in null for an argument that was not passed. A script's set(5) on bounds therefore
// reaches the holder as (5, null) and gives min 5 and max 5.
Dynamic arg(Args a, size_t i) { return i < a.size() ? a[i] : Dynamic(); }

}  // namespace

RUNTIME_REGISTER() {
  using Bounds = FlxBounds<Dynamic>;
  using Range = FlxRange<Dynamic>;
  using RangeBounds = FlxRangeBounds<Dynamic>;

  runtime::ClassBuilder<Bounds> bounds("flixel.util.helpers.FlxBounds");
  bounds.info()->setConstructor([](Args a) -> runtime::Ref<runtime::Object> {
    return runtime::make<Bounds>(arg(a, 0), arg(a, 1));
  });
  bounds.field("min", &Bounds::min)
      .field("max", &Bounds::max)
      .field("active", &Bounds::active)
      .rawMethod("set", 2, [](Bounds* b, Args a) { return Dynamic(b->set(arg(a, 0), arg(a, 1))); })
      .rawMethod("equals", 1,
                 [](Bounds* b, Args a) {
                   // A null or foreign argument leaves other null, so the comparison answers false
                   // and nothing is dereferenced.
                   auto* other = arg(a, 0).as<Bounds>();
                   return Dynamic(other && b->equals(*other));
                 })
      .method("toString", &Bounds::toString);

  runtime::ClassBuilder<Range> range("flixel.util.helpers.FlxRange");
  range.info()->setConstructor([](Args a) -> runtime::Ref<runtime::Object> {
    return runtime::make<Range>(arg(a, 0), arg(a, 1));
  });
  range.field("start", &Range::start)
      .field("end", &Range::end)
      .field("active", &Range::active)
      .rawMethod("set", 2, [](Range* r, Args a) { return Dynamic(r->set(arg(a, 0), arg(a, 1))); })
      .rawMethod("equals", 1,
                 [](Range* r, Args a) {
                   auto* other = arg(a, 0).as<Range>();
                   return Dynamic(other && r->equals(*other));
                 })
      .method("toString", &Range::toString);

  runtime::ClassBuilder<RangeBounds> rangeBounds("flixel.util.helpers.FlxRangeBounds");
  rangeBounds.info()->setConstructor([](Args a) -> runtime::Ref<runtime::Object> {
    // The constructor and set fill a missing end maximum differently: from (1, 2, 5) the
    // constructor makes an end of 5 to 2, while set makes 5 to 5. One cannot stand in for the
    // other.
    return runtime::make<RangeBounds>(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3));
  });
  rangeBounds.field("start", &RangeBounds::start)
      .field("end", &RangeBounds::end)
      .field("active", &RangeBounds::active)
      .rawMethod("set", 4,
                 [](RangeBounds* r, Args a) { return Dynamic(r->set(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3))); })
      .rawMethod("equals", 1,
                 [](RangeBounds* r, Args a) {
                   auto* other = arg(a, 0).as<RangeBounds>();
                   return Dynamic(other && r->equals(*other));
                 })
      .method("toString", &RangeBounds::toString);
}

}  // namespace flixel::util::helpers
