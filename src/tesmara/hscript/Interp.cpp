// The interpreter's core: entry points, node dispatch, names, fields, calls,
// scopes, `try`, `switch`, literals and the containers reflection sees.

#include "tesmara/hscript/Interp.h"

#include <typeinfo>

#include "runtime/Anon.h"
#include "runtime/ClassInfo.h"
#include "runtime/ExactCast.h"
#include "runtime/ListView.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptView.h"
#include "runtime/Trace.h"
#include "runtime/Type.h"
#include "tesmara/hscript/ArgumentList.h"
#include "tesmara/hscript/InterpDetail.h"
#include "tesmara/hscript/InterpIterator.h"
#include "tesmara/hscript/OperatorTable.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/hscript/ScriptFunction.h"
#include "tesmara/hscript/StackGuard.h"
#include "tesmara/iris/Iris.h"

namespace tesmara::hscript {

using runtime::Anon;
using runtime::Args;
using runtime::Array;
using runtime::MapObject;
using runtime::Symbol;
using detail::exactly;
using detail::HeldNode;
using detail::nodeOf;
using detail::ownFunction;

namespace {

// Gives the array in `v`, or null. Comparing the class pointer settles the usual case of a plain
// `Array` cheaply; whatever fails that test, including a subclass, is left to `asArray`.
runtime::Array* exactArray(const Dynamic& v) {
  runtime::Object* o = v.asObject();
  const runtime::ClassInfo* arrayClass = Array::staticClassSlot();
  if (o && arrayClass && o->getClass() == arrayClass) return static_cast<Array*>(o);
  return v.asArray();
}

// A value scripts must not look into: an instance, class or enumeration
// hidden from the script view.
bool opaque(const runtime::Object* o) {
  if (const runtime::ClassInfo* own = o->getClass()) return !runtime::ScriptView::visible(own);
  if (auto* cls = dynamic_cast<const runtime::ClassInfo*>(o)) return !runtime::ScriptView::visible(cls);
  if (auto* enm = dynamic_cast<const runtime::EnumInfo*>(o)) return !runtime::ScriptView::visible(enm);
  return false;
}

// The field `get` found at site `s` on its last read, while `obj` is of the
// class it was found on and scripts may still see that class; else null.
// Only a read of `get`'s own counts: a subclass that reads fields otherwise
// never fills the site for reads.
[[gnu::always_inline]] inline const runtime::FieldInfo* knownField(const ExprShape& s,
                                                                   const runtime::Object& obj) {
  if (!s.siteRead) return nullptr;
  const runtime::ClassInfo* cls = obj.getClass();
  return cls == s.siteClass && !cls->hiddenFromScripts() ? s.siteField : nullptr;
}

// A registered field's value: its getter's answer where it has one, else
// the stored value. A getter is a method and may run code that lets go of
// the object (a script rebinding the local it came from), so the object is
// held while it runs; reading a stored value runs none.
[[gnu::always_inline]] inline Dynamic readField(const runtime::FieldInfo& field, runtime::Object* obj) {
  if (field.getter) {
    Ref<runtime::Object> hold(obj);
    return field.getter(obj);
  }
  // A field with neither a getter nor a stored-value reader reads as null.
  return field.get ? field.get(obj) : Dynamic();
}

const Symbol& underscore() {
  // Interned once, on first use, so that `evalSwitch` can compare symbols rather than text.
  static const Symbol s("_");
  return s;
}

EnumRef custom(const std::string& message) { return ErrorDef::make(ErrorDef::ECustom, Dynamic(message)); }

}  // namespace

const runtime::EnumInfo* Stop::info() {
  // `throwSignal` makes these values by index and `takeSignal` recognises them the same way, so
  // the order must match the constants in `Stop`.
  static const runtime::EnumInfo* info =
      defineSyntaxEnum("tesmara.hscript._Interp.Stop", {{"SBreak", 0}, {"SContinue", 0}, {"SReturn", 0}});
  return info;
}

// ---- Construction and entry points ----

void Interp::construct() {
  usings = runtime::makeArray();
  showPosOnLog = true;
  locals.clear();
  declared.clear();
  resetVariables();
  initOps();
}

Interp::~Interp() {
  // Set before anything is let go, because clearing the containers below can end script functions
  // and other values while the interpreter is half gone. The functions are marked through weak
  // references, so those that have already ended are passed over.
  dying_ = true;
  for (auto& weak : made_)
    if (ScriptFunction* f = weak.get()) f->released = true;
  // Only the game's references count for what is kept: the interpreter's
  // own hold on the script's values goes first.
  locals.clear();
  frames_.clear();
  declared.clear();
  returnValue = Dynamic();
  variables = nullptr;
  imports = nullptr;
  usings = nullptr;
  cur_ = nullptr;
  pinned_ = nullptr;
  releaseFunctions();
}

void Interp::resetVariables() {
  variables = runtime::make<runtime::StringMap>();
  imports = runtime::make<runtime::StringMap>();
  variables->entries["null"] = Dynamic();
  variables->entries["true"] = Dynamic(true);
  variables->entries["false"] = Dynamic(false);
  // A strong reference would close a cycle: the interpreter holds `variables`, that map holds this
  // function, and the function would hold the interpreter. None of them would ever be freed.
  runtime::WeakRef<Interp> self(this);
  variables->entries["trace"] = Dynamic(runtime::makeFunction([self](Args args) {
    Interp* interp = self.get();
    Dynamic pos = interp ? interp->posInfos() : Dynamic();
    runtime::PosInfos where;
    where.fileName = runtime::Reflect::field(pos, Symbol("fileName")).toString();
    where.lineNumber = runtime::Reflect::field(pos, Symbol("lineNumber")).asInt();
    // The first argument is the message and the rest travel as extra parameters: `trace("a", 1,
    // 2)` passes `[1, 2]`.
    if (args.size() > 1) where.customParams = Dynamic(runtime::makeArray({args.begin() + 1, args.end()}));
    runtime::Trace::trace(Dynamic(args.empty() ? std::string("null") : args[0].toString()), &where);
    return Dynamic();
  }));
}

Dynamic Interp::execute(const Ref<Expr>& e) {
  // A script may drop the last outside reference to its interpreter while
  // it runs.
  Ref<Interp> self(this);
  Ref<Expr> program = e;
  runtime::ScriptBudget::Scope budget(&budgetAccount);
  ActiveRun active(*this);
  PinOnExit pinned{*this};
  depth = 0;
  // A run starts without locals, but `variables` and `imports` are left alone, so globals set by
  // the host or by an earlier run stay visible.
  locals.clear();
  declared.clear();
  signal_ = Signal::None;
  // Also cleared at the end, but a run that ended in an exception never got that far.
  pending_.clear();
  Dynamic result = exprReturn(program.get());
  releaseIsolated(0);
  pending_.clear();
  return result;
}

// Runs `e` as a whole program or body. Its value is that of the expression itself, unless a
// `return` stopped it; then the value comes from `returnValue`. A `break` or `continue` that
// reaches this point has no loop to act on, and `takeReturn` makes it an error.
Dynamic Interp::exprReturn(Expr* e) {
  PinOnExit pinned{*this};  // the caller may let go of `e` next
  // Every way out returns `v`, so the value is made in place.
  Dynamic v = evalTakingSignal(e);
  if (signal_ != Signal::None) v = takeReturn();
  return v;
}

Dynamic Interp::takeReturn() {
  Signal s = signal_;
  // Cleared before the checks, so that the errors thrown below do not leave the interpreter
  // stopped.
  signal_ = Signal::None;
  if (s == Signal::Break) throw runtime::Error("Invalid break");
  if (s == Signal::Continue) throw runtime::Error("Invalid continue");
  Dynamic v = std::move(returnValue);
  // A moved-from value need not be null, and a leftover one would keep a script object alive until
  // the next `return`.
  returnValue = Dynamic();
  return v;
}

// Evaluates `e` and turns a signal thrown by a nested `expr` back into the `signal_` flag. Null
// then stands in for the value, so the caller has to look at the flag before using the result.
// Other errors pass through unchanged.
Dynamic Interp::evalTakingSignal(Expr* e) {
  try {
    return eval(e);
  } catch (const runtime::Error& thrown) {
    if (!takeSignal(thrown)) throw;
  }
  return Dynamic();
}

Dynamic Interp::expr(Expr* e) {
  runtime::ScriptBudget::Scope budget(&budgetAccount);
  PinOnExit pinned{*this};  // the caller may let go of `e` next
  Dynamic v = eval(e);
  // `eval` reports a `break`, `continue` or `return` by leaving `signal_` set and returning null.
  // Callers of `expr` get it as an exception instead, so they cannot mistake that null for a
  // result.
  if (stopped()) throwSignal();
  return v;
}

void Interp::throwSignal() {
  int index = signal_ == Signal::Break      ? Stop::SBreak
              : signal_ == Signal::Continue ? Stop::SContinue
                                            : Stop::SReturn;
  // From here the exception carries the signal. With the flag still set, the next evaluation would
  // look stopped as well.
  signal_ = Signal::None;
  throw runtime::Error(Dynamic(Stop::info()->value(index)));
}

// The reverse of `throwSignal`: recognises a thrown `Stop` value and sets the flag again. For a
// return, the value itself has stayed in `returnValue` all along. Gives false, and changes
// nothing, for any other thrown value.
bool Interp::takeSignal(const runtime::Error& thrown) {
  runtime::EnumValue* v = thrown.value().asEnum();
  if (!v || v->enumInfo() != Stop::info()) return false;
  signal_ = v->index() == Stop::SBreak      ? Signal::Break
            : v->index() == Stop::SContinue ? Signal::Continue
                                            : Signal::Return;
  return true;
}

// ---- Dispatch ----

// Each way of running a node, with the node already entered: its value at
// once, or the node handed on as the last thing it does.
struct Runs {
  static Dynamic value(Interp&, const ExprShape& s) { return s.value; }
  static Dynamic name(Interp& in, const ExprShape& s) { return in.readName(s); }
  static Dynamic var(Interp& in, const ExprShape& s) { return in.evalVar(s); }
  // Serves parentheses, metadata and type checks alike. `reshape` puts the wrapped expression in
  // `child[0]` for each of them, so the metadata and the type have no effect on the result.
  static Dynamic inner(Interp& in, const ExprShape& s) { return in.eval(s.child[0]); }
  static Dynamic block(Interp& in, const ExprShape& s) { return in.evalBlock(s); }
  static Dynamic field(Interp& in, const ExprShape& s) { return in.evalField(s); }
  // An arithmetic, bit or comparison operator; plain assignment, the
  // commonest statement; any other operator. Each is handed on at once
  // while the interpreter's own table holds its default handler.
  static Dynamic arithmetic(Interp& in, const ExprShape& s) {
    // Asked on every visit rather than when the shape is taken, because a script can replace a
    // handler later. `ops_` is null while `binops` is not this interpreter's own table, and
    // `evalBinop` then does the work.
    if (in.ops_ && in.ops_->isDefault(s.op)) return in.binop(s.op, s.child[0], s.child[1]);
    return in.evalBinop(s);
  }
  static Dynamic assignment(Interp& in, const ExprShape& s) {
    if (in.ops_ && in.ops_->isDefault(Op::Assign)) return in.assign(s.child[0], s.child[1]);
    return in.evalBinop(s);
  }
  static Dynamic binop(Interp& in, const ExprShape& s) { return in.evalBinop(s); }
  static Dynamic unop(Interp& in, const ExprShape& s) { return in.evalUnop(s); }
  static constexpr ExprShape::Run call = &Interp::runCallNode;
  static constexpr ExprShape::Run branch = &Interp::runBranch;
  static Dynamic loop(Interp& in, const ExprShape& s) { return in.evalLoop(s); }
  static Dynamic leave(Interp& in, const ExprShape&) {
    // Nothing is thrown: the flag makes each enclosing evaluation return early, until something
    // that handles the signal clears it.
    in.signal_ = Interp::Signal::Break;
    return Dynamic();
  }
  static Dynamic next(Interp& in, const ExprShape&) {
    in.signal_ = Interp::Signal::Continue;
    return Dynamic();
  }
  static Dynamic function(Interp& in, const ExprShape& s) { return in.makeFunction(s); }
  static Dynamic ret(Interp& in, const ExprShape& s) { return in.evalReturn(s); }
  static Dynamic index(Interp& in, const ExprShape& s) { return in.evalArray(s); }
  static Dynamic array(Interp& in, const ExprShape& s) { return in.evalArrayDecl(s); }
  static Dynamic make(Interp& in, const ExprShape& s) { return in.evalNew(s); }
  static Dynamic raise(Interp& in, const ExprShape& s) { return in.evalThrow(s); }
  static Dynamic attempt(Interp& in, const ExprShape& s) { return in.evalTry(s); }
  static Dynamic object(Interp& in, const ExprShape& s) { return in.evalObject(s); }
  static Dynamic choose(Interp& in, const ExprShape& s) { return in.evalSwitch(s); }
  static Dynamic enumeration(Interp& in, const ExprShape& s) { return in.declareEnum(s); }
  static Dynamic import(Interp& in, const ExprShape& s) { return in.evalImport(s); }
  static Dynamic extension(Interp& in, const ExprShape& s) { return in.evalUsing(s); }
  static Dynamic nothing(Interp&, const ExprShape&) { return Dynamic(); }
  // No value is returned because `invalidExpression` ends in a throw. `cur_` is the node that was
  // just entered, which is how the message can show its kind.
  static Dynamic invalid(Interp& in, const ExprShape&) { in.invalidExpression(in.cur_); }
};

ExprShape::Run runOf(const ExprShape& s) {
  switch (s.kind) {
    case ExprDef::EConst:
    case ExprDef::EDirectValue: return Runs::value;
    case ExprDef::EIdent: return Runs::name;
    case ExprDef::EVar: return Runs::var;
    case ExprDef::EParent:
    case ExprDef::EMeta:
    case ExprDef::ECheckType: return Runs::inner;
    case ExprDef::EBlock: return Runs::block;
    case ExprDef::EField: return Runs::field;
    case ExprDef::EBinop:
      // Assignment is picked out first, before the operator is offered to `arithmeticRun`. That
      // call gives a specialised function or null, and null leads to the general choice below.
      if (s.op == Op::Assign) return Runs::assignment;
      if (ExprShape::Run run = Interp::arithmeticRun(s)) return run;
      // Relies on the order of `Op`: the operators before `BoolOr` can go straight to `binop`, and
      // those from `BoolOr` on need `evalBinop`. An operator added to the enumeration has to go on
      // the right side of that line.
      return s.op < Op::BoolOr ? Runs::arithmetic : Runs::binop;
    case ExprDef::EUnop: return Runs::unop;
    case ExprDef::ECall: return Runs::call;
    case ExprDef::EIf:
    case ExprDef::ETernary: return Runs::branch;
    case ExprDef::EWhile:
    case ExprDef::EDoWhile:
    case ExprDef::EFor: return Runs::loop;
    case ExprDef::EBreak: return Runs::leave;
    case ExprDef::EContinue: return Runs::next;
    case ExprDef::EFunction: return Runs::function;
    case ExprDef::EReturn: return Runs::ret;
    case ExprDef::EArray: return Runs::index;
    case ExprDef::EArrayDecl: return Runs::array;
    case ExprDef::ENew: return Runs::make;
    case ExprDef::EThrow: return Runs::raise;
    case ExprDef::ETry: return Runs::attempt;
    case ExprDef::EObject: return Runs::object;
    case ExprDef::ESwitch: return Runs::choose;
    case ExprDef::EEnum: return Runs::enumeration;
    case ExprDef::EImport: return Runs::import;
    case ExprDef::EUsing: return Runs::extension;
    case ExprDef::EIgnore: return Runs::nothing;
    // Also reached by kind -1, the shape of a node whose `e` is null or not an `ExprDef`.
    default: return Runs::invalid;
  }
}

[[gnu::noinline]] Dynamic Interp::evalLoop(const ExprShape& s) {
  if (s.kind == ExprDef::EWhile)
    whileLoop(s.child[0], s.child[1]);
  else if (s.kind == ExprDef::EDoWhile)
    doWhileLoop(s.child[0], s.child[1]);
  else
    runFor(s.name, s.slot, s.child[0], s.child[1]);
  return Dynamic();
}

[[gnu::noinline]] Dynamic Interp::evalUsing(const ExprShape& s) {
  useUsing(s.name.str());
  return Dynamic();
}

void Interp::missingExpression() { error(custom("Missing expression")); }

void Interp::invalidExpression(Expr* e) { error(custom("Invalid expression: " + Dynamic(e->e).toString())); }

void Interp::outOfSteps() {
  // The failed decrement left -1. Putting back 0 makes the next node fail the same way, instead of
  // letting the counter sink further.
  steps_ = 0;
  throw OutOfSteps{};
}

void Interp::stackOverflow() { error(custom("Stack overflow: the script nests calls too deeply")); }

// ---- Names ----

Dynamic Interp::resolve(Symbol id) {
  // Locals hide globals, and globals hide imports. A name in none of the three is an error rather
  // than null.
  if (LocalVar* local = locals.find(id)) return local->r;
  auto& globals = variables->entries;
  auto it = globals.find(id.str());
  // Presence decides, not the value. The name `null` is itself an entry holding null, and a global
  // set to null counts as found.
  if (it != globals.end()) return it->second;
  auto imported = imports->entries.find(id.str());
  if (imported != imports->entries.end()) return imported->second;
  error(ErrorDef::make(ErrorDef::EUnknownVariable, Dynamic(id.str())));
}

const Dynamic* Interp::findGlobal(const ExprShape& s) const { return detail::findGlobal(variables.get(), s); }

void Interp::setVar(const std::string& name, const Dynamic& v) { variables->entries[name] = v; }

// Remembers the binding `name` has now, null if it has none, so that `restore` can bring it back.
// It must run before the new slot is set, or the new binding would be saved as the old one.
void Interp::pushDeclared(Symbol name) { declared.push_back({name, Ref<LocalVar>(locals.find(name))}); }

void Interp::pushDeclared(Symbol name, uint32_t& hint) {
  declared.push_back({name, Ref<LocalVar>(locals.find(name, hint))});
}

// Undoes declarations, newest first, until `old` of them remain. The order matters when a block
// declares `x` twice: the second entry puts back the first `x`, then the first entry puts back the
// outer one. In the other order the block's own `x` would survive.
void Interp::restore(size_t old) {
  while (declared.size() > old) {
    Declared d = std::move(declared.back());
    declared.pop_back();
    locals.set(d.n, std::move(d.old));
  }
}

[[gnu::always_inline]] inline Dynamic Interp::evalVar(const ExprShape& s) {
  // The outer binding is saved first, but the new one is set only after the initial value is
  // known. So `var x = x + 1` reads the outer `x`, and an early exit in between leaves that
  // binding untouched.
  pushDeclared(s.name, s.slot);
  Dynamic v;
  if (s.child[0]) {
    v = eval(s.child[0]);
    if (stopped()) return Dynamic();
  }
  // A declaration makes a new slot instead of writing into the old one, so a function that
  // captured the earlier variable keeps seeing its own value.
  locals.set(s.name, newLocal(std::move(v), s.flag), s.slot);
  return Dynamic();
}

[[gnu::always_inline]] inline Dynamic Interp::evalBlock(const ExprShape& s) {
  size_t mark = declared.size();
  Dynamic last;
  if (Array* items = s.list) {
    // The size is read again on each pass and the statement is held while it runs, since a script
    // can change the tree it is running from.
    for (size_t i = 0; i < items->items.size(); ++i) {
      HeldNode statement(*this, nodeOf(items->items[i]));
      last = eval(statement.get());
      if (stopped()) return Dynamic();
    }
  }
  // Reached only when the block runs to its end. After an exception its names are still in
  // `declared`, and `evalTry` takes them off by restoring to its own mark.
  restore(mark);
  return last;
}

// ---- Fields and calls ----

Dynamic Interp::get(const Dynamic& o, Symbol f) {
  // `fieldOf` announces the node being read, so the look-up can be remembered there. Calls from
  // elsewhere may have no site, so each use of it below is optional.
  const ExprShape* site = takeSite(f);
  if (o.isNull()) error(ErrorDef::make(ErrorDef::EInvalidAccess, Dynamic(f.str())));
  if (runtime::Object* obj = o.asObject()) {
    if (const runtime::ClassInfo* cls = obj->getClass()) {
      // A hidden class reads as null, as a missing field does, and raises no error.
      if (cls->hiddenFromScripts()) return Dynamic();
      // A game object's field is read as reflection reads a property,
      // without asking for the class again.
      const runtime::FieldInfo* field = site && site->siteClass == cls ? site->siteField : cls->field(f);
      if (site) {
        site->siteClass = cls;
        site->siteField = field;
        site->siteRead = field != nullptr;
      }
      if (field) return readField(*field, obj);
    } else {
      // Script objects are read most; they have no registered class.
      if (exactly<Anon>(*obj)) return readAnon(site, *static_cast<Anon*>(obj), f);
      return readStatic(site, obj, f);
    }
  }
  return runtime::Reflect::getProperty(o, f);
}

// An object's field names are unique, so where a site found its field
// last is checked first.
[[gnu::always_inline]] inline Dynamic Interp::readAnon(const ExprShape* site, const Anon& object, Symbol f) {
  const std::vector<Anon::Field>& fields = object.fields();
  // The slot is only a hint. The next object at this site may have fewer fields or another order,
  // so both the range and the name are checked. With slot 2 remembered and an object of two
  // fields, the read falls back to the search.
  if (site && site->slot < fields.size() && fields[site->slot].first == f) return fields[site->slot].second;
  return findAnon(site, object, f);
}

Dynamic Interp::findAnon(const ExprShape* site, const Anon& object, Symbol f) {
  const std::vector<Anon::Field>& fields = object.fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].first == f) {
      if (site) site->slot = static_cast<uint32_t>(i);
      return fields[i].second;
    }
  }
  // A missing field is null, and the site keeps its old slot for the next object.
  return Dynamic();
}

