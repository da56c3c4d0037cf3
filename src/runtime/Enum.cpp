/*
 * Builds enumeration values from a constructor's name or index, and compares and prints them. A
 * constructor without arguments gets one shared value when it is added, which creation hands out
 * again; the others get a new value on each call. A value finds its name by its index in the
 * owner's constructor list, so that order must not change once values exist.
 */
#include "runtime/Enum.h"

#include "runtime/Error.h"
#include "runtime/ReleaseQueue.h"
#include "runtime/TextGuard.h"

namespace runtime {

const std::string& EnumValue::name() const { return owner_->constructors()[static_cast<size_t>(index_)].name.str(); }

EnumValue::~EnumValue() {
  releaseContents([this](auto let) {
    for (Dynamic& v : args_) let(v);
  });
}

bool EnumValue::equals(const EnumValue& other) const {
  if (owner_ != other.owner_ || index_ != other.index_ || args_.size() != other.args_.size()) return false;
  // Arguments compare by Dynamic's rules, so enumeration values nested in them are compared by
  // structure too.
  for (size_t i = 0; i < args_.size(); ++i)
    if (args_[i] != other.args_[i]) return false;
  return true;
}

std::string EnumValue::toString() const {
  std::string out = owner_->textPrefix() + name();
  if (args_.empty()) return out;
  TextGuard guard(this);
  // Without entry the arguments are not visited, which ends the recursion through their toString
  // here.
  if (!guard.entered()) return out + "(...)";
  out += "(";
  for (size_t i = 0; i < args_.size(); ++i) {
    if (i) out += ",";
    out += args_[i].toString();
  }
  out += ")";
  TextGuard::wrote(out.size());
  return out;
}

void EnumInfo::addConstructor(Symbol name, int arity) {
  Constructor c{name, arity, nullptr};
  // The size before the push is the index this constructor is about to take.
  if (arity == 0) c.singleton = Ref<EnumValue>(new EnumValue(this, static_cast<int>(ctors_.size()), {}));
  ctors_.push_back(std::move(c));
}

int EnumInfo::indexOf(std::string_view ctorName) const {
  for (size_t i = 0; i < ctors_.size(); ++i)
    if (ctors_[i].name.str() == ctorName) return static_cast<int>(i);
  return -1;
}

Ref<EnumValue> EnumInfo::create(std::string_view ctorName, Args args) const {
  int index = indexOf(ctorName);
  if (index < 0) throw Error("Invalid enum constructor for " + name_ + ": " + std::string(ctorName));
  return createByIndex(index, args);
}

Ref<EnumValue> EnumInfo::createByIndex(int index, Args args) const {
  if (index < 0 || index >= static_cast<int>(ctors_.size()))
    throw Error("Invalid enum index for " + name_ + ": " + std::to_string(index));
  const Constructor& c = ctors_[static_cast<size_t>(index)];
  if (static_cast<int>(args.size()) != c.arity)
    throw Error("Invalid enum arg count for " + name_ + "." + c.name.str() + ": expected " + std::to_string(c.arity) +
                ", got " + std::to_string(args.size()));
  // The count check has passed, so args is empty here and sharing loses nothing.
  if (c.singleton) return c.singleton;
  return Ref<EnumValue>(new EnumValue(this, index, std::vector<Dynamic>(args.begin(), args.end())));
}

// Null also for a constructor with arguments, which has no singleton; the list keeps ownership of
// the value returned.
EnumValue* EnumInfo::value(int index) const {
  if (index < 0 || index >= static_cast<int>(ctors_.size())) return nullptr;
  return ctors_[static_cast<size_t>(index)].singleton.get();
}

}  // namespace runtime
