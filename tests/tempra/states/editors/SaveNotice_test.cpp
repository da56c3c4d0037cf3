// The notice an editor's save puts on screen, through each editor's own
// save operation and the file dialog as the user answers it: the file's
// name and the folder it went to, why a failed save did not happen, the
// notice drawn over the editor and gone a few seconds later. The note-skin
// editor's list of skins shows a skin saved into its folder at once.
#include "tempra/states/editors/SaveNotice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/text/FlxText.h"
#include "platform/files/FileReference.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "support/LinkTree.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/states/editors/NoteSkinEditorContent.h"
#include "tempra/states/editors/WeekEditorState.h"

namespace {

namespace fs = std::filesystem;
using runtime::Dynamic;
using tempra::states::editors::ChartingState;
using tempra::states::editors::SaveNotice;

class SaveNoticeTest : public game_test::NoteSkinEditorContent {
 protected:
  void SetUp() override {
    NoteSkinEditorContent::SetUp();
    const fs::path built = fs::path(ZINDLE_BUILD_DIR) / "assets/shared";
    // The note-skin fixture is extended with these built folders because the tests here also open
    // the chart, character, week and dialogue editors.
    for (const char* folder : {"characters", "sounds", "stages", "weeks"})
      testsupport::linkTree(built / folder, root + "/assets/shared/" + folder);
    mkdir("content/saved");
  }
  void TearDown() override {
    NoteSkinEditorContent::TearDown();
    // What the chart editor keeps class-wide.
    ChartingState::_song = Dynamic();
    ChartingState::vocals = nullptr;
    ChartingState::textBox = nullptr;
    ChartingState::clickForInfo = nullptr;
    ChartingState::curSec = 0;
    ChartingState::lastSong.clear();
    // PlayState keeps its song and skin class-wide too, so without this they would carry over into
    // the next test.
    tempra::states::PlayState::SONG = Dynamic();
    tempra::states::PlayState::noteSkin = nullptr;
  }
  // The editor of that class, opened as the hub opens it.
  flixel::FlxState* openEditor(const char* className) {
    // The flag covers one transition only, so it is set again before every start.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::fromType(runtime::Registry::findClass(className)));
    frames(3);
    return state();
  }
  // Calling by name through reflection lets one helper serve every editor without its C++ type.
  static void call(flixel::FlxState* editor, const char* method) {
    runtime::Reflect::call(Dynamic(runtime::Ref<runtime::Object>(editor)), runtime::Symbol(method), {});
  }

