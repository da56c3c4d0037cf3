// The manager's registrations and its lists of modifiers in effect: which
// names enter and leave a player's list, their order, re-registration, the
// essential set, and the names and players it refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "math/Vector3.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "tempra/modchart/EventTimeline.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/NoteModifier.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/PlayField.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Dynamic;
using runtime::Ref;
using tempra::modchart::Modifier;
using tempra::modchart::NoteModifier;
using Names = std::vector<std::string>;

// A note modifier of a given name and order with one submodifier, "<name>Sub".
class Probe : public NoteModifier {
 public:
  // The name and order are stored before the base constructs, because getName, getOrder and
  // getSubmods read them and would otherwise answer with an empty name and order 0 if asked during
  // that construction.
  void construct(tempra::modchart::ModManager* manager, const std::string& name, int order = 0) {
    name_ = name;
    order_ = order;
    NoteModifier::construct(manager);
  }
  const std::string& getName() const override { return name_; }
  int32_t getOrder() const override { return order_; }
  std::vector<std::string> getSubmods() const override { return {name_ + "Sub"}; }

 private:
  std::string name_;
  int order_ = 0;
};

// Registers through quickRegister, so the modifier goes in under its own getName. The returned Ref
// lets a test compare identities later; most tests drop it and go by name.
Ref<Probe> probe(tempra::modchart::ModManager& m, const std::string& name, int order = 0) {
  auto mod = runtime::make<Probe>(&m, name, order);
  m.quickRegister(mod.get());
  return mod;
}

// Lists the names in the array's own order, so that tests can compare sorting as well as content.
// An item that is no Modifier shows up as its text instead of being dropped, which makes a stray
// entry visible in a failure.
Names arrayNames(const runtime::Array& list) {
  Names names;
  for (const Dynamic& item : list.items) {
    const Modifier* mod = item.as<Modifier>();
    names.push_back(mod ? mod->getName() : item.toString());
  }
  return names;
}

TEST_F(ModchartTest, AModifierIsInEffectWhileItsValueOrASubmodifierWantsIt) {
  auto& m = make();
  probe(m, "m");
  EXPECT_EQ(active(0), Names{});
  m.setValue("m", 0.5, 0);
  EXPECT_EQ(active(0), Names{"m"});
  EXPECT_EQ(active(1), Names{});
  m.setValue("m", 0, 0);
  EXPECT_EQ(active(0), Names{});

  // The owner's own value is 0 here, yet it enters together with its submodifier and leaves with
  // it.
  m.setValue("mSub", 1, 0);
  EXPECT_EQ(active(0), (Names{"m", "mSub"})) << "the owner (order 0) before its submodifier (1000)";
  m.setValue("mSub", 0, 0);
  EXPECT_EQ(active(0), Names{});

  // Both values are now set and the submodifier's is cleared first, so clearing it must check the
  // owner's value before taking the owner out.
  m.setValue("mSub", 1, 0);
  m.setValue("m", 0.5, 0);
  m.setValue("mSub", 0, 0);
  EXPECT_EQ(active(0), Names{"m"}) << "the owner's own value keeps it";
  EXPECT_DOUBLE_EQ(m.getValue("mSub", 0), 0);
}

TEST_F(ModchartTest, ListsAreSortedByOrderAndEqualOrdersKeepTheirEntry) {
  auto& m = make();
  probe(m, "late", 1000);
  probe(m, "mid", 0);
  probe(m, "early", -2);
  probe(m, "mid2", 0);
  // The values are set in another order than the registrations, to tell the two tie rules apart.
  // Between equal orders the player's list goes by when each entered, so mid2 comes before mid.
  for (const char* name : {"late", "mid2", "mid", "early"}) m.setValue(name, 1, 0);
  EXPECT_EQ(active(0), (Names{"early", "mid2", "mid", "late"}));
  // The manager's full list breaks ties by registration instead: mid comes before mid2, and late,
  // itself at 1000, stands ahead of the submodifiers, which follow in the order their owners were
  // registered.
  EXPECT_EQ(arrayNames(*m.modArray),
            (Names{"early", "mid", "mid2", "late", "lateSub", "midSub", "earlySub", "mid2Sub"}));
}

