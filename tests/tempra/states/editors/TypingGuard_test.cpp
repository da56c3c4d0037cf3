// The editors' typing guard: volume keys off while a listed field has the
// keyboard, set back from the game's lists as they are then, drop-downs
// told apart.
#include "tempra/states/editors/TypingGuard.h"

#include <gtest/gtest.h>

#include <vector>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/addons/ui/KitFixture.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "tempra/backend/Init.h"

namespace kittest {
namespace {

using flixel::addons::ui::FlxUIDropDownMenu;
using flixel::addons::ui::FlxUINumericStepper;
using tempra::backend::Init;
using tempra::states::editors::TypingGuard;
using Mode = TypingGuard::Mode;

// The key lists in Init are static and outlive a test, so the fixture keeps copies in the order
// mute, down, up and puts them back afterwards. `keys()` returns the sound front end's lists in
// that same order, as copies, so a result taken earlier does not change with a later update.
class TypingGuardTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    saved = {Init::muteKeys, Init::volumeDownKeys, Init::volumeUpKeys};
  }
  void TearDown() override {
    Init::muteKeys = saved[0];
    Init::volumeDownKeys = saved[1];
    Init::volumeUpKeys = saved[2];
    KitTest::TearDown();
  }
  std::vector<std::vector<int32_t>> keys() const {
    return {FlxG::sound->muteKeys, FlxG::sound->volumeDownKeys, FlxG::sound->volumeUpKeys};
  }
  std::vector<std::vector<int32_t>> saved;
};

TEST_F(TypingGuardTest, ListedFieldsAndStepperFieldsTurnTheVolumeKeysOff) {
  auto field = put(runtime::make<extensions::FlxUIInputTextEx>(10, 10, 100, std::string("a"), 8));
  auto other = put(runtime::make<extensions::FlxUIInputTextEx>(10, 40, 100, std::string("b"), 8));
  auto stepper = put(runtime::make<FlxUINumericStepper>(10, 70));
  const TypingGuard::Fields fields{field.get()};
  const TypingGuard::Steppers steppers{stepper.get()};
  // Set before the first update, so that the check after it shows these lists being carried from
  // Init into the sound front end.
  Init::muteKeys = {48};
  Init::volumeDownKeys = {109};
  Init::volumeUpKeys = {107};

  EXPECT_EQ(TypingGuard::update(fields, steppers), Mode::Free);
  EXPECT_EQ(keys(), (std::vector<std::vector<int32_t>>{{48}, {109}, {107}}));

  field->set_hasFocus(true);
  EXPECT_EQ(TypingGuard::update(fields, steppers), Mode::Typing);
  // Just the sound front end's lists are emptied. Init's own lists keep their values, which is why
  // 48 and 109 come back below without being set again.
  EXPECT_EQ(keys(), (std::vector<std::vector<int32_t>>{{}, {}, {}}));

  stepper->text_field->set_hasFocus(true);
  EXPECT_EQ(TypingGuard::update(fields, steppers), Mode::Typing);

  // Free is expected next although nothing here takes the focus from the stepper by hand: focusing
  // this field has to end the focus of the listed ones.
  other->set_hasFocus(true);  // a field the editor did not list
  Init::volumeUpKeys = {187};  // rebound meanwhile: the lists as they are now
  EXPECT_EQ(TypingGuard::update(fields, steppers), Mode::Free);
  EXPECT_EQ(keys(), (std::vector<std::vector<int32_t>>{{48}, {109}, {187}}));
}

// A drop-down counts as Scrolling while its list is open, a mode apart from Typing, so the mute
// keys still equal Init's.
TEST_F(TypingGuardTest, AnOpenDropDownKeepsTheVolumeKeys) {
  auto menu = put(runtime::make<extensions::FlxUIDropDownMenuEx>(
      300, 100, FlxUIDropDownMenu::makeStrIdLabelArray({"a", "b"}, true)));
  const TypingGuard::DropDowns dropDowns{menu.get()};
  EXPECT_EQ(TypingGuard::update({}, {}, dropDowns), Mode::Free);
  menu->showList(true);
  EXPECT_EQ(TypingGuard::update({}, {}, dropDowns), Mode::Scrolling);
  EXPECT_EQ(keys()[0], Init::muteKeys);
}

TEST_F(TypingGuardTest, ReleaseTakesTheKeyboardFromListedFields) {
  auto field = put(runtime::make<extensions::FlxUIInputTextEx>(10, 10, 100, std::string("a"), 8));
  auto stepper = put(runtime::make<FlxUINumericStepper>(10, 70));
  stepper->text_field->set_hasFocus(true);
  // The focus sits in the stepper's inner text field, not in the plain field, so release has to
  // reach through the stepper to clear it.
  TypingGuard::release({field.get()}, {stepper.get()});
  EXPECT_FALSE(stepper->text_field->hasFocus);
  EXPECT_FALSE(TypingGuard::typing({field.get()}, {stepper.get()}));
}

}  // namespace
}  // namespace kittest
