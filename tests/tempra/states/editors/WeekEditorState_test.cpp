/*
 * Drives the week editor screen through a running test game and checks what it shows, what it
 * writes into its week and which files it reads or saves. A test opens the screen, types into
 * fields or clicks boxes through the fixture's helpers, and then compares either the sprites and
 * texts or the JSON held in weekFile. File dialogs are scripted: a save or load call files a
 * request, the test answers it, and the answer takes effect only as frames run. The file name, the
 * loaded week and the error flag are statics of the screen's class, so they outlive a single
 * screen and the fixture resets them around a test. The closing tests follow saved files back
 * through the game's own week reader and across to the freeplay editor.
 */
#include "tempra/states/editors/WeekEditorState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "platform/files/ScriptedPresenter.h"
#include "platform/presence/PresenceKit.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "tempra/Paths.h"
#include "tempra/backend/Init.h"
#include "tempra/data/WeekData.h"
#include "tempra/objects/MenuCharacter.h"
#include "tempra/objects/MenuItem.h"
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/WeekEditorContent.h"
#include "tempra/states/editors/WeekEditorFreeplayState.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::ui::FlxUIInputText;
using platform::presence::PresenceKit;
using runtime::Dynamic;
using tempra::Paths;
using tempra::data::WeekData;
using tempra::objects::MenuCharacter;
using tempra::states::editors::WeekEditorFreeplayState;
using tempra::states::editors::WeekEditorState;

// Key codes handed to tap().
constexpr int kEnter = 13, kEscape = 27;

// Opens in binary so that line ends and tabs reach the comparisons byte for byte. A file that
// can't be opened gives an empty string, not an error, so a caller that depends on the file has to
// check for that itself.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One-line JSON, which lets two values be compared as strings. Key order and value types still
// count: 0 and "0" differ.
std::string compact(const Dynamic& value) { return runtime::json::stringify(value); }

// The presences the screens send, in order.
class PresenceLog : public PresenceKit::Backend {
 public:
  // Keeps only details and state; the rest of a presence is dropped.
  void presence(const PresenceKit::Presence& p) override { sent.push_back({p.details, p.state}); }
  std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> sent;
};

// Fixture that owns the scripted dialogs and the presence log, and puts the screen's statics into
// a known condition before and after a test.
class WeekEditorTest : public game_test::WeekEditorContent {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    addEditorContent();
    // saved() and load() both work in this folder, so it must exist before either is called.
    mkdir("picked");
    presences = std::make_shared<PresenceLog>();
    PresenceKit::setBackend(presences);
    // A deliberately wrong name: a test that finds "week1" here after opening knows that the
    // screen set it and that it wasn't left over.
    WeekEditorState::weekFileName = "stale";
    WeekEditorState::loadedWeek = Dynamic();
    WeekEditorState::loadError = false;
  }
  // Without a week the screen is made by its registered class name, which also proves that it is
  // registered. With one, a maker captures the week and passes it to the constructor. One frame
  // then has to be enough to make the editor the current state.
  void open(const Dynamic& week = Dynamic()) {
    // Leaves out the opening transition, so the tests start on the screen itself.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    if (week.isNull())
      start(flixel::FlxGame::InitialState::fromType(
          runtime::Registry::findClass("tempra.states.editors.WeekEditorState")));
    else
      start(flixel::FlxGame::InitialState::fromMaker(
          [week] { return runtime::Ref<flixel::FlxState>(runtime::make<WeekEditorState>(week)); }));
    frame();
    ASSERT_NE(editor(), nullptr);
  }
  // The order matters. Pending dialogs are cancelled first and a frame is run, so that their
  // answers arrive while the game still exists; only then are the statics cleared and the game
  // torn down.
  void TearDown() override {
    dialogs->cancelAll();
    if (game) frame();
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    Paths::currentModDirectory.clear();
    WeekEditorState::loadedWeek = Dynamic();
    WeekEditorState::_file = nullptr;
    ScreenGameTest::TearDown();
    // Removed last, so a presence sent while the game shuts down still has a backend to go to.
    PresenceKit::setBackend(nullptr);
  }
  // Looks up the current state afresh on every call and gives null once another screen has taken
  // over. The tests use that null to notice that the editor was left.
  WeekEditorState* editor() const { return dynamic_cast<WeekEditorState*>(state()); }
  MenuCharacter* slot(int i) const {
    return dynamic_cast<MenuCharacter*>(editor()->grpWeekCharacters->members.at(size_t(i)).get());
  }
  // Reads straight from the week the screen holds, so a test sees what would be saved and not what
  // a field displays.
  Dynamic week(const char* key) const {
    return runtime::Reflect::field(editor()->weekFile, runtime::Symbol(key));
  }
  // A field's text replaced as typing would, with the change it reports.
  void type(FlxUIInputText* field, const std::string& text) {
    // Setting the text and reporting the change are two steps. A test can therefore fill several
    // fields with set_text alone and let a single reported change pick them all up.
    field->set_text(text);
    field->onChange(FlxUIInputText::INPUT_ACTION);
  }
  // Files the save request, answers it with a name in the picked folder, and runs a frame so the
  // answer is handled before the file is read. Calling it again with the same name reads the newer
  // contents.
  std::string saved(const std::string& name = "out.json") {
    WeekEditorState::saveWeek(editor()->weekFile);
    dialogs->choose(root + "/picked", name);
    frame();
    return readAll(root + "/picked/" + name);
  }
  // Needs both frames: during the first the chosen file is read and loadedWeek and the file name
  // are set, during the second the screen takes the week over into its fields. A refused file
  // changes only loadError.
  void load(const std::string& name, const std::string& text) {
    write("picked/" + name, text);
    WeekEditorState::loadWeek();
    dialogs->choose(root + "/picked", name);
    frame();
    frame();
  }
  // Collects members by dynamic type, so objects of derived classes are found too, and null
  // entries drop out because casting null gives null. The result keeps the members' order, which
  // the button checks rely on.
  template <class T>
  std::vector<T*> membersOf() const {
    std::vector<T*> found;
    for (const auto& m : editor()->members)
      if (auto* t = dynamic_cast<T*>(m.get())) found.push_back(t);
    return found;
  }

  // Holds file requests until a test answers them with choose or cancel; requests also records the
  // default name that was offered.
  testsupport::ScriptedDialogs dialogs;
  std::shared_ptr<PresenceLog> presences;
};

