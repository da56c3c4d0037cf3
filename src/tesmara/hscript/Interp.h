#pragma once
// The tree-walking evaluator of the script language. It evaluates the
// parser's syntax tree node by node against its global `variables`, the
// script's local variables and its imports, and reaches everything else
// through the runtime's reflection by name.
//
// `break`, `continue` and `return` travel as a status beside the value, not
// as C++ exceptions: a throw per `return` would cost more than the whole
// call it leaves. Where a signal has to leave through code that only knows
// exceptions (the reflective `expr`, an operator handler put into the table
// from outside) it is thrown as the registered `Stop` value, and the next
// loop, `try` or function edge takes it back as a status. Errors stay
// exceptions: interpreter errors carry an `Error`, a script's `throw` its
// value, both inside a `runtime::Error`.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "tesmara/hscript/Error.h"
#include "tesmara/hscript/Expr.h"
#include "tesmara/hscript/Locals.h"

namespace tesmara::hscript {

class OperatorTable;
class ScriptFunction;

// The registered control-flow signals "tesmara.hscript._Interp.Stop":
// SBreak, SContinue, SReturn.
struct Stop {
  enum Kind { SBreak, SContinue, SReturn };
  static const runtime::EnumInfo* info();
};

class Interp : public runtime::Object {
  RUNTIME_OBJECT(Interp)
 public:
  // Thrown when the step budget is used up. It is no `runtime::Error`, so no
  // script `try` can catch it.
  struct OutOfSteps {};

  // A local declaration and the binding its name had before.
  struct Declared {
    runtime::Symbol n;
    Ref<LocalVar> old;
  };

  Interp() = default;
  ~Interp() override;
  void construct();

  Ref<runtime::StringMap> variables;
  Ref<runtime::StringMap> imports;
  Locals locals;
  Ref<runtime::MapObject> binops;
  int32_t depth = 0;
  bool inTry = false;
  std::vector<Declared> declared;
  Dynamic returnValue;
  Ref<Expr> curExpr;
  bool showPosOnLog = true;
  Ref<runtime::Array> usings;

  void resetVariables();
  Dynamic execute(const Ref<Expr>& e);
  Dynamic exprReturn(Expr* e);
  // Evaluates one node for a caller outside the interpreter: a signal that
  // reaches it is thrown as its `Stop` value.
  Dynamic expr(Expr* e);

  virtual Dynamic resolve(runtime::Symbol id);
  virtual Dynamic get(const Dynamic& o, runtime::Symbol f);
  virtual Dynamic set(const Dynamic& o, runtime::Symbol f, const Dynamic& v);
  Dynamic call(const Dynamic& o, const Dynamic& f, runtime::Args args);
  virtual Dynamic fcall(const Dynamic& o, runtime::Symbol f, runtime::Args args);
  Dynamic cnew(const std::string& cl, runtime::Args args);
  Dynamic posInfos() const;
  void restore(size_t old);
  void setVar(const std::string& name, const Dynamic& v);
  static bool isMap(const Dynamic& v);
  static Dynamic getMapValue(const Dynamic& map, const Dynamic& key);
  static void setMapValue(const Dynamic& map, const Dynamic& key, const Dynamic& value);
  [[noreturn]] void error(EnumRef kind);
  void warn(EnumRef kind);
  [[noreturn]] static void rethrow(const Dynamic& e);

  // Operators and assignment.
  void initOps();
  void assignOp(const std::string& op, Ref<runtime::Function> fop);
  virtual Dynamic assign(Expr* left, Expr* right);
  virtual Dynamic evalAssignOp(const std::string& op, runtime::Function* fop, Expr* left, Expr* right);
  Dynamic increment(Expr* e, bool prefix, int32_t delta);

  // Loops and iterators.
  void forLoop(runtime::Symbol varName, Expr* iterable, Expr* body);
  void whileLoop(Expr* cond, Expr* body);
  void doWhileLoop(Expr* cond, Expr* body);
  virtual Dynamic makeIterator(const Dynamic& v);

  // Imports and static extensions (InterpImports.cpp). A proxy registered
  // for exactly `path`, even a null one, else the class or enumeration
  // scripts see under it, else null.
  Dynamic getOrImportClass(const std::string& path);
  // Activates the static extension of that name in this interpreter.
  void useUsing(const std::string& name);
  // A new UsingEntry active in this interpreter only.
  Dynamic registerUsingLocal(const Dynamic& name, const Dynamic& call);

  // Calls a function made by this interpreter with an argument list.
  Dynamic callFunction(ScriptFunction& f, runtime::Args args);
  // Cuts every function this interpreter made loose from its captured
  // locals, which frees the ones that only reach each other; a function kept
  // elsewhere refuses to run afterwards. Runs when the interpreter goes.
  void releaseFunctions();

