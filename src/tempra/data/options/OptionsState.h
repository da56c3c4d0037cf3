#pragma once
// The options hub's one fact that outlives it: whether it was entered from
// a song's pause menu (and so leads back into the song) or from the title
// menu.

namespace tempra::data::options {

class OptionsState {
 public:
  static inline bool onPlayState = false;
};

}  // namespace tempra::data::options
