/*
 * Runs a state together with at most one open sub-state, which may itself hold another.
 * openSubState and closeSubState only record a request; tryUpdate consumes it and lets
 * resetSubState swap the sub-states, so the swap does not happen in the middle of the state's own
 * update. Closing comes before opening, and each side runs its callback before its signal. Update
 * and draw then pass down from parent to sub-state, and destroy tears down the signals and the
 * open sub-state before the container.
 */
#include "flixel/FlxState.h"

#include "flixel/FlxG.h"
#include "flixel/FlxSubState.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel {

using runtime::Ref;

FlxState::FlxState() = default;
FlxState::~FlxState() = default;

void FlxState::construct() { FlxTypedContainer::construct(0); }

void FlxState::openSubState(FlxSubState* requested) {
  // A null request still sets the flag, so it closes the open sub-state and opens nothing.
  _requestSubStateReset = true;
  _requestedSubState = Ref<FlxSubState>(requested);
}

// Leaves _requestedSubState alone: a sub-state requested earlier in the same update still opens,
// after the current one closes.
void FlxState::closeSubState() { _requestSubStateReset = true; }

void FlxState::startOutro(const Ref<runtime::Function>& onOutroComplete) {
  if (onOutroComplete) onOutroComplete->call();
}

// Without a camera front end the answer is opaque black, and the setter hands the colour back
// without storing it.
uint32_t FlxState::get_bgColor() const { return FlxG::cameras ? FlxG::cameras->get_bgColor() : 0xFF000000; }

uint32_t FlxState::set_bgColor(uint32_t color) {
  return FlxG::cameras ? FlxG::cameras->set_bgColor(color) : color;
}

void FlxState::resetSubState() {
  if (Ref<FlxSubState> closing = subState) {
    // Callback and signal run before destroy, so listeners still receive an intact sub-state. With
    // destroySubStates off it is only released here, and whoever else holds it can open it again.
    if (closing->closeCallback) closing->closeCallback->call();
    if (_subStateClosed) SubStateSignal(_subStateClosed).dispatch(closing);
    if (destroySubStates) closing->destroy();
  }
  subState = std::move(_requestedSubState);
  _requestedSubState.reset();
  if (!subState) return;
  // This extra reference keeps the sub-state alive through create and the callbacks, even if one
  // of them replaces subState.
  Ref<FlxSubState> opened = subState;
  if (!persistentUpdate) FlxG::inputs->onStateSwitch();
  opened->_parentState = runtime::WeakRef<FlxState>(this);
  // A sub-state that was kept and is opened again skips create, so its contents are not built
  // twice; its open callback and signal still run.
  if (!opened->_created) {
    opened->_created = true;
    opened->create();
  }
  if (opened->openCallback) opened->openCallback->call();
  if (_subStateOpened) SubStateSignal(_subStateOpened).dispatch(opened);
}

void FlxState::tryUpdate(double elapsed) {
  // Held while it runs: an update may close and destroy its own sub-state.
  Ref<FlxState> self(this);
  // An open sub-state pauses this state unless persistentUpdate is set, but requests below are
  // handled either way.
  if (persistentUpdate || !subState) update(elapsed);
  if (_requestSubStateReset) {
    // Cleared before the reset, so that a request made while the new sub-state is being created
    // survives until the next tryUpdate.
    _requestSubStateReset = false;
    resetSubState();
  }
  // Reads subState after the swap: a sub-state opened above gets its first update in this same
  // call, with the same elapsed time.
  if (Ref<FlxSubState> open = subState) open->tryUpdate(elapsed);
}

FlxState::SubStateSignal FlxState::get_subStateOpened() {
  if (!_subStateOpened) _subStateOpened = util::makeSignal(1);
  return SubStateSignal(_subStateOpened);
}

FlxState::SubStateSignal FlxState::get_subStateClosed() {
  if (!_subStateClosed) _subStateClosed = util::makeSignal(1);
  return SubStateSignal(_subStateClosed);
}

void FlxState::draw() {
  if (persistentDraw || !subState) FlxTypedContainer::draw();
  if (Ref<FlxSubState> open = subState) open->draw();
}

void FlxState::destroy() {
  // From here on, making a new state from _constructor throws instead of rebuilding a destroyed
  // one.
  _constructor = NextState::fromMaker(runtime::makeFunction([](runtime::Args) -> runtime::Dynamic {
    throw runtime::Error("Attempting to resetState while the current state is destroyed");
  }));
  if (_subStateOpened) _subStateOpened->destroy();
  if (_subStateClosed) _subStateClosed->destroy();
  if (Ref<FlxSubState> open = subState) {
    open->destroy();
    subState.reset();
  }
  // A sub-state asked for but never opened goes with the state: it may hold
  // the state in turn (a transition's finishing callback does).
  _requestedSubState.reset();
  FlxTypedContainer::destroy();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxState> builder("flixel.FlxState", "flixel.group.FlxTypedContainer");
  builder.info()->ownField(runtime::Symbol("_constructor")).get = [](runtime::Object* o) {
    return static_cast<FlxState*>(o)->_constructor.toDynamic();
  };
  builder.info()->ownField(runtime::Symbol("_constructor")).set = [](runtime::Object* o,
                                                                     const runtime::Dynamic& v) {
    static_cast<FlxState*>(o)->_constructor = util::typeLimit::NextState(v);
  };
  // Goes through the lazy getter, so reading the property creates the signal, whereas the raw
  // _subStateOpened field can be null.
  builder.info()->ownField(runtime::Symbol("subStateOpened")).getter = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<FlxState*>(o)->get_subStateOpened().signal());
  };
  builder.info()->ownField(runtime::Symbol("subStateClosed")).getter = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<FlxState*>(o)->get_subStateClosed().signal());
  };
  builder.constructor<>()
      .field("persistentUpdate", &FlxState::persistentUpdate)
      .field("persistentDraw", &FlxState::persistentDraw)
      .field("destroySubStates", &FlxState::destroySubStates)
      .field("subState", &FlxState::subState)
      .field("_requestedSubState", &FlxState::_requestedSubState)
      .field("_requestSubStateReset", &FlxState::_requestSubStateReset)
      .field("_subStateOpened", &FlxState::_subStateOpened)
      .field("_subStateClosed", &FlxState::_subStateClosed)
      .property("bgColor", &FlxState::get_bgColor, &FlxState::set_bgColor)
      .method("create", &FlxState::create)
      .method("openSubState", &FlxState::openSubState)
      .method("closeSubState", &FlxState::closeSubState)
      .method("startOutro", &FlxState::startOutro)
      .method("onFocusLost", &FlxState::onFocusLost)
      .method("onFocus", &FlxState::onFocus)
      .method("onResize", &FlxState::onResize)
      .method("resetSubState", &FlxState::resetSubState)
      .method("tryUpdate", &FlxState::tryUpdate)
      .method("destroy", &FlxState::destroy)
      .method("draw", &FlxState::draw);
}

}  // namespace flixel
