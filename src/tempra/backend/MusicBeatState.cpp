/*
 * Gives every screen its musical clock, its transitions and its optional menu script. Each update
 * reads the song position, derives step and beat, fires the hits, and moves the section forward or
 * recounts it before the script and the base screen update. `curSection` and `stepsToDo` belong
 * together: the latter is the step at which the current section ends, and the functions that move
 * one must move the other. Transitions are overlays made by `makeTransition`, one on arrival and
 * one on departure.
 */
#include "tempra/backend/MusicBeatState.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxSort.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"
#include "tempra/backend/MenuScript.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/backend/SongStep.h"
#include "tempra/data/Conductor.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/transitions/SwipeTransition.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::backend {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using runtime::Dynamic;
using runtime::Ref;
using states::transitions::BaseTransitionState;

// Classes, not instances: `makeTransition` builds a fresh overlay from them each time. A null
// choice falls back on `_defaultTransState`.
Dynamic MusicBeatState::_defaultTransState;
Dynamic MusicBeatState::transitionOutState;
Dynamic MusicBeatState::transitionInState;

namespace {

const char* const kScriptFolder = "scripts/menus/";

// A refused transition is reported when it first appears, not on every
// screen that falls back from it.
void reportRefused(const Dynamic& chosen) {
  // Only the latest refusal is remembered, so two refused classes in alternation are reported each
  // time.
  static std::string lastReported;
  const std::string text = chosen.toString();
  if (text == lastReported) return;
  lastReported = text;
  if (FlxG::log)
    FlxG::log->warn(Dynamic("The screen transition " + text +
                            " cannot open as an overlay from one integer; the swipe plays instead"));
}

// Null means refused: the value is no class, its constructor threw a standard exception, or the
// object is not a transition.
Ref<BaseTransitionState> build(const Dynamic& cls, int32_t status) {
  const runtime::ClassInfo* info = cls.asClass();
  if (!info) return nullptr;
  try {
    const Dynamic argument(status);
    Dynamic made = runtime::Type::createInstance(info, runtime::Args(&argument, 1));
    return Ref<BaseTransitionState>(made.as<BaseTransitionState>());
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

void MusicBeatState::construct() {
  scriptName = "Placeholder";
  curSection = stepsToDo = curStep = curBeat = 0;
  curDecStep = curDecBeat = 0;
  scripted = false;
  FlxUIState::construct();
}

// Does not return null: whatever cannot be built is replaced by the swipe. `status` is 1 for an
// arrival and 0 for a departure.
Ref<BaseTransitionState> MusicBeatState::makeTransition(const Dynamic& chosen, int32_t status) {
  const Dynamic cls = chosen.isNull() ? _defaultTransState : chosen;
  if (Ref<BaseTransitionState> made = build(cls, status)) return made;
  reportRefused(cls);
  return runtime::make<states::transitions::SwipeTransition>(status);
}

void MusicBeatState::create() {
  FlxUIState::create();
  if (!FlxTransitionableState::skipNextTransIn) {
    // The arrival plays `transitionOutState`, while `startOutro` plays `transitionInState`.
    Ref<BaseTransitionState> arrival = makeTransition(transitionOutState, 1);
    openSubState(arrival.get());
    // Held weakly: the overlay keeps its callback, and a screen that goes
    // before the overlay opens lets go of it.
    runtime::WeakRef<BaseTransitionState> overlay(arrival);
    arrival->setCallback(runtime::makeFunction([overlay](runtime::Args) {
      if (Ref<BaseTransitionState> open = overlay.lock()) open->close();
      return Dynamic();
    }));
  }
  // Cleared whether or not it was set, so a skip holds for one arrival only.
  FlxTransitionableState::skipNextTransIn = false;
}

void MusicBeatState::update(double elapsed) {
  // Kept from before the clock moves: the comparison below decides whether anything is hit and in
  // which direction the section count goes.
  const int32_t oldStep = curStep;
  updateCurStep();
  updateBeat();
  if (oldStep != curStep) {
    // Steps of a count-in, at or below 0, are not hit. A jump over several steps gives one hit,
    // with the newest step.
    if (curStep > 0) stepHit();
    // Sections need a chart; without one, steps and beats still run.
    if (!states::PlayState::SONG.isNull()) {
      if (curStep > oldStep)
        updateSection();
      else
        rollbackSection();
    }
  }
  if (script) MenuScript::callWith(script.get(), "onUpdate", Dynamic(elapsed));
  if (FlxG::save && FlxG::save->data) {
    static const runtime::Symbol kFullscreen("fullscreen");
    // Puts the current window mode into the save data, where Init reads it at the next start.
    FlxG::save->data->set(kFullscreen, Dynamic(FlxG::get_fullscreen()));
  }
  FlxUIState::update(elapsed);
}

void MusicBeatState::startOutro(const Ref<runtime::Function>& onOutroComplete) {
  if (FlxG::sound && FlxG::sound->music) {
    flixel::sound::FlxSound* music = FlxG::sound->music.get();
    // A running fade or the end of the music could otherwise still act while the screen is
    // leaving.
    if (music->fadeTween) music->fadeTween->cancel();
    music->onComplete = nullptr;
  }
  // One-shot, as every other honoured skip: the developer keys set it, and
  // left set it would skip every later departure of the run.
  if (FlxTransitionableState::skipNextTransOut) {
    FlxTransitionableState::skipNextTransOut = false;
    FlxUIState::startOutro(onOutroComplete);
    return;
  }
  Ref<BaseTransitionState> departure = makeTransition(transitionInState, 0);
  openSubState(departure.get());
  // `onOutroComplete` is left to the overlay, so the switch waits until the overlay calls it.
  departure->setCallback(onOutroComplete);
}

void MusicBeatState::destroy() {
  FlxUIState::destroy();
  // The script holds this screen (its parent and bound functions) and the
  // screen holds the script: stopping it breaks that cycle.
  if (Ref<Script> held = std::move(script)) held->stop();
  script = nullptr;
}

void MusicBeatState::refreshZ(flixel::group::FlxTypedGroup* group) {
  // Without a group, the current state itself is sorted.
  if (!group) group = FlxG::get_state();
  if (group) group->sort(&utils::CoolUtil::sortByZ, flixel::util::FlxSort::ASCENDING);
}

void MusicBeatState::stepHit() {
  // The beat comes before the script's step hook, so on step 8 `beatHit` has already run when
  // "onStepHit" is called.
  if (curStep % 4 == 0) beatHit();
  if (script) MenuScript::callWith(script.get(), "onStepHit", Dynamic(curStep));
}

void MusicBeatState::updateCurStep() {
  // With no position to read, the last step stays, and `update` then sees no change.
  if (std::optional<SongStep> now = SongStep::now()) {
    curDecStep = now->decStep;
    curStep = now->step;
  }
}

void MusicBeatState::updateBeat() {
  // Floored rather than divided as integers, so steps before the song fall in negative beats: step
  // -1 is beat -1, not 0.
  curBeat = static_cast<int32_t>(std::floor(curStep / 4.0));
  curDecBeat = curDecStep / 4;
}

bool MusicBeatState::addSectionSteps() {
  // Rounded to whole steps, so 3.5 beats give 14. The sum is made in 64 bits because a long run of
  // sections could pass the 32-bit range.
  const int64_t next = int64_t(stepsToDo) + int64_t(std::floor(getBeatsOnSection() * 4 + 0.5));
  if (next > std::numeric_limits<int32_t>::max()) {
    stepsToDo = std::numeric_limits<int32_t>::max();
    // False tells the callers that the end can grow no further, so a loop waiting to pass it must
    // stop.
    return false;
  }
  stepsToDo = static_cast<int32_t>(next);
  return true;
}

void MusicBeatState::updateSection() {
  // An end below 1 means that nothing has been counted yet, so the current section's length is
  // added first.
  if (stepsToDo < 1) addSectionSteps();
  // With 4-beat sections, step 16 meets the end at 16: the section becomes 1 and the end 32. A
  // jump over several sections hits each of them, up to `kMostSectionHits`; the rest are passed
  // silently with one closing hit.
  for (int32_t heard = 0; curStep >= stepsToDo; ++heard) {
    if (heard == kMostSectionHits) {
      skipSections();
      sectionHit();
      return;
    }
    // Must come before `addSectionSteps`, which looks up the length by `curSection`.
    ++curSection;
    const bool grew = addSectionSteps();
    sectionHit();
    if (!grew) break;
  }
}

void MusicBeatState::skipSections() {
  runtime::Anon* chart = states::PlayState::SONG.asAnon();
  runtime::Array* sections = chart ? chart->get(runtime::Symbol("notes")).asArray() : nullptr;
  const int64_t count = sections ? int64_t(sections->items.size()) : 0;
  // Charted sections may differ in length, so they are walked one at a time.
  while (curStep >= stepsToDo && curSection + 1 < count) {
    ++curSection;
    if (!addSectionSteps()) return;
  }
  if (curStep < stepsToDo) return;
  // Past the chart every section has the four beats of one without a
  // length: the sections up to the step are counted, not walked.
  constexpr int64_t kStepsPastTheChart = 16;
  constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
  // The 1 is for the section the step falls in: at step 100 with the end at 32, 68 / 16 + 1 = 5
  // sections are skipped and the end becomes 112, just past the step.
  const int64_t skipped = (int64_t(curStep) - stepsToDo) / kStepsPastTheChart + 1;
  curSection = int32_t(std::min(int64_t(curSection) + skipped, kMost));
  stepsToDo = int32_t(std::min(int64_t(stepsToDo) + skipped * kStepsPastTheChart, kMost));
}

void MusicBeatState::rollbackSection() {
  // Before the song starts, the section and its end keep their values.
  if (curStep < 0) return;
  const int32_t lastSection = curSection;
  // Sections differ in length, so going back means counting again from the start. With 4-beat
  // sections and step 40, the ends 16 and 32 are passed and the count stops at section 2 with its
  // end at 48.
  curSection = 0;
  stepsToDo = 0;
  runtime::Anon* chart = states::PlayState::SONG.asAnon();
  runtime::Array* sections = chart ? chart->get(runtime::Symbol("notes")).asArray() : nullptr;
  const size_t count = sections ? sections->items.size() : 0;
  for (size_t i = 0; i < count; ++i) {
    if (sections->items[i].isNull()) continue;
    addSectionSteps();
    if (curStep < stepsToDo) break;
    ++curSection;
  }
  // Going back into an earlier or the same section is silent; only a recount that lands further on
  // is a hit.
  if (curSection > lastSection) sectionHit();
}

double MusicBeatState::getBeatsOnSection() {
  const double beats = data::Conductor::getSectionBeats(states::PlayState::SONG, curSection);
  // Counted in 32-bit steps, where a negative or endless section would
  // stop the section count or run it backwards.
  constexpr double kMostBeats = (std::numeric_limits<int32_t>::max() - 1) / 4.0;
  // The 4 beats given here are what `kStepsPastTheChart` counts as 16 steps, so the two must
  // change together. Zero is let through: such a section adds no steps.
  if (!std::isfinite(beats) || beats < 0 || beats > kMostBeats) return 4;
  return beats;
}

void MusicBeatState::setUpScript(const std::optional<std::string>& name) {
  scriptName = name.value_or("Placeholder");
  // Records that a script was asked for, even where no file is found.
  scripted = true;
  const std::string file = MenuScript::path(kScriptFolder, scriptName);
  if (Ref<Script> loaded = MenuScript::load(file)) {
    script = loaded;
    RUNTIME_TRACE(Dynamic(scriptName + " script [" + file + "] found!"));
  }
  // Called directly, without MenuScript's reading of the result, because the result is not used.
  if (script) script->call("onCreate", nullptr);
}

// The last argument is accepted but has no effect.
Dynamic MusicBeatState::callOnScript(const std::string& name, runtime::Array* args, bool) {
  return MenuScript::call(script.get(), name, args);
}

void MusicBeatState::setOnScript(const std::string& name, const Dynamic& value) {
  if (script) script->set(name, value);
}

// True without a script, and also with one that does not set `customMenu`.
bool MusicBeatState::isHardcodedState() const { return !script || !script->customMenu; }

data::Controls* MusicBeatState::get_controls() const {
  // Null until player 1 exists, so callers must test it, as FallbackState does.
  return PlayerSettings::player1 ? PlayerSettings::player1->controls.get() : nullptr;
}

// Null while the current state is of another kind, such as Init.
MusicBeatState* MusicBeatState::getState() { return dynamic_cast<MusicBeatState*>(FlxG::get_state()); }

// Scripts reach members by these strings, so renaming a C++ member does not change the name they
// use, but editing a string does.
RUNTIME_REGISTER() {
  using S = MusicBeatState;
  runtime::ClassBuilder<S>("tempra.backend.MusicBeatState", "flixel.addons.ui.FlxUIState")
      .constructor<>()
      .field("curSection", &S::curSection)
      .field("stepsToDo", &S::stepsToDo)
      .field("curStep", &S::curStep)
      .field("curBeat", &S::curBeat)
      .field("curDecStep", &S::curDecStep)
      .field("curDecBeat", &S::curDecBeat)
      .getter("controls", &S::get_controls)
      .field("scripted", &S::scripted)
      .field("scriptName", &S::scriptName)
      .field("script", &S::script)
      .staticField("_defaultTransState", &S::_defaultTransState)
      .staticField("transitionOutState", &S::transitionOutState)
      .staticField("transitionInState", &S::transitionInState)
      .method("create", &S::create)
      .method("update", &S::update)
      .method("startOutro", &S::startOutro)
      .method("refreshZ", &S::refreshZ, {Dynamic()})
      .method("stepHit", &S::stepHit)
      .method("beatHit", &S::beatHit)
      .method("sectionHit", &S::sectionHit)
      .method("updateCurStep", &S::updateCurStep)
      .method("updateBeat", &S::updateBeat)
      .method("updateSection", &S::updateSection)
      .method("rollbackSection", &S::rollbackSection)
      .method("getBeatsOnSection", &S::getBeatsOnSection)
      .method("setUpScript", &S::setUpScript, {Dynamic("Placeholder")})
      .method("callOnScript", &S::callOnScript, {Dynamic(), Dynamic(false)})
      .method("setOnScript", &S::setOnScript)
      .method("isHardcodedState", &S::isHardcodedState)
      .staticMethod("getState", &S::getState);
}

}  // namespace tempra::backend
