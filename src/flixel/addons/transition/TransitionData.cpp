/*
 * Fills a transition description, putting defaults where the caller gave null, and exposes it to
 * the runtime by name. C++ callers reach construct directly, while the registered constructor
 * first converts its dynamic arguments. The camera mode has accessors of its own, so that each
 * value written from the runtime passes through cameraModeOf.
 */
#include "flixel/addons/transition/TransitionData.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "runtime/Bind.h"
#include "runtime/Enum.h"
#include "runtime/NullOnWrongClass.h"

namespace flixel::addons::transition {

void TransitionData::construct(std::optional<std::string> type, std::optional<uint32_t> color,
                               std::optional<double> duration, math::FlxPoint direction, runtime::Dynamic tileData,
                               runtime::Ref<math::FlxRect> region, std::optional<TransitionCameraMode> cameraMode) {
  // Only a null type becomes "fade". An unknown name is kept as it is and refused later, when
  // Transition looks for its effect.
  this->type = type ? std::move(type) : std::optional<std::string>("fade");
  this->tileData = std::move(tileData);
  this->duration = duration.value_or(1.0);
  this->color = color.value_or(0xFFFFFFFF);
  if (direction) {
    // A direction of (3, -0.5) becomes (1, -0.5): fractions survive, larger values are cut to the
    // limit.
    direction->set_x(std::clamp(direction->x, -1.0, 1.0));
    direction->set_y(std::clamp(direction->y, -1.0, 1.0));
  } else {
    direction = math::FlxPoint::get(0, 0);
    // The description keeps this point, so it is marked as being outside the pool.
    direction->_inPool = false;
  }
  this->direction = direction;
  // The onComplete entry exists from the start with a null value; TransitionFade puts its own
  // completion there.
  tweenOptions = runtime::makeAnon({{runtime::Symbol("onComplete"), runtime::Dynamic()}});
  // The game size is read now, so a default region does not follow a later change of size.
  this->region = region ? region : runtime::make<math::FlxRect>(0, 0, FlxG::width, FlxG::height);
  this->cameraMode = cameraMode.value_or(TransitionCameraMode::TOP);
}

void TransitionData::destroy() {
  tileData = runtime::Dynamic();
  tweenOptions = nullptr;
  region = nullptr;
  direction = nullptr;
}

// The enumeration itself is checked before the index is used; otherwise index 1 of an unrelated
// enumeration would read as NEW.
std::optional<TransitionCameraMode> TransitionData::cameraModeOf(const runtime::Dynamic& value) {
  runtime::EnumValue* e = value.asEnum();
  if (!e || e->enumInfo() != runtime::EnumBinding<TransitionCameraMode>::info) return std::nullopt;
  return static_cast<TransitionCameraMode>(e->index());
}

namespace {

runtime::Dynamic getCameraMode(TransitionData* d) { return runtime::toDynamic(d->cameraMode); }
// A value of another kind stores null rather than failing, and TransitionEffect then treats null
// as TOP.
void setCameraMode(TransitionData* d, const runtime::Dynamic& v) { d->cameraMode = TransitionData::cameraModeOf(v); }

}  // namespace

RUNTIME_REGISTER() {
  using D = TransitionData;
  runtime::ClassBuilder<D> builder("flixel.addons.transition.TransitionData");
  builder.info()->setConstructor([](runtime::Args args) -> runtime::Ref<runtime::Object> {
    // Missing trailing arguments read as null, so a short call gets the same defaults as explicit
    // nulls.
    auto arg = [&](size_t i) { return i < args.size() ? args[i] : runtime::Dynamic(); };
    auto data = runtime::Ref<D>(new D());
    const runtime::Dynamic type = arg(0), color = arg(1), duration = arg(2);
    data->construct(runtime::fromDynamic<std::optional<std::string>>(type),
                    runtime::fromDynamic<std::optional<uint32_t>>(color),
                    runtime::fromDynamic<std::optional<double>>(duration),
                    runtime::fromDynamic<math::FlxPoint>(arg(3)), arg(4),
                    runtime::fromDynamic<runtime::Ref<math::FlxRect>>(arg(5)), D::cameraModeOf(arg(6)));
    return data;
  });
  // Makes a record without running construct: type, direction, region and tween options stay null,
  // and the other fields keep their initial values.
  builder.info()->setEmptyFactory([]() -> runtime::Ref<runtime::Object> { return runtime::Ref<D>(new D()); });
  builder.field("type", &D::type)
      .field("tileData", &D::tileData)
      .field("color", &D::color)
      .field("duration", &D::duration)
      .field("direction", &D::direction)
      .field("tweenOptions", &D::tweenOptions)
      .field("region", &D::region)
      .method("destroy", &D::destroy);
  runtime::storeNullOnWrongClass<D>(builder.info(), "region", &D::region);
  runtime::FieldInfo& mode = builder.info()->ownField(runtime::Symbol("cameraMode"));
  mode.get = [](runtime::Object* o) { return getCameraMode(static_cast<D*>(o)); };
  mode.set = [](runtime::Object* o, const runtime::Dynamic& v) { setCameraMode(static_cast<D*>(o), v); };
}

}  // namespace flixel::addons::transition
