/*
 * Keeps a start and an end range as four pooled points and fills each coordinate that a caller
 * leaves out from one already written. The points must be taken from the pool before set runs,
 * since set writes through them and does not create any. Comparing and printing also read all four
 * points unchecked, so they may not be used once destroy has handed the points back. Scripts get
 * the same operations, with a missing or null argument counting as omitted.
 */
#include "flixel/util/helpers/FlxPointRangeBounds.h"

#include "flixel/util/FlxDestroyUtil.h"
#include "runtime/Bind.h"

namespace flixel::util::helpers {

using flixel::math::FlxPoint;
using runtime::Dynamic;

namespace {

runtime::Ref<FlxBounds<FlxPoint>> pooledBounds() {
  auto bounds = runtime::make<FlxBounds<FlxPoint>>(FlxPoint::get());
  // Given one value, the holder makes max the same point as min. Without a second point here,
  // writing the maximum would move the minimum too.
  bounds->max = FlxPoint::get();
  return bounds;
}

// Only a missing or null argument counts as omitted; an explicit 0 is a value and stops the
// default.
std::optional<double> optArg(runtime::Args args, size_t i) {
  if (i >= args.size() || args[i].isNull()) return std::nullopt;
  return args[i].asFloat();
}

}  // namespace

void FlxPointRangeBounds::construct(double startMinX, Opt startMinY, Opt startMaxX, Opt startMaxY, Opt endMinX,
                                    Opt endMinY, Opt endMaxX, Opt endMaxY) {
  start = pooledBounds();
  end = pooledBounds();
  set(startMinX, startMinY, startMaxX, startMaxY, endMinX, endMinY, endMaxX, endMaxY);
}

FlxPointRangeBounds* FlxPointRangeBounds::set(double startMinX, Opt startMinY, Opt startMaxX, Opt startMaxY,
                                              Opt endMinX, Opt endMinY, Opt endMaxX, Opt endMaxY) {
  start->min->set_x(startMinX);
  // The order matters, as each default reads a coordinate written above it. set(3) makes all eight
  // coordinates 3. set(1, 2, 5, 6, 10) gives a start of (1, 2) to (5, 6), then an end minimum of
  // (10, 2); the end maximum is (10, 6), because x follows the given end minimum and y falls back
  // to the start maximum.
  start->min->set_y(startMinY.value_or(start->min->x));
  start->max->set_x(startMaxX.value_or(start->min->x));
  start->max->set_y(startMaxY.value_or(start->min->y));
  end->min->set_x(endMinX.value_or(start->min->x));
  end->min->set_y(endMinY.value_or(start->min->y));
  end->max->set_x(endMaxX.value_or(endMinX ? end->min->x : start->max->x));
  end->max->set_y(endMaxY.value_or(endMinY ? end->min->y : start->max->y));
  return this;
}

bool FlxPointRangeBounds::equals(const FlxPointRangeBounds& other) const {
  return start->min->equals(other.start->min) && start->max->equals(other.start->max) &&
         end->min->equals(other.end->min) && end->max->equals(other.end->max);
}

std::string FlxPointRangeBounds::toString() const {
  return FlxStringUtil::getDebugString({
      LabelValuePair::weak("start.min.x", start->min->x), LabelValuePair::weak("start.min.y", start->min->y),
      LabelValuePair::weak("start.max.x", start->max->x), LabelValuePair::weak("start.max.y", start->max->y),
      LabelValuePair::weak("end.min.x", end->min->x),     LabelValuePair::weak("end.min.y", end->min->y),
      LabelValuePair::weak("end.max.x", end->max->x),     LabelValuePair::weak("end.max.y", end->max->y),
  });
}

void FlxPointRangeBounds::destroy() {
  for (FlxBounds<FlxPoint>* bounds : {start.get(), end.get()}) {
    if (!bounds) continue;
    FlxDestroyUtil::put(bounds->min.ref());
    FlxDestroyUtil::put(bounds->max.ref());
    // The pool may give these points to another user, so the handles are cleared to keep this
    // object from reaching them.
    bounds->min = nullptr;
    bounds->max = nullptr;
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxPointRangeBounds> builder("flixel.util.helpers.FlxPointRangeBounds");
  builder.info()->setConstructor([](runtime::Args a) -> runtime::Ref<runtime::Object> {
    auto b = runtime::Ref<FlxPointRangeBounds>(new FlxPointRangeBounds());
    // The first coordinate has no default to follow, so a missing one becomes 0; the other seven
    // stay omitted and then resolve to 0 as well when nothing is passed.
    b->construct(optArg(a, 0).value_or(0), optArg(a, 1), optArg(a, 2), optArg(a, 3), optArg(a, 4), optArg(a, 5),
                 optArg(a, 6), optArg(a, 7));
    return b;
  });
  builder
      .rawMethod("set", 8,
                 [](FlxPointRangeBounds* b, runtime::Args a) {
                   b->set(optArg(a, 0).value_or(0), optArg(a, 1), optArg(a, 2), optArg(a, 3), optArg(a, 4),
                          optArg(a, 5), optArg(a, 6), optArg(a, 7));
                   return Dynamic(b);
                 })
      .rawMethod("equals", 1,
                 [](FlxPointRangeBounds* b, runtime::Args a) {
                   auto* other = a.empty() ? nullptr : a[0].as<FlxPointRangeBounds>();
                   return Dynamic(other != nullptr && b->equals(*other));
                 })
      .field("active", &FlxPointRangeBounds::active)
      .method("toString", &FlxPointRangeBounds::toString)
      .method("destroy", &FlxPointRangeBounds::destroy);
}

}  // namespace flixel::util::helpers
