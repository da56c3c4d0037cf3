#pragma once
// The story menu: a map that slides to the chosen week, the week's heading,
// name and track list, difficulty beans, the stored week score and rank,
// and Confirm to play the whole week. Its record of completed weeks
// outlives the screen: it is restored from the main save slot at start-up.

#include <cstdint>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/addons/display/FlxBackdrop.h"
#include "flixel/text/FlxText.h"
#include "runtime/Map.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/data/WeekData.h"
#include "tempra/objects/RankIcon.h"

namespace tempra::states {

class StoryMenuState : public backend::MusicBeatState {
  RUNTIME_OBJECT(StoryMenuState)
 public:
  void construct();
  void create() override;
  void update(double elapsed) override;
  void closeSubState() override;

  void changeWeek(int32_t change = 0);
  void changeDiff();
  void reloadDiff();
  void reloadSongList();
  void selectWeek();

  // The refusal: "locked" and a short shake of the game camera.
  static void nahFuckOff();
  static bool weekIsLocked(const std::string& name);

  std::string ext = "menu/story/";
  runtime::Ref<flixel::FlxSprite> map;
  bool selectedWeek = false;
  runtime::Ref<flixel::text::FlxText> weekNameText;
  runtime::Ref<flixel::text::FlxText> songsText;
  runtime::Ref<flixel::text::FlxText> weekText;
  runtime::Ref<flixel::text::FlxText> diffText;
  int32_t lerpScore = 0;
  runtime::Ref<flixel::tweens::FlxTween> tweenMap;
  int32_t intendedScore = 0;
  runtime::Ref<flixel::addons::display::FlxBackdrop> starFG;
  runtime::Ref<flixel::addons::display::FlxBackdrop> starBG;
  runtime::Ref<flixel::text::FlxText> scoreText;
  std::vector<runtime::Ref<flixel::FlxSprite>> beans;
  runtime::Ref<flixel::FlxSprite> pointerLeft;
  runtime::Ref<flixel::FlxSprite> pointerRight;
  runtime::Ref<flixel::FlxSprite> checkmark;
  runtime::Ref<objects::RankIcon> weekRank;
  std::vector<std::string> weekSpots;
  std::vector<std::string> diffs;
  std::vector<runtime::Ref<data::WeekData>> loadedWeeks;

  static int32_t curDiff;
  static int32_t curWeek;
  static std::string curPlaying;
  // Week file name to whether it was completed.
  static runtime::Ref<runtime::StringMap> weekCompleted;

 private:
  // The selected week, or null when the list is empty or the name listed
  // has no loaded week.
  data::WeekData* currentWeek() const;
  void addPictures();
  void addTexts();
};

}  // namespace tempra::states
