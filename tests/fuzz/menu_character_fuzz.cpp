// Any bytes as a menu character file: reading never throws, and a file that
// reads has the texts, the mirroring and the scale the JSON itself gives.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Registry.h"
#include "tempra/objects/MenuCharacter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    return true;
  }();
  (void)ready;
  std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<tempra::objects::MenuCharacterFile> file;
  try {
    file = tempra::objects::MenuCharacterFile::parse(text);
  } catch (...) {
    std::abort();
  }
  if (!file) return 0;
  // It read, so the text is a JSON object.
  runtime::Dynamic root = runtime::json::parse(text);
  const runtime::Anon* object = root.asAnon();
  if (!object) std::abort();
  if (object->get(runtime::Symbol("image")).toString() != file->image) std::abort();
  if (object->get(runtime::Symbol("idle_anim")).toString() != file->idle_anim) std::abort();
  runtime::Dynamic flip = object->get(runtime::Symbol("flipX"));
  if (file->flipX != (flip.isBool() && flip.asBool())) std::abort();
  if (file->scale.has_value() != object->get(runtime::Symbol("scale")).isNumber()) std::abort();
  return 0;
}
