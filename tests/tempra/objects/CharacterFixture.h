#pragma once
// Characters on a small atlas of 8 x 8 frames under images/characters/:
// every pose a character file may name, each prefix distinct from the
// start of every other, the song clock at 100 BPM (a step is 150 ms), and
// the default character's file present. Tween and clock statics are put
// back after each test.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Array.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/ObjectFixture.h"

namespace characters_test {

// The frame counts of the atlas "characters/figure".
inline const std::vector<std::pair<std::string, int>>& figurePoses() {
  static const std::vector<std::pair<std::string, int>> poses = {
      {"BF idle dance", 2},  {"pose idle", 3},      {"pose alt idle", 2},   {"pose left", 2},
      {"pose down", 2},      {"pose up", 2},        {"pose right", 2},      {"pose alt left", 2},
      {"pose miss left", 2}, {"pose miss down", 2}, {"pose hey", 2},        {"pose dance L", 2},
      {"pose dance R", 2},   {"pose loop up", 2},   {"pose start hold", 2}, {"pose hold", 2},
  };
  return poses;
}

// One "animations" entry; `extra` is appended inside the object.
inline std::string entry(const std::string& anim, const std::string& prefix, const std::string& extra = "") {
  return "{\"anim\": \"" + anim + "\", \"name\": \"" + prefix + "\", \"fps\": 24, \"loop\": false" +
         (extra.empty() ? "" : ", " + extra) + "}";
}

class CharacterTest : public objects_test::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    bpm_ = tempra::data::Conductor::get_bpm();
    tempra::data::Conductor::set_bpm(100);
    tweens_ = flixel::tweens::FlxTween::globalManager;
    flixel::tweens::FlxTween::globalManager = runtime::make<flixel::tweens::FlxTweenManager>();
    writeAtlas("characters/figure", figurePoses(), 8);
    character("bf",
              "{\"image\": \"characters/figure\", \"animations\": [" + entry("idle", "pose idle") + "]}");
  }
  void TearDown() override {
    flixel::tweens::FlxTween::globalManager = tweens_;
    tempra::data::Conductor::set_bpm(bpm_);
    ObjectTest::TearDown();
  }

  // The file "characters/<name>.json" of the base assets.
  void character(const std::string& name, const std::string& json) {
    write("assets/shared/characters/" + name + ".json", json);
  }
  // A file on the figure atlas with these entries and other root keys.
  void figure(const std::string& name, const std::vector<std::string>& entries,
              const std::string& keys = "") {
    std::string list;
    for (const std::string& e : entries) list += (list.empty() ? "" : ", ") + e;
    character(name, "{\"image\": \"characters/figure\", \"animations\": [" + list + "]" +
                        (keys.empty() ? "" : ", " + keys) + "}");
  }

  static std::string playing(const flixel::FlxSprite& sprite) {
    auto* current = sprite.animation ? sprite.animation->get_curAnim() : nullptr;
    return current && current->name ? *current->name : std::string();
  }
  static std::vector<double> numbers(const runtime::Dynamic& list) {
    std::vector<double> out;
    if (const runtime::Array* a = list.asArray())
      for (const runtime::Dynamic& v : a->items) out.push_back(v.asFloat());
    return out;
  }
  // Runs the tweens as frames of `step` seconds for `seconds`.
  static void advanceTweens(double seconds, double step = 1.0 / 60) {
    for (double t = 0; t < seconds - 1e-9; t += step) flixel::tweens::FlxTween::globalManager->update(step);
  }

 private:
  double bpm_ = 100;
  runtime::Ref<flixel::tweens::FlxTweenManager> tweens_;
};

}  // namespace characters_test
