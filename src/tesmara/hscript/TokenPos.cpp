/*
 * Makes the tokens and TokenPos known to the runtime under their script names. Token::info builds
 * the enumeration on first use and hands the same one to each later caller.
 */
#include "tesmara/hscript/TokenPos.h"

#include "runtime/Bind.h"

namespace tesmara::hscript {

const runtime::EnumInfo* Token::info() {
  // An entry's position is its Kind number and the figure beside it the argument count: TConst is
  // 1 and takes one. Keep this list in the order of Kind.
  static const runtime::EnumInfo* info = defineSyntaxEnum(
      "tesmara.hscript.Token",
      {{"TEof", 0}, {"TConst", 1}, {"TId", 1}, {"TOp", 1}, {"TPOpen", 0}, {"TPClose", 0}, {"TBrOpen", 0},
       {"TBrClose", 0}, {"TDot", 0}, {"TComma", 0}, {"TSemicolon", 0}, {"TBkOpen", 0}, {"TBkClose", 0},
       {"TQuestion", 0}, {"TDoubleDot", 0}, {"TMeta", 1}, {"TPrepro", 1}, {"TQuestionDot", 0}});
  return info;
}

runtime::EnumValue* Token::of(Kind kind) { return info()->value(kind); }

RUNTIME_REGISTER() {
  Token::info();
  runtime::ClassBuilder<TokenPos>("tesmara.hscript.TokenPos")
      .constructor<EnumRef, int32_t, int32_t>()
      .field("t", &TokenPos::t)
      .field("min", &TokenPos::min)
      .field("max", &TokenPos::max);
}

}  // namespace tesmara::hscript
