/*
 * Checks the colour and sprite helpers that HScript code uses. The colour functions are called by
 * name through reflection with script values, so their registration, default arguments and
 * conversions are tested along with the sums. The sprite is mostly called directly, and at the end
 * by name with arguments left out. Neither part needs a running song.
 */
#include <gtest/gtest.h>

#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/scripts/HScriptColor.h"
#include "tempra/data/scripts/HScriptSprite.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;
using tempra::data::scripts::HScriptColor;
using tempra::data::scripts::HScriptSprite;

// Calls a static of "FlxColor" as scripts do, by name with script values.
Dynamic colour(const char* fn, std::initializer_list<Dynamic> args) {
  // The class is found by name and the function read from it as a field; the receiver is null
  // because statics have no object.
  const auto* cls = runtime::Type::resolveClass("tempra.data.scripts.HScriptColor");
  std::vector<Dynamic> list(args);
  return runtime::Reflect::callMethod(Dynamic(), runtime::Reflect::field(Dynamic(cls), Symbol(fn)), list);
}

TEST(HScriptColorTest, ColoursFromChannelsByName) {
  struct Case {
    const char* fn;
    std::vector<Dynamic> args;
    uint32_t expected;
  };
  // Channels are clamped and alpha is opaque unless given: 300, -5, 128 become FF, 00, 80. Floats
  // are rounded, so 0.5 * 255 = 127.5 gives 80 and 0.25 gives 40, while interpolate cuts 127.5
  // down to 7F. A null factor counts as one left out, the middle. An unreadable string gives 0.
  const Case cases[] = {
      {"fromRGB", {Dynamic(300), Dynamic(-5), Dynamic(128)}, 0xFFFF0080},
      {"fromRGB", {Dynamic(1), Dynamic(2), Dynamic(3), Dynamic(4)}, 0x04010203},
      {"fromRGBFloat", {Dynamic(0.5), Dynamic(0), Dynamic(0)}, 0xFF800000},
      {"fromRGBFloat", {Dynamic(2.0), Dynamic(-1.0), Dynamic(0.25), Dynamic(0)}, 0x00FF0040},
      {"fromCMYK", {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(1)}, 0xFF000000},
      {"fromCMYK", {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0)}, 0x00FFFFFF},
      {"interpolate", {Dynamic(int32_t(0xFF000000u)), Dynamic(int32_t(0xFFFFFFFFu))}, 0xFF7F7F7F},
      {"interpolate", {Dynamic(int32_t(0xFF000000u)), Dynamic(int32_t(0xFFFFFFFFu)), Dynamic(1)}, 0xFFFFFFFF},
      {"interpolate", {Dynamic(int32_t(0xFF000000u)), Dynamic(int32_t(0xFFFFFFFFu)), Dynamic()}, 0xFF7F7F7F},
      {"fromString", {Dynamic("nope")}, 0},
      {"fromString", {Dynamic("#FF0000")}, 0xFFFF0000},
      {"fromInt", {Dynamic(int32_t(0x12345678))}, 0x12345678},
      {"fromHSB", {Dynamic(0), Dynamic(1), Dynamic(1)}, 0xFFFF0000},
  };
  for (const Case& c : cases) {
    const auto* cls = runtime::Type::resolveClass("tempra.data.scripts.HScriptColor");
    Dynamic got = runtime::Reflect::callMethod(Dynamic(), runtime::Reflect::field(Dynamic(cls), Symbol(c.fn)), c.args);
    // Script integers are signed, so an opaque colour comes back negative and is cast before it is
    // compared.
    EXPECT_EQ(static_cast<uint32_t>(got.asInt()), c.expected) << c.fn << " " << Dynamic(runtime::makeArray(c.args)).toString();
  }
}

TEST(HScriptColorTest, ConstantsAndLists) {
  // GREEN is the half-bright 008000, as in CSS; the full green is LIME.
  const std::pair<const char*, uint32_t> constants[] = {
      {"GREEN", 0xFF008000}, {"LIME", 0xFF00FF00}, {"RED", 0xFFFF0000}, {"TRANSPARENT", 0}, {"PINK", 0xFFFFC0CB},
      {"GRAY", 0xFF808080}, {"ORANGE", 0xFFFFA500}};
  const auto* cls = runtime::Type::resolveClass("tempra.data.scripts.HScriptColor");
  for (const auto& [name, value] : constants)
    EXPECT_EQ(static_cast<uint32_t>(runtime::Reflect::field(Dynamic(cls), Symbol(name)).asInt()), value) << name;
  EXPECT_EQ(colour("getHSBColorWheel", {}).asArray()->items.size(), 360u);
  // Held: the list is the call's result and goes with it.
  const Dynamic result =
      colour("gradient", {Dynamic(int32_t(0xFF000000u)), Dynamic(int32_t(0xFFFFFFFFu)), Dynamic(3)});
  runtime::Array* steps = result.asArray();
  ASSERT_NE(steps, nullptr);
  EXPECT_EQ(steps->items.size(), 3u);
}

TEST(HScriptSpriteTest, Shortcuts) {
  auto sprite = runtime::make<HScriptSprite>(0, 0);
  sprite->makeGraphic(10, 20);
  sprite->hide();
  // Hiding sets a tiny alpha and leaves visible true, so code that tests visible or alpha == 0
  // does not see the sprite as hidden.
  EXPECT_DOUBLE_EQ(sprite->alpha, 1e-10);
  EXPECT_TRUE(sprite->visible);

  // A height scale left out takes the width's. The false leaves the hitbox alone, so width stays
  // 10 while the scale is 2.
  sprite->setScale(2, std::nullopt, false);
  EXPECT_DOUBLE_EQ(sprite->scale->x, 2);
  EXPECT_DOUBLE_EQ(sprite->scale->y, 2);
  EXPECT_DOUBLE_EQ(sprite->width, 10);
  sprite->setScale(2, 3, false);
  EXPECT_DOUBLE_EQ(sprite->scale->y, 3);
  EXPECT_DOUBLE_EQ(sprite->height, 20);
  // By default the hitbox follows: 10 * 2 = 20 and 20 * 2 = 40. The earlier height scale of 3 is
  // not kept, or the height would be 60.
  sprite->setScale(2);
  EXPECT_DOUBLE_EQ(sprite->width, 20);
  EXPECT_DOUBLE_EQ(sprite->height, 40);

  // No frame matches: nothing is added and nothing plays.
  sprite->addAndPlay("idle", "missing");
  EXPECT_FALSE(sprite->animation->exists("idle"));
  // From a script, with the frame rate left out.
  const Dynamic args[] = {Dynamic("idle"), Dynamic("x")};
  // Nothing is checked after this call; it passes if a missing frame rate raises no error.
  runtime::Reflect::call(Dynamic(sprite), Symbol("addAndPlay"), runtime::Args(args, 2));
  const Dynamic one[] = {Dynamic(4)};
  runtime::Reflect::call(Dynamic(sprite), Symbol("setScale"), runtime::Args(one, 1));
  // 10 * 4 = 40 shows that the hitbox default also holds for a call by name.
  EXPECT_DOUBLE_EQ(sprite->width, 40);
}

}  // namespace
