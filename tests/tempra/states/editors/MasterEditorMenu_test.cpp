/*
 * Drives the editor hub inside a running game and checks its rows, its mod bar and the screens it
 * leads to. Most tests call open(), which starts a fresh game on the hub, then send key codes with
 * tap() and read the hub's own fields through hub() and row(). A change of screen can take many
 * frames, so those tests wait with runUntil() until the current state has another type. The mod
 * folder, the transition flag and the music are static, so they outlive a single game and are set
 * or put back around it.
 */
#include "tempra/states/editors/MasterEditorMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "tempra/Paths.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/states/TitleState.h"
#include "tempra/states/editors/CharacterEditorState.h"
#include "tempra/states/editors/NoteSkinEditor.h"
#include "tempra/states/editors/WeekEditorState.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;
using tempra::Paths;
using tempra::objects::Alphabet;
using tempra::states::editors::MasterEditorMenu;

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kEnter = 13, kBackspace = 8;
// What the bar shows for entry 0 of the hub's directories, the one that holds no folder.
constexpr const char* kNoMod = "< NO MOD DIRECTORY LOADED >";

std::string upper(std::string text) {
  // The cast matters: toupper is undefined for a negative char, which a byte above 127 can be.
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

class MasterEditorMenuTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    // The dialogue editors show the bubble and the default portrait.
    for (const char* path : {"assets/shared/images/alphabet.png", "assets/shared/images/alphabet.xml",
                             "assets/fonts/vcr.ttf", "assets/shared/images/speech_bubble.png",
                             "assets/shared/images/speech_bubble.xml", "assets/shared/images/dialogue/bf.json",
                             "assets/shared/images/dialogue/bf.png", "assets/shared/images/dialogue/bf.xml"})
      copyFromBuild(path);
    // A small flat image is enough here, since the tests read the background's tint and scroll
    // factor and not its pixels.
    writePng("assets/shared/images/menuDesat.png", 64, 36, 0xFFC0C0C0);
    writeOgg("assets/shared/sounds/scrollMenu.ogg");
    // Played by the accept test, so that there is music whose volume can be seen to drop.
    writeOgg("assets/shared/music/tune.ogg");
    writeOgg("assets/shared/music/menuTheme.ogg");
  }
  // The mod folder and the current level are static in Paths; left set, they would steer the asset
  // lookups of the next test.
  void TearDown() override {
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    Paths::currentModDirectory.clear();
    Paths::setCurrentLevel(std::nullopt);
    ScreenGameTest::TearDown();
  }
  void copyFromBuild(const std::string& path) {
    // copy_file makes no folders, so the parents come first.
    fs::create_directories(fs::path(root) / fs::path(path).parent_path());
    fs::copy_file(fs::path(ZINDLE_BUILD_DIR) / path, fs::path(root) / path, fs::copy_options::overwrite_existing);
  }
  // A fresh game with a hub made by its class name as its first screen.
  void open() {
    // A test may call this once per case, so the game of the case before has to go first.
    close();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::fromType(
        runtime::Registry::findClass("tempra.states.editors.MasterEditorMenu")));
    // The hub is on screen only after a frame has run; hub() is read after that.
    frame();
    ASSERT_NE(hub(), nullptr);
  }
  void close() {
    // With no game running there is nothing to take down, which lets open() call this on its first
    // use too.
    if (!game) return;
    // The state is destroyed and detached while the game still exists, and only then is the game
    // let go. Raw pointers to the old screen must not be used after this.
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
    tempra::backend::PlayerSettings::reset();
  }
  // Null as soon as another screen is current; the waiting loops use that to tell that the hub has
  // been left.
  MasterEditorMenu* hub() const { return dynamic_cast<MasterEditorMenu*>(state()); }
  Alphabet* row(size_t i) const { return dynamic_cast<Alphabet*>(hub()->grpTexts->members.at(i).get()); }
  template <class Done>
  void runUntil(Done done, int limit = 400) {
    // The limit keeps a switch that does not happen from hanging the run. Reaching it reports
    // nothing here, so callers check the state afterwards.
    for (int i = 0; i < limit && !done(); ++i) frame();
  }
  int playing(const std::string& sound) const {
    Ref<flixel::sound::SoundAsset> asset = Paths::sound(sound);
    int count = 0;
    for (const auto& member : FlxG::sound->list->members) {
      auto* played = dynamic_cast<flixel::sound::FlxSound*>(member.get());
      // Sounds are matched by the identity of their data, so other sounds and finished plays of
      // this one are not counted. A missing asset gives a count of 0.
      if (played && played->get_playing() && asset && played->data() == asset->data) ++count;
    }
    return count;
  }
};

