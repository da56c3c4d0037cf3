// Any byte string through the JSON reader: it either throws runtime::Error
// or gives a value whose written text reads back to the same text, compact
// and indented alike.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/Error.h"
#include "runtime/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  runtime::Dynamic value;
  try {
    value = runtime::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const runtime::Error&) {
    return 0;
  }
  // From here on nothing may throw: the text is the writer's own.
  std::string compact = runtime::json::stringify(value);
  std::string pretty = runtime::json::stringify(value, "\t");
  if (runtime::json::stringify(runtime::json::parse(compact)) != compact) std::abort();
  if (runtime::json::stringify(runtime::json::parse(pretty)) != compact) std::abort();
  if (runtime::json::stringify(runtime::json::parse(pretty), "\t") != pretty) std::abort();
  return 0;
}
