// The process entry: prepares the object runtime (every class registered),
// then runs the program.
#include <cstdio>

#include "runtime/Registry.h"

int main(int argc, char** argv) {
  runtime::Registry::registerAll();
  std::printf("Vs. Zindle: runtime ready (%zu classes registered); the game itself is not built yet.\n",
              runtime::Registry::classNames().size());
  return 0;
}
