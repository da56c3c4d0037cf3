#pragma once
// One-line registration of classes, members and enumerations:
//
//   RUNTIME_REGISTER() {
//     runtime::ClassBuilder<FlxObject>("flixel.FlxObject", "flixel.FlxBasic")
//         .constructor<double, double, double, double>({0.0, 0.0, 0.0, 0.0})
//         .field("x", &FlxObject::x)
//         .property("width", &FlxObject::get_width, &FlxObject::set_width)
//         .method("screenCenter", &FlxObject::screenCenter, {Dynamic()});
//   }
//
// Defaults line up with the trailing parameters; a null or missing argument
// takes its default. Include this header only in registration code.

#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Convert.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"
#include "runtime/VectorView.h"

namespace runtime {

using Defaults = std::vector<Dynamic>;

namespace bind {

template <class V>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

// A list of plain pointers only refers to objects that others own: scripts
// read it but do not write it, since nothing would keep what they put there
// alive.
template <class V>
struct IsPointerList : std::false_type {};
template <class E>
struct IsPointerList<std::vector<E*>> : std::true_type {};

// A field of an object type: a counted or plain pointer to a runtime object.
template <class V>
struct IsObjectValue : std::false_type {};
template <class E>
struct IsObjectValue<Ref<E>> : std::is_base_of<Object, E> {};
template <class E>
struct IsObjectValue<E*> : std::is_base_of<Object, E> {};

// Raises the script error for a value an object field cannot hold.
[[noreturn]] void refuseObjectWrite(const std::string& field, const Dynamic& value);

// The value a field of type V takes. An object field takes an object of its
// class or null; anything else (a text, a number, another class's object)
// would convert to null and leave the field empty, so it is refused.
template <class V>
typename FromDynamic<V>::type fieldValue(const std::string& field, const Dynamic& v) {
  if constexpr (IsObjectValue<V>::value) {
    auto value = fromDynamic<V>(v);
    if (!value && !v.isNull()) refuseObjectWrite(field, v);
    return value;
  } else {
    return fromDynamic<V>(v);
  }
}

// The decayed type of a one-argument setter's parameter (void for others).
template <class M>
struct SetterArg {
  using type = void;
};
template <class C, class R, class A>
struct SetterArg<R (C::*)(A)> {
  using type = std::decay_t<A>;
};
template <class C, class R, class A>
struct SetterArg<R (C::*)(A) const> {
  using type = std::decay_t<A>;
};
template <class R, class A>
struct SetterArg<R (*)(A)> {
  using type = std::decay_t<A>;
};

// Refuses what a setter taking an object would receive as null.
template <class S>
void checkSetterValue(const std::string& field, const Dynamic& v) {
  using Arg = typename SetterArg<S>::type;
  if constexpr (IsObjectValue<Arg>::value) {
    if (!v.isNull() && !fromDynamic<Arg>(v)) refuseObjectWrite(field, v);
  }
}

inline const Dynamic& argAt(Args args, const Defaults& defaults, size_t i, size_t count) {
  static const Dynamic none;
  if (i < args.size() && !args[i].isNull()) return args[i];
  size_t firstDefault = count - defaults.size();
  if (i >= firstDefault && i - firstDefault < defaults.size()) return defaults[i - firstDefault];
  return none;
}

template <class M>
struct Member;

template <class C, class R, class... A>
struct Member<R (C::*)(A...)> {
  using Class = C;
  using Result = R;
  static constexpr size_t arity = sizeof...(A);
  template <size_t... I>
  static Dynamic call(R (C::*m)(A...), C* self, Args args, const Defaults& d, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      (self->*m)(fromDynamic<A>(argAt(args, d, I, arity))...);
      return Dynamic();
    } else {
      return toDynamic((self->*m)(fromDynamic<A>(argAt(args, d, I, arity))...));
    }
  }
  static Dynamic invoke(R (C::*m)(A...), C* self, Args args, const Defaults& d) {
    return call(m, self, args, d, std::index_sequence_for<A...>());
  }
};

template <class C, class R, class... A>
struct Member<R (C::*)(A...) const> {
  using Class = C;
  using Result = R;
  static constexpr size_t arity = sizeof...(A);
  template <size_t... I>
  static Dynamic call(R (C::*m)(A...) const, C* self, Args args, const Defaults& d, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      (self->*m)(fromDynamic<A>(argAt(args, d, I, arity))...);
      return Dynamic();
    } else {
      return toDynamic((self->*m)(fromDynamic<A>(argAt(args, d, I, arity))...));
    }
  }
  static Dynamic invoke(R (C::*m)(A...) const, C* self, Args args, const Defaults& d) {
    return call(m, self, args, d, std::index_sequence_for<A...>());
  }
};

