#pragma once
// One Lua state as the game holds it. The handle is what crosses into the
// runtime in place of a raw `lua_State*`: it reads closed once its state is
// closed, so a script that keeps one never reaches freed memory.
//
// Every call from the game into the state runs through `run` (or, for a
// call of plain values, `callPlain`): one protected call, so an error a
// script raises (a raising `__index` on `_G`, a memory error) comes back as
// a status and never ends the process; and a C++ exception never crosses
// LuaJIT's frames, where it would lose its message.
//
// A state made by `open` has the sandboxed libraries, an allocation cap
// (its own allocator refuses past it: a Lua memory error) and a count hook
// that ends a script once the running call has used its time budget. The
// hook keeps raising until the outermost call returns, so a script's own
// `pcall` cannot keep a loop alive. The JIT stays off in such a state:
// compiled code never calls the hook.

#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "runtime/Dynamic.h"
#include "runtime/ScriptBudget.h"

struct lua_State;

namespace runtime {
class Function;
}

namespace llua {

class LuaStackFunction;

class LuaState : public runtime::Object {
  RUNTIME_OBJECT(LuaState)
 public:
  static constexpr size_t kDefaultMemoryCap = size_t(256) << 20;
  // What all states made by `open` may hold together: many scripts each
  // near its own cap would otherwise hold gigabytes. Past it an allocation
  // fails in the state that asked, as past that state's own cap.
  static constexpr size_t kTotalMemoryCap = size_t(1) << 30;
  // Lua instructions between two looks at the time budget.
  static constexpr int kHookInterval = 1000;

  ~LuaState() override;

  // A new sandboxed state; null when not even that fits in memory.
  static runtime::Ref<LuaState> open(size_t memoryCap = kDefaultMemoryCap);
  // The handle of the state that `l` (its main thread or a coroutine)
  // belongs to, made on first use for a state opened elsewhere; null once
  // that state is closing.
  static LuaState* of(lua_State* l);
  // Pushes the state's registry entry of its handle (call `of` first): a
  // userdata holding the `LuaState*`, null once closing, and kept until the
  // state is freed, so a closure may keep its address.
  static void pushHandle(lua_State* l);

  bool closed() const { return main_ == nullptr || closing_; }
  // The main thread; null once closed.
  lua_State* main() const { return closed() ? nullptr : main_; }
  // Where a call from the game runs: the coroutine whose callback is
  // running, else the main thread.
  lua_State* thread() const;
  // Closes a state that `open` made; while a call into it is still on the
  // stack the state reads closed at once and goes when that call returns.
  void close();

  // Runs `body(l)` as one protected call on `thread()`, inside the time
  // budget. The `arguments` values on top of the stack move into the call;
  // with `keep` what the body leaves on the stack stays there afterwards.
  // The Lua status; on failure the error value is on top of the stack. A
  // C++ exception thrown by the body, or by a callback while errors are not
  // sent to Lua, is rethrown here.
  template <class F>
  int run(F&& body, int arguments = 0, bool keep = false) {
    auto invoke = [](void* f, lua_State* l) { (*static_cast<std::remove_reference_t<F>*>(f))(l); };
    return runErased(invoke, &body, arguments, keep);
  }

  // The short form of a call from the game, for the usual hook: a function
  // (the global `global`, else the registry entry `ref`) called with one
  // protected call and no body around it. It takes a call only when nothing
  // before or after the protected call can raise or allocate in Lua: an
  // outermost call, a global found without metamethods (a name it has
  // seen, its key kept in the registry), arguments that are null, Bool, Int
  // or Float, and a result that is nil, a boolean, a number or a string
  // (another result is read in a protected call of its own). False, with
  // nothing changed, when the call needs the full form of `run`.
  struct PlainCall {
    bool byName = false;
    std::string_view global;
    int ref = 0;
    const runtime::Dynamic* args = nullptr;
    size_t count = 0;
    // Whether the call keeps one result, left on the stack and read into
    // `result`.
    bool keepResult = false;
    runtime::Dynamic result;
    int status = 0;
  };
  bool callPlain(PlainCall& call);
  // The shortest of these: the registry entry `ref` called with no result
  // kept (a held Lua function's call). With `function` the entry is known
  // to hold a function, as it was made from one and is no one else's to
  // change, so its type is not read again. The Lua status (on failure the
  // error value on top of the stack), or `kNotPlain`, with nothing changed,
  // when the call needs the full form.
  static constexpr int kNotPlain = -1;
  int callRef(int ref, bool function, const runtime::Dynamic* args, size_t count);

