// The chart editor's grid: the mapping between song time and screen y,
// section start times, one chart entry made a note sprite, the full redraw
// of the current and neighbouring sections, and the section changes.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIDropDownMenu.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/AttachedFlxText.h"
#include "tempra/states/editors/ChartEntries.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::text::FlxTextBorderStyle;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using data::Conductor;
using objects::Note;

namespace {

using chart_entries::member;
using chart_entries::element;
using chart_entries::number;

// Lane data as the whole number it names; none for what is no finite
// number inside 32 bits.
std::optional<int32_t> whole(const Dynamic& value) {
  // Callers treat an empty result as a lane that cannot be drawn or an id that names nothing.
  if (!value.isNumber()) return std::nullopt;
  const double v = std::trunc(value.asFloat());
  // The range is tested before the cast because converting a double outside int32_t is undefined
  // behaviour. Truncation comes first, so 3.9 gives 3 and -0.5 gives 0.
  if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return int32_t(v);
}

// Maps v linearly from a..b onto c..d, without clamping, so values outside the first range land
// outside the second. An empty first range divides by zero, and the result is then not finite.
double remap(double v, double a, double b, double c, double d) { return c + (v - a) * (d - c) / (b - a); }

flixel::sound::FlxSound* music() { return FlxG::sound ? FlxG::sound->music.get() : nullptr; }

// Each flag belongs to one kind of warning. This keeps checks that run on every frame, such as
// keys() in notePass, from flooding the log, but a later and different bad value of the same kind
// stays silent.
void warnOnce(bool& warned, const std::string& text) {
  if (warned) return;
  warned = true;
  if (FlxG::log) FlxG::log->warn(Dynamic(text));
}

// The number serves only to be compared with an earlier stamp. A time that cannot be read gives 0
// instead of throwing.
int64_t stampOf(const std::string& path) {
  std::error_code code;
  const auto time = std::filesystem::last_write_time(ContentFiles::real(path), code);
  return code ? 0 : int64_t(time.time_since_epoch().count());
}

Ref<AttachedFlxText> label(double fieldWidth, const std::string& text, int32_t size, const char* align,
                           FlxTextBorderStyle::Tag border) {
  auto label = runtime::make<AttachedFlxText>(0, 0, fieldWidth, text, size);
  label->setFormat(Paths::font("vcr.ttf"), size, 0xFFFFFFFF, std::string(align), FlxTextBorderStyle::of(border),
                   0xFF000000);
  label->set_borderSize(1);
  return label;
}

}  // namespace

namespace {
// The widest grid one texture can hold: 408 lane columns and the event one.
constexpr int32_t kMaxColumns = 408;
// The most entries drawn of one section's notes, of its events and of each
// neighbour's: a section holds a few dozen, and each drawn one is a sprite
// with its own label, so a section of a hundred thousand would take the
// machine's memory.
constexpr size_t kMostDrawn = 500;
}  // namespace

// The result is between 1 and kMaxColumns, so callers may divide by it. A value of 500 becomes
// 408, while 0, NaN or a non-number becomes 1. The repaired value is written into the song, so
// saving the chart afterwards keeps it.
int32_t ChartingState::keys() {
  const Dynamic value = member(_song, "keys");
  if (value.isNumber() && value.asFloat() >= 1 && value.asFloat() <= kMaxColumns) return value.asInt();
  const int32_t fixed = value.isNumber() && value.asFloat() > kMaxColumns ? kMaxColumns : 1;
  warnOnce(warnedKeys_, "The chart's keys (" + value.toString() + ") are set to " + std::to_string(fixed));
  runtime::Reflect::setField(_song, Symbol("keys"), Dynamic(fixed));
  return fixed;
}

int32_t ChartingState::strumGroups() {
  const Dynamic value = member(_song, "lanes");
  // The limit depends on the keys, so that groups times keys stay within the texture: 4 keys allow
  // 102 groups, and 408 keys allow one.
  const int32_t most = std::max(1, kMaxColumns / keys());
  if (value.isNumber() && value.asFloat() >= 1 && value.asFloat() <= most) return value.asInt();
  const int32_t fixed = value.isNumber() && value.asFloat() > most ? most : 1;
  warnOnce(warnedLanes_, "The chart's lanes (" + value.toString() + ") are set to " + std::to_string(fixed));
  runtime::Reflect::setField(_song, Symbol("lanes"), Dynamic(fixed));
  return fixed;
}

