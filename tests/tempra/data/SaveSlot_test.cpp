/*
 * Checks what binding a save slot does with a file that is already on disk. A test writes raw text
 * where the slot's file belongs, binds a FlxSave through SaveSlot::bind, then compares the file,
 * any copy set aside, the notices and the logged lines. The fixture gathers warnings and errors
 * for the length of a test. Bound slots stay in the shared FlxSharedObject table, so reading a
 * file a second time means emptying that table first.
 */
#include "tempra/data/SaveSlot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxSaveTestFolder.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Anon.h"
#include "runtime/Function.h"
#include "runtime/Map.h"

namespace {

namespace fs = std::filesystem;
using flixel::system::debug::log::LogStyle;
using flixel::util::FlxSave;
using flixel::util::_FlxSave::FlxSharedObject;
using runtime::Dynamic;
using tempra::data::SaveSlot;

class SaveSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& style : {LogStyle::WARNING(), LogStyle::ERROR()})
      listeners.emplace_back(
          style, style->onLog.add([this](Dynamic data, Dynamic) { lines.push_back(data.toString()); }));
  }
  // The callbacks capture this fixture, so they must come off the shared styles before it is
  // destroyed.
  void TearDown() override {
    for (auto& [style, listener] : listeners) style->onLog.remove(listener);
    if (FlxSharedObject::all) FlxSharedObject::all->entries.clear();
  }
  // Each case its own slot name: slots are cached for the whole run.
  std::string name(int i) const {
    return std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + std::to_string(i);
  }
  std::string file(const std::string& slot) const { return FlxSharedObject::getPath("KorvoTeam/game", slot); }

  SaveTestFolder folder;
  // Pairs a style with the function object its onLog.add returned, because remove needs that same
  // object.
  std::vector<std::pair<runtime::Ref<LogStyle>, runtime::Ref<runtime::Function>>> listeners;
  std::vector<std::string> lines;
};

TEST_F(SaveSlotTest, AnUnreadableFileIsKeptAsItWasAndAFreshSlotIsBound) {
  const std::string texts[] = {
      "\x01\xff garbage",                             // no save at all
      "oy9:startedUpty8:flash",                       // cut off
      "ai1i2h",                                       // a list, not a record
      std::string(600, 'a') + std::string(600, 'h'),  // nested past the reader's depth
  };
  int i = 0;
  for (const std::string& text : texts) {
    const std::string slot = name(i++), path = file(slot);
    SCOPED_TRACE(slot);
    SaveTestFolder::write(path, text);
    lines.clear();
    // Notices add up over the run, so the checks below compare with this count and not with zero.
    const size_t notices = SaveSlot::notices().size();
    auto save = runtime::make<FlxSave>();
    ASSERT_TRUE(SaveSlot::bind(*save, slot, "KorvoTeam/game"));
    EXPECT_EQ(save->data->size(), 0u);
    EXPECT_EQ(SaveTestFolder::read(path + ".unreadable"), text);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"" + path + "\" could not be read ("), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("it was kept as \"" + path + ".unreadable\" and a new save was started"),
              std::string::npos);
    ASSERT_EQ(SaveSlot::notices().size(), notices + 1);
    EXPECT_EQ(SaveSlot::notices().back(), lines[0]);
    // The fresh slot writes and reads back; the kept file stays as it was.
    save->data->set(runtime::Symbol("startedUp"), Dynamic(true));
    ASSERT_TRUE(save->flush());
    // Without this the second bind could be handed the slot still in memory, and the flushed file
    // would go unread.
    FlxSharedObject::all->entries.clear();
    auto again = runtime::make<FlxSave>();
    ASSERT_TRUE(again->bind(slot, Dynamic("KorvoTeam/game")));
    EXPECT_TRUE(again->data->get(runtime::Symbol("startedUp")).isTrue());
    EXPECT_EQ(SaveTestFolder::read(path + ".unreadable"), text);
  }
}

// Set-aside names are tried in order until one is free: with ".unreadable" and ".unreadable-2"
// taken, the third text has to land in ".unreadable-3" and the two older copies keep their
// contents.
TEST_F(SaveSlotTest, AKeptFileIsNeverReplacedByTheNextOne) {
  const std::string slot = name(0), path = file(slot);
  SaveTestFolder::write(path + ".unreadable", "first");
  SaveTestFolder::write(path + ".unreadable-2", "second");
  SaveTestFolder::write(path, "third");
  auto save = runtime::make<FlxSave>();
  ASSERT_TRUE(SaveSlot::bind(*save, slot, "KorvoTeam/game"));
  EXPECT_EQ(SaveTestFolder::read(path + ".unreadable"), "first");
  EXPECT_EQ(SaveTestFolder::read(path + ".unreadable-2"), "second");
  EXPECT_EQ(SaveTestFolder::read(path + ".unreadable-3"), "third");
}

TEST_F(SaveSlotTest, AFileThatReadsIsNeverTouched) {
  const std::string slot = name(0), path = file(slot);
  // A complete record, so bind must load x as 7, leave the text as it was and log nothing.
  SaveTestFolder::write(path, "oy1:xi7g");
  auto save = runtime::make<FlxSave>();
  ASSERT_TRUE(SaveSlot::bind(*save, slot, "KorvoTeam/game"));
  EXPECT_EQ(save->data->get(runtime::Symbol("x")).asInt(), 7);
  EXPECT_EQ(SaveTestFolder::read(path), "oy1:xi7g");
  EXPECT_FALSE(fs::exists(path + ".unreadable"));
  EXPECT_TRUE(lines.empty());
  // Nor is a slot refused for its name: that is no file to set aside.
  auto refused = runtime::make<FlxSave>();
  // A refused path makes bind return false without a warning, unlike the unreadable files above,
  // where it succeeds with a fresh slot.
  EXPECT_FALSE(SaveSlot::bind(*refused, slot, "../up"));
  EXPECT_TRUE(lines.empty());
}

}  // namespace
