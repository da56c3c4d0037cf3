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
#include "runtime/ScriptBudget.h"
#include "tesmara/hscript/Error.h"
#include "tesmara/hscript/Expr.h"
#include "tesmara/hscript/InterpIterator.h"
#include "tesmara/hscript/Locals.h"
#include "tesmara/hscript/StackGuard.h"

namespace runtime {
class Anon;
class ClassInfo;
}

namespace tesmara::hscript {

class ArgumentList;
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
  bool showPosOnLog = true;
  Ref<runtime::Array> usings;

  // The node entered last ("curExpr"): every error and position record
  // takes its position from it. Evaluation moves it without touching the
  // node's reference count (a cost on every node); whatever may hold the
  // only reference to it first calls `pin`, which keeps it alive.
  Expr* currentExpr() const { return cur_; }
  void setCurrentExpr(Ref<Expr> e) {
    pinned_ = std::move(e);
    cur_ = pinned_.get();
  }
  void pin() {
    if (pinned_.get() != cur_) pinned_ = Ref<Expr>(cur_);
  }
  // Pins the current node when a scope that holds part of the tree ends;
  // declared after the holder, so it runs before the holder lets go.
  struct PinOnExit {
    Interp& interp;
    ~PinOnExit() { interp.pin(); }
  };
  Ref<Expr> get_curExpr() const { return Ref<Expr>(cur_); }
  void set_curExpr(const Dynamic& v) { setCurrentExpr(Ref<Expr>(v.as<Expr>())); }

  void resetVariables();
  Dynamic execute(const Ref<Expr>& e);
  Dynamic exprReturn(Expr* e);
  // Ends the evaluation of a body at its pending signal: the value a
  // `return` left, or the error of a `break` or `continue` outside a loop.
  Dynamic takeReturn();
  // `eval` that takes a thrown signal back as the pending one.
  Dynamic evalTakingSignal(Expr* e);
  // Evaluates one node for a caller outside the interpreter: a signal that
  // reaches it is thrown as its `Stop` value.
  Dynamic expr(Expr* e);

  // What a name stands for: its local, else its global variable, else what
  // the interpreter adds after them (an import here). Every interpreter
  // keeps those first two steps: reading a name takes them itself.
  virtual Dynamic resolve(runtime::Symbol id);
  // A field read. Where this one finds a registered field for a field
  // node, later reads at that node of objects of the same class take that
  // field without calling here again, as long as the class stays visible:
  // an override that refuses more than this does answers for itself rather
  // than hand such reads on to this one.
  virtual Dynamic get(const Dynamic& o, runtime::Symbol f);
  virtual Dynamic set(const Dynamic& o, runtime::Symbol f, const Dynamic& v);
  Dynamic call(const Dynamic& o, const Dynamic& f, runtime::Args args);
  virtual Dynamic fcall(const Dynamic& o, runtime::Symbol f, runtime::Args args);
  // The first non-null result the active static extensions give for a
  // method call, or null.
  Dynamic callUsings(const Dynamic& o, runtime::Symbol f, runtime::Args args);
  // Refuses a method call that would grow an array or build a text past its
  // cap (push, insert, unshift, concat, resize, join; the padding and
  // replacing helpers of StringTools).
  void checkGrowth(const Dynamic& o, runtime::Symbol f, runtime::Args args);
  Dynamic cnew(const std::string& cl, runtime::Args args);
  Dynamic posInfos() const;
  void restore(size_t old);
  void setVar(const std::string& name, const Dynamic& v);
  static bool isMap(const Dynamic& v);
  static Dynamic getMapValue(const Dynamic& map, const Dynamic& key);
  static void setMapValue(const Dynamic& map, const Dynamic& key, const Dynamic& value);
  [[noreturn]] void error(EnumRef kind);
  void warn(EnumRef kind);
  // A write of the script that found no registered field: warned about once
  // for each class and name.
  void droppedWrite(const runtime::ClassInfo* cls, runtime::Symbol f);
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
  // How a function of this interpreter runs when nothing of it is running
  // (engine code calling back later): as any other call here, within a time
  // budget of its own; a host's interpreter may keep the errors of such calls
  // to itself.
  virtual Dynamic callFromOutside(ScriptFunction& f, runtime::Args args);
  // A call of a function of this interpreter after `close`: an error here; a
  // host's interpreter may answer null instead, since engine code (a timer,
  // a tween) may still hold functions of a script its host has closed.
  virtual Dynamic callClosed(ScriptFunction& f, runtime::Args args);
  // Runs in progress: `execute` and the front object's calls.
  int32_t activeRuns = 0;
  struct ActiveRun {
    explicit ActiveRun(Interp& in) : interp(in) { ++interp.activeRuns; }
    ~ActiveRun() { --interp.activeRuns; }
    Interp& interp;
  };
  // Cuts every function this interpreter made loose from its captured
  // locals and empties the values it made that only hold each other in
  // cycles (see InterpCycles.cpp); a function kept elsewhere refuses to run
  // afterwards. Runs when the interpreter goes.
  void releaseFunctions();
  // Notes a value the script made (an array, object, map, enumeration value)
  // for `releaseFunctions`.
  void trackValue(const Dynamic& v);
  bool dying() const { return dying_; }
  // Empties the interpreter for good: its variables, imports, locals and
  // static extensions go, and every function it made refuses to run. What a
  // host does to a script it stops.
  void close();

