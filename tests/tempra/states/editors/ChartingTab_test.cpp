// The chart editor's Charting tab: the nine stored settings written false
// on a first run, the two waveform boxes that exclude each other, vortex
// mode and the grid it rebuilds, the editor-only mutes against the volume
// steppers, and settings that reach the disk with the next flush only.
#include <gtest/gtest.h>

#include <filesystem>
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
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/states/editors/ChartingContent.h"

namespace {

using flixel::addons::ui::FlxUICheckBox;
using runtime::Dynamic;
using runtime::Symbol;

// One section without notes, and no waveform or volume data: whatever the tab shows comes from the
// save slot or from the editor's defaults.
const char* kChart =
    R"({"song": "Test", "bpm": 150, "keys": 4, "lanes": 2, "player1": "bf", "player2": "dad",)"
    R"( "arrowSkin": "default", "events": [], "notes": [{"sectionBeats": 4, "sectionNotes": []}]})";

// These are the field names in the save slot. The instrumental's mute is not among them, as it is
// an editor-only setting.
const char* const kStored[] = {"chart_waveformInst", "chart_waveformVoices", "mouseScrollingQuant",
                               "chart_vortex",       "ignoreWarnings",       "chart_playSoundBf",
                               "chart_playSoundDad", "chart_metronome",      "chart_noAutoScroll"};

class ChartingTabTest : public game_test::ChartingContent {
 protected:
  // The base fixture goes first, since the slot is bound in the folder it prepares.
  void SetUp() override {
    ChartingContent::SetUp();
    bindSlot();
  }
  // A real slot in this test's save folder, as a run of the game has.
  static void bindSlot() {
    flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
    flixel::FlxG::save->bind("charting");
  }
  // Another run: the slot read back from the disk.
  static void restart() {
    // Shared objects stay cached in the process. Without clearing the cache, binding again would
    // hand back the values in memory and a setting never flushed would seem to have survived. The
    // cache itself may not exist yet, hence the check.
    if (flixel::util::_FlxSave::FlxSharedObject::all)
      flixel::util::_FlxSave::FlxSharedObject::all->entries.clear();
    bindSlot();
  }
  // A field never written reads as null, which the tests tell apart from a stored false.
  static Dynamic saved(const char* field) { return flixel::FlxG::save->data->get(Symbol(field)); }
  flixel::addons::ui::FlxUI* tab() const {
    for (const auto& group : editor()->UI_box->groups)
      if (group->name == "Charting") return group.get();
    return nullptr;
  }
  // The match is on the exact label, because these boxes have no field of their own on the editor.
  // It needs an open editor with the Charting tab built.
  FlxUICheckBox* boxLabelled(const std::string& label) const {
    for (const auto& member : tab()->get_members())
      if (auto* box = dynamic_cast<FlxUICheckBox*>(member.get()); box && box->get_text() == label) return box;
    return nullptr;
  }
};

TEST_F(ChartingTabTest, AFirstRunWritesTheNineSettingsFalseAndChecksNothing) {
  open(kChart);
  ASSERT_NE(tab(), nullptr);
  for (const char* field : kStored) {
    SCOPED_TRACE(field);
    // isTrue() is false for a missing field as well, so isBool() is what proves that false was
    // really written.
    EXPECT_TRUE(saved(field).isBool());
    EXPECT_FALSE(saved(field).isTrue());
  }
  ChartingState* e = editor();
  for (FlxUICheckBox* box :
       {e->waveformUseInstrumental.get(), e->waveformUseVoices.get(), e->mouseScrollingQuant.get(),
        e->check_vortex.get(), e->check_warnings.get(), e->playSoundBf.get(), e->playSoundDad.get(),
        e->metronome.get(), e->disableAutoScrolling.get(), e->check_mute_inst.get()})
    EXPECT_FALSE(box->checked) << box->get_text();
  EXPECT_EQ(e->instVolume->name, "inst_volume");
  EXPECT_EQ(e->voicesVolume->name, "voices_volume");
  EXPECT_EQ(e->sliderRate->name, "playbackSpeed");
  EXPECT_EQ(e->sliderRate->nameLabel->text, "Playback Rate");
  EXPECT_DOUBLE_EQ(e->metronomeStepper->get_value(), 150);
  // Typing into any of the four steppers leaves the hotkeys alone.
  size_t guarded = 0;
  // Each match adds 1, so a total of 4 means that each of the four steppers was registered once.
  for (const auto& stepper : e->blockPressWhileTypingOnStepper)
    for (auto* mine : {e->metronomeStepper.get(), e->metronomeOffsetStepper.get(), e->instVolume.get(),
                       e->voicesVolume.get()})
      guarded += stepper.get() == mine;
  EXPECT_EQ(guarded, 4u);
}

TEST_F(ChartingTabTest, TheWaveformBoxesExcludeEachOther) {
  open(kChart);
  ChartingState* e = editor();
  struct Step {
    FlxUICheckBox* click;
    bool inst, voices;
  };
  // The steps build on each other: the instrumental goes on, the voices go on and push it off,
  // then a second click on the voices leaves both off.
  const Step steps[] = {
      {e->waveformUseInstrumental.get(), true, false},
      {e->waveformUseVoices.get(), false, true},
      {e->waveformUseVoices.get(), false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.click->get_text());
    s.click->click();
    EXPECT_EQ(e->waveformUseInstrumental->checked, s.inst);
    EXPECT_EQ(e->waveformUseVoices->checked, s.voices);
    EXPECT_EQ(saved("chart_waveformInst").isTrue(), s.inst);
    EXPECT_EQ(saved("chart_waveformVoices").isTrue(), s.voices);
  }
}

TEST_F(ChartingTabTest, EachStoredBoxKeepsItsFieldAndFlag) {
  open(kChart);
  ChartingState* e = editor();
  // The old grid's address is kept for comparison only; it must not be dereferenced after the
  // click, which replaces the grid.
  auto* grid = e->gridBG.get();
  e->check_vortex->click();
  EXPECT_TRUE(saved("chart_vortex").isTrue());
  EXPECT_TRUE(ChartingState::vortex);
  EXPECT_NE(e->gridBG.get(), grid) << "the grid layer is built again";
  e->mouseScrollingQuant->click();
  EXPECT_TRUE(saved("mouseScrollingQuant").isTrue());
  EXPECT_TRUE(e->mouseQuant);
  e->check_warnings->click();
  EXPECT_TRUE(saved("ignoreWarnings").isTrue());
  EXPECT_TRUE(e->ignoreWarnings);
  // These four have no flag on the editor to compare, so the slot is checked after a click on and
  // a click off.
  const std::pair<FlxUICheckBox*, const char*> plain[] = {
      {e->playSoundBf.get(), "chart_playSoundBf"},
      {e->playSoundDad.get(), "chart_playSoundDad"},
      {e->metronome.get(), "chart_metronome"},
      {e->disableAutoScrolling.get(), "chart_noAutoScroll"}};
  for (const auto& [box, field] : plain) {
    box->click();
    EXPECT_TRUE(saved(field).isTrue()) << field;
    box->click();
    EXPECT_FALSE(saved(field).isTrue()) << field;
  }
}

// The mute and the stepper write the same music volume, and the last one used wins; neither
// updates the other.
TEST_F(ChartingTabTest, TheVolumeStepperSetsTheMusicThoughTheMuteStaysChecked) {
  for (const char* track : {"Inst", "Voices-player", "Voices-opp"})
    writeOgg(std::string("assets/songs/test/") + track + ".ogg");
  open(kChart);
  ChartingState* e = editor();
  flixel::sound::FlxSound* music = flixel::FlxG::sound->music.get();
  e->check_mute_inst->click();
  EXPECT_DOUBLE_EQ(music->get_volume(), 0);
  e->instVolume->set_value(0.6);
  // One step down is 0.1, so 0.6 becomes 0.5. The music takes that value although the mute box is
  // still checked.
  e->instVolume->step(-1);
  EXPECT_NEAR(music->get_volume(), 0.5, 1e-9);
  EXPECT_TRUE(e->check_mute_inst->checked);
  e->check_mute_inst->click();
  // Unchecking the mute sets full volume and does not return to the stepper's 0.5.
  EXPECT_DOUBLE_EQ(music->get_volume(), 1);
  // The vocals' mutes act on their own part only.
  ASSERT_TRUE(ChartingState::vocals);
  boxLabelled("Mute Player Vocals (in editor)")->click();
  EXPECT_DOUBLE_EQ(ChartingState::vocals->get_playerVolume(), 0);
  // The opponent's part is still at 1 after the player's mute, so the two boxes do not share a
  // volume.
  EXPECT_DOUBLE_EQ(ChartingState::vocals->get_opponentVolume(), 1);
  boxLabelled("Mute Opponent Vocals (in editor)")->click();
  EXPECT_DOUBLE_EQ(ChartingState::vocals->get_opponentVolume(), 0);
}

// Three runs of the game: the first changes settings without a flush and loses them, the second
// flushes, and the third opens with them.
TEST_F(ChartingTabTest, SettingsReachTheDiskWithTheNextFlushAndOpenTheNextRun) {
  open(kChart);
  editor()->check_vortex->click();
  editor()->metronome->click();
  endGame();
  restart();
  EXPECT_TRUE(saved("chart_vortex").isNull()) << "the tab wrote nothing to the disk";
  // What the tab set is flushed by whoever flushes next.
  open(kChart);
  editor()->check_vortex->click();
  editor()->metronome->click();
  ASSERT_TRUE(flixel::FlxG::save->flush());
  endGame();
  restart();
  // The static outlives the editor and still holds true from the click. Resetting it makes sure
  // that the value seen next was loaded from the slot.
  ChartingState::vortex = false;
  open(kChart);
  EXPECT_TRUE(editor()->check_vortex->checked);
  EXPECT_TRUE(ChartingState::vortex);
  EXPECT_TRUE(editor()->metronome->checked);
  // A box that was never clicked stays off, so the flush did not turn on settings at large.
  EXPECT_FALSE(editor()->playSoundBf->checked);
}

}  // namespace
