// Any bytes as a chart (the file's root, or its "song" member) through the
// chart editor's model: the redraw of every section, section start times,
// selecting and deleting each drawn note and placing notes and events.
// Nothing may throw, and entries stay where they are: a redraw or a
// selection keeps every entry in its place, a deletion takes out at most
// one, a placement only appends.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "content_root.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "tempra/objects/Note.h"
#include "tempra/states/editors/ChartingState.h"

namespace {

using runtime::Dynamic;
using tempra::states::editors::ChartingState;

Dynamic member(const Dynamic& object, const char* name) {
  return runtime::Reflect::field(object, runtime::Symbol(name));
}

const int kSeparator = 0;

// The entries of every section and the events, by identity, in order, each
// list closed by a separator no entry can equal.
std::vector<const void*> entries() {
  std::vector<const void*> all;
  auto add = [&](const Dynamic& list) {
    if (runtime::Array* items = list.asArray())
      for (const Dynamic& d : items->items) all.push_back(d.asObject());
    all.push_back(&kSeparator);
  };
  if (runtime::Array* sections = member(ChartingState::_song, "notes").asArray())
    for (const Dynamic& s : sections->items) add(member(s, "sectionNotes"));
  add(member(ChartingState::_song, "events"));
  return all;
}

// Whether `small` is `big` with some entries left out, the rest in order.
bool within(const std::vector<const void*>& small, const std::vector<const void*>& big) {
  size_t j = 0;
  for (const void* e : small) {
    while (j < big.size() && big[j] != e) ++j;
    if (j == big.size()) return false;
    ++j;
  }
  return true;
}

runtime::Ref<ChartingState> model() {
  auto editor = runtime::make<ChartingState>();
  for (auto* group : {&editor->curRenderedNotes, &editor->curRenderedSustains, &editor->curRenderedNoteType,
                      &editor->nextRenderedNotes, &editor->nextRenderedSustains, &editor->prevRenderedNotes,
                      &editor->prevRenderedSustains})
    *group = runtime::make<flixel::group::FlxTypedGroup>();
  editor->gridBG = runtime::make<flixel::FlxSprite>();
  editor->gridBG->makeGraphic(360, 640);
  for (int32_t i = 0; i < ChartingState::noteTypeList->get_length(); ++i) {
    editor->noteTypeMap->set(ChartingState::noteTypeList->get(i), Dynamic(i));
    editor->noteTypeIntMap->set(Dynamic(i), ChartingState::noteTypeList->get(i));
  }
  return editor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    fuzz::writeFiles({{"assets/shared/noteskins/default.json", "{}"}});
    return true;
  }();
  (void)ready;
  Dynamic chart;
  try {
    chart = runtime::json::parse(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const runtime::Error&) {
    return 0;
  }
  if (!member(chart, "song").asAnon() && !chart.asAnon()) return 0;
  if (member(chart, "song").asAnon()) chart = member(chart, "song");
  ChartingState::_song = chart;
  auto editor = model();
  try {
    runtime::Array* sections = member(chart, "notes").asArray();
    const int32_t count = sections ? std::min(sections->get_length(), 8) : 1;
    for (int32_t sec = 0; sec < count; ++sec) {
      ChartingState::curSec = sec;
      std::vector<const void*> before = entries();
      editor->updateGrid();
      for (int32_t add = -2; add < 3; ++add) (void)editor->sectionStartTime(add);
      if (entries() != before) std::abort();
      std::vector<runtime::Ref<tempra::objects::Note>> drawn;
      for (const auto& m : editor->curRenderedNotes->members)
        if (auto* note = dynamic_cast<tempra::objects::Note*>(m.get())) drawn.emplace_back(note);
      for (const auto& note : drawn) {
        before = entries();
        editor->selectNote(note.get());
        if (entries() != before) std::abort();
        editor->deleteNote(note.get());
        const std::vector<const void*> after = entries();
        if (after.size() + 1 < before.size() || after.size() > before.size() || !within(after, before))
          std::abort();
      }
      before = entries();
      editor->addNote(Dynamic(100.0), Dynamic(sec % 3 - 1), Dynamic(sec));
      if (!within(before, entries())) std::abort();
    }
  } catch (...) {
    std::abort();
  }
  editor->destroy();
  ChartingState::_song = Dynamic();
  ChartingState::curSec = 0;
  return 0;
}
