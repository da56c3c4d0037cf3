// The chart editor's frame: the music kept inside the song, the strum line
// following the clock, the cursor cell and clicks on the grid, and the pass
// that dims passed notes, pulses the selection and flashes receptors.

#include <algorithm>
#include <cmath>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "runtime/ExactCast.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/Paths.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/editors/ChartEntries.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using runtime::Dynamic;
using runtime::Symbol;
using data::Conductor;
using objects::Note;

namespace {

using chart_entries::member;

constexpr double kPi = 3.14159265358979323846;

// Gives a null Dynamic when the entry is not an array, so notePass can take a selection apart
// without testing its shape first.
Dynamic element(const Dynamic& entry, int32_t index) {
  runtime::Array* list = entry.asArray();
  return list ? list->get(index) : Dynamic();
}

flixel::sound::FlxSound* music() { return FlxG::sound ? FlxG::sound->music.get() : nullptr; }

bool checked(const runtime::Ref<flixel::addons::ui::FlxUICheckBox>& box) { return box && box->checked; }

}  // namespace

// update calls this before each of its two readings of the clock, so a negative or overrun time is
// back at 0 before songPosition takes it.
void ChartingState::keepMusicInRange() {
  flixel::sound::FlxSound* song = music();
  if (!song) return;
  if (song->get_time() < 0) {
    song->pause();
    song->set_time(0);
  } else if (song->get_length() > 0 && song->get_time() > song->get_length()) {
    // Without an instrumental its length reads 0, and every seek would
    // count as past the end.
    song->pause();
    song->set_time(0);
    changeSection();
  }
}

void ChartingState::strumLineUpdateY() {
  if (!strumLine || !gridBG) return;
  const double t = Conductor::songPosition - sectionStartTime();
  // A zoom shorter than 16 steps passes through unchanged: with a stepCrotchet of 150 the divisor
  // is 2400, so a zoom of 2 stays 2. A zero zoom or a section of 0 beats would divide by zero
  // below, so the line then rests at the grid's top.
  const double z = std::fmod(zoom(), 16 * Conductor::stepCrotchet);
  const double quarter = getSectionBeats() * 0.25;
  strumLine->set_y(z != 0 && quarter != 0 ? getYfromStrum(t / z) / quarter : gridBG->y);
}

// The edges themselves count as outside. The height comes from the section's beats, four cells a
// beat times the zoom, so 3 beats at zoom 2 accept clicks over 24 cells.
bool ChartingState::insideGrid(double x, double y) {
  return gridBG && x > gridBG->x && x < gridBG->x + gridBG->get_width() && y > gridBG->y &&
         y < gridBG->y + GRID_SIZE * getSectionBeats() * 4 * zoom();
}

void ChartingState::mouseOnGrid() {
  if (!FlxG::mouse || !dummyArrow) return;
  const double x = FlxG::mouse->x, y = FlxG::mouse->y;
  if (!insideGrid(x, y)) {
    dummyArrow->set_visible(false);
    return;
  }
  dummyArrow->set_visible(true);
  // Snaps to multiples of GRID_SIZE counted from world x 0, so the cursor meets the columns only
  // while the grid itself starts on such a multiple.
  dummyArrow->set_x(std::floor(x / GRID_SIZE) * GRID_SIZE);
  if (FlxG::keys && FlxG::keys->pressed->check(FlxKey::SHIFT)) {
    dummyArrow->set_y(y);
  } else {
    // A quantization of 16 snaps to whole cells, 32 to half cells and 8 to two cells. Holding
    // SHIFT leaves the cursor at the mouse's exact height.
    const double row = GRID_SIZE / (quantization / 16.0);
    dummyArrow->set_y(std::floor(y / row) * row);
  }
}

