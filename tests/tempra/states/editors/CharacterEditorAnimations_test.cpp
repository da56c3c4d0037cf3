// The character editor's Animations tab on the bundled "dad": the indices
// rule, choosing an entry, adding, replacing and removing entries, and the
// ghost.
#include "tempra/states/editors/CharacterEditorState.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Map.h"
#include "tempra/objects/Character.h"
#include "tempra/states/editors/CharacterEditorContent.h"

namespace {

using runtime::Dynamic;
using tempra::objects::Character;
using tempra::states::editors::CharacterEditorState;

Dynamic member(const Dynamic& entry, const char* name) { return entry.asAnon()->get(runtime::Symbol(name)); }

// Opens the editor on "dad" before each test and finds entries by name, because adding and
// removing change their positions. Tests work on the live character and editor fields, then press
// the real buttons.
class CharacterEditorAnimationsTest : public game_test::CharacterEditorContent {
 protected:
  // The content has to be added before open(), which loads the character from it.
  void SetUp() override {
    ScreenGameTest::SetUp();
    addEditorContent();
    open("dad", true);
    ASSERT_NE(editor(), nullptr);
  }
  // A reference to the character's own list, so whatever a test changes here is what the editor
  // sees.
  runtime::Array& entries() const { return *editor()->char_->animationsArray; }
  int indexOf(const std::string& anim) const {
    for (int i = 0; i < entries().get_length(); ++i)
      if (member(entries().items[size_t(i)], "anim").toString() == anim) return i;
    return -1;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const Dynamic& e : entries().items) out.push_back(member(e, "anim").toString());
    return out;
  }
  // Selects the entry and then calls the list's callback by hand with the index as text. The
  // callback is what fills the fields, so setting the selection alone is not enough.
  void choose(extensions::FlxUIDropDownMenuEx* list, int index) {
    list->set_selectedId(std::to_string(index));
    list->callback->call(std::array{Dynamic(std::to_string(index))});
  }
  // Returns "" both when no animation is playing and when the current one has no name.
  std::string currentName() const {
    auto* current = editor()->char_->animation->get_curAnim();
    return current ? current->name.value_or("") : "";
  }
  // Measures the pointer's centre, the point that a camera offset moves.
  double pointerX() const {
    return editor()->cameraFollowPointer->x + editor()->cameraFollowPointer->get_width() / 2;
  }
};

TEST(CharacterEditorIndices, OnlyListsOfTwoOrMorePiecesGiveIndices) {
  struct Case {
    const char* text;
    std::vector<int32_t> indices;
  };
  // A single number is no list, so "5" gives nothing. In "4, ,-1,x,7" the blank, the negative and
  // the letter are dropped, leaving 4 and 7. Spaces are ignored, 0x10 is read as hexadecimal 16,
  // and "3abc" counts as 3.
  const Case cases[] = {{"0,1,2,3", {0, 1, 2, 3}},        {"5", {}}, {"4, ,-1,x,7", {4, 7}}, {"", {}},
                        {" 2 , 0x10 ,3abc ", {2, 16, 3}}, {",", {}}};
  for (const Case& c : cases) EXPECT_EQ(CharacterEditorState::parseIndices(c.text), c.indices) << c.text;
}

