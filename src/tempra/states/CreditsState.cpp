/*
 * Gathers credits rows from text files and a fixed table, then runs the menu that scrolls through
 * them. create() fills creditsStuff completely before it builds the rows, and adds one row per
 * entry in the same order, so one index serves both creditsStuff and grpOptions. iconArray does
 * not follow that index, because title rows have no icon. changeSelection() sets each row's
 * distance from the selection and starts the tweens, while moveRows() eases the rows sideways
 * frame by frame. modsAdded is the shared record that keeps a folder from being read twice.
 */
#include "tempra/states/CreditsState.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxMath.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxAxes.h"
#include "flixel/util/FlxColor.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/Controls.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/AttachedSprite.h"
#include "tempra/states/TitleState.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::states {

using flixel::FlxG;
using objects::Alphabet;
using objects::AttachedSprite;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Starts with a slash because it is appended directly to the mod root or to a folder's path.
constexpr const char* kCreditsFile = "/data/credits.txt";

// Strips blanks, tabs and line ends from both ends. Text of nothing else returns early, since
// substr() would throw on a start of npos.
std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Returns at least one part, so callers may read element 0 untested: "" gives {""} and "a::b::"
// gives {"a", "b", ""}. The separator must not be empty, or the search would stay on one spot for
// ever.
std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

std::string lowerCase(std::string text) {
  // The cast matters: std::tolower() is undefined for negative values, which a plain char can hold
  // for bytes above 127.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A mod-list name that would leave the mod root, or reach below a folder.
bool leavesItsFolder(const std::string& name) {
  // Two dots are refused anywhere, so "a..b" is turned down as well. A colon in second place
  // catches a drive prefix such as "C:".
  return name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
         name.find("..") != std::string::npos || (name.size() > 1 && name[1] == ':');
}

void warn(const std::string& message) {
  if (FlxG::log) FlxG::log->warn(Dynamic(message));
}

// Wraps a plain easing function as a runtime function that a tween's options can carry. The
// pointer is captured by value, so nothing has to outlive the call.
Ref<runtime::Function> easing(double (*ease)(double)) {
  return runtime::makeFunction([ease](runtime::Args a) { return Dynamic(ease(a[0].asFloat())); });
}

}  // namespace

// Makes one entry per line. A blank line becomes {""}, a title row without text, so a file that
// ends in a line break yields two blank rows: its empty last line and the separator.
std::vector<CreditsState::Entry> CreditsState::parseCredits(const std::string& text,
                                                            const std::string& folder) {
  std::vector<Entry> entries;
  for (std::string line : splitAt(text, "\n")) {
    // Turns a typed backslash and n into a real line break. It runs after the split into lines, so
    // the break stays inside its field; ++at then steps past the character just written.
    for (size_t at = 0; (at = line.find("\\n", at)) != std::string::npos; ++at) line.replace(at, 2, "\n");
    Entry entry = splitAt(line, "::");
    // With exactly five fields the folder lands at index 5, where addRow() looks for it. A row of
    // four is left alone, as the folder would otherwise sit at index 4 and be read as a colour.
    if (entry.size() >= 5 && !trimmed(folder).empty()) entry.push_back(folder);
    entries.push_back(std::move(entry));
  }
  entries.push_back(Entry{""});
  return entries;
}

