/*
 * Holds what the effects share: the handling of their work bitmaps, and the runtime registration
 * of the effect interface, whose invokers turn dynamic arguments into virtual calls.
 */
#include "flixel/addons/effects/chainable/IFlxEffect.h"

#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::effects::chainable {

namespace {
// `Object` and `IFlxEffect` are separate bases of an effect, so only a dynamic cast gets from one
// to the other. The result is used unchecked: `o` must be a non-null effect.
IFlxEffect& effectOf(runtime::Object* o) { return *dynamic_cast<IFlxEffect*>(o); }
}  // namespace

// Both sides must fit, so a 100x50 bitmap is replaced when 80x60 is asked for. A kept bitmap may
// be larger than requested.
void prepareWorkBitmap(runtime::Ref<platform::display::BitmapData>& pixels, int width, int height) {
  if (pixels && pixels->width() >= width && pixels->height() >= height) {
    pixels->fillRect(pixels->rect(), 0);
    return;
  }
  if (pixels) pixels->dispose();
  pixels = runtime::make<platform::display::BitmapData>(width, height, true, 0);
}

RUNTIME_REGISTER() {
  runtime::ClassInfo* info = runtime::Registry::defineClass("flixel.addons.effects.chainable.IFlxEffect");
  runtime::MethodInfo& destroy = info->ownMethod(runtime::Symbol("destroy"));
  destroy.arity = 0;
  destroy.invoke = [](runtime::Object* o, runtime::Args) {
    effectOf(o).destroy();
    return runtime::Dynamic();
  };
  runtime::MethodInfo& update = info->ownMethod(runtime::Symbol("update"));
  update.arity = 1;
  update.invoke = [](runtime::Object* o, runtime::Args args) {
    // A call without an argument counts as no time passed.
    effectOf(o).update(args.size() > 0 ? args[0].asFloat() : 0.0);
    return runtime::Dynamic();
  };
  runtime::MethodInfo& apply = info->ownMethod(runtime::Symbol("apply"));
  apply.arity = 1;
  apply.invoke = [](runtime::Object* o, runtime::Args args) {
    runtime::Ref<platform::display::BitmapData> input =
        runtime::fromDynamic<runtime::Ref<platform::display::BitmapData>>(
            args.size() > 0 ? args[0] : runtime::Dynamic());
    return runtime::toDynamic(effectOf(o).apply(std::move(input)));
  };
}

}  // namespace flixel::addons::effects::chainable
