// Trace lines and crash reports name the game's sources from the project
// root, never from the folder the tree was built in.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/CallStack.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/support/ContentRoot.h"

namespace {

// The folder of this tree, as the build machine knows it.
std::string projectFolder() {
  return std::filesystem::path(ZINDLE_FIXTURES).parent_path().parent_path().string();
}

class SourceNames : public game_test::ContentRootTest {};

TEST_F(SourceNames, ATraceLineFromTheGameNamesItsSourceFromTheProjectRoot) {
  std::vector<std::string> lines;
  std::vector<std::string> files;
  runtime::Trace::setFunction([&](const runtime::Dynamic& value, const runtime::PosInfos* pos) {
    lines.push_back(runtime::Trace::formatOutput(value, pos));
    if (pos) files.push_back(pos->fileName);
  });
  EXPECT_EQ(tempra::Paths::getContent("assets/none.txt"), std::nullopt);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0], "src/tempra/Paths.cpp");
  EXPECT_EQ(lines[0].rfind("src/tempra/Paths.cpp:", 0), 0u) << lines[0];
  EXPECT_EQ(lines[0].find(projectFolder()), std::string::npos) << lines[0];
}

TEST_F(SourceNames, ACrashReportNamesTheGamesSourcesFromTheProjectRoot) {
  std::vector<runtime::StackItem> stack;
  std::string message;
  try {
    tempra::backend::DOVGame::crashGame();
  } catch (const runtime::Error& error) {
    stack = error.stack();
    message = error.what();
  }
  ASSERT_FALSE(stack.empty());
  bool anyFile = false;
  for (const runtime::StackItem& item : stack) anyFile = anyFile || !item.file.empty();
  if (!anyFile) GTEST_SKIP() << "this build has no debug information to name files by";

  const std::string report = tempra::backend::DOVGame::report({message, stack});
  // Where the error was raised depends on what the optimiser inlined; the
  // test's own frame is there in every build.
  EXPECT_NE(report.find("\nsrc/"), std::string::npos) << report;
  EXPECT_NE(report.find("\ntests/tempra/SourceNames_test.cpp (line "), std::string::npos) << report;
  EXPECT_EQ(report.find(projectFolder()), std::string::npos) << report;
  // A frame with no debug information names its program instead, as the
  // program was started (a test run by its full path names that).
  for (const runtime::StackItem& item : stack)
    if (item.line > 0) {
      EXPECT_EQ(item.file.find(projectFolder()), std::string::npos) << item.file;
    }
}

}  // namespace
