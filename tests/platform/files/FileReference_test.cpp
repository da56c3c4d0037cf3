/*
 * Runs save and browse dialogs against a scripted presenter, so each test gives the user's answer
 * itself. save() or browse() records a request, the test answers with choose, cancel or fail, a
 * save writes its file during that answer, and listeners hear the outcome only when frame()
 * dispatches enterFrame. The pending dialog and the log sink are shared by the whole process, so
 * the fixture settles both before it goes away. The last tests check file names, filters and
 * atomic writes without a dialog.
 */
#include "platform/files/FileReference.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/Stage.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/FileFilter.h"
#include "platform/system/Log.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "platform/files/ScriptedPresenter.h"
#include "support/TempFolder.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;
using runtime::Dynamic;
using runtime::Ref;

// Reads in binary mode so that contents compare byte for byte. A file that cannot be opened gives
// an empty string and no error.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A listener object whose bound method records the events it hears.
class Listener : public runtime::Object {
  RUNTIME_OBJECT(Listener)
 public:
  void construct() {}
  void hear(const Dynamic& event) { heard.push_back(runtime::Reflect::field(event, "type").toString()); }
  std::vector<std::string> heard;
};

struct FileReferenceTest : ::testing::Test {
  testsupport::ScriptedDialogs dialogs;
  testsupport::TempFolder folder{"zindle-files-"};
  std::vector<std::string> log;
  std::vector<std::string> heard;

  FileReferenceTest() {
    // Each line is stored with its level prefix, so tests can compare it whole, as in "[ERROR]
    // ...".
    system::Log::setSink([this](system::Log::Level level, const std::string& text) {
      log.push_back(system::Log::prefix(level) + text);
    });
  }
  ~FileReferenceTest() override {
    // Events still due go now, while their listeners' fixture lives.
    dialogs->cancelAll();
    frame();
    // The sink holds this, so it must be gone before the members it writes to are destroyed.
    system::Log::setSink(nullptr);
  }

  // Ignores the event passed in and records a fixed label; it holds this, so it must not be called
  // after the fixture has gone.
  Ref<runtime::Function> note(const std::string& what) {
    return runtime::makeFunction([this, what](runtime::Args) {
      heard.push_back(what);
      return Dynamic();
    });
  }
  // Listens for the three outcomes of a save, each recorded under its own type, so the list shows
  // which one came and how often.
  Ref<FileReference> saver() {
    auto f = runtime::make<FileReference>();
    for (const char* type : {FileReference::COMPLETE, FileReference::CANCEL, FileReference::IO_ERROR})
      f->addEventListener(type, note(type));
    return f;
  }
  // Stands in for one turn of the application's loop, the moment at which waiting file events are
  // delivered.
  static void frame() {
    input::Event e;
    app::Stage::current().enterFrame.dispatch(e);
  }
  std::string dir() const { return folder.path(); }
};

TEST_F(FileReferenceTest, ASaveWritesTheTextAndCompletesOnTheNextFrame) {
  auto f = saver();
  ASSERT_TRUE(f->save(Dynamic("{\n\t\"a\": 1\n}"), std::string("week1.json")));
  ASSERT_EQ(dialogs->requests.size(), 1u);
  EXPECT_EQ(dialogs->requests[0].defaultName, "week1.json");
  EXPECT_TRUE(FileReference::dialogPending());
  // The answer writes the file at once; only the event waits for the frame.
  dialogs->choose(dir(), "week1.json");
  EXPECT_TRUE(heard.empty());  // never inside the answer
  EXPECT_EQ(readAll(fs::path(folder.path()) / "week1.json"), "{\n\t\"a\": 1\n}");
  frame();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(f->name, "week1.json");
  EXPECT_EQ(f->path, (fs::path(folder.path()) / "week1.json").string());
  // One line says where the text went.
  EXPECT_EQ(log, std::vector<std::string>{system::Log::prefix(system::Log::Level::Notice) + "Saved " + f->path});
  EXPECT_EQ(FileReference::lastFolder, dir());
  EXPECT_FALSE(FileReference::dialogPending());
  // A second frame must not deliver the same event again.
  frame();
  EXPECT_EQ(heard.size(), 1u);
  for (const auto& entry : fs::directory_iterator(fs::path(folder.path())))
    EXPECT_EQ(entry.path().filename(), "week1.json");  // no temporary left
}

