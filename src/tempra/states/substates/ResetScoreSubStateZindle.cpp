/*
 * Asks a yes/no question over a darkening screen and clears a stored score when Yes is accepted.
 * `construct` records which score is meant and lays out the backdrop, the question and the two
 * answers. `update` then reads the controls, and `updateOptions` turns `onYes` into the look of
 * the answers, so it has to run after each change of that flag. Back, or accept on either answer,
 * closes the overlay.
 */
#include "tempra/states/substates/ResetScoreSubStateZindle.h"

#include "flixel/FlxG.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Controls.h"
#include "tempra/data/Highscore.h"
#include "tempra/data/WeekData.h"

namespace tempra::states::substates {

using flixel::FlxG;
using flixel::text::FlxText;
using runtime::Dynamic;
using runtime::Ref;

namespace {

void play(const std::string& sound) {
  if (FlxG::sound) FlxG::sound->play(Dynamic(Paths::sound(sound)), 1);
}

// The menus pass a valid week; an index outside the list resets nothing
// rather than reading past it.
void resetWeek(int32_t week, int32_t difficulty) {
  const auto& list = data::WeekData::weeksList;
  if (week >= 0 && size_t(week) < list.size()) data::Highscore::resetWeek(list[size_t(week)], difficulty);
}

}  // namespace

void ResetScoreSubStateZindle::construct(const std::string& song, int32_t difficulty, int32_t week) {
  onYes = false;
  this->song = song;
  this->difficulty = difficulty;
  this->week = week;
  MusicBeatSubstate::construct();

  bg = runtime::make<flixel::FlxSprite>(0, 0);
  bg->makeGraphic(FlxG::width, FlxG::height, 0xFF000000);
  bg->set_alpha(0);
  // Scroll factor 0 keeps the backdrop fixed to the screen however far the camera behind it has
  // scrolled.
  bg->scrollFactor->set(0, 0);
  add(bg.get());

  Ref<FlxText> question = centredLine("Do you want to reset your current score?");
  question->y -= 75;
  question->set_borderSize(1.25);
  question->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  add(question.get());

  yesText = centredLine("Yes");
  yesText->x -= 200;
  noText = centredLine("No");
  noText->x += 200;
  for (FlxText* label : {yesText.get(), noText.get()}) {
    label->set_borderSize(1.25);
    label->set_antialiasing(data::ClientPrefs::globalAntialiasing);
    add(label);
  }
  updateOptions();
}

// The text field is as wide as the screen and centre-aligned, so its words sit mid-screen and a
// caller shifts them by adding to x or y afterwards, as the answers do with 200 pixels each way.
Ref<FlxText> ResetScoreSubStateZindle::centredLine(const std::string& text) {
  auto line = runtime::make<FlxText>(0, 0, FlxG::width, text, 48);
  line->setFormat(Paths::font("liber.ttf"), 48, 0xFFFFFFFF, std::string("center"),
                  flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE), 0xFF000000);
  line->screenCenter();
  return line;
}

void ResetScoreSubStateZindle::updateOptions() {
  const double scales[] = {0.75, 1};
  const double alphas[] = {0.6, 1.25};
  // Index 1 is the picked look, 0 the other. With `onYes` false, i is 0: Yes gets alpha 0.6 and
  // scale 0.75, while No takes entry 1 - 0 = 1.
  const int i = onYes ? 1 : 0;
  yesText->set_alpha(alphas[i]);
  yesText->scale->set(scales[i], scales[i]);
  noText->set_alpha(alphas[1 - i]);
  noText->scale->set(scales[1 - i], scales[1 - i]);
}

void ResetScoreSubStateZindle::update(double elapsed) {
  // Darkens by 1.5 a second and is then held at 0.6, which takes about 0.4 s from the transparent
  // start.
  bg->set_alpha(bg->alpha + 1.5 * elapsed);
  if (bg->alpha > 0.6) bg->set_alpha(0.6);
  if (data::Controls* controls = get_controls()) {
    // With two answers, left and right both just flip the choice. This comes before the accept
    // check, so both keys in one frame act on the new answer.
    if (controls->get_UI_LEFT_P() || controls->get_UI_RIGHT_P()) {
      play("scrollMenu");
      onYes = !onYes;
      updateOptions();
    }
    // Back is tested first: pressed together with accept, it closes without a reset.
    if (controls->get_BACK()) {
      play("cancelMenu");
      close();
    } else if (controls->get_ACCEPT()) {
      if (onYes) {
        // Exactly -1 picks the song; another negative week goes to `resetWeek`, which ignores it.
        if (week == -1)
          data::Highscore::resetSong(song, difficulty);
        else
          resetWeek(week, difficulty);
      }
      play("cancelMenu");
      close();
    }
  }
  MusicBeatSubstate::update(elapsed);
}

RUNTIME_REGISTER() {
  using R = ResetScoreSubStateZindle;
  runtime::ClassBuilder<R>("tempra.states.substates.ResetScoreSubStateZindle", "tempra.backend.MusicBeatSubstate")
      .constructor<std::string, int32_t, int32_t>({Dynamic(), Dynamic(), Dynamic(-1)})
      .field("bg", &R::bg)
      .field("onYes", &R::onYes)
      .field("yesText", &R::yesText)
      .field("noText", &R::noText)
      .field("song", &R::song)
      .field("difficulty", &R::difficulty)
      .field("week", &R::week)
      .method("update", &R::update)
      .method("updateOptions", &R::updateOptions);
}

}  // namespace tempra::states::substates
