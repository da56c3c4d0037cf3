// The chart editor's hotkeys driven as a user presses them, frame by frame
// through the engine's input step: snap moves, the snap itself, the tabs,
// the zoom limits, scrolling by holding W, the playback rate and moving
// through sections; and the info text they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/text/FlxText.h"
#include "platform/audio/OggEncoder.h"
#include "tempra/objects/AttachedSprite.h"
#include "tempra/states/editors/ChartingContent.h"

namespace {

using flixel::input::keyboard::FlxKey;
using tempra::states::editors::ChartingState;

// Six 4-beat sections at 150 BPM (a beat is 400 ms); opening the editor
// appends a seventh.
std::string sixSections() {
  std::string sections;
  // Each section lasts 4 x 400 = 1600 ms, so section n starts at 1600n and the six end at 9600 ms.
  // The comma goes before every section but the first, which keeps the list valid JSON.
  for (int i = 0; i < 6; ++i)
    sections +=
        std::string(i ? "," : "") + R"({"sectionBeats": 4, "mustHitSection": true, "sectionNotes": []})";
  return R"({"song": "Test", "bpm": 150, "keys": 4, "lanes": 2, "player1": "bf", "player2": "dad",)"
         R"( "arrowSkin": "default", "events": [], "notes": [)" +
         sections + "]}";
}

class ChartingPlaybackKeysTest : public game_test::ChartingContent {
 protected:
  // A silent instrumental long enough to seek about in.
  void writeSilence(double seconds) {
    std::vector<float> pcm(size_t(seconds * 8000), 0.0f);
    std::vector<uint8_t> bytes = platform::audio::OggEncoder::encode(pcm, 1, 8000, {}, 0.1f);
    const std::string file = root + "/assets/songs/test/Inst.ogg";
    std::filesystem::create_directories(root + "/assets/songs/test");
    // The stream is a temporary, closed when this statement ends, so the file is whole before
    // open() looks for it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  flixel::sound::FlxSound* music() const { return flixel::FlxG::sound->music.get(); }
  // Presses `key` with the modifiers held, for one frame.
  void press(int key, std::initializer_list<int> held = {}) {
    // Modifiers go down first so that the frame that sees the key also sees them held. The second
    // frame takes in the release; without it, repeated presses such as the four Downs would merge
    // into one long hold.
    for (int k : held) keyDown(k);
    keyDown(key);
    frame();
    keyUp(key);
    for (int k : held) keyUp(k);
    frame();
  }
  // Holds the keys for `count` frames; the engine steps 1/60 s a frame.
  void hold(std::initializer_list<int> keys, int count, int ms) {
    // No frame runs after the release, so a test reads the state as the last held frame left it.
    for (int k : keys) keyDown(k);
    frames(count, ms);
    for (int k : keys) keyUp(k);
  }
};

TEST_F(ChartingPlaybackKeysTest, TheHotkeysMoveTheSongTheSnapTheTabsAndTheSections) {
  writeSilence(10);
  open(sixSections());
  ChartingState* e = editor();
  ASSERT_NE(music(), nullptr);
  ASSERT_GT(music()->get_length(), 5000);
  struct Case {
    const char* name;
    std::function<void()> setUp;
    std::function<void()> act;
    std::function<double()> read;
    double expected;
  };
  // The helpers return lambdas that run after the helper itself has returned, so those copy their
  // arguments; a reference to `ms` or `index` would dangle.
  auto at = [&](double ms) { return [this, ms] { music()->set_time(ms); }; };
  auto snap = [&](int index, double ms) {
    return [this, e, index, ms] {
      ChartingState::curQuant = index;
      ChartingState::quantization = e->quantizations[size_t(index)];
      music()->set_time(ms);
    };
  };
  auto time = [&] { return music()->get_time(); };
  auto tab = [&](int index) { return [=] { e->UI_box->set_selected_tab(index); }; };
  auto selectedTab = [&] { return double(e->UI_box->get_selected_tab()); };
  auto section = [&](int index) { return [=] { e->changeSection(index); }; };
  auto curSec = [] { return double(ChartingState::curSec); };
  auto rate = [&](double value) { return [=] { e->playbackSpeed = value; }; };
  auto speed = [&] { return e->playbackSpeed; };
  // A snap of q moves 4/q beats, so the opening snap of 16 moves a quarter beat. 2120 ms is beat
  // 5.3, which snaps to 5.25; Down then gives 5.5, or 2200 ms, and Up gives 5, or 2000 ms. The
  // first three rows rely on that opening snap and must stay ahead of the rows that change it.
  const std::vector<Case> cases = {
      {"Down at beat 5.3", at(2120), [&] { press(FlxKey::DOWN); }, time, 2200},
      {"Up at beat 5.3", at(2120), [&] { press(FlxKey::UP); }, time, 2000},
      {"four Downs from 0", at(0),
       [&] {
         for (int i = 0; i < 4; ++i) press(FlxKey::DOWN);
       },
       time, 400},
      {"snap 12 moves a third of a beat", snap(2, 0), [&] { press(FlxKey::DOWN); }, time, 400.0 / 3},
      {"snap 4 moves a beat", snap(0, 0), [&] { press(FlxKey::DOWN); }, time, 400},
      {"Right on 192", snap(10, 0), [&] { press(FlxKey::RIGHT); },
       [] { return double(ChartingState::quantization); }, 4},
      {"Left on 4", snap(0, 0), [&] { press(FlxKey::LEFT); },
       [] { return double(ChartingState::quantization); }, 192},
      {"Tab on 2", tab(2), [&] { press(FlxKey::TAB); }, selectedTab, 0},
      {"Shift+Tab on 0", tab(0), [&] { press(FlxKey::TAB, {kShift}); }, selectedTab, 2},
      {"Tab on 3", tab(3), [&] { press(FlxKey::TAB); }, selectedTab, 0},
      {"Tab on 5", tab(5), [&] { press(FlxKey::TAB); }, selectedTab, 0},
      {"Z at zoom 0.25", [&] { e->curZoom = 0; }, [&] { press(FlxKey::Z); },
       [&] { return double(e->curZoom); }, 0},
      {"X at zoom 24", [&] { e->curZoom = 10; }, [&] { press(FlxKey::X); },
       [&] { return double(e->curZoom); }, 10},
      {"W held 1 s", at(5000), [&] { hold({FlxKey::W}, 60, 17); }, time, 4300},
      {"W with Control", at(5000),
       [&] {
         // Plain W goes back 700 ms in a second; Control makes that a quarter, 175 ms, and Shift
         // four times as much, 2800 ms.
         hold({kControl, FlxKey::W}, 60, 17);
       },
       time, 4825},
      {"W with Shift", at(5000),
       [&] {
         hold({kShift, FlxKey::W}, 60, 17);
       },
       time, 2200},
      {"Shift+] 1 s at 60 fps", rate(1),
       [&] {
         hold({kShift, FlxKey::RBRACKET}, 60, 17);
       },
       speed, 1.6},
      {"Shift+] stops at 3", rate(2.9),
       [&] {
         // At 0.01 a frame, 60 frames from 2.9 would reach 3.5, so the limit has to cut in after
         // about ten.
         hold({kShift, FlxKey::RBRACKET}, 60, 17);
       },
       speed, 3},
      {"Alt+[ resets", rate(2.5), [&] { press(FlxKey::LBRACKET, {kAlt}); }, speed, 1},
      {"[ at 0.5 stays", rate(0.5), [&] { press(FlxKey::LBRACKET); }, speed, 0.5},
      {"D on 0", section(0), [&] { press(FlxKey::D); }, curSec, 1},
      {"Shift+D on 0", section(0), [&] { press(FlxKey::D, {kShift}); }, curSec, 4},
      {"D past the end", section(6), [&] { press(FlxKey::D); }, curSec, 0},
      {"A on 0", section(0), [&] { press(FlxKey::A); }, curSec, 6},
      {"Shift+A on 6", section(6), [&] { press(FlxKey::A, {kShift}); }, curSec, 2},
  };
  // One editor serves all the cases, so what a case changes carries over unless a later `setUp`
  // replaces it. The frame between `setUp` and `act` lets the editor catch up with the new state
  // before a key arrives.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    frame();
    c.act();
    // Values above 100, such as song times, get half a millisecond of slack; small indexes and
    // rates must match almost exactly.
    EXPECT_NEAR(c.read(), c.expected, 1e-6 + (c.read() > 100 ? 0.5 : 0));
    e->playbackSpeed = 1;
  }
}

TEST_F(ChartingPlaybackKeysTest, TheSnapMarkerShowsTheSnapsFrame) {
  open(sixSections());
  ChartingState::vortex = true;
  press(FlxKey::LEFT);
  // One Left from the opening snap of 16 lands on 12, index 2 in the list of snaps, and the
  // marker's frame is that index.
  EXPECT_EQ(editor()->quant->animation->get_curAnim()->get_curFrame(), 2);
  EXPECT_TRUE(editor()->quant->visible);
}

TEST_F(ChartingPlaybackKeysTest, TheInfoTextGivesTimeSectionBeatStepAndSnap) {
  writeSilence(130);
  open(sixSections());
  music()->set_time(65000);
  // The seek shows in the text only once a frame has updated it. 65000 ms reads 1:05 and the 130 s
  // file 2:10.
  frame();
  const std::string info = editor()->bpmTxt->get_text();
  // With a start position of 0, `rfind` can match only at the beginning, which makes this a prefix
  // test.
  EXPECT_EQ(info.rfind("1:05 / 2:10\nSection: ", 0), 0u) << info;
  const std::string end = "\n\nBeat Snap: 16th";
  ASSERT_GE(info.size(), end.size());
  EXPECT_EQ(info.substr(info.size() - end.size()), end) << info;
}

}  // namespace
