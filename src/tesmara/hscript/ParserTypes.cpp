// Type expressions, dotted paths, metadata, and whole modules of
// declarations (a package, imports, classes and typedefs).

#include "runtime/Anon.h"
#include "runtime/PosInfos.h"
#include "runtime/Trace.h"
#include "tesmara/hscript/Parser.h"

namespace tesmara::hscript {

using runtime::Anon;
using runtime::Array;
using runtime::makeAnon;
using runtime::makeArray;
using runtime::Symbol;

namespace {

bool isTok(const EnumRef& t, Token::Kind kind) { return isKind(t.get(), kind); }

bool isOpTok(const EnumRef& t, const char* op) {
  return isTok(t, Token::TOp) && enumArg(t.get(), 0).stringRef() == op;
}

// `params` is null for `@:a` and an empty array for `@:a()`, as parseMetaArgs returns them.
Dynamic metadataEntry(const Dynamic& name, const Ref<Array>& params) {
  return Dynamic(makeAnon({{Symbol("name"), name}, {Symbol("params"), Dynamic(params)}}));
}

}  // namespace

// Reads one type together with what follows it: parseTypeNext picks up a trailing `->` or `&`, so
// `A->B` is a single call.
EnumRef Parser::parseType() {
  checkDepth();
  EnumRef t = token();
  if (isTok(t, Token::TId)) {
    push(t);
    Ref<Array> path = parsePath();
    // The last segment is the type name and the others are its package: `a.b.C` gives pack [a, b]
    // and name C.
    Dynamic name = path->items.empty() ? Dynamic() : path->pop();
    Ref<Array> params;
    EnumRef next = token();
    if (isOpTok(next, "<")) {
      params = makeArray();
      for (;;) {
        params->push(Dynamic(parseType()));
        EnumRef sep = token();
        if (isTok(sep, Token::TComma)) continue;
        // The exact match has to come first; the split below would otherwise leave an operator
        // with no characters.
        if (isOpTok(sep, ">")) break;
        const std::string& text = isTok(sep, Token::TOp) ? enumArg(sep.get(), 0).stringRef() : std::string();
        if (!text.empty() && text[0] == '>') {
          // ">>" and ">=" close this list and leave the rest to be read next.
          auto rest = Token::make(Token::TOp, Dynamic(text.substr(1)));
          int32_t min = tokenMax - static_cast<int32_t>(text.size()) - 1;
          tokenStack().items.insert(tokenStack().items.begin(), Dynamic(runtime::make<TokenPos>(rest, min, tokenMax)));
          break;
        }
        unexpected(sep);
        break;
      }
    } else {
      push(next);
    }
    auto typePath = makeAnon({{Symbol("pack"), Dynamic(path)},
                              {Symbol("name"), name},
                              {Symbol("params"), Dynamic(params)},
                              {Symbol("sub"), Dynamic()}});
    return parseTypeNext(CType::make(CType::CTPath, {Dynamic(typePath)}));
  }
  if (isTok(t, Token::TPOpen)) return parseParenType();
  if (isTok(t, Token::TBrOpen)) return parseStructureType();
  unexpected(t);
  return nullptr;
}

// Called once the argument list is closed, when an arrow is the one thing that may follow. The
// return type is a full type, so `(A, B)->C->D` returns the function `C->D`.
EnumRef Parser::functionType(Ref<Array> args) {
  EnumRef arrow = token();
  if (!isOpTok(arrow, "->")) unexpected(arrow);
  return CType::make(CType::CTFun, {Dynamic(args), Dynamic(parseType())});
}

EnumRef Parser::parseParenType() {
  EnumRef a = token();
  EnumRef b = token();
  // Two tokens are needed to tell `(x:Int)->T` from `(A)` or `(A, B)->T`. They go back in reverse
  // order, because the last one pushed is read first.
  push(b);
  push(a);
  if (isTok(a, Token::TPClose) || (isTok(a, Token::TId) && isTok(b, Token::TDoubleDot))) {
    Ref<Array> fnArgs = parseFunctionArgs();
    auto types = makeArray();
    // Turns parsed arguments into types. `(a:Int, ?b:String)->T` gives CTNamed for a around Int,
    // and CTNamed for b around CTOpt around String.
    for (const Dynamic& item : fnArgs->items) {
      Anon* arg = item.asAnon();
      Dynamic t = arg->get(Symbol("t"));
      if (arg->get(Symbol("opt")).isTrue()) t = Dynamic(CType::make(CType::CTOpt, {t}));
      // parseFunctionArgs also serves real functions and so accepts `= value`; in a type that is
      // reported at the value's own position.
      if (const Expr* value = arg->get(Symbol("value")).as<Expr>())
        error(ErrorDef::make(ErrorDef::ECustom, Dynamic("Default values not allowed in function types")), value->pmin,
              value->pmax);
      types->push(Dynamic(CType::make(CType::CTNamed, {arg->get(Symbol("name")), t})));
    }
    return functionType(types);
  }
  EnumRef t = parseType();
  EnumRef next = token();
  // A comma means a list of unnamed argument types, and a list makes sense only before an arrow:
  // `(A, B)` alone is reported by functionType.
  if (isTok(next, Token::TComma)) {
    auto types = makeArray({Dynamic(t)});
    do types->push(Dynamic(parseType()));
    while (maybe(Token::TComma));
    ensure(Token::TPClose);
    return functionType(types);
  }
  // The CTParent wrapper keeps the grouping visible to parseTypeNext: in `A->(B->C)` the right
  // side is not a bare CTFun, so A is not merged into its arguments.
  if (isTok(next, Token::TPClose)) return parseTypeNext(CType::make(CType::CTParent, {Dynamic(t)}));
  unexpected(next);
  return nullptr;
}

// The opening brace has already been read. Fields can be written as `x:Int` with commas or `var
// x:Int;` with semicolons, and `> Base` adds a type to extend.
EnumRef Parser::parseStructureType() {
  auto fields = makeArray();
  auto bases = makeArray();
  Ref<Array> meta;
  auto field = [&](const Dynamic& name) {
    ensure(Token::TDoubleDot);
    EnumRef type = parseType();
    fields->push(Dynamic(makeAnon({{Symbol("name"), name}, {Symbol("t"), Dynamic(type)}, {Symbol("meta"), Dynamic(meta)}})));
  };
  // After a field or a base: the end of the structure, or a comma.
  auto separator = [&]() {
    EnumRef t = token();
    // True tells the loop that the closing brace was consumed. After a comma the loop itself
    // checks for the brace, so `{x:Int,}` is accepted.
    if (isTok(t, Token::TBrClose)) return true;
    if (!isTok(t, Token::TComma)) unexpected(t);
    return false;
  };
  for (;;) {
    EnumRef t = token();
    if (isTok(t, Token::TBrClose)) break;
    if (isTok(t, Token::TId) && enumArg(t.get(), 0).stringRef() == "var") {
      field(getIdent());
      meta = nullptr;
      EnumRef end = token();
      if (!isTok(end, Token::TSemicolon)) unexpected(end);
      continue;
    }
    if (isTok(t, Token::TId)) {
      field(enumArg(t.get(), 0));
      if (separator()) break;
      continue;
    }
    if (isOpTok(t, ">")) {
      // Kept because parseType moves the token position on; it is restored before the error so
      // that the report points at the `>`.
      int32_t min = tokenMin, max = tokenMax;
      EnumRef base = parseType();
      if (isKind(base.get(), CType::CTPath)) {
        // Stores the path record itself, without the CTPath around it. Other kinds of type cannot
        // be extended and are reported.
        bases->push(enumArg(base.get(), 0));
      } else {
        tokenMin = min;
        tokenMax = max;
        unexpected(t);
      }
      if (separator()) break;
      continue;
    }
    if (isTok(t, Token::TMeta)) {
      // Metadata comes before the field it belongs to, so it is collected here until a field picks
      // it up.
      if (!meta) meta = makeArray();
      meta->push(metadataEntry(enumArg(t.get(), 0), parseMetaArgs()));
      continue;
    }
    runtime::PosInfos pos{"tesmara/hscript/Parser", 1247, "tesmara.hscript.Parser", "parseType", {}};
    pos.customParams = Dynamic(makeArray({Dynamic(fields), Dynamic(bases)}));
    runtime::Trace::trace(Dynamic(t), &pos);
    unexpected(t);
    break;
  }
  if (bases->get_length() > 0) return parseTypeNext(CType::make(CType::CTExtend, {Dynamic(bases), Dynamic(fields)}));
  return parseTypeNext(CType::make(CType::CTAnon, {Dynamic(fields)}));
}

EnumRef Parser::parseTypeNext(EnumRef t) {
  checkDepth();
  EnumRef next = token();
  bool arrow = isOpTok(next, "->");
  if (!arrow && !isOpTok(next, "&")) {
    push(next);
    return t;
  }
  EnumRef t2 = parseType();
  // Flattens chained arrows. For `A->B->C` the recursive call returns CTFun([B], C), and A is
  // inserted in front to give CTFun([A, B], C).
  if (isKind(t2.get(), CType::CTFun)) {
    if (Array* args = enumArg(t2.get(), 0).asArray()) args->items.insert(args->items.begin(), Dynamic(t));
    return t2;
  }
  if (arrow) return CType::make(CType::CTFun, {Dynamic(makeArray({Dynamic(t)})), Dynamic(t2)});
  // Intersections are not flattened: `A & B & C` nests B & C as the second member.
  return CType::make(CType::CTIntersection, {Dynamic(makeArray({Dynamic(t), Dynamic(t2)}))});
}

// Consumes names for as long as dots follow, and puts back the first token that is not a dot.
Ref<Array> Parser::parsePath() {
  auto path = makeArray({getIdent()});
  for (;;) {
    EnumRef t = token();
    if (!isTok(t, Token::TDot)) {
      push(t);
      return path;
    }
    t = token();
    if (isTok(t, Token::TId)) {
      path->push(enumArg(t.get(), 0));
    } else {
      unexpected(t);
      // A null segment stands in for the bad one, so the path keeps its length when parsing goes
      // on after the error.
      path->push(Dynamic());
    }
  }
}

Ref<Array> Parser::parseMetadata() {
  auto meta = makeArray();
  for (;;) {
    EnumRef t = token();
    if (!isTok(t, Token::TMeta)) {
      push(t);
      return meta;
    }
    meta->push(metadataEntry(enumArg(t.get(), 0), parseMetaArgs()));
  }
}

// Null means that no parentheses were written, and the token that was read goes back. With
// parentheses the result is an array, possibly empty.
Ref<Array> Parser::parseMetaArgs() {
  EnumRef t = token();
  if (!isTok(t, Token::TPOpen)) {
    push(t);
    return nullptr;
  }
  auto args = makeArray();
  t = token();
  if (isTok(t, Token::TPClose)) return args;
  push(t);
  for (;;) {
    args->push(Dynamic(parseExpr()));
    t = token();
    if (isTok(t, Token::TComma)) continue;
    // End of input also closes the list, so unclosed metadata does not keep the loop running.
    if (isTok(t, Token::TPClose) || isTok(t, Token::TEof)) break;
    unexpected(t);
  }
  return args;
}

// Type parameters on a declaration are reported, not parsed, and the result is an empty record in
// either case.
Dynamic Parser::parseParams() {
  if (maybe(Token::make(Token::TOp, Dynamic("<"))))
    error(ErrorDef::make(ErrorDef::EInvalidOp, Dynamic("Unsupported class type parameters")), readPos, readPos);
  return Dynamic(makeAnon());
}

// Reads declarations until the input ends. Types and metadata are switched on because module
// syntax depends on both, and the flags are not restored here.
Ref<Array> Parser::parseModule(const std::string& content, const Dynamic& originName) {
  initParser(originName);
  set_input(content);
  readPos = 0;
  allowTypes = true;
  allowMetadata = true;
  auto decls = makeArray();
  for (;;) {
    EnumRef t = token();
    if (isTok(t, Token::TEof)) break;
    // The token was read just to test for the end of input, so it goes back for parseModuleDecl.
    push(t);
    decls->push(parseModuleDecl());
  }
  return decls;
}

Dynamic Parser::parseModuleDecl() {
  Ref<Array> meta = parseMetadata();
  Dynamic ident = getIdent();
  bool isExtern = false, isPrivate = false;
  // Modifiers may come in either order and may repeat. The first other word is the declaration
  // keyword.
  for (;;) {
    if (ident.stringRef() == "extern") isExtern = true;
    else if (ident.stringRef() == "private") isPrivate = true;
    else break;
    ident = getIdent();
  }
  const std::string& word = ident.stringRef();
  if (word == "class") {
    Dynamic name = getIdent();
    Dynamic params = parseParams();
    Dynamic extend;
    auto implement = makeArray();
    // `extends` and `implements` may be mixed freely. Implemented types add up, while a second
    // `extends` replaces the first.
    for (;;) {
      EnumRef t = token();
      if (isTok(t, Token::TId) && enumArg(t.get(), 0).stringRef() == "extends") {
        extend = Dynamic(parseType());
      } else if (isTok(t, Token::TId) && enumArg(t.get(), 0).stringRef() == "implements") {
        implement->push(Dynamic(parseType()));
      } else {
        push(t);
        break;
      }
    }
    ensure(Token::TBrOpen);
    auto fields = makeArray();
    while (!maybe(Token::TBrClose)) {
      EnumRef t = token();
      push(t);
      // Without this test a class missing its closing brace would never leave the loop, as maybe()
      // cannot match at the end of input.
      if (isTok(t, Token::TEof)) break;
      fields->push(parseField());
    }
    auto decl = makeAnon({{Symbol("name"), name},
                          {Symbol("params"), params},
                          {Symbol("meta"), Dynamic(meta)},
                          {Symbol("isPrivate"), Dynamic(isPrivate)},
                          {Symbol("extend"), extend},
                          {Symbol("implement"), Dynamic(implement)},
                          {Symbol("fields"), Dynamic(fields)},
                          {Symbol("isExtern"), Dynamic(isExtern)}});
    return Dynamic(ModuleDecl::make(ModuleDecl::DClass, {Dynamic(decl)}));
  }
  if (word == "import") {
    // Unlike parseImport, this records `*` in `everything` and does not read `as`: after the path
    // a semicolon is required.
    auto path = makeArray({getIdent()});
    bool everything = false;
    for (;;) {
      EnumRef t = token();
      if (!isTok(t, Token::TDot)) {
        push(t);
        break;
      }
      t = token();
      if (isTok(t, Token::TId)) path->push(enumArg(t.get(), 0));
      else if (isOpTok(t, "*")) everything = true;
      else unexpected(t);
    }
    ensure(Token::TSemicolon);
    return Dynamic(ModuleDecl::make(ModuleDecl::DImport, {Dynamic(path), Dynamic(everything), Dynamic("")}));
  }
  if (word == "package") {
    Ref<Array> path = parsePath();
    ensure(Token::TSemicolon);
    return Dynamic(ModuleDecl::make(ModuleDecl::DPackage, {Dynamic(path)}));
  }
  if (word == "typedef") {
    Dynamic name = getIdent();
    Dynamic params = parseParams();
    ensureToken(Token::make(Token::TOp, Dynamic("=")));
    // The type is stored as parsed, whatever its kind, and no class is looked up as parseTypedef
    // does.
    EnumRef t = parseType();
    auto decl = makeAnon({{Symbol("name"), name},
                          {Symbol("params"), params},
                          {Symbol("meta"), Dynamic(meta)},
                          {Symbol("isPrivate"), Dynamic(isPrivate)},
                          {Symbol("t"), Dynamic(t)}});
    return Dynamic(ModuleDecl::make(ModuleDecl::DTypedef, {Dynamic(decl)}));
  }
  // The word has already been consumed, so a token is rebuilt from it for the error message.
  unexpected(Token::make(Token::TId, ident));
  return Dynamic();
}

Dynamic Parser::parseField() {
  Ref<Array> meta = parseMetadata();
  auto access = makeArray();
  // Captures `access` by reference, so the record holds the modifiers gathered by the time the
  // field keyword is reached.
  auto fieldDecl = [&](const Dynamic& name, EnumRef kind) {
    return Dynamic(makeAnon({{Symbol("name"), name},
                             {Symbol("meta"), Dynamic(meta)},
                             {Symbol("kind"), Dynamic(kind)},
                             {Symbol("access"), Dynamic(access)}}));
  };
  static const std::vector<std::pair<const char*, int32_t>> kAccess = {
      {"inline", 2}, {"macro", 5}, {"override", 3}, {"private", 1}, {"public", 0}, {"static", 4}};
  for (;;) {
    Dynamic id = getIdent();
    const std::string& word = id.stringRef();
    // `final` and `var` give the same KVar record, with nothing in it to tell them apart.
    if (word == "final" || word == "var") {
      Dynamic name = getIdent();
      Dynamic get, set;
      // Property accessors, as in `var x(get, set):Int`. Without them both names stay null.
      if (maybe(Token::TPOpen)) {
        get = getIdent();
        ensure(Token::TComma);
        set = getIdent();
        ensure(Token::TPClose);
      }
      EnumRef type;
      if (maybe(Token::TDoubleDot)) type = parseType();
      Ref<Expr> value;
      if (maybe(Token::make(Token::TOp, Dynamic("=")))) value = parseExpr();
      // The value decides if there is one, otherwise the type. `var p:{x:Int}` may omit the
      // semicolon, but `var p:{x:Int} = q` needs it, because the declaration then ends in `q`.
      bool optional = value ? isBlock(value.get()) : isKind(type.get(), CType::CTAnon);
      if (optional) maybe(Token::TSemicolon);
      else ensure(Token::TSemicolon);
      auto decl = makeAnon(
          {{Symbol("get"), get}, {Symbol("set"), set}, {Symbol("expr"), Dynamic(value)}, {Symbol("type"), Dynamic(type)}});
      return fieldDecl(name, FieldKind::make(FieldKind::KVar, Dynamic(decl)));
    }
    if (word == "function") {
      Dynamic name = getIdent();
      Dynamic f = parseFunctionDecl();
      Anon* parsed = f.asAnon();
      // Renames `body` to `expr`, the key that variable fields use for their value too.
      auto decl = makeAnon({{Symbol("args"), parsed->get(Symbol("args"))},
                            {Symbol("expr"), parsed->get(Symbol("body"))},
                            {Symbol("ret"), parsed->get(Symbol("ret"))}});
      return fieldDecl(name, FieldKind::make(FieldKind::KFunction, Dynamic(decl)));
    }
    bool modifier = false;
    for (const auto& [text, code] : kAccess)
      if (word == text) {
        access->push(Dynamic(code));
        modifier = true;
      }
    // A modifier keeps the loop going, so `public static inline function f()` adds three codes in
    // the order written before the function is read.
    if (modifier) continue;
    unexpected(Token::make(Token::TId, id));
    return Dynamic();
  }
}

}  // namespace tesmara::hscript
