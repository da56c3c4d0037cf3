#pragma once
// What a video may open: a local file under the game's "assets/" or
// "content/" folder, named by a relative path without ".." segments or by
// an absolute path inside those folders; never an address with a scheme
// (libvlc would fetch it) or anything else on disk. And the only media
// options content may pass: repeating the clip and dropping its sound.
// Anything else is refused with a warning.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::video {

class MediaRules {
 public:
  static constexpr const char* LOOPING = ":input-repeat=65535";
  static constexpr const char* MUTED = ":no-audio";

  // Where a relative path of the game is on disk.
  using OnDisk = std::function<std::string(const std::string& path)>;

  // The file to open for `location`, or nothing.
  static std::optional<std::string> file(const std::string& location, const OnDisk& onDisk);
  // Whether every option is one of the two above.
  static bool options(const std::vector<std::string>& options);
};

}  // namespace platform::video
