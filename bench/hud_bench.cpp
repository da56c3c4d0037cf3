// The gameplay display per judged hit once warm: the pop-up of the word and
// the combo's digits and the new score line, then one draw's worth of text
// regeneration and one frame of the tweens. Counted: the most regenerations
// any one text (the word, a digit, the score line) made in a hit (one at
// most), all regenerations per hit, and heap allocations per hit outside
// the texts' own work (taking a new text and regenerating its bitmap):
// none. Beside them, what that own work allocates per hit and a baseline
// that only sets and regenerates the same texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "platform/image/PngCodec.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "support/AllocationCounter.h"
#include "support/ScratchFolder.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/huds/SusHUD.h"
#include "tempra/states/PlayState.h"

namespace {

namespace fs = std::filesystem;
using bench::allocations;
using runtime::Dynamic;
using runtime::Ref;

long regenerations = 0;
long regenAllocations = 0;

// A text that counts its regenerations and what it allocates for its own
// work: a new text and its bitmap.
class CountingText : public flixel::text::FlxText {
  RUNTIME_OBJECT(CountingText)
 public:
  long own = 0;
  std::string set_text(const std::string& value) override {
    const long before = allocations.load();
    std::string result = FlxText::set_text(value);
    regenAllocations += allocations.load() - before;
    return result;
  }
  void regenGraphic() override {
    if (!_regen) return FlxText::regenGraphic();
    ++regenerations;
    ++own;
    const long before = allocations.load();
    FlxText::regenGraphic();
    regenAllocations += allocations.load() - before;
  }
};

RUNTIME_REGISTER() {
  runtime::ClassBuilder<CountingText>("bench.CountingText", "flixel.text.FlxText").constructor<>();
}

struct Content {
  Content() {
    path = benchsupport::scratchFolder("hud-bench");
    fs::create_directories(path + "/assets/shared/images/hud");
    fs::create_directories(path + "/assets/shared/images/icons");
    auto png = [&](const std::string& file, int w, int h) {
      platform::image::Image image{w, h, std::vector<uint32_t>(size_t(w) * h, 0xFF808080)};
      platform::image::PngCodec::save(image, path + "/assets/shared/images/" + file);
    };
    png("hud/healthBarGuide.png", 600, 20);
    png("hud/healthBarFG.png", 700, 100);
    png("icons/icon-face.png", 300, 150);
    std::ofstream(path + "/assets/shared/images/hud/healthBarFG.xml")
        << "<TextureAtlas imagePath=\"healthBarFG.png\"><SubTexture name=\"healthbar0000\" x=\"0\" y=\"0\" "
           "width=\"700\" height=\"100\"/></TextureAtlas>";
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(path);
    tempra::data::ClientPrefs::gpuCaching = false;
    runtime::Trace::setFunction([](const Dynamic&, const runtime::PosInfos*) {});
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
    if (!flixel::tweens::FlxTween::globalManager)
      flixel::tweens::FlxTween::globalManager = runtime::make<flixel::tweens::FlxTweenManager>();
  }
  std::string path;
};

// Swaps a display text for a counting one with the same settings.
Ref<CountingText> counting(flixel::text::FlxText& original) {
  auto copy = runtime::make<CountingText>();
  copy->setFormat(original.get_font(), original.get_size(), original.color, original.get_alignment(),
                  original.borderStyle, original.borderColor);
  copy->set_borderSize(original.borderSize);
  copy->set_fieldWidth(original.get_fieldWidth());
  copy->setPosition(original.x, original.y);
  return copy;
}

void swapIn(flixel::group::FlxTypedGroup& group, Ref<flixel::text::FlxText>& slot, Ref<CountingText> copy) {
  for (auto& member : group.members)
    if (member.get() == slot.get()) member = copy;
  slot = copy;
}

void drawTexts(tempra::huds::SusHUD& hud) {
  hud.scoreTxt->regenGraphic();
  hud.ratingText->regenGraphic();
  for (const auto& m : hud.ratingScores->members)
    if (m && m->alive) static_cast<flixel::text::FlxText*>(m.get())->regenGraphic();
}

void BM_AJudgedHitOnTheDisplay(benchmark::State& state) {
  static Content content;
  auto play = runtime::make<tempra::states::PlayState>();
  tempra::states::PlayState::instance = play;
  play->totalPlayed = 1;
  auto hud = runtime::make<tempra::huds::SusHUD>(play.get());
  swapIn(*hud, hud->scoreTxt, counting(*hud->scoreTxt));
  swapIn(*hud, hud->ratingText, counting(*hud->ratingText));
  auto& digits = hud->ratingScores->members;
  for (auto& d : digits) {
    auto copy = counting(*static_cast<flixel::text::FlxText*>(d.get()));
    copy->kill();
    d = copy;
  }
  auto record = runtime::makeAnon({{runtime::Symbol("score"), Dynamic(0)},
                                   {runtime::Symbol("misses"), Dynamic(0)},
                                   {runtime::Symbol("accuracy"), Dynamic(95.5)}});
  int combo = 100;
  auto hit = [&] {
    record->set(runtime::Symbol("score"), Dynamic(combo * 350));
    hud->popUpScore("sick", combo);
    hud->onUpdateScore(Dynamic(record));
    drawTexts(*hud);
    flixel::tweens::FlxTween::globalManager->update(1.0 / 60);
    ++combo;
  };
  for (int i = 0; i < 20; ++i) hit();
  std::vector<CountingText*> texts = {static_cast<CountingText*>(hud->scoreTxt.get()),
                                      static_cast<CountingText*>(hud->ratingText.get())};
  for (const auto& d : digits) texts.push_back(static_cast<CountingText*>(d.get()));
  long hits = 0, allocs = 0, regens = 0, regenAllocs = 0, mostOfOne = 0;
  for (auto _ : state) {
    regenerations = regenAllocations = 0;
    for (CountingText* t : texts) t->own = 0;
    const long before = allocations.load();
    hit();
    allocs += allocations.load() - before;
    regens += regenerations;
    regenAllocs += regenAllocations;
    for (CountingText* t : texts) mostOfOne = std::max(mostOfOne, t->own);
    ++hits;
  }
  // The baseline: the same texts set to a line of the score's length and
  // regenerated, nothing else.
  long baseAllocs = 0;
  std::string line;
  for (int i = 0; i < 100; ++i) {
    line = "Score: " + std::to_string(1000000 + i) + "      Misses: 0      Rank: A\n";
    const long before = allocations.load();
    hud->ratingText->set_text(i % 2 ? "SUS!" : "GOOD");
    hud->scoreTxt->set_text(line);
    drawTexts(*hud);
    baseAllocs += allocations.load() - before;
  }
  state.counters["most_regenerations_of_one_text_in_a_hit"] = double(mostOfOne);
  state.counters["regenerations_per_hit"] = double(regens) / double(hits);
  state.counters["allocs_per_hit_outside_the_texts"] = double(allocs - regenAllocs) / double(hits);
  state.counters["allocs_per_hit_in_the_texts"] = double(regenAllocs) / double(hits);
  state.counters["baseline_allocs_setting_the_texts"] = double(baseAllocs) / 100;
  flixel::tweens::FlxTween::globalManager->clear();
  tempra::states::PlayState::instance = nullptr;
}
BENCHMARK(BM_AJudgedHitOnTheDisplay)->Iterations(200);

}  // namespace
