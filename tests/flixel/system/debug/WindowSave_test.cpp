// Whether each window that cannot be closed is shown, kept in the main save
// slot's file and read back by the next run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxSaveTestFolder.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"

namespace {

using flixel::FlxG;
using flixel::system::debug::Window;
using flixel::system::debug::log::LogStyle;
using flixel::util::FlxSave;
using runtime::Dynamic;
using runtime::Ref;

const char* const kSlot = "debuggerWindows";

class WindowSave : public ::testing::Test {
 protected:
  WindowSave() { restart(); }
  ~WindowSave() override {
    forgetOpenSlots();
    FlxG::save = engineSave_;
    Window::windowAmount = windowAmount_;
    LogStyle::WARNING()->onLog.remove(warningListener_);
  }

  // What a new run sees: no window made yet and the slot bound afresh from
  // its file.
  void restart() {
    forgetOpenSlots();
    Window::windowAmount = 0;
    FlxG::save = runtime::make<FlxSave>();
    ASSERT_TRUE(FlxG::save->bind(kSlot));
  }
  static void forgetOpenSlots() {
    if (flixel::util::_FlxSave::FlxSharedObject::all) flixel::util::_FlxSave::FlxSharedObject::all->entries.clear();
  }
  std::string file() const { return folder_.saves() + kSlot + ".sol"; }

  static std::vector<Ref<Window>> windows(int count) {
    std::vector<Ref<Window>> made;
    for (int i = 0; i < count; ++i) made.push_back(runtime::make<Window>("Log", nullptr, 100, 80));
    return made;
  }
  // The saved list as booleans; empty when there is none.
  static std::vector<bool> saved() {
    std::vector<bool> out;
    if (runtime::Array* list = FlxG::save->data->get("windowSettings").asArray())
      for (const Dynamic& v : list->items) out.push_back(v.isTrue());
    return out;
  }
  // The list as the next run reads it from the file.
  std::vector<bool> savedAfterRestart() {
    restart();
    return saved();
  }

  std::vector<std::string> warnings;

 private:
  SaveTestFolder folder_;
  Ref<FlxSave> engineSave_ = FlxG::save;
  int32_t windowAmount_ = Window::windowAmount;
  Ref<runtime::Function> warningListener_ = LogStyle::WARNING()->onLog.add(
      [this](Dynamic data, Dynamic) { warnings.push_back(data.toString()); });
};

TEST_F(WindowSave, AMissingListBecomesTenShownWindowsInTheFile) {
  auto first = windows(1);
  EXPECT_TRUE(first[0]->visible);
  EXPECT_EQ(first[0]->_id, 0);
  EXPECT_EQ(savedAfterRestart(), std::vector<bool>(10, true));
}

TEST_F(WindowSave, TheEleventhWindowStartsHiddenAndShownItExtendsTheList) {
  auto made = windows(11);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(made[i]->visible) << i;
  EXPECT_EQ(made[10]->_id, 10);
  EXPECT_FALSE(made[10]->visible);
  EXPECT_EQ(Window::windowAmount, 11);

  made[10]->setVisible(true);
  made[3]->toggleVisible();
  std::vector<bool> expected(11, true);
  expected[3] = false;
  EXPECT_EQ(saved(), expected);
  EXPECT_EQ(savedAfterRestart(), expected);

  auto again = windows(11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(again[i]->visible, i != 3) << i;
}

TEST_F(WindowSave, ClosableWindowsTakeNoNumberAndTouchNothingSaved) {
  auto closable = runtime::make<Window>("Watch", nullptr, 100, 80, true, std::nullopt, true);
  closable->setVisible(false);
  EXPECT_EQ(Window::windowAmount, 0);
  EXPECT_TRUE(saved().empty());
  EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(WindowSave, AnUnboundSlotNeitherLoadsNorSaves) {
  auto shown = windows(1);
  shown[0]->setVisible(false);
  ASSERT_EQ(saved()[0], false);
  FlxG::save->flush();

  forgetOpenSlots();
  FlxG::save = runtime::make<FlxSave>();  // never bound
  auto window = windows(1)[0];
  EXPECT_TRUE(window->visible);  // the hidden window's state was not read
  window->setVisible(false);
  window->setVisible(true);
  window->setVisible(false);
  EXPECT_EQ(savedAfterRestart(), (std::vector<bool>{false, true, true, true, true, true, true, true, true, true}));
}

TEST_F(WindowSave, AToggleButtonFollowsTheWindowButLoadingLeavesItAlone) {
  auto button = runtime::make<flixel::system::ui::FlxSystemButton>(nullptr, nullptr, true);
  auto made = windows(11);
  made[10]->toggleButton = button;
  EXPECT_FALSE(button->toggled);
  made[10]->toggleVisible();
  EXPECT_FALSE(button->toggled);
  made[10]->toggleVisible();
  EXPECT_TRUE(button->toggled);
}

// A hand-edited file may hold anything under the key.
TEST_F(WindowSave, AValueThatIsNotAListCountsAsMissingAndIsRewritten) {
  for (Dynamic odd : {Dynamic(std::string("shown")), Dynamic(3), Dynamic(runtime::make<runtime::Anon>())}) {
    FlxG::save->data->set("windowSettings", odd);
    FlxG::save->flush();
    restart();
    auto window = windows(1)[0];
    EXPECT_TRUE(window->visible) << odd.toString();
    EXPECT_EQ(savedAfterRestart(), std::vector<bool>(10, true)) << odd.toString();
  }
}

// A slot whose write failed is no longer bound, so later changes are not
// written (nor reported) again.
TEST_F(WindowSave, AFailedWriteIsReportedAndTheWindowStillChanges) {
  std::filesystem::create_directories(file());  // a folder where the file belongs
  auto window = windows(1)[0];
  EXPECT_TRUE(window->visible);
  EXPECT_EQ(warnings, std::vector<std::string>{"The debugger windows' visibility was not saved"});
  window->setVisible(false);
  EXPECT_FALSE(window->visible);
  EXPECT_EQ(warnings.size(), 1u);
}

}  // namespace
