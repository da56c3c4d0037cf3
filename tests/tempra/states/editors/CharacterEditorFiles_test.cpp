// The character editor's files: what "Save Character" writes and proposes,
// the template, the list of character files over the search folders, the
// bundled characters coming back unchanged, and files that fail.
#include "tempra/states/editors/CharacterEditorState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "platform/files/ScriptedPresenter.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Map.h"
#include "tempra/Paths.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/CharacterDefinition.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/editors/CharacterEditorContent.h"

namespace {

namespace fs = std::filesystem;
using runtime::Dynamic;
using tempra::Paths;
using tempra::objects::Character;
using tempra::states::editors::CharacterEditorState;

// Reads in binary, so the bytes compare as they were written. A file that cannot be opened gives
// an empty string rather than an error, which is why a caller that depends on the text checks that
// it is not empty.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names come as an ordered list and the tests compare the whole list, so a key in the wrong
// place fails just as a missing one does.
std::vector<std::string> keys(const Dynamic& object) { return object.asAnon()->fieldNames(); }
Dynamic member(const Dynamic& o, const char* name) { return o.asAnon()->get(runtime::Symbol(name)); }
// Both sides of a comparison go through this after parsing, so tabs and line breaks in a file do
// not count, only its values.
std::string compact(const Dynamic& v) { return runtime::json::stringify(v); }

// In the order a saved file must hold them; the tests compare this list with keys() element by
// element.
const std::vector<std::string> kTen = {
    "animations", "no_antialiasing",  "image",           "position",      "healthicon",
    "flip_x",     "healthbar_colors", "camera_position", "sing_duration", "scale"};

class CharacterEditorFilesTest : public game_test::CharacterEditorContent {
 protected:
  // The base SetUp comes first, because the content is linked under the root it prepares.
  // Paths::globalMods is static and outlives the test, so its value is kept here for TearDown to
  // put back.
  void SetUp() override {
    ScreenGameTest::SetUp();
    addEditorContent();
    mkdir("picked");
    globalMods_ = Paths::globalMods;
  }
  // Dialogs still waiting are cancelled while the game is there, and one frame runs after that,
  // before the base class takes the screen down. A test may arrive here without a game, hence the
  // check.
  void TearDown() override {
    dialogs->cancelAll();
    if (game) frame();
    Paths::globalMods = globalMods_;
    CharacterEditorContent::TearDown();
  }
  // Saves through the scripted dialog: the name proposed and the text.
  std::pair<std::string, std::string> saved(const std::string& name = "out.json") {
    editor()->saveCharacter();
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a function
    // returning a pair cannot do. The next line therefore handles an empty request list itself.
    EXPECT_FALSE(dialogs->requests.empty());
    // Copied before choose() answers the request. The proposed name and the name chosen are
    // independent: a save of "dad" proposes "dad.json" and still lands in "out.json".
    const std::string proposed = dialogs->requests.empty() ? "" : dialogs->requests.back().defaultName;
    dialogs->choose(root + "/picked", name);
    frame();
    return {proposed, readAll(root + "/picked/" + name)};
  }
  // Merges the fixture's folders into the content already linked under the root. With
  // skip_existing a file that is already there stays as it is instead of making the copy fail.
  void addListFixture() {
    fs::copy(fs::path(ZINDLE_FIXTURES) / "tempra/character-editor-list", root,
             fs::copy_options::recursive | fs::copy_options::skip_existing);
  }

