/*
 * Defines the filter modes as a runtime enum and applies them to text. info() builds the enum
 * description once, and of(), reg() and chars() take their values from it by index. apply() turns
 * such a value back into a pattern of unwanted characters and deletes what matches.
 */
#include "flixel/text/FlxInputTextFilterMode.h"

#include "runtime/Convert.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace flixel::text {

const runtime::EnumInfo& FlxInputTextFilterMode::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e =
        runtime::Registry::defineEnum("flixel.text.FlxInputTextFilterMode", "FlxInputTextFilterMode.");
    // Values are looked up by index, so the constructors must be added in the order of Tag: REG
    // comes fifth and has index 4. An entry that already has constructors is left alone.
    if (e->constructors().empty()) {
      for (const char* name : {"NONE", "ALPHABET", "NUMERIC", "ALPHANUMERIC"})
        e->addConstructor(runtime::Symbol(name), 0);
      e->addConstructor(runtime::Symbol("REG"), 1);
      e->addConstructor(runtime::Symbol("CHARS"), 1);
    }
    return *e;
  }();
  return info;
}

runtime::Ref<runtime::EnumValue> FlxInputTextFilterMode::of(Tag tag) { return runtime::Ref(info().value(tag)); }

runtime::Ref<runtime::EnumValue> FlxInputTextFilterMode::reg(runtime::Ref<runtime::EReg> pattern) {
  const runtime::Dynamic args[] = {runtime::toDynamic(pattern)};
  return info().createByIndex(REG, args);
}

runtime::Ref<runtime::EnumValue> FlxInputTextFilterMode::chars(const std::string& characters) {
  const runtime::Dynamic args[] = {runtime::Dynamic(characters)};
  return info().createByIndex(CHARS, args);
}

namespace {
std::string escapeForClass(std::string s) {
  auto replaceAll = [&s](const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
  };
  // The backslash goes first; done later, it would double the ones just put before - and ]. So a-]
  // becomes a\-\].
  replaceAll("\\", "\\\\");
  replaceAll("-", "\\-");
  replaceAll("]", "\\]");
  return s;
}

std::string strip(const std::string& pattern, const std::string& text) {
  return runtime::make<runtime::EReg>(pattern, "g")->replace(text, "");
}
}  // namespace

std::string FlxInputTextFilterMode::apply(const runtime::EnumValue* mode, const std::string& text) {
  // A value of another enum may carry the same index, so the enum is compared before index() is
  // used.
  if (!mode || mode->enumInfo() != &info()) {
    throw runtime::Error("Unknown filterMode (" + (mode ? mode->toString() : std::string("null")) + ")");
  }
  switch (mode->index()) {
    case NONE: return text;
    case ALPHABET: return strip("[^a-zA-Z]*", text);
    case NUMERIC: return strip("[^0-9]*", text);
    case ALPHANUMERIC: return strip("[^a-zA-Z0-9]*", text);
    case REG: {
      auto* pattern = mode->params()[0].as<runtime::EReg>();
      // This pattern names what to delete, while CHARS lists what to keep. A null pattern leaves
      // the text unchanged.
      return pattern ? pattern->replace(text, "") : text;
    }
    case CHARS: return strip("[^" + escapeForClass(mode->params()[0].toString()) + "]*", text);
    default: throw runtime::Error("Unknown filterMode (" + mode->toString() + ")");
  }
}

RUNTIME_REGISTER() { FlxInputTextFilterMode::info(); }

}  // namespace flixel::text
