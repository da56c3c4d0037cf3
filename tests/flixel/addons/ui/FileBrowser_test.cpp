// The in-game file dialog driven as a user drives it: real files in a
// folder of the test's own, the mouse on its rows, Enter and Escape.
#include "flixel/addons/ui/FileBrowser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "flixel/addons/ui/FileBrowserPresenter.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/files/FileReference.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptBudget.h"
#include "support/TempFolder.h"

namespace kittest {
namespace {

namespace fs = std::filesystem;
using flixel::addons::ui::FileBrowser;
using platform::files::FileFilter;
using platform::files::FileReference;

// Reads in binary, so that the comparison is byte for byte. A file that can't be opened gives an
// empty string, which fails against the expected text.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test its own content root and real files, and records the events a dialog sends. The
// presenter, the last folder and the content root are static and outlive a test, so SetUp saves
// them and TearDown puts them back.
class FileBrowserTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    savedPresenter = FileReference::presenter;
    savedFolder = FileReference::lastFolder;
    FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
    savedRoot = flixel::system::frontEnds::AssetFrontEnd::contentRoot();
    // The dialogs write only inside the content root: the test's folder.
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(dir() + "/");
    // The names serve the listing tests: a folder, two JSON files whose extensions differ in case,
    // and one file a JSON filter must leave out.
    fs::create_directories(fs::path(dir()) / "charts");
    std::ofstream(fs::path(dir()) / "dad.json") << "{}";
    std::ofstream(fs::path(dir()) / "Bf.JSON") << "{}";
    std::ofstream(fs::path(dir()) / "picture.png") << "png";
  }
  void TearDown() override {
    // A dialog still open is closed while its presenter and content root are in force. The steps
    // let that closing run through before the statics are restored.
    if (FileBrowser* b = browser()) b->cancel();
    step();
    step();
    FileReference::presenter = savedPresenter;
    FileReference::lastFolder = savedFolder;
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(savedRoot);
    KitTest::TearDown();
  }
  std::string dir() const { return folder.path(); }
  // Null when no dialog is open over the screen, which is how the tests see that one has closed.
  // The pointer has to be fetched again after a dialog closes.
  FileBrowser* browser() { return dynamic_cast<FileBrowser*>(screen().subState.get()); }
  // A dialog as the game's editors open it: in the test's folder, and
  // Enter may confirm it. `scripted` leaves it as a script opens it.
  Ref<FileReference> reference(std::initializer_list<const char*> types, bool scripted = false) {
    auto f = runtime::make<FileReference>();
    // The two values are the folder to start in and whether keys may confirm. Left out, the dialog
    // has neither a folder asked for nor the right to be confirmed by Enter.
    if (!scripted) f->place = {dir(), true};
    for (const char* t : types)
      f->addEventListener(t, runtime::makeFunction([this, t](runtime::Args) {
        // Events are noted in the order they arrive, so comparing the whole list also shows that
        // none came twice and no other came with it. The captured name points at a string literal,
        // which outlives the listener.
        heard.push_back(t);
        return Dynamic();
      }));
    return f;
  }
  void clickRow(int index) {
    // The index counts the rows as listed, with ".." as 0. The offset puts the mouse inside the
    // row and off its edge.
    FileBrowser& b = *browser();
    const auto& row = *b.rows[size_t(index)];
    clickAt(row.x + 20, row.y + 10);
  }
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (const auto& e : browser()->entries) out.push_back(e.name);
    return out;
  }

  // A member of the fixture, so the folder exists before SetUp runs and is still there through
  // TearDown.
  testsupport::TempFolder folder{"zindle-browser-"};
  std::shared_ptr<platform::files::FilePresenter> savedPresenter;
  std::string savedFolder, savedRoot;
  std::vector<std::string> heard;
};