  // Whether a call from the game into this state is under way.
  bool inCall() const { return depth_ > 0; }
  // True once the time budget stopped a script of this state, or closed it
  // for the time it took over its frames.
  bool overran() const { return overran_ || budget_.closed(); }
  // The state's time as the budget's frame and song bounds see it.
  runtime::ScriptBudget::Account& budgetAccount() { return budget_; }
  // Ends the running call of `l` as the time budget does, with the error
  // "<where><what> took too long"; every instruction raises it again until
  // the outermost call returns.
  [[noreturn]] static void raiseOutOfTime(lua_State* l, const char* what);
  size_t memoryUsed() const { return used_; }
  // What this state may hold now: its own cap, or less when the states
  // together are near their total.
  size_t memoryCap() const;
  // True once an allocation of this state failed because the states
  // together held their total.
  bool pastTotal() const { return pastTotal_; }
  // What the states made by `open` hold now, together.
  static size_t totalMemoryUsed();

  // The state's own table of callbacks (see Lua_helper). An entry stays
  // where it is until the state closes (a removed name keeps an empty one):
  // each callback global points at its own.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  struct Callback {
    runtime::Dynamic value;
    // The value as a function, found once at registration; null for other
    // callables, which go through reflection.
    runtime::Function* function = nullptr;
    // The function as one that reads the Lua stack itself; null otherwise.
    LuaStackFunction* direct = nullptr;
  };
  std::unordered_map<std::string, Callback, TextHash, std::equal_to<>> callbacks;

  // Marks a thread as the one a callback runs on, for the calls it makes.
  class ActiveThread {
   public:
    ActiveThread(LuaState* state, lua_State* l) : state_(state), previous_(state->active_) {
      state->active_ = l;
    }
    ~ActiveThread() {
      if (!state_->closed()) state_->active_ = previous_;
    }
    ActiveThread(const ActiveThread&) = delete;
    ActiveThread& operator=(const ActiveThread&) = delete;

   private:
    LuaState* state_;
    lua_State* previous_;
  };

  // An exception that a callback could not send to Lua: carried through the
  // Lua error and rethrown by `run`.
  void hold(std::exception_ptr error) { pending_ = std::move(error); }

  std::string toString() const override;

 private:
  friend struct StateAccess;
  int runErased(void (*invoke)(void*, lua_State*), void* body, int arguments, bool keep);
  // Kept out of line: the end of every call checks for a close asked for
  // meanwhile, and that check stays small enough to inline.
  [[gnu::noinline]] void closeNow();
  // Called when the state goes (its registry entry's finaliser).
  void forget();

  lua_State* main_ = nullptr;
  lua_State* active_ = nullptr;
  bool owned_ = false;
  bool closing_ = false;
  bool overran_ = false;
  bool pastTotal_ = false;
  // Set once the budget hook runs at every instruction; the next outermost
  // call puts it back to its usual pace.
  bool hookEveryInstruction_ = false;
  int depth_ = 0;
  size_t used_ = 0;
  size_t cap_ = 0;
  std::exception_ptr pending_;
  runtime::ScriptBudget::Account budget_;
  // Registry entries of the global names `callPlain` looks up, and the
  // latest ones again where a name is found without hashing it whole.
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> names_;
  struct RecentName {
    std::string name;
    int key = 0;
  };
  std::array<RecentName, 16> recentNames_;
};

}  // namespace llua
