// The note-skin editor's preview: the reference and live rows of receptors,
// the notes under the reference receptors, one splash per lane, the beat
// shuffle of the unselected receptors, and the selection with the text that
// describes it.

#include <algorithm>

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxBasePoint.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/text/FlxText.h"
#include "runtime/Anon.h"
#include "runtime/Trace.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/editors/NoteSkinEditor.h"

namespace tempra::states::editors {

using data::NoteSkinHelper;
using flixel::FlxG;
using objects::Note;
using objects::NoteSplash;
using objects::PlayField;
using objects::StrumNote;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

namespace {

void trace(const std::string& line) { runtime::Trace::trace(Dynamic(line)); }

// Empties a group of fields, releasing their receptors.
void clearFields(flixel::group::FlxTypedGroup* group) {
  // The member list is copied before clear() because clearing empties the list the loop needs. The
  // copies also keep each field alive until its destroy() runs, by which time the group no longer
  // holds it. A null group is accepted and leaves nothing to do.
  if (!group) return;
  std::vector<flixel::group::FlxTypedGroup::Member> old = group->members;
  group->clear();
  for (const auto& field : old)
    if (field) field->destroy();
}

// One value of an "offsets" list as the text shows it: "null" where the
// list has none.
std::string offsetText(runtime::Anon* entry, int32_t axis) {
  Array* offsets = entry ? entry->get(Symbol("offsets")).asArray() : nullptr;
  // A missing entry, a missing list, a list shorter than the axis and a null value all give the
  // same "null", so a one-element list [5] reads as "5" for axis 0 and "null" for axis 1.
  if (!offsets || axis >= offsets->get_length() || offsets->items[size_t(axis)].isNull()) return "null";
  return offsets->items[size_t(axis)].toString();
}

}  // namespace

// Calls fn for each receptor of the live rows, skipping members of other types. Both member lists
// are copied first, so a callback that changes a group cannot upset the iteration. The reference
// rows in ghostFields are not visited.
void NoteSkinEditor::forEachLiveReceptor(const std::function<void(PlayField*, StrumNote*)>& fn) const {
  if (!playFields) return;
  std::vector<flixel::group::FlxTypedGroup::Member> fields = playFields->members;
  for (const auto& member : fields) {
    auto* field = dynamic_cast<PlayField*>(member.get());
    if (!field) continue;
    std::vector<flixel::group::FlxTypedGroup::Member> receptors = field->members;
    for (const auto& r : receptors)
      if (auto* receptor = dynamic_cast<StrumNote*>(r.get())) fn(field, receptor);
  }
}

// Without a selection this is -1, which selectedAnims() turns into a null result, so callers need
// no separate check.
int32_t NoteSkinEditor::selectedLane() const { return curSelectedNote ? curSelectedNote->noteData : -1; }

// The returned pointer refers into receptorAnimArray, so it must not be kept across
// regenPlayfields(), which clears and refills that array. Null means there is no selection or the
// lane has no list.
const std::vector<std::string>* NoteSkinEditor::selectedAnims() const {
  const int32_t lane = selectedLane();
  if (lane < 0 || size_t(lane) >= receptorAnimArray.size()) return nullptr;
  return &receptorAnimArray[size_t(lane)];
}

void NoteSkinEditor::regenPlayfields(bool skipFade) {
  // The selection follows to the new receptor of the same row and lane.
  const int32_t selectedRow = curSelectedNote ? curSelectedNote->player : -1;
  // Row and lane have to be read before curSelectedNote is dropped, because the receptor they come
  // from is destroyed with its field just below.
  const int32_t lane = selectedLane();
  curSelectedNote = nullptr;
  clearFields(ghostFields.get());
  clearFields(playFields.get());

  const std::string player = handler->text(Symbol("playerSkin"));
  const std::string opponent = handler->text(Symbol("opponentSkin"));
  const std::string global = handler->text(Symbol("globalSkin"));
  NoteSkinHelper::arrowSkins = runtime::makeArray();
  // One skin per row. If player and opponent match and the global skin differs, the global skin
  // fills the list, with at least two entries even for a single row. Otherwise entry 0 is the
  // player's, entry 1 the opponent's, and later rows take the extra skin, so three rows give
  // player, opponent, extra.
  if (player == opponent && global != player) {
    for (int32_t j = 0; j < std::max(lanes, 2); ++j) NoteSkinHelper::arrowSkins->items.emplace_back(global);
  } else {
    NoteSkinHelper::arrowSkins->items = {Dynamic(player), Dynamic(opponent)};
    for (int32_t j = 2; j < lanes; ++j)
      NoteSkinHelper::arrowSkins->items.emplace_back(handler->text(Symbol("extraSkin")));
  }

  // Four-lane groups stand 520 px apart at 1280 px, a gap of 72 px between
  // them; each further lane widens a group by a lane, so the groups move
  // apart by as much and keep that gap instead of covering each other.
  const double apart = FlxG::width * 0.25 + 200.0 + std::max(keys - 4, 0) * Note::swagWidth;
  // At 1280 px with four keys the rows start at x = 320, 840 and 1360. Fewer than four keys does
  // not pull them closer, since the extra width is never negative.
  for (int32_t j = 0; j < lanes; ++j) {
    const double x = FlxG::width * 0.25 + apart * j;
    auto ghost = runtime::make<PlayField>(x, 50, keys, nullptr, false, false, std::nullopt, j);
    ghost->baseAlpha = 0.4;
    ghost->generateReceptors();
    ghost->fadeIn(true);
    ghostFields->add(ghost.get());
    // The live row has the same position and key count as the reference row, so both coincide
    // until offsets move one. It is added to its own group, which is what keeps the two sets apart
    // for forEachLiveReceptor().
    auto live = runtime::make<PlayField>(x, 50, keys, nullptr, false, false, std::nullopt, j);
    live->baseAlpha = 1;
    live->generateReceptors();
    live->fadeIn(skipFade);
    playFields->add(live.get());
    for (PlayField* field : {ghost.get(), live.get()})
      for (const auto& r : field->members)
        if (auto* receptor = dynamic_cast<StrumNote*>(r.get())) receptor->scrollFactor->set(1, 1);
    // The selection is restored from the live row, never the reference one, because beatHit()
    // compares it with live receptors. With no earlier selection selectedRow is -1 and matches no
    // row.
    if (j == selectedRow) curSelectedNote = live->receptor(lane);
  }

  receptorAnimArray.clear();
  if (Array* receptors = table("receptorAnimations")) {
    for (const Dynamic& laneEntries : receptors->items) {
      // A lane that is not a list still pushes an empty vector, so the index into
      // receptorAnimArray stays equal to the lane number. For the same reason an entry that is not
      // a record becomes "null" instead of being skipped.
      std::vector<std::string> names;
      if (Array* entries = laneEntries.asArray())
        for (const Dynamic& entry : entries->items) {
          runtime::Anon* record = entry.asAnon();
          names.push_back(record ? record->get(Symbol("anim")).toString() : std::string("null"));
        }
      receptorAnimArray.push_back(std::move(names));
    }
  }
  // This has to come after the rows are built: it sizes the pose counters for the current lanes
  // and keys and puts the new receptors into their static pose.
  resetStrumline();
  applyVisibility();
}

void NoteSkinEditor::regenNotes() {
  // Notes are built only while the list is empty. Later calls keep the same objects and just
  // reload their graphics.
  if (!notes.empty()) {
    for (const auto& triple : notes)
      for (const auto& note : triple)
        if (note) note->reloadNote(std::string(), std::string(), std::string());
    return;
  }
  if (!ghostFields) return;
  for (const auto& member : ghostFields->members) {
    auto* field = dynamic_cast<PlayField*>(member.get());
    if (!field) continue;
    for (const auto& m : field->members) {
      auto* r = dynamic_cast<StrumNote*>(m.get());
      if (!r) continue;
      auto tap = runtime::make<Note>(0, r->noteData);
      tap->set_alpha(1);
      tap->ID = 0;
      // Each piece is given the one before it, tap to hold to end, so they must be created in this
      // order. Their IDs 0, 1 and 2 pick the matching entry of the lane's "noteAnimations" list
      // further down.
      auto hold = runtime::make<Note>(0, r->noteData, tap.get(), true);
      hold->set_alpha(1);
      hold->ID = 1;
      auto end = runtime::make<Note>(0, r->noteData, hold.get(), true);
      end->set_alpha(1);
      end->ID = 2;
      // Vertical distance of tap, hold and end from the top of the receptor. With heights of 110
      // for the receptor, 110 for the tap and 40 for the hold, this gives 110, 220 and 280. It is
      // overwritten for each receptor and used right away.
      noteSeparationShit = {r->get_height(), r->get_height() + tap->get_height(),
                            r->get_height() + tap->get_height() + hold->get_height() * 1.5};
      notes.push_back({tap, hold, end});
      Array* pieces = laneEntries("noteAnimations", r->noteData);
      const Ref<Note> triple[] = {tap, hold, end};
      for (int32_t k = 0; k < 3; ++k) {
        Note* n = triple[k].get();
        n->inEditor = true;
        n->skipScale = true;
        n->reloadNote(std::string(), std::string(), std::string());
        n->zIndex = 3;
        add(n);
        const NoteSkinHelper::Entry e =
            NoteSkinHelper::entry(Dynamic(Ref<runtime::Anon>(entryAt(pieces, n->ID))));
        // Centring needs the width after reloadNote(). A 50 px wide note under a 110 px receptor
        // at x = 320 lands at 350, plus the entry's own offset.
        n->set_x(r->x + (r->get_width() - n->get_width()) * 0.5 + e.offsetX);
        n->set_y(r->y + noteSeparationShit[size_t(k)] + e.offsetY);
      }
    }
  }
  applyVisibility();
}

void NoteSkinEditor::regenSplashes() {
  if (!noteSplashes) return;
  std::vector<flixel::group::FlxTypedGroup::Member> old = noteSplashes->members;
  noteSplashes->clear();
  for (const auto& splash : old)
    if (splash) splash->destroy();
  // Each splash takes its place from a live receptor, so the live rows must already exist;
  // otherwise playSplashAnim() returns without adding anything.
  for (int32_t i = 0; i < keys; ++i) playSplashAnim(i);
}

void NoteSkinEditor::playSplashAnim(int32_t lane) {
  if (!playFields || !noteSplashes || lane < 0) return;
  // Splashes appear on the first live row only. If no member is a PlayField, the last failed cast
  // leaves this null and the function ends below.
  PlayField* first = nullptr;
  for (const auto& member : playFields->members)
    if ((first = dynamic_cast<PlayField*>(member.get()))) break;
  StrumNote* r = first ? first->receptor(lane) : nullptr;
  if (!r) return;
  // Colours repeat every four lanes, so lane 5 uses the colour of lane 1.
  const auto [hue, saturation, brightness] =
      handler->colour(data::ClientPrefs::arrowHSV, "arrowHSV", lane % 4);
  double dx = 0, dy = 0;
  if (size_t(lane) < script_SPLASHOffsets.size() && script_SPLASHOffsets[size_t(lane)]) {
    dx = script_SPLASHOffsets[size_t(lane)]->x;
    dy = script_SPLASHOffsets[size_t(lane)]->y;
  }
  NoteSplash* splash = noteSplashes->recycle<NoteSplash>();
  splash->setupNoteSplash(r->x + dx, r->y + dy, lane, handler->text(Symbol("noteSplashSkin")), hue,
                          saturation, brightness, nullptr);
  // Splashes are also rebuilt while another mode is active, so visibility is set from the mode
  // each time one is played.
  splash->set_visible(currentMode == MODE::SPLASHES);
  noteSplashes->add(splash);
}

void NoteSkinEditor::resetStrumline() {
  trace("RESET");
  // The counters are indexed by row, then lane, and start at 0 for "static". Negative counts are
  // raised to 0 because converting them to size_t would ask for an enormous vector.
  lol.assign(size_t(std::max(lanes, 0)), std::vector<int32_t>(size_t(std::max(keys, 0)), 0));
  forEachLiveReceptor([](PlayField*, StrumNote* receptor) {
    receptor->playAnim("static", true);
    receptor->resetAnim = 1;
  });
}

void NoteSkinEditor::regenEverything() {
  reloadUIElements();
  // The rows come before splashes and notes, since both are positioned from receptors.
  regenPlayfields(true);
  regenSplashes();
  regenNotes();
  reloadDropdown();
}

void NoteSkinEditor::shuffleThroughAnimations(PlayField* field, StrumNote* receptor, double time) {
  // Rows or lanes outside the table that resetStrumline() sized are ignored rather than indexed.
  if (!field || !receptor || field->player < 0 || size_t(field->player) >= lol.size()) return;
  std::vector<int32_t>& row = lol[size_t(field->player)];
  if (receptor->noteData < 0 || size_t(receptor->noteData) >= row.size()) return;
  int32_t& counter = row[size_t(receptor->noteData)];
  // The counter advances before it is used, running 0, 1, 2, 0. The first shuffle after a reset
  // therefore shows "pressed", then "confirm", then "static".
  counter = counter + 1 > 2 ? 0 : counter + 1;
  static const char* const poses[] = {"static", "pressed", "confirm"};
  receptor->playAnim(poses[counter], true);
  receptor->resetAnim = time;
}

void NoteSkinEditor::beatHit() {
  MusicBeatState::beatHit();
  // Poses change on even beats only. The selected receptor is left out below so that it keeps the
  // animation chosen for it.
  if (currentMode != MODE::STRUMS || curBeat % 2 != 0) return;
  forEachLiveReceptor([this](PlayField* field, StrumNote* receptor) {
    if (receptor != curSelectedNote.get()) shuffleThroughAnimations(field, receptor, 9999);
  });
}

void NoteSkinEditor::strumPlayAnim(const std::string& anim, StrumNote* receptor, double time) {
  if (!receptor) return;
  receptor->playAnim(anim, true);
  receptor->resetAnim = time;
}

void NoteSkinEditor::changeAnim(int32_t change, const std::vector<std::string>& anims) {
  if (anims.empty()) return;
  curSelected += change;
  // Steps wrap at both ends: with three animations, 2 + 1 becomes 0 and 0 - 1 becomes 2. A larger
  // overshoot also lands on the first or last entry, not on a remainder. A change of 0 brings an
  // index that is too large for this list back to 0.
  if (curSelected >= int32_t(anims.size())) curSelected = 0;
  if (curSelected < 0) curSelected = int32_t(anims.size()) - 1;
  const std::string& anim = anims[size_t(curSelected)];
  strumPlayAnim(anim, curSelectedNote.get(), 9999);
  updateText(anim);
}

void NoteSkinEditor::strumNoteSelectShit(StrumNote* receptor) {
  curSelectedNote = receptor;
  resetStrumline();
  const std::vector<std::string>* anims = selectedAnims();
  if (!anims) {
    updateText("null");
    return;
  }
  auto listed = runtime::makeArray();
  for (const std::string& anim : *anims) listed->items.emplace_back(anim);
  trace(Dynamic(listed).toString());
  // curSelected is shared with splash selection, which stores a lane number in it, so it may not
  // fit this receptor's list and is checked before use.
  const bool known = curSelected >= 0 && size_t(curSelected) < anims->size();
  updateText(known ? (*anims)[size_t(curSelected)] : std::string("null"));
}

void NoteSkinEditor::splashNoteSelectShit(int32_t lane) {
  curSelected = lane;
  playSplashAnim(lane);
  updateText(std::to_string(curSelected));
}

// Nothing in the editor picks notes; what can be held is a receptor.
void NoteSkinEditor::noteSelectShit(Dynamic note) { curSelectedNote = Ref<StrumNote>(note.as<StrumNote>()); }

void NoteSkinEditor::updateText(const std::string& text) {
  if (!infoText) return;
  std::string shown = "MODE: " + modeToString() + "\n\n";
  if (currentMode == MODE::STRUMS) {
    // The offsets are read from the skin table on each call, so the text shows edits only after
    // updateText() runs again. Entries 0, 1 and 2 are labelled by position, whatever animation
    // names they hold. Without a selection or a list for its lane, only the mode line appears.
    Array* entries = laneEntries("receptorAnimations", selectedLane());
    if (curSelectedNote && entries) {
      runtime::Anon* e[] = {entryAt(entries, 0), entryAt(entries, 1), entryAt(entries, 2)};
      const char* const poses[] = {"static", "pressed", "confirm"};
      shown += "Current Animation: " + text;
      for (int i = 0; i < 3; ++i)
        shown += std::string("\r\n                ") + poses[i] + ": [" + offsetText(e[i], 0) + ", " +
                 offsetText(e[i], 1) + "]";
    }
  } else if (currentMode == MODE::SPLASHES) {
    shown += "Current Splash: " + text;
  }
  infoText->set_text(shown);
  postext();
}

}  // namespace tempra::states::editors
