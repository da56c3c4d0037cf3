// Values no placement can use: every modifier and submodifier of both
// default sets given NaN, either infinity or a number so large that the
// sums overflow still leaves every receptor and note with a position,
// angle, scale, transparency and speed that are numbers, the values stored
// as given, and one warning naming the modifier that made the rest so.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "math/Vector3.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/objects/shader/ColorSwap.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Dynamic;
using runtime::Ref;
using tempra::modchart::Modifier;
using tempra::objects::Note;

class NotANumberTest : public ModchartTest {
 protected:
  void SetUp() override {
    ModchartTest::SetUp();
    play = runtime::make<tempra::states::PlayState>();
    tempra::states::PlayState::instance = play;
    play->songSpeed = 1.2;
    play->curDecBeat = 0;
    make();
    manager->registerEssentialModifiers();
    manager->registerDefaultModifiers();
  }
  void TearDown() override {
    play = nullptr;
    ModchartTest::TearDown();
  }

  // Everything the frame draws from, for the sprite and its position (depth
  // reaches the screen only through these).
  static std::string notANumber(const flixel::FlxSprite& s, const math::Vector3& pos) {
    std::string found;
    auto check = [&](const char* what, double v) {
      if (!std::isfinite(v)) found += std::string(" ") + what;
    };
    check("x", pos.x);
    check("y", pos.y);
    check("angle", s.angle);
    check("scale.x", s.scale->x);
    check("scale.y", s.scale->y);
    check("alpha", s.alpha);
    if (const auto* n = dynamic_cast<const Note*>(&s)) {
      check("alphaMod", n->alphaMod);
      check("multSpeed", n->multSpeed);
      check("angle of the hold", n->mAngle);
      if (n->colorSwap) check("flash", n->colorSwap->flash);
    }
    if (const auto* r = dynamic_cast<const tempra::objects::StrumNote*>(&s))
      if (r->colorSwap) check("daAlpha", r->colorSwap->daAlpha);
    return found;
  }

  // One frame of player 0's receptors and a tap note and a hold, as the
  // gameplay state places them; what came out as no number.
  std::string frame() {
    std::string found;
    for (int lane = 0; lane < 4; ++lane) {
      auto* r = receptor(0, lane);
      auto pos = manager->getPos(0, 0, 0, 0, lane, 0, r, nullptr, r->vec3Cache.get());
      manager->updateObject(0, r, pos.get(), 0);
      r->set_x(pos->x);
      r->set_y(pos->y);
      if (std::string bad = notANumber(*r, *pos); !bad.empty()) found += " receptor" + bad;
    }
    std::vector<Ref<Note>> placed = hold(200, 2, 2);
    placed.push_back(note(400, 1));
    for (const Ref<Note>& n : placed) {
      n->lane = 0;
      n->defScale->set(0.7, 0.7);
      auto pos = runtime::make<math::Vector3>();
      const double diff = 0.45 * n->strumTime * play->songSpeed;
      manager->placeNote(diff, n->strumTime, 0, *n, *pos);
      if (n->isSustainNote) {
        auto ahead = runtime::make<math::Vector3>();
        manager->positionNote(diff + 1, n->strumTime + 1, 0, *n, *ahead);
        const double angle = std::atan2(ahead->y - pos->y, ahead->x - pos->x) * 180 / M_PI;
        n->mAngle = angle != 0 ? angle + 90 : 0;
        if (std::string bad = notANumber(*n, *ahead); !bad.empty()) found += " aim" + bad;
      }
      n->set_x(pos->x);
      n->set_y(pos->y);
      if (std::string bad = notANumber(*n, *pos); !bad.empty()) found += " note" + bad;
    }
    return found;
  }

  // The modifier a name belongs to: its own, or its owner's.
  std::string ownerOf(const std::string& name) const {
    Modifier* mod = manager->get(name);
    Modifier* owner = mod ? mod->get_parent() : nullptr;
    return owner ? owner->getName() : name;
  }