// An index outside the list gives 0, which strumLineUpdateY tests for before it divides.
double ChartingState::zoom() const {
  return curZoom >= 0 && size_t(curZoom) < zoomList.size() ? zoomList[size_t(curZoom)] : 0;
}

// Gives null for an index outside the chart, so callers can ask for the section before the first
// or after the last.
Dynamic ChartingState::section(int32_t index) const {
  Array* sections = member(_song, "notes").asArray();
  if (!sections || index < 0 || index >= sections->get_length()) return Dynamic();
  return sections->get(index);
}

// The result is used as a divisor, so zero, negative and non-finite tempos are replaced by the
// fallback. The chart and its sections have separate warning flags, so one does not silence the
// other.
double ChartingState::usableBpm(const Dynamic& value, double fallback, bool chartWide) {
  if (value.isNumber() && std::isfinite(value.asFloat()) && value.asFloat() > 0) return value.asFloat();
  warnOnce(chartWide ? warnedChartBpm_ : warnedSectionBpm_,
           std::string(chartWide ? "The chart's" : "A section's") + " BPM (" + value.toString() +
               ") is not a positive number; the tempo before it is kept");
  return fallback;
}

// Inverse of getYfromStrum: with the same zoom setting, the top of the grid is 0 and the point
// halfway down its zoomed height is 8 steps. Both need gridBG to exist.
double ChartingState::getStrumTime(double y, bool doZoomCalc) {
  const double z = doZoomCalc ? zoom() : 1;
  return remap(y, gridBG->y, gridBG->y + gridBG->get_height() * z, 0, 16 * Conductor::stepCrotchet);
}

double ChartingState::getYfromStrum(double strumTime, bool doZoomCalc) {
  const double z = doZoomCalc ? zoom() : 1;
  return remap(strumTime, 0, 16 * Conductor::stepCrotchet, gridBG->y, gridBG->y + gridBG->get_height() * z);
}

// strumTime counts from the start of the current section. At zoom 1 one stepCrotchet lies one cell
// below the grid's top, at zoom 2 two cells; negative times lie above the grid.
double ChartingState::getYfromStrumNotes(double strumTime, double beats) {
  // One step is a cell of the zoom, whatever the section's length; written
  // so, a 0-beat section places its notes too.
  (void)beats;
  return strumTime * GRID_SIZE * zoom() / Conductor::stepCrotchet + (gridBG ? gridBG->y : 0);
}

// A null index means the current section. A section that does not exist, or one without a finite
// number of beats, counts as 4 beats, while a stored 0 stays 0.
double ChartingState::getSectionBeats(const Dynamic& index) {
  const Dynamic beats = member(section(index.isNull() ? curSec : index.asInt()), "sectionBeats");
  return beats.isNumber() && std::isfinite(beats.asFloat()) ? beats.asFloat() : 4;
}

// Adds up the lengths of the sections before curSec + add. With sections of 4 beats at 120 BPM,
// the second of which changes to 60, section 2 starts at 2000 + 4000 = 6000 ms.
double ChartingState::sectionStartTime(int32_t add) {
  double bpm = usableBpm(member(_song, "bpm"), 100, true);
  double position = 0;
  const int64_t end = int64_t(curSec) + add;
  Array* sections = member(_song, "notes").asArray();
  const int64_t count = sections ? sections->get_length() : 0;
  // Stops at the last section, so asking past the end gives the end of the chart, not a made-up
  // time.
  for (int64_t i = 0; i < end && i < count; ++i) {
    const Dynamic s = sections->get(int32_t(i));
    if (s.isNull()) continue;
    // A tempo change counts from its own section on, so it is applied before that section's length
    // is added.
    if (member(s, "changeBPM").isTrue()) bpm = usableBpm(member(s, "bpm"), bpm, false);
    position += getSectionBeats(Dynamic(int32_t(i))) * 60000 / bpm;
  }
  return position;
}

