/*
 * Checks what message box and clipboard do without a display: the alert returns false and logs
 * "title: message", and the clipboard keeps its text.
 */
#include "platform/system/MessageBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/system/Clipboard.h"
#include "platform/system/Log.h"

namespace platform::system {
namespace {

TEST(MessageBoxTest, WithoutAWindowTheMessageGoesToTheLogAndNothingWaits) {
  std::vector<std::string> logged;
  Log::setSink([&](Log::Level, const std::string& text) { logged.push_back(text); });
  EXPECT_FALSE(MessageBox::alert("script.lua failed to load", "Lua error"));
  // The sink refers to the local `logged`, so it is removed before that goes.
  Log::setSink(nullptr);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "Lua error: script.lua failed to load");
}

TEST(ClipboardTest, WithoutADisplayTextStaysInTheProcess) {
  Clipboard::setText("copied");
  EXPECT_EQ(Clipboard::text(), "copied");
}

}  // namespace
}  // namespace platform::system