TEST_F(MasterEditorMenuTest, IsMadeByNameAndShowsTheSevenRowsOverTheDarkenedBackground) {
  open();
  MasterEditorMenu* menu = hub();
  EXPECT_EQ(FlxG::camera->bgColor, 0xFF000000u);
  auto* bg = dynamic_cast<flixel::FlxSprite*>(menu->members.at(0).get());
  ASSERT_NE(bg, nullptr);
  // The mask drops the alpha byte, leaving only the RGB tint to compare.
  EXPECT_EQ(uint32_t(bg->color) & 0xFFFFFF, 0x353535u);
  EXPECT_EQ(bg->scrollFactor->x, 0);
  const std::vector<std::string> rows = {"Week Editor",      "Menu Character Editor", "Dialogue Editor",
                                         "Dialogue Portrait Editor", "Character Editor", "Chart Editor",
                                         "Note Skin Editor"};
  EXPECT_EQ(menu->options, rows);
  // Has to be fatal, because the loop below reads seven members by index.
  ASSERT_EQ(menu->grpTexts->get_length(), 7);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(row(i)->text, rows[i]);
    EXPECT_TRUE(row(i)->isBold);
    EXPECT_TRUE(row(i)->isMenuItem);
    // targetY is the row's distance from the selected one. With row 0 selected it equals the
    // index.
    EXPECT_EQ(row(i)->targetY, double(i));
    EXPECT_DOUBLE_EQ(row(i)->alpha, i == 0 ? 1 : 0.6) << rows[i];
  }
  EXPECT_EQ(playing("scrollMenu"), 2) << "one play for each of the two first changes";
}

TEST_F(MasterEditorMenuTest, RowsAreMadeAtTheirPlacesBeforeTheyMove) {
  // An empty state holds the screen, so the hub built by hand below is not the one that frame()
  // updates.
  start(flixel::FlxGame::InitialState::fromMaker([] { return Ref<flixel::FlxState>(runtime::make<flixel::FlxState>()); }));
  frame();
  // Built but never updated: the rows stand where they were made.
  auto menu = runtime::make<MasterEditorMenu>();
  menu->create();
  for (size_t i = 0; i < 7; ++i) {
    auto* r = dynamic_cast<Alphabet*>(menu->grpTexts->members.at(i).get());
    EXPECT_EQ(r->x, 0) << i;
    // Rows are 70 pixels apart and start at 30, so the last one, i = 6, stands at 450.
    EXPECT_EQ(r->y, 70.0 * double(i) + 30) << i;
  }
  EXPECT_EQ(menu->directoryTxt->y, FlxG::height - 42 + 4);
  EXPECT_EQ(menu->directoryTxt->scrollFactor->x, 0);
  // The game does not own this hub, so the test destroys it itself.
  menu->destroy();
}

TEST_F(MasterEditorMenuTest, SelectionWrapsAtBothEnds) {
  open();
  tap(kUp);
  EXPECT_EQ(hub()->curSelected, 6);
  EXPECT_EQ(row(6)->alpha, 1);
  EXPECT_EQ(row(0)->alpha, 0.6);
  // Distances follow the selection: row 6 is at 6 - 6 = 0 and row 0 at 0 - 6 = -6.
  EXPECT_EQ(row(6)->targetY, 0);
  EXPECT_EQ(row(0)->targetY, -6);
  tap(kDown);
  EXPECT_EQ(hub()->curSelected, 0);
  // A step larger than the list: from row 0 it asks for -15 and must still end on a valid row.
  hub()->changeSelection(-15);
  EXPECT_EQ(hub()->curSelected, 6) << "past the start goes to the last row";
}

TEST_F(MasterEditorMenuTest, TheModBarChoosesTheCurrentModFolder) {
  struct Case {
    const char* name;
    std::vector<std::string> folders;
    std::string current;
    std::vector<int> keys;
    std::string folder;
    int entry;
    std::string bar;
  };
  // The folders in the order the mod root lists them.
  mkdir("content/a");
  mkdir("content/b");
  // The order is asked of Paths and not assumed to be alphabetical; first and last then give the
  // expected entries 1 and 2.
  const std::vector<std::string> listed = Paths::getModDirectories();
  ASSERT_EQ(listed.size(), 2u);
  const std::string first = listed[0], last = listed[1];
  auto loaded = [](const std::string& folder) {
    return "< LOADED MOD DIRECTORY: " + upper(folder) + " >";
  };
  // Entry 0 means no mod, so two folders make a ring of three. Three presses of right go 1, 2, 0
  // and end without a mod, while left from 0 goes straight to 2. A current folder that is not
  // listed falls back to entry 0 and is cleared.
  const Case cases[] = {
      {"none on entry", {"a", "b"}, "", {}, "", 0, kNoMod},
      {"right", {"a", "b"}, "", {kRight}, first, 1, loaded(first)},
      {"left wraps", {"a", "b"}, "", {kLeft}, last, 2, loaded(last)},
      {"right past the end", {"a", "b"}, "", {kRight, kRight, kRight}, "", 0, kNoMod},
      {"b current on entry", {"a", "b"}, "b", {}, "b", last == "b" ? 2 : 1, loaded("b")},
      {"a removed folder", {"a", "b"}, "gone", {}, "", 0, kNoMod},
      {"no mod root", {}, "", {}, "", 0, kNoMod},
      {"no mod root, left", {}, "", {kLeft}, "", 0, kNoMod},
      {"no mod root, right", {}, "", {kRight}, "", 0, kNoMod},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Folders and current mod must be in place before open(), since the cases without keys expect
    // the entry to be right as soon as the hub is up.
    fs::remove_all(fs::path(root) / "content");
    for (const std::string& folder : c.folders) mkdir("content/" + folder);
    Paths::currentModDirectory = c.current;
    open();
    for (int key : c.keys) tap(key);
    EXPECT_EQ(Paths::currentModDirectory, c.folder);
    EXPECT_EQ(hub()->curDirectory, c.entry);
    EXPECT_EQ(hub()->directoryTxt->text, c.bar);
    // One more than the folders, for the empty entry at index 0.
    EXPECT_EQ(hub()->directories.size(), c.folders.size() + 1);
    EXPECT_FALSE(hub()->directories[0].has_value());
  }
}

