/*
 * Runs the shared save and open steps of EditorFiles inside a live game, with a scripted dialog in
 * place of a real one. A test calls saveThing or loadThing on a small editor, which leaves a
 * pending dialog in _file; the scripted answer then reaches one of the editor's six handlers,
 * which hands it back to EditorFiles to report the outcome, clear _file and drop the listeners.
 * Tests run a frame after an answer before they read the results from data, _file and the
 * collected notices, errors and traces. The fixture creates the editor by its registered name, so
 * it depends on the registration that closes the file.
 */
#include "tempra/states/editors/EditorFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/files/ScriptedPresenter.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/ScriptBudget.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/support/ScreenGame.h"

namespace probe_editor {

using runtime::Dynamic;
using tempra::states::editors::EditorFiles;

// The least editor on the shared file steps: its data is one object, a
// loaded object passes with a member "probe", and it can be made to throw
// from its handlers.
class ProbeEditor : public tempra::backend::MusicBeatState {
  RUNTIME_OBJECT(ProbeEditor)
 public:
  void construct() { MusicBeatState::construct(); }

  // The text is the printed data unless a test sets printed. An empty string counts as set, which
  // is how a test gets an empty text to this call.
  void saveThing() {
    EditorFiles::save(_file, printed.value_or(EditorFiles::print(data)), "probe.json",
                      EditorFiles::saveHandlers(this), "probes");
  }
  // Saving and opening share _file, so a pending dialog of one kind also holds back the other.
  void loadThing() { EditorFiles::open(_file, EditorFiles::loadHandlers(this), "probes"); }

  void onSaveComplete(Dynamic event) {
    // Thrown before the shared step is reached, so nothing that saveComplete does has happened
    // when the error leaves the handler.
    if (throwing) throw runtime::Error("the probe's handler failed");
    EditorFiles::saveComplete(_file, EditorFiles::saveHandlers(this), event);
  }
  // The handler set is built anew from the editor in each handler, yet the listeners added with an
  // earlier set must still come off; the tests check this on the dialog after each outcome.
  void onSaveCancel(Dynamic) { EditorFiles::saveCancel(_file, EditorFiles::saveHandlers(this)); }
  void onSaveError(Dynamic event) { EditorFiles::saveError(_file, EditorFiles::saveHandlers(this), event); }
  void onLoadComplete(Dynamic) {
    // The acceptance test asks for a member "probe" that is not null. A null result covers every
    // way a load can come to nothing, and the data held before then stays in place.
    Dynamic loaded = EditorFiles::loadComplete(_file, EditorFiles::loadHandlers(this),
                                               [](const Dynamic& object) { return EditorFiles::has(object, "probe"); });
    if (!loaded.isNull()) data = loaded;
  }
  void onLoadCancel(Dynamic) { EditorFiles::loadCancel(_file, EditorFiles::loadHandlers(this)); }
  void onLoadError(Dynamic) { EditorFiles::loadError(_file, EditorFiles::loadHandlers(this)); }

  // The order of the members matters: tests compare the saved text and the printed data character
  // by character.
  Dynamic data = Dynamic(runtime::makeAnon({{"probe", Dynamic(1)}, {"name", Dynamic("first")}}));
  std::optional<std::string> printed;
  // Read by onSaveComplete alone; the other handlers run as usual when it is set.
  bool throwing = false;
  // Null while no dialog is pending. Tests take their own reference before the answer, to look at
  // the dialog once this one is cleared.
  EditorFiles::File _file;
};

}  // namespace probe_editor