const std::vector<CreditsState::Entry>& CreditsState::builtInCredits() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<Entry> table = [] {
    const std::string site = "https://example.org/vs-zindle/";
    // Yields exactly five fields, without a mod folder, so addRow() does not change the mod
    // directory for these rows.
    auto person = [&](const char* name, const char* icon, const char* description, const char* page,
                      const char* colour) {
      return Entry{name, icon, description, site + page, colour};
    };
    return std::vector<Entry>{
        {"Vs. Zindle Team"},
        person("Direction", "direction", "Sets the course of the game and keeps every screen on it", "team",
               "0xF2C94C"),
        person("Engine Code", "programming", "The frame loop, sprites, cameras, tweens and sound", "engine",
               "0x42C6E0"),
        person("Game Code", "programming", "Screens, notes, characters and the rules of play", "game",
               "0x42C6E0"),
        person("Script Interpreter", "programming", "Runs the scripts that mods bring along", "scripts",
               "0x42C6E0"),
        person("Platform Layer", "programming", "Windows, drawing, audio and fonts on every machine",
               "platform", "0x42C6E0"),
        person("Art", "art", "Every picture, drawn as clean shapes in one night-sky palette", "art",
               "0xF2475C"),
        person("Music and Sound", "music", "The demo songs, the menu themes and every little blip", "music",
               "0x7B5CE0"),
        {""},
        {"Content"},
        person("Charting", "charting", "Notes that follow the music beat for beat", "charts", "0x3FD86B"),
        person("Writing", "writing", "Menu texts, descriptions and the words on every screen", "writing",
               "0xFFB07A"),
        person("Default Content", "art", "The pictures, songs and files a new player starts with", "content",
               "0xF2475C"),
        {""},
        {"Tools"},
        person("Content Generator", "programming",
               "Draws and renders the bundled content, the same every time", "generator", "0x42C6E0"),
        person("Editors", "programming", "The chart, character, note skin, dialogue and week editors",
               "editors", "0x42C6E0"),
        {""},
        {"Mods"},
        person("Mod Support", "programming", "Mod folders, credits files and the script hosts", "mods",
               "0x42C6E0"),
        {""},
        {"Testing"},
        person("Play Testing", "testing", "Played every song until it felt right", "testing", "0x8BE0FF"),
        person("Golden Pictures", "testing", "Keeps every screen looking as it should", "testing",
               "0x8BE0FF"),
        person("Fuzzing", "testing", "Feeds the readers broken files so that players never crash", "testing",
               "0x8BE0FF"),
        person("Timing", "testing", "Measures every millisecond between a key and its judgement", "testing",
               "0x8BE0FF"),
        person("Audio Checks", "testing", "Listens for clicks, gaps and drifting voices", "testing",
               "0x8BE0FF"),
        person("Options", "testing", "Checks that the options serve every kind of player", "testing",
               "0x8BE0FF"),
        {""},
        {"Special Thanks"},
        person("Players", "thanks", "Everyone who starts the game and plays a song", "thanks", "0xF58BD0"),
        person("Mod Makers", "thanks", "Everyone who builds new weeks, songs and characters", "thanks",
               "0xF58BD0"),
        person("Free Software", "thanks", "The free libraries and fonts the game stands on", "thanks",
               "0xF58BD0"),
        person("Friends and Family", "thanks", "For their patience through every late night", "thanks",
               "0xF58BD0"),
        person("You", "thanks", "For reading the credits to the end", "thanks", "0xF58BD0"),
    };
  }();
  return table;
}

uint32_t CreditsState::entryColor(const Entry& entry) {
  // Callers use the 0 like any other colour, so a row without one still takes part in the
  // background fade.
  if (entry.size() < 5) return 0;
  std::optional<flixel::util::FlxColor> parsed = flixel::util::FlxColor::fromString(entry[4]);
  return parsed ? uint32_t(*parsed) : 0;
}

void CreditsState::construct() { MusicBeatState::construct(); }

void CreditsState::pushModCreditsToList(const std::optional<std::string>& folder) {
  const std::string name = folder.value_or("");
  // The list file, the folder scan and scripts may all name the same folder; only the first call
  // gets past this test.
  if (std::find(modsAdded.begin(), modsAdded.end(), name) != modsAdded.end()) return;
  const std::string root = Paths::MODS_DIRECTORY;
  // An empty name gives root + "/data/credits.txt", and "m" gives root + "/m/data/credits.txt".
  const std::string path = trimmed(name).empty() ? root + kCreditsFile : root + "/" + name + kCreditsFile;
  if (ContentFiles::exists(path))
    if (std::optional<std::string> text = ContentFiles::getContent(path))
      for (Entry& entry : parseCredits(*text, name)) creditsStuff.push_back(std::move(entry));
  // Recorded even when there was no file or it could not be read, so the folder is not tried
  // again.
  modsAdded.push_back(name);
}

// Runs before the folder scan in create(), so the list's order decides the order of the credits.
// Folders that are switched off go into modsAdded unread, which makes the later scan pass over
// them.
void CreditsState::readModsList() {
  const std::string listFile = "modsList.txt";
  if (!ContentFiles::exists(listFile)) return;
  const std::vector<std::string> lines = utils::CoolUtil::coolTextFile(listFile);
  if (lines.size() <= 1 || lines[0].empty()) return;
  for (const std::string& line : lines) {
    const std::vector<std::string> parts = splitAt(line, "|");
    const std::string& folder = parts[0];
    // Tested before the name becomes part of a path. A refused line is only reported and does not
    // enter modsAdded.
    if (leavesItsFolder(folder)) {
      warn("The mod list names \"" + folder + "\", which is no folder of the mod root: skipped");
      continue;
    }
    const auto& ignored = Paths::ignoreModFolders;
    // Only the folder's name is lowered, so entries of the ignore list match only if they are in
    // lower case.
    if (std::find(ignored.begin(), ignored.end(), lowerCase(folder)) != ignored.end()) continue;
    if (std::find(modsAdded.begin(), modsAdded.end(), folder) != modsAdded.end()) continue;
    // "m|1" reads the folder's credits; "m|0" or a bare "m" just marks it as dealt with.
    if (parts.size() > 1 && parts[1] == "1")
      pushModCreditsToList(folder);
    else
      modsAdded.push_back(folder);
  }
}

