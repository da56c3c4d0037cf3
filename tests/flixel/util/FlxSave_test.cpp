/*
 * Tests saved games from binding a slot to the bytes on disk, through FlxSave and the
 * FlxSharedObject beneath it. Binding loads a slot's file into a record, tests change that record
 * through data, and flush, close, erase or the exit event carry it to the file. Most outcomes are
 * checked three ways: the returned bool, the status enum with its failure type, and the lines
 * logged. The fixture supplies a temporary storage folder and listeners on the error and warning
 * styles. Records stay cached by slot for the whole process, so slot names are built from the
 * running test's name.
 */
#include "flixel/util/FlxSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/util/FlxSaveStatus.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/app/Stage.h"
#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "flixel/util/FlxSaveTestFolder.h"

namespace {

namespace fs = std::filesystem;
using flixel::system::debug::log::LogStyle;
using flixel::util::FlxSave;
using flixel::util::FlxSaveStatus;
using flixel::util::isCase;
using flixel::util::LoadFailureType;
using flixel::util::LoadResult;
using flixel::util::SaveFailureType;
using flixel::util::_FlxSave::FlxSharedObject;
using runtime::Dynamic;
using runtime::Ref;

// The lines a style logs while it lives.
struct LogCapture {
  explicit LogCapture(const Ref<LogStyle>& s) : style(s) {
    // The listener keeps a pointer to this capture and fills lines as messages arrive; the second
    // argument of the event is not needed.
    listener = style->onLog.add([this](Dynamic data, Dynamic) { lines.push_back(data.toString()); });
  }
  // The style can outlive the capture, and a listener left on it would write into a dead object.
  ~LogCapture() { style->onLog.remove(listener); }
  Ref<LogStyle> style;
  Ref<runtime::Function> listener;
  std::vector<std::string> lines;
};

// Gives each test a fresh storage folder and two log captures. The folder is declared first, so it
// is set up before the captures and is the last of the three to go.
class FlxSaveTest : public ::testing::Test {
 protected:
  // Cached slots would otherwise be written again by a later exit event,
  // after the temporary folder is gone.
  void TearDown() override {
    if (FlxSharedObject::all) FlxSharedObject::all->entries.clear();
  }

  // Slot ids are cached for the whole run, so each test binds its own names.
  std::string slot(const std::string& suffix = "") const {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + suffix;
  }
  // Holds for slots bound without a path and with no slash in the name; folders in a name are
  // stored differently.
  std::string fileOf(const std::string& name) const { return folder.saves() + name + ".sol"; }

  // A failed bind is reported, yet the save is still returned, because a function with a result
  // cannot use the ASSERT macros.
  Ref<FlxSave> bound(const std::string& name, const Dynamic& path = {}) {
    auto save = runtime::make<FlxSave>();
    EXPECT_TRUE(save->bind(name, path)) << name;
    return save;
  }

  // Returns the reason held in a LOAD_ERROR status, or null for other statuses. The pointer is
  // borrowed from the status, so read it before the save is bound again.
  static const runtime::EnumValue* loadFailure(const FlxSave& save) {
    if (!isCase<FlxSaveStatus>(save.status.get(), FlxSaveStatus::LOAD_ERROR)) return nullptr;
    return save.status->params()[0].asEnum();
  }

