#pragma once
// The base of every overlay: the screens' step and beat counting without
// chart sections, and a menu script from "scripts/menus/substates/" that
// also hears beats and the overlay's end, and may add to and close the
// overlay itself.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/FlxSubState.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "tempra/data/scripts/OverrideStateScript.h"

namespace tempra::data {
class Controls;
}

namespace tempra::backend {

class MusicBeatSubstate : public flixel::FlxSubState {
  RUNTIME_OBJECT(MusicBeatSubstate)
 public:
  using Script = data::scripts::OverrideStateScript;

  void construct();
  void update(double elapsed) override;
  // Tells the script first; then the overlay's members go, and the script
  // with them, since it holds the overlay through its variables.
  void destroy() override;

  virtual void stepHit();
  virtual void beatHit();

  void updateCurStep();
  void updateBeat();

  void setUpScript(const std::optional<std::string>& name = std::string("Placeholder"));
  runtime::Dynamic callOnScript(const std::string& name, runtime::Array* args = nullptr, bool ignoreStops = false);
  void setOnScript(const std::string& name, const runtime::Dynamic& value);
  bool isHardcodedState() const;
  data::Controls* get_controls() const;

  // Free for subclasses.
  double lastBeat = 0;
  double lastStep = 0;
  int32_t curStep = 0;
  int32_t curBeat = 0;
  double curDecStep = 0;
  double curDecBeat = 0;
  bool scripted = false;
  std::string scriptName = "Placeholder";
  runtime::Ref<Script> script;
};

}  // namespace tempra::backend