TEST_F(FileBrowserTest, SavingWritesTheNamedFileAfterTheDialogCloses) {
  auto f = reference({"complete", "cancel", "ioError"});
  ASSERT_TRUE(f->save(Dynamic("{\"a\": 1}"), std::string("week/2.json")));
  // The call to save only asks for the dialog; it opens as a sub-state during the next step.
  step();
  ASSERT_NE(browser(), nullptr);
  EXPECT_EQ(browser()->folder, fs::weakly_canonical(dir()).string());
  EXPECT_EQ(browser()->nameField->text, "week-2.json");  // a name made from content
  EXPECT_TRUE(browser()->nameField->hasFocus);
  // The row leading up comes first, then folders, then files. Saving has no filter, so the picture
  // is listed too.
  EXPECT_EQ(shown(), (std::vector<std::string>{"..", "charts", "Bf.JSON", "dad.json", "picture.png"}));
  tap(13);  // Enter
  EXPECT_EQ(browser(), nullptr);
  // The dialog is already gone after Enter, but the writing and the event take one more step.
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(readAll(fs::path(dir()) / "week-2.json"), "{\"a\": 1}");
  EXPECT_EQ(f->name, "week-2.json");
}

TEST_F(FileBrowserTest, ReplacingAFileAsksFirst) {
  auto f = reference({"complete", "cancel"});
  f->save(Dynamic("new"), std::string("dad.json"));
  step();
  // The name exists, so this OK only raises the question and remembers the name in replacing; the
  // file is still untouched.
  browser()->ok();
  ASSERT_NE(browser(), nullptr);
  EXPECT_EQ(browser()->replacing, "dad.json");
  EXPECT_EQ(readAll(fs::path(dir()) / "dad.json"), "{}");
  browser()->cancel();  // keeps the file, stays open
  ASSERT_NE(browser(), nullptr);
  EXPECT_TRUE(browser()->replacing.empty());
  // After the withdrawn question OK has to ask anew. Only the second of these two calls answers it
  // and writes.
  browser()->ok();
  browser()->ok();
  step();
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(readAll(fs::path(dir()) / "dad.json"), "new");
}

TEST_F(FileBrowserTest, TheNameFieldTakesOnlyABareName) {
  auto f = reference({"complete", "cancel"});
  f->save(Dynamic("x"), std::string("x.json"));
  step();
  // Refused are an empty name, the folder above, both kinds of path separator, and "charts", which
  // is a folder already.
  for (const char* bad : {"", "..", "../up.json", "a/b.json", "a\\b.json", "charts"}) {
    SCOPED_TRACE(bad);
    browser()->nameField->set_text(bad);
    browser()->ok();
    ASSERT_NE(browser(), nullptr);
    EXPECT_FALSE(browser()->messageText->text.empty());
  }
  // "../up.json" would have landed beside the test's folder, so that is where to look for it.
  EXPECT_FALSE(fs::exists(fs::path(dir()).parent_path() / "up.json"));
  tap(27);  // Escape
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"cancel"});
}

TEST_F(FileBrowserTest, OpeningListsAdmittedFilesAndWalksFolders) {
  auto f = reference({"select", "cancel", "ioError"});
  auto filters = runtime::make<runtime::Array>();
  filters->items.emplace_back(runtime::make<FileFilter>("JSON", "json"));
  f->browse(filters);
  step();
  ASSERT_NE(browser(), nullptr);
  // The filter says "json" and still admits "Bf.JSON", so the case of an extension doesn't count.
  // Folders and ".." are not filtered, or there would be no way to walk.
  EXPECT_EQ(shown(), (std::vector<std::string>{"..", "charts", "Bf.JSON", "dad.json"}));
  clickRow(1);  // into "charts"
  EXPECT_EQ(shown(), std::vector<std::string>{".."});
  tap(8);  // Backspace: back up
  EXPECT_EQ(shown().size(), 4u);
  // The first click on a file only chooses it; a click on the row already chosen stands for OK.
  clickRow(3);
  EXPECT_EQ(browser()->chosen, 3);
  clickRow(3);  // the chosen one again: OK
  EXPECT_EQ(browser(), nullptr);
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"select"});
  EXPECT_EQ(f->name, "dad.json");
  // Compared in canonical form, because the temporary folder may itself be reached through a link.
  EXPECT_EQ(f->path, (fs::weakly_canonical(dir()) / "dad.json").string());
  EXPECT_EQ(FileReference::lastFolder, fs::weakly_canonical(dir()).string());
}