namespace {

namespace fs = std::filesystem;
using flixel::system::debug::log::LogStyle;
using platform::files::FileReference;
using probe_editor::ProbeEditor;
using runtime::Dynamic;
using runtime::Ref;
using tempra::states::editors::EditorFiles;

// Binary mode keeps the bytes as written. A file that cannot be opened reads as empty, so
// comparing with a text that is not empty also proves that the file exists.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the game on the probe editor and gathers the notices logged, next to the errors and
// traces that tests read from the base fixture.
class EditorFilesTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    // The listener writes into this fixture and hangs on a log style that outlives it, so the
    // returned handle is kept for TearDown to remove it.
    notices_ = LogStyle::NOTICE()->onLog.add([this](Dynamic data, Dynamic) { notices.push_back(data.toString()); });
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::fromType(runtime::Registry::findClass("test.editors.ProbeEditor")));
    frame();
    ASSERT_NE(probe(), nullptr);
    mkdir("picked");
  }
  void TearDown() override {
    // Dialogs still open end now, while the editor lives.
    dialogs->cancelAll();
    frame();
    LogStyle::NOTICE()->onLog.remove(notices_);
    ScreenGameTest::TearDown();
  }
  // Null once another screen is current, which is also how a test sees that the editor was left.
  ProbeEditor* probe() const { return dynamic_cast<ProbeEditor*>(state()); }
  std::string picked() const { return root + "/picked"; }
  // The listeners a pending dialog holds, by type.
  static std::vector<bool> listening(const FileReference& file, bool saving) {
    // The order is success, cancel, error. Success is COMPLETE for a save but SELECT for an open,
    // so the flag has to match the kind of dialog or the first entry tells nothing.
    std::vector<bool> out;
    for (const char* type : {saving ? FileReference::COMPLETE : FileReference::SELECT, FileReference::CANCEL,
                             FileReference::IO_ERROR})
      out.push_back(file.hasEventListener(type));
    return out;
  }
  // A file chosen in the open dialog, with `text` in it.
  void openWith(const std::string& name, const std::string& text) {
    // The file must exist before the answer is given, because the load reads it from disk once it
    // is chosen.
    write("picked/" + name, text);
    probe()->loadThing();
    dialogs->choose(picked(), name);
    frame();
  }

  testsupport::ScriptedDialogs dialogs;
  std::vector<std::string> notices;

 private:
  Ref<runtime::Function> notices_;
};

TEST_F(EditorFilesTest, TheSixHandlersAndBothOperationsAreReachableByName) {
  // Members are read through the live object rather than the class, so each name has to give a
  // function that can be called on this editor.
  const runtime::ClassInfo* cls = runtime::Registry::findClass("test.editors.ProbeEditor");
  ASSERT_NE(cls, nullptr);
  for (const char* name : {"saveThing", "loadThing", "onSaveComplete", "onSaveCancel", "onSaveError", "onLoadComplete",
                           "onLoadCancel", "onLoadError"})
    EXPECT_TRUE(runtime::Reflect::field(Dynamic(Ref<ProbeEditor>(probe())), runtime::Symbol(name)).asFunction())
        << name;
}

TEST_F(EditorFilesTest, ASaveOpensOneDialogWithTheTabIndentedTextAndHearsItsThreeOutcomes) {
  ProbeEditor* editor = probe();
  editor->saveThing();
  ASSERT_TRUE(editor->_file);
  EXPECT_EQ(listening(*editor->_file, true), (std::vector<bool>{true, true, true}));
  ASSERT_EQ(dialogs->requests.size(), 1u);
  EXPECT_TRUE(dialogs->requests[0].saving);
  EXPECT_EQ(dialogs->requests[0].defaultName, "probe.json");
  // Keeps the dialog alive after the editor lets go of it, so its listeners can still be counted
  // at the end.
  Ref<FileReference> first = editor->_file;
  dialogs->choose(picked(), "out.json");
  frame();
  // One tab per level, a space after each colon and no line break at the end: the exact bytes of
  // the file.
  EXPECT_EQ(readAll(picked() + "/out.json"), "{\n\t\"probe\": 1,\n\t\"name\": \"first\"\n}");
  EXPECT_EQ(notices, (std::vector<std::string>{"Successfully saved file."}));
  EXPECT_EQ(editor->_file, nullptr);
  EXPECT_EQ(listening(*first, true), (std::vector<bool>{false, false, false}));
}

TEST_F(EditorFilesTest, EverySaveOutcomeEndsTheDialogWithItsReport) {
  struct Case {
    const char* name;
    // Plays the user's part for one case. The folder is passed in because the picked folder is
    // known only while the test runs.
    std::function<void(testsupport::ScriptedPresenter&, const std::string& folder)> answer;
    std::vector<std::string> notices, errors;
  };
  const Case cases[] = {
      {"complete", [](auto& p, const std::string& f) { p.choose(f, "a.json"); }, {"Successfully saved file."}, {}},
      {"cancel", [](auto& p, const std::string&) { p.cancel(); }, {}, {}},
      {"the dialog fails", [](auto& p, const std::string&) { p.fail("no disk"); }, {}, {"Problem saving file"}},
      // A file where the folder should be: the write itself fails.
      {"the write fails", [](auto& p, const std::string& f) { p.choose(f + "/plain", "a.json"); }, {},
       {"Problem saving file"}},
  };
  // An ordinary file named "plain" makes "picked/plain/a.json" a path that cannot be written. Its
  // content is compared after each case to show that the failed save left it alone.
  write("picked/plain", "not a folder");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists belong to the fixture and go on growing, so each case starts them empty.
    notices.clear();
    errors.clear();
    ProbeEditor* editor = probe();
    editor->saveThing();
    Ref<FileReference> pending = editor->_file;
    ASSERT_TRUE(pending);
    c.answer(*dialogs, picked());
    frame();
    EXPECT_EQ(notices, c.notices);
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(editor->_file, nullptr);
    EXPECT_EQ(listening(*pending, true), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(runtime::json::stringify(editor->data), R"({"probe":1,"name":"first"})") << "data kept";
    EXPECT_EQ(readAll(picked() + "/plain"), "not a folder");
    // The next save is a fresh dialog.
    editor->saveThing();
    EXPECT_TRUE(editor->_file);
    // The old dialog is still held by pending, so its address cannot be used again and a different
    // pointer really means a new dialog.
    EXPECT_NE(editor->_file, pending);
    dialogs->cancel();
    frame();
  }
}

