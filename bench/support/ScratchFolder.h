#pragma once
// A folder of this run's own under the system's temporary folder, removed
// when the program ends: two runs at once (two builds, two people on one
// machine) must neither share one nor remove the other's.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace benchsupport {

inline std::string scratchFolder(const std::string& name) {
  struct Made {
    std::vector<std::string> folders;
    ~Made() {
      for (const std::string& folder : folders) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
      }
    }
  };
  static Made made;
  std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    std::fprintf(stderr, "cannot make a folder %s\n", pattern.c_str());
    std::exit(2);
  }
  made.folders.push_back(pattern);
  return pattern;
}

}  // namespace benchsupport
