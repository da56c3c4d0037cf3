/*
 * Tests how note skins are completed, read and installed, and the animation lists kept beside
 * them. JSON text is parsed, its missing keys are filled in from the defaults, and the result is
 * read back as JSON or as short text lines that are easy to compare. Further tests load skins from
 * files in a content folder, install one into the four note classes, and read lanes, pixel sizes
 * and colours from faulty data, counting the warnings. The defaults, the installed handlers and
 * the animation lists are statics, so whatever a test changes there has to be put back.
 */
#include "tempra/data/NoteSkinHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/NoteAnimations.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/NoteSustainCover.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/support/ContentRoot.h"

namespace {

using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using tempra::data::NoteAnimations;
using tempra::data::NoteSkinHelper;
using Strings = std::vector<std::string>;

Dynamic resolved(const std::string& json) {
  Dynamic data = NoteSkinHelper::parseJSON(json);
  // Completion works on the object itself and returns nothing, so the parsed value is handed back
  // afterwards.
  NoteSkinHelper::resolveData(data);
  return data;
}

std::string member(const Dynamic& data, const char* key) {
  // JSON text keeps the type visible: the number 5 gives 5, while the string gives "5" with its
  // quotes.
  return runtime::json::stringify(data.asAnon()->get(Symbol(key)));
}

// "anim/xmlName/color" of every entry of a per-lane table, lane by lane.
Strings entries(const Dynamic& table) {
  Strings out;
  for (const Dynamic& lane : table.asArray()->items) {
    auto describe = [&](const Dynamic& e) {
      auto* record = e.asAnon();
      std::string text =
          record->get(Symbol("anim")).toString() + "/" + record->get(Symbol("xmlName")).toString();
      // The colour is added when the key is there, even if it is empty. That is why receptor lines
      // end in a lone slash, as in "static/arrowLEFT/", and splash lines have none.
      if (record->has(Symbol("color"))) text += "/" + record->get(Symbol("color")).toString();
      text += " " + runtime::json::stringify(record->get(Symbol("offsets")));
      out.push_back(text);
    };
    // A lane is either a list of records, as for notes and receptors, or a single record, as for
    // splashes; both end up in one flat list.
    if (Array* list = lane.asArray())
      for (const Dynamic& e : list->items) describe(e);
    else
      describe(lane);
  }
  return out;
}

TEST(NoteSkinResolve, MissingKeysTakeTheirDefaultsAndPresentOnesStay) {
  struct Case {
    const char* json;
    const char* key;
    const char* expected;  // JSON of the completed value
  };
  // The player, opponent and extra skins follow globalSkin when absent, while the splash and cover
  // skins keep defaults of their own. Null counts as absent, but false and 0 count as given. Text
  // fields turn other values into strings, so a globalSkin of 5 becomes "5" and is then inherited
  // in that form, while hasQuants keeps its 0 as it is.
  const Case cases[] = {
      {"{}", "globalSkin", "\"NOTE_assets\""},
      {"{}", "playerSkin", "\"NOTE_assets\""},
      {"{}", "opponentSkin", "\"NOTE_assets\""},
      {"{}", "extraSkin", "\"NOTE_assets\""},
      {"{}", "noteSplashSkin", "\"noteSplashes\""},
      {"{}", "noteCoverSkin", "\"noteHoldCovers\""},
      {"{}", "hasQuants", "false"},
      {"{}", "isQuants", "false"},
      {"{}", "isPixel", "false"},
      {"{}", "pixelSize", "[4,5]"},
      {"{}", "antialiasing", "true"},
      {"{}", "sustainSuffix", "\"ENDS\""},
      {"{}", "singAnimations", "[\"singLEFT\",\"singDOWN\",\"singUP\",\"singRIGHT\"]"},
      {R"({"globalSkin": "X"})", "playerSkin", "\"X\""},
      {R"({"globalSkin": "X"})", "opponentSkin", "\"X\""},
      {R"({"globalSkin": "X"})", "extraSkin", "\"X\""},
      {R"({"globalSkin": "X"})", "noteSplashSkin", "\"noteSplashes\""},
      {R"({"globalSkin": "X", "playerSkin": "P"})", "playerSkin", "\"P\""},
      {R"({"globalSkin": "X", "playerSkin": "P"})", "opponentSkin", "\"X\""},
      {R"({"playerSkin": null})", "playerSkin", "\"NOTE_assets\""},
      {R"({"isPixel": false, "hasQuants": 0})", "isPixel", "false"},
      {R"({"isPixel": false, "hasQuants": 0})", "hasQuants", "0"},
      {R"({"globalSkin": 5})", "globalSkin", "\"5\""},
      {R"({"globalSkin": 5})", "extraSkin", "\"5\""},
      {R"({"sustainSuffix": true})", "sustainSuffix", "\"true\""},
      {R"({"pixelSize": "big"})", "pixelSize", "\"big\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(member(resolved(c.json), c.key), c.expected) << c.json << " " << c.key;
}

TEST(NoteSkinResolve, KeysAreCompletedInTheirOrderAfterThoseGiven) {
  const Dynamic data = resolved(R"({"unknown": 1, "isPixel": true})");
  // Given keys keep their places in front, the unknown one included, and just the missing ones are
  // appended. isPixel was given, so it does not appear again between isQuants and pixelSize.
  EXPECT_EQ(data.asAnon()->fieldNames(),
            (Strings{"unknown", "isPixel", "globalSkin", "playerSkin", "opponentSkin", "extraSkin",
                     "noteSplashSkin", "noteCoverSkin", "hasQuants", "isQuants", "pixelSize", "antialiasing",
                     "sustainSuffix", "noteAnimations", "receptorAnimations", "noteSplashAnimations",
                     "noteCoverAnimations", "singAnimations"}));
}

TEST(NoteSkinResolve, DefaultTablesHoldTheirNames) {
  // Each text is matched letter for letter, because an animation is found by its exact name.
  // "pruple end hold" is the name that NoteAnimations holds for lane 0 as well.
  EXPECT_EQ(entries(Dynamic(NoteSkinHelper::defaultNoteAnimations)),
            (Strings{"purpleScroll/purple/purple [0,0]", "purplehold/purple hold piece/purple [0,0]",
                     "purpleholdend/pruple end hold/purple [0,0]", "blueScroll/blue/blue [0,0]",
                     "bluehold/blue hold piece/blue [0,0]", "blueholdend/blue hold end/blue [0,0]",
                     "greenScroll/green/green [0,0]", "greenhold/green hold piece/green [0,0]",
                     "greenholdend/green hold end/green [0,0]", "redScroll/red/red [0,0]",
                     "redhold/red hold piece/red [0,0]", "redholdend/red hold end/red [0,0]"}));
  EXPECT_EQ(
      entries(Dynamic(NoteSkinHelper::defaultReceptorAnimations)),
      (Strings{"static/arrowLEFT/ [0,0]", "pressed/left press/ [0,0]", "confirm/left confirm/ [0,0]",
               "static/arrowDOWN/ [0,0]", "pressed/down press/ [0,0]", "confirm/down confirm/ [0,0]",
               "static/arrowUP/ [0,0]", "pressed/up press/ [0,0]", "confirm/up confirm/ [0,0]",
               "static/arrowRIGHT/ [0,0]", "pressed/right press/ [0,0]", "confirm/right confirm/ [0,0]"}));
  EXPECT_EQ(entries(Dynamic(NoteSkinHelper::defaultNoteSplashAnimations)),
            (Strings{"note0/note splash purple [0,0]", "note1/note splash blue [0,0]",
                     "note2/note splash green [0,0]", "note3/note splash red [0,0]"}));
  EXPECT_EQ(entries(Dynamic(NoteSkinHelper::defaultNoteCoverAnimations)),
            (Strings{"note0start/purplestart [0,0]", "note0loop/purpleloop [0,0]", "note0end/purpleend [0,0]",
                     "note1start/bluestart [0,0]", "note1loop/blueloop [0,0]", "note1end/blueend [0,0]",
                     "note2start/greenstart [0,0]", "note2loop/greenloop [0,0]", "note2end/greenend [0,0]",
                     "note3start/redstart [0,0]", "note3loop/redloop [0,0]", "note3end/redend [0,0]"}));
  // The fallback is a single lane and not a table, so it is wrapped in a list to give it the shape
  // the helper walks.
  EXPECT_EQ(
      entries(Dynamic(runtime::makeArray({Dynamic(NoteSkinHelper::fallbackReceptorAnims)}))),
      (Strings{"static/placeholder/ [0,0]", "pressed/placeholder/ [0,0]", "confirm/placeholder/ [0,0]"}));
  EXPECT_EQ(NoteSkinHelper::defaultTexture, "NOTE_assets");
  EXPECT_EQ(NoteSkinHelper::defaultSplashTexture, "noteSplashes");
  EXPECT_EQ(NoteSkinHelper::defaultCoverTexture, "noteHoldCovers");
}

// Each skin owns its tables: the editor edits `data` in place, and one
// skin's edit must not show in the defaults or in another skin.
TEST(NoteSkinResolve, EverySkinOwnsItsCopyOfTheDefaults) {
  const Dynamic a = resolved("{}"), b = resolved("{}");
  // Goes down through table, lane and record to the first entry, the deepest place where a copy
  // could still share something with its source.
  auto firstAnim = [](const Dynamic& table) {
    return table.asArray()->items[0].asArray()->items[0].asAnon();
  };
  const Dynamic aNotes = a.asAnon()->get(Symbol("noteAnimations"));
  const Dynamic bNotes = b.asAnon()->get(Symbol("noteAnimations"));
  EXPECT_NE(aNotes.asArray(), bNotes.asArray());
  EXPECT_NE(aNotes.asArray(), NoteSkinHelper::defaultNoteAnimations.get());
  // Changing a record three levels down shows more than comparing the tables' addresses: a copy of
  // just the outer list would pass that and fail here.
  firstAnim(aNotes)->set(Symbol("anim"), Dynamic("edited"));
  a.asAnon()->get(Symbol("singAnimations")).asArray()->push(Dynamic("singEXTRA"));
  a.asAnon()
      ->get(Symbol("receptorAnimations"))
      .asArray()
      ->push(Dynamic(NoteSkinHelper::fallbackReceptorAnims));
  EXPECT_EQ(firstAnim(bNotes)->get(Symbol("anim")).toString(), "purpleScroll");
  EXPECT_EQ(firstAnim(Dynamic(NoteSkinHelper::defaultNoteAnimations))->get(Symbol("anim")).toString(),
            "purpleScroll");
  // The pushes above made one skin's lists longer, and the defaults must still have their four
  // lanes.
  EXPECT_EQ(NoteSkinHelper::defaultSingAnimations->get_length(), 4);
  EXPECT_EQ(NoteSkinHelper::defaultReceptorAnimations->get_length(), 4);

  // A script's change to a default still reaches the skins completed after it.
  Dynamic saved = firstAnim(Dynamic(NoteSkinHelper::defaultNoteAnimations))->get(Symbol("anim"));
  firstAnim(Dynamic(NoteSkinHelper::defaultNoteAnimations))->set(Symbol("anim"), Dynamic("scripted"));
  // The defaults are copied at the moment a skin is completed, so a skin resolved now sees the new
  // text, while those completed earlier kept theirs.
  EXPECT_EQ(firstAnim(resolved("{}").asAnon()->get(Symbol("noteAnimations")))->get(Symbol("anim")).toString(),
            "scripted");
  firstAnim(Dynamic(NoteSkinHelper::defaultNoteAnimations))->set(Symbol("anim"), saved);
}

TEST(NoteSkinResolve, OnlyObjectsCanBeCompleted) {
  // All four are valid JSON, so parsing succeeds and it is the completion that throws, having no
  // object to add keys to.
  for (const char* json : {"[1]", "5", "null", "\"skin\""})
    EXPECT_THROW(NoteSkinHelper::resolveData(NoteSkinHelper::parseJSON(json)), runtime::Error) << json;
}

// Gives each test a content folder to write into, and undoes what installing a skin leaves in the
// four note classes.
class NoteSkinFiles : public game_test::ContentRootTest {
 protected:
  void TearDown() override {
    // The handlers are static and would otherwise still point at this test's skin when the next
    // test runs.
    for (auto* handler : {&tempra::objects::Note::handler, &tempra::objects::StrumNote::handler,
                          &tempra::objects::NoteSplash::handler, &tempra::objects::NoteSustainCover::handler})
      *handler = nullptr;
    // Back to four lanes, the count that setNoteHelpers uses when none is given; a test may have
    // left six.
    tempra::objects::Note::keys = tempra::objects::StrumNote::keys = tempra::objects::NoteSplash::keys =
        tempra::objects::NoteSustainCover::keys = 4;
    ContentRootTest::TearDown();
  }
  // Loads a skin for its failure alone: it gives the error text, or "no error" if loading worked,
  // so a caller can check both cases with string comparisons.
  static std::string errorOf(const std::string& path) {
    try {
      runtime::make<NoteSkinHelper>(path);
    } catch (const runtime::Error& e) {
      return e.what();
    }
    return "no error";
  }
};

TEST_F(NoteSkinFiles, AFileIsTrimmedParsedAndCompleted) {
  // White space and line ends on both sides of the object must not keep it from being parsed.
  write("noteskins/spaced.json", "\n\t  {\"globalSkin\": \"spaced\"}  \r\n");
  auto skin = runtime::make<NoteSkinHelper>("noteskins/spaced.json");
  EXPECT_EQ(member(skin->data, "opponentSkin"), "\"spaced\"");
  EXPECT_EQ(member(skin->data, "sustainSuffix"), "\"ENDS\"");
}

TEST_F(NoteSkinFiles, UnreadableAndInvalidFilesRaiseErrorsNamingThem) {
  write("noteskins/broken.json", "{\"globalSkin\": ");
  write("noteskins/list.json", "[1, 2]");
  mkdir("noteskins/folder.json");
  // The paths fail for different reasons: no such file, broken JSON, a list in place of an object,
  // a folder, and a path that leads out of the content root.
  for (const char* path : {"noteskins/missing.json", "noteskins/broken.json", "noteskins/list.json",
                           "noteskins/folder.json", "../outside.json"}) {
    const std::string error = errorOf(path);
    EXPECT_NE(error, "no error") << path;
    // The path is searched for with its quotes, so the message must give it whole and as the
    // caller wrote it.
    EXPECT_NE(error.find(std::string("\"") + path + "\""), std::string::npos) << error;
  }
}

TEST_F(NoteSkinFiles, InstallingASkinSetsItAndTheLaneCountInAllFourClasses) {
  auto skin = NoteSkinHelper::fromData(Dynamic(runtime::makeAnon()), "installed");
  const auto* helper = runtime::Type::resolveClass("tempra.data.NoteSkinHelper");
  ASSERT_NE(helper, nullptr);
  // Called by name with the count left out, as scripts do.
  const Dynamic arg(skin);
  runtime::Reflect::call(Dynamic(helper), Symbol("setNoteHelpers"), runtime::Args(&arg, 1));
  // The installation writes exactly one trace line, whatever number of classes it reaches.
  EXPECT_EQ(traces, (Strings{"set helpers!"}));
  for (const char* name : {"tempra.objects.Note", "tempra.objects.StrumNote", "tempra.objects.NoteSplash",
                           "tempra.objects.NoteSustainCover"}) {
    const Dynamic cls(runtime::Type::resolveClass(name));
    // Compares addresses: all four classes must hold this very skin and not a copy of it.
    EXPECT_EQ(runtime::Reflect::field(cls, Symbol("handler")).asObject(), skin.get()) << name;
    EXPECT_EQ(runtime::Reflect::field(cls, Symbol("keys")).asInt(), 4) << name;
  }
  // Called directly with a count, the same function sets 6 in place of the 4 used above.
  NoteSkinHelper::setNoteHelpers(skin.get(), 6);
  EXPECT_EQ(tempra::objects::NoteSplash::keys, 6);
  EXPECT_EQ(tempra::objects::NoteSustainCover::keys, 6);
}

// Reads that index a skin's tables by lane check what they read: a fault is
// reported once, naming skin and lane, and the lane reads nothing.
TEST_F(NoteSkinFiles, LaneReadsAreCheckedAndReportedOnce) {
  // Lane 0 is good, lane 1 has an entry without xmlName, lane 2 is the number 7, and lane 3 does
  // not exist, so each kind of fault occurs once.
  auto skin = NoteSkinHelper::fromData(
      NoteSkinHelper::parseJSON(R"({"noteAnimations": [[{"anim": "a", "xmlName": "x"}], [{"anim": "b"}], 7],
                                   "pixelSize": [4]})"),
      "short skin");
  EXPECT_NE(skin->lane("noteAnimations", 0), nullptr);
  // The second round repeats the same faulty reads; they must again give null but add no further
  // warning.
  for (int round = 0; round < 2; ++round)
    for (int lane : {1, 2, 3}) EXPECT_EQ(skin->lane("noteAnimations", lane), nullptr) << lane;
  // A negative lane gives null without a warning, as the list of messages below shows.
  EXPECT_EQ(skin->lane("noteAnimations", -1), nullptr);
  // One number is too few, so the whole pair falls back to 4 and 5; the 4 that was given is not
  // combined with a default.
  EXPECT_EQ(skin->pixelSize(), std::make_pair(4, 5));
  EXPECT_EQ(skin->pixelSize(), std::make_pair(4, 5));
  EXPECT_EQ(warnings,
            (Strings{"Note skin \"short skin\": noteAnimations lane 1 has an entry without anim or xmlName",
                     "Note skin \"short skin\": noteAnimations lane 2 is not a list",
                     "Note skin \"short skin\": noteAnimations lane 3 is missing",
                     "Note skin \"short skin\": pixelSize needs two numbers of at least 1; reading [4, 5]"}));
}

TEST_F(NoteSkinFiles, PixelGridsNeedTwoNumbersOfAtLeastOne) {
  struct Case {
    const char* size;
    std::pair<int, int> read;
  };
  // A third number is ignored, but text, zero, a negative number or a value too large for an int,
  // such as 1e10, makes the whole pair fall back. 2147483647 is the greatest int and still passes.
  const Case cases[] = {{"[2, 3]", {2, 3}},  {"[4, 5, 6]", {4, 5}},  {"[]", {4, 5}},      {"[0, 5]", {4, 5}},
                        {"[4, -1]", {4, 5}}, {"[\"4\", 5]", {4, 5}}, {"\"4x5\"", {4, 5}}, {"[1, 1]", {1, 1}},
                        {"[2, 1e10]", {4, 5}}, {"[2147483647, 3]", {2147483647, 3}}};
  for (const Case& c : cases) {
    auto skin = NoteSkinHelper::fromData(
        NoteSkinHelper::parseJSON(std::string("{\"pixelSize\": ") + c.size + "}"), c.size);
    EXPECT_EQ(skin->pixelSize(), c.read) << c.size;
  }
  // One warning for each of the six sizes that fell back. "[4, 5, 6]" reads the same pair but is
  // valid and adds none.
  EXPECT_EQ(warnings.size(), 6u);
}

TEST_F(NoteSkinFiles, ColourListsReadZeroWhereTheyAreShort) {
  auto skin = NoteSkinHelper::fromData(Dynamic(runtime::makeAnon()), "colours");
  auto list = runtime::makeArray({Dynamic(runtime::makeArray({Dynamic(180), Dynamic(50), Dynamic(-25)})),
                                  Dynamic(runtime::makeArray({Dynamic(90)})), Dynamic(3)});
  // The first number is divided by 360 and the other two by 100: 180 gives 0.5, 50 gives 0.5 and
  // -25 gives -0.25.
  EXPECT_EQ(skin->colour(list, "arrowHSV", 0), (std::array<double, 3>{0.5, 0.5, -0.25}));
  // Missing numbers read as zero one by one, so the 90 that is there still counts as 0.25.
  EXPECT_EQ(skin->colour(list, "arrowHSV", 1), (std::array<double, 3>{0.25, 0, 0}));
  EXPECT_EQ(skin->colour(list, "arrowHSV", 2), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(skin->colour(list, "arrowHSV", 9), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(skin->colour(nullptr, "arrowHSV", 0), (std::array<double, 3>{0, 0, 0}));
  // All reads but the first are at fault: a short entry, one that is no list, an index past the
  // end, and no list at all.
  EXPECT_EQ(warnings.size(), 4u);
}

// ------------------------------------------------------- NoteAnimations

class NoteAnimationLists : public ::testing::Test {
 protected:
  // The lists are static, so they are emptied for whichever test comes next.
  void TearDown() override { NoteAnimations::reset(); }
  // The lists are fetched anew on each call, since a reset puts new ones in place. Their order
  // here decides the order of the names expected for lanes 0 and 3 below.
  static std::vector<Array*> lists() {
    return {NoteAnimations::notes.get(),          NoteAnimations::sustains.get(),
            NoteAnimations::sustainEnds.get(),    NoteAnimations::receptors.get(),
            NoteAnimations::receptorsPress.get(), NoteAnimations::receptorsConfirm.get(),
            NoteAnimations::singAnimations.get(), NoteAnimations::splashes.get(),
            NoteAnimations::pixelFrames.get()};
  }
  static std::vector<int32_t> lengths() {
    std::vector<int32_t> out;
    for (Array* list : lists()) out.push_back(list->get_length());
    return out;
  }
};

// Runs first: nothing has called the lists' operations yet.
TEST_F(NoteAnimationLists, EveryListStartsEmpty) { EXPECT_EQ(lengths(), std::vector<int32_t>(9, 0)); }

TEST_F(NoteAnimationLists, TheDefaultsAreFourLanesHoweverOftenTheyAreReset) {
  NoteAnimations::resetToDefault();
  NoteAnimations::resetToDefault();
  // Four and not eight after two calls, so the defaults replace what was there and are not
  // appended to it.
  EXPECT_EQ(lengths(), std::vector<int32_t>(9, 4));
  // Each lane's pixel frame is its own number, so this list also shows that the lanes were
  // numbered from 0.
  EXPECT_EQ(runtime::json::stringify(Dynamic(NoteAnimations::pixelFrames)), "[0,1,2,3]");
  Strings lane0, lane3;
  for (Array* list : lists()) {
    lane0.push_back(list->get(0).toString());
    lane3.push_back(list->get(3).toString());
  }
  EXPECT_EQ(lane0, (Strings{"purple", "purple hold piece", "pruple end hold", "arrowLEFT", "left press",
                            "left confirm", "singLEFT", "note splash purple", "0"}));
  EXPECT_EQ(lane3, (Strings{"red", "red hold piece", "red hold end", "arrowRIGHT", "right press",
                            "right confirm", "singRIGHT", "note splash red", "3"}));
}

TEST_F(NoteAnimationLists, ANewLaneAfterAResetIsLaneZeroAndOldListsKeepTheirNames) {
  NoteAnimations::resetToDefault();
  // Holding a reference keeps the old list alive, which lets the test see that reset swaps in a
  // new list and does not empty the old one.
  const Ref<Array> before = NoteAnimations::notes;
  NoteAnimations::reset();
  // Eight names fill eight lists, and the ninth, pixelFrames, gets the number of the new lane.
  // After the reset that is 0, not 4.
  NoteAnimations::addNewKey("n", "s", "e", "r", "p", "c", "sing", "splash");
  EXPECT_EQ(lengths(), std::vector<int32_t>(9, 1));
  EXPECT_EQ(runtime::json::stringify(Dynamic(NoteAnimations::pixelFrames)), "[0]");
  EXPECT_EQ(before->get_length(), 4);
  EXPECT_EQ(before->get(2).toString(), "green");
  // Scripts reach the lists by the class's dotted name.
  const Dynamic cls(runtime::Type::resolveClass("tempra.data.NoteAnimations"));
  // "c" was the sixth name given, so this also ties the order of the arguments to the right list.
  EXPECT_EQ(runtime::Reflect::field(cls, Symbol("receptorsConfirm")).asArray()->get(0).toString(), "c");
}

}  // namespace