  SaveTestFolder folder;
  LogCapture errors{LogStyle::ERROR()};
  LogCapture warnings{LogStyle::WARNING()};
};

// A run of invalid characters becomes one dash, so two spaces in "a  b" give "a-b". A slash is
// valid because names and paths may contain folders.
TEST_F(FlxSaveTest, ValidateReplacesEachRunOfInvalidCharacters) {
  struct Case {
    const char* text;
    const char* valid;
  } cases[] = {
      {"a b:c#d", "a-b-c-d"}, {"a  b", "a-b"},        {" a", "-a"},           {"plain_Name.1", "plain_Name.1"},
      {"x?", "x-"},          {"~%&\\;:\"',<>?#", "-"}, {"a/b", "a/b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FlxSave::validate(c.text), c.valid) << c.text;
    // hasInvalidChars has to be true exactly when validate would change the text.
    EXPECT_EQ(FlxSave::hasInvalidChars(c.text), std::string(c.text) != c.valid) << c.text;
  }
}

TEST_F(FlxSaveTest, BindingAMissingFileGivesAnEmptyBoundSlot) {
  auto save = runtime::make<FlxSave>();
  EXPECT_TRUE(save->get_name().isNull());
  EXPECT_TRUE(save->isEmpty());
  ASSERT_TRUE(save->bind(slot(), Dynamic("my path")));
  EXPECT_TRUE(save->get_isBound());
  EXPECT_TRUE(save->isEmpty());
  EXPECT_EQ(save->get_name().toString(), slot());
  EXPECT_EQ(save->get_path().toString(), "my-path");
  // data is the shared object's own record and not a copy, so fields set through the save are what
  // a flush writes.
  EXPECT_EQ(save->data.get(), save->_sharedObject->data.get());
}

TEST_F(FlxSaveTest, FlushWritesTheRecordWhereTheSlotLives) {
  auto save = bound(slot());
  save->data->set("a", Dynamic(1));
  save->data->set("d", Dynamic("x y"));
  ASSERT_TRUE(save->flush());
  // In this text o opens the object and g closes it, y starts a string after its length, and i an
  // integer. The length counts the encoded text: "x y" becomes x%20y, which is 5 characters, not
  // 3.
  EXPECT_EQ(SaveTestFolder::read(fileOf(slot())), "oy1:ai1y1:dy5:x%20yg");
  EXPECT_FALSE(fs::exists(fileOf(slot()) + ".tmp"));

  auto nested = bound("a/b/" + slot());
  nested->data->set("k", Dynamic(true));
  ASSERT_TRUE(nested->flush());
  // Folders that come from the name get a # in front, while those from the path argument, as in
  // the next case, are used as they are and start at the root instead of the default folder.
  EXPECT_TRUE(fs::exists(folder.saves() + "#a/#b/" + slot() + ".sol"));

  auto pathed = bound(slot(), Dynamic("Other/Place"));
  pathed->data->set("k", Dynamic(false));
  ASSERT_TRUE(pathed->flush());
  EXPECT_EQ(SaveTestFolder::read(folder.root() + "/Other/Place/" + slot() + ".sol"), "oy1:kfg");
}

TEST_F(FlxSaveTest, AFileIsReadWhenItsSlotIsFirstBound) {
  SaveTestFolder::write(fileOf(slot()), "oy5:scorei42y4:nameR0g");
  auto save = bound(slot());
  EXPECT_EQ(save->data->get("score").asInt(), 42);
  // R0 refers back to the first string of the text, which is the key "score", so the field called
  // name holds that word.
  EXPECT_EQ(save->data->get("name").toString(), "score");
}

TEST_F(FlxSaveTest, EmptyNamesAndEscapingPathsAreRefusedBeforeAnyFileIsTouched) {
  auto save = runtime::make<FlxSave>();
  EXPECT_FALSE(save->bind(""));
  const runtime::EnumValue* type = loadFailure(*save);
  ASSERT_TRUE(isCase<LoadFailureType>(type, LoadFailureType::INVALID_NAME));
  // An empty name comes with no further reason, which is why the logged line below ends in a comma
  // and a bare full stop.
  EXPECT_TRUE(type->params()[1].isNull());
  EXPECT_FALSE(save->checkStatus());
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], "Invalid name:\"\", .");

  // A ".." is refused even where the path would not leave the folder, as in "a/..". Backslashes
  // count as separators, and a drive letter makes a path absolute.
  struct Case {
    const char* path;
    const char* reason;
  } cases[] = {
      {"../x", "../ not allowed in localPath"},       {"a/../../x", "../ not allowed in localPath"},
      {"..", "../ not allowed in localPath"},         {"a/..", "../ not allowed in localPath"},
      {"a\\..\\..", "../ not allowed in localPath"},  {"/etc", "absolute paths not allowed in localPath"},
      {"C:/x", "absolute paths not allowed in localPath"},
  };
  for (const Case& c : cases) {
    // Called directly because bind first replaces invalid characters: it would turn the
    // backslashes and the colon of these cases into dashes, and the rule would not see them.
    Ref<runtime::EnumValue> result = FlxSharedObject::getLocal(slot(), Dynamic(c.path));
    ASSERT_TRUE(isCase<LoadResult>(result.get(), LoadResult::FAILURE)) << c.path;
    const runtime::EnumValue* failure = result->params()[0].asEnum();
    ASSERT_TRUE(isCase<LoadFailureType>(failure, LoadFailureType::INVALID_PATH)) << c.path;
    EXPECT_EQ(failure->params()[0].toString(), c.path);
    EXPECT_EQ(failure->params()[1].toString(), c.reason) << c.path;
    EXPECT_TRUE(result->params()[1].isNull());
  }
  // Nothing beside the storage folder itself was made.
  for (const auto& entry : fs::directory_iterator(folder.root())) EXPECT_EQ(entry.path().filename(), "_");

