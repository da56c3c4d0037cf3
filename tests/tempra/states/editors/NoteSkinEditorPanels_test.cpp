// The note-skin editor's tabs: what the check boxes and steppers write,
// the key count growing and shrinking every lane table, the texture reload
// behind its prompt, the skin list from the four folders, and the
// animation list and fields of each mode.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "runtime/Json.h"
#include "tempra/states/editors/NoteSkinEditorContent.h"
#include "tempra/states/substates/Prompt.h"

namespace {

namespace fs = std::filesystem;
using flixel::addons::ui::FlxUINumericStepper;
using runtime::Dynamic;
using tempra::data::NoteSkinHelper;
using tempra::states::editors::MODE;
using tempra::states::editors::NoteSkinEditor;

// Works the panel's controls and compares the skin data, the editor's own tables and the preview
// after each change. A test opens the editor, fills a field or moves a stepper, calls the editor
// method that acts on it, and reads the result back with at(). Skin files go into their folders
// before reloadDropdown reads them, and the numbers handed to chooseSkin and chooseAnimation as
// text are positions in the lists as they stand at that moment. A rebuild replaces the receptors,
// so live() has to be asked again after it.
class NoteSkinEditorPanelsTest : public game_test::NoteSkinEditorContent {
 protected:
  // Null when no sub-state is open or the open one is of another kind. It reads through editor(),
  // so an editor must be current.
  tempra::states::substates::Prompt* prompt() const {
    return dynamic_cast<tempra::states::substates::Prompt*>(editor()->subState.get());
  }
  // Walks the panel depth first and returns the button with exactly this caption, or null. If two
  // share a caption, the last one visited wins.
  flixel::ui::FlxButton* button(const std::string& caption) {
    flixel::ui::FlxButton* found = nullptr;
    // A std::function rather than a plain lambda, because the search has to call itself by name.
    std::function<void(flixel::FlxBasic*)> search = [&](flixel::FlxBasic* b) {
      if (auto* button = dynamic_cast<flixel::ui::FlxButton*>(b); button && button->get_text() == caption)
        found = button;
      // The panel nests its controls in groups, so each sprite group found is searched as well.
      if (auto* g = dynamic_cast<flixel::group::FlxTypedSpriteGroup*>(b))
        for (const auto& m : g->get_members()) search(m.get());
    };
    search(static_cast<flixel::FlxBasic*>(editor()->UI_box.get()));
    return found;
  }
};

TEST_F(NoteSkinEditorPanelsTest, TheFourCheckBoxesWriteTheirKeyAtOnce) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  struct Case {
    flixel::addons::ui::FlxUICheckBox* box;
    const char* key;
  };
  for (const Case& c :
       {Case{e->hasQuantsCheck.get(), "hasQuants"}, Case{e->isQuantsCheck.get(), "isQuants"},
        Case{e->pixelCheck.get(), "isPixel"}, Case{e->antialiasingCheck.get(), "antialiasing"}}) {
    // The starting value comes from the skin, not from a constant, so the test holds whichever way
    // the default skin sets the key.
    const bool before = at({c.key}).isTrue();
    EXPECT_EQ(c.box->checked, before) << c.key;
    c.box->click();
    EXPECT_EQ(at({c.key}).isTrue(), !before) << c.key;
    // The second click catches a box that can write only one value, and leaves the skin as it was
    // for the next box.
    c.box->click();
    EXPECT_EQ(at({c.key}).isTrue(), before) << c.key;
  }
}

TEST_F(NoteSkinEditorPanelsTest, SteppersActByNameAndLogIt) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  std::vector<std::string> logged;
  // The log style is shared and the listener holds a reference to the local vector, so it must be
  // removed before the test ends.
  auto listener = flixel::system::debug::log::LogStyle::NORMAL()->onLog.add(
      [&](Dynamic data, Dynamic) { logged.push_back(data.toString()); });
  step("frame width", 6);
  EXPECT_EQ(at({"pixelSize", 0}), Dynamic(6));
  step("frame height", 3);
  EXPECT_EQ(at({"pixelSize", 1}), Dynamic(3));
  step("lanes", 2);
  EXPECT_EQ(e->lanes, 2);
  EXPECT_EQ(e->playFields->members.size(), 2u);
  EXPECT_EQ(e->ghostFields->members.size(), 2u);
  // A stepper of another name, or another event, changes nothing.
  auto other = runtime::make<FlxUINumericStepper>();
  other->name = "other";
  e->getEvent(FlxUINumericStepper::CHANGE_EVENT, Dynamic(other), Dynamic(1), nullptr);
  // A real stepper with a foreign event: were it obeyed, the value 1 would bring the lanes down
  // from 2.
  e->getEvent("click_check_box", Dynamic(stepper("lanes")), Dynamic(1), nullptr);
  EXPECT_EQ(e->lanes, 2);
  flixel::system::debug::log::LogStyle::NORMAL()->onLog.remove(listener);
  // "other" is logged although it changed nothing, while the foreign event left no line. The event
  // is therefore checked before logging, and the name only matters after it.
  EXPECT_EQ(logged, (std::vector<std::string>{"frame width", "frame height", "lanes", "other"}));
}

