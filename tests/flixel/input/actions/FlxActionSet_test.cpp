/*
 * Checks action sets on their own and the JSON that managers write and read: exact text, escaping,
 * odd or broken documents, and a round trip from one manager to another. Two layouts are in play.
 * A manager's export lists actions by bare name, while a set's own text spells out the fields of
 * each action and its `active` flag. Neither holds the bindings, so an import brings back names
 * and grouping only.
 */
#include "flixel/input/actions/FlxActionSet.h"

#include <gtest/gtest.h>

#include "flixel/input/FlxInputState.h"
#include "flixel/input/actions/ActionFixture.h"
#include "flixel/input/actions/FlxActionManager.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"

namespace flixel::input::actions {
namespace {

using actions_test::ActionFixture;
using runtime::make;
namespace State = FlxInputState;

// A manager listens to the engine's signals until it is destroyed, so the
// fixture destroys every manager a test makes, as the input front end does.
struct FlxActionSetTest : ActionFixture {
  // Strong references, so a manager lives until the destructor has destroyed it even where a test
  // uses it as a temporary, as in `managerWith()->exportToJson()`.
  std::vector<runtime::Ref<FlxActionManager>> managers;

  ~FlxActionSetTest() override {
    for (auto& manager : managers) manager->destroy();
  }
  // The sets are added in the given order, so a set's place in `sets` is its index. With no
  // argument the manager stays empty, because a default set only appears with the first action.
  runtime::Ref<FlxActionManager> managerWith(std::vector<runtime::Ref<FlxActionSet>> sets = {}) {
    auto manager = make<FlxActionManager>();
    for (auto& set : sets) manager->addSet(set);
    managers.push_back(manager);
    return manager;
  }
};

TEST_F(FlxActionSetTest, ExportMatchesTheDocumentLayoutByteForByte) {
  auto manager = managerWith();
  manager->addAction(make<FlxActionDigital>("accept").get());
  manager->addAction(make<FlxActionDigital>("back").get());
  // Analog actions come before digital ones here, the reverse of a set's own text. Indentation is
  // by tabs, and an empty list stays on one line as [].
  EXPECT_EQ(manager->exportToJson(),
            "{\n"
            "\t\"actionSets\": [\n"
            "\t\t{\n"
            "\t\t\t\"name\": \"default\",\n"
            "\t\t\t\"analogActions\": [],\n"
            "\t\t\t\"digitalActions\": [\n"
            "\t\t\t\t\"accept\",\n"
            "\t\t\t\t\"back\"\n"
            "\t\t\t]\n"
            "\t\t}\n"
            "\t]\n"
            "}");
  EXPECT_EQ(managerWith()->exportToJson(), "{\n\t\"actionSets\": []\n}");
}

TEST_F(FlxActionSetTest, NamesAreEscapedSoTheTextIsAlwaysJson) {
  // The space after \x1f is needed: a hex escape takes in as many hex digits as follow, so without
  // it the d and e of "del" would become part of the number.
  const std::string name = std::string("q\" s\\ b\b f\f n\n r\r t\t one\x01 us\x1f del\x7f \xc3\xa9");
  auto manager = managerWith({make<FlxActionSet>(name)});
  const std::string text = manager->exportToJson();
  EXPECT_NE(text.find("\"q\\\" s\\\\ b\\b f\\f n\\n r\\r t\\t one\\u0001 us\\u001f del\x7f \xc3\xa9\""),
            std::string::npos)
      << text;
  // Read back, the name is the same text.
  auto back = managerWith();
  EXPECT_EQ(back->initFromJson(runtime::json::parse(text)), 1);
  EXPECT_EQ(back->getSetName(0), name);
}

TEST_F(FlxActionSetTest, OwnJsonText) {
  auto set = make<FlxActionSet>("menu");
  auto accept = make<FlxActionDigital>("accept");
  set->add(accept.get());
  set->add(make<FlxActionAnalog>("aim").get());
  // Type is 0 for a digital action and 1 for an analog one. The set reads as active because no
  // manager has listed it.
  EXPECT_EQ(set->toJson(),
            "{\n\t\"name\": \"menu\",\n\t\"digitalActions\": [\n\t\t{\n\t\t\t\"steamHandle\": -1,\n"
            "\t\t\t\"name\": \"accept\",\n\t\t\t\"type\": 0\n\t\t}\n\t],\n\t\"analogActions\": [\n\t\t{\n"
            "\t\t\t\"steamHandle\": -1,\n\t\t\t\"name\": \"aim\",\n\t\t\t\"type\": 1\n\t\t}\n\t],\n"
            "\t\"active\": true\n}");
  EXPECT_EQ(make<FlxActionSet>("empty")->toJson(),
            "{\n\t\"name\": \"empty\",\n\t\"digitalActions\": [],\n\t\"analogActions\": [],\n\t\"active\": "
            "true\n}");
}

TEST_F(FlxActionSetTest, FromJson) {
  auto parsed =
      runtime::json::parse(R"({"name": "s", "digitalActions": [5, null, "x"], "analogActions": ["a"]})");
  auto set = FlxActionSet::fromJson(parsed);
  ASSERT_TRUE(set);
  ASSERT_EQ(set->digitalActions->size(), 3u);
  // List entries are turned into text and not rejected: 5 becomes "5" and null becomes an empty
  // name, so the count and the positions match the document.
  EXPECT_EQ((*set->digitalActions)[0]->name, "5");
  EXPECT_EQ((*set->digitalActions)[1]->name, "");
  EXPECT_EQ((*set->digitalActions)[2]->name, "x");
  EXPECT_EQ((*set->analogActions)[0]->name, "a");
  // A set must have a name: a null document, a missing name and a null name each give no set, even
  // where the actions are valid.
  EXPECT_FALSE(FlxActionSet::fromJson(runtime::Dynamic()));
  EXPECT_FALSE(FlxActionSet::fromJson(runtime::json::parse(R"({"digitalActions": ["a"]})")));
  EXPECT_FALSE(FlxActionSet::fromJson(runtime::json::parse(R"({"name": null})")));
}

TEST_F(FlxActionSetTest, AddRemoveAndUpdate) {
  auto set = make<FlxActionSet>("s");
  auto a = make<FlxActionDigital>("a"), twin = make<FlxActionDigital>("a");
  EXPECT_TRUE(set->add(a.get()));
  EXPECT_FALSE(set->add(a.get()));
  // Duplicates are judged by identity, so a second object with the same name is accepted.
  EXPECT_TRUE(set->add(twin.get()));
  EXPECT_EQ(set->digitalActions->size(), 2u);

  // The second argument decides whether the action is destroyed. With false, `twin` keeps its
  // inputs; left out, as for `a` below, the inputs are gone afterwards.
  EXPECT_TRUE(set->remove(twin.get(), false));
  EXPECT_TRUE(twin->inputs.has_value());
  EXPECT_FALSE(set->remove(twin.get()));
  EXPECT_TRUE(set->remove(a.get()));
  EXPECT_FALSE(a->inputs.has_value());

  // An inactive set leaves its actions as they were.
  auto held = make<FlxActionDigital>("held");
  held->addKey(65, State::PRESSED);
  set->add(held.get());
  keyA(true);
  step();
  set->active = false;
  set->update();
  EXPECT_FALSE(held->triggered);
  // The key has stayed down and no step has run since, so the flag alone makes the next update
  // trigger.
  set->active = true;
  set->update();
  EXPECT_TRUE(held->triggered);
  keyA(false);
}

TEST_F(FlxActionSetTest, ImportReadsBackTheExportAndStaysInactive) {
  auto menu = make<FlxActionSet>("menu");
  menu->add(make<FlxActionDigital>("accept").get());
  menu->add(make<FlxActionAnalog>("aim").get());
  auto source = managerWith({menu, make<FlxActionSet>("empty")});
  const std::string text = source->exportToJson();

  auto target = managerWith();
  EXPECT_EQ(target->initFromJson(text), 2);
  // The texts agree although the imported sets are inactive, because the export does not carry the
  // flag.
  EXPECT_EQ(target->exportToJson(), text);
  EXPECT_FALSE(target->getSet(0)->active);
  EXPECT_FALSE(target->getSet(1)->active);
  // Importing only lists the sets; each must still be activated by index for some device before it
  // runs.
  target->activateSet(1, FlxInputDevice::KEYBOARD, -1);
  EXPECT_TRUE(target->getSet(1)->active);
}

TEST_F(FlxActionSetTest, InitFromJsonNeverThrows) {
  actions_test::WarningCapture warnings;
  auto manager = managerWith();
  // A null document and a missing or null `actionSets` count as nothing to import: the result is
  // 0, with no warning.
  EXPECT_EQ(manager->initFromJson(runtime::Dynamic()), 0);
  EXPECT_EQ(manager->initFromJson(runtime::json::parse(R"({"sets": []})")), 0);
  EXPECT_EQ(manager->initFromJson(runtime::json::parse(R"({"actionSets": null})")), 0);
  EXPECT_TRUE(warnings.lines.empty());
  // Text that cannot be parsed also gives 0, but logs one warning and leaves no partly built set
  // behind.
  EXPECT_EQ(manager->initFromJson(runtime::Dynamic("{\"actionSets\": [")), 0);
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(manager->get_numSets(), 0);
  // Repeated names are separate sets; lookups find the first.
  EXPECT_EQ(manager->initFromJson(R"({"actionSets": [{"name": "a"}, {"nope": 1}, {"name": "a"}]})"), 2);
  // The nameless middle entry was skipped, so three entries gave 2 sets, at indices 0 and 1.
  EXPECT_EQ(manager->getSetIndex("a"), 0);
}

}  // namespace
}  // namespace flixel::input::actions