// A member of an object without a registered class (a class's statics, an
// enumeration, a runtime object). A class's static method reads as the same
// function each time, so a site keeps it rather than have one made per read.
Dynamic Interp::readStatic(const ExprShape* site, runtime::Object* obj, Symbol f) {
  // Visibility is asked again even when the function is already known, so a class hidden since the
  // last read gives null.
  if (site && site->siteStatics == obj)
    return runtime::ScriptView::visible(site->siteStatics) ? site->siteStatic : Dynamic();
  if (opaque(obj)) return Dynamic();
  Dynamic v = runtime::Reflect::getProperty(Dynamic(obj), f);
  auto* statics = site ? dynamic_cast<const runtime::ClassInfo*>(obj) : nullptr;
  const runtime::StaticInfo* member = statics ? statics->staticMember(f) : nullptr;
  // Only a method without a getter is kept. A static variable can change between reads, so it is
  // fetched each time.
  if (member && !member->get && member->call) {
    site->siteStatics = statics;
    site->siteStatic = v;
  }
  return v;
}

Dynamic Interp::set(const Dynamic& o, Symbol f, const Dynamic& v) {
  const ExprShape* site = takeSite(f);
  if (o.isNull()) error(ErrorDef::make(ErrorDef::EInvalidAccess, Dynamic(f.str())));
  runtime::Object* obj = o.asObject();
  // Writes to something hidden from scripts are ignored without a warning. Every path that returns
  // gives `v`, so an assignment has its value whether or not the write took effect.
  if (obj && opaque(obj)) return v;
  const runtime::ClassInfo* cls = obj ? obj->getClass() : nullptr;
  if (!site || !cls) {
    // Without a site or a registered class there is nothing to remember, so reflection does the
    // write and reports whether it was accepted.
    if (!runtime::Reflect::setProperty(o, f, v)) droppedWrite(runtime::Reflect::classOfWrite(o), f);
    return v;
  }
  // Written as reflection writes a property, with the site's field.
  if (site->siteClass != cls) {
    site->siteClass = cls;
    site->siteField = cls->field(f);
    // This field was looked up for a write. Until `get` has visited the site itself, `knownField`
    // must not use it for a read.
    site->siteRead = false;
  }
  const runtime::FieldInfo* field = site->siteField;
  if (!field) {
    droppedWrite(cls, f);
    return v;
  }
  // A setter takes precedence over the plain store, so assigning from a script has the same
  // effects as setting the property.
  if (field->setter)
    field->setter(obj, v);
  else if (field->set)
    field->set(obj, v);
  return v;
}

