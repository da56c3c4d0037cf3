#pragma once
// A temporary content root of real files for the game's lookups: files are
// written under it, it is the root of every relative path and of the asset
// front end while the fixture lives, and the path and tracking state of
// `Paths` starts empty. Warnings and trace lines are collected.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "support/TempFolder.h"

namespace game_test {

class ContentRootTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `text` to the relative path, making its folders.
  void write(const std::string& path, const std::string& text = "x");
  // A PNG of `width` x `height` filled with `argb`.
  void writePng(const std::string& path, int width = 2, int height = 2, uint32_t argb = 0xFFFF0000);
  // A short Ogg tone.
  void writeOgg(const std::string& path);
  void mkdir(const std::string& path);

  std::string root;
  std::vector<std::string> warnings;
  std::vector<std::string> traces;

 private:
  std::vector<runtime::Ref<runtime::Function>> listeners_;
  std::unique_ptr<testsupport::TempFolder> folder_;
  std::string oldRoot_;
};

}  // namespace game_test
