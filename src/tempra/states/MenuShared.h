#pragma once
// What the story and freeplay menus share: the refusal feedback, the week
// lock rule, the songs of a week, the chart suffix of a difficulty and a
// chart load that refuses instead of failing.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/addons/display/FlxBackdrop.h"
#include "flixel/text/FlxText.h"
#include "runtime/Dynamic.h"

namespace tempra::data {
class WeekData;
}

namespace tempra::states::menu {

void play(const std::string& sound);
// "locked" and a short forced shake of the game camera.
void refuse();
// Locked unless it starts unlocked, follows no week, or the week before it
// is completed. A name without a loaded week locks nothing.
bool weekIsLocked(const std::string& name);
// Position 0 of every song entry of the week; none for a null week.
std::vector<std::string> songNames(const data::WeekData* week);
// The chart-file suffix of a difficulty (1 = normal, 2 = hard); "" outside
// the list.
std::string suffix(const std::vector<std::string>& diffs, int32_t difficulty);
// The chart, or false with a log line naming the file that did not load.
bool loadChart(const std::string& chart, const std::string& folder, runtime::Dynamic& song);
bool justPressed(int32_t key);

runtime::Ref<flixel::FlxSprite> picture(double x, double y, const std::string& key);
runtime::Ref<flixel::addons::display::FlxBackdrop> stars(const std::string& key);
flixel::text::FlxText::Style outline();

}  // namespace tempra::states::menu
