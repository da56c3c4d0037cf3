/*
 * Maps operator texts to numbers and back through one table, by linear search one way and by index
 * the other.
 */
#include "tesmara/hscript/Operator.h"

#include <array>

namespace tesmara::hscript {
namespace {

// Entries must keep the enum's order, since an entry's index is its operator's number.
constexpr std::array<std::string_view, static_cast<size_t>(Op::Arrow) + 1> kTexts = {
    "+",  "-",  "*",  "/",  "%",   "&",   "|",    "^",   "<<",  ">>", ">>>", "==", "!=",
    ">=", "<=", ">",  "<",  "||",  "&&",  "=",    "??",  "...", "+=", "-=",  "*=", "/=",
    "%=", "&=", "|=", "^=", "<<=", ">>=", ">>>=", "??" "=", "!",   "++", "--",  "~",  "=>",
};

}  // namespace

Op operatorOf(std::string_view text) {
  for (size_t i = 0; i < kTexts.size(); ++i)
    if (kTexts[i] == text) return static_cast<Op>(i);
  return Op::Unknown;
}

std::string_view operatorText(Op op) {
  // Op::Unknown converts to the largest size_t, so it fails the bound check and gives an empty
  // text.
  auto i = static_cast<size_t>(op);
  return i < kTexts.size() ? kTexts[i] : std::string_view();
}

}  // namespace tesmara::hscript
