/*
 * Keeps one stored string for each distinct name, so symbols of equal text hold the same pointer.
 */
#include "runtime/Symbol.h"

#include <memory>
#include <unordered_map>

namespace runtime {
namespace {

// Each key is a view into the string its own entry owns. The string sits behind a unique_ptr, so
// neither the view nor the pointers held by symbols break when the table rehashes.
std::unordered_map<std::string_view, std::unique_ptr<std::string>>& table() {
  static std::unordered_map<std::string_view, std::unique_ptr<std::string>> names;
  return names;
}

}  // namespace

const std::string* Symbol::intern(std::string_view text) {
  auto& names = table();
  auto it = names.find(text);
  if (it != names.end()) return it->second.get();
  auto owned = std::make_unique<std::string>(text);
  const std::string* p = owned.get();
  names.emplace(std::string_view(*p), std::move(owned));
  return p;
}

Symbol Symbol::find(std::string_view text) {
  auto& names = table();
  auto it = names.find(text);
  Symbol s;
  if (it != names.end()) s.text_ = it->second.get();
  return s;
}

size_t Symbol::count() { return table().size(); }

const std::string& Symbol::empty() {
  static const std::string none;
  return none;
}

}  // namespace runtime
