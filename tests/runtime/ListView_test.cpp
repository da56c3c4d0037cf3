// A registered list field reads as a view of the object's own list: what is
// done through the view is done to the list, C++ changes show through it,
// values of the wrong type are refused, and a view outliving its object
// reads as empty.

#include "runtime/ListView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Serializer.h"
#include "runtime/Type.h"

namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using runtime::Symbol;

// Its text is its name, so the refusal message for crate a reads "Cannot put a in a list of
// numbers", while a Shelf, with no text of its own, is reported by its class name.
class Crate : public runtime::Object {
  RUNTIME_OBJECT(Crate)
 public:
  void construct(std::string label) { name = std::move(label); }
  std::string toString() const override { return name; }
  std::string name;
};

// The four lists differ in element type: owning references, numbers, texts and raw pointers. The
// first three can be changed through a view; the raw pointer list refuses changes, even for a
// value of the right class.
class Shelf : public runtime::Object {
  RUNTIME_OBJECT(Shelf)
 public:
  std::vector<Ref<Crate>> crates;
  std::vector<double> weights;
  std::vector<std::string> labels;
  std::vector<Crate*> seen;
};

// The names given here are part of what the tests check: the refusal messages quote
// "test.lists.Crate" as the element type, so renaming a class means changing those texts too.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<Crate>("test.lists.Crate").constructor<std::string>({Dynamic("")});
  runtime::ClassBuilder<Shelf>("test.lists.Shelf")
      .constructor<>()
      .field("crates", &Shelf::crates)
      .field("weights", &Shelf::weights)
      .field("labels", &Shelf::labels)
      .field("seen", &Shelf::seen);
}

// Goes through the lookup by name, so the tests exercise the methods a view offers to scripts.
// Reads and writes by index have no such name here and are made on the ListView itself.
Dynamic call(const Dynamic& list, const char* method, std::vector<Dynamic> args = {}) {
  return runtime::Reflect::call(list, Symbol(method), args);
}

// Reads the C++ vector directly, not through a view, so a view that changed only a copy would be
// caught. An empty reference becomes "null" because reaching through it would raise an error.
std::vector<std::string> names(const Shelf& shelf) {
  std::vector<std::string> out;
  for (const auto& c : shelf.crates) out.push_back(c ? c->name : "null");
  return out;
}

// The test library builds a new fixture for each test, so changes to the shelf don't carry over.
// The fixture's own references keep the crates alive when a list drops them.
struct ShelfTest : ::testing::Test {
  Ref<Shelf> shelf = make<Shelf>();
  Ref<Crate> a = make<Crate>("a"), b = make<Crate>("b"), c = make<Crate>("c");
  Dynamic crates() const { return runtime::Reflect::field(Dynamic(shelf), Symbol("crates")); }
};

