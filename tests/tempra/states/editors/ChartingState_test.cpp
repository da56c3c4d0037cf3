// The chart editor's screen: what a new editor holds, the chart it opens
// on, the grid's geometry, the audio it loads and the save handlers.
#include "tempra/states/editors/ChartingState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "runtime/ClassInfo.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/editors/ChartingContent.h"
#include "tempra/states/editors/EditorFiles.h"
#include "platform/files/ScriptedPresenter.h"

namespace {

using flixel::FlxSprite;
using runtime::Dynamic;
using runtime::Symbol;
using tempra::states::PlayState;
using tempra::states::editors::ChartingState;

// Two groups of `keys`, `sections` 4-beat sections of the player's turn.
std::string chart(int keys = 4, int lanes = 2, const std::string& song = "Test", int sections = 2) {
  // The comma goes in front of a section when i is not 0, so two sections join as {...},{...} with
  // nothing trailing, and a count of 0 leaves a valid empty list.
  std::string notes;
  for (int i = 0; i < sections; ++i)
    notes += std::string(i ? "," : "") +
             R"({"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [], "bpm": 150, "changeBPM": false})";
  // The song name goes in without escaping, so a caller must pass one that needs none. Keys and
  // lanes are written as bare numbers; 4 keys in 2 lanes describe eight note columns.
  return R"({"song": ")" + song + R"(", "bpm": 150, "keys": )" + std::to_string(keys) +
         R"(, "lanes": )" + std::to_string(lanes) + R"(, "notes": [)" + notes +
         R"(], "events": [], "player1": "bf", "player2": "dad", "arrowSkin": "default"})";
}

// The suites run with plain TEST build the editor or read its class without this fixture, so they
// need no opened screen; the tests below go through open() and need it.
class ChartingStateTest : public game_test::ChartingContent {};

