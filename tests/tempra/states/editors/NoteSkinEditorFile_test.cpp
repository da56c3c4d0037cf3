// The note-skin editor's saved file: the fifteen keys in their order, the
// file's own other keys after them, the proposed name, the global texture
// standing in for equal player and opponent textures, and the bundled
// skins read back unchanged.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "runtime/Json.h"
#include "tempra/states/editors/EditorFiles.h"
#include "tempra/states/editors/NoteSkinEditorContent.h"

namespace {

using runtime::Dynamic;
using tempra::data::NoteSkinHelper;
using tempra::states::editors::NoteSkinEditor;

class NoteSkinEditorFileTest : public game_test::NoteSkinEditorContent {
 protected:
  // The order checks rely on the parsed record listing its fields in the order of the text.
  static std::vector<std::string> keysOf(const std::string& text) {
    return runtime::json::parse(text).asAnon()->fieldNames();
  }
  // A record as its keys in name order with their values: the same data
  // whatever the order of the keys.
  static std::map<std::string, std::string> byKey(const Dynamic& record) {
    // The map sorts the top-level keys only. Values are compared as JSON text, so a different key
    // order inside a nested object still counts as a difference.
    std::map<std::string, std::string> out;
    for (const auto& [key, value] : record.asAnon()->fields())
      out[key.str()] = runtime::json::stringify(value);
    return out;
  }
};

// Compared as a vector, so the order here is part of what is tested.
const std::vector<std::string> kFifteen = {
    "extraSkin",      "singAnimations", "playerSkin", "receptorAnimations", "noteSplashAnimations",
    "noteAnimations", "pixelSize",      "hasQuants",  "noteSplashSkin",     "isQuants",
    "globalSkin",     "antialiasing",   "isPixel",    "opponentSkin",       "sustainSuffix"};

TEST_F(NoteSkinEditorFileTest, TheFifteenKeysComeFirstThenTheFilesOwnOthersAndNoFilledDefaults) {
  // globalSkin is one of the fifteen and moves to its place among them; the other four keys must
  // follow in the order they have here.
  write("content/noteskins/extra.json",
        R"({"modNote":"kept","globalSkin":"NOTE_assets","noteCoverSkin":"myCovers",)"
        R"("noteCoverAnimations":[[{"anim":"a","xmlName":"b","offsets":[1,2]}]],"zzz":[1,{"deep":true}]})");
  ASSERT_NE(open(std::string("extra")), nullptr) << shownReport();
  const std::string text = saved();
  std::vector<std::string> expected = kFifteen;
  for (const char* k : {"modNote", "noteCoverSkin", "noteCoverAnimations", "zzz"}) expected.push_back(k);
  EXPECT_EQ(keysOf(text), expected);
  const Dynamic back = runtime::json::parse(text);
  EXPECT_EQ(runtime::Reflect::field(back, runtime::Symbol("modNote")), Dynamic("kept"));
  EXPECT_EQ(runtime::json::stringify(runtime::Reflect::field(back, runtime::Symbol("zzz"))),
            R"([1,{"deep":true}])");
  EXPECT_EQ(text, tempra::states::editors::EditorFiles::print(editor()->skinRecord()));
  // The text opens with a brace at index 0 and a newline at 1, so the first tab of an indented
  // line is at 2.
  EXPECT_EQ(text.find('\t'), 2u) << "tab indented";
}

TEST_F(NoteSkinEditorFileTest, TheProposedNameIsTheNameFieldAndNothingElseChanges) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  // The list is loaded before it is copied, so an entry added by the save would show in the
  // comparison at the end.
  e->reloadDropdown();
  const std::vector<std::string> list = e->skinList;
  e->nameInput->set_text("renamed");
  // The dialog is left unanswered, since the request alone carries the proposed name; TearDown
  // cancels it.
  e->saveSkin();
  ASSERT_EQ(dialogs->requests.size(), 1u);
  EXPECT_EQ(dialogs->requests[0].defaultName, "renamed.json");
  EXPECT_EQ(NoteSkinEditor::name, std::optional<std::string>("default"));
  EXPECT_EQ(e->skinList, list);
}

