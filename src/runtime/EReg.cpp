#define PCRE2_CODE_UNIT_WIDTH 8
#include "runtime/EReg.h"

#include <pcre2.h>

#include <algorithm>

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Utf16.h"

namespace runtime {

namespace {

std::string pcreMessage(int code) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "error " + std::to_string(code);
  return reinterpret_cast<const char*>(buffer);
}

// A pattern that backtracks without end (nested repeats over a text they
// nearly match, like "(a+)+$" over "aaaa...b") would hold the game for as
// long as it runs: every search stops after a bounded amount of work and
// fails with "EReg: match limit exceeded" (or the depth or heap limit's
// message) within a tenth of a second or so. PCRE2 counts its backtracking
// steps against the match limit; the depth limit bounds how deep they nest
// and the heap limit the memory that takes. A repeat of one character or
// class over a text takes one step however long the text; a repeated group
// takes one a pass, so it goes over some hundred thousand characters.
constexpr uint32_t kMatchLimit = 1'000'000;
constexpr uint32_t kDepthLimit = 200'000;
constexpr PCRE2_SIZE kHeapLimitKiB = 32 * 1024;

pcre2_match_context* limits() {
  static pcre2_match_context* const context = [] {
    pcre2_match_context* c = pcre2_match_context_create(nullptr);
    if (c) {
      pcre2_set_match_limit(c, kMatchLimit);
      pcre2_set_depth_limit(c, kDepthLimit);
      pcre2_set_heap_limit(c, kHeapLimitKiB);
    }
    return c;
  }();
  return context;
}

// The byte after the UTF-8 character at `i`.
size_t nextChar(const std::string& s, size_t i) {
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace

EReg::~EReg() {
  pcre2_match_data_free(data_);
  pcre2_code_free(code_);
  pcre2_code_free(lenient_);
}

void EReg::construct(const std::string& pattern, const std::string& options) {
  uint32_t flags = PCRE2_UTF | PCRE2_UCP;
  for (char c : options) {
    if (c == 'i') flags |= PCRE2_CASELESS;
    else if (c == 'm') flags |= PCRE2_MULTILINE;
    else if (c == 's') flags |= PCRE2_DOTALL;
    else if (c == 'g') global_ = true;
  }
  pattern_ = pattern;
  flags_ = flags;
  int error = 0;
  PCRE2_SIZE offset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error, &offset,
                        nullptr);
  if (!code_)
    throw Error("Error compiling regular expression \"" + pattern + "\": " + pcreMessage(error) + " at offset " +
                std::to_string(offset));
  data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
}

void EReg::setSubject(const std::string& s) {
  subject_ = s;
  subjectValid_.reset();
}

// Invalid UTF-8 in a subject is matched as it stands instead of refused, by
// a second form of the pattern made the first time a subject holds some.
// That form checks the text from where a search starts to the end on every
// search, which made a replace of every match over a long text quadratic; so
// a subject is checked once, by the first search over it, and valid text is
// searched with the plain form and no check after that.
bool EReg::search(size_t start, size_t end) {
  if (!code_) throw Error("EReg: no pattern");
  ++searches_;
  const auto* text = reinterpret_cast<PCRE2_SPTR>(subject_.data());
  int rc = 0;
  if (subjectValid_.value_or(true)) {
    rc = pcre2_match(code_, text, end, start, subjectValid_ ? PCRE2_NO_UTF_CHECK : 0, data_, limits());
    const bool badUtf = (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21) || rc == PCRE2_ERROR_BADUTFOFFSET;
    if (!subjectValid_) subjectValid_ = !badUtf;
  }
  if (!*subjectValid_) {
    if (!lenient_) {
      int error = 0;
      PCRE2_SIZE offset = 0;
      lenient_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(),
                               flags_ | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
      if (!lenient_) throw Error("EReg: " + pcreMessage(error));
    }
    rc = pcre2_match(lenient_, text, end, start, 0, data_, limits());
  }
  matched_ = rc >= 0;
  if (rc < 0 && rc != PCRE2_ERROR_NOMATCH) throw Error("EReg: " + pcreMessage(rc));
  return matched_;
}

bool EReg::match(const std::string& s) {
  setSubject(s);
  return search(0, subject_.size());
}

bool EReg::matchSub(const std::string& s, int32_t pos, int32_t len) {
  setSubject(s);
  pos = std::max(pos, 0);
  size_t start = utf16::byteOffset(subject_, pos);
  size_t end = subject_.size();
  if (len >= 0) end = utf16::byteOffset(subject_, static_cast<int32_t>(std::min<int64_t>(int64_t{pos} + len, INT32_MAX)));
  return search(start, std::max(start, end));
}

size_t EReg::groupStart(int32_t n) const { return pcre2_get_ovector_pointer(data_)[2 * n]; }
size_t EReg::groupEnd(int32_t n) const { return pcre2_get_ovector_pointer(data_)[2 * n + 1]; }

void EReg::requireMatch() const {
  if (!matched_) throw Error("No string matched");
}

Dynamic EReg::matched(int32_t n) const {
  if (!matched_ || n < 0 || static_cast<uint32_t>(n) >= pcre2_get_ovector_count(data_)) throw Error("EReg::matched");
  size_t start = groupStart(n);
  if (start == PCRE2_UNSET) return Dynamic();
  return Dynamic(std::string_view(subject_).substr(start, groupEnd(n) - start));
}

std::string EReg::matchedLeft() const {
  requireMatch();
  return subject_.substr(0, groupStart(0));
}

std::string EReg::matchedRight() const {
  requireMatch();
  return subject_.substr(groupEnd(0));
}

Ref<Anon> EReg::matchedPos() const {
  requireMatch();
  int32_t pos = utf16::unitIndex(subject_, groupStart(0));
  int32_t end = utf16::unitIndex(subject_, groupEnd(0));
  return makeAnon({{Symbol("pos"), Dynamic(pos)}, {Symbol("len"), Dynamic(end - pos)}});
}

template <class F>
void EReg::eachMatch(bool atEnd, F&& onMatch) {
  const size_t size = subject_.size();
  size_t pos = 0;
  while (pos < size || (atEnd && pos == size)) {
    if (!search(pos, size)) return;
    size_t start = groupStart(0);
    size_t end = std::max(start, groupEnd(0));
    onMatch(start, end);
    if (!global_) return;
    if (end > start) pos = end;
    else if (end >= size) return;
    else pos = nextChar(subject_, end);
  }
}

Ref<Array> EReg::split(const std::string& s) {
  setSubject(s);
  auto parts = makeArray();
  size_t copied = 0;
  eachMatch(true, [&](size_t start, size_t end) {
    parts->items.emplace_back(std::string_view(subject_).substr(copied, start - copied));
    copied = end;
  });
  parts->items.emplace_back(std::string_view(subject_).substr(copied));
  return parts;
}

void EReg::appendReplacement(std::string& out, const std::string& by) const {
  const uint32_t groups = pcre2_get_ovector_count(data_);
  for (size_t i = 0; i < by.size(); ++i) {
    char c = by[i];
    char next = i + 1 < by.size() ? by[i + 1] : '\0';
    if (c != '$' || next == '\0') {
      out += c;
    } else if (next == '$') {
      out += '$';
      ++i;
    } else if (next >= '1' && next <= '9' && static_cast<uint32_t>(next - '0') < groups) {
      int32_t n = next - '0';
      if (groupStart(n) != PCRE2_UNSET) out.append(subject_, groupStart(n), groupEnd(n) - groupStart(n));
      ++i;
    } else {
      out += '$';
    }
  }
}

std::string EReg::replace(const std::string& s, const std::string& by) {
  setSubject(s);
  std::string out;
  size_t copied = 0;
  eachMatch(true, [&](size_t start, size_t end) {
    out.append(subject_, copied, start - copied);
    appendReplacement(out, by);
    copied = end;
  });
  out.append(subject_, copied);
  return out;
}

std::string EReg::map(const std::string& s, const Ref<Function>& f) {
  if (!f) throw Error("EReg.map: a function is needed");
  setSubject(s);
  const std::string text = s;
  std::string out;
  size_t copied = 0;
  eachMatch(false, [&](size_t start, size_t end) {
    out.append(text, copied, start - copied);
    uint64_t before = searches_;
    Dynamic self(static_cast<Object*>(this));
    out += f->call(Args(&self, 1)).toString();
    // The callback may have used this pattern on other text.
    if (searches_ != before) setSubject(text);
    copied = end;
  });
  out.append(text, copied);
  return out;
}

std::string EReg::escape(const std::string& s) {
  static constexpr std::string_view special = "[]{}()*+?.\\^$|";
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (special.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

}  // namespace runtime

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  using runtime::EReg;
  runtime::ClassBuilder<EReg>("EReg")
      .constructor<std::string, std::string>({Dynamic("")})
      .method("match", &EReg::match)
      .method("matched", &EReg::matched)
      .method("matchedLeft", &EReg::matchedLeft)
      .method("matchedRight", &EReg::matchedRight)
      .method("matchedPos", &EReg::matchedPos)
      .method("matchSub", &EReg::matchSub, {Dynamic(-1)})
      .method("split", &EReg::split)
      .method("replace", &EReg::replace)
      .method("map", &EReg::map)
      .staticMethod("escape", &EReg::escape);
}
