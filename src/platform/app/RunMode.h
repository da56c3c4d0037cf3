#pragma once
// Where the application draws: a real window, an offscreen surface with the
// same GL code path, or whichever fits (offscreen when there is no display).

namespace platform::app {

enum class RunMode { Auto, Window, Offscreen };

}  // namespace platform::app
