// What every modifier inherits: values per player, percents, submodifiers
// made from the most derived class's names, and the base answers.

#include "tempra/modchart/Modifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/NoteModifier.h"
#include "tempra/modchart/SubModifier.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::modchart::Modifier;
using tempra::modchart::ModifierType;
using tempra::modchart::NoteModifier;
using tempra::modchart::SubModifier;

// A modifier with two submodifiers, as a concrete modifier lists them.
class Twin : public NoteModifier {
 public:
  const std::string& getName() const override {
    // The name is a static local because getName returns a reference, which must outlive the call.
    static const std::string name = "twin";
    return name;
  }
  // The base asks for these names to make the submodifiers. A virtual call from a base constructor
  // would not reach this override, so the names have to be read once the whole object is built.
  std::vector<std::string> getSubmods() const override { return {"twinSpeed", "twinOffset"}; }
};

// Copies the list out as numbers, one entry per player, so comparing with a vector checks the
// length of the list as well as its contents.
std::vector<double> values(const Modifier& mod) {
  std::vector<double> out;
  for (const Dynamic& v : mod.percents->items) out.push_back(v.asFloat());
  return out;
}

TEST(Modifier, ValuesGrowPerPlayerAndMinusOneSetsEveryEntry) {
  auto mod = runtime::make<Modifier>();
  EXPECT_EQ(values(*mod), (std::vector<double>{0, 0}));
  // Player 5 has no entry and reads as 0. The read adds none either: the list is four long, not
  // six, after the write to player 3 below.
  EXPECT_EQ(mod->getValue(5), 0);
  EXPECT_EQ(mod->getValue(-1), 0);
  // Writing past the end fills the gap with 0: the two entries become four, with player 2 at 0 and
  // player 3 at 0.5.
  mod->setValue(0.5, 3);
  EXPECT_EQ(values(*mod), (std::vector<double>{0, 0, 0, 0.5}));
  // Leaving the player out means -1 here. It sets the four entries there are and adds no others.
  mod->setValue(0.25);
  EXPECT_EQ(values(*mod), (std::vector<double>{0.25, 0.25, 0.25, 0.25}));
  // One player below -1 and one at the limit itself, the first index too high. Both writes are
  // dropped without growing the list.
  mod->setValue(9, -2);
  mod->setValue(9, tempra::modchart::kPlayerLimit);
  EXPECT_EQ(values(*mod), (std::vector<double>{0.25, 0.25, 0.25, 0.25}));
  // A percent is stored as a hundredth of itself, so 50 reads back as the value 0.5.
  mod->setPercent(50, 1);
  EXPECT_DOUBLE_EQ(mod->getValue(1), 0.5);
  EXPECT_DOUBLE_EQ(mod->getPercent(1), 50);
}

TEST(Modifier, TheBaseAnswers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto plain = runtime::make<Modifier>();
  EXPECT_EQ(plain->getModType(), ModifierType::MISC_MOD);
  EXPECT_TRUE(plain->doesUpdate());
  // Without an override the decision rests on the value alone: 0 is off and a negative value is
  // on. NaN counts as on too, since it compares unequal to 0.
  EXPECT_FALSE(plain->shouldExecute(0, 0));
  EXPECT_TRUE(plain->shouldExecute(0, -0.3));
  EXPECT_TRUE(plain->shouldExecute(0, nan));
  EXPECT_EQ(plain->getOrder(), 0);
  EXPECT_FALSE(plain->active);
  // Caught by hand so that the message can be compared as well. ADD_FAILURE is reached only when
  // getName returns instead of throwing.
  try {
    plain->getName();
    ADD_FAILURE() << "a plain modifier has no name";
  } catch (const runtime::Error& e) {
    EXPECT_STREQ(e.what(), "Not implemented");
  }
  auto note = runtime::make<NoteModifier>();
  EXPECT_EQ(note->getModType(), ModifierType::NOTE_MOD);
  EXPECT_FALSE(note->doesUpdate());
  auto sub = runtime::make<SubModifier>("speed");
  EXPECT_EQ(sub->getName(), "speed");
  // A submodifier's order differs from the base answer of 0, while its type stays the base's
  // MISC_MOD.
  EXPECT_EQ(sub->getOrder(), 1000);
  EXPECT_FALSE(sub->doesUpdate());
  EXPECT_EQ(sub->getModType(), ModifierType::MISC_MOD);
  EXPECT_TRUE(sub->getSubmods().empty());
}