  errors.lines.clear();
  // "../up" has no invalid character, so it passes through bind unchanged and meets the path rule.
  // The bind and the flush after it log one line between them.
  EXPECT_FALSE(save->bind(slot(), Dynamic("../up")));
  EXPECT_FALSE(save->flush());
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], "Invalid path:\"../up\", ../ not allowed in localPath.");
}

TEST_F(FlxSaveTest, TheRawLookUpsKeepTheLocalPathRuleOfBind) {
  // Scripts reach these look-ups by themselves; where "../" leads is
  // outside the test's folder, so nothing is written there: the refusal
  // comes before any look.
  const std::string name = slot();
  for (const char* path : {"../up", "a/../../up", "/etc", "..\\up"}) {
    SCOPED_TRACE(path);
    try {
      // Must throw. Coming back normally reaches ADD_FAILURE, so a look-up that succeeds cannot go
      // unnoticed.
      FlxSharedObject::getData(name, path);
      ADD_FAILURE() << "looked up through " << path;
    } catch (const runtime::Error& e) {
      EXPECT_EQ(e.value().toString(), FlxSharedObject::localPathProblem(path));
    }
    // The same paths make exists answer false instead of throwing.
    EXPECT_FALSE(FlxSharedObject::exists(path, name));
  }
  // Mind the argument order: getPath and exists take the path first, getData takes the name first.
  SaveTestFolder::write(FlxSharedObject::getPath("inside", name), "oy1:xi1g");
  EXPECT_EQ(FlxSharedObject::getData(name, "inside").toString(), "oy1:xi1g");
  EXPECT_TRUE(FlxSharedObject::exists("inside", name));
}

TEST_F(FlxSaveTest, AnUnreadableFileIsAParsingFailureAndStaysUntouched) {
  // Broken in different ways: plain junk, an object without its closing g, a string shorter than
  // its stated length, and three complete values that are no object, namely an integer, null and
  // an array.
  const char* texts[] = {"garbage", "oy1:ai1", "oy5:ab", "i5", "n", "ay1:ah"};
  int n = 0;
  for (const char* text : texts) {
    std::string name = slot(std::to_string(n++));
    SaveTestFolder::write(fileOf(name), text);
    auto save = runtime::make<FlxSave>();
    EXPECT_FALSE(save->bind(name)) << text;
    const runtime::EnumValue* type = loadFailure(*save);
    ASSERT_TRUE(isCase<LoadFailureType>(type, LoadFailureType::PARSING)) << text;
    EXPECT_EQ(type->params()[0].toString(), text);
    // Without a record there is nothing to change or to write, which is what keeps the file as it
    // was.
    EXPECT_TRUE(save->data == nullptr);

    errors.lines.clear();
    // Each flush fails and logs again, so two calls give two lines.
    EXPECT_FALSE(save->flush());
    EXPECT_FALSE(save->flush());
    ASSERT_EQ(errors.lines.size(), 2u) << text;
    // rfind with position 0 tests for a prefix. The parser's own explanation follows it and is
    // left open.
    EXPECT_EQ(errors.lines[0].rfind(std::string("Error parsing \"") + text + "\", ", 0), 0u) << errors.lines[0];
    // The exit handler must skip the slot that failed to load, or it would replace text that may
    // still be rescued.
    FlxSharedObject::onExit(0);
    EXPECT_EQ(SaveTestFolder::read(fileOf(name)), text);
  }
}