TEST_F(ModchartTest, AValueForANewPlayerMakesItsListAndEntry) {
  auto& m = make();
  probe(m, "m");
  // Player 3 lies beyond the two lists the manager starts with. The gap is filled as well, so
  // player 2 gets an empty list and the values grow to length 4, for indices 0 to 3.
  m.setValue("m", 1, 3);
  EXPECT_EQ(active(3), Names{"m"});
  EXPECT_EQ(active(2), Names{});
  EXPECT_EQ(m.get("m")->percents->get_length(), 4);
  // Without a player the call reaches players 0 and 1, and 50 percent is stored as 0.5. Player 3
  // is past the lane count and keeps its 1.
  m.setPercent("m", 50);
  EXPECT_DOUBLE_EQ(m.getValue("m", 0), 0.5);
  EXPECT_DOUBLE_EQ(m.getPercent("m", 1), 50);
  EXPECT_DOUBLE_EQ(m.getValue("m", 3), 1) << "-1 means the players up to lanes";
}

TEST_F(ModchartTest, RegisteringANameAgainReplacesItKeepsBothAndDropsItsEvents) {
  auto& m = make();
  auto first = probe(m, "m");
  // One queueSet without a player leaves two events under the name.
  m.queueSet(4, "m", 1);
  ASSERT_EQ(m.timeline->modEvents->findAs<runtime::Array>("m")->get_length(), 2);
  // The events go but their array stays in the timeline's map, since the lookup below must still
  // find one to read a length of 0 from.
  auto second = probe(m, "m");
  EXPECT_EQ(m.get("m"), second.get());
  EXPECT_EQ(m.timeline->modEvents->findAs<runtime::Array>("m")->get_length(), 0);
  int listed = 0;
  // The replaced modifier can no longer be reached by name but is still in the full list, so both
  // pointers are counted. Holding first in a Ref keeps its address from being reused by the
  // second, which would spoil the comparison.
  for (const Dynamic& item : m.modArray->items) listed += item.as<Modifier>() == first.get() || item.as<Modifier>() == second.get();
  EXPECT_EQ(listed, 2);
}

TEST_F(ModchartTest, TheEssentialSetIsInEffectForEveryPlayerFromTheStart) {
  auto& m = make();
  m.registerEssentialModifiers();
  for (int p = 0; p < 2; ++p)
    EXPECT_EQ(active(p), (Names{"reverse", "confusion", "cross", "noteAngle", "perspectiveDONTUSE"})) << p;
  // The opponent swap is registered with the set but is missing from the active lists above, as
  // nothing has given it a value yet.
  for (const char* name : {"reverse", "confusion", "perspectiveDONTUSE", "opponentSwap"})
    EXPECT_TRUE(m.notemodRegister->exists(Dynamic(name))) << name;
  // The per-lane names are submodifiers, and those are kept in a register apart from the note
  // modifiers.
  EXPECT_TRUE(m.miscmodRegister->exists(Dynamic("reverse3")));
  EXPECT_TRUE(m.miscmodRegister->exists(Dynamic("confusion3")));
  const Names order = arrayNames(*m.modArray);
  // Stops the test here if the list is too short, as the indexing below would run past its end.
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order.front(), "reverse");
  EXPECT_EQ(order[1], "confusion");
  EXPECT_EQ(order[2], "opponentSwap");
  EXPECT_EQ(order.back(), "perspectiveDONTUSE");
}

TEST_F(ModchartTest, UnknownNamesReadZeroAndAreWarnedAboutOnce) {
  auto& m = make();
  EXPECT_EQ(m.get("nothing"), nullptr);
  EXPECT_EQ(m.getValue("nothing", 0), 0);
  m.setValue("nothing", 1);
  // The first set goes to the default players and this one to player 0; the name is still warned
  // about a single time.
  m.setValue("nothing", 2, 0);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"nothing\""), std::string::npos) << warnings[0];
}

TEST_F(ModchartTest, AModifierRegisteredUnderAnotherNameIsWarnedAboutAndNeverActs) {
  auto& m = make();
  // The probe calls itself flipside, while the manager is told to file it under alias.
  auto mod = runtime::make<Probe>(&m, "flipside");
  m.registerMod("alias", mod.get());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"alias\""), std::string::npos) << warnings[0];
  m.setValue("alias", 1, 0);
  // The value is stored and read back under the alias, so only the list of modifiers in effect
  // shows that it does nothing.
  EXPECT_DOUBLE_EQ(m.getValue("alias", 0), 1);
  EXPECT_EQ(active(0), Names{});
  // A plain modifier has no name of its own: the same.
  m.registerMod("plain", runtime::make<Modifier>(&m).get());
  m.setValue("plain", 1, 0);
  EXPECT_EQ(active(0), Names{});
}