TEST_F(ShelfTest, WhatTheViewDoesTheObjectsListHas) {
  shelf->crates = {a, b};
  struct Case {
    const char* what;
    std::function<void(const Dynamic&)> act;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"push", [&](const Dynamic& l) { call(l, "push", {Dynamic(c)}); }, {"a", "b", "c"}},
      {"pop", [&](const Dynamic& l) { EXPECT_EQ(call(l, "pop"), Dynamic(b)); }, {"a"}},
      {"shift", [&](const Dynamic& l) { EXPECT_EQ(call(l, "shift"), Dynamic(a)); }, {"b"}},
      {"unshift", [&](const Dynamic& l) { call(l, "unshift", {Dynamic(c)}); }, {"c", "a", "b"}},
      {"insert",
       [&](const Dynamic& l) {
         // Position 1 is counted before the insertion: c goes in front of b, giving a, c, b.
         call(l, "insert", {Dynamic(1), Dynamic(c)});
       },
       {"a", "c", "b"}},
      {"remove", [&](const Dynamic& l) { EXPECT_TRUE(call(l, "remove", {Dynamic(a)}).asBool()); }, {"b"}},
      {"splice",
       [&](const Dynamic& l) {
         // Takes one item from position 0. The removed items come back as a list, "[a]", and the
         // object's list keeps b.
         EXPECT_EQ(call(l, "splice", {Dynamic(0), Dynamic(1)}).toString(), "[a]");
       },
       {"b"}},
      {"reverse", [&](const Dynamic& l) { call(l, "reverse"); }, {"b", "a"}},
      {"resize", [&](const Dynamic& l) { call(l, "resize", {Dynamic(1)}); }, {"a"}},
      {"index write", [&](const Dynamic& l) { l.as<runtime::ListView>()->set(0, Dynamic(c)); }, {"c", "b"}},
      {"append by index",
       [&](const Dynamic& l) { l.as<runtime::ListView>()->set(2, Dynamic(c)); },
       {"a", "b", "c"}},
      {"sort",
       [&](const Dynamic& l) {
         // The arguments are compared in swapped order, so the sort is descending: for a and b it
         // compares "b" with "a", gets a positive result and places a after b. A sort that did
         // nothing would leave a, b and fail.
         auto byName = runtime::makeFunction(
             [](runtime::Args p) { return Dynamic(p[1].toString().compare(p[0].toString())); });
         call(l, "sort", {Dynamic(byName)});
       },
       {"b", "a"}},
  };
  for (const Case& k : cases) {
    // Restored before each action, so a case depends on its own two-item start and not on the
    // cases before it.
    shelf->crates = {a, b};
    k.act(crates());
    EXPECT_EQ(names(*shelf), k.after) << k.what;
  }
}

TEST_F(ShelfTest, AHeldViewSeesWhatCppDoesToTheList) {
  // Taken while the list is still empty. The assignment that follows replaces the contents, so a
  // view holding a copy or a saved length would still show nothing.
  Dynamic view = crates();
  shelf->crates = {a, b, c};
  EXPECT_EQ(call(view, "indexOf", {Dynamic(c)}), Dynamic(2));
  // Removing the first two moves c from index 2 to index 0, which the view must follow.
  shelf->crates.erase(shelf->crates.begin(), shelf->crates.begin() + 2);
  auto* list = view.as<runtime::ListView>();
  EXPECT_EQ(list->get_length(), 1);
  EXPECT_EQ(list->get(0), Dynamic(c));
  EXPECT_TRUE(list->get(5).isNull());
  shelf->crates.clear();
  // Popping an empty list gives null and raises no error.
  EXPECT_TRUE(call(view, "pop").isNull());
  EXPECT_EQ(view.toString(), "[]");
}

TEST_F(ShelfTest, IteratorWalksTheListAsItIsAtEachStep) {
  shelf->crates = {a};
  Dynamic it = call(crates(), "iterator");
  std::vector<Dynamic> walked;
  while (call(it, "hasNext").asBool()) {
    walked.push_back(call(it, "next"));
    // Grows the list after the first step. The walk must then find b, so the iterator can't fix
    // its length at the start; the push may also move the vector's storage, so a kept pointer into
    // it would dangle.
    if (walked.size() == 1) shelf->crates.push_back(b);
  }
  EXPECT_EQ(walked, (std::vector<Dynamic>{Dynamic(a), Dynamic(b)}));
}

