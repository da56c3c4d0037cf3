// Atlas text against its baselines: a row of 40 letters against a row of
// one (each must decode the atlas picture once and read its description
// once, however many letters share them), and one frame of a settled menu
// row against one frame of a plain sprite group with as many members,
// counted in heap allocations (both must make none).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/image/PngCodec.h"
#include "runtime/Map.h"
#include "support/AllocationCounter.h"
#include "support/ScratchFolder.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/Alphabet.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tempra::Paths;
using tempra::objects::AlphaCharacter;
using tempra::objects::Alphabet;

// The per-letter ratio below divides by a literal 40, so a change to this text must keep 40
// letters or change that number too. The 10 spaces are not part of it.
const std::string kRow = "the quick brown fox jumps over a lazy dog then now";  // 40 letters

// A content root holding an alphabet atlas of 26 plain and 26 bold glyphs
// of two frames each.
struct Root {
  // The folders must exist before the picture and its description are saved into them, and both
  // files must be there before the first Alphabet is made.
  Root() {
    path = benchsupport::scratchFolder("alphabet-bench");
    fs::create_directories(path + "/assets/shared/images");
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(path);
    // An opaque white sheet of 1040 x 240: 26 columns of 40 pixels and four rows of 60. The rows
    // hold lowercase frame 0, lowercase frame 1, bold frame 0 and bold frame 1.
    platform::image::Image sheet{26 * 40, 240, std::vector<uint32_t>(26 * 40 * 240, 0xFFFFFFFF)};
    platform::image::PngCodec::save(sheet, path + "/assets/shared/images/alphabet.png");
    std::ostringstream xml;
    xml << "<TextureAtlas imagePath=\"alphabet.png\">\n";
    for (int frame = 0; frame < 2; ++frame)
      for (int i = 0; i < 26; ++i) {
        // For i = 2 and frame = 1 this writes "c lowercase0001" at (80, 60), and the next
        // statement writes "C bold0001" at (80, 180).
        xml << "<SubTexture name=\"" << char('a' + i) << " lowercase000" << frame << "\" x=\"" << i * 40
            << "\" y=\"" << frame * 60 << "\" width=\"36\" height=\"50\"/>\n";
        xml << "<SubTexture name=\"" << char('A' + i) << " bold000" << frame << "\" x=\"" << i * 40 << "\" y=\""
            << 120 + frame * 60 << "\" width=\"38\" height=\"56\"/>\n";
      }
    xml << "</TextureAtlas>\n";
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before anything reads it.
    std::ofstream(path + "/assets/shared/images/alphabet.xml") << xml.str();
    tempra::data::ClientPrefs::gpuCaching = false;
  }
  // Empties the two tracking records and the bitmap cache together, so the next Alphabet can't be
  // served from an entry left in one of them.
  static void forget() {
    Paths::currentTrackedAssets->clear();
    Paths::localTrackedAssets.clear();
    flixel::FlxG::bitmap->reset();
  }
  std::string path;
};

// The files are written on the first call and reused afterwards. Each benchmark calls this first,
// so either can run alone.
Root& root() {
  static Root r;
  return r;
}

struct Loads {
  double pictures = 0;  // distinct decoded pictures behind the letters
  double atlases = 0;   // distinct parsed frame collections
};

// Counts distinct addresses, so letters sharing a picture or frame collection add one entry
// between them. Members that are not an AlphaCharacter are passed over, and letters without a
// graphic share one null entry.
Loads loadsOf(const Alphabet& text) {
  std::set<const void*> pictures, atlases;
  for (const auto& member : text.get_members())
    if (auto* letter = dynamic_cast<AlphaCharacter*>(member.get())) {
      pictures.insert(letter->graphic ? letter->graphic->bitmap.get() : nullptr);
      atlases.insert(letter->frames.get());
    }
  return {double(pictures.size()), double(atlases.size())};
}

