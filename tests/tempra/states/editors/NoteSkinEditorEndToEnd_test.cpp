// The note-skin editor used as a player would, in a real window on the X
// display with the real pointer and keyboard: key 9 in the demo song opens
// it on the song's skin; a receptor clicked and nudged with Shift+Right, Tab
// to the splashes, Ctrl+S through the in-game browser into a mod's skin
// folder, Escape to the title. The saved skin then plays in the song with
// the nudge, and the song ends in freeplay, not in the chart editor. Each
// mode is kept as a screenshot with two lane groups, and the strum view
// with one, two and three, the third group picked by the pointer. Needs an
// X display (xvfb-run -s "-screen 0 1920x1080x24"); skipped without one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/ui/FileBrowser.h"
#include "flixel/addons/ui/FileBrowserPresenter.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "platform/files/FileReference.h"
#include "runtime/Anon.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/Song.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/TitleState.h"
#include "tempra/states/editors/NoteSkinEditor.h"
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
using runtime::Ref;
using tempra::states::PlayState;
using tempra::states::editors::MODE;
using tempra::states::editors::NoteSkinEditor;

using editors_test::EditorWindow;

class NoteSkinEditorEndToEnd : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    // These copies come before the base and window setup, either of which may fail or skip.
    // GoogleTest still calls TearDown then, and it needs real values to put back.
    savedPresenter = FileReference::presenter;
    savedFolder = FileReference::lastFolder;
    saved_ = {PlayState::isStoryMode, PlayState::chartingMode, PlayState::SONG, PlayState::noteSkin,
              NoteSkinEditor::name};
    fixedTimestep_ = FlxG::fixedTimestep;
    ScreenGameTest::SetUp();
    window.SetUp();
    // A skip or fatal assertion inside window.SetUp() returns from that function alone, so the
    // outcome has to be checked here before more is built.
    if (IsSkipped() || HasFatalFailure()) return;
    // The callback holds this fixture, so TearDown clears it before the window is taken down.
    window.step = [this] { frame(); };
    const fs::path built = ZINDLE_BUILD_DIR;
    for (const char* dir : {"assets/shared", "assets/fonts", "assets/songs/spark-step", "content"}) {
      // Just the parent is made beforehand: for assets/songs/spark-step that is assets/songs, and
      // the recursive copy creates the last folder itself.
      fs::create_directories((fs::path(root) / dir).parent_path());
      fs::copy(built / dir, fs::path(root) / dir, fs::copy_options::recursive);
    }
    mkdir("content/testmod/noteskins");
    FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
    FileReference::lastFolder = root;
    PlayState::isStoryMode = false;
    PlayState::chartingMode = false;
  }
  void TearDown() override {
    // The browser is a substate of the running state, so it is cancelled while the game exists and
    // given a frame to close.
    if (FileBrowser* b = browser()) b->cancel();
    if (game) frame();
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    // The game is let go before the song, skin and presenter statics change, so no frame runs on
    // the restored values.
    game = nullptr;
    PlayState::instance = nullptr;
    PlayState::isStoryMode = saved_.story;
    PlayState::chartingMode = saved_.charting;
    PlayState::SONG = saved_.song;
    PlayState::noteSkin = saved_.skin;
    NoteSkinEditor::name = saved_.name;
    FlxG::fixedTimestep = fixedTimestep_;
    FileReference::presenter = savedPresenter;
    FileReference::lastFolder = savedFolder;
    tempra::Paths::currentModDirectory.clear();
    ScreenGameTest::TearDown();
    window.step = nullptr;
    window.TearDown();
  }

  PlayState* play(const std::string& skin = {}) {
    // The maker passes nothing to PlayState, so the song goes into the static before start(). A
    // given skin name overrides the song's arrowSkin field; an empty one leaves the record as
    // loaded.
    PlayState::SONG = tempra::data::Song::loadFromJson("spark-step", "spark-step");
    if (!skin.empty())
      runtime::Reflect::setField(PlayState::SONG, runtime::Symbol("arrowSkin"), Dynamic(skin));
    start(flixel::FlxGame::InitialState::fromMaker(
        [] { return Ref<flixel::FlxState>(runtime::make<PlayState>()); }));
    // Flixel pauses a game whose window loses focus; with this off, a focus change on the display
    // cannot stall the frames.
    FlxG::autoPause = false;
    frames(3);
    return dynamic_cast<PlayState*>(state());
  }
  NoteSkinEditor* editor() const { return dynamic_cast<NoteSkinEditor*>(state()); }
  FileBrowser* browser() const {
    return state() ? dynamic_cast<FileBrowser*>(state()->subState.get()) : nullptr;
  }
  void press(KeySym sym) {
    ASSERT_TRUE(window.key(sym, true));
    ASSERT_TRUE(window.key(sym, false));
  }
  void chord(KeySym held, KeySym sym) {
    // The held key goes down first and up last, so `sym` arrives as part of the chord. A failed
    // assertion in press() returns from press() alone, so the held key is still released.
    ASSERT_TRUE(window.key(held, true));
    press(sym);
    ASSERT_TRUE(window.key(held, false));
  }

  EditorWindow window{"note-skin editor end-to-end"};
  std::shared_ptr<platform::files::FilePresenter> savedPresenter;
  std::string savedFolder;
  // SetUp fills this by position, so the member order must match the list there.
  struct Saved {
    bool story = false, charting = false;
    Dynamic song;
    Ref<tempra::data::NoteSkinHelper> skin;
    std::optional<std::string> name;
  } saved_;
  bool fixedTimestep_ = true;
};

