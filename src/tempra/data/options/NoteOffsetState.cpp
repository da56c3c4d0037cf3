/*
 * Shows a beat the player can compare with the music while moving the offset. `create` builds
 * cameras, characters, stage and time bar and starts the song; `update` then passes the music time
 * to `Conductor`, handles the keys and runs the base update, while `beatHit` makes the dancers and
 * the pulse follow the beat. `barPercent` is the working offset, and `updateNoteDelay` copies it
 * to the preference at each change, so leaving has nothing more to store.
 */
#include "tempra/data/options/NoteOffsetState.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxAxes.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Controls.h"
#include "tempra/data/options/OptionsState.h"
#include "tempra/objects/BGSprite.h"
#include "tempra/objects/SnowEmitter.h"

namespace tempra::data::options {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// One backdrop piece: the sheet and animation prefix, its place, its size and a scroll factor used
// for both axes. The ground must stay the last entry of the table, because `buildStage` places the
// snow by it.
struct Scenery {
  const char* sheet;
  const char* prefix;
  double x, y, scale, scroll;
};

// Drawn in this order, behind the characters.
constexpr Scenery kScenery[] = {
    {"stage/polus/sky", "sky", -1432, -874, 2, 0.3},    {"stage/polus/sky", "stars", -1805, -1500, 2, 1.1},
    {"stage/polus/bg2", "bgBack", -2169, -85, 1, 0.8},  {"stage/polus/bg2", "bgFront", -2067, 75, 1, 0.9},
    {"stage/polus/bg2", "groundnew", -2010, -39, 1, 1},
};

void onHud(flixel::FlxBasic* object, flixel::FlxCamera* hud) {
  const flixel::CameraList cameras{Ref<flixel::FlxCamera>(hud)};
  object->set_cameras(&cameras);
}

// Moves a character by its own x and y offsets; without a position list it stays where it was
// made.
void shift(objects::Character& character) {
  if (!character.positionArray) return;
  character.x += character.positionArray->get(0).asFloat();
  character.y += character.positionArray->get(1).asFloat();
}

}  // namespace

// The order matters: `onHud` needs the cameras, and `addTimeBar` reads the position of `timeTxt`
// and adds it to the state.
void NoteOffsetState::create() {
  setUpCameras();
  persistentUpdate = true;
  if (FlxG::sound) FlxG::sound->pause();
  addCharacters();
  buildStage();

  beatText = runtime::make<objects::Alphabet>(0, 0, std::string("Beat Hit!"), true, false, 0.05, 0.6);
  beatText->x += 260;
  beatText->set_alpha(0);
  beatText->acceleration->y = 250;
  add(beatText.get());

  timeTxt = runtime::make<flixel::text::FlxText>(0, 600, FlxG::width, std::string(), 32);
  timeTxt->setFormat(Paths::font("vcr.ttf"), 32, 0xFFFFFFFF, std::string("center"),
                     flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE),
                     0xFF000000);
  timeTxt->scrollFactor->set(0, 0);
  timeTxt->set_borderSize(2);
  onHud(timeTxt.get(), camHUD.get());
  // Loaded before `updateNoteDelay`, which writes `barPercent` back to the preference; the other
  // way round the saved offset would become 0.
  barPercent = ClientPrefs::noteOffset;
  updateNoteDelay();
  addTimeBar();

  auto box = runtime::make<FlxSprite>();
  box->makeGraphic(FlxG::width, 40, 0xFF000000);
  box->scrollFactor->set(0, 0);
  box->set_alpha(0.6);
  onHud(box.get(), camHUD.get());
  add(box.get());

  Conductor::set_bpm(128);
  if (FlxG::sound) FlxG::sound->playMusic(Dynamic(Paths::music("offsetSong")), 1, true);
  MusicBeatState::create();
}

// Only `camGame` is a default camera, so objects appear there unless `onHud` moves them. The other
// two have a transparent background, which lets the stage show through.
void NoteOffsetState::setUpCameras() {
  camGame = runtime::make<flixel::FlxCamera>();
  camHUD = runtime::make<flixel::FlxCamera>();
  camOther = runtime::make<flixel::FlxCamera>();
  camHUD->bgColor = 0;
  camOther->bgColor = 0;
  FlxG::cameras->reset(camGame.get());
  FlxG::cameras->add(camHUD.get(), false);
  FlxG::cameras->add(camOther.get(), false);
  camGame->scroll->set(120, 130);
  camGame->set_zoom(0.8);
}