// First checks the folder worked out for each pair of mod and kind, then that both dialogs are
// given that folder, and last that the confirming keys depend on who asked.
TEST_F(EditorFilesTest, BothDialogsOpenWhereTheGameReadsTheKindOfFileAndEnterMayConfirmThem) {
  struct Case {
    const char* mod;
    const char* kind;
    std::string folder;
  };
  // Put in normal form because the folders are compared as text.
  const std::string content = (fs::path(root) / "content").lexically_normal().string();
  // Folders that a script names as the mod, or a mod ships, leading out
  // through a link.
  const fs::path outside = fs::path(root).parent_path() / (fs::path(root).filename().string() + "-outside");
  // The folder "probes" exists behind the link, so content/linked/probes would resolve. The case
  // is turned down because it leads outside the content root, not because the folder is missing.
  fs::create_directories(outside / "probes");
  mkdir("content/mymod/songs");
  fs::create_directory_symlink(outside, fs::path(root) / "content" / "linked");
  fs::create_directory_symlink(outside, fs::path(root) / "content" / "mymod" / "songs" / "out");
  // A bad mod is dropped and the kind kept, so ".." with "probes" gives content/probes. A bad kind
  // is dropped and the mod kept: "../../assets" from content/mymod would reach the assets folder
  // beside content, so the result is content/mymod. A folder need not exist to be returned, as
  // songs/spark-step shows.
  const Case cases[] = {
      {"", "probes", content + "/probes"},
      {"mymod", "probes", content + "/mymod/probes"},
      {"mymod", "songs/spark-step", content + "/mymod/songs/spark-step"},
      // A mod or kind that would lead elsewhere reads as none.
      {"..", "probes", content + "/probes"},
      {"/etc", "probes", content + "/probes"},
      {"mymod", "../../assets", content + "/mymod"},
      {"linked", "probes", content + "/probes"},
      {"mymod", "songs/out", content + "/mymod"},
  };
  const std::string savedMod = tempra::Paths::currentModDirectory;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mod) + " " + c.kind);
    tempra::Paths::currentModDirectory = c.mod;
    EXPECT_EQ(EditorFiles::readerFolder(c.kind), c.folder);
  }
  tempra::Paths::currentModDirectory = "mymod";
  probe()->saveThing();
  // Each dialog is ended before the next is asked for, since a pending one would hold back the
  // second request.
  dialogs->cancel();
  probe()->loadThing();
  dialogs->cancel();
  tempra::Paths::currentModDirectory = savedMod;
  frame();
  ASSERT_EQ(dialogs->requests.size(), 2u);
  for (const auto& request : dialogs->requests) {
    EXPECT_EQ(request.place.folder, content + "/mymod/probes");
    EXPECT_TRUE(request.place.keysConfirm);
  }
  // Asked for by a script, through the editor: the keys confirm neither.
  {
    // Lasts to the closing brace and marks both calls as made by a script; the same calls above
    // ran without it.
    const runtime::ScriptBudget::Scope scriptCall;
    probe()->saveThing();
    dialogs->cancel();
    probe()->loadThing();
    dialogs->cancel();
  }
  frame();
  ASSERT_EQ(dialogs->requests.size(), 4u);
  EXPECT_FALSE(dialogs->requests[2].place.keysConfirm);
  EXPECT_FALSE(dialogs->requests[3].place.keysConfirm);
  // This folder lies beside the content root's parent folder, not inside it, so the test removes
  // it itself.
  fs::remove_all(outside);
}

TEST_F(EditorFilesTest, AnEmptyTextOpensNoDialog) {
  // Set but empty, which differs from unset: the probe then passes on the empty text instead of
  // printing its data.
  probe()->printed = "";
  probe()->saveThing();
  EXPECT_TRUE(dialogs->requests.empty());
  EXPECT_EQ(probe()->_file, nullptr);
}