TEST_F(NoteSkinEditorPanelsTest, KeysFourToSixAndBackGrowAndShrinkEveryLaneTableTogether) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  // Kept as text, so that later changes to the tables cannot alter what the final comparison uses.
  const std::string lane3 = runtime::json::stringify(at({"noteAnimations", 3}));
  step("keys", 6);
  EXPECT_EQ(e->keys, 6);
  EXPECT_EQ(field(e->playFields.get(), 0)->members.size(), 6u);
  EXPECT_EQ(field(e->ghostFields.get(), 0)->members.size(), 6u);
  for (const char* table : {"receptorAnimations", "noteAnimations", "noteSplashAnimations"})
    EXPECT_EQ(at({table}).asArray()->get_length(), 6) << table;
  EXPECT_EQ(e->script_SPLASHOffsets.size(), 6u);
  // An added receptor lane starts from the class-wide fallback animations, whereas an added note
  // lane repeats an existing one: lane 5 takes after lane 1, four below it.
  EXPECT_EQ(runtime::json::stringify(at({"receptorAnimations", 4})),
            runtime::json::stringify(Dynamic(NoteSkinHelper::fallbackReceptorAnims)));
  EXPECT_EQ(runtime::json::stringify(at({"noteAnimations", 5})),
            runtime::json::stringify(at({"noteAnimations", 1})));
  // Each added lane is its own copy: the class-wide fallback, the other
  // added lane and the lane it was copied from stay as they were.
  EXPECT_NE(at({"receptorAnimations", 4}).asArray(), at({"receptorAnimations", 5}).asArray());
  EXPECT_NE(at({"receptorAnimations", 4}).asArray(), NoteSkinHelper::fallbackReceptorAnims.get());
  EXPECT_NE(at({"noteAnimations", 5}).asArray(), at({"noteAnimations", 1}).asArray());
  EXPECT_EQ(e->receptorAnimArray.size(), 6u);
  // The count is also kept in a static of Note, which must move together with the editor's own.
  EXPECT_EQ(tempra::objects::Note::keys, 6);

  step("keys", 4);
  EXPECT_EQ(field(e->playFields.get(), 0)->members.size(), 4u);
  for (const char* table : {"receptorAnimations", "noteAnimations", "noteSplashAnimations"})
    EXPECT_EQ(at({table}).asArray()->get_length(), 4) << table;
  // Shrinking takes lanes off the end, so the last original lane comes through growing and
  // shrinking unchanged.
  EXPECT_EQ(runtime::json::stringify(at({"noteAnimations", 3})), lane3);
  EXPECT_EQ(e->script_SPLASHOffsets.size(), 4u);
}

