// What every modifier inherits: values per player, percents, submodifiers
// made from the most derived class's names, and the base answers.

#include "tempra/modchart/Modifier.h"

#include <gtest/gtest.h>

#include <cmath>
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
    static const std::string name = "twin";
    return name;
  }
  std::vector<std::string> getSubmods() const override { return {"twinSpeed", "twinOffset"}; }
};

std::vector<double> values(const Modifier& mod) {
  std::vector<double> out;
  for (const Dynamic& v : mod.percents->items) out.push_back(v.asFloat());
  return out;
}

TEST(Modifier, ValuesGrowPerPlayerAndMinusOneSetsEveryEntry) {
  auto mod = runtime::make<Modifier>();
  EXPECT_EQ(values(*mod), (std::vector<double>{0, 0}));
  EXPECT_EQ(mod->getValue(5), 0);
  EXPECT_EQ(mod->getValue(-1), 0);
  mod->setValue(0.5, 3);
  EXPECT_EQ(values(*mod), (std::vector<double>{0, 0, 0, 0.5}));
  mod->setValue(0.25);
  EXPECT_EQ(values(*mod), (std::vector<double>{0.25, 0.25, 0.25, 0.25}));
  mod->setValue(9, -2);
  mod->setValue(9, tempra::modchart::kPlayerLimit);
  EXPECT_EQ(values(*mod), (std::vector<double>{0.25, 0.25, 0.25, 0.25}));
  mod->setPercent(50, 1);
  EXPECT_DOUBLE_EQ(mod->getValue(1), 0.5);
  EXPECT_DOUBLE_EQ(mod->getPercent(1), 50);
}

TEST(Modifier, TheBaseAnswers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto plain = runtime::make<Modifier>();
  EXPECT_EQ(plain->getModType(), ModifierType::MISC_MOD);
  EXPECT_TRUE(plain->doesUpdate());
  EXPECT_FALSE(plain->shouldExecute(0, 0));
  EXPECT_TRUE(plain->shouldExecute(0, -0.3));
  EXPECT_TRUE(plain->shouldExecute(0, nan));
  EXPECT_EQ(plain->getOrder(), 0);
  EXPECT_FALSE(plain->active);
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
  EXPECT_EQ(sub->getOrder(), 1000);
  EXPECT_FALSE(sub->doesUpdate());
  EXPECT_EQ(sub->getModType(), ModifierType::MISC_MOD);
  EXPECT_TRUE(sub->getSubmods().empty());
}

TEST(Modifier, SubmodifiersComeFromTheMostDerivedNamesInTheirOrder) {
  auto twin = runtime::make<Twin>();
  ASSERT_EQ(twin->submods->size(), 2u);
  std::vector<std::string> names;
  for (const Dynamic& key : twin->submods->keys()) names.push_back(key.toString());
  EXPECT_EQ(names, (std::vector<std::string>{"twinSpeed", "twinOffset"}));
  for (const std::string& name : names) {
    SubModifier* sub = twin->submod(name);
    ASSERT_NE(sub, nullptr) << name;
    EXPECT_EQ(sub->get_parent(), twin.get());
    EXPECT_EQ(values(*sub), (std::vector<double>{0, 0}));
  }
  EXPECT_EQ(twin->getSubmodValue("twinLength", 0), 0);
}

TEST(Modifier, SubmodValuesNeedAnExplicitMinusOneForEveryPlayer) {
  auto twin = runtime::make<Twin>();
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
  EXPECT_THROW(runtime::Reflect::call(sub, runtime::Symbol("updateNote"), runtime::Args(nulls, 4)), runtime::Error);
}

}  // namespace