TEST_F(FileBrowserTest, TheScreenBeneathIsDrawnButNeitherUpdatedNorTold) {
  auto box = put(runtime::make<flixel::addons::ui::FlxUICheckBox>(20, 20, "beneath"));
  // Set on purpose: this flag would let the screen beneath go on updating, so the dialog has to
  // switch it off while open and restore it on closing.
  screen().persistentUpdate = true;
  auto f = reference({"cancel"});
  f->browse();
  step();
  ASSERT_NE(browser(), nullptr);
  EXPECT_TRUE(screen().persistentDraw);
  // The point lies on the check box placed at (20, 20). The same click is made again after
  // closing, which shows that it would have hit.
  clickAt(28, 28);
  EXPECT_FALSE(box->checked);
  EXPECT_TRUE(events().empty());
  browser()->cancel();
  step();
  EXPECT_TRUE(screen().persistentUpdate);  // given back
  clickAt(28, 28);
  EXPECT_TRUE(box->checked);
}

TEST_F(FileBrowserTest, ItStartsWhereAskedElseInATrustedLastFolderElseInTheContent) {
  // The content root is set one level below the test's folder, so that "charts" beside it counts
  // as outside. The link "out" has a path inside the content but leads there.
  const fs::path root = fs::path(dir()) / "root";
  fs::create_directories(root / "content" / "mine");
  fs::create_directories(root / "assets" / "songs");
  fs::create_directory_symlink(fs::path(dir()) / "charts", root / "content" / "out");
  flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root.string() + "/");
  const std::string content = (root / "content").string(), mine = (root / "content" / "mine").string(),
                    assets = (root / "assets" / "songs").string(), out = (root / "content" / "out").string(),
                    outside = (fs::path(dir()) / "charts").string();
  // The asked folder is tried first, then the last one used, then the content folder. refused
  // tells whether the asked folder was turned down.
  struct Case {
    const char* what;
    std::string asked, last;
    bool saving, scripted;
    std::string starts;
    bool refused;
  };
  const Case cases[] = {
      {"nothing asked, nothing used", "", "", true, false, content, false},
      {"asked inside", mine, "", true, false, mine, false},
      {"asked, not made yet", mine + "/new/deeper", "", true, false, mine + "/new/deeper", false},
      {"the last one used", "", mine, true, true, mine, false},
      {"asked outside", "/asked/folder", "", true, false, content, true},
      {"asked through a link that leads out", out + "/weeks", "", true, false, content, true},
      {"asked outside, the last one inside", outside, mine, false, false, mine, true},
      // Set by a script to a folder outside, or through a link leading out.
      {"last one outside", "", outside, true, true, content, false},
      {"last one through a link", "", out, false, true, content, false},
      {"last one the root of the disk", "", "/", false, true, content, false},
      {"the game's own files for an editor", assets, "", true, false, assets, false},
      {"the game's own files for a script", assets, "", true, true, content, true},
      {"the game's own files, last used, for a script", "", assets, false, true, content, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileReference::lastFolder = c.last;
    // The second value of the place is false for a script, which bars the game's own "assets" to
    // it but not to an editor.
    const FileBrowser::Start start = FileBrowser::startFolder({c.asked, !c.scripted}, c.saving);
    EXPECT_EQ(start.folder, c.starts);
    // Only a folder that was asked for is reported as refused. An unusable last folder is passed
    // over without a word, as the rows with an empty asked show.
    EXPECT_EQ(start.refused.empty(), !c.refused) << start.refused;
  }
}

