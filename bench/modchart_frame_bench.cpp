// The modchart's placement frame: 500 live notes on two four-lane fields
// (three in ten of them hold pieces, each placed a second time a little
// later in the song to aim it) and 8 receptors, through the essential
// modifiers plus flip, invert, transform, receptor scroll and the three
// rotations with eases running, and through both default sets with twenty
// note modifiers in effect, each against the same frame through a manager
// with no modifier (ratio); heap allocations per warm frame (none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "math/Vector3.h"
#include "runtime/Anon.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "support/NoteAtlas.h"
#include "support/ScratchFolder.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/modifiers/FlipModifier.h"
#include "tempra/modchart/modifiers/InvertModifier.h"
#include "tempra/modchart/modifiers/LocalRotateModifier.h"
#include "tempra/modchart/modifiers/ReceptorScrollModifier.h"
#include "tempra/modchart/modifiers/RotateModifier.h"
#include "tempra/modchart/modifiers/TransformModifier.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"

namespace {

namespace fs = std::filesystem;
using bench::allocations;
using Clock = std::chrono::steady_clock;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::modchart::ModManager;
using tempra::objects::Note;
using tempra::objects::StrumNote;
using namespace tempra::modchart::modifiers;

// A content root with the default skin's atlas under both fields' names.
struct Content {
  Content() {
    // The game's own size: the modifiers place by it.
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
    path = benchsupport::scratchFolder("modchart-frame-bench");
    for (const char* name : {"NOTE_assets", "NOTE_opponent"}) atlas(name);
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(path);
    tempra::data::ClientPrefs::gpuCaching = false;
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    skin = tempra::data::NoteSkinHelper::fromData(Dynamic(runtime::makeAnon()), "bench");
    tempra::data::NoteSkinHelper::setNoteHelpers(skin.get());
    tempra::data::NoteSkinHelper::arrowSkins = runtime::makeArray({Dynamic("NOTE_assets"), Dynamic("NOTE_opponent")});
    Conductor::set_bpm(150);
    auto chart = runtime::makeAnon();
    chart->set(runtime::Symbol("keys"), Dynamic(4));
    chart->set(runtime::Symbol("bpm"), Dynamic(150));
    tempra::states::PlayState::SONG = Dynamic(chart);
  }
  void atlas(const std::string& name) { benchsupport::writeNoteAtlas(path, name); }
  std::string path;
  Ref<tempra::data::NoteSkinHelper> skin;
};

Content& content() {
  static Content c;
  return c;
}

// Two fields of notes: heads 30 ms apart, every seventh with a hold of
// three pieces, until 250 notes a field (three in ten are pieces).
struct Field {
  std::vector<Ref<StrumNote>> receptors;
  std::vector<Ref<Note>> notes;
};

std::vector<Field> fields() {
  std::vector<Field> out(2);
  for (int player = 0; player < 2; ++player) {
    Field& f = out[size_t(player)];
    for (int lane = 0; lane < 4; ++lane) f.receptors.push_back(runtime::make<StrumNote>(player, 0, 50, lane));
    int heads = 0;
    while (f.notes.size() < 250) {
      const double time = heads * 30.0;
      Ref<Note> head = runtime::make<Note>(time, heads % 4, nullptr, false, false, player);
      head->lane = player;
      f.notes.push_back(head);
      if (heads++ % 7 == 0 && f.notes.size() + 3 <= 250)
        for (int j = 0; j < 3; ++j) {
          f.notes.push_back(runtime::make<Note>(time + Conductor::stepCrotchet * (j + 1), head->noteData,
                                                f.notes.back().get(), true, false, player));
          f.notes.back()->lane = player;
        }
    }
  }
  return out;
}

Ref<ModManager> bare(const std::vector<Field>& all) {
  auto m = runtime::make<ModManager>();
  for (const Field& f : all) {
    auto list = runtime::makeArray();
    for (const auto& r : f.receptors) list->push(Dynamic(r));
    m->receptors->push(Dynamic(list));
  }
  return m;
}

Ref<ModManager> manager(const std::vector<Field>& all) {
  Ref<ModManager> m = bare(all);
  m->registerEssentialModifiers();
  for (Ref<tempra::modchart::Modifier> mod :
       {Ref<tempra::modchart::Modifier>(runtime::make<FlipModifier>(m.get())),
        Ref<tempra::modchart::Modifier>(runtime::make<InvertModifier>(m.get())),
        Ref<tempra::modchart::Modifier>(runtime::make<TransformModifier>(m.get())),
        Ref<tempra::modchart::Modifier>(runtime::make<ReceptorScrollModifier>(m.get())),
        Ref<tempra::modchart::Modifier>(runtime::make<RotateModifier>(m.get())),
        Ref<tempra::modchart::Modifier>(runtime::make<RotateModifier>(
            m.get(), "center", runtime::make<::math::Vector3>(584, 304, 0).get())),
        Ref<tempra::modchart::Modifier>(runtime::make<LocalRotateModifier>(m.get(), "local"))})
    m->quickRegister(mod.get());
  m->setValue("split", 1, 0);
  m->setValue("flip", 0.5, 1);
  m->setValue("invert", 0.25);
  m->setValue("transformX", 20);
  m->setValue("transformZ", -0.3, 1);
  m->setValue("receptorScroll", 0.2, 0);
  m->setValue("confusion", 10);
  // Eases running the whole time, each setting a value every frame.
  for (const char* name : {"rotateX", "centerrotateZ", "localrotateY", "transform2Y"})
    m->queueEase(0, 80, name, 1, "sineInOut");
  return m;
}

// Both sets and two more rotations of their own, every one of the twenty
// at a value that is not 0, "tipsy" and "hidden" set too.
Ref<ModManager> defaults(const std::vector<Field>& all) {
  Ref<ModManager> m = bare(all);
  m->registerEssentialModifiers();
  m->registerDefaultModifiers();
  for (const char* prefix : {"a", "b"})
    m->quickRegister(runtime::make<RotateModifier>(m.get(), prefix).get());
  const std::pair<const char*, double> values[] = {
      {"reverse", 0.1},        {"confusion", 10},      {"perspectiveDONTUSE", 0.1},
      {"opponentSwap", 0.1},   {"flip", 0.1},          {"invert", 0.1},
      {"drunk", 0.5},          {"beat", 0.5},          {"stealth", 0.2},
      {"receptorScroll", 0.1}, {"mini", 0.2},          {"transformX", 10},
      {"infinite", 0.3},       {"boost", 0.3},         {"xmod", 1.2},
      {"rotateX", 0.1},        {"centerrotateX", 0.1}, {"localrotateX", 0.1},
      {"arotateX", 0.1},       {"brotateX", 0.1},      {"tipsy", 0.5},
      {"hidden", 0.5}};
  for (const auto& [name, value] : values) m->setValue(name, value);
  return m;
}

// Reused from frame to frame, as the gameplay state's: the notes of a
// frame, the hold pieces' aim and the points they aim at.
struct Walk {
  std::vector<tempra::modchart::Placing> notes, aims;
  std::vector<Ref<::math::Vector3>> ahead;
};

// One frame's placement, as the gameplay state does it: each receptor on
// its own, the notes in a batch (no handler runs between them), then each
// note put where it was placed.
void place(ModManager& m, std::vector<Field>& all, Walk& walk, double step) {
  m.updateTimeline(step);
  m.update(0.016);
  const double beat = step * 0.25;
  for (int player = 0; player < 2; ++player)
    for (const auto& r : all[size_t(player)].receptors) {
      ::math::Vector3* pos = m.getPos(0, 0, 0, beat, r->noteData, player, r.get(), nullptr, r->vec3Cache.get()).get();
      m.updateObject(beat, r.get(), pos, player);
      r->set_x(pos->x);
      r->set_y(pos->y);
    }
  walk.notes.clear();
  walk.aims.clear();
  const double later = Conductor::visualPosition + Conductor::stepCrotchet * 0.001;
  for (Field& f : all)
    for (const auto& n : f.notes) {
      walk.notes.push_back({0, -((Conductor::visualPosition - n->visualTime) * 1.5),
                            n->strumTime - Conductor::songPosition, n->vec3Cache.get(), 0, n.get()});
      if (!n->isSustainNote) continue;
      if (walk.ahead.size() <= walk.aims.size()) walk.ahead.push_back(runtime::make<::math::Vector3>());
      walk.aims.push_back({0, -((later - n->visualTime) * 1.5), n->visualTime - later,
                           walk.ahead[walk.aims.size()].get(), 0, n.get()});
    }
  m.placeNotes(beat, walk.notes);
  m.positionNotes(beat, walk.aims);
  size_t aimed = 0;
  for (const auto& placed : walk.notes) {
    Note* n = placed.note;
    const double px = placed.pos->x, py = placed.pos->y;
    if (n->isSustainNote) {
      const ::math::Vector3* aim = walk.aims[aimed++].pos;
      const double angle = std::atan2(aim->y - py, aim->x - px) * 180 / M_PI;
      n->mAngle = angle != 0 ? angle + 90 : 0;
    }
    n->set_x(px);
    n->set_y(py);
  }
}

// The modchart frame against the plain one, both through `all`.
void measure(benchmark::State& state, std::vector<Field>& all, ModManager& withModifiers) {
  Ref<ModManager> plain = bare(all);
  ModManager* modchart = &withModifiers;
  Walk walk;
  double step = 0;
  // The song loops over its first 40 steps, so a frame meets notes the
  // warm-up met: a hold piece takes its clip rectangle the first time it
  // reaches its receptor, and keeps it.
  auto advance = [&] {
    step = std::fmod(step + 0.13, 40);
    Conductor::songPosition = step * Conductor::stepCrotchet;
    Conductor::visualPosition = Conductor::songPosition * 0.45;
  };
  // Warm: lists sorted, tables and pools at their size.
  for (int i = 0; i < 320; ++i) {
    advance();
    place(*modchart, all, walk, step);
    place(*plain, all, walk, step);
  }
  Clock::duration withMods{}, without{};
  long frameAllocations = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    advance();
    const long before = allocations.load();
    auto t0 = Clock::now();
    place(*modchart, all, walk, step);
    auto t1 = Clock::now();
    frameAllocations += allocations.load() - before;
    place(*plain, all, walk, step);
    without += Clock::now() - t1;
    withMods += t1 - t0;
    ++frames;
  }
  int notes = 0, holds = 0, noteModifiers = 0;
  for (const Dynamic& name : modchart->activeList(0)->items)
    noteModifiers += modchart->get_notemodRegister()->find(name.toString()) ? 1 : 0;
  for (const Field& f : all) {
    notes += int(f.notes.size());
    for (const auto& n : f.notes) holds += n->isSustainNote;
  }
  state.counters["live_notes"] = notes;
  state.counters["hold_pieces"] = holds;
  state.counters["modchart_us"] = std::chrono::duration<double, std::micro>(withMods).count() / double(frames);
  state.counters["plain_us"] = std::chrono::duration<double, std::micro>(without).count() / double(frames);
  state.counters["ratio"] = state.counters["modchart_us"] / state.counters["plain_us"];
  state.counters["allocations_per_frame"] = double(frameAllocations) / double(frames);
  state.counters["in_effect_p0"] = modchart->activeList(0)->get_length();
  state.counters["note_modifiers_p0"] = noteModifiers;
}

// A gameplay state for the modifiers that read its beat and speed.
Ref<tempra::states::PlayState> playing() {
  content();
  auto play = runtime::make<tempra::states::PlayState>();
  tempra::states::PlayState::instance = play;
  play->songSpeed = 1.5;
  return play;
}

void BM_ModchartFrameAgainstNoModifier(benchmark::State& state) {
  Ref<tempra::states::PlayState> play = playing();
  std::vector<Field> all = fields();
  measure(state, all, *manager(all));
  tempra::states::PlayState::instance = nullptr;
}
BENCHMARK(BM_ModchartFrameAgainstNoModifier)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_DefaultSetFrameAgainstNoModifier(benchmark::State& state) {
  Ref<tempra::states::PlayState> play = playing();
  std::vector<Field> all = fields();
  measure(state, all, *defaults(all));
  tempra::states::PlayState::instance = nullptr;
}
BENCHMARK(BM_DefaultSetFrameAgainstNoModifier)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