// The expected lists are compared as ordered vectors, so a field that is added, renamed or moved
// in the registration fails here until the list follows it.
TEST(ChartingStateRegistration, MembersAndStaticsAreListedByNameInTheirOrder) {
  // The class is looked up by its full dotted name, the same string scripts or reflection would
  // have to use; a null result would make every later check meaningless, hence the ASSERT.
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.states.editors.ChartingState");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->superClass()->name(), "tempra.backend.MusicBeatState");
  const std::vector<std::string> fields = {
      "hiddenChars", "hiddenStages", "notetypeScripts", "noteTypeIntMap", "noteTypeMap", "ignoreWarnings", "undos",
      "redos", "eventStuff", "variables", "_file", "UI_box", "bpmTxt", "camPos", "strumLine", "quant",
      "strumLineNotes", "curSong", "amountSteps", "bullshitUI", "highlight", "CAM_OFFSET", "dummyArrow",
      "curRenderedSustains", "curRenderedNotes", "curRenderedNoteType", "nextRenderedSustains",
      "nextRenderedNotes", "prevRenderedSustains", "prevRenderedNotes", "gridBG", "nextGridBG", "prevGridBG",
      "daquantspot", "curEventSelected", "curUndoIndex", "curRedoIndex", "curSelectedNote", "tempBpm",
      "playbackSpeed", "leftIcon", "rightIcon", "value1InputText", "value2InputText", "currentSongName", "zoomTxt",
      "zoomList", "curZoom", "blockPressWhileTypingOn", "blockPressWhileTypingOnStepper",
      "blockPressWhileScrolling", "waveformSprite", "gridLayer", "quantizations", "totalKeyCount", "text",
      "mouseQuant", "gradient", "shit", "canAddNotes", "littleBF", "littleDad", "littleStage", "check_mute_inst",
      "check_vortex", "check_warnings", "playSoundBf", "playSoundDad", "UI_songTitle", "noteSkinInputText",
      "noteSplashesInputText", "stageDropDown", "sliderRate", "grad1Colors", "grad2Colors", "box1Colors",
      "box2Colors", "check_grad_vis", "stepperBeats", "check_mustHitSection", "check_gfSection",
      "check_changeBPM", "check_altAnim", "stepperSectionBPM", "sectionToCopy", "notesCopied",
      "stepperSusLength", "strumTimeInputText", "noteTypeDropDown", "currentType", "eventDropDown", "descText",
      "selectedEventText", "metronome", "mouseScrollingQuant", "metronomeStepper", "metronomeOffsetStepper",
      "disableAutoScrolling", "waveformUseInstrumental", "waveformUseVoices", "instVolume", "voicesVolume",
      "updatedSection", "lastConductorPos", "colorSine", "lastSecBeats", "lastSecBeatsNext", "waveformPrinted",
      "wavData"};
  std::vector<std::string> own;
  // A name counts as the editor's own when the class resolves it and the superclass does not, so
  // whatever comes from MusicBeatState is left out of the comparison.
  for (const std::string& f : cls->instanceFields())
    if (cls->field(Symbol(f)) && !cls->superClass()->field(Symbol(f))) own.push_back(f);
  EXPECT_EQ(own, fields);
  const std::vector<std::string> statics = {"instance", "_song", "vocals", "curSec", "lastSection", "lastSong",
                                            "startTime", "vortex", "goToPlayState", "GRID_SIZE", "quantization",
                                            "curQuant", "lanes", "initialKeyCount", "noteTypeList", "textBox",
                                            "clickForInfo"};
  std::vector<std::string> ownStatics;
  // Statics that carry a call are functions and are dropped here, which leaves the variables; the
  // same superclass filter as above applies.
  for (const std::string& s : cls->staticFields())
    if (!cls->staticMember(Symbol(s))->call && !cls->superClass()->staticMember(Symbol(s))) ownStatics.push_back(s);
  EXPECT_EQ(ownStatics, statics);
  // A name may be registered as an instance method or as a static, as pause is, so either lookup
  // satisfies the check.
  for (const char* m : {"addNote", "addSection", "selectNote", "deleteNote", "updateGrid", "changeSection",
                        "sectionStartTime", "setupNoteData", "sortByTime", "onSaveComplete", "pause"})
    EXPECT_TRUE(cls->method(Symbol(m)) || cls->staticMember(Symbol(m))) << m;
}

// The object is made directly and never opened as a screen, so these are the values in place
// before a chart, a grid or a widget exists.
TEST(ChartingStateNew, StartsWithItsInitialValuesAndTheCatalogue) {
  auto editor = runtime::make<ChartingState>();
  EXPECT_EQ(editor->curZoom, 2);
  // curZoom is an index into zoomList and not a factor: index 2 holds the factor 1, the unscaled
  // grid.
  EXPECT_EQ(editor->zoomList[size_t(editor->curZoom)], 1);
  EXPECT_EQ(editor->playbackSpeed, 1.0);
  EXPECT_TRUE(editor->canAddNotes);
  EXPECT_EQ(editor->CAM_OFFSET, 360);
  EXPECT_EQ(editor->curSong, "Test");
  EXPECT_EQ(editor->quantizations.size(), 11u);
  EXPECT_EQ(editor->quantizations.front(), 4);
  EXPECT_EQ(editor->quantizations.back(), 192);
  EXPECT_EQ(editor->hiddenChars.size(), 2u);
  EXPECT_EQ(editor->hiddenChars[1], "bfwobbo");
  EXPECT_EQ(editor->hiddenStages, std::vector<std::string>{editor->hiddenChars[0]});
  // Comparing the JSON text checks the whole nested shape at once: two outer entries, each with
  // two lists that hold a single 0.
  EXPECT_EQ(runtime::json::stringify(Dynamic(editor->wavData)), "[[[0],[0]],[[0],[0]]]");
  EXPECT_TRUE(editor->waveformPrinted);
  ASSERT_EQ(editor->eventStuff->get_length(), 22);
  // Each row of eventStuff is itself an array with the event's name at 0 and its help text at 1;
  // the Events tab reads the same two parts.
  auto row = [&](int i, int part) { return editor->eventStuff->get(i).asArray()->get(part).toString(); };
  EXPECT_EQ(row(0, 0), "");
  EXPECT_EQ(row(0, 1), "Nothing. Yep, that's right.");
  EXPECT_EQ(row(21, 0), "Reactor Flash");
  // Rows 1 to 3 point at our demo songs.
  for (const auto& [i, song] : {std::pair{1, "Spark Step"}, {2, "Cloud Chase"}, {3, "Moonlit Duet"}})
    EXPECT_NE(row(i, 1).find(song), std::string::npos) << i;
  // An undo with nothing stored must leave the list empty and not fail. With 1 and 2 pushed, one
  // undo takes the newest away and leaves [1].
  editor->undo();
  EXPECT_EQ(editor->undos->get_length(), 0);
  editor->undos->push(Dynamic(1));
  editor->undos->push(Dynamic(2));
  editor->undo();
  EXPECT_EQ(runtime::json::stringify(Dynamic(editor->undos)), "[1]");
}

