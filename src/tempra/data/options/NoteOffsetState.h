#pragma once
// The screen on which the player sets the audio offset: a looping 128 BPM
// track over a small stage with two dancing characters, the camera pulsing
// and "Beat Hit!" jumping on the beat as the beat-aware base sees it, that
// is `ClientPrefs.noteOffset` milliseconds after it is heard. The player
// moves the offset until sight and sound agree; Back returns to a new
// options screen.

#include <cstdint>

#include "flixel/FlxCamera.h"
#include "flixel/FlxSprite.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "tempra/data/options/OptionRanges.h"
#include "flixel/ui/FlxBar.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/Character.h"

namespace tempra::data::options {

class NoteOffsetState : public backend::MusicBeatState {
  RUNTIME_OBJECT(NoteOffsetState)
 public:
  void create() override;
  void update(double elapsed) override;
  void beatHit() override;

  void buildStage();
  // Stores the rounded offset and shows its whole milliseconds.
  void updateNoteDelay();

  runtime::Ref<objects::Character> boyfriend;
  runtime::Ref<objects::Character> gf;
  runtime::Ref<flixel::FlxCamera> camHUD;
  runtime::Ref<flixel::FlxCamera> camGame;
  runtime::Ref<flixel::FlxCamera> camOther;
  // The offset being set, with its fraction while a key is held.
  double barPercent = 0;
  int32_t delayMin = int32_t(kNoteOffsetRange.min);
  int32_t delayMax = int32_t(kNoteOffsetRange.max);
  runtime::Ref<flixel::FlxSprite> timeBarBG;
  runtime::Ref<flixel::ui::FlxBar> timeBar;
  runtime::Ref<flixel::text::FlxText> timeTxt;
  runtime::Ref<objects::Alphabet> beatText;
  runtime::Ref<flixel::tweens::FlxTween> beatTween;
  double holdTime = 0;
  runtime::Ref<flixel::tweens::FlxTween> zoomTween;
  int32_t lastBeatHit = -1;

 private:
  void setUpCameras();
  void addCharacters();
  void addTimeBar();
  void moveOffset(double value);
  void leave();
  // A tween that forgets itself in `slot` when it completes.
  runtime::Ref<flixel::tweens::FlxTween> selfClearing(
      runtime::Ref<flixel::tweens::FlxTween> NoteOffsetState::*slot, const runtime::Dynamic& target,
      const char* field, double to, double (*ease)(double));
};

}  // namespace tempra::data::options
