/*
 * Interprets Lua patterns straight from their text by backtracking. The library functions read
 * their arguments, build one `MatchState` for the subject and call `match` at successive places;
 * it returns the end of the match, or null to send the caller on to its next choice. Items that
 * may need a second choice call `match` again for the rest of the pattern, so a returned end
 * covers everything after them too. Captures collect in the shared state, which is restarted
 * before each attempt and read by `pushCaptures` right after a success. Malformed patterns leave
 * through Lua errors.
 */
#include "llua/Patterns.h"

#include <lua.hpp>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "llua/LuaState.h"
#include "llua/Lua_helper.h"
#include "runtime/ScriptBudget.h"

namespace llua::Patterns {

namespace {

constexpr int kMaxCaptures = 32;
// Nested matches one attempt may take, as LuaJIT allows.
constexpr int kMaxDepth = 200;
// Both markers are negative, so a length of zero or more is a closed capture with real text.
constexpr ptrdiff_t kUnfinished = -1;
constexpr ptrdiff_t kPosition = -2;
constexpr char kEscape = '%';
// Matching steps between two looks at the budget (itself a countdown).
constexpr unsigned kStepsPerCheck = 1024;

// Character classes of the C locale, as LuaJIT has them: bytes past 127 are
// in none.
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isLower(int c) { return c >= 'a' && c <= 'z'; }
bool isUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool isAlpha(int c) { return isLower(c) || isUpper(c); }
bool isAlnum(int c) { return isAlpha(c) || isDigit(c); }
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isControl(int c) { return c < 32 || c == 127; }
bool isGraphic(int c) { return c > 32 && c < 127; }
bool isPunctuation(int c) { return isGraphic(c) && !isAlnum(c); }
bool isHexDigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Plain `char` may be signed; without this a byte such as 0xE9 would turn negative and fall
// outside ranges in sets.
int byte(char c) { return static_cast<unsigned char>(c); }

// Entries of `capture` at or above `level` hold nothing meaningful. The pointers refer into the
// Lua string itself, so that string has to stay on the stack or in an upvalue while matching runs.
struct MatchState {
  const char* init;
  const char* end;
  lua_State* l;
  int level = 0;
  int depth = 0;
  unsigned countdown = kStepsPerCheck;
  struct {
    const char* init;
    ptrdiff_t length;
  } capture[kMaxCaptures];

