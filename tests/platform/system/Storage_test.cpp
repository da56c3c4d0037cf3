/*
 * Checks the storage folder path built under XDG_DATA_HOME, using a temporary folder and putting
 * the variable back afterwards.
 */
#include "platform/system/Storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace platform::system {
namespace {

TEST(StorageTest, FolderUnderTheDataHomeIsMadeAndNamesStayOneLevel) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "zindle-storage-test";
  std::filesystem::remove_all(root);
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied, because setenv may invalidate the pointer from getenv.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", root.c_str(), 1);

  const std::string dir = Storage::applicationStorageDirectory("KorvoTeam", "Vs. Zindle");
  EXPECT_EQ(dir, (root / "KorvoTeam" / "Vs. Zindle").string() + "/");
  EXPECT_TRUE(std::filesystem::is_directory(dir));

  // A name of ".." becomes "_", and the slash in "../x" an underscore, so neither climbs out.
  const std::string escaped = Storage::applicationStorageDirectory("..", "../x");
  EXPECT_EQ(escaped, (root / "_" / ".._x").string() + "/");

  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace platform::system
