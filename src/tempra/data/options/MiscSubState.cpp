/*
 * Fills the options menu with three on/off preferences and then lets the base class build itself;
 * the FPS counter row alone has a handler, which carries a new setting over to the counter on
 * screen.
 */
#include "tempra/data/options/MiscSubState.h"

#include "Main.h"
#include "runtime/Bind.h"
#include "tempra/backend/DebugDisplay.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::data::options {

using runtime::Dynamic;

void MiscSubState::construct() {
  title = "Misc";
  rpcTitle = "Miscellaneous Menu";
  addOption(runtime::make<Option>("Rich Presence",
                                  std::string("When enabled, shows the real song name (DEV)"),
                                  std::string("disc_rpc"), std::string("bool"), Dynamic(true))
                .get());
  auto fps = runtime::make<Option>("FPS Counter", std::string("If unchecked, hides FPS Counter."),
                                   std::string("showFPS"), std::string("bool"), Dynamic(true));
  // The handler is attached before the option is handed to the menu. The other two rows have none,
  // so this class does nothing further when they change.
  fps->onChange = action(&MiscSubState::onChangeFPSCounter);
  addOption(fps.get());
  addOption(runtime::make<Option>("GPU Caching", std::string("If checked, GPU caching will be enabled."),
                                  std::string("gpuCaching"), std::string("bool"), Dynamic(false))
                .get());
  BaseOptionsMenu::construct();
}

void MiscSubState::onChangeFPSCounter() {
  // With no counter object there is nothing to show or hide, and the preference alone keeps the
  // choice.
  if (::Main::fpsVar) ::Main::fpsVar->visible = ClientPrefs::showFPS;
}

RUNTIME_REGISTER() {
  using M = MiscSubState;
  runtime::ClassBuilder<M>("tempra.data.options.MiscSubState", "tempra.data.options.BaseOptionsMenu")
      .constructor<>()
      .method("onChangeFPSCounter", &M::onChangeFPSCounter);
}

}  // namespace tempra::data::options
