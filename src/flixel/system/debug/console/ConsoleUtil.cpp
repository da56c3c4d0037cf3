/*
 * Turns a typed command into a script expression, runs it, and offers aliases and field lists to
 * the console. A command passes through parseCommand to the shared parser and then through runExpr
 * to the shared interpreter, whose variable table also holds the registered aliases. init has to
 * run first: until then parsing and running throw, while registering and removing do nothing.
 * Field access and field listing share one check that keeps out whatever is closed to scripts, and
 * the registration at the end opens the same calls by name.
 */
#include "flixel/system/debug/console/ConsoleUtil.h"

#include <algorithm>
#include <unordered_set>

#include "flixel/FlxG.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxStringUtil.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/NullOnWrongClass.h"
#include "runtime/Enum.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptView.h"
#include "runtime/Type.h"
#include "tesmara/hscript/Error.h"

namespace flixel::system::debug::console {

using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using tesmara::hscript::ErrorDef;

namespace {

// An instance, class or enumeration that scripts may not look into.
bool hidden(const Dynamic& v) {
  // Values that are not objects count as open. A class or an enumeration is judged as itself,
  // before the last test judges an instance by its own class. An object without a class, such as
  // an anonymous structure, is open too.
  runtime::Object* o = v.asObject();
  if (!o) return false;
  if (const runtime::ClassInfo* cls = v.asClass()) return !runtime::ScriptView::visible(cls);
  if (auto* enm = dynamic_cast<const runtime::EnumInfo*>(o)) return !runtime::ScriptView::visible(enm);
  if (const runtime::ClassInfo* own = o->getClass()) return !runtime::ScriptView::visible(own);
  return false;
}

}  // namespace

// ---- Interp ----

Dynamic Interp::get(const Dynamic& o, Symbol f) {
  if (o.isNull()) error(ErrorDef::make(ErrorDef::EInvalidAccess, Dynamic(f.str())));
  // A hidden target reads as null instead of raising an error, the same answer an empty field
  // gives.
  if (hidden(o)) return Dynamic();
  return runtime::Reflect::getProperty(o, f);
}

Dynamic Interp::set(const Dynamic& o, Symbol f, const Dynamic& v) {
  if (o.isNull()) error(ErrorDef::make(ErrorDef::EInvalidAccess, Dynamic(f.str())));
  // The write is dropped, yet the value is still handed back, so a chain such as a = b.c = 5 goes
  // on with 5 either way.
  if (hidden(o)) return v;
  runtime::Reflect::setProperty(o, f, v);
  return v;
}

// Slots without a variable are skipped. Nothing removes duplicates: a local that shares its name
// with a global is listed twice.
Ref<runtime::Array> Interp::getGlobals() const {
  auto names = runtime::makeArray();
  for (const auto& slot : locals.slots())
    if (slot.var) names->push(Dynamic(slot.name.str()));
  if (variables)
    for (const auto& [name, value] : variables->entries) names->push(Dynamic(name));
  return names;
}

// Runs the iterator to its end, so the caller gets it back used up, and one that never finishes
// keeps this call from returning.
Ref<runtime::Array> Interp::toArray(const Dynamic& iterator) {
  auto items = runtime::makeArray();
  static const Symbol hasNext("hasNext"), next("next");
  while (runtime::Reflect::call(iterator, hasNext, {}).isTrue()) items->push(runtime::Reflect::call(iterator, next, {}));
  return items;
}

// ---- ConsoleUtil ----

Ref<tesmara::hscript::Parser> ConsoleUtil::parser;
Ref<Interp> ConsoleUtil::interp;

// A repeated call makes a new pair, and aliases registered before go with the old interpreter.
void ConsoleUtil::init() {
  parser = runtime::make<tesmara::hscript::Parser>();
  parser->allowJSON = true;
  parser->allowTypes = true;
  interp = runtime::make<Interp>();
}

// Works on its own copy of the text. The semicolon must be the very last character: "x = 1;"
// becomes "x = 1", while the same text with a space after the semicolon is passed on whole.
Ref<tesmara::hscript::Expr> ConsoleUtil::parseCommand(std::string command) {
  if (!command.empty() && command.back() == ';') command.pop_back();
  if (!parser) throw runtime::Error("ConsoleUtil.parser is null");
  return parser->parseString(command);
}

// The whole text is parsed before anything runs, so a syntax error leaves no half-done command
// behind.
Dynamic ConsoleUtil::runCommand(const std::string& command) { return runExpr(parseCommand(command)); }

Dynamic ConsoleUtil::runExpr(const Ref<tesmara::hscript::Expr>& expr) {
  if (!interp) throw runtime::Error("ConsoleUtil.interp is null");
  Ref<Interp> running = interp;  // a command may replace the interpreter
  return running->expr(expr.get());
}

void ConsoleUtil::registerObject(const std::string& alias, const Dynamic& object) {
  if (!interp || !interp->variables) return;
  // A value of another kind is ignored without a sign, and an entry already under that alias
  // stays. An accepted one replaces the entry, be it an object or a function, since both kinds
  // share one table.
  if (object.isNull() || runtime::Reflect::isObject(object)) interp->variables->entries[alias] = object;
}

void ConsoleUtil::registerFunction(const std::string& alias, const Dynamic& func) {
  if (!interp || !interp->variables) return;
  // Unlike registerObject, this does not take null, so it cannot blank an existing alias.
  if (runtime::Reflect::isFunction(func)) interp->variables->entries[alias] = func;
}

// Removes objects and functions alike; an alias that is not in the table is no error.
void ConsoleUtil::removeByAlias(const std::string& alias) {
  if (interp && interp->variables) interp->variables->entries.erase(alias);
}

std::vector<std::string> ConsoleUtil::getFields(const Dynamic& object) {
  if (hidden(object)) return {};
  std::vector<std::string> listed;
  runtime::Object* o = object.asObject();
  // A class passes isObject as well, so it has to be caught before the general branch, which asks
  // for instance fields. A value that matches no branch, such as a number, leaves the list empty.
  if (const runtime::ClassInfo* cls = object.asClass()) {
    listed = runtime::Type::getClassFields(cls);
  } else if (o && dynamic_cast<const runtime::EnumInfo*>(o)) {
    listed = runtime::Reflect::fields(object);
  } else if (runtime::Reflect::isObject(object)) {
    if (const runtime::ClassInfo* own = runtime::Type::getClass(object)) {
      listed = runtime::Type::getInstanceFields(own);
    } else {
      // An anonymous structure has no class to ask: its own fields.
      listed = runtime::Reflect::fields(object);
    }
  }
  if (auto first = std::find(listed.begin(), listed.end(), "__constructs__"); first != listed.end()) listed.erase(first);

  // Accessors fold by prefix alone. With get_x, set_x and y listed, the result is x and y; if x is
  // listed too, both accessors are dropped and x stands once. A plain method get_best with no best
  // beside it shows up as best.
  const std::unordered_set<std::string> given(listed.begin(), listed.end());
  std::vector<std::string> folded;
  std::unordered_set<std::string> seen;
  for (const std::string& name : listed) {
    if (name.starts_with("get_") || name.starts_with("set_")) {
      std::string property = name.substr(4);
      if (!given.count(property) && seen.insert(property).second) folded.push_back(std::move(property));
    } else if (seen.insert(name).second) {
      folded.push_back(name);
    }
  }
  return sortFields(std::move(folded));
}

// The two groups are sorted apart and then joined: _id, Zoom, alpha becomes alpha, Zoom, _id.
std::vector<std::string> ConsoleUtil::sortFields(std::vector<std::string> fields) {
  std::vector<std::string> plain, underscored;
  for (auto& name : fields) (name.starts_with("_") ? underscored : plain).push_back(std::move(name));
  util::FlxStringUtil::sortAlphabetically(plain);
  util::FlxStringUtil::sortAlphabetically(underscored);
  plain.insert(plain.end(), std::make_move_iterator(underscored.begin()), std::make_move_iterator(underscored.end()));
  return plain;
}

// Without a log front end the data is dropped silently.
void ConsoleUtil::log(const Dynamic& data) {
  if (FlxG::log) FlxG::log->advanced(data, log::LogStyle::CONSOLE().get());
}

namespace {

runtime::Dynamic names(const std::vector<std::string>& list) {
  auto out = runtime::makeArray();
  for (const auto& n : list) out->push(Dynamic(n));
  return Dynamic(out);
}

// Anything but an array gives an empty list; items that are not strings are converted, not
// refused.
std::vector<std::string> strings(const Dynamic& v) {
  std::vector<std::string> out;
  if (runtime::Array* a = v.asArray())
    for (const auto& item : a->items) out.push_back(item.toString());
  return out;
}

}  // namespace

RUNTIME_REGISTER() {
  using I = Interp;
  runtime::ClassBuilder<I>("flixel.system.debug.console._ConsoleUtil.Interp", "tesmara.hscript.Interp")
      .constructor<>()
      .method("getGlobals", &I::getGlobals)
      .rawMethod("toArray", 1, [](I*, runtime::Args a) { return Dynamic(I::toArray(a.empty() ? Dynamic() : a[0])); });

  using C = ConsoleUtil;
  // A missing argument becomes null, so a short call by name never reads past the list. Calling
  // sortFields with no argument therefore answers an empty list.
  auto arg = [](runtime::Args a, size_t i) { return i < a.size() ? a[i] : Dynamic(); };
  runtime::ClassBuilder<C> console("flixel.system.debug.console.ConsoleUtil");
  // Both fields can be reached by name, so the functions above test them for null at each use
  // instead of relying on init.
  console.staticField("parser", &C::parser).staticField("interp", &C::interp);
  runtime::storeNullOnWrongClass(console.info(), "parser", &C::parser);
  runtime::storeNullOnWrongClass(console.info(), "interp", &C::interp);
  console.staticMethod("init", &C::init)
      .rawStaticMethod("parseCommand", 1, [arg](runtime::Args a) { return Dynamic(C::parseCommand(arg(a, 0).toString())); })
      .rawStaticMethod("runCommand", 1, [arg](runtime::Args a) { return C::runCommand(arg(a, 0).toString()); })
      .rawStaticMethod("runExpr", 1,
                       [arg](runtime::Args a) { return C::runExpr(Ref<tesmara::hscript::Expr>(arg(a, 0).as<tesmara::hscript::Expr>())); })
      .rawStaticMethod("registerObject", 2,
                       [arg](runtime::Args a) {
                         // The caller gets null whether the alias was taken or refused.
                         C::registerObject(arg(a, 0).toString(), arg(a, 1));
                         return Dynamic();
                       })
      .rawStaticMethod("registerFunction", 2,
                       [arg](runtime::Args a) {
                         C::registerFunction(arg(a, 0).toString(), arg(a, 1));
                         return Dynamic();
                       })
      .rawStaticMethod("removeByAlias", 1,
                       [arg](runtime::Args a) {
                         C::removeByAlias(arg(a, 0).toString());
                         return Dynamic();
                       })
      .rawStaticMethod("getFields", 1, [arg](runtime::Args a) { return names(C::getFields(arg(a, 0))); })
      .rawStaticMethod("sortFields", 1, [arg](runtime::Args a) { return names(C::sortFields(strings(arg(a, 0)))); })
      .rawStaticMethod("log", 1, [arg](runtime::Args a) {
        C::log(arg(a, 0));
        return Dynamic();
      });
}

}  // namespace flixel::system::debug::console