// Expected song texts are built from the template itself, so changing its songs doesn't break this
// test. The other values are written out and have to follow the template by hand.
TEST_F(WeekEditorTest, ANewWeekShowsTheTemplate) {
  open();
  WeekEditorState* e = editor();
  const Dynamic songs = WeekData::createWeekFile();
  const runtime::Array* rows = runtime::Reflect::field(songs, runtime::Symbol("songs")).asArray();
  std::string joined, list;
  for (int32_t i = 0; i < rows->get_length(); ++i) {
    const std::string name = rows->get(i).asArray()->get(0).toString();
    // The two texts differ in form: names A and B give "A, B" in the field, with no trailing
    // separator, but "A\nB\n" in the track list, where the last name also ends its line.
    joined += (i ? ", " : "") + name;
    list += name + "\n";
  }
  EXPECT_EQ(e->songsInputText->text, joined);
  std::string upper = list;
  // The cast is needed because toupper is undefined for negative values, which a plain char can
  // hold.
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(e->txtTracklist->text, upper);
  EXPECT_EQ(e->txtTracklist->text.back(), '\n');

  const double xs[] = {170, 490, 810};
  const char* names[] = {"dad", "bf", "gf"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(slot(i)->x, xs[i]) << i;
    EXPECT_EQ(slot(i)->character, std::optional<std::string>(names[i])) << i;
  }
  EXPECT_EQ(e->opponentInputText->text, "dad");
  EXPECT_EQ(e->boyfriendInputText->text, "bf");
  EXPECT_EQ(e->girlfriendInputText->text, "gf");
  EXPECT_EQ(e->backgroundInputText->text, "stage");
  EXPECT_TRUE(e->bgSprite->visible);
  ASSERT_TRUE(e->bgSprite->graphic);
  EXPECT_EQ(e->bgSprite->graphic, Paths::image("menubackgrounds/menu_stage"));
  EXPECT_EQ(e->displayNameInputText->text, "Your New Week");
  EXPECT_EQ(e->txtWeekTitle->text, "YOUR NEW WEEK");
  // Right-aligned with a margin of 10, so the x depends on the width of the title just set.
  EXPECT_EQ(e->txtWeekTitle->x, FlxG::width - (e->txtWeekTitle->get_width() + 10));
  EXPECT_EQ(e->weekNameInputText->text, "Custom Week");
  EXPECT_EQ(e->weekBeforeInputText->text, "tutorial");
  EXPECT_EQ(e->difficultiesInputText->text, "");
  EXPECT_FALSE(e->lockedCheckbox->checked);
  EXPECT_FALSE(e->lock->visible);
  // The hidden-until-unlocked box is dimmed while the week isn't locked.
  EXPECT_DOUBLE_EQ(e->hiddenUntilUnlockCheckbox->alpha, 0.4);
  EXPECT_EQ(e->weekFileInputText->text, "week1");
  EXPECT_EQ(WeekEditorState::weekFileName, "week1");
  EXPECT_TRUE(e->weekThing->visible);
  EXPECT_FALSE(e->missingFileText->visible);
  EXPECT_EQ(e->weekThing->graphic, Paths::image("storymenu/week1"));
  ASSERT_FALSE(presences->sent.empty());
  EXPECT_EQ(presences->sent.back().first, std::optional<std::string>("Week Editor"));
  EXPECT_EQ(presences->sent.back().second, std::optional<std::string>("Editting: week1"));
}

