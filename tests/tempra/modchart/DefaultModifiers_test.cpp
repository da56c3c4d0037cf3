// The default modifier set: each class by name with its declared answers
// and submodifier lists, the set as the manager registers it, the modchart
// helpers, and random values over many frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/Conductor.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/Modcharts.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/RotateModifier.h"
#include "tempra/objects/shader/ColorSwap.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Dynamic;
using runtime::Ref;
using tempra::modchart::Modcharts;
using tempra::modchart::Modifier;
using tempra::modchart::ModifierType;
using tempra::objects::Note;
using Names = std::vector<std::string>;

// Makes a modifier the way a script would, from its class name and the manager as the one
// constructor argument. It returns null for a name that does not resolve, so callers assert on the
// result before they use it.
Ref<Modifier> byName(const std::string& cls, tempra::modchart::ModManager* manager) {
  const runtime::ClassInfo* info = runtime::Type::resolveClass("tempra.modchart.modifiers." + cls);
  if (!info) return nullptr;
  // The argument list is a pointer and a count, so the value needs a place of its own that lasts
  // through the call.
  const Dynamic arg(manager);
  // The Ref takes hold of the new object before the temporary that createInstance returned goes
  // away at the end of the statement.
  return Ref<Modifier>(runtime::Type::createInstance(info, runtime::Args(&arg, 1)).as<Modifier>());
}

TEST_F(ModchartTest, EachDefaultClassIsMadeByNameWithItsDeclaredAnswers) {
  auto& m = make();
  struct Case {
    const char* cls;
    const char* name;
    bool ignorePos, ignoreReceptor, ignoreNote, runsAtZero;
    int order;
  };
  // runsAtZero is the answer for a value of 0. The scale, alpha and x modifiers say yes and so
  // take part while their own value is at rest; the others are skipped until it moves. The order
  // is 0 except for ScaleModifier, whose -3 puts it ahead of the rest.
  const Case cases[] = {
      {"DrunkModifier", "drunk", false, true, true, false, 0},
      {"BeatModifier", "beat", false, true, true, false, 0},
      {"AccelModifier", "boost", false, true, true, false, 0},
      {"XModifier", "xmod", false, true, true, true, 0},
      {"ScaleModifier", "mini", true, false, false, true, -3},
      {"AlphaModifier", "stealth", true, false, false, true, 0},
      {"PathModifier", "basePath", false, true, true, false, 0},
      {"InfinitePathModifier", "infinite", false, true, true, false, 0},
  };
  for (const Case& c : cases) {
    Ref<Modifier> mod = byName(c.cls, &m);
    ASSERT_NE(mod, nullptr) << c.cls;
    EXPECT_EQ(mod->getName(), c.name);
    EXPECT_EQ(mod->get_modMgr(), &m) << c.cls;
    EXPECT_EQ(mod->getModType(), ModifierType::NOTE_MOD) << c.cls;
    EXPECT_FALSE(mod->doesUpdate()) << c.cls;
    EXPECT_EQ(mod->ignorePos(), c.ignorePos) << c.cls;
    EXPECT_EQ(mod->ignoreUpdateReceptor(), c.ignoreReceptor) << c.cls;
    EXPECT_EQ(mod->ignoreUpdateNote(), c.ignoreNote) << c.cls;
    EXPECT_EQ(mod->shouldExecute(0, 0), c.runsAtZero) << c.cls;
    // Whatever the answer at 0, a value other than 0 makes the modifier run.
    EXPECT_TRUE(mod->shouldExecute(0, 0.5)) << c.cls;
    EXPECT_EQ(mod->getOrder(), c.order) << c.cls;
    const Dynamic self(mod);
    // The same name has to come back when the method is looked up by its symbol, the way scripts
    // call it.
    EXPECT_EQ(runtime::Reflect::call(self, runtime::Symbol("getName"), {}).toString(), c.name);
  }
  // The field lists are checked for the members named here and may hold more, so a new member does
  // not break the test, but one missing from reflection does.
  const Names infinite = runtime::Type::getInstanceFields(
      runtime::Type::resolveClass("tempra.modchart.modifiers.InfinitePathModifier"));
  for (const char* member : {"moveSpeed", "totalDists", "pathData", "getMoveSpeed", "getPath", "getPos"})
    EXPECT_NE(std::find(infinite.begin(), infinite.end(), member), infinite.end()) << member;
  const Names stealth = runtime::Type::getInstanceFields(
      runtime::Type::resolveClass("tempra.modchart.modifiers.AlphaModifier"));
  for (const char* member : {"getHiddenSudden", "getHiddenEnd", "getHiddenStart", "getSuddenEnd",
                             "getSuddenStart", "getVisibility", "getGlow", "getAlpha"})
    EXPECT_NE(std::find(stealth.begin(), stealth.end(), member), stealth.end()) << member;
  const Names mini = runtime::Type::getInstanceFields(
      runtime::Type::resolveClass("tempra.modchart.modifiers.ScaleModifier"));
  for (const char* member : {"lerp", "getScale"})
    EXPECT_NE(std::find(mini.begin(), mini.end(), member), mini.end()) << member;
}