  // Raised when the call from the game in progress has used its time budget
  // (see runtime::ScriptBudget): an interpreter error at the current node,
  // which no script `try` takes while the budget stays used up.
  [[noreturn]] void tooLong();
  // Asked at loop heads and calls.
  void checkBudget() {
    if (runtime::ScriptBudget::exceeded()) tooLong();
  }

  // The longest text (in bytes) and the longest array a script may build:
  // one past them fails at once with an error instead of filling the
  // memory. Far beyond what a mod needs (a chart's text is a few MiB, its
  // note list tens of thousands), near enough that reaching them is quick.
  // Only the game (and tests) set them; scripts cannot reach them.
  static size_t maxTextLength;
  static int64_t maxArrayLength;
  // Refuses, before it is built, a sum of two texts past the size cap.
  void checkTextSum(const Dynamic& a, const Dynamic& b) {
    if (a.isString() && b.isString() && a.stringRef().size() + b.stringRef().size() > maxTextLength)
      textTooLong(a.stringRef().size() + b.stringRef().size());
  }
  [[noreturn]] void textTooLong(size_t length);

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
  //
  // Every kind either gives its value at once or hands the node on as the
  // last thing it does, and the failures are calls out of line. The way a
  // kind runs is entered here and its body is inlined into it, so a nested
  // node costs one native frame, not three: the compiler does not hand a
  // call that returns a value in memory on in place.
  [[gnu::always_inline]] Dynamic eval(Expr* e) {
    if (!e) [[unlikely]]
      missingExpression();
    return enter(e, e->shape());
  }
  // `eval` for an operand or a loop's body: a constant or a name (most
  // operands are one) is taken without a full step of the dispatch, which
  // only they can skip as they nest nothing. Anything else runs here as
  // `eval` runs it, without a frame of `eval` between.
  [[gnu::always_inline]] Dynamic evalOperand(Expr* e) {
    if (!e) [[unlikely]]
      return eval(e);
    const ExprShape& s = e->shape();
    if (s.kind == ExprDef::EConst || s.kind == ExprDef::EIdent) {
      if (--steps_ < 0) outOfSteps();
      cur_ = e;
      if (s.kind == ExprDef::EConst) return s.value;
      return readName(s);
    }
    return enter(e, s);
  }
  // A name's value: its local, else its global variable, else what
  // `resolve` finds, which every interpreter answers with those two first.
  [[gnu::always_inline]] Dynamic readName(const ExprShape& s) {
    if (LocalVar* local = locals.find(s.name, s.slot)) return local->r;
    if (const Dynamic* global = findGlobal(s)) return *global;
    return resolve(s.name);
  }
  // The global variable of the name of `s`, looked for with the hash its
  // shape keeps instead of one worked out on every read; null when there is
  // none, or when the map places the name where this does not look.
  const Dynamic* findGlobal(const ExprShape& s) const;
  bool stopped() const { return signal_ != Signal::None; }
  // Throws the pending signal as its `Stop` value.
  [[noreturn]] void throwSignal();
  // Takes a thrown `Stop` value back as the pending signal; false for any
  // other thrown value.
  bool takeSignal(const runtime::Error& thrown);

