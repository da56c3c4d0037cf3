/*
 * Decides which file a video may open and which media options may go with it, logging a warning
 * for each refusal. A location is judged by its spelling first, then mapped to disk, then must
 * exist as a regular file, and last is judged by where its links lead. The path returned is the
 * mapped one that passed these checks, so that is the one to open, not the location given.
 */
#include "platform/video/MediaRules.h"

#include <filesystem>

#include "platform/system/Log.h"

namespace platform::video {

namespace fs = std::filesystem;

namespace {

bool refuse(const std::string& what, const std::string& why) {
  system::Log::warn("Video: refused \"" + what + "\": " + why);
  return false;
}

// Compares whole segments, so "a/../b" matches while "a..b/c" does not.
bool hasParentSegment(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// Whether `path` lies inside `folder`, both made absolute and normal.
bool inside(const fs::path& path, const fs::path& folder) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(path, ec);
  if (ec) return false;
  const fs::path f = fs::weakly_canonical(folder, ec);
  if (ec) return false;
  // Compares path components, not characters: "assets2/x" is not inside "assets". The folder
  // itself does not count as inside, and a path that cannot be resolved was already turned down
  // above.
  auto [fEnd, pAt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return fEnd == f.end() && pAt != p.end();
}

}  // namespace

std::optional<std::string> MediaRules::file(const std::string& location, const OnDisk& onDisk) {
  const auto disk = [&](const std::string& path) { return onDisk ? onDisk(path) : path; };
  if (location.empty() || location.find('\0') != std::string::npos ||
      location.find('\\') != std::string::npos) {
    refuse(location, "not a file name");
    return std::nullopt;
  }
  std::string path;
  if (location[0] == '/') {
    if (!inside(location, disk("assets")) && !inside(location, disk("content"))) {
      refuse(location, "only files under assets/ and content/ play");
      return std::nullopt;
    }
    path = location;
  } else {
    const size_t colon = location.find(':'), slash = location.find('/');
    if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
      refuse(location, "addresses are not played, only local files");
      return std::nullopt;
    }
    // The prefix alone would not do, since "assets/../x" has it too.
    if (hasParentSegment(location) ||
        !(location.starts_with("assets/") || location.starts_with("content/"))) {
      refuse(location, "only files under assets/ and content/ play");
      return std::nullopt;
    }
    path = disk(location);
  }
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    refuse(location, "there is no such file");
    return std::nullopt;
  }
  // Judged once more with links followed: a link under content/ must not
  // lead a video to the rest of the machine.
  if (!inside(path, disk("assets")) && !inside(path, disk("content"))) {
    refuse(location, "it leads out of assets/ and content/ through a link");
    return std::nullopt;
  }
  return path;
}

bool MediaRules::options(const std::vector<std::string>& options) {
  // Options must match exactly; an empty list passes, and the first mismatch ends the check.
  for (const std::string& option : options)
    if (option != LOOPING && option != MUTED)
      return refuse(option, std::string("the only media options allowed are \"") + LOOPING + "\" and \"" +
                                MUTED + "\"");
  return true;
}

}  // namespace platform::video
