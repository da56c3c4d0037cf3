#pragma once
// Whole-file writes that never leave a half-written file: the text goes to a
// temporary file in the target's folder, is synced, and then takes the
// target's name, so a crash or a full disk leaves either the old or the new
// file whole. Used by the save slots and by the save dialog.

#include <string>

namespace platform::files {

class AtomicFile {
 public:
  // Creates missing parent folders. Throws runtime::Error with the system's
  // reason; the old file, if any, is then untouched.
  static void write(const std::string& path, const std::string& text);
};

}  // namespace platform::files
