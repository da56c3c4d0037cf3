// The chart editor while the demo song plays, frame by frame with the clock
// set by the test: sections following the strum line, the receptors, the
// metronome, Space's start of both tracks, the vortex keys, and the play
// tests Enter and Shift+Escape start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/FlxSave.h"
#include "platform/audio/OggEncoder.h"
#include "runtime/Json.h"
#include "support/LinkTree.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/states/LoadingState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingContent.h"
#include "tempra/states/editors/ChartingOptionsSubmenu.h"

namespace {

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using tempra::data::Conductor;
using tempra::states::PlayState;
using tempra::states::editors::ChartingOptionsSubmenu;

class ChartingPlaybackTest : public game_test::ChartingContent {
 protected:
  void SetUp() override {
    ChartingContent::SetUp();
    testsupport::linkTree(std::filesystem::path(ZINDLE_BUILD_DIR) / "assets/songs", root + "/assets/songs");
    writeLongTick();
    // The settings the tab writes stay with this test.
    engineData_ = FlxG::save->data;
    FlxG::save->data = runtime::makeAnon();
  }
  void TearDown() override {
    ChartingContent::TearDown();
    FlxG::save->data = engineData_;
  }
  // A tick that lasts the whole test, so that no tick ends and is played
  // again as a recycled sound while the ticks are counted.
  void writeLongTick() {
    const std::vector<float> pcm(8000 * 30, 0.0f);
    const std::vector<uint8_t> bytes = platform::audio::OggEncoder::encode(pcm, 1, 8000, {}, 0.1f);
    std::filesystem::create_directories(root + "/assets/shared/sounds");
    std::ofstream(root + "/assets/shared/sounds/Metronome_Tick.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // The demo song's chart and its three tracks (120 BPM, 32 sections of
  // four beats, a streamed instrumental of 65.5 s).
  void openDemo() {
    const runtime::Dynamic song = tempra::data::Song::loadFromJson("spark-step", std::string("spark-step"));
    ASSERT_FALSE(song.isNull());
    open(runtime::json::stringify(song));
    ASSERT_GT(music()->get_length(), 60000);
  }
  flixel::sound::FlxSound* music() const { return FlxG::sound->music.get(); }
  // One frame at song time `ms`, playing.
  void playAt(double ms) {
    if (!music()->get_playing()) music()->play();
    music()->set_time(ms);
    frame();
  }
  void press(std::initializer_list<int> keys, std::initializer_list<int> held = {}) {
    for (int k : held) keyDown(k);
    for (int k : keys) keyDown(k);
    frame();
    for (int k : keys) keyUp(k);
    for (int k : held) keyUp(k);
    frame();
  }
  static int sections() { return field(ChartingState::_song, "notes").asArray()->get_length(); }
  // The sounds playing now that were not before.
  static std::vector<flixel::sound::FlxSound*> playing() {
    std::vector<flixel::sound::FlxSound*> out;
    for (const auto& member : FlxG::sound->list->members)
      if (auto* s = dynamic_cast<flixel::sound::FlxSound*>(member.get()); s && s->exists && s->get_playing())
        out.push_back(s);
    return out;
  }
  runtime::Ref<runtime::Anon> engineData_;
  std::vector<double> lanesAt(int section, double time) {
    std::vector<double> lanes;
    for (const runtime::Dynamic& note : sectionNotes(section)->items)
      if (std::abs(note.asArray()->get(0).asFloat() - time) < 1)
        lanes.push_back(note.asArray()->get(1).asFloat());
    std::sort(lanes.begin(), lanes.end());
    return lanes;
  }
};

TEST_F(ChartingPlaybackTest, AtTheGridsBottomTheNextSectionFollowsWithoutASeek) {
  openDemo();
  ChartingState* e = editor();
  playAt(1000);
  ASSERT_EQ(ChartingState::curSec, 0);
  // Past the end of section 0 (2 s): a seek would put the music on 2000.
  playAt(2030);
  EXPECT_EQ(ChartingState::curSec, 1);
  EXPECT_TRUE(music()->get_playing());
  EXPECT_NEAR(music()->get_time(), 2030, 25);
  // From the last section on, one is appended; the section the editor
  // added on opening ends past the music, so it goes first.
  field(ChartingState::_song, "notes").asArray()->pop();
  const int count = sections();
  ASSERT_EQ(count, 32);
  e->changeSection(count - 1, false);
  playAt(double(count) * 2000 + 30);
  EXPECT_EQ(sections(), count + 1);
  EXPECT_EQ(ChartingState::curSec, count);
  EXPECT_EQ(sectionNotes(count)->get_length(), 0);
}

TEST_F(ChartingPlaybackTest, ReceptorsShowFullWhilePlayingAndDimmedWhenStill) {
  openDemo();
  ChartingState* e = editor();
  ASSERT_FALSE(e->strumLineNotes->members.empty());
  auto alphas = [&] {
    std::vector<double> out;
    for (const auto& m : e->strumLineNotes->members)
      out.push_back(dynamic_cast<flixel::FlxSprite*>(m.get())->alpha);
    return out;
  };
  const size_t n = e->strumLineNotes->members.size();
  playAt(500);
  EXPECT_EQ(alphas(), std::vector<double>(n, 1.0));
  music()->pause();
  frame();
  EXPECT_EQ(alphas(), std::vector<double>(n, 0.35));
}

TEST_F(ChartingPlaybackTest, TheMetronomeTicksOncePerBeatCrossed) {
  openDemo();
  ChartingState* e = editor();
  e->metronome->click();
  e->metronomeStepper->set_value(150);  // a beat is 400 ms
  playAt(0);
  const std::vector<flixel::sound::FlxSound*> before = playing();
  for (int ms = 20; ms <= 1990; ms += 20) playAt(ms);
  size_t ticks = 0;
  for (flixel::sound::FlxSound* s : playing())
    ticks += std::find(before.begin(), before.end(), s) == before.end();
  EXPECT_EQ(ticks, 4u) << "beats at 400, 800, 1200 and 1600 ms";
}

TEST_F(ChartingPlaybackTest, SpacePutsTheVocalsOnTheMusicThenStartsBoth) {
  openDemo();
  ASSERT_TRUE(ChartingState::vocals);
  music()->pause();
  music()->set_time(12345);
  ChartingState::vocals->set_time(0);
  keyDown(FlxKey::SPACE);
  frame();
  keyUp(FlxKey::SPACE);
  EXPECT_TRUE(music()->get_playing());
  EXPECT_TRUE(ChartingState::vocals->get_playing());
  EXPECT_NEAR(ChartingState::vocals->get_time(), music()->get_time(), 40);
  EXPECT_GT(ChartingState::vocals->get_time(), 12000);
}

TEST_F(ChartingPlaybackTest, VortexNumberKeysToggleNotesAtTheStrumLine) {
  openDemo();
  ChartingState* e = editor();
  e->check_vortex->click();
  ASSERT_TRUE(ChartingState::vortex);
  // While playing, each press lands where the clock is in its frame.
  music()->play();
  music()->set_time(600);
  keyDown(FlxKey::FIVE);
  frame();
  keyUp(FlxKey::FIVE);
  const double at = Conductor::songPosition;
  EXPECT_EQ(lanesAt(0, at), std::vector<double>{4}) << "receptor 4, the second group's first";
  music()->pause();
  music()->set_time(at);
  frame();
  press({FlxKey::FIVE});
  EXPECT_TRUE(lanesAt(0, at).empty()) << "a second press removes it";

  music()->set_time(1000);
  frame();
  press({FlxKey::ONE, FlxKey::THREE});
  EXPECT_EQ(lanesAt(0, 1000), (std::vector<double>{0, 2}));
}

TEST_F(ChartingPlaybackTest, HoldingANumberWhileDownEndsTheSustainAStepBeforeTheNewPlace) {
  openDemo();
  ChartingState* e = editor();
  e->check_vortex->click();
  music()->pause();
  music()->set_time(1000);
  frame();
  keyDown(FlxKey::TWO);
  frame();
  ASSERT_EQ(lanesAt(0, 1000), std::vector<double>{1});
  ASSERT_FALSE(e->curSelectedNote.isNull());
  EXPECT_EQ(e->curSelectedNote.asArray()->get(1).asFloat(), 1);
  // Beat 3.75 at 120 BPM; Down goes to beat 4, 2000 ms.
  music()->set_time(1875);
  frame();
  keyDown(FlxKey::DOWN);
  frame();
  keyUp(FlxKey::DOWN);
  keyUp(FlxKey::TWO);
  frame();
  const double step = 125;
  EXPECT_NEAR(e->curSelectedNote.asArray()->get(2).asFloat(), 2000 - 1000 - step, 1e-6);
}

TEST_F(ChartingPlaybackTest, EnterAutosavesAndStartsAPlayTestOfTheChart) {
  openDemo();
  PlayState::SONG = runtime::Dynamic();
  FlxG::save->data->set(runtime::Symbol("autosave"), runtime::Dynamic());
  keyDown(FlxKey::ENTER);
  frame();
  keyUp(FlxKey::ENTER);
  EXPECT_TRUE(FlxG::save->data->get(runtime::Symbol("autosave")).isString());
  EXPECT_EQ(PlayState::SONG.asObject(), ChartingState::_song.asObject());
  bool left = false;
  for (int i = 0; i < 200 && !left; ++i) {
    frame();
    left = dynamic_cast<tempra::states::LoadingState*>(state()) || dynamic_cast<PlayState*>(state());
  }
  EXPECT_TRUE(left);
}

TEST_F(ChartingPlaybackTest, ShiftEscapePlaysFromTheStartTimeAndOpensThePauseMenuToo) {
  struct Case {
    double startTime, music, from;
  };
  const Case cases[] = {{800, 4321, 800}, {0, 4321, 4321}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startTime);
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    openDemo();
    ChartingState::startTime = c.startTime;
    PlayState::startOnTime = -1;
    music()->pause();
    music()->set_time(c.music);
    keyDown(kShift);
    keyDown(FlxKey::ESCAPE);
    frame();
    keyUp(FlxKey::ESCAPE);
    keyUp(kShift);
    EXPECT_NEAR(PlayState::startOnTime, c.from, 30);
    EXPECT_NE(dynamic_cast<ChartingOptionsSubmenu*>(editor() ? editor()->subState.get() : nullptr), nullptr);
    ChartingState::startTime = 0;
    PlayState::startOnTime = 0;
    endGame();
  }
}

}  // namespace