  // At most `steps` more nodes are evaluated, then OutOfSteps is thrown; a
  // text that "+" builds also counts, a step per 256 characters, so that
  // doubling a text again and again ends too. Only a harness sets this;
  // scripts cannot reach it.
  void setStepBudget(int64_t steps) { steps_ = steps; }

  // Reflection's view of the containers: copies of the locals and the
  // declarations, and checked replacements of every container.
  Ref<runtime::StringMap> get_locals() const;
  void set_locals(const Dynamic& v);
  Ref<runtime::Array> get_declared() const;
  void set_declared(const Dynamic& v);
  Ref<runtime::StringMap> get_variables() const { return variables; }
  void set_variables(const Dynamic& v);
  Ref<runtime::StringMap> get_imports() const { return imports; }
  void set_imports(const Dynamic& v);
  Ref<runtime::MapObject> get_binops() const { return binops; }
  void set_binops(const Dynamic& v);
  Ref<runtime::Array> get_usings() const { return usings; }
  void set_usings(const Dynamic& v);

  // Evaluation with the signal as a status (see the file comment); a caller
  // checks `stopped()` after every evaluation before it uses the value.
  Dynamic eval(Expr* e);
  bool stopped() const { return signal_ != Signal::None; }
  // Throws the pending signal as its `Stop` value.
  [[noreturn]] void throwSignal();
  // Takes a thrown `Stop` value back as the pending signal; false for any
  // other thrown value.
  bool takeSignal(const runtime::Error& thrown);

  // The default handler of an operator (binary or compound assignment).
  Dynamic binop(Op op, Expr* left, Expr* right);

 private:
  enum class Signal : uint8_t { None, Break, Continue, Return };
  enum class Pass : uint8_t { Next, Stop, Leave };

  Dynamic evalBlock(const ExprShape& s);
  Dynamic evalVar(const ExprShape& s);
  Dynamic evalField(const ExprShape& s);
  Dynamic evalBinop(const ExprShape& s);
  Dynamic evalUnop(const ExprShape& s);
  Dynamic evalCall(const ExprShape& s);
  Dynamic evalIf(const ExprShape& s);
  Dynamic evalArray(const ExprShape& s);
  Dynamic evalArrayDecl(const ExprShape& s);
  Dynamic evalMapDecl(runtime::Array& items);
  Dynamic evalNew(const ExprShape& s);
  Dynamic evalThrow(const ExprShape& s);
  Dynamic evalTry(const ExprShape& s);
  Dynamic evalObject(const ExprShape& s);
  Dynamic evalSwitch(const ExprShape& s);
  Dynamic evalReturn(const ExprShape& s);
  Dynamic makeFunction(const ExprShape& s);
  Dynamic declareEnum(const ExprShape& s);
  Dynamic evalImport(const ExprShape& s);
  // The first non-null result the active static extensions give for a
  // method call, or null.
  Dynamic callUsings(const Dynamic& o, runtime::Symbol f, runtime::Args args);

  // Evaluates a list of nodes into `out`; false when a signal stopped it.
  template <class List>
  bool evalList(runtime::Array* items, List& out);
  Pass runBody(Expr* body);
  void pushDeclared(runtime::Symbol name);
  Ref<LocalVar> newLocal(Dynamic value, bool constant = false);
  void storeIdentifier(runtime::Symbol name, LocalVar* local, const Dynamic& v);
  Dynamic indexRead(const Dynamic& target, const Dynamic& index);
  void indexWrite(const Dynamic& target, const Dynamic& index, const Dynamic& v);
  [[noreturn]] void nullIndex();
  [[noreturn]] void stackOverflow();
  // Breaks the cycles of functions made since `mark` that only their own
  // captured cells still reach.
  void releaseIsolated(size_t mark);
  void track(ScriptFunction* f);
  // Counts a text towards the step budget.
  void chargeText(const Dynamic& v) {
    if (v.isString()) steps_ -= static_cast<int64_t>(v.stringRef().size() >> 8);
  }
  Locals takeSpareLocals();
  void keepSpareLocals(Locals&& l);

  Signal signal_ = Signal::None;
  int64_t steps_ = INT64_MAX;
  OperatorTable* ops_ = nullptr;  // `binops` when it is the table initOps made
  std::vector<Ref<runtime::Function>> defaultHandlers_;
  std::vector<runtime::WeakRef<ScriptFunction>> made_;
  size_t madeLive_ = 0;
  std::vector<runtime::WeakRef<ScriptFunction>> pending_;
  std::vector<Locals> spareLocals_;
};

}  // namespace tesmara::hscript
