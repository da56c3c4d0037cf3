#pragma once
// The content the build made, for the benchmarks that measure the game over
// it. The programs live in <build>/bench/ and the content in <build>/, so it
// is found from the program's own place, as the game finds its folder, and a
// run gives the same figures from any working folder. Without it a run stops
// with an error that names the folder: figures over missing pictures and
// fonts would measure something else.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ManifestResources.h"
#include "runtime/Anon.h"
#include "support/Fail.h"

namespace benchsupport {

// The build folder, ending in "/", holding "assets/" and "content/".
inline const std::string& builtContent() {
  static const std::string root = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path build = program.parent_path().parent_path();
    if (ec || !fs::is_directory(build / "assets", ec) || !fs::is_directory(build / "content", ec)) {
      std::fprintf(stderr,
                   "%s: no built content in %s (expected assets/ and content/ there, one folder above the "
                   "program): build the content target\n",
                   program.filename().c_str(), build.c_str());
      std::exit(2);
    }
    return build.string() + "/";
  }();
  return root;
}

// The game's start-up over the built content: the content root, its fonts
// and libraries. Chosen once a run, as in the game.
inline void startOnBuiltContent() {
  if (ManifestResources::rootPath) {
    if (*ManifestResources::rootPath == builtContent()) return;
    std::fprintf(stderr, "the content root is already %s, not the built content %s\n",
                 ManifestResources::rootPath->c_str(), builtContent().c_str());
    std::exit(2);
  }
  auto config = runtime::makeAnon();
  config->set("rootPath", runtime::Dynamic(builtContent()));
  ManifestResources::init(runtime::Dynamic(config));
}

}  // namespace benchsupport
