/*
 * Resolves a member name on a text to its length or to a callable that remembers the text.
 * StringMethods::member looks the Symbol up in a fixed table and wraps the entry it finds in a
 * BoundStringMethod; calling that later runs the table's function on the stored text. Those
 * functions share one raw signature and read their arguments through arg and textArg, so a call
 * with too few arguments still works. Positions are resolved in UTF-16 units, while the texts
 * themselves stay UTF-8.
 */
#include "runtime/StringMethods.h"

#include <string>
#include <unordered_map>

#include "runtime/Array.h"
#include "runtime/Function.h"
#include "runtime/Utf16.h"

namespace runtime {
namespace {

using Method = Dynamic (*)(const std::string& s, Args args);

// An argument, or null when the caller left it out.
const Dynamic& arg(Args args, size_t i) {
  // Static, because the function returns a reference that must outlive the call.
  static const Dynamic none;
  return i < args.size() ? args[i] : none;
}

std::string textArg(Args args, size_t i) {
  const Dynamic& v = arg(args, i);
  // A missing or null search text is looked for as the word "null".
  return v.isNull() ? std::string("null") : v.toString();
}

Dynamic charAt(const std::string& s, Args args) {
  int32_t code = utf16::charCodeAt(s, arg(args, 0).asInt());
  // A position with no unit gives an empty text here, but null in charCodeAt.
  if (code < 0) return Dynamic("");
  return Dynamic(utf16::toUtf8(std::u16string(1, static_cast<char16_t>(code))));
}

Dynamic charCodeAt(const std::string& s, Args args) {
  int32_t code = utf16::charCodeAt(s, arg(args, 0).asInt());
  return code < 0 ? Dynamic() : Dynamic(code);
}

Dynamic indexOf(const std::string& s, Args args) {
  return Dynamic(utf16::indexOf(s, textArg(args, 0), arg(args, 1).asInt()));
}

// The last occurrence that starts at or before `startIndex` (the end when
// it is left out).
Dynamic lastIndexOf(const std::string& s, Args args) {
  std::u16string text = utf16::fromUtf8(s);
  std::u16string needle = utf16::fromUtf8(textArg(args, 0));
  size_t from = std::u16string::npos;
  if (!arg(args, 1).isNull()) {
    int32_t start = arg(args, 1).asInt();
    // A negative start must be settled before the cast below, which would turn it into a huge
    // position and search the whole text. Only -1 with an empty needle still gives 0.
    if (start < 0) return Dynamic(start == -1 && needle.empty() ? 0 : -1);
    from = static_cast<size_t>(start);
  }
  // rfind takes the latest match starting at or before `from`: "ab" in "abab" from 1 gives 0, from
  // 2 gives 2.
  size_t at = text.rfind(needle, from);
  return Dynamic(at == std::u16string::npos ? -1 : static_cast<int32_t>(at));
}

// An empty delimiter splits between every unit.
Dynamic split(const std::string& s, Args args) {
  std::string delimiter = textArg(args, 0);
  auto parts = makeArray();
  if (delimiter.empty()) {
    std::u16string units = utf16::fromUtf8(s);
    for (char16_t u : units) parts->push(Dynamic(utf16::toUtf8(std::u16string(1, u))));
    return Dynamic(parts);
  }
  size_t start = 0;
  for (;;) {
    size_t at = s.find(delimiter, start);
    if (at == std::string::npos) break;
    parts->push(Dynamic(s.substr(start, at - start)));
    // Going on behind the delimiter keeps matches from overlapping; "a,b," split at "," gives "a",
    // "b" and a last empty piece.
    start = at + delimiter.size();
  }
  parts->push(Dynamic(s.substr(start)));
  return Dynamic(parts);
}

Dynamic substr(const std::string& s, Args args) {
  const Dynamic& len = arg(args, 1);
  // A length that is null or left out is passed on as -1.
  return Dynamic(utf16::substr(s, arg(args, 0).asInt(), len.isNull() ? -1 : len.asInt()));
}

Dynamic substring(const std::string& s, Args args) {
  const Dynamic& end = arg(args, 1);
  // The default end is counted in units, since the byte size would be larger for text beyond
  // ASCII.
  return Dynamic(utf16::substring(s, arg(args, 0).asInt(), end.isNull() ? utf16::length(s) : end.asInt()));
}

Dynamic toLowerCase(const std::string& s, Args) { return Dynamic(utf16::toLowerCase(s)); }
Dynamic toUpperCase(const std::string& s, Args) { return Dynamic(utf16::toUpperCase(s)); }

struct Entry {
  Method method;
  // Only reported through argCount; a call is not checked against it.
  int32_t arity;
};

const std::unordered_map<Symbol, Entry, SymbolHash>& methods() {
  // Built on first use and constant afterwards, so bound methods can keep plain pointers to its
  // entries.
  static const std::unordered_map<Symbol, Entry, SymbolHash> table = {
      {Symbol("charAt"), {&charAt, 1}},
      {Symbol("charCodeAt"), {&charCodeAt, 1}},
      {Symbol("indexOf"), {&indexOf, 2}},
      {Symbol("lastIndexOf"), {&lastIndexOf, 2}},
      {Symbol("split"), {&split, 1}},
      {Symbol("substr"), {&substr, 2}},
      {Symbol("substring"), {&substring, 2}},
      {Symbol("toLowerCase"), {&toLowerCase, 0}},
      {Symbol("toUpperCase"), {&toUpperCase, 0}},
  };
  return table;
}

const Symbol& lengthName() {
  static const Symbol name("length");
  return name;
}

// A method taken from a text: equal to the same method of an equal text.
class BoundStringMethod : public Function {
 public:
  void construct(Dynamic text, const Entry* entry) {
    text_ = std::move(text);
    entry_ = entry;
  }
  Dynamic call(Args args) override { return entry_->method(text_.stringRef(), args); }
  int32_t argCount() const override { return entry_->arity; }
  bool sameAs(const Function& other) const override {
    auto* o = dynamic_cast<const BoundStringMethod*>(&other);
    // Each lookup makes a new object, so equality rests on the table entry and the text instead of
    // identity.
    return o && o->entry_ == entry_ && o->text_ == text_;
  }

 private:
  Dynamic text_;
  const Entry* entry_ = nullptr;
};

}  // namespace

Dynamic StringMethods::member(const Dynamic& text, Symbol name) {
  if (!text.isString()) return Dynamic();
  if (name == lengthName()) return Dynamic(utf16::length(text.stringRef()));
  auto it = methods().find(name);
  if (it == methods().end()) return Dynamic();
  return Dynamic(make<BoundStringMethod>(text, &it->second));
}

bool StringMethods::has(Symbol name) { return name == lengthName() || methods().count(name) > 0; }

}  // namespace runtime