TEST_F(EditorFilesTest, ASecondDialogWhileOneIsPendingLeavesThePendingOneAlone) {
  ProbeEditor* editor = probe();
  editor->saveThing();
  Ref<FileReference> pending = editor->_file;
  // Neither call may open a dialog, replace _file or touch the listeners; the answer given below
  // must still reach the first save.
  editor->saveThing();
  editor->loadThing();
  EXPECT_EQ(editor->_file, pending);
  EXPECT_EQ(listening(*pending, true), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(dialogs->requests.size(), 1u);
  dialogs->choose(picked(), "kept.json");
  frame();
  EXPECT_TRUE(fs::exists(picked() + "/kept.json"));
  EXPECT_EQ(editor->_file, nullptr);
}

// Three results are told apart: an accepted object replaces the data and is traced by name, an
// object that fails the acceptance test is dropped without a word, and a text that is not JSON or
// has no object at its root is reported and its reason traced.
TEST_F(EditorFilesTest, OpeningAdoptsOnlyAnAcceptedObject) {
  struct Case {
    const char* name;
    std::string file, text;
    bool adopted;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"accepted", "abc.json", R"({"probe": 2, "extra": [1]})", true, {}},
      {"the name is cut in UTF-16 units", "\xc3\xa9\xf0\x9f\x98\x80.json", R"({"probe": 3})", true, {}},
      {"the acceptance test fails", "other.json", R"({"weekName": "w"})", false, {}},
      {"a null member fails", "null.json", R"({"probe": null})", false, {}},
      {"not JSON", "broken.json", "{\"probe\": ", false, {"Problem loading file"}},
      {"an array root", "list.json", "[1, 2]", false, {"Problem loading file"}},
      {"a string root", "text.json", "\"probe\"", false, {"Problem loading file"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeEditor* editor = probe();
    // Keeps the object itself, both to compare identity after a refused load and to put it back
    // for the next case.
    const Dynamic before = editor->data;
    traces.clear();
    errors.clear();
    openWith(c.file, c.text);
    EXPECT_EQ(editor->_file, nullptr);
    EXPECT_EQ(errors, c.errors);
    if (c.adopted) {
      EXPECT_EQ(runtime::json::stringify(editor->data), runtime::json::stringify(runtime::json::parse(c.text)));
      // Five is the length of ".json", so "abc.json" is traced as "abc". The second name takes 6
      // bytes before its ending but only 3 UTF-16 units; all 6 bytes must come back, which a cut
      // that mixed up the two counts would miss.
      EXPECT_EQ(traces, (std::vector<std::string>{"Successfully loaded file: " +
                                                  c.file.substr(0, c.file.size() - 5)}));
    } else {
      // Compares the objects themselves, so a copy with equal content would fail: a refused load
      // must not replace the data at all.
      EXPECT_EQ(editor->data.asObject(), before.asObject());
      if (c.errors.empty()) {
        EXPECT_TRUE(traces.empty());
      } else {
        ASSERT_EQ(traces.size(), 1u) << "the reason, traced";
        // Only a parse error has a place in the text to name, so the word "line" is looked for in
        // this case alone.
        if (c.name == std::string("not JSON")) {
          EXPECT_NE(traces[0].find("line"), std::string::npos) << traces[0];
        }
      }
    }
    editor->data = before;
  }
}

TEST_F(EditorFilesTest, AChosenFileIsReadFromWhereverItWasPicked) {
  // Outside the content root, by its absolute path.
  testsupport::TempFolder elsewhere{"zindle-picked-"};
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the dialog picks it.
  std::ofstream(elsewhere.path() + "/far.json") << R"({"probe": "far"})";
  probe()->loadThing();
  dialogs->choose(elsewhere.path(), "far.json");
  frame();
  EXPECT_EQ(runtime::Reflect::field(probe()->data, "probe").toString(), "far");
}

TEST_F(EditorFilesTest, AFileWithoutAPathOrThatCannotBeReadIsIgnoredSilently) {
  struct Case {
    const char* name;
    std::string path;
  };
  const Case cases[] = {{"no path", ""}, {"gone", root + "/picked/gone.json"}, {"a folder", root + "/picked"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeEditor* editor = probe();
    const Dynamic before = editor->data;
    traces.clear();
    errors.clear();
    editor->loadThing();
    ASSERT_TRUE(editor->_file);
    Ref<FileReference> pending = editor->_file;
    // Path and name are set on the pending dialog by hand and the handler is called directly. This
    // reaches states that choosing a file might not give, such as a choice without a path.
    pending->path = c.path;
    pending->name = "gone.json";
    editor->onLoadComplete(Dynamic());
    EXPECT_EQ(editor->_file, nullptr);
    EXPECT_EQ(listening(*pending, false), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(editor->data.asObject(), before.asObject());
    EXPECT_TRUE(traces.empty());
    EXPECT_TRUE(errors.empty());
    // The scripted dialog is still open, since the handler was called without an answer from it.
    // It is ended only after the checks, so its cancelling cannot add a trace to them.
    dialogs->cancel();
    frame();
  }
}

TEST_F(EditorFilesTest, AnOpenDialogCancelledOrFailedIsTraced) {
  struct Case {
    const char* name;
    bool cancel;
    std::string trace;
  };
  // Both outcomes of an open are looked for among the traces, whereas a failed save is expected
  // among the errors.
  for (const Case& c : {Case{"cancel", true, "Cancelled file loading."}, Case{"fail", false, "Problem loading file"}}) {
    SCOPED_TRACE(c.name);
    traces.clear();
    probe()->loadThing();
    // Requests add up over the cases, so the latest one is read.
    ASSERT_EQ(dialogs->requests.back().extensions, (std::vector<std::string>{"json"}));
    Ref<FileReference> pending = probe()->_file;
    if (c.cancel) dialogs->cancel();
    else dialogs->fail("broken");
    frame();
    EXPECT_EQ(traces, (std::vector<std::string>{c.trace}));
    EXPECT_EQ(probe()->_file, nullptr);
    EXPECT_EQ(listening(*pending, false), (std::vector<bool>{false, false, false}));
  }
}

TEST_F(EditorFilesTest, AHandlerThatThrowsIsReportedAndTheEditorStays) {
  ProbeEditor* editor = probe();
  editor->throwing = true;
  editor->saveThing();
  dialogs->choose(picked(), "x.json");
  // The second frame shows that the game goes on after the handler has thrown.
  frame();
  frame();
  EXPECT_EQ(probe(), editor) << "the editor is still the screen";
  // Stops the test when nothing was reported, because the next line reads the first entry.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].find("the probe's handler failed"), std::string::npos) << errors[0];
  EXPECT_EQ(runtime::json::stringify(editor->data), R"({"probe":1,"name":"first"})");
  EXPECT_TRUE(shownReport().empty());
}

// The editor keeps its pending dialog and the dialog its listeners: held
// strongly, an editor left while the dialog waits would never go.
TEST_F(EditorFilesTest, AnEditorLeftWhileItsDialogWaitsGoesAndTheDialogEndsQuietly) {
  // The test holds the editor weakly and starts the save through a plain pointer, so the waiting
  // dialog is the reference under test.
  const runtime::WeakRef<ProbeEditor> editor(probe());
  editor.get()->saveThing();
  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  flixel::FlxG::switchState(flixel::util::typeLimit::NextState::of<flixel::FlxState>());
  // The switch takes some frames, so up to 100 are allowed. One more frame runs after the change
  // before the editor is expected to be gone.
  for (int i = 0; i < 100 && probe(); ++i) frame();
  ASSERT_EQ(probe(), nullptr) << "the editor was not left";
  frame();
  EXPECT_FALSE(editor.lock()) << "the waiting dialog kept the editor";
  // The answer comes after the editor has gone, so the dialog's listeners have no editor to call.
  // That must pass without an error or a notice.
  dialogs->choose(picked(), "x.json");
  frame();
  // The message is built only when the check fails, and then the list has a first entry to show.
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_TRUE(notices.empty()) << "no editor is there to tell";
}

}  // namespace

// Makes the probe known under the name that the fixture starts the game with. A handler left out
// here would still compile but would fail the test that looks up all eight names.
RUNTIME_REGISTER() {
  using P = probe_editor::ProbeEditor;
  runtime::ClassBuilder<P>("test.editors.ProbeEditor", "tempra.backend.MusicBeatState")
      .constructor<>()
      .method("saveThing", &P::saveThing)
      .method("loadThing", &P::loadThing)
      .method("onSaveComplete", &P::onSaveComplete, {Dynamic()})
      .method("onSaveCancel", &P::onSaveCancel, {Dynamic()})
      .method("onSaveError", &P::onSaveError, {Dynamic()})
      .method("onLoadComplete", &P::onLoadComplete, {Dynamic()})
      .method("onLoadCancel", &P::onLoadCancel, {Dynamic()})
      .method("onLoadError", &P::onLoadError, {Dynamic()});
}
