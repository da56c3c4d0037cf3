#pragma once
// The operator texts the interpreter knows, numbered so that a node can keep
// its operator's number and the interpreter index its tables with it. The
// first 34 are the binary operators in the order the operator table
// registers them.

#include <cstdint>
#include <string_view>

namespace tesmara::hscript {

enum class Op : int8_t {
  Unknown = -1,
  Add,
  Sub,
  Mul,
  Div,
  Mod,
  And,
  Or,
  Xor,
  Shl,
  Shr,
  UShr,
  Eq,
  NotEq,
  Gte,
  Lte,
  Gt,
  Lt,
  BoolOr,
  BoolAnd,
  Assign,
  NullCoal,
  Interval,
  AddAssign,
  SubAssign,
  MulAssign,
  DivAssign,
  ModAssign,
  AndAssign,
  OrAssign,
  XorAssign,
  ShlAssign,
  ShrAssign,
  UShrAssign,
  NullCoalAssign,
  Not,
  Increment,
  Decrement,
  BitNot,
  Arrow,
};

constexpr int kBinopCount = static_cast<int>(Op::NullCoalAssign) + 1;

Op operatorOf(std::string_view text);
std::string_view operatorText(Op op);

}  // namespace tesmara::hscript
