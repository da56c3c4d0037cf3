// How watch rows look in a watch window, painted by the display list over a
// dark ground; compared with a reviewed picture.
#include <gtest/gtest.h>

#include "flixel/FlxSprite.h"
#include "flixel/GameProbe.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/debug/watch/Watch.h"
#include "flixel/system/debug/watch/WatchEntry.h"
#include "flixel/system/debug/watch/WatchEntryData.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Matrix.h"
#include "support/Golden.h"

namespace {

using flixel::system::debug::watch::Watch;
using flixel::system::debug::watch::WatchEntry;
using flixel::system::debug::watch::WatchEntryData;
using runtime::Dynamic;

TEST(WatchGolden, AFieldRowAndAQuickRowInAWatchWindow) {
  probe::Game game(probe::initial<probe::ProbeState>());
  flixel::system::FlxAssets::registerDefaultFonts();
  // 42.125 is exact in binary and has three decimals, so the text shows it without rounding.
  auto sprite = runtime::make<flixel::FlxSprite>(42.125, 0);
  auto window = runtime::make<Watch>("Watch", nullptr, 300, 70, true, std::nullopt, true);
  auto field = runtime::make<WatchEntry>(Dynamic(), WatchEntryData::field(Dynamic(sprite), "x"));
  auto quick = runtime::make<WatchEntry>(Dynamic("state"), WatchEntryData::quick("playing"));
  double nameWidth = 0;
  // The widest name has to be known before any row is laid out, which is why this is a loop of its
  // own. Sharing one width lines up the value cells of both rows.
  for (auto* row : {field.get(), quick.get()}) nameWidth = std::max(nameWidth, row->nameText->get_width());
  double y = flixel::system::debug::Window::HEADER_HEIGHT + 2;
  for (auto* row : {field.get(), quick.get()}) {
    row->updateValue();
    row->updateSize(nameWidth, 300);
    // Rows start 2 below the header, and each moves the next one down by one text height.
    row->y = y;
    y += WatchEntry::TEXT_HEIGHT;
    window->addChild(row);
  }
  // Checked before painting, so a wrong value is reported as text and not just as a picture that
  // differs.
  EXPECT_EQ(field->valueText->get_text(), "42.125");
  // The window is 300 by 70 and drawn 4 in from the top left, which leaves 4 of ground at the
  // right and 8 below.
  auto picture = runtime::make<platform::display::BitmapData>(308, 82, false, 0xFF204060);
  platform::geom::Matrix at(1, 0, 0, 1, 4, 4);
  picture->draw(*window, &at);
  EXPECT_TRUE(testsupport::matchesGolden(picture->toImage(), "flixel-debug/watch-rows"));
}

}  // namespace