// Looks for the song's skin among the mods, then in the base files, and otherwise keeps the
// gameplay's skin. It runs on each redraw of the grid, before the notes are made.
void ChartingState::installSkin() {
  Ref<data::NoteSkinHelper> skin = PlayState::noteSkin;
  const Dynamic arrowSkin = member(_song, "arrowSkin");
  const std::string name =
      arrowSkin.isString() && !arrowSkin.stringRef().empty() ? arrowSkin.stringRef() : std::string("default");
  const std::string key = "noteskins/" + name + ".json";
  std::string path;
  // A key that is not allowed leaves the path empty, and the choice falls through to the skins
  // below.
  if (ContentFiles::allowed(key)) {
    const std::string mod = Paths::modFolders(key);
    const std::string base = Paths::strip(Paths::getPath(key, std::string("TEXT")));
    if (!mod.empty() && ContentFiles::exists(mod))
      path = mod;
    else if (name != "default" && ContentFiles::exists(base))
      path = base;
  }
  // With neither a skin file nor the gameplay's skin the notes would have
  // no lanes to draw in; the bundled default stands in.
  if (path.empty() && !skin && !Note::handler)
    path = Paths::strip(Paths::getPath(std::string("noteskins/default.json"), std::string("TEXT")));
  if (!path.empty()) {
    const int64_t stamp = stampOf(path);
    // The skin is parsed again only when its path or file time changes, so an edited skin file
    // shows on the next redraw. After a failed read skin_ is null, so the read is tried again each
    // time.
    if (!skin_ || path != skinPath_ || stamp != skinStamp_) {
      try {
        ++skinReads;
        skin_ = runtime::make<data::NoteSkinHelper>(path);
      } catch (const runtime::Error& e) {
        if (FlxG::log) FlxG::log->error(Dynamic(std::string(e.what())));
        skin_ = nullptr;
      }
      skinPath_ = path;
      skinStamp_ = stamp;
    }
    // A file that could not be read leaves the gameplay's skin in use, if there is one.
    if (skin_) skin = skin_;
  }
  if (!skin) return;
  data::NoteSkinHelper::setNoteHelpers(skin.get(), keys());
  // Opened from the menus before any song, no field has a texture yet and
  // the receptors would load nothing; they take the skin's own, as a song
  // gives them.
  if (!data::NoteSkinHelper::arrowSkin(0))
    data::NoteSkinHelper::arrowSkins = runtime::makeArray(
        {Dynamic(skin->text(Symbol("playerSkin"))), Dynamic(skin->text(Symbol("opponentSkin")))});
}

