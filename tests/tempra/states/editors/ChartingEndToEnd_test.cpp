// The chart editor used as a modder would, in a real window on the X display
// with the real pointer and keyboard: a bundled chart opened, saved with the
// Song tab's button through the in-game browser into a mod's song folder,
// then played from the mod: the gameplay state holds the same notes and
// events as when it plays the bundled chart. Needs an X display (xvfb-run
// -s "-screen 0 1920x1080x24"); skipped without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxState.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FileBrowser.h"
#include "flixel/addons/ui/FileBrowserPresenter.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/files/FileReference.h"
#include "runtime/Json.h"
#include "runtime/Registry.h"
#include "support/LinkTree.h"
#include "tempra/Paths.h"
#include "tempra/data/Song.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/support/ScreenGame.h"

// Last: it brings the X headers.
#include "EditorWindow.h"

#ifdef ZINDLE_HAVE_XTEST

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::ui::FileBrowser;
using platform::files::FileReference;
using runtime::Dynamic;
using tempra::Paths;
using tempra::states::PlayState;
using tempra::states::editors::ChartingState;

// What a gameplay state made of a chart holds: each note head and hold
// piece (time, lane, side, hold length, type) in order, and the events.
struct Played {
  std::vector<std::string> notes;
  std::string events;
};

class ChartingEndToEnd : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    savedPresenter = FileReference::presenter;
    savedFolder = FileReference::lastFolder;
    savedSong = PlayState::SONG;
    ScreenGameTest::SetUp();
    window.SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window.step = [this] { frame(); };
    testsupport::linkTree(fs::path(ZINDLE_BUILD_DIR) / "assets", root + "/assets");
    fs::create_directories(root + "/content/testmod/songs/spark-step");
    FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
    FileReference::lastFolder = root;
    ChartingState::curSec = 0;
    ChartingState::lastSong.clear();
    PlayState::isStoryMode = false;
    start(flixel::FlxGame::InitialState::fromMaker([] { return runtime::make<flixel::FlxState>(); }));
    FlxG::autoPause = false;
    frame();
  }
  void TearDown() override {
    if (FileBrowser* b = browser()) b->cancel();
    if (game) frame();
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    FileReference::presenter = savedPresenter;
    FileReference::lastFolder = savedFolder;
    Paths::currentModDirectory.clear();
    PlayState::instance = nullptr;
    PlayState::SONG = savedSong;
    ChartingState::_song = Dynamic();
    ChartingState::lastSong.clear();
    ScreenGameTest::TearDown();
    window.step = nullptr;
    window.TearDown();
  }

  ChartingState* editor() const { return dynamic_cast<ChartingState*>(state()); }
  FileBrowser* browser() const { return state() ? dynamic_cast<FileBrowser*>(state()->subState.get()) : nullptr; }
  void press(KeySym sym) {
    ASSERT_TRUE(window.key(sym, true));
    ASSERT_TRUE(window.key(sym, false));
  }
  flixel::ui::FlxButton* tabButton(const std::string& caption) const {
    for (const auto& m : editor()->UI_box->get_members())
      if (auto* tab = dynamic_cast<flixel::group::FlxTypedSpriteGroup*>(m.get()))
        for (const auto& w : tab->get_members())
          if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(w.get()); b && b->get_text() == caption) return b;
    return nullptr;
  }
  static void skipTransitions() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  }
  // The gameplay state made of `chart`, read before its first note plays.
  Played play(const Dynamic& chart) {
    PlayState::SONG = chart;
    skipTransitions();
    FlxG::switchState(flixel::util::typeLimit::NextState::fromMaker(
        [] { return runtime::Ref<flixel::FlxState>(runtime::make<PlayState>()); }));
    for (int i = 0; i < 20 && !dynamic_cast<PlayState*>(state()); ++i) frame();
    frames(2);
    Played out;
    auto* s = dynamic_cast<PlayState*>(state());
    EXPECT_NE(s, nullptr) << "the song did not open";
    if (!s) return out;
    for (const Dynamic& d : s->unspawnNotes->items)
      if (auto* n = d.as<tempra::objects::Note>())
        out.notes.push_back(std::to_string(n->strumTime) + " " + std::to_string(n->noteData) + " " +
                            (n->mustPress ? "player " : "opponent ") + std::to_string(n->sustainLength) + " " +
                            n->noteType.value_or("") + (n->isSustainNote ? " hold" : ""));
    out.events = runtime::json::stringify(Dynamic(s->eventNotes));
    skipTransitions();
    FlxG::switchState(
        flixel::util::typeLimit::NextState::fromMaker([] { return runtime::make<flixel::FlxState>(); }));
    frames(3);
    PlayState::instance = nullptr;
    return out;
  }

  editors_test::EditorWindow window{"chart editor end-to-end"};
  std::shared_ptr<platform::files::FilePresenter> savedPresenter;
  std::string savedFolder;
  Dynamic savedSong;
};

TEST_F(ChartingEndToEnd, AChartSavedThroughTheBrowserIntoAModPlaysWithTheSameNotesAndEvents) {
  const Played bundled = play(tempra::data::Song::loadFromJson("spark-step", std::string("spark-step")));
  ASSERT_FALSE(bundled.notes.empty());

  PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", std::string("spark-step"));
  skipTransitions();
  FlxG::switchState(flixel::util::typeLimit::NextState::fromType(
      runtime::Registry::findClass("tempra.states.editors.ChartingState")));
  for (int i = 0; i < 20 && !editor(); ++i) frame();
  frames(3);
  ASSERT_NE(editor(), nullptr);
  Paths::currentModDirectory = "testmod";
  flixel::ui::FlxButton* save = tabButton("Save");
  ASSERT_NE(save, nullptr) << "the Song tab has no Save button";
  window.clickMiddle(*save);
  for (int i = 0; i < 10 && !browser(); ++i) frame();
  ASSERT_NE(browser(), nullptr) << "the save button opened no browser";
  // Where the game reads the song's charts in the loaded mod.
  EXPECT_EQ(fs::path(browser()->folder),
            fs::weakly_canonical(fs::path(root) / "content/testmod/songs/spark-step"));
  // The proposed name is the song's own file name.
  EXPECT_EQ(browser()->nameField->text, "spark-step.json");
  press(XK_Return);
  frame();
  EXPECT_EQ(browser(), nullptr);
  EXPECT_NE(editor(), nullptr) << "the editor stays on screen";
  window.shot("chart_editor_saved_window");
  ASSERT_TRUE(fs::exists(fs::path(root) / "content/testmod/songs/spark-step/spark-step.json"));

  Paths::currentModDirectory = "testmod";
  const Dynamic fromTheMod = tempra::data::Song::loadFromJson("spark-step", std::string("spark-step"));
  ASSERT_FALSE(fromTheMod.isNull());
  const Played modded = play(fromTheMod);
  EXPECT_EQ(modded.notes, bundled.notes);
  EXPECT_EQ(modded.events, bundled.events);
}

}  // namespace

#endif  // ZINDLE_HAVE_XTEST
