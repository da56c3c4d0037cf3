#pragma once
// An overlay whose whole behaviour is a menu script from
// "scripts/menus/substates/", made by name with the script's name; the
// same shell as the script-driven screen over the overlay base. The script
// closes it through "close".

#include <optional>
#include <string>

#include "tempra/backend/MusicBeatSubstate.h"

namespace tempra::states::editors {

class HScriptSubstate : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(HScriptSubstate)
 public:
  // Without a name, the last name given to this class.
  void construct(const std::optional<std::string>& name = std::nullopt);
  void create() override;
  void update(double elapsed) override;
  void stepHit() override;
  void beatHit() override;
  // Tells the script and stops it, then the base, which then has no script
  // left to tell a second time.
  void destroy() override;

  runtime::Ref<HScriptSubstate> get_instance() const { return runtime::Ref<HScriptSubstate>(instance.get()); }

  static std::optional<std::string> currentGlobalScript;
  // The overlay itself once created; weak, since it names itself.
  runtime::WeakRef<HScriptSubstate> instance;
};

}  // namespace tempra::states::editors
