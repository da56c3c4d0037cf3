// The chart editor's Section, Note and Events tabs, the section operations
// behind their buttons, and the one handler every panel widget reports its
// changes to.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUISlider.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "runtime/Utf16.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/states/editors/ChartEntries.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::addons::ui::FlxUI;
using flixel::addons::ui::FlxUICheckBox;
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
using chart_entries::element;
using chart_entries::number;

// The whole part of a number that fits, else `fallback`.
int32_t wholeOr(double value, int32_t fallback) {
  // trunc drops the fraction toward zero, so 3.9 gives 3 and -3.9 gives -3.
  const double v = std::trunc(value);
  // The range is checked on the double, before the cast, because converting a double that does not
  // fit an int32_t is undefined in C++. NaN and the infinities fail isfinite and take the fallback
  // as well.
  if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return fallback;
  return int32_t(v);
}
void trace(const std::string& line) { runtime::Trace::trace(Dynamic(line)); }
void logError(const std::string& line) {
  // The log may not exist, in which case the message is dropped.
  if (FlxG::log) FlxG::log->error(Dynamic(line));
}
bool endsWith(const std::string& text, const std::string& end) {
  // The size test has to come first: for a text shorter than the ending, the unsigned subtraction
  // would wrap round to a huge position.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
// Cuts by length alone and does not look at what it cuts, so callers test endsWith first. Both
// lengths are counted in UTF-16 units, the unit that substring takes.
std::string withoutEnd(const std::string& text, const std::string& end) {
  return runtime::utf16::substring(text, 0, runtime::utf16::length(text) - runtime::utf16::length(end));
}
Ref<FlxText> label(double x, double y, const std::string& text) { return runtime::make<FlxText>(x, y, 0, text); }
// Builds a new list of new three-part arrays (name, value 1, value 2), so that editing an event in
// a pasted group leaves the group it came from as it was. Anything that is not an array gives an
// empty list.
Ref<Array> eventCopies(const Dynamic& events) {
  auto copies = runtime::makeArray();
  if (Array* list = events.asArray())
    for (const Dynamic& event : list->items)
      copies->push(Dynamic(runtime::makeArray({element(event, 0), element(event, 1), element(event, 2)})));
  return copies;
}
// The mod folders a tab scans for `sub`, in the order they are read.
std::vector<std::string> modFolders(const std::string& sub) {
  // The order decides who wins a clash of names: both scanning tabs keep the first file they meet
  // for a name, so the shared mods folder comes before the current mod, and that before the global
  // mods.
  std::vector<std::string> folders = {Paths::mods(sub), Paths::mods(Paths::currentModDirectory + "/" + sub)};
  for (const std::string& mod : Paths::getGlobalMods()) folders.push_back(Paths::mods(mod + "/" + sub));
  return folders;
}
// Wraps an action as a widget callback that holds the editor weakly. A strong reference would let
// widgets the editor owns keep the editor alive in turn. Once the editor is gone the callback does
// nothing.
template <class Editor, class Action>
Ref<runtime::Function> bound(Editor* editor, Action action) {
  runtime::WeakRef<Editor> self(editor);
  return runtime::makeFunction([self, action](runtime::Args args) {
    // The locked reference lasts until the action returns, so the editor cannot be destroyed in
    // the middle of it.
    if (Ref<Editor> live = self.lock()) action(*live, args);
    return Dynamic();
  });
}
std::string idArg(runtime::Args args) { return args.size() > 0 ? args[0].toString() : std::string(); }
// Turns a drop-down id into a row number. Text that does not start with a number gives 0, any
// negative number gives -1, and large ones stop at the Int maximum. Trailing characters are
// ignored, so "12abc" gives 12.
int32_t parseId(const std::string& id) {
  char* end = nullptr;
  const long value = std::strtol(id.c_str(), &end, 10);
  return end == id.c_str() ? 0 : int32_t(std::clamp<long>(value, -1, std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Builds the Section tab from the current section's values. getEvent later recognises the steppers
// by the name set here and the checkboxes by their caption, so changing either one here means
// changing it there too.
void ChartingState::addSectionUI() {
  auto tab = runtime::make<FlxUI>(Dynamic(), Dynamic(UI_box));
  tab->name = "Section";
  const Dynamic current = currentSection();
  check_mustHitSection = runtime::make<FlxUICheckBox>(10, 15, std::string("Must hit section"), 100);
  check_mustHitSection->name = "check_mustHit";
  check_mustHitSection->set_checked(member(current, "mustHitSection").isTrue());
  check_gfSection =
      runtime::make<FlxUICheckBox>(10, check_mustHitSection->y + 22, std::string("GF section"), 100);
  check_gfSection->name = "check_gf";
  check_gfSection->set_checked(member(current, "gfSection").isTrue());
  check_altAnim = runtime::make<FlxUICheckBox>(check_gfSection->x + 120, check_gfSection->y,
                                               std::string("Alt Animation"), 100);
  check_altAnim->set_checked(member(current, "altAnim").isTrue());
  check_altAnim->name = "check_altAnim";

  stepperBeats = runtime::make<FlxUINumericStepper>(10, 100, 1, 4, 1, 6, 2);
  stepperBeats->set_value(getSectionBeats());
  stepperBeats->name = "section_beats";
  blockPressWhileTypingOnStepper.push_back(stepperBeats);
  check_changeBPM = runtime::make<FlxUICheckBox>(10, stepperBeats->y + 30, std::string("Change BPM"), 100);
  check_changeBPM->set_checked(member(current, "changeBPM").isTrue());
  check_changeBPM->name = "check_changeBPM";
  stepperSectionBPM =
      runtime::make<FlxUINumericStepper>(10, check_changeBPM->y + 20, 1, data::Conductor::get_bpm(), 0, 999, 1);
  // The section's own tempo is shown only when the section changes the tempo; otherwise the
  // stepper shows the tempo the Conductor is running at.
  stepperSectionBPM->set_value(check_changeBPM->checked ? number(member(current, "bpm"))
                                                        : data::Conductor::get_bpm());
  stepperSectionBPM->name = "section_bpm";
  blockPressWhileTypingOnStepper.push_back(stepperSectionBPM);

  // Makes a button whose action receives the live editor as an argument, so the actions below need
  // not capture the editor themselves.
  auto button = [this](double x, double y, const char* caption, std::function<void(ChartingState&)> action) {
    return runtime::make<FlxButton>(x, y, std::string(caption),
                                    bound(this, [action](ChartingState& editor, runtime::Args) { action(editor); }));
  };
  // The filters are read when the operations run.
  auto notesFilter = runtime::make<FlxUICheckBox>(10, 0, std::string("Notes"), 100);
  // Both filters are created before the buttons, because the Paste and Clear actions capture them,
  // but they can be placed only afterwards, since their position is measured from the Clear
  // button.
  auto eventsFilter = runtime::make<FlxUICheckBox>(0, 0, std::string("Events"), 100);
  runtime::WeakRef<FlxUICheckBox> notesRef(notesFilter.get()), eventsRef(eventsFilter.get());
  auto filters = [notesRef, eventsRef] {
    Ref<FlxUICheckBox> n = notesRef.lock(), e = eventsRef.lock();
    // A checkbox that no longer exists counts as unticked, so the operation then leaves that kind
    // of entry alone.
    return std::pair<bool, bool>(n && n->checked, e && e->checked);
  };
  auto copy = button(10, 190, "Copy Section", [](ChartingState& editor) { editor.copySection(); });
  auto paste = button(copy->x + 100, copy->y, "Paste Section", [filters](ChartingState& editor) {
    const auto [notes, events] = filters();
    editor.pasteSection(notes, events);
  });
  auto clear = button(paste->x + 100, paste->y, "Clear", [filters](ChartingState& editor) {
    const auto [notes, events] = filters();
    editor.clearSection(notes, events);
  });
  clear->set_color(0xFFFF0000);
  clear->textLabel()->set_color(0xFFFFFFFF);
  notesFilter->setPosition(10, clear->y + 25);
  notesFilter->set_checked(true);
  eventsFilter->setPosition(notesFilter->x + 100, notesFilter->y);
  eventsFilter->set_checked(true);
  auto swap = button(10, notesFilter->y + 40, "Swap section", [](ChartingState& editor) { editor.swapSection(); });
  // Says how many sections back to copy from. A negative number reaches forward: -1 in section 3
  // copies from section 4.
  auto offset = runtime::make<FlxUINumericStepper>(0, 0, 1, 1, -999, 999, 0);
  runtime::WeakRef<FlxUINumericStepper> offsetRef(offset.get());
  auto copyLast = button(10, swap->y + 30, "Copy last section", [offsetRef](ChartingState& editor) {
    Ref<FlxUINumericStepper> n = offsetRef.lock();
    editor.copyLastSection(n ? wholeOr(n->value, 0) : 0);
  });
  // The graphic is resized first and the hitbox updated after it, because scaling a sprite does
  // not change the area that reacts to the mouse.
  copyLast->setGraphicSize(80, 30);
  copyLast->updateHitbox();
  offset->setPosition(copyLast->x + 100, copyLast->y);
  blockPressWhileTypingOnStepper.push_back(offset);
  auto duet = button(10, copyLast->y + 45, "Duet Notes", [](ChartingState& editor) { editor.duetNotes(); });
  auto mirror =
      button(duet->x + 100, duet->y, "Mirror Notes", [](ChartingState& editor) { editor.mirrorNotes(); });

  tab->add(label(stepperBeats->x, stepperBeats->y - 15, "Beats per Section:").get());
  for (flixel::FlxSprite* widget :
       std::initializer_list<flixel::FlxSprite*>{stepperBeats.get(), stepperSectionBPM.get(), check_mustHitSection.get(),
        check_gfSection.get(), check_altAnim.get(), check_changeBPM.get(), copy.get(), paste.get(), clear.get(),
        notesFilter.get(), eventsFilter.get(), swap.get(), offset.get(), copyLast.get(), duet.get(), mirror.get()})
    tab->add(widget);
  UI_box->addGroup(tab.get());
}

// Fills the clipboard that pasteSection reads. Notes and event groups share one list: a group is
// stored as time, -1, events, and the negative lane is what tells it from a note.
void ChartingState::copySection() {
  notesCopied = runtime::makeArray();
  // Remembered so that pasteSection can work out how far to move the times.
  sectionToCopy = curSec;
  // The clipboard holds the chart's own note arrays here, not copies, which is why pasteSection
  // has to build a new array for each note it adds.
  if (Array* notes = member(currentSection(), "sectionNotes").asArray())
    for (const Dynamic& note : std::vector<Dynamic>(notes->items)) notesCopied->push(note);
  // Events belong to no section in the song data, so they are picked by time. The start counts and
  // the end does not: a group exactly on the border belongs to the later section alone and is not
  // copied with both.
  const double start = sectionStartTime(0), end = sectionStartTime(1);
  if (Array* events = member(_song, "events").asArray())
    for (const Dynamic& group : events->items) {
      const Dynamic time = element(group, 0);
      if (time.isNull() || !(start <= number(time) && number(time) < end)) continue;
      notesCopied->push(Dynamic(runtime::makeArray({time, Dynamic(-1), Dynamic(eventCopies(element(group, 1)))})));
    }
}

// Adds the clipboard to the current section, keeping what is already there. The two flags choose
// notes, events or both, and an empty clipboard leaves everything untouched.
void ChartingState::pasteSection(bool notes, bool events) {
  if (!notesCopied || notesCopied->get_length() == 0) return;
  // Four steps make a beat. With a step of 125 ms and 4 beats, a section lasts 125 * 16 = 2000 ms,
  // so pasting section 2 into section 5 moves the times by 6000 ms. Pasting into an earlier
  // section gives a negative shift. The current section's beats and the current step length are
  // used for the whole distance.
  const double shift = data::Conductor::stepCrotchet * (getSectionBeats() * 4) * (curSec - sectionToCopy);
  Array* target = member(currentSection(), "sectionNotes").asArray();
  Array* chartEvents = member(_song, "events").asArray();
  for (const Dynamic& entry : std::vector<Dynamic>(notesCopied->items)) {
    const double time = number(element(entry, 0)) + shift;
    const Dynamic lane = element(entry, 1);
    // Sorts the entries by the mark copySection left: a negative lane is an event group, anything
    // else, a missing lane included, is a note.
    if (!lane.isNull() && number(lane) < 0) {
      // Event groups go into the song's own list, while notes go into the section. The events are
      // copied again on each paste, so two pastes of one clipboard do not share them.
      if (events && chartEvents)
        chartEvents->push(Dynamic(runtime::makeArray({Dynamic(time), Dynamic(eventCopies(element(entry, 2)))})));
    } else if (notes && target) {
      auto note = runtime::makeArray({Dynamic(time), lane, element(entry, 2), element(entry, 3)});
      // The fifth value is optional; it is added only where the source had one, so other notes
      // keep their four values.
      if (!element(entry, 4).isNull()) note->push(element(entry, 4));
      target->push(Dynamic(note));
    }
  }
  updateGrid();
}

void ChartingState::clearSection(bool notes, bool events) {
  // The section gets a new array instead of having its old one emptied. The clipboard is
  // unaffected, as it keeps its own list of the notes.
  if (notes) setMember(currentSection(), "sectionNotes", Dynamic(runtime::makeArray()));
  if (events) {
    const double start = sectionStartTime(0), end = sectionStartTime(1);
    if (Array* list = member(_song, "events").asArray())
      for (int32_t i = list->get_length() - 1; i >= 0; --i) {
        const Dynamic group = list->get(i), time = element(group, 0);
        if (!group.isNull() && !time.isNull() && start <= number(time) && number(time) < end) list->splice(i, 1);
      }
  }
  updateGrid();
  updateNoteUI();
}

// Swap, Duet and Mirror work on any layout: Swap and Duet between the first
// two strum groups, Mirror inside each group.
void ChartingState::swapSection() {
  // With 4 keys, lane 1 becomes 5 and lane 6 becomes 2. Lanes from 8 up belong to further strum
  // groups and stay where they are, as do negative lanes.
  const int32_t k = keys();
  Array* notes = member(currentSection(), "sectionNotes").asArray();
  // With a single strum group there is nothing to swap with, so the notes stay and only the redraw
  // below happens.
  if (notes && strumGroups() >= 2)
    for (const Dynamic& note : notes->items) {
      Array* entry = note.asArray();
      // A lane that is not a number is skipped rather than read as one, so a malformed note keeps
      // what it holds.
      if (!entry || !entry->get(1).isNumber()) continue;
      const int32_t d = wholeOr(entry->get(1).asFloat(), -1);
      if (d < 0 || d >= 2 * k) continue;
      entry->set(1, Dynamic(d < k ? d + k : d - k));
    }
  updateGrid();
}

// Copies the section n places back into the current one, adding to the notes already there. Zero
// does nothing, since copying a section onto itself would double its notes.
void ChartingState::copyLastSection(int32_t n) {
  if (n == 0) return;
  // For a positive n the target is moved up where needed so that the source is never below 0: with
  // n = 2 in section 1, section 0 is copied into section 2.
  const int32_t target = std::max(curSec, n), source = target - n;
  Array* to = member(section(target), "sectionNotes").asArray();
  Array* from = member(section(source), "sectionNotes").asArray();
  // Checked before anything is changed. The message names the section that was not found, looking
  // at the target first.
  if (!to || !from) {
    logError("Copy last section: there is no section " + std::to_string(to ? source : target) + " to copy " +
             (to ? "from" : "into"));
    return;
  }
  // Steps per beat times beats per section gives the length: 125 ms * 4 * 4 * 1 = 2000 ms for one
  // section. The sign of n carries over, so copying from a later section moves the times back.
  const double shift = data::Conductor::stepCrotchet * 4 * getSectionBeats(section(target)) * n;
  for (const Dynamic& note : std::vector<Dynamic>(from->items))
    to->push(Dynamic(runtime::makeArray(
        {Dynamic(number(element(note, 0)) + shift), element(note, 1), element(note, 2), element(note, 3)})));
  const double start = sectionStartTime(-n), end = sectionStartTime(-n + 1);
  // Only the groups there now: the copies must not be copied again.
  if (Array* events = member(_song, "events").asArray()) {
    const std::vector<Dynamic> groups = events->items;
    for (const Dynamic& group : groups) {
      const Dynamic time = element(group, 0);
      if (time.isNull() || !(start <= number(time) && number(time) < end)) continue;
      events->push(
          Dynamic(runtime::makeArray({Dynamic(number(time) + shift), Dynamic(eventCopies(element(group, 1)))})));
    }
  }
  updateGrid();
}

// Gives each note of the first two strum groups a twin in the same column of the other group, with
// the same time, length and type. With 4 keys, a note in lane 2 gets a twin in lane 6, and one in
// lane 5 a twin in lane 1.
void ChartingState::duetNotes() {
  const int32_t k = keys();
  Array* notes = member(currentSection(), "sectionNotes").asArray();
  if (notes && strumGroups() >= 2) {
    // The twins are collected first and added after the loop. Adding to the list while walking it
    // could move its storage under the loop, and the new twins would be twinned in turn.
    std::vector<Dynamic> twins;
    for (const Dynamic& note : notes->items) {
      const int32_t d = wholeOr(number(element(note, 1)), 0);
      if (d < 0 || d >= 2 * k) continue;
      auto twin = runtime::makeArray({element(note, 0), Dynamic(d < k ? d + k : d - k), element(note, 2),
                                      element(note, 3)});
      if (!element(note, 4).isNull()) twin->push(element(note, 4));
      twins.emplace_back(twin);
    }
    for (const Dynamic& twin : twins) notes->push(twin);
  }
  updateGrid();
}

void ChartingState::mirrorNotes() {
  const int32_t k = keys();
  if (Array* notes = member(currentSection(), "sectionNotes").asArray())
    for (const Dynamic& note : notes->items) {
      Array* entry = note.asArray();
      if (!entry) continue;
      const int32_t d = wholeOr(number(entry->get(1)), 0);
      if (d < 0) continue;
      // d / k is the strum group and d % k the column in it; only the column is reversed. With 4
      // keys, lane 6 is group 1, column 2, and becomes 4 + (3 - 2) = 5. Mirroring a second time
      // brings the notes back.
      entry->set(1, Dynamic((d / k) * k + (k - 1 - d % k)));
    }
  updateGrid();
}

// Builds the Note tab and, along the way, numbers all note types: first the built-in list, then
// those found in the mod folders. It needs noteTypeList and both type maps to exist already.
void ChartingState::addNoteUI() {
  auto tab = runtime::make<FlxUI>(Dynamic(), Dynamic(UI_box));
  tab->name = "Note";
  const double step = data::Conductor::stepCrotchet;
  // The sustain length moves by half a step and ends at 64 steps: with a step of 125 ms that is
  // 62.5 ms a click, up to 8000 ms. The values come from the tempo at the moment the tab is built.
  stepperSusLength = runtime::make<FlxUINumericStepper>(10, 25, step / 2, 0, 0, step * 64);
  stepperSusLength->set_value(0);
  stepperSusLength->name = "note_susLength";
  blockPressWhileTypingOnStepper.push_back(stepperSusLength);
  strumTimeInputText = runtime::make<extensions::FlxUIInputTextEx>(10, 65, 180, std::string("0"));
  tab->add(strumTimeInputText.get());
  blockPressWhileTypingOn.push_back(strumTimeInputText);

  std::vector<std::string> names;
  // key has to stay equal to the position of the type in names. The drop-down hands back that
  // position as its id, and noteTypeIntMap is asked with the same number for the name.
  int32_t key = 0;
  for (const Dynamic& name : noteTypeList->items) {
    names.push_back(name.toString());
    noteTypeMap->set(name, Dynamic(key));
    noteTypeIntMap->set(Dynamic(key), name);
    ++key;
  }
  for (const std::string& folder : modFolders("custom_notetypes/")) {
    if (!ContentFiles::isDirectory(folder)) continue;
    for (const std::string& file : ContentFiles::readDirectory(folder)) {
      const std::string path = folder + file;
      if (ContentFiles::isDirectory(path)) continue;
      // None of these endings is the end of another, so a file matches at most one of them.
      for (const char* ext : {".lua", ".hscript", ".hx", ".hxs"}) {
        if (!endsWith(file, ext)) continue;
        const std::string name = withoutEnd(file, ext);
        // The first file found for a name wins. A later one is passed over entirely, so its script
        // is not loaded either, and a mod cannot replace a built-in type here.
        if (noteTypeMap->exists(Dynamic(name))) continue;
        names.push_back(name);
        noteTypeMap->set(Dynamic(name), Dynamic(key));
        noteTypeIntMap->set(Dynamic(key), Dynamic(name));
        // Lua types are only listed by name at this point; the other kinds are loaded as scripts
        // and kept under the type's name.
        if (std::string(ext) != ".lua") {
          // A script that does not load leaves its type listed, without it.
          try {
            notetypeScripts->set(Dynamic(name), Dynamic(data::scripts::TempraIris::fromFile(path, name, nullptr)));
          } catch (const std::exception& e) {
            logError("The note type script \"" + path + "\" does not load: " + e.what());
          }
        }
        // Counted even when the script failed to load, because its name is already in the list and
        // the numbers must keep in step with it.
        ++key;
      }
    }
  }
  // The numbers are put on after the maps are filled, so the maps and the notes keep the bare
  // names: "Spin" in position 2 shows as "2. Spin". The first entry stays without a number.
  for (size_t i = 1; i < names.size(); ++i) names[i] = std::to_string(i) + ". " + names[i];
  noteTypeDropDown = runtime::make<extensions::FlxUIDropDownMenuEx>(
      10, 105, flixel::addons::ui::FlxUIDropDownMenu::makeStrIdLabelArray(names, true),
      bound(this, [](ChartingState& editor, runtime::Args args) {
        // The chosen type is remembered even with nothing selected; a selected note also gets the
        // type's name in its fourth value.
        editor.currentType = parseId(idArg(args));
        if (chart_entries::isNoteEntry(editor.curSelectedNote)) {
          editor.curSelectedNote.asArray()->set(3, editor.noteTypeIntMap->get(Dynamic(editor.currentType)));
          editor.updateGrid();
        }
      }));
  blockPressWhileScrolling.push_back(noteTypeDropDown);
  tab->add(label(10, 10, "Sustain length:").get());
  tab->add(label(10, 50, "Strum time (in miliseconds):").get());
  tab->add(label(10, 90, "Note type:").get());
  // The drop-down is added after the other widgets, since later members are drawn on top and its
  // open list has to cover them.
  tab->add(stepperSusLength.get());
  tab->add(noteTypeDropDown.get());
  UI_box->addGroup(tab.get());
}

// Builds the Events tab. Event files from the mod folders are first added to eventStuff as pairs
// of name and description, and the drop-down is then made from all its rows, so the scan has to
// come before the list of names.
void ChartingState::addEventsUI() {
  auto tab = runtime::make<FlxUI>(Dynamic(), Dynamic(UI_box));
  tab->name = "Events";
  {
    // Holds the names found during this scan, so a name seen in an earlier folder hides the same
    // name in later ones.
    std::vector<std::string> taken;
    for (const std::string& folder : modFolders("custom_events/")) {
      if (!ContentFiles::isDirectory(folder)) continue;
      for (const std::string& file : ContentFiles::readDirectory(folder)) {
        const std::string path = folder + file;
        for (const char* ext : {".txt", ".hx", ".hxs", ".hscript"}) {
          // A readme is an ordinary text file beside the event descriptions and must not turn up
          // as an event.
          if (ContentFiles::isDirectory(path) || file == "readme.txt" || !endsWith(file, ext)) continue;
          const std::string name = withoutEnd(file, ext);
          if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            taken.push_back(name);
            // A .txt file holds the event's description itself, and one that cannot be read gives
            // an empty description. Scripts get a fixed text instead of their source.
            const bool script = std::string(ext) != ".txt";
            eventStuff->push(Dynamic(runtime::makeArray(
                {Dynamic(name),
                 Dynamic(script ? std::string("scripted description") : ContentFiles::getContent(path).value_or(""))})));
          }
          break;
        }
      }
    }
  }
  descText = runtime::make<FlxText>(20, 200, 0, element(eventStuff->get(0), 0).toString());
  std::vector<std::string> names;
  // The names follow the order of eventStuff, so the id that the drop-down reports is directly a
  // row of eventStuff.
  for (const Dynamic& row : eventStuff->items) names.push_back(element(row, 0).toString());
  tab->add(label(20, 30, "Event:").get());
  eventDropDown = runtime::make<extensions::FlxUIDropDownMenuEx>(
      20, 50, flixel::addons::ui::FlxUIDropDownMenu::makeStrIdLabelArray(names, true),
      bound(this, [](ChartingState& editor, runtime::Args args) {
        const int32_t selected = parseId(idArg(args));
        if (selected < 0 || selected >= editor.eventStuff->get_length()) return;
        editor.descText->set_text(element(editor.eventStuff->get(selected), 1).toString());
        if (editor.curSelectedNote.isNull()) return;
        // Showing the selection picks its row too; that changes nothing
        // and must not redraw the notes under the caller.
        const Dynamic name = element(editor.eventStuff->get(selected), 0);
        // A missing third value marks the selection as an event group, whose second value is the
        // list of events. A selected note has its length there, and must not have its data
        // replaced by an event name.
        if (element(editor.curSelectedNote, 2).isNull())
          if (Array* event = element(element(editor.curSelectedNote, 1), editor.curEventSelected).asArray()) {
            if (event->get(0).toString() == name.toString()) return;
            event->set(0, name);
          }
        editor.updateGrid();
      }));
  blockPressWhileScrolling.push_back(eventDropDown);
  tab->add(label(20, 90, "Value 1:").get());
  value1InputText = runtime::make<extensions::FlxUIInputTextEx>(20, 110, 100, std::string());
  blockPressWhileTypingOn.push_back(value1InputText);
  tab->add(label(20, 130, "Value 2:").get());
  value2InputText = runtime::make<extensions::FlxUIInputTextEx>(20, 150, 100, std::string());
  blockPressWhileTypingOn.push_back(value2InputText);

  // Tells event groups from notes by shape: a group is time and events, while a note has its
  // sustain length in third place. Nothing selected is not a group.
  auto isGroup = [](const Dynamic& entry) { return !entry.isNull() && element(entry, 2).isNull(); };
  auto square = [](FlxButton* b, double w, double h) {
    b->setGraphicSize(int32_t(w), int32_t(h));
    b->updateHitbox();
  };
  auto remove = runtime::make<FlxButton>(
      eventDropDown->x + eventDropDown->get_width() + 10, eventDropDown->y, std::string("-"),
      bound(this, [isGroup](ChartingState& editor, runtime::Args) {
        if (!isGroup(editor.curSelectedNote)) return;
        Array* list = element(editor.curSelectedNote, 1).asArray();
        // Removing the last event takes the whole group out of the song, so no group without
        // events is left behind, and the selection is dropped with it.
        if (!list || list->get_length() < 2) {
          if (Array* events = member(_song, "events").asArray()) events->remove(editor.curSelectedNote);
          editor.curSelectedNote = Dynamic();
        } else {
          list->remove(list->get(editor.curEventSelected));
        }
        // The selection steps back to the event before the removed one and is then held inside the
        // list. Removing event 2 selects event 1, and removing event 0 gives -1, which becomes 0
        // again.
        --editor.curEventSelected;
        if (editor.curEventSelected < 0) {
          editor.curEventSelected = 0;
        } else if (Array* now = element(editor.curSelectedNote, 1).asArray();
                   now && editor.curEventSelected >= now->get_length()) {
          editor.curEventSelected = now->get_length() - 1;
        }
        editor.changeEventSelected();
        editor.updateGrid();
      }));
  // The width is taken from the height to make a square. The buttons after this one take their
  // size and place from the one before, so they have to be made in this order.
  square(remove.get(), remove->get_height(), remove->get_height());
  remove->set_color(0xFFFF0000);
  remove->textLabel()->set_color(0xFFFFFFFF);
  remove->textLabel()->set_size(12);
  setAllLabelsOffset(remove.get(), -30, 0);
  tab->add(remove.get());
  auto addButton = runtime::make<FlxButton>(
      remove->x + remove->get_width() + 10, remove->y, std::string("+"),
      bound(this, [isGroup](ChartingState& editor, runtime::Args) {
        if (!isGroup(editor.curSelectedNote)) return;
        // A new event starts as three empty strings for name, value 1 and value 2, so the fields
        // have slots to write into.
        if (Array* list = element(editor.curSelectedNote, 1).asArray())
          list->push(Dynamic(runtime::makeArray({Dynamic(""), Dynamic(""), Dynamic("")})));
        editor.changeEventSelected(1);
        editor.updateGrid();
      }));
  square(addButton.get(), remove->get_width(), remove->get_height());
  addButton->set_color(0xFF008000);
  addButton->textLabel()->set_color(0xFFFFFFFF);
  addButton->textLabel()->set_size(12);
  setAllLabelsOffset(addButton.get(), -30, 0);
  tab->add(addButton.get());
  auto previous = runtime::make<FlxButton>(
      addButton->x + addButton->get_width() + 20, addButton->y, std::string("<"),
      bound(this, [](ChartingState& editor, runtime::Args) { editor.changeEventSelected(-1); }));
  square(previous.get(), addButton->get_width(), addButton->get_height());
  previous->textLabel()->set_size(12);
  setAllLabelsOffset(previous.get(), -30, 0);
  tab->add(previous.get());
  auto next = runtime::make<FlxButton>(
      previous->x + previous->get_width() + 10, previous->y, std::string(">"),
      bound(this, [](ChartingState& editor, runtime::Args) { editor.changeEventSelected(1); }));
  square(next.get(), previous->get_width(), previous->get_height());
  next->textLabel()->set_size(12);
  setAllLabelsOffset(next.get(), -30, 0);
  tab->add(next.get());
  // Starting 100 pixels left of "+" and ending 86 right of where ">" begins, the box has its
  // middle about under the middle of the four buttons, and the centred text follows.
  selectedEventText = runtime::make<FlxText>(addButton->x - 100, addButton->y + addButton->get_height() + 6,
                                             (next->x - addButton->x) + 186, std::string("Selected Event: None"));
  selectedEventText->set_alignment(std::string("center"));
  for (flixel::FlxSprite* widget : std::initializer_list<flixel::FlxSprite*>{
           selectedEventText.get(), descText.get(), value1InputText.get(), value2InputText.get(), eventDropDown.get()})
    tab->add(widget);
  UI_box->addGroup(tab.get());
}

// Sorts by kind of event first, then by widget: checkboxes by caption, steppers and the slider by
// name, text fields by identity. The song data is written before anything is redrawn. A sender of
// another type or an unknown name changes nothing.
void ChartingState::getEvent(const std::string& id, const Dynamic& sender, const Dynamic&, Ref<Array>) {
  const Dynamic current = currentSection();
  if (id == FlxUICheckBox::CLICK_EVENT) {
    auto* box = dynamic_cast<FlxUICheckBox*>(sender.asObject());
    if (!box) return;
    const std::string text = box->get_text();
    if (text == "Must hit section" || text == "GF section") {
      setMember(current, text == "GF section" ? "gfSection" : "mustHitSection", Dynamic(box->checked));
      updateGrid();
      updateHeads();
    } else if (text == "Alt Animation") {
      setMember(current, "altAnim", Dynamic(box->checked));
    } else if (text == "Change BPM") {
      setMember(current, "changeBPM", Dynamic(box->checked));
      trace("changed bpm shit");
    }
  } else if (id == FlxUINumericStepper::CHANGE_EVENT) {
    auto* stepper = dynamic_cast<FlxUINumericStepper*>(sender.asObject());
    if (!stepper) return;
    const std::string& name = stepper->name;
    const double v = stepper->value;
    trace(name);
    if (name == "section_beats") {
      setMember(current, "sectionBeats", Dynamic(wholeOr(v, 4)));
      reloadGridLayer();
    } else if (name == "song_speed") {
      setMember(_song, "speed", Dynamic(v));
    } else if (name == "song_bpm") {
      // The tempo map is built from the new tempo, not last frame's.
      tempBpm = v;
      setMember(_song, "bpm", Dynamic(v));
      data::Conductor::mapBPMChanges(_song);
      data::Conductor::set_bpm(v);
    } else if (name == "song_strums" || name == "song_keys") {
      const bool strums = name == "song_strums";
      const int32_t wanted = wholeOr(v, 1);
      const int32_t kOld = keys(), gOld = strumGroups();
      // Only one of the two counts differs from its old value, so a single test below serves both
      // steppers.
      const int32_t kNew = strums ? kOld : wanted, gNew = strums ? wanted : gOld;
      // Notes in columns or groups that would go are kept: the change is
      // refused rather than stranding them.
      int32_t stranded = 0;
      runtime::Array* sections = member(_song, "notes").asArray();
      for (const Dynamic& sec : sections ? sections->items : std::vector<Dynamic>{})
        if (Array* notes = member(sec, "sectionNotes").asArray())
          for (const Dynamic& note : notes->items) {
            // With 4 keys, lane 7 is group 1, column 3. Going down to 3 keys would strand it, as
            // column 3 no longer exists; going down to one strum group would too. Lanes that are
            // negative or unreadable are not counted.
            const int32_t d = wholeOr(number(element(note, 1)), -1);
            if (d >= 0 && (d % kOld >= kNew || d / kOld >= gNew)) ++stranded;
          }
      if (stranded > 0) {
        logError("The " + std::string(strums ? "strum" : "key") + " count stays " +
                 std::to_string(strums ? gOld : kOld) + ": " + std::to_string(stranded) +
                 " notes lie in the columns or strum groups it would remove");
        // The stepper already shows the refused number, so it is set back to match the song, which
        // has not been touched yet.
        stepper->set_value(strums ? gOld : kOld);
        return;
      }
      if (strums) {
        setMember(_song, "lanes", Dynamic(wanted));
        lanes = wanted;
      } else {
        // Every note moves to its column in the new numbering at once, so
        // unshown sections are saved the way they are drawn.
        for (const Dynamic& sec : sections ? sections->items : std::vector<Dynamic>{})
          if (Array* notes = member(sec, "sectionNotes").asArray())
            for (const Dynamic& note : notes->items) {
              Array* entry = note.asArray();
              const int32_t d = wholeOr(number(element(note, 1)), -1);
              if (!entry || d < 0) continue;
              // Group and column stay the same and only the number changes. From 4 to 5 keys, lane
              // 6 (group 1, column 2) becomes 1 * 5 + 2 = 7; left at 6 it would be read as column
              // 1.
              const int32_t shifted = (d / kOld) * kNew + d % kOld;
              entry->set(1, Dynamic(shifted));
              // The mark goes fifth; a note saved without a type gets the empty one.
              if (entry->get_length() < 4) entry->set(3, Dynamic(""));
              // pasteSection and duetNotes pass this fifth value on, so their copies keep the
              // mark.
              entry->set(4, Dynamic(true));
              trace("previous data: " + std::to_string(d) + " | new data: " + std::to_string(shifted) +
                    " | _song.notes data: " + entry->get(1).toString() +
                    " | youre not gonna shift again..? " + entry->get(4).toString());
            }
        setMember(_song, "keys", Dynamic(wanted));
        initialKeyCount = wanted;
      }
      // The new counts are stored in the song and the editor by now; the redraw has to come after
      // that, or it would use the old ones.
      reloadStrumShit();
      updateGrid();
      reloadGridLayer();
      setUIStuffPos();
    } else if (name == "note_susLength") {
      // An event group has no third value. Giving it a length would make it look like a note to
      // the tests that tell the two apart by that value.
      if (Array* note = curSelectedNote.asArray(); note && !note->get(2).isNull()) {
        note->set(2, Dynamic(v));
        updateGrid();
      }
    } else if (name == "section_bpm") {
      setMember(current, "bpm", Dynamic(v));
      updateGrid();
    } else if (name == "inst_volume") {
      if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->set_volume(v);
    } else if (name == "voices_volume") {
      if (vocals) vocals->set_volume(v);
    }
  } else if (id == flixel::addons::ui::FlxUIInputText::CHANGE_EVENT) {
    auto* field = dynamic_cast<flixel::addons::ui::FlxUIInputText*>(sender.asObject());
    if (!field) return;
    const std::string t = field->text;
    if (field == noteSplashesInputText.get()) {
      setMember(_song, "splashSkin", Dynamic(t));
    } else if (!curSelectedNote.isNull() && (field == value1InputText.get() || field == value2InputText.get())) {
      // Showing the selection writes the fields too; an unchanged value
      // must not redraw the notes under the caller.
      const int32_t slot = field == value1InputText.get() ? 1 : 2;
      Array* event = element(element(curSelectedNote, 1), curEventSelected).asArray();
      // Only a string with the same text counts as unchanged. A value stored as the number 5 is
      // therefore replaced by the string "5" even though both read alike.
      if (event && !(event->get(slot).isString() && event->get(slot).toString() == t)) {
        event->set(slot, Dynamic(t));
        updateGrid();
      }
    } else if (!curSelectedNote.isNull() && field == strumTimeInputText.get()) {
      char* end = nullptr;
      const double time = std::strtod(t.c_str(), &end);
      // A number too large to save keeps the time it had.
      if (end != t.c_str() && !std::isfinite(time)) return;
      // The number at the start of the text is used, so "12.5ms" gives 12.5, and text that starts
      // with no number gives 0.
      const double value = end == t.c_str() ? 0.0 : time;
      Array* entry = curSelectedNote.asArray();
      // The same time again ends here without a redraw, while a stored time that is not a number
      // is always replaced.
      if (!entry || (entry->get(0).isNumber() && entry->get(0).asFloat() == value)) return;
      entry->set(0, Dynamic(value));
      updateGrid();
    }
  } else if (id == flixel::addons::ui::FlxUISlider::CHANGE_EVENT) {
    auto* slider = dynamic_cast<flixel::addons::ui::FlxUISlider*>(sender.asObject());
    if (slider && slider->name == "playbackSpeed") playbackSpeed = std::trunc(slider->get_value());
  }
}

}  // namespace tempra::states::editors
