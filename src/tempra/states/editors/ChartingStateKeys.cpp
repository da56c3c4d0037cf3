// The chart editor's hotkeys and the rest of its frame: the song clock read
// into steps, the drifting background, sections following the strum line,
// the playback rate, the info text, the metronome, the friends who dance
// to the passing notes, and the ways out into a play test or back to the
// hub.

#include <algorithm>
#include <cmath>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/ExactCast.h"
#include "runtime/Function.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/StageData.h"
#include "tempra/objects/AttachedSprite.h"
#include "tempra/objects/Note.h"
#include "tempra/states/LoadingState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartEntries.h"
#include "tempra/states/editors/ChartingInfoSubstate.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/OurLittleFriend.h"
#include "tempra/states/editors/TypingGuard.h"

namespace tempra::states::editors {

using data::Conductor;
using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

using chart_entries::held;
using chart_entries::pressed;

// Null while there is no sound front end or no music loaded. The pointer is borrowed from
// FlxG::sound, so the callers here look it up afresh and don't store it.
flixel::sound::FlxSound* music() { return FlxG::sound ? FlxG::sound->music.get() : nullptr; }
double musicTime() { return music() ? music()->get_time() : 0; }

// A checkbox that has not been built counts as unticked.
bool checked(const runtime::Ref<flixel::addons::ui::FlxUICheckBox>& box) { return box && box->checked; }

}  // namespace

// Finds the last tempo change the music has passed and counts steps from it at the current step
// length. The add offset, in milliseconds, is applied after that choice, so it can move the step
// count but never selects a different change.
int32_t ChartingState::recalculateSteps(double add) {
  double stepTime = 0, songTime = 0;
  const double time = musicTime();
  if (Conductor::bpmChangeMap)
    for (const Dynamic& change : Conductor::bpmChangeMap->items) {
      const double at = runtime::Reflect::field(change, Symbol("songTime")).asFloat();
      // The loop has no early exit, so the last change that qualifies wins and the map has to be
      // in time order. A change exactly at the current time is not yet in force.
      if (time <= at) continue;
      songTime = at;
      stepTime = runtime::Reflect::field(change, Symbol("stepTime")).asFloat();
    }
  // With a change at 2000 ms on step 16, steps of 100 ms and the music at 2350 ms, this gives 3.5,
  // so curDecStep is 19.5 and curStep 19. A step length of zero would divide by zero, so it counts
  // no steps past the change.
  const double steps = Conductor::stepCrotchet > 0 ? (time - songTime + add) / Conductor::stepCrotchet : 0;
  curDecStep = stepTime + steps;
  // Floor, not truncation, keeps a negative offset on the step before: -0.5 becomes -1, not 0.
  curStep = runtime::num::checkedInt(stepTime + std::floor(steps));
  updateBeat();
  return curStep;
}

