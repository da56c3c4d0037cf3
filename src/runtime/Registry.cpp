/*
 * Gathers class and enumeration descriptions in process-wide tables, then joins classes to their
 * bases and interfaces. add only queues a function pointer; registerAll runs the queue, which lets
 * registrations fill the tables, and links afterwards, so a class may be defined before its base.
 */
#include "runtime/Registry.h"

#include <cstdio>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "runtime/ClassInfo.h"
#include "runtime/Enum.h"

namespace runtime {
namespace {

using Registration = Registry::Registration;

// The maps own the descriptions; order holds plain pointers in definition order, valid because
// nothing is ever removed from classes.
struct Tables {
  std::vector<Registration> pending;
  std::unordered_map<std::string, Ref<ClassInfo>> classes;
  std::unordered_map<std::string, Ref<EnumInfo>> enums;
  std::vector<ClassInfo*> order;
};

Tables& tables() {
  // Built on first use, so add works from any file's static initialiser, whichever runs first.
  static Tables t;
  return t;
}

void linkClass(ClassInfo* cls, std::unordered_set<ClassInfo*>& done) {
  if (done.count(cls)) return;
  // Marked before the recursion, so classes that name each other as base cannot recurse forever.
  done.insert(cls);
  ClassInfo* super = nullptr;
  if (!cls->superName().empty()) {
    auto it = tables().classes.find(cls->superName());
    if (it == tables().classes.end()) {
      std::fprintf(stderr, "[ERROR] Class %s extends unknown class %s\n", cls->name().c_str(),
                   cls->superName().c_str());
    } else {
      super = it->second.get();
      // Bases link first: with C extending B and B extending A, the order is A, B, C.
      linkClass(super, done);
    }
  }
  std::vector<const ClassInfo*> interfaces;
  for (const std::string& name : cls->interfaceNames()) {
    auto it = tables().classes.find(name);
    if (it == tables().classes.end()) {
      std::fprintf(stderr, "[ERROR] Class %s implements unknown interface %s\n", cls->name().c_str(), name.c_str());
      continue;
    }
    linkClass(it->second.get(), done);
    interfaces.push_back(it->second.get());
  }
  cls->link(super, std::move(interfaces));
}

}  // namespace

bool Registry::add(Registration registration) {
  tables().pending.push_back(registration);
  return true;
}

void Registry::registerAll() {
  auto& t = tables();
  while (!t.pending.empty()) {
    // Taken out before running, since a registration may call add and grow pending; the outer loop
    // picks up such newcomers.
    auto batch = std::move(t.pending);
    t.pending.clear();
    for (Registration r : batch) r();
  }
  // Starts empty on each call, so a repeated registerAll links every class again.
  std::unordered_set<ClassInfo*> done;
  for (ClassInfo* cls : t.order) linkClass(cls, done);
}

ClassInfo* Registry::defineClass(std::string name, std::string superName) {
  auto& t = tables();
  auto it = t.classes.find(name);
  // A repeated definition returns the first one and ignores the new superName.
  if (it != t.classes.end()) return it->second.get();
  Ref<ClassInfo> cls(new ClassInfo(name, std::move(superName)));
  t.order.push_back(cls.get());
  t.classes.emplace(std::move(name), cls);
  return cls.get();
}

EnumInfo* Registry::defineEnum(std::string name, std::string textPrefix) {
  auto& t = tables();
  auto it = t.enums.find(name);
  if (it != t.enums.end()) return it->second.get();
  Ref<EnumInfo> e(new EnumInfo(name, std::move(textPrefix)));
  t.enums.emplace(std::move(name), e);
  return e.get();
}

void Registry::alias(const std::string& name, const std::string& existing) {
  auto& t = tables();
  auto it = t.classes.find(existing);
  // Does nothing unless existing is already defined, and a name already taken keeps its class.
  if (it != t.classes.end()) t.classes.emplace(name, it->second);
}

const ClassInfo* Registry::findClass(std::string_view name) {
  auto& t = tables();
  auto it = t.classes.find(std::string(name));
  return it == t.classes.end() ? nullptr : it->second.get();
}

const EnumInfo* Registry::findEnum(std::string_view name) {
  auto& t = tables();
  auto it = t.enums.find(std::string(name));
  return it == t.enums.end() ? nullptr : it->second.get();
}

std::vector<std::string> Registry::classNames() {
  std::vector<std::string> names;
  // Aliases appear as names of their own, in no particular order.
  for (const auto& [name, cls] : tables().classes) names.push_back(name);
  return names;
}

}  // namespace runtime
