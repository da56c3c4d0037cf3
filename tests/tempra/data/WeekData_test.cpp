#include "tempra/data/WeekData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"

namespace {

using runtime::Dynamic;
using tempra::data::WeekData;

// A new week's keys in the order a saved file shows them, each with its
// template value; readers find keys by name, so only a save sees the order.
TEST(WeekDataTemplate, ANewWeekHoldsItsThirteenKeysInTheSavedOrder) {
  const Dynamic week = WeekData::createWeekFile();
  ASSERT_NE(week.asAnon(), nullptr);
  EXPECT_EQ(
      week.asAnon()->fieldNames(),
      (std::vector<std::string>{"songs", "hiddenUntilUnlocked", "hideFreeplay", "weekBackground",
                                "difficulties", "weekCharacters", "storyName", "weekName", "freeplayColor",
                                "hideStoryMode", "weekBefore", "startUnlocked", "beanDiffs"}));
  auto at = [&](const char* key) { return week.asAnon()->get(runtime::Symbol(key)).toString(); };
  EXPECT_EQ(at("hiddenUntilUnlocked"), "false");
  EXPECT_EQ(at("hideFreeplay"), "false");
  EXPECT_EQ(at("weekBackground"), "stage");
  EXPECT_EQ(at("difficulties"), "");
  EXPECT_EQ(at("weekCharacters"), "[dad,bf,gf]");
  EXPECT_EQ(at("storyName"), "Your New Week");
  EXPECT_EQ(at("weekName"), "Custom Week");
  EXPECT_EQ(at("freeplayColor"), "[146,113,253]");
  EXPECT_EQ(at("hideStoryMode"), "false");
  EXPECT_EQ(at("weekBefore"), "tutorial");
  EXPECT_EQ(at("startUnlocked"), "true");
  EXPECT_EQ(at("beanDiffs"), "[3,4]");
  const runtime::Array* songs = week.asAnon()->get(runtime::Symbol("songs")).asArray();
  ASSERT_NE(songs, nullptr);
  ASSERT_EQ(songs->get_length(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    const runtime::Array* row = songs->get(i).asArray();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->get(0).isString());
    EXPECT_EQ(row->get(1).toString(), "dad");
    EXPECT_EQ(row->get(2).toString(), "[146,113,253]");
    // Written whole, so freeplay finds a composer line in every entry.
    ASSERT_EQ(row->get_length(), 4);
    EXPECT_EQ(row->get(3), Dynamic(""));
  }
}

// Each call gives a fresh object: editing one week leaves the next alone.
TEST(WeekDataTemplate, EachNewWeekIsItsOwnObject) {
  const Dynamic first = WeekData::createWeekFile();
  first.asAnon()->get(runtime::Symbol("songs")).asArray()->get(0).asArray()->set(1, Dynamic("bf"));
  first.asAnon()->get(runtime::Symbol("freeplayColor")).asArray()->set(0, Dynamic(0));
  const Dynamic second = WeekData::createWeekFile();
  EXPECT_EQ(second.asAnon()->get(runtime::Symbol("songs")).asArray()->get(0).asArray()->get(1).toString(),
            "dad");
  EXPECT_EQ(second.asAnon()->get(runtime::Symbol("freeplayColor")).toString(), "[146,113,253]");
}

// What a save writes for each kind of entry a week may hold: older files
// have three elements, scripts and hand edits leave nulls; what is there
// stays, a missing composer line becomes an empty one.
TEST(WeekDataSongEntries, ASavedWeekHoldsEveryEntryWhole) {
  struct Case {
    const char* entry;
    const char* written;
  };
  const Case cases[] = {
      {R"(["a","red",[1,2,3]])", R"(["a","red",[1,2,3],""])"},
      {R"(["a","red",[1,2,3],"Kit"])", R"(["a","red",[1,2,3],"Kit"])"},
      {R"(["a","red",[1,2,3],null])", R"(["a","red",[1,2,3],""])"},
      {R"(["a","red",[1,2,3],"Kit",true])", R"(["a","red",[1,2,3],"Kit",true])"},
      {R"(["a",null,null])", R"(["a",null,null,""])"},
      {R"(["a","red"])", R"(["a","red"])"},
      {R"([])", R"([])"},
      {R"("not a list")", R"("not a list")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const Dynamic week = runtime::json::parse(std::string(R"({"songs": [)") + c.entry + "]}");
    WeekData::completeSongEntries(week);
    EXPECT_EQ(runtime::json::stringify(week.asAnon()->get(runtime::Symbol("songs"))),
              std::string("[") + c.written + "]");
  }
  // A week without a list of songs is left as it is.
  for (const char* text : {R"({"songs": null})", R"({"songs": 3})", R"({})"}) {
    const Dynamic week = runtime::json::parse(text);
    WeekData::completeSongEntries(week);
    EXPECT_EQ(runtime::json::stringify(week), runtime::json::stringify(runtime::json::parse(text)));
  }
  WeekData::completeSongEntries(Dynamic());
}

}  // namespace
