#include "platform/system/UrlOpener.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/system/Log.h"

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
      ASSERT_EQ(logged.size(), 1u);
      EXPECT_NE(logged[0].find("Refused"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace platform::system
