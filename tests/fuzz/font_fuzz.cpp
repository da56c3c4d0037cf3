// Font bytes from outside: loading, shaping and rendering a few glyphs must
// end normally or in a runtime::Error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/FontFace.h"
#include "runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto bytes = std::make_shared<const std::vector<uint8_t>>(data, data + size);
    platform::text::FontFace face(bytes, 0);
    const std::u16string text = u"Ag \u00e9\u03a9";
    for (const auto& g : face.shape(text, 0, text.size(), 14)) face.render(g.id, 14);
    face.metrics(14);
  } catch (const runtime::Error&) {
  }
  return 0;
}