// Expects to be called with rising indices from 0, since the place in grpOptions must equal the
// place in creditsStuff.
void CreditsState::addRow(int32_t index, const std::vector<std::string>& mods) {
  const Entry& entry = creditsStuff[size_t(index)];
  const size_t fields = entry.size();
  auto row = runtime::make<Alphabet>(0, 70 * index, entry[0], fields < 2, false);
  row->isMenuItem = true;
  row->screenCenter(flixel::util::FlxAxes::X);
  row->yAdd -= 70;
  // Person rows stand 70 pixels left of centre, the same offset moveRows() aims for when the row
  // is selected.
  if (fields > 1) row->set_x(row->x - 70);
  // Copied after the last shift of x so that both agree; moveRows() keeps them equal afterwards.
  row->forceX = row->x;
  // A first value only: changeSelection() replaces it with the distance from the selected row.
  row->targetY = index;
  grpOptions->add(row.get());
  if (fields <= 1) return;

  // The icon may come from the row's own mod, but only from a mod there is.
  if (fields > 5) {
    // Must be set before the icon is made, as its picture is looked up during construction.
    if (std::find(mods.begin(), mods.end(), entry[5]) != mods.end()) Paths::currentModDirectory = entry[5];
  }
  auto icon = runtime::make<AttachedSprite>(std::string("credits/") + entry[1]);
  icon->xAdd = row->get_width() + 10;
  icon->sprTracker = row.get();
  iconArray.push_back(icon);
  add(icon.get());
  // Reset at once, or the next row's icon would be looked up in this row's mod.
  Paths::currentModDirectory = "";
  // The first person row becomes the selection. If there is none, curSelected is still -1 when the
  // loop in create() ends.
  if (curSelected == -1) curSelected = index;
}

// Objects are added from back to front: background, rows, description box, description text. The
// box has to come before the text, or it would cover it.
void CreditsState::create() {
  api::DiscordClient::changePresence("In the Menus", std::nullopt);
  persistentUpdate = true;

  bg = runtime::make<flixel::FlxSprite>();
  bg->loadGraphic(Dynamic(Paths::image("menuDesat")));
  add(bg.get());
  bg->screenCenter();

  grpOptions = runtime::make<flixel::group::FlxTypedGroup>();
  add(grpOptions.get());

  // The order here is the order on screen: listed mods, folders found by the scan, the mod root,
  // then the built-in table. modsAdded keeps the sources from overlapping.
  readModsList();
  for (const std::string& folder : Paths::getModDirectories()) pushModCreditsToList(folder);
  pushModCreditsToList(std::string());
  // Entries are copied, so a script that edits creditsStuff does not alter the static table.
  for (const Entry& entry : builtInCredits()) creditsStuff.push_back(entry);

  const std::vector<std::string> mods = Paths::getModDirectories();
  for (size_t i = 0; i < creditsStuff.size(); ++i) addRow(int32_t(i), mods);

  descBox = runtime::make<AttachedSprite>();
  // A single black pixel, stretched to the size of the text by changeSelection().
  descBox->makeGraphic(1, 1, 0xFF000000);
  descBox->xAdd = -10;
  descBox->yAdd = -10;
  descBox->alphaMult = 0.6;
  descBox->set_alpha(0.6);
  add(descBox.get());

  descText =
      runtime::make<flixel::text::FlxText>(50, FlxG::height + offsetThing - 25, 1180, std::string(), 32);
  descText->setFormat(Paths::font("vcr.ttf"), 32, 0xFFFFFFFF, std::string("center"));
  descText->scrollFactor->set(0, 0);
  descBox->sprTracker = descText.get();
  add(descText.get());

  const uint32_t colour = curSelected >= 0 ? entryColor(creditsStuff[size_t(curSelected)]) : 0;
  // The background and intendedColor get the first row's colour together, so the changeSelection()
  // call below sees no difference and starts no fade on opening.
  bg->set_color(colour);
  intendedColor = int32_t(colour);
  // A step of 0 keeps the selection but fills in the description, box and row distances. It uses
  // grpOptions, descText and descBox without null tests, so all three must exist by now.
  changeSelection();
  MusicBeatState::create();
}

