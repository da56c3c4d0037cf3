#pragma once
// Builds syntax trees for tests to compare with, and renders any tree as a
// position-free text so two trees compare by shape alone.

#include <string>
#include <vector>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "tesmara/hscript/Error.h"
#include "tesmara/hscript/Expr.h"
#include "tesmara/hscript/Parser.h"

namespace hscript_test {

using runtime::Dynamic;
using runtime::Ref;
using tesmara::hscript::Const;
using tesmara::hscript::CType;
using tesmara::hscript::Expr;
using tesmara::hscript::enumArg;
using tesmara::hscript::exprArg;
using tesmara::hscript::ExprDef;
using tesmara::hscript::isKind;

// Enumeration values as Name(args), arrays as [..], records as {k: v}.
std::string shape(const Dynamic& v);
inline std::string shape(const Ref<Expr>& e) { return shape(Dynamic(e)); }

Ref<Expr> node(ExprDef::Kind kind, std::initializer_list<Dynamic> args = {});
Dynamic list(std::vector<Ref<Expr>> items);
Ref<Expr> id(const std::string& name);
Ref<Expr> num(int32_t v);
Ref<Expr> flt(double v);
Ref<Expr> str(const std::string& v);
Ref<Expr> binop(const std::string& op, Ref<Expr> a, Ref<Expr> b);
Ref<Expr> unop(const std::string& op, bool prefix, Ref<Expr> e);
Ref<Expr> parent(Ref<Expr> e);
Ref<Expr> block(std::vector<Ref<Expr>> items);
Ref<Expr> call(Ref<Expr> callee, std::vector<Ref<Expr>> args);
Ref<Expr> field(Ref<Expr> target, const std::string& name);
Dynamic typePath(std::vector<std::string> pack, const std::string& name, std::vector<Dynamic> params = {},
                 bool withParams = false);
Dynamic named(const std::string& name);  // CTPath of a bare name

// A parser with the script front object's options.
Ref<tesmara::hscript::Parser> frontParser();
Ref<Expr> parse(const std::string& source);
// The message of the error a parse raises ("" when it parses).
std::string parseError(const std::string& source, bool showPos = false);
std::string moduleError(const std::string& source);

}  // namespace hscript_test
