// The chart editor on the bundled content: a redraw (`updateGrid`) of a
// section holding 1,000 notes and 100 events against building as many
// plain sprites (ratio); skin files read per redraw (none after the first,
// one again once the skin file's time changes) and graphics made per
// redraw (count: the labels' texts, the notes and bars share theirs); heap
// allocations of an idle frame (count); an autosave of a 10,000-note chart
// against writing the same bytes to a file (ratio); the folders listed and
// the list and ".txt" files read while the tabs are built (counts: once
// each).
#include <benchmark/benchmark.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ManifestResources.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Stage.h"
#include "platform/input/Event.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Anon.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"
#include "support/ChartEditorScreen.h"

namespace {

using bench::allocations;
using Clock = std::chrono::steady_clock;
using flixel::FlxG;
using runtime::Dynamic;
using tempra::states::editors::ChartingState;

// One 4-beat section at 150 BPM (1,600 ms) with 1,000 notes over its eight
// lanes, every tenth of a type and every fifth held, and 100 events.
std::string bigChart() {
  std::string notes, events;
  for (int i = 0; i < 1000; ++i) {
    notes += (i ? "," : "") + std::string("[") + std::to_string(i * 1.6) + "," + std::to_string(i % 8) + "," +
             (i % 5 == 0 ? "200" : "0") + (i % 10 == 0 ? ",\"Hurt Note\"" : "") + "]";
  }
  for (int i = 0; i < 100; ++i)
    events += (i ? "," : "") + std::string("[") + std::to_string(i * 16) + ",[[\"Hey!\",\"BF\",\"\"]]]";
  return R"({"song": "Bench", "bpm": 150, "keys": 4, "lanes": 2, "arrowSkin": "QUANTdefault", "notes": [)"
         R"({"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [)" +
         notes + "]}], \"events\": [" + events + "]}";
}

ChartEditorScreen& screen() {
  static ChartEditorScreen s;
  return s;
}

ChartingState* editor() {
  static ChartingState* e = screen().start(bigChart());
  return e;
}

size_t cachedGraphics() { return FlxG::bitmap && FlxG::bitmap->_cache ? FlxG::bitmap->_cache->size() : 0; }

void BM_RedrawAgainstPlainSprites(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e) {
    benchsupport::fail(state, "the editor did not open over the built content");
    return;
  }
  Clock::duration redraws{}, sprites{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    e->updateGrid();
    auto t1 = Clock::now();
    std::vector<runtime::Ref<flixel::FlxSprite>> plain;
    plain.reserve(1100);
    for (int i = 0; i < 1100; ++i) {
      auto sprite = runtime::make<flixel::FlxSprite>(i, i);
      sprite->makeGraphic(40, 40);
      plain.push_back(sprite);
    }
    sprites += Clock::now() - t1;
    redraws += t1 - t0;
  }
  const double n = double(state.iterations());
  state.counters["redraw_ms"] = std::chrono::duration<double, std::milli>(redraws).count() / n;
  state.counters["sprites_ms"] = std::chrono::duration<double, std::milli>(sprites).count() / n;
  state.counters["ratio"] = state.counters["redraw_ms"] / state.counters["sprites_ms"];
}
BENCHMARK(BM_RedrawAgainstPlainSprites)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SkinReadsAndGraphicsPerRedraw(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e) {
    benchsupport::fail(state, "the editor did not open over the built content");
    return;
  }
  for (auto _ : state) {
    e->updateGrid();
    const int64_t reads = ChartingState::skinReads;
    const size_t graphics = cachedGraphics();
    for (int i = 0; i < 10; ++i) e->updateGrid();
    state.counters["skin_reads_per_redraw"] = double(ChartingState::skinReads - reads) / 10;
    state.counters["graphics_left_cached_per_redraw"] = (double(cachedGraphics()) - double(graphics)) / 10;
    // A skin file changed on disk is read again, once.
    // The chart names a skin file of its own, so that the editor reads one.
    const std::string skin = tempra::ContentFiles::real("assets/shared/noteskins/QUANTdefault.json");
    std::error_code code;
    const auto was = std::filesystem::last_write_time(skin, code);
    if (!code) std::filesystem::last_write_time(skin, was + std::chrono::seconds(1), code);
    const int64_t beforeTouch = ChartingState::skinReads;
    for (int i = 0; i < 3; ++i) e->updateGrid();
    if (!code) std::filesystem::last_write_time(skin, was, code);
    state.counters["skin_reads_in_all"] = double(ChartingState::skinReads);
    state.counters["skin_reads_after_a_change"] = code ? -1 : double(ChartingState::skinReads - beforeTouch);
  }
}
BENCHMARK(BM_SkinReadsAndGraphicsPerRedraw)->Iterations(1);