TEST_F(CharacterEditorAnimationsTest, ChoosingAnEntryFillsTheFieldsAndItsCameraOffset) {
  CharacterEditorState* e = editor();
  const double before = pointerX();
  const int left = indexOf("singLEFT");
  ASSERT_GE(left, 0);
  const Dynamic entry = entries().items[size_t(left)];
  // The bundled entry has no camera offset of its own. Choosing it writes the default for its name
  // into the entry, [-30,0] for singLEFT, which the checks below rely on.
  ASSERT_TRUE(member(entry, "cameraOffset").isNull());
  const int32_t shown = e->curAnim;
  choose(e->animationDropDown.get(), left);
  EXPECT_EQ(e->animationInputText->text, "singLEFT");
  EXPECT_EQ(e->animationNameInputText->text, member(entry, "name").toString());
  EXPECT_EQ(e->animationNameFramerate->value, 24);
  EXPECT_FALSE(e->animationLoopCheckBox->checked);
  EXPECT_EQ(e->animationIndicesInputText->text, "");
  EXPECT_EQ(member(entry, "cameraOffset").toString(), "[-30,0]");
  EXPECT_EQ(e->animationXCam->value, -30);
  EXPECT_EQ(e->animationYCam->value, 0);
  EXPECT_DOUBLE_EQ(pointerX(), before - 30);
  // Choosing an entry fills the form but leaves the animation on show as it was.
  EXPECT_EQ(e->curAnim, shown);

  // The saved file keeps the pair it got.
  const Dynamic saved = runtime::json::parse(runtime::json::stringify(e->characterData()));
  EXPECT_EQ(member(member(saved, "animations").asArray()->items[size_t(left)], "cameraOffset").toString(),
            "[-30,0]");

  // Changes the live entry behind the form's back, so the entry has to be chosen again before the
  // field shows the indices, joined by commas.
  member(entry, "indices").asArray()->items = {Dynamic(0), Dynamic(1), Dynamic(2)};
  choose(e->animationDropDown.get(), left);
  EXPECT_EQ(e->animationIndicesInputText->text, "0,1,2");
}

TEST_F(CharacterEditorAnimationsTest, AddUpdateOfAnExistingNameKeepsItsOffsetsAndMovesItLast) {
  CharacterEditorState* e = editor();
  ASSERT_EQ(indexOf("idle"), 0);
  // Offsets live in two places, the entry and the character's animOffsets. Both are set here so
  // that they agree before the update.
  member(entries().items[0], "offsets").asArray()->items = {Dynamic(5), Dynamic(-7)};
  e->char_->addOffset("idle", 5, -7);
  e->curAnim = 0;
  // Emptied so that the list compared at the end holds just the message from this click.
  traces.clear();
  e->animationInputText->set_text("idle");
  e->animationNameInputText->set_text("dad idle");
  e->animationIndicesInputText->set_text("0,1");
  e->animationNameFramerate->set_value(12);
  e->animationLoopCheckBox->set_checked(true);
  click("Add/Update");
  EXPECT_EQ(names().back(), "idle");
  // Still nine: the old entry is taken out before the new one goes to the end, so the name does
  // not appear twice.
  EXPECT_EQ(names().size(), 9u);
  // Compared as text, which fixes the order of the fields as well as their values.
  const Dynamic entry = entries().items.back();
  EXPECT_EQ(
      runtime::json::stringify(entry),
      R"({"offsets":[5,-7],"indices":[0,1],"fps":12,"cameraOffset":[0,0],"anim":"idle","loop":true,"name":"dad idle"})");
  EXPECT_EQ(e->char_->animOffsets->get(Dynamic("idle")).toString(), "[5,-7]");
  EXPECT_EQ(currentName(), "idle");
  // Two frames, from the indices "0,1", show that the animation itself was rebuilt and not just
  // its entry.
  EXPECT_EQ(e->char_->animation->getByName("idle")->get_numFrames(), 2);
  EXPECT_EQ(traces, (std::vector<std::string>{"Added/Updated animation: idle"}));
}

TEST_F(CharacterEditorAnimationsTest, AddUpdateOfANewNameStartsAtZeroOffsets) {
  CharacterEditorState* e = editor();
  e->animationInputText->set_text("hey");
  e->animationNameInputText->set_text("dad sing up");
  click("Add/Update");
  EXPECT_EQ(names().back(), "hey");
  EXPECT_EQ(member(entries().items.back(), "offsets").toString(), "[0,0]");
  EXPECT_EQ(e->char_->animOffsets->get(Dynamic("hey")).toString(), "[0,0]");
  // Looks for the line by its text, so its place among the offset lines does not matter.
  bool listed = false;
  for (const auto& m : e->dumbTexts->members)
    listed = listed || dynamic_cast<flixel::text::FlxText*>(m.get())->text == "hey: [0,0]";
  EXPECT_TRUE(listed);
  // The ghost list is rebuilt along with the entries and falls back to its empty first choice.
  EXPECT_EQ(e->ghostDropDown->get_selectedLabel(), std::optional<std::string>(""));
}

