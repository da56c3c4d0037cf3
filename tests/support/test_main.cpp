#include <gtest/gtest.h>

#include "runtime/Registry.h"

int main(int argc, char** argv) {
  // Earlier tests leave threads running (audio, loaders); a death test's
  // plain fork could copy a lock one of them holds and hang, so each one
  // starts the program afresh instead (the command line may still say
  // otherwise).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::testing::InitGoogleTest(&argc, argv);
  runtime::Registry::registerAll();
  return RUN_ALL_TESTS();
}