TEST_F(FlxSaveTest, ABackupParserRescuesAnUnreadableFile) {
  SaveTestFolder::write(fileOf(slot()), "old format");
  std::string seenText;
  // The backup parser receives the raw text of the file, and the object it returns becomes the
  // save's data. The next flush then writes it in the current format.
  auto parser = runtime::makeFunction([&](runtime::Args args) {
    seenText = args[0].toString();
    return Dynamic(runtime::makeAnon({{"rescued", Dynamic(true)}}));
  });
  auto save = runtime::make<FlxSave>();
  ASSERT_TRUE(save->bind(slot(), Dynamic(), parser));
  EXPECT_EQ(seenText, "old format");
  EXPECT_TRUE(save->data->get("rescued").isTrue());
  ASSERT_TRUE(save->flush());
  EXPECT_EQ(SaveTestFolder::read(fileOf(slot())), "oy7:rescuedtg");

  SaveTestFolder::write(fileOf(slot("2")), "old format");
  // A parser that returns null has declined, and the bind fails with PARSING as if no parser had
  // been given.
  auto refusing = runtime::makeFunction([](runtime::Args) { return Dynamic(); });
  EXPECT_FALSE(save->bind(slot("2"), Dynamic(), refusing));
  EXPECT_TRUE(isCase<LoadFailureType>(loadFailure(*save), LoadFailureType::PARSING));
}

TEST_F(FlxSaveTest, AValueThatCannotBeWrittenLeavesTheOldFile) {
  auto save = bound(slot());
  save->data->set("a", Dynamic(1));
  ASSERT_TRUE(save->flush());
  // A function has no serialized form, so encoding fails as a whole, including the field a that
  // could be written.
  save->data->set("f", Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(); })));
  errors.lines.clear();
  EXPECT_FALSE(save->flush());
  ASSERT_TRUE(isCase<FlxSaveStatus>(save->status.get(), FlxSaveStatus::SAVE_ERROR));
  EXPECT_TRUE(isCase<SaveFailureType>(save->status->params()[0].asEnum(), SaveFailureType::ENCODING));
  // Nothing is remembered as done: the second flush tries again, fails again and logs the same
  // line.
  EXPECT_FALSE(save->flush());
  ASSERT_EQ(errors.lines.size(), 2u);
  for (const std::string& line : errors.lines)
    EXPECT_EQ(line, "There was an problem encoding the save data: Cannot serialize function");
  // The file still holds the record of the first flush, and the fields in memory are kept too.
  EXPECT_EQ(SaveTestFolder::read(fileOf(slot())), "oy1:ai1g");
  EXPECT_TRUE(save->data->has("a"));
}

TEST_F(FlxSaveTest, ModsSavesHoldABoundEachAndTogether) {
  // The text alone has as many bytes as one save may hold, and the key, the length and the object
  // marks push the record past it.
  const std::string tooBig(FlxSharedObject::kMaxModSaveBytes, 'x');
  auto big = bound(slot("big"));
  big->data->set("text", Dynamic(tooBig));
  EXPECT_FALSE(big->flush());
  EXPECT_FALSE(fs::exists(fileOf(slot("big")))) << "nothing of it is written";
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("past the 16 MB a mod's save may hold"), std::string::npos) << errors.lines[0];

  // Saves under the bound each are written until together they would pass theirs.
  const std::string part(FlxSharedObject::kMaxModSaveBytes / 2, 'x');
  std::vector<Ref<FlxSave>> parts;
  errors.lines.clear();
  // Ends at the first refusal, since that logs an error. The cap of 16 halves, about 8 full saves,
  // stops the loop if the total is not enforced.
  for (int n = 0; errors.lines.empty() && n < 16; ++n) {
    parts.push_back(bound(slot("part" + std::to_string(n))));
    parts.back()->data->set("text", Dynamic(part));
    parts.back()->flush();
  }
  ASSERT_EQ(errors.lines.size(), 1u) << "the total refuses one save";
  EXPECT_NE(errors.lines[0].find("they may hold together"), std::string::npos) << errors.lines[0];
  EXPECT_LE(FlxSharedObject::modSavesBytes(), FlxSharedObject::kMaxModSavesBytes);
  // The loop stopped right after the refused save, so that is the last one added.
  const std::string refused = slot("part" + std::to_string(parts.size() - 1));
  EXPECT_FALSE(fs::exists(fileOf(refused)));

  // Erasing a save gives its bytes back, and the refused one fits again.
  ASSERT_TRUE(parts.front()->erase());
  // Binding the same name again reaches the cached record, which still holds the text that was
  // refused, so no field has to be set.
  EXPECT_TRUE(bound(refused)->flush());
  EXPECT_TRUE(fs::exists(fileOf(refused)));

  // The game's own files are the player's, whatever their size.
  FlxSave::protectFile(slot("game"));
  // The slot is protected before it is bound and flushed; a text of the size refused above is then
  // accepted.
  auto game = bound(slot("game"));
  game->data->set("text", Dynamic(tooBig));
  EXPECT_TRUE(game->flush());
}