// An entry holds its time at 0, its lane at 1, its sustain at 2, its type at 3 and a flag at 4
// saying its lane is already shifted. An event has a null at 2 and its list of events at 1. The
// call can change the chart: it may rewrite lanes and types. It returns null for an entry that is
// no array or a note whose lane is unusable.
Ref<Note> ChartingState::setupNoteData(const Dynamic& entry, bool isNextSection, bool isPrevSection) {
  Array* list = entry.asArray();
  if (!list) return nullptr;
  const double t = number(list->get(0));
  const Dynamic sus = list->get(2);
  const bool isNote = !sus.isNull();
  const int32_t k = keys();
  // Kept at 1 or more because it is a divisor below.
  const int32_t k0 = std::max(initialKeyCount, 1);
  int32_t shifted = -1;
  if (isNote) {
    const std::optional<int32_t> d = whole(list->get(1));
    if (!d || *d < 0) return nullptr;
    shifted = *d;
    // Moves a lane to the current key count. In a chart that began with 4 keys and now has 6, lane
    // 5 is the second key of the second side: 5 % 6 and 5 % 4 differ, so it becomes 5 + 6 - 4 = 7,
    // the second key of that side again. Lane 1 agrees in both and stays. The sum is 64-bit so
    // that a large lane cannot overflow.
    if (!list->get(4).isTrue() && *d % k != *d % k0) shifted = int32_t(std::clamp<int64_t>(
        int64_t(*d) + k - k0, 0, std::numeric_limits<int32_t>::max()));
    // Only the current section's shift is written back; for a neighbour it affects just the
    // drawing.
    if (shifted != *d && !isNextSection && !isPrevSection) {
      Array* notes = member(currentSection(), "sectionNotes").asArray();
      for (const Dynamic& other : notes ? notes->items : std::vector<Dynamic>{}) {
        Array* o = other.asArray();
        if (!o || number(o->get(0)) != t || !o->get(1).isNumber() || o->get(1).asFloat() != *d ||
            o->get(4).isTrue())
          continue;
        o->set(1, Dynamic(shifted));
        // Without this flag the next redraw would shift again: the 7 above gives 1 for 6 keys but
        // 3 for 4, and would become 9.
        o->set(4, Dynamic(true));
        RUNTIME_TRACE(Dynamic("previous data: " + std::to_string(*d) + " | new data: " + std::to_string(shifted) +
                              " | _song.notes data: " + o->get(1).toString() +
                              " | youre not gonna shift again..? " + o->get(4).toString()));
        break;
      }
    }
  }

  auto note = runtime::make<Note>(t, isNote ? shifted % k : 0, nullptr, false, true);
  if (isNote) {
    // The stored lane splits into a group and a key within it: with 4 keys, 9 is group 2 and key
    // 1.
    note->lane = std::max(0, shifted / k);
    note->noteData = shifted % k;
  }
  note->alreadyShifted = true;

  if (isNote) {
    Dynamic type = list->get(3);
    // A type stored as a number is replaced in the chart by its entry in noteTypeIntMap, so later
    // readers find the name.
    if (type.isNumber()) {
      type = noteTypeIntMap->get(Dynamic(type.asInt()));
      list->set(3, type);
    }
    // Only a last element goes: dropping a middle one would move the placed
    // flag into the type's place.
    if (list->get_length() == 4 && (type.isNull() || (type.isString() && type.stringRef().empty()))) list->pop();
    note->sustainLength = number(sus);
    note->set_noteType(type.isString() ? std::optional<std::string>(type.stringRef()) : std::nullopt);
  } else {
    if (Ref<flixel::graphics::FlxGraphic> arrow = Paths::image("editors/eventArrow"))
      note->loadGraphic(Dynamic(arrow));
    const Dynamic group = list->get(1);
    Array* events = group.asArray();
    note->eventName = getEventName(group);
    note->eventLength = events ? events->get_length() : 0;
    // The two values are read only for a single event; updateGrid labels several events by their
    // names alone.
    if (note->eventLength < 2) {
      const Dynamic first = events ? events->get(0) : Dynamic();
      note->eventVal1 = element(first, 1).toString();
      note->eventVal2 = element(first, 2).toString();
    }
    // Marks the sprite as an event, which notePass relies on when it matches the selection and
    // flashes receptors.
    note->noteData = -1;
  }

  note->setGraphicSize(GRID_SIZE, GRID_SIZE);
  note->updateHitbox();
  // The first column belongs to events, so lane 0 starts one cell to the right and lane 5 at six
  // cells.
  note->set_x(isNote ? std::floor(double(shifted) * GRID_SIZE) + GRID_SIZE : 0);
  if (isNextSection || isPrevSection) {
    const Dynamic other = section(curSec + (isNextSection ? 1 : -1));
    // When a neighbour's mustHitSection differs from the current one, its two sides trade places
    // so that each column keeps its player. With 4 keys, lane 5 is drawn in lane 1's column and
    // lane 1 in lane 5's. Events match neither branch and stay in their own column.
    if (member(other, "mustHitSection").isTrue() != member(currentSection(), "mustHitSection").isTrue()) {
      if (shifted > k - 1)
        note->set_x(note->x - double(k) * GRID_SIZE);
      else if (isNote)
        note->set_x(note->x + double(k) * GRID_SIZE);
    }
  }
  const double beats = getSectionBeats(Dynamic(curSec + (isPrevSection ? -1 : (isNextSection ? 1 : 0))));
  // Measured from the current section's start for neighbours too, so the previous section falls
  // above the grid and the next one below it.
  note->set_y(getYfromStrumNotes(t - sectionStartTime(), beats));
  return note;
}

Ref<FlxSprite> ChartingState::setupSusNote(Note* note) {
  const double z = zoom();
  // The sustain's length in pixels, 16 steps being 16 cells at zoom 1.
  double h = remap(note->sustainLength, 0, 16 * Conductor::stepCrotchet, 0, GRID_SIZE * 16 * z);
  const double minimum = std::trunc(GRID_SIZE * z * 0.5 + GRID_SIZE * 0.5);
  // The bar begins at the middle of the note's cell, hence the half cell taken off. At zoom 1 a
  // sustain of 4 steps gives 1 + 4 - 0.5 = 4.5 cells and ends five cells below the note's top.
  h = std::floor(GRID_SIZE * z + h - GRID_SIZE * 0.5);
  // A stepCrotchet of zero makes the length infinite or NaN, and the bar then falls back to its
  // minimum, one cell at zoom 1.
  if (!std::isfinite(h) || h < minimum) h = minimum;
  // One white pixel row stretched: any length, one shared texture.
  h = std::min(std::max(h, 1.0), 1e7);
  // Half of the bar's 8 pixels are taken off to centre it in the column.
  auto bar = runtime::make<FlxSprite>(note->x + GRID_SIZE * 0.5 - 4, note->y + GRID_SIZE * 0.5);
  bar->makeGraphic(8, 1);
  bar->scale->set(1, h);
  bar->updateHitbox();
  return bar;
}