[[gnu::always_inline]] inline Dynamic Interp::evalField(const ExprShape& s) {
  Expr* e = s.child[0];
  if (e) {
    const ExprShape& t = e->shape();
    if (t.kind == ExprDef::EIdent) {
      if (LocalVar* local = locals.find(t.name, t.slot)) {
        // The target in a local, the commonest case, entered as
        // `evalOperand` enters it.
        if (--steps_ < 0) outOfSteps();
        cur_ = e;
        if (runtime::Object* obj = local->r.asObject()) {
          // A game object of the class the site's last read met: the field
          // that read found, without a look-up or a call of `get`.
          if (const runtime::FieldInfo* field = knownField(s, *obj)) return readField(*field, obj);
          // A script object is read where it lies: reading one of its
          // fields runs no code that could change the local meanwhile.
          if (exactly<Anon>(*obj) && !Anon::staticClassSlot())
            return readAnon(&s, *static_cast<Anon*>(obj), s.name);
        }
        // `fieldOf` takes its target by value, and that copy keeps the object alive even if a
        // getter rebinds the local.
        return fieldOf(s, local->r);
      }
    }
  }
  Dynamic target = evalOperand(e);
  if (stopped()) return Dynamic();
  // Held in `target` while it is read, whatever the read runs.
  if (runtime::Object* obj = target.asObject())
    if (const runtime::FieldInfo* field = knownField(s, *obj)) return readField(*field, obj);
  return fieldOf(s, std::move(target));
}