TEST_F(WeekEditorTest, AMissingTitlePictureShowsItsPathWhereThePictureWouldBe) {
  // Has to come before open(), since the screen looks for the title picture while it is being set
  // up.
  dropPicture("storymenu/week1");
  open();
  WeekEditorState* e = editor();
  EXPECT_FALSE(e->weekThing->visible);
  EXPECT_TRUE(e->missingFileText->visible);
  EXPECT_EQ(e->missingFileText->text, "MISSING FILE: images/storymenu/week1.png");
  // The positions below are compared after a few updates, once the screen has had frames in which
  // to place the text and the lock relative to the picture.
  frames(3);
  EXPECT_EQ(e->missingFileText->y, e->weekThing->y + 36);
  EXPECT_EQ(e->lock->y, e->weekThing->y);
  EXPECT_EQ(e->lock->x, e->weekThing->get_width() + 10 + e->weekThing->x);
  EXPECT_EQ(e->weekThing->x, (FlxG::width - e->weekThing->get_width()) / 2);
}

TEST_F(WeekEditorTest, TheScreenIsLaidOutAsThePreviewAndItsPanel) {
  open();
  WeekEditorState* e = editor();
  // The band has no name of its own, so it is recognised by position and size. The background
  // sprite is excluded because it could match the same measurements.
  bool band = false;
  for (auto* s : membersOf<flixel::FlxSprite>())
    if (s->x == 0 && s->y == 56 && s->get_width() == FlxG::width && s->get_height() == 386 &&
        s != e->bgSprite.get()) {
      band = true;
      ASSERT_TRUE(s->graphic && s->graphic->bitmap);
      EXPECT_EQ(s->graphic->bitmap->getPixel32(10, 10), 0xFFF9CF51u);
    }
  EXPECT_TRUE(band);
  EXPECT_EQ(e->UI_box->x, 1030);
  EXPECT_EQ(e->UI_box->y, 345);
  EXPECT_EQ(e->UI_box->get_height(), 375 + flixel::addons::ui::FlxUITabMenu::TAB_HEIGHT)
      << "the tabs above the panel";
  EXPECT_EQ(e->UI_box->get_width(), 250);
  EXPECT_EQ(e->UI_box->get_selected_tab_id(), "Week");
  // The setter returns the id it ended up with, so getting "Other" back shows that a tab of that
  // name exists.
  EXPECT_EQ(e->UI_box->set_selected_tab_id("Other"), "Other");
  std::vector<flixel::ui::FlxButton*> buttons = membersOf<flixel::ui::FlxButton>();
  ASSERT_EQ(buttons.size(), 3u);
  const char* captions[] = {"Load Week", "Freeplay", "Save Week"};
  // Offsets from the centred position. On a screen 1280 wide, a button 80 wide centres at (1280 -
  // 80) / 2 = 600, which puts the three at 480, 600 and 720.
  const double shifts[] = {-120, 0, 120};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->get_text(), std::optional<std::string>(captions[i]));
    EXPECT_EQ(buttons[i]->y, 650);
    EXPECT_EQ(buttons[i]->x, (FlxG::width - buttons[i]->get_width()) / 2 + shifts[i]) << captions[i];
  }
  // The ten text fields, difficulties last. The keyboard test walks this same list, so a field
  // missing from it would not be covered there.
  EXPECT_EQ(e->blockPressWhileTypingOn.size(), 10u);
  EXPECT_EQ(e->blockPressWhileTypingOn.back(), e->difficultiesInputText);
}

// Typed names are matched to rows by position. Only the name of an existing row is replaced, while
// its icon and colour stay. With rows x, y, z, typing "a, b, c, d" renames the three and appends
// d; typing "a, b" drops z.
TEST_F(WeekEditorTest, TheSongsFieldRenamesRowsInPlaceAndAddsOrDropsAtTheEnd) {
  struct Case {
    const char* typed;
    const char* rows;  // compact JSON of the rows after typing
  };
  // A new row is written whole: template icon and colour, no composer.
  const char* dadRow = R"("dad",[146,113,253],"")";
  // Builds one row as JSON text; rest is everything after the name, already joined by commas.
  auto row = [&](const std::string& name, const std::string& rest) {
    return "[\"" + name + "\"," + rest + "]";
  };
  const std::string red = R"("red",[1,2,3])", keptZero = R"(0,[4,5,6])";
  // The template week with its rows given other icons, so kept and reset
  // icons tell apart.
  const std::string start =
      "[" + row("x", red) + "," + row("y", keptZero) + "," + row("z", R"("face",[7,8,9])") + "]";
  const Case cases[] = {
      {"a, b", nullptr}, {"a, b, c, d", nullptr}, {"", nullptr}, {"a,", nullptr}, {" a , b", nullptr},
  };
  // Entry i belongs to cases[i], so both lists must be kept in the same order. Note the third and
  // fourth: an empty field still leaves one row with an empty name, and "a," makes a second row
  // named "". Spaces around a name are trimmed.
  const std::string expected[] = {
      "[" + row("a", red) + "," + row("b", keptZero) + "]",
      "[" + row("a", red) + "," + row("b", keptZero) + "," + row("c", R"("face",[7,8,9])") + "," +
          row("d", dadRow) + "]",
      "[" + row("", red) + "]",
      "[" + row("a", red) + "," + row("", keptZero) + "]",
      "[" + row("a", red) + "," + row("b", keptZero) + "]",
  };
  open();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].typed);
    // The rows are restored for each case because typing shortens or renames them; after "a, b"
    // only two would be left for the next one.
    runtime::Reflect::setField(editor()->weekFile, runtime::Symbol("songs"), runtime::json::parse(start));
    type(editor()->songsInputText.get(), cases[i].typed);
    EXPECT_EQ(compact(week("songs")), expected[i]);
  }
  // Two rows, "a" and "", each end in a line break, so the empty one shows as a blank line.
  type(editor()->songsInputText.get(), "a,");
  EXPECT_EQ(editor()->txtTracklist->text, "A\n\n") << "one line more than songs";
}

