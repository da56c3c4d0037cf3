/*
 * Turns script text into tokens and drives the parse to the end of the input. parseString resets
 * the state, then lets parseFullExpr take one statement at a time through token, which serves
 * tokens pushed back on a stack before it asks readToken for a new one. The tokenizer works
 * character by character, and a character read too far waits in char_, so a new parse has to drop
 * both kinds of look-ahead. Positions and the line number are tracked on the way and end up in
 * nodes and errors. With resumeErrors set, error returns instead of raising, so code after a
 * report must cope with going on.
 */
#include "tesmara/hscript/Parser.h"

#include <cmath>

#include "runtime/Bind.h"
#include "runtime/Utf16.h"
#include "tesmara/hscript/PreprocessStackValue.h"
#include "tesmara/hscript/StackGuard.h"

namespace tesmara::hscript {

using runtime::Array;
using runtime::make;
using runtime::makeArray;

namespace {

const char* const kOpChars = "+*/-=!><&|^%~";
const char* const kIdentChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";

// Rows run from the tightest binding to the loosest, and the row index becomes the priority: `*`
// gets 1 and `+` gets 2, which lets makeBinop group `a * b + c` as `(a * b) + c`. The backslash
// between the question marks keeps the compiler from reading a trigraph.
const std::vector<std::vector<const char*>> kPriorities = {
    {"%"},
    {"*", "/"},
    {"+", "-"},
    {"<<", ">>", ">>>"},
    {"|", "&", "^"},
    {"==", "!=", ">", "<", ">=", "<="},
    {"..."},
    {"&&"},
    {"||"},
    {"=", "+=", "-=", "*=", "/=", "%=", "?\?=", "<<=", ">>=", ">>>=", "|=", "&=", "^=", "=>"},
    {"->"},
};
// Index of the assignment row above, whose operators group from the right. It must move along if a
// row is inserted before that one.
constexpr size_t kAssignGroup = 9;

// Builds a lookup table indexed by character code, with true at each listed character.
Ref<Array> charTable(const std::string& chars) {
  auto table = makeArray();
  for (unsigned char c : chars) table->set(c, Dynamic(true));
  return table;
}

// A code beyond the table's end, such as a letter outside ASCII, counts as not listed, and so does
// a null table.
bool tableHas(const Array* table, int32_t c) {
  return table && c >= 0 && c < table->get_length() && table->items[static_cast<size_t>(c)].isTrue();
}

bool isDigit(int32_t c) { return c >= '0' && c <= '9'; }

int32_t hexValue(int32_t c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Divides for negative exponents because 10 is exact as a double and 0.1 is not: 3 / 10 gives 0.3,
// while 3 * 0.1 would give 0.30000000000000004.
double scaled(double n, int32_t exponent) {
  return exponent < 0 ? n / std::pow(10.0, -exponent) : n * std::pow(10.0, exponent);
}

}  // namespace

void Parser::construct() {
  opChars = kOpChars;
  identChars = kIdentChars;
  preprocesorValues = make<runtime::StringMap>();
  opPriority = make<runtime::StringMap>();
  opRightAssoc = make<runtime::StringMap>();
  for (size_t i = 0; i < kPriorities.size(); ++i)
    for (const char* op : kPriorities[i]) {
      opPriority->set(Dynamic(op), Dynamic(static_cast<int32_t>(i)));
      if (i == kAssignGroup) opRightAssoc->set(Dynamic(op), Dynamic(true));
    }
  // Negative priorities mark unary operators: parseExpr accepts any of them as a prefix, and
  // parseExprNext accepts -1 as a postfix as well. `-` is absent here because it is also binary,
  // so parseExpr tests for it by name.
  opPriority->set(Dynamic("!"), Dynamic(-2));
  opPriority->set(Dynamic("++"), Dynamic(-1));
  opPriority->set(Dynamic("--"), Dynamic(-1));
  opPriority->set(Dynamic("~"), Dynamic(-2));
  tokens = makeArray();
  preprocStack = makeArray();
}

// Both copies must change together, since the tokenizer reads the UTF-16 one and get_input returns
// the other.
void Parser::set_input(const std::string& text) {
  input_ = text;
  input16_ = runtime::utf16::fromUtf8(text);
}

void Parser::initParser(const Dynamic& originName) {
  preprocStack = makeArray();
  origin = originName;
  readPos = 0;
  tokenMin = tokenMax = oldTokenMin = oldTokenMax = 0;
  tokens = makeArray();
  // A character left from the previous text, such as the 0 that marks its end, would otherwise be
  // the first one read.
  char_ = -1;
  // The tables are rebuilt from the strings at each start, so a change to opChars or identChars
  // takes effect with the next parse.
  ops = charTable(opChars);
  idents = charTable(identChars);
  uid = 0;
}

Ref<Expr> Parser::parseString(const std::string& s, const Dynamic& originName) {
  initParser(originName);
  set_input(s);
  readPos = 0;
  auto list = makeArray();
  for (;;) {
    // Read just to test for the end; any other token goes back so that parseFullExpr sees the
    // statement whole.
    EnumRef t = token();
    if (isKind(t.get(), Token::TEof)) break;
    push(t);
    parseFullExpr(*list);
  }
  // A single statement is returned as it is. Several, or none at all for an empty text, come back
  // as one block.
  if (list->items.size() == 1) return Ref<Expr>(list->items[0].as<Expr>());
  return mk(ExprDef::make(ExprDef::EBlock, {Dynamic(list)}), 0);
}

// ---- Errors and nodes ----

Ref<Expr> Parser::mk(EnumRef e, int32_t min, int32_t max) {
  // A missing definition gives a null node, so callers that go on after a tolerated error must
  // expect null children.
  if (!e) return nullptr;
  // The node gets the line that reading has reached, which for a construct spread over several
  // lines can be later than its first.
  return makeExpr(std::move(e), min, max, origin, line);
}

// Does nothing when resumeErrors is set, so control returns to the caller, which must then consume
// input or leave its loop.
void Parser::error(EnumRef err, int32_t min, int32_t max) {
  if (!resumeErrors) raiseError(std::move(err), min, max, origin, line);
}

void Parser::invalidChar(int32_t c) {
  // The offending character is the last one read, so it sits one before readPos.
  error(ErrorDef::make(ErrorDef::EInvalidChar, Dynamic(c)), readPos - 1, readPos - 1);
}

void Parser::unexpected(const EnumRef& tk) {
  error(ErrorDef::make(ErrorDef::EUnexpected, Dynamic(tokenString(tk.get()))), tokenMin, tokenMax);
}

void Parser::checkDepth() {
  // Raises even with resumeErrors set, because going on would just recurse deeper.
  if (StackGuard::exhausted())
    raiseError(ErrorDef::make(ErrorDef::ECustom, Dynamic("Script nested too deeply")), tokenMin, tokenMax, origin,
               line);
}

// ---- Token stack ----

runtime::Array& Parser::tokenStack() {
  if (!tokens) tokens = makeArray();
  return *tokens;
}

runtime::Array& Parser::preprocessStack() {
  if (!preprocStack) preprocStack = makeArray();
  return *preprocStack;
}

// Returns the most recently pushed token with its own range, or reads a new one. It never returns
// null: empty stack entries are skipped, and a null from readToken means a comment or directive
// was passed, so reading goes on.
EnumRef Parser::token() {
  for (;;) {
    // A directive may leave the token after it pushed back.
    runtime::Array& stack = tokenStack();
    if (!stack.items.empty()) {
      Dynamic top = stack.pop();
      auto* pos = top.as<TokenPos>();
      if (!pos || !pos->t) continue;
      tokenMin = pos->min;
      tokenMax = pos->max;
      return pos->t;
    }
    oldTokenMin = tokenMin;
    oldTokenMax = tokenMax;
    // A waiting character has already been counted in readPos, so the token starts one earlier.
    tokenMin = char_ >= 0 ? readPos - 1 : readPos;
    EnumRef t = readToken();
    if (tokenEnd_ >= 0) {
      tokenMax = tokenEnd_;
      tokenEnd_ = -1;
    } else {
      // The range includes its last character. For `ab+` the name ends after `+` was read, with
      // readPos 3 and `+` waiting in char_, so tokenMax is 3 - 2 = 1, the position of `b`.
      tokenMax = char_ >= 0 ? readPos - 2 : readPos - 1;
    }
    if (t) return t;
  }
}

// Stores the token with the current range, then puts back the range from before the last fresh
// read, so a node made next does not stretch over the returned token. Several tokens must be
// pushed in reverse order, as the last one pushed is read first.
void Parser::push(const EnumRef& tk) {
  tokenStack().items.push_back(Dynamic(make<TokenPos>(tk, tokenMin, tokenMax)));
  tokenMin = oldTokenMin;
  tokenMax = oldTokenMax;
}

// Consumes the next token when it equals the given one and otherwise leaves it in place.
bool Parser::maybe(const EnumRef& tk) {
  EnumRef t = token();
  if (t && tk && t->equals(*tk)) return true;
  push(t);
  return false;
}

// Compares by identity, which suits kinds without arguments, as these share one instance each.
// Tokens that carry a value, such as operators, need ensureToken, which compares contents.
void Parser::ensure(Token::Kind kind) {
  EnumRef t = token();
  if (t.get() != Token::of(kind)) unexpected(t);
}

void Parser::ensureToken(const EnumRef& tk) {
  EnumRef t = token();
  if (!(t && tk && t->equals(*tk))) unexpected(t);
}

Dynamic Parser::getIdent() { return extractIdent(token()); }

Dynamic Parser::extractIdent(const EnumRef& tk) {
  if (isKind(tk.get(), Token::TId)) return enumArg(tk.get(), 0);
  unexpected(tk);
  return Dynamic();
}

std::string Parser::constString(const runtime::EnumValue* c) {
  if (!c) return "null";
  const Dynamic& v = enumArg(c, 0);
  return v.toString();
}

std::string Parser::tokenString(const runtime::EnumValue* t) {
  if (!t) return "null";
  switch (t->index()) {
    case Token::TEof: return "<eof>";
    case Token::TConst: return constString(enumArg(t, 0).asEnum());
    case Token::TId:
    case Token::TOp: return enumArg(t, 0).toString();
    case Token::TPOpen: return "(";
    case Token::TPClose: return ")";
    case Token::TBrOpen: return "{";
    case Token::TBrClose: return "}";
    case Token::TDot: return ".";
    case Token::TComma: return ",";
    case Token::TSemicolon: return ";";
    case Token::TBkOpen: return "[";
    case Token::TBkClose: return "]";
    case Token::TQuestion: return "?";
    case Token::TDoubleDot: return ":";
    case Token::TMeta: return "@" + enumArg(t, 0).toString();
    case Token::TPrepro: return "#" + enumArg(t, 0).toString();
    case Token::TQuestionDot: return "?.";
  }
  return t->toString();
}

// ---- Characters ----

int32_t Parser::readChar() {
  // readPos grows past the end too, which keeps the range sums in token right when the character
  // read ahead was the end mark 0.
  int32_t pos = readPos++;
  if (pos < 0 || static_cast<size_t>(pos) >= input16_.size()) return 0;
  return input16_[static_cast<size_t>(pos)];
}

int32_t Parser::nextChar() {
  // 0 is a valid waiting character, the end mark, which is why -1 stands for none.
  if (char_ >= 0) {
    int32_t c = char_;
    char_ = -1;
    return c;
  }
  return readChar();
}

bool Parser::isOp(int32_t c) const { return tableHas(ops.get(), c); }
bool Parser::isIdent(int32_t c) const { return tableHas(idents.get(), c); }

std::optional<int32_t> Parser::priority(const std::string& op) const {
  if (!opPriority) return std::nullopt;
  auto it = opPriority->entries.find(op);
  if (it == opPriority->entries.end()) return std::nullopt;
  return it->second.asInt();
}

bool Parser::rightAssoc(const std::string& op) const {
  if (!opRightAssoc) return false;
  auto it = opRightAssoc->entries.find(op);
  return it != opRightAssoc->entries.end() && it->second.isTrue();
}

// ---- The tokenizer ----

EnumRef Parser::readToken() {
  for (;;) {
    int32_t c = nextChar();
    switch (c) {
      case 0:
        // Keeps the end mark waiting, so each later read gives TEof again and callers may swallow
        // it freely.
        char_ = 0;
        return EnumRef(Token::of(Token::TEof));
      case ' ':
      case '\t':
      case '\r':
        // Moves the start of the token past the blank just skipped.
        ++tokenMin;
        continue;
      case '\n':
        ++line;
        ++tokenMin;
        continue;
      case '"':
      case '\'':
        return Token::make(Token::TConst, Dynamic(Const::cString(readString(c))));
      case '.': {
        int32_t d = nextChar();
        if (d == '.') {
          int32_t third = nextChar();
          if (third != '.') invalidChar(third);
          return Token::make(Token::TOp, Dynamic("..."));
        }
        if (isDigit(d)) {
          // Collects the digits as a whole number and scales once at the end: `.25` gives n = 25
          // and count = 2, so 25 / 100 = 0.25.
          double n = d - '0';
          int32_t count = 1;
          for (;;) {
            int32_t e = nextChar();
            if (!isDigit(e)) {
              char_ = e;
              break;
            }
            n = n * 10 + (e - '0');
            ++count;
          }
          return Token::make(Token::TConst, Dynamic(Const::cFloat(scaled(n, -count))));
        }
        char_ = d;
        return EnumRef(Token::of(Token::TDot));
      }
      case '(': return EnumRef(Token::of(Token::TPOpen));
      case ')': return EnumRef(Token::of(Token::TPClose));
      case '{': return EnumRef(Token::of(Token::TBrOpen));
      case '}': return EnumRef(Token::of(Token::TBrClose));
      case '[': return EnumRef(Token::of(Token::TBkOpen));
      case ']': return EnumRef(Token::of(Token::TBkClose));
      case ',': return EnumRef(Token::of(Token::TComma));
      case ';': return EnumRef(Token::of(Token::TSemicolon));
      case ':': return EnumRef(Token::of(Token::TDoubleDot));
      case '=': {
        int32_t d = nextChar();
        if (d == '=') return Token::make(Token::TOp, Dynamic("=="));
        if (d == '>') return Token::make(Token::TOp, Dynamic("=>"));
        char_ = d;
        return Token::make(Token::TOp, Dynamic("="));
      }
      case '?': {
        int32_t d = nextChar();
        if (d == '.') return EnumRef(Token::of(Token::TQuestionDot));
        if (d == '?') {
          int32_t e = nextChar();
          if (e == '=') return Token::make(Token::TOp, Dynamic("?\?="));
          char_ = e;
          return Token::make(Token::TOp, Dynamic("??"));
        }
        char_ = d;
        return EnumRef(Token::of(Token::TQuestion));
      }
      case '@': {
        int32_t d = nextChar();
        // A colon is accepted as the first character alone, so `@:name` yields a tag whose text is
        // `:name`.
        if (!isIdent(d) && d != ':') {
          invalidChar(d);
          return nullptr;
        }
        std::string name(1, static_cast<char>(d));
        for (;;) {
          int32_t e = nextChar();
          if (!isIdent(e)) {
            char_ = e;
            break;
          }
          name += static_cast<char>(e);
        }
        return Token::make(Token::TMeta, Dynamic(name));
      }
      case '#': {
        int32_t d = nextChar();
        if (!isIdent(d)) {
          invalidChar(d);
          return nullptr;
        }
        std::string name(1, static_cast<char>(d));
        for (;;) {
          int32_t e = nextChar();
          if (!isIdent(e)) {
            char_ = e;
            break;
          }
          name += static_cast<char>(e);
        }
        // May be null, in which case token reads on.
        return preprocess(name);
      }
      default:
        break;
    }
    if (isOp(c)) return readOperator(c);
    // Digits are identifier characters too, so they are excluded at the start and left for
    // readNumber.
    if (isIdent(c) && !isDigit(c)) {
      std::string id(1, static_cast<char>(c));
      for (;;) {
        int32_t e = nextChar();
        if (!isIdent(e)) {
          char_ = e;
          break;
        }
        id += static_cast<char>(e);
      }
      return Token::make(Token::TId, Dynamic(id));
    }
    if (isDigit(c)) return readNumber(c);
    // When the error is tolerated, the character is dropped and the loop tries the next one.
    invalidChar(c);
  }
}

// Takes the longest operator that the priority table knows. For `*-` the text `*` is known and
// `*-` is not, so `*` is returned and `-` waits for the next token.
EnumRef Parser::readOperator(int32_t first) {
  std::string op(1, static_cast<char>(first));
  for (;;) {
    int32_t d = nextChar();
    if (!isOp(d)) {
      char_ = d;
      return Token::make(Token::TOp, Dynamic(op));
    }
    std::string prev = op;
    op += static_cast<char>(d);
    // Growth stops only on the step from a known operator to an unknown text; `>>>=` gets through
    // because `>`, `>>` and `>>>` are all known. Comment openers show up at that same step and are
    // tested next.
    if (priority(op) || !priority(prev)) continue;
    if (op == "//" || op == "/*") return tokenComment(op, d);
    char_ = d;
    return Token::make(Token::TOp, Dynamic(prev));
  }
}

// Gathers all digits into n as if there were no point and counts in k those after it, so the value
// is n / 10^k. n is a double so that literals beyond the Int range keep their magnitude.
EnumRef Parser::readNumber(int32_t first) {
  double n = first - '0';
  int32_t k = 0;
  bool point = false;
  bool justPoint = false;
  for (;;) {
    int32_t c = nextChar();
    // Remembers whether the previous character was the point, since only two adjacent points can
    // begin an interval.
    bool wasPoint = justPoint;
    justPoint = false;
    if (isDigit(c)) {
      n = n * 10 + (c - '0');
      if (point) ++k;
      continue;
    }
    if (c == '_') continue;
    if (c == 'e' || c == 'E') {
      // The exponent is a token of its own; the number keeps its own range.
      int32_t savedMin = tokenMin, savedOldMin = oldTokenMin, savedOldMax = oldTokenMax;
      int32_t ePos = readPos - 1;
      int32_t p = 0;
      bool ok = false;
      // Reads the exponent through token, so its digits arrive as an integer constant and a minus
      // sign as a separate operator.
      EnumRef t = token();
      const runtime::EnumValue* constant = isKind(t.get(), Token::TConst) ? enumArg(t.get(), 0).asEnum() : nullptr;
      if (isKind(constant, Const::CInt)) {
        p = enumArg(constant, 0).asInt();
        ok = true;
      } else if (isKind(t.get(), Token::TOp) && enumArg(t.get(), 0).stringRef() == "-") {
        t = token();
        constant = isKind(t.get(), Token::TConst) ? enumArg(t.get(), 0).asEnum() : nullptr;
        if (isKind(constant, Const::CInt)) {
          p = -enumArg(constant, 0).asInt();
          ok = true;
        }
      }
      if (!ok) {
        push(t);
        error(ErrorDef::make(ErrorDef::EInvalidChar, Dynamic(c)), ePos, ePos);
      }
      tokenEnd_ = ok ? tokenMax : ePos;
      // Reading the exponent overwrote these, and the enclosing token call still needs the
      // number's own start.
      tokenMin = savedMin;
      oldTokenMin = savedOldMin;
      oldTokenMax = savedOldMax;
      // Combines both scales: `1.5e3` has n = 15, k = 1 and p = 3, giving 15 * 10^2 = 1500. The
      // result is a Float even when it is whole.
      return Token::make(Token::TConst, Dynamic(Const::cFloat(scaled(n, p - k))));
    }
    if (c == '.') {
      if (point && wasPoint) {
        int32_t third = nextChar();
        if (third == '.') {
          // In `0...5` the first point was taken for a decimal one, so the operator is queued here
          // as the next token. opEnd is 3, the operator covers 1 to 3, and the number ends at 0.
          int32_t opEnd = readPos - 1;
          tokenStack().items.push_back(Dynamic(make<TokenPos>(Token::make(Token::TOp, Dynamic("...")), opEnd - 2, opEnd)));
          tokenEnd_ = opEnd - 3;
          return integerOrFloat(n);
        }
        invalidChar('.');
        continue;
      }
      if (point) {
        invalidChar('.');
        continue;
      }
      point = true;
      justPoint = true;
      continue;
    }
    if (c == 'b' || c == 'x') {
      if (n != 0 || point) invalidChar(c);
      // Unsigned, so bits above the 32nd drop out without undefined behaviour and `0xFFFFFFFF`
      // becomes the Int -1.
      uint32_t pattern = 0;
      for (;;) {
        int32_t d = nextChar();
        if (d == '_') continue;
        int32_t v = c == 'b' ? (d == '0' || d == '1' ? d - '0' : -1) : hexValue(d);
        if (v < 0) {
          char_ = d;
          break;
        }
        pattern = c == 'b' ? (pattern << 1) + static_cast<uint32_t>(v) : (pattern << 4) + static_cast<uint32_t>(v);
      }
      return Token::make(Token::TConst, Dynamic(Const::cInt(static_cast<int32_t>(pattern))));
    }
    char_ = c;
    // A point makes the number a Float even with no digits after it: `3.` gives 3.0.
    if (point) return Token::make(Token::TConst, Dynamic(Const::cFloat(scaled(n, -k))));
    return integerOrFloat(n);
  }
}

EnumRef Parser::integerOrFloat(double n) {
  // 2147483647 stays an Int, while 2147483648 becomes a Float.
  if (n >= -2147483648.0 && n <= 2147483647.0)
    return Token::make(Token::TConst, Dynamic(Const::cInt(static_cast<int32_t>(n))));
  return Token::make(Token::TConst, Dynamic(Const::cFloat(n)));
}

std::string Parser::readString(int32_t until) {
  // Position of the opening quote, used to report a string that does not end.
  int32_t p1 = readPos - 1;
  int32_t startLine = line;
  std::u16string buf;
  auto unterminated = [&] {
    // Reports the line where the string began, not the last line of the text.
    line = startLine;
    error(ErrorDef::make(ErrorDef::EUnterminatedString), p1, p1);
    char_ = 0;
    return runtime::utf16::toUtf8(buf);
  };
  bool escape = false;
  for (;;) {
    int32_t c = nextChar();
    if (c == 0) return unterminated();
    if (escape) {
      escape = false;
      switch (c) {
        case 'n': buf += u'\n'; break;
        case 'r': buf += u'\r'; break;
        case 't': buf += u'\t'; break;
        case '"':
        case '\'':
        case '\\': buf += static_cast<char16_t>(c); break;
        case '/':
          if (allowJSON) buf += u'/';
          else invalidChar(c);
          break;
        case 'u': {
          if (!allowJSON) invalidChar(c);
          int32_t code = 0;
          // Builds the code digit by digit: 0041 runs through 0, 0, 4 and 65, which is `A`.
          for (int i = 0; i < 4; ++i) {
            int32_t d = nextChar();
            if (d == 0) return unterminated();
            int32_t v = hexValue(d);
            if (v < 0) invalidChar(d);
            else code = code * 16 + v;
          }
          if (allowJSON) buf += static_cast<char16_t>(code);
          break;
        }
        default: invalidChar(c);
      }
      continue;
    }
    if (c == '\\') {
      escape = true;
      continue;
    }
    // The other kind of quote is ordinary text, so it needs no escape.
    if (c == until) break;
    if (c == '\n') ++line;
    buf += static_cast<char16_t>(c);
  }
  return runtime::utf16::toUtf8(buf);
}

EnumRef Parser::tokenComment(const std::string& op, int32_t c) {
  if (op == "//") {
    while (c != '\r' && c != '\n' && c != 0) c = nextChar();
    // The line end stays unread, so readToken counts it.
    char_ = c;
    return nullptr;
  }
  if (op != "/*") {
    char_ = c;
    return Token::make(Token::TOp, Dynamic(op));
  }
  int32_t startLine = line;
  for (;;) {
    while (c != '*') {
      if (c == 0) break;
      if (c == '\n') ++line;
      c = nextChar();
    }
    if (c == 0) break;
    c = nextChar();
    if (c == '/') return nullptr;
    if (c == 0) break;
  }
  line = startLine;
  error(ErrorDef::make(ErrorDef::EUnterminatedComment), tokenMin, tokenMin);
  char_ = 0;
  return nullptr;
}

RUNTIME_REGISTER() {
  using P = Parser;
  // These strings are the names reflection uses, so they must stay as spelled even where the
  // member differs. Default arguments are repeated because a method pointer does not carry those
  // in the header.
  runtime::ClassBuilder<Parser>("tesmara.hscript.Parser")
      .constructor<>()
      .field("line", &P::line)
      .field("opChars", &P::opChars)
      .field("identChars", &P::identChars)
      .field("opPriority", &P::opPriority)
      .field("opRightAssoc", &P::opRightAssoc)
      .field("preprocesorValues", &P::preprocesorValues)
      .field("allowJSON", &P::allowJSON)
      .field("allowTypes", &P::allowTypes)
      .field("allowMetadata", &P::allowMetadata)
      .field("resumeErrors", &P::resumeErrors)
      .field("packageName", &P::packageName)
      .property("input", &P::get_input, &P::set_input)
      .field("readPos", &P::readPos)
      .field("char", &P::char_)
      .field("ops", &P::ops)
      .field("idents", &P::idents)
      .field("uid", &P::uid)
      .field("origin", &P::origin)
      .field("tokenMin", &P::tokenMin)
      .field("tokenMax", &P::tokenMax)
      .field("oldTokenMin", &P::oldTokenMin)
      .field("oldTokenMax", &P::oldTokenMax)
      .field("tokens", &P::tokens)
      .field("preprocStack", &P::preprocStack)
      .method("parseString", &P::parseString, {Dynamic("hscript")})
      .method("parseModule", &P::parseModule, {Dynamic("hscript")})
      .method("initParser", &P::initParser)
      .method("token", &P::token)
      .method("push", &P::push);
}

}  // namespace tesmara::hscript
