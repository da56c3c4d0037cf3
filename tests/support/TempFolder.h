#pragma once
// A fresh folder for one test's files, under ZINDLE_TEST_TMP when set, else
// the system's temporary folder. It goes when its owner lets it go, and
// also when the process that made it ends through exit() before that (a
// death test's child runs the fixture's set-up but never its tear-down). A
// forked child that exits leaves its parent's folders alone.
//
// A folder that cannot be made throws with the reason: the test fails at
// once instead of writing its files into the working folder or a user's
// real folders.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace testsupport {

class TempFolder {
 public:
  // The folder is named `prefix` and six random characters.
  explicit TempFolder(const std::string& prefix) {
    const char* base = std::getenv("ZINDLE_TEST_TMP");
    std::filesystem::path parent = base && *base ? base : std::filesystem::temp_directory_path();
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
    live().add(path_);
  }
  ~TempFolder() { remove(); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // Removes the folder and all it holds; the path stays empty afterwards.
  void remove() {
    if (path_.empty()) return;
    live().drop(path_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    path_.clear();
  }

 private:
  // Folders made and not yet removed, removed at exit.
  class Live {
   public:
    ~Live() {
      std::error_code ec;
      for (const auto& [path, maker] : paths_)
        if (maker == ::getpid()) std::filesystem::remove_all(path, ec);
    }
    void add(const std::string& path) {
      std::lock_guard lock(mutex_);
      paths_[path] = ::getpid();
    }
    void drop(const std::string& path) {
      std::lock_guard lock(mutex_);
      paths_.erase(path);
    }

   private:
    std::mutex mutex_;
    std::map<std::string, pid_t> paths_;
  };
  static Live& live() {
    static Live folders;
    return folders;
  }

  std::string path_;
};

}  // namespace testsupport
