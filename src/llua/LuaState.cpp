#include "llua/LuaState.h"

#include <lua.hpp>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <utility>

#include "llua/Convert.h"
#include "llua/Lua_helper.h"
#include "llua/Sandbox.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/ScriptBudget.h"

namespace llua {

using runtime::Ref;

// The registry keys of a state's handle and of its protected-call entry.
namespace {
char recordKey;
char trampolineKey;

// The handle `of` found last for a main thread, good while no handle went
// or read closed since (a new state may take a closed one's address).
std::atomic<unsigned> handleGeneration{0};
struct LastHandle {
  lua_State* l = nullptr;
  LuaState* state = nullptr;
  unsigned generation = 0;
};
thread_local LastHandle lastHandle;

void forgetLastHandles() { handleGeneration.fetch_add(1, std::memory_order_release); }

// What the states made by `open` hold together.
std::atomic<size_t> totalUsed{0};
}  // namespace

struct StateAccess {
  struct Call {
    void (*invoke)(void*, lua_State*);
    void* body;
    LuaState* state;
  };

  static void* allocate(void* ud, void* block, size_t oldSize, size_t newSize) {
    auto* state = static_cast<LuaState*>(ud);
    const size_t old = block ? oldSize : 0;
    if (newSize == 0) {
      std::free(block);
      state->used_ -= old;
      totalUsed.fetch_sub(old, std::memory_order_relaxed);
      return nullptr;
    }
    if (newSize > old) {
      const size_t more = newSize - old;
      if (state->used_ + more > state->cap_) return nullptr;
      if (totalUsed.load(std::memory_order_relaxed) + more > LuaState::kTotalMemoryCap) {
        state->pastTotal_ = true;
        return nullptr;
      }
    }
    void* moved = std::realloc(block, newSize);
    if (moved) {
      state->used_ = state->used_ - old + newSize;
      // Unsigned wrap-around adds a shrink as a subtraction.
      totalUsed.fetch_add(newSize - old, std::memory_order_relaxed);
    }
    return moved;
  }

  static bool invokeCaught(Call* call, lua_State* l) {
    try {
      call->invoke(call->body, l);
      return true;
    } catch (const std::exception& e) {
      // Only C++ exceptions: LuaJIT's own errors unwind through here too
      // and must go on.
      call->state->hold(std::current_exception());
      lua_pushstring(l, e.what());
      return false;
    }
  }

  static int trampoline(lua_State* l) {
    auto* call = static_cast<Call*>(lua_touserdata(l, 1));
    lua_remove(l, 1);
    if (!invokeCaught(call, l)) return lua_error(l);
    return lua_gettop(l);
  }

  static int recordGone(lua_State* l) {
    auto** slot = static_cast<LuaState**>(lua_touserdata(l, 1));
    if (LuaState* state = slot ? std::exchange(*slot, nullptr) : nullptr) state->forget();
    return 0;
  }

  static void attach(lua_State* l, LuaState* state) {
    auto** slot = static_cast<LuaState**>(lua_newuserdata(l, sizeof(LuaState*)));
    *slot = state;
    lua_createtable(l, 0, 1);
    lua_pushcfunction(l, &recordGone);
    lua_setfield(l, -2, "__gc");
    lua_setmetatable(l, -2);
    lua_pushlightuserdata(l, &recordKey);
    lua_insert(l, -2);
    lua_rawset(l, LUA_REGISTRYINDEX);
    lua_pushlightuserdata(l, &trampolineKey);
    lua_pushcfunction(l, &trampoline);
    lua_rawset(l, LUA_REGISTRYINDEX);
  }

  static int attachOnly(lua_State* l) {
    attach(l, static_cast<LuaState*>(lua_touserdata(l, 1)));
    return 0;
  }

  static int setUp(lua_State* l) {
    attach(l, static_cast<LuaState*>(lua_touserdata(l, 1)));
    Sandbox::openLibraries(l);
    return 0;
  }

  static void budgetHook(lua_State* l, lua_Debug*) {
    if (runtime::ScriptBudget::exceeded()) outOfTime(l, "the script ", 0);
  }