TEST_F(FlxSaveTest, AFileThatCannotBeReplacedIsAStorageFailure) {
  auto save = bound(slot());
  // Made after the bind, so loading finds no file and succeeds, and only the write fails. A file
  // cannot take the place of a folder.
  fs::create_directories(fileOf(slot()));  // a folder where the file belongs
  save->data->set("a", Dynamic(1));
  EXPECT_FALSE(save->flush());
  ASSERT_TRUE(isCase<FlxSaveStatus>(save->status.get(), FlxSaveStatus::SAVE_ERROR));
  EXPECT_TRUE(isCase<SaveFailureType>(save->status->params()[0].asEnum(), SaveFailureType::STORAGE));
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], "FlxSave is requesting extra storage space");
  // A failed write must not leave its temporary file behind.
  EXPECT_FALSE(fs::exists(fileOf(slot()) + ".tmp"));
}

TEST_F(FlxSaveTest, AFileThatCannotBeReadIsAnIoFailure) {
  // Here the folder exists before the bind, so loading is what fails. That is an IO failure and
  // not a missing file, which would give an empty slot.
  fs::create_directories(fileOf(slot()));
  auto save = runtime::make<FlxSave>();
  EXPECT_FALSE(save->bind(slot()));
  const runtime::EnumValue* type = loadFailure(*save);
  ASSERT_TRUE(isCase<LoadFailureType>(type, LoadFailureType::IO));
  EXPECT_TRUE(save->_sharedObject == nullptr);
  EXPECT_FALSE(save->checkStatus());
  ASSERT_EQ(errors.lines.size(), 1u);
  // The last part is the system's own text for the error.
  EXPECT_EQ(errors.lines[0], "IO ERROR: Cannot read " + fileOf(slot()) + ": Is a directory");
}

TEST_F(FlxSaveTest, TheLegacyFileIsReadWhenTheCurrentOneIsMissingAndNeverDeleted) {
  std::string legacy = FlxSharedObject::getLegacyPath("", slot());
  SaveTestFolder::write(legacy, "oy6:legacyi3g");
  auto save = bound(slot());
  EXPECT_EQ(save->data->get("legacy").asInt(), 3);
  save->data->set("more", Dynamic(4));
  ASSERT_TRUE(save->flush());
  // The fields of the legacy file move on with the next flush, which writes to the current place
  // only.
  EXPECT_EQ(SaveTestFolder::read(fileOf(slot())), "oy6:legacyi3y4:morei4g");
  ASSERT_TRUE(save->erase());
  EXPECT_TRUE(save->isEmpty());
  EXPECT_FALSE(fs::exists(fileOf(slot())));
  // erase removes the current file alone; the legacy one keeps its first content, without the
  // field added since.
  EXPECT_EQ(SaveTestFolder::read(legacy), "oy6:legacyi3g");
}

TEST_F(FlxSaveTest, EraseThenWriteAndCloseThenUnbound) {
  auto save = bound(slot());
  save->data->set("old", Dynamic(1));
  ASSERT_TRUE(save->flush());
  ASSERT_TRUE(save->erase());
  // The save stays bound after erase and starts from an empty record, so the file written by close
  // holds new but not old.
  save->data->set("new", Dynamic(2));
  ASSERT_TRUE(save->close());
  EXPECT_EQ(SaveTestFolder::read(fileOf(slot())), "oy3:newi2g");
  EXPECT_FALSE(save->get_isBound());
  EXPECT_TRUE(save->data == nullptr);
  EXPECT_TRUE(save->get_path().isNull());

  // An unbound save refuses both calls and logs a warning for each, not an error.
  EXPECT_FALSE(save->flush());
  EXPECT_FALSE(save->erase());
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_EQ(warnings.lines[0], "You must call save.bind() before you can read or write data.");
}

TEST_F(FlxSaveTest, MergeDataKeepsOrOverwritesFields) {
  struct Case {
    // In both cases the save starts with a = 5 and the source has a = 1, so the expected a shows
    // which one won. The field b exists only in the source and is added either way.
    bool overwrite;
    int32_t a;
  } cases[] = {{false, 5}, {true, 1}};
  int n = 0;
  for (const Case& c : cases) {
    auto save = bound(slot(std::to_string(n++)));
    save->data->set("a", Dynamic(5));
    auto source = runtime::makeAnon({{"a", Dynamic(1)}, {"b", Dynamic(2)}});
    ASSERT_TRUE(save->mergeData(source, c.overwrite));
    EXPECT_EQ(save->data->get("a").asInt(), c.a);
    EXPECT_EQ(save->data->get("b").asInt(), 2);
  }
  auto untouched = bound(slot("empty"));
  // Merging an object without fields counts as success and does not create a file.
  EXPECT_TRUE(untouched->mergeData(runtime::makeAnon()));
  EXPECT_FALSE(fs::exists(fileOf(slot("empty"))));
}

