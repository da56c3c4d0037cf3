/*
 * Checks the pool that parks bitmaps for reuse: which parked bitmap a request gets, what becomes
 * of its pixels, and when bitmaps are disposed. The pool is a doubly linked list held in static
 * members, with the newest bitmap at the head. Since that state outlives a test, the fixture
 * empties the pool and resets its limit on both sides of each test. The helper parked() lists the
 * contents and verifies the links on the way.
 */
#include "flixel/util/FlxBitmapDataPool.h"

#include <gtest/gtest.h>

#include <vector>

#include "StaticCall.h"
#include "runtime/Convert.h"

namespace flixel::util {
namespace {

using P = FlxBitmapDataPool;
using platform::display::BitmapData;
using runtime::Ref;

// The default fill is a colour the pool does not use itself, so untouched old pixels can be told
// from cleared ones.
Ref<BitmapData> bitmap(int w, int h, bool transparent = true, uint32_t fill = 0xFF112233) {
  return runtime::make<BitmapData>(w, h, transparent, fill);
}

class FlxBitmapDataPoolTest : public ::testing::Test {
 protected:
  // Both steps are needed: clearing drops the bitmaps, while the limit may have been lowered by
  // another test.
  void SetUp() override {
    P::clear();
    P::set_maxLength(8);
  }
  void TearDown() override {
    P::clear();
    P::set_maxLength(8);
  }
  // Walks the list both ways, checking the links agree with `length`.
  static std::vector<BitmapData*> parked() {
    std::vector<BitmapData*> out;
    FlxBitmapDataPoolNode* last = nullptr;
    for (FlxBitmapDataPoolNode* n = P::_head.get(); n; n = n->next.get()) {
      // The function returns a value, so it uses EXPECT checks; the ASSERT kind works only in
      // functions returning void.
      EXPECT_EQ(n->prev.get(), last);
      out.push_back(n->bmd.get());
      last = n;
    }
    // With an empty list the tail must be null, as `last` was never set.
    EXPECT_EQ(P::_tail.get(), last);
    EXPECT_EQ(P::length, int32_t(out.size()));
    return out;
  }
};

TEST_F(FlxBitmapDataPoolTest, EmptyPoolMakesAWhiteBitmap) {
  Ref<BitmapData> b = P::get(10, 10);
  EXPECT_EQ(b->width(), 10);
  EXPECT_EQ(b->height(), 10);
  EXPECT_TRUE(b->transparent());
  // Without a fill colour a newly made bitmap is opaque white.
  EXPECT_EQ(b->getPixel32(9, 9), 0xFFFFFFFFu);
  EXPECT_EQ(P::length, 0);
}

TEST_F(FlxBitmapDataPoolTest, ReuseClearsOnlyTheRequestedCorner) {
  Ref<BitmapData> a = bitmap(20, 20);
  P::put(a);
  // A larger bitmap may serve a smaller request. Only the requested 10 by 10 area is filled, so
  // pixel (9, 9) is cleared while (10, 10) keeps its old colour.
  Ref<BitmapData> b = P::get(10, 10, true, 0x00000000u);
  EXPECT_EQ(b, a);
  EXPECT_EQ(P::length, 0);
  EXPECT_EQ(a->getPixel32(9, 9), 0u);
  EXPECT_EQ(a->getPixel32(10, 10), 0xFF112233u);

  P::put(a);
  Ref<BitmapData> kept = P::get(10, 10);  // no fill colour: old pixels stay
  EXPECT_EQ(kept, a);
  // The zero was left by the previous request; a fresh bitmap would be white here.
  EXPECT_EQ(a->getPixel32(0, 0), 0u);
}

TEST_F(FlxBitmapDataPoolTest, FitRules) {
  Ref<BitmapData> a = bitmap(20, 20);
  P::put(a);
  // The last argument asks for an exact size, so the 20 by 20 bitmap stays parked and a new one is
  // made.
  Ref<BitmapData> exact = P::get(10, 10, true, std::nullopt, true);
  EXPECT_NE(exact, a);
  EXPECT_EQ(parked(), std::vector<BitmapData*>{a.get()});
  EXPECT_NE(P::get(21, 5), a) << "too narrow";

  P::clear();
  Ref<BitmapData> opaque = bitmap(20, 20, false);
  P::put(opaque);
  // Transparency has to match as well: an opaque bitmap is passed over until an opaque one is
  // requested.
  EXPECT_NE(P::get(5, 5), opaque);
  EXPECT_EQ(P::get(5, 5, false), opaque);
}

TEST_F(FlxBitmapDataPoolTest, MostRecentFirstAndUnlinkFromTheMiddle) {
  Ref<BitmapData> a = bitmap(30, 30), b = bitmap(30, 30), c = bitmap(5, 5);
  P::put(a);
  P::put(b);
  P::put(c);
  // The search runs from the newest, c, then b, then a. Taking b out of the middle must join c and
  // a in both directions.
  EXPECT_EQ(P::get(10, 10), b);  // c is too small; b is newer than a
  EXPECT_EQ(parked(), (std::vector<BitmapData*>{c.get(), a.get()}));
  EXPECT_EQ(P::get(10, 10), a);
  EXPECT_EQ(parked(), std::vector<BitmapData*>{c.get()});
}

TEST_F(FlxBitmapDataPoolTest, NinthPutEvictsTheOldest) {
  // These references keep the bitmaps reachable after eviction, so that their disposed state can
  // be read.
  std::vector<Ref<BitmapData>> all;
  for (int i = 0; i < 9; ++i) {
    all.push_back(bitmap(4, 4));
    P::put(all.back());
  }
  EXPECT_TRUE(all[0]->disposed());
  for (int i = 1; i < 9; ++i) EXPECT_FALSE(all[size_t(i)]->disposed()) << i;
  auto list = parked();
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list.front(), all[8].get());
  EXPECT_EQ(list.back(), all[1].get());
}

TEST_F(FlxBitmapDataPoolTest, LoweringMaxLengthAndClearDispose) {
  std::vector<Ref<BitmapData>> all;
  for (int i = 0; i < 5; ++i) {
    all.push_back(bitmap(4, 4));
    P::put(all.back());
  }
  // Five are parked, newest first 4, 3, 2, 1, 0. Lowering the limit to 2 trims from the old end
  // and disposes 2, 1 and 0 at once.
  EXPECT_EQ(P::set_maxLength(2), 2);
  EXPECT_EQ(parked(), (std::vector<BitmapData*>{all[4].get(), all[3].get()}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(all[size_t(i)]->disposed()) << i;

  P::clear();
  EXPECT_TRUE(all[3]->disposed() && all[4]->disposed());
  EXPECT_EQ(P::length, 0);
  EXPECT_EQ(P::_head, nullptr);
  EXPECT_EQ(P::_tail, nullptr);
}

TEST_F(FlxBitmapDataPoolTest, RefusesNullAndDoubleParking) {
  Ref<BitmapData> a = bitmap(8, 8);
  P::put(nullptr);
  P::put(a);
  // Parking a bitmap twice must not list it twice, or two later requests would share the same
  // pixels.
  P::put(a);
  EXPECT_EQ(parked(), std::vector<BitmapData*>{a.get()});
  EXPECT_EQ(P::get(8, 8), a);
  EXPECT_NE(P::get(8, 8), a) << "handed out once only";
}

TEST_F(FlxBitmapDataPoolTest, NoRoomDisposesAtOnce) {
  // With a limit of 0 nothing can be parked, so put() disposes the bitmap instead of keeping it.
  P::set_maxLength(0);
  Ref<BitmapData> a = bitmap(8, 8);
  P::put(a);
  EXPECT_TRUE(a->disposed());
  EXPECT_EQ(P::length, 0);
}

TEST_F(FlxBitmapDataPoolTest, ScriptAccess) {
  using test::callStatic;
  using test::readStatic;
  runtime::Dynamic b = callStatic("flixel.util.FlxBitmapDataPool", "get", {runtime::Dynamic(3), runtime::Dynamic(2)});
  Ref<BitmapData> got = runtime::fromDynamic<Ref<BitmapData>>(b);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->getPixel32(0, 0), 0xFFFFFFFFu);
  // Returns the same bitmap the script was given, which makes the length 1.
  callStatic("flixel.util.FlxBitmapDataPool", "put", {b});
  EXPECT_EQ(readStatic("flixel.util.FlxBitmapDataPool", "length").asInt(), 1);
  EXPECT_EQ(readStatic("flixel.util.FlxBitmapDataPool", "maxLength").asInt(), 8);
}

}  // namespace
}  // namespace flixel::util
