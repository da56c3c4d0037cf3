/*
 * Hands web addresses and folders to an installed launcher or, while none is set, to `xdg-open` in
 * a child process. An address must first pass `normalize`, whose empty result means refusal; a
 * folder must exist.
 */
#include "platform/system/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/system/Log.h"

extern char** environ;

namespace platform::system {

namespace {

// A scheme is two or more characters before a colon: one character would be
// a Windows drive letter.
bool hasScheme(const std::string& url) {
  size_t colon = url.find(':');
  // "c:/x" has its colon at 1, so it counts as having no scheme.
  if (colon == std::string::npos || colon < 2) return false;
  for (size_t i = 1; i < colon; ++i) {
    unsigned char ch = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(ch) && ch != '_') return false;
  }
  return true;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool launchBrowser(const std::string& url) {
  // The address is passed as one argument with no shell between, so characters such as "&" need no
  // quoting.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    Log::warn("Could not start xdg-open to open " + url);
    return false;
  }
  // Reap the child off the main thread so no zombie stays behind.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  // True means the child started; its exit status is not looked at.
  return true;
}

UrlOpener::Launcher& launcher() {
  static UrlOpener::Launcher l;
  return l;
}

}  // namespace

std::string UrlOpener::normalize(const std::string& url) {
  for (unsigned char ch : url) {
    // One space or control character refuses the whole address; bytes from 0x80 up pass.
    if (ch < 0x20 || ch == 0x7f || ch == ' ') return "";
  }
  if (url.empty()) return "";
  std::string full = hasScheme(url) ? url : "https://" + url;
  std::string scheme = lower(full.substr(0, full.find(':')));
  if (scheme != "http" && scheme != "https") return "";
  return full;
}

bool UrlOpener::open(const std::string& url) {
  std::string full = normalize(url);
  if (full.empty()) {
    Log::warn("Refused to open the address \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  const Launcher& l = launcher();
  return l ? l(full) : launchBrowser(full);
}

bool UrlOpener::openFolder(const std::string& folder) {
  std::error_code ec;
  // With `ec` a failed lookup gives false here instead of throwing.
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
    Log::warn("Refused to open \"" + folder + "\": it is not a folder");
    return false;
  }
  Log::notice("xdg-open " + folder);
  const Launcher& l = launcher();
  return l ? l(folder) : launchBrowser(folder);
}

void UrlOpener::setLauncher(Launcher l) { launcher() = std::move(l); }

}  // namespace platform::system