TEST_F(FileBrowserTest, NoDialogWritesOutsideTheContentRootWhateverItWasAimedAt) {
  // The content root is a folder of the test's; beside it a folder it
  // must not reach, and a link in the content that leads there.
  const fs::path root = fs::path(dir()) / "root", outside = fs::path(dir()) / "outside";
  fs::create_directories(root / "content");
  fs::create_directories(root / "assets" / "songs");
  fs::create_directories(outside);
  fs::create_directory_symlink(outside, root / "content" / "linked");
  flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root.string() + "/");
  auto f = reference({"complete", "cancel"});
  // Asked to start through the link, as an editor does for a mod folder
  // a script named.
  f->place.folder = (root / "content" / "linked" / "weeks").string();
  f->save(Dynamic("{}"), std::string("week.json"));
  step();
  ASSERT_NE(browser(), nullptr);
  FileBrowser& b = *browser();
  EXPECT_EQ(b.folder, fs::weakly_canonical(root / "content").string());
  EXPECT_NE(b.messageText->text.find("outside the game's folder"), std::string::npos) << b.messageText->text;
  // New folder on what the folder line says, clicked by the player.
  for (const std::string& typed : std::vector<std::string>{"../../../../somewhere", "../../outside/made",
                                                           outside.string() + "/made", "linked/made", "linked"}) {
    SCOPED_TRACE(typed);
    // Emptied on each round, so that the refusal read below belongs to this name and not to the
    // one before. From root/content, "../../outside/made" climbs to the test's folder and down
    // into outside, while "linked/made" gets there with no ".." at all.
    b.messageText->set_text("");
    b.pathField->set_text(typed);
    clickAt(b.newFolderButton->x + 10, b.newFolderButton->y + 10);
    EXPECT_NE(b.messageText->text.find("outside the game's folder"), std::string::npos) << b.messageText->text;
    EXPECT_EQ(b.folder, fs::weakly_canonical(root / "content").string());
  }
  // Walked out of the root (a ".." row, the folder line) and saved there.
  b.goTo("linked");
  // Walking out of the root is allowed; only writing there is refused. That is why the checks sit
  // on OK and New folder as well as on the starting folder.
  EXPECT_EQ(b.folder, fs::weakly_canonical(outside).string());
  b.ok();
  ASSERT_NE(browser(), nullptr);
  EXPECT_NE(b.messageText->text.find("nothing is written there"), std::string::npos) << b.messageText->text;
  b.goTo(root.string());
  ASSERT_EQ(b.entries.front().name, "..");
  // Row 0 is "..", so this steps from the root to the test's folder, and the click on OK there
  // must be refused like the call before it.
  b.activate(0);
  EXPECT_EQ(b.folder, fs::weakly_canonical(dir()).string());
  b.nameField->set_text("week.json");
  clickAt(b.okButton->x + 10, b.okButton->y + 10);
  ASSERT_NE(browser(), nullptr);
  EXPECT_NE(b.messageText->text.find("nothing is written there"), std::string::npos);
  // A file inside that is a link leading out is refused as its target.
  std::ofstream(outside / "target.json") << "kept";
  // The folder is inside and the name is bare, yet writing would go through the link and change
  // the target. The refusal has to come before any question about replacing, so replacing stays
  // empty.
  fs::create_symlink(outside / "target.json", root / "content" / "link.json");
  b.goTo((root / "content").string());
  b.nameField->set_text("link.json");
  b.ok();
  ASSERT_NE(browser(), nullptr);
  EXPECT_TRUE(b.replacing.empty());
  EXPECT_NE(b.messageText->text.find("nothing is written there"), std::string::npos);
  // Inside, it saves and makes folders as before.
  b.pathField->set_text("weeks");
  // New folder both makes "weeks" and goes into it, so the save that follows lands there.
  clickAt(b.newFolderButton->x + 10, b.newFolderButton->y + 10);
  EXPECT_EQ(b.folder, fs::weakly_canonical(root / "content" / "weeks").string());
  b.nameField->set_text("week.json");
  b.ok();
  step();
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(readAll(root / "content" / "weeks" / "week.json"), "{}");
  EXPECT_EQ(readAll(outside / "target.json"), "kept");
  // Just target.json, put there by the test itself. A further entry would mean that one of the
  // attempts got through.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1) << "written outside";
  EXPECT_FALSE(fs::exists(fs::path(dir()) / "week.json"));
  // Four steps up from root/content lead above the test's folder. The path is worked out as text,
  // so nothing along it has to exist.
  EXPECT_FALSE(fs::exists((root / "content" / "../../../../somewhere").lexically_normal()));
}

