// A field node keeps the registered field its last read found and reads it
// again directly while objects of that class come by. Whatever changes
// under such a node (another class, a subclass, a field turned into a
// property, a class hidden, an interpreter that refuses a field, the object
// let go) must read as the general path reads it: `read(o, "f")` asks the
// interpreter's `get` with no node at all.
#include <gtest/gtest.h>

#include <regex>

#include "ScriptRun.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/ScriptView.h"

namespace {

using namespace hscript_test;
using runtime::Symbol;

class Gauge : public runtime::Object {
  RUNTIME_OBJECT(Gauge)
 public:
  int32_t level = 0;
  void construct(int32_t v = 0) { level = v; }
};

// Registered: its `level` is a property read through `get_level`.
class Dial : public Gauge {
  RUNTIME_OBJECT(Dial)
 public:
  int32_t get_level() const { return level * 10; }
};

// Not registered: scripts see a Gauge.
class Notch : public Gauge {};

// Classes that one test each changes for good: one is hidden, one has its
// stored field turned into a property, while a node holds their field.
class Fading : public runtime::Object {
  RUNTIME_OBJECT(Fading)
 public:
  int32_t level = 3;
};

class Shifting : public runtime::Object {
  RUNTIME_OBJECT(Shifting)
 public:
  int32_t level = 5;
};

// A getter that calls back into the script before it reads its object; a
// Trap that is gone reads -1 where its memory has not been taken again.
class Trap : public runtime::Object {
  RUNTIME_OBJECT(Trap)
 public:
  ~Trap() override { level = -1; }
  int32_t level = 4;
  Dynamic onRead;
  int32_t get_level() {
    Dynamic callback = onRead;
    if (runtime::Function* f = callback.asFunction()) f->call();
    return level;
  }
};

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Gauge>("sitefixture.Gauge").field("level", &Gauge::level);
  runtime::ClassBuilder<Dial>("sitefixture.Dial", "sitefixture.Gauge").getter("level", &Dial::get_level);
  runtime::ClassBuilder<Fading>("sitefixture.Fading").field("level", &Fading::level);
  runtime::ClassBuilder<Shifting>("sitefixture.Shifting").field("level", &Shifting::level);
  runtime::ClassBuilder<Trap>("sitefixture.Trap")
      .field("onRead", &Trap::onRead)
      .getter("level", &Trap::get_level);
}

template <class T>
Dynamic made(int32_t level) {
  auto object = runtime::make<T>();
  object->level = level;
  return Dynamic(object);
}

// Gives scripts of `interp` the general path as `read(object, name)`.
void addRead(Interp* interp) {
  interp->setVar("read", Dynamic(runtime::makeFunction([interp](runtime::Args a) {
                   return interp->get(a.size() > 0 ? a[0] : Dynamic(),
                                      Symbol(a.size() > 1 ? a[1].toString() : ""));
                 })));
}

// Runs `source` as written and with every read `x.f` (no assignment) asked
// of the general path instead, and expects both to give `result`.
void expectBothPaths(const char* source, const char* result, Interp* interp) {
  static const std::regex read(R"((\b[a-z]+(?:\[[^\]]*\]|\([^()]*\))?)\.([a-z]+)\b(?!\s*=[^=]|\s*\())");
  std::string general = source;
  // A read's own target may be a read: replaced from the inside out.
  for (std::string before; before != general;) {
    before = general;
    general = std::regex_replace(general, read, "read($1, '$2')", std::regex_constants::format_first_only);
  }
  addRead(interp);
  EXPECT_EQ(outcome(source, interp), result) << source;
  EXPECT_EQ(outcome(general, interp), result) << general;
}