void BM_FortyLetterRowAgainstOneLetter(benchmark::State& state) {
  root();
  Clock::duration forty{}, one{};
  Loads many, single;
  for (auto _ : state) {
    // Clearing happens before each construction and outside both timed spans; without the second
    // call the single letter could reuse what the row had just loaded.
    Root::forget();
    auto t0 = Clock::now();
    auto row = runtime::make<Alphabet>(0, 0, kRow, false);
    auto t1 = Clock::now();
    many = loadsOf(*row);
    Root::forget();
    auto t2 = Clock::now();
    auto letter = runtime::make<Alphabet>(0, 0, "a", false);
    auto t3 = Clock::now();
    single = loadsOf(*letter);
    forty += t1 - t0;
    one += t3 - t2;
  }
  double n = double(state.iterations());
  state.counters["row_us"] = std::chrono::duration<double, std::micro>(forty).count() / n;
  state.counters["letter_us"] = std::chrono::duration<double, std::micro>(one).count() / n;
  // Cost of one letter within the row relative to a letter made alone: 800 us for the row and 100
  // us for the single letter give 800 / 40 / 100 = 0.2. Values below 1 show the loading being
  // shared.
  state.counters["time_ratio_per_letter"] = state.counters["row_us"] / 40 / state.counters["letter_us"];
  state.counters["row_pictures"] = many.pictures;
  state.counters["row_atlases"] = many.atlases;
  state.counters["letter_pictures"] = single.pictures;
  state.counters["letter_atlases"] = single.atlases;
}
BENCHMARK(BM_FortyLetterRowAgainstOneLetter);

void BM_SettledMenuRowFrameAgainstAPlainGroup(benchmark::State& state) {
  root();
  Root::forget();
  auto row = runtime::make<Alphabet>(0, 0, kRow, true);
  row->isMenuItem = true;
  row->targetY = 2;
  // Called once targetY is set, so the row starts at its target rather than travelling there
  // during the measured frames.
  row->snapToTarget();
  auto plain = runtime::make<flixel::group::FlxTypedSpriteGroup>(0, 0);
  // One plain sprite for each non-null member, so both groups update the same number of members.
  for (const auto& member : row->get_members())
    if (member) plain->add(runtime::make<flixel::FlxSprite>(0, 0).get());
  constexpr double kElapsed = 1.0 / 60;
  // 120 frames of 1/60 s let two seconds of game time pass for both groups before counting starts.
  for (int i = 0; i < 120; ++i) row->update(kElapsed), plain->update(kElapsed);
  long rowAllocations = 0, plainAllocations = 0;
  Clock::duration rowTime{}, plainTime{};
  for (auto _ : state) {
    long a0 = bench::allocations.load();
    auto t0 = Clock::now();
    row->update(kElapsed);
    auto t1 = Clock::now();
    // Ends the row's count and begins the group's, so an allocation in between is charged to
    // exactly one of them.
    long a1 = bench::allocations.load();
    plain->update(kElapsed);
    auto t2 = Clock::now();
    long a2 = bench::allocations.load();
    rowAllocations += a1 - a0;
    plainAllocations += a2 - a1;
    rowTime += t1 - t0;
    plainTime += t2 - t1;
  }
  double n = double(state.iterations());
  state.counters["row_allocations/frame"] = double(rowAllocations) / n;
  state.counters["group_allocations/frame"] = double(plainAllocations) / n;
  state.counters["row_ns"] = std::chrono::duration<double, std::nano>(rowTime).count() / n;
  state.counters["group_ns"] = std::chrono::duration<double, std::nano>(plainTime).count() / n;
  // The divisor is held at 1 ns or more, which keeps the ratio finite when the group's time is
  // close to zero.
  state.counters["time_ratio"] = state.counters["row_ns"] / std::max(1.0, double(state.counters["group_ns"]));
}
BENCHMARK(BM_SettledMenuRowFrameAgainstAPlainGroup);

}  // namespace