TEST_F(FileBrowserTest, ADialogAScriptOpensIsConfirmedOnlyByAClickOnOk) {
  const fs::path root = fs::path(dir()) / "root";
  fs::create_directories(root / "content");
  flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root.string() + "/");
  FileReference::lastFolder = dir();  // outside the content root: not used
  auto f = reference({"complete", "cancel"}, true);
  ASSERT_TRUE(f->save(Dynamic("mod text"), std::string("secret.txt")));
  step();
  ASSERT_NE(browser(), nullptr);
  EXPECT_EQ(browser()->folder, fs::weakly_canonical(root / "content").string());
  // Three times, as one Enter might be a first press that merely raises a question. None of them
  // may save.
  for (int i = 0; i < 3; ++i) tap(13);  // Enter, as the game's accept and pause keys are
  ASSERT_NE(browser(), nullptr);
  EXPECT_NE(browser()->messageText->text.find("only a click on OK"), std::string::npos);
  // A script firing the button itself is no click.
  browser()->okButton->onUp->fire();
  // After the fired handler a step is given, so that a save it had set off would show by now.
  step();
  ASSERT_NE(browser(), nullptr);
  EXPECT_FALSE(fs::exists(root / "content" / "secret.txt"));
  const auto& ok = *browser()->okButton;
  // The same button, this time through the mouse at its place on the screen, which is the one way
  // this dialog accepts.
  clickAt(ok.x + 10, ok.y + 10);
  EXPECT_EQ(browser(), nullptr);
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(readAll(root / "content" / "secret.txt"), "mod text");
}

