// Reading conversations and portrait files: the defaults a shown line
// gets, where a portrait file is found, and the clear errors for files that
// cannot be shown.

#include "tempra/objects/DialogueFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "tempra/Paths.h"
#include "tempra/support/ContentRoot.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;
using tempra::Paths;
using tempra::objects::DialogueFiles;

// Runs the call and hands back the message of a runtime::Error. A call that throws nothing yields
// no message, so the searches for an expected text fail as they should. Exceptions of other types
// pass through and fail the test.
std::string thrown(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const runtime::Error& e) {
    return e.what();
  }
  return "";
}

TEST(DialogueLine, ShownLinesGetTheirDefaultsWrittenIn) {
  struct Case {
    const char* json;
    const char* text;
    const char* boxState;
    double speed;
  };
  // The first two rows show that an absent field and a null one get the same defaults. The last
  // two show that given values stay untouched: the case of boxState is kept, and a negative speed
  // is not replaced or made positive.
  const Case cases[] = {
      {R"({"portrait":"a"})", " ", "normal", 0.05},
      {R"({"portrait":"a","text":"","boxState":null,"speed":null})", " ", "normal", 0.05},
      {R"({"portrait":"a","text":"Hi","boxState":"Angry","speed":0.3})", "Hi", "Angry", 0.3},
      {R"({"portrait":"a","text":"Hi","boxState":"angry","speed":-0.3})", "Hi", "angry", -0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Dynamic line = runtime::json::parse(c.json);
    // The defaults are written into the parsed object itself, so the fields are read back from the
    // same line and nothing is returned.
    DialogueFiles::fillLineDefaults(*line.asAnon());
    EXPECT_EQ(line.asAnon()->get(Symbol("text")).toString(), c.text);
    EXPECT_EQ(line.asAnon()->get(Symbol("boxState")).toString(), c.boxState);
    EXPECT_DOUBLE_EQ(line.asAnon()->get(Symbol("speed")).asFloat(), c.speed);
  }
  Dynamic line = runtime::json::parse(R"({"portrait":"a"})");
  // JSON has no way to write NaN, so the value is put into the parsed line by hand. It must count
  // as a missing speed and become 0.05.
  line.asAnon()->set(Symbol("speed"), Dynamic::rawFloat(std::numeric_limits<double>::quiet_NaN()));
  DialogueFiles::fillLineDefaults(*line.asAnon());
  EXPECT_DOUBLE_EQ(line.asAnon()->get(Symbol("speed")).asFloat(), 0.05) << "NaN";
}

// A portrait that is null and one that is absent both give the second argument; a named portrait
// wins over it.
TEST(DialogueLine, ANullPortraitSpeaksAsTheFallback) {
  EXPECT_EQ(DialogueFiles::portraitOf(runtime::json::parse(R"({"portrait":null})"), "bf"), "bf");
  EXPECT_EQ(DialogueFiles::portraitOf(runtime::json::parse(R"({"text":"x"})"), "bf"), "bf");
  EXPECT_EQ(DialogueFiles::portraitOf(runtime::json::parse(R"({"portrait":"dad"})"), "bf"), "dad");
}

TEST(DialoguePairs, MissingPairsAndNullElementsCountAsZero) {
  struct Case {
    const char* json;
    double x, y;
  };
  // Each element is judged alone, so [25,null] keeps its 25 and gives 0 for the second. A list
  // that is too short gives 0 for the index it lacks, a value that is not a list gives 0 for both,
  // and a third element is ignored.
  const Case cases[] = {
      {R"({"position":[25,null]})", 25, 0},
      {R"({"position":[null,-7]})", 0, -7},
      {R"({})", 0, 0},
      {R"({"position":[4]})", 4, 0},
      {R"({"position":"x"})", 0, 0},
      {R"({"position":[1.5,2.5,9]})", 1.5, 2.5},
  };
  for (const Case& c : cases) {
    Dynamic record = runtime::json::parse(c.json);
    EXPECT_EQ(DialogueFiles::pairOf(record, "position", 0), c.x) << c.json;
    EXPECT_EQ(DialogueFiles::pairOf(record, "position", 1), c.y) << c.json;
  }
}

class DialogueFilesTest : public game_test::ContentRootTest {
 protected:
  // The mod settings are static and outlive the fixture. They are cleared here so that a later
  // test does not search the mods of this one.
  void TearDown() override {
    Paths::currentModDirectory.clear();
    Paths::globalMods.clear();
    ContentRootTest::TearDown();
  }
};

// The path is used relative to the content root with no search through the mods, unlike a portrait
// name. No current mod is set here, and the full path down to the mod folder is given.
TEST_F(DialogueFilesTest, AConversationIsReadFromItsPathAsGiven) {
  write("content/m/data/talk.json", R"({"dialogue":[{"portrait":"a","text":"Hi"}]})");
  Dynamic read = DialogueFiles::readDialogue("content/m/data/talk.json");
  // An assertion rather than an expectation, because the next line reads the length through this
  // pointer.
  ASSERT_TRUE(DialogueFiles::lines(read).asArray());
  EXPECT_EQ(DialogueFiles::lines(read).asArray()->get_length(), 1);
}

TEST_F(DialogueFilesTest, ConversationsThatCannotBeShownAreRefusedWithTheirPathNamed) {
  // The four files fail at different points: the first is cut off and does not parse, the second
  // lacks the key, the third has the key but holds an object instead of a list, and the last has a
  // list at the top where an object is needed.
  write("d/notjson.json", "{\"dialogue\": [");
  write("d/nolines.json", R"({"lines":[]})");
  write("d/wrongkind.json", R"({"dialogue":{"a":1}})");
  write("d/array.json", R"([1,2])");
  struct Case {
    const char* path;
    const char* says;
  };
  // The refused paths are turned down for their form, before it matters whether a file exists. In
  // "d/../../x.json" the first ".." returns to the root and the second leaves it.
  const Case cases[] = {
      {"d/missing.json", "d/missing.json could not be read"},
      {"d/notjson.json", "d/notjson.json is not valid JSON"},
      {"d/nolines.json", "d/nolines.json has no \"dialogue\" list"},
      {"d/wrongkind.json", "has no \"dialogue\" list"},
      {"d/array.json", "has no \"dialogue\" list"},
      {"/etc/passwd", "is refused"},
      {"d/../../x.json", "is refused"},
      {"", "is refused"},
  };
  for (const Case& c : cases) {
    const std::string message = thrown([&] { DialogueFiles::readDialogue(c.path); });
    EXPECT_NE(message.find(c.says), std::string::npos) << c.path << ": " << message;
  }
}

TEST_F(DialogueFilesTest, APortraitIsLookedUpInTheModsThenTheSharedAssetsThenTheDefault) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    const char* found;
  };
  // Each of the first four rows drops the place that won in the row before, so the next one in
  // order must win: current mod, global mod, plain content folder, shared assets. For "e" no file
  // exists under its own name, and the answer is the shared "bf" even though a global mod has a
  // "bf" too: the fallback does not search the mods.
  const Case cases[] = {
      {"a",
       {"content/cur/images/dialogue/a.json", "content/glob/images/dialogue/a.json",
        "content/images/dialogue/a.json", "assets/shared/images/dialogue/a.json"},
       "content/cur/images/dialogue/a.json"},
      {"b",
       {"content/glob/images/dialogue/b.json", "content/images/dialogue/b.json",
        "assets/shared/images/dialogue/b.json"},
       "content/glob/images/dialogue/b.json"},
      {"c",
       {"content/images/dialogue/c.json", "assets/shared/images/dialogue/c.json"},
       "content/images/dialogue/c.json"},
      {"d", {"assets/shared/images/dialogue/d.json"}, "assets/shared/images/dialogue/d.json"},
      {"e", {"content/glob/images/dialogue/bf.json"}, "assets/shared/images/dialogue/bf.json"},
  };
  mkdir("content/cur");
  mkdir("content/glob");
  Paths::currentModDirectory = "cur";
  Paths::globalMods = {"glob"};
  for (const Case& c : cases) {
    // Files from earlier rows stay on disk, which does no harm because each row uses a name of its
    // own. A new row should do the same.
    for (const std::string& file : c.files) write(file, "{}");
    EXPECT_EQ(DialogueFiles::portraitPath(c.name, "bf"), c.found) << c.name;
  }
}

TEST_F(DialogueFilesTest, PortraitFilesThatCannotBeReadAreErrorsNamingThem) {
  write("p/bad.json", "{\"image\":");
  // Valid JSON, but a list: it gets past the parser and is stopped by the check for an object.
  write("p/list.json", "[]");
  EXPECT_NE(thrown([] { DialogueFiles::readPortrait("p/none.json"); }).find("p/none.json could not be read"),
            std::string::npos);
  EXPECT_NE(thrown([] { DialogueFiles::readPortrait("p/bad.json"); }).find("p/bad.json is not valid JSON"),
            std::string::npos);
  EXPECT_NE(thrown([] { DialogueFiles::readPortrait("p/list.json"); }).find("does not hold a JSON object"),
            std::string::npos);
  // A name that climbs out of the portrait folder is an error. It does not quietly fall back to
  // "bf" as an unknown name does.
  EXPECT_NE(thrown([] { DialogueFiles::portraitPath("../../secret", "bf"); }).find("is refused"),
            std::string::npos);
}

}  // namespace