template <class F>
struct Free;

template <class R, class... A>
struct Free<R (*)(A...)> {
  static constexpr size_t arity = sizeof...(A);
  template <size_t... I>
  static Dynamic call(R (*f)(A...), Args args, const Defaults& d, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
      f(fromDynamic<A>(argAt(args, d, I, arity))...);
      return Dynamic();
    } else {
      return toDynamic(f(fromDynamic<A>(argAt(args, d, I, arity))...));
    }
  }
  static Dynamic invoke(R (*f)(A...), Args args, const Defaults& d) {
    return call(f, args, d, std::index_sequence_for<A...>());
  }
};

}  // namespace bind

// A C++ member function bound to its object as a callable value. Keeps the
// object alive; two bindings of one method to one object are the same
// listener.
template <class T, class M>
class MemberFunction : public Function {
 public:
  MemberFunction() = default;
  void construct(T* target, M method) {
    target_ = Ref<T>(target);
    method_ = method;
  }
  Dynamic call(Args args) override {
    using Info = bind::Member<M>;
    return Info::invoke(method_, static_cast<typename Info::Class*>(target_.get()), args, {});
  }
  bool sameAs(const Function& other) const override {
    auto* o = dynamic_cast<const MemberFunction*>(&other);
    return o && o->target_ == target_ && o->method_ == method_;
  }
  int32_t argCount() const override { return static_cast<int32_t>(bind::Member<M>::arity); }
  T* target() const { return target_.get(); }

 private:
  Ref<T> target_;
  M method_{};
};

template <class T, class M>
Ref<Function> bindMethod(T* target, M method) {
  return make<MemberFunction<T, M>>(target, method);
}

// A free or static function as a callable value; equal to any other binding
// of the same function.
template <class F>
class StaticFunction : public Function {
 public:
  void construct(F fn) { fn_ = fn; }
  Dynamic call(Args args) override { return bind::Free<F>::invoke(fn_, args, {}); }
  bool sameAs(const Function& other) const override {
    auto* o = dynamic_cast<const StaticFunction*>(&other);
    return o && o->fn_ == fn_;
  }
  int32_t argCount() const override { return static_cast<int32_t>(bind::Free<F>::arity); }

 private:
  F fn_{};
};

template <class R, class... A>
Ref<Function> bindStatic(R (*fn)(A...)) {
  return make<StaticFunction<R (*)(A...)>>(fn);
}

// The static members both builders register: functions, fields, metadata
// and properties, on the class `Self::info()` names.
template <class Self>
class StaticMembers {
 public:
  template <class F>
  Self& staticMethod(const char* name, F* fn, Defaults defaults = {}) {
    StaticInfo& s = target()->ownStatic(Symbol(name));
    s.arity = static_cast<int>(bind::Free<F*>::arity);
    s.call = [fn, defaults](Args args) { return bind::Free<F*>::invoke(fn, args, defaults); };
    return self();
  }

  Self& rawStaticMethod(const char* name, int arity, std::function<Dynamic(Args)> fn) {
    StaticInfo& s = target()->ownStatic(Symbol(name));
    s.arity = arity;
    s.call = std::move(fn);
    return self();
  }

  template <class V>
  Self& staticField(const char* name, V* var) {
    StaticInfo& s = target()->ownStatic(Symbol(name));
    s.get = [var]() { return toDynamic(*var); };
    if constexpr (!std::is_const_v<V>) {
      s.set = [var, field = std::string(name)](const Dynamic& v) { *var = bind::fieldValue<V>(field, v); };
    }
    return self();
  }

  // A run-time metadata entry on an already registered static; `args`
  // null for an entry without arguments.
  Self& staticMeta(const char* name, const char* entry, Dynamic args = {}) {
    target()->ownStatic(Symbol(name)).meta.emplace_back(Symbol(entry), std::move(args));
    return self();
  }

  // A static read (and optionally written) through functions.
  template <class G, class S = std::nullptr_t>
  Self& staticProperty(const char* name, G* get, S set = nullptr) {
    StaticInfo& s = target()->ownStatic(Symbol(name));
    s.get = [get]() { return toDynamic(get()); };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      s.set = [set, field = std::string(name)](const Dynamic& v) {
        bind::checkSetterValue<S>(field, v);
        bind::Free<S>::invoke(set, Args(&v, 1), {});
      };
    }
    return self();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  ClassInfo* target() const { return static_cast<const Self&>(*this).info(); }
};

template <class T>
class ClassBuilder : public StaticMembers<ClassBuilder<T>> {
 public:
  explicit ClassBuilder(std::string name, std::string superName = {})
      : info_(Registry::defineClass(std::move(name), std::move(superName))) {
    static_assert(std::is_same_v<typename T::RuntimeSelf, T>, "the class needs RUNTIME_OBJECT(Name)");
    T::staticClassSlot() = info_;
  }

