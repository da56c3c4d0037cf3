#pragma once
// Letting go of a container lets go of what it holds. Done by plain
// destructors, an array inside an array inside an array... (a script builds
// 200,000 levels in a few lines) would take native frames per level and
// overflow the stack. So the containers (arrays, records, maps, enumeration
// values) hand their values to `releaseContents`: the outermost release in
// a thread lets them go in a loop, and a container freed inside that loop
// queues its own values for the same loop instead of recursing.

#include "runtime/Dynamic.h"

namespace runtime {

class ReleaseQueue {
 public:
  // The outermost release of a thread: values freed meanwhile are queued,
  // and let go of, one at a time, when the loop ends.
  class Loop {
   public:
    Loop() noexcept;
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
  };

  static bool running() noexcept;
  static void queue(Dynamic& value);
};

// `each(f)` calls `f(Dynamic&)` on every value the container holds.
template <class Each>
void releaseContents(Each each) {
  if (ReleaseQueue::running()) {
    each([](Dynamic& v) {
      if (v.isObject()) ReleaseQueue::queue(v);
    });
    return;
  }
  ReleaseQueue::Loop loop;
  each([](Dynamic& v) { v = Dynamic(); });
}

}  // namespace runtime
