#include "flixel/addons/transition/FlxTransitionableState.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"

namespace flixel::addons::transition {

runtime::Ref<TransitionData> FlxTransitionableState::defaultTransIn;
runtime::Ref<TransitionData> FlxTransitionableState::defaultTransOut;
bool FlxTransitionableState::skipNextTransIn = false;
bool FlxTransitionableState::skipNextTransOut = false;

namespace {

bool described(const TransitionData* data) { return data && data->type != std::optional<std::string>("none"); }

bool playable(const TransitionData& data) { return data.type == "fade" || data.type == "tiles"; }

// A described type that names no effect plays as no transition; the author
// hears of it once per request.
void warnUnplayable(const TransitionData& data) {
  if (!FlxG::log) return;
  const std::string type = data.type ? "\"" + *data.type + "\"" : std::string("null");
  FlxG::log->warn(runtime::Dynamic("Transition type " + type + " names no transition; none is played"));
}

void callExit(const runtime::Ref<runtime::Function>& callback) {
  if (callback) callback->call();
}

}  // namespace

void FlxTransitionableState::construct(runtime::Ref<TransitionData> in, runtime::Ref<TransitionData> out) {
  transOutFinished = false;
  _exiting = false;
  transIn = in ? in : defaultTransIn;
  transOut = out ? out : defaultTransOut;
  FlxState::construct();
}

void FlxTransitionableState::destroy() {
  FlxState::destroy();
  transIn = nullptr;
  transOut = nullptr;
  _onExit = nullptr;
}

void FlxTransitionableState::create() {
  FlxState::create();
  transitionIn();
}

void FlxTransitionableState::startOutro(const runtime::Ref<runtime::Function>& onOutroComplete) {
  if (!get_hasTransOut()) {
    callExit(onOutroComplete);
    return;
  }
  if (_exiting) return;
  _exiting = true;
  transitionOut(onOutroComplete);
  if (skipNextTransOut) {
    skipNextTransOut = false;
    finishTransOut();
  }
}

void FlxTransitionableState::transitionIn() {
  if (!described(transIn.get())) return;
  if (skipNextTransIn) {
    skipNextTransIn = false;
    finishTransIn();
    return;
  }
  runtime::Ref<Transition> t = createTransition(transIn.get());
  if (!t) return;
  t->setStatus(TransitionPhase::FULL);
  openSubState(t.get());
  t->set_finishCallback(runtime::bindMethod(this, &FlxTransitionableState::finishTransIn));
  t->start(TransitionPhase::OUT);
}

void FlxTransitionableState::transitionOut(runtime::Ref<runtime::Function> onExit) {
  _onExit = std::move(onExit);
  runtime::Ref<Transition> t = get_hasTransOut() ? createTransition(transOut.get()) : nullptr;
  if (!t) {
    // Taken first, so that a skip honoured next does not call it again.
    runtime::Ref<runtime::Function> exit = std::move(_onExit);
    _onExit = nullptr;
    callExit(exit);
    return;
  }
  t->setStatus(TransitionPhase::EMPTY);
  openSubState(t.get());
  t->set_finishCallback(runtime::bindMethod(this, &FlxTransitionableState::finishTransOut));
  t->start(TransitionPhase::IN);
}

runtime::Ref<Transition> FlxTransitionableState::createTransition(TransitionData* data) {
  if (!data) return nullptr;
  if (!playable(*data)) {
    warnUnplayable(*data);
    return nullptr;
  }
  return runtime::make<Transition>(runtime::Ref<TransitionData>(data));
}

void FlxTransitionableState::finishTransIn() { closeSubState(); }

// The exit runs once: a skipped outro finishes at once, and its effect,
// still playing, must not report the exit a second time when it ends.
void FlxTransitionableState::finishTransOut() {
  transOutFinished = true;
  if (!_exiting) closeSubState();
  runtime::Ref<runtime::Function> exit = std::move(_onExit);
  _onExit = nullptr;
  if (exit) exit->call();
}

bool FlxTransitionableState::get_hasTransIn() const { return described(transIn.get()); }
bool FlxTransitionableState::get_hasTransOut() const { return described(transOut.get()); }

RUNTIME_REGISTER() {
  using S = FlxTransitionableState;
  runtime::ClassBuilder<S>("flixel.addons.transition.FlxTransitionableState", "flixel.FlxState")
      .constructor<runtime::Ref<TransitionData>, runtime::Ref<TransitionData>>()
      .staticField("defaultTransIn", &S::defaultTransIn)
      .staticField("defaultTransOut", &S::defaultTransOut)
      .staticField("skipNextTransIn", &S::skipNextTransIn)
      .staticField("skipNextTransOut", &S::skipNextTransOut)
      .field("transIn", &S::transIn)
      .field("transOut", &S::transOut)
      .field("transOutFinished", &S::transOutFinished)
      .field("_exiting", &S::_exiting)
      .field("_onExit", &S::_onExit)
      .getter("hasTransIn", &S::get_hasTransIn)
      .getter("hasTransOut", &S::get_hasTransOut)
      .method("get_hasTransIn", &S::get_hasTransIn)
      .method("get_hasTransOut", &S::get_hasTransOut)
      .method("create", &S::create)
      .method("destroy", &S::destroy)
      .method("startOutro", &S::startOutro)
      .method("transitionIn", &S::transitionIn)
      .method("transitionOut", &S::transitionOut)
      .method("createTransition", &S::createTransition)
      .method("finishTransIn", &S::finishTransIn)
      .method("finishTransOut", &S::finishTransOut);
}

}  // namespace flixel::addons::transition