void BM_AllocationsOfAnIdleFrame(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e) {
    benchsupport::fail(state, "the editor did not open over the built content");
    return;
  }
  screen().frames(5);
  long counted = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    screen().frames(1);
    counted = allocations.load() - before;
  }
  state.counters["allocations_per_idle_frame"] = double(counted);
}
BENCHMARK(BM_AllocationsOfAnIdleFrame)->Iterations(10);

// Ten 4-beat sections of 1,000 notes each.
Dynamic tenThousandNotes() {
  std::string sections;
  for (int s = 0; s < 10; ++s) {
    std::string notes;
    for (int i = 0; i < 1000; ++i)
      notes += (i ? "," : "") + std::string("[") + std::to_string(s * 1600 + i * 1.6) + "," + std::to_string(i % 8) +
               "," + (i % 5 == 0 ? "200" : "0") + (i % 10 == 0 ? ",\"Hurt Note\"" : "") + "]";
    sections += (s ? "," : "") + std::string(R"({"sectionBeats": 4, "mustHitSection": true, "sectionNotes": [)") +
                notes + "]}";
  }
  return runtime::json::parse(R"({"song": "Bench", "bpm": 150, "keys": 4, "lanes": 2, "notes": [)" + sections +
                              R"(], "events": []})");
}

void BM_AutosaveAgainstWritingItsBytes(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e) {
    benchsupport::fail(state, "the editor did not open over the built content");
    return;
  }
  // The slot lives in a folder of the run's own, never the user's saves.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("chart-autosave-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  const runtime::Ref<flixel::util::FlxSave> engineSave = FlxG::save;
  FlxG::save = runtime::make<flixel::util::FlxSave>();
  if (!FlxG::save->bind("chart-autosave-bench")) {
    state.SkipWithError("the save slot does not bind");
    FlxG::save = engineSave;
    return;
  }
  const Dynamic song = ChartingState::_song;
  ChartingState::_song = tenThousandNotes();
  const std::string bytes =
      runtime::json::stringify(Dynamic(runtime::makeAnon({{runtime::Symbol("song"), ChartingState::_song}})));
  Clock::duration autosaves{}, writes{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    ChartingState::autosaveSong();
    auto t1 = Clock::now();
    std::ofstream(folder / "plain.json", std::ios::binary | std::ios::trunc) << bytes;
    writes += Clock::now() - t1;
    autosaves += t1 - t0;
  }
  ChartingState::_song = song;
  FlxG::save->destroy();
  FlxG::save = engineSave;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  const double n = double(state.iterations());
  state.counters["autosave_ms"] = std::chrono::duration<double, std::milli>(autosaves).count() / n;
  state.counters["write_ms"] = std::chrono::duration<double, std::milli>(writes).count() / n;
  state.counters["ratio"] = state.counters["autosave_ms"] / state.counters["write_ms"];
  state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_AutosaveAgainstWritingItsBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