Dynamic Interp::fieldOf(const ExprShape& s, Dynamic target) {
  // With the flag set, a null target gives null; without it, `get` raises an access error that
  // names the field.
  if (s.flag && target.isNull()) return Dynamic();
  Site site(*this, s);
  return get(target, s.name);
}

Dynamic Interp::call(const Dynamic& o, const Dynamic& f, Args args) {
  if (runtime::Object* fn = f.asObject(); fn && exactly<ScriptFunction>(*fn)) {
    auto* script = static_cast<ScriptFunction*>(fn);
    // A function made by this interpreter runs here directly. One from another interpreter goes
    // through its own `call`, because its variables and state belong there.
    if (ownFunction(*this, script)) return callFunction(*script, args);
    return script->call(args);
  }
  if (f.isNull()) throw runtime::Error("Null Function Pointer");
  // A String is taken as the name of a member of `o`, which is read and then called in its place.
  if (f.isString()) {
    if (o.isNull()) throw runtime::Error("Invalid object");
    return call(o, get(o, Symbol(f.stringRef())), args);
  }
  // The game's own function: its time is not the script's.
  const runtime::ScriptBudget::Native native;
  return runtime::Reflect::callMethod(o, f, args);
}

Dynamic Interp::fcall(const Dynamic& o, Symbol f, Args args) {
  // Runs before any callee is chosen, so the check covers extension calls as well as the object's
  // own methods.
  checkGrowth(o, f, args);
  if (usings && !usings->items.empty()) {
    Dynamic handled = callUsings(o, f, args);
    // Extensions come before the object's own member. A null answer counts as not handled, and the
    // call goes on to the member.
    if (!handled.isNull()) return handled;
  }
  return call(o, get(o, f), args);
}

