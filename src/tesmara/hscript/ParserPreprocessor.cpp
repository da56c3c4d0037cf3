// The preprocessor: `#if`, `#elseif`, `#else` and `#end` chains, invisible
// to the parsers; every other directive arrives as a `TPrepro` token.

#include "tesmara/hscript/Parser.h"
#include "tesmara/hscript/PreprocessStackValue.h"

namespace tesmara::hscript {

using runtime::make;

// A null result means the directive was dealt with here. The top stack entry describes the
// innermost open chain: `r` says that its current branch is being read, `ran` that a branch has
// already been read.
EnumRef Parser::preprocess(const std::string& id) {
  checkDepth();
  runtime::Array& stack = preprocessStack();
  if ((id == "else" || id == "elseif") && !stack.items.empty()) {
    auto* top = stack.items.back().as<PreprocessStackValue>();
    if (top && top->r) {
      // The branch just read was the active one, so the remainder of the chain is skipped up to
      // its `#end`.
      top->r = false;
      top->ran = true;
      skipTokens();
      return nullptr;
    }
    if (top && top->ran) return nullptr;  // read while skipping the rest of a chain that has run
    if (id == "else") {
      // A new entry is put in, not the old one changed, because skipTokens notices the switch by
      // comparing entries by identity.
      stack.items.back() = Dynamic(make<PreprocessStackValue>(true));
      return nullptr;
    }
    // No branch has run yet, so `#elseif` acts as a fresh `#if` at the same depth and shares the
    // one `#end`.
    stack.items.pop_back();
    return preprocess("if");
  }
  if (id == "end" && !stack.items.empty()) {
    stack.items.pop_back();
    return nullptr;
  }
  if (id == "if") {
    Ref<Expr> cond = parsePreproCond();
    bool active = evalPreproCond(cond.get());
    preprocessStack().items.push_back(Dynamic(make<PreprocessStackValue>(active)));
    if (!active) skipTokens();
    return nullptr;
  }
  return Token::make(Token::TPrepro, Dynamic(id));
}

// Without parentheses just a name or a `!` is read, so `&&` and `||` need them: `#if (a && b)`.
Ref<Expr> Parser::parsePreproCond() {
  checkDepth();
  EnumRef t = token();
  if (isKind(t.get(), Token::TPOpen)) {
    push(t);
    return parseExpr();
  }
  if (isKind(t.get(), Token::TId)) return mk(ExprDef::make(ExprDef::EIdent, {enumArg(t.get(), 0)}));
  if (isKind(t.get(), Token::TOp) && enumArg(t.get(), 0).stringRef() == "!")
    return mk(ExprDef::make(ExprDef::EUnop, {Dynamic("!"), Dynamic(true), Dynamic(parsePreproCond())}));
  unexpected(t);
  return nullptr;
}

Dynamic Parser::preprocValue(const std::string& id) const {
  return preprocesorValues ? preprocesorValues->get(Dynamic(id)) : Dynamic();
}

bool Parser::evalPreproCond(const Expr* e) {
  if (!e || !e->e) return false;
  checkDepth();
  const runtime::EnumValue* def = e->e.get();
  switch (def->index()) {
    // Tests for presence, not truth: a name whose value is false still counts as set.
    case ExprDef::EIdent: return !preprocValue(enumArg(def, 0).toString()).isNull();
    case ExprDef::EParent: return evalPreproCond(exprArg(def, 0));
    case ExprDef::EBinop: {
      const std::string& op = enumArg(def, 0).stringRef();
      if (op == "&&") return evalPreproCond(exprArg(def, 1)) && evalPreproCond(exprArg(def, 2));
      if (op == "||") return evalPreproCond(exprArg(def, 1)) || evalPreproCond(exprArg(def, 2));
      break;
    }
    case ExprDef::EUnop:
      if (enumArg(def, 0).stringRef() == "!") return !evalPreproCond(exprArg(def, 2));
      break;
    default: break;
  }
  error(ErrorDef::make(ErrorDef::EInvalidPreprocessor, Dynamic("Can't eval " + def->name())), readPos, readPos);
  return false;
}

// Reads through token(), so nested directives keep the stack in step while their text is dropped.
// Skipping ends once the entry at this depth is popped by `#end` or replaced by a later branch;
// the first token after that goes back to be parsed.
void Parser::skipTokens() {
  Ref<runtime::Array> stack = preprocStack;
  if (!stack || stack->items.empty()) return;
  size_t index = stack->items.size() - 1;
  runtime::Object* entry = stack->items[index].asObject();
  int32_t pos = readPos;
  for (;;) {
    EnumRef t = token();
    if (stack->items.size() <= index || stack->items[index].asObject() != entry) {
      push(t);
      return;
    }
    if (isKind(t.get(), Token::TEof)) {
      // Uses the position where skipping began, not the end of the input.
      error(ErrorDef::make(ErrorDef::EInvalidPreprocessor, Dynamic("Unclosed")), pos, pos);
      push(t);
      return;
    }
  }
}

}  // namespace tesmara::hscript