// Renaming a row also checks its icon. Null and values that count as a non-zero number are reset,
// and strings are judged by their leading decimal number: "2x" counts as 2 and is reset, while
// "0x1" reads as 0 and is kept. True behaves like 1, false like 0. A reset replaces the colour
// along with the icon.
TEST_F(WeekEditorTest, ARowWhoseIconIsMissingOrANonZeroNumberTakesTheTemplateIcon) {
  struct Case {
    const char* icon;
    bool reset;
  };
  const Case cases[] = {{"null", true},
                        {"5", true},
                        {"\"7\"", true},
                        {"true", true},
                        {"-0.5", true},
                        {"\"2x\"", true},
                        {"false", false},
                        {"0", false},
                        {"\"red\"", false},
                        {"\"0\"", false},
                        {"[]", false},
                        {"\"\"", false},
                        // Only a leading decimal number is a number: these are names.
                        {"\"inferno\"", false},
                        {"\"Infinity\"", false},
                        {"\"0x1\"", false},
                        {"\"nan\"", false},
                        {"\".5\"", true},
                        {"\"1e2x\"", true}};
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    runtime::Reflect::setField(editor()->weekFile, runtime::Symbol("songs"),
                               runtime::json::parse(std::string("[[\"s\",") + c.icon + ",[1,2,3]]]"));
    type(editor()->songsInputText.get(), "t");
    // The kept icon is parsed and written again for the expected text, so both sides go through
    // the same formatting.
    const std::string after = compact(week("songs"));
    if (c.reset)
      EXPECT_EQ(after, R"([["t","dad",[146,113,253]]])");
    else
      EXPECT_EQ(after, std::string("[[\"t\",") + compact(runtime::json::parse(c.icon)) + ",[1,2,3]]]");
  }
  // A row short of its icon.
  runtime::Reflect::setField(editor()->weekFile, runtime::Symbol("songs"),
                             runtime::json::parse(R"([["s"]])"));
  // The row grows from one entry to three, with no composer entry, unlike a row added at the end.
  type(editor()->songsInputText.get(), "t");
  EXPECT_EQ(compact(week("songs")), R"([["t","dad",[146,113,253]]])");
}

// Values go into the week as soon as a change is reported, with no separate apply step. Outer
// spaces are trimmed on the way.
TEST_F(WeekEditorTest, EachFieldWritesItsKeyAtOnce) {
  open();
  WeekEditorState* e = editor();
  type(e->weekFileInputText.get(), " week2 ");
  EXPECT_EQ(WeekEditorState::weekFileName, "week2");
  EXPECT_EQ(presences->sent.back().second, std::optional<std::string>("Editting: week2"));
  EXPECT_FALSE(e->weekThing->visible) << "no title picture named week2";
  EXPECT_EQ(e->missingFileText->text, "MISSING FILE: images/storymenu/week2.png");
  // The file name isn't part of the week passed in; the dialog's default comes from weekFileName,
  // to which the ending is added.
  WeekEditorState::saveWeek(e->weekFile);
  ASSERT_FALSE(dialogs->requests.empty());
  EXPECT_EQ(dialogs->requests.back().defaultName, "week2.json");
  // Answers the request and lets a frame handle it, so no dialog is left open for the steps that
  // follow.
  dialogs->cancel();
  frame();
  type(e->weekFileInputText.get(), "week1");
  EXPECT_TRUE(e->weekThing->visible);
  EXPECT_EQ(e->weekThing->graphic, Paths::image("storymenu/week1"));

  // Two fields are filled without reporting a change. The one report from the boyfriend field must
  // still write all three names, which shows that the three are written together.
  e->opponentInputText->set_text("gf ");
  e->girlfriendInputText->set_text("dad");
  type(e->boyfriendInputText.get(), " bf");
  EXPECT_EQ(compact(week("weekCharacters")), R"(["gf","bf","dad"])");
  EXPECT_EQ(slot(0)->character, std::optional<std::string>("gf"));
  EXPECT_EQ(slot(2)->character, std::optional<std::string>("dad"));
  // First three entries are overwritten, later ones survive, a short list is filled up to three,
  // and a value that is no list, here 5, is replaced by a new one.
  for (auto [held, after] :
       {std::pair{R"(["a","b","c","extra",7])", R"(["gf","bf","dad","extra",7])"},
        std::pair{R"(["a"])", R"(["gf","bf","dad"])"}, std::pair{"5", R"(["gf","bf","dad"])"}}) {
    SCOPED_TRACE(held);
    runtime::Reflect::setField(e->weekFile, runtime::Symbol("weekCharacters"), runtime::json::parse(held));
    type(e->opponentInputText.get(), "gf");
    EXPECT_EQ(compact(week("weekCharacters")), after) << "entries past the third are kept";
  }

  // A background without a picture is still written to the week; only the sprite is hidden, and it
  // comes back with a name that exists.
  type(e->backgroundInputText.get(), "nowhere");
  EXPECT_EQ(week("weekBackground").toString(), "nowhere");
  EXPECT_FALSE(e->bgSprite->visible);
  type(e->backgroundInputText.get(), " stage");
  EXPECT_TRUE(e->bgSprite->visible);

  type(e->displayNameInputText.get(), "Night Two ");
  EXPECT_EQ(week("storyName").toString(), "Night Two");
  EXPECT_EQ(e->txtWeekTitle->text, "NIGHT TWO");
  type(e->weekNameInputText.get(), "Reset Me");
  EXPECT_EQ(week("weekName").toString(), "Reset Me");
  type(e->weekBeforeInputText.get(), " week1 ");
  EXPECT_EQ(week("weekBefore").toString(), "week1");
  type(e->difficultiesInputText.get(), " Easy, Hard ");
  // The difficulties stay a single string. Only the outer spaces go: " Easy, Hard " keeps the one
  // after its comma.
  EXPECT_TRUE(week("difficulties").isString());
  EXPECT_EQ(week("difficulties").toString(), "Easy, Hard");

  e->hideCheckbox->click();
  EXPECT_TRUE(week("hideStoryMode").asBool());
}