// Expects curRenderedNotes to be set, which update checks, and lastConductorPos to hold the
// previous frame's position still.
void ChartingState::notePass(double elapsed) {
  std::vector<bool>& hitSoundDone = hitSoundDone_;
  // Cleared on each pass, so a chord sounds at most once per lane in one frame.
  hitSoundDone.assign(4, false);
  flixel::sound::FlxSound* song = music();
  const bool playing = song && song->get_playing();
  const int32_t k = keys();
  const bool mustHit = member(currentSection(), "mustHitSection").isTrue();
  for (const auto& member : curRenderedNotes->members) {
    auto* note = runtime::exactOrDynamicCast<Note>(member.get());
    if (!note || !note->exists || !note->alive) continue;
    note->set_alpha(1);
    int64_t column = note->noteData;
    // Rebuilds the lane number the chart stores, which also indexes the receptors. With 4 keys,
    // lane group 2 and noteData 1 on the other side give 1 + 4 + 4 = 9. Events keep their -1.
    if (column >= 0 && note->mustPress != mustHit) column += k;
    if (column >= 0 && note->lane > 1) column += int64_t(note->lane - 1) * k;
    if (!curSelectedNote.isNull()) {
      const Dynamic time = element(curSelectedNote, 0), length = element(curSelectedNote, 2),
                    lane = element(curSelectedNote, 1);
      // The selection is matched by time and lane, not by identity, so duplicates of the selected
      // note pulse with it. A null length marks an event, which has no lane to compare.
      const bool atTime = time.isNumber() && time.asFloat() == note->strumTime;
      const bool selected =
          atTime && (length.isNull() ? column < 0 : (lane.isNumber() && lane.asFloat() == double(column)));
      if (selected) {
        colorSine += elapsed;
        // The brightness swings between 0.4 and 1, that is a grey from 102 to 255.
        const double v = 0.7 + std::sin(kPi * colorSine) * 0.3;
        const uint32_t c = uint32_t(std::floor(255 * v + 0.5));
        note->set_color(0xFF000000u | c << 16 | c << 8 | c);
      }
    }
    if (Conductor::songPosition < note->strumTime) continue;
    note->set_alpha(0.4);
    // Fires for a note the clock crossed since the last frame: going from 1000 to 1016, a note at
    // 1010 flashes and one at 1000 does not, having had its turn before. Events stop here too, as
    // their -1 would make a huge index below.
    if (!(note->strumTime > lastConductorPos && playing && note->noteData >= 0)) continue;
    const size_t data = size_t(note->noteData % k);
    // One strum group has no receptor for the other side's notes.
    if (strumLineNotes && size_t(column) < strumLineNotes->members.size())
      if (auto* receptor = dynamic_cast<objects::StrumNote*>(strumLineNotes->members[size_t(column)].get())) {
        receptor->playAnim("confirm", true);
        // Converts milliseconds to seconds: a 600 ms sustain holds the receptor for 0.75.
        receptor->resetAnim = note->sustainLength / 1000 + 0.15;
      }
    if (data >= hitSoundDone.size()) hitSoundDone.resize(data + 1, false);
    if (hitSoundDone[data]) continue;
    if ((checked(playSoundBf) && note->mustPress) || (checked(playSoundDad) && !note->mustPress)) {
      if (FlxG::sound)
        if (flixel::sound::FlxSound* hit = FlxG::sound->play(Dynamic(Paths::sound("hitsound"))))
          hit->set_pan(note->noteData < 4 ? -0.3 : 0.3);
      hitSoundDone[data] = true;
    }
  }
}

void ChartingState::update(double elapsed) {
  curStep = recalculateSteps();
  driftBackground(elapsed);
  copyPanelIntoChart();
  keepMusicInRange();
  flixel::sound::FlxSound* song = music();
  // Without music the clock keeps its last value.
  Conductor::songPosition = song ? song->get_time() : Conductor::songPosition;
  strumLineUpdateY();
  auto followLine = [&] {
    if (!strumLine) return;
    if (strumLineNotes)
      for (const auto& receptor : strumLineNotes->members)
        if (auto* sprite = dynamic_cast<flixel::FlxObject*>(receptor.get())) sprite->set_y(strumLine->y);
    if (camPos) camPos->set_y(strumLine->y);
  };
  followLine();
  if (FlxG::mouse) FlxG::mouse->set_visible(true);
  followSections();

  mouseOnGrid();
  if (canAddNotes && FlxG::mouse && FlxG::mouse->get_justPressed()) {
    // A failing edit is reported; the editor stays with its chart.
    flixel::addons::ui::FlxUI::guard("Chart Editor grid", [this] {
      // Notes are tested before the empty grid, so a click on a note does not also add one beneath
      // it.
      if (curRenderedNotes && FlxG::mouse->overlaps(curRenderedNotes.get())) {
        clickOnNotes();
      } else if (insideGrid(FlxG::mouse->x, FlxG::mouse->y)) {
        RUNTIME_TRACE(Dynamic("added note"));
        addNote();
      }
    });
  }
  // A false result ends the frame here, so the note pass, the metronome and the base class update
  // are skipped.
  if (!frameKeys(elapsed)) return;
  helpButton();
  friendPoses();
  runtime::Reflect::setField(_song, Symbol("bpm"), Dynamic(tempBpm));
  showVortex();

  keepMusicInRange();
  // The clock is read again after the clicks and keys, so the line, the receptors and notePass
  // work from where the music is now.
  song = music();
  if (song) Conductor::songPosition = song->get_time();
  strumLineUpdateY();
  followLine();
  const bool playing = song && song->get_playing();
  if (strumLineNotes)
    for (const auto& receptor : strumLineNotes->members)
      if (auto* sprite = dynamic_cast<flixel::FlxSprite*>(receptor.get())) sprite->set_alpha(playing ? 1 : 0.35);

  playbackRate();
  showInfo();
  if (curRenderedNotes) notePass(elapsed);
  metronomeTick();
  // Stored after notePass; set any earlier, the span between the two positions would be empty and
  // no receptor would flash.
  lastConductorPos = Conductor::songPosition;
  MusicBeatState::update(elapsed);
}

}  // namespace tempra::states::editors
