// The editor kit at rest and scrolling. An idle panel of 40 widgets: texts
// rasterised and heap allocations per frame once warm, for the game's
// update step and for its whole draw (cameras cleared, members batched,
// batches rendered, canvases replayed onto the GL device when a display is
// there; "gl_device" says whether it was): all must be 0. Its update and
// draw against as many plain text sprites, which must allocate nothing
// either (compare the two times per frame). An open 1,000-row scrolling
// drop-down: rows moved in an idle frame (0) and per row per scroll step
// (1 at most).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxState.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUISlider.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "runtime/Anon.h"
#include "support/AllocationCounter.h"
#include "support/BuiltContent.h"

namespace {

using bench::allocations;
using runtime::Dynamic;
using runtime::Ref;
using namespace flixel::addons::ui;

class Host : public flixel::FlxState {};

struct Game {
  // An offscreen window when a display is there, so that the draw reaches
  // the GL device as in the game.
  std::unique_ptr<platform::app::Application> app;
  Ref<flixel::FlxGame> game;
  int32_t now = 1000;
  bool start() {
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(benchsupport::builtContent());
    try {
      app = std::make_unique<platform::app::Application>();
      platform::app::WindowConfig config;
      config.width = 1280;
      config.height = 720;
      app->open(config, platform::app::RunMode::Offscreen);
    } catch (const std::exception&) {
      app.reset();
    }
    flixel::system::FlxAssets::registerDefaultFonts();
    game = runtime::make<flixel::FlxGame>(
        1280, 720, flixel::FlxGame::InitialState::fromMaker([] { return Ref<flixel::FlxState>(runtime::make<Host>()); }),
        60, 60, true, false);
    game->getTimer = [this] { return now; };
    game->addToStage();
    for (int i = 0; i < 2; ++i) frame();
    return game->_state != nullptr;
  }
  void frame() {
    now += 17;
    platform::input::Event event;
    platform::app::Stage::current().enterFrame.dispatch(event);
  }
  flixel::FlxState& state() { return *game->_state; }
  // Heap allocations per frame over `count` whole frames as the platform
  // drives them (the frame event, the game's error guard, its steps, draw
  // and overlays).
  double frameAllocations(int count) {
    const long before = allocations;
    for (int i = 0; i < count; ++i) frame();
    return double(allocations - before) / count;
  }
  bool onDevice() const { return app && app->isOpen(); }
  ~Game() {
    if (game && game->_state) game->_state->destroy();
    game = nullptr;
    if (app) app->close();
  }
};

// Texts that a draw now would rasterise, anywhere under `object`.
int staleTexts(flixel::FlxBasic* object) {
  if (auto* text = dynamic_cast<flixel::text::FlxText*>(object)) return text->_regen ? 1 : 0;
  int count = 0;
  if (auto* group = dynamic_cast<flixel::group::FlxTypedGroup*>(object))
    for (const auto& m : group->members) count += staleTexts(m.get());
  if (auto* sprites = dynamic_cast<flixel::group::FlxTypedSpriteGroup*>(object)) count += staleTexts(sprites->group.get());
  return count;
}

// The first widget of type T anywhere under `object`.
template <typename T>
T* firstOf(flixel::FlxBasic* object) {
  if (auto* found = dynamic_cast<T*>(object)) return found;
  if (auto* group = dynamic_cast<flixel::group::FlxTypedGroup*>(object))
    for (const auto& m : group->members)
      if (T* found = firstOf<T>(m.get())) return found;
  if (auto* sprites = dynamic_cast<flixel::group::FlxTypedSpriteGroup*>(object))
    return firstOf<T>(sprites->group.get());
  return nullptr;
}

// The inputs and the state updated, as a step does.
void step(flixel::FlxState& state) {
  flixel::FlxG::inputs->update();
  state.update(1.0 / 60);
}

Ref<FlxUITabMenu> panelOf40(const Dynamic& target) {
  auto tabs = runtime::make<runtime::Array>();
  tabs->items.emplace_back(runtime::makeAnon({{runtime::Symbol("name"), Dynamic("A")}, {runtime::Symbol("label"), Dynamic("A")}}));
  auto menu = runtime::make<FlxUITabMenu>(nullptr, tabs, true);
  menu->resize(1200, 680);
  auto group = runtime::make<FlxUI>();
  group->name = "A";
  for (int i = 0; i < 8; ++i) {
    const double y = 10 + i * 80;
    group->add(runtime::make<FlxUICheckBox>(10, y, "Check " + std::to_string(i)).get());
    group->add(runtime::make<FlxUINumericStepper>(200, y, 1, i, 0, 100).get());
    group->add(runtime::make<extensions::FlxUIInputTextEx>(350, y, 150, "field " + std::to_string(i), 8).get());
    group->add(runtime::make<extensions::FlxUIDropDownMenuEx>(
                   550, y, FlxUIDropDownMenu::makeStrIdLabelArray({"a", "b", "c"}, true))
                   .get());
    group->add(runtime::make<FlxUISlider>(target, "speed", 750, y, 0, 10, 150).get());
  }
  menu->addGroup(group.get());
  return menu;
}

void BM_IdlePanelOf40Widgets(benchmark::State& state) {
  Game g;
  if (!g.start()) return benchsupport::fail(state, "the game did not start");
  auto target = runtime::makeAnon({{runtime::Symbol("speed"), Dynamic(2.0)}});
  auto menu = panelOf40(Dynamic(target));
  g.state().add(menu.get());
  for (int i = 0; i < 5; ++i) g.frame();
  long rasterised = 0, updates = 0, draws = 0, frames = 0;
  for (auto _ : state) {
    const long before = allocations;
    g.game->step();
    const long updated = allocations;
    rasterised += staleTexts(menu.get());
    g.game->draw();
    updates += updated - before;
    draws += allocations - updated;
    ++frames;
  }
  state.counters["rasterisations_per_frame"] = double(rasterised) / double(frames);
  state.counters["update_allocations_per_frame"] = double(updates) / double(frames);
  state.counters["draw_allocations_per_frame"] = double(draws) / double(frames);
  state.counters["whole_frame_allocations"] = g.frameAllocations(20);
  state.counters["gl_device"] = g.onDevice() ? 1 : 0;
  state.counters["widgets"] = 40;
}
BENCHMARK(BM_IdlePanelOf40Widgets);

// The same panel while a user rests on it: the mouse over a stepper's
// button and one field holding the keyboard with its caret blinking; the
// caret's blink and the hover must cost no allocation either.
void BM_PanelWithFocusedFieldUnderMouse(benchmark::State& state) {
  Game g;
  if (!g.start()) return benchsupport::fail(state, "the game did not start");
  auto target = runtime::makeAnon({{runtime::Symbol("speed"), Dynamic(2.0)}});
  auto menu = panelOf40(Dynamic(target));
  g.state().add(menu.get());
  for (int i = 0; i < 3; ++i) g.frame();
  FlxUIInputText* field = firstOf<FlxUIInputText>(menu.get());
  FlxUINumericStepper* stepper = firstOf<FlxUINumericStepper>(menu.get());
  if (!field || !stepper) return state.SkipWithError("no field or stepper in the panel");
  field->set_hasFocus(true);
  const flixel::ui::FlxButton& plus = *stepper->button_plus;
  platform::app::Stage::current().setMousePosition(plus.x + plus.get_width() / 2,
                                                   plus.y + plus.get_height() / 2);
  // More than a second of frames: both blink states and the hover are warm.
  long caretShown = 0, hovered = 0;
  for (int i = 0; i < 90; ++i) {
    g.frame();
    caretShown += field->_caret->visible ? 1 : 0;
    hovered += plus.get_status() == flixel::ui::FlxButton::HIGHLIGHT ? 1 : 0;
  }
  if (caretShown == 0 || caretShown == 90 || hovered < 80)
    return state.SkipWithError("the caret does not blink or the button is not hovered");
  long rasterised = 0, allocated = 0, frames = 0;
  for (auto _ : state) {
    const long before = allocations;
    g.frame();
    allocated += allocations - before;
    rasterised += staleTexts(menu.get());
    ++frames;
  }
  state.counters["rasterisations_per_frame"] = double(rasterised) / double(frames);
  state.counters["allocations_per_frame"] = double(allocated) / double(frames);
  state.counters["gl_device"] = g.onDevice() ? 1 : 0;
}
BENCHMARK(BM_PanelWithFocusedFieldUnderMouse);

// The baseline: 40 plain text sprites, updated and drawn.
void BM_FortyPlainTexts(benchmark::State& state) {
  Game g;
  if (!g.start()) return benchsupport::fail(state, "the game did not start");
  for (int i = 0; i < 40; ++i)
    g.state().add(runtime::make<flixel::text::FlxText>(10 + (i % 5) * 200, 10 + (i / 5) * 80, 0,
                                                       "text " + std::to_string(i)).get());
  for (int i = 0; i < 5; ++i) g.frame();
  long updates = 0, draws = 0, frames = 0;
  for (auto _ : state) {
    const long before = allocations;
    g.game->step();
    const long updated = allocations;
    g.game->draw();
    updates += updated - before;
    draws += allocations - updated;
    ++frames;
  }
  state.counters["update_allocations_per_frame"] = double(updates) / double(frames);
  state.counters["draw_allocations_per_frame"] = double(draws) / double(frames);
  state.counters["whole_frame_allocations"] = g.frameAllocations(20);
  state.counters["gl_device"] = g.onDevice() ? 1 : 0;
}
BENCHMARK(BM_FortyPlainTexts);

void BM_OpenDropDownOf1000Rows(benchmark::State& state) {
  Game g;
  if (!g.start()) return benchsupport::fail(state, "the game did not start");
  std::vector<std::string> labels;
  for (int i = 0; i < 1000; ++i) labels.push_back("row " + std::to_string(i));
  auto menu = runtime::make<extensions::FlxUIDropDownMenuEx>(10, 10, FlxUIDropDownMenu::makeStrIdLabelArray(labels, true));
  g.state().add(menu.get());
  menu->showList(true);
  for (int i = 0; i < 3; ++i) g.frame();
  auto positions = [&] {
    std::vector<double> ys;
    for (const auto& row : menu->list) ys.push_back(row->y);
    return ys;
  };
  auto moved = [](const std::vector<double>& a, const std::vector<double>& b) {
    long n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
  };
  long idleMoves = 0, scrollMoves = 0, steps = 0, idleFrames = 0;
  for (auto _ : state) {
    std::vector<double> before = positions();
    step(g.state());
    idleMoves += moved(before, positions());
    ++idleFrames;
    before = positions();
    if (menu->currentScroll >= 990) {
      menu->currentScroll = 0;
      menu->updateButtonPositions();
      before = positions();
    }
    flixel::FlxG::inputs->update();
    flixel::FlxG::mouse->wheel = -1;
    menu->checkClickOff();
    flixel::FlxG::mouse->wheel = 0;
    scrollMoves += moved(before, positions());
    ++steps;
  }
  state.counters["rows_moved_idle_frame"] = double(idleMoves) / double(idleFrames);
  state.counters["moves_per_row_per_scroll"] = double(scrollMoves) / double(steps) / 1000.0;
  // The open list at rest, drawn: no allocation either, once the rows the
  // last scroll brought into view have been drawn (and rasterised) once.
  for (int i = 0; i < 3; ++i) g.frame();
  state.counters["idle_frame_allocations"] = g.frameAllocations(20);
}
BENCHMARK(BM_OpenDropDownOf1000Rows)->Iterations(200);

}  // namespace
