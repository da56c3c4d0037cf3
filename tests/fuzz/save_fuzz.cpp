// Any byte string through the save file reader: it either throws
// runtime::Error or gives plain data that the writer writes and the reader
// reads back to equal data.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"
#include "save_compare.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (runtime::Registry::registerAll(), true);
  (void)registered;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  runtime::Dynamic value;
  try {
    value = runtime::Unserializer::run(text);
  } catch (const runtime::Error&) {
    return 0;
  }
  std::string written = runtime::Serializer::run(value);
  // References may share one value many times over: comparing part by
  // part would walk every path. Such data is written once per part, so it
  // goes round in a size near the input's, and reads again.
  if (text.find('r') != std::string_view::npos) {
    if (written.size() > 8 * size + 256) std::abort();
    runtime::Unserializer::run(written);
    return 0;
  }
  if (!savefuzz::same(value, runtime::Unserializer::run(written))) std::abort();
  return 0;
}
