/*
 * Answers questions about the class or enumeration of a value, and creates instances and
 * enumeration values from them. The first registration defines the basic value types by name and
 * binds Array and its iterator; the second exposes the "Type" functions. Scripts enter through
 * those raw entries, which read loose arguments, hold back hidden classes and then mostly call the
 * same Type methods that C++ code uses. getClass is the base for both typeOf and isOfType, so a
 * change to its special cases shows in all three.
 */
#include "runtime/Type.h"

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/ListView.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/ScriptView.h"
#include "runtime/StaticsBuilder.h"

namespace runtime {

RUNTIME_REGISTER() {
  // Values of these kinds are told apart by their Dynamic type, but they need a ClassInfo so that
  // a script can name them as a type; isOfType recognises them by these names.
  for (const char* name : {"Int", "Float", "Bool", "String", "Dynamic"}) Registry::defineClass(name);
  ClassBuilder<Array>("Array")
      .constructor<>()
      .getter("length", &Array::get_length)
      .method("push", &Array::push)
      .method("pop", &Array::pop)
      .method("shift", &Array::shift)
      .method("unshift", &Array::unshift)
      .method("insert", &Array::insert)
      .method("remove", &Array::remove)
      .method("indexOf", &Array::indexOf, {Dynamic(0)})
      .method("lastIndexOf", &Array::lastIndexOf)
      .method("contains", &Array::contains)
      .method("splice", &Array::splice)
      .method("slice", static_cast<Ref<Array> (Array::*)(int32_t, int32_t) const>(&Array::slice),
              {Dynamic(INT32_MAX)})
      .method("copy", &Array::copy)
      .method("join", &Array::join)
      .method("reverse", &Array::reverse)
      .method("resize", &Array::resize)
      .method("iterator", &Array::iterator)
      .rawMethod("concat", 1,
                 [](Array* self, Args args) -> Dynamic {
                   Array* other = args.empty() ? nullptr : args[0].asArray();
                   // Without an array to add, the result is still a new array, so the caller never
                   // gets `self` back.
                   return other ? Dynamic(self->concat(*other)) : Dynamic(self->copy());
                 })
      .rawMethod("toString", 0, [](Array* self, Args) -> Dynamic { return Dynamic(self->toString()); })
      .rawMethod("sort", 1,
                 [](Array* self, Args args) -> Dynamic {
                   Dynamic cmp = args.empty() ? Dynamic() : args[0];
                   self->sort([&](const Dynamic& a, const Dynamic& b) {
                     Dynamic pair[] = {a, b};
                     // The comparator is an ordinary script function, called with no `this`; its
                     // result is read as an Int for the sort to use.
                     return Reflect::callMethod(Dynamic(), cmp, pair).asInt();
                   });
                   return Dynamic();
                 })
      .rawMethod("map", 1,
                 [](Array* self, Args args) -> Dynamic {
                   Dynamic f = args.empty() ? Dynamic() : args[0];
                   auto out = makeArray();
                   // Items the function adds are not visited.
                   for (int32_t i = 0, n = self->get_length(); i < n; ++i) {
                     // The local copy keeps the item alive and gives Args an address to point to,
                     // even if the function changes the array.
                     Dynamic item = self->get(i);
                     out->push(Reflect::callMethod(Dynamic(), f, Args(&item, 1)));
                   }
                   return Dynamic(out);
                 })
      .rawMethod("filter", 1, [](Array* self, Args args) -> Dynamic {
        Dynamic f = args.empty() ? Dynamic() : args[0];
        auto out = makeArray();
        // The length is read once, so items the function appends are not tested.
        for (int32_t i = 0, n = self->get_length(); i < n; ++i) {
          Dynamic item = self->get(i);
          if (Reflect::callMethod(Dynamic(), f, Args(&item, 1)).isTrue()) out->push(item);
        }
        return Dynamic(out);
      });
  ClassBuilder<ArrayIterator>("ArrayIterator")
      .method("hasNext", &ArrayIterator::hasNext)
      .method("next", &ArrayIterator::next);
}

const ClassInfo* Type::resolveClass(const std::string& name) { return Registry::findClass(name); }
const EnumInfo* Type::resolveEnum(const std::string& name) { return Registry::findEnum(name); }

const ClassInfo* Type::getClass(const Dynamic& v) {
  // A text is no Object, so its class has to be looked up by name before the object tests.
  if (v.isString()) return Registry::findClass("String");
  Object* o = v.asObject();
  // Numbers, booleans and null are no objects and have no class here. Anonymous structures,
  // classes themselves and enumeration values are objects, but are reported as having none either.
  if (!o || dynamic_cast<Anon*>(o) || dynamic_cast<const ClassInfo*>(o) || dynamic_cast<EnumValue*>(o)) return nullptr;
  // A view of an object's list is an Array to scripts.
  if (dynamic_cast<ListView*>(o)) return Array::staticClassSlot();
  return o->getClass();
}

// A null class gives an empty result in this and the next three methods, so chains such as the
// name of a superclass need no test in between.
std::string Type::getClassName(const ClassInfo* cls) { return cls ? cls->name() : std::string(); }
const ClassInfo* Type::getSuperClass(const ClassInfo* cls) { return cls ? cls->superClass() : nullptr; }
std::vector<std::string> Type::getInstanceFields(const ClassInfo* cls) {
  return cls ? cls->instanceFields() : std::vector<std::string>{};
}
std::vector<std::string> Type::getClassFields(const ClassInfo* cls) {
  return cls ? cls->staticFields() : std::vector<std::string>{};
}

Dynamic Type::createInstance(const ClassInfo* cls, Args args) {
  // Creation has no sensible empty result, so a null class is an error here, unlike in the queries
  // above.
  if (!cls) throw Error("Cannot create an instance of null");
  return Dynamic(cls->create(args));
}

Dynamic Type::createEmptyInstance(const ClassInfo* cls) {
  if (!cls) throw Error("Cannot create an instance of null");
  return Dynamic(cls->createEmpty());
}

const EnumInfo* Type::getEnum(const Dynamic& v) {
  EnumValue* e = v.asEnum();
  return e ? e->enumInfo() : nullptr;
}

Dynamic Type::createEnum(const EnumInfo* e, const std::string& ctor, Args args) {
  if (!e) throw Error("Cannot create a value of a null enumeration");
  return Dynamic(e->create(ctor, args));
}

Dynamic Type::createEnumIndex(const EnumInfo* e, int index, Args args) {
  if (!e) throw Error("Cannot create a value of a null enumeration");
  return Dynamic(e->createByIndex(index, args));
}

std::string Type::enumConstructor(const Dynamic& v) {
  EnumValue* e = v.asEnum();
  // An empty name stands for "no enumeration value" in C++; the script entry further down returns
  // null instead.
  return e ? e->name() : std::string();
}

int Type::enumIndex(const Dynamic& v) {
  EnumValue* e = v.asEnum();
  return e ? e->index() : -1;
}

std::vector<Dynamic> Type::enumParameters(const Dynamic& v) {
  EnumValue* e = v.asEnum();
  return e ? e->params() : std::vector<Dynamic>{};
}

bool Type::enumEq(const Dynamic& a, const Dynamic& b) {
  EnumValue* x = a.asEnum();
  EnumValue* y = b.asEnum();
  // Both sides must be enumeration values, so two nulls do not count as equal.
  return x && y && x->equals(*y);
}

std::vector<std::string> Type::getEnumConstructs(const EnumInfo* e) {
  std::vector<std::string> names;
  if (e)
    for (const auto& c : e->constructors()) names.push_back(c.name.str());
  return names;
}

// Sorts a value into one of the ValueType kinds. `cls` is written only for TClass and `enm` only
// for TEnum, and either may be null when the caller does not need it; a caller that reads them
// must set them to null beforehand. The simple kinds are decided by the Dynamic type alone, and
// objects then go through the casts in order.
Type::ValueType Type::typeOf(const Dynamic& v, const ClassInfo** cls, const EnumInfo** enm) {
  switch (v.type()) {
    case Dynamic::Type::Null: return ValueType::TNull;
    case Dynamic::Type::Bool: return ValueType::TBool;
    case Dynamic::Type::Int: return ValueType::TInt;
    case Dynamic::Type::Float: return ValueType::TFloat;
    case Dynamic::Type::String:
      if (cls) *cls = Registry::findClass("String");
      return ValueType::TClass;
    case Dynamic::Type::Object: break;
  }
  Object* o = v.asObject();
  // Functions are tested before getClass is asked, since a function object that has a class would
  // otherwise come out as TClass.
  if (dynamic_cast<Function*>(o)) return ValueType::TFunction;
  // This has to come before the class test, because getClass gives null for enumeration values and
  // they would end as TUnknown.
  if (auto* e = dynamic_cast<EnumValue*>(o)) {
    if (enm) *enm = e->enumInfo();
    return ValueType::TEnum;
  }
  if (dynamic_cast<Anon*>(o) || dynamic_cast<const ClassInfo*>(o) || dynamic_cast<EnumInfo*>(o))
    return ValueType::TObject;
  // Goes through getClass rather than the object's own class, so a list view counts as an Array
  // here too.
  if (const ClassInfo* c = getClass(v)) {
    if (cls) *cls = c;
    return ValueType::TClass;
  }
  return ValueType::TUnknown;
}

// Describes ValueType to scripts as an enumeration, built once on the first call. The constructors
// are added in the order of their indexes, and typeOfValue casts a ValueType straight to such an
// index: TNull is 0, TClass 6, TEnum 7 and TUnknown 8. A new kind must therefore take the same
// place in both.
const EnumInfo* Type::valueTypeEnum() {
  static const EnumInfo* info = [] {
    EnumInfo* e = Registry::defineEnum("ValueType");
    // Constructors are added only to an empty enumeration, so one that was already filled does not
    // get them twice.
    if (e->constructors().empty()) {
      for (const char* name : {"TNull", "TInt", "TFloat", "TBool", "TObject", "TFunction"})
        e->addConstructor(Symbol(name), 0);
      // TClass and TEnum carry one parameter, the class or enumeration found; the other kinds
      // carry none.
      e->addConstructor(Symbol("TClass"), 1);
      e->addConstructor(Symbol("TEnum"), 1);
      e->addConstructor(Symbol("TUnknown"), 0);
    }
    return e;
  }();
  return info;
}

// The script form of typeOf: the kind becomes a value of the ValueType enumeration. The Int 5
// gives TInt, and the text "hi" gives TClass holding the String class.
Dynamic Type::typeOfValue(const Dynamic& v) {
  const ClassInfo* cls = nullptr;
  const EnumInfo* enm = nullptr;
  ValueType t = typeOf(v, &cls, &enm);
  auto index = static_cast<int>(t);
  if (t == ValueType::TClass) {
    Dynamic arg(cls);
    return Dynamic(valueTypeEnum()->createByIndex(index, Args(&arg, 1)));
  }
  if (t == ValueType::TEnum) {
    Dynamic arg(enm);
    return Dynamic(valueTypeEnum()->createByIndex(index, Args(&arg, 1)));
  }
  return Dynamic(valueTypeEnum()->createByIndex(index));
}

bool Type::isOfType(const Dynamic& v, const ClassInfo* cls) {
  // Null belongs to no type, not even to Dynamic, because this test comes before the names.
  if (!cls || v.isNull()) return false;
  const std::string& n = cls->name();
  if (n == "Dynamic") return true;
  if (n == "Int") return v.isInt();
  // isNumber rather than a test for Float alone, so an Int is accepted where a Float is asked for.
  if (n == "Float") return v.isNumber();
  if (n == "Bool") return v.isBool();
  if (n == "String") return v.isString();
  const ClassInfo* own = getClass(v);
  // Values without a class, such as anonymous structures, match no class beyond the names above.
  return own && own->isA(cls);
}

namespace {

// What scripts receive of a class or enumeration: nothing of a hidden one.
Dynamic shown(const ClassInfo* cls) { return ScriptView::visible(cls) ? Dynamic(cls) : Dynamic(); }
Dynamic shown(const EnumInfo* enm) { return ScriptView::visible(enm) ? Dynamic(enm) : Dynamic(); }

const ClassInfo* classArg(const Dynamic& v) {
  const ClassInfo* cls = v.asClass();
  // Throws instead of returning null, so a script learns that the class exists but is closed to
  // it. A value that is no class passes through as null and is left to the caller, where
  // createInstance raises its own error.
  if (cls && !ScriptView::visible(cls)) throw Error("Class " + cls->name() + " cannot be used from scripts");
  return cls;
}

const EnumInfo* enumArg(const Dynamic& v) { return v.as<EnumInfo>(); }

// Reads an argument that may be missing. Args is a view, so the reference points to the caller's
// value and stays valid after this copy of the view is gone.
const Dynamic& arg(Args a, size_t i) {
  static const Dynamic none;
  return i < a.size() ? a[i] : none;
}

// The result looks into the array's own items, so the array must outlive the call and keep its
// size until the arguments have been read. Anything but an array counts as no arguments.
Args arrayArgs(const Dynamic& v) {
  Array* a = v.asArray();
  return a ? Args(a->items) : Args();
}

Dynamic names(const std::vector<std::string>& list) { return toDynamic(list); }

}  // namespace

RUNTIME_REGISTER() {
  // Called here so that "ValueType" is defined at registration and can be found by name before the
  // first typeof.
  Type::valueTypeEnum();
  // Raw entries receive the arguments unconverted, and a missing one is read as null through arg.
  // Results that are classes or enumerations pass through shown, which turns a hidden one into
  // null, and names are resolved through ScriptView instead of the Registry.
  StaticsBuilder("Type")
      .rawStaticMethod("typeof", 1, [](Args a) { return Type::typeOfValue(arg(a, 0)); })
      .rawStaticMethod("getClass", 1, [](Args a) { return shown(Type::getClass(arg(a, 0))); })
      .rawStaticMethod("getEnum", 1, [](Args a) { return shown(Type::getEnum(arg(a, 0))); })
      .rawStaticMethod("getSuperClass", 1,
                       [](Args a) { return shown(Type::getSuperClass(arg(a, 0).asClass())); })
      .rawStaticMethod("getClassName", 1,
                       [](Args a) {
                         const ClassInfo* cls = arg(a, 0).asClass();
                         // Answers null for a value that is no class, where Type::getClassName
                         // would give an empty text.
                         return cls ? Dynamic(cls->name()) : Dynamic();
                       })
      .rawStaticMethod("getEnumName", 1,
                       [](Args a) {
                         const EnumInfo* e = enumArg(arg(a, 0));
                         return e ? Dynamic(e->name()) : Dynamic();
                       })
      .rawStaticMethod("resolveClass", 1,
                       [](Args a) { return shown(ScriptView::findClass(arg(a, 0).toString())); })
      .rawStaticMethod("resolveEnum", 1,
                       [](Args a) { return shown(ScriptView::findEnum(arg(a, 0).toString())); })
      .rawStaticMethod("createInstance", 2,
                       [](Args a) { return Type::createInstance(classArg(arg(a, 0)), arrayArgs(arg(a, 1))); })
      .rawStaticMethod("createEmptyInstance", 1,
                       [](Args a) { return Type::createEmptyInstance(classArg(arg(a, 0))); })
      .rawStaticMethod("createEnum", 3,
                       [](Args a) {
                         return Type::createEnum(enumArg(arg(a, 0)), arg(a, 1).toString(),
                                                 arrayArgs(arg(a, 2)));
                       })
      .rawStaticMethod("createEnumIndex", 3,
                       [](Args a) {
                         return Type::createEnumIndex(enumArg(arg(a, 0)), arg(a, 1).asInt(),
                                                      arrayArgs(arg(a, 2)));
                       })
      .rawStaticMethod("getInstanceFields", 1,
                       [](Args a) { return names(Type::getInstanceFields(arg(a, 0).asClass())); })
      .rawStaticMethod("getClassFields", 1,
                       [](Args a) { return names(Type::getClassFields(arg(a, 0).asClass())); })
      .rawStaticMethod("getEnumConstructs", 1,
                       [](Args a) { return names(Type::getEnumConstructs(enumArg(arg(a, 0)))); })
      .rawStaticMethod("allEnums", 1,
                       [](Args a) {
                         auto out = makeArray();
                         // Only constructors with a ready-made single value are listed; the others
                         // are left out, and a value that is no enumeration gives an empty array.
                         if (const EnumInfo* e = enumArg(arg(a, 0)))
                           for (const auto& c : e->constructors())
                             if (c.singleton) out->push(Dynamic(c.singleton));
                         return Dynamic(out);
                       })
      .rawStaticMethod("enumEq", 2, [](Args a) { return Dynamic(Type::enumEq(arg(a, 0), arg(a, 1))); })
      .rawStaticMethod("enumConstructor", 1,
                       [](Args a) {
                         EnumValue* e = arg(a, 0).asEnum();
                         return e ? Dynamic(e->name()) : Dynamic();
                       })
      .rawStaticMethod("enumIndex", 1,
                       [](Args a) {
                         EnumValue* e = arg(a, 0).asEnum();
                         // Null tells a script that the value is no enumeration value, where the
                         // C++ method returns -1.
                         return e ? Dynamic(e->index()) : Dynamic();
                       })
      .rawStaticMethod("enumParameters", 1, [](Args a) {
        EnumValue* e = arg(a, 0).asEnum();
        return e ? toDynamic(e->params()) : Dynamic();
      });
}

}  // namespace runtime
