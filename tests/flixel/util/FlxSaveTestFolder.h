#pragma once
// Points the per-user storage folder at a fresh temporary folder for the
// length of a test, so that save tests never touch the user's real saves.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/TempFolder.h"

class SaveTestFolder {
 public:
  // Throws when the folder cannot be made, before touching the variable.
  SaveTestFolder() : folder_("save-"), root_(folder_.path()) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old, hadPrevious_ = true;
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
  }
  ~SaveTestFolder() {
    if (hadPrevious_) setenv("XDG_DATA_HOME", previous_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
  }

  const std::string& root() const { return root_; }
  // Where slots without a path keep their files.
  std::string saves() const { return root_ + "/Quorvantel/"; }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void write(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  testsupport::TempFolder folder_;
  std::string root_;
  std::string previous_;
  bool hadPrevious_ = false;
};