// The comparison reads element 0 alone: [5, 1] and [5, 2] tie although their second elements
// differ. An empty entry counts as time 0, so it ties with [0] and sorts after [-1].
TEST(ChartingStateNew, SortsEntriesByTheirTime) {
  auto editor = runtime::make<ChartingState>();
  auto entry = [](const char* json) { return runtime::json::parse(json); };
  struct Case {
    const char *a, *b;
    int order;
  };
  for (const Case& c : {Case{"[1]", "[2]", -1}, Case{"[2]", "[1]", 1}, Case{"[5, 1]", "[5, 2]", 0},
                        Case{"[]", "[0]", 0}, Case{"[]", "[-1]", 1}})
    EXPECT_EQ(editor->sortByTime(entry(c.a), entry(c.b)), c.order) << c.a << " " << c.b;
}

// open() gets no chart here, so the editor has to supply one itself. The test then reopens the
// screen on the chart it just made, to see what outlives the first editor.
TEST_F(ChartingStateTest, WithoutAChartTheDefaultOneIsMadeAndStoredForTheGameplay) {
  open();
  ChartingState* e = editor();
  // The two statics are compared by object and not by content: gameplay and editor must share one
  // chart, or edits would not show when the song is played.
  EXPECT_EQ(PlayState::SONG.asObject(), ChartingState::_song.asObject());
  EXPECT_EQ(field(ChartingState::_song, "song").toString(), "Test");
  EXPECT_EQ(field(ChartingState::_song, "bpm").asFloat(), 150);
  const runtime::Array* sections = field(ChartingState::_song, "notes").asArray();
  ASSERT_EQ(sections->get_length(), 2);
  for (const Dynamic& s : sections->items) {
    EXPECT_EQ(field(s, "sectionBeats").asFloat(), 4);
    // The length follows from the beats, four steps to a beat: 4 beats give 16 steps.
    EXPECT_EQ(field(s, "lengthInSteps").asInt(), 16);
    EXPECT_TRUE(field(s, "mustHitSection").isTrue());
  }
  // The stored name is the lower-case form of "Test", the same form the song's folder has under
  // assets/songs in the audio tests below.
  EXPECT_EQ(e->currentSongName, std::optional<std::string>("test"));
  EXPECT_EQ(e->tempBpm, 150);
  EXPECT_EQ(ChartingState::instance.get(), e);
  EXPECT_EQ(e->leftIcon->getCharacter(), "bf");
  EXPECT_EQ(e->rightIcon->getCharacter(), "dad");

  // Each opening appends one more empty section; the statics stay.
  ChartingState::curSec = 1;
  // 32 is set by hand as a mark: were the static reset by the new editor, the check after reopen()
  // would find another value.
  ChartingState::quantization = 32;
  reopen();
  EXPECT_EQ(field(ChartingState::_song, "notes").asArray()->get_length(), 3);
  EXPECT_EQ(ChartingState::curSec, 1) << "the same song keeps its section";
  EXPECT_EQ(ChartingState::quantization, 32);
}