// Evaluates each item in order and pushes the value into `out`, which can be any type with a
// `push`. False means a signal stopped it partway: `out` then holds only the earlier values and
// the caller must give up. A null list succeeds with nothing added.
template <class List>
bool Interp::evalList(Array* items, List& out) {
  if (!items) return true;
  for (size_t i = 0; i < items->items.size(); ++i) {
    HeldNode item(*this, nodeOf(items->items[i]));
    Dynamic v = evalOperand(item.get());
    if (stopped()) return false;
    out.push(std::move(v));
  }
  return true;
}

namespace {

// Gives a plain vector the `push` that `evalList` expects, so an array literal can move the
// finished vector into its array without copying the values.
struct ValueVector {
  std::vector<Dynamic> items;
  void push(Dynamic v) { items.push_back(std::move(v)); }
};

}  // namespace

Dynamic Interp::cnew(const std::string& cl, Args args) {
  const runtime::ClassInfo* cls = runtime::ScriptView::findClass(cl);
  if (!cls) {
    // A name that is no visible class may still be a variable or an import holding one. `resolve`
    // raises an error for an unknown name, whereas a name bound to something other than a class
    // gives null.
    cls = resolve(Symbol(cl)).asClass();
    // A variable can hold a class that `findClass` would not have given, so visibility is checked
    // on this path too.
    if (cls && !runtime::ScriptView::visible(cls)) cls = nullptr;
  }
  if (!cls) return Dynamic();
  Dynamic made;
  {
    // A game class's constructor (which may load its pictures) is no script
    // time either.
    const runtime::ScriptBudget::Native native;
    made = runtime::Type::createInstance(cls, args);
  }
  trackValue(made);
  return made;
}

