/*
 * Holds one shared bitmap for each debugger picture and exposes the bitmaps and their types by
 * name. Two pairings rest on position alone: type names go with the template number, and field
 * names go with the order in which the fields are visited. A single visitor walks the fields both
 * to make the bitmaps and to bind them, which keeps the two passes alike. Registration does the
 * types first, then the fields, and fills the fields last.
 */
#include "flixel/system/debug/Icon.h"

#include <utility>

#include "runtime/Bind.h"
#include "runtime/NullOnWrongClass.h"

namespace flixel::system::debug {

// Indexed by IconBitmap's Kind, both for registering the types and for toString(). Entry 15 must
// be "ArrowLeft" because ArrowLeft is IconBitmap<15>; inserting a name in the middle means
// renumbering the aliases after it.
const char* const Icon::kNames[Icon::kCount] = {
    "Flixel",    "Cross",       "Mover",      "Eraser",  "BitmapLog", "Transform",    "ScaleX",   "ScaleY",
    "ScaleXY",   "Rotate",      "DrawDebug",  "Log",     "Stats",     "Watch",        "Console",  "ArrowLeft",
    "ArrowRight", "Close",      "Interactive", "WindowHandle", "Minimize", "Maximize", "Open",     "Pause",
    "RecordOff", "RecordOn",    "Restart",    "Step",    "Stop"};

// These fields start out null and hold a picture only after init() has run.
runtime::Ref<Flixel> Icon::flixel;
runtime::Ref<Cross> Icon::cross;
runtime::Ref<Mover> Icon::mover;
runtime::Ref<Eraser> Icon::eraser;
runtime::Ref<BitmapLog> Icon::bitmapLog;
runtime::Ref<Transform> Icon::transform;
runtime::Ref<ScaleX> Icon::scaleX;
runtime::Ref<ScaleY> Icon::scaleY;
runtime::Ref<ScaleXY> Icon::scaleXY;
runtime::Ref<Rotate> Icon::rotate;
runtime::Ref<DrawDebug> Icon::drawDebug;
runtime::Ref<Log> Icon::log;
runtime::Ref<Stats> Icon::stats;
runtime::Ref<Watch> Icon::watch;
runtime::Ref<Console> Icon::console;
runtime::Ref<ArrowLeft> Icon::arrowLeft;
runtime::Ref<ArrowRight> Icon::arrowRight;
runtime::Ref<Close> Icon::close;
runtime::Ref<Interactive> Icon::interactive;
runtime::Ref<WindowHandle> Icon::windowHandle;
runtime::Ref<Minimize> Icon::minimize;
runtime::Ref<Maximize> Icon::maximize;
runtime::Ref<Open> Icon::open;
runtime::Ref<Pause> Icon::pause;
runtime::Ref<RecordOff> Icon::recordOff;
runtime::Ref<RecordOn> Icon::recordOn;
runtime::Ref<Restart> Icon::restart;
runtime::Ref<Step> Icon::step;
runtime::Ref<Stop> Icon::stop;

namespace {

constexpr int kSide = 11;

// Kind is deduced from the field's own type, so a field cannot be given another kind's picture
// here. Only a null field is filled, which is what makes repeated calls keep existing pictures.
template <int Kind>
void makeOnce(runtime::Ref<IconBitmap<Kind>>& field) {
  if (!field) field = runtime::make<IconBitmap<Kind>>(kSide, kSide);
}

// The fields in the order they are made.
template <class F>
void eachField(F&& f) {
  // The comma operator evaluates left to right, so the visiting order is fixed. It must match
  // kFields, since registration counts along with it.
  f(Icon::flixel), f(Icon::cross), f(Icon::mover), f(Icon::eraser), f(Icon::bitmapLog), f(Icon::transform);
  f(Icon::scaleX), f(Icon::scaleY), f(Icon::scaleXY), f(Icon::rotate), f(Icon::drawDebug), f(Icon::log);
  f(Icon::stats), f(Icon::watch), f(Icon::console), f(Icon::arrowLeft), f(Icon::arrowRight), f(Icon::close);
  f(Icon::interactive), f(Icon::windowHandle), f(Icon::minimize), f(Icon::maximize), f(Icon::open);
  f(Icon::pause), f(Icon::recordOff), f(Icon::recordOn), f(Icon::restart), f(Icon::step), f(Icon::stop);
}

template <int Kind>
void registerType() {
  using T = IconBitmap<Kind>;
  // By name the size defaults to 0 x 0, which construct() turns into a bitmap without pixels.
  runtime::ClassBuilder<T>(std::string("flixel.system.debug._Icon.") + Icon::kNames[Kind],
                           "openfl.display.BitmapData")
      .template constructor<int, int, bool, uint32_t>(
          {runtime::Dynamic(0), runtime::Dynamic(0), runtime::Dynamic(true), runtime::Dynamic(0xFFFFFFFFu)});
}

// Expands to one registerType call per number, from 0 to kCount - 1.
template <int... K>
void registerTypes(std::integer_sequence<int, K...>) {
  (registerType<K>(), ...);
}

// The field names, in the same order as the types.
const char* const kFields[Icon::kCount] = {
    "flixel",     "cross",       "mover",        "eraser",   "bitmapLog", "transform", "scaleX",   "scaleY",
    "scaleXY",    "rotate",      "drawDebug",    "log",      "stats",     "watch",     "console",  "arrowLeft",
    "arrowRight", "close",       "interactive",  "windowHandle", "minimize", "maximize", "open",   "pause",
    "recordOff",  "recordOn",    "restart",      "step",     "stop"};

}  // namespace

void Icon::init() {
  eachField([](auto& field) { makeOnce(field); });
}

RUNTIME_REGISTER() {
  registerTypes(std::make_integer_sequence<int, Icon::kCount>());
  runtime::ClassBuilder<Icon> icon("flixel.system.debug.Icon");
  icon.constructor<>();
  int index = 0;
  eachField([&](auto& field) {
    icon.staticField(kFields[index], &field);
    // The index advances only here, after both bindings of the field have used the same name.
    runtime::storeNullOnWrongClass(icon.info(), kFields[index++], &field);
  });
  // Fills the fields at registration, so no later call is needed before showing a picture.
  Icon::init();
}

}  // namespace flixel::system::debug
