#pragma once
// The runtime's regular expression class, over PCRE2 with UTF-8 and Unicode
// properties always on. Options: "i" ignores case, "m" makes ^ and $ match
// at line breaks, "s" lets . match line breaks, "g" makes replace, split and
// map go through every match instead of the first; other letters are
// ignored. Positions seen from outside are UTF-16 units, like every string
// index of the runtime.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Function.h"

struct pcre2_real_code_8;
struct pcre2_real_match_data_8;

namespace runtime {

class EReg : public Object {
  RUNTIME_OBJECT(EReg)
 public:
  EReg() = default;
  ~EReg() override;

  // Throws runtime::Error with PCRE2's message and offset for a bad pattern.
  void construct(const std::string& pattern, const std::string& options = {});

  // Searches the whole of `s`; the match is kept for the queries below.
  bool match(const std::string& s);
  // Searches `s` from unit `pos` over `len` units (to the end when < 0);
  // lookbehind still sees the text before `pos`.
  bool matchSub(const std::string& s, int32_t pos, int32_t len = -1);

  // Group `n` of the last match (0 for the whole match); null for a group
  // that took no part in it. Throws "EReg::matched" when there is no such
  // group or no match.
  Dynamic matched(int32_t n) const;
  // The text before and after the last match. Throw "No string matched".
  std::string matchedLeft() const;
  std::string matchedRight() const;
  // { pos, len } of the last match in UTF-16 units.
  Ref<Anon> matchedPos() const;

  // Text between matches: the first match only, or every one with "g".
  Ref<Array> split(const std::string& s);
  // `by` may name groups as "$1".."$9"; "$$" writes one dollar sign.
  std::string replace(const std::string& s, const std::string& by);
  // Each match replaced by the text form of `f(this)`; while `f` runs the
  // queries above describe that match.
  std::string map(const std::string& s, const Ref<Function>& f);

  // `s` with every character that has a meaning in a pattern escaped.
  static std::string escape(const std::string& s);

  bool global() const { return global_; }

 private:
  // The text later searches run over; whether it is valid UTF-8 is told by
  // the first of them.
  void setSubject(const std::string& s);
  // Runs the pattern over subject_[0, end) from byte `start`.
  bool search(size_t start, size_t end);
  size_t groupStart(int32_t n) const;
  size_t groupEnd(int32_t n) const;
  void requireMatch() const;
  // Calls `onMatch(start, end)` for the first match, or for each one with
  // "g", stepping over empty matches one character at a time. `atEnd` says
  // whether a search may start at the very end of the text.
  template <class F>
  void eachMatch(bool atEnd, F&& onMatch);
  void appendReplacement(std::string& out, const std::string& by) const;

  std::string pattern_;
  uint32_t flags_ = 0;
  pcre2_real_code_8* code_ = nullptr;
  // The pattern for subjects that hold invalid UTF-8, made when one comes.
  pcre2_real_code_8* lenient_ = nullptr;
  pcre2_real_match_data_8* data_ = nullptr;
  std::optional<bool> subjectValid_;
  bool global_ = false;
  bool matched_ = false;
  // Counts searches, so that map sees when its callback used the pattern.
  uint64_t searches_ = 0;
  std::string subject_;
};

}  // namespace runtime
