/*
 * Registers small classes under names and then builds and uses them through those names alone:
 * construction, fields, properties, methods, statics and type tests. The registration blocks
 * describe the classes, the fixture makes sure they are registered before each test, and the tests
 * then resolve a class and work on Dynamic values. Casting back to the C++ class shows what really
 * changed in the object. The last tests cover anonymous records and optional values and need no
 * registered class.
 */
#include "runtime/Registry.h"

#include <gtest/gtest.h>

#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace {

using runtime::Dynamic;

// A small hierarchy registered the way engine classes are.
class Shape : public runtime::Object {
  RUNTIME_OBJECT(Shape)
 public:
  double x = 0;
  // Raised only in set_width, which lets a test tell a write through the accessor from a direct
  // one.
  int32_t setterCalls = 0;
  std::string built;

  // Kept apart from the C++ constructor because it calls a virtual method. During Shape's
  // constructor a Box would still answer "shape"; here it answers "box".
  void construct(double startX, std::string label) {
    x = startX;
    built = describe() + ":" + label;
  }
  virtual std::string describe() const { return "shape"; }
  double get_width() const { return width_; }
  // Negative widths are stored as 0, and the stored value is returned, not the one passed in: -4
  // gives 0.
  double set_width(double w) {
    ++setterCalls;
    width_ = w < 0 ? 0 : w;
    return width_;
  }
  double area(double height) const { return width_ * height; }
  void grow(double by = 1) { width_ += by; }

  static int32_t count;
  static int32_t twice(int32_t v) { return v * 2; }

 protected:
  double width_ = 10;
};
int32_t Shape::count = 7;

class Box : public Shape {
  RUNTIME_OBJECT(Box)
 public:
  bool filled = true;
  std::string describe() const override { return "box"; }
};

// The C++ default of grow isn't part of its function type, so the binding can't see it and the 1
// is repeated here. Box names its parent, through which the inherited members are found, and gives
// constructor defaults of its own.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<Shape>("test.Shape")
      .constructor<double, std::string>({Dynamic(5), Dynamic("none")})
      .field("x", &Shape::x)
      .field("setterCalls", &Shape::setterCalls)
      .field("built", &Shape::built)
      .property("width", &Shape::get_width, &Shape::set_width)
      .method("area", &Shape::area)
      .method("grow", &Shape::grow, {Dynamic(1)})
      .staticField("count", &Shape::count)
      .staticMethod("twice", &Shape::twice);
  runtime::ClassBuilder<Box>("test.Box", "test.Shape")
      .constructor<double, std::string>({Dynamic(0), Dynamic("box")})
      .field("filled", &Box::filled);
}

// Object-typed members of every kind a class registers.
class Holder : public runtime::Object {
  RUNTIME_OBJECT(Holder)
 public:
  runtime::Ref<Shape> owned;
  // Doesn't own its target, unlike the other members, so whoever writes it must keep the object
  // alive elsewhere.
  Box* plain = nullptr;
  Shape* get_partner() const { return partner_.get(); }
  // Takes a raw pointer but stores an owning reference, so the partner stays alive as long as the
  // holder has it.
  Shape* set_partner(Shape* value) {
    partner_ = value;
    return value;
  }
  static runtime::Ref<Shape> shared;

 private:
  runtime::Ref<Shape> partner_;
};
runtime::Ref<Shape> Holder::shared;

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Holder>("test.Holder")
      .constructor<>()
      .field("owned", &Holder::owned)
      .field("plain", &Holder::plain)
      .property("partner", &Holder::get_partner, &Holder::set_partner)
      .staticField("shared", &Holder::shared);
}

class RegistryTest : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so registering must bear being repeated in one process.
  // Without it the class lookups below would depend on an earlier test.
  void SetUp() override { runtime::Registry::registerAll(); }
  const runtime::ClassInfo* box() { return runtime::Type::resolveClass("test.Box"); }
};

TEST_F(RegistryTest, ConstructionByNameTakesDefaultsForNullAndMissingArguments) {
  // Null in the first place stands for "not given" and takes Box's default 0, not Shape's 5; the
  // second argument is used as passed.
  Dynamic args[] = {Dynamic(), Dynamic("given")};
  Dynamic made = runtime::Type::createInstance(box(), args);
  auto* b = made.as<Box>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->x, 0);
  // The construction step runs on the finished object: the override answers.
  EXPECT_EQ(b->built, "box:given");
  Dynamic none = runtime::Type::createInstance(box());
  EXPECT_EQ(none.as<Box>()->built, "box:box");
}

TEST_F(RegistryTest, PropertyAccessRunsAccessorsAndPlainAccessBypassesThem) {
  Dynamic b = runtime::Type::createInstance(box());
  // Goes through set_width, so -4 is stored as 0 and the setter count becomes 1. A direct write
  // would leave the count at 0.
  runtime::Reflect::setProperty(b, "width", Dynamic(-4));
  EXPECT_EQ(runtime::Reflect::getProperty(b, "width").asFloat(), 0);
  EXPECT_EQ(b.as<Box>()->setterCalls, 1);
  runtime::Reflect::setField(b, "x", Dynamic(2.5));
  EXPECT_EQ(runtime::Reflect::field(b, "x").asFloat(), 2.5);
  // Inherited and own members alike, through the subclass.
  runtime::Reflect::setProperty(b, "filled", Dynamic(false));
  EXPECT_FALSE(b.as<Box>()->filled);
}