TEST_F(NoteSkinEditorPanelsTest, ReloadTexturesAsksFirstAndOkAppliesTheFiveFields) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  const std::string global = at({"globalSkin"}).toString();
  e->globalInput->set_text("QUANTNOTE_assets");
  e->splashesInput->set_text("QUANTnoteSplashes");
  ASSERT_NE(button("Reload Textures"), nullptr);
  e->reloadTextures();
  // The prompt is open as a sub-state only once a frame has run.
  frame();
  ASSERT_NE(prompt(), nullptr);
  EXPECT_EQ(
      prompt()->theText,
      "Is your noteskin a pixel noteskin? Make sure to check the box if so\nDid you type the texture name "
      "incorrectly?\n\nCheck all of these, and click the button to load textures!");
  EXPECT_EQ(prompt()->fontSize, 10);
  // The info text is hidden while the prompt is up, and both ways out, cancel and accept, have to
  // bring it back.
  EXPECT_FALSE(e->infoText->visible);
  prompt()->cancel();
  frame();
  EXPECT_TRUE(e->infoText->visible);
  EXPECT_EQ(at({"globalSkin"}).toString(), global) << "cancel changes nothing";

  // Kept only to be compared with the receptor that stands there after the reload.
  tempra::objects::StrumNote* before = live(0, 0);
  // The reload must replace the splashes, not add a second set to the group.
  const size_t splashes = e->noteSplashes->members.size();
  e->reloadTextures();
  frame();
  ASSERT_NE(prompt(), nullptr);
  prompt()->accept();
  frame();
  EXPECT_TRUE(e->infoText->visible);
  EXPECT_EQ(at({"globalSkin"}).toString(), "QUANTNOTE_assets");
  EXPECT_EQ(at({"noteSplashSkin"}).toString(), "QUANTnoteSplashes");
  // This field was not edited, but accepting writes it all the same, from whatever text it holds.
  EXPECT_EQ(at({"playerSkin"}).toString(), e->playerInput->text);
  EXPECT_NE(live(0, 0), before) << "the rows were rebuilt";
  EXPECT_EQ(e->noteSplashes->members.size(), splashes);
  EXPECT_NE(splash(0)->graphic->key.value_or("").find("QUANTnoteSplashes"), std::string::npos);
}

TEST_F(NoteSkinEditorPanelsTest, TheSkinListReadsTheFourFoldersInOrderOnceEach) {
  const fs::path fixture = fs::path(ZINDLE_FIXTURES) / "tempra/noteskin-list";
  fs::copy(fixture / "content", fs::path(root) / "content", fs::copy_options::recursive);
  testsupport::linkTree(fixture / "assets/shared/noteskins", root + "/assets/shared/noteskins");
  // Both settings are made before the editor opens, so the mod folders are already in force when
  // the skins are listed.
  tempra::Paths::currentModDirectory = "listmod";
  tempra::Paths::globalMods = {"globalmod"};
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr) << shownReport();
  e->reloadDropdown();
  const std::vector<std::string>& list = e->skinList;
  // A missing name would give the list's length and could pass an order check by accident; the
  // counts below rule that out first.
  auto pos = [&](const std::string& n) { return std::find(list.begin(), list.end(), n) - list.begin(); };
  for (const char* n : {"both", "rootonly", "modskin", "default", "QUANTdefault", "shared", "globalskin"})
    EXPECT_EQ(std::count(list.begin(), list.end(), n), 1) << n;
  for (const char* n : {"x", "x.json", "y", "notjson"})
    EXPECT_EQ(std::count(list.begin(), list.end(), n), 0) << n;
  // The largest position of one folder is compared with the smallest of the next, so the order
  // inside a folder stays free.
  EXPECT_LT(std::max(pos("both"), pos("rootonly")), pos("modskin"));
  EXPECT_LT(pos("modskin"), std::min({pos("default"), pos("QUANTdefault"), pos("shared")}));
  EXPECT_LT(std::max({pos("default"), pos("QUANTdefault"), pos("shared")}), pos("globalskin"));
  // Seven is the number of names expected above, so nothing else has slipped into the list.
  EXPECT_EQ(list.size(), 7u);
  EXPECT_EQ(e->skinDropDown->get_selectedLabel(), std::optional<std::string>("default"));
}

TEST_F(NoteSkinEditorPanelsTest, ChoosingASkinInstallsItAndReturnsToStrums) {
  write("content/noteskins/picked.json",
        R"({"globalSkin":"QUANTNOTE_assets","noteSplashSkin":"QUANTnoteSplashes","isPixel":false})");
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  e->reloadDropdown();
  const auto found = std::find(e->skinList.begin(), e->skinList.end(), "picked");
  ASSERT_NE(found, e->skinList.end());
  // Leaves strums mode first, so that the return to it is a visible effect of choosing a skin.
  e->setMode(MODE::NOTES);
  traces.clear();
  // The choice is handed over as a position written as text: a skin at position 3 is chosen with
  // "3".
  e->chooseSkin(std::to_string(found - e->skinList.begin()));
  EXPECT_EQ(NoteSkinEditor::name, std::optional<std::string>("picked"));
  EXPECT_EQ(e->handler->name, "content/noteskins/picked.json");
  // Notes read their skin through this static, so it has to point at the same helper as the
  // editor, not at a second copy.
  EXPECT_EQ(tempra::objects::Note::handler, e->handler);
  EXPECT_EQ(NoteSkinEditor::currentMode, MODE::STRUMS);
  EXPECT_EQ(e->globalInput->text, "QUANTNOTE_assets");
  EXPECT_EQ(e->nameInput->text, "picked");
  EXPECT_NE(splash(0)->graphic->key.value_or("").find("QUANTnoteSplashes"), std::string::npos);
  EXPECT_NE(
      std::find_if(traces.begin(), traces.end(),
                   [](const std::string& t) { return t.find("set skin to picked") != std::string::npos; }),
      traces.end());
}

