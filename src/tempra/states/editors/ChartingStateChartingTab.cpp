// The chart editor's Charting tab: the working settings (waveform, snapping
// of the wheel, vortex mode, warnings, hit sounds, metronome, autoscroll),
// the editor-only mutes and volumes, and the playback rate. The boxes that
// persist keep their value in the save slot's data; the slot is flushed by
// whoever flushes it next, never here.

#include <initializer_list>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUISlider.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Reflect.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUINumericStepper;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

// Null when there is no save or it holds no data; the two helpers below test for that before they
// touch a field.
runtime::Anon* saveData() { return FlxG::save ? FlxG::save->data.get() : nullptr; }

// A field never written reads false, and from now on is written false.
bool stored(const char* field) {
  runtime::Anon* data = saveData();
  // With no save a setting reads false and nothing is written.
  if (!data) return false;
  if (data->get(Symbol(field)).isNull()) data->set(Symbol(field), Dynamic(false));
  return data->get(Symbol(field)).isTrue();
}

void store(const char* field, bool value) {
  // With no save the value is dropped without notice, so a read through `stored` afterwards still
  // gives false.
  if (runtime::Anon* data = saveData()) data->set(Symbol(field), Dynamic(value));
}

// Looked up anew at each call, so a callback acts on the track that is loaded when the box is
// clicked, which may be none.
flixel::sound::FlxSound* music() { return FlxG::sound ? FlxG::sound->music.get() : nullptr; }

Ref<FlxUICheckBox> box(double x, double y, const char* label, int32_t labelWidth = 100) {
  return runtime::make<FlxUICheckBox>(x, y, std::string(label), labelWidth);
}

// The box's callback runs with the editor while it lives.
void onToggle(FlxUICheckBox* target, ChartingState* editor, void (*action)(ChartingState&, bool)) {
  // Both references are weak because the box owns this callback and the editor owns most of the
  // boxes: strong ones would form a cycle that keeps them alive. The action is a plain function
  // pointer, so the lambdas passed in cannot capture and get the editor as an argument instead.
  runtime::WeakRef<ChartingState> self(editor);
  runtime::WeakRef<FlxUICheckBox> boxRef(target);
  target->callback = runtime::makeFunction([self, boxRef, action](runtime::Args) {
    Ref<ChartingState> live = self.lock();
    Ref<FlxUICheckBox> checkBox = boxRef.lock();
    if (live && checkBox) action(*live, checkBox->checked);
    return Dynamic();
  });
}

// Runs from 0 to 1 in steps of 0.1 with one decimal. It is built at 1 and then set to the volume
// in force, so opening the tab shows the current level.
Ref<FlxUINumericStepper> volumeStepper(double x, double y, const char* name, double current) {
  auto stepper = runtime::make<FlxUINumericStepper>(x, y, 0.1, 1, 0, 1, 1);
  stepper->name = name;
  stepper->set_value(current);
  return stepper;
}

}  // namespace

