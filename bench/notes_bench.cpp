// Notes and play fields: building a song's notes with their holds against
// as many plain sprites taking frames from the same atlas (ratio); atlas
// parses for a song against its distinct textures (count); heap
// allocations per note update and per field update (none) and per
// getTapNotes call (its result list only).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "support/NoteAtlas.h"
#include "support/ScratchFolder.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"

namespace {

namespace fs = std::filesystem;
using bench::allocations;
using Clock = std::chrono::steady_clock;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::data::NoteSkinHelper;
using tempra::objects::Note;
using tempra::objects::PlayField;

// A content root holding two note atlases of the default skin's names, the
// default skin installed and both fields textured.
struct Song {
  Song() {
    path = benchsupport::scratchFolder("notes-bench");
    for (const char* name : {"NOTE_assets", "NOTE_opponent"}) atlas(name);
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(path);
    tempra::data::ClientPrefs::gpuCaching = false;
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    skin = NoteSkinHelper::fromData(Dynamic(runtime::makeAnon()), "bench");
    NoteSkinHelper::setNoteHelpers(skin.get());
    NoteSkinHelper::arrowSkins = runtime::makeArray({Dynamic("NOTE_assets"), Dynamic("NOTE_opponent")});
    Conductor::set_bpm(150);
  }
  void atlas(const std::string& name) { benchsupport::writeNoteAtlas(path, name); }
  // A chart's worth of notes: every fourth one holds for three steps.
  std::vector<Ref<Note>> build(int count, int player = 0) {
    std::vector<Ref<Note>> notes;
    notes.reserve(size_t(count));
    while (int(notes.size()) < count) {
      const double time = double(notes.size()) * 50;
      Ref<Note> head = runtime::make<Note>(time, int(notes.size() % 4), nullptr, false, false, player);
      notes.push_back(head);
      if (notes.size() % 4 != 1) continue;
      for (int j = 0; j < 3 && int(notes.size()) < count; ++j)
        notes.push_back(runtime::make<Note>(time + Conductor::stepCrotchet * (j + 1), head->noteData,
                                            notes.back().get(), true, false, player));
    }
    return notes;
  }
  std::string path;
  Ref<NoteSkinHelper> skin;
};

Song& song() {
  static Song s;
  return s;
}

void BM_BuildingNotesAgainstPlainSprites(benchmark::State& state) {
  Song& s = song();
  const int count = 10000;
  Clock::duration notes{}, sprites{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(s.build(count));
    auto t1 = Clock::now();
    std::vector<Ref<flixel::FlxSprite>> plain;
    plain.reserve(count);
    for (int i = 0; i < count; ++i) {
      auto sprite = runtime::make<flixel::FlxSprite>();
      sprite->set_frames(tempra::Paths::getSparrowAtlas("NOTE_assets"));
      plain.push_back(sprite);
    }
    sprites += Clock::now() - t1;
    notes += t1 - t0;
  }
  const double n = double(state.iterations());
  state.counters["notes_ms"] = std::chrono::duration<double, std::milli>(notes).count() / n;
  state.counters["sprites_ms"] = std::chrono::duration<double, std::milli>(sprites).count() / n;
  state.counters["ratio"] = state.counters["notes_ms"] / state.counters["sprites_ms"];
}
BENCHMARK(BM_BuildingNotesAgainstPlainSprites)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AtlasParsesPerSong(benchmark::State& state) {
  Song& s = song();
  for (auto _ : state) {
    std::set<const void*> atlases;
    for (int player : {0, 1})
      for (const Ref<Note>& n : s.build(2000, player)) atlases.insert(n->frames.get());
    state.counters["atlas_parses"] = double(atlases.size());
    state.counters["textures"] = 2;
  }
}
BENCHMARK(BM_AtlasParsesPerSong)->Iterations(1);

void BM_AllocationsPerNoteAndFieldUpdate(benchmark::State& state) {
  Song& s = song();
  std::vector<Ref<Note>> notes = s.build(400);
  auto field = runtime::make<PlayField>(640, 50);
  field->generateReceptors();
  for (const Ref<Note>& n : notes) field->addNote(n.get());
  // An animation makes its name a runtime value the first time it loops or
  // finishes, once for its life; the frames after that are measured.
  for (int i = 0; i < 3; ++i) {
    for (const Ref<Note>& n : notes) n->update(0.1);
    field->update(0.1);
  }
  long before = 0;
  long noteAllocs = 0, fieldAllocs = 0, tapAllocs = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    Conductor::songPosition = double(frames % 1000) * 16;
    before = allocations;
    for (const Ref<Note>& n : notes) n->update(1.0 / 60);
    noteAllocs += allocations - before;
    before = allocations;
    field->update(1.0 / 60);
    fieldAllocs += allocations - before;
    before = allocations;
    benchmark::DoNotOptimize(field->getTapNotes(int(frames % 4)));
    tapAllocs += allocations - before;
    ++frames;
  }
  state.counters["allocs_per_note_update"] = double(noteAllocs) / double(frames * int64_t(notes.size()));
  state.counters["allocs_per_field_update"] = double(fieldAllocs) / double(frames);
  state.counters["allocs_per_getTapNotes"] = double(tapAllocs) / double(frames);
}
BENCHMARK(BM_AllocationsPerNoteAndFieldUpdate);

}  // namespace
