/*
 * Turns syntax-tree values into a form the interpreter can run quickly, and supplies the small
 * records used at run time. Each enumeration is defined once from a table whose order matches its
 * `Kind` constants. When `Expr::shape` sees that a node's kind has changed, `reshape` reads the
 * kind's arguments into an `ExprShape` and asks `runOf` for the function that runs it. Local
 * variable slots get their memory from a per-thread list of finished slots, and the registration
 * at the end exposes the types to reflection.
 */
#include "tesmara/hscript/Expr.h"

#include <utility>

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "runtime/ReleaseQueue.h"
#include "runtime/TextGuard.h"
#include "tesmara/hscript/StackGuard.h"

namespace tesmara::hscript {

using runtime::Array;

const runtime::EnumInfo* defineSyntaxEnum(const char* name, std::initializer_list<std::pair<const char*, int>> ctors) {
  runtime::EnumInfo* info = runtime::Registry::defineEnum(name);
  // Constructors are added only while the enumeration has none, so defining the same name twice
  // does not append them a second time and shift the indices.
  if (info->constructors().empty())
    for (const auto& [ctor, arity] : ctors) info->addConstructor(runtime::Symbol(ctor), arity);
  return info;
}

EnumRef enumOf(const runtime::EnumInfo* info, int index, std::initializer_list<Dynamic> args) {
  if (args.size() == 0) {
    // Where `value` gives no shared instance, the call falls through and creates one with an empty
    // argument list.
    if (runtime::EnumValue* shared = info->value(index)) return EnumRef(shared);
  }
  return info->createByIndex(index, runtime::Args(args.begin(), args.size()));
}

const Dynamic& enumArg(const runtime::EnumValue* v, size_t i) {
  // The result is a reference, so the null it may refer to has to outlive the call. A reference to
  // a real argument is good only as long as `v` keeps its parameters.
  static const Dynamic none;
  if (!v || i >= v->params().size()) return none;
  return v->params()[i];
}

const runtime::EnumInfo* ExprDef::info() {
  // The order must match `ExprDef::Kind`, because `reshape` and `runOf` switch on the index:
  // `EBinop` is 8 in both. A kind added in the middle of only one list would make every later node
  // run as its neighbour.
  static const runtime::EnumInfo* info = defineSyntaxEnum(
      "tesmara.hscript.ExprDef",
      {{"EIgnore", 1},   {"EConst", 1},    {"EIdent", 1},       {"EImport", 2},   {"EVar", 4},
       {"EParent", 1},   {"EBlock", 1},    {"EField", 3},       {"EBinop", 3},    {"EUnop", 3},
       {"ECall", 2},     {"EIf", 3},       {"EWhile", 2},       {"EFor", 3},      {"EBreak", 0},
       {"EContinue", 0}, {"EFunction", 4}, {"EReturn", 1},      {"EArray", 2},    {"EArrayDecl", 1},
       {"ENew", 2},      {"EThrow", 1},    {"ETry", 4},         {"EObject", 1},   {"ETernary", 3},
       {"ESwitch", 3},   {"EDoWhile", 2},  {"EMeta", 3},        {"ECheckType", 2}, {"EEnum", 2},
       {"EDirectValue", 1}, {"EUsing", 1}});
  return info;
}

const runtime::EnumInfo* Const::info() {
  static const runtime::EnumInfo* info =
      defineSyntaxEnum("tesmara.hscript.Const", {{"CInt", 1}, {"CFloat", 1}, {"CString", 1}});
  return info;
}

const runtime::EnumInfo* CType::info() {
  static const runtime::EnumInfo* info = defineSyntaxEnum(
      "tesmara.hscript.CType", {{"CTPath", 1}, {"CTFun", 2}, {"CTAnon", 1}, {"CTExtend", 2}, {"CTParent", 1},
                                {"CTOpt", 1}, {"CTNamed", 2}, {"CTIntersection", 1}});
  return info;
}

const runtime::EnumInfo* FieldKind::info() {
  static const runtime::EnumInfo* info =
      defineSyntaxEnum("tesmara.hscript.FieldKind", {{"KFunction", 1}, {"KVar", 1}});
  return info;
}

const runtime::EnumInfo* EnumType::info() {
  static const runtime::EnumInfo* info =
      defineSyntaxEnum("tesmara.hscript.EnumType", {{"ESimple", 1}, {"EConstructor", 2}});
  return info;
}

const runtime::EnumInfo* ModuleDecl::info() {
  static const runtime::EnumInfo* info = defineSyntaxEnum(
      "tesmara.hscript.ModuleDecl", {{"DPackage", 1}, {"DImport", 3}, {"DClass", 1}, {"DTypedef", 1}});
  return info;
}

void Expr::construct(EnumRef kind, int32_t min, int32_t max, Dynamic originName, int32_t lineNumber) {
  e = std::move(kind);
  pmin = min;
  pmax = max;
  origin = std::move(originName);
  line = lineNumber;
}

std::string Expr::toString() const {
  // A tree made cyclic through reflection would otherwise recurse forever.
  if (StackGuard::exhausted()) throw runtime::Error("Syntax tree nested too deeply to print");
  return "{ e => " + (e ? e->toString() : std::string("null")) + ", line => " + std::to_string(line) +
         ", pmax => " + std::to_string(pmax) + ", pmin => " + std::to_string(pmin) + ", origin => " +
         origin.toString() + " }";
}

namespace {

// The constant a `Const` value stands for.
Dynamic constValue(const runtime::EnumValue* c) {
  // A value of some other enumeration gives null, even if its index happens to match a `Const`
  // one.
  if (!c || c->enumInfo() != Const::info()) return Dynamic();
  return enumArg(c, 0);
}

}  // namespace

void Expr::forgetKinds() {
  // What goes may hold the last reference to the node itself, so it goes
  // once nothing of the node is touched any more.
  ExprShape shape = std::exchange(shape_, ExprShape());
  std::vector<EnumRef> retired = std::exchange(retired_, {});
}

void Expr::reshape() const {
  // The old kind is kept because `child` and `list` in a shape are plain pointers into its
  // arguments. An evaluation further up the stack may still be using them.
  if (shape_.from) retired_.push_back(std::move(shape_.from));
  // Starting from an empty shape also drops what the old kind's sites remembered, such as
  // `siteClass` and `slot`, so no stale look-up carries over to the new kind.
  ExprShape s;
  s.from = e;
  const runtime::EnumValue* d = e.get();
  // A null kind, or a value of another enumeration, leaves `kind` at -1. The switch below then
  // reads nothing and `runOf` picks the invalid-expression handler.
  if (d && d->enumInfo() == ExprDef::info()) s.kind = d->index();
  auto name = [&](size_t i) {
    const Dynamic& v = enumArg(d, i);
    // An argument that is not a String leaves the name null, which is why the hash below is taken
    // only for a name that is set.
    if (v.isString()) s.name = runtime::Symbol(v.stringRef());
  };
  auto list = [&](size_t i) { s.list = enumArg(d, i).asArray(); };
  auto children = [&](std::initializer_list<size_t> positions) {
    // Children are packed in the order given, not stored under their argument numbers. For
    // `ESwitch`, `{0, 2}` puts the subject in `child[0]` and the default branch in `child[1]`; for
    // `EVar`, `{2}` puts the initial value in `child[0]`.
    size_t k = 0;
    for (size_t i : positions) s.child[k++] = exprArg(d, i);
  };
  switch (s.kind) {
    case ExprDef::EConst: s.value = constValue(enumArg(d, 0).asEnum()); break;
    case ExprDef::EIdent:
      name(0);
      if (!s.name.isNull()) s.nameHash = std::hash<std::string>{}(s.name.str());
      break;
    case ExprDef::EImport:
    case ExprDef::EUsing: name(0); break;
    case ExprDef::ENew:
    case ExprDef::EEnum:
      name(0);
      list(1);
      break;
    case ExprDef::EBlock:
    case ExprDef::EArrayDecl:
    case ExprDef::EObject: list(0); break;
    case ExprDef::EVar:
      name(0);
      children({2});
      s.flag = enumArg(d, 3).isTrue();
      break;
    case ExprDef::EField:
      children({0});
      name(1);
      s.flag = enumArg(d, 2).isTrue();
      break;
    case ExprDef::EBinop:
    case ExprDef::EUnop:
      name(0);
      s.op = operatorOf(s.name.str());
      // A binary operator has its operands in arguments 1 and 2, while a unary one has its single
      // operand in argument 2, after a flag.
      if (s.kind == ExprDef::EBinop) children({1, 2});
      else children({2});
      s.flag = enumArg(d, 1).isTrue();
      break;
    case ExprDef::EFor:
      name(0);
      children({1, 2});
      break;
    case ExprDef::EFunction:
      list(0);
      children({1});
      name(2);
      break;
    case ExprDef::ETry:
      // Argument 2 is left out of the shape; the handler in argument 3 becomes `child[1]`.
      children({0, 3});
      name(1);
      break;
    case ExprDef::ESwitch:
      children({0, 2});
      list(1);
      break;
    case ExprDef::EMeta: children({2}); break;
    case ExprDef::EDirectValue: s.value = enumArg(d, 0); break;
    case ExprDef::EIf:
    case ExprDef::ETernary: children({0, 1, 2}); break;
    case ExprDef::EWhile:
    case ExprDef::EDoWhile:
    case ExprDef::EArray: children({0, 1}); break;
    case ExprDef::ECall:
      children({0});
      list(1);
      break;
    case ExprDef::EParent:
    case ExprDef::EReturn:
    case ExprDef::EThrow:
    case ExprDef::ECheckType: children({0}); break;
    default: break;
  }
  // This comes last because `runOf` chooses by the `kind` and `op` filled in above.
  s.run = runOf(s);
  shape_ = std::move(s);
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang through `__has_feature`. That second
// test is nested because a compiler without `__has_feature` could not parse it in the same
// condition.
#define TESMARA_KEEP_SLOTS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESMARA_KEEP_SLOTS 0
#endif
#endif
#ifndef TESMARA_KEEP_SLOTS
#define TESMARA_KEEP_SLOTS 1
#endif

// Finished slots of this thread, reused whole; the address sanitizer sees
// every slot come from the heap instead, so a use after free stays visible.
struct SpareSlots {
  // The limit holds for each thread; a slot finished beyond it goes back to the heap.
  static constexpr size_t kMax = 4096;
  SpareSlots() { slots.reserve(kMax); }  // so keeping one never allocates
  std::vector<void*> slots;
  ~SpareSlots() {
    // The destructors of these slots ran before `operator delete` stored them, so only raw memory
    // is left to free.
    for (void* p : slots) ::operator delete(p);
  }
};

SpareSlots& spareSlots() {
  // One list per thread needs no lock. A slot that ends on another thread than the one that made
  // it simply joins that thread's list.
  thread_local SpareSlots spare;
  return spare;
}

}  // namespace

LocalVar::~LocalVar() {
  // Numbers, booleans and null hold nothing that could start a chain of releases, so they skip the
  // queue.
  if (!r.isObject()) return;
  runtime::releaseContents([this](auto let) { let(r); });
}

void* LocalVar::operator new(size_t size) {
  // Only blocks of exactly this size are interchangeable. A subclass with more members has another
  // size and goes to the heap, both here and in `operator delete`.
  if (TESMARA_KEEP_SLOTS && size == sizeof(LocalVar)) {
    auto& spare = spareSlots().slots;
    if (!spare.empty()) {
      void* p = spare.back();
      spare.pop_back();
      return p;
    }
  }
  return ::operator new(size);
}

void LocalVar::operator delete(void* p, size_t size) noexcept {
  if (TESMARA_KEEP_SLOTS && size == sizeof(LocalVar)) {
    auto& spare = spareSlots().slots;
    // Staying below `kMax`, the capacity reserved up front, means `push_back` never allocates and
    // so cannot throw out of this `noexcept` function.
    if (spare.size() < SpareSlots::kMax) {
      spare.push_back(p);
      return;
    }
  }
  ::operator delete(p);
}

Ref<Expr> makeExpr(EnumRef kind, int32_t pmin, int32_t pmax, const Dynamic& origin, int32_t line) {
  return runtime::make<Expr>(std::move(kind), pmin, pmax, origin, line);
}

std::string ObjectDecl::toString() const {
  return "{ e => " + Dynamic(e).toString() + ", name => " + name + " }";
}

std::string SwitchCase::toString() const {
  return "{ ifExpr => " + Dynamic(ifExpr).toString() + ", expr => " + Dynamic(expr).toString() +
         ", values => " + Dynamic(values).toString() + " }";
}

void EnumValue::construct(Dynamic enumNameValue, Dynamic ctorName, int32_t position, Ref<Array> arguments) {
  enumName = std::move(enumNameValue);
  name = std::move(ctorName);
  index = position;
  args = std::move(arguments);
}

std::string EnumValue::toString() const {
  // An enumeration `Color` prints as `Color.Red` without an argument list, as `Color.Rgb(1, 2)`
  // with two arguments, and with `()` when the list exists but is empty.
  std::string out = enumName.toString() + "." + name.toString();
  if (!args) return out;
  // Values inside each other's arguments are written once per path; the
  // guard bounds that (see TextGuard).
  runtime::TextGuard guard(this);
  // When the guard refuses entry, the arguments are cut to `(...)` rather than followed further.
  if (!guard.entered()) return out + "(...)";
  out += "(";
  for (size_t i = 0; i < args->items.size(); ++i) {
    if (i) out += ", ";
    out += args->items[i].toString();
  }
  out += ")";
  runtime::TextGuard::wrote(out.size());
  return out;
}

// The value's own array is handed out, so a change to it changes this value. Only a constructor
// without arguments gets a fresh empty array.
Ref<Array> EnumValue::getConstructorArgs() const { return args ? args : runtime::makeArray(); }

namespace {

// Null Strings equal each other and nothing else.
bool sameText(const Dynamic& a, const Dynamic& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  return a == b;
}

}  // namespace

bool EnumValue::compare(const EnumValue* other) const {
  if (!other || !sameText(enumName, other->enumName) || !sameText(name, other->name)) return false;
  // The two null tests come before any size is read. Two null lists are equal, while null against
  // an empty list is not.
  if (!args || !other->args) return !args && !other->args;
  if (args->items.size() != other->args->items.size()) return false;
  for (size_t i = 0; i < args->items.size(); ++i)
    if (args->items[i] != other->args->items[i]) return false;
  return true;
}

RUNTIME_REGISTER() {
  using runtime::ClassBuilder;
  // All the enumerations are defined here, so scripts and reflection can look them up by name
  // before any node has been parsed.
  ExprDef::info();
  Const::info();
  CType::info();
  FieldKind::info();
  EnumType::info();
  ModuleDecl::info();
  ClassBuilder<Expr>("tesmara.hscript.Expr")
      .constructor<EnumRef, int32_t, int32_t, Dynamic, int32_t>()
      .field("e", &Expr::e)
      .field("pmin", &Expr::pmin)
      .field("pmax", &Expr::pmax)
      .field("origin", &Expr::origin)
      .field("line", &Expr::line)
      .rawMethod("toString", 0, [](Expr* self, runtime::Args) { return Dynamic(self->toString()); });
  ClassBuilder<ObjectDecl>("tesmara.hscript.ObjectDecl")
      .constructor<std::string, Ref<Expr>>()
      .field("name", &ObjectDecl::name)
      .field("e", &ObjectDecl::e)
      .rawMethod("toString", 0, [](ObjectDecl* self, runtime::Args) { return Dynamic(self->toString()); });
  ClassBuilder<SwitchCase>("tesmara.hscript.SwitchCase")
      .constructor<Ref<Array>, Ref<Expr>, Ref<Expr>>()
      .field("values", &SwitchCase::values)
      .field("expr", &SwitchCase::expr)
      .field("ifExpr", &SwitchCase::ifExpr)
      .rawMethod("toString", 0, [](SwitchCase* self, runtime::Args) { return Dynamic(self->toString()); });
  // The C++ member is `isConst` because `const` is a keyword; reflection sees it as `const`.
  ClassBuilder<LocalVar>("tesmara.hscript.LocalVar")
      .constructor<Dynamic, bool>()
      .field("r", &LocalVar::r)
      .field("const", &LocalVar::isConst);
  ClassBuilder<DeclaredVar>("tesmara.hscript.DeclaredVar")
      .constructor<std::string, Ref<LocalVar>>()
      .field("n", &DeclaredVar::n)
      .field("old", &DeclaredVar::old);
  ClassBuilder<EnumValue>("tesmara.hscript.EnumValue")
      .constructor<Dynamic, Dynamic, int32_t, Ref<Array>>()
      .field("enumName", &EnumValue::enumName)
      .field("name", &EnumValue::name)
      .field("index", &EnumValue::index)
      .field("args", &EnumValue::args)
      .rawMethod("toString", 0, [](EnumValue* self, runtime::Args) { return Dynamic(self->toString()); })
      .method("getEnumName", &EnumValue::getEnumName)
      .method("getConstructorArgs", &EnumValue::getConstructorArgs)
      .method("compare", &EnumValue::compare);
}

}  // namespace tesmara::hscript