TEST_F(CharacterEditorAnimationsTest, RemoveTakesOutOnlyANameThatIsThere) {
  CharacterEditorState* e = editor();
  // The whole list as text, so a change in order would be noticed as well as a lost entry.
  const std::string before = runtime::json::stringify(Dynamic(e->char_->animationsArray));
  traces.clear();
  e->animationInputText->set_text("nothing like it");
  click("Remove");
  EXPECT_EQ(runtime::json::stringify(Dynamic(e->char_->animationsArray)), before);
  EXPECT_TRUE(traces.empty());

  // Makes the doomed animation the current one, so that its removal forces the character back to
  // "idle".
  e->char_->playAnim("singUP", true);
  e->animationInputText->set_text("singUP");
  click("Remove");
  // A removed name has to vanish from the entry list, the offsets and the animation controller
  // alike.
  EXPECT_EQ(indexOf("singUP"), -1);
  EXPECT_FALSE(e->char_->animOffsets->exists(Dynamic("singUP")));
  EXPECT_FALSE(e->char_->animation->exists("singUP"));
  EXPECT_EQ(currentName(), "idle");
  EXPECT_EQ(traces, (std::vector<std::string>{"Removed animation: singUP"}));
}

TEST_F(CharacterEditorAnimationsTest, TheGhostHoldsAnotherAnimationBehind) {
  CharacterEditorState* e = editor();
  EXPECT_FALSE(e->ghostChar->visible);
  EXPECT_EQ(e->ghostChar->color, 0xFF666688u);
  const int up = indexOf("singUP");
  // The ghost list starts with an empty choice, so its ids run one ahead of the entries: entry 3
  // is choice 4.
  choose(e->ghostDropDown.get(), up + 1);
  EXPECT_TRUE(e->ghostChar->visible);
  // The character turns slightly transparent while a ghost is shown, and is opaque again once the
  // empty choice is taken.
  EXPECT_DOUBLE_EQ(e->char_->alpha, 0.85);
  ASSERT_NE(e->ghostChar->animation->get_curAnim(), nullptr);
  EXPECT_EQ(e->ghostChar->animation->get_curAnim()->name, std::optional<std::string>("singUP"));
  EXPECT_EQ(e->ghostChar->color, 0xFF666688u);
  choose(e->ghostDropDown.get(), 0);
  EXPECT_FALSE(e->ghostChar->visible);
  EXPECT_DOUBLE_EQ(e->char_->alpha, 1);
}

TEST_F(CharacterEditorAnimationsTest, TheNoAnimationsPlaceholderOnlyEmptiesTheFields) {
  CharacterEditorState* e = editor();
  // Emptying the list does not touch the drop-down, so the reload must follow for the placeholder
  // to appear.
  entries().items.clear();
  e->reloadAnimationDropDown();
  EXPECT_EQ(e->animationDropDown->get_selectedLabel(), std::optional<std::string>("NO ANIMATIONS"));
  e->animationInputText->set_text("left over");
  const double x = pointerX();
  // Index 0 matches no entry now that the list is empty. The callback must clear the fields
  // without reading an entry or moving the camera pointer.
  choose(e->animationDropDown.get(), 0);
  EXPECT_EQ(e->animationInputText->text, "");
  EXPECT_EQ(e->animationNameInputText->text, "");
  EXPECT_TRUE(entries().items.empty());
  EXPECT_DOUBLE_EQ(pointerX(), x);
}

}  // namespace