// Builds the widgets first and adds them to the tab at the end. Many positions come from a widget
// made earlier, so the order of creation matters: the mute boxes stand at x 10, 130 and 250, and
// the first hit sound box at y 310 + 30 = 340.
void ChartingState::addChartingUI() {
  auto tab = runtime::make<FlxUI>(Dynamic(), Dynamic(UI_box));
  // The tab menu matches a group to its tab by this name, so it must be the same as the name the
  // menu was given for the tab.
  tab->name = "Charting";
  // Called for its side effect: both waveform fields exist in the save from here on, whatever the
  // user clicks later.
  stored("chart_waveformInst");
  stored("chart_waveformVoices");

  waveformUseInstrumental = box(10, 90, "Waveform for Instrumental");
  waveformUseInstrumental->set_checked(stored("chart_waveformInst"));
  // The two waveform sources exclude each other: a click on one box clears the other, in the panel
  // and in the save, before the redraw. The other box does not exist yet when this callback is
  // attached; it is reached through the editor when the callback runs, so both must have been made
  // by then.
  onToggle(waveformUseInstrumental.get(), this, [](ChartingState& e, bool on) {
    e.waveformUseVoices->set_checked(false);
    store("chart_waveformVoices", false);
    store("chart_waveformInst", on);
    e.updateWaveform();
  });
  waveformUseVoices =
      box(waveformUseInstrumental->x + 120, waveformUseInstrumental->y, "Waveform for Voices");
  waveformUseVoices->set_checked(stored("chart_waveformVoices"));
  onToggle(waveformUseVoices.get(), this, [](ChartingState& e, bool on) {
    e.waveformUseInstrumental->set_checked(false);
    store("chart_waveformInst", false);
    store("chart_waveformVoices", on);
    e.updateWaveform();
  });

  // The mute boxes start unticked and are not stored; their callbacks work directly on the track
  // volumes.
  check_mute_inst = box(10, 310, "Mute Instrumental (in editor)");
  onToggle(check_mute_inst.get(), this, [](ChartingState&, bool on) {
    if (music()) music()->set_volume(on ? 0 : 1);
  });
  mouseScrollingQuant = box(10, 200, "Mouse Scrolling Quantization");
  mouseScrollingQuant->set_checked(stored("mouseScrollingQuant"));
  mouseQuant = stored("mouseScrollingQuant");
  onToggle(mouseScrollingQuant.get(), this, [](ChartingState& e, bool on) {
    store("mouseScrollingQuant", on);
    // Read back through the save rather than taken from `on`, so the live field agrees with what
    // was really kept: without a save it stays false.
    e.mouseQuant = stored("mouseScrollingQuant");
  });
  check_vortex = box(10, 160, "Vortex Editor (BETA)");
  check_vortex->set_checked(stored("chart_vortex"));
  onToggle(check_vortex.get(), this, [](ChartingState& e, bool on) {
    store("chart_vortex", on);
    // Class-wide, which is why a lambda without captures can name it directly. It is set before
    // the grid layer is rebuilt, so the rebuild runs with the new mode in place.
    vortex = stored("chart_vortex");
    e.reloadGridLayer();
  });
  check_warnings = box(10, 120, "Ignore Progress Warnings");
  check_warnings->set_checked(stored("ignoreWarnings"));
  onToggle(check_warnings.get(), this, [](ChartingState& e, bool on) {
    store("ignoreWarnings", on);
    e.ignoreWarnings = stored("ignoreWarnings");
  });
  // Has no member of its own: after this method the tab's group is what holds it, and the same
  // goes for the opponent's box.
  auto mutePlayer = box(check_mute_inst->x + 120, check_mute_inst->y, "Mute Player Vocals (in editor)");
  onToggle(mutePlayer.get(), this, [](ChartingState&, bool on) {
    if (vocals) vocals->set_playerVolume(on ? 0 : 1);
  });
  auto muteOpponent = box(mutePlayer->x + 120, check_mute_inst->y, "Mute Opponent Vocals (in editor)");
  onToggle(muteOpponent.get(), this, [](ChartingState&, bool on) {
    if (vocals) vocals->set_opponentVolume(on ? 0 : 1);
  });
  playSoundBf = box(check_mute_inst->x, mutePlayer->y + 30, "Play Sound (Boyfriend notes)");
  playSoundBf->set_checked(stored("chart_playSoundBf"));
  onToggle(playSoundBf.get(), this, [](ChartingState&, bool on) { store("chart_playSoundBf", on); });
  playSoundDad = box(check_mute_inst->x + 120, playSoundBf->y, "Play Sound (Opponent notes)");
  playSoundDad->set_checked(stored("chart_playSoundDad"));
  onToggle(playSoundDad.get(), this, [](ChartingState&, bool on) { store("chart_playSoundDad", on); });
  metronome = box(10, 15, "Metronome Enabled");
  metronome->set_checked(stored("chart_metronome"));
  onToggle(metronome.get(), this, [](ChartingState&, bool on) { store("chart_metronome", on); });

  // The chart is loosely typed, so `bpm` may be missing or not a number; 0 is then passed as the
  // starting value instead of a failed conversion.
  const Dynamic bpm = runtime::Reflect::field(_song, Symbol("bpm"));
  metronomeStepper =
      runtime::make<FlxUINumericStepper>(15, 55, 5, bpm.isNumber() ? bpm.asFloat() : 0.0, 1, 1500, 1);
  // Moves by 25 ms between 0 and 1000, and starts at 0 on each visit because it is not stored.
  metronomeOffsetStepper =
      runtime::make<FlxUINumericStepper>(metronomeStepper->x + 100, metronomeStepper->y, 25, 0, 0, 1000, 1);
  disableAutoScrolling = box(metronome->x + 120, metronome->y, "Disable Autoscroll (Not Recommended)", 120);
  disableAutoScrolling->set_checked(stored("chart_noAutoScroll"));
  onToggle(disableAutoScrolling.get(), this,
           [](ChartingState&, bool on) { store("chart_noAutoScroll", on); });
  // Both steppers start from the live tracks, or from 1 when there is no track to ask.
  instVolume = volumeStepper(metronomeStepper->x, 270, "inst_volume", music() ? music()->get_volume() : 1);
  voicesVolume =
      volumeStepper(instVolume->x + 100, instVolume->y, "voices_volume", vocals ? vocals->get_volume() : 1);

  // The slider is bound to the editor's field by its name as text, from 0.5 to 3. Renaming
  // `playbackSpeed` would still compile but break the link, so the string has to change with it.
  sliderRate = runtime::make<flixel::addons::ui::FlxUISlider>(
      Dynamic(this), std::string("playbackSpeed"), 120, 120, 0.5, 3, 150, 15, 5, 0xFFFFFFFF, 0xFF000000);
  sliderRate->name = "playbackSpeed";
  if (sliderRate->nameLabel) sliderRate->nameLabel->set_text("Playback Rate");
  tab->add(sliderRate.get());

  // These four accept typed numbers and so join the editor's list of such steppers; one added to
  // this tab later belongs there too.
  for (const auto& stepper : {metronomeStepper, metronomeOffsetStepper, instVolume, voicesVolume})
    blockPressWhileTypingOnStepper.push_back(stepper);

  // Puts a caption 15 pixels above its stepper, so the volume captions sit at y 255. The position
  // is read before the stepper joins the tab, while it is still relative to the tab. A field width
  // of 0 lets the text size itself.
  auto label = [&](const Ref<FlxUINumericStepper>& over, const char* caption) {
    tab->add(runtime::make<flixel::text::FlxText>(over->x, over->y - 15, 0, std::string(caption)).get());
  };
  label(metronomeStepper, "BPM:");
  label(metronomeOffsetStepper, "Offset (ms):");
  label(instVolume, "Inst Volume");
  label(voicesVolume, "Voices Volume");

  // The list type is spelled out because the pointers are of different classes, check boxes and
  // steppers, and no common type would be deduced.
  for (flixel::FlxSprite* widget : std::initializer_list<flixel::FlxSprite*>{
           metronome.get(), disableAutoScrolling.get(), metronomeStepper.get(), metronomeOffsetStepper.get(),
           waveformUseInstrumental.get(), waveformUseVoices.get(), instVolume.get(), voicesVolume.get(),
           check_mute_inst.get(), mutePlayer.get(), muteOpponent.get(), check_vortex.get(),
           mouseScrollingQuant.get(), check_warnings.get(), playSoundBf.get(), playSoundDad.get()})
    tab->add(widget);
  UI_box->addGroup(tab.get());
}

}  // namespace tempra::states::editors
