/*
 * Counts down outstanding pieces of work and runs a final callback at zero. Each function from add
 * captures its key and leads back to fire, which moves that key from the unfired records to the
 * fired list. Register all the work before any function can be called: the count may otherwise
 * reach zero early, and a later add and call would bring it to zero again.
 */
#include "tempra/states/MultiCallback.h"

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"

namespace tempra::states {

using runtime::Dynamic;
using runtime::Ref;

void MultiCallback::construct(Ref<runtime::Function> callback, const std::optional<std::string>& logId) {
  this->callback = std::move(callback);
  this->logId = logId;
}

Ref<runtime::Function> MultiCallback::add(const std::string& id) {
  // The prefix is the length before it is raised: adding "a" twice gives "0:a" and "1:a". Length
  // never goes down, so a key is not reused after firing.
  const std::string key = std::to_string(length) + ":" + id;
  ++length;
  ++numRemaining;
  // Weak: the counter holds its functions, and a function kept by a load
  // that outlives the counter must not keep it alive.
  runtime::WeakRef<MultiCallback> self(this);
  Ref<runtime::Function> fn = runtime::makeFunction([self, key](runtime::Args) {
    if (MultiCallback* counter = self.get()) counter->fire(key);
    return Dynamic();
  });
  unfired->set(Dynamic(key), Dynamic(fn));
  unfiredOrder_.push_back(key);
  return fn;
}

void MultiCallback::fire(const std::string& key) {
  // The key's presence in the map is what makes each function one-shot; a repeat call returns
  // before the count is touched.
  if (!unfired->exists(Dynamic(key))) {
    log("already fired " + key);
    return;
  }
  unfired->remove(Dynamic(key));
  // The vector exists to keep registration order. The erase relies on add and fire changing it
  // together with the map, so the key is found.
  unfiredOrder_.erase(std::find(unfiredOrder_.begin(), unfiredOrder_.end(), key));
  fired.push_back(key);
  --numRemaining;
  log("fired " + key + ", " + std::to_string(numRemaining) + " remaining");
  if (numRemaining != 0) return;
  log("all callbacks fired");
  // Without a final callback there is nothing to run; say so rather than
  // fail inside whatever load called us.
  if (!callback) {
    if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic("MultiCallback: every callback fired, but there is no final callback"));
    return;
  }
  // A local reference keeps the function alive while it runs, even if it replaces the callback
  // field or releases this counter.
  Ref<runtime::Function> keep = callback;
  keep->call();
}

void MultiCallback::log(const std::string& message) const {
  // Without a logId nothing is traced, though the missing-callback warning in fire still appears.
  if (logId) RUNTIME_TRACE(Dynamic(*logId + ": " + message));
}

RUNTIME_REGISTER() {
  using M = MultiCallback;
  runtime::ClassBuilder<M>("tempra.states.MultiCallback")
      .constructor<Ref<runtime::Function>, std::optional<std::string>>({Dynamic(), Dynamic()})
      .field("callback", &M::callback)
      .field("logId", &M::logId)
      .field("length", &M::length)
      .field("numRemaining", &M::numRemaining)
      .field("unfired", &M::unfired)
      .field("fired", &M::fired)
      .method("add", &M::add, {Dynamic("untitled")})
      .method("getFired", &M::getFired)
      .method("getUnfired", &M::getUnfired);
}

}  // namespace tempra::states
