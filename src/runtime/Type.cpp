#include "runtime/Type.h"

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"

namespace runtime {

RUNTIME_REGISTER() {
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
                   return other ? Dynamic(self->concat(*other)) : Dynamic(self->copy());
                 })
      .rawMethod("toString", 0, [](Array* self, Args) -> Dynamic { return Dynamic(self->toString()); });
  ClassBuilder<ArrayIterator>("ArrayIterator")
      .method("hasNext", &ArrayIterator::hasNext)
      .method("next", &ArrayIterator::next);
}

const ClassInfo* Type::resolveClass(const std::string& name) { return Registry::findClass(name); }
const EnumInfo* Type::resolveEnum(const std::string& name) { return Registry::findEnum(name); }

const ClassInfo* Type::getClass(const Dynamic& v) {
  Object* o = v.asObject();
  if (!o || dynamic_cast<Anon*>(o) || dynamic_cast<const ClassInfo*>(o) || dynamic_cast<EnumValue*>(o)) return nullptr;
  if (v.isString()) return Registry::findClass("String");
  return o->getClass();
}

std::string Type::getClassName(const ClassInfo* cls) { return cls ? cls->name() : std::string(); }
const ClassInfo* Type::getSuperClass(const ClassInfo* cls) { return cls ? cls->superClass() : nullptr; }
std::vector<std::string> Type::getInstanceFields(const ClassInfo* cls) {
  return cls ? cls->instanceFields() : std::vector<std::string>{};
}
std::vector<std::string> Type::getClassFields(const ClassInfo* cls) {
  return cls ? cls->staticFields() : std::vector<std::string>{};
}

Dynamic Type::createInstance(const ClassInfo* cls, Args args) {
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
  return x && y && x->equals(*y);
}

std::vector<std::string> Type::getEnumConstructs(const EnumInfo* e) {
  std::vector<std::string> names;
  if (e)
    for (const auto& c : e->constructors()) names.push_back(c.name.str());
  return names;
}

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
  if (dynamic_cast<Function*>(o)) return ValueType::TFunction;
  if (auto* e = dynamic_cast<EnumValue*>(o)) {
    if (enm) *enm = e->enumInfo();
    return ValueType::TEnum;
  }
  if (dynamic_cast<Anon*>(o) || dynamic_cast<const ClassInfo*>(o) || dynamic_cast<EnumInfo*>(o))
    return ValueType::TObject;
  if (const ClassInfo* c = o->getClass()) {
    if (cls) *cls = c;
    return ValueType::TClass;
  }
  return ValueType::TUnknown;
}

bool Type::isOfType(const Dynamic& v, const ClassInfo* cls) {
  if (!cls || v.isNull()) return false;
  const std::string& n = cls->name();
  if (n == "Dynamic") return true;
  if (n == "Int") return v.isInt();
  if (n == "Float") return v.isNumber();
  if (n == "Bool") return v.isBool();
  if (n == "String") return v.isString();
  const ClassInfo* own = getClass(v);
  return own && own->isA(cls);
}

}  // namespace runtime