  [[noreturn]] static void outOfTime(lua_State* l, const char* what, int level) {
    if (LuaState* state = LuaState::of(l)) {
      state->overran_ = true;
      state->hookEveryInstruction_ = true;
    }
    // From now on every instruction raises, so no `pcall` of the script's
    // can swallow the error and loop on.
    lua_sethook(l, &budgetHook, LUA_MASKCOUNT, 1);
    luaL_where(l, level);
    lua_pushstring(l, what);
    lua_pushstring(l, runtime::ScriptBudget::tooLong);
    lua_concat(l, 3);
    lua_error(l);
    __builtin_unreachable();
  }

  // The protected call of the short forms, its function on top of `base`
  // and its arguments plain values.
  [[gnu::always_inline]] static int plainCall(LuaState* state, lua_State* l, int base,
                                              const runtime::Dynamic* args, size_t count, int results);

  // The depth of calls into one state; the outermost one starts with the
  // hook at its usual pace and ends a close asked for meanwhile.
  class Depth {
   public:
    explicit Depth(LuaState* state) : state_(state) {
      if (state_->depth_++ == 0 && state_->owned_ && state_->hookEveryInstruction_) {
        lua_sethook(state_->main_, &budgetHook, LUA_MASKCOUNT, LuaState::kHookInterval);
        state_->hookEveryInstruction_ = false;
      }
    }
    ~Depth() {
      if (--state_->depth_ == 0 && state_->closing_) [[unlikely]]
        state_->closeNow();
    }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