// curSec 1 would be valid in this three-section chart, so its return to 0 can come only from the
// change of song and not from a range limit.
TEST_F(ChartingStateTest, AnotherSongOpensOnItsFirstSection) {
  ChartingState::lastSong = "another";
  ChartingState::curSec = 1;
  open(chart(4, 2, "Test", 3));
  EXPECT_EQ(ChartingState::curSec, 0);
  // lastSong is left in the lower-case form, so the next opening compares like with like.
  EXPECT_EQ(ChartingState::lastSong, "test");
}

// A cell is 40 pixels. Four keys in two groups make 8 note columns plus the event column, 9 * 40 =
// 360; six keys make 13 * 40 = 520. The panel stands 280 to the right of the grid's width, at 640
// and 800.
TEST_F(ChartingStateTest, TheGridReceptorsAndPanelFollowTheKeysAndGroups) {
  struct Case {
    int keys;
    double grid;
    int receptors;
    double panel;
  };
  for (const Case& c : {Case{4, 360, 9, 640}, Case{6, 520, 13, 800}}) {
    SCOPED_TRACE(c.keys);
    open(chart(c.keys));
    ChartingState* e = editor();
    EXPECT_EQ(e->gridBG->get_width(), c.grid);
    // The height depends on the section and not on the keys: 16 steps of 40 pixels give 640 in
    // both cases.
    EXPECT_EQ(e->gridBG->get_height(), 640);
    EXPECT_EQ(e->strumLine->get_width(), c.grid);
    EXPECT_EQ(e->strumLine->get_height(), 4);
    ASSERT_EQ(e->strumLineNotes->get_length(), c.receptors);
    EXPECT_EQ(e->totalKeyCount, c.receptors);
    EXPECT_EQ(dynamic_cast<flixel::FlxObject*>(e->strumLineNotes->members.front().get())->x, 40);
    // Receptors start one cell in, at 40, and go on in steps of 40, so the ninth stands at 40 + 8
    // * 40 = 360, which equals the grid's width.
    EXPECT_EQ(dynamic_cast<flixel::FlxObject*>(e->strumLineNotes->members.back().get())->x, c.grid);
    EXPECT_EQ(e->UI_box->x, c.panel);
    // The screen is closed inside the loop so that the next key count opens on a new editor and
    // not over the previous one.
    endGame();
  }
}

// Opened from the menus, no song has given the fields their textures: the
// receptors take the skin's own instead of drawing nothing, and a song's
// choice is kept.
TEST_F(ChartingStateTest, TheReceptorsWearTheSkinsTextureBeforeAnySongAndTheSongsAfter) {
  using tempra::data::NoteSkinHelper;
  for (const bool fromASong : {false, true}) {
    SCOPED_TRACE(fromASong ? "after a song" : "before any song");
    // The list is static and has to be set before open(), since the receptors pick their texture
    // while the screen is built. The empty list stands for no song played yet; "other" is a mark
    // that shows whether a song's choice was overwritten.
    NoteSkinHelper::arrowSkins = fromASong ? runtime::makeArray({Dynamic("NOTE_assets"), Dynamic("other")})
                                           : runtime::makeArray();
    open(chart(4));
    ASSERT_NE(NoteSkinHelper::arrowSkin(0), nullptr);
    // Both passes end with two entries: the empty list is filled on opening, and the list of two
    // is neither replaced nor extended.
    EXPECT_EQ(NoteSkinHelper::arrowSkins->get_length(), 2);
    if (fromASong) {
      EXPECT_EQ(NoteSkinHelper::arrowSkins->get(1).toString(), "other");
    }
    for (const auto& member : editor()->strumLineNotes->members) {
      auto* receptor = dynamic_cast<tempra::objects::StrumNote*>(member.get());
      ASSERT_NE(receptor, nullptr);
      EXPECT_TRUE(receptor->frames) << "a receptor without a picture";
    }
    endGame();
  }
  // The static list outlives the test, so it is emptied again to keep this choice out of the tests
  // that follow.
  NoteSkinHelper::arrowSkins = runtime::makeArray();
}

