#pragma once
// An anonymous object: named fields in insertion order (JSON objects, save
// records, script object literals).

#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Symbol.h"

namespace runtime {

class Anon : public Object {
  RUNTIME_OBJECT(Anon)
 public:
  using Field = std::pair<Symbol, Dynamic>;

  ~Anon() override;

  bool has(Symbol name) const { return find(name) != nullptr; }
  // null for a missing field.
  Dynamic get(Symbol name) const;
  // A new field goes last; an existing one keeps its place.
  void set(Symbol name, Dynamic value);
  bool remove(Symbol name);
  const std::vector<Field>& fields() const { return fields_; }
  std::vector<std::string> fieldNames() const;
  size_t size() const { return fields_.size(); }

  std::string toString() const override;

 private:
  const Dynamic* find(Symbol name) const;
  // Large records (big JSON objects) also keep a name index, so reading a
  // file stays linear in its size.
  static constexpr size_t kIndexFrom = 16;
  void rebuildIndex();
  std::vector<Field> fields_;
  std::unordered_map<Symbol, size_t, SymbolHash> index_;
};

Ref<Anon> makeAnon(std::vector<Anon::Field> fields = {});

}  // namespace runtime
