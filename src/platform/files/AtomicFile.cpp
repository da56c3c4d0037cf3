/*
 * Replaces a file as a whole by writing a temporary one and renaming it over the target. The order
 * carries the guarantee: write, sync the data, close, rename, then sync the folder. An error
 * before or at the rename removes the temporary file and is passed on to the caller.
 */
#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "runtime/Error.h"

namespace platform::files {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void systemError(const std::string& what, const std::string& path) {
  throw runtime::Error(what + " " + path + ": " + std::strerror(errno));
}

void writeAll(int fd, const std::string& text, const std::string& path) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal interrupted the call before anything was written; try again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) systemError("Cannot write", path);
    // `write` may take fewer bytes than asked, so the loop goes on from the first unwritten byte.
    done += static_cast<size_t>(n);
  }
}

// A rename changes the folder's entries, not the file's data, so the folder needs a sync of its
// own to make the new name last through a crash.
void syncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) systemError("Cannot open", folder);
  int rc = ::fsync(fd);
  ::close(fd);
  if (rc != 0) systemError("Cannot sync", folder);
}

// A name of its own beside the target, so two writers never share one.
int makeTemporary(const fs::path& target, std::string& temp) {
  // The same folder means the same file system, which `rename` needs in order to replace the
  // target in one step. For "saves/a.json" the pattern is "saves/.a.json.tmpXXXXXX".
  std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".tmpXXXXXX")).string();
  // `mkostemp` writes the chosen letters over the X's, so it needs a writable buffer ending in
  // NUL.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) systemError("Cannot create a temporary file for", target.string());
  temp = name.data();
  ::fchmod(fd, 0644);
  return fd;
}

}  // namespace

void AtomicFile::write(const std::string& path, const std::string& text) {
  fs::path target(path);
  // A bare name such as "a.json" has no parent path; its folder is the current one.
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw runtime::Error("Cannot create " + folder.string() + ": " + ec.message());
  std::string temp;
  int fd = makeTemporary(target, temp);
  try {
    writeAll(fd, text, temp);
    // Must come before the rename; otherwise a crash could leave the new name on data that never
    // reached the disk.
    if (::fsync(fd) != 0) systemError("Cannot sync", temp);
    int rc = ::close(fd);
    // Cleared before the result is checked, so the handler below does not close the descriptor
    // twice.
    fd = -1;
    if (rc != 0) systemError("Cannot close", temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) systemError("Cannot replace", path);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  syncFolder(folder.string());
}

}  // namespace platform::files
