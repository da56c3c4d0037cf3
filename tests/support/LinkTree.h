#pragma once
// A copy of a built folder for a test's own content root, made of hard
// links: real folders holding the build's files. The game refuses symbolic
// links that lead out of its content folder, so a test root cannot link to
// the build. A file the test replaces must be removed first, never written
// through: it is the build's own. Copied where the two folders are on
// different file systems.

#include <filesystem>
#include <system_error>

namespace testsupport {

inline void linkTree(const std::filesystem::path& source, const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  fs::create_directories(target);
  for (const auto& entry : fs::directory_iterator(source)) {
    const fs::path to = target / entry.path().filename();
    if (entry.is_directory()) {
      linkTree(entry.path(), to);
      continue;
    }
    std::error_code ec;
    fs::create_hard_link(entry.path(), to, ec);
    if (ec) fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
  }
}

}  // namespace testsupport