Dynamic Interp::posInfos() const {
  Dynamic file = cur_ ? cur_->origin : Dynamic("hscript");
  int32_t line = cur_ ? cur_->line : 0;
  return Dynamic(runtime::makeAnon({{Symbol("fileName"), file}, {Symbol("lineNumber"), Dynamic(line)}}));
}

// ---- Control flow ----

[[gnu::always_inline]] inline Dynamic Interp::evalReturn(const ExprShape& s) {
  if (s.child[0]) {
    Dynamic v = eval(s.child[0]);
    // If a nested signal stops the operand, that signal stands and this `return` stores nothing.
    if (stopped()) return Dynamic();
    returnValue = std::move(v);
  } else {
    // A bare `return` gives null, not whatever an earlier one left behind.
    returnValue = Dynamic();
  }
  signal_ = Signal::Return;
  return Dynamic();
}

Dynamic Interp::evalThrow(const ExprShape& s) {
  Dynamic v = eval(s.child[0]);
  if (stopped()) return Dynamic();
  throw runtime::Error(v);
}

Dynamic Interp::evalTry(const ExprShape& s) {
  size_t mark = declared.size();
  bool wasInTry = inTry;
  inTry = true;
  Dynamic thrown;
  try {
    Dynamic v = eval(s.child[0]);
    // The old setting comes back as soon as the body is done, here and in both handlers, so the
    // catch branch runs under the outer `try`'s setting, not this one's.
    inTry = wasInTry;
    if (stopped()) return Dynamic();
    restore(mark);
    return v;
  } catch (const runtime::Error& e) {
    inTry = wasInTry;
    // A `break`, `continue` or `return` thrown by a nested `expr` is no error. It becomes a flag
    // again and the script's catch branch does not see it.
    if (takeSignal(e)) return Dynamic();
    // A call out of time ends whatever the script does about it.
    if (runtime::ScriptBudget::spent()) throw;
    thrown = e.value();
  } catch (const std::exception& e) {
    inTry = wasInTry;
    if (runtime::ScriptBudget::spent()) throw;
    // A C++ exception from native code reaches the script as a String holding its message.
    thrown = Dynamic(e.what());
  }
  // Names the body declared before it failed go first, so the catch branch sees the scope as it
  // was on entry.
  restore(mark);
  pushDeclared(s.name, s.slot);
  locals.set(s.name, newLocal(std::move(thrown)), s.slot);
  // Evaluated after the C++ handlers have ended, so an error in the catch branch goes to the next
  // `try` outwards instead of back into this one.
  Dynamic v = eval(s.child[1]);
  if (stopped()) return Dynamic();
  restore(mark);
  return v;
}

Dynamic Interp::evalSwitch(const ExprShape& s) {
  Dynamic subject = eval(s.child[0]);
  if (stopped()) return Dynamic();
  if (Array* cases = s.list) {
    for (size_t i = 0; i < cases->items.size(); ++i) {
      // The case is held because evaluating a pattern or guard can run code that removes it from
      // the tree.
      Ref<SwitchCase> c(cases->items[i].as<SwitchCase>());
      Ref<Array> patterns = c ? c->values : nullptr;
      PinOnExit pinned{*this};
      if (!patterns) continue;
      for (size_t k = 0; k < patterns->items.size(); ++k) {
        HeldNode pattern(*this, nodeOf(patterns->items[k]));
        // A bare `_` is skipped here and is never looked up as a variable, which would raise an
        // unknown-name error.
        if (pattern && pattern->shape().kind == ExprDef::EIdent && pattern->shape().name == underscore())
          continue;
        Dynamic v = eval(pattern.get());
        if (stopped()) return Dynamic();
        if (!(v == subject)) continue;
        if (c->ifExpr) {
          HeldNode guardNode(*this, c->ifExpr.get());
          Dynamic guard = eval(guardNode.get());
          if (stopped()) return Dynamic();
          // A guard that is not true rejects only this pattern. The search goes on with the case's
          // next pattern, then with the next case.
          if (!guard.isTrue()) continue;
        }
        HeldNode body(*this, c->expr.get());
        // The first match decides the value, and there is no falling through to later cases.
        return eval(body.get());
      }
    }
  }
  // The default branch, or null when the switch has none.
  return s.child[1] ? eval(s.child[1]) : Dynamic();
}