// The manager calls only the operations a class has a body of its own for:
// each class must answer for every one it has.
TEST_F(ModchartTest, EachClassAnswersWhichOperationsItHasABodyFor) {
  auto& m = make();
  // The hooks are bits of one byte, joined with | for a class that has several bodies.
  constexpr uint8_t pos = Modifier::kPosHook, notes = Modifier::kNoteHook, receptors = Modifier::kReceptorHook;
  struct Case {
    const char* cls;
    uint8_t hooks;
  };
  // This answer is separate from the ignore answers tested above: XModifier says there that it
  // ignores note updates and does not ignore positions, yet the one hook it has is the note's.
  // Changing one of the two does not change the other, so a class that gains or loses a body needs
  // its row here changed.
  const Case cases[] = {
      {"ReverseModifier", pos | notes},        {"PerspectiveModifier", pos | notes | receptors},
      {"OpponentModifier", pos},               {"TransformModifier", pos},
      {"XModifier", notes},                    {"FlipModifier", pos},
      {"InvertModifier", pos},                 {"DrunkModifier", pos},
      {"AccelModifier", pos},                  {"BeatModifier", pos},
      {"ReceptorScrollModifier", pos | notes}, {"ConfusionModifier", notes | receptors},
      {"RotateModifier", pos},                 {"LocalRotateModifier", pos},
      {"ScaleModifier", notes | receptors},    {"AlphaModifier", notes | receptors},
      {"PathModifier", pos},                   {"InfinitePathModifier", pos},
  };
  for (const Case& c : cases) {
    Ref<Modifier> mod = byName(c.cls, &m);
    ASSERT_NE(mod, nullptr) << c.cls;
    // Widened to int because gtest prints a uint8_t as a character.
    EXPECT_EQ(int(mod->hooks()), int(c.hooks)) << c.cls;
  }
  // The base class claims every hook, so a subclass that does not answer for itself is still
  // called for everything.
  EXPECT_EQ(int(runtime::make<Modifier>(&m)->hooks()), int(Modifier::kEveryHook)) << "a plain modifier: every one";
}