TEST_F(FileBrowserTest, AScriptReachesNoneOfItsWidgetsAndItsDialogKeepsOutOfTheGamesOwnFiles) {
  const fs::path root = fs::path(dir()) / "root";
  fs::create_directories(root / "content");
  fs::create_directories(root / "assets" / "songs");
  std::ofstream(root / "assets" / "songs" / "spark-step.json") << "game's own";
  flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root.string() + "/");
  // Inside the content root, so it passes that check, but within "assets", which a script's dialog
  // doesn't use. It therefore opens in the content folder.
  FileReference::lastFolder = (root / "assets" / "songs").string();  // set by the script
  auto f = reference({"complete", "cancel"}, true);
  f->save(Dynamic("mod text"), std::string("spark-step.json"));
  step();
  ASSERT_NE(browser(), nullptr);
  FileBrowser& b = *browser();
  EXPECT_EQ(b.folder, fs::weakly_canonical(root / "content").string());
  // What a script walks, the state's groups down to the sub-state's
  // members, holds none of the dialog's widgets, yet the dialog shows.
  const Dynamic dialog(static_cast<flixel::FlxBasic*>(&b));
  // Read through reflection, by property name, as a script reads it. The widgets sit in a group of
  // their own, so the sub-state's own members stay empty.
  EXPECT_EQ(runtime::Reflect::getProperty(dialog, runtime::Symbol("length")).asInt(), 0);
  EXPECT_TRUE(b.members.empty());
  ASSERT_NE(b.widgets, nullptr);
  EXPECT_NE(std::find(b.widgets->members.begin(), b.widgets->members.end(),
                      runtime::Ref<flixel::FlxBasic>(b.okButton.get())),
            b.widgets->members.end());
  // Walked into the game's own files, a click on OK saves nothing there.
  b.goTo((root / "assets" / "songs").string());
  // A file of this name exists there, but the folder is refused first, so no question about
  // replacing comes up.
  b.nameField->set_text("spark-step.json");
  const auto& ok = *b.okButton;
  clickAt(ok.x + 10, ok.y + 10);
  ASSERT_NE(browser(), nullptr);
  EXPECT_TRUE(b.replacing.empty());
  EXPECT_NE(b.messageText->text.find("\"assets\""), std::string::npos) << b.messageText->text;
  // Making a folder is writing too and meets the same bar.
  b.pathField->set_text("made");
  clickAt(b.newFolderButton->x + 10, b.newFolderButton->y + 10);
  EXPECT_FALSE(fs::exists(root / "assets" / "songs" / "made"));
  // On a camera a script hid, a click there is on what shows instead.
  b.goTo((root / "content").string());
  b.nameField->set_text("mine.json");
  flixel::FlxCamera* camera = b.okButton->getDefaultCamera();
  ASSERT_NE(camera, nullptr);
  // An alpha of 0.2 counts as hidden like 0: the player could hardly see what the click would
  // confirm.
  for (const double alpha : {0.0, 0.2}) {
    camera->set_alpha(alpha);
    clickAt(ok.x + 10, ok.y + 10);
    ASSERT_NE(browser(), nullptr);
  }
  // Alpha goes back to full before the camera is made invisible, so that each of the two is shown
  // to block the click by itself.
  camera->set_alpha(1);
  camera->set_visible(false);
  clickAt(ok.x + 10, ok.y + 10);
  ASSERT_NE(browser(), nullptr);
  camera->set_visible(true);
  // The same point with the camera shown in full confirms at once, so the refusals above came from
  // the camera and not from a click that missed.
  clickAt(ok.x + 10, ok.y + 10);
  EXPECT_EQ(browser(), nullptr);
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(readAll(root / "content" / "mine.json"), "mod text");
  EXPECT_EQ(readAll(root / "assets" / "songs" / "spark-step.json"), "game's own");
}

TEST_F(FileBrowserTest, AnEditorsDialogThatAScriptAsksForIsTheScripts) {
  fs::create_directories(fs::path(dir()) / "assets");
  fs::create_directories(fs::path(dir()) / "content");
  auto f = reference({"complete", "cancel"});
  f->place.folder = (fs::path(dir()) / "assets").string();
  {
    // While this scope lives, a script counts as running. It ends before the step that opens the
    // dialog, so the save has to settle whose dialog it is at the moment of the call.
    const runtime::ScriptBudget::Scope scriptCall;  // the script calls the editor's save
    ASSERT_TRUE(f->save(Dynamic("mod text"), std::string("a.json")));
  }
  step();
  ASSERT_NE(browser(), nullptr);
  // The reference was set up with keys allowed and "assets" as its folder. Both are withdrawn for
  // a script: Enter no longer confirms, and the dialog starts in the content folder.
  EXPECT_FALSE(browser()->place.keysConfirm);
  EXPECT_EQ(browser()->folder, fs::weakly_canonical(fs::path(dir()) / "content").string());
  for (int i = 0; i < 3; ++i) tap(13);
  ASSERT_NE(browser(), nullptr);
  EXPECT_NE(browser()->messageText->text.find("only a click on OK"), std::string::npos);
  // Escape still works, since giving up writes nothing.
  tap(27);
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(fs::exists(fs::path(dir()) / "content" / "a.json"));
}