TEST(Modifier, SubmodifiersComeFromTheMostDerivedNamesInTheirOrder) {
  auto twin = runtime::make<Twin>();
  // Read straight after make, with no call in between: the submodifiers must exist as soon as the
  // object is handed out.
  ASSERT_EQ(twin->submods->size(), 2u);
  std::vector<std::string> names;
  for (const Dynamic& key : twin->submods->keys()) names.push_back(key.toString());
  EXPECT_EQ(names, (std::vector<std::string>{"twinSpeed", "twinOffset"}));
  for (const std::string& name : names) {
    SubModifier* sub = twin->submod(name);
    ASSERT_NE(sub, nullptr) << name;
    // The link back to the owner is compared by address, so it has to be this very object.
    EXPECT_EQ(sub->get_parent(), twin.get());
    EXPECT_EQ(values(*sub), (std::vector<double>{0, 0}));
  }
  // Reading a name that is not there gives 0 and does not throw.
  EXPECT_EQ(twin->getSubmodValue("twinLength", 0), 0);
}

TEST(Modifier, SubmodValuesNeedAnExplicitMinusOneForEveryPlayer) {
  auto twin = runtime::make<Twin>();
  // The value comes before the player: this stores 2 for player 1 and leaves player 0 at 0.
  twin->setSubmodValue("twinSpeed", 2, 1);
  EXPECT_EQ(values(*twin->submod("twinSpeed")), (std::vector<double>{0, 2}));
  twin->setSubmodValue("twinSpeed", 3, -1);
  EXPECT_EQ(values(*twin->submod("twinSpeed")), (std::vector<double>{3, 3}));
  twin->setSubmodPercent("twinOffset", 50, 0);
  EXPECT_DOUBLE_EQ(twin->getSubmodPercent("twinOffset", 0), 50);
  // Through the registry an omitted player is player 0.
  const Dynamic args[] = {Dynamic("twinOffset"), Dynamic(7)};
  runtime::Reflect::call(Dynamic(twin), runtime::Symbol("setSubmodValue"), runtime::Args(args, 2));
  EXPECT_EQ(values(*twin->submod("twinOffset")), (std::vector<double>{7, 0}));
  // A name the modifier does not have changes nothing.
  twin->setSubmodValue("twinLength", 1, 0);
  EXPECT_EQ(twin->submods->size(), 2u);
}

TEST(Modifier, ScriptsReachTheModelByName) {
  // The list mixes classes with one enum, so a name passes when either lookup finds it.
  for (const char* name : {"tempra.modchart.Modifier", "tempra.modchart.NoteModifier", "tempra.modchart.SubModifier",
                           "tempra.modchart.ModifierType"})
    EXPECT_TRUE(runtime::Type::resolveClass(name) || runtime::Type::resolveEnum(name)) << name;
  const Dynamic args[] = {Dynamic("wave")};
  const Dynamic sub =
      runtime::Type::createInstance(runtime::Type::resolveClass("tempra.modchart.SubModifier"), runtime::Args(args, 1));
  EXPECT_EQ(runtime::Reflect::call(sub, runtime::Symbol("getName"), {}).toString(), "wave");
  EXPECT_EQ(runtime::Reflect::call(sub, runtime::Symbol("getModType"), {}).toString(),
            "MISC_MOD");
  // A note or position a script leaves out is an error, not a crash.
  const Dynamic nulls[] = {Dynamic(0), Dynamic(), Dynamic(), Dynamic(0)};
  // The note and the position are the second and third arguments, both null here. The null has to
  // be caught before either is used.
  EXPECT_THROW(runtime::Reflect::call(sub, runtime::Symbol("updateNote"), runtime::Args(nulls, 4)), runtime::Error);
}

// Reads a submodifier's value the way the built-in modifiers do.
class Reader : public Twin {
 public:
  double speed(int32_t player) const { return valueOf(speed_, player); }

 private:
  tempra::modchart::SubSlot speed_{"twinSpeed"};
};

