#pragma once
// A screen whose whole behaviour is a menu script from "scripts/menus/":
// a mod makes a new screen by writing the script and creating this class
// by name with the script's name. The screen adds nothing of its own; the
// script hears its create, frames, steps, beats and end around the base
// behaviour, and every result is ignored.

#include <optional>
#include <string>

#include "tempra/backend/MusicBeatState.h"

namespace tempra::states::editors {

class HScriptState : public backend::MusicBeatState {
  RUNTIME_OBJECT(HScriptState)
 public:
  // Without a name, the last name given to this class.
  void construct(const std::optional<std::string>& name = std::nullopt);
  void create() override;
  void update(double elapsed) override;
  void stepHit() override;
  void beatHit() override;
  // Tells the script and stops it, then the base.
  void destroy() override;

  runtime::Ref<HScriptState> get_instance() const { return runtime::Ref<HScriptState>(instance.get()); }

  static std::optional<std::string> currentGlobalScript;
  // The screen itself once created; weak, since it names itself.
  runtime::WeakRef<HScriptState> instance;
};

}  // namespace tempra::states::editors