// ---- Literals and indexing ----

Dynamic Interp::evalObject(const ExprShape& s) {
  // Fields are set in source order through `set`, so a repeated name keeps its last value: `{a: 1,
  // a: 2}` gives 2.
  auto object = runtime::makeAnon();
  if (Array* fields = s.list) {
    for (size_t i = 0; i < fields->items.size(); ++i) {
      Ref<ObjectDecl> field(fields->items[i].as<ObjectDecl>());
      // List entries that are not an `ObjectDecl` are passed over.
      if (!field) continue;
      HeldNode value(*this, field->e.get());
      Dynamic v = eval(value.get());
      if (stopped()) return Dynamic();
      set(Dynamic(object), Symbol(field->name), v);
    }
  }
  trackValue(Dynamic(object));
  return Dynamic(object);
}

Dynamic Interp::evalArrayDecl(const ExprShape& s) {
  Ref<Array> items(s.list);
  PinOnExit pinned{*this};
  // The first item alone decides. If it is an arrow, the literal is a map and `evalMapDecl`
  // demands arrows throughout; an empty list is an array.
  if (items && !items->items.empty()) {
    Expr* first = nodeOf(items->items[0]);
    if (first && first->shape().kind == ExprDef::EBinop && first->shape().op == Op::Arrow)
      return evalMapDecl(*items);
  }
  ValueVector values;
  if (!evalList(items.get(), values)) return Dynamic();
  Dynamic array(runtime::makeArray(std::move(values.items)));
  trackValue(array);
  return array;
}

Dynamic Interp::evalMapDecl(Array& items) {
  std::vector<Dynamic> keys, values;
  // Each flag stays true while every key so far fits that kind of map. Keys 1 and 2 keep `allInt`,
  // while 1 followed by `"a"` clears both `allInt` and `allString`.
  bool allInt = true, allString = true, allEnum = true, allObject = true;
  for (size_t i = 0; i < items.items.size(); ++i) {
    HeldNode item(*this, nodeOf(items.items[i]));
    if (!item || item->shape().kind != ExprDef::EBinop || item->shape().op != Op::Arrow)
      throw runtime::Error("=> expected");
    // The arrow itself is not evaluated as an operator; its two operands are the key and the
    // value, and the key runs first.
    Dynamic key = eval(item->shape().child[0]);
    if (stopped()) return Dynamic();
    Dynamic value = eval(item->shape().child[1]);
    if (stopped()) return Dynamic();
    allInt = allInt && key.isInt();
    allString = allString && key.isString();
    allEnum = allEnum && key.asEnum();
    allObject = allObject && runtime::Reflect::isObject(key);
    keys.push_back(std::move(key));
    values.push_back(std::move(value));
  }
  Ref<MapObject> map;
  // The map's type is known only once all keys are evaluated, which is why the pairs were
  // collected first. Narrower types are tried first, so keys that fit several kinds get the most
  // specific map.
  if (allInt)
    map = runtime::make<runtime::IntMap>();
  else if (allString)
    map = runtime::make<runtime::StringMap>();
  else if (allEnum)
    map = runtime::make<runtime::EnumValueMap>();
  else if (allObject)
    map = runtime::make<runtime::ObjectMap>();
  else
    throw runtime::Error("Inconsistent key types");
  for (size_t i = 0; i < keys.size(); ++i) map->set(keys[i], std::move(values[i]));
  trackValue(Dynamic(map));
  return Dynamic(map);
}

bool Interp::isMap(const Dynamic& v) { return v.as<MapObject>() != nullptr; }

// Something that is not a map reads as null, and `setMapValue` likewise ignores it. Callers that
// must tell the cases apart ask `isMap` first.
Dynamic Interp::getMapValue(const Dynamic& map, const Dynamic& key) {
  MapObject* m = map.as<MapObject>();
  return m ? m->get(key) : Dynamic();
}

void Interp::setMapValue(const Dynamic& map, const Dynamic& key, const Dynamic& value) {
  if (MapObject* m = map.as<MapObject>()) m->set(key, value);
}

void Interp::nullIndex() { error(custom("Cannot index null")); }

// Reads from an array, a map or a list view, tried in that order. Only null raises an error; any
// other value that cannot be indexed gives null.
Dynamic Interp::indexRead(const Dynamic& target, const Dynamic& index) {
  if (Array* a = exactArray(target)) return a->get(index.asInt());
  if (MapObject* m = target.as<MapObject>()) return m->get(index);
  if (auto* list = target.as<runtime::ListView>()) return list->get(index.asInt());
  if (target.isNull()) nullIndex();
  return Dynamic();
}

void Interp::indexWrite(const Dynamic& target, const Dynamic& index, const Dynamic& v) {
  if (Array* a = exactArray(target)) {
    int32_t i = index.asInt();
    // Both tests are needed: the limit stops growth, not writes inside the array. With a limit of
    // 1000 and 5 items, index 999 is accepted and 1000 is an error, while an array that already
    // has 2000 items takes a write at 1500.
    if (i >= a->get_length() && i >= maxArrayLength)
      error(custom("Array index " + std::to_string(i) + " is too far past the end"));
    a->set(i, v);
    return;
  }
  if (MapObject* m = target.as<MapObject>()) return m->set(index, v);
  if (auto* list = target.as<runtime::ListView>()) {
    int32_t i = index.asInt();
    if (i >= list->get_length() && i >= maxArrayLength)
      error(custom("Array index " + std::to_string(i) + " is too far past the end"));
    return list->set(i, v);
  }
  // Checked last, since the usual targets have returned by now. Other values that cannot be
  // indexed ignore the write.
  if (target.isNull()) nullIndex();
}