TEST_F(NoteSkinEditorFileTest, EqualPlayerAndOpponentTexturesAreSavedAsTheGlobalOne) {
  struct Case {
    const char* skin;
    const char* player;
  };
  write("content/noteskins/global.json",
        R"({"globalSkin":"QUANTNOTE_assets","playerSkin":"NOTE_assets","opponentSkin":"NOTE_assets"})");
  write("content/noteskins/noglobal.json",
        R"({"globalSkin":"","playerSkin":"NOTE_assets","opponentSkin":"NOTE_assets"})");
  // Both files start with NOTE_assets for player and opponent. In "global" the pair becomes
  // QUANTNOTE_assets, the file's globalSkin; in "noglobal" it keeps its own value.
  for (const Case& c : {Case{"global", "QUANTNOTE_assets"}, Case{"noglobal", "NOTE_assets"}}) {
    ASSERT_NE(open(std::string(c.skin)), nullptr) << shownReport();
    const Dynamic back = runtime::json::parse(saved(std::string(c.skin) + ".json"));
    for (const char* key : {"playerSkin", "opponentSkin"})
      EXPECT_EQ(runtime::Reflect::field(back, runtime::Symbol(key)), Dynamic(c.player)) << c.skin << key;
    // Reads the editor's live record, not the file, so the replacement is shown to happen there
    // too.
    EXPECT_EQ(at({"playerSkin"}), Dynamic(c.player)) << "the record keeps the change";
    endGame();
  }
}

TEST_F(NoteSkinEditorFileTest, ATextureTypedButNotAppliedIsNotSaved) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  // Only the text field changes; no apply step follows, so the record still holds the texture the
  // skin was opened with.
  e->globalInput->set_text("typedOnly");
  const Dynamic back = runtime::json::parse(saved());
  EXPECT_EQ(runtime::Reflect::field(back, runtime::Symbol("globalSkin")), Dynamic("NOTE_assets"));
}

TEST_F(NoteSkinEditorFileTest, TheBundledSkinsSaveUnchangedAndReadBackTheSameRecord) {
  for (const char* skin : {"default", "QUANTdefault"}) {
    SCOPED_TRACE(skin);
    ASSERT_NE(open(std::string(skin)), nullptr) << shownReport();
    // Taken after opening and before saving, so it includes whatever loading did to the record and
    // isolates the effect of the save.
    const auto before = byKey(editor()->handler->data);
    const std::string text = saved(std::string(skin) + ".json");
    EXPECT_EQ(byKey(editor()->handler->data), before) << "saving changed nothing";
    auto back = runtime::make<NoteSkinHelper>(std::string("picked/") + skin + ".json");
    EXPECT_EQ(byKey(back->data), before);
    EXPECT_EQ(text, saved(std::string(skin) + "-again.json")) << "a second save writes the same";
    // The next turn opens its skin in a new game.
    endGame();
  }
}

TEST_F(NoteSkinEditorFileTest, ASkinSavedWithSixKeysReopensWithSixKeys) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  e->keysStepper->set_value(6);
  // Setting the value is followed by the change event, which is what the editor is told of the new
  // count by.
  e->getEvent(flixel::addons::ui::FlxUINumericStepper::CHANGE_EVENT, Dynamic(e->keysStepper), Dynamic(6),
              nullptr);
  const std::string text = saved("six.json");
  endGame();
  // The save went to the picked folder, so its text is written again among the content skins,
  // where open() can find it by name.
  write("content/noteskins/six.json", text);
  e = open(std::string("six"));
  ASSERT_NE(e, nullptr) << shownReport();
  EXPECT_EQ(e->keys, 6);
  // The tables must have grown along with the key count, one entry per lane.
  EXPECT_EQ(at({"receptorAnimations"}).asArray()->get_length(), 6);
  EXPECT_EQ(at({"noteSplashAnimations"}).asArray()->get_length(), 6);
}

}  // namespace