void ChartingState::updateGrid() {
  // The last drawing's sprites are destroyed once the new ones hold the
  // shared skin pictures, so that each label's own picture goes with it
  // and the skin's stay cached.
  struct Retired {
    std::vector<Ref<flixel::FlxBasic>> sprites;
    ~Retired() {
      for (const Ref<flixel::FlxBasic>& sprite : sprites)
        if (sprite) sprite->destroy();
    }
  } retired;
  for (Group* group : {curRenderedNotes.get(), curRenderedSustains.get(), curRenderedNoteType.get(),
                       nextRenderedNotes.get(), nextRenderedSustains.get(), prevRenderedNotes.get(),
                       prevRenderedSustains.get()})
    if (group) {
      // The references are copied before the group is cleared, which keeps the old sprites alive
      // until the function ends, on the early return as well.
      retired.sprites.insert(retired.sprites.end(), group->members.begin(), group->members.end());
      group->clear();
    }
  if (!curRenderedNotes || !gridBG) return;
  installSkin();

  // The tempo must be set before any note is placed, because setupNoteData and setupSusNote turn
  // times into pixels through stepCrotchet. A valid change in this section wins, then the last
  // valid change before it, then the chart's own BPM.
  const Dynamic current = currentSection();
  const Dynamic sectionBpm = member(current, "bpm");
  if (member(current, "changeBPM").isTrue() && sectionBpm.isNumber() && std::isfinite(sectionBpm.asFloat()) &&
      sectionBpm.asFloat() > 0) {
    Conductor::set_bpm(sectionBpm.asFloat());
  } else {
    double bpm = usableBpm(member(_song, "bpm"), 100, true);
    for (int32_t i = 0; i < curSec; ++i) {
      const Dynamic s = section(i);
      if (member(s, "changeBPM").isTrue()) bpm = usableBpm(member(s, "bpm"), bpm, false);
    }
    Conductor::set_bpm(bpm);
  }

  const int32_t k = keys();
  const bool mustHit = member(current, "mustHitSection").isTrue();
  size_t undrawn = 0;
  // Works on a copy, so the cut never shortens the chart itself. A section of 620 notes draws the
  // first 500 and adds 120 to the undrawn count.
  auto entries = [&](const Dynamic& s) {
    Array* notes = member(s, "sectionNotes").asArray();
    std::vector<Dynamic> list = notes ? notes->items : std::vector<Dynamic>{};
    if (list.size() > kMostDrawn) {
      undrawn += list.size() - kMostDrawn;
      list.resize(kMostDrawn);
    }
    return list;
  };
  for (const Dynamic& entry : entries(current)) {
    Ref<Note> note = setupNoteData(entry, false);
    if (!note) continue;
    curRenderedNotes->add(note.get());
    if (note->sustainLength > 0) curRenderedSustains->add(setupSusNote(note.get()).get());
    const Dynamic type = element(entry, 3);
    if (!type.isNull() && note->noteType && !note->noteType->empty()) {
      // A type the map does not know is labelled with a question mark.
      const Dynamic number = noteTypeMap->get(type);
      auto text = label(100, number.isNull() ? std::string("?") : number.toString(), 24, "center",
                        FlxTextBorderStyle::OUTLINE);
      text->xAdd = -32;
      text->yAdd = 6;
      text->set_sprTracker(note.get());
      curRenderedNoteType->add(text.get());
    }
    // The lane is read after setupNoteData, which may have rewritten it. Lanes below the key count
    // belong to the side mustHitSection names and the rest to the other: with 4 keys in a mustHit
    // section, lane 1 is pressed by the player and lane 5 is not.
    const Dynamic lane = element(entry, 1);
    note->mustPress = (lane.isNumber() && lane.asFloat() > k - 1) ? !mustHit : mustHit;
    note->player = note->mustPress ? 0 : 1;
  }

  const double start = sectionStartTime(), end = sectionStartTime(1);
  Array* events = member(_song, "events").asArray();
  const std::vector<Dynamic> eventList = events ? events->items : std::vector<Dynamic>{};
  // The span includes its start but not its end, so an event exactly on a section boundary is
  // drawn once, with the later section.
  auto inSpan = [&](const Dynamic& entry, double from, double to, size_t& drawn) {
    const Dynamic time = element(entry, 0);
    if (!time.isNumber() || from > time.asFloat() || time.asFloat() >= to) return false;
    if (drawn < kMostDrawn) return ++drawn, true;
    ++undrawn;
    return false;
  };
  size_t eventsDrawn = 0;
  for (const Dynamic& entry : eventList) {
    if (!inSpan(entry, start, end, eventsDrawn)) continue;
    Ref<Note> note = setupNoteData(entry, false);
    if (!note) continue;
    curRenderedNotes->add(note.get());
    // A single event shows its time and both values; several show their count and names.
    const bool several = note->eventLength >= 2;
    const std::string text =
        several ? std::to_string(note->eventLength) + " Events:\n" + note->eventName
                : "Event: " + note->eventName + " (" + Dynamic(std::floor(note->strumTime)).toString() + " ms)" +
                      "\nValue 1: " + note->eventVal1 + "\nValue 2: " + note->eventVal2;
    auto tag = label(400, text, 12, "right", FlxTextBorderStyle::OUTLINE_FAST);
    // With a field 400 wide, this ends the text 10 pixels left of the event's marker.
    tag->xAdd = -410;
    if (several) tag->yAdd += 8;
    tag->set_sprTracker(note.get());
    curRenderedNoteType->add(tag.get());
  }

  Array* sections = member(_song, "notes").asArray();
  const int32_t count = sections ? sections->get_length() : 0;
  // Neighbours are drawn faded and without type labels, and their mustPress is not set here.
  auto neighbour = [&](const Dynamic& s, bool next, Group* notes, Group* sustains) {
    for (const Dynamic& entry : entries(s)) {
      Ref<Note> note = setupNoteData(entry, next, !next);
      if (!note) continue;
      note->set_alpha(0.6);
      notes->add(note.get());
      if (note->sustainLength > 0) sustains->add(setupSusNote(note.get()).get());
    }
  };
  if (curSec < count - 1) neighbour(section(curSec + 1), true, nextRenderedNotes.get(), nextRenderedSustains.get());
  if (curSec >= 2) neighbour(section(curSec - 1), false, prevRenderedNotes.get(), prevRenderedSustains.get());

  // In the last section this equals end, as sectionStartTime stops at the chart's end, so the span
  // is empty and no event is drawn below.
  const double nextEnd = sectionStartTime(2);
  size_t nextEventsDrawn = 0;
  for (const Dynamic& entry : eventList) {
    if (!inSpan(entry, end, nextEnd, nextEventsDrawn)) continue;
    Ref<Note> note = setupNoteData(entry, true);
    if (!note) continue;
    note->set_alpha(0.6);
    nextRenderedNotes->add(note.get());
  }
  // The warning appears once, so its count is that of the redraw which first went over the limit.
  if (undrawn)
    warnOnce(warnedDrawn_, "A section holds more than the editor draws (" + std::to_string(kMostDrawn) +
                               " notes and " + std::to_string(kMostDrawn) + " events); " +
                               std::to_string(undrawn) + " entries are kept in the chart but not drawn");
}