// The box is the inverse of the key it writes: ticked means startUnlocked is false. The lock
// picture and the dimming of the hidden box follow it in both directions.
TEST_F(WeekEditorTest, TheLockBoxLocksTheWeekShowsTheLockAndLightsTheHiddenBox) {
  open();
  WeekEditorState* e = editor();
  e->lockedCheckbox->click();
  EXPECT_FALSE(week("startUnlocked").asBool());
  // Makes sure a real boolean is stored and not a value that merely reads as false.
  EXPECT_TRUE(week("startUnlocked").isBool());
  EXPECT_TRUE(e->lock->visible);
  EXPECT_DOUBLE_EQ(e->hiddenUntilUnlockCheckbox->alpha, 1);
  e->lockedCheckbox->click();
  EXPECT_TRUE(week("startUnlocked").asBool());
  EXPECT_FALSE(e->lock->visible);
  EXPECT_DOUBLE_EQ(e->hiddenUntilUnlockCheckbox->alpha, 0.4);
  // Dimmed, the hidden box still takes a click.
  e->hiddenUntilUnlockCheckbox->click();
  EXPECT_TRUE(week("hiddenUntilUnlocked").asBool());
  e->hiddenUntilUnlockCheckbox->click();
  EXPECT_FALSE(week("hiddenUntilUnlocked").asBool());
}

TEST_F(WeekEditorTest, AFocusedFieldTakesEscapeAndTheVolumeKeysAndEnterOnlyDropsTheFocus) {
  open();
  WeekEditorState* e = editor();
  // At least one volume key has to be configured, otherwise the emptied list during typing
  // couldn't be told from the normal one.
  tempra::backend::Init::volumeUpKeys = {107};
  for (const auto& field : e->blockPressWhileTypingOn) {
    SCOPED_TRACE(field->text);
    field->set_hasFocus(true);
    frame();
    EXPECT_TRUE(FlxG::sound->volumeUpKeys.empty());
    // With a field focused, Escape must not leave the screen; the same key does so below, once no
    // field has the focus.
    tap(kEscape);
    EXPECT_EQ(editor(), e);
    tap(kEnter);
    EXPECT_FALSE(field->get_hasFocus());
    EXPECT_EQ(editor(), e);
    // The volume keys return on an update after the focus is gone, not at the moment Enter is
    // pressed.
    frame();
    EXPECT_EQ(FlxG::sound->volumeUpKeys, std::vector<int32_t>{107});
  }
  tap(kEscape);
  // Leaving may take a number of frames. The loop ends as soon as editor() turns null, and the
  // limit of 200 turns a screen that never changes into a failure instead of a hang.
  for (int i = 0; i < 200 && editor(); ++i) frame();
  EXPECT_NE(dynamic_cast<tempra::states::editors::MasterEditorMenu*>(state()), nullptr);
  ASSERT_TRUE(FlxG::sound->music);
  // Compares the sound data itself, so it is the menu theme that is playing and not just some
  // music.
  EXPECT_EQ(FlxG::sound->music->data(), Paths::music("menuTheme")->data);
}

