/*
 * Covers three small front ends used for debugging: the debugger's flags, the pause state of the
 * VCR and the naming of logged graphics. Each test makes its own object, so no global state needs
 * restoring.
 */
#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/BitmapLogFrontEnd.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "flixel/system/frontEnds/VCRFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Reflect.h"

namespace {

using flixel::system::frontEnds::BitmapLogFrontEnd;
using flixel::system::frontEnds::DebuggerFrontEnd;
using flixel::system::frontEnds::VCRFrontEnd;
using runtime::Dynamic;

TEST(DebuggerFrontEnd, FlagsChangeWithoutSignals) {
  auto debugger = runtime::make<DebuggerFrontEnd>();
  int calls = 0;
  auto fn = debugger->visibilityChanged.add([&] { ++calls; });
  // The setter stores the flag but does not dispatch visibilityChanged, so code that waits for the
  // signal hears nothing.
  EXPECT_TRUE(debugger->set_visible(true));
  EXPECT_TRUE(debugger->visible);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(debugger->toggleKeys, (std::vector<int32_t>{113, 192, 220}));
  // Reached by name, the do-nothing members answer null.
  EXPECT_TRUE(runtime::Reflect::call(Dynamic(debugger), "track", runtime::Args()).isNull());
}

TEST(VCRFrontEnd, PauseAndResumeOnlyChangeWhenNeeded) {
  auto vcr = runtime::make<VCRFrontEnd>();
  vcr->resume();
  EXPECT_FALSE(vcr->paused);
  vcr->pause();
  // Pauses do not add up: one resume() ends the pause however often pause() was called.
  vcr->pause();
  EXPECT_TRUE(vcr->paused);
  vcr->resume();
  EXPECT_FALSE(vcr->paused);
}

TEST(BitmapLogFrontEnd, GraphicNameByKeyThenAssetKey) {
  auto log = runtime::make<BitmapLogFrontEnd>();
  auto withKey = runtime::makeAnon();
  withKey->set("key", Dynamic("k"));
  withKey->set("assetsKey", Dynamic("a"));
  auto withAsset = runtime::makeAnon();
  withAsset->set("assetsKey", Dynamic("a"));
  // "key" is preferred when both fields exist, "assetsKey" is used next, and an object with
  // neither gives null instead of an error.
  EXPECT_EQ(log->getGraphicName(Dynamic(withKey)).toString(), "k");
  EXPECT_EQ(log->getGraphicName(Dynamic(withAsset)).toString(), "a");
  EXPECT_TRUE(log->getGraphicName(Dynamic(runtime::makeAnon())).isNull());
}

}  // namespace
