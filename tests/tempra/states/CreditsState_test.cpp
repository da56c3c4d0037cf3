/*
 * Checks the credits list from its text format up to the running screen. The CreditsFile tests
 * call the static parser, colour reader and built-in table directly and need no game. The
 * CreditsStateTest cases write credits files and a mod list under a temporary content root, start
 * a game with the list as its first screen, then send keys, step frames and read the state's
 * fields. Files must be written before open(), because the list reads them while it is created.
 * Timed expectations count frames of 0.02 s.
 */
#include "tempra/states/CreditsState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "platform/system/UrlOpener.h"
#include "runtime/Array.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "support/RunModes.h"
#include "tempra/Paths.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/AttachedSprite.h"
#include "tempra/states/TitleState.h"
#include "tempra/support/ScreenGame.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using runtime::Dynamic;
using runtime::Ref;
using tempra::Paths;
using tempra::objects::Alphabet;
using tempra::states::CreditsState;
using Entry = CreditsState::Entry;

constexpr int kUp = 38, kDown = 40, kShift = 16, kEnter = 13, kEscape = 27;

// The credits file format, line by line.
TEST(CreditsFile, ReadsEachLineAsOneEntryAndEndsWithABlankRow) {
  // text and folder are the two arguments of parseCredits; entries is the full expected result,
  // with the blank row that closes each file.
  struct Case {
    const char* name;
    std::string text;
    std::string folder;
    std::vector<Entry> entries;
  };
  // The folder becomes a sixth field just where a row has five fields and the folder is not empty,
  // so four fields in "m" stay four. Lines split at the line feed alone: "T\r\nA::b\r\n" gives
  // "T\r", "A" with "b\r", an empty last line, and then the closing blank row. Two separators with
  // nothing around them still make three fields. The doubled backslash puts a literal backslash
  // and n in the file text, which the parser turns into a line break.
  const Case cases[] = {
      {"a person row with a line break",
       "A::icon::Line\\nTwo::https://x.org::0xFF8800",
       "",
       {{"A", "icon", "Line\nTwo", "https://x.org", "0xFF8800"}, {""}}},
      {"a title", "Title", "", {{"Title"}, {""}}},
      {"an empty line", "", "", {{""}, {""}}},
      {"five fields in a mod folder", "a::b::c::d::e", "m", {{"a", "b", "c", "d", "e", "m"}, {""}}},
      {"five fields at the mod root", "a::b::c::d::e", "", {{"a", "b", "c", "d", "e"}, {""}}},
      {"four fields in a mod folder", "a::b::c::d", "m", {{"a", "b", "c", "d"}, {""}}},
      {"CRLF endings", "T\r\nA::b\r\n", "", {{"T\r"}, {"A", "b\r"}, {""}, {""}}},
      {"a final line feed", "T\n", "", {{"T"}, {""}, {""}}},
      {"empty fields", "::::", "", {{"", "", ""}, {""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CreditsState::parseCredits(c.text, c.folder), c.entries) << c.name;
}

TEST(CreditsFile, ColoursParseAsTheEngineParsesThemOrGiveZero) {
  struct Case {
    const char* colour;
    uint32_t value;
  };
  // Six hex digits gain a full alpha byte, so 0xFF8800 becomes 0xFFFF8800, while eight digits keep
  // the alpha they carry. Surrounding spaces are ignored and colour names work. Text that does not
  // parse gives 0, which callers can take as "no colour".
  const Case cases[] = {{"0xFF8800", 0xFFFF8800},     {"#ABC", 0}, {"blue", 0xFF0000FF}, {"zz", 0},
                        {" 0x80112233 ", 0x80112233}, {"", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CreditsState::entryColor({"n", "i", "d", "l", c.colour}), c.value) << c.colour;
  // The colour is field 4, so a row of four fields must give 0 without that index being read.
  EXPECT_EQ(CreditsState::entryColor({"n", "i", "d", "l"}), 0u) << "no colour field";
}

// Our own rows: the groups in their order and sizes, five fields each, and
// every icon one of the bundled badges.
TEST(CreditsFile, TheProgramsOwnTableHasItsGroupsAndBundledIcons) {
  const std::vector<Entry>& table = CreditsState::builtInCredits();
  // 35 rows are 6 titles, 5 blank rows between the groups and 24 people (7 + 3 + 2 + 1 + 6 + 5).
  // Adding a person to the table means changing this total and the group's size at the end of the
  // test.
  ASSERT_EQ(table.size(), 35u);
  std::vector<int> groups;
  int titles = 0, blanks = 0;
  for (const Entry& entry : table) {
    // Fewer than two fields marks a title or a blank row; the empty name tells the two apart. A
    // title opens a new group whose count starts at 0.
    if (entry.size() < 2) {
      if (entry[0].empty()) {
        ++blanks;
      } else {
        ++titles;
        groups.push_back(0);
      }
      continue;
    }
    // Must stop the test here: back() on an empty vector is undefined, which is what a person row
    // ahead of the first title would lead to.
    ASSERT_FALSE(groups.empty()) << entry[0] << " comes before any title";
    ++groups.back();
    // Asserted rather than expected, since the checks below read fields 3 and 4.
    ASSERT_EQ(entry.size(), 5u) << entry[0];
    EXPECT_TRUE(fs::is_regular_file(fs::path(ZINDLE_BUILD_DIR) / "assets/shared/images/credits" /
                                    (entry[1] + ".png")))
        << entry[1];
    // Confirm ignores links of four characters or fewer, so a shorter one here would leave the row
    // with nothing to open.
    EXPECT_GT(entry[3].size(), 4u) << entry[0];
    // "0x" and six digits make eight characters. rfind with position 0 can match at the very start
    // alone, so it works as a prefix test.
    EXPECT_EQ(entry[4].size(), 8u) << entry[0];
    EXPECT_EQ(entry[4].rfind("0x", 0), 0u) << entry[0];
    EXPECT_NE(CreditsState::entryColor(entry), 0u) << entry[0];
  }
  EXPECT_EQ(titles, 6);
  EXPECT_EQ(blanks, 5);
  EXPECT_EQ(groups, (std::vector<int>{7, 3, 2, 1, 6, 5}));
}

// The mod root's credits file of the bundled content reads as a title and
// person rows whose icons ship with it.
TEST(CreditsFile, TheBundledContentCarriesItsOwnCredits) {
  // Binary mode keeps a carriage return in the file visible to the parser on platforms that would
  // otherwise translate it.
  std::ifstream in(fs::path(ZINDLE_BUILD_DIR) / "content/data/credits.txt", std::ios::binary);
  ASSERT_TRUE(in) << "no credits file in the bundled content";
  std::stringstream text;
  text << in.rdbuf();
  const std::vector<Entry> entries = CreditsState::parseCredits(text.str(), "");
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries.front().size(), 1u) << "a title first";
  EXPECT_FALSE(entries.front()[0].empty());
  EXPECT_EQ(entries.back(), Entry{""});
  // Skips the title in front and the closing blank row. Writing i + 1 < size avoids subtracting
  // from an unsigned size.
  for (size_t i = 1; i + 1 < entries.size(); ++i) {
    const Entry& row = entries[i];
    ASSERT_EQ(row.size(), 5u) << "row " << i;
    EXPECT_TRUE(
        fs::is_regular_file(fs::path(ZINDLE_BUILD_DIR) / "assets/shared/images/credits" / (row[1] + ".png")))
        << row[1];
    EXPECT_NE(CreditsState::entryColor(row), 0u) << row[0];
  }
}

// Gives each test the pictures, font and sounds the list needs, and catches links in a vector in
// place of opening them.
class CreditsStateTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    // Without this the screen would begin under its opening transition.
    FlxTransitionableState::skipNextTransIn = true;
    copyFromBuild("assets/shared/images/alphabet.png");
    copyFromBuild("assets/shared/images/alphabet.xml");
    copyFromBuild("assets/fonts/vcr.ttf");
    // The small size matters: the background test expects a width of 64 and a left edge at (1280 -
    // 64) / 2 = 608.
    writePng("assets/shared/images/menuDesat.png", 64, 36, 0xFFC0C0C0);
    writeOgg("assets/shared/sounds/scrollMenu.ogg");
    writeOgg("assets/shared/sounds/cancelMenu.ogg");
    // The launcher is shared by the whole process and captures this fixture, so TearDown has to
    // replace it before the fixture goes away.
    platform::system::UrlOpener::setLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    platform::system::UrlOpener::setLauncher({});
    // Also a static, so a folder left here would carry over into the next test's path lookups.
    Paths::currentModDirectory.clear();
    ScreenGameTest::TearDown();
  }
  // The parent folder is made first because copy_file does not create it. Overwriting lets a test
  // put the bundled picture over the placeholder that SetUp wrote.
  void copyFromBuild(const std::string& path) {
    fs::create_directories(fs::path(root) / fs::path(path).parent_path());
    fs::copy_file(fs::path(ZINDLE_BUILD_DIR) / path, fs::path(root) / path,
                  fs::copy_options::overwrite_existing);
  }
  // A fresh game with the list as its first screen.
  void open() {
    // Lets a test call open() several times, as the table-driven ones do, and get a newly created
    // list that reads the files again. The function returns void because ASSERT_NE needs that.
    close();
    start(flixel::FlxGame::InitialState::fromMaker(
        [] { return Ref<flixel::FlxState>(runtime::make<CreditsState>()); }));
    frame();
    ASSERT_NE(credits(), nullptr);
  }
  void close() {
    if (!game) return;
    // The state is destroyed while the game still exists, and the pointer is cleared so that the
    // game does not keep a destroyed state. With no game running, close() does nothing.
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
    tempra::backend::PlayerSettings::reset();
  }
  // Null once another screen has taken over, so tests that leave the list keep their own Ref to
  // it.
  CreditsState* credits() const { return dynamic_cast<CreditsState*>(state()); }
  // Field 0 of every entry read from files, before the program's own rows.
  std::vector<std::string> fileRows() const {
    std::vector<std::string> names;
    const auto& entries = credits()->creditsStuff;
    const size_t own = CreditsState::builtInCredits().size();
    // The program's rows form the tail of the list. Comparing i + own with the size leaves them
    // out and gives an empty result, not an unsigned wrap, if the list is shorter than the table.
    for (size_t i = 0; i + own < entries.size(); ++i) names.push_back(entries[i][0]);
    return names;
  }
  Alphabet* row(int32_t i) const {
    // The index counts titles and blank rows too, as it does in creditsStuff. at() throws on an
    // index past the end.
    return dynamic_cast<Alphabet*>(credits()->grpOptions->members.at(size_t(i)).get());
  }
  const std::string& selectedName() const {
    return credits()->creditsStuff.at(size_t(credits()->curSelected))[0];
  }
  // Steps until `done`, at most `limit`.
  template <class Done>
  void runUntil(Done done, int limit = 400) {
    // The condition is tested before each frame, so nothing runs if it already holds. Reaching the
    // limit is not reported; the caller has to check the condition again.
    for (int i = 0; i < limit && !done(); ++i) frame();
  }
  // Counts the sounds now playing whose data is that of the named asset. A name that does not load
  // counts as 0.
  int playing(const std::string& sound) const {
    Ref<flixel::sound::SoundAsset> asset = Paths::sound(sound);
    int count = 0;
    for (const auto& member : FlxG::sound->list->members) {
      auto* played = dynamic_cast<flixel::sound::FlxSound*>(member.get());
      if (played && played->get_playing() && asset && played->data() == asset->data) ++count;
    }
    return count;
  }

  // Links handed to the launcher, in order. It lives as long as the fixture, so a test with
  // several cases clears it between them.
  std::vector<std::string> opened;
};

TEST_F(CreditsStateTest, ReadsEnabledModsThenEveryFolderThenTheRootThenItsOwnRows) {
  // Two lines are needed for the list to count at all. Every mod's file holds just the mod's name,
  // so the rows show which files were read and in what order.
  write("modsList.txt", "zeta|1\nalpha|0\n");
  for (const char* mod : {"zeta", "alpha", "beta"})
    write(std::string("content/") + mod + "/data/credits.txt", mod);
  write("content/data/credits.txt", "root");
  open();
  // zeta from the list, alpha skipped as disabled, beta from the folders,
  // then the mod root; each followed by its blank row, each read once.
  EXPECT_EQ(fileRows(), (std::vector<std::string>{"zeta", "", "beta", "", "root", ""}));
  // Three files of one row, each with its blank row, make 6.
  EXPECT_EQ(credits()->creditsStuff.size(), 6 + CreditsState::builtInCredits().size());
  // One group member per entry, blank rows included, keeps the indexes of grpOptions and
  // creditsStuff the same.
  EXPECT_EQ(credits()->grpOptions->get_length(), int32_t(credits()->creditsStuff.size()));
}

TEST_F(CreditsStateTest, TheModListCountsOnlyWithTwoLinesAndIgnoresFolderNamesInAnyCase) {
  // list is the text of modsList.txt, mods are the folders that get a credits file, and rows is
  // what the screen should show of them.
  struct Case {
    const char* name;
    std::string list;
    std::vector<std::string> mods;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // A single line counts as no list: the disabled mod is read with the rest.
      {"one line", "alpha|0", {"alpha"}, {"alpha", ""}},
      // "Data" is an ignored folder name in lower case, so the list skips it
      // and it comes after zeta, from the folders.
      {"capitals", "Data|1\nzeta|1", {"Data", "zeta"}, {"zeta", "", "Data", ""}},
      // Blank lines around the list do not count as lines.
      {"blank lines first", "\n\nalpha|0\nzeta|1\n\n", {"alpha"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the folders of the case before, which would otherwise be found by the search through
    // the content folder.
    fs::remove_all(fs::path(root) / "content");
    write("modsList.txt", c.list);
    for (const std::string& mod : c.mods) write("content/" + mod + "/data/credits.txt", mod);
    open();
    EXPECT_EQ(fileRows(), c.rows);
  }
}

TEST_F(CreditsStateTest, ModListNamesThatLeaveTheirFolderAreSkippedWithAWarning) {
  // Both outside names point at credits files that do exist, so their missing rows show that the
  // names were refused, not that nothing was there to read.
  write("modsList.txt", "../outside|1\nsub/inner|1\nzeta|1");
  write("outside/data/credits.txt", "outside");
  write("content/sub/inner/data/credits.txt", "inner");
  write("content/zeta/data/credits.txt", "zeta");
  open();
  EXPECT_EQ(fileRows(), (std::vector<std::string>{"zeta", ""}));
  // Each warning adds 1 if it names either path, so 2 means one for each refused line.
  int warned = 0;
  for (const std::string& w : warnings)
    warned += w.find("../outside") != std::string::npos || w.find("sub/inner") != std::string::npos;
  EXPECT_EQ(warned, 2);
}

TEST_F(CreditsStateTest, SelectionSkipsTitlesWrapsAndStepsThreeWithShift) {
  // Indexes: 0 Group A, 1 to 3 P1 to P3, 4 Group B, 5 to 8 P4 to P7, 9 the blank row, and the
  // program's own rows from 10.
  write("content/data/credits.txt", "Group A\nP1::i\nP2::i\nP3::i\nGroup B\nP4::i\nP5::i\nP6::i\nP7::i");
  open();
  EXPECT_EQ(selectedName(), "P1") << "the first person row";
  tap(kDown);
  tap(kDown);
  EXPECT_EQ(selectedName(), "P3");
  tap(kDown);
  EXPECT_EQ(selectedName(), "P4") << "the title between is skipped";
  tap(kUp);
  tap(kUp);
  EXPECT_EQ(selectedName(), "P2");
  tap(kUp);
  tap(kUp);
  EXPECT_EQ(selectedName(), "You") << "past the first row to the last of all";
  tap(kDown);
  EXPECT_EQ(selectedName(), "P1");
  // With Shift held a step is 3 and is repeated until it lands on a person. From P1 at 1 it meets
  // the title at 4 and goes on to P6 at 7; from there 10 is skipped as well and 13 is taken. Going
  // up retraces the same indexes.
  keyDown(kShift);
  tap(kDown);
  EXPECT_EQ(selectedName(), "P6") << "three down lands on the title, so three more";
  tap(kDown);
  EXPECT_EQ(selectedName(), "Game Code") << "past the blank row and the next title";
  tap(kUp);
  EXPECT_EQ(selectedName(), "P6");
  keyUp(kShift);
  frame();
  for (int32_t i = 0; i < credits()->grpOptions->get_length(); ++i) {
    SCOPED_TRACE(i);
    // targetY is the signed distance from the selected row: 0 for the selection, negative above
    // it, positive below.
    EXPECT_EQ(row(i)->targetY, i - credits()->curSelected);
    const double alpha = credits()->unselectableCheck(i) ? 1 : i == credits()->curSelected ? 1 : 0.6;
    EXPECT_DOUBLE_EQ(row(i)->alpha, alpha) << "titles keep their alpha";
  }
}

TEST_F(CreditsStateTest, AHeldKeyRepeatsAtHalfASecondThenTenTimesASecond) {
  open();
  std::vector<double> moves;
  int32_t last = credits()->curSelected;
  keyDown(kDown);
  // 42 frames are 0.84 s, enough to pass the repeat at 0.8 s and too short for one at 0.9 s.
  for (int i = 0; i < 42; ++i) {
    frame();
    // Records the hold time in the frame where the selection moved. That frame's step is already
    // counted, so the first entry is 0.02 and not 0.
    if (credits()->curSelected != last) moves.push_back(credits()->holdTime);
    last = credits()->curSelected;
  }
  keyUp(kDown);
  // The press itself, then once past 0.5, 0.6, 0.7 and 0.8 s (within the
  // 0.02 s step that crosses each).
  ASSERT_EQ(moves.size(), 5u);
  EXPECT_NEAR(moves[0], 0.02, 1e-9);
  // For i = 1 the window runs from 0.5 to 0.521: the repeat comes in the first frame past the
  // mark, with a little room for rounding.
  for (size_t i = 1; i < moves.size(); ++i) {
    EXPECT_GT(moves[i], 0.4 + 0.1 * double(i)) << i;
    EXPECT_LT(moves[i], 0.4 + 0.1 * double(i) + 0.021) << i;
  }
}

TEST_F(CreditsStateTest, ConfirmOpensOnlyALinkLongerThanFourCharacters) {
  struct Case {
    const char* row;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"A::i::d::https://x.org::0xFF8800", {"https://x.org"}},
      {"A::i::d::x.org", {"https://x.org"}},
      {"A::i::d::abcd", {}},
      {"A::i::d", {}},
      {"A::i", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    opened.clear();
    write("content/data/credits.txt", c.row);
    open();
    tap(kEnter);
    EXPECT_EQ(opened, c.opened);
  }
}

TEST_F(CreditsStateTest, BackPlaysCancelRequestsTheTitleAndIgnoresFurtherInput) {
  write("content/data/credits.txt", "P1::i\nP2::i\nP3::i");
  open();
  // Holds the list alive after the game has switched away from it.
  const Ref<CreditsState> list(credits());
  keyDown(kEscape);
  frame();
  keyUp(kEscape);
  EXPECT_TRUE(list->quitting);
  EXPECT_EQ(playing("cancelMenu"), 1);
  // Were input still read, this would move the selection to 1, and the second Escape would start
  // the cancel sound again.
  tap(kDown);
  tap(kEscape);
  EXPECT_EQ(list->curSelected, 0) << "still on the first row";
  EXPECT_EQ(playing("cancelMenu"), 1) << "Back counts once";
  runUntil([&] { return dynamic_cast<tempra::states::TitleState*>(state()) != nullptr; });
  EXPECT_NE(dynamic_cast<tempra::states::TitleState*>(state()), nullptr);
}

TEST_F(CreditsStateTest, TheBackgroundFadesToTheRowsColourAndTheDescriptionSlidesIn) {
  // The second row tests the line break and gives a colour to fade to; the third has neither
  // description nor colour.
  write("content/data/credits.txt",
        "A::i::First line::l::0xFF0000\nB::i::Second\\nand third::l::0x0000FF\nC::i");
  open();
  flixel::FlxSprite& bg = *credits()->bg;
  EXPECT_EQ(bg.color & 0xFFFFFF, 0xFF0000u) << "the first row's colour at once";
  EXPECT_EQ(bg.get_width(), 64);
  EXPECT_DOUBLE_EQ(bg.x, (1280 - 64) / 2.0);

  tap(kDown);
  flixel::text::FlxText& text = *credits()->descText;
  EXPECT_EQ(text.get_text(), "Second\nand third");
  // The resting place is 15 px (75 - 60) below the point where the text would touch the bottom of
  // the 720 px screen, moved by offsetThing.
  const double settled = 720 - text.get_height() + credits()->offsetThing - 60 + 75;
  EXPECT_LT(text.y, settled) << "still sliding";
  frames(15);  // 0.3 s
  EXPECT_DOUBLE_EQ(text.y, settled);
  auto& box = *credits()->descBox;
  EXPECT_DOUBLE_EQ(box.x, text.x - 10);
  EXPECT_DOUBLE_EQ(box.y, text.y - 10);
  // The box starts 10 px left of and above the text and is 20 px wider and 25 px higher, with its
  // size cut to whole pixels.
  EXPECT_DOUBLE_EQ(box.get_width(), std::floor(text.get_width() + 20));
  EXPECT_DOUBLE_EQ(box.get_height(), std::floor(text.get_height() + 25));
  EXPECT_NEAR(box.alpha, 0.6, 1e-9);

  // About 0.3 s into the fade, so the colour should have left red without having reached blue.
  const uint32_t halfway = bg.color & 0xFFFFFF;
  EXPECT_NE(halfway, 0xFF0000u);
  EXPECT_NE(halfway, 0x0000FFu);
  // Together with the 15 frames above this makes 55, or 1.1 s. The finished tween must also clear
  // colorTween.
  frames(40);  // past 1 s
  EXPECT_EQ(bg.color & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(credits()->colorTween, nullptr) << "cleared when done";

  tap(kDown);
  EXPECT_EQ(text.get_text(), "") << "a row of two fields has no description";
}

TEST_F(CreditsStateTest, PersonRowsEaseToTheirColumnAndTitlesStayCentred) {
  write("content/data/credits.txt", "Title\nP1::i\nP2::i\nP3::i");
  open();
  // Moves from P1 at index 1 to P2 at index 2, which leaves rows 1 and 3 as its direct neighbours,
  // both at 200 - 40 = 160.
  tap(kDown);
  // The rows ease towards their places, so 1.2 s brings them close but not exactly there; hence
  // the tolerances below.
  frames(60);
  Alphabet& title = *row(0);
  EXPECT_NEAR(title.x, (1280 - title.get_width()) / 2, 1e-6);
  EXPECT_NEAR(row(2)->x, (1280 - row(2)->get_width()) / 2 - 70, 0.01) << "the selected row";
  EXPECT_NEAR(row(1)->x, 200 - 40, 0.01);
  EXPECT_NEAR(row(3)->x, 200 - 40, 0.01);
  EXPECT_DOUBLE_EQ(row(4)->x, 640) << "the blank row is an empty title, centred";
  // The menu rows' own motion, 70 px higher than the alphabet's slots.
  EXPECT_NEAR(row(2)->y, 720 * 0.48 - 70, 0.01);
}

TEST_F(CreditsStateTest, IconsFollowTheirRowsAndComeFromTheirOwnModOnly) {
  // The width of 30 serves as a marker: an icon of that width is this badge and not some other
  // picture.
  writePng("content/zeta/images/credits/badge.png", 30, 20, 0xFF00FF00);
  write("content/zeta/data/credits.txt", "Z::badge::d::l::0x00FF00");
  // These rows bring their own sixth field, which names the folder to take the icon from: an
  // existing mod, a path that leaves the folder, and a mod that does not exist.
  write(
      "content/data/credits.txt",
      "R::badge::d::l::0x00FF00::zeta\nX::badge::d::l::0x00FF00::../zeta\nN::badge::d::l::0x00FF00::nowhere");
  open();
  const auto& icons = credits()->iconArray;
  // Four people from the files and the program's 24. Titles and blank rows get no icon, so an
  // icon's index is not its row's index: icon 1 belongs to row 2, after Z's blank row.
  ASSERT_EQ(icons.size(), 4 + 24u);
  struct Case {
    size_t icon;
    const char* row;
    bool found;
  };
  for (const Case& c : {Case{0, "Z", true}, Case{1, "R", true}, Case{2, "X", false}, Case{3, "N", false}}) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(icons[c.icon]->graphic != nullptr && icons[c.icon]->frameWidth == 30, c.found);
  }
  // Looking up icons in a mod's folder must not leave that folder set for later lookups.
  EXPECT_EQ(Paths::currentModDirectory, "");
  frames(30);
  Alphabet& first = *row(0);
  // An icon sits 10 px to the right of its row's text and takes on the row's height and alpha.
  EXPECT_DOUBLE_EQ(icons[0]->x, first.x + first.get_width() + 10);
  EXPECT_DOUBLE_EQ(icons[0]->y, first.y);
  EXPECT_DOUBLE_EQ(icons[0]->alpha, 1);
  EXPECT_DOUBLE_EQ(icons[1]->alpha, 0.6);
}

TEST_F(CreditsStateTest, TheMusicFadesUpToSevenTenthsAndNoMusicIsNoFault) {
  open();
  // Frames with no music at all, to show that the fade copes with its absence.
  frames(5);
  writeOgg("assets/shared/music/tune.ogg");
  FlxG::sound->playMusic(Dynamic(Paths::music("tune")), 0.2);
  frames(25);  // 0.5 s
  // The volume rises by 0.5 a second: 0.2 + 0.5 * 0.5 = 0.45. The tolerance is just over one
  // frame's rise of 0.01.
  EXPECT_NEAR(FlxG::sound->music->get_volume(), 0.45, 0.011);
  // Another second would bring it to 0.95 if it were not held at 0.7.
  frames(50);
  EXPECT_NEAR(FlxG::sound->music->get_volume(), 0.7, 0.011) << "raised no further once at 0.7";
}

// A script may leave the list with titles alone: the search for a person
// row then gives up after one pass.
TEST_F(CreditsStateTest, AListOfTitlesAloneStopsAfterOnePass) {
  open();
  credits()->creditsStuff = {{"A"}, {"B"}, {""}};
  // A step of 3 in a list of three comes back to the same row each time, so the search cannot
  // count on visiting every row before it ends.
  for (int32_t change : {0, 1, -1, 3}) {
    SCOPED_TRACE(change);
    credits()->changeSelection(change);
    EXPECT_GE(credits()->curSelected, 0);
    EXPECT_LT(credits()->curSelected, 3);
    EXPECT_EQ(credits()->descText->get_text(), "");
  }
  tap(kEnter);
  EXPECT_TRUE(opened.empty());
}

TEST_F(CreditsStateTest, ScriptsCreateTheListAndCallItByName) {
  // Everything below goes through the names a script would use, so renaming a field or method in
  // the class registration fails here.
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.states.CreditsState");
  ASSERT_NE(cls, nullptr);
  write("content/data/credits.txt", "Title\nP1::i\nP2::i");
  start(flixel::FlxGame::InitialState::fromMaker([cls] {
    return Ref<flixel::FlxState>(runtime::Type::createInstance(cls, {}).as<flixel::FlxState>());
  }));
  frame();
  ASSERT_NE(credits(), nullptr);
  const Dynamic list{Ref<CreditsState>(credits())};
  for (const char* name :
       {"curSelected", "grpOptions", "iconArray", "creditsStuff", "bg", "descText", "intendedColor",
        "colorTween", "descBox", "offsetThing", "quitting", "holdTime", "moveTween", "modsAdded"})
    EXPECT_NE(cls->field(runtime::Symbol(name)), nullptr) << name;
  // Index 0 is the title, so the list opens on P1 at 1.
  EXPECT_EQ(runtime::Reflect::field(list, runtime::Symbol("curSelected")).asInt(), 1);
  // Args takes a pointer and a count, so the arguments need variables that outlive the calls.
  const Dynamic zero(0), one(1), late("late");
  EXPECT_TRUE(
      runtime::Reflect::callMethod(list, runtime::Reflect::field(list, runtime::Symbol("unselectableCheck")),
                                   runtime::Args(&zero, 1))
          .asBool());
  runtime::Reflect::callMethod(list, runtime::Reflect::field(list, runtime::Symbol("changeSelection")),
                               runtime::Args(&one, 1));
  EXPECT_EQ(selectedName(), "P2");
  // A folder is read once, the first time it is asked for.
  write("content/late/data/credits.txt", "Late");
  for (int i = 0; i < 2; ++i)
    runtime::Reflect::callMethod(list, runtime::Reflect::field(list, runtime::Symbol("pushModCreditsToList")),
                                 runtime::Args(&late, 1));
  // Title, P1, P2 and a blank row make 4; the late folder adds its row and a blank one, a single
  // time despite two calls. They go at the very end, after the program's own rows.
  EXPECT_EQ(credits()->creditsStuff.size(), 6 + CreditsState::builtInCredits().size());
  EXPECT_EQ(credits()->creditsStuff.back(), Entry{""});
}

// The list with a test mod's credits file on the bundled pictures, offscreen
// and, under Xvfb, in a real window, whose frame is kept as a screenshot.
TEST_F(CreditsStateTest, TheListAsItShows) {
  // Replaces the grey placeholder from SetUp, so the picture shows the real background.
  copyFromBuild("assets/shared/images/menuDesat.png");
  for (const char* badge :
       {"direction", "programming", "art", "music", "charting", "writing", "testing", "thanks"})
    copyFromBuild(std::string("assets/shared/images/credits/") + badge + ".png");
  write("content/testmod/data/credits.txt",
        "Test Mod\nMod Lead::direction::Keeps the test mod together\\nfrom start to "
        "end::https://example.org::0x42C6E0\n"
        "Mod Art::art::Draws the test mod's pictures::https://example.org::0xF2475C");
  testsupport::shootInEachRunMode(
      {"credits_list", 6, "credits_list"},
      [this](platform::app::Application& app) {
        // Set again inside the callback because a new game is opened for each run mode, while
        // SetUp ran just once.
        FlxTransitionableState::skipNextTransIn = true;
        open();
        // Keeps the cursor out of the picture.
        FlxG::mouse->set_visible(false);
        app.device().setTarget(nullptr);
        frames(80);  // the colour and the rows settled
        return app.device().readPixels();
      },
      [this] { endGame(); });
}

}  // namespace
