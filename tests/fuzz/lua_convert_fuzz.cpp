// Bytes build a graph of Lua values in a sandboxed state (tables nested and
// holding each other, odd keys, strings with zero bytes and broken UTF-8,
// functions), which then crosses into the game and back: `fromLua`,
// `toLua`, `fromLua` again, and one dispatched callback call with it. Every
// failure is an orderly Lua error; nothing crashes, leaks or hangs.
#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "llua/Convert.h"
#include "llua/LuaState.h"
#include "llua/Lua_helper.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"

namespace {

using runtime::Dynamic;

constexpr int kMaxSlots = 48;

class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  uint8_t next() { return done() ? 0 : data_[at_++]; }
  std::string text(size_t length) {
    length = std::min(length, size_ - std::min(at_, size_));
    std::string out(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

double number(Bytes& in) {
  static const double kinds[] = {0.0,  -0.0, 1.0,   1.5, -1.0, 255.0, 256.0, 2147483648.0, 16777217.0, 1e300,
                                 -1e9, 3.0,  std::numeric_limits<double>::infinity()};
  const uint8_t pick = in.next();
  if (pick < sizeof kinds / sizeof kinds[0]) return kinds[pick];
  return double(pick) - 100;
}

// Keys Lua refuses (nil, NaN) are left out rather than raised.
void setEntry(lua_State* l, int table, int key, int value) {
  if (lua_isnil(l, key) || (lua_isnumber(l, key) && std::isnan(lua_tonumber(l, key)))) return;
  lua_pushvalue(l, key);
  lua_pushvalue(l, value);
  lua_rawset(l, table);
}

void build(lua_State* l, Bytes& in) {
  while (!in.done() && lua_gettop(l) < kMaxSlots) {
    const int top = lua_gettop(l);
    auto slot = [&] { return top ? 1 + in.next() % top : 0; };
    switch (in.next() % 8) {
      case 0: lua_pushnil(l); break;
      case 1: lua_pushboolean(l, in.next() & 1); break;
      case 2: lua_pushnumber(l, number(in)); break;
      case 3: {
        const std::string text = in.text(in.next() % 16);
        lua_pushlstring(l, text.data(), text.size());
        break;
      }
      case 4: lua_createtable(l, 0, 0); break;
      case 5: {
        const int table = slot(), key = slot(), value = slot();
        if (table && lua_istable(l, table)) setEntry(l, table, key, value);
        break;
      }
      case 6:
        if (top) lua_pushvalue(l, slot());
        break;
      default:
        lua_getglobal(l, in.next() & 1 ? "echo" : "print");
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    llua::Lua_helper::install_callback_handler();
    return true;
  }();
  (void)ready;
  runtime::Ref<llua::LuaState> state = llua::LuaState::open(size_t(32) << 20);
  if (!state) return 0;
  lua_State* l = state->main();
  llua::Lua_helper::add_callback(l, "echo", Dynamic(runtime::makeFunction([](runtime::Args a) {
                                   return a.empty() ? Dynamic() : a[0];
                                 })));
  Bytes in(data, size);
  state->run([&](lua_State* t) {
    build(t, in);
    if (lua_gettop(t) == 0) return;
    const int root = 1 + int(size % size_t(lua_gettop(t)));
    const Dynamic first = llua::Convert::fromLua(t, root);
    llua::Convert::toLua(t, first);
    const Dynamic second = llua::Convert::fromLua(t, -1);
    lua_getglobal(t, "echo");
    llua::Convert::toLua(t, second);
    lua_pushvalue(t, root);
    lua_call(t, 2, 1);
    (void)llua::Convert::fromLua(t, -1);
  });
  state->close();
  return 0;
}