TEST_F(ModchartTest, PlayersFromTheLimitOnAreRefused) {
  auto& m = make();
  probe(m, "m");
  // The limit itself is the first index refused. Neither call may grow the lists or the values,
  // which stay at length 2, and the two refusals share one warning.
  m.setValue("m", 1, tempra::modchart::kPlayerLimit);
  m.setValue("m", 1, 2000000000);
  EXPECT_EQ(m.activeMods->get_length(), 2);
  EXPECT_EQ(m.get("m")->percents->get_length(), 2);
  EXPECT_EQ(warnings.size(), 1u);
  // A negative player other than -1 is no shorthand for all players, and it adds no entry either.
  m.setValue("m", 1, -7);
  EXPECT_EQ(m.get("m")->percents->get_length(), 2);
  // Every player of a huge lane count is bounded too.
  m.lanes = 2000000000;
  // With no player given, the call covers the players up to lanes. The bound stops it at the
  // limit, where two billion lists would otherwise be made.
  m.setValue("m", 0.5);
  EXPECT_EQ(m.activeMods->get_length(), tempra::modchart::kPlayerLimit);
}

TEST_F(ModchartTest, ScriptsPassingNullGetAnErrorNotACrash) {
  auto& m = make();
  // The calls go through Reflect, the way a script reaches these methods, so a null arrives as an
  // ordinary Dynamic argument and has to come back as a runtime::Error.
  const Dynamic self(manager);
  const Dynamic nothing;
  EXPECT_THROW(runtime::Reflect::call(self, runtime::Symbol("quickRegister"), runtime::Args(&nothing, 1)),
               runtime::Error);
  const Dynamic named[] = {Dynamic("m"), Dynamic()};
  EXPECT_THROW(runtime::Reflect::call(self, runtime::Symbol("registerMod"), runtime::Args(named, 2)), runtime::Error);
  // Six numbers and then a null in the place of the object to be positioned.
  const Dynamic place[] = {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic()};
  EXPECT_THROW(runtime::Reflect::call(self, runtime::Symbol("getPos"), runtime::Args(place, 7)), runtime::Error);
  // The object is valid here and the null stands for the position vector.
  const Dynamic update[] = {Dynamic(0), Dynamic(receptor(0, 0)), Dynamic(), Dynamic(0)};
  EXPECT_THROW(runtime::Reflect::call(self, runtime::Symbol("updateObject"), runtime::Args(update, 4)),
               runtime::Error);
  EXPECT_THROW(m.timeline->addEvent(nullptr), runtime::Error);
}

TEST_F(ModchartTest, UpdateObjectCentresTheSpriteThenAddsItsOwnOffsets) {
  auto& m = make();
  auto* r = receptor(0, 1);
  r->addOffset("confirm", 3, 4);
  r->playAnim("confirm");
  // Odd starting values show that the update overwrites the origin and offset; if it added to
  // them, the -9 would remain in the results.
  r->origin->set(-9, -9);
  r->offset->set(-9, -9);
  auto pos = m.getPos(0, 0, 0, 0, 1, 0, r);
  m.updateObject(0, r, pos.get(), 0);
  EXPECT_DOUBLE_EQ(r->origin->x, r->frameWidth * 0.5);
  EXPECT_DOUBLE_EQ(r->origin->y, r->frameHeight * 0.5);
  EXPECT_DOUBLE_EQ(r->offset->x, (r->frameWidth - r->get_width()) * 0.5 + 3);
  EXPECT_DOUBLE_EQ(r->offset->y, (r->frameHeight - r->get_height()) * 0.5 + 4);

  Ref<tempra::objects::Note> n = note(0, 2);
  n->typeOffsetX = 5;
  n->typeOffsetY = -6;
  // Doubling the scale makes the width twice the frame's, so the x offset is (w - 2w) / 2 + 5 = 5
  // - w / 2. Centring with the width from before the scale change would give another number.
  n->scale->set(2, 2);
  m.updateObject(0, n.get(), pos.get(), 0);
  EXPECT_DOUBLE_EQ(n->get_width(), n->frameWidth * 2.0) << "the hitbox follows the scale first";
  EXPECT_DOUBLE_EQ(n->offset->x, (n->frameWidth - n->get_width()) * 0.5 + 5);
  EXPECT_DOUBLE_EQ(n->offset->y, (n->frameHeight - n->get_height()) * 0.5 - 6);
}

