#pragma once
// The game's own reads of the disk, all relative to the content root and
// all through one rule: a path that is absolute or holds a ".." segment is
// never looked up, and one that leads out of the root through a link is
// not read; either counts as missing, and the first time a path is refused
// a warning names it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tempra {

class ContentFiles {
 public:
  // Whether a path (or one part of one, such as a mod folder name) passes
  // the rule; warns once per refused path. An empty part passes.
  static bool allowed(const std::string& path);
  // Whether a path passes the rule and, where it exists, its links lead
  // nowhere outside the root; warns once per refused path. For a place
  // the game may write to as well as read.
  static bool staysInside(const std::string& path);
  // The file-system path of a relative one; for a path that `exists`
  // answered true for.
  static std::string real(const std::string& path);

  static bool exists(const std::string& path);
  static bool isDirectory(const std::string& path);
  // Entry names in the order the file system gives them; none for a
  // missing folder.
  static std::vector<std::string> readDirectory(const std::string& path);
  static std::optional<std::string> getContent(const std::string& path);

  // File-system look-ups made so far (existence and folder tests).
  static uint64_t probes();
};

}  // namespace tempra