// The label shows the factor as a ratio and the height scales by the same factor from 640: "4 / 1"
// is a quarter, 160, and "1 / 24" is 24 * 640 = 15360.
TEST_F(ChartingStateTest, ZoomRelabelsAndRebuildsTheGrid) {
  open();
  ChartingState* e = editor();
  struct Case {
    int zoom;
    const char* label;
    double height;
  };
  for (const Case& c : {Case{0, "Zoom: 4 / 1", 160}, Case{1, "Zoom: 2 / 1", 320}, Case{3, "Zoom: 1 / 2", 1280},
                        Case{10, "Zoom: 1 / 24", 15360}}) {
    // Writing the index changes nothing on screen by itself; updateZoom() reads it and renews both
    // the label and the grid.
    e->curZoom = c.zoom;
    e->updateZoom();
    EXPECT_EQ(e->zoomTxt->text, c.label);
    EXPECT_EQ(e->gridBG->get_height(), c.height) << c.label;
  }
}

TEST_F(ChartingStateTest, SeparatorsMarkTheEventColumnAndTheGroupsOfTheClassWideCount) {
  auto separators = [&] {
    // Separators have no names in gridLayer, so they are recognised by their width of 5 and
    // collected in drawing order, which the expected lists rely on.
    std::vector<double> xs;
    for (const auto& m : editor()->gridLayer->members)
      if (auto* s = dynamic_cast<FlxSprite*>(m.get()); s && s->get_width() == 5) xs.push_back(s->x);
    return xs;
  };
  // The chart says three groups, yet the lines follow the static count. The event line is centred
  // on the first cell's edge, 40 - 2.5 = 37.5, and a group line stands at 40 + 4 * 40 = 200.
  open(chart(4, 3));
  EXPECT_EQ(separators(), (std::vector<double>{37.5, 200})) << "one group line while lanes is 2";
  // With the static at 3 and the layer rebuilt, a second group line appears at 40 + 8 * 40 = 360.
  ChartingState::lanes = 3;
  editor()->reloadGridLayer();
  EXPECT_EQ(separators(), (std::vector<double>{37.5, 200, 360}));
}

TEST_F(ChartingStateTest, NeighbourGridsAreDarkerByFortyAChannel) {
  tempra::data::ClientPrefs::editorBoxColors =
      runtime::makeArray({Dynamic(int32_t(0xFF2A2A2A)), Dynamic(int32_t(0xFF101010))});
  open(chart(4, 2, "Test", 3));
  ChartingState* e = editor();
  // The preferences are read again on opening; the colours are put back.
  tempra::data::ClientPrefs::editorBoxColors =
      runtime::makeArray({Dynamic(int32_t(0xFF2A2A2A)), Dynamic(int32_t(0xFF101010))});
  e->reloadGridLayer();
  // getPixel32 returns the colour with its alpha as an unsigned value, so the expected colours
  // carry the u suffix while the preferences hold the same bits as int32_t.
  auto pixel = [](FlxSprite* s, int x, int y) { return s->get_pixels()->getPixel32(x, y); };
  EXPECT_EQ(pixel(e->gridBG.get(), 0, 0), 0xFF2A2A2Au);
  // x = 40 is the first pixel of the second column, where the checkerboard changes to the second
  // colour.
  EXPECT_EQ(pixel(e->gridBG.get(), 40, 0), 0xFF101010u);
  for (FlxSprite* grid : {e->prevGridBG.get(), e->nextGridBG.get()}) {
    // 0x2A is 42, and 42 - 40 leaves 2 in each channel. 0x10 is 16, which would fall below zero,
    // so it stops at 0. The alpha stays at FF.
    EXPECT_EQ(pixel(grid, 0, 0), 0xFF020202u);
    EXPECT_EQ(pixel(grid, 40, 0), 0xFF000000u);
  }
  // The neighbours sit one section's height above and below the current grid, which starts at 0.
  EXPECT_EQ(e->prevGridBG->y, -640);
  EXPECT_EQ(e->nextGridBG->y, 640);
}

