#pragma once
// The yes/no question over a song menu: reset the stored score and rating
// of one song, or of one week, at one difficulty. It opens on "No".

#include <cstdint>
#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/text/FlxText.h"
#include "tempra/backend/MusicBeatSubstate.h"

namespace tempra::states::substates {

class ResetScoreSubStateZindle : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(ResetScoreSubStateZindle)
 public:
  // A week of -1 means the song's score.
  void construct(const std::string& song, int32_t difficulty, int32_t week = -1);
  void update(double elapsed) override;
  void updateOptions();

  runtime::Ref<flixel::FlxSprite> bg;
  bool onYes = false;
  runtime::Ref<flixel::text::FlxText> yesText;
  runtime::Ref<flixel::text::FlxText> noText;
  std::string song;
  int32_t difficulty = 0;
  int32_t week = -1;

 private:
  runtime::Ref<flixel::text::FlxText> centredLine(const std::string& text);
};

}  // namespace tempra::states::substates
