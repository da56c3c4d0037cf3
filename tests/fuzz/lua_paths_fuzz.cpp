// Fuzzed path texts through the property functions of the Lua API over a
// graph of the running song: a group of sprites, the screen's members,
// lists of numbers and of lists, maps keyed by text and by number, script
// sprites by tag and a class's statics. Reads and writes of any path end
// in a value, nothing or a script error; no list grows without bound.
//
// Input: lines, each an operation letter, then its texts separated by
// tabs (path, then a group field or a value), then a number byte.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "content_root.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "lua_game.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/StaticsBuilder.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"

namespace {

using runtime::Dynamic;
using tempra::data::scripts::TempraLua;
namespace api = tempra::data::scripts::lua_api;

double fixtureNumber = 1;
runtime::Ref<runtime::Array> fixtureList = runtime::makeArray({Dynamic(1), Dynamic(2)});

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("luafuzz.Statics")
      .staticField("number", &fixtureNumber)
      .staticField("list", &fixtureList);
}

runtime::Ref<runtime::Array> numbers(int count) {
  auto list = runtime::makeArray();
  for (int i = 0; i < count; ++i) list->items.emplace_back(i);
  return list;
}

void buildGraph(tempra::states::PlayState& song) {
  song.notes = runtime::make<flixel::group::FlxTypedGroup>();
  for (int i = 0; i < 3; ++i) {
    song.notes->add(runtime::make<flixel::FlxSprite>().get());
    song.add(runtime::make<flixel::FlxSprite>().get());
  }
  song.boyfriendCameraOffset = numbers(4);
  song.opponentCameraOffset = runtime::makeArray({Dynamic(numbers(2)), Dynamic(numbers(3))});
  auto ints = runtime::make<runtime::IntMap>();
  ints->set(Dynamic(1), Dynamic("one"));
  song.variables->set(Dynamic("ints"), Dynamic(ints));
  song.variables->set(Dynamic("list"), Dynamic(numbers(2)));
  song.variables->set(Dynamic("inner"), Dynamic(runtime::make<runtime::StringMap>()));
  song.modchartSprites->set(Dynamic("spr"), Dynamic(runtime::make<tempra::data::scripts::ModchartSprite>()));
  fixtureNumber = 1;
  fixtureList = runtime::makeArray({Dynamic(1), Dynamic(2)});
}

std::vector<std::string> fields(std::string_view line) {
  std::vector<std::string> out;
  size_t from = 0;
  for (size_t at = line.find('\t'); at != std::string_view::npos && out.size() < 3;
       at = line.find('\t', from)) {
    out.emplace_back(line.substr(from, at - from));
    from = at + 1;
  }
  out.emplace_back(line.substr(from));
  while (out.size() < 3) out.emplace_back();
  return out;
}

void apply(TempraLua& self, char op, const std::vector<std::string>& f, int32_t n) {
  const Dynamic value = n % 3 == 0 ? Dynamic(f[1]) : Dynamic(double(n));
  const Dynamic field = n % 2 == 0 ? Dynamic(int32_t(n % 5)) : Dynamic(f[1]);
  switch (uint8_t(op - '0') % 10) {
    case 0:
      api::getProperty(self, f[0]);
      break;
    case 1:
      api::setProperty(self, f[0], value);
      break;
    case 2:
      api::getPropertyFromGroup(self, f[0], n - 2, field);
      break;
    case 3:
      api::setPropertyFromGroup(self, f[0], n - 2, field, value);
      break;
    case 4:
      api::removeFromGroup(self, f[0], n - 2, n & 1);
      break;
    case 5:
      api::getPropertyFromClass(self, f[0], f[1]);
      break;
    case 6:
      api::setPropertyFromClass(self, "luafuzz.Statics", f[0], value);
      break;
    case 7:
      api::getObjectOrder(self, f[0]);
      break;
    case 8:
      api::setObjectOrder(self, f[0], n - 2);
      break;
    default:
      self.setGroupStuff(TempraLua::getObjectDirectly(f[0]), f[1], value);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::contentRoot();
  auto song = fuzz::freshSong();
  buildGraph(*song);
  auto self = runtime::make<TempraLua>();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t from = 0;
  for (int count = 0; from < text.size() && count < 64; ++count) {
    size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(from, end - from);
    from = end + 1;
    if (line.size() < 2) continue;
    try {
      apply(*self, line[0], fields(line.substr(1, line.size() - 2)), int32_t(uint8_t(line.back())));
    } catch (const std::exception&) {
      // A script error, as a callback would raise it in the script.
    }
  }
  // A script may write anything to the static, null included.
  if (fixtureList && fixtureList->items.size() > (size_t(1) << 24)) __builtin_trap();
  fuzz::endSong(*song);
  return 0;
}
