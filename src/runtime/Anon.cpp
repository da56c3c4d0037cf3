#include "runtime/Anon.h"

#include <algorithm>

#include "runtime/ReleaseQueue.h"
#include "runtime/TextGuard.h"

namespace runtime {

Anon::~Anon() {
  releaseContents([this](auto let) {
    for (Field& f : fields_) let(f.second);
  });
}

Ref<Anon> makeAnon(std::vector<Anon::Field> fields) {
  auto anon = make<Anon>();
  for (auto& [name, value] : fields) anon->set(name, std::move(value));
  return anon;
}

const Dynamic* Anon::find(Symbol name) const {
  if (!index_.empty()) {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : &fields_[it->second].second;
  }
  for (const auto& field : fields_)
    if (field.first == name) return &field.second;
  return nullptr;
}

void Anon::rebuildIndex() {
  index_.clear();
  if (fields_.size() < kIndexFrom) return;
  for (size_t i = 0; i < fields_.size(); ++i) index_[fields_[i].first] = i;
}

Dynamic Anon::get(Symbol name) const {
  const Dynamic* v = find(name);
  return v ? *v : Dynamic();
}

void Anon::set(Symbol name, Dynamic value) {
  if (auto* existing = const_cast<Dynamic*>(find(name))) {
    *existing = std::move(value);
    return;
  }
  fields_.emplace_back(name, std::move(value));
  if (!index_.empty()) index_[name] = fields_.size() - 1;
  else if (fields_.size() == kIndexFrom) rebuildIndex();
}

bool Anon::remove(Symbol name) {
  auto it = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.first == name; });
  if (it == fields_.end()) return false;
  fields_.erase(it);
  rebuildIndex();
  return true;
}

std::vector<std::string> Anon::fieldNames() const {
  std::vector<std::string> names;
  names.reserve(fields_.size());
  for (const auto& field : fields_) names.push_back(field.first.str());
  return names;
}

std::string Anon::toString() const {
  TextGuard guard(this);
  if (!guard.entered()) return "{...}";
  std::string out = "{";
  for (size_t i = 0; i < fields_.size(); ++i) {
    out += i ? ", " : " ";
    out += fields_[i].first.str() + " : " + fields_[i].second.toString();
  }
  out += fields_.empty() ? "}" : " }";
  TextGuard::wrote(out.size());
  return out;
}

}  // namespace runtime