  void step() {
    if (--countdown != 0) return;
    countdown = kStepsPerCheck;
    if (runtime::ScriptBudget::exceeded()) LuaState::raiseOutOfTime(l, "the pattern match ");
  }
  // A new attempt at one place of the subject.
  void restart() { level = depth = 0; }
};

// An upper-case class letter is the complement of its lower-case one: 'D' becomes 'd' by adding
// 32, and the result is inverted at the end. Characters that name no class return early,
// uninverted, so "%." matches just a dot.
bool matchClass(int c, int cl) {
  bool result;
  switch (isUpper(cl) ? cl + 32 : cl) {
    case 'a': result = isAlpha(c); break;
    case 'c': result = isControl(c); break;
    case 'd': result = isDigit(c); break;
    case 'g': result = isGraphic(c); break;
    case 'l': result = isLower(c); break;
    case 'p': result = isPunctuation(c); break;
    case 's': result = isSpace(c); break;
    case 'u': result = isUpper(c); break;
    case 'w': result = isAlnum(c); break;
    case 'x': result = isHexDigit(c); break;
    case 'z': result = c == 0; break;
    default: return cl == c;
  }
  return isUpper(cl) ? !result : result;
}

// `p` at the '[' of a set, `last` at its ']'.
bool matchSet(int c, const char* p, const char* last) {
  // `in` is the answer for a byte the set lists; running off the end gives the opposite. A leading
  // '^' swaps the two.
  bool in = true;
  if (p[1] == '^') {
    in = false;
    ++p;
  }
  while (++p < last) {
    if (*p == kEscape) {
      ++p;
      if (matchClass(c, byte(*p))) return in;
    } else if (p[1] == '-' && p + 2 < last) {
      // A range needs a character after the '-' that is still before `last`. In "[a-z]" this jumps
      // from 'a' to 'z' and tests between them; in "[a-]" the '-' is an ordinary member.
      p += 2;
      if (byte(p[-2]) <= c && c <= byte(*p)) return in;
    } else if (byte(*p) == c) {
      return in;
    }
  }
  return !in;
}

// Past the single character class at `p`.
const char* classEnd(MatchState& ms, const char* p) {
  switch (*p++) {
    case kEscape:
      if (*p == '\0') luaL_error(ms.l, "malformed pattern (ends with '%%')");
      return p + 1;
    case '[':
      if (*p == '^') ++p;
      // The body runs before the first test for ']', so a ']' directly after '[' or "[^" is a
      // member: "[]]" is a whole set.
      do {
        if (*p == '\0') luaL_error(ms.l, "malformed pattern (missing ']')");
        if (*(p++) == kEscape && *p != '\0') ++p;
      } while (*p != ']');
      return p + 1;
    default:
      return p;
  }
}

bool singleMatch(int c, const char* p, const char* ep) {
  switch (*p) {
    case '.': return true;
    case kEscape: return matchClass(c, byte(p[1]));
    case '[': return matchSet(c, p, ep - 1);
    default: return byte(*p) == c;
  }
}

const char* match(MatchState& ms, const char* s, const char* p);

const char* matchBalance(MatchState& ms, const char* s, const char* p) {
  if (p[0] == '\0' || p[1] == '\0') luaL_error(ms.l, "unbalanced pattern");
  if (s >= ms.end || *s != *p) return nullptr;
  const char open = p[0], close = p[1];
  // Counts open pairs. For "%b()" on "(a(b)c)d" it goes 1, 2, 1, 0 and returns the place of 'd'.
  // The closing character is tested first, so with two equal delimiters the next one ends the
  // match.
  int depth = 1;
  while (++s < ms.end) {
    ms.step();
    if (*s == close) {
      if (--depth == 0) return s + 1;
    } else if (*s == open) {
      ++depth;
    }
  }
  return nullptr;
}

const char* maxExpand(MatchState& ms, const char* s, const char* p, const char* ep) {
  // Takes as many repeats as fit, then gives them back one at a time until the rest matches. For
  // "a*ab" on "aaab", `i` reaches 3, the rest "ab" fails at 'b', and with 2 it succeeds. Zero
  // repeats is the last try.
  ptrdiff_t i = 0;
  while (s + i < ms.end && singleMatch(byte(s[i]), p, ep)) {
    ms.step();
    ++i;
  }
  for (; i >= 0; --i)
    if (const char* result = match(ms, s + i, ep + 1)) return result;
  return nullptr;
}

const char* minExpand(MatchState& ms, const char* s, const char* p, const char* ep) {
  // Tries the rest of the pattern first and takes one more character just when that fails, which
  // gives the shortest repeat.
  for (;;) {
    if (const char* result = match(ms, s, ep + 1)) return result;
    if (s < ms.end && singleMatch(byte(*s), p, ep))
      ++s;
    else
      return nullptr;
  }
}

const char* startCapture(MatchState& ms, const char* s, const char* p, ptrdiff_t what) {
  if (ms.level >= kMaxCaptures) luaL_error(ms.l, "too many captures");
  ms.capture[ms.level].init = s;
  ms.capture[ms.level].length = what;
  ++ms.level;
  const char* result = match(ms, s, p);
  // Frees the slot, so that another choice earlier in the pattern finds the capture count it had
  // before.
  if (!result) --ms.level;
  return result;
}

const char* endCapture(MatchState& ms, const char* s, const char* p) {
  // A ')' closes the innermost capture still open: in "((a)b)" the first one closes the second
  // capture, the last one the first.
  int open = ms.level - 1;
  while (open >= 0 && ms.capture[open].length != kUnfinished) --open;
  if (open < 0) luaL_error(ms.l, "invalid pattern capture");
  ms.capture[open].length = s - ms.capture[open].init;
  const char* result = match(ms, s, p);
  // Opens it again, since backtracking may reach a ')' at another place of the subject.
  if (!result) ms.capture[open].length = kUnfinished;
  return result;
}

const char* matchCapture(MatchState& ms, const char* s, int digit) {
  const int index = digit - '1';
  if (index < 0 || index >= ms.level || ms.capture[index].length == kUnfinished)
    luaL_error(ms.l, "invalid capture index");
  // A position capture is never the same text.
  const ptrdiff_t length = ms.capture[index].length;
  // The remaining length is checked before comparing, so the comparison stays inside the subject.
  if (length >= 0 && ms.end - s >= length && std::memcmp(ms.capture[index].init, s, size_t(length)) == 0)
    return s + length;
  return nullptr;
}

const char* matchItems(MatchState& ms, const char* s, const char* p) {
  // Items with a single outcome advance `s` and `p` and loop, so a long plain pattern uses no
  // extra depth. Captures and repeats go through `match` and do.
  for (;;) {
    ms.step();
    switch (*p) {
      case '(':
        if (p[1] == ')') return startCapture(ms, s, p + 2, kPosition);
        return startCapture(ms, s, p + 1, kUnfinished);
      case ')':
        return endCapture(ms, s, p + 1);
      case '\0':
        return s;
      case '$':
        // '$' is an anchor just as the last character of the pattern; elsewhere it falls through
        // and matches itself.
        if (p[1] == '\0') return s == ms.end ? s : nullptr;
        break;
      case kEscape:
        if (p[1] == 'b') {
          s = matchBalance(ms, s, p + 2);
          if (!s) return nullptr;
          p += 4;
          continue;
        }
        if (p[1] == 'f') {
          p += 2;
          if (*p != '[') luaL_error(ms.l, "missing '[' after '%%f' in pattern");
          const char* ep = classEnd(ms, p);
          // The frontier holds where the byte before is outside the set and the current one
          // inside. Both edges of the subject read as zero, so "%f[%a]" holds at the start of "a
          // b", and again at 'b'.
          const int previous = s == ms.init ? 0 : byte(s[-1]);
          const int current = s < ms.end ? byte(*s) : 0;
          if (matchSet(previous, p, ep - 1) || !matchSet(current, p, ep - 1)) return nullptr;
          p = ep;
          continue;
        }
        if (isDigit(byte(p[1]))) {
          s = matchCapture(ms, s, byte(p[1]));
          if (!s) return nullptr;
          p += 2;
          continue;
        }
        break;
      default:
        break;
    }
    // One character class, and what may follow it.
    const char* ep = classEnd(ms, p);
    const bool matched = s < ms.end && singleMatch(byte(*s), p, ep);
    switch (*ep) {
      case '?':
        // Tries with the character first; if the rest then fails, the loop goes on from the same
        // `s` without it.
        if (matched)
          if (const char* result = match(ms, s + 1, ep + 1)) return result;
        p = ep + 1;
        continue;
      case '*':
        return maxExpand(ms, s, p, ep);
      case '+':
        return matched ? maxExpand(ms, s + 1, p, ep) : nullptr;
      case '-':
        return minExpand(ms, s, p, ep);
      default:
        if (!matched) return nullptr;
        ++s;
        p = ep;
    }
  }
}

const char* match(MatchState& ms, const char* s, const char* p) {
  if (++ms.depth > kMaxDepth) luaL_error(ms.l, "pattern too complex");
  const char* result = matchItems(ms, s, p);
  --ms.depth;
  return result;
}

void pushCapture(MatchState& ms, int i, const char* s, const char* e) {
  if (i >= ms.level) {
    // With no captures, index 0 stands for the whole match; "%1" in a replacement text and the key
    // of a replacement table rely on this.
    if (i != 0) luaL_error(ms.l, "invalid capture index");
    lua_pushlstring(ms.l, s, size_t(e - s));
    return;
  }
  const ptrdiff_t length = ms.capture[i].length;
  // Reached when the pattern ends with a '(' still open, as in "(a".
  if (length == kUnfinished) luaL_error(ms.l, "unfinished capture");
  if (length == kPosition)
    lua_pushinteger(ms.l, ms.capture[i].init - ms.init + 1);
  else
    lua_pushlstring(ms.l, ms.capture[i].init, size_t(length));
}

// The captures, or the whole match when there are none and `s` is given.
int pushCaptures(MatchState& ms, const char* s, const char* e) {
  const int count = ms.level == 0 && s ? 1 : ms.level;
  luaL_checkstack(ms.l, count, "too many captures");
  for (int i = 0; i < count; ++i) pushCapture(ms, i, s, e);
  return count;
}

MatchState stateFor(lua_State* l, const char* subject, size_t length) {
  MatchState ms;
  ms.init = subject;
  ms.end = subject + length;
  ms.l = l;
  return ms;
}

// A number argument read as LuaJIT reads an integer one: cut to 32 bits,
// where what lies outside them is the lowest.
int32_t intArgument(lua_State* l, int index, int32_t otherwise) {
  if (lua_isnoneornil(l, index)) return otherwise;
  const lua_Number n = luaL_checknumber(l, index);
  // The range test comes before the cast, which is undefined for values that do not fit. NaN fails
  // both comparisons and gives the lowest value too.
  return n > -2147483649.0 && n < 2147483648.0 ? int32_t(n) : INT32_MIN;
}

bool hasSpecials(std::string_view pattern) {
  for (char c : pattern)
    if (c != '\0' && std::strchr("^$*+?.([%-", c)) return true;
  return false;
}

int findOrMatch(lua_State* l, bool find) {
  size_t length = 0, patternLength = 0;
  const char* subject = luaL_checklstring(l, 1, &length);
  const char* pattern = luaL_checklstring(l, 2, &patternLength);
  int32_t start = intArgument(l, 3, 1);
  if (start < 0)
    start += int32_t(length);
  else
    --start;
  // Here `start` is an offset from zero: -3 on five bytes became 2, and -10 became -5, which is
  // raised to 0.
  if (start < 0) start = 0;
  size_t at = std::min(size_t(start), length);
  // The plain search compares by length, so zero bytes in the pattern count. The matcher instead
  // ends a pattern at its first zero byte.
  if (find && (lua_toboolean(l, 4) || !hasSpecials(std::string_view(pattern, patternLength)))) {
    const size_t found = std::string_view(subject, length).find(std::string_view(pattern, patternLength), at);
    if (found == std::string_view::npos) {
      lua_pushnil(l);
      return 1;
    }
    // Lua positions start at 1 and include the last byte: three bytes found at offset 2 give 3 and
    // 5.
    lua_pushinteger(l, lua_Integer(found + 1));
    lua_pushinteger(l, lua_Integer(found + patternLength));
    return 2;
  }
  MatchState ms = stateFor(l, subject, length);
  const bool anchor = *pattern == '^';
  if (anchor) ++pattern;
  const char* s = subject + at;
  do {
    ms.restart();
    if (const char* e = match(ms, s, pattern)) {
      if (!find) return pushCaptures(ms, s, e);
      lua_pushinteger(l, s - subject + 1);
      lua_pushinteger(l, e - subject);
      // Null pointers keep the whole match from being added when there are no captures; the 2
      // counts the positions already pushed.
      return pushCaptures(ms, nullptr, nullptr) + 2;
    }
  } while (s++ < ms.end && !anchor);
  lua_pushnil(l);
  return 1;
}

int find(lua_State* l) { return findOrMatch(l, true); }

int matchFunction(lua_State* l) { return findOrMatch(l, false); }

// Upvalues: the subject, the pattern and where the next search begins.
int gmatchNext(lua_State* l) {
  size_t length = 0;
  const char* subject = lua_tolstring(l, lua_upvalueindex(1), &length);
  const char* pattern = lua_tostring(l, lua_upvalueindex(2));
  MatchState ms = stateFor(l, subject, length);
  // The stored offset can be one past the end after an empty match there; the loop then does not
  // run and the iteration ends. A leading '^' gets no special treatment and matches itself.
  for (const char* s = subject + size_t(lua_tointeger(l, lua_upvalueindex(3))); s <= ms.end; ++s) {
    ms.restart();
    if (const char* e = match(ms, s, pattern)) {
      // An empty match moves on by one, so the loop ends.
      lua_pushinteger(l, (e - subject) + (e == s ? 1 : 0));
      lua_replace(l, lua_upvalueindex(3));
      return pushCaptures(ms, s, e);
    }
  }
  return 0;
}

int gmatch(lua_State* l) {
  luaL_checkstring(l, 1);
  luaL_checkstring(l, 2);
  // Leaves exactly the two strings, so with the zero pushed next they become upvalues 1 to 3 in
  // the order `gmatchNext` reads.
  lua_settop(l, 2);
  lua_pushinteger(l, 0);
  lua_pushcclosure(l, &gmatchNext, 3);
  return 1;
}

// The replacement text at stack index 3, its "%0" to "%9" filled in.
void addText(MatchState& ms, luaL_Buffer& b, const char* s, const char* e) {
  size_t length = 0;
  const char* text = lua_tolstring(ms.l, 3, &length);
  for (size_t i = 0; i < length; ++i) {
    if (text[i] != kEscape) {
      luaL_addchar(&b, text[i]);
      continue;
    }
    // A '%' at the very end takes the text's terminating zero.
    ++i;
    // Any non-digit after '%' is copied as it is, so "%%" yields one '%'.
    if (!isDigit(byte(text[i]))) {
      luaL_addchar(&b, text[i]);
    } else if (text[i] == '0') {
      luaL_addlstring(&b, s, size_t(e - s));
    } else {
      pushCapture(ms, text[i] - '1', s, e);
      luaL_addvalue(&b);
    }
  }
}

void addReplacement(MatchState& ms, luaL_Buffer& b, const char* s, const char* e) {
  lua_State* l = ms.l;
  switch (lua_type(l, 3)) {
    case LUA_TNUMBER:
    case LUA_TSTRING:
      addText(ms, b, s, e);
      return;
    case LUA_TFUNCTION: {
      lua_pushvalue(l, 3);
      const int count = pushCaptures(ms, s, e);
      lua_call(l, count, 1);
      break;
    }
    default:
      // A table is looked up with the first capture, or with the whole match when there are none.
      pushCapture(ms, 0, s, e);
      lua_gettable(l, 3);
  }
  if (!lua_toboolean(l, -1)) {
    // Nil or false keep the match as it was.
    lua_pop(l, 1);
    lua_pushlstring(l, s, size_t(e - s));
  } else if (!lua_isstring(l, -1)) {
    luaL_error(l, "invalid replacement value (a %s)", luaL_typename(l, -1));
  }
  // Each path has left one string or number on top, which this takes off the stack into the
  // buffer.
  luaL_addvalue(&b);
}

// Counted among the levels of game code: a replacement function that calls
// `gsub` again nests native frames, which would overflow the native stack
// long before Lua's own stack runs out.
int gsub(lua_State* l) {
  if (Lua_helper::Level::full()) return luaL_error(l, "C stack overflow");
  const Lua_helper::Level level;
  size_t length = 0;
  const char* subject = luaL_checklstring(l, 1, &length);
  const char* pattern = luaL_checkstring(l, 2);
  const int kind = lua_type(l, 3);
  // The default cannot cut work short: each round moves at least one byte or ends, so "abc" allows
  // at most four matches, the last one empty at its end.
  const int most = luaL_optint(l, 4, int(length + 1));
  if (kind != LUA_TNUMBER && kind != LUA_TSTRING && kind != LUA_TFUNCTION && kind != LUA_TTABLE)
    luaL_argerror(l, 3, "string/function/table expected");
  const bool anchor = *pattern == '^';
  if (anchor) ++pattern;
  MatchState ms = stateFor(l, subject, length);
  luaL_Buffer b;
  luaL_buffinit(l, &b);
  const char* s = subject;
  int count = 0;
  while (count < most) {
    ms.restart();
    const char* e = match(ms, s, pattern);
    if (e) {
      ++count;
      addReplacement(ms, b, s, e);
    }
    // An empty match copies one byte and moves on, or the loop would stay in place. Replacing
    // "%w*" by "x" in "abc" takes all three bytes, then matches empty at the end, giving "xx" and
    // a count of 2.
    if (e && e > s)
      s = e;
    else if (s < ms.end)
      luaL_addchar(&b, *s++);
    else
      break;
    if (anchor) break;
  }
  // Whatever was not reached, because of the limit or the anchor, is copied unchanged.
  luaL_addlstring(&b, s, size_t(ms.end - s));
  luaL_pushresult(&b);
  lua_pushinteger(l, count);
  return 2;
}

}  // namespace

void install(lua_State* l) {
  static const luaL_Reg functions[] = {
      {"find", &find}, {"match", &matchFunction}, {"gmatch", &gmatch}, {"gsub", &gsub}};
  for (const luaL_Reg& f : functions) {
    // The function lies above the library table, hence index -2; setting the field pops it and
    // leaves the table on top for the next round.
    lua_pushcfunction(l, f.func);
    lua_setfield(l, -2, f.name);
  }
  // The old name of `gmatch`, where LuaJIT still has it.
  lua_getfield(l, -1, "gfind");
  const bool oldName = !lua_isnil(l, -1);
  lua_pop(l, 1);
  if (oldName) {
    lua_pushcfunction(l, &gmatch);
    lua_setfield(l, -2, "gfind");
  }
}

}  // namespace llua::Patterns