TEST_F(FileBrowserTest, ReplacingABundledAssetTakesAClickOnReplace) {
  const fs::path root = fs::path(dir()) / "root";
  fs::create_directories(root / "assets" / "songs");
  std::ofstream(root / "assets" / "songs" / "spark-step.json") << "game's own";
  flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root.string() + "/");
  auto f = reference({"complete", "cancel"});
  // An editor may start and save among the game's own files, unlike a script; only replacing one
  // of them takes more than the keyboard.
  f->place.folder = (root / "assets" / "songs").string();
  f->save(Dynamic("mod text"), std::string("spark-step.json"));
  step();
  ASSERT_NE(browser(), nullptr);
  // The first Enter raises the question, and the two after it must leave it standing, so that a
  // key held or hit repeatedly doesn't overwrite the file.
  tap(13);
  tap(13);
  tap(13);
  ASSERT_NE(browser(), nullptr);
  EXPECT_EQ(browser()->replacing, "spark-step.json");
  EXPECT_NE(browser()->messageText->text.find("click Replace"), std::string::npos);
  EXPECT_EQ(readAll(root / "assets" / "songs" / "spark-step.json"), "game's own");
  const auto& replace = *browser()->okButton;
  // While the question stands, the OK button itself carries the new label, so the click below goes
  // to the same button.
  EXPECT_EQ(replace.get_text(), "Replace");
  clickAt(replace.x + 10, replace.y + 10);
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(readAll(root / "assets" / "songs" / "spark-step.json"), "mod text");
}

TEST_F(FileBrowserTest, WhileOpenItHasTheKeyboard) {
  // A listener of the screen beneath, as the game's key handlers are.
  std::vector<int> beneath;
  auto& stage = platform::app::Stage::current();
  // Presses are noted as positive codes and releases as negative ones, so one list shows both and
  // their order.
  const auto downId = stage.keyDown.add([&](platform::input::KeyboardEvent& e) { beneath.push_back(e.keyCode); });
  const auto upId = stage.keyUp.add([&](platform::input::KeyboardEvent& e) { beneath.push_back(-e.keyCode); });
  std::vector<std::string> typedBeneath;
  const auto textId = stage.textInput.add([&](platform::input::TextEvent& e) { typedBeneath.push_back(e.text); });
  key(189);  // "-", held from before the dialog: its release passes
  auto f = reference({"complete", "cancel"});
  f->save(Dynamic("x"), std::string("a.json"));
  step();
  ASSERT_NE(browser(), nullptr);
  // The press came before the dialog and was heard; it is dropped so that the next check sees the
  // release alone. Held back, that release would leave the screen beneath thinking the key is
  // still down.
  beneath.clear();
  {
    platform::input::KeyboardEvent up;
    up.keyCode = 189;
    stage.keyUp.dispatch(up);
  }
  step();
  EXPECT_EQ(beneath, std::vector<int>{-189});
  beneath.clear();
  // The minus key, 189, also turns the game's volume down, so typing a dash in the name must leave
  // this value as it was.
  const double volume = FlxG::sound->volume;
  flixel::addons::ui::FlxUIInputText& name = *browser()->nameField;
  key(65, Mod::LeftCtrl);  // Ctrl+A selects the proposed name
  // Key events and typed text reach the stage separately: these taps alone enter nothing, and the
  // text that follows replaces the selected name.
  for (int code : {66, 189}) tap(code);
  type("b-");
  EXPECT_EQ(name.text, "b-");
  // Home and Delete take away the "b" in front; further down End, 35, and Backspace, 8, take the
  // dash, so both ways of deleting are tried.
  key(36);  // Home
  key(46);  // Delete
  EXPECT_EQ(name.text, "-");
  key(35);
  key(8);
  type("c.json");
  EXPECT_EQ(name.text, "c.json");
  EXPECT_EQ(FlxG::sound->volume, volume) << "the volume keys reached the game";
  // The folder line: Tab goes to it, a folder typed there is opened.
  tap(9);
  EXPECT_TRUE(browser()->pathField->hasFocus);
  key(65, Mod::LeftCtrl);
  key(67);  // the letter's own key, Ctrl let go
  type("charts");
  // With the folder line in focus Enter opens the typed folder and doesn't save, so the dialog is
  // still there to Tab back in.
  tap(13);
  EXPECT_EQ(browser()->folder, (fs::weakly_canonical(dir()) / "charts").string());
  tap(9);
  EXPECT_TRUE(name.hasFocus);
  key(13);  // Enter saves; its release after the dialog closed is held back too
  step();
  EXPECT_EQ(browser(), nullptr);
  platform::input::KeyboardEvent up;
  up.keyCode = 13;
  // The dialog has closed by now, but this release belongs to a press it took. Passed on, it would
  // give the screen beneath the end of a key it never saw go down.
  stage.keyUp.dispatch(up);
  step();
  EXPECT_EQ(beneath, std::vector<int>{}) << "keys reached the screen beneath";
  EXPECT_EQ(typedBeneath, std::vector<std::string>{});
  EXPECT_EQ(readAll(fs::path(dir()) / "charts" / "c.json"), "x");
  // Once closed the keyboard is the game's again.
  key(66);
  EXPECT_EQ(beneath, std::vector<int>{66});
  // The listeners hold references to local lists, and the stage lives on after the test, so they
  // have to be removed before the lists go.
  stage.keyDown.remove(downId);
  stage.keyUp.remove(upId);
  stage.textInput.remove(textId);
}