TEST_F(NoteSkinEditorEndToEnd, ASkinNudgedAndSavedFromTheSongPlaysInTheSongAndTheSongEndsInFreeplay) {
  ASSERT_NE(play(), nullptr) << shownReport();
  press(XK_9);
  // The switch of state takes a varying number of frames, so the loop stops as soon as the editor
  // appears; the assertion below reports the case where 100 were not enough.
  for (int i = 0; i < 100 && !editor(); ++i) frame();
  NoteSkinEditor* e = editor();
  ASSERT_NE(e, nullptr) << shownReport();
  EXPECT_EQ(e->handler, PlayState::noteSkin);
  EXPECT_EQ(e->nameInput->text, "default");
  // The way in plays its transition; the editor takes input after it.
  for (int i = 0; i < 200 && e->subState; ++i) frame();

  tempra::objects::StrumNote* r =
      dynamic_cast<tempra::objects::PlayField*>(e->playFields->members[0].get())->receptor(1);
  window.clickMiddle(*r);
  ASSERT_EQ(e->curSelectedNote.get(), r);
  chord(XK_Shift_L, XK_Right);
  // The path is the receptor table, then lane 1, the lane just clicked, then its first animation,
  // which the info text below names "static".
  Dynamic offsets = runtime::Reflect::field(e->handler->data.asAnon()
                                                ->get(runtime::Symbol("receptorAnimations"))
                                                .asArray()
                                                ->get(1)
                                                .asArray()
                                                ->get(0),
                                            runtime::Symbol("offsets"));
  // Flixel subtracts a sprite's offset from its drawn position, so a nudge to the right by 10
  // shows as a negative x.
  EXPECT_EQ(offsets.toString(), "[-10,0]");
  EXPECT_NE(e->infoText->text.find("static: [-10, 0]"), std::string::npos) << e->infoText->text;
  press(XK_Tab);
  EXPECT_EQ(NoteSkinEditor::currentMode, MODE::SPLASHES);

  // The three modes with two lane groups, kept as pictures.
  e->lanes = 2;
  // The groups are rebuilt for the new lane count, so the receptor pointer taken earlier is not
  // used from here on.
  e->regenPlayfields();
  for (MODE m : {MODE::STRUMS, MODE::NOTES, MODE::SPLASHES}) {
    e->setMode(m);
    if (m == MODE::SPLASHES) e->regenSplashes();
    frames(2);
    window.shot("note_skin_editor_" + tempra::states::editors::modeToString(m));
  }
  for (const char* tab : {"Textures & Settings", "Animations"}) {
    e->UI_box->set_selected_tab_id(tab);
    frames(2);
    // The first letter of the title picks the file name, as the title itself has spaces and an
    // ampersand: "Textures & Settings" ends in "textures".
    window.shot(std::string("note_skin_editor_tab_") + (tab[0] == 'T' ? "textures" : "animations"));
  }

  // One, two and three groups, each view kept as a picture; the pointer
  // picks the third group's last receptor where the camera shows it.
  for (int groups : {1, 2, 3}) {
    // The last turn leaves three groups, which the lookup of members[2] below depends on.
    e->lanes = groups;
    e->regenPlayfields();
    e->setMode(MODE::STRUMS);
    frames(2);
    window.shot("note_skin_editor_groups_" + std::to_string(groups));
  }
  tempra::objects::StrumNote* last =
      dynamic_cast<tempra::objects::PlayField*>(e->playFields->members[2].get())->receptor(3);
  const flixel::FlxCamera& cam = *e->camEditor;
  // Turns a world point into a window point: scroll, truncated to whole pixels, and the view
  // margin come off, then zoom scales the rest. A middle at 500 with scroll 100.6, margin 50 and
  // zoom 0.5 is clicked at (500 - 100 - 50) * 0.5 = 175.
  window.click(int((last->x + last->width / 2 - std::trunc(cam.scroll->x) - cam.viewMarginX) * cam.zoom),
               int((last->y + last->height / 2 - std::trunc(cam.scroll->y) - cam.viewMarginY) * cam.zoom));
  EXPECT_EQ(e->curSelectedNote.get(), last);
  for (MODE m : {MODE::NOTES, MODE::SPLASHES}) {
    e->setMode(m);
    frames(2);
    window.shot("note_skin_editor_groups_3_" + tempra::states::editors::modeToString(m));
  }

  // Set before the save is asked for, because the folder the browser starts in is expected to
  // follow the current mod.
  tempra::Paths::currentModDirectory = "testmod";
  chord(XK_Control_L, XK_s);
  for (int i = 0; i < 10 && !browser(); ++i) frame();
  ASSERT_NE(browser(), nullptr) << "Ctrl+S opened no browser";
  EXPECT_EQ(browser()->nameField->text, "default.json");
  // The expected path has its symbolic links resolved, so a temporary root reached through a link
  // still compares equal to the browser's folder.
  EXPECT_EQ(fs::path(browser()->folder), fs::weakly_canonical(fs::path(root) / "content/testmod/noteskins"));
  flixel::addons::ui::FlxUIInputText& name = *browser()->nameField;
  // The click lands 8 pixels inside the right edge, beyond a short name, so the caret goes to the
  // end of the text and backspace can erase all of it.
  window.click(int(name.x + name.width - 8), int(name.y + name.height / 2));
  ASSERT_TRUE(name.get_hasFocus());
  // "default.json" has 12 characters, one backspace for each.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(window.tap(XK_BackSpace));
  window.typeText("mine.json");
  frame();
  window.shot("note_skin_editor_browser");
  press(XK_Return);
  frame();
  EXPECT_EQ(browser(), nullptr);
  const fs::path written = fs::path(root) / "content/testmod/noteskins/mine.json";
  ASSERT_TRUE(fs::exists(written));

  press(XK_Escape);
  for (int i = 0; i < 200 && editor(); ++i) frame();
  EXPECT_NE(dynamic_cast<tempra::states::TitleState*>(state()), nullptr) << shownReport();
  EXPECT_FALSE(PlayState::chartingMode);
  // The editor's game is dropped here, so the song below starts in a new one and has to get the
  // skin from the saved file.
  game = nullptr;

  tempra::Paths::currentModDirectory = "testmod";
  PlayState* song = play("mine");
  ASSERT_NE(song, nullptr) << shownReport();
  ASSERT_TRUE(PlayState::noteSkin);
  // The bare name "mine" must have been resolved to the mod's file; a fallback to another skin
  // would show here.
  EXPECT_EQ(PlayState::noteSkin->name, "content/testmod/noteskins/mine.json");
  tempra::objects::StrumNote* played = song->playerStrums ? song->playerStrums->receptor(1) : nullptr;
  ASSERT_NE(played, nullptr);
  // This reads the offsets the receptor uses in play, keyed by animation name, not the file's
  // record. Lane 1 is the lane nudged in the editor.
  EXPECT_EQ(played->animOffsets->get(Dynamic("static")).toString(), "[-10,0]");
  // The song is ended directly instead of being played through, and the frames after it leave time
  // for the change of state.
  song->endSong();
  frames(100);
  // Checked first because the failure message below calls through state().
  ASSERT_NE(state(), nullptr);
  EXPECT_NE(dynamic_cast<tempra::states::FreeplayState*>(state()), nullptr) << state()->getClass()->name();
}

}  // namespace

#endif  // ZINDLE_HAVE_XTEST