// The result is nested, one element per section in chart order, not one flat list of notes.
Ref<Array> ChartingState::getNotes() {
  auto all = runtime::makeArray();
  Array* sections = member(_song, "notes").asArray();
  for (const Dynamic& s : sections ? sections->items : std::vector<Dynamic>{})
    all->push(member(s, "sectionNotes"));
  return all;
}

void ChartingState::changeSection(int32_t sec, bool updateMusic) {
  flixel::sound::FlxSound* song = music();
  if (!section(sec).isNull()) {
    // curSec is set before the music is moved, since sectionStartTime counts up to it.
    curSec = sec;
    if (updateMusic && song) {
      song->pause();
      song->set_time(sectionStartTime());
      if (vocals) {
        vocals->pause();
        // The vocals take their time from the music after its seek, so both stand at the same
        // position.
        vocals->set_time(song->get_time());
      }
      updateCurStep();
    }
    const double b = getSectionBeats(), b2 = getSectionBeats(Dynamic(curSec + 1));
    // The grid layer is rebuilt only when the length of this section or the next one shown has
    // changed; otherwise redrawing the notes is enough. Past the music's end the next section
    // counts as 0 beats.
    if (b != lastSecBeats || (musicPastEnd() ? 0 : b2) != lastSecBeatsNext)
      reloadGridLayer();
    else
      updateGrid();
    updateSectionUI();
  } else if (sec != 0 || !section(0).isNull()) {
    changeSection(0, true);
    // The inner call has already refreshed the clock, the waveform and the rest.
    return;
  }
  if (song) Conductor::songPosition = song->get_time();
  updateWaveform();
  resetLittleFriends();
}

