#pragma once
// Points the per-user storage folder at a fresh temporary folder for the
// length of a test, so that save tests never touch the user's real saves.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class SaveTestFolder {
 public:
  SaveTestFolder() {
    const char* base = std::getenv("ZINDLE_TEST_TMP");
    std::filesystem::path parent = base && *base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(parent);
    std::string pattern = (parent / "save-XXXXXX").string();
    root_ = mkdtemp(pattern.data()) ? pattern : std::string();
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old, hadPrevious_ = true;
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
  }
  ~SaveTestFolder() {
    if (hadPrevious_) setenv("XDG_DATA_HOME", previous_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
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
  std::string root_;
  std::string previous_;
  bool hadPrevious_ = false;
};
