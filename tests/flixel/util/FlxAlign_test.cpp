/*
 * Checks that the horizontal and vertical alignment enumerations are registered under their full
 * names and behave alike from scripts and from engine code. Values are made by name and by index
 * through the registry, engine values are converted to dynamic ones and back, and bad names or
 * argument counts must raise errors with exact texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "flixel/util/FlxHorizontalAlign.h"
#include "flixel/util/FlxVerticalAlign.h"
#include "runtime/Convert.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace flixel::util {
namespace {

using runtime::Dynamic;

struct AlignCase {
  const char* enumName;
  const char* constructor;
  int index;
};

// The index follows declaration order and is what createByIndex takes, so reordering the
// constructors would break these rows.
const AlignCase kConstructors[] = {
    {"flixel.util.FlxHorizontalAlign", "LEFT", 0},  {"flixel.util.FlxHorizontalAlign", "CENTER", 1},
    {"flixel.util.FlxHorizontalAlign", "RIGHT", 2}, {"flixel.util.FlxVerticalAlign", "TOP", 0},
    {"flixel.util.FlxVerticalAlign", "CENTER", 1},  {"flixel.util.FlxVerticalAlign", "BOTTOM", 2},
};

TEST(FlxAlign, ConstructorsByNameAndIndexPrintTheirName) {
  for (const AlignCase& c : kConstructors) {
    SCOPED_TRACE(std::string(c.enumName) + "." + c.constructor);
    const runtime::EnumInfo* info = runtime::Registry::findEnum(c.enumName);
    ASSERT_TRUE(info);
    auto value = info->create(c.constructor);
    EXPECT_EQ(value->index(), c.index);
    EXPECT_EQ(value->toString(), c.constructor);
    // Making a value by index must give one equal to that made by name.
    EXPECT_EQ(info->createByIndex(c.index), value);
  }
}

TEST(FlxAlign, EngineValuesTravelAsTheRegisteredEnumeration) {
  EXPECT_EQ(runtime::toDynamic(FlxHorizontalAlign::RIGHT).toString(), "RIGHT");
  EXPECT_EQ(runtime::toDynamic(FlxVerticalAlign::BOTTOM).toString(), "BOTTOM");
  // CENTER exists in both enumerations, so the way back names the wanted type explicitly.
  Dynamic center = runtime::toDynamic(FlxVerticalAlign::CENTER);
  EXPECT_EQ(runtime::fromDynamic<FlxVerticalAlign>(center), FlxVerticalAlign::CENTER);
}

TEST(FlxAlign, UnknownConstructorsAndArgumentsFail) {
  struct Case {
    const char* enumName;
    const char* constructor;
    int args;
    const char* error;
  };
  // Names are matched with their case and within their own enumeration: "left" belongs to neither
  // spelling nor type here. The last row uses a valid name, so only its surplus argument can fail.
  for (const Case& c :
       {Case{"flixel.util.FlxHorizontalAlign", "MIDDLE", 0,
             "Invalid enum constructor for flixel.util.FlxHorizontalAlign: MIDDLE"},
        Case{"flixel.util.FlxVerticalAlign", "left", 0,
             "Invalid enum constructor for flixel.util.FlxVerticalAlign: left"},
        Case{"flixel.util.FlxVerticalAlign", "TOP", 1,
             "Invalid enum arg count for flixel.util.FlxVerticalAlign.TOP: expected 0, got 1"}}) {
    const runtime::EnumInfo* info = runtime::Registry::findEnum(c.enumName);
    ASSERT_TRUE(info);
    // The value 1 is mere filler, since only the number of arguments matters.
    std::vector<Dynamic> args(static_cast<size_t>(c.args), Dynamic(1));
    try {
      info->create(c.constructor, args);
      // Reached only if nothing was thrown; without it a wrongly accepted name would pass
      // unnoticed.
      ADD_FAILURE() << c.constructor << " was accepted";
    } catch (const runtime::Error& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace flixel::util
