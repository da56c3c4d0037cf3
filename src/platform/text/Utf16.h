#pragma once
// UTF-8 to UTF-16 and back; malformed input becomes U+FFFD.

#include <string>
#include <string_view>

namespace platform::text::utf16 {

std::u16string fromUtf8(std::string_view s);
std::string toUtf8(std::u16string_view s);

}  // namespace platform::text::utf16