  testsupport::ScriptedDialogs dialogs;
  std::vector<std::string> globalMods_;
};

TEST_F(CharacterEditorFilesTest, SavingWritesTheTenKeysFromTheCharacterUnderItsName) {
  open("dad", true);
  CharacterEditorState* e = editor();
  // Set on the live character only, so finding 5.5 in the saved file proves that the save reads
  // the character and does not copy the file it was loaded from.
  e->char_->singDuration = 5.5;
  const auto [proposed, text] = saved();
  EXPECT_EQ(proposed, "dad.json");
  ASSERT_FALSE(text.empty());
  // The 17 characters are the brace, the line break, the tab, the 12 of the quoted key, the colon
  // and the space. This pins the tab indent and the first key, which parsing would hide.
  EXPECT_EQ(text.substr(0, 17), "{\n\t\"animations\": ");
  const Dynamic file = runtime::json::parse(text);
  EXPECT_EQ(keys(file), kTen);
  EXPECT_EQ(member(file, "sing_duration").asFloat(), 5.5);
  EXPECT_EQ(member(file, "flip_x").asBool(), e->char_->originalFlipX);
  EXPECT_EQ(e->_file, nullptr);

  // A player shows the file's flip mirrored; the file keeps its own.
  open("bf", false);
  const Dynamic bf = runtime::json::parse(saved("bf.json").second);
  // The two checks belong together: the file says true while the character on screen has flipX
  // false. A save that took flipX instead of originalFlipX would write false here and turn the
  // character round at the next load.
  EXPECT_TRUE(member(bf, "flip_x").asBool());
  EXPECT_FALSE(editor()->char_->flipX);
}

TEST_F(CharacterEditorFilesTest, KeysTheEditorDoesNotKnowFollowTheTen) {
  write("assets/shared/characters/extra.json",
        R"({"tool": {"made by": "a tool"}, "animations": [{"anim": "idle", "name": "dad idle", "fps": 24,
            "loop": false, "indices": [], "offsets": [0, 0], "mine": 7}], "image": "characters/dad",
            "scale": 1, "later": [1, 2]})");
  open("extra", true);
  const Dynamic file = runtime::json::parse(saved().second);
  // "tool" stands before "animations" in the source file but must come after the ten, and "later"
  // follows it, so unknown keys keep their order among themselves. Keys of the ten that the source
  // lacks, such as "position", are written too.
  std::vector<std::string> expected = kTen;
  expected.push_back("tool");
  expected.push_back("later");
  EXPECT_EQ(keys(file), expected);
  EXPECT_EQ(compact(member(file, "tool")), R"({"made by":"a tool"})");
  // Unknown keys inside an animation entry survive as well, not just those at the top level.
  EXPECT_EQ(member(member(file, "animations").asArray()->items[0], "mine").asInt(), 7);
}

TEST_F(CharacterEditorFilesTest, TheTemplateReplacesTheDataButNotTheName) {
  open("dad", true);
  CharacterEditorState* e = editor();
  click("Load Template");
  // The template has to reach the ghost as well as the edited character, so both are held to the
  // same values.
  for (Character* c : {e->char_.get(), e->ghostChar.get()}) {
    ASSERT_EQ(c->animationsArray->get_length(), 5);
    EXPECT_EQ(c->healthIcon, "face");
    EXPECT_EQ(compact(Dynamic(c->healthColorArray)), "[161,161,161]");
    EXPECT_EQ(c->singDuration, 6.1);
    EXPECT_EQ(c->jsonScale, 1);
    EXPECT_EQ(c->animOffsets->get(Dynamic("singUP")).toString(), "[0,0]");
  }
  // Compares addresses, not contents: the two characters share one array, so an entry edited
  // through one is seen through the other.
  EXPECT_EQ(e->char_->animationsArray.get(), e->ghostChar->animationsArray.get());
  const char* anims[] = {"idle", "singLEFT", "singDOWN", "singUP", "singRIGHT"};
  const char* prefixes[] = {"Dad idle dance", "Dad Sing Note LEFT", "Dad Sing Note DOWN", "Dad Sing Note UP",
                            "Dad Sing Note RIGHT"};
  for (int i = 0; i < 5; ++i) {
    const Dynamic entry = e->char_->animationsArray->items[size_t(i)];
    EXPECT_EQ(member(entry, "anim").toString(), anims[i]);
    EXPECT_EQ(member(entry, "name").toString(), prefixes[i]);
    EXPECT_EQ(member(entry, "fps").asInt(), 24);
    EXPECT_FALSE(member(entry, "loop").asBool());
    EXPECT_EQ(compact(member(entry, "offsets")), "[0,0]");
    // The key is absent from a template entry, and reading an absent key gives null.
    EXPECT_TRUE(member(entry, "cameraOffset").isNull());
    // The template's sheet has every pose it names.
    ASSERT_NE(e->char_->animation->getByName(anims[i]), nullptr) << anims[i];
    EXPECT_GT(e->char_->animation->getByName(anims[i])->get_numFrames(), 0) << anims[i];
  }
  EXPECT_EQ(e->imageInputText->text, e->char_->imageFile);
  // The template changes the icon to "face" and the colours to grey, but the selected name stays
  // "dad", and so does the file name proposed below.
  EXPECT_EQ(e->charDropDown->get_selectedLabel(), std::optional<std::string>("dad"));
  const auto [proposed, text] = saved();
  EXPECT_EQ(proposed, "dad.json");
  EXPECT_EQ(member(runtime::json::parse(text), "healthicon").toString(), "face");
}

