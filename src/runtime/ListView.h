#pragma once
// A script's hold on a list that a C++ object keeps (a group's members, a
// state's notes, a text's letters): reads, writes, `length`, `push`,
// `remove`, `sort` and iteration reach the object's own list, so what a
// script changes the game sees, and the other way round. Scripts see it as
// an Array: the same methods, index access, `for`, its text and type tests.
//
// A view finds its list through the list's object at every step and keeps
// no pointer into it, so C++ may grow or erase the list while a script holds
// the view. Once the object is gone the view reads as empty and refuses
// writes with an error; a value of the wrong type for the list is refused
// with an error before anything changes.

#include <functional>
#include <string>

#include "runtime/Args.h"
#include "runtime/Array.h"

namespace runtime {

class ListViewIterator;

class ListView : public Object {
  RUNTIME_OBJECT(ListView)
 public:
  // What each kind of list gives. Positions are in bounds, except that
  // `put` past the end grows the list.
  virtual int32_t get_length() const = 0;
  virtual Dynamic get(int32_t index) const = 0;
  virtual void put(int32_t index, const Dynamic& value) = 0;
  // Takes `count` items out at `pos` and puts `values` in their place.
  virtual void replace(int32_t pos, int32_t count, Args values) = 0;
  virtual void resizeTo(int32_t length) = 0;

  // The array's methods over them, with the array's rules for positions.
  void set(int32_t index, const Dynamic& value);
  int32_t push(const Dynamic& value);
  Dynamic pop();
  Dynamic shift();
  void unshift(const Dynamic& value);
  void insert(int32_t pos, const Dynamic& value);
  bool remove(const Dynamic& value);
  int32_t indexOf(const Dynamic& value, int32_t from = 0) const;
  int32_t lastIndexOf(const Dynamic& value) const;
  bool contains(const Dynamic& value) const { return indexOf(value) >= 0; }
  Ref<Array> splice(int32_t pos, int32_t len);
  Ref<Array> slice(int32_t pos, int32_t end) const;
  // The items as they are now, in an array of their own.
  Ref<Array> copy() const;
  std::string join(const std::string& sep) const;
  void reverse();
  void resize(int32_t length) { resizeTo(length < 0 ? 0 : length); }
  // Stable; the comparison sees a copy, so one that changes the list
  // cannot break the sort, and one that throws leaves the list as it was.
  void sort(const std::function<int(const Dynamic&, const Dynamic&)>& cmp);
  // Walks the list as it is at each step.
  Ref<ListViewIterator> iterator();

  std::string toString() const override;

 protected:
  [[noreturn]] static void refuse(const Dynamic& value, const std::string& kind);
  [[noreturn]] static void gone();
  [[noreturn]] static void readOnly();
};

class ListViewIterator : public Object {
  RUNTIME_OBJECT(ListViewIterator)
 public:
  void construct(ListView* list) { list_ = Ref<ListView>(list); }
  bool hasNext() const { return list_ && index_ < list_->get_length(); }
  Dynamic next() { return list_ ? list_->get(index_++) : Dynamic(); }

 private:
  Ref<ListView> list_;
  int32_t index_ = 0;
};

}  // namespace runtime