TEST_F(ChartingStateTest, TheIconsFollowTheTurnAndGirlfriendsSection) {
  open();
  ChartingState* e = editor();
  const Dynamic section = field(ChartingState::_song, "notes").asArray()->get(0);
  struct Case {
    bool mustHit, gf;
    const char *left, *right;
  };
  // The right icon depends on mustHitSection alone, "dad" when it is true and "bf" when it is
  // false. The left icon shows whose turn it is, unless gfSection puts "gf" there.
  for (const Case& c : {Case{true, false, "bf", "dad"}, Case{false, false, "dad", "bf"},
                        Case{false, true, "gf", "bf"}, Case{true, true, "gf", "dad"}}) {
    runtime::Reflect::setField(section, Symbol("mustHitSection"), Dynamic(c.mustHit));
    runtime::Reflect::setField(section, Symbol("gfSection"), Dynamic(c.gf));
    // Writing the section's fields does not touch the icons; updateHeads() reads the current
    // section, index 0 here, and sets both.
    e->updateHeads();
    EXPECT_EQ(e->leftIcon->getCharacter(), c.left);
    EXPECT_EQ(e->rightIcon->getCharacter(), c.right);
  }
}

TEST_F(ChartingStateTest, VocalsComeFromThePlayerFileElseTheSharedOneAndTheOpponentOnlyWhenFound) {
  struct Case {
    std::vector<std::string> files;
    bool player, opponent;
  };
  const Case cases[] = {{{"Voices-player", "Voices", "Voices-opp"}, true, true},
                        {{"Voices"}, true, false},
                        {{}, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files.size());
    // The folder is emptied for each case, or the files of the previous case would still be found
    // and the fallback would never be reached.
    std::filesystem::remove_all(root + "/assets/songs");
    for (const std::string& f : c.files) writeOgg("assets/songs/test/" + f + ".ogg");
    writeOgg("assets/songs/test/Inst.ogg");
    // Twice: the first pass keeps what the last screen listed as its own.
    tempra::Paths::clearStoredMemory();
    // A track cached by the previous case would hide that its file is gone, so the memory must be
    // cleared before the screen opens.
    tempra::Paths::clearStoredMemory();
    open();
    auto* vocals = ChartingState::vocals.get();
    ASSERT_NE(vocals, nullptr);
    ASSERT_NE(vocals->playerVocals, nullptr) << "an empty player track is there anyway";
    ASSERT_EQ(vocals->playerVocals->get_length(), 1);
    auto* track = dynamic_cast<flixel::sound::FlxSound*>(vocals->playerVocals->members[0].get());
    ASSERT_NE(track, nullptr);
    // The player's track exists in every case, so its presence proves nothing; whether data() is
    // set tells if a file was found.
    EXPECT_EQ(track->data() != nullptr, c.player);
    // A missing opponent group and an empty one both count as no opponent vocals.
    EXPECT_EQ(vocals->opponentVocals && vocals->opponentVocals->get_length() > 0, c.opponent);
    endGame();
  }
}

