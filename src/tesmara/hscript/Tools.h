#pragma once
// Static helpers over the syntax tree (visiting and rebuilding a node's
// direct children) and over the registry as scripts see it.

#include <string>

#include "runtime/Function.h"
#include "tesmara/hscript/Expr.h"

namespace tesmara::hscript {

class Tools {
 public:
  // Calls `f` for each direct child of `e`; a switch guard is not a child.
  static void iter(const Expr* e, runtime::Function* f);
  // A new node: `e` with each direct child replaced by what `f` returns (a
  // result that is not a node counts as null); every switch guard, null
  // included, is passed to `f`.
  static Ref<Expr> map(const Expr* e, runtime::Function* f);
  static EnumRef expr(const Expr* e);
  static Ref<Expr> mk(EnumRef e, const Expr* p);
  // a.b.Module.Type -> a.b.Type; C.D -> D; D -> D.
  static std::string removeInnerClass(const std::string& path);
  // The class, else the enumeration, visible to scripts under `name` or
  // under the name without its module part; null when neither is.
  static Dynamic getClass(const std::string& name);
  static Dynamic last(const runtime::Array* a);
  static bool isIterable(const Dynamic& v);
  static int32_t argCount(const runtime::Function* f);
};

}  // namespace tesmara::hscript