TEST_F(CharacterEditorFilesTest, TheListSearchesTheFoldersInOrderOnceEach) {
  addListFixture();
  Paths::globalMods = {"everywhere"};
  struct Case {
    const char* mod;
    std::vector<std::set<std::string>> groups;
  };
  // The groups are in folder order; within a group the order is left open, hence sets. "both"
  // shows the rule for duplicates: with "mymod" active it counts in the mod's group and is not
  // repeated among the shared files, and without a mod it appears in the shared group.
  const Case cases[] = {
      {"mymod", {{"rootonly"}, {"modonly", "both"}, {"bf", "dad", "gf", "bf-dead"}, {"globalonly"}}},
      {"", {{"rootonly"}, {"bf", "dad", "gf", "bf-dead", "both"}, {"globalonly"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mod);
    Paths::currentModDirectory = c.mod;
    open("dad", true);
    const std::vector<std::string>& list = editor()->characterList;
    size_t at = 0;
    for (const auto& group : c.groups) {
      // Must hold before the iterators below are formed, as a list that is too short would send
      // them past its end.
      ASSERT_LE(at + group.size(), list.size());
      EXPECT_EQ(std::set<std::string>(list.begin() + std::ptrdiff_t(at),
                                      list.begin() + std::ptrdiff_t(at + group.size())),
                group);
      at += group.size();
    }
    // Nothing may follow the last group: the first case adds up to 1 + 2 + 4 + 1 = 8 names, the
    // second to 1 + 5 + 1 = 7. A name listed a second time at the end would show up here.
    EXPECT_EQ(at, list.size());
    endGame();
  }
}

TEST_F(CharacterEditorFilesTest, AHiddenCharacterIsStillEditedAndSaved) {
  addListFixture();
  open("wobbo-dead", true);
  CharacterEditorState* e = editor();
  EXPECT_EQ(e->daAnim, "wobbo-dead");
  EXPECT_EQ(e->char_->curCharacter, "wobbo-dead");
  // Being absent from the list must not stop the editor from opening the file by name. "bf-dead"
  // is listed in the test above, so the ending of the name alone does not hide a character.
  for (const std::string& name : e->characterList) EXPECT_NE(name, "wobbo-dead");
  EXPECT_EQ(saved().first, "wobbo-dead.json");
}

TEST_F(CharacterEditorFilesTest, TheBundledCharactersComeBackUnchanged) {
  for (const char* name : {"bf", "dad", "gf", "bf-dead"}) {
    SCOPED_TRACE(name);
    const std::string original = readAll(root + "/assets/shared/characters/" + name + ".json");
    open(name, false);
    const std::string text = saved(std::string(name) + ".json").second;
    const Dynamic before = runtime::json::parse(original), after = runtime::json::parse(text);
    // Goes through the keys of the original, so a value lost or altered by the save is named in
    // the failure. The check on kTen after the loop covers the other direction, that no key was
    // added.
    for (const std::string& key : keys(before))
      EXPECT_EQ(compact(member(after, key.c_str())), compact(member(before, key.c_str()))) << key;
    EXPECT_EQ(keys(after), kTen);

    // Read back by the game from a mod, the same character.
    write(std::string("content/characters/") + name + ".json", text);
    auto back = runtime::make<Character>(0, 0, name, false);
    auto first = runtime::make<Character>(0, 0, name, false);
    fs::remove(root + "/content/characters/" + name + ".json");
    EXPECT_EQ(compact(Dynamic(back->animationsArray)), compact(member(before, "animations")));
    EXPECT_EQ(back->imageFile, editor()->char_->imageFile);
    EXPECT_EQ(compact(Dynamic(back->positionArray)), compact(Dynamic(editor()->char_->positionArray)));
    EXPECT_EQ(compact(Dynamic(back->cameraPosition)), compact(Dynamic(editor()->char_->cameraPosition)));
    EXPECT_EQ(compact(Dynamic(back->healthColorArray)), compact(Dynamic(editor()->char_->healthColorArray)));
    EXPECT_EQ(back->healthIcon, editor()->char_->healthIcon);
    EXPECT_EQ(back->singDuration, editor()->char_->singDuration);
    EXPECT_EQ(back->jsonScale, editor()->char_->jsonScale);
    EXPECT_EQ(back->originalFlipX, editor()->char_->originalFlipX);
    EXPECT_EQ(back->noAntialiasing, editor()->char_->noAntialiasing);
    EXPECT_EQ(back->animOffsets->size(), first->animOffsets->size());
    endGame();
  }
}

TEST_F(CharacterEditorFilesTest, AFileThatFailsToParseIsReportedAndTheShownCharacterStays) {
  write("assets/shared/characters/torn.json", R"({"animations": [)");
  open("torn", true);
  CharacterEditorState* e = editor();
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->char_, nullptr);
  // Nothing was on screen yet, so there is no character to keep and the editor falls back to "bf".
  // Once one is shown, a failed reload keeps that one, as the second half checks.
  EXPECT_EQ(e->char_->curCharacter, "bf");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("torn.json"), std::string::npos) << errors.back();

  e->daAnim = "dad";
  click("Reload Char");
  // The address is kept to prove that the failed reload leaves this very object in place, and does
  // not build another "dad".
  const Character* dad = e->char_.get();
  EXPECT_EQ(dad->curCharacter, "dad");
  // Emptied so that the error found below must come from the second attempt and not from the
  // opening.
  errors.clear();
  e->daAnim = "torn";
  click("Reload Char");
  EXPECT_EQ(e->char_.get(), dad);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("torn.json"), std::string::npos);
  frames(2);
  EXPECT_EQ(state(), e);
}