TEST_F(RegistryTest, AnObjectFieldRefusesWhatIsNoObjectOfItsClassAndTakesNull) {
  const runtime::ClassInfo* holderClass = runtime::Type::resolveClass("test.Holder");
  struct Case {
    const char* what;
    Dynamic value;
    const char* error;  // null where the value is written
  };
  // Held for the whole test, which keeps the non-owning "plain" field pointing at a live object.
  const Dynamic aBox = runtime::Type::createInstance(box());
  const Case cases[] = {
      {"a text", Dynamic("x"), "holds an object; the text \"x\" cannot replace it."},
      {"a number", Dynamic(3), "holds an object; the value 3 cannot replace it."},
      {"a bool", Dynamic(true), "holds an object; the value true cannot replace it."},
      {"another class's object", runtime::Type::createInstance(holderClass),
       "holds an object; a test.Holder cannot replace it."},
      {"its class's object", aBox, nullptr},
      {"null", Dynamic(), nullptr},
  };
  // The three fields take different routes to the same rule: an owning reference, a raw pointer
  // and a setter that takes a pointer.
  for (const char* field : {"owned", "plain", "partner"}) {
    for (const Case& c : cases) {
      // A new holder that already has a box in the field. Starting from a value, not from null,
      // makes a refused write distinguishable from one that cleared the field.
      Dynamic holder = runtime::Type::createInstance(holderClass);
      runtime::Reflect::setProperty(holder, field, aBox);
      try {
        runtime::Reflect::setProperty(holder, field, c.value);
        // Reached only when the write was accepted, so a case that expects an error fails here.
        EXPECT_EQ(c.error, nullptr) << field << " took " << c.what;
      } catch (const runtime::Error& e) {
        ASSERT_NE(c.error, nullptr) << field << " refused " << c.what << ": " << e.what();
        EXPECT_EQ(std::string(e.what()), "\"" + std::string(field) + "\" " + c.error);
      }
      // A refused write must leave the old box in place; an accepted one must leave exactly the
      // new value, null included. Objects are compared by identity.
      const Dynamic expected = c.error ? aBox : c.value;
      EXPECT_EQ(runtime::Reflect::getProperty(holder, field).asObject(), expected.asObject())
          << field << " after " << c.what;
    }
  }
  for (const Case& c : cases) {
    // A static outlives the loop's passes, so it is set back to the box before each case.
    Holder::shared = aBox.as<Shape>();
    // The inner function turns "raised an error" into a bool, so that refusal can be compared with
    // what the case expects in a single check.
    EXPECT_EQ(c.error != nullptr,
              [&] {
                try {
                  runtime::Reflect::setField(Dynamic(holderClass), "shared", c.value);
                  return false;
                } catch (const runtime::Error&) {
                  return true;
                }
              }())
        << "the static after " << c.what;
    EXPECT_EQ(static_cast<runtime::Object*>(Holder::shared.get()), (c.error ? aBox : c.value).asObject());
  }
  Holder::shared = nullptr;
}

TEST_F(RegistryTest, UnknownFieldsReadNullAndWritesAreIgnored) {
  Dynamic b = runtime::Type::createInstance(box());
  EXPECT_TRUE(runtime::Reflect::getProperty(b, "nothing").isNull());
  // Registered classes don't gain fields: the write raises nothing, and the name still isn't there
  // afterwards.
  runtime::Reflect::setProperty(b, "nothing", Dynamic(1));
  EXPECT_FALSE(runtime::Reflect::hasField(b, "nothing"));
  EXPECT_TRUE(runtime::Reflect::hasField(b, "width"));
  EXPECT_TRUE(runtime::Reflect::getProperty(Dynamic(), "width").isNull());
}

TEST_F(RegistryTest, MethodsByNameWithDefaults) {
  Dynamic b = runtime::Type::createInstance(box());
  Dynamic three[] = {Dynamic(3)};
  // The width starts at 10, so a height of 3 gives an area of 30.
  EXPECT_EQ(runtime::Reflect::call(b, "area", three).asFloat(), 30);
  // Without arguments the registered default of 1 applies, taking the width from 10 to 11.
  runtime::Reflect::call(b, "grow", {});
  EXPECT_EQ(b.as<Box>()->get_width(), 11);
  // Unlike reading an unknown field, which gives null, calling an unknown method is an error.
  EXPECT_THROW(runtime::Reflect::call(b, "missing", {}), runtime::Error);
}

