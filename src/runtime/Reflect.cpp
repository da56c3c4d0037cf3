/*
 * Resolves a name against whatever kind of value it is given, then reads, writes, lists or calls
 * what it finds. The property and field entry points share read and write, and a flag decides
 * whether a class's accessors go before its raw storage. A method read as a value is wrapped in a
 * Function object that remembers what to invoke. call avoids that wrapper where the registry
 * already knows the method, and falls back on a property read for the rest.
 */
#include "runtime/Reflect.h"

#include <set>
#include <utility>

#include "runtime/Anon.h"
#include "runtime/ClassInfo.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/StringMethods.h"

namespace runtime {
namespace {

// A registered method taken as a value: the same method of the same object
// compares equal, and the binding keeps its object alive.
class BoundMethod : public Function {
 public:
  void construct(Object* target, const MethodInfo* method) {
    target_ = Ref<Object>(target);
    method_ = method;
  }
  Dynamic call(Args args) override { return method_->invoke(target_.get(), args); }
  // Two reads of one method give two separate BoundMethod objects, so equality has to compare the
  // target and the method entry, not the address of the wrapper.
  bool sameAs(const Function& other) const override {
    auto* o = dynamic_cast<const BoundMethod*>(&other);
    return o && o->target_ == target_ && o->method_ == method_;
  }
  int32_t argCount() const override { return method_->arity; }

 private:
  Ref<Object> target_;
  // Not owned: the entry must stay at its address for as long as a binding to it exists.
  const MethodInfo* method_ = nullptr;
};

// A static method taken as a value. There is no target to hold, so the registry entry's address
// alone decides equality.
class StaticMethodValue : public Function {
 public:
  void construct(const StaticInfo* info) { info_ = info; }
  Dynamic call(Args args) override { return info_->call(args); }
  bool sameAs(const Function& other) const override {
    auto* o = dynamic_cast<const StaticMethodValue*>(&other);
    return o && o->info_ == info_;
  }
  int32_t argCount() const override { return info_->arity; }

