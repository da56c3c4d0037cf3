// The chart editor's Song tab: the chart-wide settings, the character and
// stage lists, and the file actions, the destructive ones asked first.

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Anon.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "runtime/Utf16.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartEntries.h"
#include "tempra/states/editors/ChartingState.h"
#include "tempra/states/substates/Prompt.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::states::editors {

using chart_entries::bound;

using flixel::FlxG;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUICheckBox;
using flixel::addons::ui::FlxUIDropDownMenu;
using flixel::addons::ui::FlxUINumericStepper;
using flixel::text::FlxText;
using flixel::ui::FlxButton;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

using chart_entries::member;
using chart_entries::setMember;
using chart_entries::number;

// Turns a song title into the name used for its folder: lower case, with each space as a dash, so
// "My Song" gives "my-song". The cast to unsigned char is needed because std::tolower is undefined
// for the negative values a plain char can hold.
std::string folderName(const std::string& song) {
  std::string name;
  for (char c : song) name += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}
// The size test comes first because the subtraction would wrap around for a text shorter than the
// ending.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
bool among(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}
// Lists the places to search for one kind of data file. The order matters: addSongUI keeps the
// first occurrence of a name and appends names as it meets them, so this order also decides the
// order in the drop-downs. sub has to end in a slash, since jsonNames joins folder and file name
// directly.
std::vector<std::string> folders(const std::string& sub) {
  std::vector<std::string> list = {Paths::mods(sub), Paths::mods(Paths::currentModDirectory + "/" + sub),
                                   std::string(Paths::CORE_DIRECTORY) + "/shared/" + sub};
  for (const std::string& mod : Paths::getGlobalMods()) list.push_back(Paths::mods(mod + "/" + sub));
  return list;
}
// The ".json" names of a folder's files, in the listing's order.
std::vector<std::string> jsonNames(const std::string& folder) {
  std::vector<std::string> names;
  // A folder that doesn't exist counts as an empty one, so callers can pass every candidate from
  // folders() unchecked.
  if (!ContentFiles::isDirectory(folder)) return names;
  // The 5 is the length of ".json": "bf.json" has 7 units, so units 0 to 2 remain and the name is
  // "bf". A directory whose name ends in ".json" is left out.
  for (const std::string& file : ContentFiles::readDirectory(folder))
    if (endsWith(file, ".json") && !ContentFiles::isDirectory(folder + file))
      names.push_back(runtime::utf16::substring(file, 0, runtime::utf16::length(file) - 5));
  return names;
}
// Reads the leading number of a drop-down id. Text without a number gives 0, and the clamp folds
// every negative to -1 and keeps large values within int32_t, so the narrowing cast can't change
// the value. "12" gives 12 and "-7" gives -1.
int32_t parseId(const std::string& id) {
  char* end = nullptr;
  const long value = std::strtol(id.c_str(), &end, 10);
  return end == id.c_str() ? 0 : int32_t(std::clamp<long>(value, -1, std::numeric_limits<int32_t>::max()));
}
// Maps a drop-down callback's id back to the list entry at that index. No argument counts as an
// empty id, hence index 0, the first entry. An index outside the list, or an empty list, gives a
// null Dynamic, which the callers then store in the chart field.
Dynamic chosen(const std::vector<std::string>& list, runtime::Args args) {
  const int32_t index = parseId(args.size() > 0 ? args[0].toString() : std::string());
  return index >= 0 && size_t(index) < list.size() ? Dynamic(list[size_t(index)]) : Dynamic();
}

}  // namespace

// Puts a prompt in front of an action and runs it only from the prompt's ok callback. The editor
// is held weakly, so the callback doesn't keep it alive, and the action is skipped once the editor
// is gone. Callers rely on that check, as their actions capture the editor by reference.
void ChartingState::confirmThen(std::function<void()> action) {
  runtime::WeakRef<ChartingState> self(this);
  auto ok = runtime::makeFunction([self, action](runtime::Args) {
    if (self.lock()) action();
    return Dynamic();
  });
  auto prompt = runtime::make<substates::Prompt>(std::string("This action will clear current progress.\n\nProceed?"),
                                                 0, ok, nullptr, ignoreWarnings);
  openSubState(prompt.get());
}

