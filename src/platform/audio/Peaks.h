#pragma once
// Left and right peak amplitudes (0..1) of a stretch of sound.

namespace platform::audio {

struct Peaks {
  double left = 0;
  double right = 0;
};

}  // namespace platform::audio
