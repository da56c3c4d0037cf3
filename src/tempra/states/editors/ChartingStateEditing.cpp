// The chart editor's editing: notes and event groups placed from the
// cursor or the vortex keys, the entry behind a note sprite selected,
// retyped or deleted, sustains lengthened, events stepped through, and new
// sections appended.

#include <cmath>
#include <cstdlib>

#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/text/FlxText.h"
#include "runtime/Anon.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/editors/ChartEntries.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::input::keyboard::FlxKey;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using objects::Note;

namespace {

using chart_entries::member;
using chart_entries::element;
using chart_entries::held;

// Exact, with no tolerance. Null, text and NaN match nothing, so a malformed entry is passed over.
bool sameNumber(const Dynamic& value, double number) { return value.isNumber() && value.asFloat() == number; }

// The sprites of a group as they are now: a redraw during a pass empties
// the group, and every sprite under the mouse is still handled.
std::vector<Ref<Note>> aliveNotes(flixel::group::FlxTypedGroup* group) {
  // The cast drops empty slots and members that are not notes. The returned references keep a
  // sprite in memory even after the group has let go of it.
  std::vector<Ref<Note>> notes;
  if (!group) return notes;
  for (const auto& member : group->members)
    if (auto* note = dynamic_cast<Note*>(member.get()); note && note->exists && note->alive)
      notes.emplace_back(note);
  return notes;
}

// Compares identity, not content: of two entries with the same time and lane, just the one passed
// in goes. It returns straight after the erase, since the index would no longer fit the shortened
// list.
bool removeEntry(Array* list, const Dynamic& entry) {
  if (!list) return false;
  for (size_t i = 0; i < list->items.size(); ++i)
    if (list->items[i].asObject() == entry.asObject()) {
      list->items.erase(list->items.begin() + std::ptrdiff_t(i));
      return true;
    }
  return false;
}

}  // namespace

void ChartingState::addSection(double sectionBeats) {
  // An infinite or NaN length falls back to 4 beats, before it can reach the integer conversion of
  // the step count below.
  const double beats = std::isfinite(sectionBeats) ? sectionBeats : 4;
  // A beat is four steps, so 4 beats give a `lengthInSteps` of 16 and 3.5 beats give 14. The
  // chart's BPM is copied in, but `changeBPM` is false.
  auto record = runtime::makeAnon({{Symbol("sectionBeats"), Dynamic(beats)},
                                   {Symbol("bpm"), member(_song, "bpm")},
                                   {Symbol("changeBPM"), Dynamic(false)},
                                   {Symbol("mustHitSection"), Dynamic(true)},
                                   {Symbol("gfSection"), Dynamic(false)},
                                   {Symbol("sectionNotes"), Dynamic(runtime::makeArray())},
                                   {Symbol("typeOfSection"), Dynamic(0)},
                                   {Symbol("altAnim"), Dynamic(false)},
                                   {Symbol("lengthInSteps"), Dynamic(runtime::num::checkedInt(4 * beats))}});
  Array* sections = member(_song, "notes").asArray();
  if (!sections) {
    // The list is read back from the chart instead of used directly: if the chart could not take
    // the field, `sections` stays null and nothing is appended.
    runtime::Reflect::setField(_song, Symbol("notes"), Dynamic(runtime::makeArray()));
    sections = member(_song, "notes").asArray();
  }
  if (sections) sections->push(Dynamic(record));
}

