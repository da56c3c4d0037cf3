#pragma once
// Where a relative path under a root lands once the file system has followed
// its links. The lexical rule (nothing absolute, no ".." segment) keeps a
// path's spelling inside the root; this one keeps its target there, so a
// link that a mod ships cannot lead to the rest of the machine.
//
// Inside means under the root, or under the root's own top folder that the
// path starts with ("assets", "content"): an install may place those
// elsewhere, a mod cannot add them.
//
// A verdict on a path that exists is kept, so asking again costs no file
// system call. The game makes no links, so a kept verdict stays true.

#include <string>

namespace platform::system {

class ResolvedPath {
 public:
  // Whether `root` + "/" + `relative` resolves inside. A path that does not
  // exist passes: there is nothing behind it to read.
  static bool staysInside(const std::string& root, const std::string& relative);
  // Drops the kept verdicts (a new content root).
  static void forget();
};

}  // namespace platform::system
