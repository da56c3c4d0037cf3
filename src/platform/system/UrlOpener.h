#pragma once
// Opens a web address in the user's browser. Only http and https are opened;
// an address without a scheme gets "https://" in front. The browser is
// started directly (xdg-open with the address as its one argument), never
// through a shell.

#include <functional>
#include <string>

namespace platform::system {

class UrlOpener {
 public:
  // Receives the checked address; returns whether it was handed over.
  using Launcher = std::function<bool(const std::string& url)>;

  // False when the address is refused (logged) or the browser cannot start.
  static bool open(const std::string& url);
  // The address as it would be opened, or "" when it is refused.
  static std::string normalize(const std::string& url);
  // Opens an existing folder in the file browser (xdg-open with the folder
  // as its one argument, not waited for); false for anything else.
  static bool openFolder(const std::string& folder);
  // An empty launcher restores the real one; tests install a recorder. It
  // receives addresses and folders alike.
  static void setLauncher(Launcher launcher);
};

}  // namespace platform::system