void NoteOffsetState::addCharacters() {
  gf = runtime::make<objects::Character>(400, 130, std::string("gf"));
  shift(*gf);
  gf->scrollFactor->set(0.95, 0.95);
  boyfriend = runtime::make<objects::Character>(770, 100, std::string("bf"), true);
  shift(*boyfriend);
  add(gf.get());
  add(boyfriend.get());
}

// The bar reads its value from this state by the name "barPercent", so the field must stay
// registered under that name. The bar is 8 pixels smaller than its frame each way and starts 4
// below the frame's top. Frame, bar and text are added in that order, leaving the text on top.
void NoteOffsetState::addTimeBar() {
  timeBarBG = runtime::make<FlxSprite>(0, timeTxt->y + 8, Dynamic(Paths::image("timeBar")));
  timeBarBG->setGraphicSize(int32_t(timeBarBG->width * 1.2));
  timeBarBG->updateHitbox();
  onHud(timeBarBG.get(), camHUD.get());
  timeBarBG->screenCenter(flixel::util::FlxAxes::X);

  timeBar = runtime::make<flixel::ui::FlxBar>(
      0, timeBarBG->y + 4,
      Dynamic(flixel::ui::FlxBarFillDirection::of(flixel::ui::FlxBarFillDirection::LEFT_TO_RIGHT)),
      int32_t(timeBarBG->width - 8), int32_t(timeBarBG->height - 8), Dynamic(Ref<NoteOffsetState>(this)),
      std::string("barPercent"), double(delayMin), double(delayMax));
  timeBar->scrollFactor->set(0, 0);
  timeBar->screenCenter(flixel::util::FlxAxes::X);
  timeBar->createFilledBar(0xFF000000, 0xFFFFFFFF);
  timeBar->set_numDivisions(800);
  onHud(timeBar.get(), camHUD.get());
  add(timeBarBG.get());
  add(timeBar.get());
  add(timeTxt.get());
}

void NoteOffsetState::buildStage() {
  std::vector<Ref<objects::BGSprite>> pieces;
  for (const Scenery& s : kScenery) {
    auto piece = runtime::make<objects::BGSprite>(std::nullopt, s.x, s.y);
    piece->loadFromSheet(s.sheet, s.prefix, 0);
    if (s.scale != 1) {
      piece->scale->set(s.scale, s.scale);
      // The hitbox does not follow the scale by itself; this brings width and height up to date.
      piece->updateHitbox();
    }
    piece->scrollFactor->set(s.scroll, s.scroll);
    pieces.push_back(piece);
  }
  // Each at the front of the list, ground first: drawn sky first.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) insert(0, it->get());

  // The snow starts 200 pixels above the ground piece and spans its width; `pieces` keeps that
  // piece alive for the reference.
  const objects::BGSprite& ground = *pieces.back();
  auto snow = runtime::make<objects::SnowEmitter>(ground.x, ground.y - 200, ground.width);
  snow->start(false, ClientPrefs::lowQuality ? 0.1 : 0.05);
  snow->scrollFactor->x->set(1.5, 1.0);
  snow->scrollFactor->y->set(1.5, 1.0);
  add(snow.get());
  snow->alpha->active = false;
}

// The preference gets the nearest whole number and the text the one below: at 12.6 it stores 13
// and shows 12. After a tap there is no fraction and both agree.
void NoteOffsetState::updateNoteDelay() {
  ClientPrefs::noteOffset = runtime::num::checkedInt(std::floor(barPercent + 0.5));
  timeTxt->set_text("Current offset: " + std::to_string(static_cast<int64_t>(std::floor(barPercent))) +
                    " ms");
}

void NoteOffsetState::moveOffset(double value) {
  barPercent = std::max(double(delayMin), std::min(value, double(delayMax)));
  updateNoteDelay();
}

void NoteOffsetState::update(double elapsed) {
  // Set before the base update at the end, so that the base class works with this frame's music
  // time.
  if (FlxG::sound && FlxG::sound->music) Conductor::songPosition = FlxG::sound->music->get_time();
  data::Controls* controls = get_controls();
  if (controls) {
    // A tap steps from the stored whole number, not from a hold's fraction.
    if (controls->get_UI_LEFT_P())
      moveOffset(ClientPrefs::noteOffset - 1);
    else if (controls->get_UI_RIGHT_P())
      moveOffset(ClientPrefs::noteOffset + 1);
    double direction = 1;
    if (controls->get_UI_LEFT() || controls->get_UI_RIGHT()) {
      holdTime += elapsed;
      direction = controls->get_UI_LEFT() ? -1 : 1;
    }
    // Cleared before the test below. In the frame of release `direction` is back at 1, so a long
    // hold to the left would otherwise end with a step to the right.
    if (controls->get_UI_LEFT_R() || controls->get_UI_RIGHT_R()) holdTime = 0;
    // After half a second a held key moves the offset by 100 ms a second, about 1.7 a frame at 60
    // frames a second; the fraction is kept in `barPercent`.
    if (holdTime > 0.5) moveOffset(barPercent + 100 * elapsed * direction);
    if (controls->get_RESET()) {
      // A key still held must last another half second before it moves the offset away from 0.
      holdTime = 0;
      moveOffset(0);
    }
    if (controls->get_BACK()) leave();
  }
  MusicBeatState::update(elapsed);
}