TEST_F(CharacterEditorFilesTest, WithoutAnyCharacterFileTheEditorStillOpensAndLeaves) {
  fs::remove_all(root + "/assets/shared/characters");
  open("dad", false);
  CharacterEditorState* e = editor();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->char_, nullptr);
  EXPECT_FALSE(errors.empty());
  auto dismiss = [&] {
    // The report is shown over the editor until it is closed.
    frame();
    // Closing one report may uncover another, so several are closed in turn. The limit of 5 makes
    // a report that keeps coming back fail the check below instead of hanging the test.
    for (int i = 0; i < 5 && e->subState; ++i) {
      e->subState->close();
      frame();
    }
    EXPECT_EQ(e->subState, nullptr);
  };
  dismiss();
  // With char_ null each of these handlers has to return without touching the character; click()
  // also fails if a caption is not found. "Save Character" must not even ask for a file name,
  // which the check on requests confirms.
  for (const char* caption : {"Reload Image", "Get Icon Color", "Save Character", "Load Template",
                              "Add/Update", "Remove", "Reload Char"})
    click(caption);
  dismiss();
  press({37});
  EXPECT_EQ(state(), e);
  EXPECT_TRUE(dialogs->requests.empty());
  // Without the outro the switch is done within the few frames run after Escape, so state() can be
  // compared straight away.
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  press({27});
  frames(2);
  EXPECT_NE(state(), e);
}

// A character file a mod ships to stall whoever reads it: 50,000 animations
// (about 6 MB), one with a million frame indices, and entries of the wrong
// types. Made here, not kept as a fixture.
std::string hugeCharacter() {
  std::string animations;
  animations.reserve(6'000'000);
  for (int i = 0; i < 50000; ++i) {
    if (i) animations += ",\n";
    animations += "{\"anim\": \"a" + std::to_string(i) +
                  "\", \"name\": \"dad idle\", \"fps\": 24, \"loop\": false, \"indices\": [], "
                  "\"offsets\": [" + std::to_string(i) + ", 0]}";
  }
  // One "0" and 999,999 times ",0" make exactly a million indices.
  std::string indices = "0";
  for (int i = 1; i < 1'000'000; ++i) indices += ",0";
  // The long entry and the three malformed ones come first, so they fall inside the part that is
  // read. Together with the generated ones that makes 4 + 50,000 = 50,004 entries, the number the
  // warning must quote.
  return "{\"animations\": [{\"anim\": \"long\", \"name\": \"dad idle\", \"indices\": [" + indices +
         "]}, {\"anim\": [1], \"offsets\": \"x\", \"indices\": {\"a\": 1}}, 7, null,\n" + animations +
         "], \"image\": \"characters/dad\", \"scale\": 1, \"position\": [0, 0], \"healthicon\": \"dad\"}";
}

