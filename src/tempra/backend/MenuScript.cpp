/*
 * Finds, loads and calls menu scripts for screens, with a null script standing for "none"
 * throughout. `path` feeds `load`, whose result goes to `call` or `callWith`, so callers need no
 * test of their own.
 */
#include "tempra/backend/MenuScript.h"

#include "tempra/ContentFiles.h"
#include "tempra/data/scripts/Globals.h"

namespace tempra::backend {

using data::scripts::Globals;
using runtime::Dynamic;

std::string MenuScript::path(const std::string& folder, const std::string& name) {
  return data::scripts::TempraIris::getPath(folder + name, false);
}

runtime::Ref<MenuScript::Script> MenuScript::load(const std::string& file) {
  // The path may name a file that does not exist, since `path` answers even when nothing was
  // found.
  if (!ContentFiles::exists(file)) return nullptr;
  return Script::fromFile(file);
}

Dynamic MenuScript::call(Script* script, const std::string& name, runtime::Array* args) {
  if (!script) return Globals::Function_Continue;
  Dynamic result = script->call(name, args);
  // A hook that returns nothing must not look like a decision to the screen, so null is replaced
  // as well.
  if (result.isNull() || result == Globals::Function_Halt) return Globals::Function_Continue;
  return result;
}

Dynamic MenuScript::callWith(Script* script, const std::string& name, Dynamic arg) {
  // Tested here too, although `call` does so again, to spare screens without a script an array on
  // every frame.
  if (!script) return Globals::Function_Continue;
  auto args = runtime::makeArray();
  args->items.push_back(std::move(arg));
  return call(script, name, args.get());
}

}  // namespace tempra::backend