  struct EditorKind {
    const char* className;
    std::function<void(flixel::FlxState*)> save;
  };
  static std::vector<EditorKind> editors() {
    // The returned lambda keeps only the pointer to the name. That holds because the names passed
    // in are string literals, which live as long as the program.
    auto by = [](const char* method) { return [method](flixel::FlxState* e) { call(e, method); }; };
    return {
        {"tempra.states.editors.ChartingState", by("saveLevel")},
        {"tempra.states.editors.ChartingState", by("saveEvents")},
        {"tempra.states.editors.CharacterEditorState", by("saveCharacter")},
        {"tempra.states.editors.NoteSkinEditor", by("saveSkin")},
        {"tempra.states.editors.WeekEditorState",
         [](flixel::FlxState* e) {
           // saveWeek is called on the class and takes the week's data as its argument, so the
           // data is first read from the open editor by reflection. The freeplay editor below
           // saves through the same function.
           tempra::states::editors::WeekEditorState::saveWeek(
               runtime::Reflect::field(Dynamic(runtime::Ref<runtime::Object>(e)), runtime::Symbol("weekFile")));
         }},
        {"tempra.states.editors.WeekEditorFreeplayState",
         [](flixel::FlxState* e) {
           tempra::states::editors::WeekEditorState::saveWeek(
               runtime::Reflect::field(Dynamic(runtime::Ref<runtime::Object>(e)), runtime::Symbol("weekFile")));
         }},
        {"tempra.states.editors.DialogueEditorState", by("saveDialogue")},
        {"tempra.states.editors.DialogueCharacterEditorState", by("saveCharacter")},
        {"tempra.states.editors.MenuCharacterEditorState", by("saveCharacter")},
    };
  }
};

TEST_F(SaveNoticeTest, EveryEditorsSaveSaysWhatWasSavedAndWhere) {
  for (const EditorKind& kind : editors()) {
    SCOPED_TRACE(kind.className);
    flixel::FlxState* editor = openEditor(kind.className);
    ASSERT_NE(editor, nullptr) << shownReport();
    // A notice left from the editor before would satisfy the check after the save, so there must
    // be none yet.
    ASSERT_EQ(SaveNotice::showing(), nullptr);
    kind.save(editor);
    ASSERT_FALSE(dialogs->requests.empty());
    // Answering with the name the editor itself proposed keeps the table free of a file name for
    // each entry.
    const std::string name = dialogs->requests.back().defaultName;
    dialogs->choose(root + "/content/saved", name);
    frame();
    ASSERT_TRUE(fs::exists(root + "/content/saved/" + name)) << name;
    SaveNotice* notice = SaveNotice::showing();
    ASSERT_NE(notice, nullptr) << "no notice after saving " << name;
    // The folder is shown relative to the test's root: a file saved to root + "/content/saved" is
    // reported as "content/saved".
    EXPECT_EQ(notice->words(), "Saved " + name + " in content/saved");
    EXPECT_FALSE(notice->failed);
    EXPECT_EQ(state()->members.back().get(), notice) << "drawn over the editor";
    // Emptied so that the next editor has to raise a request of its own; otherwise back() could
    // return this one.
    dialogs->requests.clear();
  }
}

TEST_F(SaveNoticeTest, AFailedSaveSaysWhyAndTheNoticeFadesAway) {
  struct Case {
    const char* name;
    std::function<void()> answer;
    // Null where the exact reason is not fixed by the test; then only the opening words and the
    // presence of some reason are checked.
    const char* words;
  };
  const Case cases[] = {
      {"the dialog failed", [this] { dialogs->fail("the disk is full"); }, "Not saved: the disk is full"},
      // A folder stands where the file would go.
      {"the file cannot be written",
       [this] {
         // A directory of the same name makes the write fail without touching any permissions.
         mkdir("content/saved/taken.json");
         dialogs->choose(root + "/content/saved", "taken.json");
       },
       nullptr},
  };
  flixel::FlxState* editor = openEditor("tempra.states.editors.DialogueEditorState");
  ASSERT_NE(editor, nullptr) << shownReport();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    call(editor, "saveDialogue");
    c.answer();
    frame();
    SaveNotice* notice = SaveNotice::showing();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->failed);
    if (c.words) {
      EXPECT_EQ(notice->words(), c.words);
    } else {
      EXPECT_EQ(notice->words().rfind("Not saved: ", 0), 0u) << notice->words();
      EXPECT_GT(notice->words().size(), std::string("Not saved: ").size()) << "it says why";
    }
  }
  // Seen for its seconds, then faded out and gone.
  frames(int(SaveNotice::SHOWN * 50) - 5);
  EXPECT_NE(SaveNotice::showing(), nullptr);
  frames(int(SaveNotice::FADE * 50) + 10);
  EXPECT_EQ(SaveNotice::showing(), nullptr);
  // With no dialog to show at all the save says so too.
  platform::files::FileReference::presenter = nullptr;
  call(editor, "saveDialogue");
  frame();
  ASSERT_NE(SaveNotice::showing(), nullptr);
  EXPECT_EQ(SaveNotice::showing()->words(), "Not saved: No file dialog is available.");
  platform::files::FileReference::presenter = dialogs.presenter;
}

TEST_F(SaveNoticeTest, ASkinSavedIntoTheSkinsFolderIsListedAtOnce) {
  Editor* e = open();
  ASSERT_NE(e, nullptr) << shownReport();
  auto listed = [e](const std::string& skin) {
    return std::find(e->skinList.begin(), e->skinList.end(), skin) != e->skinList.end();
  };
  // The name must be absent at first, or finding it after the save would prove nothing.
  ASSERT_FALSE(listed("fresh"));
  mkdir("content/noteskins");
  e->saveSkin();
  // The answer uses a name other than the open skin's, so the list must take it from the saved
  // file.
  dialogs->choose(root + "/content/noteskins", "fresh.json");
  frame();
  EXPECT_TRUE(listed("fresh"));
  bool inDropDown = false;
  // The drop-down holds its own rows apart from skinList, so an updated list alone would not show
  // that the user can pick the skin.
  for (const auto& row : e->skinDropDown->list) inDropDown = inDropDown || row->get_text() == std::string("fresh");
  EXPECT_TRUE(inDropDown) << "the drop-down shows it";
  ASSERT_NE(SaveNotice::showing(), nullptr);
  EXPECT_EQ(SaveNotice::showing()->words(), "Saved fresh.json in content/noteskins");
}

}  // namespace
