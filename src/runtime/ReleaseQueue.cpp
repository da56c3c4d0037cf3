#include "runtime/ReleaseQueue.h"

#include <vector>

namespace runtime {
namespace {

// Plain thread-local data without a destructor, so containers freed while
// the thread's other data is torn down still find it usable; the queue
// exists only while a loop has something queued.
struct Releasing {
  bool running = false;
  std::vector<Dynamic>* later = nullptr;
};

thread_local Releasing releasing;

}  // namespace

bool ReleaseQueue::running() noexcept { return releasing.running; }

void ReleaseQueue::queue(Dynamic& value) {
  Releasing& r = releasing;
  if (!r.later) r.later = new std::vector<Dynamic>();
  r.later->push_back(std::move(value));
}

ReleaseQueue::Loop::Loop() noexcept { releasing.running = true; }

ReleaseQueue::Loop::~Loop() {
  Releasing& r = releasing;
  while (r.later && !r.later->empty()) {
    Dynamic last = std::move(r.later->back());
    r.later->pop_back();
  }
  delete r.later;
  r.later = nullptr;
  r.running = false;
}

}  // namespace runtime
