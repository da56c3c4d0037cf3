#pragma once
// The syntax tree of the script language: nodes (`Expr`) carrying one node
// kind (`ExprDef`) and their source range, the literal, type, declaration and
// module enumerations, and the small records the interpreter keeps while a
// script runs.
//
// Every enumeration here is a runtime enumeration, so reflection lists its
// constructors in index order and scripts create values by constructor name;
// the C++ side dispatches on `index()` against the `Kind` constants and reads
// arguments in the documented order. Records without a type name of their
// own (`Argument`, `TypePath`, `FieldDecl`, ...) are anonymous objects whose
// unset fields read null.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Enum.h"
#include "runtime/Symbol.h"
#include "tesmara/hscript/Operator.h"

namespace runtime {
class ClassInfo;
struct FieldInfo;
}  // namespace runtime

namespace tesmara::hscript {

using runtime::Dynamic;
using runtime::Ref;
using EnumRef = Ref<runtime::EnumValue>;

// Defines an enumeration of this package once, with each constructor's
// number of parameters, and returns it.
const runtime::EnumInfo* defineSyntaxEnum(const char* name, std::initializer_list<std::pair<const char*, int>> ctors);
// A value of `info`'s constructor `index`; constructors without parameters
// give their one shared value.
EnumRef enumOf(const runtime::EnumInfo* info, int index, std::initializer_list<Dynamic> args = {});
// The argument `i` of an enumeration value, null when out of range.
const Dynamic& enumArg(const runtime::EnumValue* v, size_t i);
inline bool isKind(const runtime::EnumValue* v, int index) { return v && v->index() == index; }

class Expr;
class Interp;
inline Expr* exprArg(const runtime::EnumValue* v, size_t i);

struct ExprDef {
  enum Kind {
    EIgnore, EConst, EIdent, EImport, EVar, EParent, EBlock, EField, EBinop, EUnop, ECall,
    EIf, EWhile, EFor, EBreak, EContinue, EFunction, EReturn, EArray, EArrayDecl, ENew, EThrow,
    ETry, EObject, ETernary, ESwitch, EDoWhile, EMeta, ECheckType, EEnum, EDirectValue, EUsing,
  };
  static const runtime::EnumInfo* info();
  static EnumRef make(Kind kind, std::initializer_list<Dynamic> args = {}) { return enumOf(info(), kind, args); }
};

struct Const {
  enum Kind { CInt, CFloat, CString };
  static const runtime::EnumInfo* info();
  static EnumRef cInt(int32_t v) { return enumOf(info(), CInt, {Dynamic(v)}); }
  // A Float stays a Float even when whole: 1. and 1 are different literals.
  static EnumRef cFloat(double v) { return enumOf(info(), CFloat, {Dynamic::rawFloat(v)}); }
  static EnumRef cString(const std::string& v) { return enumOf(info(), CString, {Dynamic(v)}); }
};

struct CType {
  enum Kind { CTPath, CTFun, CTAnon, CTExtend, CTParent, CTOpt, CTNamed, CTIntersection };
  static const runtime::EnumInfo* info();
  static EnumRef make(Kind kind, std::initializer_list<Dynamic> args) { return enumOf(info(), kind, args); }
};

struct FieldKind {
  enum Kind { KFunction, KVar };
  static const runtime::EnumInfo* info();
  static EnumRef make(Kind kind, const Dynamic& decl) { return enumOf(info(), kind, {decl}); }
};

struct EnumType {
  enum Kind { ESimple, EConstructor };
  static const runtime::EnumInfo* info();
  static EnumRef make(Kind kind, std::initializer_list<Dynamic> args) { return enumOf(info(), kind, args); }
};

struct ModuleDecl {
  enum Kind { DPackage, DImport, DClass, DTypedef };
  static const runtime::EnumInfo* info();
  static EnumRef make(Kind kind, std::initializer_list<Dynamic> args) { return enumOf(info(), kind, args); }
};

// What the interpreter reads of a node on every visit, taken once from the
// node's kind: the kind's index, the child nodes at fixed argument positions
// (null where the argument is not a node), an interned name, an operator, a
// flag and a constant. See `Expr::shape`.
struct ExprShape {
  EnumRef from;  // the kind this was taken from
  int32_t kind = -1;
  Expr* child[3] = {nullptr, nullptr, nullptr};
  runtime::Array* list = nullptr;  // the kind's array argument (statements, arguments, items, cases, fields)
  runtime::Symbol name;
  Op op = Op::Unknown;
  bool flag = false;
  Dynamic value;

  // What a field-access site found the last time, so that the next visit
  // with an object of the same class skips the look-up by name: the
  // registered field (or none) of `siteClass`, or the function value of a
  // static method of the class `siteStatics`, which is the same function
  // on every read.
  mutable const runtime::ClassInfo* siteClass = nullptr;
  mutable const runtime::FieldInfo* siteField = nullptr;
  // Whether `Interp::get` found those two itself, and a field: only then may
  // a read of the site take them without asking it (see `Interp::evalField`).
  mutable bool siteRead = false;
  mutable const runtime::ClassInfo* siteStatics = nullptr;
  mutable Dynamic siteStatic;
  // Where the name of a site that reads or writes a local (a name, a
  // declaration, a loop, a caught error) was found last among the locals
  // (see `Locals::find`); for a field-access site, where its field was
  // found last among a script object's fields.
  mutable uint32_t slot = 0;
  // The hash of a name's text, as the maps of global variables hash it,
  // and the bucket it falls in for the bucket count last seen: the count
  // changes only when a map grows, so most reads skip the division.
  size_t nameHash = 0;
  mutable size_t globalBuckets = 0;
  mutable size_t globalBucket = 0;