// Returns the music to the start of the current section, or to time 0 and the first section when
// songBeginning is set. Without music only the section number can go back.
void ChartingState::resetSection(bool songBeginning) {
  updateGrid();
  flixel::sound::FlxSound* song = music();
  if (song) {
    song->pause();
    song->set_time(sectionStartTime());
    if (songBeginning) {
      song->set_time(0);
      curSec = 0;
    }
  } else if (songBeginning) {
    curSec = 0;
  }
  if (vocals) {
    vocals->pause();
    // Runs after both seeks above, so the vocals follow the final position.
    if (song) vocals->set_time(song->get_time());
  }
  updateCurStep();
  // Drawn again because curSec may have become 0 since the first redraw.
  updateGrid();
  updateSectionUI();
  updateWaveform();
  resetLittleFriends();
}

// Copies the current section's values into the panel. Each widget is tested on its own, so this
// may run while part of the panel does not exist.
void ChartingState::updateSectionUI() {
  const Dynamic current = currentSection();
  if (stepperBeats) stepperBeats->set_value(getSectionBeats());
  if (check_mustHitSection) check_mustHitSection->set_checked(member(current, "mustHitSection").isTrue());
  if (check_gfSection) check_gfSection->set_checked(member(current, "gfSection").isTrue());
  if (check_altAnim) check_altAnim->set_checked(member(current, "altAnim").isTrue());
  if (check_changeBPM) check_changeBPM->set_checked(member(current, "changeBPM").isTrue());
  if (stepperSectionBPM) stepperSectionBPM->set_value(number(member(current, "bpm")));
  updateHeads();
}

void ChartingState::updateNoteUI() {
  if (curSelectedNote.isNull()) return;
  // A null sustain marks the selection as an event, as in setupNoteData, and decides which half of
  // the panel is filled.
  if (!element(curSelectedNote, 2).isNull()) {
    if (stepperSusLength) stepperSusLength->set_value(number(element(curSelectedNote, 2)));
    const Dynamic type = element(curSelectedNote, 3);
    // A note without a type leaves currentType and the drop-down as they were.
    if (!type.isNull()) {
      const Dynamic number = noteTypeMap->get(Dynamic(type.toString()));
      // A type that is not in the map selects 0, which clears the drop-down's label.
      currentType = number.isNumber() ? number.asInt() : 0;
      if (noteTypeDropDown)
        noteTypeDropDown->set_selectedLabel(currentType > 0 ? std::to_string(currentType) + ". " + type.toString()
                                                            : std::string());
    }
  } else {
    const Dynamic event = element(element(curSelectedNote, 1), curEventSelected);
    if (eventDropDown) {
      eventDropDown->set_selectedLabel(element(event, 0).toString());
      // The id is read after the label is set, so it belongs to the event just selected. Text that
      // is no number gives 0, and for 0 or an id past the list the old description stays.
      const int32_t id = whole(Dynamic(std::atof(eventDropDown->get_selectedId().value_or("0").c_str()))).value_or(0);
      if (descText && id > 0 && id < eventStuff->get_length())
        descText->set_text(element(eventStuff->get(id), 1).toString());
    }
    if (value1InputText) value1InputText->set_text(element(event, 1).toString());
    if (value2InputText) value2InputText->set_text(element(event, 2).toString());
  }
  // Shared by notes and events, as both keep their time at index 0.
  if (strumTimeInputText) strumTimeInputText->set_text(element(curSelectedNote, 0).toString());
}

}  // namespace tempra::states::editors
