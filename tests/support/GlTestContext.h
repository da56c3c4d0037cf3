#pragma once
// One offscreen GL context for the tests of a process, made on first use.
// Where none can be made (no Mesa, no EGL) rendering tests skip.

#include <gtest/gtest.h>

namespace platform::gl {
class GLDevice;
}

namespace testsupport {

class GlTestContext {
 public:
  // Null when no GL context can be made here.
  static platform::gl::GLDevice* device();
  // Closes the shared context, for a test that opens an application itself.
  static void release();
  // Keeps the GL driver that this process loaded mapped until exit. The
  // driver unloads itself when its display closes, and blocks it keeps after
  // that are then reported at exit with no library name to suppress them by.
  // Call after opening an application.
  static void keepDriverLoaded();
};

}  // namespace testsupport

// Declares `name` as the shared device, or skips the test.
#define ZINDLE_REQUIRE_GL(name)                                        \
  platform::gl::GLDevice* name = ::testsupport::GlTestContext::device(); \
  if (!name) GTEST_SKIP() << "no GL context can be made here"
