/*
 * Keeps the chart editor's lasting state and its life cycle: statics that outlive any one editor,
 * containers built anew for each, and a teardown that unties an editor from its scripts. construct
 * has to run before the other instance methods, which count on its containers being there. The
 * options menu and the help screen work on the statics by class name, without holding an editor.
 * The three endings of a save pass through here to EditorFiles with the editor's own file handle.
 * The registration at the end publishes fields and methods under string names, together with their
 * default arguments.
 */
#include "tempra/states/editors/ChartingState.h"

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUISlider.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "runtime/Bind.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/objects/AttachedSprite.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/objects/Note.h"
#include "tempra/states/editors/ChartEntries.h"
#include "tempra/states/editors/EditorFiles.h"
#include "tempra/states/editors/OurLittleFriend.h"

namespace tempra::states::editors {

using runtime::Dynamic;

int32_t ChartingState::GRID_SIZE = 40;
// One array object shared by every editor, so an entry added to it stays for the editors opened
// later in the same run.
runtime::Ref<runtime::Array> ChartingState::noteTypeList = runtime::makeArray(
    {Dynamic(""), Dynamic("Alt Animation"), Dynamic("Hey!"), Dynamic("Hurt Note"), Dynamic("GF Sing"),
     Dynamic("No Animation"), Dynamic("Ghost Note")});
// Weak, so this static does not keep a closed editor alive. destroy clears it as well, because a
// destroyed editor can still be held by someone else.
runtime::WeakRef<ChartingState> ChartingState::instance;
Dynamic ChartingState::_song;
// Static so that pause, which has no editor to work on, can reach the vocals. Null until a group
// is stored, which pause allows for.
runtime::Ref<backend::VocalGroup> ChartingState::vocals;
// These belong to the class and construct leaves them alone, so an editor begins with the section,
// song name and settings the one before it left behind. The values given here hold at the start of
// the program.
int32_t ChartingState::curSec = 0;
int32_t ChartingState::lastSection = 0;
std::string ChartingState::lastSong;
// In milliseconds, as the music's own time is. The options menu stores the current position here
// and later plays from it; until something is stored, playing from the start time means playing
// from 0.
double ChartingState::startTime = 0;
bool ChartingState::vortex = false;
bool ChartingState::goToPlayState = false;
int32_t ChartingState::quantization = 16;
int32_t ChartingState::curQuant = 3;
int32_t ChartingState::lanes = 2;
int32_t ChartingState::initialKeyCount = 4;
// The help screen grows, colours and fades these two from its static open as well as from its
// update, and it checks both for null first. Being strong references, they keep their sprites in
// memory until they are replaced or cleared, even after the editor that made them is gone.
runtime::Ref<flixel::FlxSprite> ChartingState::textBox;
runtime::Ref<flixel::text::FlxText> ChartingState::clickForInfo;
// These three are left out of the registration below, unlike the statics above them, so they
// cannot be looked up by name there.
int64_t ChartingState::skinReads = 0;
int64_t ChartingState::waveformFramesRead = 0;
int64_t ChartingState::waveformDecodes = 0;

namespace {

using chart_entries::number;

// Our demo week's songs, named where the help texts point at an example.
constexpr const char* kHeySong = "Spark Step";
// Used as plain text in the help for "Set GF Speed", as the next name is for "Add Camera Zoom";
// changing either alters what is displayed and no behaviour.
constexpr const char* kBeatboxSong = "Cloud Chase";
constexpr const char* kHardPartSong = "Moonlit Duet";
// The key of the test character and stage the Song tab leaves out.
constexpr const char* kHiddenKey = "zk";

// The shape of every catalogue entry: element 0 is the event's name and element 1 its help. Code
// that reads eventStuff depends on this order.
runtime::Ref<runtime::Array> row(const std::string& name, const std::string& help) {
  return runtime::makeArray({Dynamic(name), Dynamic(help)});
}

// Builds a new array on each call, so a change to one editor's eventStuff does not reach the next
// editor's. The line breaks inside the help are placed by hand to fit the text's display, so a
// longer sentence needs its own \n. The names are data as well as labels: renaming one here does
// not rename it in charts that already use it.
runtime::Ref<runtime::Array> eventCatalogue() {
  // Copied into std::string because a string literal and a char pointer cannot be joined with +.
  const std::string hey = kHeySong, beatbox = kBeatboxSong, hard = kHardPartSong;
  return runtime::makeArray({
      Dynamic(row("", "Nothing. Yep, that's right.")),
      Dynamic(row("Hey!", "Plays the \"Hey!\" animation from " + hey +
                              ",\nValue 1: BF = Only Boyfriend, GF = Only Girlfriend,\nSomething else = Both.\n"
                              "Value 2: Custom animation duration,\nleave it blank for 0.6s")),
      Dynamic(row("Set GF Speed", "Sets GF head bopping speed,\nValue 1: 1 = Normal speed,\n2 = 1/2 speed, 4 = 1/4 "
                                  "speed etc.\nUsed on " +
                                      beatbox + " during the beatbox parts.\n\nWarning: Value must be integer!")),
      Dynamic(row("Add Camera Zoom", "Used on " + hard +
                                         " on that one \"hard\" part\nValue 1: Camera zoom add (Default: 0.015)\n"
                                         "Value 2: UI zoom add (Default: 0.03)\nLeave the values blank if you want "
                                         "to use Default.")),
      Dynamic(row("Play Animation", "Plays an animation on a Character,\nonce the animation is completed,\nthe "
                                    "animation changes to Idle\n\nValue 1: Animation to play.\nValue 2: Character "
                                    "(Dad, BF, GF)")),
      Dynamic(row("Camera Follow Pos", "Value 1: X\nValue 2: Y\n\nThe camera won't change the follow point\nafter "
                                       "using this, for getting it back\nto normal, leave both values blank.")),
      Dynamic(row("Alt Idle Animation", "Sets a specified suffix after the idle animation name.\nYou can use this "
                                        "to trigger 'idle-alt' if you set\nValue 2 to -alt\n\nValue 1: Character "
                                        "to set (Dad, BF or GF)\nValue 2: New suffix (Leave it blank to disable)")),
      Dynamic(row("Screen Shake", "Value 1: Camera shake\nValue 2: HUD shake\n\nEvery value works as the following "
                                  "example: \"1, 0.05\".\nThe first number (1) is the duration.\nThe second number "
                                  "(0.05) is the intensity.")),
      Dynamic(row("Change Character", "Value 1: Character to change (Dad, BF, GF)\nValue 2: New character's name")),
      Dynamic(row("Change Scroll Speed", "Value 1: Scroll Speed Multiplier (1 is default)\nValue 2: Time it takes "
                                         "to change fully in seconds.")),
      Dynamic(row("Set Property", "Value 1: Variable name\nValue 2: New value")),
      Dynamic(row("HUD Fade", "Fades the HUD camera\n\nValue 1: Alpha\nValue 2: Duration")),
      Dynamic(row("Camera Fade", "Fades the game camera\n\nValue 1: Alpha\nValue 2: Duration")),
      Dynamic(row("Camera Flash", "Value 1: Color, Alpha (Optional)\nValue 2: Fade duration")),
      Dynamic(row("Camera Zoom", "Changes the Camera Zoom.\n\nValue 1: Zoom Multiplier (1 is default)\n\nIn case "
                                 "you want a tween, use Value 2 like this:\n\n\"3, elasticOut\"\n(Duration, Ease "
                                 "Type)")),
      Dynamic(row("Camera Zoom Chain", "Value 1: Camera Zoom Values (0.015, 0.03)\n(also you can add another two "
                                       "values to make it\nzoom screen shake(0.015, 0.03, 0.01, 0.01))\n\nValue 2: "
                                       "Total Amount of Beat Cam Zooms and\nthe space with eachother (4, 1)")),
      Dynamic(row("Screen Shake Chain", "Value 1: Screen Shake Values (0.003, 0.0015)\n\nValue 2: Total Amount of "
                                        "Screen Shake per beat]")),
      Dynamic(row("Set Cam Zoom", "Value 1: Zoom")),
      Dynamic(row("Set Cam Pos", "Value 1: X\nValue 2: Y")),
      Dynamic(row("Mult SV", "Changes the notes' scroll velocity via multiplication.\nValue 1: Multiplier")),
      Dynamic(row("Constant SV", "Uses scroll velocity to set the speed to a constant number.\nValue 1: Constant")),
      Dynamic(row("Reactor Flash", "Event name is self explainatory, Value 1 is used for duration")),
  });
}

// Two sides, each holding two lists with a single 0, so wavData[0][1][0] can be read and gives 0
// before any sound has been measured. The lambda runs once per side to make separate arrays; one
// result used twice would let a write to the first side show up in the second.
runtime::Ref<runtime::Array> emptyWaveform() {
  auto side = [] { return Dynamic(runtime::makeArray({Dynamic(runtime::makeArray({Dynamic(0)})),
                                                      Dynamic(runtime::makeArray({Dynamic(0)}))})); };
  return runtime::makeArray({side(), side()});
}

}  // namespace

ChartingState::ChartingState() = default;
ChartingState::~ChartingState() = default;

// Everything is filled before the base class constructs, so whatever that step reaches finds empty
// containers instead of null ones. The maps and arrays are made per editor, unlike the statics
// above, so no undo entry, script or variable carries over. bullshitUI is not among them, which is
// why generateUI tests it first.
void ChartingState::construct() {
  hiddenChars = {kHiddenKey, "bfwobbo"};
  hiddenStages = {kHiddenKey};
  notetypeScripts = runtime::make<runtime::StringMap>();
  noteTypeIntMap = runtime::make<runtime::IntMap>();
  noteTypeMap = runtime::make<runtime::StringMap>();
  undos = runtime::makeArray();
  redos = runtime::makeArray();
  eventStuff = eventCatalogue();
  variables = runtime::make<runtime::StringMap>();
  wavData = emptyWaveform();
  MusicBeatState::construct();
}

// Lets go in order: first the static pointer, then the scripts, then the base class. The pointer
// is cleared only if it still names this editor, since a newer editor may already have put itself
// there and must stay reachable.
void ChartingState::destroy() {
  // A note-type label or the save dialog must not find this editor later.
  if (instance.get() == this) instance = nullptr;
  // A note-type script's interpreter holds this editor as its parent, and the
  // editor holds the script: stopped, they let each other go.
  if (notetypeScripts) {
    // The map is moved into a local before any script stops, so a script that reaches for
    // notetypeScripts while stopping cannot change the map being walked. The local's hold on the
    // scripts ends with this block, before the base class is destroyed.
    const runtime::Ref<runtime::StringMap> scripts = std::move(notetypeScripts);
    // An empty map rather than null, so a later lookup simply finds nothing and a second destroy
    // has no script left to stop.
    notetypeScripts = runtime::make<runtime::StringMap>();
    // Entries that hold something other than a TempraScript are passed over and just released with
    // the map.
    for (auto& [name, value] : scripts->entries)
      if (auto* script = value.as<data::scripts::TempraScript>()) script->stop();
  }
  MusicBeatState::destroy();
}

// Stops the music and brings the vocals to the same spot. If there is no music or it is not
// playing, nothing happens at all: vocals still sounding on their own are not stopped by this
// call.
void ChartingState::pause() {
  flixel::sound::FlxSound* music = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr;
  if (!music || !music->get_playing()) return;
  music->pause();
  if (vocals) {
    vocals->pause();
    // Taken after the music has stopped, so the time no longer moves. With the music at 12000 ms
    // and the vocals at 12015, both stand at 12000 and resume together.
    vocals->set_time(music->get_time());
  }
}

void ChartingState::undo() {
  if (undos->get_length() > 0) undos->pop();
}

void ChartingState::redo() {}

// Orders chart entries by element 0, their time. An entry that is no list, or whose time is no
// number, counts as 0 and so sorts with those at the very start. Entries at the same time compare
// as equal, whatever else they hold.
int32_t ChartingState::sortByTime(const Dynamic& Obj1, const Dynamic& Obj2) {
  auto time = [](const Dynamic& entry) {
    runtime::Array* list = entry.asArray();
    return list ? number(list->get(0)) : 0.0;
  };
  const double a = time(Obj1), b = time(Obj2);
  // Compared rather than subtracted, because the result is an integer: times 100.2 and 100.6
  // differ by 0.4, which would be cut to 0 and make them look equal.
  return a < b ? -1 : (b < a ? 1 : 0);
}

namespace {
// The success text comes first and the failure text second. The complete and error handlers pass
// the same pair; a cancelled save passes no messages.
const SaveMessages kLevelMessages{"Successfully saved LEVEL DATA.", "Problem saving Level data"};
}

// All three endings give EditorFiles the same _file and a handler set made from this editor, so
// the set has to name the same callbacks as the one used when the save began.
void ChartingState::onSaveComplete(Dynamic event) {
  EditorFiles::saveComplete(_file, EditorFiles::saveHandlers(this), event, kLevelMessages);
}
void ChartingState::onSaveCancel(Dynamic) { EditorFiles::saveCancel(_file, EditorFiles::saveHandlers(this)); }
void ChartingState::onSaveError(Dynamic event) {
  EditorFiles::saveError(_file, EditorFiles::saveHandlers(this), event, kLevelMessages);
}

// Empties the group and leaves a single blank text in it, so repeated calls do not pile up
// sprites. The true passed to remove takes the slot out of the members list; without it the slot
// would stay behind as null, the length would not shrink and the loop would never end.
void ChartingState::generateUI() {
  // Nothing makes the group; a missing one counts as empty.
  if (!bullshitUI) return;
  while (bullshitUI->get_length() > 0) bullshitUI->remove(bullshitUI->members.front().get(), true);
  // Placed 20 pixels in from the corner of the tab box: a box at 640, 20 gives 660, 40, and with
  // no box the text goes to 20, 20.
  const double x = UI_box ? UI_box->x + 20 : 20, y = UI_box ? UI_box->y + 20 : 20;
  bullshitUI->add(runtime::make<flixel::text::FlxText>(x, y, 0, std::string()).get());
}

// Ties string names to members for access at run time. The compiler checks the member but not the
// string, so a member renamed in C++ must keep its old string wherever something still looks it
// up. The braced lists give argument defaults by position: changeSection without arguments runs as
// changeSection(0, true), and addSection as addSection(4). A new parameter on such a method needs
// its own place in the list.
RUNTIME_REGISTER() {
  using C = ChartingState;
  runtime::ClassBuilder<C>("tempra.states.editors.ChartingState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .staticProperty("instance", &C::get_instance, &C::set_instance)
      .staticField("_song", &C::_song)
      .staticField("vocals", &C::vocals)
      .staticField("curSec", &C::curSec)
      .staticField("lastSection", &C::lastSection)
      .staticField("lastSong", &C::lastSong)
      .staticField("startTime", &C::startTime)
      .staticField("vortex", &C::vortex)
      .staticField("goToPlayState", &C::goToPlayState)
      .staticField("GRID_SIZE", &C::GRID_SIZE)
      .staticField("quantization", &C::quantization)
      .staticField("curQuant", &C::curQuant)
      .staticField("lanes", &C::lanes)
      .staticField("initialKeyCount", &C::initialKeyCount)
      .staticField("noteTypeList", &C::noteTypeList)
      .staticField("textBox", &C::textBox)
      .staticField("clickForInfo", &C::clickForInfo)
      .staticMethod("pause", &C::pause)
      .field("hiddenChars", &C::hiddenChars)
      .field("hiddenStages", &C::hiddenStages)
      .field("notetypeScripts", &C::notetypeScripts)
      .field("noteTypeIntMap", &C::noteTypeIntMap)
      .field("noteTypeMap", &C::noteTypeMap)
      .field("ignoreWarnings", &C::ignoreWarnings)
      .field("undos", &C::undos)
      .field("redos", &C::redos)
      .field("eventStuff", &C::eventStuff)
      .field("variables", &C::variables)
      .field("_file", &C::_file)
      .field("UI_box", &C::UI_box)
      .field("bpmTxt", &C::bpmTxt)
      .field("camPos", &C::camPos)
      .field("strumLine", &C::strumLine)
      .field("quant", &C::quant)
      .field("strumLineNotes", &C::strumLineNotes)
      .field("curSong", &C::curSong)
      .field("amountSteps", &C::amountSteps)
      .field("bullshitUI", &C::bullshitUI)
      .field("highlight", &C::highlight)
      .field("CAM_OFFSET", &C::CAM_OFFSET)
      .field("dummyArrow", &C::dummyArrow)
      .field("curRenderedSustains", &C::curRenderedSustains)
      .field("curRenderedNotes", &C::curRenderedNotes)
      .field("curRenderedNoteType", &C::curRenderedNoteType)
      .field("nextRenderedSustains", &C::nextRenderedSustains)
      .field("nextRenderedNotes", &C::nextRenderedNotes)
      .field("prevRenderedSustains", &C::prevRenderedSustains)
      .field("prevRenderedNotes", &C::prevRenderedNotes)
      .field("gridBG", &C::gridBG)
      .field("nextGridBG", &C::nextGridBG)
      .field("prevGridBG", &C::prevGridBG)
      .field("daquantspot", &C::daquantspot)
      .field("curEventSelected", &C::curEventSelected)
      .field("curUndoIndex", &C::curUndoIndex)
      .field("curRedoIndex", &C::curRedoIndex)
      .field("curSelectedNote", &C::curSelectedNote)
      .field("tempBpm", &C::tempBpm)
      .field("playbackSpeed", &C::playbackSpeed)
      .field("leftIcon", &C::leftIcon)
      .field("rightIcon", &C::rightIcon)
      .field("value1InputText", &C::value1InputText)
      .field("value2InputText", &C::value2InputText)
      .field("currentSongName", &C::currentSongName)
      .field("zoomTxt", &C::zoomTxt)
      .field("zoomList", &C::zoomList)
      .field("curZoom", &C::curZoom)
      .field("blockPressWhileTypingOn", &C::blockPressWhileTypingOn)
      .field("blockPressWhileTypingOnStepper", &C::blockPressWhileTypingOnStepper)
      .field("blockPressWhileScrolling", &C::blockPressWhileScrolling)
      .field("waveformSprite", &C::waveformSprite)
      .field("gridLayer", &C::gridLayer)
      .field("quantizations", &C::quantizations)
      .field("totalKeyCount", &C::totalKeyCount)
      .field("text", &C::text)
      .field("mouseQuant", &C::mouseQuant)
      .field("gradient", &C::gradient)
      .field("shit", &C::shit)
      .field("canAddNotes", &C::canAddNotes)
      .field("littleBF", &C::littleBF)
      .field("littleDad", &C::littleDad)
      .field("littleStage", &C::littleStage)
      .field("check_mute_inst", &C::check_mute_inst)
      .field("check_vortex", &C::check_vortex)
      .field("check_warnings", &C::check_warnings)
      .field("playSoundBf", &C::playSoundBf)
      .field("playSoundDad", &C::playSoundDad)
      .field("UI_songTitle", &C::UI_songTitle)
      .field("noteSkinInputText", &C::noteSkinInputText)
      .field("noteSplashesInputText", &C::noteSplashesInputText)
      .field("stageDropDown", &C::stageDropDown)
      .field("sliderRate", &C::sliderRate)
      .field("grad1Colors", &C::grad1Colors)
      .field("grad2Colors", &C::grad2Colors)
      .field("box1Colors", &C::box1Colors)
      .field("box2Colors", &C::box2Colors)
      .field("check_grad_vis", &C::check_grad_vis)
      .field("stepperBeats", &C::stepperBeats)
      .field("check_mustHitSection", &C::check_mustHitSection)
      .field("check_gfSection", &C::check_gfSection)
      .field("check_changeBPM", &C::check_changeBPM)
      .field("check_altAnim", &C::check_altAnim)
      .field("stepperSectionBPM", &C::stepperSectionBPM)
      .field("sectionToCopy", &C::sectionToCopy)
      .field("notesCopied", &C::notesCopied)
      .field("stepperSusLength", &C::stepperSusLength)
      .field("strumTimeInputText", &C::strumTimeInputText)
      .field("noteTypeDropDown", &C::noteTypeDropDown)
      .field("currentType", &C::currentType)
      .field("eventDropDown", &C::eventDropDown)
      .field("descText", &C::descText)
      .field("selectedEventText", &C::selectedEventText)
      .field("metronome", &C::metronome)
      .field("mouseScrollingQuant", &C::mouseScrollingQuant)
      .field("metronomeStepper", &C::metronomeStepper)
      .field("metronomeOffsetStepper", &C::metronomeOffsetStepper)
      .field("disableAutoScrolling", &C::disableAutoScrolling)
      .field("waveformUseInstrumental", &C::waveformUseInstrumental)
      .field("waveformUseVoices", &C::waveformUseVoices)
      .field("instVolume", &C::instVolume)
      .field("voicesVolume", &C::voicesVolume)
      .field("updatedSection", &C::updatedSection)
      .field("lastConductorPos", &C::lastConductorPos)
      .field("colorSine", &C::colorSine)
      .field("lastSecBeats", &C::lastSecBeats)
      .field("lastSecBeatsNext", &C::lastSecBeatsNext)
      .field("waveformPrinted", &C::waveformPrinted)
      .field("wavData", &C::wavData)
      .method("create", &C::create)
      .method("update", &C::update)
      .method("reloadGridLayer", &C::reloadGridLayer)
      .method("reloadStrumShit", &C::reloadStrumShit)
      .method("updateHeads", &C::updateHeads)
      .method("updateZoom", &C::updateZoom)
      .method("setUIStuffPos", &C::setUIStuffPos)
      .method("setAllLabelsOffset", &C::setAllLabelsOffset)
      .method("loadHealthIconFromCharacter", &C::loadHealthIconFromCharacter)
      .method("loadSong", &C::loadSong)
      .method("generateSong", &C::generateSong)
      .method("getStrumTime", &C::getStrumTime, {Dynamic(), Dynamic(true)})
      .method("getYfromStrum", &C::getYfromStrum, {Dynamic(), Dynamic(true)})
      .method("getYfromStrumNotes", &C::getYfromStrumNotes)
      .method("getSectionBeats", &C::getSectionBeats, {Dynamic()})
      .method("sectionStartTime", &C::sectionStartTime, {Dynamic(0)})
      .method("setupNoteData", &C::setupNoteData, {Dynamic(), Dynamic(), Dynamic(false)})
      .method("setupSusNote", &C::setupSusNote)
      .method("updateGrid", &C::updateGrid)
      .method("getNotes", &C::getNotes)
      .method("changeSection", &C::changeSection, {Dynamic(0), Dynamic(true)})
      .method("resetSection", &C::resetSection, {Dynamic(false)})
      .method("updateSectionUI", &C::updateSectionUI)
      .method("updateNoteUI", &C::updateNoteUI)
      .method("addNote", &C::addNote, {Dynamic(), Dynamic(), Dynamic()})
      .method("addSection", &C::addSection, {Dynamic(4)})
      .method("selectNote", &C::selectNote)
      .method("deleteNote", &C::deleteNote)
      .method("doANoteThing", &C::doANoteThing)
      .method("changeNoteSustain", &C::changeNoteSustain)
      .method("changeEventSelected", &C::changeEventSelected, {Dynamic(0)})
      .method("getEventName", &C::getEventName)
      .method("clearEvents", &C::clearEvents)
      .method("clearSong", &C::clearSong)
      .method("undo", &C::undo)
      .method("redo", &C::redo)
      .method("sortByTime", &C::sortByTime)
      .method("onSaveComplete", &C::onSaveComplete, {Dynamic()})
      .method("onSaveCancel", &C::onSaveCancel, {Dynamic()})
      .method("onSaveError", &C::onSaveError, {Dynamic()})
      .method("generateUI", &C::generateUI)
      .method("addSongUI", &C::addSongUI)
      .method("addSectionUI", &C::addSectionUI)
      .method("addNoteUI", &C::addNoteUI)
      .method("addEventsUI", &C::addEventsUI)
      .method("addVisualsUI", &C::addVisualsUI)
      .method("addChartingUI", &C::addChartingUI)
      .method("createFriends", &C::createFriends)
      .method("resetLittleFriends", &C::resetLittleFriends)
      .method("getEvent", &C::getEvent, {Dynamic(), Dynamic(), Dynamic(), Dynamic()})
      .method("saveLevel", &C::saveLevel)
      .method("saveEvents", &C::saveEvents)
      .staticMethod("autosaveSong", &C::autosaveSong)
      .method("loadJson", &C::loadJson)
      .method("strumLineUpdateY", &C::strumLineUpdateY)
      .method("updateWaveform", &C::updateWaveform)
      .method("recalculateSteps", &C::recalculateSteps)
      .method("calculateTime", &C::calculateTime)
      .staticMethod("togglePause", &C::togglePause)
      .staticMethod("enterSong", &C::enterSong)
      .staticMethod("playSongFromTimestamp", &C::playSongFromTimestamp);
}

}  // namespace tempra::states::editors
