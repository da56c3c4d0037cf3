// The names and colour texts Lua scripts hand the game's functions, read
// once here for every family.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/Bind.h"
#include "runtime/StringTools.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaObjects.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::data::scripts {

namespace {

using lua_objects::trimmedLower;

// Gives 0 to 15 for a digit in either case and -1 for anything else; colorFromText takes the -1 as
// the end of the number.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Six digits take the 0xFF they start from up into the alpha byte: "FF8000" gives 0xFFFF8000. With
// "0x" the text brings its own alpha, so "0x80FF8000" stays 0x80FF8000. Past eight digits the
// earliest ones are shifted out.
uint32_t TempraLua::colorFromText(const std::optional<std::string>& text) {
  // The text is kept while its digits are read: a view of `value_or`'s
  // result would outlive it.
  const std::string whole = text.value_or("");
  std::string_view digits = whole;
  // Without "0x" the text is six colour digits made opaque.
  const bool full = digits.starts_with("0x");
  digits.remove_prefix(full ? 2 : 0);
  uint32_t color = full ? 0 : 0xFF;
  for (char c : digits) {
    const int digit = hexDigit(c);
    // Reading ends at the first character that is no hex digit and keeps the value so far:
    // "0x12G4" gives 0x12.
    if (digit < 0) break;
    color = (color << 4) | uint32_t(digit);
  }
  return color;
}

// The name is matched whole, after trimming and lowering, so " HardLight " finds HARDLIGHT. Nil
// and unknown names fall through to NORMAL, and so does "normal", which has no entry in the table.
platform::display::BlendMode TempraLua::blendModeFromString(const std::optional<std::string>& name) {
  using B = platform::display::BlendMode;
  static constexpr std::array<std::pair<std::string_view, B>, 14> kModes = {{
      {"add", B::ADD},
      {"alpha", B::ALPHA},
      {"darken", B::DARKEN},
      {"difference", B::DIFFERENCE},
      {"erase", B::ERASE},
      {"hardlight", B::HARDLIGHT},
      {"invert", B::INVERT},
      {"layer", B::LAYER},
      {"lighten", B::LIGHTEN},
      {"multiply", B::MULTIPLY},
      {"overlay", B::OVERLAY},
      {"screen", B::SCREEN},
      {"shader", B::SHADER},
      {"subtract", B::SUBTRACT},
  }};
  const std::string key = trimmedLower(name);
  for (const auto& [text, mode] : kModes)
    if (text == key) return mode;
  return B::NORMAL;
}

// Only these three spellings choose the packer format; loadFrames reads any other text, and nil,
// as Sparrow.
bool TempraLua::isPackerSheet(const std::optional<std::string>& sheetType) {
  const std::string key = trimmedLower(sheetType);
  return key == "pac" || key == "packer" || key == "packeratlas";
}

void TempraLua::loadFrames(flixel::FlxSprite* sprite, const std::string& image,
                           const std::optional<std::string>& sheetType) {
  // Returns before either atlas is asked for, so a missing sprite loads nothing.
  if (!sprite) return;
  sprite->set_frames(isPackerSheet(sheetType) ? Paths::getPackerAtlas(image) : Paths::getSparrowAtlas(image));
}

runtime::Ref<runtime::Function> TempraLua::getFlxEaseByString(const std::optional<std::string>& name) {
  // Only the outer spaces are dropped here; the case of the name reaches getEase unchanged.
  return utils::CoolUtil::getEase(runtime::StringTools::trim(name.value_or("")));
}

RUNTIME_REGISTER() {
  using L = TempraLua;
  // TempraLuaPaths.cpp registers its path functions under this same class and parent name, so the
  // two must stay alike.
  runtime::ClassBuilder<L>("tempra.data.scripts.TempraLua", "tempra.data.scripts.TempraScript")
      .staticMethod("blendModeFromString", &L::blendModeFromString)
      .staticMethod("loadFrames", &L::loadFrames, {runtime::Dynamic("sparrow")})
      .staticMethod("getFlxEaseByString", &L::getFlxEaseByString);
}

}  // namespace tempra::data::scripts