// 65400 ms gives 65 whole seconds and so "1:05". Minutes are not carried into hours: an hour reads
// "60:00".
std::string ChartingState::calculateTime(double ms) {
  const int64_t seconds = int64_t(ms / 1000);
  const int64_t s = seconds % 60;
  return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

void ChartingState::togglePause() {
  // The editor is reached through its weak instance, so the sound can still be toggled when that
  // no longer resolves.
  if (runtime::Ref<ChartingState> editor = instance.lock()) editor->resetLittleFriends();
  flixel::sound::FlxSound* song = music();
  if (!song) return;
  if (song->get_playing()) {
    song->pause();
    if (vocals) vocals->pause();
    return;
  }
  // The vocals are put on the music's time before either starts.
  if (vocals) {
    vocals->play();
    vocals->pause();
    vocals->set_time(song->get_time());
    vocals->play();
  }
  song->play();
}

// Saves before leaving, so the autosave holds the chart as it was when the test began. Passing no
// time leaves PlayState::startOnTime as it was.
void ChartingState::enterSong() {
  autosaveSong();
  playTest(std::nullopt);
}

void ChartingState::playSongFromTimestamp(double time) {
  autosaveSong();
  playTest(time);
}

// Hands the chart over and leaves the editor. SONG and the start time are set before the PlayState
// is made and switched to, and both tracks are stopped so they don't run on into the test.
void ChartingState::playTest(std::optional<double> from) {
  if (FlxG::mouse) FlxG::mouse->set_visible(false);
  PlayState::SONG = _song;
  data::StageData::loadDirectory(_song);
  if (from) PlayState::startOnTime = *from;
  if (music()) music()->stop();
  if (vocals) vocals->stop();
  FlxG::switchState(flixel::util::typeLimit::NextState::fromState(
      LoadingState::getNextState(runtime::Ref<flixel::FlxState>(runtime::make<PlayState>()), false)));
}

// Rounds the current beat to the snap grid, then moves one grid step forward or back. At
// quantization 16 a step is 0.25 beats, so beat 5.3 rounds to 5.25 and goes to 5.5 or 5.0. It
// reads curDecBeat, which callers refresh with updateBeat first, and quantization must not be
// zero.
double ChartingState::snapTime(bool forward) const {
  const double step = 4.0 / quantization;
  const double rounded = std::floor(curDecBeat / step + 0.5) * step;
  return Conductor::beatToSeconds(rounded + (forward ? step : -step));
}

// The gradient is eight screens tall, so it jumps back to y 100 once it has scrolled off the top
// by 300 pixels more. On a 720 high screen that is at -6060. The clamp limits a slow frame to 10
// pixels; at 60 frames a second it moves 0.5 a frame.
void ChartingState::driftBackground(double elapsed) {
  if (!gradient) return;
  if (gradient->y <= -300 - 8.0 * FlxG::height) gradient->set_y(100);
  gradient->set_y(gradient->y - 10 * std::clamp(elapsed * 3, 0.0, 1.0));
}

void ChartingState::followSections() {
  if (checked(disableAutoScrolling) || !strumLine || !gridBG) return;
  // The grid reports its full height even when it is drawn in several pieces, so this is the true
  // end of the section.
  if (int64_t(std::ceil(strumLine->y)) >= int64_t(gridBG->get_height())) {
    runtime::Array* sections = runtime::Reflect::field(_song, Symbol("notes")).asArray();
    // Moving on from the last section first makes a new one to move into: with 5 sections and
    // curSec 4, 5 <= 5 holds.
    if (sections && sections->get_length() <= curSec + 1) addSection();
    changeSection(curSec + 1, false);
  } else if (strumLine->y < -10) {
    changeSection(curSec - 1, false);
  }
}

// The lists of raw pointers are rebuilt on each call, so widgets added or replaced since the last
// frame are covered and nothing outlives its owner.
bool ChartingState::keyboardFree() {
  TypingGuard::Fields fields;
  for (const auto& field : blockPressWhileTypingOn) fields.push_back(field.get());
  TypingGuard::Steppers steppers;
  for (const auto& stepper : blockPressWhileTypingOnStepper) steppers.push_back(stepper.get());
  TypingGuard::DropDowns dropDowns;
  for (const auto& dropDown : blockPressWhileScrolling) dropDowns.push_back(dropDown.get());
  const TypingGuard::Mode mode = TypingGuard::update(fields, steppers, dropDowns);
  // Enter ends typing, but the mode was read before the release, so this frame still counts as
  // typing and the same key press does not also start a play test.
  if (mode == TypingGuard::Mode::Typing && pressed(FlxKey::ENTER)) TypingGuard::release(fields, steppers);
  return mode == TypingGuard::Mode::Free;
}

// Moves both tracks. The vocals get the time read back from the music, not the one asked for, so
// they agree even if the music settles elsewhere. The vocals are left paused, while the music
// keeps its play state.
void ChartingState::seek(double time) {
  flixel::sound::FlxSound* song = music();
  if (!song) return;
  song->set_time(time);
  if (vocals) {
    vocals->pause();
    vocals->set_time(song->get_time());
  }
}

// Returns false only when Backspace has left the editor. Enter also returns early, so no later key
// acts on a chart that is being left.
bool ChartingState::hotkeys(double elapsed) {
  flixel::sound::FlxSound* song = music();
  if (pressed(FlxKey::ENTER)) {
    enterSong();
    return true;
  }
  const Dynamic lane = curSelectedNote.asArray() ? curSelectedNote.asArray()->get(1) : Dynamic();
  // Index 1 holds the lane. With nothing selected, a lane that is not a number or a negative one,
  // E and Q leave the selection alone.
  if (lane.isNumber() && lane.asFloat() > -1) {
    if (pressed(FlxKey::E)) changeNoteSustain(Conductor::stepCrotchet);
    if (pressed(FlxKey::Q)) changeNoteSustain(-Conductor::stepCrotchet);
  }
  if (pressed(FlxKey::BACKSPACE)) {
    PlayState::chartingMode = false;
    MasterEditorMenu::leaveEditor();
    if (FlxG::mouse) FlxG::mouse->set_visible(false);
    return false;
  }
  // Ctrl+Z is undo, so the plain zoom step sits in the other branch and one press cannot do both.
  if (pressed(FlxKey::Z)) {
    if (held(FlxKey::CONTROL)) {
      undo();
    } else if (curZoom >= 1) {
      --curZoom;
      updateZoom();
    }
  }
  if (pressed(FlxKey::X) && curZoom < int32_t(zoomList.size()) - 1) {
    ++curZoom;
    updateZoom();
  }
  if (pressed(FlxKey::ESCAPE)) {
    if (held(FlxKey::SHIFT)) playSongFromTimestamp(startTime != 0 ? startTime : musicTime());
    autosaveSong();
    pause();
    openOptions();
  }
  if (pressed(FlxKey::TAB) && UI_box) {
    int32_t tab = UI_box->get_selected_tab() + (held(FlxKey::SHIFT) ? -1 : 1);
    if (tab < 0) tab = 2;
    if (tab >= 3) tab = 0;
    UI_box->set_selected_tab(tab);
  }
  if (pressed(FlxKey::SPACE)) togglePause();
  if (pressed(FlxKey::R) && !held(FlxKey::ALT)) resetSection(held(FlxKey::SHIFT));
  scrollKeys(elapsed);
  // In vortex mode the arrows belong to vortexKeys. Here the music is paused and the step and beat
  // brought up to date first, because snapTime works from curDecBeat.
  if (!vortex && (pressed(FlxKey::UP) || pressed(FlxKey::DOWN)) && song) {
    song->pause();
    updateCurStep();
    updateBeat();
    song->set_time(snapTime(!held(FlxKey::UP)));
  }
  const int32_t count = int32_t(quantizations.size());
  if (pressed(FlxKey::RIGHT) || pressed(FlxKey::LEFT)) {
    // Pressing both arrows cancels out. The index wraps at either end: with 9 entries, 9 becomes 0
    // and -1 becomes 8.
    const int32_t next = curQuant + (pressed(FlxKey::RIGHT) ? 1 : 0) - (pressed(FlxKey::LEFT) ? 1 : 0);
    curQuant = next >= count ? 0 : (next < 0 ? count - 1 : next);
    quantization = quantizations[size_t(curQuant)];
  }
  // The animation was added with a frame rate of 0, so forcing it to start at curQuant shows that
  // one frame and holds it as the snap icon.
  if (quant && quant->animation) quant->animation->play("q", true, false, curQuant);
  if (vortex) vortexKeys();
  if (pressed(FlxKey::D)) changeSection(curSec + (held(FlxKey::SHIFT) ? 4 : 1));
  if (pressed(FlxKey::A)) {
    runtime::Array* sections = runtime::Reflect::field(_song, Symbol("notes")).asArray();
    // A on the first section wraps round to the last: with 12 sections it goes to 11. A chart
    // without a section list goes to 0.
    if (curSec <= 0)
      changeSection(sections ? int32_t(sections->get_length()) - 1 : 0);
    else
      changeSection(curSec - (held(FlxKey::SHIFT) ? 4 : 1));
  }
  return true;
}

void ChartingState::scrollKeys(double elapsed) {
  flixel::sound::FlxSound* song = music();
  if (!song) return;
  const int32_t wheel = FlxG::mouse ? FlxG::mouse->wheel : 0;
  if (wheel != 0) {
    resetLittleFriends();
    song->pause();
    if (!mouseQuant) {
      // A positive wheel goes back in time. With 100 ms steps one notch moves 80 ms.
      seek(song->get_time() - Conductor::stepCrotchet * wheel * 0.8);
    } else {
      // snapTime needs a fresh beat. The wheel is not 0 here, so wheel < 1 means a negative turn,
      // which goes forward.
      updateBeat();
      seek(snapTime(wheel < 1));
    }
  }
  if (held(FlxKey::W) || held(FlxKey::S)) {
    resetLittleFriends();
    song->pause();
    // Holding W or S moves 700 ms of song per second, about 11.7 ms a frame at 60 frames a second.
    // Ctrl slows that to a quarter and wins over Shift, which makes it four times faster. With
    // both keys held, W wins.
    const double m = held(FlxKey::CONTROL) ? 0.25 : (held(FlxKey::SHIFT) ? 4 : 1);
    const double d = 700 * elapsed * m;
    seek(song->get_time() + (held(FlxKey::W) ? -d : d));
  }
}

void ChartingState::vortexKeys() {
  static constexpr int32_t kNumbers[] = {FlxKey::ONE,  FlxKey::TWO, FlxKey::THREE, FlxKey::FOUR,
                                         FlxKey::FIVE, FlxKey::SIX, FlxKey::SEVEN, FlxKey::EIGHT};
  const int32_t type = held(FlxKey::SHIFT) ? 3 : currentType;
  // Keys 1 to 8 stand for lanes 0 to 7, and the note goes in at the current song position, not at
  // a snapped time.
  for (int32_t n = 0; n < 8; ++n)
    if (pressed(kNumbers[n])) doANoteThing(Conductor::songPosition, n, type);
  flixel::sound::FlxSound* song = music();
  if (!song || !(pressed(FlxKey::UP) || pressed(FlxKey::DOWN))) return;
  song->pause();
  updateCurStep();
  updateBeat();
  const double target = snapTime(!held(FlxKey::UP));
  flixel::tweens::FlxTween::tween(
      Dynamic(FlxG::sound->music), Dynamic(runtime::makeAnon({{Symbol("time"), Dynamic(target)}})), 0.1,
      Dynamic(runtime::makeAnon(
          {{Symbol("ease"), Dynamic(runtime::bindStatic(&flixel::tweens::FlxEase::circOut))}})));
  seek(song->get_time());
  runtime::Array* selected = curSelectedNote.asArray();
  // The sustain is at index 2, so a shorter entry has nothing to stretch.
  if (!selected || selected->get_length() < 3) return;
  bool changed = false;
  for (int32_t n = 0; n < 8; ++n) {
    const Dynamic lane = selected->get(1);
    if (!held(kNumbers[n]) || !lane.isNumber() || lane.asFloat() != n) continue;
    // Holding the number key of the selected note's lane while stepping stretches that note to the
    // new time, less one step. A note at 1000 ms with a target of 1500 and 100 ms steps gets 400.
    selected->set(2, Dynamic(target - std::floor(selected->get(0).asFloat()) - Conductor::stepCrotchet));
    changed = true;
  }
  // The redraw is skipped when no length changed.
  if (!changed) return;
  updateGrid();
  updateNoteUI();
}

void ChartingState::playbackRate() {
  const bool shift = held(FlxKey::SHIFT);
  // A tap moves the rate by 0.01 once; with Shift it repeats each frame while the bracket is held.
  auto bracket = [&](int32_t key) { return shift ? held(key) : pressed(key); };
  if (bracket(FlxKey::LBRACKET)) playbackSpeed -= 0.01;
  if (bracket(FlxKey::RBRACKET)) playbackSpeed += 0.01;
  // Comes after the steps above, so Alt with a bracket ends at exactly 1 instead of 0.99 or 1.01.
  if (held(FlxKey::ALT) && (held(FlxKey::LBRACKET) || held(FlxKey::RBRACKET))) playbackSpeed = 1;
  // Written as a negated test so that a rate that is not a number also falls back to 0.5.
  if (!(playbackSpeed > 0.5)) playbackSpeed = 0.5;
  if (playbackSpeed >= 3) playbackSpeed = 3;
  // The pitch is set again on each call, so tracks loaded since the last one take the current rate
  // too. Both need the same value or they drift apart.
  if (music()) music()->set_pitch(playbackSpeed);
  if (vocals) vocals->set_pitch(playbackSpeed);
}

void ChartingState::showInfo() {
  if (!bpmTxt) return;
  flixel::sound::FlxSound* song = music();
  const double time = song ? std::round(song->get_time() * 100) / 100 : 0;
  std::string beat = std::to_string(curDecBeat);
  // The shortest text of the number, as the info line has always shown it.
  if (beat.find('.') != std::string::npos) {
    beat.erase(beat.find_last_not_of('0') + 1);
    if (beat.back() == '.') beat.pop_back();
  }
  bpmTxt->set_text(calculateTime(time) + " / " + calculateTime(song ? song->get_length() : 0) +
                   "\nSection: " + std::to_string(curSec) + "\n\nBeat: " + beat.substr(0, 4) + "\n\nStep: " +
                   std::to_string(curStep) + "\n\nBeat Snap: " + std::to_string(quantization) + "th");
}

// Ticks when the beat number differs between lastConductorPos and the current position, so it has
// to run before that field is moved on. A jump over several beats gives one tick.
void ChartingState::metronomeTick() {
  if (!checked(metronome) || lastConductorPos == Conductor::songPosition) return;
  const double bpm = metronomeStepper ? metronomeStepper->get_value() : 0;
  const double offset = metronomeOffsetStepper ? metronomeOffsetStepper->get_value() : 0;
  if (!(bpm > 0)) return;
  const double interval = 60 / bpm;
  // Position and offset are in milliseconds, the interval in seconds. At 120 bpm the interval is
  // 0.5, so 1499 ms is beat 2 and 1500 ms is beat 3, which ticks.
  auto beat = [&](double position) { return std::floor(((position + offset) / interval) / 1000); };
  if (beat(Conductor::songPosition) != beat(lastConductorPos) && FlxG::sound)
    FlxG::sound->play(Dynamic(Paths::sound("Metronome_Tick")));
}

// True means the editor goes on, which is also the answer while a text field or open list holds
// the keyboard, and when hotkeys throws before giving a result.
bool ChartingState::frameKeys(double elapsed) {
  if (!keyboardFree()) return true;
  bool going = true;
  // A failing action is reported; the editor stays with its chart.
  flixel::addons::ui::FlxUI::guard("Chart Editor keys", [&] { going = hotkeys(elapsed); });
  return going;
}

// Puts the help box and its text below the panel while one of its lists is open, and above it
// otherwise. Returns whether they are below, which helpButton uses to ignore the mouse.
bool ChartingState::helpUnderOpenList() {
  bool listOpen = false;
  for (const auto& list : blockPressWhileScrolling) listOpen = listOpen || (list && list->isOpen());
  // The box grows over the whole screen while the help opens and shrinks
  // back while it closes: it stays on top through both.
  const bool moving =
      subState || (textBox && flixel::tweens::FlxTween::globalManager &&
                   flixel::tweens::FlxTween::globalManager->containsTweensOf(Dynamic(textBox->scale.ref())));
  const bool under = listOpen && !moving;
  auto at = [this](flixel::FlxBasic* member) {
    for (size_t i = 0; i < members.size(); ++i)
      if (members[i].get() == member) return int32_t(i);
    return int32_t(-1);
  };
  const int32_t panel = at(UI_box.get()), box = at(textBox.get());
  // Does nothing when one of the three is not in the state or the order is already right, so the
  // member list is changed only when the order flips.
  if (panel < 0 || box < 0 || at(clickForInfo.get()) < 0 || (box < panel) == under) return under;
  remove(textBox.get(), true);
  remove(clickForInfo.get(), true);
  // The panel is looked up again because taking out the two members may have shifted it. With the
  // panel at 22 and the pair at 20 and 21, it drops to 20, and the pair goes back in at 21 and 22.
  const int32_t place = at(UI_box.get()) + (under ? 0 : 1);
  insert(place, textBox.get());
  insert(place + 1, clickForInfo.get());
  return under;
}

void ChartingState::helpButton() {
  // Brings the hitbox in line with the scale, which a tween may be changing.
  if (textBox) textBox->updateHitbox();
  if (!clickForInfo || !FlxG::mouse) return;
  // A click there is the list's.
  if (helpUnderOpenList()) {
    clickForInfo->set_color(0xFF8C8C8C);
    return;
  }
  const bool over = FlxG::mouse->overlaps(clickForInfo.get());
  clickForInfo->set_color(over ? 0xFFFFFFFF : 0xFF8C8C8C);
  if (!over || !FlxG::mouse->get_justPressed()) return;
  if (music() && music()->get_playing()) {
    music()->pause();
    if (vocals) vocals->pause();
  }
  ChartingInfoSubstate::open(this);
}

void ChartingState::createFriends() {
  // An even chance between the two pairs; without a random source it is the second. The same flag
  // picks the platform image, so the set matches.
  const bool first = FlxG::random && FlxG::random->randomFloat(0, 100) < 50;
  const double dadX = GRID_SIZE * 0.5 + 640 + 25;
  auto place = [&](const char* name, double x) {
    auto friendSprite = runtime::make<OurLittleFriend>(std::string(name));
    // Stands the friend with its feet 50 pixels above the bottom of the screen, whatever its
    // height.
    friendSprite->setPosition(x, FlxG::height - friendSprite->get_height() - 50);
    friendSprite->scrollFactor->set(0, 0);
    return friendSprite;
  };
  littleBF = place(first ? "tumbleroot" : "bf", dadX + 200);
  littleDad = place(first ? "opp" : "fella", dadX);
  littleStage = runtime::make<flixel::FlxSprite>();
  littleStage->loadGraphic(
      Dynamic(Paths::image(std::string("editors/friends/") + (first ? "stage" : "platform"))));
  littleStage->scrollFactor->set(0, 0);
  // The platform copies the scale of littleDad and then stands at its feet, so littleDad must be
  // placed first and the hitbox updated before positioning.
  littleStage->scale->set(littleDad->scale->x, littleDad->scale->x);
  littleStage->updateHitbox();
  littleStage->setPosition(littleDad->x, littleDad->y + littleDad->get_height() - (first ? 10 : 0));
  // Members draw in the order they are added, so the platform goes in before the two who stand on
  // it.
  add(littleStage.get());
  add(littleDad.get());
  add(littleBF.get());
}

void ChartingState::resetLittleFriends() {
  if (littleBF) littleBF->sing(4);
  if (littleDad) littleDad->sing(4);
}

void ChartingState::friendPoses() {
  if (!curRenderedNotes) return;
  flixel::sound::FlxSound* song = music();
  if (!song || !song->get_playing()) return;
  const int32_t k = keys();
  for (const auto& member : curRenderedNotes->members) {
    auto* note = runtime::exactOrDynamicCast<objects::Note>(member.get());
    // Takes notes the song has reached, back to 100 ms before the last position. With a last
    // position of 1000 and a current one of 1016, strum times from 900 to 1016 count. The null
    // test comes first because members that are not notes fail the cast.
    if (!note || Conductor::songPosition < note->strumTime || note->strumTime < lastConductorPos - 100 ||
        note->noteData < 0)
      continue;
    OurLittleFriend* dancer = note->mustPress ? littleBF.get() : littleDad.get();
    // Lanes of the further strum groups fold onto one set of keys: with 4 keys, lane 6 gives pose
    // 2.
    if (dancer) dancer->sing(int32_t(note->noteData % k));
  }
}

void ChartingState::showVortex() {
  if (quant) quant->set_visible(vortex);
  if (strumLineNotes) strumLineNotes->set_visible(vortex);
}

}  // namespace tempra::states::editors
