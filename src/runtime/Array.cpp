/*
 * Implements the script array over one vector. Negative positions count from the end in insert,
 * indexOf, splice and slice, but are out of range for get and set. Methods that alter the list
 * call changes::note, while slice, concat and copy build new arrays and leave the count alone.
 */
#include "runtime/Array.h"

#include <algorithm>

#include "runtime/ChangeCount.h"
#include "runtime/ReleaseQueue.h"
#include "runtime/StableSort.h"
#include "runtime/TextGuard.h"

namespace runtime {

Array::~Array() {
  releaseContents([this](auto let) {
    for (Dynamic& v : items) let(v);
  });
}

Ref<ArrayIterator> Array::iterator() { return make<ArrayIterator>(this); }

Ref<Array> makeArray(std::vector<Dynamic> values) { return make<Array>(std::move(values)); }

Dynamic Array::get(int32_t index) const {
  if (index < 0 || index >= get_length()) return Dynamic();
  return items[static_cast<size_t>(index)];
}

void Array::set(int32_t index, Dynamic value) {
  if (index < 0) return;
  changes::note();
  // Writing index 5 into a list of 2 resizes it to 6, with null at 2 to 4. The cast comes before
  // the + 1, so the largest index does not overflow.
  if (index >= get_length()) items.resize(static_cast<size_t>(index) + 1);
  items[static_cast<size_t>(index)] = std::move(value);
}

int32_t Array::push(Dynamic value) {
  changes::note();
  items.push_back(std::move(value));
  return get_length();
}

Dynamic Array::pop() {
  // An empty list also answers null, so a caller that stores nulls has to check the length.
  // Nothing changed, so nothing is counted.
  if (items.empty()) return Dynamic();
  changes::note();
  Dynamic last = std::move(items.back());
  items.pop_back();
  return last;
}

Dynamic Array::shift() {
  if (items.empty()) return Dynamic();
  changes::note();
  Dynamic first = std::move(items.front());
  // Every remaining element moves down one place, so the cost grows with the length, unlike pop.
  items.erase(items.begin());
  return first;
}

void Array::unshift(Dynamic value) {
  changes::note();
  items.insert(items.begin(), std::move(value));
}

void Array::insert(int32_t pos, Dynamic value) {
  int32_t len = get_length();
  // With 4 elements, -1 becomes 3 and the value lands before the last one; -9 is clamped to 0, and
  // 9 to 4, which appends.
  if (pos < 0) pos = std::max(0, len + pos);
  pos = std::min(pos, len);
  changes::note();
  items.insert(items.begin() + pos, std::move(value));
}

// Takes out the first equal element only; later duplicates stay.
bool Array::remove(const Dynamic& value) {
  int32_t i = indexOf(value);
  if (i < 0) return false;
  changes::note();
  items.erase(items.begin() + i);
  return true;
}

int32_t Array::indexOf(const Dynamic& value, int32_t from) const {
  int32_t len = get_length();
  // With 5 elements, a start of -2 becomes 3 and the search still runs forward. A start past the
  // end finds nothing.
  if (from < 0) from = std::max(0, len + from);
  for (int32_t i = from; i < len; ++i)
    if (items[static_cast<size_t>(i)] == value) return i;
  return -1;
}

int32_t Array::lastIndexOf(const Dynamic& value) const {
  for (int32_t i = get_length() - 1; i >= 0; --i)
    if (items[static_cast<size_t>(i)] == value) return i;
  return -1;
}

Ref<Array> Array::splice(int32_t pos, int32_t len) {
  int32_t size = get_length();
  if (pos < 0) pos = std::max(0, size + pos);
  if (pos > size || len <= 0) return makeArray();
  // Subtracting keeps pos + len within the list without overflow: on 5 elements, splice(-2, 10)
  // becomes position 3 and length 2.
  len = std::min(len, size - pos);
  changes::note();
  std::vector<Dynamic> removed(items.begin() + pos, items.begin() + pos + len);
  items.erase(items.begin() + pos, items.begin() + pos + len);
  return makeArray(std::move(removed));
}

// The end is exclusive: on 5 elements, slice(1, -1) covers positions 1 to 3. A start past the end
// gives an empty array.
Ref<Array> Array::slice(int32_t pos, int32_t end) const {
  int32_t size = get_length();
  if (pos < 0) pos = std::max(0, size + pos);
  if (end < 0) end = std::max(0, size + end);
  end = std::min(end, size);
  if (pos >= end) return makeArray();
  return makeArray(std::vector<Dynamic>(items.begin() + pos, items.begin() + end));
}

Ref<Array> Array::concat(const Array& other) const {
  std::vector<Dynamic> all = items;
  all.insert(all.end(), other.items.begin(), other.items.end());
  return makeArray(std::move(all));
}

Ref<Array> Array::copy() const { return makeArray(items); }

std::string Array::join(const std::string& sep) const {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i].toString();
  }
  return out;
}

void Array::reverse() {
  changes::note();
  std::reverse(items.begin(), items.end());
}

void Array::resize(int32_t length) {
  changes::note();
  // A negative length empties the list; growing fills it with null.
  items.resize(static_cast<size_t>(std::max(0, length)));
}

void Array::sort(const std::function<int(const Dynamic&, const Dynamic&)>& cmp) {
  // Turns the three-way answer into "comes before"; 0 is false both ways round, which keeps equal
  // elements in order.
  stableSort(items, [&](const Dynamic& a, const Dynamic& b) { return cmp(a, b) < 0; });
  // After: the comparison may run a script that reads the list.
  changes::note();
}

std::string Array::toString() const {
  // Entered before join, whose calls to the elements' toString may come back to this array.
  TextGuard guard(this);
  if (!guard.entered()) return "[...]";
  std::string out(1, '[');
  out += join(",");
  out += ']';
  TextGuard::wrote(out.size());
  return out;
}

}  // namespace runtime
