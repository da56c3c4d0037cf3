/*
 * Keeps, for each thread, the stack of containers now being written and the length reported so
 * far.
 */
#include "runtime/TextGuard.h"

#include <algorithm>
#include <vector>

namespace runtime {
namespace {

constexpr size_t kMaxDepth = 512;
constexpr size_t kMaxLength = size_t(1) << 24;

struct Writing {
  std::vector<const Object*> open;
  size_t written = 0;
};

Writing& writing() {
  thread_local Writing w;
  return w;
}

}  // namespace

TextGuard::TextGuard(const Object* container) {
  Writing& w = writing();
  // With nothing open, this guard starts a new outermost text, so the count starts over.
  if (w.open.empty()) w.written = 0;
  if (w.open.size() >= kMaxDepth || w.written > kMaxLength) return;
  if (std::find(w.open.begin(), w.open.end(), container) != w.open.end()) return;
  w.open.push_back(container);
  entered_ = true;
}

TextGuard::~TextGuard() {
  // A refused guard pushed nothing; popping here would remove an outer container's entry.
  if (entered_) writing().open.pop_back();
}

void TextGuard::wrote(size_t length) { writing().written += length; }

}  // namespace runtime
