#pragma once
// The pattern functions of Lua's string library (`find`, `match`, `gmatch`,
// `gsub`) on our own matcher. LuaJIT's backtracks inside its C code, where
// no hook runs, so a pattern such as ("a*"):rep(32) .. "b" against a string
// of "a"s would hang the game for good. Ours walks patterns the same way,
// with the same results and errors, and asks the script's time budget every
// so many steps: a match past it ends with the budget's error ("the pattern
// match took too long"), which the script cannot outlive.

struct lua_State;

namespace llua::Patterns {

// Sets the functions into the table on top of the stack (the string
// library's own, which strings reach as methods too).
void install(lua_State* l);

}  // namespace llua::Patterns