TEST_F(ModchartTest, SubmodifierListsFollowTheChartsKeyCount) {
  auto& m = make();
  // The lists are compared as vectors, so the order of the names counts as well as their presence.
  const Names drunk = {"tipsy",       "bumpy",       "drunkSpeed",   "drunkOffset",
                       "drunkPeriod", "tipsySpeed",  "tipsyOffset",  "bumpyOffset",
                       "bumpyPeriod", "tipZ",        "tipZSpeed",    "tipZOffset",
                       "drunkZ",      "drunkZSpeed", "drunkZOffset", "drunkZPeriod"};
  const Names miniBase = {"squish",         "stretch",        "miniX",      "miniY",
                          "receptorScaleX", "receptorScaleY", "noteScaleX", "noteScaleY"};
  const Names stealthBase = {"noteAlpha",           "alpha", "hidden",       "hiddenOffset", "sudden",
                             "suddenOffset",        "blink", "randomVanish", "dark",         "useStealthGlow",
                             "stealthPastReceptors"};
  // Four keys and then a chart whose key count is null, which must give the lists without any
  // names per key and not fall back to four.
  for (int keys : {4, 0}) {
    // The chart has to be in place before byName makes the modifiers below, as their lists are
    // built from its key count.
    chart(keys ? Dynamic(keys) : Dynamic());
    // The copies start afresh for each key count, and xmod starts empty because XModifier has
    // names per key and no others.
    Names mini = miniBase, stealth = stealthBase, xmod;
    for (int i = 0; i < keys; ++i) {
      const std::string n = std::to_string(i);
      // All eight names of one key come before those of the next, so with four keys the list holds
      // 8 + 4 * 8 = 40 names.
      for (const std::string& name :
           {"mini" + n + "X", "mini" + n + "Y", "squish" + n, "stretch" + n, "receptor" + n + "ScaleX",
            "receptor" + n + "ScaleY", "note" + n + "ScaleX", "note" + n + "ScaleY"})
        mini.push_back(name);
      for (const std::string& name : {"noteAlpha" + n, "alpha" + n, "dark" + n}) stealth.push_back(name);
      xmod.push_back("xmod" + n);
    }
    // This name comes after the ones per key, which is why it is missing from stealthBase and
    // added here.
    stealth.push_back("dontUseStealthGlow");
    EXPECT_EQ(byName("DrunkModifier", &m)->getSubmods(), drunk);
    EXPECT_EQ(byName("BeatModifier", &m)->getSubmods(), Names{});
    EXPECT_EQ(byName("AccelModifier", &m)->getSubmods(), (Names{"brake", "wave"}));
    EXPECT_EQ(byName("XModifier", &m)->getSubmods(), xmod) << keys << " keys";
    EXPECT_EQ(byName("ScaleModifier", &m)->getSubmods(), mini) << keys << " keys";
    EXPECT_EQ(byName("AlphaModifier", &m)->getSubmods(), stealth) << keys << " keys";
    EXPECT_EQ(byName("InfinitePathModifier", &m)->getSubmods(), Names{});
    // The map of submodifiers is keyed by name, so a name listed twice would leave it smaller than
    // the list. With four keys both hold 11 + 4 * 3 + 1 = 24.
    EXPECT_EQ(byName("AlphaModifier", &m)->submods->keys().size(), stealth.size());
  }
}

TEST_F(ModchartTest, TheDefaultSetJoinsTheEssentialOne) {
  auto& m = make();
  m.registerEssentialModifiers();
  m.registerDefaultModifiers();
  Names registered;
  // The registry keeps submodifiers under their names as well; the cast drops them so that the
  // modifiers remain, in the order they were registered.
  for (const Dynamic& name : m.registry->order())
    if (Modifier* mod = m.get(name.toString()); mod && !dynamic_cast<tempra::modchart::SubModifier*>(mod))
      registered.push_back(name.toString());
  EXPECT_EQ(registered, (Names{"reverse", "confusion", "perspectiveDONTUSE", "opponentSwap", "flip", "invert",
                               "drunk", "beat", "stealth", "receptorScroll", "mini", "transformX", "infinite",
                               "boost", "xmod", "rotateX", "centerrotateX", "localrotateX"}));
  EXPECT_NE(m.get("noteSpawnTime"), nullptr);
  // Found by name although it is not in the list above, and it stands alone: no modifier owns it.
  EXPECT_EQ(m.get("noteSpawnTime")->get_parent(), nullptr);
  EXPECT_EQ(m.get("basePath"), nullptr) << "the bare path is not part of the set";
  // Two rotations of the same class are told apart by their origin: this one turns about a fixed
  // point, while rotateX has none of its own.
  auto* center = dynamic_cast<tempra::modchart::modifiers::RotateModifier*>(m.get("centerrotateX"));
  ASSERT_NE(center, nullptr);
  ASSERT_NE(center->daOrigin, nullptr);
  EXPECT_DOUBLE_EQ(center->daOrigin->x, 584);
  EXPECT_DOUBLE_EQ(center->daOrigin->y, 304);
  EXPECT_EQ(center->daOrigin->z, 0);
  EXPECT_EQ(dynamic_cast<tempra::modchart::modifiers::RotateModifier*>(m.get("rotateX"))->daOrigin, nullptr);

  // Modifiers and submodifiers that are active before a script has set anything, with mini in
  // front because of its order of -3. The list is the same for both players, and a name added to
  // it means more work for each note at rest.
  const Names atRest = {"mini",   "reverse", "confusion",     "stealth",
                        "xmod",   "cross",   "noteAngle",     "noteAlpha",
                        "squish", "xmod0",   "noteSpawnTime", "perspectiveDONTUSE"};
  for (int player = 0; player < 2; ++player) {
    EXPECT_EQ(active(player), atRest) << "player " << player;
    // This value and the xmod ones are not 0 at rest; the loop below covers xmod1 to xmod3 too,
    // which hold 1 without being in the list.
    EXPECT_EQ(m.getValue("noteSpawnTime", player), 2000);
    EXPECT_EQ(m.getValue("xmod", player), 1);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.getValue("xmod" + std::to_string(i), player), 1);
  }
  // Notes still move as they did with the essential set alone.
  Ref<Note> n = note(1000, 2);
  // The scale modifier works from the default scale, so it needs a known one; with mini at rest
  // the note must come out at the same 0.7.
  n->defScale->set(0.7, 0.7);
  // The 450 px handed in is 1000 ms at 0.45 px per ms, and the y expected below is that plus 50.
  auto pos = m.getPos(1000, 450, 1000, 0, 2, 0, n.get());
  m.updateObject(0, n.get(), pos.get(), 0);
  EXPECT_EQ(n->multSpeed, 1);
  EXPECT_NEAR(pos->x, 958, 1e-6);
  EXPECT_NEAR(pos->y, 500, 1e-6);
  EXPECT_EQ(n->alphaMod, 1);
  EXPECT_EQ(n->colorSwap->flash, 0);
  EXPECT_NEAR(n->scale->x, 0.7, 1e-6);
}