TEST_F(ShelfTest, ValuesOfTheWrongTypeAreRefusedAndChangeNothing) {
  // Each list starts with exactly one item, so the same length check below works for all four
  // fields.
  shelf->crates = {a};
  shelf->weights = {1.5};
  shelf->labels = {"x"};
  shelf->seen = {a.get()};
  struct Case {
    const char* field;
    Dynamic value;
    const char* message;
  };
  // The shelf is refused as an object of another class and null as no crate at all. For "seen" the
  // value is a real Crate, which shows that the list itself is closed to changes, whatever the
  // value.
  const Case cases[] = {
      {"crates", Dynamic("text"), "Cannot put text in a list of test.lists.Crate"},
      {"crates", Dynamic(shelf), "Cannot put test.lists.Shelf in a list of test.lists.Crate"},
      {"crates", Dynamic(), "Cannot put null in a list of test.lists.Crate"},
      {"weights", Dynamic("heavy"), "Cannot put heavy in a list of numbers"},
      {"weights", Dynamic(a), "Cannot put a in a list of numbers"},
      {"labels", Dynamic(3), "Cannot put 3 in a list of texts"},
      {"seen", Dynamic(b), "This list cannot be changed from scripts"},
  };
  for (const Case& k : cases) {
    Dynamic view = runtime::Reflect::field(Dynamic(shelf), Symbol(k.field));
    for (const char* method : {"push", "unshift"}) {
      try {
        call(view, method, {k.value});
        // Reached only if the call returned without an error, which would mean the wrong value was
        // accepted.
        ADD_FAILURE() << k.field << "." << method << " took " << k.value.toString();
      } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), k.message) << k.field;
      }
    }
    // Both methods have been tried by now; a length still at 1 shows that neither added an item
    // before raising its error.
    EXPECT_EQ(view.as<runtime::ListView>()->get_length(), 1) << k.field;
  }
  // A gap would leave null in a list that never holds it.
  EXPECT_THROW(crates().as<runtime::ListView>()->set(3, Dynamic(b)), runtime::Error);
  // Growing from one item to four would need three empty slots, so it is refused for the same
  // reason as the gap above. Shrinking is allowed.
  EXPECT_THROW(call(crates(), "resize", {Dynamic(4)}), runtime::Error);
  EXPECT_EQ(shelf->crates.size(), 1u);
  // Numbers and texts take the value rules' defaults in gaps.
  runtime::Reflect::field(Dynamic(shelf), Symbol("weights")).as<runtime::ListView>()->set(2, Dynamic(4));
  // The list had only index 0, so writing index 2 fills index 1 with 0 and stores the integer 4 as
  // a double.
  EXPECT_EQ(shelf->weights, (std::vector<double>{1.5, 0, 4}));
}

TEST_F(ShelfTest, AViewOutlivingItsObjectReadsEmptyAndRefusesWrites) {
  shelf->crates = {a, b};
  Dynamic view = crates();
  // Drops the fixture's reference to the shelf. The view must not keep the shelf alive, or the
  // length below would still be 2.
  shelf = nullptr;
  auto* list = view.as<runtime::ListView>();
  EXPECT_EQ(list->get_length(), 0);
  EXPECT_TRUE(list->get(0).isNull());
  EXPECT_EQ(view.toString(), "[]");
  EXPECT_FALSE(call(call(view, "iterator"), "hasNext").asBool());
  // The crate is alive and of the right type, so the value gives no cause for refusal; what is
  // gone is the list to put it in.
  EXPECT_THROW(call(view, "push", {Dynamic(a)}), runtime::Error);
  EXPECT_THROW(call(view, "sort", {Dynamic()}), runtime::Error);
}

TEST_F(ShelfTest, AViewPassesForAnArray) {
  shelf->weights = {1, 2.5};
  Dynamic view = runtime::Reflect::field(Dynamic(shelf), Symbol("weights"));
  EXPECT_TRUE(runtime::Type::isOfType(view, runtime::Type::resolveClass("Array")));
  EXPECT_EQ(runtime::Type::getClass(view), runtime::Type::resolveClass("Array"));
  EXPECT_EQ(view.toString(), "[1,2.5]");
  EXPECT_EQ(runtime::json::stringify(view), "[1,2.5]");
  // The list holds the double 1.0 where the array holds the integer 1. The serialized forms must
  // still match, so whole doubles are written as integers are.
  EXPECT_EQ(runtime::Serializer::run(view),
            runtime::Serializer::run(Dynamic(runtime::makeArray({Dynamic(1), Dynamic(2.5)}))));
  EXPECT_EQ(runtime::Reflect::getProperty(view, Symbol("length")), Dynamic(2));
  EXPECT_EQ(call(view, "join", {Dynamic("-")}), Dynamic("1-2.5"));
  // Assigning a view copies the items into the other object's list.
  auto other = make<Shelf>();
  runtime::Reflect::setField(Dynamic(other), Symbol("weights"), view);
  EXPECT_EQ(other->weights, shelf->weights);
  // C++ that takes an array gets the items as they are.
  EXPECT_EQ(runtime::fromDynamic<Ref<runtime::Array>>(view)->toString(), "[1,2.5]");
}

}  // namespace
