#pragma once
// An anonymous object: named fields in insertion order (JSON objects, save
// records, script object literals).
//
// A field set by text (`setText`) whose name is not an interned name yet
// keeps its name as plain text, so objects made from outside input (the
// keys of a Lua table) do not grow the table of names for good. Such a
// field becomes an ordinary one once its name is asked for as a name (a
// read, a write, `fields()`): the name is interned by then anyway.

#include <string>
#include <string_view>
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
  // As `set`, interning nothing: a name that is not a name yet stays text.
  void setText(std::string_view name, Dynamic value);
  bool remove(Symbol name);
  // Every field as a name (fields kept as text become ordinary ones).
  const std::vector<Field>& fields() const {
    if (!loose_.empty()) adoptLoose();
    return fields_;
  }
  // Every field with its name as text, interning nothing.
  template <class F>
  void forEachField(F&& f) const {
    for (const auto& [name, value] : fields_) f(std::string_view(name.str()), value);
    for (const auto& [name, value] : loose_) f(std::string_view(name), value);
  }
  std::vector<std::string> fieldNames() const;
  size_t size() const { return fields_.size() + loose_.size(); }

  std::string toString() const override;

 private:
  const Dynamic* find(Symbol name) const;
  // The field kept as text under that name made an ordinary one; null when
  // there is none.
  const Dynamic* adopt(Symbol name) const;
  void adoptLoose() const;
  // Large records (big JSON objects) also keep a name index, so reading a
  // file stays linear in its size.
  static constexpr size_t kIndexFrom = 16;
  void rebuildIndex() const;
  void indexLast() const;
  // Mutable: a field kept as text moves among the named ones when a reader
  // first names it.
  mutable std::vector<Field> fields_;
  mutable std::unordered_map<Symbol, size_t, SymbolHash> index_;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  mutable std::unordered_map<std::string, Dynamic, TextHash, std::equal_to<>> loose_;
};

Ref<Anon> makeAnon(std::vector<Anon::Field> fields = {});

}  // namespace runtime