TEST_F(FileReferenceTest, CancelAndFailuresEachRaiseTheirOneEvent) {
  struct Case {
    const char* name;
    std::function<void(testsupport::ScriptedPresenter&, const std::string&)> answer;
    const char* event;
  };
  const std::vector<Case> cases = {
      {"cancel", [](auto& p, auto&) { p.cancel(); }, "cancel"},
      {"dialog failed", [](auto& p, auto&) { p.fail("no display"); }, "ioError"},
      {"path name", [](auto& p, const std::string& d) { p.choose(d, "../escape.json"); }, "ioError"},
      {"folder is a file", [](auto& p, const std::string& d) { p.choose(d + "/plain.txt", "x.json"); }, "ioError"},
  };
  // Makes "plain.txt" an ordinary file, so the case that names it as a folder has to fail. The
  // temporary stream closes at the end of the statement, which puts the file on disk before the
  // loop.
  std::ofstream(fs::path(folder.path()) / "plain.txt") << "x";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the comparison below also catches a second event.
    heard.clear();
    auto f = saver();
    ASSERT_TRUE(f->save(Dynamic("text"), std::string("x.json")));
    c.answer(*dialogs, dir());
    frame();
    EXPECT_EQ(heard, std::vector<std::string>{c.event});
  }
  // The refused name must leave nothing one level up, where it points, nor inside the folder,
  // where it would land with its "../" cut off.
  EXPECT_FALSE(fs::exists(fs::path(folder.path()).parent_path() / "escape.json"));
  EXPECT_FALSE(fs::exists(fs::path(folder.path()) / "escape.json"));
}

TEST_F(FileReferenceTest, AFailedWriteLogsTheReasonAndLeavesTheOldFileWhole) {
  std::ofstream(fs::path(folder.path()) / "chart.json") << "old contents";
  // A disk that fills up after 4 KiB: the write fails part way.
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it turns
  // into a failed write with the "File too large" error expected below.
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Lowers the soft limit alone; the hard limit stays, so the process may raise the soft one again
  // afterwards.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  auto f = saver();
  f->save(Dynamic(std::string(100000, 'n')), std::string("chart.json"));
  dialogs->choose(dir(), "chart.json");
  // The limit binds the whole process, so it is lifted before any check runs or another file is
  // written.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  frame();
  EXPECT_EQ(heard, std::vector<std::string>{"ioError"});
  EXPECT_EQ(readAll(fs::path(folder.path()) / "chart.json"), "old contents");
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("[ERROR] Cannot save the file: Cannot write"), std::string::npos) << log.back();
  EXPECT_NE(log.back().find("File too large"), std::string::npos) << log.back();
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(folder.path()))) ++files;
  // Just the old chart.json: the partly written temporary has been removed.
  EXPECT_EQ(files, 1);
}

TEST_F(FileReferenceTest, ASecondDialogWhileOneIsPendingIsRefused) {
  auto first = saver();
  ASSERT_TRUE(first->save(Dynamic("one"), std::string("a.json")));
  auto second = saver();
  // One dialog may be open in the whole process, so a different FileReference is turned away too,
  // for saving and for browsing.
  EXPECT_FALSE(second->save(Dynamic("two"), std::string("b.json")));
  EXPECT_FALSE(second->browse());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "[WARNING] A file dialog is already open; close it first.");
  EXPECT_EQ(dialogs->requests.size(), 1u);
  dialogs->choose(dir(), "a.json");
  frame();
  // Both objects record into the same list, so a single entry also shows that the refused one
  // heard nothing.
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});  // the first kept its listeners
  EXPECT_EQ(readAll(fs::path(folder.path()) / "a.json"), "one");
  // Once the first is settled a new dialog is accepted. It is left open here, and the fixture's
  // destructor cancels it.
  EXPECT_TRUE(second->save(Dynamic("two"), std::string("b.json")));
}

TEST_F(FileReferenceTest, BrowseSelectsWithNameAndPath) {
  auto f = runtime::make<FileReference>();
  for (const char* type : {FileReference::SELECT, FileReference::CANCEL, FileReference::IO_ERROR})
    f->addEventListener(type, note(type));
  auto filters = runtime::make<runtime::Array>();
  filters->items.emplace_back(runtime::make<FileFilter>("JSON", "json"));
  ASSERT_TRUE(f->browse(filters));
  ASSERT_EQ(dialogs->requests.size(), 1u);
  EXPECT_FALSE(dialogs->requests[0].saving);
  EXPECT_EQ(dialogs->requests[0].extensions, std::vector<std::string>{"json"});
  // No such file was created in the folder: the selection reports the chosen name and path without
  // needing it to exist.
  dialogs->choose(dir(), "abc.json");
  EXPECT_TRUE(heard.empty());
  frame();
  EXPECT_EQ(heard, std::vector<std::string>{"select"});
  EXPECT_EQ(f->name, "abc.json");
  EXPECT_EQ(f->path, (fs::path(folder.path()) / "abc.json").string());
}