 private:
  const StaticInfo* info_ = nullptr;
};

// A getter goes first; a static with only a call becomes a function value. An unknown name, or an
// entry with neither, reads null.
Dynamic readStatic(const ClassInfo* cls, Symbol name) {
  const StaticInfo* s = cls->staticMember(name);
  if (!s) return Dynamic();
  if (s->get) return s->get();
  if (s->call) return Dynamic(make<StaticMethodValue>(s));
  return Dynamic();
}

// An enumeration's constructor by name: the shared value of one without
// arguments, else a function that builds a value from its arguments.
Dynamic readConstructor(const EnumInfo* enm, Symbol name) {
  const auto& ctors = enm->constructors();
  for (size_t i = 0; i < ctors.size(); ++i) {
    if (!(ctors[i].name == name)) continue;
    if (ctors[i].singleton) return Dynamic(ctors[i].singleton);
    int index = static_cast<int>(i);
    // The function value may outlive the caller's hold on the enumeration, so it carries a
    // reference of its own, and an index in place of a reference into the constructor list.
    Ref<const EnumInfo> owner(enm);
    return Dynamic(makeFunction([owner, index](Args args) { return Dynamic(owner->createByIndex(index, args)); },
                                ctors[i].arity));
  }
  return Dynamic();
}

bool hasConstructor(const EnumInfo* enm, Symbol name) {
  for (const auto& c : enm->constructors())
    if (c.name == name) return true;
  return false;
}

bool writeStatic(const ClassInfo* cls, Symbol name, const Dynamic& value) {
  const StaticInfo* s = cls->staticMember(name);
  if (!s) return false;
  // A static without a setter keeps its value, yet the answer is true: false is kept for names the
  // class does not know.
  if (s->set) s->set(value);
  return true;
}

Dynamic read(const Dynamic& obj, Symbol name, bool property) {
  if (obj.isString()) return StringMethods::member(obj, name);
  Object* o = obj.asObject();
  if (!o) return Dynamic();
  // Instances of registered classes first: they are read most, and the
  // runtime's own objects (anonymous objects, classes, enumerations) have
  // no registered class.
  const ClassInfo* cls = o->getClass();
  if (!cls) {
    if (auto* anon = dynamic_cast<Anon*>(o)) return anon->get(name);
    if (auto* statics = dynamic_cast<const ClassInfo*>(o)) return readStatic(statics, name);
    if (auto* enm = dynamic_cast<const EnumInfo*>(o)) return readConstructor(enm, name);
    return Dynamic();
  }
  // Fields are tried before methods, so a field hides a method of the same name from reads.
  if (const FieldInfo* f = cls->field(name)) {
    if (property && f->getter) return f->getter(o);
    if (f->get) return f->get(o);
    // Plain access to a field that has no raw reader still runs its getter, the one way to its
    // value.
    if (f->getter) return f->getter(o);
    return Dynamic();
  }
  if (const MethodInfo* m = cls->method(name)) return Dynamic(make<BoundMethod>(o, m));
  return Dynamic();
}

bool write(const Dynamic& obj, Symbol name, const Dynamic& value, bool property) {
  Object* o = obj.asObject();
  // No object to write on counts as handled, so the caller gets no false to warn about.
  if (!o) return true;
  const ClassInfo* cls = o->getClass();
  if (!cls) {
    if (auto* anon = dynamic_cast<Anon*>(o)) {
      anon->set(name, value);
      return true;
    }
    if (auto* statics = dynamic_cast<const ClassInfo*>(o)) return writeStatic(statics, name, value);
    return true;
  }
  // Methods are not looked up: writing to a method's name answers false and leaves the method as
  // it was.
  const FieldInfo* f = cls->field(name);
  if (!f) return false;
  // Mirrors read: the setter first for property access, raw storage next, the setter as last
  // resort. A field with neither ignores the value and still answers true.
  if (property && f->setter)
    f->setter(o, value);
  else if (f->set)
    f->set(o, value);
  else if (f->setter)
    f->setter(o, value);
  return true;
}

// Pairs warned about so far; a script writing ever new names stops being
// told past this many.
constexpr size_t kMaxDroppedWrites = 1024;

}  // namespace

Dynamic Reflect::getProperty(const Dynamic& obj, Symbol name) { return read(obj, name, true); }
bool Reflect::setProperty(const Dynamic& obj, Symbol name, const Dynamic& value) {
  return write(obj, name, value, true);
}
Dynamic Reflect::field(const Dynamic& obj, Symbol name) { return read(obj, name, false); }
bool Reflect::setField(const Dynamic& obj, Symbol name, const Dynamic& value) {
  return write(obj, name, value, false);
}

const ClassInfo* Reflect::classOfWrite(const Dynamic& obj) {
  Object* o = obj.asObject();
  if (!o) return nullptr;
  if (const ClassInfo* cls = o->getClass()) return cls;
  return dynamic_cast<const ClassInfo*>(o);
}

bool Reflect::firstDroppedWrite(const ClassInfo* cls, std::string_view name) {
  static std::set<std::pair<const ClassInfo*, std::string>, std::less<>> warned;
  // Tested before the insert, so the set stops growing at 1024 pairs and from then on even a new
  // pair answers false.
  if (warned.size() >= kMaxDroppedWrites) return false;
  return warned.emplace(cls, std::string(name)).second;
}

bool Reflect::hasField(const Dynamic& obj, Symbol name) {
  if (obj.isString()) return StringMethods::has(name);
  Object* o = obj.asObject();
  if (!o) return false;
  if (auto* anon = dynamic_cast<Anon*>(o)) return anon->has(name);
  if (auto* cls = dynamic_cast<const ClassInfo*>(o)) return cls->staticMember(name) != nullptr;
  if (auto* enm = dynamic_cast<const EnumInfo*>(o)) return hasConstructor(enm, name);
  const ClassInfo* cls = o->getClass();
  return cls && (cls->field(name) || cls->method(name));
}

std::vector<std::string> Reflect::fields(const Dynamic& obj) {
  Object* o = obj.asObject();
  if (!o) return {};
  if (auto* anon = dynamic_cast<Anon*>(o)) return anon->fieldNames();
  // Enumerations have no registered class and so list nothing here, although hasField finds their
  // constructors.
  if (auto* cls = dynamic_cast<const ClassInfo*>(o)) return cls->staticFields();
  const ClassInfo* cls = o->getClass();
  return cls ? cls->instanceFields() : std::vector<std::string>{};
}

bool Reflect::deleteField(const Dynamic& obj, Symbol name) {
  auto* anon = obj.asAnon();
  return anon && anon->remove(name);
}

// The object goes unused, since a bound method already carries its target.
Dynamic Reflect::callMethod(const Dynamic&, const Dynamic& fn, Args args) {
  Function* f = fn.asFunction();
  if (!f) throw Error("Cannot call " + fn.toString());
  return f->call(args);
}

Dynamic Reflect::call(const Dynamic& obj, Symbol name, Args args) {
  Object* o = obj.asObject();
  // Invokes a registered method directly, without making a BoundMethod. Methods win over fields
  // here, the reverse of read. Anonymous objects and classes are left to the steps below.
  if (o && !dynamic_cast<Anon*>(o) && !dynamic_cast<const ClassInfo*>(o)) {
    if (const ClassInfo* cls = o->getClass())
      if (const MethodInfo* m = cls->method(name)) return m->invoke(o, args);
  }
  if (auto* cls = obj.asClass())
    if (const StaticInfo* s = cls->staticMember(name); s && s->call) return s->call(args);
  // Covers functions held in fields or statics, those a getter returns, and string members. fn
  // keeps the function alive during the call.
  Dynamic fn = getProperty(obj, name);
  if (!fn.asFunction()) throw Error("Invalid call: " + name.str() + " of " + obj.toString());
  return fn.asFunction()->call(args);
}

bool Reflect::isFunction(const Dynamic& v) { return v.asFunction() != nullptr; }

bool Reflect::isObject(const Dynamic& v) { return v.isString() || (v.isObject() && !v.asFunction() && !v.asEnum()); }

bool Reflect::compareMethods(const Dynamic& a, const Dynamic& b) {
  // The last test makes the answer false when a holds no function, whatever Function::same says of
  // two nulls.
  return Function::same(a.asFunction(), b.asFunction()) && a.asFunction();
}

int Reflect::compare(const Dynamic& a, const Dynamic& b) {
  if (a.isString() && b.isString()) {
    int c = a.stringRef().compare(b.stringRef());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  // A pair that is not two strings is compared as doubles. NaN is neither below nor above, so it
  // yields 0; a 0 does not prove equality.
  double x = a.asFloat(), y = b.asFloat();
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace runtime