// Checks the raw text for layout and key order, then the parsed content against the template.
TEST_F(WeekEditorTest, ANewWeekSavesAsWeek1WithItsKeysInOrder) {
  open();
  WeekEditorState::saveWeek(editor()->weekFile);
  ASSERT_FALSE(dialogs->requests.empty());
  EXPECT_EQ(dialogs->requests.back().defaultName, "week1.json");
  dialogs->choose(root + "/picked", "week1.json");
  frame();
  const std::string text = readAll(root + "/picked/week1.json");
  EXPECT_EQ(text.substr(0, 13), "{\n\t\"songs\": [");
  EXPECT_NE(text.find("\n\t\t[\n\t\t\t\""), std::string::npos) << "rows two tabs in, their entries three";
  // Each search starts where the previous key was found, so a key that comes too early is missed
  // and fails. The pattern's line break and single tab restrict it to keys at the top level.
  size_t at = 0;
  for (const char* key : {"songs", "hiddenUntilUnlocked", "hideFreeplay", "weekBackground", "difficulties",
                          "weekCharacters", "storyName", "weekName", "freeplayColor", "hideStoryMode",
                          "weekBefore", "startUnlocked", "beanDiffs"}) {
    const size_t next = text.find(std::string("\n\t\"") + key + "\": ", at);
    ASSERT_NE(next, std::string::npos) << key << " after " << at;
    at = next;
  }
  EXPECT_EQ(text.substr(text.size() - 2), "\n}");
  EXPECT_EQ(compact(runtime::json::parse(text)), compact(WeekData::createWeekFile()));
}

// All 50,000 rows must stay in the week although the track list shows only a part of them.
TEST_F(WeekEditorTest, AWeekOfFiftyThousandSongsOpensWithinBounds) {
  open();
  std::string songs;
  for (int i = 0; i < 50000; ++i) songs += (i ? "," : "") + std::string(R"(["song )") + std::to_string(i) + R"(", "dad", [1, 2, 3]])";
  load("huge.json", R"({"weekCharacters": ["dad", "bf", "gf"], "weekName": "w", "songs": [)" + songs + "]}");
  frames(2);
  ASSERT_NE(editor(), nullptr);
  EXPECT_FALSE(WeekEditorState::loadError);
  EXPECT_EQ(runtime::Reflect::field(editor()->weekFile, runtime::Symbol("songs")).asArray()->get_length(), 50000);
  // The track list shows what the screen can, not a picture of 50,000 lines.
  const std::string& shown = editor()->txtTracklist->text;
  // At most one line per 16 pixels of screen height: a height of 720 would allow 45.
  EXPECT_LE(std::count(shown.begin(), shown.end(), '\n'), flixel::FlxG::height / 16);
  EXPECT_EQ(shown.substr(0, 7), "SONG 0\n");
}

// Unknown keys and extra row entries, here "extra" and the "credit" after the colour, must survive
// loading and saving. A missing key is also not added just because the editor has a field for it;
// difficulties appears only after something is typed there.
TEST_F(WeekEditorTest, AReadWeekKeepsWhatTheEditorDoesNotKnow) {
  open();
  const std::string text =
      R"({"extra": {"a": [1, "x"]}, "weekCharacters": ["dad", "bf", "gf"], "weekName": "w", "songs": [["s", "red", [1, 2, 3], "credit"]]})";
  load("odd.json", text);
  EXPECT_EQ(editor()->songsInputText->text, "s");
  EXPECT_EQ(editor()->difficultiesInputText->text, "");
  // Both sides are parsed and written again, so the different whitespace of the saved file doesn't
  // matter.
  EXPECT_EQ(compact(runtime::json::parse(saved())), compact(runtime::json::parse(text)))
      << "no difficulties key added";
  type(editor()->difficultiesInputText.get(), "Hard");
  EXPECT_EQ(
      runtime::Reflect::field(runtime::json::parse(saved()), runtime::Symbol("difficulties")).toString(),
      "Hard");
}

// Spells out the two frames that load() hides: nothing changes when the file is chosen, the first
// frame reads it and sets the name, and the second moves it into the fields and clears loadedWeek.
TEST_F(WeekEditorTest, ALoadedWeekIsTakenOverOnTheNextFrameUnderItsFileName) {
  open();
  write("picked/myweek.json",
        R"({"weekCharacters": ["gf", "bf", "dad"], "weekName": "mine", "storyName": "Mine",)"
        R"( "songs": [["one", "red", [1, 2, 3]]]})");
  WeekEditorState::loadWeek();
  dialogs->choose(root + "/picked", "myweek.json");
  EXPECT_EQ(editor()->songsInputText->text.find("one"), std::string::npos) << "not before a frame";
  frame();
  EXPECT_EQ(WeekEditorState::weekFileName, "myweek");
  EXPECT_FALSE(WeekEditorState::loadError);
  ASSERT_FALSE(traces.empty());
  EXPECT_EQ(traces.back(), "Successfully loaded file: myweek");
  frame();
  EXPECT_TRUE(WeekEditorState::loadedWeek.isNull());
  EXPECT_EQ(editor()->weekFileInputText->text, "myweek");
  EXPECT_EQ(editor()->songsInputText->text, "one");
  EXPECT_EQ(editor()->txtWeekTitle->text, "MINE");
  EXPECT_EQ(slot(0)->character, std::optional<std::string>("gf"));
  EXPECT_EQ(editor()->missingFileText->text, "MISSING FILE: images/storymenu/myweek.png");
  WeekEditorState::saveWeek(editor()->weekFile);
  EXPECT_EQ(dialogs->requests.back().defaultName, "myweek.json");
  dialogs->cancel();
  frame();

  // Five characters off whatever the ending.
  load("sixsix.txt", R"({"weekCharacters": [], "weekName": "t"})");
  // The name loses a fixed five characters, the length of ".json". "myweek.json" becomes "myweek",
  // but "sixsix.txt" becomes "sixsi". The load also shows that an empty character list is
  // accepted.
  EXPECT_EQ(WeekEditorState::weekFileName, "sixsi");
}

// A week needs both weekCharacters and weekName, and neither may be null. The cases lack both,
// lack the name, and hold a null name. A refusal sets loadError but leaves the file name and the
// held week untouched and logs nothing.
TEST_F(WeekEditorTest, AFileThatIsNoWeekIsRefusedSilently) {
  open();
  WeekEditorState::weekFileName = "kept";
  const std::string before = compact(editor()->weekFile);
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"chart.json", R"({"song": {"song": "x", "notes": []}})"},
      {"half.json", R"({"weekCharacters": ["dad", "bf", "gf"]})"},
      {"nulls.json", R"({"weekCharacters": ["dad", "bf", "gf"], "weekName": null})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t traced = traces.size();
    load(c.name, c.text);
    EXPECT_TRUE(WeekEditorState::loadedWeek.isNull());
    EXPECT_TRUE(WeekEditorState::loadError);
    EXPECT_EQ(WeekEditorState::weekFileName, "kept");
    EXPECT_EQ(compact(editor()->weekFile), before);
    EXPECT_EQ(traces.size(), traced) << "nothing reported";
    EXPECT_TRUE(errors.empty());
  }
  // Characters and a name are enough.
  load("bare.json", R"({"weekCharacters": ["dad", "bf", "gf"], "weekName": "bare"})");
  EXPECT_FALSE(WeekEditorState::loadError);
  EXPECT_EQ(WeekEditorState::weekFileName, "bare");
  // The missing keys are not filled in from the template.
  EXPECT_EQ(compact(editor()->weekFile), R"({"weekCharacters":["dad","bf","gf"],"weekName":"bare"})");
}

}  // namespace

