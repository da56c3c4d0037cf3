#pragma once
// A stable merge sort that stays correct whatever the comparison answers:
// it never reads outside the items (an inconsistent or random comparison only
// gives some order), works on a copy, and writes the result back only when
// every comparison returned, so a comparison that throws leaves the items as
// they were and one that changes them while sorting cannot break the sort.

#include <cstddef>
#include <utility>
#include <vector>

namespace runtime {

// `before(a, b)` is true when a must come before b.
template <class T, class Before>
void stableSort(std::vector<T>& items, Before before) {
  const size_t n = items.size();
  if (n < 2) return;
  std::vector<T> a(items), b(n);
  for (size_t width = 1; width < n; width *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * width) {
      size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi) b[k++] = before(a[j], a[i]) ? a[j++] : a[i++];
      while (i < mid) b[k++] = a[i++];
      while (j < hi) b[k++] = a[j++];
    }
    std::swap(a, b);
  }
  items = std::move(a);
}

}  // namespace runtime