   private:
    LuaState* state_;
  };
};

void LuaState::raiseOutOfTime(lua_State* l, const char* what) { StateAccess::outOfTime(l, what, 1); }

LuaState::~LuaState() {
  if (owned_ && main_) closeNow();
  forgetLastHandles();
}

Ref<LuaState> LuaState::open(size_t memoryCap) {
  Ref<LuaState> state(new LuaState());
  state->cap_ = memoryCap;
  lua_State* l = lua_newstate(&StateAccess::allocate, state.get());
  if (!l) return nullptr;
  state->main_ = l;
  state->owned_ = true;
  luaJIT_setmode(l, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
  if (lua_cpcall(l, &StateAccess::setUp, state.get()) != 0) {
    state->closeNow();
    return nullptr;
  }
  lua_settop(l, 0);
  lua_sethook(l, &StateAccess::budgetHook, LUA_MASKCOUNT, kHookInterval);
  return state;
}

size_t LuaState::memoryCap() const {
  if (!owned_) return cap_;
  const size_t total = totalUsed.load(std::memory_order_relaxed);
  const size_t othersLeave = total < kTotalMemoryCap ? kTotalMemoryCap - total : 0;
  return std::min(cap_, used_ + othersLeave);
}

size_t LuaState::totalMemoryUsed() { return totalUsed.load(std::memory_order_relaxed); }

LuaState* LuaState::of(lua_State* l) {
  if (!l) return nullptr;
  const unsigned generation = handleGeneration.load(std::memory_order_acquire);
  if (lastHandle.l == l && lastHandle.generation == generation) return lastHandle.state;
  lua_pushlightuserdata(l, &recordKey);
  lua_rawget(l, LUA_REGISTRYINDEX);
  auto** slot = static_cast<LuaState**>(lua_touserdata(l, -1));
  lua_pop(l, 1);
  if (slot) {
    // Only a main thread: a coroutine may go, and its address be taken
    // by another state's, with no handle going.
    if (LuaState* state = *slot; state && state->main_ == l && !state->closing_)
      lastHandle = {l, state, generation};
    return *slot;
  }
  // A state opened elsewhere: its registry entry owns the handle.
  Ref<LuaState> state(new LuaState());
  state->main_ = l;
  if (lua_cpcall(l, &StateAccess::attachOnly, state.get()) != 0) {
    lua_pop(l, 1);
    state->main_ = nullptr;
    return nullptr;
  }
  state->retain();
  return state.get();
}

void LuaState::pushHandle(lua_State* l) {
  lua_pushlightuserdata(l, &recordKey);
  lua_rawget(l, LUA_REGISTRYINDEX);
}

lua_State* LuaState::thread() const {
  if (closed()) return nullptr;
  return active_ ? active_ : main_;
}

void LuaState::close() {
  if (!owned_ || !main_) return;
  if (depth_ > 0) {
    closing_ = true;
    forgetLastHandles();
    return;
  }
  closeNow();
}

void LuaState::closeNow() {
  closing_ = false;
  if (lua_State* l = main_) lua_close(l);
  main_ = nullptr;
}

void LuaState::forget() {
  forgetLastHandles();
  main_ = nullptr;
  active_ = nullptr;
  // Values dropped here may hold handles of this state: they see it closed.
  auto gone = std::move(callbacks);
  callbacks.clear();
  for (const auto& [name, callback] : gone)
    if (Lua_helper::callbacks->get(runtime::Dynamic(name)) == callback.value)
      Lua_helper::callbacks->remove(runtime::Dynamic(name));
  gone.clear();
  if (!owned_) release();
}

int LuaState::runErased(void (*invoke)(void*, lua_State*), void* body, int arguments, bool keep) {
  lua_State* l = thread();
  if (!l) throw runtime::Error("the Lua state is closed");
  const Ref<LuaState> alive(this);
  const runtime::ScriptBudget::Scope budget(&budget_);
  const StateAccess::Depth depth(this);
  StateAccess::Call call{invoke, body, this};
  const int base = lua_gettop(l) - arguments;
  lua_pushlightuserdata(l, &trampolineKey);
  lua_rawget(l, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(l, &call);
  if (arguments > 0) {
    lua_insert(l, base + 1);
    lua_insert(l, base + 1);
  }
  const int status = lua_pcall(l, arguments + 1, keep ? LUA_MULTRET : 0, 0);
  if (std::exception_ptr error = std::exchange(pending_, nullptr); error && status != 0) {
    if (!closed()) lua_settop(l, base);
    std::rethrow_exception(error);
  }
  return status;
}

namespace {

// Names `callPlain` keeps keys for; past this many a name takes `run`.
constexpr size_t kMaxPlainNames = 256;

bool plainArgument(const runtime::Dynamic& value) {
  switch (value.type()) {
    case runtime::Dynamic::Type::Null:
    case runtime::Dynamic::Type::Bool:
    case runtime::Dynamic::Type::Int:
    case runtime::Dynamic::Type::Float:
      return true;
    default:
      return false;
  }
}

// Where a name sits among the recent ones: from its length and its ends,
// cheaper than hashing it whole.
size_t recentSlot(std::string_view name, size_t slots) {
  if (name.empty()) return 0;
  return (name.size() * 31 + unsigned(name.front()) * 7 + unsigned(name.back())) % slots;
}

void pushPlain(lua_State* l, const runtime::Dynamic& value) {
  switch (value.type()) {
    case runtime::Dynamic::Type::Bool:
      lua_pushboolean(l, value.asBool() ? 1 : 0);
      break;
    case runtime::Dynamic::Type::Int:
      lua_pushinteger(l, value.asInt());
      break;
    case runtime::Dynamic::Type::Float:
      lua_pushnumber(l, value.asFloat());
      break;
    default:
      lua_pushnil(l);
  }
}

}  // namespace

inline int StateAccess::plainCall(LuaState* state, lua_State* l, int base, const runtime::Dynamic* args,
                                  size_t count, int results) {
  const Ref<LuaState> alive(state);
  const runtime::ScriptBudget::Scope budget(&state->budget_);
  const Depth depth(state);
  for (size_t i = 0; i < count; ++i) pushPlain(l, args[i]);
  const int status = lua_pcall(l, int(count), results, 0);
  if (state->pending_) [[unlikely]] {
    std::exception_ptr error = std::exchange(state->pending_, nullptr);
    if (status != 0) {
      if (!state->closed()) lua_settop(l, base);
      std::rethrow_exception(error);
    }
  }
  return status;
}

bool LuaState::callPlain(PlainCall& call) {
  // Only an outermost call on the main thread: there the stack is known to
  // have LUA_MINSTACK free slots, so nothing below grows it.
  if (closed() || depth_ != 0 || active_ != nullptr) return false;
  lua_State* l = main_;
  const int base = lua_gettop(l);
  if (call.count > size_t(LUA_MINSTACK) || base + int(call.count) + 2 > LUA_MINSTACK) return false;
  for (size_t i = 0; i < call.count; ++i)
    if (!plainArgument(call.args[i])) return false;
  int key = LUA_NOREF;
  const std::string_view name = call.global;
  RecentName* recent = nullptr;
  if (call.byName) {
    recent = &recentNames_[recentSlot(name, recentNames_.size())];
    if (recent->key != 0 && recent->name == name) key = recent->key;
  }
  if (call.byName && key == LUA_NOREF) {
    auto found = names_.find(call.global);
    if (found == names_.end()) {
      if (names_.size() >= kMaxPlainNames) return false;
      // The key is made once, in a protected call of its own.
      const int status = run([&](lua_State* t) {
        lua_pushlstring(t, call.global.data(), call.global.size());
        key = luaL_ref(t, LUA_REGISTRYINDEX);
      });
      if (status != 0) {
        if (!closed()) lua_settop(l, base);
        return false;
      }
      found = names_.emplace(std::string(call.global), key).first;
    }
    key = found->second;
    recent->name = name;
    recent->key = key;
  }
  // The function, found without running a metamethod or allocating.
  if (key != LUA_NOREF) {
    lua_rawgeti(l, LUA_REGISTRYINDEX, key);
    lua_rawget(l, LUA_GLOBALSINDEX);
  } else {
    lua_rawgeti(l, LUA_REGISTRYINDEX, call.ref);
  }
  if (!lua_isfunction(l, -1)) {
    lua_settop(l, base);
    // A missing global goes the full way (its `__index` may answer); a
    // registry entry that is not a function is no call.
    if (key != LUA_NOREF) return false;
    call.status = 0;
    return true;
  }
  call.status = StateAccess::plainCall(this, l, base, call.args, call.count, call.keepResult ? 1 : 0);
  if (call.status != 0 || !call.keepResult || closed()) return true;
  switch (lua_type(l, -1)) {
    case LUA_TNIL:
      call.result = runtime::Dynamic();
      break;
    case LUA_TBOOLEAN:
      call.result = runtime::Dynamic(lua_toboolean(l, -1) != 0);
      break;
    case LUA_TNUMBER:
      call.result = runtime::Dynamic(double(lua_tonumber(l, -1)));
      break;
    case LUA_TSTRING:
      call.result = runtime::Dynamic(std::string_view(lua_tostring(l, -1)));
      break;
    default:
      // A table or a function is read where a Lua error can be caught.
      call.status = run([&](lua_State* t) { call.result = Convert::fromLua(t, 1); }, 1, true);
  }
  return true;
}

int LuaState::callRef(int ref, bool function, const runtime::Dynamic* args, size_t count) {
  // As `callPlain` takes a call: outermost, on the main thread, within the
  // stack's free slots.
  if (depth_ != 0 || active_ != nullptr || closed() || count > size_t(LUA_MINSTACK)) return kNotPlain;
  for (size_t i = 0; i < count; ++i)
    if (!plainArgument(args[i])) return kNotPlain;
  lua_State* l = main_;
  const int base = lua_gettop(l);
  if (base + int(count) + 2 > LUA_MINSTACK) return kNotPlain;
  lua_rawgeti(l, LUA_REGISTRYINDEX, ref);
  // An entry that is not a function is no call.
  if (!function && !lua_isfunction(l, -1)) {
    lua_settop(l, base);
    return 0;
  }
  return StateAccess::plainCall(this, l, base, args, count, 0);
}

std::string LuaState::toString() const { return closed() ? "LuaState (closed)" : "LuaState"; }

RUNTIME_REGISTER() { runtime::ClassBuilder<LuaState>("llua.LuaState").getter("closed", &LuaState::closed); }

}  // namespace llua