TEST_F(CharacterEditorFilesTest, AFileOfFiftyThousandAnimationsOpensWithABoundedPart) {
  write("assets/shared/characters/huge.json", hugeCharacter());
  const size_t cap = tempra::objects::CharacterDefinition::MAX_ANIMATIONS;
  // The game reads it as a character.
  warnings.clear();
  auto played = runtime::make<Character>(0, 0, std::string("huge"));
  ASSERT_EQ(played->animationsArray->get_length(), int32_t(cap));
  // An upper bound only, whereas the array length above is exact: malformed entries count towards
  // the cap but need not yield an animation.
  EXPECT_LE(played->animation->getNameList().size(), cap);
  const auto* longest = played->animation->getByName("long");
  ASSERT_NE(longest, nullptr);
  EXPECT_EQ(longest->get_numFrames(), int32_t(tempra::objects::AnimationDefinition::MAX_INDICES));
  const auto said = std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) {
    // The 1000 is written out here while the other checks use the constant, so a change of
    // MAX_ANIMATIONS needs this text changed too.
    return w.find("lists 50004 animations; only the first 1000 are read") != std::string::npos;
  });
  EXPECT_EQ(said, 1) << ::testing::PrintToString(warnings);

  open("huge", true);
  CharacterEditorState* e = editor();
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->char_, nullptr);
  EXPECT_EQ(e->char_->curCharacter, "huge");
  EXPECT_EQ(e->char_->animationsArray->get_length(), int32_t(cap));
  EXPECT_LE(e->ghostChar->animation->getNameList().size(), cap);
  EXPECT_LE(e->animationDropDown->list.size(), cap);
  EXPECT_LE(e->ghostDropDown->list.size(), cap + 1);
  // One offset line per animation only as far down as the screen shows.
  EXPECT_LE(e->dumbTexts->get_length(), flixel::FlxG::height / 18 + 1);
  frames(2);
  EXPECT_EQ(state(), e);
  // Saved back, it holds what was read.
  const auto [proposed, text] = saved();
  EXPECT_EQ(proposed, "huge.json");
  EXPECT_EQ(member(runtime::json::parse(text), "animations").asArray()->get_length(), int32_t(cap));
}

TEST_F(CharacterEditorFilesTest, ImageAndIconNamesStayInsideTheContentFolders) {
  open("dad", true);
  CharacterEditorState* e = editor();
  warnings.clear();
  e->imageInputText->set_text("../x");
  // Sends the change event by hand, so the editor takes in the new text as it would after typing.
  e->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(e->imageInputText), Dynamic(),
              runtime::makeArray());
  click("Reload Image");
  click("Reload Image");
  EXPECT_EQ(e->char_->frames, nullptr);
  // One warning names the refused file; no lookup is made to warn again.
  auto naming = [&](const std::string& part) {
    return std::count_if(warnings.begin(), warnings.end(),
                         [&](const std::string& w) { return w.find(part) != std::string::npos; });
  };
  EXPECT_EQ(naming("../x"), 1);

  warnings.clear();
  e->healthIconInputText->set_text("../../icon");
  e->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(e->healthIconInputText), Dynamic(),
              runtime::makeArray());
  // The typed name stays on the character as data, while the icon on screen falls back to "face".
  EXPECT_EQ(e->char_->healthIcon, "../../icon");
  EXPECT_EQ(e->leHealthIcon->getCharacter(), "face");
  EXPECT_EQ(naming("../../icon"), 1);
  frames(2);
  EXPECT_EQ(state(), e);
}

}  // namespace