// Null arguments fall back to the cursor's time, the mouse's column and the type chosen in the
// panel. The vortex path through `doANoteThing` supplies all three.
void ChartingState::addNote(const Dynamic& strum, const Dynamic& data, const Dynamic& type) {
  double time = 0;
  // Zoom is left out of the conversion, so the cursor's height is scaled by the section's length
  // here: in a 3-beat section a y of 320 is read as 240. The result is relative to the section,
  // hence the start time added. Without the cursor or the grid the time stays 0.
  if (dummyArrow && gridBG)
    time = getStrumTime(dummyArrow->y * getSectionBeats() * 0.25, false) + sectionStartTime();
  int32_t laneValue = 0;
  // The first column belongs to events, so lanes count from the second. Were `GRID_SIZE` 40, an x
  // of 50 would give 0.25 and lane 0, and an x of 10 would give -0.75 and lane -1. The floor
  // matters: truncation would turn -0.75 into lane 0.
  if (FlxG::mouse)
    laneValue = runtime::num::checkedInt(std::floor((double(FlxG::mouse->x) - GRID_SIZE) / GRID_SIZE));
  int32_t typeIndex = currentType;
  if (!strum.isNull()) time = strum.asFloat();
  if (!data.isNull()) laneValue = data.asInt();
  if (!type.isNull()) typeIndex = type.asInt();

  const Dynamic typeName = noteTypeIntMap->get(Dynamic(typeIndex));
  if (laneValue <= -1) {
    const std::string id = eventDropDown ? eventDropDown->get_selectedId().value_or("") : std::string();
    char* end = nullptr;
    // The list's id is a row of `eventStuff` written as text. The whole id must parse; an empty
    // one, or one like "3x", selects row 0.
    const long row = std::strtol(id.c_str(), &end, 10);
    const bool parsed = !id.empty() && end && *end == '\0';
    const Dynamic name = element(eventStuff->get(parsed ? int32_t(row) : 0), 0);
    auto event = runtime::makeArray({Dynamic(name.isNull() ? std::string() : name.toString()),
                                     Dynamic(value1InputText ? value1InputText->text : std::string()),
                                     Dynamic(value2InputText ? value2InputText->text : std::string())});
    Array* events = member(_song, "events").asArray();
    if (!events) {
      runtime::Reflect::setField(_song, Symbol("events"), Dynamic(runtime::makeArray()));
      events = member(_song, "events").asArray();
    }
    if (!events) return;
    // An event entry is a time and a list of events, each a name and two values: [1200, [[name,
    // value1, value2]]]. It has no third slot, which is how `changeEventSelected` tells it from a
    // note. A new group is made even when another already has the same time.
    events->push(Dynamic(runtime::makeArray({Dynamic(time), Dynamic(runtime::makeArray({Dynamic(event)}))})));
    // Taken from the chart's own list, because selection and deletion later compare entries by
    // identity.
    curSelectedNote = events->items.back();
    curEventSelected = 0;
  } else {
    Array* notes = member(currentSection(), "sectionNotes").asArray();
    // A section without a note list takes no note, and the selection stays as it was.
    if (!notes) return;
    // The slots are time, lane, sustain length, type name and a flag. The 0 in the third slot must
    // be there: a null would make the entry pass for an event.
    notes->push(Dynamic(runtime::makeArray({Dynamic(time), Dynamic(laneValue), Dynamic(0), typeName, Dynamic(true)})));
    curSelectedNote = notes->items.back();
  }
  // With no change this just refreshes the event label: "1 / 1" after a new event, "None" after a
  // note.
  changeEventSelected();

  if (held(FlxKey::CONTROL) && laneValue >= 0) {
    // The twin goes four lanes on in eight, as it always has; one that
    // would fall outside a smaller grid is left out.
    const int32_t twin = (laneValue + 4) % 8;
    // Lane 6 gets its twin in lane 2, since 10 % 8 is 2. With 4 keys and one strum group, lane 1
    // gets none, since 5 is outside the grid. The first note stays the selected one.
    Array* notes = member(currentSection(), "sectionNotes").asArray();
    if (notes && twin < keys() * strumGroups())
      notes->push(Dynamic(runtime::makeArray({Dynamic(time), Dynamic(twin), Dynamic(0), typeName, Dynamic(true)})));
  }
  if (strumTimeInputText) strumTimeInputText->set_text(element(curSelectedNote, 0).toString());
  updateGrid();
  updateNoteUI();
}

