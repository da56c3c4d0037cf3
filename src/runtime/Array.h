#pragma once
// The array that scripts, JSON and save files see: grows when written past
// its end, reads null out of range, sorts stably.

#include <functional>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Slab.h"

namespace runtime {

class ArrayIterator;

class Array : public Object {
  RUNTIME_OBJECT(Array)
 public:
  RUNTIME_SLAB_ALLOCATION
  // The methods below count their changes (runtime/ChangeCount.h); code
  // that writes here directly, to a list whose readers keep what they
  // worked out from it, counts its own.
  std::vector<Dynamic> items;

  ~Array() override;
  void construct() {}
  void construct(std::vector<Dynamic> values) { items = std::move(values); }

  int32_t get_length() const { return static_cast<int32_t>(items.size()); }
  Dynamic get(int32_t index) const;
  // Writes past the end grow the array (null fills the gap); negative
  // positions are ignored.
  void set(int32_t index, Dynamic value);

  int32_t push(Dynamic value);
  Dynamic pop();
  Dynamic shift();
  void unshift(Dynamic value);
  // A negative position counts from the end; positions are clamped.
  void insert(int32_t pos, Dynamic value);
  bool remove(const Dynamic& value);
  int32_t indexOf(const Dynamic& value, int32_t from = 0) const;
  int32_t lastIndexOf(const Dynamic& value) const;
  bool contains(const Dynamic& value) const { return indexOf(value) >= 0; }
  Ref<Array> splice(int32_t pos, int32_t len);
  Ref<Array> slice(int32_t pos, int32_t end) const;
  Ref<Array> slice(int32_t pos) const { return slice(pos, get_length()); }
  Ref<Array> concat(const Array& other) const;
  Ref<Array> copy() const;
  std::string join(const std::string& sep) const;
  void reverse();
  void resize(int32_t length);
  // Stable: equal elements keep their order. `cmp` returns < 0 when a comes
  // first. Whatever `cmp` answers the sort stays in bounds; when it throws,
  // the array is left as it was.
  void sort(const std::function<int(const Dynamic&, const Dynamic&)>& cmp);

  // Walks the array as it is when each step is taken, so elements pushed
  // while iterating are reached.
  Ref<ArrayIterator> iterator();

  // An array met again inside itself is written "[...]" (see TextGuard).
  std::string toString() const override;
};

class ArrayIterator : public Object {
  RUNTIME_OBJECT(ArrayIterator)
 public:
  void construct(Array* array) { array_ = Ref<Array>(array); }
  bool hasNext() const { return array_ && index_ < array_->get_length(); }
  Dynamic next() { return array_ ? array_->get(index_++) : Dynamic(); }

 private:
  Ref<Array> array_;
  int32_t index_ = 0;
};

Ref<Array> makeArray(std::vector<Dynamic> values = {});

}  // namespace runtime
