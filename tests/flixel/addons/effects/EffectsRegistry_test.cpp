// Scripts reach the trails, the cloth sprite and the chainable effects by
// their dotted names: construction with argument lists, enumerations by
// constructor, the effect interface in type tests, and the effect array
// changed in place.
#include <gtest/gtest.h>

#include <functional>

#include "flixel/addons/effects/EffectsFixture.h"
#include "flixel/addons/effects/FlxClothSprite.h"
#include "flixel/addons/effects/FlxTrail.h"
#include "flixel/addons/effects/FlxTrailArea.h"
#include "flixel/addons/effects/chainable/FlxEffectSprite.h"
#include "flixel/addons/effects/chainable/FlxGlitchEffect.h"
#include "flixel/addons/effects/chainable/FlxOutlineEffect.h"
#include "flixel/addons/effects/chainable/FlxRainbowEffect.h"
#include "flixel/addons/effects/chainable/FlxShakeEffect.h"
#include "flixel/addons/effects/chainable/FlxTrailEffect.h"
#include "flixel/addons/effects/chainable/FlxWaveEffect.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace effectstest {
namespace {

using runtime::Reflect;
using runtime::Symbol;
using runtime::Type;
namespace chain = flixel::addons::effects::chainable;

// Ends with a dot, so a bare class or enumeration name can be appended directly to give the full
// dotted name.
const std::string kChainable = "flixel.addons.effects.chainable.";

// Resolves the class by its full dotted name, then constructs it from `args`. The list may be
// shorter than the constructor's, or empty, and a null Dynamic may hold a place in it; the tests
// below rely on both giving the constructor's defaults. `args` is taken by value, so the storage
// behind the pointer and count lives through the call.
Dynamic create(const std::string& name, std::vector<Dynamic> args) {
  return Type::createInstance(Type::resolveClass(name), runtime::Args(args.data(), args.size()));
}
// Adds the package prefix itself, so callers pass the bare enumeration name, whereas `create`
// wants the complete dotted name.
Dynamic enumValue(const std::string& name, const std::string& ctor) {
  return Type::createEnum(Type::resolveEnum(kChainable + name), ctor);
}

class EffectsRegistryTest : public EffectsTest {};

TEST_F(EffectsRegistryTest, EveryClassAndEnumerationIsFoundByName) {
  for (const std::string& name :
       {std::string("flixel.addons.effects.FlxTrail"), std::string("flixel.addons.effects.FlxTrailArea"),
        std::string("flixel.addons.effects.FlxClothSprite"), kChainable + "FlxEffectSprite",
        kChainable + "IFlxEffect", kChainable + "FlxWaveEffect", kChainable + "FlxGlitchEffect",
        kChainable + "FlxOutlineEffect", kChainable + "FlxRainbowEffect", kChainable + "FlxShakeEffect",
        kChainable + "FlxTrailEffect"})
    EXPECT_NE(Type::resolveClass(name), nullptr) << name;
  // The expected text is the enumeration's bare name, a dot and the constructor, without the
  // package that was needed to resolve it.
  struct Printed {
    const char* enumeration;
    const char* ctor;
    const char* text;
  };
  for (const Printed& p : {Printed{"FlxWaveMode", "START", "FlxWaveMode.START"},
                           Printed{"FlxWaveMode", "END", "FlxWaveMode.END"},
                           Printed{"FlxWaveDirection", "VERTICAL", "FlxWaveDirection.VERTICAL"},
                           Printed{"FlxGlitchDirection", "HORIZONTAL", "FlxGlitchDirection.HORIZONTAL"},
                           Printed{"FlxOutlineMode", "PIXEL_BY_PIXEL", "FlxOutlineMode.PIXEL_BY_PIXEL"}})
    EXPECT_EQ(enumValue(p.enumeration, p.ctor).toString(), p.text);
  // The vectors are compared element by element, so this fixes the order of the constructors as
  // well as their names.
  EXPECT_EQ(Type::getEnumConstructs(Type::resolveEnum(kChainable + "FlxWaveMode")),
            (std::vector<std::string>{"ALL", "START", "END"}));
}

// Each case goes through one life by reflection alone: construct by name, check the fields, update
// once, destroy. The checks mix values passed in with defaults for arguments left out or given as
// null.
TEST_F(EffectsRegistryTest, EveryEffectIsAnIFlxEffectWithItsDefaults) {
  const runtime::ClassInfo* effect = Type::resolveClass(kChainable + "IFlxEffect");
  // Used by the trail case further down; the fixture keeps it and destroys it at tear-down.
  auto target = solid(0, 0, 4, 4, 0xFF112233);
  // `check` runs before the first update, so it sees the state the constructor left.
  struct Case {
    const char* name;
    std::vector<Dynamic> args;
    std::function<void(const Dynamic&)> check;
  };
  const Case cases[] = {
      {"FlxWaveEffect",
       {},
       [](const Dynamic& d) {
         EXPECT_EQ(Reflect::field(d, Symbol("mode")).toString(), "FlxWaveMode.ALL");
         EXPECT_EQ(Reflect::field(d, Symbol("strength")).asInt(), 10);
         EXPECT_DOUBLE_EQ(Reflect::field(d, Symbol("speed")).asFloat(), 3);
       }},
      {"FlxWaveEffect",
       {enumValue("FlxWaveMode", "END"), Dynamic(4), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(3)},
       [](const Dynamic& d) {
         EXPECT_EQ(Reflect::field(d, Symbol("mode")).toString(), "FlxWaveMode.END");
         EXPECT_EQ(Reflect::field(d, Symbol("direction")).toString(), "FlxWaveDirection.HORIZONTAL");
         // The constructor was given 3 in the seventh place and the field reads 1; writing -2
         // through the property then reads 0. Both ways of setting the value keep it within 0 to
         // 1.
         EXPECT_DOUBLE_EQ(Reflect::field(d, Symbol("interlaceOffset")).asFloat(), 1);
         Reflect::setProperty(d, Symbol("interlaceOffset"), Dynamic(-2));
         EXPECT_DOUBLE_EQ(Reflect::field(d, Symbol("interlaceOffset")).asFloat(), 0);
       }},
      {"FlxGlitchEffect",
       {Dynamic(), Dynamic(3)},
       [](const Dynamic& d) {
         // The null in first place gives the default strength of 4, while the 3 in second place
         // arrives as the size.
         EXPECT_EQ(Reflect::field(d, Symbol("strength")).asInt(), 4);
         EXPECT_EQ(Reflect::field(d, Symbol("size")).asInt(), 3);
         EXPECT_DOUBLE_EQ(Reflect::field(d, Symbol("delay")).asFloat(), 0.05);
       }},
      {"FlxOutlineEffect",
       {enumValue("FlxOutlineMode", "NORMAL"), Dynamic(0xFF00FF00u)},
       [](const Dynamic& d) {
         // asInt gives a signed number, and this colour has its top bit set, so it is cast back to
         // unsigned before the comparison.
         EXPECT_EQ(uint32_t(Reflect::field(d, Symbol("color")).asInt()), 0xFF00FF00u);
         EXPECT_EQ(Reflect::field(d, Symbol("thickness")).asInt(), 1);
         // Set straight after construction, before any bitmap has been applied.
         EXPECT_TRUE(Reflect::field(d, Symbol("dirty")).isTrue());
       }},
      {"FlxRainbowEffect",
       {Dynamic(0.5), Dynamic(), Dynamic(), Dynamic(400)},
       [](const Dynamic& d) {
         // The start hue of 400 is capped at 360; wrapping round the colour circle would have
         // given 40.
         EXPECT_EQ(Reflect::field(d, Symbol("_hue")).asInt(), 360);
         EXPECT_TRUE(Reflect::field(d, Symbol("offset")).isNull());
       }},
      {"FlxShakeEffect",
       {Dynamic(2), Dynamic(1)},
       [](const Dynamic& d) {
         // The axes stay 0 until `reset` runs, so this check must come before that call. Called
         // with an empty argument list, `reset` sets them to 0x11 and leaves `_time` at 0.5.
         EXPECT_EQ(Reflect::field(d, Symbol("axes")).asInt(), 0);
         Reflect::call(d, Symbol("reset"), std::vector<Dynamic>{});
         EXPECT_EQ(Reflect::field(d, Symbol("axes")).asInt(), 0x11);
         EXPECT_DOUBLE_EQ(Reflect::field(d, Symbol("_time")).asFloat(), 0.5);
       }},
      {"FlxTrailEffect",
       {Dynamic(target), Dynamic(0)},
       [](const Dynamic& d) {
         // A length of 0 in the constructor and a later -4 through the property both end as 1, so
         // the trail has at least one element.
         EXPECT_EQ(Reflect::field(d, Symbol("length")).asInt(), 1);
         Reflect::setProperty(d, Symbol("length"), Dynamic(-4));
         EXPECT_EQ(Reflect::field(d, Symbol("length")).asInt(), 1);
         EXPECT_TRUE(Reflect::field(d, Symbol("cachePixels")).isTrue());
       }},
  };
  for (const Case& c : cases) {
    const Dynamic made = create(kChainable + c.name, c.args);
    // An assertion that ends the test, because the checks after it read fields of the object.
    ASSERT_NE(made.asObject(), nullptr) << c.name;
    // The interface is resolved by name like a class, and the type test has to hold for a concrete
    // effect that implements it.
    EXPECT_TRUE(Type::isOfType(made, effect)) << c.name;
    EXPECT_TRUE(Reflect::field(made, Symbol("active")).isTrue()) << c.name;
    c.check(made);
    Reflect::call(made, Symbol("update"), std::vector<Dynamic>{Dynamic(0.1)});
    // These effects are not handed to `keep`, so the fixture will not destroy them and each case
    // has to do so itself.
    Reflect::call(made, Symbol("destroy"), std::vector<Dynamic>{});
  }
}

// Whatever an effect returns is the bitmap it got or a new one; a new one
// means the one it got was disposed, and it is never the effect's own.
TEST_F(EffectsRegistryTest, EveryEffectKeepsTheApplyContract) {
  auto target = solid(0, 0, 6, 5, 0xFF445566);
  // `make` is a factory and not a finished object, so each effect is built only when its turn in
  // the loop comes.
  struct Case {
    const char* name;
    std::function<Ref<runtime::Object>()> make;
  };
  const Case cases[] = {
      {"wave", [] { return Ref<runtime::Object>(make<chain::FlxWaveEffect>()); }},
      {"glitch", [] { return Ref<runtime::Object>(make<chain::FlxGlitchEffect>()); }},
      {"outline", [] { return Ref<runtime::Object>(make<chain::FlxOutlineEffect>()); }},
      {"rainbow", [] { return Ref<runtime::Object>(make<chain::FlxRainbowEffect>()); }},
      {"shake", [] { return Ref<runtime::Object>(make<chain::FlxShakeEffect>()); }},
      {"trail", [&] { return Ref<runtime::Object>(make<chain::FlxTrailEffect>(target, 3, 0.5, 1)); }},
  };
  for (const Case& c : cases) {
    Ref<runtime::Object> object = c.make();
    // The cast turns the plain object reference into the effect interface and gives null if the
    // class does not implement it. The raw pointer is only borrowed; `object` holds the reference
    // during the rounds.
    auto* effect = dynamic_cast<chain::IFlxEffect*>(object.get());
    ASSERT_NE(effect, nullptr) << c.name;
    // Three rounds on the same effect, because the rule has to hold for later calls too, when the
    // effect may carry bitmaps over from earlier ones.
    for (int round = 0; round < 3; ++round) {
      // The target stands at x = 0, 4 and 8 in turn, so the trail effect sees it move between
      // calls.
      target->set_x(4 * round);
      // A fresh bitmap each round: `apply` may have disposed the previous one, which then cannot
      // be passed in again.
      auto input = make<BitmapData>(6, 5, true, 0xFF445566);
      Ref<BitmapData> out = effect->apply(input);
      ASSERT_NE(out, nullptr) << c.name;
      EXPECT_FALSE(out->disposed()) << c.name;
      // If the input itself came back, the check above has already shown that it is still alive.
      if (out != input) {
        EXPECT_TRUE(input->disposed()) << c.name << ", round " << round;
      }
      // `_pixels` is not reached through the interface pointer, so it is read by name. The
      // returned bitmap is cast to the common object type so that two addresses of the same type
      // are compared.
      const Dynamic work = Reflect::field(Dynamic(object), Symbol("_pixels"));
      EXPECT_NE(work.asObject(), static_cast<runtime::Object*>(out.get())) << c.name << ", round " << round;
      // 0.06 s is longer than the glitch effect's default delay of 0.05 s, so that delay runs out
      // between rounds.
      effect->update(0.06);
    }
    effect->destroy();
  }
}

// A chain made by name and changed by pushing to its array: the next draw
// runs the new effect and moves the sprite by its offset.
TEST_F(EffectsRegistryTest, AScriptBuiltChainTakesEffectsPushedLater) {
  auto target = solid(0, 0, 8, 8, 0xFF445566);
  const Dynamic effects = Dynamic(make<runtime::Array>());
  const Dynamic host = create(kChainable + "FlxEffectSprite", {Dynamic(target), effects});
  auto* sprite = host.as<chain::FlxEffectSprite>();
  ASSERT_NE(sprite, nullptr);
  // The fixture takes a reference of its own and destroys the sprite at tear-down, so this test
  // makes no destroy call.
  keep(Ref<chain::FlxEffectSprite>(sprite));
  sprite->set_camera(camera.get());
  // The sprite holds the very same array object, not a copy. That is what lets a push from outside
  // reach the next draw.
  EXPECT_EQ(Reflect::field(host, Symbol("effects")).asObject(), effects.asObject());
  // With no effects in the array yet, the drawn bitmap has the target's own width of 8.
  sprite->draw();
  EXPECT_EQ(sprite->get_pixels()->width(), 8);
  effects.asArray()->push(
      create(kChainable + "FlxOutlineEffect", {Dynamic(), Dynamic(0xFFFFFFFFu), Dynamic(3)}));
  sprite->draw();
  // An outline of thickness 3 adds 3 pixels on each side: 8 + 2 * 3 = 14. The position moves by
  // -3, so the target's pixels stay where they were on screen.
  EXPECT_EQ(sprite->get_pixels()->width(), 14);
  EXPECT_DOUBLE_EQ(sprite->getScreenPosition(nullptr, camera.get())->x, -3);
}

TEST_F(EffectsRegistryTest, TheTrailsAndTheClothAreMadeByName) {
  auto target = solid(0, 0, 4, 4, 0xFF445566);
  const Dynamic trail = create("flixel.addons.effects.FlxTrail", {Dynamic(target), Dynamic(), Dynamic(4)});
  ASSERT_NE(trail.as<flixel::addons::effects::FlxTrail>(), nullptr);
  // The 4 was passed in third place, after a null that keeps its place in the list; the delay was
  // left out and takes its default of 3.
  EXPECT_EQ(Reflect::field(trail, Symbol("_trailLength")).asInt(), 4);
  EXPECT_EQ(Reflect::field(trail, Symbol("delay")).asInt(), 3);
  Reflect::call(trail, Symbol("destroy"), std::vector<Dynamic>{});

  const Dynamic area =
      create("flixel.addons.effects.FlxTrailArea", {Dynamic(5), Dynamic(6), Dynamic(30), Dynamic(20)});
  ASSERT_NE(area.as<flixel::addons::effects::FlxTrailArea>(), nullptr);
  // Read with getProperty and not as a plain field, so that the width goes through its getter.
  EXPECT_DOUBLE_EQ(Reflect::getProperty(area, Symbol("width")).asFloat(), 30);
  EXPECT_DOUBLE_EQ(Reflect::field(area, Symbol("alphaMultiplier")).asFloat(), 0.8);
  EXPECT_EQ(Reflect::field(area, Symbol("delay")).asInt(), 2);
  Reflect::call(area, Symbol("destroy"), std::vector<Dynamic>{});

  // A bitmap 8 pixels wide with 3 columns has its points 4 apart. The rows are given as null and
  // become 2, which makes 3 * 2 = 6 points.
  const Dynamic cloth =
      create("flixel.addons.effects.FlxClothSprite",
             {Dynamic(0), Dynamic(0), Dynamic(bitmap(8, 8)), Dynamic(3), Dynamic(), Dynamic(0x0001)});
  ASSERT_NE(cloth.as<flixel::addons::effects::FlxClothSprite>(), nullptr);
  EXPECT_EQ(Reflect::field(cloth, Symbol("pinnedSide")).asInt(), 0x0001);
  EXPECT_EQ(Reflect::field(cloth, Symbol("rows")).asInt(), 2);
  const Dynamic points = Reflect::field(cloth, Symbol("points"));
  ASSERT_EQ(points.asArray()->get_length(), 6);
  // Points are stored row by row, so index 3 is the left end of the second row, which the pinned
  // left side holds. Index 2 is the right end of the first row, at x = 8.
  EXPECT_TRUE(Reflect::field(points.asArray()->get(3), Symbol("pinned")).isTrue());
  EXPECT_DOUBLE_EQ(Reflect::field(points.asArray()->get(2), Symbol("x")).asFloat(), 8);
  const Dynamic constraints = Reflect::field(cloth, Symbol("constraints"));
  EXPECT_DOUBLE_EQ(Reflect::field(constraints.asArray()->get(0), Symbol("length")).asFloat(), 4);
  // Rebuilds the mesh in place: the 6 points are replaced by 2 * 2 = 4.
  Reflect::call(cloth, Symbol("setMesh"), std::vector<Dynamic>{Dynamic(2), Dynamic(2)});
  EXPECT_EQ(Reflect::field(cloth, Symbol("points")).asArray()->get_length(), 4);
  Reflect::call(cloth, Symbol("destroy"), std::vector<Dynamic>{});
}

}  // namespace
}  // namespace effectstest
