/*
 * Builds array-style operations on get_length, get and replace, where replace takes a position,
 * the number of items to remove and the items to put there. Additions and removals each become one
 * replace call. Reversing and sorting work on an Array copy and then put the whole content back in
 * one step. The registration at the end offers the operations to scripts and adds the ones that
 * take script callbacks, which are called through Reflect.
 */
#include "runtime/ListView.h"

#include <algorithm>

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/StableSort.h"
#include "runtime/TextGuard.h"

namespace runtime {

void ListView::refuse(const Dynamic& value, const std::string& kind) {
  throw Error("Cannot put " + value.toString() + " in a list of " + kind);
}

void ListView::readOnly() { throw Error("This list cannot be changed from scripts"); }

void ListView::gone() { throw Error("Cannot change a list whose object is gone"); }

// Writes past the end grow the list; negative positions are ignored.
void ListView::set(int32_t index, const Dynamic& value) {
  if (index >= 0) put(index, value);
}

int32_t ListView::push(const Dynamic& value) {
  replace(get_length(), 0, Args(&value, 1));
  return get_length();
}

Dynamic ListView::pop() {
  int32_t len = get_length();
  if (len == 0) return Dynamic();
  // Read before replace removes it. An empty list also gives null, so the result alone does not
  // tell it from a stored null.
  Dynamic last = get(len - 1);
  replace(len - 1, 1, {});
  return last;
}

Dynamic ListView::shift() {
  if (get_length() == 0) return Dynamic();
  Dynamic first = get(0);
  replace(0, 1, {});
  return first;
}

void ListView::unshift(const Dynamic& value) { replace(0, 0, Args(&value, 1)); }

void ListView::insert(int32_t pos, const Dynamic& value) {
  int32_t len = get_length();
  // Negative positions count from the end: in a list of three, -1 becomes 2 and inserts before the
  // last item, while -5 stops at 0. Positions past the end append.
  if (pos < 0) pos = std::max(0, len + pos);
  replace(std::min(pos, len), 0, Args(&value, 1));
}

bool ListView::remove(const Dynamic& value) {
  int32_t i = indexOf(value);
  if (i < 0) return false;
  // Only the first equal item goes; later duplicates stay.
  replace(i, 1, {});
  return true;
}

int32_t ListView::indexOf(const Dynamic& value, int32_t from) const {
  int32_t len = get_length();
  // In a list of five, -2 starts at index 3. A start past the end skips the loop and gives -1.
  if (from < 0) from = std::max(0, len + from);
  for (int32_t i = from; i < len; ++i)
    if (get(i) == value) return i;
  return -1;
}

int32_t ListView::lastIndexOf(const Dynamic& value) const {
  for (int32_t i = get_length() - 1; i >= 0; --i)
    if (get(i) == value) return i;
  return -1;
}

Ref<Array> ListView::splice(int32_t pos, int32_t len) {
  int32_t size = get_length();
  if (pos < 0) pos = std::max(0, size + pos);
  if (pos > size || len <= 0) return makeArray();
  // Limits the count to what is left, which also keeps pos + len from overflowing for a huge len.
  // With five items, splice(-2, 10) has pos 3 and len 2.
  len = std::min(len, size - pos);
  // The items must be copied out before replace drops them.
  auto removed = slice(pos, pos + len);
  replace(pos, len, {});
  return removed;
}

Ref<Array> ListView::slice(int32_t pos, int32_t end) const {
  int32_t size = get_length();
  if (pos < 0) pos = std::max(0, size + pos);
  // A negative end counts from the back, so slice(1, -1) of five items gives indexes 1 to 3. A
  // start at or past the end gives an empty array.
  if (end < 0) end = std::max(0, size + end);
  end = std::min(end, size);
  auto out = makeArray();
  for (int32_t i = pos; i < end; ++i) out->items.push_back(get(i));
  return out;
}

Ref<Array> ListView::copy() const { return slice(0, get_length()); }

std::string ListView::join(const std::string& sep) const { return copy()->join(sep); }

void ListView::reverse() {
  // The copy is detached, so reading the old items and writing the new order cannot interfere.
  auto items = copy();
  items->reverse();
  replace(0, get_length(), items->items);
}

void ListView::sort(const std::function<int(const Dynamic&, const Dynamic&)>& cmp) {
  auto items = copy();
  // A negative result puts a before b, and items that compare equal keep their order. The list is
  // written only after sorting, so a comparison that throws leaves the old order in place.
  stableSort(items->items, [&](const Dynamic& a, const Dynamic& b) { return cmp(a, b) < 0; });
  replace(0, get_length(), items->items);
}

Ref<ListViewIterator> ListView::iterator() { return make<ListViewIterator>(this); }

std::string ListView::toString() const {
  // Asked before join, which may come back to this list through an item that holds it.
  TextGuard guard(this);
  if (!guard.entered()) return "[...]";
  std::string out = "[" + join(",") + "]";
  TextGuard::wrote(out.size());
  return out;
}

namespace {

Dynamic callWith(const Dynamic& f, const Dynamic& a) {
  return Reflect::callMethod(Dynamic(), f, Args(&a, 1));
}

const Dynamic& firstArg(Args args) {
  // Static because a reference to it is returned; a missing argument reads as null.
  static const Dynamic none;
  return args.empty() ? none : args[0];
}

}  // namespace

RUNTIME_REGISTER() {
  // A script that omits the end of slice passes INT32_MAX, which slice cuts down to the length.
  ClassBuilder<ListView>("ListView")
      .getter("length", &ListView::get_length)
      .method("push", &ListView::push)
      .method("pop", &ListView::pop)
      .method("shift", &ListView::shift)
      .method("unshift", &ListView::unshift)
      .method("insert", &ListView::insert)
      .method("remove", &ListView::remove)
      .method("indexOf", &ListView::indexOf, {Dynamic(0)})
      .method("lastIndexOf", &ListView::lastIndexOf)
      .method("contains", &ListView::contains)
      .method("splice", &ListView::splice)
      .method("slice", &ListView::slice, {Dynamic(INT32_MAX)})
      .method("copy", &ListView::copy)
      .method("join", &ListView::join)
      .method("reverse", &ListView::reverse)
      .method("resize", &ListView::resize)
      .method("iterator", &ListView::iterator)
      .rawMethod("concat", 1,
                 [](ListView* self, Args args) -> Dynamic {
                   // The items are added to a copy, so the list itself does not change; a null
                   // argument adds nothing.
                   auto out = self->copy();
                   Ref<Array> other = Convert<Ref<Array>>::from(firstArg(args));
                   if (other) out->items.insert(out->items.end(), other->items.begin(), other->items.end());
                   return Dynamic(out);
                 })
      .rawMethod("toString", 0, [](ListView* self, Args) -> Dynamic { return Dynamic(self->toString()); })
      .rawMethod("sort", 1,
                 [](ListView* self, Args args) -> Dynamic {
                   Dynamic cmp = firstArg(args);
                   self->sort([&](const Dynamic& a, const Dynamic& b) {
                     Dynamic pair[] = {a, b};
                     return Reflect::callMethod(Dynamic(), cmp, pair).asInt();
                   });
                   return Dynamic();
                 })
      .rawMethod("map", 1,
                 [](ListView* self, Args args) -> Dynamic {
                   Dynamic f = firstArg(args);
                   auto out = makeArray();
                   // The length is taken once, so items the callback appends are not visited.
                   for (int32_t i = 0, n = self->get_length(); i < n; ++i)
                     out->push(callWith(f, self->get(i)));
                   return Dynamic(out);
                 })
      .rawMethod("filter", 1, [](ListView* self, Args args) -> Dynamic {
        Dynamic f = firstArg(args);
        auto out = makeArray();
        for (int32_t i = 0, n = self->get_length(); i < n; ++i) {
          // Kept in a local across the call, so the item added is the one that was tested even if
          // the callback changes the list.
          Dynamic item = self->get(i);
          if (callWith(f, item).isTrue()) out->push(item);
        }
        return Dynamic(out);
      });
  ClassBuilder<ListViewIterator>("ListViewIterator")
      .method("hasNext", &ListViewIterator::hasNext)
      .method("next", &ListViewIterator::next);
}

}  // namespace runtime
