#pragma once
// A registered class: dotted name, superclass, constructor, fields (plain and
// property access), methods and statics. Member tables include the members
// of every base class once the registry has linked the classes.

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Args.h"
#include "runtime/Dynamic.h"
#include "runtime/Symbol.h"

namespace runtime {

class ClassInfo;

struct FieldInfo {
  Symbol name;
  // Plain access: the stored value, bypassing accessors.
  std::function<Dynamic(Object*)> get;
  std::function<void(Object*, const Dynamic&)> set;
  // Property access: `get_<name>` and `set_<name>` where the class has them.
  std::function<Dynamic(Object*)> getter;
  std::function<void(Object*, const Dynamic&)> setter;
};

struct MethodInfo {
  Symbol name;
  std::function<Dynamic(Object*, Args)> invoke;
  int arity = 0;
  const ClassInfo* owner = nullptr;
};

struct StaticInfo {
  Symbol name;
  std::function<Dynamic()> get;                  // a static field
  std::function<void(const Dynamic&)> set;       // a writable static field
  std::function<Dynamic(Args)> call;             // a static function
  int arity = 0;
  // Run-time metadata entries in declaration order: each a name and its
  // arguments (null when the entry has none).
  std::vector<std::pair<Symbol, Dynamic>> meta;
};

class ClassInfo : public Object {
  RUNTIME_OBJECT(ClassInfo)
 public:
  ClassInfo(std::string name, std::string superName) : name_(std::move(name)), superName_(std::move(superName)) {}

  const std::string& name() const { return name_; }
  const std::string& superName() const { return superName_; }
  const ClassInfo* superClass() const { return super_; }
  // This class, one of its bases or an interface any of them implements.
  bool isA(const ClassInfo* other) const;

  // Names an interface this class implements; resolved when linked.
  void addInterface(std::string name) { interfaceNames_.push_back(std::move(name)); }
  const std::vector<std::string>& interfaceNames() const { return interfaceNames_; }
  const std::vector<const ClassInfo*>& interfaces() const { return interfaces_; }

  using Factory = std::function<Ref<Object>(Args)>;
  void setConstructor(Factory factory) { ctor_ = std::move(factory); }
  void setEmptyFactory(std::function<Ref<Object>()> factory) { empty_ = std::move(factory); }
  bool canCreate() const { return static_cast<bool>(ctor_); }
  // Builds an instance from an argument list; a null or missing argument
  // takes its declared default.
  Ref<Object> create(Args args = {}) const;
  // An instance whose construction step has not run (for save readers).
  Ref<Object> createEmpty() const;

  FieldInfo& ownField(Symbol name);
  MethodInfo& ownMethod(Symbol name);
  StaticInfo& ownStatic(Symbol name);

  const FieldInfo* field(Symbol name) const;
  const MethodInfo* method(Symbol name) const;
  const StaticInfo* staticMember(Symbol name) const;

  // Instance field names, this class's own last; then methods.
  std::vector<std::string> instanceFields() const;
  std::vector<std::string> staticFields() const;
  // The metadata of the statics that carry any, in declaration order: one
  // field per static, holding one field per entry (its argument array, or
  // null without arguments).
  Ref<Object> staticMeta() const;

  // Set through `ScriptView::hide`; a flag rather than a set, since every
  // field read a script makes on an instance asks.
  bool hiddenFromScripts() const { return hidden_; }
  void hideFromScripts() const { hidden_ = true; }

  // Called by the registry, bases and interfaces before subclasses.
  void link(const ClassInfo* super, std::vector<const ClassInfo*> interfaces = {});

  std::string toString() const override { return name_; }

 private:
  std::string name_;
  std::string superName_;
  const ClassInfo* super_ = nullptr;
  std::vector<std::string> interfaceNames_;
  std::vector<const ClassInfo*> interfaces_;
  Factory ctor_;
  std::function<Ref<Object>()> empty_;
  std::unordered_map<Symbol, FieldInfo, SymbolHash> ownFields_;
  std::unordered_map<Symbol, MethodInfo, SymbolHash> ownMethods_;
  std::unordered_map<Symbol, StaticInfo, SymbolHash> statics_;
  std::vector<Symbol> fieldOrder_;
  std::vector<Symbol> methodOrder_;
  std::vector<Symbol> staticOrder_;
  std::unordered_map<Symbol, const FieldInfo*, SymbolHash> fields_;
  std::unordered_map<Symbol, const MethodInfo*, SymbolHash> methods_;
  std::vector<Symbol> allFieldOrder_;
  mutable bool hidden_ = false;
};

}  // namespace runtime