TEST_F(FileReferenceTest, ListenersAreKeptByTypeAndListenerWithBoundMethodsEqual) {
  auto f = runtime::make<FileReference>();
  auto listener = runtime::make<Listener>();
  f->addEventListener("cancel", runtime::bindMethod(listener.get(), &Listener::hear));
  // Each bindMethod call is a separate expression, so this relies on bound methods comparing by
  // object and method. The repeat is dropped, and cancel is heard once below.
  f->addEventListener("cancel", runtime::bindMethod(listener.get(), &Listener::hear));  // the same one
  f->addEventListener("ioError", runtime::bindMethod(listener.get(), &Listener::hear));
  // Removes the listener for one type only; the same method stays registered for cancel.
  f->removeEventListener("ioError", runtime::bindMethod(listener.get(), &Listener::hear));
  EXPECT_TRUE(f->hasEventListener("cancel"));
  EXPECT_FALSE(f->hasEventListener("ioError"));
  f->save(Dynamic("x"), std::string("x.json"));
  dialogs->cancel();
  frame();
  EXPECT_EQ(listener->heard, std::vector<std::string>{"cancel"});
  f->removeEventListener("cancel", runtime::bindMethod(listener.get(), &Listener::hear));
  EXPECT_FALSE(f->hasEventListener("cancel"));
}

TEST_F(FileReferenceTest, AThrowingListenerIsLoggedAndTheOthersStillHear) {
  auto f = saver();
  f->addEventListener("cancel", runtime::makeFunction([](runtime::Args) -> Dynamic { throw runtime::Error("boom"); }));
  // Added after the throwing listener, so it is reached only if the exception is caught for each
  // listener separately.
  f->addEventListener("cancel", note("after"));
  f->save(Dynamic("x"), std::string("x.json"));
  dialogs->cancel();
  EXPECT_NO_THROW(frame());
  EXPECT_EQ(heard, (std::vector<std::string>{"cancel", "after"}));
  EXPECT_EQ(log.back(), "[ERROR] A file dialog listener failed: boom");
}

TEST(FileNames, BareNamesAndSafeDefaults) {
  struct Case {
    std::string name;
    bool bare;
    std::string shown;
  };
  // Separators and NUL become "-", and so do the dots of "." and "..", while those in "../x.json"
  // stay. A line break counts as bare yet is still replaced for display. The NUL case gives its
  // length, 3, because a plain literal would end after the "a".
  const std::vector<Case> cases = {
      {"dad.json", true, "dad.json"},
      {".json", true, ".json"},
      {"..x.json", true, "..x.json"},
      {"", false, ""},
      {".", false, "-"},
      {"..", false, "--"},
      {"../x.json", false, "..-x.json"},
      {"a/b.json", false, "a-b.json"},
      {"a\\b.json", false, "a-b.json"},
      {std::string("a\0b", 3), false, "a-b"},
      {"line\nbreak", true, "line-break"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileReference::isBareName(c.name), c.bare);
    EXPECT_EQ(FileReference::safeDefaultName(c.name), c.shown);
    // Whatever the input, the suggested name is either empty or one that isBareName accepts.
    EXPECT_TRUE(FileReference::isBareName(FileReference::safeDefaultName(c.name)) ||
                FileReference::safeDefaultName(c.name).empty());
  }
}

TEST(FileFilters, ExtensionsAdmitByEnding) {
  auto json = runtime::make<FileFilter>("JSON", "json");
  // The list is split at the semicolons, and case is ignored on both sides: "*.TXT" admits
  // "notes.txt".
  auto many = runtime::make<FileFilter>("Data", "*.json; *.TXT");
  EXPECT_TRUE(json->admits("dad.json"));
  EXPECT_TRUE(json->admits("DAD.JSON"));
  EXPECT_FALSE(json->admits("dad.json.bak"));
  // The dot is part of the ending, so a name that merely equals the extension does not match.
  EXPECT_FALSE(json->admits("json"));
  EXPECT_TRUE(many->admits("notes.txt"));
  EXPECT_FALSE(many->admits("notes.png"));
  // "*.*" admits every name, even one without a dot.
  EXPECT_TRUE(runtime::make<FileFilter>("All", "*.*")->admits("anything"));
}

TEST(AtomicFiles, ReplaceWholeAndMakeFolders) {
  testsupport::TempFolder folder{"zindle-atomic-"};
  // The folder "deep" does not exist yet; the first write has to create it.
  const fs::path target = fs::path(folder.path()) / "deep" / "slot.sol";
  AtomicFile::write(target.string(), "first");
  AtomicFile::write(target.string(), "second");
  EXPECT_EQ(readAll(target), "second");
  // The target is a file and cannot serve as a folder, so this must throw and leave its contents
  // alone.
  EXPECT_THROW(AtomicFile::write((target / "below").string(), "x"), runtime::Error);
  EXPECT_EQ(readAll(target), "second");
}

RUNTIME_REGISTER() { runtime::ClassBuilder<Listener>("test.files.Listener").constructor<>(); }

}  // namespace
}  // namespace platform::files
