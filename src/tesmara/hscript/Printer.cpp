/*
 * Walks a syntax tree or type expression recursively and appends its text to the shared `buf`,
 * while `tabs` holds the indentation for the next nested line. `exprToString` and `typeToString`
 * clear both before the walk; `expr` and `type` only append, so a direct caller adds to whatever
 * is already there. `expr` hands type annotations over to `type`, and both check the stack before
 * descending. A case that raises the indentation lowers it again before writing its closing brace.
 * Error messages are built apart from this, without touching either string.
 */
#include "tesmara/hscript/Printer.h"

#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Utf16.h"
#include "tesmara/hscript/StackGuard.h"

namespace tesmara::hscript {

using runtime::Anon;
using runtime::Array;
using runtime::Symbol;

namespace {

// Works byte by byte: the four characters replaced are ASCII, so multi-byte UTF-8 sequences pass
// through whole. For example a"b becomes a\"b. The surrounding quotes are added by the caller.
std::string escaped(const std::string& s) {
  std::string out;
  out.reserve(s.size() + 2);
  for (char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

// Gives null when `record` is not an anonymous object, so callers can read optional parts of a
// record without testing it first.
Dynamic field(const Dynamic& record, const char* name) {
  Anon* anon = record.asAnon();
  return anon ? anon->get(Symbol(name)) : Dynamic();
}

}  // namespace

// Clearing `tabs` as well as `buf` matters when a printer is reused: a print cut short by an error
// leaves its indentation behind. The text also stays in `buf` after the return.
std::string Printer::exprToString(const Expr* e) {
  buf.clear();
  tabs.clear();
  expr(e);
  return buf;
}

std::string Printer::typeToString(const runtime::EnumValue* t) {
  buf.clear();
  tabs.clear();
  type(t);
  return buf;
}

// Uses a fresh printer for the call, so it disturbs no other printer's buffer or indentation.
std::string Printer::toString(const Expr* e) { return runtime::make<Printer>()->exprToString(e); }

std::string Printer::errorToString(const Error* e, bool showPos) {
  if (!e) throw runtime::Error("errorToString: no error given");
  const runtime::EnumValue* def = e->e.get();
  std::string arg = enumArg(def, 0).toString();
  std::string message;
  // An error without a definition takes index -1 and so reaches the default case.
  switch (def ? def->index() : -1) {
    case ErrorDef::EInvalidChar: {
      // Character code 0 stands for the end of input and has no printable form: it gives "Invalid
      // character: 'EOF' (0)", while code 64 gives "Invalid character: '@' (64)".
      int32_t c = enumArg(def, 0).asInt();
      message = "Invalid character: '" + (c == 0 ? std::string("EOF") : runtime::utf16::fromCharCode(c)) + "' (" +
                std::to_string(c) + ")";
      break;
    }
    case ErrorDef::EUnexpected: message = "Unexpected token: \"" + arg + "\""; break;
    case ErrorDef::EUnterminatedString: message = "Unterminated string"; break;
    case ErrorDef::EUnterminatedComment: message = "Unterminated comment"; break;
    case ErrorDef::EInvalidPreprocessor: message = "Invalid preprocessor (" + arg + ")"; break;
    case ErrorDef::EUnknownVariable: message = "Unknown variable: " + arg; break;
    case ErrorDef::EInvalidIterator: message = "Invalid iterator: " + arg; break;
    case ErrorDef::EInvalidOp: message = "Invalid operator: " + arg; break;
    case ErrorDef::EInvalidAccess: message = "Invalid access to field " + arg; break;
    case ErrorDef::ECustom: message = arg; break;
    default: message = Dynamic(e->e).toString();
  }
  if (!showPos) return message;
  return e->origin.toString() + ":" + std::to_string(e->line) + ": " + message;
}

// A missing type adds nothing, not even the colon, whereas `type` would print "null" for it.
// Annotations that may be absent therefore go through here.
void Printer::addType(const runtime::EnumValue* t) {
  if (!t) return;
  buf += " : ";
  type(t);
}

// An optional argument x of type Int prints as "?x : Int"; without a type it is just "?x".
void Printer::addArgument(const Dynamic& a) {
  if (field(a, "opt").isTrue()) buf += "?";
  buf += field(a, "name").toString();
  addType(field(a, "t").asEnum());
}

// Pack [a, b], name C, sub D and one parameter Int print as "a.b.C.D<Int>". An empty pack, sub or
// parameter list leaves out its separator or brackets too.
void Printer::typePath(const Dynamic& p) {
  Array* pack = field(p, "pack").asArray();
  if (pack && pack->get_length() > 0) buf += pack->join(".") + ".";
  buf += field(p, "name").toString();
  Dynamic sub = field(p, "sub");
  if (!sub.isNull() && !sub.toString().empty()) {
    buf += '.';
    buf += sub.toString();
  }
  Array* params = field(p, "params").asArray();
  if (params && params->get_length() > 0) {
    buf += "<";
    for (size_t i = 0; i < params->items.size(); ++i) {
      if (i) buf += ", ";
      type(params->items[i].asEnum());
    }
    buf += ">";
  }
}

// Called on every non-null step of `expr` and `type`, because both recurse on the native stack and
// a deep enough tree would overflow it. Raising a script error first lets the caller handle the
// failure. Type expressions carry no position here, so they pass null and report zeros.
void Printer::checkDepth(const Expr* e) {
  if (!StackGuard::exhausted()) return;
  raiseError(ErrorDef::make(ErrorDef::ECustom, Dynamic("Syntax tree nested too deeply to print")), e ? e->pmin : 0,
             e ? e->pmax : 0, e ? e->origin : Dynamic(), e ? e->line : 0);
}

// A value that is not an array prints nothing, but a null element inside the array still prints
// the placeholder from `expr`.
void Printer::exprList(const Dynamic& list, const char* separator) {
  Array* items = list.asArray();
  if (!items) return;
  for (size_t i = 0; i < items->items.size(); ++i) {
    if (i) buf += separator;
    expr(items->items[i].as<Expr>());
  }
}

// A null type prints as "null" so that a missing part stays visible inside a larger type.
void Printer::type(const runtime::EnumValue* t) {
  if (!t) {
    buf += "null";
    return;
  }
  checkDepth(nullptr);
  switch (t->index()) {
    case CType::CTPath: typePath(enumArg(t, 0)); break;
    case CType::CTFun: {
      Array* args = enumArg(t, 0).asArray();
      bool named = false;
      if (args)
        for (const Dynamic& a : args->items) named = named || isKind(a.asEnum(), CType::CTNamed);
      // One named argument switches the whole list to the parenthesised form, where unnamed ones
      // get "_": x:Int and String returning Void give "(x:Int, _:String)->Void". With no names the
      // same types print as "Int -> String -> Void". `named` can only be true when `args` is
      // non-null, so the loop needs no further test.
      if (named) {
        buf += "(";
        for (size_t i = 0; i < args->items.size(); ++i) {
          if (i) buf += ", ";
          const runtime::EnumValue* a = args->items[i].asEnum();
          if (isKind(a, CType::CTNamed)) {
            type(a);
          } else {
            buf += "_:";
            type(a);
          }
        }
        buf += ")->";
      } else if (!args || args->items.empty()) {
        // An empty argument list is spelled with Void, as in "Void -> Int", since the arrow form
        // needs something on its left.
        buf += "Void -> ";
      } else {
        for (const Dynamic& a : args->items) {
          type(a.asEnum());
          buf += " -> ";
        }
      }
      type(enumArg(t, 1).asEnum());
      break;
    }
    case CType::CTAnon:
    case CType::CTExtend: {
      bool extend = t->index() == CType::CTExtend;
      buf += "{";
      if (extend) {
        Array* bases = enumArg(t, 0).asArray();
        if (bases)
          for (size_t i = 0; i < bases->items.size(); ++i) {
            buf += i ? ", " : " ";
            typePath(bases->items[i]);
          }
      }
      // The bases of an extending type take argument 0 and push its fields to argument 1; a plain
      // anonymous type has its fields at 0.
      Array* fields = enumArg(t, extend ? 1 : 0).asArray();
      bool any = fields && !fields->items.empty();
      if (any)
        for (size_t i = 0; i < fields->items.size(); ++i) {
          buf += i ? ", " : " ";
          buf += field(fields->items[i], "name").toString() + " : ";
          type(field(fields->items[i], "t").asEnum());
        }
      buf += any ? " }" : "}";
      break;
    }
    case CType::CTParent:
      buf += "(";
      type(enumArg(t, 0).asEnum());
      buf += ")";
      break;
    case CType::CTOpt:
      buf += "?";
      type(enumArg(t, 0).asEnum());
      break;
    case CType::CTNamed:
      buf += enumArg(t, 0).toString() + ":";
      type(enumArg(t, 1).asEnum());
      break;
    case CType::CTIntersection: {
      Array* types = enumArg(t, 0).asArray();
      if (types)
        for (size_t i = 0; i < types->items.size(); ++i) {
          if (i) buf += " & ";
          type(types->items[i].asEnum());
        }
      break;
    }
    // Kinds without a case of their own fall back to the runtime's text for the enum value.
    default: buf += Dynamic(t).toString();
  }
}

void Printer::expr(const Expr* e) {
  // The placeholder keeps an incomplete tree printable. Cases where a child may rightly be absent,
  // such as an initialiser or an else branch, test `exprArg` before calling `sub`, or the
  // placeholder would appear there.
  if (!e || !e->e) {
    buf += "??NULL??";
    return;
  }
  checkDepth(e);
  const runtime::EnumValue* d = e->e.get();
  // Both helpers take the argument's position in the node's constructor, which need not be the
  // order of printing: a binary operator stores its sign at 0 and its operands at 1 and 2.
  auto sub = [&](size_t i) { expr(exprArg(d, i)); };
  auto text = [&](size_t i) { return enumArg(d, i).toString(); };
  switch (d->index()) {
    case ExprDef::EIgnore: break;
    case ExprDef::EConst: {
      const runtime::EnumValue* c = enumArg(d, 0).asEnum();
      // Strings alone are quoted and escaped; other constants print as their plain value.
      if (isKind(c, Const::CString)) buf += "\"" + escaped(enumArg(c, 0).toString()) + "\"";
      else buf += enumArg(c, 0).toString();
      break;
    }
    case ExprDef::EIdent: buf += text(0); break;
    case ExprDef::EImport:
      buf += "import " + text(0);
      if (!enumArg(d, 1).isNull()) buf += " as " + text(1);
      break;
    case ExprDef::EVar:
      // Argument 3 marks a final variable. One named x with type Int and value 1 prints as "final
      // x : Int = 1".
      buf += enumArg(d, 3).isTrue() ? "final " : "var ";
      buf += text(0);
      addType(enumArg(d, 1).asEnum());
      if (exprArg(d, 2)) {
        buf += " = ";
        sub(2);
      }
      break;
    case ExprDef::EParent:
      buf += "(";
      sub(0);
      buf += ")";
      break;
    case ExprDef::EBlock: {
      Array* exprs = enumArg(d, 0).asArray();
      if (!exprs || exprs->items.empty()) {
        buf += "{}";
        break;
      }
      // The indentation grows before the children are printed, so nested blocks line up one step
      // deeper. At the outermost level a block holding x prints "{", then "  x;", then "}" on
      // separate lines.
      incrementIndent();
      buf += "{\n";
      for (const Dynamic& x : exprs->items) {
        buf += tabs;
        expr(x.as<Expr>());
        buf += ";\n";
      }
      decrementIndent();
      buf += tabs + "}";
      break;
    }
    case ExprDef::EField:
      sub(0);
      buf += enumArg(d, 2).isTrue() ? "?." : ".";
      buf += text(1);
      break;
    case ExprDef::EBinop:
      sub(1);
      // Parentheses are not worked out from precedence here; they come from the `EParent` nodes in
      // the tree.
      buf += " " + text(0) + " ";
      sub(2);
      break;
    case ExprDef::EUnop:
      // Argument 1 tells prefix from postfix: true gives "-x", false gives "x++".
      if (enumArg(d, 1).isTrue()) {
        buf += text(0);
        sub(2);
      } else {
        sub(2);
        buf += text(0);
      }
      break;
    case ExprDef::ECall: {
      const Expr* callee = exprArg(d, 0);
      const runtime::EnumValue* k = callee ? callee->e.get() : nullptr;
      // Constants, identifiers and field accesses can be called as they stand. Any other callee is
      // wrapped so that the call applies to the whole of it: an unnamed function with body x,
      // called at once, prints as "(function() x)()".
      bool plain = !callee || isKind(k, ExprDef::EConst) || isKind(k, ExprDef::EIdent) || isKind(k, ExprDef::EField);
      if (!plain) buf += "(";
      expr(callee);
      if (!plain) buf += ")";
      buf += "(";
      exprList(enumArg(d, 1), ", ");
      buf += ")";
      break;
    }
    case ExprDef::EIf:
      buf += "if( ";
      sub(0);
      buf += " ) ";
      sub(1);
      if (exprArg(d, 2)) {
        buf += " else ";
        sub(2);
      }
      break;
    case ExprDef::EWhile:
      buf += "while( ";
      sub(0);
      buf += " ) ";
      sub(1);
      break;
    case ExprDef::EFor:
      buf += "for( " + text(0) + " in ";
      sub(1);
      buf += " ) ";
      sub(2);
      break;
    case ExprDef::EBreak: buf += "break"; break;
    case ExprDef::EContinue: buf += "continue"; break;
    case ExprDef::EFunction: {
      buf += "function";
      // The name is null for an anonymous function. A function f with an optional Int argument x,
      // result Int and body x prints as "function f(?x : Int) : Int x".
      if (!enumArg(d, 2).isNull()) buf += " " + text(2);
      buf += "(";
      if (Array* args = enumArg(d, 0).asArray())
        for (size_t i = 0; i < args->items.size(); ++i) {
          if (i) buf += ", ";
          addArgument(args->items[i]);
        }
      buf += ")";
      addType(enumArg(d, 3).asEnum());
      buf += " ";
      sub(1);
      break;
    }
    case ExprDef::EReturn:
      buf += "return";
      if (exprArg(d, 0)) {
        buf += " ";
        sub(0);
      }
      break;
    case ExprDef::EArray:
      sub(0);
      buf += "[";
      sub(1);
      buf += "]";
      break;
    case ExprDef::EArrayDecl:
      buf += "[";
      exprList(enumArg(d, 0), ", ");
      buf += "]";
      break;
    case ExprDef::ENew:
      buf += "new " + text(0) + "(";
      exprList(enumArg(d, 1), ", ");
      buf += ")";
      break;
    case ExprDef::EThrow:
      buf += "throw ";
      sub(0);
      break;
    case ExprDef::ETry:
      buf += "try ";
      sub(0);
      buf += " catch( " + text(1);
      addType(enumArg(d, 2).asEnum());
      buf += ") ";
      sub(3);
      break;
    case ExprDef::EObject: {
      Array* fields = enumArg(d, 0).asArray();
      if (!fields || fields->items.empty()) {
        buf += "{}";
        break;
      }
      incrementIndent();
      buf += "{\n";
      for (size_t i = 0; i < fields->items.size(); ++i) {
        // An entry that is not an `ObjectDecl` still takes its line, with "null" for the name and
        // the placeholder for the value.
        const auto* f = fields->items[i].as<ObjectDecl>();
        buf += tabs + (f ? f->name : std::string("null")) + " : ";
        expr(f ? f->e.get() : nullptr);
        // Commas stand between fields, not after the last one, unlike the semicolons of a block.
        if (i + 1 < fields->items.size()) buf += ",";
        buf += "\n";
      }
      decrementIndent();
      buf += tabs + "}";
      break;
    }
    case ExprDef::ETernary:
      sub(0);
      buf += " ? ";
      sub(1);
      buf += " : ";
      sub(2);
      break;
    case ExprDef::ESwitch: {
      buf += "switch";
      sub(0);
      buf += " {";
      incrementIndent();
      Array* cases = enumArg(d, 1).asArray();
      bool any = cases && !cases->items.empty();
      if (cases)
        for (const Dynamic& item : cases->items) {
          const auto* c = item.as<SwitchCase>();
          buf += "\n" + tabs + "case ";
          // A case may list several values: 1 and 2 leading to x print as "case 1, 2: x;".
          if (c) exprList(Dynamic(c->values), ", ");
          buf += ": ";
          expr(c ? c->expr.get() : nullptr);
          buf += ";";
        }
      if (exprArg(d, 2)) {
        buf += "\n" + tabs + "default: ";
        sub(2);
        buf += ";";
      }
      decrementIndent();
      if (any) buf += "\n" + tabs;
      buf += "}";
      break;
    }
    case ExprDef::EDoWhile:
      buf += "do ";
      // The node stores the condition first and the body second, so they are printed in reverse
      // order.
      sub(1);
      buf += " while ( ";
      sub(0);
      buf += " )";
      break;
    case ExprDef::EMeta: {
      buf += "@" + text(0);
      Array* args = enumArg(d, 1).asArray();
      // Empty parentheses are left out: metadata m on x prints as "@m x", and with argument 1 as
      // "@m(1) x".
      if (args && !args->items.empty()) {
        buf += "(";
        exprList(enumArg(d, 1), ", ");
        buf += ")";
      }
      buf += " ";
      sub(2);
      break;
    }
    case ExprDef::ECheckType:
      // The parentheses belong to the type check syntax itself, so they are written even when no
      // `EParent` surrounds it.
      buf += "(";
      sub(0);
      buf += " : ";
      type(enumArg(d, 1).asEnum());
      buf += ")";
      break;
    case ExprDef::EEnum: {
      buf += "enum " + text(0) + " {";
      Array* ctors = enumArg(d, 1).asArray();
      // Leaves before the indentation is raised, so there is nothing to lower on this path.
      if (!ctors || ctors->items.empty()) {
        buf += "}";
        break;
      }
      buf += "\n";
      incrementIndent();
      for (const Dynamic& item : ctors->items) {
        const runtime::EnumValue* c = item.asEnum();
        buf += tabs + enumArg(c, 0).toString();
        // Constructors with arguments print like "B(x : Int);", the others as a bare name like
        // "A;".
        if (isKind(c, EnumType::EConstructor)) {
          buf += "(";
          if (Array* args = enumArg(c, 1).asArray())
            for (size_t i = 0; i < args->items.size(); ++i) {
              if (i) buf += ", ";
              addArgument(args->items[i]);
            }
          buf += ")";
        }
        buf += ";\n";
      }
      decrementIndent();
      buf += tabs + "}";
      break;
    }
    case ExprDef::EDirectValue: buf += "<Internal Value " + text(0) + ">"; break;
    case ExprDef::EUsing: buf += "using " + text(0); break;
  }
}

// The methods taking a type are bound raw so that they can unwrap the enum value themselves. An
// omitted argument becomes a null type, which `type` prints as "null" and `addType` skips. The
// true given for `errorToString` repeats the default in its C++ declaration.
RUNTIME_REGISTER() {
  using runtime::Args;
  runtime::ClassBuilder<Printer>("tesmara.hscript.Printer")
      .constructor<>()
      .getter("buf", &Printer::get_buf)
      .field("tabs", &Printer::tabs)
      .field("indent", &Printer::indent)
      .method("exprToString", &Printer::exprToString)
      .rawMethod("typeToString", 1,
                 [](Printer* p, Args a) { return Dynamic(p->typeToString(a.empty() ? nullptr : a[0].asEnum())); })
      .method("add", &Printer::add)
      .method("incrementIndent", &Printer::incrementIndent)
      .method("decrementIndent", &Printer::decrementIndent)
      .rawMethod("addType", 1,
                 [](Printer* p, Args a) {
                   p->addType(a.empty() ? nullptr : a[0].asEnum());
                   return Dynamic();
                 })
      .method("addArgument", &Printer::addArgument)
      .method("typePath", &Printer::typePath)
      .method("expr", &Printer::expr)
      .rawMethod("type", 1,
                 [](Printer* p, Args a) {
                   p->type(a.empty() ? nullptr : a[0].asEnum());
                   return Dynamic();
                 })
      .staticMethod("toString", +[](Expr* e) { return Printer::toString(e); })
      .staticMethod("errorToString", +[](Error* e, bool showPos) { return Printer::errorToString(e, showPos); },
                    {Dynamic(true)});
}

}  // namespace tesmara::hscript