Dynamic Interp::evalArray(const ExprShape& s) {
  Dynamic target = eval(s.child[0]);
  if (stopped()) return Dynamic();
  Dynamic index = eval(s.child[1]);
  if (stopped()) return Dynamic();
  return indexRead(target, index);
}

// ---- Errors ----

void Interp::error(EnumRef kind) {
  // An error before the first node has no position to give, so it names `hscript` with zeros.
  if (!cur_) raiseError(std::move(kind), 0, 0, Dynamic("hscript"), 0);
  raiseError(std::move(kind), cur_->pmin, cur_->pmax, cur_->origin, cur_->line);
}

void Interp::warn(EnumRef kind) {
  // Builds the same object as `error`, but only for its text and position; nothing is thrown and
  // the script goes on.
  auto err = cur_ ? runtime::make<Error>(std::move(kind), cur_->pmin, cur_->pmax, cur_->origin, cur_->line)
                  : runtime::make<Error>(std::move(kind), 0, 0, Dynamic("hscript"), 0);
  Dynamic args[] = {Dynamic(Printer::errorToString(err.get(), showPosOnLog)), posInfos()};
  runtime::Reflect::callMethod(Dynamic(), iris::Iris::warn, args);
}

void Interp::droppedWrite(const runtime::ClassInfo* cls, Symbol f) {
  // Only a write that `firstDroppedWrite` reports as the first is announced, so an assignment
  // inside a loop does not repeat its warning.
  if (!cls || !runtime::Reflect::firstDroppedWrite(cls, f.str())) return;
  warn(custom("Field \"" + f.str() + "\" of " + cls->name() + " is not registered: the value was not set"));
}

void Interp::rethrow(const Dynamic& e) { throw runtime::Error(e); }

// ---- Containers as reflection sees them ----

Ref<runtime::StringMap> Interp::get_locals() const {
  // The map is new on each call, but its slots are the live ones. Changing a slot's value changes
  // the local; adding an entry declares nothing until the map is assigned back through
  // `set_locals`.
  auto map = runtime::make<runtime::StringMap>();
  for (const Locals::Slot& slot : locals.slots()) map->entries[slot.name.str()] = Dynamic(slot.var);
  return map;
}

void Interp::set_locals(const Dynamic& v) {
  auto* map = v.as<runtime::StringMap>();
  if (!map) throw runtime::Error("Interp.locals must be a StringMap of LocalVar, not " + v.toString());
  // Built aside and moved in only when every entry has passed, so a bad entry throws and leaves
  // the current locals as they were.
  Locals next;
  for (const auto& [name, value] : map->entries) {
    // A null entry is accepted and passed on as a null slot.
    if (!value.isNull() && !value.as<LocalVar>())
      throw runtime::Error("Interp.locals holds " + value.toString() + " under " + name + ", not a LocalVar");
    next.set(Symbol(name), Ref<LocalVar>(value.as<LocalVar>()));
  }
  locals = std::move(next);
}

Ref<Array> Interp::get_declared() const {
  auto list = runtime::makeArray();
  // The records are copies, though each shares its old slot with the interpreter. Editing the list
  // has no effect until it is assigned back.
  for (const Declared& d : declared) list->push(Dynamic(runtime::make<DeclaredVar>(d.n.str(), d.old)));
  return list;
}

void Interp::set_declared(const Dynamic& v) {
  Array* list = v.asArray();
  if (!list) throw runtime::Error("Interp.declared must be an array of DeclaredVar, not " + v.toString());
  std::vector<Declared> next;
  for (const Dynamic& item : list->items) {
    auto* d = item.as<DeclaredVar>();
    if (!d) throw runtime::Error("Interp.declared holds " + item.toString() + ", not a DeclaredVar");
    // As in `set_locals`, the new list replaces the old one only after all its items have been
    // checked.
    next.push_back({Symbol(d->n), d->old});
  }
  declared = std::move(next);
}

void Interp::set_variables(const Dynamic& v) {
  auto* map = v.as<runtime::StringMap>();
  // Null is refused as well, because `resolve` and `setVar` use the map without testing it.
  if (!map) throw runtime::Error("Interp.variables must be a StringMap, not " + v.toString());
  // The map is shared, not copied: later changes by whoever passed it in are visible to the
  // script, and the other way round.
  variables = Ref<runtime::StringMap>(map);
}

void Interp::set_imports(const Dynamic& v) {
  auto* map = v.as<runtime::StringMap>();
  if (!map) throw runtime::Error("Interp.imports must be a StringMap, not " + v.toString());
  imports = Ref<runtime::StringMap>(map);
}

void Interp::set_binops(const Dynamic& v) {
  auto* map = v.as<MapObject>();
  if (!map) throw runtime::Error("Interp.binops must be a map, not " + v.toString());
  binops = Ref<MapObject>(map);
  // Another interpreter's table stays a map of handlers: its defaults
  // evaluate in that interpreter.
  ops_ = dynamic_cast<OperatorTable*>(map);
  // With `ops_` null, the shortcuts in `Runs` are off and `evalBinop` handles each operator that
  // would have used them.
  if (ops_ && ops_->owner() != this) ops_ = nullptr;
}

void Interp::set_usings(const Dynamic& v) {
  Array* list = v.asArray();
  if (!list) throw runtime::Error("Interp.usings must be an array, not " + v.toString());
  // The list is shared with the caller, so an extension added to it later takes part in the next
  // `fcall`.
  usings = Ref<Array>(list);
}

}  // namespace tesmara::hscript
