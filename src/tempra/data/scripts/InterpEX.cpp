/*
 * Runs script code whose bare names can reach into a parent object. Setting the parent records its
 * field names, and reads, plain assignments and compound assignments consult that record after the
 * script's own names. Method calls go through fcall, which reports a missing method and carries
 * on. Calls arriving from the engine enter through callFromOutside, which shields the
 * interpreter's state and turns errors into reports.
 */
#include "tempra/data/scripts/InterpEX.h"

#include <exception>

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptBudget.h"
#include "runtime/Type.h"
#include "tesmara/hscript/Error.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/iris/ErrorSeverityTools.h"
#include "tesmara/iris/Iris.h"

namespace tempra::data::scripts {

using runtime::Dynamic;
using runtime::Symbol;
using tesmara::hscript::ErrorDef;
using tesmara::hscript::Expr;
using tesmara::iris::Iris;

namespace {

// A failure inside the script-replaceable error function is swallowed and the message falls
// through to the console, so reporting an error does not raise another one of these kinds.
void report(const Dynamic& message, const Dynamic& pos) {
  if (Iris::error.asFunction()) {
    try {
      Iris::log(Iris::error, message, pos);
      return;
    } catch (const runtime::Error&) {
    } catch (const std::exception&) {
    }
  }
  // With no error function to take it, the report still reaches the console.
  Iris::writeLogLine(tesmara::iris::ErrorSeverityTools::value(tesmara::iris::ErrorSeverity::ERROR), message, pos);
}

}  // namespace

void InterpEX::construct(const Dynamic& parent) {
  Interp::construct();
  Dynamic chosen = parent;
  if (chosen.isNull())
    if (flixel::FlxState* state = flixel::FlxG::get_state()) chosen = Dynamic(static_cast<runtime::Object*>(state));
  set_parent(chosen);
  // The host's log functions add the script's position themselves.
  showPosOnLog = false;
}

// Rebuilds both views of the field names together: the array is exposed to scripts, the set
// answers look-ups. Changing the array alone therefore does not change which names reach the
// parent. A null parent leaves both empty.
Dynamic InterpEX::set_parent(const Dynamic& value) {
  parent_ = value;
  parentFields = runtime::makeArray();
  fieldSet_.clear();
  if (runtime::Object* obj = value.asObject())
    if (const runtime::ClassInfo* cls = obj->getClass())
      for (const std::string& name : runtime::Type::getInstanceFields(cls)) {
        parentFields->items.emplace_back(name);
        fieldSet_.insert(Symbol(name));
      }
  return value;
}

// The first match wins: locals, script variables, imports, then the parent. A script variable that
// holds null still counts as found and hides a parent field, but a parent field that holds null
// ends in the unknown variable error.
Dynamic InterpEX::resolve(Symbol id) {
  if (tesmara::hscript::LocalVar* local = locals.find(id)) return local->r;
  auto& globals = variables->entries;
  if (auto it = globals.find(id.str()); it != globals.end()) return it->second;
  if (auto it = imports->entries.find(id.str()); it != imports->entries.end()) return it->second;
  if (!parent_.isNull() && isParentField(id)) {
    Dynamic v = runtime::Reflect::getProperty(parent_, id);
    if (!v.isNull()) return v;
  }
  error(ErrorDef::make(ErrorDef::EUnknownVariable, Dynamic(id.str())));
}

bool InterpEX::storesToParent(Expr* left) const {
  if (!left || parent_.isNull()) return false;
  const tesmara::hscript::ExprShape& s = left->shape();
  if (s.kind != tesmara::hscript::ExprDef::EIdent) return false;
  return !locals.find(s.name) && !variables->entries.count(s.name.str()) && isParentField(s.name);
}

Dynamic InterpEX::assign(Expr* left, Expr* right) {
  if (!storesToParent(left)) return Interp::assign(left, right);
  Dynamic v = evalOperand(right);
  // A run stopped while evaluating the right side must not write a half-finished value to the
  // parent.
  if (stopped()) return Dynamic();
  runtime::Reflect::setProperty(parent_, left->shape().name, v);
  return v;
}

Dynamic InterpEX::evalAssignOp(const std::string& op, runtime::Function* fop, Expr* left, Expr* right) {
  if (!storesToParent(left)) return Interp::evalAssignOp(op, fop, left, right);
  // The old value is read before the right side runs, so a change the right side makes to the same
  // field does not enter the sum. With a field at 10, += 5 calls fop with 10 and 5 and stores 15.
  Dynamic old = eval(left);
  if (stopped()) return Dynamic();
  Dynamic value = eval(right);
  if (stopped()) return Dynamic();
  if (!fop) throw runtime::Error("Null Function Pointer");
  // Checked before fop runs, while the combined text does not exist yet.
  checkTextSum(old, value);
  Dynamic pair[] = {old, value};
  Dynamic next = fop->call(pair);
  runtime::Reflect::setProperty(parent_, left->shape().name, next);
  return next;
}

Dynamic InterpEX::makeIterator(const Dynamic& value) { return Interp::makeIterator(value); }

Dynamic InterpEX::fcall(const Dynamic& o, Symbol f, runtime::Args args) {
  checkGrowth(o, f, args);
  if (usings && !usings->items.empty()) {
    Dynamic handled = callUsings(o, f, args);
    // A null answer counts as not handled, so the object's own method is tried next.
    if (!handled.isNull()) return handled;
  }
  Dynamic method = get(o, f);
  if (!method.isNull()) return call(o, method, args);
  report(Dynamic("Tried to call null function " + f.str()), posInfos());
  return Dynamic();
}


Dynamic InterpEX::callFromOutside(tesmara::hscript::ScriptFunction& f, runtime::Args args) {
  // The call may release the last outside reference to this interpreter; self keeps it alive to
  // the end.
  runtime::Ref<InterpEX> self(this);
  // A script the frame's or the song's bound closed runs no more.
  if (budgetAccount.closed()) {
    close();
    return Dynamic();
  }
  runtime::ScriptBudget::Scope budget(&budgetAccount);
  ActiveRun active(*this);
  const int32_t savedDepth = depth;
  const bool savedTry = inTry;
  const size_t savedDeclared = declared.size();
  // The engine may call in while other script code is under way, so that code's locals are set
  // aside and the callback starts with none of them visible.
  tesmara::hscript::Locals savedLocals = std::move(locals);
  locals.clear();
  std::string message;
  try {
    Dynamic result = callFunction(f, args);
    locals = std::move(savedLocals);
    return result;
  } catch (const runtime::Error& e) {
    // Prefers the formatted script error, then the thrown value, then the exception's own text.
    if (tesmara::hscript::Error* err = tesmara::hscript::Error::of(e))
      message = tesmara::hscript::Printer::errorToString(err, false);
    else
      message = e.value().isNull() ? std::string(e.what()) : e.value().toString();
  } catch (const std::exception& e) {
    message = e.what();
  }
  // The exception may have left these in mid-call, so they return to their values at entry. If
  // declared held 3 entries before and 5 at the throw, the last 2 are dropped.
  depth = savedDepth;
  inTry = savedTry;
  if (declared.size() > savedDeclared) declared.resize(savedDeclared);
  const Dynamic pos = posInfos();
  locals = std::move(savedLocals);
  report(Dynamic(message), pos);
  // A callback out of time would take as long at its next call: the script
  // is closed, as its host closes it after any call out of time.
  if (runtime::ScriptBudget::spent()) close();
  return Dynamic();
}

RUNTIME_REGISTER() {
  using I = InterpEX;
  runtime::ClassBuilder<I>("tempra.data.scripts.InterpEX", "tesmara.hscript.Interp")
      .constructor<Dynamic>({Dynamic()})
      .property("parent", &I::get_parent, &I::set_parent)
      .field("parentFields", &I::parentFields);
}

}  // namespace tempra::data::scripts