  // The modifier names the warnings so far quote.
  std::set<std::string> named() const {
    std::set<std::string> out;
    for (const std::string& w : warnings) {
      const size_t open = w.find('"'), close = w.find('"', open + 1);
      if (open != std::string::npos && close != std::string::npos) out.insert(w.substr(open + 1, close - open - 1));
    }
    return out;
  }

  Ref<tempra::states::PlayState> play;
};

TEST_F(NotANumberTest, EveryValueOfBothSetsLeavesTheFrameDrawable) {
  const double inf = std::numeric_limits<double>::infinity();
  const double values[] = {std::nan(""), inf, -inf, 1e308, -1e308};
  ASSERT_EQ(frame(), "");
  std::vector<std::string> names;
  for (const Dynamic& name : manager->registry->order()) names.push_back(name.toString());
  ASSERT_GT(names.size(), 100u);
  for (const std::string& name : names) {
    const double before = manager->getValue(name, 0);
    for (double value : values) {
      const size_t warned = warnings.size();
      manager->setValue(name, value, 0);
      const std::string label = name + " at " + std::to_string(value);
      EXPECT_EQ(frame(), "") << label;
      // The value is kept as given, and keeps its modifier in effect as any
      // value that is not 0 does.
      const double stored = manager->getValue(name, 0);
      EXPECT_TRUE(std::isnan(value) ? std::isnan(stored) : stored == value) << label;
      const std::vector<std::string> inEffect = active(0);
      const std::string owner = ownerOf(name);
      if (manager->notemodRegister->exists(Dynamic(owner))) {
        EXPECT_NE(std::find(inEffect.begin(), inEffect.end(), owner), inEffect.end()) << label;
      }
      // A warning, when there is one, names the modifier the value is of.
      ASSERT_LE(warnings.size(), warned + 1) << label;
      if (warnings.size() > warned) {
        EXPECT_NE(warnings.back().find("\"" + owner + "\""), std::string::npos) << label << ": " << warnings.back();
      }
      manager->setValue(name, before, 0);
    }
  }
  // Each modifier whose own value reaches a placement as it is was named,
  // once (the waves leave out a term that is no number themselves).
  const std::set<std::string> warned = named();
  EXPECT_EQ(warned.size(), warnings.size()) << "one warning a modifier";
  for (const char* name : {"reverse", "confusion", "opponentSwap", "flip", "invert", "beat", "stealth",
                           "receptorScroll", "mini", "transformX", "infinite", "boost", "xmod", "rotateX",
                           "centerrotateX", "localrotateX"})
    EXPECT_TRUE(warned.count(name)) << name;
  // Back at their values, the modifiers place as before.
  EXPECT_EQ(frame(), "");
}

TEST_F(NotANumberTest, OnlyThePartsThatAreNoNumberTakeTheirPlaceWithoutModifiers) {
  manager->setValue("transformX", 30, 0);
  manager->setValue("transformY", std::nan(""), 0);
  auto* r = receptor(0, 1);
  auto pos = manager->getPos(0, 0, 0, 0, 1, 0, r, nullptr, r->vec3Cache.get());
  // Its x keeps the transform; its y is the line's without any modifier.
  EXPECT_NEAR(pos->x, 846 + 30, 1e-4);
  EXPECT_DOUBLE_EQ(pos->y, 50);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("\"transformX\""), std::string::npos) << warnings[0];
  // The sprite's angle is left as it was when its angle is no number; the
  // modifier is named once the next sprite is placed.
  r->set_angle(12);
  manager->setValue("confusion", std::nan(""), 0);
  manager->updateObject(0, r, pos.get(), 0);
  EXPECT_DOUBLE_EQ(r->angle, 12);
  manager->updateObject(0, r, pos.get(), 0);
  EXPECT_DOUBLE_EQ(r->angle, 12);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[1].find("\"confusion\""), std::string::npos) << warnings[1];
  manager->setValue("confusion", 40, 0);
  manager->updateObject(0, r, pos.get(), 0);
  EXPECT_DOUBLE_EQ(r->angle, 40);
  EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
