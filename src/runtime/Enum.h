#pragma once
// Enumerations registered by dotted name, with constructors by name or index.
// Values of constructors without arguments are shared singletons.

#include <string>
#include <vector>

#include "runtime/Args.h"
#include "runtime/Dynamic.h"
#include "runtime/Symbol.h"

namespace runtime {

class EnumInfo;

class EnumValue : public Object {
  RUNTIME_OBJECT(EnumValue)
 public:
  EnumValue() = default;
  EnumValue(const EnumInfo* owner, int index, std::vector<Dynamic> args)
      : owner_(owner), index_(index), args_(std::move(args)) {}
  ~EnumValue() override;

  const EnumInfo* enumInfo() const { return owner_; }
  int index() const { return index_; }
  const std::string& name() const;
  const std::vector<Dynamic>& params() const { return args_; }
  // Same enumeration, same constructor, pairwise equal arguments.
  bool equals(const EnumValue& other) const;
  // The enumeration's prefix (if it has one), the constructor, and the
  // arguments in parentheses when there are any.
  std::string toString() const override;

 private:
  const EnumInfo* owner_ = nullptr;
  int index_ = 0;
  std::vector<Dynamic> args_;
};

class EnumInfo : public Object {
  RUNTIME_OBJECT(EnumInfo)
 public:
  struct Constructor {
    Symbol name;
    int arity = 0;
    Ref<EnumValue> singleton;  // for arity 0
  };

  EnumInfo(std::string name, std::string textPrefix) : name_(std::move(name)), textPrefix_(std::move(textPrefix)) {}

  const std::string& name() const { return name_; }
  const std::string& textPrefix() const { return textPrefix_; }
  const std::vector<Constructor>& constructors() const { return ctors_; }
  void addConstructor(Symbol name, int arity);

  int indexOf(std::string_view ctorName) const;
  // Throws "Invalid enum constructor for <enum>: <name>" or
  // "Invalid enum arg count for <enum>.<name>: expected <n>, got <m>".
  Ref<EnumValue> create(std::string_view ctorName, Args args = {}) const;
  Ref<EnumValue> createByIndex(int index, Args args = {}) const;
  // The shared value of a constructor without arguments.
  EnumValue* value(int index) const;

  std::string toString() const override { return name_; }

 private:
  std::string name_;
  std::string textPrefix_;
  std::vector<Constructor> ctors_;
};

}  // namespace runtime