// Replaces the chart's events with those in the song's events.json. With no such file in any of
// the three places it returns silently; a file that fails to load, or that has no event array, is
// logged and the present events stay.
void ChartingState::reloadEvents() {
  const std::string name = folderName(member(_song, "song").toString());
  const std::string path = "songs/" + name + "/events.json";
  // Where the chart loader looks: the mods, the shared library, the songs.
  if (!ContentFiles::exists(Paths::modFolders(path)) &&
      !ContentFiles::exists(Paths::strip(Paths::getPath(path, std::string("TEXT")))) &&
      !ContentFiles::exists(std::string(Paths::CORE_DIRECTORY) + "/" + path))
    return;
  // The file is read whole before the events go; a broken one leaves them.
  Dynamic loaded;
  try {
    loaded = data::Song::loadFromJson("events", name);
  } catch (const std::exception& e) {
    if (FlxG::log) FlxG::log->error(Dynamic(std::string("The events are kept: ") + e.what()));
    return;
  }
  const Dynamic events = member(loaded, "events");
  if (!events.asArray()) {
    if (FlxG::log) FlxG::log->error(Dynamic("The events are kept: \"" + path + "\" holds no event list"));
    return;
  }
  // From here on nothing is left to validate. The old events are cleared before the loaded list is
  // assigned, so the clearing can't touch the new one.
  clearEvents();
  setMember(_song, "events", events);
  changeSection(curSec);
}

// Empties the note list of each section but keeps the sections themselves and their other
// settings. The grid is refreshed even if the chart has no section array.
void ChartingState::clearNotes() {
  if (Array* sections = member(_song, "notes").asArray()) {
    const int32_t count = sections->get_length();
    // A new array is made on each pass. One array shared by all sections would make a note added
    // to one of them show up in the others.
    for (int32_t i = 0; i < count; ++i) setMember(sections->get(i), "sectionNotes", Dynamic(runtime::makeArray()));
  }
  updateGrid();
}