  // The default handler of an operator (binary or compound assignment).
  Dynamic binop(Op op, Expr* left, Expr* right);
  // The way a node `s` of an arithmetic, bit or comparison operator runs;
  // null for any other operator.
  static ExprShape::Run arithmeticRun(const ExprShape& s);
  // An arithmetic, bit or comparison operator on two values (numbers on
  // their own take a shorter way in `binop`).
  Dynamic combine(Op op, const Dynamic& a, const Dynamic& b);

 private:
  // The ways each kind of node runs (Interp.cpp), one picked per shape.
  friend struct Runs;
  enum class Signal : uint8_t { None, Break, Continue, Return };
  enum class Pass : uint8_t { Next, Stop, Leave };

  // Enters the node `e`: a step of the budget, the stack guard, the node
  // made current.
  [[gnu::always_inline]] void enterNode(Expr* e) {
    if (--steps_ < 0) [[unlikely]]
      outOfSteps();
    if (StackGuard::exhausted()) [[unlikely]]
      stackOverflow();
    cur_ = e;
  }
  // Runs the node `e` of shape `s`: entered, then the way its shape runs.
  [[gnu::always_inline]] Dynamic enter(Expr* e, const ExprShape& s) {
    enterNode(e);
    return s.run(*this, s);
  }

  Dynamic evalBlock(const ExprShape& s);
  Dynamic evalVar(const ExprShape& s);
  Dynamic evalField(const ExprShape& s);
  // The field of the node `s` read from its target's value.
  Dynamic fieldOf(const ExprShape& s, Dynamic target);
  Dynamic evalBinop(const ExprShape& s);
  // `binop` for one arithmetic, bit or comparison operator, and a node of
  // it: at once while the interpreter's own table holds the operator's
  // default handler, else through the table.
  template <Op op>
  Dynamic arithmetic(Expr* left, Expr* right);
  template <Op op>
  static Dynamic runArithmetic(Interp& in, const ExprShape& s);
  // `runArithmetic` for operands that were a name or a constant each.
  template <Op op>
  static Dynamic runNumbers(Interp& in, const ExprShape& s);
  // The value of `op` on two operand values, numbers at once.
  template <Op op>
  Dynamic numbers(const Dynamic& a, const Dynamic& b);
  // The number a local or a constant operand holds, or null.
  const Dynamic* numberAt(Expr* e) const;
  Dynamic evalUnop(const ExprShape& s);
  Dynamic evalCall(const ExprShape& s);
  // The way a call node runs (InterpCalls.cpp).
  static Dynamic runCallNode(Interp& in, const ExprShape& s);
  // The calls `evalCall` does not make itself: of a name that holds no
  // function of this interpreter (`held` is where the name's value lies, or
  // null), and of any other callee.
  Dynamic callNamed(const ExprShape& name, const Dynamic* held, runtime::Args args);
  Dynamic callValue(Expr* callee, runtime::Args args);
  // The way an `if` or a ternary runs (InterpOperators.cpp, with the
  // comparisons its condition most often is).
  static Dynamic runBranch(Interp& in, const ExprShape& s);
  // A condition that compares two numbers held in place (a local or a
  // constant each), answered without the Bool its node would make: 1 when
  // it holds, 0 when not, -1 when it takes the general way.
  int testInPlace(Expr* c);
  template <Op op>
  int testNumbers(Expr* c, const ExprShape& s);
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
  Dynamic evalLoop(const ExprShape& s);
  Dynamic evalUsing(const ExprShape& s);
  [[noreturn]] void missingExpression();
  [[noreturn]] void invalidExpression(Expr* e);