TEST_F(ModchartTest, PlacementSkipsExcludedNamesAndPlayersWithoutAList) {
  auto& m = make();
  m.registerEssentialModifiers();
  m.setValue("opponentSwap", 1, 0);
  // The perspective's approximate tangent moves things by far under a pixel.
  EXPECT_NEAR(at(0, 0).x, 102, 1e-6);
  // The swap is still set to 1, but naming it here leaves it out of this one placement, and lane 0
  // returns from 102 to its base of 734.
  auto skip = runtime::makeArray({Dynamic("opponentSwap")});
  EXPECT_NEAR(m.getPos(0, 0, 0, 0, 0, 0, receptor(0, 0), skip.get())->x, 734, 1e-6);
  // Player 7 has no list, so no modifier touches the result, not even the perspective: the exact
  // base x of 418 and 50 + 30 = 80 for y.
  const auto far = at(0, 7, 30, receptor(0, 0));
  EXPECT_DOUBLE_EQ(far.x, 418);
  EXPECT_DOUBLE_EQ(far.y, 80);
  EXPECT_DOUBLE_EQ(at(0, -3, 0, receptor(0, 0)).y, 50);
}

TEST_F(ModchartTest, MiddleScrollPlacesTheTwoFieldsWhereTheyLayTheirLanesOut) {
  auto play = runtime::make<tempra::states::PlayState>();
  auto& m = make();
  m.state = play.get();
  play->playerStrums = runtime::make<tempra::objects::PlayField>(640, 50, 4, nullptr, true);
  play->opponentStrums = runtime::make<tempra::objects::PlayField>(640, 50, 4, nullptr, false);
  // With this set, the opponent's lanes split around the player's field: lanes 0 and 1 go 336 to
  // the left, lanes 2 and 3 go 336 to the right.
  play->opponentStrums->offsetReceptors = true;
  tempra::data::ClientPrefs::middleScroll = true;
  EXPECT_DOUBLE_EQ(m.getBaseX(0, 0), 414);
  EXPECT_DOUBLE_EQ(m.getBaseX(3, 0), 750);
  EXPECT_DOUBLE_EQ(m.getBaseX(0, 1), 414 - 336);
  EXPECT_DOUBLE_EQ(m.getBaseX(2, 1), 638 + 336);
  EXPECT_DOUBLE_EQ(m.getBaseX(0, 2), 418) << "other fields keep their base";
  // The preference is static and would carry over into later tests. A failed EXPECT does not leave
  // the function, so this line is still reached.
  tempra::data::ClientPrefs::middleScroll = false;
  EXPECT_DOUBLE_EQ(m.getBaseX(0, 0), 734);
}

// A modifier that moves notes right by its value and one more, and whose
// answer to whether it is in effect places a note first, as a script's may:
// the plan found in the middle of setting its value is not kept past it.
class Mover : public NoteModifier {
 public:
  uint8_t hooks() const override { return kPosHook; }
  const std::string& getName() const override {
    static const std::string name = "mover";
    return name;
  }
  bool shouldExecute(int32_t player, double value) const override {
    // The manager asks this while it is setting a value, so the placement here runs before the
    // player's list has taken its new shape.
    get_modMgr()->getPos(0, 0, 0, 0, 0, player, nullptr);
    return NoteModifier::shouldExecute(player, value);
  }
  ::math::Vector3* getPos(double, double, double, double, ::math::Vector3* pos, int32_t, int32_t player,
                          flixel::FlxSprite*) override {
    // The extra 1 gives away a stale list: a mover wrongly kept at value 0 would still shift the
    // note from its base by 1.
    pos->x += getValue(player) + 1;
    return pos;
  }
};

TEST_F(ModchartTest, AListChangedWhileAModifierAnswersIsPlacedAsItIsAfter) {
  make();
  // Another in effect all along, so the list is never empty.
  probe(*manager, "still");
  manager->setValue("still", 1, 0);
  auto mod = runtime::make<Mover>(manager.get());
  manager->quickRegister(mod.get());
  // Measured with the mover registered but not in effect, so neither its value nor its extra 1 is
  // included.
  const double base = at(0, 0).x;
  manager->setValue("mover", 30, 0);
  // The value 30 plus the extra 1; without the mover in the list the note would still be at base.
  EXPECT_DOUBLE_EQ(at(0, 0).x, base + 31) << "entered the list";
  manager->setValue("mover", 0, 0);
  EXPECT_DOUBLE_EQ(at(0, 0).x, base) << "left the list";
  manager->setValue("mover", 12, 0);
  EXPECT_DOUBLE_EQ(at(0, 0).x, base + 13) << "entered again";
}

}  // namespace
