#pragma once
// The freeplay menu: one week at a time, a row per song (button, name,
// composer line, rank), a portrait and a coloured backdrop for the selected
// song, and Confirm to play it alone at a chosen difficulty. Songs of a
// locked week show "???" and cannot be started.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/addons/display/FlxBackdrop.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "runtime/Array.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/backend/TempraRuntimeShader.h"

namespace tempra::states {

class FreeplayState : public backend::MusicBeatState {
  RUNTIME_OBJECT(FreeplayState)
 public:
  void construct();
  void create() override;
  void update(double elapsed) override;
  void closeSubState() override;

  void reloadWeekShit();
  void changeSong(int32_t change);
  void changeWeek(int32_t change);
  void changeDiff();
  void refreshDiffText();
  void startSong();
  bool weekIsLocked(const std::string& name);
  // Null, with a warning, when the fragment file cannot be read.
  runtime::Ref<backend::TempraRuntimeShader> createShader(const std::optional<std::string>& fragment = {},
                                                          const std::optional<std::string>& vertex = {});
  static void nahFuckOff();

  std::string ext = "menu/freeplay/";
  runtime::Ref<flixel::group::FlxTypedGroup> opts;
  runtime::Ref<flixel::group::FlxTypedGroup> rankgrp;
  runtime::Ref<flixel::group::FlxTypedGroup> opsn;
  runtime::Ref<flixel::group::FlxTypedGroup> opsc;
  runtime::Ref<flixel::text::FlxText> diffText;
  std::optional<std::string> curPort;
  runtime::Ref<flixel::text::FlxText> scText;
  int32_t lerpScore = 0;
  int32_t intendedScore = 0;
  runtime::Ref<flixel::FlxSprite> port;
  runtime::Ref<flixel::FlxSprite> dark;
  runtime::Ref<flixel::addons::display::FlxBackdrop> starFG;
  runtime::Ref<flixel::addons::display::FlxBackdrop> starBG;
  // The week's song entries: name, portrait, colour list, composer line.
  runtime::Ref<runtime::Array> songs = runtime::makeArray();
  std::vector<std::string> songComposers;
  bool isWeekLocked = false;
  runtime::Ref<flixel::text::FlxText> weekText;
  std::vector<std::string> portraitData;
  std::vector<std::string> diffs;
  bool controlsLocked = false;

  static int32_t curWeek;
  static int32_t curSong;
  static int32_t curDiff;

 private:
  // Entry field `index` of the selected song, or null when there is none.
  runtime::Dynamic selected(size_t index) const;
  std::string songName(size_t row) const;
  void addRow(int32_t row, const runtime::Dynamic& entry);
  void openModifiers();
};

}  // namespace tempra::states