namespace {

// Weeks the fields cannot show as they stand: no rows, rows that are no
// lists, characters missing. They are shown as far as they go and written
// back as they came.
TEST_F(WeekEditorTest, OddWeeksShowWhatTheyHoldAndSaveUnchanged) {
  struct Case {
    const char* name;
    const char* text;
    const char* songsField;
    const char* trackList;
    // Slots from this index up to 2 must be empty and hidden; 3 means that all are filled.
    int firstEmptySlot;
  };
  // A row that is no list counts as a song with an empty name: "a", 5 and ["b"] give ", , b" in
  // the field and "\n\nB\n" in the track list. A null character leaves its slot empty, just like a
  // missing one.
  const Case cases[] = {
      {"no rows", R"({"weekCharacters": ["dad", "bf", "gf"], "weekName": "w", "songs": []})", "", "", 3},
      {"no songs key", R"({"weekCharacters": ["dad", "bf", "gf"], "weekName": "w"})", "", "", 3},
      {"rows no lists", R"({"weekCharacters": ["dad"], "weekName": "w", "songs": ["a", 5, ["b"]]})", ", , b",
       "\n\nB\n", 1},
      {"no characters",
       R"({"weekCharacters": [null], "weekName": "w", "songs": [["a"]], "startUnlocked": false})", "a", "A\n",
       0},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load("odd.json", c.text);
    ASSERT_FALSE(WeekEditorState::loadError);
    EXPECT_EQ(editor()->songsInputText->text, c.songsField);
    EXPECT_EQ(editor()->txtTracklist->text, c.trackList);
    for (int i = c.firstEmptySlot; i < 3; ++i) {
      EXPECT_EQ(slot(i)->character, std::optional<std::string>("")) << i;
      EXPECT_FALSE(slot(i)->visible) << i;
    }
    // Showing a week must not repair it, so rows and characters that can't be shown are still
    // there after saving.
    EXPECT_EQ(compact(runtime::json::parse(saved())), compact(runtime::json::parse(c.text)));
  }
  EXPECT_TRUE(editor()->lockedCheckbox->checked) << "the last week starts locked";
  EXPECT_EQ(editor(), state());
}

// A typed name reaches files only through the content folders: one
// leading outside them shows nothing from there.
TEST_F(WeekEditorTest, NamesLeadingOutsideTheContentFoldersReadNothing) {
  write("../outside/images/storymenu/x.png", "not read");
  open();
  WeekEditorState* e = editor();
  // Counted beforehand, so only warnings caused by the typed name are measured.
  const size_t warned = warnings.size();
  type(e->weekFileInputText.get(), "../x");
  EXPECT_FALSE(e->weekThing->visible);
  // The message repeats the path as typed, without resolving the "..".
  EXPECT_EQ(e->missingFileText->text, "MISSING FILE: images/storymenu/../x.png");
  EXPECT_EQ(warnings.size(), warned + 1) << "one warning";
  type(e->backgroundInputText.get(), "../../x");
  EXPECT_FALSE(e->bgSprite->visible);
  type(e->opponentInputText.get(), "../x");
  EXPECT_TRUE(slot(0)->visible) << "the default character stands in";
  // A refused name hides the sprite but doesn't replace its picture, so the earlier graphic is
  // still attached.
  EXPECT_EQ(e->weekThing->graphic, Paths::image("storymenu/week1")) << "still the picture it had";
}

}  // namespace