bool CreditsState::unselectableCheck(int32_t index) const {
  // The negative test comes first because the cast to size_t would turn -1 into a huge index.
  // Fewer than two fields means a title.
  return index < 0 || size_t(index) >= creditsStuff.size() || creditsStuff[size_t(index)].size() < 2;
}

// Moves by `change`, wrapping at both ends, then brings the colour, rows and description in line
// with the new selection.
void CreditsState::changeSelection(int32_t change) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound("scrollMenu")), 0.4);
  const int32_t count = int32_t(creditsStuff.size());
  if (count == 0) return;
  // A list of titles alone would be searched for ever: one pass is enough.
  int32_t steps = 0;
  // Repeats the same step while it lands on titles. With rows title, person, title, person, a step
  // of 1 from row 1 tries row 2 and stops on 3; from 3 it wraps to 0 and stops on 1. If the step
  // limit ends the loop, the selection may be a title, so the code below must cope with one field.
  do {
    curSelected = flixel::math::FlxMath::wrap(curSelected + change, 0, count - 1);
  } while (unselectableCheck(curSelected) && ++steps < count);

  const Entry& selected = creditsStuff[size_t(curSelected)];
  const uint32_t newColor = entryColor(selected);
  RUNTIME_TRACE(Dynamic(int32_t(newColor)));
  // intendedColor is the goal of the latest fade, not the colour now on screen. Moving between
  // rows of one colour therefore lets a running fade finish undisturbed.
  if (int32_t(newColor) != intendedColor) {
    if (colorTween) colorTween->cancel();
    intendedColor = int32_t(newColor);
    // The state holds the tween and the tween holds this callback, so a strong reference here
    // would close a cycle and keep the screen alive.
    runtime::WeakRef<CreditsState> self(this);
    auto done = runtime::makeFunction([self](runtime::Args) {
      if (Ref<CreditsState> state = self.lock()) state->colorTween = nullptr;
      return Dynamic();
    });
    // Starts from the colour shown now, so a fade cut short continues without a jump.
    colorTween = flixel::tweens::FlxTween::color(Dynamic(bg), 1, bg->color, newColor,
                                                 Dynamic(runtime::makeAnon({{"onComplete", Dynamic(done)}})));
  }

  for (int32_t i = 0; i < grpOptions->get_length(); ++i) {
    auto* row = dynamic_cast<Alphabet*>(grpOptions->members[size_t(i)].get());
    if (!row) continue;
    // With row 4 selected, row 3 gets -1, row 4 gets 0 and row 6 gets 2. Titles get a distance
    // too, but keep their opacity.
    row->targetY = i - curSelected;
    if (!unselectableCheck(i)) row->set_alpha(row->targetY == 0 ? 1 : 0.6);
  }

  descText->set_text(selected.size() > 2 ? selected[2] : std::string());
  // Needs the new text's height, so set_text() comes first. With a screen 720 high and text 40
  // high, y starts at 720 - 40 - 75 - 60 = 545 and the tween below lowers it to 620.
  descText->set_y(FlxG::height - descText->get_height() + offsetThing - 60);
  // Two tweens on one y would pull against each other, so the older one is stopped.
  if (moveTween) moveTween->cancel();
  moveTween = flixel::tweens::FlxTween::tween(
      Dynamic(descText), Dynamic(runtime::makeAnon({{"y", Dynamic(descText->y + 75)}})), 0.25,
      Dynamic(runtime::makeAnon({{"ease", Dynamic(easing(&flixel::tweens::FlxEase::sineOut))}})));
  // The box is 20 wider and 25 taller than the text. Its offset of -10 on both axes leaves margins
  // of 10 at the left, right and top, and 15 below.
  descBox->setGraphicSize(std::floor(descText->get_width() + 20), std::floor(descText->get_height() + 25));
  descBox->updateHitbox();
}