TEST_F(ChartingStateTest, AtTheInstrumentalsEndTheMusicWaitsAtTheStartAndTheVocalsPlay) {
  writeOgg("assets/songs/test/Inst.ogg");
  writeOgg("assets/songs/test/Voices.ogg");
  open(chart(4, 2, "Test", 3));
  // Leaving section 0 first makes the return to it visible; otherwise the check on curSec would
  // hold without any reset.
  editor()->changeSection(2);
  flixel::sound::FlxSound* music = flixel::FlxG::sound->music.get();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->onComplete, nullptr);
  music->play();
  // The end of the track is simulated by calling the handler directly. play() comes first so that
  // the stopped state afterwards is the handler's doing.
  music->onComplete->call({});
  EXPECT_FALSE(music->get_playing());
  EXPECT_EQ(music->get_time(), 0);
  EXPECT_EQ(ChartingState::curSec, 0);
  EXPECT_TRUE(ChartingState::vocals->get_playing());
  EXPECT_NEAR(ChartingState::vocals->get_time(), 0, 1);
}

TEST_F(ChartingStateTest, TheSaveHandlersReportOnceAndLetTheDialogGo) {
  std::vector<std::string> notices;
  // The listener holds notices by reference, so it must be removed before this function returns;
  // the last line does that.
  auto listener = flixel::system::debug::log::LogStyle::NOTICE()->onLog.add(
      [&](Dynamic data, Dynamic) { notices.push_back(data.toString()); });
  testsupport::ScriptedDialogs dialogs;
  mkdir("picked");
  open();
  ChartingState* e = editor();
  using tempra::states::editors::EditorFiles;
  // save() puts the pending file into e->_file and attaches the handlers made for this editor. The
  // scripted answer is given afterwards and takes effect with the next frame().
  auto save = [&] { EditorFiles::save(e->_file, "{}", "test.json", EditorFiles::saveHandlers(e), "songs"); };

  save();
  ASSERT_NE(e->_file, nullptr);
  dialogs->choose(root + "/picked", "test.json");
  frame();
  EXPECT_EQ(notices, std::vector<std::string>{"Successfully saved LEVEL DATA."});
  EXPECT_EQ(e->_file, nullptr);

  save();
  // The editor drops its reference when the save ends, so a copy is kept here to inspect the file
  // object afterwards.
  auto file = e->_file;
  dialogs->fail("disk full");
  frame();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), "Problem saving Level data"), 1);
  EXPECT_EQ(e->_file, nullptr);
  // The failure fired one kind of event, yet the handlers for all three must be gone, or the
  // finished file would still reach the editor.
  for (const char* type : {"complete", "cancel", "ioError"}) EXPECT_FALSE(file->hasEventListener(type)) << type;

  // Notices and errors are summed so that a cancel reported through either channel would change
  // the number.
  const size_t before = notices.size() + errors.size();
  save();
  dialogs->cancel();
  frame();
  EXPECT_EQ(notices.size() + errors.size(), before) << "a cancel is silent";
  EXPECT_EQ(e->_file, nullptr);
  flixel::system::debug::log::LogStyle::NOTICE()->onLog.remove(listener);
}

TEST_F(ChartingStateTest, PauseStopsPlayingMusicAndAlignsTheVocals) {
  writeOgg("assets/songs/test/Inst.ogg");
  writeOgg("assets/songs/test/Voices.ogg");
  open();
  flixel::sound::FlxSound* music = flixel::FlxG::sound->music.get();
  ChartingState::pause();
  EXPECT_FALSE(music->get_playing());
  music->play();
  // A position away from 0 is needed: at 0 the vocals could agree with the music without being
  // moved.
  music->set_time(120);
  ChartingState::pause();
  EXPECT_FALSE(music->get_playing());
  // The vocals are compared with the music's own time and not with 120, since the music may move
  // on between set_time() and pause().
  EXPECT_NEAR(ChartingState::vocals->get_time(), music->get_time(), 1);
}

}  // namespace
