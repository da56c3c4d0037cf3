#pragma once
// The process's one libvlc instance, which every video plays through.

#include <string>
#include <vector>

struct libvlc_instance_t;

namespace platform::video {

class Handle {
 public:
  // Starts libvlc with `options` after our own (quiet, no windows of its
  // own). When that fails (an option the installed libvlc does not know, a
  // stale plug-in cache), it tries once more with our options alone, and
  // with a rebuilt plug-in cache when `resetCache` is set. True once an
  // instance runs; later calls change nothing.
  static bool initWithRetry(const std::vector<std::string>& options = {}, bool resetCache = false);
  // The instance, started without extra options when nothing started it;
  // null when libvlc cannot start here.
  static libvlc_instance_t* instance();
};

}  // namespace platform::video