// A mod of its own for the run with every kind of file the tabs list, made
// under the mods root and taken away again, and the two list files of the
// shared assets where the build has none.
struct TabMod {
  static constexpr const char* kName = "chart-tab-lists-bench";
  std::filesystem::path built = benchsupport::builtContent();
  std::filesystem::path root = built / "content" / kName;
  std::filesystem::path data = built / "assets/shared/data";
  std::string previous = tempra::Paths::currentModDirectory;
  std::vector<std::filesystem::path> lists;
  bool madeData = false;
  TabMod() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    madeData = std::filesystem::create_directories(data, ec);
    for (const std::filesystem::path& list : {data / "characterList.txt", data / "stageList.txt"})
      if (!std::filesystem::exists(list)) {
        std::ofstream(list) << "bf\ndad\nstage\n";
        lists.emplace_back(list);
      }
    auto write = [&](const std::string& file, const std::string& text) {
      std::filesystem::create_directories((root / file).parent_path());
      std::ofstream(root / file) << text;
    };
    write("characters/hero.json", "{}");
    write("characters/hero-dead.json", "{}");
    write("stages/arena.json", "{}");
    write("custom_notetypes/Bomb.lua", "");
    write("custom_notetypes/Spin.hx", "");
    write("custom_events/Flash.txt", "A white flash.");
    write("custom_events/Shake.txt", "The camera shakes.");
    write("custom_events/Twirl.hx", "");
    write("custom_events/readme.txt", "Put events here.");
    tempra::Paths::currentModDirectory = kName;
  }
  ~TabMod() {
    tempra::Paths::currentModDirectory = previous;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    for (const auto& list : lists) std::filesystem::remove(list, ec);
    if (madeData) std::filesystem::remove(data, ec);
  }
};

// Opens seen by the system in every folder under "assets/" and "content/":
// a folder's own open is a listing, a named one inside it a file read.
struct OpenWatch {
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  std::map<int, std::string> folders;
  std::map<std::string, int> listings, reads;
  OpenWatch() {
    for (const char* folder : {"assets", "content"}) {
      const std::string top = benchsupport::builtContent() + folder;
      std::error_code ec;
      add(top);
      for (std::filesystem::recursive_directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory()) add(it->path().string());
    }
    // The walk above opened the folders itself.
    collect();
    listings.clear();
    reads.clear();
  }
  void add(const std::string& folder) {
    const int wd = inotify_add_watch(fd, folder.c_str(), IN_OPEN);
    if (wd >= 0) folders[wd] = folder;
  }
  void collect() {
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        const std::string& folder = folders[event->wd];
        if (event->len == 0) {
          if (event->mask & IN_ISDIR) ++listings[folder];
        } else if (!(event->mask & IN_ISDIR)) {
          const std::string name = event->name;
          if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) ++reads[folder + "/" + name];
        }
        at += sizeof(inotify_event) + event->len;
      }
  }
  ~OpenWatch() {
    if (fd >= 0) ::close(fd);
  }
};

void BM_TabsListEachFolderAndReadEachFileOnce(benchmark::State& state) {
  ChartingState* e = editor();
  if (!e) {
    benchsupport::fail(state, "the editor did not open over the built content");
    return;
  }
  for (auto _ : state) {
    TabMod mod;
    OpenWatch watch;
    if (watch.fd < 0) {
      state.SkipWithError("no inotify");
      return;
    }
    e->addSongUI();
    e->addSectionUI();
    e->addNoteUI();
    e->addEventsUI();
    e->addVisualsUI();
    watch.collect();
    int most = 0, listed = 0, read = 0, mostReads = 0;
    for (const auto& [folder, count] : watch.listings) most = std::max(most, count), listed += count;
    for (const auto& [file, count] : watch.reads) mostReads = std::max(mostReads, count), read += count;
    state.counters["folders_listed"] = double(watch.listings.size());
    state.counters["listings"] = double(listed);
    state.counters["most_listings_of_a_folder"] = double(most);
    state.counters["txt_files_read"] = double(watch.reads.size());
    state.counters["txt_reads"] = double(read);
    state.counters["most_reads_of_a_file"] = double(mostReads);
    if (std::getenv("BENCH_LIST_OPENS")) {
      for (const auto& [folder, count] : watch.listings) std::fprintf(stderr, "listed %d x %s\n", count, folder.c_str());
      for (const auto& [file, count] : watch.reads) std::fprintf(stderr, "read %d x %s\n", count, file.c_str());
    }
  }
}
// Last: it builds a second set of tabs into the editor.
BENCHMARK(BM_TabsListEachFolderAndReadEachFileOnce)->Iterations(1);

}  // namespace
