// The demo song's instrumental and vocals played through in real time on
// the silent audio backend, with the gameplay state's song clock advanced
// by the frame time as the frame update does and its steps checking the
// music against it: how often and when the state had to pull the music and
// vocals back, and where a pause and resume half-way leaves the music.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxSubState.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/BackendChoice.h"
#include "runtime/Anon.h"
#include "tempra/Paths.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/content/BuildContent.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/data/WeekData.h"
#include "tempra/states/PlayState.h"

namespace {

using runtime::Dynamic;
using tempra::Paths;
using tempra::data::Conductor;
using tempra::states::PlayState;

class PlayStateResyncTest : public content_test::BuildContentTest {
 protected:
  void SetUp() override {
    BuildContentTest::SetUp();
    savedSong_ = PlayState::SONG;
    savedBpm_ = Conductor::get_bpm();
    savedSound_ = flixel::FlxG::sound;
  }
  void TearDown() override {
    flixel::FlxG::sound = savedSound_;
    PlayState::SONG = savedSong_;
    PlayState::instance = nullptr;
    Conductor::set_bpm(savedBpm_);
    Conductor::bpmChangeMap = runtime::makeArray();
    Conductor::songPosition = 0;
    BuildContentTest::TearDown();
  }

  Dynamic savedSong_;
  double savedBpm_ = 100;
  runtime::Ref<flixel::system::frontEnds::SoundFrontEnd> savedSound_;
};

TEST_F(PlayStateResyncTest, TheDemoSongPlaysThroughReportingItsResyncsAndAPauseKeepsTheMusicOnTime) {
  setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0);
  auto& device = platform::audio::AudioDevice::instance();
  device.update();
  if (!device.available()) GTEST_SKIP() << "no audio device at all";

  tempra::data::WeekData::reloadWeekFiles(false);
  Dynamic week = tempra::data::WeekData::weeksLoaded->get(Dynamic("week1"));
  ASSERT_TRUE(week.as<tempra::data::WeekData>());
  runtime::Array* songs = week.as<tempra::data::WeekData>()->songs.asArray();
  ASSERT_TRUE(songs && songs->get_length() > 0);
  const std::string demo = songs->get(0).asArray()->get(0).toString();

  PlayState::SONG = tempra::data::Song::loadFromJson(demo, demo);
  ASSERT_FALSE(PlayState::SONG.isNull());
  Conductor::mapBPMChanges(PlayState::SONG);
  Conductor::set_bpm(runtime::Reflect::field(PlayState::SONG, "bpm").asFloat());
  Conductor::songPosition = 0;

  flixel::FlxG::sound = runtime::make<flixel::system::frontEnds::SoundFrontEnd>();
  auto inst = runtime::make<flixel::sound::FlxSound>();
  inst->loadEmbedded(Dynamic(Paths::inst(demo)));
  flixel::FlxG::sound->music = inst;
  auto vocals = runtime::make<tempra::backend::VocalGroup>();
  auto player = runtime::make<flixel::sound::FlxSound>();
  player->loadEmbedded(Dynamic(Paths::voices(demo, std::string("player"))));
  vocals->addPlayerVocals(player.get());
  auto opponent = runtime::make<flixel::sound::FlxSound>();
  opponent->loadEmbedded(Dynamic(Paths::voices(demo, std::string("opp"))));
  vocals->addOpponentVocals(opponent.get());
  const double length = inst->get_length();
  ASSERT_GT(length, 10000);

  auto s = runtime::make<PlayState>();
  PlayState::instance = s;
  s->vocals = vocals;
  s->startingSong = false;
  s->startedCountdown = true;

  inst->play();
  vocals->play();

  // Resyncs found by the song clock jumping inside a step: nothing else in
  // a step moves it.
  struct Resync {
    double at, off;  // the song position, and the music's distance from it
  };
  std::vector<Resync> resyncs;
  bool pausedOnce = false;
  double afterResume = -1, worstAfterResume = 0;
  auto last = std::chrono::steady_clock::now();
  const auto deadline = last + std::chrono::milliseconds(int64_t(length) + 5000);
  // The steps stop where the music ends, as the song's end does in play.
  while (inst->get_playing() && Conductor::songPosition < length - 500 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    flixel::sound::FlxSound::dispatchDeviceEvents();
    flixel::FlxG::elapsed = elapsed;
    flixel::FlxG::sound->update(elapsed);
    if (!inst->get_playing()) break;
    Conductor::songPosition += elapsed * 1000;
    const int32_t oldStep = s->curStep;
    s->updateCurStep();
    s->updateBeat();
    if (s->curStep != oldStep && s->curStep > 0) {
      const double before = Conductor::songPosition;
      const double off = inst->get_time() - (before - Conductor::offset);
      s->stepHit();
      if (Conductor::songPosition != before) resyncs.push_back({before, off});
    }

    if (!pausedOnce && Conductor::songPosition >= length / 2) {
      // The pause menu's way in and out, with half a second in between.
      pausedOnce = true;
      s->paused = true;
      s->openSubState(runtime::make<flixel::FlxSubState>().get());
      EXPECT_FALSE(inst->get_playing()) << "the music waits while paused";
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      s->closeSubState();
      last = std::chrono::steady_clock::now();
      afterResume = Conductor::songPosition;
    }
    if (afterResume >= 0 && Conductor::songPosition < afterResume + 3000)
      worstAfterResume =
          std::max(worstAfterResume, std::fabs(inst->get_time() - (Conductor::songPosition - Conductor::offset)));
  }

  std::ostringstream report;
  report << resyncs.size() << " resync(s) over " << std::lround(length) << " ms of music";
  for (size_t i = 0; i < resyncs.size(); ++i)
    report << (i ? ", " : ": at ") << std::lround(resyncs[i].at) << " ms (music " << std::lround(resyncs[i].off)
           << " ms off)";
  report << "; after the resume the music was at most " << worstAfterResume << " ms from the song position";
  std::cout << report.str() << "\n";
  RecordProperty("resyncs", report.str());

  EXPECT_TRUE(pausedOnce);
  EXPECT_GE(Conductor::songPosition, length - 1000) << "the song played through";
  // The song clock here is the wall clock, so a resync after the start means
  // the music itself strayed (the silent backend falls behind on a loaded
  // machine, and its smoothed position catches up again). Such a stray
  // costs the resync and at most its correction; more within a second
  // would be resyncs that do not settle.
  int late = 0;
  for (size_t i = 0; i < resyncs.size(); ++i) {
    if (resyncs[i].at < 2000) continue;
    ++late;
    if (i + 2 < resyncs.size()) {
      EXPECT_GT(resyncs[i + 2].at - resyncs[i].at, 1000) << "resyncs that do not settle at " << resyncs[i].at;
    }
  }
  RecordProperty("resyncsAfterTheStart", late);
  EXPECT_LE(worstAfterResume, 20);

  vocals->destroy();
  inst->destroy();
  flixel::FlxG::sound->destroy(true);
}

}  // namespace
