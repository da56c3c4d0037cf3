/*
 * Builds single option rows without a menu and checks how each one ties itself to a preference by
 * name. The constructor does most of the work: from the type argument and the current value it
 * settles the default, the chosen option and, for percent, the bounds. After that getValue and
 * setValue go through to the preference, so the tests look at both the row and the preference
 * behind it.
 */
#include "tempra/data/options/Option.h"

#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tempra/GameFixture.h"
#include "tempra/data/ClientPrefs.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::options::Option;

// The order matters: the first entry is the default a string row falls back to, and "QuantStep" is
// expected at index 2.
runtime::Ref<runtime::Array> skins() {
  return runtime::makeArray({Dynamic("Vanilla"), Dynamic("Quants"), Dynamic("QuantStep")});
}

// A string preference that can hold none, as a script-made one would: the
// typed preferences of the game always hold a value.
class NullablePreference {
 public:
  // Hooks a static under a test name into the registered class, so a row finds it like a real
  // preference. The callbacks capture this, so the object has to stay where it is and outlive the
  // rows that use it.
  NullablePreference() {
    auto* prefs = const_cast<runtime::ClassInfo*>(runtime::Registry::findClass("tempra.data.ClientPrefs"));
    info_ = &prefs->ownStatic(runtime::Symbol("optionTestSkin"));
    info_->get = [this] { return value; };
    info_->set = [this](const Dynamic& v) { value = v; };
  }
  // The entry stays in the registry after the test; without clearing them, its callbacks would
  // point into a destroyed object.
  ~NullablePreference() {
    info_->get = nullptr;
    info_->set = nullptr;
  }
  Dynamic value;

 private:
  // Not owned: it points into the registry's class info.
  runtime::StaticInfo* info_;
};

class OptionTest : public tempra_test::GameFixture {};

TEST_F(OptionTest, TheTypeArgumentPicksTheKindDefaultOnlyWhenWrittenExactly) {
  struct Case {
    const char* type;
    Dynamic expectedDefault;
    const char* readType;
  };
  const Case cases[] = {
      {"bool", Dynamic(false), "bool"},
      {"int", Dynamic(0), "int"},
      {"float", Dynamic(0), "float"},
      {"percent", Dynamic(1), "percent"},
      {"button", Dynamic(""), "button"},
      {"label", Dynamic(""), "label"},
      // Capitals and shorthands get no default; reading still normalises.
      {"Int", Dynamic(Option::kNoDefault), "Int"},
      {"integer", Dynamic(Option::kNoDefault), "int"},
      {" STR ", Dynamic(Option::kNoDefault), "string"},
      {"fl", Dynamic(Option::kNoDefault), "float"},
      {"colour", Dynamic(Option::kNoDefault), "bool"},
  };
  // Unlike any default below, so a constructor that wrote its default to the preference would be
  // noticed.
  ClientPrefs::framerate = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto row = runtime::make<Option>("Row", std::string(), std::string("framerate"), std::string(c.type));
    EXPECT_EQ(row->defaultValue, c.expectedDefault);
    EXPECT_EQ(row->get_type(), c.readType);
    EXPECT_EQ(row->type, c.readType);
    // A typed preference always holds a value: nothing was written.
    EXPECT_EQ(ClientPrefs::framerate, 120);
  }
}

