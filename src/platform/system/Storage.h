#pragma once
// The per-user storage folder: $XDG_DATA_HOME (default ~/.local/share) +
// "/<company>/<file>/", created when missing.

#include <string>

namespace platform::system {

class Storage {
 public:
  // Ends with "/". Throws runtime::Error when no folder can be found or made.
  static std::string applicationStorageDirectory(const std::string& company,
                                                 const std::string& file);
};

}  // namespace platform::system
