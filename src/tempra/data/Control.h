#pragma once
// The game's logical controls. One direction control feeds a held, a press
// and a release action; the other four feed one action each.

namespace tempra::data {

enum class Control : int {
  UI_UP,
  UI_LEFT,
  UI_RIGHT,
  UI_DOWN,
  NOTE_UP,
  NOTE_LEFT,
  NOTE_RIGHT,
  NOTE_DOWN,
  RESET,
  ACCEPT,
  BACK,
  PAUSE,
};

}  // namespace tempra::data