// Values are kept between reads; every way a script or the game can change
// one is seen by the next read, through the submodifier's slot and through
// the value itself.
TEST(Modifier, AValueReadAgainAfterAnyChangeIsTheNewOne) {
  using runtime::Reflect;
  using runtime::Symbol;
  using Change = std::function<void(Modifier& owner, Modifier& sub)>;
  auto list = [](std::vector<Dynamic> items) { return Dynamic(runtime::makeArray(std::move(items))); };
  // Makes a submodifier that belongs to no owner yet, with the given value for player 0 and 0 for
  // player 1.
  auto other = [](double value) {
    auto sub = runtime::make<SubModifier>("twinSpeed");
    sub->setValue(value, 0);
    return sub;
  };
  struct Case {
    const char* what;
    Change change;
    double read;
  };
  // Each change starts from the list {1, 9}, and the last number is what player 0 must read
  // afterwards. Taking off the first entry leaves {9} and turning the list round gives {9, 1}, so
  // both read 9, while an emptied list reads 0.
  const Case cases[] = {
      {"set", [](Modifier&, Modifier& s) { s.setValue(0.5, 0); }, 0.5},
      {"set for every player", [](Modifier&, Modifier& s) { s.setValue(0.25); }, 0.25},
      {"set through the owner", [](Modifier& o, Modifier&) { o.setSubmodValue("twinSpeed", 0.75, 0); }, 0.75},
      {"written into the list", [](Modifier&, Modifier& s) { s.percents->set(0, Dynamic(2)); }, 2},
      {"list emptied", [](Modifier&, Modifier& s) { s.percents->resize(0); }, 0},
      {"first taken off", [](Modifier&, Modifier& s) { s.percents->shift(); }, 9},
      {"one put first", [](Modifier&, Modifier& s) { s.percents->unshift(Dynamic(4)); }, 4},
      {"list turned round", [](Modifier&, Modifier& s) { s.percents->reverse(); }, 9},
      {"list replaced as a field",
       [&](Modifier&, Modifier& s) { Reflect::setField(Dynamic(&s), Symbol("percents"), list({Dynamic(3)})); }, 3},
      {"list replaced as a property",
       [&](Modifier&, Modifier& s) { Reflect::setProperty(Dynamic(&s), Symbol("percents"), list({Dynamic(6)})); },
       6},
      {"list taken away", [](Modifier&, Modifier& s) { Reflect::setField(Dynamic(&s), Symbol("percents"), Dynamic()); },
       0},
      {"another submodifier under the name",
       [&](Modifier& o, Modifier&) { o.submods->set(Dynamic("twinSpeed"), Dynamic(other(5))); }, 5},
      {"the name taken out", [](Modifier& o, Modifier&) { o.submods->remove(Dynamic("twinSpeed")); }, 0},
      {"another map",
       [&](Modifier& o, Modifier&) {
         auto map = runtime::make<tempra::modchart::NamedMap>();
         map->set(Dynamic("twinSpeed"), Dynamic(other(8)));
         Reflect::setField(Dynamic(&o), Symbol("submods"), Dynamic(map));
       },
       8},
  };
  for (const Case& c : cases) {
    // A new owner for each case, so that no change carries over into the next.
    auto owner = runtime::make<Reader>();
    // Held by a Ref because some changes take the submodifier out of its owner's map, and it is
    // still used after that.
    Ref<Modifier> sub(owner->submod("twinSpeed"));
    sub->percents = runtime::makeArray({Dynamic(1), Dynamic(9)});
    owner->setValue(1, 0);
    // These first reads matter: they let a value be remembered before the change. Without them an
    // outdated memory could not show up below.
    ASSERT_EQ(owner->speed(0), 1) << c.what;
    ASSERT_EQ(sub->getValue(0), 1) << c.what;
    c.change(*owner, *sub);
    EXPECT_EQ(owner->speed(0), c.read) << c.what;
    // When the change put another submodifier under the name, or none, the old one no longer
    // answers for it and is not checked.
    if (owner->submod("twinSpeed") == sub.get()) {
      EXPECT_EQ(sub->getValue(0), c.read) << c.what;
    }
    // The other player's memory is its own.
    const SubModifier* now = owner->submod("twinSpeed");
    // Player 1 is compared with a direct read, as its value can move too: {1, 9} with 4 put first
    // becomes {4, 1, 9}, so it reads 1. With no submodifier under the name it is 0.
    EXPECT_EQ(owner->speed(1), now ? now->getValue(1) : 0) << c.what;
  }
}

}  // namespace