  ClassInfo* info() const { return info_; }

  // Type tests see instances of this class as instances of the interface.
  ClassBuilder& implements(std::string interfaceName) {
    info_->addInterface(std::move(interfaceName));
    return *this;
  }

  template <class... A>
  ClassBuilder& constructor(Defaults defaults = {}) {
    info_->setConstructor([defaults](Args args) -> Ref<Object> {
      return build<A...>(args, defaults, std::index_sequence_for<A...>());
    });
    info_->setEmptyFactory([]() -> Ref<Object> { return Ref<Object>(new T()); });
    return *this;
  }

  template <class V, class C>
  ClassBuilder& field(const char* name, V C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo& f = info_->ownField(Symbol(name));
    // A list reads as a view of the object's own list, so what a script
    // does to it stays done.
    if constexpr (bind::IsVector<V>::value) {
      f.get = [member](Object* o) { return listView(static_cast<T*>(o), member); };
    } else {
      f.get = [member](Object* o) { return toDynamic(static_cast<T*>(o)->*member); };
    }
    if constexpr (!std::is_const_v<V> && !bind::IsPointerList<V>::value) {
      f.set = [member, field = std::string(name)](Object* o, const Dynamic& v) {
        static_cast<T*>(o)->*member = bind::fieldValue<V>(field, v);
      };
    }
    return *this;
  }

  // A field read through `get_<name>` and written through `set_<name>`.
  template <class G, class S>
  ClassBuilder& property(const char* name, G getter, S setter) {
    FieldInfo& f = info_->ownField(Symbol(name));
    f.getter = accessorGet(getter);
    f.setter = accessorSet(name, setter);
    return *this;
  }

  template <class G>
  ClassBuilder& getter(const char* name, G getter) {
    info_->ownField(Symbol(name)).getter = accessorGet(getter);
    return *this;
  }

  template <class S>
  ClassBuilder& setter(const char* name, S setter) {
    info_->ownField(Symbol(name)).setter = accessorSet(name, setter);
    return *this;
  }

  template <class M>
  ClassBuilder& method(const char* name, M m, Defaults defaults = {}) {
    using Info = bind::Member<M>;
    static_assert(std::is_base_of_v<typename Info::Class, T>);
    MethodInfo& mi = info_->ownMethod(Symbol(name));
    mi.arity = static_cast<int>(Info::arity);
    mi.invoke = [m, defaults](Object* o, Args args) {
      return Info::invoke(m, static_cast<typename Info::Class*>(static_cast<T*>(o)), args, defaults);
    };
    return *this;
  }

  // A method written directly against the argument list.
  ClassBuilder& rawMethod(const char* name, int arity, std::function<Dynamic(T*, Args)> fn) {
    MethodInfo& mi = info_->ownMethod(Symbol(name));
    mi.arity = arity;
    mi.invoke = [fn = std::move(fn)](Object* o, Args args) { return fn(static_cast<T*>(o), args); };
    return *this;
  }

 private:
  template <class... A, size_t... I>
  static Ref<Object> build([[maybe_unused]] Args args, [[maybe_unused]] const Defaults& d, std::index_sequence<I...>) {
    Ref<T> obj(new T());
    obj->construct(fromDynamic<A>(bind::argAt(args, d, I, sizeof...(A)))...);
    return obj;
  }

  template <class G>
  static std::function<Dynamic(Object*)> accessorGet(G getter) {
    using Info = bind::Member<G>;
    return [getter](Object* o) {
      return Info::invoke(getter, static_cast<typename Info::Class*>(static_cast<T*>(o)), Args(), {});
    };
  }

  template <class S>
  static std::function<void(Object*, const Dynamic&)> accessorSet(const char* name, S setter) {
    using Info = bind::Member<S>;
    return [setter, field = std::string(name)](Object* o, const Dynamic& v) {
      bind::checkSetterValue<S>(field, v);
      Info::invoke(setter, static_cast<typename Info::Class*>(static_cast<T*>(o)), Args(&v, 1), {});
    };
  }

  ClassInfo* info_;
};

// Registers a C++ enum as an enumeration of constructors without arguments,
// named in the order of its values 0, 1, 2, ...
template <class E>
EnumInfo* defineEnum(std::string name, std::initializer_list<const char*> constructors, std::string textPrefix = {}) {
  EnumInfo* info = Registry::defineEnum(std::move(name), std::move(textPrefix));
  if (info->constructors().empty())
    for (const char* c : constructors) info->addConstructor(Symbol(c), 0);
  EnumBinding<E>::info = info;
  return info;
}

}  // namespace runtime
