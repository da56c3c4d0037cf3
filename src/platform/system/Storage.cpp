/*
 * Builds a data folder path from the environment and two names, creates it and returns it with a
 * closing slash, throwing when either step fails.
 */
#include "platform/system/Storage.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "runtime/Error.h"

namespace platform::system {

namespace {

// A company or file name is one folder level: separators and dot names would
// let a name escape the data folder.
std::string folderName(const std::string& name) {
  std::string out;
  // "a/b" becomes "a_b", so two different names can share a folder.
  for (char ch : name) out += (ch == '/' || ch == '\\') ? '_' : ch;
  // These names would add no level of their own or climb out, so each becomes "_".
  if (out.empty() || out == "." || out == "..") out.assign(1, '_');
  return out;
}

std::filesystem::path dataHome() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute value counts; a relative one falls through to HOME.
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw runtime::Error("No storage folder: neither XDG_DATA_HOME nor HOME is set");
  return std::filesystem::path(home) / ".local" / "share";
}

}  // namespace

std::string Storage::applicationStorageDirectory(const std::string& company,
                                                 const std::string& file) {
  std::filesystem::path dir = dataHome() / folderName(company) / folderName(file);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A folder that already exists sets no error, so repeated calls succeed.
  if (ec) throw runtime::Error("Cannot create the storage folder " + dir.string() + ": " + ec.message());
  std::string out = dir.string();
  if (out.back() != '/') out += '/';
  return out;
}

}  // namespace platform::system