// Stops the running tweens and resumes the sounds paused in `create` before the menu music
// replaces the song.
void NoteOffsetState::leave() {
  if (zoomTween) zoomTween->cancel();
  if (beatTween) beatTween->cancel();
  if (FlxG::sound) {
    FlxG::sound->resume();
    FlxG::sound->playMusic(Dynamic(Paths::music("menuTheme")), 0.7, true);
  }
  FlxG::switchState(flixel::util::typeLimit::NextState::of<OptionsState>());
}

// Starts a one-second tween; the caller must store the result in the same `slot`. The callback
// holds the state weakly, so a tween does not keep it alive and a late completion does nothing.
Ref<FlxTween> NoteOffsetState::selfClearing(Ref<FlxTween> NoteOffsetState::*slot, const Dynamic& target,
                                            const char* field, double to, double (*ease)(double)) {
  runtime::WeakRef<NoteOffsetState> self(this);
  auto done = runtime::makeFunction([self, slot](runtime::Args) {
    if (NoteOffsetState* state = self.get()) (state->*slot) = nullptr;
    return Dynamic();
  });
  return FlxTween::tween(target, Dynamic(runtime::makeAnon({{field, Dynamic(to)}})), 1,
                         Dynamic(runtime::makeAnon(
                             {{"ease", Dynamic(runtime::bindStatic(ease))}, {"onComplete", Dynamic(done)}})));
}

void NoteOffsetState::beatHit() {
  MusicBeatState::beatHit();
  // A beat reported twice is handled once.
  if (curBeat == lastBeatHit) return;
  if (curBeat % 2 == 0) {
    boyfriend->dance();
    gf->dance();
  }
  // Beats 2, 6, 10 and so on. At 128 BPM they are 1.875 seconds apart, so the one-second tweens
  // normally end before the next pulse. A negative beat gives no positive remainder and so no
  // pulse.
  if (curBeat % 4 == 2) {
    // The jump to 0.95 eases back to 0.8, the zoom set in `setUpCameras`; the two must match.
    camGame->set_zoom(0.95);
    if (zoomTween) zoomTween->cancel();
    zoomTween = selfClearing(&NoteOffsetState::zoomTween, Dynamic(camGame), "zoom", 0.8, &FlxEase::circOut);
    beatText->set_alpha(1);
    // Thrown upwards at 150 against a pull of 250, the text climbs about 45 pixels in 0.6 seconds
    // and then sinks while it fades.
    beatText->y = 320;
    beatText->velocity->y = -150;
    if (beatTween) beatTween->cancel();
    beatTween = selfClearing(&NoteOffsetState::beatTween, Dynamic(beatText), "alpha", 0, &FlxEase::sineIn);
  }
  lastBeatHit = curBeat;
}

RUNTIME_REGISTER() {
  using T = NoteOffsetState;
  runtime::ClassBuilder<T>("tempra.data.options.NoteOffsetState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .field("boyfriend", &T::boyfriend)
      .field("gf", &T::gf)
      .field("camHUD", &T::camHUD)
      .field("camGame", &T::camGame)
      .field("camOther", &T::camOther)
      .field("barPercent", &T::barPercent)
      .field("delayMin", &T::delayMin)
      .field("delayMax", &T::delayMax)
      .field("timeBarBG", &T::timeBarBG)
      .field("timeBar", &T::timeBar)
      .field("timeTxt", &T::timeTxt)
      .field("beatText", &T::beatText)
      .field("beatTween", &T::beatTween)
      .field("holdTime", &T::holdTime)
      .field("zoomTween", &T::zoomTween)
      .field("lastBeatHit", &T::lastBeatHit)
      .method("create", &T::create)
      .method("update", &T::update)
      .method("beatHit", &T::beatHit)
      .method("buildStage", &T::buildStage)
      .method("updateNoteDelay", &T::updateNoteDelay);
}

}  // namespace tempra::data::options
