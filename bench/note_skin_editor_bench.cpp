// The note-skin editor's row rebuild, counted on the bundled content: three
// lane groups of eight keys rebuilt 100 times, as the key and lane steppers
// and every texture reload do. After the first rebuild no texture may be
// loaded again (the rows share the cached graphics), and afterwards only the
// receptors of the current rows may still be alive. The first rebuild's
// textures are the baseline.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "ManifestResources.h"
#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/editors/NoteSkinEditor.h"
#include "support/EditorScreen.h"

namespace {

using flixel::addons::transition::FlxTransitionableState;
using runtime::Dynamic;
using tempra::objects::PlayField;
using tempra::objects::StrumNote;
using tempra::states::editors::NoteSkinEditor;

struct Screen : EditorScreen {
  bool start() {
    open(flixel::FlxGame::InitialState::fromMaker([] {
      return runtime::Ref<flixel::FlxState>(runtime::make<NoteSkinEditor>(std::string("default"), nullptr));
    }));
    return editor() != nullptr;
  }
  NoteSkinEditor* editor() const { return at<NoteSkinEditor>(); }
};

// Held, so that a graphic loaded again cannot come back at a freed one's
// address.
using Graphics = std::map<const void*, runtime::Ref<runtime::Object>>;

// The receptors of the editor's rows, and the graphics they draw.
void collect(flixel::group::FlxTypedGroup* rows, std::vector<runtime::WeakRef<StrumNote>>& receptors,
             Graphics& graphics) {
  for (const auto& row : rows->members)
    if (auto* field = dynamic_cast<PlayField*>(row.get()))
      for (const auto& member : field->members)
        if (auto* r = dynamic_cast<StrumNote*>(member.get())) {
          receptors.emplace_back(r);
          graphics.emplace(r->graphic.get(), runtime::Ref<runtime::Object>(r->graphic.get()));
        }
}

void RebuildingThreeRowsOfEightKeys100Times(benchmark::State& state) {
  Screen screen;
  if (!screen.start()) {
    benchsupport::fail(state, "the editor did not open over the built content");
    return;
  }
  NoteSkinEditor* editor = screen.editor();
  editor->lanes = 3;
  editor->keysStepper->set_value(8);
  editor->getEvent("change_numeric_stepper", Dynamic(editor->keysStepper), Dynamic(8), nullptr);
  std::vector<runtime::WeakRef<StrumNote>> receptors;
  Graphics firstGraphics, laterGraphics;
  collect(editor->playFields.get(), receptors, firstGraphics);
  collect(editor->ghostFields.get(), receptors, firstGraphics);
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      editor->regenPlayfields(true);
      collect(editor->playFields.get(), receptors, laterGraphics);
      collect(editor->ghostFields.get(), receptors, laterGraphics);
    }
    screen.frames(1);
  }
  int newGraphics = 0;
  for (const auto& [g, kept] : laterGraphics) newGraphics += firstGraphics.count(g) ? 0 : 1;
  int alive = 0;
  for (const auto& weak : receptors) alive += weak.lock() ? 1 : 0;
  state.counters["receptors_made"] = double(receptors.size());
  state.counters["textures_first_rebuild"] = double(firstGraphics.size());
  state.counters["texture_loads_after_first"] = double(newGraphics);
  state.counters["receptors_alive"] = double(alive);
  state.counters["receptors_of_current_rows"] = 3 * 8 * 2;
}
BENCHMARK(RebuildingThreeRowsOfEightKeys100Times)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