TEST_F(NoteSkinEditorPanelsTest, ASkinThatFailsToParseIsReportedAndNothingChanges) {
  write("content/noteskins/broken.json", "{ not json");
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  e->reloadDropdown();
  const auto found = std::find(e->skinList.begin(), e->skinList.end(), "broken");
  ASSERT_NE(found, e->skinList.end());
  // Holding the helper itself lets the check show that the very same object stays in place after
  // the failure.
  auto before = e->handler;
  errors.clear();
  e->chooseSkin(std::to_string(found - e->skinList.begin()));
  EXPECT_EQ(e->handler, before);
  EXPECT_EQ(NoteSkinEditor::name, std::optional<std::string>("default"));
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("broken.json"), std::string::npos) << errors.front();
  endGame();

  errors.clear();
  // The same broken file by the other way in. Here there is no earlier skin to keep, so the editor
  // opens on the default one and still reports the error.
  e = open(std::string("broken"));
  ASSERT_NE(e, nullptr) << shownReport();
  EXPECT_EQ(e->handler->name, "assets/shared/noteskins/default.json");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("broken.json"), std::string::npos) << errors.front();
}

TEST_F(NoteSkinEditorPanelsTest, TheAnimationListFollowsTheModeAndTheSelection) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  // Collects the captions in the order shown; a row without text counts as an empty string.
  auto labels = [&] {
    std::vector<std::string> out;
    for (const auto& row : e->animationDropDown->list) out.push_back(row->get_text().value_or(""));
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(labels(), (V{"static", "pressed", "confirm"})) << "no receptor selected";
  // The entry goes straight into the skin data, so the rows are rebuilt before the receptor is
  // selected and the list is reloaded last. Selecting earlier would leave the selection on a
  // receptor that the rebuild replaces.
  at({"receptorAnimations", 2})
      .asArray()
      ->items.push_back(
          runtime::json::parse(R"({"anim":"extra","xmlName":"up confirm","offsets":[0,0],"color":"green"})"));
  e->regenPlayfields();
  e->strumNoteSelectShit(live(0, 2));
  e->reloadAnimationDropDown();
  EXPECT_EQ(labels(), (V{"static", "pressed", "confirm", "extra"}));
  // Position 3 is the entry just added, after static, pressed and confirm.
  e->chooseAnimation("3");
  EXPECT_EQ(e->selectedAnimation, 3);
  EXPECT_EQ(e->animationInputText->text, "extra");
  EXPECT_EQ(e->animationNameInputText->text, "up confirm");
  EXPECT_EQ(e->animationColorInputText->text, "green") << "the entry's own colour";

  e->setMode(MODE::SPLASHES);
  e->curSelected = -1;
  e->reloadAnimationDropDown();
  EXPECT_EQ(labels(), V{"note splash null"});
  // Once a splash is selected the list names all of them, one for each lane, and not just the
  // selected one.
  e->curSelected = 0;
  e->reloadAnimationDropDown();
  EXPECT_EQ(labels(), (V{"note0", "note1", "note2", "note3"}));
  at({"noteSplashAnimations"}).asArray()->items.clear();
  e->reloadAnimationDropDown();
  EXPECT_EQ(labels(), V{"NO ANIMATIONS"});

  e->setMode(MODE::NOTES);
  EXPECT_EQ(labels(), V{"NO ANIMATIONS"});
  e->chooseAnimation("0");
  // Notes mode has no entry to show, so choosing fills all three fields with one fixed text.
  EXPECT_EQ(e->animationInputText->text, "fuck");
  EXPECT_EQ(e->animationNameInputText->text, "fuck");
  EXPECT_EQ(e->animationColorInputText->text, "fuck");
}

