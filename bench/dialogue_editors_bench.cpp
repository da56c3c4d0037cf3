// The dialogue editor's preview line, counted on the bundled content: 200
// characters typed into the text field (each shows the line again at once),
// then 200 presses of Space (each types it again). Every showing replaces
// the typed text; what is still alive afterwards (letters, typing timers,
// typing sounds) must be one line's worth, and every letter ever made must
// share one parsed alphabet atlas.
#include <benchmark/benchmark.h>

#include <functional>
#include <set>
#include <vector>

#include "ManifestResources.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/TextEvent.h"
#include "tempra/ContentFiles.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/states/editors/DialogueEditorState.h"
#include "support/EditorScreen.h"

namespace {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using runtime::Dynamic;
using tempra::objects::Alphabet;
using tempra::states::editors::DialogueEditorState;

struct Screen : EditorScreen {
  bool start() {
    open(flixel::FlxGame::InitialState::of<DialogueEditorState>());
    return editor() != nullptr;
  }
  DialogueEditorState* editor() const { return at<DialogueEditorState>(); }
};

// Weak handles on everything one showing of the line made.
struct Made {
  std::vector<runtime::WeakRef<runtime::Object>> letters, timers, sounds;
  std::set<const void*> atlases;
  void add(Alphabet* text) {
    if (!text) return;
    for (const auto& member : text->group->members) {
      auto* letter = dynamic_cast<flixel::FlxSprite*>(member.get());
      if (!letter) continue;
      letters.emplace_back(letter);
      atlases.insert(letter->frames.get());
    }
    if (text->typeTimer) timers.emplace_back(text->typeTimer.get());
    if (text->dialogueSound) sounds.emplace_back(text->dialogueSound.get());
  }
  static int alive(const std::vector<runtime::WeakRef<runtime::Object>>& list) {
    std::set<const runtime::Object*> live;
    for (const auto& weak : list)
      if (auto strong = weak.lock()) live.insert(strong.get());
    return int(live.size());
  }
};

void ShowingTheLine400Times(benchmark::State& state) {
  Screen screen;
  if (!screen.start()) {
    benchsupport::fail(state, "the game did not start over the built content");
    return;
  }
  DialogueEditorState* editor = screen.editor();
  Made made;
  uint64_t probes = 0;
  for (auto _ : state) {
    editor->lineInputText->set_hasFocus(true);
    for (int i = 0; i < 200; ++i) {
      const uint64_t before = tempra::ContentFiles::probes();
      platform::input::TextEvent e;
      e.text = i % 10 == 9 ? " " : "a";
      platform::app::Stage::current().textInput.dispatch(e);
      screen.frames(1);
      probes += tempra::ContentFiles::probes() - before;
      made.add(editor->daText.get());
    }
    editor->lineInputText->set_hasFocus(false);
    screen.frames(1);
    for (int i = 0; i < 200; ++i) {
      screen.key(32);
      made.add(editor->daText.get());
    }
    // The last showing types a few letters.
    screen.frames(20);
    made.add(editor->daText.get());
  }
  Alphabet* last = editor->daText.get();
  state.counters["line_letters"] = double(last->group->members.size());
  state.counters["letters_made"] = double(made.letters.size());
  state.counters["letters_alive"] = Made::alive(made.letters);
  state.counters["timers_made"] = double(made.timers.size());
  state.counters["timers_alive"] = Made::alive(made.timers);
  state.counters["timers_running"] = double(
      flixel::util::FlxTimer::globalManager ? flixel::util::FlxTimer::globalManager->timers().size() : 0);
  state.counters["sounds_alive"] = Made::alive(made.sounds);
  state.counters["letter_atlases"] = double(made.atlases.size());
  state.counters["disk_probes_while_typing"] = double(probes);
}
BENCHMARK(ShowingTheLine400Times)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
