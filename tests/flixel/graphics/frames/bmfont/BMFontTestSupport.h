#pragma once
// Shared by the bitmap-font tests: the fixtures' bytes, the text of a
// raised error, and captured warnings and errors.

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Bytes.h"
#include "runtime/Error.h"

namespace bmfonttest {

inline std::string fixture(const std::string& name) {
  std::ifstream in(std::string(ZINDLE_FIXTURES) + "/flixel/graphics/bmfont/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline runtime::Ref<runtime::Bytes> bytesOf(const std::string& s) {
  return runtime::makeBytes(std::vector<uint8_t>(s.begin(), s.end()));
}

// The raised error's text, or "" when nothing was raised.
inline std::string errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const runtime::Error& e) {
    return e.value().toString();
  }
  return "";
}

class BMFontTest : public graphicstest::GraphicsTest {
 protected:
  using Style = flixel::system::debug::log::LogStyle;
  graphicstest::LogCapture warnings{Style::WARNING()};
  graphicstest::LogCapture errors{Style::ERROR()};
};

}  // namespace bmfonttest
