#pragma once
// Tokens of the script language and a pushed-back token with its range.
// Kinds without an argument are shared values and compare by identity.

#include <cstdint>
#include <string>

#include "tesmara/hscript/Expr.h"

namespace tesmara::hscript {

struct Token {
  enum Kind {
    TEof, TConst, TId, TOp, TPOpen, TPClose, TBrOpen, TBrClose, TDot, TComma, TSemicolon, TBkOpen,
    TBkClose, TQuestion, TDoubleDot, TMeta, TPrepro, TQuestionDot,
  };
  static const runtime::EnumInfo* info();
  // The shared value of a kind without argument.
  static runtime::EnumValue* of(Kind kind);
  static EnumRef make(Kind kind, const Dynamic& arg) { return enumOf(info(), kind, {arg}); }
};

class TokenPos : public runtime::Object {
  RUNTIME_OBJECT(TokenPos)
 public:
  EnumRef t;
  int32_t min = 0;
  int32_t max = 0;

  void construct(EnumRef token, int32_t tokenMin, int32_t tokenMax) {
    t = std::move(token);
    min = tokenMin;
    max = tokenMax;
  }
};

}  // namespace tesmara::hscript
