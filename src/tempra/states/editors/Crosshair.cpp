/*
 * Draws two crossing white bars into a square transparent bitmap and registers the class with the
 * runtime, with defaults for its constructor arguments.
 */
#include "tempra/states/editors/Crosshair.h"

#include "runtime/Bind.h"

namespace tempra::states::editors {

void Crosshair::construct(int, int, bool, uint32_t) {
  BitmapData::construct(SIZE, SIZE, true, 0);
  // Integer division gives 5 for a SIZE of 11, leaving five pixels on either side of each bar.
  const double middle = SIZE / 2;
  fillRect({0, middle, double(SIZE), 1}, 0xFFFFFFFF);
  fillRect({middle, 0, 1, double(SIZE)}, 0xFFFFFFFF);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Crosshair>("tempra.states.editors.Crosshair")
      .constructor<int, int, bool, uint32_t>({0, 0, true, runtime::Dynamic(0xFFFFFFFFu)});
}

}  // namespace tempra::states::editors