// A sprite holds no link to its entry, so the entry is found again by time and lane. Skipping the
// selected entry lets repeated clicks reach another one stacked at the same spot; when there is no
// other, the result is null.
Dynamic ChartingState::findEntry(Note* note, bool skipSelected) {
  if (!note) return Dynamic();
  auto skipped = [&](const Dynamic& entry) {
    return skipSelected && !curSelectedNote.isNull() && entry.asObject() == curSelectedNote.asObject();
  };
  // A negative `noteData` marks an event sprite. Events are searched across the whole chart, notes
  // just in the current section.
  if (note->noteData < 0) {
    Array* events = member(_song, "events").asArray();
    for (const Dynamic& entry : events ? events->items : std::vector<Dynamic>{})
      if (sameNumber(element(entry, 0), note->strumTime) && !skipped(entry)) return entry;
    return Dynamic();
  }
  const int32_t k = keys();
  const Dynamic current = currentSection();
  // Turns the sprite's column back into the chart's lane. A side that differs from the section's
  // `mustHitSection` lies in the second half, so `k` is added; strum groups above 1 add further
  // blocks. With 4 keys, column 2 on the other side is lane 6, and in group 2 it is lane 10.
  int64_t d = note->noteData;
  if (note->mustPress != member(current, "mustHitSection").isTrue()) d += k;
  if (note->lane > 1) d += int64_t(note->lane - 1) * k;
  Array* notes = member(current, "sectionNotes").asArray();
  for (const Dynamic& entry : notes ? notes->items : std::vector<Dynamic>{}) {
    Array* list = entry.asArray();
    if (!list || skipped(entry)) continue;
    // An entry without a sustain slot cannot be selected, since the selection code would take it
    // for an event; it can still be deleted.
    if (skipSelected && list->get_length() <= 2) continue;
    if (sameNumber(list->get(0), note->strumTime) && sameNumber(list->get(1), double(d))) return entry;
  }
  return Dynamic();
}

void ChartingState::selectNote(Note* note) {
  const Dynamic entry = findEntry(note, true);
  if (!entry.isNull()) {
    curSelectedNote = entry;
    if (note->noteData < 0) {
      Array* group = element(entry, 1).asArray();
      // Opens a group at its last event: three events give index 2, shown as "3 / 3". An empty
      // group gives -1, which `changeEventSelected` brings back to 0.
      curEventSelected = group ? group->get_length() - 1 : 0;
    }
  }
  // Runs even when no entry was found; the old selection then stands and the panel is refreshed
  // around it. For a note it also resets the event index.
  changeEventSelected();
  updateGrid();
  updateNoteUI();
}

void ChartingState::deleteNote(Note* note) {
  // Here the selected entry counts as well, or a click could not delete it.
  const Dynamic entry = findEntry(note, false);
  if (!entry.isNull()) {
    const bool selected = entry.asObject() == curSelectedNote.asObject();
    if (note->noteData < 0) {
      if (selected) {
        curSelectedNote = Dynamic();
        changeEventSelected();
      }
      // The whole group goes, with every event in it, not just the one shown in the panel.
      removeEntry(member(_song, "events").asArray(), entry);
    } else {
      if (selected) curSelectedNote = Dynamic();
      removeEntry(member(currentSection(), "sectionNotes").asArray(), entry);
    }
  }
  updateGrid();
}

// Works as a toggle for one lane: a note under the strum line there is deleted, otherwise one is
// added at `cs`.
void ChartingState::doANoteThing(double cs, int32_t d, int32_t style) {
  bool deleted = false;
  objects::StrumNote* receptor = nullptr;
  if (strumLineNotes && d >= 0 && size_t(d) < strumLineNotes->members.size())
    receptor = dynamic_cast<objects::StrumNote*>(strumLineNotes->members[size_t(d)].get());
  if (receptor && curRenderedNotes && receptor->overlaps(curRenderedNotes.get())) {
    // One pixel inside the receptor's corner, so a note that merely touches the edge from the next
    // column is not hit.
    flixel::math::FlxPoint point = flixel::math::FlxPoint::get(receptor->x + 1, (strumLine ? strumLine->y : 0) + 1);
    const int32_t k = keys();
    for (const Ref<Note>& note : aliveNotes(curRenderedNotes.get())) {
      if (!note->exists) break;  // an earlier deletion redrew the grid
      // `noteData` counts within one side, so the lane is reduced the same way: with 4 keys, lane
      // 5 looks for column 1. Event sprites are negative and cannot match.
      if (!note->overlapsPoint(point) || note->noteData != d % k) continue;
      if (!deleted) deleteNote(note.get());
      deleted = true;
    }
    point->put();
  }
  if (!deleted) addNote(Dynamic(cs), Dynamic(d), Dynamic(style));
}