TEST(InterpFieldSites, ANodeReadsEachObjectAsTheGeneralPathDoes) {
  auto interp = runtime::make<Interp>();
  interp->setVar("items", Dynamic(runtime::makeArray({made<Gauge>(1), made<Dial>(2), made<Notch>(3),
                                                      made<Gauge>(4), made<Dial>(5)})));
  interp->setVar("gauge", made<Gauge>(6));
  interp->setVar("box", Dynamic(runtime::makeAnon({{Symbol("inner"), made<Dial>(7)}})));
  interp->setVar("make", Dynamic(runtime::makeFunction([](runtime::Args a) {
                   int32_t i = a.empty() ? 0 : a[0].asInt();
                   return i % 3 == 1 ? made<Dial>(i) : made<Gauge>(i);
                 })));
  struct Case {
    const char* source;
    const char* result;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"var out = []; for (o in items) out.push(o.level); out", "[1,20,3,4,50]"},
           {"var out = []; for (i in 0...2) for (o in items) out.push(o.level); out",
            "[1,20,3,4,50,1,20,3,4,50]"},
           // A fresh object each pass, the last one let go.
           {"var out = []; for (i in 0...5) { var o = make(i); out.push(o.level); } out", "[0,10,2,3,40]"},
           // The same local rebound to another class between reads.
           {"var o = items[0]; var a = o.level; o = items[1]; [a, o.level]", "[1,20]"},
           // Read, written and read again, the object's class changing each pass.
           {"var out = []; for (i in 0...3) { var o = make(i); var a = o.level; o.level = 9; out.push([a, "
            "o.level]); } out",
            "[[0,9],[10,90],[2,9]]"},
           {"var out = []; for (o in items) out.push(o.missing); out", "[null,null,null,null,null]"},
           // Targets that are no local: an element, a call's answer held by
           // nothing else, a global, a field of a script object.
           {"var out = []; for (i in 0...5) out.push(items[i].level); out", "[1,20,3,4,50]"},
           {"var out = []; for (i in 0...5) out.push(make(i).level); out", "[0,10,2,3,40]"},
           {"var out = []; for (i in 0...2) out.push(gauge.level); out", "[6,6]"},
           {"var out = []; for (b in [box, {inner: items[0]}, box]) out.push(b.inner.level); out",
            "[70,1,70]"},
       })
    expectBothPaths(c.source, c.result, interp.get());
}

TEST(InterpFieldSites, AClassHiddenWhileANodeHoldsItsFieldReadsNull) {
  auto interp = runtime::make<Interp>();
  interp->setVar("fading", made<Fading>(3));
  interp->setVar("hide", Dynamic(runtime::makeFunction([](runtime::Args) {
                   runtime::ScriptView::hide(runtime::Registry::findClass("sitefixture.Fading"));
                   return Dynamic();
                 })));
  addRead(interp.get());
  // Through a local, through a global and through the general path.
  EXPECT_EQ(
      outcome(
          "var o = fading; var out = []; "
          "for (i in 0...3) { if (i == 2) hide(); out.push([o.level, fading.level, read(o, 'level')]); } out",
          interp.get()),
      "[[3,3,3],[3,3,3],[null,null,null]]");
}

TEST(InterpFieldSites, AFieldTurnedIntoAPropertyIsReadThroughItsGetter) {
  auto interp = runtime::make<Interp>();
  interp->setVar("shifting", made<Shifting>(5));
  interp->setVar("shift", Dynamic(runtime::makeFunction([](runtime::Args) {
                   auto* cls =
                       const_cast<runtime::ClassInfo*>(runtime::Registry::findClass("sitefixture.Shifting"));
                   cls->ownField(Symbol("level")).getter = [](runtime::Object* o) {
                     return Dynamic(static_cast<Shifting*>(o)->level + 100);
                   };
                   return Dynamic();
                 })));
  addRead(interp.get());
  EXPECT_EQ(outcome("var o = shifting; var out = []; "
                    "for (i in 0...3) { if (i == 2) shift(); out.push([o.level, shifting.level, read(o, "
                    "'level')]); } out",
                    interp.get()),
            "[[5,5,5],[5,5,5],[105,105,105]]");
}

// A getter whose callback lets go of the object it is reading: the read
// still sees the object whole.
TEST(InterpFieldSites, AGetterThatDropsItsObjectStillReadsIt) {
  auto interp = runtime::make<Interp>();
  interp->setVar(
      "make", Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(runtime::make<Trap>()); })));
  EXPECT_EQ(outcome("var out = []; for (i in 0...3) { var o = make(); o.onRead = function() o = null; "
                    "out.push(o.level); } out",
                    interp.get()),
            "[4,4,4]");
}

// An interpreter that refuses one class's field and hands every other read
// on: a node that met the other class first still asks it for the refused
// one.
class Refusing : public Interp {
 public:
  Dynamic get(const Dynamic& o, Symbol f) override {
    if (o.asObject() && o.asObject()->getClass() == runtime::Registry::findClass("sitefixture.Dial"))
      return Dynamic("refused");
    return Interp::get(o, f);
  }
};

TEST(InterpFieldSites, AnInterpreterThatRefusesAFieldIsAskedEveryTime) {
  auto interp = runtime::make<Refusing>();
  interp->setVar("items",
                 Dynamic(runtime::makeArray({made<Gauge>(1), made<Dial>(2), made<Gauge>(3), made<Dial>(4)})));
  expectBothPaths("var out = []; for (i in 0...2) for (o in items) out.push(o.level); out",
                  "[1,refused,3,refused,1,refused,3,refused]", interp.get());
}

}  // namespace