  // Evaluates a list of nodes into `out`; false when a signal stopped it.
  template <class List>
  bool evalList(runtime::Array* items, List& out);
  // The same for a call's arguments, each made in its place.
  bool evalArguments(runtime::Array* items, ArgumentList& out);
  Pass runBody(Expr* body);
  // A function's body, evaluated for `callFunction`.
  Dynamic evalBody(Expr* body);
  // `callFunction`, made in place where a script calls a function of its
  // own by name, the commonest call: one native frame less per call.
  Dynamic callOwn(ScriptFunction& f, runtime::Args args);
  // `callFunction` once the arguments fit the parameters one to one.
  Dynamic runCall(ScriptFunction& f, runtime::Args args);
  // `evalBody` that takes a thrown signal back as the pending one.
  Dynamic evalBodyTakingSignal(Expr* body);
  // Binds the parameters of a call to cells of its arguments, after the
  // function's captured locals.
  void bindParameters(const ScriptFunction& f, runtime::Args args);
  // What a call that failed leaves: the caller's locals back in a `try`,
  // else the failing call's kept for whoever looks at the failure.
  void leaveFailedCall(size_t frame, size_t made, int32_t callerDepth);
  // `callFunction` with fewer or more arguments than parameters: refused
  // below the required count, else bound one per parameter first.
  Dynamic callBinding(ScriptFunction& f, runtime::Args args);
  void bindPass(runtime::Symbol varName, uint32_t& hint, Ref<LocalVar>& cell, Dynamic value);
  void runFor(runtime::Symbol varName, uint32_t& hint, Expr* iterable, Expr* body);
  void pushDeclared(runtime::Symbol name);
  void pushDeclared(runtime::Symbol name, uint32_t& hint);
  Ref<LocalVar> newLocal(Dynamic value, bool constant = false) {
    return runtime::make<LocalVar>(std::move(value), constant);
  }
  void storeIdentifier(runtime::Symbol name, LocalVar* local, const Dynamic& v);
  Dynamic indexRead(const Dynamic& target, const Dynamic& index);
  void indexWrite(const Dynamic& target, const Dynamic& index, const Dynamic& v);
  [[noreturn]] void nullIndex();
  [[noreturn]] void outOfSteps();
  [[noreturn]] void stackOverflow();
  // Breaks the cycles of functions made since `mark` that only their own
  // captured cells still reach.
  void releaseIsolated(size_t mark);
  void track(ScriptFunction* f);
  void pruneTracked();
  void emptyUnheldCycles();
  // Counts a text towards the step budget, and refuses one past the size
  // cap.
  void chargeText(const Dynamic& v) {
    if (!v.isString()) return;
    const size_t length = v.stringRef().size();
    if (length > maxTextLength) textTooLong(length);
    steps_ -= static_cast<int64_t>(length >> 8);
  }
  Ref<InterpIterator> makeRange(Expr* left, Expr* right);

  // The field-access site whose field `get` or `set` reads or writes next,
  // armed just before the call and taken by it (see `ExprShape::siteClass`).
  struct Site {
    Site(Interp& in, const ExprShape& s) : interp(in) { interp.site_ = &s; }
    ~Site() { interp.site_ = nullptr; }
    Interp& interp;
  };
  const ExprShape* takeSite(runtime::Symbol f) {
    const ExprShape* s = site_;
    site_ = nullptr;
    return s && s->name == f ? s : nullptr;
  }
  Dynamic readStatic(const ExprShape* site, runtime::Object* statics, runtime::Symbol f);
  Dynamic readAnon(const ExprShape* site, const runtime::Anon& object, runtime::Symbol f);
  // `readAnon` where the field is not where the site found it last.
  Dynamic findAnon(const ExprShape* site, const runtime::Anon& object, runtime::Symbol f);

  Expr* cur_ = nullptr;
  const ExprShape* site_ = nullptr;
  Ref<Expr> pinned_;
  Signal signal_ = Signal::None;
  int64_t steps_ = INT64_MAX;
  OperatorTable* ops_ = nullptr;  // `binops` when it is a table this interpreter made
  std::vector<runtime::WeakRef<ScriptFunction>> made_;
  std::vector<runtime::WeakRef<runtime::Object>> values_;
  size_t trackedLive_ = 0;
  bool dying_ = false;
  std::vector<runtime::WeakRef<ScriptFunction>> pending_;
  // The callers' locals of the calls in progress, one per depth; the rest
  // are the parked lists of the last calls at their depths, kept for their
  // room and their emptied cells.
  std::vector<Locals> frames_;
  size_t frameTop_ = 0;
  static constexpr size_t kKeptFrames = 64;
  static constexpr size_t kSpareRanges = 8;
  std::vector<Ref<InterpIterator>> spareRanges_;

 public:
  // The script's time as the budget's frame and song bounds see it: every
  // call into this interpreter is charged to it. Last, so that the members
  // every step reads keep their places.
  runtime::ScriptBudget::Account budgetAccount;
};

}  // namespace tesmara::hscript