TEST(Modcharts, TheCountingLoopCallsEachStepBeforeTheEnd) {
  std::vector<int> seen;
  // The callback writes into seen by reference, so it may not be called once this test has
  // returned.
  auto record = runtime::makeFunction(
      [&](runtime::Args a) {
        seen.push_back(a[0].asInt());
        return Dynamic();
      },
      1);
  struct Case {
    int start, end, interval;
    std::vector<int> calls;
  };
  // The end itself is not called: 0 to 10 by 3 stops at 9. In the fifth case the step after
  // 2147483645 would be 2147483650, past the largest int, and the loop has to end there and not
  // wrap round. An interval of 0 is accepted when the range is empty, as in the last case.
  const Case cases[] = {{0, 10, 3, {0, 3, 6, 9}},
                        {5, 5, 1, {}},
                        {7, 2, 1, {}},
                        {-4, 0, 2, {-4, -2}},
                        {2147483640, 2147483647, 5, {2147483640, 2147483645}},
                        {3, 2, 0, {}}};
  for (const Case& c : cases) {
    seen.clear();
    Modcharts::numericForInterval(c.start, c.end, c.interval, record.get());
    EXPECT_EQ(seen, c.calls) << c.start << " to " << c.end << " by " << c.interval;
  }
  // With steps still to make, an interval of 0 or less would not reach the end, so it throws.
  for (int interval : {0, -1})
    EXPECT_THROW(Modcharts::numericForInterval(0, 10, interval, record.get()), runtime::Error);
  EXPECT_THROW(Modcharts::numericForInterval(0, 10, 1, nullptr), runtime::Error);
}

TEST(Modcharts, OnlyListedSongsCountAsModchartedByTheirLowerCaseName) {
  EXPECT_FALSE(Modcharts::isModcharted("Spark Step"));
  const Dynamic cls(runtime::Type::resolveClass("tempra.modchart.Modcharts"));
  // This is the live array and not a copy: the names pushed onto it are seen by isModcharted
  // below.
  runtime::Array* songs = runtime::Reflect::getProperty(cls, runtime::Symbol("songs")).asArray();
  ASSERT_NE(songs, nullptr);
  EXPECT_EQ(songs->get_length(), 0);
  songs->push(Dynamic("spark step"));
  songs->push(Dynamic("Loud Song"));
  // The name asked for is lower-cased before the search and the entries are compared as they
  // stand, so "Spark STEP" finds "spark step" while "Loud Song" cannot be found under any
  // spelling.
  EXPECT_TRUE(Modcharts::isModcharted("Spark STEP"));
  EXPECT_FALSE(Modcharts::isModcharted("loud song")) << "entries are not lower-cased for the caller";
  auto manager = runtime::make<tempra::modchart::ModManager>();
  Modcharts::loadModchart(manager.get(), "spark step");
  EXPECT_EQ(manager->registry->order().size(), 0u) << "no song has a built-in modchart";
  // A script may set the list to null. That reads as no songs, and get_songs still returns an
  // array. It also drops the two names pushed above, so later tests do not see them; the songs
  // pointer is not used past this point.
  runtime::Reflect::setProperty(cls, runtime::Symbol("songs"), Dynamic());
  EXPECT_FALSE(Modcharts::isModcharted("spark step"));
  EXPECT_EQ(Modcharts::get_songs()->get_length(), 0);
}

}  // namespace
