#pragma once
// The list view of a `std::vector` member of a runtime object, as the
// registry gives it to scripts: `listView(object, &Class::member)`.
// Elements are converted on every write; a value that is not of the list's
// type (a text in a list of sprites, an object in a list of numbers) is
// refused with an error.

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Convert.h"
#include "runtime/ListView.h"

namespace runtime {

// How a list of T takes a script's value: the value rules where they give
// an element of that type, an error where they would only make one up.
template <class T, class Enable = void>
struct ListItem {
  static constexpr bool objects = false;
  static constexpr bool writable = true;
  static bool fits(const Dynamic&) { return true; }
  static std::string kind() { return "items"; }
};

template <class T>
struct ListItem<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr bool objects = false;
  static constexpr bool writable = true;
  static bool fits(const Dynamic& v) { return v.isNull() || v.isNumber() || v.isBool(); }
  static std::string kind() { return "numbers"; }
};

template <>
struct ListItem<bool> {
  static constexpr bool objects = false;
  static constexpr bool writable = true;
  static bool fits(const Dynamic& v) { return v.isNull() || v.isBool(); }
  static std::string kind() { return "Bools"; }
};

template <>
struct ListItem<std::string> {
  static constexpr bool objects = false;
  static constexpr bool writable = true;
  static bool fits(const Dynamic& v) { return v.isNull() || v.isString(); }
  static std::string kind() { return "texts"; }
};

template <class E>
struct ListItem<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr bool objects = false;
  static constexpr bool writable = true;
  static bool fits(const Dynamic& v) {
    if (const EnumInfo* info = EnumBinding<E>::info) return v.asEnum() && v.asEnum()->enumInfo() == info;
    return v.isInt();
  }
  static std::string kind() { return "enumeration values"; }
};

template <class U>
struct ObjectItem {
  static constexpr bool objects = true;
  static constexpr bool writable = true;
  static bool fits(const Dynamic& v) { return v.isNull() || dynamic_cast<U*>(v.asObject()) != nullptr; }
  static std::string kind() {
    const ClassInfo* cls = U::staticClassSlot();
    return cls ? cls->name() : std::string("objects");
  }
};

template <class U>
struct ListItem<Ref<U>> : ObjectItem<U> {};
// Plain pointers refer to objects others own; nothing would keep what a
// script put there alive, so such lists are read only.
template <class U>
struct ListItem<U*, std::enable_if_t<std::is_base_of_v<Object, U>>> : ObjectItem<U> {
  static constexpr bool writable = false;
};

// Whether a list of objects may hold null. Most C++ lists of objects never
// do (the code that walks them counts on it), so scripts may not put null
// there, nor leave gaps; a group's members, which C++ walks past null slots,
// may.
enum class ListNulls { Refused, Allowed };

template <class C, class T>
class VectorView final : public ListView {
 public:
  void construct(C* owner, std::vector<T> C::*member, ListNulls nulls) {
    owner_ = WeakRef<Object>(static_cast<Object*>(owner));
    member_ = member;
    nullsRefused_ = ListItem<T>::objects && nulls == ListNulls::Refused;
  }

  int32_t get_length() const override {
    const std::vector<T>* l = list();
    return l ? static_cast<int32_t>(l->size()) : 0;
  }
  Dynamic get(int32_t index) const override {
    const std::vector<T>* l = list();
    if (!l || index < 0 || static_cast<size_t>(index) >= l->size()) return Dynamic();
    if constexpr (std::is_same_v<T, bool>) return Dynamic(static_cast<bool>((*l)[index]));
    else return toDynamic((*l)[index]);
  }
  void put(int32_t index, const Dynamic& value) override {
    T item = take(value);
    std::vector<T>& l = writable();
    if (nullsRefused_ && static_cast<size_t>(index) > l.size()) refuse(Dynamic(), ListItem<T>::kind());
    if (static_cast<size_t>(index) >= l.size()) l.resize(static_cast<size_t>(index) + 1);
    l[static_cast<size_t>(index)] = std::move(item);
  }
  void replace(int32_t pos, int32_t count, Args values) override {
    std::vector<T> items;
    items.reserve(values.size());
    for (const Dynamic& v : values) items.push_back(take(v));
    std::vector<T>& l = writable();
    size_t from = std::min(static_cast<size_t>(std::max(pos, 0)), l.size());
    size_t taken = std::min(static_cast<size_t>(std::max(count, 0)), l.size() - from);
    auto at = l.erase(l.begin() + from, l.begin() + from + taken);
    l.insert(at, items.begin(), items.end());
  }
  void resizeTo(int32_t length) override {
    std::vector<T>& l = writable();
    if (nullsRefused_ && static_cast<size_t>(length) > l.size()) refuse(Dynamic(), ListItem<T>::kind());
    l.resize(static_cast<size_t>(length));
  }

 private:
  std::vector<T>* list() const {
    Object* o = owner_.get();
    return o ? &(static_cast<C*>(o)->*member_) : nullptr;
  }
  std::vector<T>& writable() const {
    if constexpr (!ListItem<T>::writable) readOnly();
    std::vector<T>* l = list();
    if (!l) gone();
    return *l;
  }
  T take(const Dynamic& v) const {
    if constexpr (!ListItem<T>::writable) readOnly();
    if (!ListItem<T>::fits(v) || (nullsRefused_ && v.isNull())) refuse(v, ListItem<T>::kind());
    return fromDynamic<T>(v);
  }

  WeakRef<Object> owner_;
  std::vector<T> C::*member_ = nullptr;
  bool nullsRefused_ = true;
};

template <class D, class C, class T>
Dynamic listView(D* owner, std::vector<T> C::*member, ListNulls nulls = ListNulls::Refused) {
  static_assert(std::is_base_of_v<C, D>);
  if (!owner) return Dynamic();
  return Dynamic(make<VectorView<C, T>>(static_cast<C*>(owner), member, nulls));
}

}  // namespace runtime