// Builds the tab from top to bottom. Many widgets take their position from ones made earlier, so
// moving one shifts those that follow, and the creation order can't be changed freely. Text boxes,
// steppers and drop-downs are also entered in the matching blockPress list as they are made.
void ChartingState::addSongUI() {
  // The strum line stays at the screen's middle and the grid moves under it.
  if (FlxG::camera && camPos) FlxG::camera->follow(camPos.get());
  UI_songTitle = runtime::make<extensions::FlxUIInputTextEx>(10, 10, 70, member(_song, "song").toString(), 8);
  blockPressWhileTypingOn.push_back(UI_songTitle);
  auto voices = runtime::make<FlxUICheckBox>(10, 25, std::string("Has voice track"), 100);
  voices->set_checked(member(_song, "needsVoices").isTrue());
  // The checkbox owns this callback, so a strong reference to the box inside it would form a cycle
  // that keeps both alive.
  runtime::WeakRef<FlxUICheckBox> voicesRef(voices.get());
  voices->callback = runtime::makeFunction([voicesRef](runtime::Args) {
    if (Ref<FlxUICheckBox> box = voicesRef.lock()) setMember(_song, "needsVoices", Dynamic(box->checked));
    return Dynamic();
  });
  // Makes a button whose handler gets the editor as a parameter, so the handlers below don't need
  // to capture this.
  auto button = [this](double x, double y, const char* caption, std::function<void(ChartingState&)> action) {
    return runtime::make<FlxButton>(x, y, std::string(caption),
                                    bound(this, [action](ChartingState& editor, runtime::Args) { action(editor); }));
  };
  auto save = button(110, 8, "Save", [](ChartingState& e) { e.saveLevel(); });
  auto reloadAudio = button(save->x + 90, save->y, "Reload Audio", [](ChartingState& e) {
    // The name comes from the title box and not from the chart, so an edited title takes effect
    // here even before it is copied into _song.
    e.currentSongName = folderName(e.UI_songTitle->text);
    e.loadSong();
    e.updateWaveform();
  });
  auto reloadJson = button(reloadAudio->x, save->y + 30, "Reload JSON", [](ChartingState& e) {
    e.confirmThen([&e] {
      // The title is read when the prompt is accepted, not when the button is pressed. Only the
      // case changes here and spaces stay: "My Song" becomes "my song", unlike the result of
      // folderName.
      std::string song = member(_song, "song").toString();
      for (char& c : song) c = char(std::tolower(static_cast<unsigned char>(c)));
      e.loadJson(song);
    });
  });
  auto loadAutosave = button(reloadJson->x, reloadJson->y + 30, "Load Autosave", [](ChartingState&) {
    const Dynamic stored =
        FlxG::save && FlxG::save->data ? FlxG::save->data->get(Symbol("autosave")) : Dynamic();
    // Without a usable copy the chart on screen stays.
    Dynamic song;
    // The autosave is parsed into a local and checked first. A missing entry, a parse error and a
    // chart without a notes array all end in the same handler, which reports the reason and
    // returns before PlayState::SONG is touched.
    try {
      if (!stored.isString()) throw std::runtime_error("there is no autosave");
      song = data::Song::parseJSONshit(stored.toString());
      if (!member(song, "notes").asArray()) throw std::runtime_error("the autosave holds no chart");
    } catch (const std::exception& e) {
      flixel::addons::ui::FlxUI::reporter("Load Autosave", e.what());
      return;
    }
    // The chart has to be in place before the reset, which builds the state anew. The two flags
    // are set ahead of it as well, so that the reset runs without transitions.
    PlayState::SONG = song;
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    FlxG::resetState();
  });
  auto loadEvents =
      button(loadAutosave->x, loadAutosave->y + 30, "Load Events", [](ChartingState& e) { e.reloadEvents(); });
  auto saveEventsButton = button(110, reloadJson->y, "Save Events", [](ChartingState& e) { e.saveEvents(); });
  auto clearEventsButton = button(360, 310, "Clear events", [](ChartingState& e) {
    e.confirmThen([&e] { e.clearEvents(); });
  });
  auto clearNotesButton = button(360, clearEventsButton->y + 30, "Clear notes", [](ChartingState& e) {
    e.confirmThen([&e] { e.clearNotes(); });
  });
  for (FlxButton* red : {clearEventsButton.get(), clearNotesButton.get()}) {
    red->set_color(0xFFFF0000);
    red->textLabel()->set_color(0xFFFFFFFF);
  }

  // The stepper arguments after the position are step, default, minimum, maximum and decimals:
  // here steps of 1 from 1 to 400 with three decimals. The steppers get no callback in this
  // method, only a name that tells them apart. The starting value is the Conductor's tempo, not
  // the chart's bpm field.
  auto bpm = runtime::make<FlxUINumericStepper>(10, 70, 1, 1, 1, 400, 3);
  bpm->set_value(data::Conductor::get_bpm());
  bpm->name = "song_bpm";
  blockPressWhileTypingOnStepper.push_back(bpm);
  auto strums = runtime::make<FlxUINumericStepper>(bpm->x + 2 * bpm->get_width(), 70, 1, 2, 1, 8, 0);
  strums->set_value(number(member(_song, "lanes")));
  strums->name = "song_strums";
  blockPressWhileTypingOnStepper.push_back(strums);
  auto keyCount = runtime::make<FlxUINumericStepper>(bpm->x + 2 * bpm->get_width(), 100, 1, 2, 4, 9, 0);
  keyCount->set_value(number(member(_song, "keys")));
  keyCount->name = "song_keys";
  blockPressWhileTypingOnStepper.push_back(keyCount);
  auto speed = runtime::make<FlxUINumericStepper>(10, bpm->y + 35, 0.1, 1, 0.1, 10, 1);
  speed->set_value(number(member(_song, "speed")));
  speed->name = "song_speed";
  blockPressWhileTypingOnStepper.push_back(speed);

  characterList = utils::CoolUtil::coolTextFile(Paths::getPath("data/characterList.txt", std::string("TEXT")));
  {
    // The set starts with the names from the text file, so the folders only add new ones. With
    // "bf" in the text file, a folder holding bf.json, bf-dead.json and pico.json adds just
    // "pico". The hidden and "-dead" filters apply to folder names only, not to the text file's
    // entries.
    std::set<std::string> listed(characterList.begin(), characterList.end());
    for (const std::string& folder : folders("characters/"))
      for (const std::string& name : jsonNames(folder))
        if (!among(hiddenChars, name) && !endsWith(name, "-dead") && listed.insert(name).second)
          characterList.push_back(name);
  }
  // Builds a drop-down that edits one character field of the chart. The callback keeps the field
  // pointer itself, not a copy of the text, so pass only string literals or other text that
  // outlives the widget.
  auto characterDropDown = [this](double x, double y, const char* field) {
    auto drop = runtime::make<extensions::FlxUIDropDownMenuEx>(
        x, y, FlxUIDropDownMenu::makeStrIdLabelArray(characterList, true),
        bound(this, [field](ChartingState& e, runtime::Args args) {
          setMember(_song, field, chosen(e.characterList, args));
          e.updateHeads();
        }));
    drop->set_selectedLabel(member(_song, field).toString());
    blockPressWhileScrolling.push_back(drop);
    return drop;
  };
  auto player = characterDropDown(10, speed->y + 45, "player1");
  auto gf = characterDropDown(player->x, player->y + 40, "gfVersion");
  auto opponent = characterDropDown(player->x, gf->y + 40, "player2");

  // The stage list is built by appending, so it has to be emptied first or a second call would
  // repeat its entries.
  stageList.clear();
  {
    std::set<std::string> listed;
    for (const std::string& name : utils::CoolUtil::coolTextFile(Paths::getPath("data/stageList.txt", std::string("TEXT")))) {
      // Unlike the character list, the names from the text file are filtered here too: hidden
      // stages and repeated lines are dropped.
      if (!among(hiddenStages, name) && !listed.count(name)) stageList.push_back(name);
      listed.insert(name);
    }
    for (const std::string& folder : folders("stages/"))
      for (const std::string& name : jsonNames(folder))
        if (!among(hiddenStages, name) && listed.insert(name).second) stageList.push_back(name);
    // Guarantees at least one entry, so the drop-down is never built from an empty list.
    if (stageList.empty()) stageList.push_back("stage");
  }
  stageDropDown = runtime::make<extensions::FlxUIDropDownMenuEx>(
      player->x + 140, player->y, FlxUIDropDownMenu::makeStrIdLabelArray(stageList, true),
      bound(this, [](ChartingState& e, runtime::Args args) { setMember(_song, "stage", chosen(e.stageList, args)); }));
  stageDropDown->set_selectedLabel(member(_song, "stage").toString());
  blockPressWhileScrolling.push_back(stageDropDown);

  // A chart without a skin shows an empty box; the null check keeps the text form of null out of
  // it. The splash field below is treated the same way.
  const Dynamic skin = member(PlayState::SONG, "arrowSkin");
  noteSkinInputText = runtime::make<extensions::FlxUIInputTextEx>(opponent->x, opponent->y + 50, 150,
                                                                  skin.isNull() ? std::string() : skin.toString(), 8);
  blockPressWhileTypingOn.push_back(noteSkinInputText);
  const Dynamic splash = member(_song, "splashSkin");
  noteSplashesInputText = runtime::make<extensions::FlxUIInputTextEx>(
      noteSkinInputText->x, noteSkinInputText->y + 35, 150, splash.isNull() ? std::string() : splash.toString(), 8);
  blockPressWhileTypingOn.push_back(noteSplashesInputText);
  auto changeNotes =
      button(noteSplashesInputText->x + 5, noteSplashesInputText->y + 20, "Change Notes", [](ChartingState& e) {
        setMember(_song, "arrowSkin", Dynamic(e.noteSkinInputText->text));
        runtime::Trace::trace(Dynamic("noteskin file: \"" + e.noteSkinInputText->text + "\""));
        e.updateGrid();
      });

  auto tab = runtime::make<FlxUI>(Dynamic(), Dynamic(UI_box));
  tab->name = "Song";
  for (flixel::FlxSprite* widget : std::initializer_list<flixel::FlxSprite*>{
           UI_songTitle.get(), voices.get(), clearEventsButton.get(), clearNotesButton.get(), save.get(),
           saveEventsButton.get(), reloadAudio.get(), reloadJson.get(), loadAutosave.get(), loadEvents.get(),
           bpm.get(), strums.get(), keyCount.get(), speed.get(), changeNotes.get(), noteSkinInputText.get()})
    tab->add(widget);
  // Adds a caption to the tab; the width of 0 lets the text size itself. Most captions sit 15
  // pixels above their widget and are placed from its coordinates, so they follow when it moves.
  auto label = [&tab](double x, double y, const char* text) {
    tab->add(runtime::make<FlxText>(x, y, 0, std::string(text)).get());
  };
  label(bpm->x, bpm->y - 15, "Song BPM:");
  label(bpm->x + 100, bpm->y - 15, "Strum Count:");
  label(bpm->x + 100, keyCount->y - 15, "Key Count:");
  label(speed->x, speed->y - 15, "Song Speed:");
  label(opponent->x, opponent->y - 15, "Opponent:");
  label(gf->x, gf->y - 15, "Girlfriend:");
  label(player->x, player->y - 15, "Boyfriend:");
  label(stageDropDown->x, stageDropDown->y - 15, "Stage:");
  label(noteSkinInputText->x, noteSkinInputText->y - 15, "Note Texture:");
  // Members are drawn in the order they are added, so the drop-downs come last and their open
  // lists cover the other widgets. The three character menus go in from the lowest to the highest,
  // which lets an upper one's open list lie over those below it.
  for (flixel::FlxSprite* drop :
       std::initializer_list<flixel::FlxSprite*>{opponent.get(), gf.get(), player.get(), stageDropDown.get()})
    tab->add(drop);
  UI_box->addGroup(tab.get());
}

// Writes the title and tempo held outside the chart back into it. The title is skipped while the
// text box doesn't exist, that is before addSongUI has made it; the bpm is written in either case,
// from tempBpm and not from the stepper.
void ChartingState::copyPanelIntoChart() {
  if (UI_songTitle) setMember(_song, "song", Dynamic(UI_songTitle->text));
  setMember(_song, "bpm", Dynamic(tempBpm));
}

}  // namespace tempra::states::editors
