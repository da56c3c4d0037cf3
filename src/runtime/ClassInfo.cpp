/*
 * Keeps each class's member tables and answers lookups by name. Registration fills the class's own
 * tables through ownField, ownMethod and ownStatic, and link then merges the superclass's finished
 * tables with them, so a base has to be linked first. The merged tables hold pointers into the own
 * maps, which stay valid as those maps grow because unordered_map never moves its elements.
 * Statics stay outside the merge and are found only on the class that declares them.
 */
#include "runtime/ClassInfo.h"

#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/FieldListing.h"

#include <set>
#include <utility>

namespace runtime {

namespace {
std::set<std::pair<const ClassInfo*, std::string>>& unlisted() {
  static std::set<std::pair<const ClassInfo*, std::string>> fields;
  return fields;
}
}  // namespace

namespace bind {

[[noreturn]] void refuseObjectWrite(const std::string& field, const Dynamic& value) {
  std::string given;
  if (value.isString()) {
    // A long text is named by its start, so the message stays one line.
    std::string text = value.toString();
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    given = "the text \"" + text + "\"";
  } else if (const Object* object = value.asObject()) {
    const ClassInfo* cls = object->getClass();
    given = cls ? "a " + cls->name() : std::string("a value of another kind");
  } else {
    given = "the value " + value.toString();
  }
  throw Error("\"" + field + "\" holds an object; " + given + " cannot replace it.");
}

}  // namespace bind

// Takes effect when link builds the name list, so it has to come before that. The mark belongs to
// this class alone: a subclass that registers the same field lists it unless it is marked there
// too.
void unlistField(const ClassInfo* cls, Symbol name) { unlisted().emplace(cls, name.str()); }

bool isUnlistedField(const ClassInfo* cls, Symbol name) { return unlisted().count({cls, name.str()}) > 0; }

// Climbs the superclass chain and, at each step, recurses into the interfaces, so an interface of
// a base or a parent of an interface also matches. Before link has run, only the class itself
// does.
bool ClassInfo::isA(const ClassInfo* other) const {
  for (const ClassInfo* c = this; c; c = c->super_) {
    if (c == other) return true;
    for (const ClassInfo* i : c->interfaces_)
      if (i->isA(other)) return true;
  }
  return false;
}

Ref<Object> ClassInfo::create(Args args) const {
  if (!ctor_) throw Error("Class " + name_ + " cannot be constructed");
  return ctor_(args);
}

Ref<Object> ClassInfo::createEmpty() const {
  // Without an empty factory this falls back to the ordinary constructor with no arguments, which
  // throws if there is none.
  if (empty_) return empty_();
  return create();
}

// Repeated calls return the same entry, so accessors can be added one at a time while the name
// enters the order list once.
FieldInfo& ClassInfo::ownField(Symbol name) {
  auto [it, added] = ownFields_.try_emplace(name);
  if (added) {
    it->second.name = name;
    fieldOrder_.push_back(name);
  }
  fields_[name] = &it->second;
  return it->second;
}

MethodInfo& ClassInfo::ownMethod(Symbol name) {
  auto [it, added] = ownMethods_.try_emplace(name);
  if (added) {
    it->second.name = name;
    // Subclasses share this entry by pointer, so owner still names the declaring class when the
    // method is found through them.
    it->second.owner = this;
    methodOrder_.push_back(name);
  }
  methods_[name] = &it->second;
  return it->second;
}

StaticInfo& ClassInfo::ownStatic(Symbol name) {
  auto [it, added] = statics_.try_emplace(name);
  if (added) {
    it->second.name = name;
    staticOrder_.push_back(name);
  }
  return it->second;
}

const FieldInfo* ClassInfo::field(Symbol name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second;
}

const MethodInfo* ClassInfo::method(Symbol name) const {
  auto it = methods_.find(name);
  return it == methods_.end() ? nullptr : it->second;
}

const StaticInfo* ClassInfo::staticMember(Symbol name) const {
  auto it = statics_.find(name);
  return it == statics_.end() ? nullptr : &it->second;
}

std::vector<std::string> ClassInfo::instanceFields() const {
  std::vector<std::string> names;
  for (Symbol s : allFieldOrder_) names.push_back(s.str());
  return names;
}

Ref<Object> ClassInfo::staticMeta() const {
  auto all = makeAnon();
  for (Symbol s : staticOrder_) {
    const StaticInfo& info = statics_.at(s);
    if (info.meta.empty()) continue;
    auto entries = makeAnon();
    for (const auto& [name, args] : info.meta) entries->set(name, args);
    all->set(s, Dynamic(entries));
  }
  return all;
}

std::vector<std::string> ClassInfo::staticFields() const {
  std::vector<std::string> names;
  for (Symbol s : staticOrder_) names.push_back(s.str());
  return names;
}

void ClassInfo::link(const ClassInfo* super, std::vector<const ClassInfo*> interfaces) {
  super_ = super;
  interfaces_ = std::move(interfaces);
  fields_.clear();
  methods_.clear();
  allFieldOrder_.clear();
  // A name already listed keeps its place: base names a, b and own names b, c give a, b, c.
  auto addName = [this](Symbol s) {
    for (Symbol t : allFieldOrder_)
      if (t == s) return;
    allFieldOrder_.push_back(s);
  };
  if (super_) {
    fields_ = super_->fields_;
    methods_ = super_->methods_;
    allFieldOrder_ = super_->allFieldOrder_;
  }
  // A subclass's own accessor or storage replaces the base's piece by piece,
  // so registering only a new setter keeps the inherited getter.
  for (Symbol s : fieldOrder_) {
    FieldInfo& own = ownFields_[s];
    auto inherited = fields_.find(s);
    if (inherited != fields_.end() && inherited->second != &own) {
      const FieldInfo& base = *inherited->second;
      // The missing accessors are copied now, so one given to the base after this link does not
      // reach the subclass's entry.
      if (!own.get) own.get = base.get;
      if (!own.set) own.set = base.set;
      if (!own.getter) own.getter = base.getter;
      if (!own.setter) own.setter = base.setter;
    }
    fields_[s] = &own;
    // An unlisted field can still be looked up by name, and a name already inherited from the base
    // stays in the list.
    if (!isUnlistedField(this, s)) addName(s);
  }
  // Methods are replaced whole, with nothing borrowed from the base's entry.
  for (Symbol s : methodOrder_) {
    methods_[s] = &ownMethods_[s];
    addName(s);
  }
}

}  // namespace runtime