TEST_F(RegistryTest, BoundMethodsCompareByObjectAndMethod) {
  Dynamic a = runtime::Type::createInstance(box());
  Dynamic b = runtime::Type::createInstance(box());
  Dynamic m1 = runtime::Reflect::getProperty(a, "grow");
  Dynamic m2 = runtime::Reflect::getProperty(a, "grow");
  ASSERT_TRUE(runtime::Reflect::isFunction(m1));
  // Reading a method builds a new bound object each time, so comparing the objects would call
  // equal methods different. The comparison below looks at the target and the method instead.
  EXPECT_NE(m1.asObject(), m2.asObject());
  EXPECT_TRUE(runtime::Reflect::compareMethods(m1, m2));
  EXPECT_FALSE(runtime::Reflect::compareMethods(m1, runtime::Reflect::getProperty(b, "grow")));
  EXPECT_FALSE(runtime::Reflect::compareMethods(m1, runtime::Reflect::getProperty(a, "area")));
  // A bound method keeps its object alive.
  auto* raw = a.as<Box>();
  // Drops the test's own reference to the box. From here the bound methods keep it alive, which is
  // why the raw pointer may still be read after the call.
  a = Dynamic();
  m1.asFunction()->call();
  EXPECT_EQ(raw->get_width(), 11);
}

TEST_F(RegistryTest, StaticsAndInstanceTests) {
  // A class wrapped as a value gives access to its statics through the same calls that serve
  // objects.
  Dynamic cls(runtime::Type::resolveClass("test.Shape"));
  EXPECT_EQ(runtime::Reflect::getProperty(cls, "count").asInt(), 7);
  runtime::Reflect::setProperty(cls, "count", Dynamic(9));
  EXPECT_EQ(Shape::count, 9);
  Dynamic four[] = {Dynamic(4)};
  EXPECT_EQ(runtime::Reflect::call(cls, "twice", four).asInt(), 8);

  Dynamic b = runtime::Type::createInstance(box());
  EXPECT_TRUE(runtime::Type::isOfType(b, runtime::Type::resolveClass("test.Shape")));
  // The relation runs one way: a Box is a Shape, but a plain Shape is no Box. Numbers behave alike
  // below, where the integer 3 passes as a Float and 0.5 doesn't pass as an Int.
  EXPECT_FALSE(runtime::Type::isOfType(Dynamic(runtime::make<Shape>(1.0, "")), box()));
  EXPECT_TRUE(runtime::Type::isOfType(Dynamic(3), runtime::Type::resolveClass("Float")));
  EXPECT_FALSE(runtime::Type::isOfType(Dynamic(0.5), runtime::Type::resolveClass("Int")));
  EXPECT_EQ(runtime::Type::getClassName(runtime::Type::getClass(b)), "test.Box");
}

TEST_F(RegistryTest, InstanceFieldsIncludeBaseClasses) {
  // The list holds methods as well as fields and properties, since "area" is expected in it.
  auto fields = runtime::Type::getInstanceFields(box());
  for (const char* name : {"x", "width", "area", "filled"})
    EXPECT_NE(std::find(fields.begin(), fields.end(), name), fields.end()) << name;
}

TEST_F(RegistryTest, AnonymousObjectsKeepInsertionOrder) {
  auto anon = runtime::makeAnon({{"b", Dynamic(1)}, {"a", Dynamic(2)}});
  runtime::Reflect::setField(Dynamic(anon), "c", Dynamic(3));
  // Writing an existing name changes its value but not its place, so the order stays b, a, c.
  runtime::Reflect::setField(Dynamic(anon), "b", Dynamic(4));
  EXPECT_EQ(runtime::Reflect::fields(Dynamic(anon)), (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_EQ(anon->get("b").asInt(), 4);
}

}  // namespace

namespace {

TEST(Anon, LargeRecordsKeepOrderThroughTheirIndex) {
  auto anon = runtime::makeAnon();
  for (int i = 0; i < 40; ++i) anon->set(runtime::Symbol("k" + std::to_string(i)), runtime::Dynamic(i));
  // Overwrites in place, so the size stays 40 until k0 is removed.
  anon->set("k3", runtime::Dynamic(-3));
  // Removing the first entry moves the others up by one. Lookups of k3 and k39 must still find
  // their own values, so stored positions have to follow the move.
  EXPECT_TRUE(anon->remove("k0"));
  EXPECT_EQ(anon->get("k3").asInt(), -3);
  EXPECT_EQ(anon->get("k39").asInt(), 39);
  EXPECT_TRUE(anon->get("k0").isNull());
  EXPECT_EQ(anon->fields().front().first.str(), "k1");
  EXPECT_EQ(anon->size(), 39u);
}

}  // namespace

namespace {

// Gives -1 for "not given", which keeps it apart from a real 0.
int32_t orDefault(std::optional<int32_t> v) { return v.value_or(-1); }

// Only null counts as missing: a given 0 must arrive as 0. In the other direction, an empty
// optional becomes null.
TEST(Convert, OptionalArgumentsTakeNullAsNotGiven) {
  EXPECT_EQ(orDefault(runtime::fromDynamic<std::optional<int32_t>>(runtime::Dynamic())), -1);
  EXPECT_EQ(orDefault(runtime::fromDynamic<std::optional<int32_t>>(runtime::Dynamic(0))), 0);
  EXPECT_TRUE(runtime::toDynamic(std::optional<double>()).isNull());
  EXPECT_EQ(runtime::toDynamic(std::optional<double>(2.5)).asFloat(), 2.5);
}

}  // namespace
