/*
 * Registers the enumeration with the runtime. The names must keep the enumerators' order, since
 * TransitionData casts a value's index straight back.
 */
#include "flixel/addons/transition/TransitionCameraMode.h"

#include "runtime/Bind.h"

namespace flixel::addons::transition {

RUNTIME_REGISTER() {
  runtime::defineEnum<TransitionCameraMode>("flixel.addons.transition.TransitionCameraMode",
                                            {"TOP", "NEW", "DEFAULT"}, "TransitionCameraMode.");
}

}  // namespace flixel::addons::transition
