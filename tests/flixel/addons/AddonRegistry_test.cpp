// Scripts reach every display add-on by its dotted class name: construction
// with an argument list, fields through their setters, statics by name.
#include <gtest/gtest.h>

#include "flixel/addons/AddonFixture.h"
#include "flixel/addons/display/FlxBackdrop.h"
#include "flixel/addons/display/FlxTiledSprite.h"
#include "flixel/addons/text/FlxTypeText.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace addontest {
namespace {

using runtime::Reflect;
using runtime::Symbol;
using runtime::Type;

class AddonRegistryTest : public AddonTest {};

// The list mixes plain display classes, the shapes, the effect and text classes and the sound
// type, and the failing name is printed, since the loop would otherwise not tell which lookup
// returned null.
TEST_F(AddonRegistryTest, EveryClassIsFoundByName) {
  for (const char* name :
       {"flixel.addons.display.FlxBackdrop", "flixel.addons.display.FlxTiledSprite",
        "flixel.addons.display.FlxGridOverlay", "flixel.addons.display.shapes.FlxShape",
        "flixel.addons.display.shapes.FlxShapeCircle", "flixel.addons.effects.FlxSkewedSprite",
        "flixel.addons.text.FlxTypeText", "flixel.addons.text.TypeSound"})
    EXPECT_NE(Type::resolveClass(name), nullptr) << name;
  // Enums are resolved through a call of their own, so they are checked apart from the classes.
  for (const char* name :
       {"flixel.addons.display.BackdropBlitMode", "flixel.addons.display.shapes.FlxShapeType"})
    EXPECT_NE(Type::resolveEnum(name), nullptr) << name;
}

// The arguments arrive untyped: the axes as the plain integer 0x01, the spacing along x as 5 and
// the spacing along y as null, which must end up as 0.
TEST_F(AddonRegistryTest, ABackdropMadeByNameTakesItsAxesAndSpacing) {
  const Dynamic args[] = {Dynamic(halves(30, 20)), Dynamic(0x01), Dynamic(5), Dynamic()};
  const Dynamic made =
      Type::createInstance(Type::resolveClass("flixel.addons.display.FlxBackdrop"), runtime::Args(args, 4));
  auto* backdrop = made.as<flixel::addons::display::FlxBackdrop>();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(Reflect::getProperty(made, Symbol("repeatAxes")).asInt(), 0x01);
  EXPECT_DOUBLE_EQ(backdrop->spacing->x, 5);
  EXPECT_DOUBLE_EQ(backdrop->spacing->y, 0);
  EXPECT_EQ(backdrop->frameWidth, 30);
  // An integer written by name is turned into the typed axes value: 0x11 reads back as XY.
  Reflect::setProperty(made, Symbol("repeatAxes"), Dynamic(0x11));
  EXPECT_EQ(backdrop->repeatAxes, flixel::util::FlxAxes::XY);
  EXPECT_EQ(Reflect::getProperty(made, Symbol("blitMode")).toString(), "BackdropBlitMode.AUTO");
  // Nothing has been drawn yet, so the record of the last bake still holds its starting values, a
  // tile count of -1 and a null key.
  const Dynamic params = Reflect::getProperty(made, Symbol("_prevDrawParams"));
  EXPECT_EQ(Reflect::field(params, Symbol("tilesX")).asInt(), -1);
  EXPECT_TRUE(Reflect::field(params, Symbol("graphicKey")).isNull());
  // Stepping down from 10 by 3 while staying at or above 5 stops at 7, because 4 would be below
  // the limit.
  EXPECT_DOUBLE_EQ(Reflect::call(Dynamic(Type::resolveClass("flixel.addons.display.FlxBackdrop")),
                                 Symbol("modMin"), std::vector<Dynamic>{Dynamic(10), Dynamic(3), Dynamic(5)})
                       .asFloat(),
                   7);
  backdrop->destroy();
}

TEST_F(AddonRegistryTest, ScriptWritesGoThroughTheSetters) {
  const Dynamic args[] = {Dynamic(halves(32, 32)), Dynamic(100), Dynamic(50)};
  const Dynamic made = Type::createInstance(Type::resolveClass("flixel.addons.display.FlxTiledSprite"),
                                            runtime::Args(args, 3));
  auto* tiled = made.as<flixel::addons::display::FlxTiledSprite>();
  ASSERT_NE(tiled, nullptr);
  // The flag is cleared by hand so that finding it true after the write can only be the setter's
  // doing.
  tiled->regen = false;
  Reflect::setProperty(made, Symbol("scrollX"), Dynamic(4));
  EXPECT_TRUE(tiled->regen);
  tiled->regen = false;
  // A negative width is refused as a whole: the width stays 100 and no new graphic is asked for.
  Reflect::setProperty(made, Symbol("width"), Dynamic(-3));
  EXPECT_DOUBLE_EQ(tiled->width, 100);
  EXPECT_FALSE(tiled->regen);
  tiled->destroy();

  const Dynamic typed =
      Type::createInstance(Type::resolveClass("flixel.addons.text.FlxTypeText"),
                           std::vector<Dynamic>{Dynamic(0), Dynamic(0), Dynamic(200), Dynamic("hi")});
  ASSERT_NE(typed.as<flixel::addons::text::FlxTypeText>(), nullptr);
  // Only the delay is passed; the remaining parameters are left out of the call, and typing must
  // still begin.
  Reflect::call(typed, Symbol("start"), std::vector<Dynamic>{Dynamic(0.01)});
  EXPECT_TRUE(typed.as<flixel::addons::text::FlxTypeText>()->_typing);
  typed.as<flixel::addons::text::FlxTypeText>()->destroy();
}

TEST_F(AddonRegistryTest, TheGridHelpersAreStatics) {
  const Dynamic sprite =
      Reflect::call(Dynamic(Type::resolveClass("flixel.addons.display.FlxGridOverlay")), Symbol("create"),
                    std::vector<Dynamic>{Dynamic(40), Dynamic(40), Dynamic(80), Dynamic(80)});
  auto* grid = sprite.as<flixel::FlxSprite>();
  ASSERT_NE(grid, nullptr);
  // With cells of 40 pixels, (41, 1) lies in the second cell of the first row, so it shows the
  // second default colour.
  EXPECT_EQ(grid->get_pixels()->getPixel32(41, 1), 0xFFD9D5D5u);
  grid->destroy();
}

}  // namespace
}  // namespace addontest