void CreditsState::handleInput(double elapsed) {
  data::Controls* controls = get_controls();
  if (!controls) return;
  // With a single row there is nowhere to move, but Accept and Back below still work.
  if (creditsStuff.size() > 1) {
    const bool shift = FlxG::keys && FlxG::keys->pressed->check(flixel::input::keyboard::FlxKey::SHIFT);
    const int32_t step = shift ? 3 : 1;
    if (controls->get_UI_UP_P()) {
      changeSelection(-step);
      // A fresh press moves at once and restarts the wait before the key repeats.
      holdTime = 0;
    }
    if (controls->get_UI_DOWN_P()) {
      changeSelection(step);
      holdTime = 0;
    }
    const bool up = controls->get_UI_UP();
    if (up || controls->get_UI_DOWN()) {
      // Counts tenths of a second past the first half second, before and after this frame; each
      // new tenth is one step. From 0.58 s, a frame of 0.05 s goes from 0 to 1 and moves once,
      // while a frame of 0.25 s goes from 0 to 3 and moves three steps in one call. The repeat
      // rate thus does not depend on the frame rate.
      const int32_t before = int32_t(std::floor((holdTime - 0.5) * 10));
      holdTime += elapsed;
      const int32_t after = int32_t(std::floor((holdTime - 0.5) * 10));
      if (holdTime > 0.5 && after > before) changeSelection((after - before) * (up ? -step : step));
    }
  }
  if (controls->get_ACCEPT()) {
    const Entry& selected = creditsStuff.at(size_t(curSelected));
    // A link of four characters or fewer, an empty one included, opens nothing.
    if (selected.size() >= 4 && selected[3].size() > 4) utils::CoolUtil::browserLoad(selected[3]);
  }
  if (controls->get_BACK()) {
    if (colorTween) colorTween->cancel();
    FlxG::sound->play(Dynamic(Paths::sound("cancelMenu")));
    FlxG::switchState(flixel::util::typeLimit::NextState::of<TitleState>());
    // Stops handleInput() in later frames, so a second press of Back cannot request another switch
    // while the rows go on moving.
    quitting = true;
  }
}

void CreditsState::moveRows(double elapsed) {
  // At 60 frames a second the factor is 0.2, a fifth of the remaining way. The clamp makes a frame
  // longer than 1/12 s land on the target instead of overshooting.
  const double factor = std::clamp(elapsed * 12, 0.0, 1.0);
  for (const auto& member : grpOptions->members) {
    auto* row = dynamic_cast<Alphabet*>(member.get());
    if (!row || row->isBold) continue;
    double target;
    if (row->targetY == 0) {
      // screenCenter() writes x, so the row is centred only to read the goal from it and is then
      // put back to ease there.
      const double last = row->x;
      row->screenCenter(flixel::util::FlxAxes::X);
      target = row->x - 70;
      row->set_x(last);
    } else {
      // Rows step left with distance: one row away aims for 160, two rows away for 120.
      target = 200 - std::abs(row->targetY) * 40;
    }
    row->set_x(row->x + (target - row->x) * factor);
    row->forceX = row->x;
  }
}

void CreditsState::update(double elapsed) {
  if (FlxG::sound && FlxG::sound->music) {
    flixel::sound::FlxSound* music = FlxG::sound->music.get();
    // Raises quiet music by 0.5 a second until it reaches 0.7, so from silence it takes about 1.4
    // seconds.
    if (music->get_volume() < 0.7) music->set_volume(std::min(music->get_volume() + 0.5 * elapsed, 1.0));
  }
  // handleInput() indexes creditsStuff with curSelected, so it must not run while that is -1.
  if (!quitting && curSelected >= 0) handleInput(elapsed);
  moveRows(elapsed);
  MusicBeatState::update(elapsed);
}

// The default of 0 lets scripts call changeSelection() without an argument, as C++ callers can.
RUNTIME_REGISTER() {
  using S = CreditsState;
  runtime::ClassBuilder<S>("tempra.states.CreditsState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .field("curSelected", &S::curSelected)
      .field("grpOptions", &S::grpOptions)
      .field("iconArray", &S::iconArray)
      .field("creditsStuff", &S::creditsStuff)
      .field("bg", &S::bg)
      .field("descText", &S::descText)
      .field("intendedColor", &S::intendedColor)
      .field("colorTween", &S::colorTween)
      .field("descBox", &S::descBox)
      .field("offsetThing", &S::offsetThing)
      .field("quitting", &S::quitting)
      .field("holdTime", &S::holdTime)
      .field("moveTween", &S::moveTween)
      .field("modsAdded", &S::modsAdded)
      .method("create", &S::create)
      .method("update", &S::update)
      .method("pushModCreditsToList", &S::pushModCreditsToList)
      .method("unselectableCheck", &S::unselectableCheck)
      .method("changeSelection", &S::changeSelection, {Dynamic(0)});
}

}  // namespace tempra::states
