#pragma once
// A dynamically typed value as scripts, reflection, JSON and save files see
// it: null, Bool, Int (32-bit), Float, String or an object reference.
// Arrays, anonymous objects, maps, functions, classes and enumeration values
// are objects of the runtime's own classes.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "runtime/Object.h"

namespace runtime {

class Array;
class Anon;
class Function;
class ClassInfo;
class EnumInfo;
class EnumValue;

class Dynamic {
 public:
  enum class Type : uint8_t { Null, Bool, Int, Float, String, Object };

  Dynamic() noexcept : type_(Type::Null), i_(0) {}
  Dynamic(std::nullptr_t) noexcept : Dynamic() {}
  // Only a real bool: a pointer must never turn into one silently (a
  // pointer to an incomplete class would otherwise become `true`).
  template <class B, std::enable_if_t<std::is_same_v<B, bool>, int> = 0>
  Dynamic(B b) noexcept : type_(Type::Bool), b_(b) {}
  Dynamic(int32_t i) noexcept : type_(Type::Int), i_(i) {}
  Dynamic(uint32_t i) noexcept : Dynamic(static_cast<int32_t>(i)) {}
  // A whole number from -1 to 255 is carried as an Int, whatever produced it:
  // type tests, equality and save files all depend on that.
  Dynamic(double f) noexcept {
    if (f >= -1 && f < 256 && f == static_cast<double>(static_cast<int32_t>(f))) {
      type_ = Type::Int;
      i_ = static_cast<int32_t>(f);
    } else {
      type_ = Type::Float;
      f_ = f;
    }
  }
  Dynamic(float f) noexcept : Dynamic(static_cast<double>(f)) {}
  Dynamic(const char* s);
  Dynamic(std::string_view s);
  Dynamic(const std::string& s) : Dynamic(std::string_view(s)) {}
  Dynamic(Object* o) noexcept : type_(o ? Type::Object : Type::Null), o_(o) {
    if (o) o->retain();
    else i_ = 0;
  }
  Dynamic(const Object* o) noexcept : Dynamic(const_cast<Object*>(o)) {}
  Dynamic(const ClassInfo* c) noexcept;
  Dynamic(const EnumInfo* e) noexcept;
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Dynamic(const Ref<T>& r) noexcept : Dynamic(static_cast<Object*>(r.get())) {}

  // A Float that keeps its type even when it is whole (JSON and the
  // interpreter's literals need to tell 1000.0 from 1000).
  static Dynamic rawFloat(double f) noexcept {
    Dynamic d;
    d.type_ = Type::Float;
    d.f_ = f;
    return d;
  }

  // Copies, moves and destruction are inline: every evaluation step of a
  // script makes several.
  Dynamic(const Dynamic& o) noexcept { copyFrom(o); }
  Dynamic(Dynamic&& o) noexcept : type_(o.type_), f_(o.f_) {
    o.type_ = Type::Null;
    o.i_ = 0;
  }
  // The new value is taken and counted before the old one goes, so a value
  // assigned to itself, or to something that alone holds it, stays alive.
  Dynamic& operator=(const Dynamic& o) noexcept {
    const Type type = o.type_;
    const double bits = o.f_;
    o.retain();
    drop();
    type_ = type;
    f_ = bits;
    return *this;
  }
  Dynamic& operator=(Dynamic&& o) noexcept {
    if (this != &o) {
      drop();
      type_ = o.type_;
      f_ = o.f_;
      o.type_ = Type::Null;
      o.i_ = 0;
    }
    return *this;
  }
  ~Dynamic() { drop(); }

  Type type() const noexcept { return type_; }
  bool isNull() const noexcept { return type_ == Type::Null; }
  bool isBool() const noexcept { return type_ == Type::Bool; }
  bool isInt() const noexcept { return type_ == Type::Int; }
  bool isFloat() const noexcept { return type_ == Type::Float; }
  bool isNumber() const noexcept { return type_ == Type::Int || type_ == Type::Float; }
  bool isString() const noexcept { return type_ == Type::String; }
  bool isObject() const noexcept { return type_ == Type::Object; }

  // Conversions by the value rules: numbers from Bool and numeric text,
  // Float to Int by truncation to 32 bits, null and objects as 0.
  bool asBool() const noexcept;
  int32_t asInt() const noexcept { return type_ == Type::Int ? i_ : slowInt(); }
  double asFloat() const noexcept {
    if (type_ == Type::Float) return f_;
    return type_ == Type::Int ? i_ : slowFloat();
  }
  // The text form (null reads "null", floats as "%.15g", objects by toString).
  std::string toString() const;
  // The string held, or an empty one for any other type.
  const std::string& stringRef() const noexcept;

  Object* asObject() const noexcept { return type_ == Type::Object ? o_ : nullptr; }
  template <class T>
  T* as() const noexcept {
    return dynamic_cast<T*>(asObject());
  }
  Array* asArray() const noexcept;
  Anon* asAnon() const noexcept;
  Function* asFunction() const noexcept;
  const ClassInfo* asClass() const noexcept;
  EnumValue* asEnum() const noexcept;

  // True only for the Bool true and numbers equal to 1: how script
  // conditions test a value.
  bool isTrue() const noexcept {
    switch (type_) {
      case Type::Bool: return b_;
      case Type::Int: return i_ == 1;
      case Type::Float: return f_ == 1;
      default: return false;
    }
  }

  // Equality by the value rules: null only equals null; Int/Bool/Float as
  // numbers (NaN equals nothing); strings by content; a string never equals
  // a number; objects by identity, enumeration values structurally.
  friend bool operator==(const Dynamic& a, const Dynamic& b);
  friend bool operator!=(const Dynamic& a, const Dynamic& b) { return !(a == b); }

 private:
  struct StringRep {
    int32_t refs;
    std::string text;
  };
  // Out of line for the reason freeWeakBlock is: two values sharing one text
  // that die in one function would otherwise read as a use after free.
  static void freeString(StringRep* rep) noexcept;
  // Strings and objects, the two kinds that count references, come last in
  // `Type`, so one compare passes over every other value.
  static_assert(Type::Object > Type::String && Type::String > Type::Float);
  bool counted() const noexcept { return type_ >= Type::String; }
  void retain() const noexcept {
    if (!counted()) return;
    if (type_ == Type::String)
      ++s_->refs;
    else
      o_->retain();
  }
  void drop() noexcept {
    if (counted()) {
      if (type_ == Type::String) {
        if (--s_->refs == 0) freeString(s_);
      } else {
        o_->release();
      }
    }
    type_ = Type::Null;
  }
  void copyFrom(const Dynamic& o) noexcept {
    static_assert(sizeof(double) >= sizeof(void*));
    type_ = o.type_;
    f_ = o.f_;
    retain();
  }
  int32_t slowInt() const noexcept;
  double slowFloat() const noexcept;

  Type type_;
  union {
    bool b_;
    int32_t i_;
    double f_;
    StringRep* s_;
    Object* o_;
  };
};

}  // namespace runtime