TEST_F(FileBrowserTest, AFolderTypedInTheFolderLineIsMadeByNewFolder) {
  auto f = reference({"complete", "cancel"});
  f->place.folder = (fs::path(dir()) / "weeks").string();  // not there yet
  f->save(Dynamic("{}"), std::string("week1.json"));
  step();
  ASSERT_NE(browser(), nullptr);
  // A folder that doesn't exist yet still opens as a place to save in: it lists only the way up,
  // and the message says that saving creates it.
  EXPECT_EQ(shown(), std::vector<std::string>{".."});
  EXPECT_NE(browser()->messageText->text.find("saving here makes it"), std::string::npos);
  FileBrowser& b = *browser();
  clickAt(b.pathField->x + 4, b.pathField->y + 4);
  key(65, Mod::LeftCtrl);
  key(83);
  // Relative to the folder shown, so this means weeks/side/inner, of which not even "weeks"
  // exists.
  type("side/inner");
  tap(13);  // no such folder: said, nothing made
  EXPECT_FALSE(fs::exists(fs::path(dir()) / "weeks"));
  EXPECT_NE(browser()->messageText->text.find("New folder"), std::string::npos);
  clickAt(b.newFolderButton->x + 10, b.newFolderButton->y + 10);
  // The button makes the whole chain of three folders, where Enter on the same text made none.
  EXPECT_TRUE(fs::is_directory(fs::path(dir()) / "weeks" / "side" / "inner"));
  EXPECT_EQ(browser()->folder, (fs::weakly_canonical(dir()) / "weeks" / "side" / "inner").string());
  browser()->ok();
  step();
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(readAll(fs::path(dir()) / "weeks" / "side" / "inner" / "week1.json"), "{}");
}

TEST_F(FileBrowserTest, SavingIntoAFolderNotYetMadeMakesIt) {
  auto f = reference({"complete", "cancel"});
  f->place.folder = (fs::path(dir()) / "content" / "mod" / "characters").string();
  f->save(Dynamic("{}"), std::string("dad.json"));
  step();
  // The button isn't used here: Enter in the name field alone creates the missing folders on the
  // way to writing the file.
  tap(13);
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(readAll(fs::path(dir()) / "content" / "mod" / "characters" / "dad.json"), "{}");
}

}  // namespace
}  // namespace kittest
