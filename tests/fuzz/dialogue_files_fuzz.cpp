// Any bytes as a conversation, then (after a zero byte) a portrait file.
// Reading either fails only with a runtime error; a conversation that reads
// has a "dialogue" list; every object line, once given its defaults, has a
// text that is never empty, a "boxState" and a number "speed" that is not
// NaN; a portrait that reads is an object whose pairs and scale read as
// numbers.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content_root.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "tempra/objects/DialogueFiles.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;
using tempra::objects::DialogueFiles;

void checkConversation(const std::string& text) {
  Dynamic conversation;
  try {
    conversation = DialogueFiles::parseDialogueText(text, "fuzz.json");
  } catch (const runtime::Error&) {
    return;
  }
  const runtime::Array* list = DialogueFiles::lines(conversation).asArray();
  if (!list) std::abort();
  for (const Dynamic& line : list->items) {
    (void)DialogueFiles::portraitOf(line, "bf");
    runtime::Anon* record = line.asAnon();
    if (!record) continue;
    DialogueFiles::fillLineDefaults(*record);
    Dynamic shown = record->get(Symbol("text"));
    if (shown.isNull() || (shown.isString() && shown.stringRef().empty())) std::abort();
    if (DialogueFiles::textOf(line).empty()) std::abort();
    if (record->get(Symbol("boxState")).isNull()) std::abort();
    Dynamic speed = record->get(Symbol("speed"));
    if (speed.isNull() || (speed.isNumber() && std::isnan(speed.asFloat()))) std::abort();
    (void)DialogueFiles::stringOf(line, "sound");
  }
}

void checkPortrait(const std::string& text) {
  Dynamic portrait;
  try {
    portrait = DialogueFiles::parsePortraitText(text, "fuzz.json");
  } catch (const runtime::Error&) {
    return;
  }
  if (!portrait.asAnon()) std::abort();
  // JSON has no NaN, so no pair element can read as one.
  for (int i = 0; i < 3; ++i)
    if (std::isnan(DialogueFiles::pairOf(portrait, "position", i))) std::abort();
  (void)DialogueFiles::numberOf(portrait, "scale");
  (void)DialogueFiles::stringOf(portrait, "image");
  const runtime::Array* animations = portrait.asAnon()->get(Symbol("animations")).asArray();
  if (!animations) return;
  for (const Dynamic& entry : animations->items) {
    (void)DialogueFiles::stringOf(entry, "anim");
    (void)DialogueFiles::pairOf(entry, "loop_offsets", 1);
    (void)DialogueFiles::pairOf(entry, "idle_offsets", 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    return true;
  }();
  (void)ready;
  std::vector<std::string> parts = fuzz::split(data, size, 2);
  try {
    checkConversation(parts[0]);
    checkPortrait(parts[1]);
  } catch (...) {
    std::abort();
  }
  return 0;
}
