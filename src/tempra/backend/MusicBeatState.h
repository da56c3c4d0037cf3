#pragma once
// The base of every screen. It follows the song clock in steps, beats and
// chart sections (`stepHit`, `beatHit`, `sectionHit`), may carry a menu
// script from "scripts/menus/" that hears its create, update and steps, and
// covers its arrival and departure with transition overlays.
//
// The three transition statics hold classes (scripts set them by name):
// `transitionOutState` plays when a screen arrives, `transitionInState`
// when it is left, `_defaultTransState` where either is null. A value that
// cannot open as an overlay from one integer is reported once and the
// swipe plays instead, so a screen always opens.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/addons/ui/FlxUIState.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "tempra/data/scripts/OverrideStateScript.h"

namespace flixel::group {
class FlxTypedGroup;
}
namespace tempra::data {
class Controls;
}

namespace tempra::states::transitions {
class BaseTransitionState;
}

namespace tempra::backend {

class MusicBeatState : public flixel::addons::ui::FlxUIState {
  RUNTIME_OBJECT(MusicBeatState)
 public:
  using Script = data::scripts::OverrideStateScript;

  void construct();
  void create() override;
  void update(double elapsed) override;
  void startOutro(const runtime::Ref<runtime::Function>& onOutroComplete) override;
  // Lets go of the menu script, which holds the screen through its
  // variables.
  void destroy() override;

  // A null group is the current state.
  virtual void refreshZ(flixel::group::FlxTypedGroup* group = nullptr);
  virtual void stepHit();
  virtual void beatHit() {}
  virtual void sectionHit() {}

  void updateCurStep();
  void updateBeat();
  void updateSection();
  // Sections passed in one update each fire `sectionHit` up to this many
  // (a seek across a whole song of honest length); a jump further, as a
  // script's far song position makes, lands at once and fires it once.
  static constexpr int32_t kMostSectionHits = 512;
  void rollbackSection();
  // Section `curSection`'s "sectionBeats"; 4 without a chart, section or
  // value, and for a value that is negative, not finite or too large to
  // count in 32-bit steps.
  double getBeatsOnSection();

  void setUpScript(const std::optional<std::string>& name = std::string("Placeholder"));
  runtime::Dynamic callOnScript(const std::string& name, runtime::Array* args = nullptr, bool ignoreStops = false);
  void setOnScript(const std::string& name, const runtime::Dynamic& value);
  bool isHardcodedState() const;
  data::Controls* get_controls() const;
  static MusicBeatState* getState();

  // The overlay a transition static names, built with `status`.
  static runtime::Ref<states::transitions::BaseTransitionState> makeTransition(const runtime::Dynamic& chosen,
                                                                               int32_t status);

  int32_t curSection = 0;
  int32_t stepsToDo = 0;
  int32_t curStep = 0;
  int32_t curBeat = 0;
  double curDecStep = 0;
  double curDecBeat = 0;
  bool scripted = false;
  std::string scriptName = "Placeholder";
  runtime::Ref<Script> script;

  static runtime::Dynamic _defaultTransState;
  static runtime::Dynamic transitionOutState;
  static runtime::Dynamic transitionInState;

 private:
  // Adds round(beats x 4) of the current section to `stepsToDo`, held
  // inside 32 bits; false once it can grow no further.
  bool addSectionSteps();
  // Moves the section count to the one holding `curStep` without firing.
  void skipSections();
};

}  // namespace tempra::backend
