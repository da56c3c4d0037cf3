/*
 * Registers the drop-down row with the runtime; both texts default to empty, so a row can be made
 * without arguments.
 */
#include "flixel/addons/ui/StrNameLabel.h"

#include "runtime/Bind.h"

namespace flixel::addons::ui {

RUNTIME_REGISTER() {
  using T = StrNameLabel;
  runtime::ClassBuilder<T>("flixel.addons.ui.StrNameLabel")
      .constructor<std::string, std::string>({runtime::Dynamic(""), runtime::Dynamic("")})
      .field("name", &T::name)
      .field("label", &T::label);
}

}  // namespace flixel::addons::ui
