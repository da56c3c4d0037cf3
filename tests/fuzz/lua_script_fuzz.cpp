// Any bytes as a Lua script of a running song: the host runs the file (its
// "onCreate" with it), then "onUpdate" with numbers from the input. The
// script may call every game function it finds; whatever it does ends as a
// reported error or a closed host, never a crash, a hang or a leak.
//
// Input: one byte N (0 to 3 calls), N raw doubles, then the script's text.
#include <cstdint>
#include <cstring>
#include <string>

#include "content_root.h"
#include "lua_game.h"
#include "runtime/Array.h"
#include "tempra/data/scripts/TempraLua.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::contentRoot();
  if (size == 0) return 0;
  const size_t calls = data[0] % 4;
  size_t at = 1;
  double elapsed[3] = {};
  for (size_t i = 0; i < calls && at + sizeof(double) <= size; ++i, at += sizeof(double))
    std::memcpy(&elapsed[i], data + at, sizeof(double));
  fuzz::writeFiles(
      {{"content/scripts/fuzz.lua", std::string(reinterpret_cast<const char*>(data) + at, size - at)}});
  auto song = fuzz::freshSong();
  auto host = runtime::make<tempra::data::scripts::TempraLua>("content/scripts/fuzz.lua");
  song->luaArray->items.emplace_back(host);
  song->funkyScripts->items.emplace_back(host);
  for (size_t i = 0; i < calls; ++i)
    host->call("onUpdate", runtime::makeArray({runtime::Dynamic(elapsed[i])}).get());
  // Scripts the fuzzed one started stop with it.
  for (const runtime::Dynamic& item : song->luaArray->items)
    if (auto* started = item.as<tempra::data::scripts::TempraLua>()) started->stop();
  host->stop();
  fuzz::endSong(*song);
  return 0;
}
