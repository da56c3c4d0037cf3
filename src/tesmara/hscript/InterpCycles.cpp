// What a script made and let go of may still hold itself in cycles (an
// array inside itself, objects pointing at each other, functions whose cells
// hold them), which reference counting never frees. When the interpreter
// goes, the values it made are looked at by trial deletion: every reference
// they hold to each other is taken off their counts, whatever still has a
// count is held from outside (the game) and is kept with all it reaches, and
// the rest only keeps itself alive and is emptied.

#include <unordered_map>
#include <vector>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Enum.h"
#include "runtime/Map.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/ScriptFunction.h"

namespace tesmara::hscript {
namespace {

using runtime::Object;

// Values that hold references which may close a cycle.
bool holdsValues(Object* o) {
  return dynamic_cast<runtime::Array*>(o) || dynamic_cast<runtime::Anon*>(o) || dynamic_cast<runtime::MapObject*>(o) ||
         dynamic_cast<runtime::EnumValue*>(o) || dynamic_cast<EnumValue*>(o) || dynamic_cast<ScriptFunction*>(o) ||
         dynamic_cast<LocalVar*>(o);
}

// Calls `visit` once for every reference `o` holds to an object.
template <class F>
void eachChild(Object* o, F visit) {
  auto value = [&](const Dynamic& v) {
    if (Object* c = v.asObject()) visit(c);
  };
  if (auto* a = dynamic_cast<runtime::Array*>(o)) {
    for (const Dynamic& v : a->items) value(v);
  } else if (auto* anon = dynamic_cast<runtime::Anon*>(o)) {
    for (const auto& field : anon->fields()) value(field.second);
  } else if (auto* texts = dynamic_cast<runtime::StringMap*>(o)) {
    for (const auto& [key, v] : texts->entries) value(v);
  } else if (auto* ints = dynamic_cast<runtime::IntMap*>(o)) {
    for (const auto& [key, v] : ints->entries) value(v);
  } else if (auto* objects = dynamic_cast<runtime::ObjectMap*>(o)) {
    for (const auto& [key, entry] : objects->entries) {
      visit(entry.first.get());
      value(entry.second);
    }
    for (const auto& [key, v] : objects->texts) value(v);
  } else if (auto* map = dynamic_cast<runtime::MapObject*>(o)) {
    for (const Dynamic& key : map->keys()) {
      value(key);
      value(map->get(key));
    }
  } else if (auto* e = dynamic_cast<runtime::EnumValue*>(o)) {
    for (const Dynamic& v : e->params()) value(v);
  } else if (auto* e = dynamic_cast<EnumValue*>(o)) {
    if (e->args) visit(e->args.get());
  } else if (auto* f = dynamic_cast<ScriptFunction*>(o)) {
    for (const Locals::Slot& slot : f->captured.slots())
      if (slot.var) visit(slot.var.get());
  } else if (auto* cell = dynamic_cast<LocalVar*>(o)) {
    value(cell->r);
  }
}

// Lets go of everything `o` holds.
void empty(Object* o) {
  if (auto* a = dynamic_cast<runtime::Array*>(o)) {
    a->items.clear();
  } else if (auto* anon = dynamic_cast<runtime::Anon*>(o)) {
    for (const auto& name : anon->fieldNames()) anon->set(runtime::Symbol(name), Dynamic());
  } else if (auto* map = dynamic_cast<runtime::MapObject*>(o)) {
    map->clear();
  } else if (auto* e = dynamic_cast<EnumValue*>(o)) {
    e->args = nullptr;
  } else if (auto* f = dynamic_cast<ScriptFunction*>(o)) {
    f->captured.clear();
  } else if (auto* cell = dynamic_cast<LocalVar*>(o)) {
    cell->r = Dynamic();
  }
}

struct Node {
  Ref<Object> hold;
  int64_t outside = 0;
  bool kept = false;
};

}  // namespace

void Interp::trackValue(const Dynamic& v) {
  Object* o = v.asObject();
  if (!o || dying_ || !holdsValues(o)) return;
  if (made_.size() + values_.size() >= 2 * trackedLive_ + 16) pruneTracked();
  values_.emplace_back(o);
}

void Interp::pruneTracked() {
  std::erase_if(made_, [](const runtime::WeakRef<ScriptFunction>& w) { return !w; });
  std::erase_if(values_, [](const runtime::WeakRef<Object>& w) { return !w; });
  trackedLive_ = made_.size() + values_.size();
}

void Interp::emptyUnheldCycles() {
  std::unordered_map<Object*, Node> nodes;
  std::vector<Object*> order;
  auto add = [&](Object* o) {
    if (!o || nodes.count(o) || !holdsValues(o)) return;
    nodes[o].hold = Ref<Object>(o);
    order.push_back(o);
  };
  for (auto& weak : made_) add(weak.get());
  for (auto& weak : values_) add(weak.get());
  for (size_t i = 0; i < order.size(); ++i) eachChild(order[i], add);

  // What is left of a count once the references among the values are taken
  // off is held from outside; the own `hold` counts one.
  for (Object* o : order) nodes[o].outside = o->refCount() - 1;
  for (Object* o : order)
    eachChild(o, [&](Object* c) {
      auto it = nodes.find(c);
      if (it != nodes.end()) --it->second.outside;
    });
  std::vector<Object*> reached;
  for (Object* o : order)
    if (nodes[o].outside > 0) reached.push_back(o);
  while (!reached.empty()) {
    Object* o = reached.back();
    reached.pop_back();
    Node& n = nodes[o];
    if (n.kept) continue;
    n.kept = true;
    eachChild(o, [&](Object* c) {
      auto it = nodes.find(c);
      if (it != nodes.end() && !it->second.kept) reached.push_back(c);
    });
  }
  for (Object* o : order)
    if (!nodes[o].kept) empty(o);
}

}  // namespace tesmara::hscript
