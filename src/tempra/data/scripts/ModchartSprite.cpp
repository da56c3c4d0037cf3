/*
 * Sets up the base sprite first and then writes the smoothing preference over it.
 */
#include "tempra/data/scripts/ModchartSprite.h"

#include "runtime/Bind.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::data::scripts {

void ModchartSprite::construct(double x, double y) {
  wasAdded = false;
  FlxSprite::construct(x, y);
  set_antialiasing(ClientPrefs::globalAntialiasing);
}

RUNTIME_REGISTER() {
  using S = ModchartSprite;
  // A script may leave out either coordinate, which then reads as 0.
  const runtime::Dynamic zero(0);
  runtime::ClassBuilder<S>("tempra.data.scripts.ModchartSprite", "flixel.FlxSprite")
      .constructor<double, double>({zero, zero})
      .field("wasAdded", &S::wasAdded);
}

}  // namespace tempra::data::scripts
