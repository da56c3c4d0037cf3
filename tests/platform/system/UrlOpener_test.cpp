/*
 * Tests which addresses UrlOpener accepts and how they reach the system's opener. The first
 * fixture swaps the launcher for one that only records, so the rules are checked without starting
 * anything. The second keeps the real launcher but puts its own xdg-open on PATH and reads back
 * the arguments it was given.
 */
#include "platform/system/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/system/Log.h"
#include "support/TempFolder.h"

namespace platform::system {
namespace {

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UrlOpener::setLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Log::setSink([this](Log::Level, const std::string& text) { logged.push_back(text); });
  }
  void TearDown() override {
    // Launcher and sink both hold `this`, so they are removed before the fixture is destroyed.
    UrlOpener::setLauncher(nullptr);
    Log::setSink(nullptr);
  }
  std::vector<std::string> opened;
  std::vector<std::string> logged;
};

TEST_F(UrlOpenerTest, OpensOnlyWebAddresses) {
  struct Case {
    const char* url;
    const char* opened;  // "" when refused
  };
  const Case cases[] = {
      {"example.com/page", "https://example.com/page"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://example.com", "HTTPS://example.com"},
      {"c:/temp", "https://c:/temp"},  // one letter is no scheme
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"ftp://example.com", ""},
      {"https://example.com/a b", ""},
      {"https://example.com/\n--x", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    opened.clear();
    logged.clear();
    const bool expectOpen = *c.opened != 0;
    EXPECT_EQ(UrlOpener::open(c.url), expectOpen);
    if (expectOpen) {
      EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    } else {
      EXPECT_TRUE(opened.empty());
      // A refusal leaves exactly one line in the log, so it does not pass unnoticed.
      ASSERT_EQ(logged.size(), 1u);
      EXPECT_NE(logged[0].find("Refused"), std::string::npos);
    }
  }
}

// The real launcher, with a stand-in xdg-open first on PATH that writes down
// its arguments: what the address holds must reach it as one argument, with
// no shell between that would act on its characters.
class UrlOpenerLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    std::filesystem::create_directories(folder.path() + "/bin");
    const std::string script = folder.path() + "/bin/xdg-open";
    std::ofstream(script) << "#!/bin/sh\n{ printf '%s' \"$#\"; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; } > '"
                          << record() << ".part' && mv '" << record() << ".part' '" << record() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // The old PATH stays behind the new folder, since the script itself needs `mv`.
    setenv("PATH", (folder.path() + "/bin:" + oldPath).c_str(), 1);
    Log::setSink([](Log::Level, const std::string&) {});
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    Log::setSink(nullptr);
  }
  std::string record() const { return folder.path() + "/opened.txt"; }
  // What the stand-in got, once it has run (it is not waited for).
  std::string launched() const {
    // Waits at most 500 times 10 ms, five seconds; after that the line comes back empty and the
    // comparison fails.
    for (int i = 0; i < 500 && !std::filesystem::exists(record()); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record());
    std::string line;
    std::getline(in, line);
    // Removed so that the next call waits for a new launch instead of reading this one again.
    std::filesystem::remove(record());
    return line;
  }

  testsupport::TempFolder folder{"opener-"};
  std::string oldPath;
};

TEST_F(UrlOpenerLaunchTest, AnAddressAndAFolderAreEachOneArgument) {
  // Full of characters a shell would act on, but without a space, which `open` would refuse. The
  // folder name below does have spaces, as `openFolder` accepts them.
  const std::string address = "https://example.invalid/a;b$(id)|c&d`id`'q'>x";
  ASSERT_TRUE(UrlOpener::open(address));
  EXPECT_EQ(launched(), "1 [" + address + "]");
  const std::string odd = folder.path() + "/-x; $(touch y)";
  std::filesystem::create_directories(odd);
  ASSERT_TRUE(UrlOpener::openFolder(odd));
  EXPECT_EQ(launched(), "1 [" + odd + "]");
}

}  // namespace
}  // namespace platform::system
