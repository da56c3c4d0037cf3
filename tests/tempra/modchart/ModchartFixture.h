#pragma once
// Modchart tests on the note fixture's skin and song clock: a 1280 x 720
// game with 112 px lanes, a chart record of the given key count and tempo,
// and a manager whose play fields hold real receptors, so the modifiers see
// what the gameplay state hands them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "flixel/FlxG.h"
#include "math/Vector3.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/Modifier.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/NoteFixture.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/PlayState.h"

namespace modchart_test {

class ModchartTest : public notes_test::NoteTest {
 protected:
  void SetUp() override {
    NoteTest::SetUp();
    width_ = flixel::FlxG::width;
    height_ = flixel::FlxG::height;
    lane_ = tempra::objects::Note::swagWidth;
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
    tempra::objects::Note::swagWidth = 112;
    chart(4);
  }
  void TearDown() override {
    manager = nullptr;
    tempra::states::PlayState::instance = nullptr;
    tempra::states::PlayState::SONG = runtime::Dynamic();
    flixel::FlxG::width = width_;
    flixel::FlxG::height = height_;
    tempra::objects::Note::swagWidth = lane_;
    NoteTest::TearDown();
  }

  // The loaded chart: `keys` as given (null for none) and its tempo.
  void chart(runtime::Dynamic keys, double bpm = 120) {
    auto record = runtime::makeAnon();
    if (!keys.isNull()) record->set(runtime::Symbol("keys"), keys);
    record->set(runtime::Symbol("bpm"), runtime::Dynamic(bpm));
    tempra::states::PlayState::SONG = runtime::Dynamic(record);
  }

  // A manager of `lanes` players whose fields hold `keys` receptors each.
  tempra::modchart::ModManager& make(int lanes = 2, int keys = 4) {
    manager = runtime::make<tempra::modchart::ModManager>();
    manager->lanes = lanes;
    for (int p = 0; p < lanes; ++p) {
      auto field = runtime::makeArray();
      for (int i = 0; i < keys; ++i) {
        auto receptor = runtime::make<tempra::objects::StrumNote>(p, 0, 0, i);
        field->push(runtime::Dynamic(receptor));
      }
      manager->receptors->push(runtime::Dynamic(field));
    }
    return *manager;
  }

  tempra::objects::StrumNote* receptor(int player, int lane) const {
    return manager->receptorsOf(player)->get(lane).as<tempra::objects::StrumNote>();
  }

  struct Place {
    double x, y, z;
  };
  // The position the manager gives a receptor, or a note `visualDiff` px
  // from the receptor line.
  Place at(int lane, int player, double visualDiff = 0, flixel::FlxSprite* obj = nullptr) {
    auto pos = manager->getPos(0, visualDiff, 0, 0, lane, player, obj ? obj : receptor(player, lane));
    return {pos->x, pos->y, pos->z};
  }

  // Names with their values, as a table row sets them.
  using Values = std::vector<std::pair<const char*, double>>;
  void set(const Values& values, int player = 0) {
    for (const auto& [name, value] : values) manager->setValue(name, value, player);
  }
  // The same names back to 0.
  void clear(const Values& values, int player = 0) {
    for (const auto& [name, value] : values) manager->setValue(name, 0, player);
  }

  std::vector<std::string> active(int player) const {
    std::vector<std::string> names;
    if (runtime::Array* list = manager->activeList(player))
      for (const runtime::Dynamic& name : list->items) names.push_back(name.toString());
    return names;
  }

  runtime::Ref<tempra::modchart::ModManager> manager;

 private:
  int width_ = 0, height_ = 0;
  double lane_ = 0;
};

}  // namespace modchart_test