TEST_F(FlxSaveTest, MergeDataFromCopiesAndErasesTheOtherSlot) {
  auto source = bound(slot("source"));
  source->data->set("b", Dynamic(2));
  ASSERT_TRUE(source->flush());
  auto save = bound(slot());
  // No flush follows, yet the file is checked below: the merge writes the target itself, and the
  // other slot's file is gone afterwards.
  ASSERT_TRUE(save->mergeDataFrom(slot("source")));
  EXPECT_EQ(save->data->get("b").asInt(), 2);
  EXPECT_FALSE(fs::exists(fileOf(slot("source"))));
  EXPECT_EQ(SaveTestFolder::read(fileOf(slot())), "oy1:bi2g");

  // Merging a slot's own file into it must not erase it.
  ASSERT_TRUE(save->mergeDataFrom(slot(), Dynamic("Quorvantel")));
  EXPECT_EQ(save->data->get("b").asInt(), 2);
  EXPECT_EQ(SaveTestFolder::read(fileOf(slot())), "oy1:bi2g");
}

TEST_F(FlxSaveTest, IdsOfTheSameFileShareOneRecord) {
  auto plain = bound(slot());
  auto explicitPath = bound(slot(), Dynamic("Quorvantel"));
  // Both ids lead to the same file, so they must share one record object. With two records, a
  // flush through one save would drop the field set through the other.
  EXPECT_EQ(plain->data.get(), explicitPath->data.get());
  plain->data->set("a", Dynamic(1));
  explicitPath->data->set("b", Dynamic(2));
  ASSERT_TRUE(explicitPath->flush());
  EXPECT_EQ(SaveTestFolder::read(fileOf(slot())), "oy1:ai1y1:bi2g");
}

TEST_F(FlxSaveTest, TheExitEventWritesEverySlotEvenWhenOneFails) {
  auto broken = bound(slot("broken"));
  broken->data->set("f", Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(); })));
  auto good = bound(slot("good"));
  good->data->set("kept", Dynamic(true));
  auto closed = bound(slot("closed"));
  closed->data->set("late", Dynamic(1));
  // The field is not flushed by the test before the save is destroyed, and it still has to be in
  // the file after the exit event.
  closed->destroy();

  platform::app::ExitEvent exit;
  platform::app::Stage::current().exit.dispatch(exit);
  // The two literals join to one text, in which t stands for true and g closes the object.
  EXPECT_EQ(SaveTestFolder::read(fileOf(slot("good"))), "oy4:keptt" "g");
  EXPECT_EQ(SaveTestFolder::read(fileOf(slot("closed"))), "oy4:latei1g");
  EXPECT_FALSE(fs::exists(fileOf(slot("broken"))));
  ASSERT_FALSE(errors.lines.empty());
  EXPECT_EQ(errors.lines[0], "There was an problem encoding the save data: Cannot serialize function");
  // Takes out the field that cannot be encoded, so the record is writable again.
  broken->data->remove("f");
}

TEST_F(FlxSaveTest, BindReportsAnErrorFromTheBackupParser) {
  SaveTestFolder::write(fileOf(slot()), "bad");
  auto thrower = runtime::makeFunction([](runtime::Args) -> Dynamic { throw runtime::Error("no luck"); });
  auto save = runtime::make<FlxSave>();
  EXPECT_FALSE(save->bind(slot(), Dynamic(), thrower));
  // A parser that throws leaves the status EMPTY, unlike one that returns null, which gives a
  // LOAD_ERROR. bind logs the error itself, and the path reads "null" because none was passed.
  EXPECT_TRUE(isCase<FlxSaveStatus>(save->status.get(), FlxSaveStatus::EMPTY));
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0], "Error:no luck name:\"" + slot() + "\", path:\"null\".");
}

