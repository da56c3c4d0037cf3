// What keeps one script from holding the game: the time budget of a call
// from the game (a script's loops and calls ask it), the size caps of the
// texts and arrays a script builds, and closing an interpreter for good.

#include <algorithm>

#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "runtime/ScriptBudget.h"
#include "runtime/Utf16.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/ScriptFunction.h"

namespace tesmara::hscript {

using runtime::Args;
using runtime::Symbol;

namespace {

EnumRef custom(const std::string& message) { return ErrorDef::make(ErrorDef::ECustom, Dynamic(message)); }

struct GrowthNames {
  Symbol push{"push"}, unshift{"unshift"}, insert{"insert"}, concat{"concat"}, resize{"resize"}, join{"join"},
      split{"split"}, lpad{"lpad"}, rpad{"rpad"}, replace{"replace"};
};

const GrowthNames& names() {
  static const GrowthNames n;
  return n;
}

const std::string& textArg(Args args, size_t i) {
  static const std::string none;
  return i < args.size() && args[i].isString() ? args[i].stringRef() : none;
}

// Occurrences of `sub` in `s`, counting no further than `enough`.
size_t occurrences(const std::string& s, const std::string& sub, size_t enough) {
  size_t count = 0;
  for (size_t at = s.find(sub); at != std::string::npos && count < enough; at = s.find(sub, at + sub.size()))
    ++count;
  return count;
}

// The length the StringTools helper `f` would give `s`, or 0 for one that
// does not grow it.
size_t paddedOrReplacedLength(const GrowthNames& n, Symbol f, const std::string& s, Args rest) {
  if (f == n.lpad || f == n.rpad) {
    const int64_t wanted = rest.size() > 1 ? rest[1].asInt() : 0;
    // Padding stops as soon as the text is long enough.
    const size_t step = textArg(rest, 0).size();
    return step == 0 || wanted <= 0 ? 0 : std::max(s.size(), static_cast<size_t>(wanted) + step - 1);
  }
  if (f != n.replace) return 0;
  const std::string& sub = textArg(rest, 0);
  const std::string& by = textArg(rest, 1);
  if (by.size() <= sub.size()) return 0;
  // A text has no more units than bytes: the bound first, the count only
  // where the bound is past the cap.
  const size_t most = sub.empty() ? s.size() + 1 : s.size() / sub.size();
  if (s.size() + most * by.size() <= Interp::maxTextLength) return 0;
  const size_t count =
      sub.empty() ? static_cast<size_t>(runtime::utf16::length(s)) + 1 : occurrences(s, sub, most);
  return s.size() + count * (by.size() - sub.size());
}

// The length an array's method would leave it with (or, for `join`, the
// text it would give), or 0 for one that does not grow anything.
int64_t grownArray(const GrowthNames& n, const runtime::Array& a, Symbol f, Args args, size_t& text) {
  const int64_t length = static_cast<int64_t>(a.items.size());
  if (f == n.push || f == n.unshift || f == n.insert) return length + 1;
  if (f == n.resize) return args.empty() ? 0 : args[0].asInt();
  if (f == n.concat) {
    runtime::Array* other = args.empty() ? nullptr : args[0].asArray();
    return other ? length + static_cast<int64_t>(other->items.size()) : 0;
  }
  if (f == n.join && length > 0) {
    text = textArg(args, 0).size() * static_cast<size_t>(length - 1);
    for (const Dynamic& item : a.items)
      if (item.isString()) text += item.stringRef().size();
  }
  return 0;
}

}  // namespace

// 32 MiB and 4 Mi items: a full-HD picture's pixels are two million, a
// chart's note list tens of thousands, while a push loop or a doubling text
// reaches them within a second or two.
size_t Interp::maxTextLength = size_t{1} << 25;
int64_t Interp::maxArrayLength = int64_t{1} << 22;

void Interp::tooLong() {
  if (runtime::ScriptBudget::stopRequested()) error(custom("Script stopped: the program is closing"));
  error(custom(std::string("Script call ") + runtime::ScriptBudget::tooLong));
}

void Interp::textTooLong(size_t length) {
  error(custom("A text of " + std::to_string(length) + " bytes is past the limit of " +
               std::to_string(maxTextLength) + " a script may build"));
}

void Interp::checkGrowth(const Dynamic& o, Symbol f, Args args) {
  const GrowthNames& n = names();
  if (!(f == n.push || f == n.unshift || f == n.insert || f == n.concat || f == n.resize || f == n.join ||
        f == n.split || f == n.lpad || f == n.rpad || f == n.replace))
    return;
  if (runtime::Array* a = o.asArray()) {
    size_t text = 0;
    const int64_t grown = grownArray(n, *a, f, args, text);
    if (grown > maxArrayLength && grown > static_cast<int64_t>(a->items.size()))
      error(custom("An array of " + std::to_string(grown) + " items is past the limit of " +
                   std::to_string(maxArrayLength) + " a script may build"));
    if (text > maxTextLength) textTooLong(text);
    return;
  }
  if (o.isString()) {
    // A text's own `split`, or a StringTools helper used as an extension.
    const std::string& s = o.stringRef();
    if (f == n.split) {
      if (s.size() < static_cast<size_t>(maxArrayLength)) return;
      const std::string& by = textArg(args, 0);
      const size_t most = by.empty() ? static_cast<size_t>(runtime::utf16::length(s)) : s.size() / by.size() + 1;
      const size_t items = most <= static_cast<size_t>(maxArrayLength) || by.empty() ? most
                                                                                      : occurrences(s, by, most) + 1;
      if (items > static_cast<size_t>(maxArrayLength))
        error(custom("An array of " + std::to_string(items) + " items is past the limit of " +
                     std::to_string(maxArrayLength) + " a script may build"));
      return;
    }
    if (size_t length = paddedOrReplacedLength(n, f, s, args); length > maxTextLength) textTooLong(length);
    return;
  }
  static const runtime::ClassInfo* stringTools = runtime::Registry::findClass("StringTools");
  if (stringTools && o.asClass() == stringTools && !args.empty())
    if (size_t length = paddedOrReplacedLength(n, f, textArg(args, 0), args.subspan(1)); length > maxTextLength)
      textTooLong(length);
}

Dynamic Interp::callFromOutside(ScriptFunction& f, Args args) {
  runtime::ScriptBudget::Scope budget(&budgetAccount);
  return callFunction(f, args);
}

Dynamic Interp::callClosed(ScriptFunction&, Args) { throw runtime::Error(ScriptFunction::calledAfterDestroy); }

void Interp::close() {
  variables = runtime::make<runtime::StringMap>();
  imports = runtime::make<runtime::StringMap>();
  locals.clear();
  declared.clear();
  usings = runtime::makeArray();
  releaseFunctions();
}

}  // namespace tesmara::hscript