namespace {

std::string described(const WeekData& w) {
  auto text = [](const WeekData::Text& t) { return t ? *t : std::string("<none>"); };
  return compact(w.songs) + "|" + compact(w.weekCharacters) + "|" + text(w.weekBackground) + "|" +
         text(w.weekBefore) + "|" + text(w.storyName) + "|" + text(w.weekName) + "|" +
         compact(w.freeplayColor) + "|" + std::to_string(w.startUnlocked) +
         std::to_string(w.hiddenUntilUnlocked) + std::to_string(w.hideStoryMode) +
         std::to_string(w.hideFreeplay) + "|" + text(w.difficulties) + "|" + compact(w.beanDiffs);
}

// The bundled week read and saved as it is comes back the same, key order
// too, and the game reads the same week from it.
TEST_F(WeekEditorTest, TheBundledWeekComesBackUnchanged) {
  open();
  const std::string text = readAll(fs::path(ZINDLE_BUILD_DIR) / "assets/shared/weeks/week1.json");
  // readAll gives an empty string for a file that isn't there, so a wrong path stops the test
  // here.
  ASSERT_FALSE(text.empty());
  load("week1.json", text);
  ASSERT_FALSE(WeekEditorState::loadError);
  // Saved under another name, so the loaded copy isn't overwritten.
  const std::string again = saved("again.json");
  EXPECT_EQ(compact(runtime::json::parse(again)), compact(runtime::json::parse(text)));
  EXPECT_EQ(described(*runtime::make<WeekData>(runtime::json::parse(again), std::string("week1"))),
            described(*runtime::make<WeekData>(runtime::json::parse(text), std::string("week1"))));
}

// Every field of both screens, typed, reads back through the game's week
// reader as typed.
TEST_F(WeekEditorTest, EditsOnBothScreensReadBackThroughTheWeekReader) {
  open();
  WeekEditorState* e = editor();
  type(e->songsInputText.get(), "one, two");
  type(e->opponentInputText.get(), "gf");
  type(e->backgroundInputText.get(), "night");
  type(e->displayNameInputText.get(), "Shown");
  type(e->weekNameInputText.get(), "Scores");
  type(e->weekFileInputText.get(), "mine");
  type(e->weekBeforeInputText.get(), "week1");
  type(e->difficultiesInputText.get(), "Easy,Hard");
  e->hideCheckbox->click();
  e->lockedCheckbox->click();
  e->hiddenUntilUnlockCheckbox->click();
  // Finds the button by its caption and calls its release handler directly, with no mouse
  // involved. The switch itself happens in later frames.
  for (const auto& m : e->members)
    if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get());
        b && b->get_text() == std::string("Freeplay"))
      b->onUpHandler();
  WeekEditorFreeplayState* tab = nullptr;
  for (int i = 0; i < 200 && !tab; ++i) {
    frame();
    tab = dynamic_cast<WeekEditorFreeplayState*>(state());
  }
  ASSERT_NE(tab, nullptr);
  // Waits for the substate to close before the new screen is used, again with a limit on the
  // frames.
  for (int i = 0; i < 200 && tab->subState; ++i) frame();
  // Moves from the first song to the second, so the icon and colour edits below must land on "two"
  // and leave "one" alone.
  tab->changeSelection(1);
  tab->iconInputText->set_text("bf");
  tab->iconInputText->onChange(FlxUIInputText::INPUT_ACTION);
  tab->bgColorStepperB->step(-1);
  tab->hideFreeplayCheckbox->click();

  // Saves the week held by the freeplay screen. The default name is still "mine.json", because
  // weekFileName is static and survives the change of screen.
  WeekEditorState::saveWeek(tab->weekFile);
  EXPECT_EQ(dialogs->requests.back().defaultName, "mine.json");
  dialogs->choose(root + "/picked", "mine.json");
  frame();
  const Dynamic read = WeekData::getWeekFile("picked/mine.json");
  ASSERT_FALSE(read.isNull());
  // Song "two" has its blue value lowered from 253 to 233 by the single step, so a step is 20. The
  // flags 0111 mean not unlocked at the start, hidden until unlocked, and hidden in both story
  // mode and freeplay. freeplayColor, beanDiffs and the second and third characters were not
  // edited.
  EXPECT_EQ(
      described(*runtime::make<WeekData>(read, std::string("mine"))),
      R"([["one","dad",[146,113,253],""],["two","bf",[146,113,233],""]]|["gf","bf","gf"]|night|week1|Shown|Scores|)"
      R"([146,113,253]|0111|Easy,Hard|[3,4])");
}

}  // namespace
