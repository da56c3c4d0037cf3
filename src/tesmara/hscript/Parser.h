#pragma once
// The tokenizer, preprocessor and parser of the script language. One Parser
// may parse many texts; each parse starts from `initParser`, which resets
// the reading state but keeps `line`, the options and the operator tables.
//
// Positions count UTF-16 units of `input`, so the tokenizer reads a UTF-16
// copy of it. Every field is public and reachable by name; fields written
// from outside (a null `input`, `ops` or `tokens`, a `readPos` past the end
// or negative) read as the end of the input, never outside the text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Map.h"
#include "tesmara/hscript/Error.h"
#include "tesmara/hscript/Expr.h"
#include "tesmara/hscript/TokenPos.h"

namespace tesmara::hscript {

class PreprocessStackValue;

class Parser : public runtime::Object {
  RUNTIME_OBJECT(Parser)
 public:
  int32_t line = 1;
  std::string opChars;
  std::string identChars;
  Ref<runtime::StringMap> opPriority;
  Ref<runtime::StringMap> opRightAssoc;
  Ref<runtime::StringMap> preprocesorValues;
  bool allowJSON = false;
  bool allowTypes = false;
  bool allowMetadata = false;
  bool resumeErrors = false;
  Dynamic packageName;
  int32_t readPos = 0;
  int32_t char_ = -1;  // registered as "char"
  Ref<runtime::Array> ops;
  Ref<runtime::Array> idents;
  int32_t uid = 0;
  Dynamic origin;
  int32_t tokenMin = 0;
  int32_t tokenMax = 0;
  int32_t oldTokenMin = 0;
  int32_t oldTokenMax = 0;
  Ref<runtime::Array> tokens;        // of TokenPos, last pushed last
  Ref<runtime::Array> preprocStack;  // of PreprocessStackValue

  void construct();

  const std::string& get_input() const { return input_; }
  void set_input(const std::string& text);

  // Entry points.
  Ref<Expr> parseString(const std::string& s, const Dynamic& originName = Dynamic("hscript"));
  Ref<runtime::Array> parseModule(const std::string& content, const Dynamic& originName = Dynamic("hscript"));
  void initParser(const Dynamic& originName);

  // Tokens.
  EnumRef token();
  void push(const EnumRef& tk);
  bool maybe(const EnumRef& tk);
  bool maybe(Token::Kind kind) { return maybe(EnumRef(Token::of(kind))); }
  void ensure(Token::Kind kind);
  void ensureToken(const EnumRef& tk);
  Dynamic getIdent();
  Dynamic extractIdent(const EnumRef& tk);
  static std::string tokenString(const runtime::EnumValue* t);
  static std::string constString(const runtime::EnumValue* c);
  int32_t readChar();

  // Nodes and errors.
  Ref<Expr> mk(EnumRef e) { return mk(std::move(e), tokenMin, tokenMax); }
  Ref<Expr> mk(EnumRef e, int32_t pmin) { return mk(std::move(e), pmin, tokenMax); }
  Ref<Expr> mk(EnumRef e, int32_t pmin, int32_t pmax);
  static int32_t pmin(const Expr* e) { return e ? e->pmin : 0; }
  static int32_t pmax(const Expr* e) { return e ? e->pmax : 0; }
  void error(EnumRef err, int32_t pmin, int32_t pmax);
  void invalidChar(int32_t c);
  void unexpected(const EnumRef& tk);

  // Expressions.
  void parseFullExpr(runtime::Array& exprs);
  static bool isBlock(const Expr* e);
  Ref<Expr> parseExpr();
  Ref<Expr> parseExprNext(Ref<Expr> e1);
  Ref<Expr> makeBinop(const std::string& op, Ref<Expr> e1, Ref<Expr> e);
  Ref<Expr> makeUnop(const std::string& op, Ref<Expr> e);
  Ref<runtime::Array> parseExprList(Token::Kind closing);
  Ref<Expr> parseObject(int32_t p1);
  Ref<Expr> parseLambda(Ref<runtime::Array> args, int32_t pmin);
  Ref<Expr> mapCompr(const std::string& tmp, const Ref<Expr>& e);

  // Keyword constructs.
  Ref<Expr> parseStructure(const std::string& id);
  Ref<runtime::Array> parseFunctionArgs();
  Dynamic parseFunctionDecl();

  // Types, metadata and modules.
  EnumRef parseType();
  EnumRef parseTypeNext(EnumRef t);
  Ref<runtime::Array> parsePath();
  Ref<runtime::Array> parseMetadata();
  Ref<runtime::Array> parseMetaArgs();
  Dynamic parseParams();
  Dynamic parseModuleDecl();
  Dynamic parseField();

  // Preprocessor.
  Ref<Expr> parsePreproCond();
  bool evalPreproCond(const Expr* e);
  Dynamic preprocValue(const std::string& id) const;

 private:
  // A pushed-back character, or the next one of the input.
  int32_t nextChar();
  bool isOp(int32_t c) const;
  bool isIdent(int32_t c) const;
  // Null means "a comment or directive was consumed, read on".
  EnumRef readToken();
  EnumRef readNumber(int32_t first);
  EnumRef readOperator(int32_t first);
  EnumRef integerOrFloat(double n);
  EnumRef tokenComment(const std::string& op, int32_t c);
  std::string readString(int32_t until);
  EnumRef preprocess(const std::string& id);
  void skipTokens();
  std::optional<int32_t> priority(const std::string& op) const;
  bool rightAssoc(const std::string& op) const;
  runtime::Array& tokenStack();
  runtime::Array& preprocessStack();
  // Throws a clear error before deep nesting exhausts the native stack.
  void checkDepth();

  Ref<Expr> parseParens(int32_t start);
  Ref<Expr> parseBraces(int32_t start);
  Ref<Expr> parseBrackets(int32_t start);
  Ref<Expr> parseEnum(int32_t start);
  Ref<Expr> parseVar(const std::string& id, int32_t start);
  Ref<Expr> parseIf(int32_t start);
  Ref<Expr> parseImport();
  Ref<Expr> parseSwitch(int32_t start);
  Ref<Expr> parseCaseBody();
  Ref<Expr> parseTry(int32_t start);
  Ref<Expr> parseTypedef();
  EnumRef parseStructureType();
  EnumRef parseParenType();
  EnumRef functionType(Ref<runtime::Array> args);

  std::string input_;
  // The end of the token being read when it is not where reading stopped
  // (a number followed by an interval or an exponent token); -1 otherwise.
  int32_t tokenEnd_ = -1;
  std::u16string input16_;
};

}  // namespace tesmara::hscript
