/*
 * Checks the debugger's icon pictures through runtime reflection: static fields are read and
 * written by name, and picture classes are instantiated by name. Each field name is paired by
 * position with a type name from the Icon class, which ties a field to the one bitmap type it may
 * hold. The fields are process-wide state, so a test that writes one has to put the old picture
 * back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flixel/system/debug/Icon.h"
#include "flixel/util/StaticCall.h"
#include "runtime/ClassInfo.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"

namespace {

using flixel::system::debug::Icon;
using platform::display::BitmapData;
using runtime::Dynamic;

// Runs parallel to Icon::kNames and is indexed up to Icon::kCount, so an added or moved icon needs
// the same change here.
const char* const kFields[] = {"flixel",   "cross",     "mover",        "eraser",      "bitmapLog", "transform",
                               "scaleX",   "scaleY",    "scaleXY",      "rotate",      "drawDebug", "log",
                               "stats",    "watch",     "console",      "arrowLeft",   "arrowRight", "close",
                               "interactive", "windowHandle", "minimize", "maximize",  "open",      "pause",
                               "recordOff", "recordOn", "restart",      "step",        "stop"};

// The picture types are registered under their own prefix, apart from the Icon class that holds
// the fields. An unknown name gives null.
const runtime::ClassInfo* iconType(const std::string& name) {
  return runtime::Registry::findClass("flixel.system.debug._Icon." + name);
}

TEST(Icon, TheTwentyNineFieldsHoldSharedWhiteSquaresOfTheirOwnTypes) {
  size_t pixelBytes = 0;
  std::set<const runtime::ClassInfo*> types;
  for (int i = 0; i < Icon::kCount; ++i) {
    SCOPED_TRACE(kFields[i]);
    Dynamic first = flixel::util::test::readStatic("flixel.system.debug.Icon", kFields[i]);
    Dynamic again = flixel::util::test::readStatic("flixel.system.debug.Icon", kFields[i]);
    auto* bitmap = first.as<BitmapData>();
    ASSERT_NE(bitmap, nullptr);
    // Two reads must give the same object: the picture is shared, not rebuilt on each access.
    EXPECT_EQ(first.asObject(), again.asObject());
    const runtime::ClassInfo* type = iconType(Icon::kNames[i]);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(bitmap->getClass(), type);
    EXPECT_EQ(bitmap->toString(), Icon::kNames[i]);
    types.insert(type);
    ASSERT_EQ(bitmap->width(), 11);
    ASSERT_EQ(bitmap->height(), 11);
    for (int p = 0; p < 121; ++p) ASSERT_EQ(bitmap->data()[p], 0xFFFFFFFFu);
    pixelBytes += size_t(bitmap->width()) * bitmap->height() * 4;
  }
  // The set drops duplicates, so 29 entries prove that no two fields share a type.
  EXPECT_EQ(types.size(), 29u);
  // 29 pictures of 11 × 11 pixels at 4 bytes each: 29 × 484 = 14036.
  EXPECT_EQ(pixelBytes, 14036u);
}

TEST(Icon, MadeByNameTheSizeFlagAndColourGoToTheBitmap) {
  struct Case {
    std::vector<Dynamic> args;
    int width, height;
    uint32_t pixel;  // of the first pixel, when there are pixels
  };
  // The colour 0x00FF0000 has zero alpha. An opaque bitmap forces alpha to FF and reads back
  // 0xFFFF0000, while a transparent one keeps alpha 0 and reads back plain 0. A negative width
  // gives a 0 × 0 bitmap, dropping the valid height of 5 too, and so do missing arguments.
  const Case cases[] = {
      {{Dynamic(4), Dynamic(2), Dynamic(false), Dynamic(0x00FF0000u)}, 4, 2, 0xFFFF0000u},
      {{Dynamic(4), Dynamic(2), Dynamic(true), Dynamic(0x00FF0000u)}, 4, 2, 0u},
      {{Dynamic(-3), Dynamic(5)}, 0, 0, 0},
      {{}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Dynamic made = runtime::Type::createInstance(iconType("Open"), c.args);
    auto* bitmap = made.as<BitmapData>();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), c.width);
    EXPECT_EQ(bitmap->height(), c.height);
    if (c.width > 0) {
      for (int p = 0; p < c.width * c.height; ++p) EXPECT_EQ(bitmap->data()[p], c.pixel);
    } else {
      EXPECT_FALSE(bitmap->pixelsInMemory());
    }
  }
  // Creation without running the constructor must still leave a bitmap whose size can be read.
  Dynamic empty = runtime::Type::createEmptyInstance(iconType("Open"));
  ASSERT_NE(empty.as<BitmapData>(), nullptr);
  EXPECT_EQ(empty.as<BitmapData>()->width(), 0);
}

TEST(Icon, AFieldTakesOnlyAPictureOfItsOwnType) {
  const runtime::StaticInfo& open = flixel::util::test::staticOf("flixel.system.debug.Icon", "open");
  Dynamic saved = open.get();
  std::vector<Dynamic> one{Dynamic(1), Dynamic(1)};
  Dynamic close = runtime::Type::createInstance(iconType("Close"), one);
  // A picture of the wrong type is not refused with the old value kept: the field becomes null.
  open.set(close);
  EXPECT_TRUE(open.get().isNull());
  Dynamic another = runtime::Type::createInstance(iconType("Open"), one);
  open.set(another);
  EXPECT_EQ(open.get().asObject(), another.asObject());
  // Other tests read this same static, so it must not keep the 1 × 1 picture made here.
  open.set(saved);

  Dynamic cross = flixel::util::test::readStatic("flixel.system.debug.Icon", "cross");
  EXPECT_TRUE(runtime::Type::isOfType(cross, runtime::Registry::findClass("openfl.display.BitmapData")));
  EXPECT_FALSE(runtime::Type::isOfType(cross, iconType("Open")));
  EXPECT_TRUE(runtime::Type::isOfType(cross, iconType("Cross")));
}

}  // namespace
