/*
 * Keeps ordinary fields in fields_, names not interned yet in loose_, and positions in index_ once
 * there are 16 ordinary fields. Reads and writes by Symbol go through find, which moves a loose
 * field across when its name is first asked for, so even a const read may grow fields_.
 */
#include "runtime/Anon.h"

#include <algorithm>

#include "runtime/ReleaseQueue.h"
#include "runtime/TextGuard.h"

namespace runtime {

Anon::~Anon() {
  // Fields still kept as text hold values too, so both containers are walked.
  releaseContents([this](auto let) {
    for (Field& f : fields_) let(f.second);
    for (auto& f : loose_) let(f.second);
  });
}

Ref<Anon> makeAnon(std::vector<Anon::Field> fields) {
  auto anon = make<Anon>();
  for (auto& [name, value] : fields) anon->set(name, std::move(value));
  return anon;
}

// The pointer holds only until the next field is added, adopted or removed, as fields_ may
// reallocate or shift.
const Dynamic* Anon::find(Symbol name) const {
  if (!index_.empty()) {
    auto it = index_.find(name);
    if (it != index_.end()) return &fields_[it->second].second;
  } else {
    for (const auto& field : fields_)
      if (field.first == name) return &field.second;
  }
  return loose_.empty() || name.isNull() ? nullptr : adopt(name);
}

const Dynamic* Anon::adopt(Symbol name) const {
  auto it = loose_.find(std::string_view(name.str()));
  if (it == loose_.end()) return nullptr;
  fields_.emplace_back(name, std::move(it->second));
  loose_.erase(it);
  indexLast();
  return &fields_.back().second;
}

void Anon::adoptLoose() const {
  for (auto& [name, value] : loose_) {
    fields_.emplace_back(Symbol(name), std::move(value));
    indexLast();
  }
  loose_.clear();
}

// Has to follow every append: find trusts a non-empty index_ and would miss a field left out of
// it.
void Anon::indexLast() const {
  if (!index_.empty())
    index_[fields_.back().first] = fields_.size() - 1;
  else if (fields_.size() == kIndexFrom)
    rebuildIndex();
}

void Anon::rebuildIndex() const {
  index_.clear();
  if (fields_.size() < kIndexFrom) return;
  for (size_t i = 0; i < fields_.size(); ++i) index_[fields_[i].first] = i;
}

Dynamic Anon::get(Symbol name) const {
  const Dynamic* v = find(name);
  return v ? *v : Dynamic();
}

void Anon::set(Symbol name, Dynamic value) {
  // The object is not const here, so writing through find's const pointer is allowed.
  if (auto* existing = const_cast<Dynamic*>(find(name))) {
    *existing = std::move(value);
    return;
  }
  fields_.emplace_back(name, std::move(value));
  indexLast();
}

void Anon::setText(std::string_view name, Dynamic value) {
  // A name already interned must go through set, or it could end up in both containers.
  if (const Symbol known = Symbol::find(name); !known.isNull()) return set(known, std::move(value));
  if (auto it = loose_.find(name); it != loose_.end()) {
    it->second = std::move(value);
    return;
  }
  loose_.emplace(std::string(name), std::move(value));
}

bool Anon::remove(Symbol name) {
  // Called for its side effect: a field kept as text is adopted, so the search below sees it.
  find(name);
  auto it = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.first == name; });
  if (it == fields_.end()) return false;
  fields_.erase(it);
  // Later fields moved down by one, which makes their stored positions stale. At 15 fields the
  // index stays empty and find scans again.
  rebuildIndex();
  return true;
}

std::vector<std::string> Anon::fieldNames() const {
  std::vector<std::string> names;
  names.reserve(size());
  forEachField([&](std::string_view name, const Dynamic&) { names.emplace_back(name); });
  return names;
}

std::string Anon::toString() const {
  // Without the guard an object that contains itself would recurse endlessly. Two fields give "{ a
  // : 1, b : 2 }", none gives "{}".
  TextGuard guard(this);
  if (!guard.entered()) return "{...}";
  std::string out = "{";
  bool first = true;
  forEachField([&](std::string_view name, const Dynamic& value) {
    out += first ? " " : ", ";
    first = false;
    out += std::string(name) + " : " + value.toString();
  });
  out += first ? "}" : " }";
  TextGuard::wrote(out.size());
  return out;
}

}  // namespace runtime
