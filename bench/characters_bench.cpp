// Characters, splashes and covers: atlas parses per splash and cover setup
// after the first, against the one parse of the first (count: the later
// setups take the cached graphic's atlas); atlas parses for three
// characters on one texture (count); heap allocations per character
// update between beats, against a plain sprite's update (none either).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/image/PngCodec.h"
#include "runtime/Anon.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "support/ScratchFolder.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/NoteSustainCover.h"

namespace {

namespace fs = std::filesystem;
using bench::allocations;
using runtime::Dynamic;
using runtime::Ref;
using tempra::objects::Character;

// A content root with a splash atlas, a cover atlas and one figure atlas
// that three character files share.
struct Scene {
  // Writes the content files first, then points the asset front end at them and sets the global
  // state the objects read. The benchmarks call scene() before making any object for that reason.
  Scene() {
    path = benchsupport::scratchFolder("characters-bench");
    // The splash sheet gets 4 prefixes and the cover sheet 12, three parts for each of four
    // colours. At four frames a prefix, that makes 16 and 48 frames.
    std::vector<std::string> splash, cover, poses = {"idle", "left", "down", "up", "right"};
    for (const char* c : {"purple", "blue", "green", "red"}) {
      splash.push_back(std::string("note splash ") + c);
      for (const char* part : {"start", "loop", "end"}) cover.push_back(std::string(c) + part);
    }
    sheet("noteSplashes", splash);
    sheet("noteHoldCovers", cover);
    std::vector<std::string> named;
    for (const std::string& p : poses) named.push_back("pose " + p);
    sheet("figure", named);
    for (const char* name : {"bf", "dad", "gf"}) {
      std::string anims;
      for (const char* a : {"idle", "singLEFT", "singDOWN", "singUP", "singRIGHT"}) {
        // Maps an animation to its prefix in the sheet: "singLEFT" loses its first four letters
        // and becomes "pose left". The results have to match the names built from poses above.
        std::string prefix =
            std::string(a) == "idle" ? "pose idle" : "pose " + lower(std::string(a).substr(4));
        anims += std::string(anims.empty() ? "" : ",") + "{\"anim\": \"" + a + "\", \"name\": \"" + prefix +
                 "\", \"fps\": 24, \"loop\": false, \"offsets\": [1, 2]}";
      }
      // All three files name the same image, which is what the three-character benchmark relies
      // on.
      file("assets/shared/characters/" + std::string(name) + ".json",
           "{\"image\": \"figure\", \"sing_duration\": 4, \"animations\": [" + anims + "]}");
    }
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(path);
    tempra::data::ClientPrefs::gpuCaching = false;
    // Swallows trace output, so that printing does not mix with the results.
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    skin = tempra::data::NoteSkinHelper::fromData(Dynamic(runtime::makeAnon()), "bench");
    // Receives a plain pointer; the skin member holds a reference for as long as the Scene lives.
    tempra::data::NoteSkinHelper::setNoteHelpers(skin.get());
    tempra::data::Conductor::set_bpm(120);
  }
  static std::string lower(std::string s) {
    // The cast matters because std::tolower is undefined for negative values other than EOF, which
    // a plain char may hold.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  // Creates the parent folders as needed. The temporary stream closes at the end of its statement,
  // so the file is complete on return.
  void file(const std::string& relative, const std::string& text) {
    fs::create_directories(fs::path(path) / fs::path(relative).parent_path());
    std::ofstream(fs::path(path) / relative) << text;
  }
  // Four 32 x 32 frames per prefix in one row.
  void sheet(const std::string& name, const std::vector<std::string>& prefixes) {
    std::string xml = "<TextureAtlas>";
    // Counts frames across all prefixes and so gives each its place in the row: frame 1 of the
    // third prefix is number 9, at x = 288.
    int i = 0;
    for (const std::string& p : prefixes)
      for (int f = 0; f < 4; ++f, ++i)
        xml += "<SubTexture name=\"" + p + "000" + std::to_string(f) + "\" x=\"" + std::to_string(i * 32) +
               "\" y=\"0\" width=\"32\" height=\"32\"/>";
    // Comes before the PNG is saved, because file() also creates the images folder that the PNG
    // goes into.
    file("assets/shared/images/" + name + ".xml", xml + "</TextureAtlas>");
    // After the loops i is the total frame count, so the image is exactly as wide as the row: 20
    // frames for "figure" give 640 x 32 pixels.
    platform::image::Image image{i * 32, 32, std::vector<uint32_t>(size_t(i) * 32 * 32, 0xFF336699)};
    platform::image::PngCodec::save(image, path + "/assets/shared/images/" + name + ".png");
  }
  std::string path;
  Ref<tempra::data::NoteSkinHelper> skin;
};

Scene& scene() {
  static Scene s;
  return s;
}

void BM_AtlasParsesPerSplashSetup(benchmark::State& state) {
  scene();
  for (auto _ : state) {
    auto splash = runtime::make<tempra::objects::NoteSplash>();
    auto cover = runtime::make<tempra::objects::NoteSustainCover>();
    // Collects the distinct atlas addresses in use. Each set starts with the one present after
    // construction, so its size minus one is the number of other atlases met.
    std::set<const void*> splashAtlases{splash->frames.get()}, coverAtlases{cover->frames.get()};
    // The 200 hits go through the four values of hit % 4 fifty times each.
    for (int hit = 0; hit < 200; ++hit) {
      splash->setupNoteSplash(100, 100, hit % 4);
      cover->setupNoteCover(100, 100, hit % 4);
      splashAtlases.insert(splash->frames.get());
      coverAtlases.insert(cover->frames.get());
    }
    // A fixed reference figure, not a measurement.
    state.counters["first_setup_parses"] = 1;
    state.counters["splash_parses_after_first"] = double(splashAtlases.size() - 1);
    state.counters["cover_parses_after_first"] = double(coverAtlases.size() - 1);
  }
}
BENCHMARK(BM_AtlasParsesPerSplashSetup)->Iterations(1);

void BM_AtlasParsesForThreeCharactersOnOneTexture(benchmark::State& state) {
  scene();
  for (auto _ : state) {
    // Characters that share an atlas add the same address, giving 1; a separate atlas for each
    // would give 3.
    std::set<const void*> atlases;
    for (const char* name : {"bf", "dad", "gf"})
      atlases.insert(runtime::make<Character>(0, 0, name)->frames.get());
    state.counters["atlas_parses"] = double(atlases.size());
    state.counters["textures"] = 1;
  }
}
BENCHMARK(BM_AtlasParsesForThreeCharactersOnOneTexture)->Iterations(1);

void BM_AllocationsPerCharacterUpdateBetweenBeats(benchmark::State& state) {
  scene();
  auto opponent = runtime::make<Character>(0, 0, "dad");
  auto player = runtime::make<Character>(0, 0, "bf", true);
  auto plain = runtime::make<flixel::FlxSprite>();
  // The plain sprite uses the opponent's own frames, so both sides of the comparison work on the
  // same atlas.
  plain->set_frames(opponent->frames);
  // The first frames name the finished animations once for their life.
  for (int i = 0; i < 30; ++i) {
    // Thirty steps of 1/60 s make half a second. A four-frame animation at 24 fps lasts about 0.17
    // s, so one started at the beginning has ended before counting starts.
    opponent->update(1.0 / 60);
    player->update(1.0 / 60);
    plain->update(1.0 / 60);
  }
  long characterAllocs = 0, plainAllocs = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    long before = allocations;
    opponent->update(1.0 / 60);
    player->update(1.0 / 60);
    characterAllocs += allocations - before;
    // Read again so that the characters' allocations are not counted for the plain sprite too.
    before = allocations;
    plain->update(1.0 / 60);
    plainAllocs += allocations - before;
    ++frames;
  }
  // Two characters are updated per pass, hence the doubling: 40 allocations over 10 passes would
  // give 2 per update.
  state.counters["allocs_per_character_update"] = double(characterAllocs) / double(frames * 2);
  state.counters["allocs_per_plain_update"] = double(plainAllocs) / double(frames);
}
BENCHMARK(BM_AllocationsPerCharacterUpdateBetweenBeats);

}  // namespace
