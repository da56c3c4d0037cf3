// The character editor's offset list, counted on the bundled "dad": 1,000
// presses of the arrow keys, each rebuilding the list of stored offsets.
// What is alive afterwards (text sprites and the graphics cached for them)
// must be one list's worth, and a press must make only the new list's
// lines.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ManifestResources.h"
#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "platform/input/KeyboardEvent.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/states/editors/CharacterEditorState.h"
#include "support/EditorScreen.h"

namespace {

using flixel::FlxG;
using runtime::Dynamic;
using tempra::states::editors::CharacterEditorState;

struct Screen : EditorScreen {
  bool start() {
    open(flixel::FlxGame::InitialState::fromMaker([] {
      return runtime::Ref<flixel::FlxState>(runtime::make<CharacterEditorState>("dad", true));
    }));
    return editor() != nullptr && editor()->char_;
  }
  CharacterEditorState* editor() const { return at<CharacterEditorState>(); }
};

size_t cachedGraphics() { return FlxG::bitmap && FlxG::bitmap->_cache ? FlxG::bitmap->_cache->size() : 0; }

void MovingOffsets1000Times(benchmark::State& state) {
  Screen screen;
  if (!screen.start()) {
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  CharacterEditorState* editor = screen.editor();
  std::vector<runtime::WeakRef<flixel::text::FlxText>> made;
  auto collect = [&] {
    for (const auto& member : editor->dumbTexts->members)
      if (auto* line = dynamic_cast<flixel::text::FlxText*>(member.get())) made.emplace_back(line);
  };
  collect();
  const size_t lines = made.size();
  const size_t cachedBefore = cachedGraphics();
  // Each text picture drawn is a new uniquely keyed graphic.
  const int32_t keysBefore = FlxG::bitmap->_lastUniqueKeyIndex;
  const int arrows[] = {37, 38, 39, 40};
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      screen.key(arrows[i % 4]);
      collect();
    }
  }
  // The baseline: what one fresh line of the list costs when drawn.
  const int32_t keysBeforeLine = FlxG::bitmap->_lastUniqueKeyIndex;
  // Made as the list makes its lines.
  auto line = runtime::make<flixel::text::FlxText>(10, 20, 0, std::string("idle: [0,0]"), 15);
  line->setFormat(std::nullopt, 16, 0xFFFFFFFF, std::string("center"),
                  flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE),
                  0xFF000000);
  line->scrollFactor->set(0, 0);
  line->set_borderSize(1);
  editor->add(line.get());
  screen.frames(1);
  const double perLine = double(FlxG::bitmap->_lastUniqueKeyIndex - keysBeforeLine);
  editor->remove(line.get(), true);
  line->destroy();
  int alive = 0;
  for (const auto& weak : made)
    if (weak.lock()) ++alive;
  state.counters["list_lines"] = double(lines);
  state.counters["texts_made_per_press"] = double(made.size() - lines) / 1000.0;
  state.counters["graphics_made_per_press"] =
      double(FlxG::bitmap->_lastUniqueKeyIndex - keysBefore - perLine) / 1000.0;
  state.counters["graphics_per_fresh_line"] = perLine;
  // 1 when a press makes pictures for the new list's lines and nothing else.
  state.counters["press_cost_in_lines"] =
      perLine > 0 ? double(FlxG::bitmap->_lastUniqueKeyIndex - keysBefore - perLine) / 1000.0 / perLine /
                        double(lines)
                  : 0;
  state.counters["texts_alive"] = alive;
  state.counters["cached_graphics_growth"] = double(cachedGraphics()) - double(cachedBefore);
}
BENCHMARK(MovingOffsets1000Times)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