TEST_F(OptionTest, AStringRowFindsItsValueInItsOptions) {
  NullablePreference held;
  struct Case {
    const char* name;
    Dynamic holding;
    int32_t curOption;
    Dynamic valueAfter;
  };
  // A listed value gives its index. An unlisted one shows index 0 but stays stored, so "Neon" is
  // not lost by merely building the row. Only a missing value is replaced, by the default
  // "Vanilla".
  const Case cases[] = {
      {"listed", Dynamic("QuantStep"), 2, Dynamic("QuantStep")},
      {"unlisted", Dynamic("Neon"), 0, Dynamic("Neon")},
      {"none", Dynamic(), 0, Dynamic("Vanilla")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must be set before the row is made, because the constructor reads the preference.
    held.value = c.holding;
    auto row = runtime::make<Option>("Note Skin", std::string(), std::string("optionTestSkin"),
                                     std::string("string"), Dynamic(Option::kNoDefault), skins());
    EXPECT_EQ(row->curOption, c.curOption);
    EXPECT_EQ(row->defaultValue, Dynamic("Vanilla"));
    EXPECT_EQ(held.value, c.valueAfter);
  }
}

TEST_F(OptionTest, APercentRowComesWithItsBoundsStepAndFormat) {
  auto row =
      runtime::make<Option>("Volume", std::string(), std::string("hitsoundVolume"), std::string("percent"));
  EXPECT_EQ(row->displayFormat, "%v%");
  EXPECT_DOUBLE_EQ(row->changeValue.asFloat(), 0.01);
  EXPECT_EQ(row->minValue, Dynamic(0));
  EXPECT_EQ(row->maxValue, Dynamic(1));
  EXPECT_DOUBLE_EQ(row->scrollSpeed, 0.5);
  EXPECT_EQ(row->decimals, 2);
}

TEST_F(OptionTest, AnUnknownOrEmptyPreferenceReadsNoneAndIgnoresWrites) {
  for (const char* variable : {"", "noSuchPreference"}) {
    SCOPED_TRACE(variable);
    auto row = runtime::make<Option>("Customize", std::string(), std::string(variable), std::string("button"),
                                     Dynamic(true));
    // The default of true passed above does not stand in for the missing preference: reading gives
    // null, and still does after a write.
    EXPECT_TRUE(row->getValue().isNull());
    EXPECT_NO_THROW(row->setValue(Dynamic(5)));
    EXPECT_TRUE(row->getValue().isNull());
  }
}

TEST_F(OptionTest, WritesGoToThePreferenceConvertedToItsType) {
  auto row = runtime::make<Option>("Framerate", std::string(), std::string("framerate"), std::string("int"),
                                   Dynamic(60));
  row->setValue(Dynamic::rawFloat(144.7));
  // The fraction is cut off, not rounded: 144.7 becomes 144, not 145.
  EXPECT_EQ(ClientPrefs::framerate, 144);
  EXPECT_EQ(row->getValue(), Dynamic(144));
}

TEST_F(OptionTest, TextWithoutAnAlphabetChildIsNoneAndWritesNothing) {
  auto row = runtime::make<Option>("Row");
  // An Option is not an Alphabet, so it is refused and child stays null; the text is read and
  // written through child and has nowhere to go.
  row->setChild(Dynamic(runtime::make<Option>("Not a text row")));
  EXPECT_EQ(row->child, nullptr);
  EXPECT_TRUE(row->get_text().isNull());
  EXPECT_NO_THROW(row->set_text(Dynamic("shown")));
  EXPECT_TRUE(row->get_text().isNull());
}

TEST_F(OptionTest, ScriptsMakeRowsByNameAndSetTheirActions) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.data.options.Option");
  ASSERT_NE(cls, nullptr);
  // Name, description and preference only: the type left out becomes "bool", and with it the
  // default false.
  const Dynamic args[] = {Dynamic("Downscroll"), Dynamic("Changes position"), Dynamic("downScroll")};
  Dynamic row = runtime::Type::createInstance(cls, args);
  ASSERT_NE(row.as<Option>(), nullptr);
  EXPECT_EQ(runtime::Reflect::getProperty(row, runtime::Symbol("type")), Dynamic("bool"));
  EXPECT_EQ(runtime::Reflect::getProperty(row, runtime::Symbol("defaultValue")), Dynamic(false));
  int calls = 0;
  runtime::Reflect::setProperty(row, runtime::Symbol("onChange"),
                                Dynamic(runtime::make<runtime::NativeFunction>([&](runtime::Args) {
                                  // Counts through a reference to the local, so the row must not
                                  // call it once the test has returned.
                                  ++calls;
                                  return Dynamic();
                                })));
  row.as<Option>()->change();
  EXPECT_EQ(calls, 1);
}

}  // namespace