void ChartingState::clickOnNotes() {
  // The first edit redraws the grid and ends the other sprites, so the
  // notes under the mouse are all picked out before any is acted on; an
  // ended sprite still tells which entry it showed.
  std::vector<Ref<Note>> hit;
  for (const Ref<Note>& note : aliveNotes(curRenderedNotes.get()))
    if (FlxG::mouse->overlaps(note.get())) hit.push_back(note);
  // Control or the right button wins over Alt. With neither held, a click deletes.
  const bool selecting = held(FlxKey::CONTROL) || FlxG::mouse->get_justPressedRight();
  for (const Ref<Note>& note : hit) {
    if (selecting) {
      selectNote(note.get());
    } else if (held(FlxKey::ALT)) {
      // Showing the selection reads the note's own type into the Note tab;
      // the click is there to give it the type chosen before.
      const int32_t chosen = currentType;
      selectNote(note.get());
      currentType = chosen;
      // The check keeps a type name out of an event entry. If the clicked note was already
      // selected, `selectNote` finds no other and leaves it selected, so it is still retyped here.
      if (chart_entries::isNoteEntry(curSelectedNote))
        curSelectedNote.asArray()->set(3, noteTypeIntMap->get(Dynamic(currentType)));
      // `selectNote` redrew the grid while the entry still had its old type, so it has to be drawn
      // again.
      updateGrid();
      updateNoteUI();
    } else {
      deleteNote(note.get());
    }
  }
}

// Events have no number in the third slot and are left alone. The length stops at 0: 100 with -150
// gives 0, not -50.
void ChartingState::changeNoteSustain(double value) {
  Array* entry = curSelectedNote.asArray();
  if (entry && !entry->get(2).isNull() && entry->get(2).isNumber()) {
    const double length = entry->get(2).asFloat() + value;
    entry->set(2, Dynamic(length > 0 ? length : 0));
  }
  updateNoteUI();
  updateGrid();
}

// Steps through the events of the selected group and wraps at both ends: of three, index 2 with +1
// goes to 0, and index 0 with -1 goes to 2. Callers pass 0 to bring the index into range and
// refresh the label.
void ChartingState::changeEventSelected(int32_t change) {
  if (!curSelectedNote.isNull() && element(curSelectedNote, 2).isNull()) {
    Array* group = element(curSelectedNote, 1).asArray();
    const int32_t size = group ? group->get_length() : 0;
    curEventSelected += change;
    if (curEventSelected < 0)
      curEventSelected = size - 1;
    else if (curEventSelected >= size)
      curEventSelected = 0;
    // An empty group makes the wrap above give -1; the index must not stay negative.
    if (curEventSelected < 0) curEventSelected = 0;
    if (selectedEventText)
      selectedEventText->set_text("Selected Event: " + std::to_string(curEventSelected + 1) + " / " +
                                  std::to_string(size));
  } else {
    curEventSelected = 0;
    if (selectedEventText) selectedEventText->set_text("Selected Event: None");
  }
  updateNoteUI();
}

// Joins the names of a group, so events A and B give "A, B". Anything that is not an array gives
// an empty string.
std::string ChartingState::getEventName(const Dynamic& names) {
  std::string joined;
  Array* group = names.asArray();
  bool first = true;
  for (const Dynamic& event : group ? group->items : std::vector<Dynamic>{}) {
    if (!first) joined += ", ";
    first = false;
    joined += element(event, 0).toString();
  }
  return joined;
}

// A new array replaces the old one; whoever still holds the old list keeps its contents.
void ChartingState::clearEvents() {
  runtime::Reflect::setField(_song, Symbol("events"), Dynamic(runtime::makeArray()));
  updateGrid();
}

// Empties the notes of each section but keeps the sections with their lengths and BPM settings;
// events are left to `clearEvents`.
void ChartingState::clearSong() {
  Array* sections = member(_song, "notes").asArray();
  for (const Dynamic& s : sections ? sections->items : std::vector<Dynamic>{})
    runtime::Reflect::setField(s, Symbol("sectionNotes"), Dynamic(runtime::makeArray()));
  updateGrid();
}

}  // namespace tempra::states::editors
