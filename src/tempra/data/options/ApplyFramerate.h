#pragma once
// Puts `ClientPrefs.framerate` into the engine: both rates, in the order
// that never lets the update rate drop below the draw rate in between, so
// neither engine warning about the two rates fires. Loading the
// preferences and the Framerate option both go through it.

namespace tempra::data {

void applyFramerate();

}  // namespace tempra::data
