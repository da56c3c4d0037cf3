#include <gtest/gtest.h>

#include "runtime/Registry.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  runtime::Registry::registerAll();
  return RUN_ALL_TESTS();
}
