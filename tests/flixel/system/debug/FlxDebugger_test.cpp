/*
 * Checks that runtime type lookup can build the debugger shell and its layout values from their
 * names alone. Classes and enums come out of the registry, go through the type factory, and the
 * results are compared as live objects. Nothing is drawn and no game runs.
 */
#include <gtest/gtest.h>

#include "flixel/system/debug/FlxDebugger.h"
#include "runtime/Enum.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"

namespace {

using runtime::Dynamic;

TEST(FlxDebugger, MadeByNameWithAnyArgumentsItIsAnEmptySprite) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("flixel.system.debug.FlxDebugger");
  ASSERT_NE(cls, nullptr);
  // An empty list and three unrelated values both have to succeed: constructor arguments are
  // accepted and ignored.
  std::vector<std::vector<Dynamic>> argLists{{}, {Dynamic(1), Dynamic(std::string("x")), Dynamic(true)}};
  for (const std::vector<Dynamic>& args : argLists) {
    Dynamic made = runtime::Type::createInstance(cls, args);
    auto* shell = made.as<flixel::system::debug::FlxDebugger>();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->numChildren(), 0);
    EXPECT_TRUE(runtime::Type::isOfType(Dynamic(shell), runtime::Registry::findClass("openfl.display.Sprite")));
  }
}

TEST(FlxDebuggerLayout, ValuesByNameAreTheSixSharedInstances) {
  const runtime::EnumInfo* layout = runtime::Registry::findEnum("flixel.system.debug.FlxDebuggerLayout");
  ASSERT_NE(layout, nullptr);
  const char* names[] = {"STANDARD", "MICRO", "BIG", "TOP", "LEFT", "RIGHT"};
  // The names stand in index order, so entry i must be the very object that index i gives, not
  // merely an equal one.
  for (int i = 0; i < 6; ++i) {
    Dynamic byName = runtime::Type::createEnum(layout, names[i]);
    EXPECT_EQ(byName.asObject(), runtime::Type::createEnumIndex(layout, i).asObject()) << names[i];
    EXPECT_EQ(byName.asObject(), runtime::Type::createEnum(layout, names[i]).asObject());
  }
}

}  // namespace