TEST_F(MasterEditorMenuTest, AcceptOpensEachEditorAndSilencesTheMusic) {
  struct Case {
    int row;
    const char* screen;
    bool prepared;
  };
  const Case cases[] = {
      {0, "tempra.states.editors.WeekEditorState", false},
      {1, "tempra.states.editors.MenuCharacterEditorState", false},
      {2, "tempra.states.editors.DialogueEditorState", true},
      {3, "tempra.states.editors.DialogueCharacterEditorState", true},
      {4, "tempra.states.editors.CharacterEditorState", true},
      {5, "tempra.states.editors.ChartingState", true},
      {6, "tempra.states.editors.NoteSkinEditor", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    open();
    // Started after open() and at 0.8, so a volume of 0 below can only come from what follows.
    FlxG::sound->playMusic(Dynamic(Paths::music("tune")), 0.8);
    // Counts on a new hub starting at row 0: row 4 takes four presses.
    for (int i = 0; i < c.row; ++i) tap(kDown);
    // Cleared just before Enter, so the message counted below comes from the accept itself. Rows 0
    // and 1 must not write it, the other five exactly once.
    traces.clear();
    tap(kEnter);
    EXPECT_EQ(FlxG::sound->music->get_volume(), 0);
    const bool traced = std::count(traces.begin(), traces.end(), "Setting asset folder to shared") == 1;
    EXPECT_EQ(traced, c.prepared);
    runUntil([&] { return !hub(); });
    ASSERT_NE(state(), nullptr);
    EXPECT_EQ(state()->getClass()->name(), c.screen);
  }
}

TEST_F(MasterEditorMenuTest, EditorsAreBuiltWithTheHubsArguments) {
  using namespace tempra::states::editors;
  // Returns a raw pointer to the new screen. The next call closes that game, so a result must be
  // checked before pick is called again.
  auto pick = [&](int rowIndex) {
    open();
    for (int i = 0; i < rowIndex; ++i) tap(kDown);
    tap(kEnter);
    runUntil([&] { return !hub(); });
    return state();
  };
  // A different name beforehand shows that "week1" is set on the way into the editor and was not
  // there already.
  WeekEditorState::weekFileName = "other";
  auto* week = dynamic_cast<WeekEditorState*>(pick(0));
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(WeekEditorState::weekFileName, "week1");
  EXPECT_FALSE(week->weekFile.isNull());
  auto* character = dynamic_cast<CharacterEditorState*>(pick(4));
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->daAnim, "bf");
  EXPECT_FALSE(character->goToPlayState);
  auto* skins = dynamic_cast<NoteSkinEditor*>(pick(6));
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(NoteSkinEditor::name, std::optional<std::string>("default"));
  ASSERT_NE(skins->handler, nullptr);
  EXPECT_EQ(skins->keys, 4);
}

TEST_F(MasterEditorMenuTest, BackGoesToTheTitle) {
  open();
  tap(kBackspace);
  runUntil([&] { return dynamic_cast<tempra::states::TitleState*>(state()) != nullptr; });
  EXPECT_NE(dynamic_cast<tempra::states::TitleState*>(state()), nullptr);
}

// The least editors all leave the same way: a new hub, the menu music.
TEST_F(MasterEditorMenuTest, EditorsLeaveForANewHubWithTheMenuMusicOnEscape) {
  for (const char* screen : {"tempra.states.editors.WeekEditorState", "tempra.states.editors.DialogueEditorState",
                             "tempra.states.editors.DialogueCharacterEditorState"}) {
    SCOPED_TRACE(screen);
    close();
    // The round before leaves the menu music running; stopping it makes the check below depend on
    // this editor starting it.
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::fromType(runtime::Registry::findClass(screen)));
    frame();
    ASSERT_EQ(state()->getClass()->name(), screen);
    // 27 is the key code of Escape.
    tap(27);
    runUntil([&] { return hub() != nullptr; });
    ASSERT_NE(hub(), nullptr);
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    // Compares the data pointer, so it has to be this very asset and not merely some music.
    EXPECT_EQ(FlxG::sound->music->data(), Paths::music("menuTheme")->data);
    EXPECT_TRUE(FlxG::sound->music->looped);
  }
}

}  // namespace
