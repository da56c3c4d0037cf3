#pragma once
// Deeply nested source (or a tree made cyclic through reflection) must end
// in a clear error, not a crash. The recursive walkers ask before each step
// whether the native stack left is below a margin; the margin covers one
// more step and the unwinding of the error, whatever a build's frame sizes.

namespace tesmara::hscript {

class StackGuard {
 public:
  static bool exhausted();
};

}  // namespace tesmara::hscript
