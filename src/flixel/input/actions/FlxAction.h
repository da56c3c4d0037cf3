#pragma once
// A named question the game asks of its inputs ("is accept pressed"),
// answered from a list of bindings. An action evaluates its bindings at most
// once per engine step and answers every further question in that step from
// what it kept, so any number of readers cost one evaluation and a
// just-pressed binding holds for exactly the step its key state does.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/input/actions/FlxActionInput.h"
#include "flixel/input/actions/FlxInputType.h"
#include "flixel/util/IFlxDestroyable.h"
#include "runtime/Dynamic.h"

namespace flixel::input::actions {

class FlxAction : public runtime::Object, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxAction)
 public:
  using InputRef = runtime::Ref<FlxActionInput>;
  using InputList = std::vector<InputRef>;

  void construct(FlxInputType type, std::string name);

  std::string toString() const override;
  virtual bool check();
  virtual void update();
  void destroy() override;

  FlxAction* addGenericInput(const InputRef& input);
  bool checkExists(const FlxActionInput* input) const;
  // With `destroy`, the input is destroyed even when it was not listed.
  void remove(FlxActionInput* input, bool destroy = false);
  void removeAll(bool destroy = true);
  bool match(const FlxAction* other) const;
  runtime::Dynamic getSteamOrigins(runtime::Dynamic origins = {}) const { return origins; }
  int32_t getFirstSteamOrigin() const { return 0; }

  FlxInputType type = FlxInputType::DIGITAL;
  std::string name;
  int32_t steamHandle = -1;
  bool triggered = false;
  // None after `destroy`.
  std::optional<InputList> inputs = InputList{};
  std::optional<double> _x;
  std::optional<double> _y;
  // The step of the most recent evaluation.
  int32_t _timestamp = 0;

 protected:
  // The answer kept for the running step; none when the action must
  // evaluate (a new step, or no game running to count steps).
  bool evaluatedThisStep() const;
};

}  // namespace flixel::input::actions