TEST(FlxSave, EnumerationsAreRegisteredWithTheirConstructorsInOrder) {
  struct Case {
    const char* name;
    // Each number is how many parameters the constructor takes. The lists are compared by
    // position, so a changed order fails as well.
    std::vector<std::pair<const char*, int>> constructors;
  } cases[] = {
      {"flixel.util.FlxSaveStatus", {{"EMPTY", 0}, {"BOUND", 2}, {"SAVE_ERROR", 1}, {"LOAD_ERROR", 1}, {"ERROR", 1}}},
      {"flixel.util.SaveFailureType", {{"STORAGE", 0}, {"ENCODING", 1}}},
      {"flixel.util.LoadFailureType", {{"INVALID_NAME", 2}, {"INVALID_PATH", 2}, {"IO", 1}, {"PARSING", 2}}},
      {"flixel.util.LoadResult", {{"SUCCESS", 1}, {"FAILURE", 2}}},
  };
  for (const Case& c : cases) {
    const runtime::EnumInfo* info = runtime::Registry::findEnum(c.name);
    ASSERT_TRUE(info) << c.name;
    ASSERT_EQ(info->constructors().size(), c.constructors.size()) << c.name;
    for (size_t i = 0; i < c.constructors.size(); ++i) {
      EXPECT_EQ(info->constructors()[i].name.str(), c.constructors[i].first);
      EXPECT_EQ(info->constructors()[i].arity, c.constructors[i].second);
    }
  }
  EXPECT_TRUE(runtime::Registry::findClass("flixel.util.FlxSave"));
  EXPECT_TRUE(runtime::Registry::findClass("flixel.util._FlxSave.FlxSharedObject"));
}

TEST(FlxSave, ResolveFlixelClassesMapsOldPackageNames) {
  // Defined under the new package name only, so the old names can reach it only by being mapped.
  const runtime::ClassInfo* target = runtime::Registry::defineClass("openfl.test.SaveResolveProbe");
  EXPECT_EQ(FlxSave::resolveFlixelClasses(Dynamic("flash.test.SaveResolveProbe")), target);
  EXPECT_EQ(FlxSave::resolveFlixelClasses(Dynamic("openfl._legacy.test.SaveResolveProbe")), target);
  EXPECT_EQ(FlxSave::resolveFlixelClasses(Dynamic("openfl.test.SaveResolveProbe")), target);
  // The old package name counts only at the start; in the middle it is left alone, and no class
  // has that name.
  EXPECT_EQ(FlxSave::resolveFlixelClasses(Dynamic("test.flash.SaveResolveProbe")), nullptr);
  EXPECT_EQ(FlxSave::resolveFlixelClasses(Dynamic()), nullptr);
}

TEST(FlxSharedObject, NormalizeFollowsThePathRules) {
  struct Case {
    // A ".." with nothing left to cancel is kept, so "a/../../b" gives "../b". An empty part
    // between two slashes uses up one "..": in the last case three of them cancel the empty part,
    // f and co, which leaves s.
    const char* path;
    const char* normal;
  } cases[] = {
      {"/a/b/../c", "/a/c"}, {"a/./b", "a/b"},       {"../a", "../a"},         {"a/../../b", "../b"},
      {"\\a\\b", "/a/b"},    {"/", "/"},             {"a//b", "a/b"},          {"http://x//y", "http://x/y"},
      {"/s/co/f//../../../q", "/s/q"},
  };
  for (const Case& c : cases) EXPECT_EQ(FlxSharedObject::normalize(c.path), c.normal) << c.path;
}

TEST(FlxSharedObject, PathsLieThreeLevelsAboveTheStorageFolder) {
  // Has to exist before the calls, since the expected paths start at the folder that its
  // constructor puts into XDG_DATA_HOME.
  SaveTestFolder folder;
  EXPECT_EQ(FlxSharedObject::getPath("", "n"), folder.root() + "/Quorvantel/n.sol");
  // Leading, doubled and trailing slashes of the name are dropped; its last part becomes the file
  // and the part before it a folder marked with #.
  EXPECT_EQ(FlxSharedObject::getPath("p/q", "/a//b/"), folder.root() + "/p/q/#a/b.sol");
  // The literals join to /_/_///n.sol. The run of slashes belongs to the expected text, because
  // the paths are compared as strings.
  EXPECT_EQ(FlxSharedObject::getLegacyPath("", "n"), folder.root() + "/_/_//" "/n.sol");
  EXPECT_EQ(FlxSharedObject::getDefaultLocalPath(), "Quorvantel");
}

}  // namespace