TEST_F(NoteSkinEditorPanelsTest, AddUpdateAndRemoveKeepTheNamesInStepWithTheEntries) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  e->strumNoteSelectShit(live(0, 1));
  e->animationInputText->set_text("glow");
  e->animationNameInputText->set_text("down confirm");
  e->animationColorInputText->set_text("blue");
  e->addOrUpdateAnimation();
  ASSERT_EQ(at({"receptorAnimations", 1}).asArray()->get_length(), 4);
  // Compared as text, so the order of the keys counts along with their values.
  EXPECT_EQ(runtime::json::stringify(at({"receptorAnimations", 1, 3})),
            R"({"offsets":[0,0],"anim":"glow","color":"blue","xmlName":"down confirm"})");
  ASSERT_TRUE(e->curSelectedNote) << "the selection follows the rebuilt row";
  EXPECT_EQ(e->curSelectedNote.get(), live(0, 1));
  EXPECT_EQ(e->receptorAnimArray[1], (std::vector<std::string>{"static", "pressed", "confirm", "glow"}));

  // Choosing fills the fields from the entry, so only the XML name has to be changed. As "glow"
  // already exists in this lane, the call updates it and adds nothing.
  e->chooseAnimation("3");
  e->animationNameInputText->set_text("down press");
  e->addOrUpdateAnimation();
  EXPECT_EQ(at({"receptorAnimations", 1, 3, "xmlName"}), Dynamic("down press"));
  EXPECT_EQ(at({"receptorAnimations", 1, 3, "color"}), Dynamic("blue")) << "the colour shown was the entry's";

  // Whatever is typed, the name at the removed index goes with its entry.
  e->chooseAnimation("1");
  // The typed name matches no entry, which the trace reports. Removal goes by the chosen position
  // instead: 1 is "pressed", and "confirm" moves down into its place.
  e->animationInputText->set_text("typo");
  traces.clear();
  e->removeAnimation();
  EXPECT_EQ(e->receptorAnimArray[1], (std::vector<std::string>{"static", "confirm", "glow"}));
  EXPECT_EQ(at({"receptorAnimations", 1}).asArray()->get_length(), 3);
  EXPECT_EQ(at({"receptorAnimations", 1, 1, "anim"}), Dynamic("confirm"));
  EXPECT_NE(std::find(traces.begin(), traces.end(), std::string("that doesnt Fucking Exist dude")),
            traces.end());

  e->setMode(MODE::SPLASHES);
  e->curSelected = 0;
  e->chooseAnimation("0");
  e->animationInputText->set_text("");
  e->animationNameInputText->set_text("renamed");
  e->addOrUpdateAnimation();
  EXPECT_EQ(at({"noteSplashAnimations", 0, "xmlName"}), Dynamic("renamed"))
      << "an empty name is in every name";
  e->animationInputText->set_text("burst");
  e->addOrUpdateAnimation();
  // No splash is called "burst", so this adds a fifth entry instead of updating one. It lands at
  // position 4, which is then removed again.
  EXPECT_EQ(at({"noteSplashAnimations"}).asArray()->get_length(), 5);
  e->chooseAnimation("4");
  e->removeAnimation();
  EXPECT_EQ(at({"noteSplashAnimations"}).asArray()->get_length(), 4);
}

TEST_F(NoteSkinEditorPanelsTest, WithoutAReceptorAddAndRemoveChangeNothing) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  // The whole skin as text, so a write to any key would show in the comparison.
  const std::string before = runtime::json::stringify(e->handler->data);
  e->animationInputText->set_text("glow");
  e->addOrUpdateAnimation();
  e->removeAnimation();
  // Beyond the three entries listed when no receptor is selected; such a position must be ignored.
  e->chooseAnimation("7");
  EXPECT_EQ(runtime::json::stringify(e->handler->data), before);
}

TEST_F(NoteSkinEditorPanelsTest, TheSuffixFieldWritesTheSkinAsItIsTyped) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  e->sustainInput->set_text("TAILS");
  // The event carries the field as its sender and an empty value, so the suffix has to come from
  // the field's own text. No reload or prompt is needed for it to reach the skin.
  e->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(e->sustainInput), Dynamic(), nullptr);
  EXPECT_EQ(at({"sustainSuffix"}), Dynamic("TAILS"));
}

}  // namespace
