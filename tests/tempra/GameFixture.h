#pragma once
// A running engine on a fake clock with the game's globals put back after
// each test: the preferences, the players, the achievements, the save
// folder (a fresh temporary one) and the rates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/input/actions/ActionFixture.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxSaveTestFolder.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Anon.h"
#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"
#include "tempra/backend/Init.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/Achievements.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra_test {

// The lines one log style receives while it lives.
struct LogLines {
  using LogStyle = flixel::system::debug::log::LogStyle;
  explicit LogLines(const runtime::Ref<LogStyle>& s) : style(s) {
    listener = style->onLog.add(
        [this](runtime::Dynamic data, runtime::Dynamic) { lines.push_back(data.toString()); });
  }
  ~LogLines() { style->onLog.remove(listener); }
  runtime::Ref<LogStyle> style;
  runtime::Ref<runtime::Function> listener;
  std::vector<std::string> lines;
};

// Every static of a registered class, written out and read back in the
// destructor, so lists and maps come back as fresh objects with the values
// they had.
class StaticsSnapshot {
 public:
  explicit StaticsSnapshot(const char* className) : cls_(runtime::Registry::findClass(className)) {
    auto record = runtime::makeAnon();
    for (const std::string& name : cls_->staticFields()) {
      const runtime::StaticInfo* s = cls_->staticMember(runtime::Symbol(name));
      if (s && s->get && s->set) record->set(runtime::Symbol(name), s->get());
    }
    text_ = runtime::Serializer::run(runtime::Dynamic(record));
  }
  ~StaticsSnapshot() {
    runtime::Dynamic record = runtime::Unserializer::run(text_);
    for (const auto& [name, value] : record.asAnon()->fields()) cls_->staticMember(name)->set(value);
  }

 private:
  const runtime::ClassInfo* cls_;
  std::string text_;
};

struct GameFixture : actions_test::ActionFixture {
  SaveTestFolder folder;
  StaticsSnapshot prefs{"tempra.data.ClientPrefs"};
  StaticsSnapshot achievements{"tempra.data.Achievements"};
  runtime::Ref<flixel::util::FlxSave> engineSave = flixel::FlxG::save;
  std::vector<int32_t> muteKeys = tempra::backend::Init::muteKeys, downKeys = tempra::backend::Init::volumeDownKeys,
                       upKeys = tempra::backend::Init::volumeUpKeys;
  int32_t updateRate = flixel::FlxG::updateFramerate, drawRate = flixel::FlxG::drawFramerate;

  GameFixture() {
    tempra::backend::PlayerSettings::reset();
    flixel::util::_FlxSave::FlxSharedObject::applicationCompany = "KorvoTeam";
    flixel::util::_FlxSave::FlxSharedObject::applicationFile = "Vs.-Zindle";
  }
  ~GameFixture() override {
    tempra::backend::PlayerSettings::reset();
    if (flixel::util::_FlxSave::FlxSharedObject::all)
      flixel::util::_FlxSave::FlxSharedObject::all->entries.clear();
    flixel::util::_FlxSave::FlxSharedObject::applicationCompany.clear();
    flixel::util::_FlxSave::FlxSharedObject::applicationFile.clear();
    flixel::FlxG::save = engineSave;
    tempra::backend::Init::muteKeys = muteKeys;
    tempra::backend::Init::volumeDownKeys = downKeys;
    tempra::backend::Init::volumeUpKeys = upKeys;
    if (drawRate > flixel::FlxG::updateFramerate) {
      flixel::FlxG::set_updateFramerate(updateRate);
      flixel::FlxG::set_drawFramerate(drawRate);
    } else {
      flixel::FlxG::set_drawFramerate(drawRate);
      flixel::FlxG::set_updateFramerate(updateRate);
    }
  }

  // A fresh main slot bound where the game binds it.
  void bindMainSlot() {
    flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
    flixel::FlxG::save->bind("tempra", runtime::Dynamic("KorvoTeam/Vs.-Zindle"));
  }
};

// Ints as a runtime list.
inline runtime::Ref<runtime::Array> list(std::initializer_list<int32_t> values) {
  auto out = runtime::makeArray();
  for (int32_t v : values) out->items.emplace_back(v);
  return out;
}

inline std::vector<int32_t> ints(const runtime::Dynamic& value) {
  std::vector<int32_t> out;
  if (auto* a = value.asArray())
    for (const auto& v : a->items) out.push_back(v.asInt());
  return out;
}

}  // namespace tempra_test