  // How the interpreter runs a node of this shape, chosen once when the
  // shape is taken (by kind, and for an operator by what it does), so a
  // visit goes straight to it.
  using Run = Dynamic (*)(Interp&, const ExprShape&);
  Run run = nullptr;
};

// The way `Interp` runs a node of shape `s` (defined with the interpreter).
ExprShape::Run runOf(const ExprShape& s);

// One node: its kind with arguments and where its source lies (inclusive
// UTF-16 offsets), with the script's name and the tokenizer's line when the
// node was made.
class Expr : public runtime::Object {
  RUNTIME_OBJECT(Expr)
 public:
  EnumRef e;
  int32_t pmin = 0;
  int32_t pmax = 0;
  Dynamic origin;  // a String, or null
  int32_t line = 0;

  void construct(EnumRef kind, int32_t min, int32_t max, Dynamic originName, int32_t lineNumber);
  // "{ e => ..., line => ..., pmax => ..., pmin => ..., origin => ... }"
  std::string toString() const override;

  // The shape of `e`, taken again whenever `e` is another value than last
  // time. A replaced kind is kept with the node rather than let go, so a
  // child that an evaluation in progress reached through it stays alive even
  // when a script rewrites the tree under the running code.
  const ExprShape& shape() const {
    if (shape_.from.get() != e.get()) reshape();
    return shape_;
  }
  // Lets go of every kind the node keeps besides `e` (the shape's and the
  // replaced ones); the shape is taken again on the next visit. Only while
  // nothing runs the node: a node whose kind held the node itself (made its
  // own operand through reflection) keeps itself alive through them, so
  // whoever made that cycle rewrites `e` and then calls this to free it.
  void forgetKinds();

 private:
  void reshape() const;
  mutable ExprShape shape_;
  mutable std::vector<EnumRef> retired_;
};

inline Expr* exprArg(const runtime::EnumValue* v, size_t i) { return enumArg(v, i).as<Expr>(); }

Ref<Expr> makeExpr(EnumRef kind, int32_t pmin, int32_t pmax, const Dynamic& origin, int32_t line);

// One field of an object literal.
class ObjectDecl : public runtime::Object {
  RUNTIME_OBJECT(ObjectDecl)
 public:
  std::string name;
  Ref<Expr> e;

  void construct(std::string fieldName, Ref<Expr> value) {
    name = std::move(fieldName);
    e = std::move(value);
  }
  std::string toString() const override;
};

// One case of a switch: its patterns, its body and its guard (or null).
class SwitchCase : public runtime::Object {
  RUNTIME_OBJECT(SwitchCase)
 public:
  Ref<runtime::Array> values;
  Ref<Expr> expr;
  Ref<Expr> ifExpr;

  void construct(Ref<runtime::Array> patterns, Ref<Expr> body, Ref<Expr> guard) {
    values = std::move(patterns);
    expr = std::move(body);
    ifExpr = std::move(guard);
  }
  std::string toString() const override;
};

// The interpreter's slot of one local variable.
class LocalVar : public runtime::Object {
  RUNTIME_OBJECT(LocalVar)
 public:
  Dynamic r;
  bool isConst = false;  // registered as "const"

  // A chain of functions, each holding the one before in a captured slot,
  // is let go of in a loop rather than one native frame per link.
  ~LocalVar() override;
  void construct(Dynamic value, bool constant) {
    r = std::move(value);
    isConst = constant;
  }

  // Every call and every loop pass makes slots; finished ones are kept for
  // the next rather than given back to the heap.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size) noexcept;
};

// A local declared inside a block and the binding its name had before.
class DeclaredVar : public runtime::Object {
  RUNTIME_OBJECT(DeclaredVar)
 public:
  std::string n;
  Ref<LocalVar> old;

  void construct(std::string name, Ref<LocalVar> previous) {
    n = std::move(name);
    old = std::move(previous);
  }
};

// A value of an enumeration that a script declares itself.
class EnumValue : public runtime::Object {
  RUNTIME_OBJECT(EnumValue)
 public:
  Dynamic enumName;  // Strings, or null
  Dynamic name;
  int32_t index = 0;
  Ref<runtime::Array> args;  // null for a constructor without parameters

  void construct(Dynamic enumNameValue, Dynamic ctorName, int32_t position, Ref<runtime::Array> arguments);
  std::string toString() const override;
  Dynamic getEnumName() const { return enumName; }
  Ref<runtime::Array> getConstructorArgs() const;
  // Same names and pairwise equal arguments; `index` takes no part, and a
  // null argument list differs from an empty one.
  bool compare(const EnumValue* other) const;
};

}  // namespace tesmara::hscript
