// The waveform and the help overlay as the user sees them, against golden
// pictures; and the waveform's two safe forms: a section taller than one
// texture drawn on further pieces, and a streamed instrumental decoded
// whole once for it and kept.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/FlxSave.h"
#include "platform/app/Application.h"
#include "platform/audio/OggEncoder.h"
#include "platform/audio/SoundData.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GLDevice.h"
#include "runtime/Json.h"
#include "support/LinkTree.h"
#include "support/RunModes.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/Song.h"
#include "tempra/states/editors/ChartingContent.h"

namespace {

using flixel::FlxG;

// One empty section of 4 beats at 150 BPM: a beat is 60 / 150 = 0.4 s, so the section lasts 1.6 s.
const char* kChart =
    R"({"song": "Test", "bpm": 150, "keys": 4, "lanes": 2, "player1": "bf", "player2": "dad",)"
    R"( "arrowSkin": "default", "events": [], "notes": [{"sectionBeats": 4, "sectionNotes": []}]})";

class ChartingWaveformPicturesTest : public game_test::ChartingContent {
 protected:
  void SetUp() override {
    ChartingContent::SetUp();
    // The save data is put aside for an empty object, so the chart options a test sets start from
    // nothing and do not reach the next test.
    engineData_ = FlxG::save->data;
    FlxG::save->data = runtime::makeAnon();
  }
  void TearDown() override {
    // The base tears down while the test's own save object is still in place, so anything it
    // writes to the save lands there; the kept data comes back last.
    ChartingContent::TearDown();
    FlxG::save->data = engineData_;
  }
  static void chooseInstrumental() {
    FlxG::save->data->set(runtime::Symbol("chart_waveformInst"), runtime::Dynamic(true));
    FlxG::save->data->set(runtime::Symbol("chart_waveformVoices"), runtime::Dynamic(false));
  }
  // A 1 kHz tone at half scale on the left, silence on the right, a little
  // longer than one 4-beat section at 150 BPM.
  void writeToneLeft() {
    const int rate = 44100;
    // Two seconds of interleaved stereo, 88200 frames or 176400 floats, against a section of 1.6
    // s. Index f * 2 is the left sample of frame f; the right one, f * 2 + 1, keeps the zero it
    // was made with.
    std::vector<float> pcm(size_t(rate * 2) * 2, 0.0f);
    for (size_t f = 0; f < pcm.size() / 2; ++f)
      pcm[f * 2] = float(0.5 * std::sin(2 * M_PI * 1000 * double(f) / rate));
    const std::vector<uint8_t> bytes = platform::audio::OggEncoder::encode(pcm, 2, rate, {}, 0.5f);
    std::filesystem::create_directories(root + "/assets/songs/test");
    std::ofstream(root + "/assets/songs/test/Inst.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // The editor opened in each run mode on `chart`, brought where `arrange`
  // leaves it, and compared with the golden picture `name`.
  void shoot(const std::string& chart, const std::function<void()>& arrange, const std::string& name) {
    testsupport::shootInEachRunMode(
        {name, 8, name},
        [&](platform::app::Application& app) {
          app.device().setTarget(nullptr);
          flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
          resetStatics();
          // The song is set before start() builds the state, and three frames run before arrange
          // touches it. If the state that came up is not the charting editor, arrange is skipped
          // and the screen is read as it is, with no null pointer followed.
          tempra::states::PlayState::SONG = runtime::json::parse(chart);
          seedFriends(1);
          start(flixel::FlxGame::InitialState::of<ChartingState>());
          frames(3);
          if (editor()) arrange();
          return app.device().readPixels();
        },
        [this] {
          // Between modes the state is destroyed and cleared before the game is let go, then the
          // player settings and the bitmap cache are reset, so the next mode does not start on
          // what this one left.
          if (game->_state) game->_state->destroy();
          game->_state = nullptr;
          game = nullptr;
          tempra::backend::PlayerSettings::reset();
          if (FlxG::bitmap) FlxG::bitmap->reset();
        });
  }
  // The sprites drawn below the waveform's first texture, in order.
  std::vector<flixel::FlxSprite*> pieces() const {
    // The pieces are looked for in the member right after waveformSprite, so this depends on the
    // editor's draw order. The bound i + 1 keeps that next index inside the list. An empty result
    // means no such group, or a group with no members.
    ChartingState* e = editor();
    for (size_t i = 0; i + 1 < e->members.size(); ++i)
      if (e->members[i].get() == e->waveformSprite.get())
        if (auto* group = dynamic_cast<flixel::group::FlxTypedGroup*>(e->members[i + 1].get())) {
          std::vector<flixel::FlxSprite*> out;
          for (const auto& m : group->members) out.push_back(dynamic_cast<flixel::FlxSprite*>(m.get()));
          return out;
        }
    return {};
  }
  static int blueRows(flixel::FlxSprite* sprite) {
    // Looks at one column, x = 160, and counts the rows where that pixel is opaque pure blue.
    platform::display::BitmapData* pixels = sprite->get_pixels().get();
    int rows = 0;
    for (int y = 0; y < pixels->height(); ++y) rows += pixels->getPixel32(160, y) == 0xFF0000FFu;
    return rows;
  }
  runtime::Ref<runtime::Anon> engineData_;
};

TEST_F(ChartingWaveformPicturesTest, AToneOnTheLeftOnlyAgainstItsPicture) {
  writeToneLeft();
  chooseInstrumental();
  shoot(
      kChart,
      [this] {
        FlxG::mouse->set_visible(false);
        editor()->updateWaveform();
        frames(2);
      },
      "chart_waveform_tone_left");
}

TEST_F(ChartingWaveformPicturesTest, TheHelpOverlayMidOpeningAndOpen) {
  for (const auto& [name, wait] : {std::pair{"chart_help_opening", 12}, std::pair{"chart_help_open", 90}}) {
    SCOPED_TRACE(name);
    // wait is a structured binding, which a lambda cannot capture before C++20, so it is copied
    // into a plain variable.
    const int framesAfter = wait;
    shoot(
        kChart,
        [&] {
          auto* label = ChartingState::clickForInfo.get();
          click(label->x + label->get_width() / 2, label->y + label->get_height() / 2);
          frames(framesAfter);
        },
        name);
  }
}

TEST_F(ChartingWaveformPicturesTest, ATallSectionDrawsItsWaveformOnFurtherPieces) {
  writeToneLeft();
  chooseInstrumental();
  open(kChart);
  ChartingState* e = editor();
  e->curZoom = 7;  // 8 times: 4 beats are 5120 px
  e->updateZoom();
  e->updateWaveform();
  // At 5120 px, 4080 go to the first texture and 1040 to one piece below. The section runs at 5120
  // / 1.6 = 3200 px a second, so that piece covers about 1.275 s to 1.6 s, where the 2 s tone
  // still sounds.
  ASSERT_GT(e->gridBG->get_height(), 4096);
  EXPECT_EQ(e->waveformSprite->get_pixels()->height(), 4080);
  const std::vector<flixel::FlxSprite*> below = pieces();
  ASSERT_EQ(below.size(), 1u);
  EXPECT_EQ(below[0]->get_pixels()->height(), int(e->gridBG->get_height()) - 4080);
  EXPECT_DOUBLE_EQ(below[0]->y, e->waveformSprite->y + 4080);
  EXPECT_GT(blueRows(below[0]), 500) << "the tone goes on past the first texture";
  // Back to one texture: the pieces go.
  e->curZoom = 2;
  e->updateZoom();
  e->updateWaveform();
  EXPECT_TRUE(pieces().empty());
}

TEST_F(ChartingWaveformPicturesTest, AStreamedInstrumentalIsDecodedOnceAndDrawn) {
  testsupport::linkTree(std::filesystem::path(ZINDLE_BUILD_DIR) / "assets/songs", root + "/assets/songs");
  chooseInstrumental();
  const runtime::Dynamic song = tempra::data::Song::loadFromJson("spark-step", std::string("spark-step"));
  ASSERT_FALSE(song.isNull());
  // The counter is static and may already hold decodes from earlier tests, so the difference is
  // checked.
  const int64_t before = ChartingState::waveformDecodes;
  open(runtime::json::stringify(song));
  ChartingState* e = editor();
  ASSERT_TRUE(FlxG::sound->music->data()->streamed());
  e->changeSection(4);
  EXPECT_GT(blueRows(e->waveformSprite.get()), 100);
  // Leaving section 4 and coming back draws it again; a decode for each drawing would make the
  // difference more than 1.
  e->changeSection(5);
  e->changeSection(4);
  EXPECT_EQ(ChartingState::waveformDecodes - before, 1);
}

}  // namespace
