// From a finished set-up to a playing song: the play fields and their
// receptors, the count-in ticks, the start of the instrumental and the
// vocals, cutscene videos, and moving the music to a song time.

#include <algorithm>
#include <cmath>
#include <memory>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/videokit/FlxVideoSprite.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/PlayStateRecord.h"
#include "tempra/states/transitions/FixedFlxBGSprite.h"

namespace tempra::states {

using data::ClientPrefs;
using data::Conductor;
using runtime::Dynamic;
using runtime::makeArray;
using runtime::Ref;
using runtime::Symbol;

namespace {

using record::field;

// One step of the count-in. The users of a row append `introSoundsSuffix` to `sound`, so it stays
// a bare name here, while the pixel picture has a full name of its own in the table.
struct Tick {
  const char* image;
  const char* pixelImage;
  const char* sound;
};
// Row order is playing order: `countdownTick` indexes this table with its tick number, 0 for
// "get-ready" up to 3 for "go". Its bound of 4 and its list of sprite slots have to change
// together with the rows.
constexpr Tick kTicks[] = {
    {"get-ready", "pixelUI/get-ready", "intro3"},
    {"ready", "pixelUI/ready-pixel", "intro2"},
    {"set", "pixelUI/set-pixel", "intro1"},
    {"go", "pixelUI/date-pixel", "introGo"},
};

// The choice is made at the moment of the call, so `isPixelStage` has to be settled before
// `cacheCountdown` runs, or other pictures are loaded early than the ones shown.
const char* tickImage(const Tick& tick) { return PlayState::isPixelStage ? tick.pixelImage : tick.image; }

// Null when there is no sound front end or no music object yet, so callers test the result before
// using it.
flixel::sound::FlxSound* music() { return flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr; }

// The `true` splices the entry out of the member list instead of leaving an empty place in it.
// Either pointer may be null, which lets the callbacks below pass on weak references that have run
// out.
void removeMember(flixel::group::FlxTypedGroup* group, flixel::FlxBasic* object) {
  if (group && object) group->remove(object, true);
}

// A dance divisor below 1 has no beat to divide: the dance is skipped.
void danceOnTick(objects::Character* character, int32_t loopsLeft, int32_t divisor) {
  // The test runs on the loops still to go: with a divisor of 2 the character dances at 4, 2 and 0
  // and rests at 3 and 1. At 0 the remainder is 0 for any divisor, so the last tick suits
  // everyone.
  if (!character || divisor < 1 || loopsLeft % divisor != 0 || character->stunned) return;
  auto* anim = character->animation.get();
  flixel::animation::FlxAnimation* current = anim ? anim->get_curAnim() : nullptr;
  // A name that starts with "sing" marks a sung note still being shown, which a dance would cut
  // off. A character with no current animation is left alone too.
  if (!current || current->name.value_or("").rfind("sing", 0) == 0) return;
  character->dance();
}

// A field's hit or miss callback that calls one of the state's own
// handlers; a script may put a function of its own in its place.
Ref<runtime::Function> noteHandler(PlayState* state, void (PlayState::*method)(objects::Note*, objects::PlayField*)) {
  // Held weakly: the state owns the function, never the other way round.
  runtime::WeakRef<PlayState> self(state);
  // A script may call this function with fewer arguments than the handler takes; the ones left out
  // arrive as null. The handler's own work gives no answer, so the result is a null value.
  return runtime::makeFunction(
      [self, method](runtime::Args args) {
        if (PlayState* s = self.get())
          (s->*method)(args.size() > 0 ? args[0].as<objects::Note>() : nullptr,
                       args.size() > 1 ? args[1].as<objects::PlayField>() : nullptr);
        return Dynamic();
      },
      2);
}

// The same weak hold as in `noteHandler`, for a method without arguments: a timer that fires after
// the state is gone then does nothing.
Ref<runtime::Function> weakCall(PlayState* state, void (PlayState::*method)()) {
  runtime::WeakRef<PlayState> self(state);
  return runtime::makeFunction([self, method](runtime::Args) {
    if (PlayState* s = self.get()) (s->*method)();
    return Dynamic();
  });
}

}  // namespace

// Builds the play fields, tells the scripts and the modifier manager about them, and leaves the
// clock to `startCountdownTimer`, which a timer calls after `countdownDelay`.
void PlayState::startCountdown() {
  auto noArgs = makeArray();
  // Once the count-in has started, a further call just repeats the script event and ignores its
  // answer; building the fields again would put a second set of receptors on screen.
  if (startedCountdown) {
    callOnScripts("onStartCountdown", noArgs.get());
    return;
  }
  inCutscene = false;
  // A script can hold the start by answering `Function_Stop`. Nothing has been built by then and
  // `startedCountdown` is still false, so a later call goes through the whole method.
  if (callOnScripts("onStartCountdown", noArgs.get()) == data::scripts::Globals::Function_Stop) return;
  // Without a count-in, or when starting inside the song, there is no time for receptors to fade
  // in.
  if (skipCountdown || startOnTime > 0) skipArrowStartTween = true;

  const double W = flixel::FlxG::width;
  const Dynamic lanesValue = field(SONG, "lanes");
  // A chart that does not say gets 2 lanes of 4 keys. Here a lane is a whole play field: 0 is the
  // player, 1 the opponent, and higher numbers are extra fields.
  const int32_t lanes = lanesValue.isNull() ? 2 : lanesValue.asInt();
  const Dynamic keysValue = field(SONG, "keys");
  const int32_t keys = keysValue.isNull() ? 4 : keysValue.asInt();
  const double baseY = strumLine ? strumLine->y : 50;
  const bool skip = isStoryMode || skipArrowStartTween;
  const bool middle = ClientPrefs::middleScroll;
  if (!playFields) playFields = runtime::make<flixel::group::FlxTypedGroup>();
  extraFields = makeArray();

  // Called before `generateReceptors` for each field, so a script can still change the field while
  // it has no receptors.
  auto announce = [&](objects::PlayField* field, int32_t lane) {
    auto args = makeArray({Dynamic(field), Dynamic(lane)});
    callOnScripts("preReceptorGeneration", args.get());
  };
  for (int32_t i = 0; i < lanes; ++i) {
    if (i == 0) {
      // The fields stand at three quarters and one quarter of the width: on a screen 1280 wide the
      // player is at 960 and the opponent at 320. With middle scroll both stand at 640.
      playerStrums = runtime::make<objects::PlayField>(middle ? W * 0.5 : W * 0.5 + W * 0.25, baseY, keys,
                                                       boyfriend.get(), true, cpuControlled, std::nullopt, 0);
      playerStrums->noteHitCallback = noteHandler(this, &PlayState::goodNoteHit);
      playerStrums->noteMissCallback = noteHandler(this, &PlayState::noteMiss);
      playerStrums->playerControls = true;
      announce(playerStrums.get(), 0);
      playerStrums->generateReceptors();
      playerStrums->fadeIn(skip);
      playFields->add(playerStrums.get());
    } else if (i == 1) {
      opponentStrums = runtime::make<objects::PlayField>(middle ? W * 0.5 : W * 0.5 - W * 0.25, baseY, keys, dad.get(),
                                                         false, true, std::nullopt, 1);
      opponentStrums->noteHitCallback = noteHandler(this, &PlayState::opponentNoteHit);
      // Hidden opponent receptors win over the middle-scroll dimming. The value has to be in place
      // before `generateReceptors` and `fadeIn` run below.
      if (!ClientPrefs::opponentStrums)
        opponentStrums->baseAlpha = 0;
      else if (middle)
        opponentStrums->baseAlpha = 0.35;
      opponentStrums->offsetReceptors = middle;
      opponentStrums->playerControls = false;
      opponentStrums->autoPlayed = true;
      announce(opponentStrums.get(), 1);
      opponentStrums->generateReceptors();
      opponentStrums->fadeIn(skip);
      playFields->add(opponentStrums.get());
    } else {
      // Extra fields share the centre and start out owned by the boyfriend. The constructor
      // receives `cpuControlled`, but `autoPlayed` is then set to true, so they play themselves
      // whatever the botplay setting is.
      auto extra = runtime::make<objects::PlayField>(W * 0.5, baseY, keys, boyfriend.get(), true, cpuControlled,
                                                     std::nullopt, i);
      announce(extra.get(), i);
      extra->noteHitCallback = noteHandler(this, &PlayState::extraNoteHit);
      extra->playerControls = false;
      extra->autoPlayed = true;
      extra->ID = i;
      extra->generateReceptors();
      extra->fadeIn(skip);
      extraFields->items.emplace_back(extra);
    }
  }
  for (const Dynamic& extra : extraFields->items) playFields->add(extra.as<objects::PlayField>());

  // HScript gets the field objects themselves; Lua gets plain numbers through `publish` below.
  setOnHScripts("playerStrums", Dynamic(playerStrums));
  setOnHScripts("opponentStrums", Dynamic(opponentStrums));
  setOnHScripts("playFields", Dynamic(playFields));
  {
    auto args = makeArray({Dynamic(skip)});
    callOnScripts("postReceptorGeneration", args.get());
  }
  auto publish = [&](objects::PlayField* field, const std::string& prefix) {
    if (!field) return;
    // The index is the place in the member list, so a skipped member leaves a gap in the numbering
    // and does not shift the names after it. The first receptor gives `defaultPlayerStrumX0` and
    // `defaultPlayerStrumY0`.
    for (size_t i = 0; i < field->members.size(); ++i) {
      auto* receptor = dynamic_cast<flixel::FlxObject*>(field->members[i].get());
      if (!receptor) continue;
      setOnLuas(prefix + "X" + std::to_string(i), Dynamic::rawFloat(receptor->x));
      setOnLuas(prefix + "Y" + std::to_string(i), Dynamic::rawFloat(receptor->y));
    }
  };
  publish(playerStrums.get(), "defaultPlayerStrum");
  publish(opponentStrums.get(), "defaultOpponentStrum");

  if (auto* manager = dynamic_cast<modchart::ModManager*>(modManager.get())) {
    auto receptorList = [](objects::PlayField* field) {
      auto list = makeArray();
      if (field)
        for (const auto& m : field->members) list->items.emplace_back(static_cast<runtime::Object*>(m.get()));
      return Dynamic(list);
    };
    // The place in this table is the lane number: player 0, opponent 1, extras from 2 on. Extras
    // exist only when both of the first two do, so the numbers stay in step.
    auto table = makeArray();
    // A one-lane chart has no opponent field: only the fields that exist
    // give receptor lists.
    if (playerStrums) table->items.push_back(receptorList(playerStrums.get()));
    if (opponentStrums) table->items.push_back(receptorList(opponentStrums.get()));
    manager->set_receptors(table);
    for (const Dynamic& extra : extraFields->items)
      manager->receptors->items.push_back(receptorList(extra.as<objects::PlayField>()));
    // Receptors and lane count are set before the modifiers are registered, and the two script
    // events stand on either side of that, so HScript can act before or after the essential ones.
    manager->lanes = lanes;
    callOnScripts("preModifierRegister", noArgs.get(), false, nullptr, hscriptArray.get());
    manager->registerEssentialModifiers();
    callOnScripts("postModifierRegister", noArgs.get(), false, nullptr, hscriptArray.get());
  }

  auto delay = runtime::make<flixel::util::FlxTimer>();
  delay->start(countdownDelay, weakCall(this, &PlayState::startCountdownTimer), 1);
}

void PlayState::startCountdownTimer() {
  startedCountdown = true;
  // The clock starts below zero by the length of the count-in: a crotchet of 500 ms and 5 loops
  // give -2500, just the 2.5 seconds that the timer below runs.
  Conductor::songPosition = -(countdownLoops * Conductor::crotchet);
  setOnLuas("startedCountdown", Dynamic(true));
  {
    auto noArgs = makeArray();
    callOnScripts("onCountdownStarted", noArgs.get());
  }
  runtime::Trace::trace(Dynamic::rawFloat(startOnTime));
  if (startOnTime < 0) startOnTime = 0;
  // Starting inside the song skips the count-in. For a start at 10000 the earlier notes are
  // dropped and the clock goes to 9650, a short run-up. `startingSong` is still true, so the music
  // is left for `startSong` to begin.
  if (startOnTime > 0) {
    clearNotesBefore(startOnTime);
    setSongTime(startOnTime - 350);
    return;
  }
  if (skipCountdown) {
    setSongTime(0);
    return;
  }
  runtime::Trace::trace(Dynamic::rawFloat(countdownDelay));
  runtime::Trace::trace(Dynamic::rawFloat(Conductor::crotchet / 1000 + countdownDelay));
  runtime::WeakRef<PlayState> self(this);
  // The counter is shared because the callback cannot change its own copies. It counts up from 0
  // and picks the picture, while the timer's `loopsLeft` counts down and sets the dancing.
  auto counter = std::make_shared<int32_t>(0);
  startTimer = runtime::make<flixel::util::FlxTimer>();
  // Timers run in seconds and the crotchet is in milliseconds, hence the division.
  startTimer->start(Conductor::crotchet / 1000,
                    runtime::makeFunction([self, counter](runtime::Args args) {
                      PlayState* state = self.get();
                      auto* timer = args.size() ? args[0].as<flixel::util::FlxTimer>() : nullptr;
                      if (state && timer) state->countdownTick((*counter)++, timer->get_loopsLeft());
                      return Dynamic();
                    }),
                    countdownLoops);
}

void PlayState::countdownTick(int32_t tick, int32_t loopsLeft) {
  // The product is rounded to the nearest whole beat, halves upward: 1 beat at a speed of 1.5
  // gives 2. A product below 0.5 gives 0, which `danceOnTick` skips.
  if (gf)
    danceOnTick(gf.get(), loopsLeft, runtime::num::checkedInt(std::floor(gf->danceEveryNumBeats * gfSpeed + 0.5)));
  if (boyfriend) danceOnTick(boyfriend.get(), loopsLeft, boyfriend->danceEveryNumBeats);
  if (dad) danceOnTick(dad.get(), loopsLeft, dad->danceEveryNumBeats);

  // With more than 4 loops the later ticks have no picture or sound, but the characters still
  // dance and the scripts still get their event.
  if (tick >= 0 && tick < 4) {
    const Tick& t = kTicks[tick];
    Ref<flixel::FlxSprite> sprite = makeCountdownSprite(tickImage(t));
    Ref<flixel::FlxSprite>* slot[] = {&countdownGetReady, &countdownReady, &countdownSet, &countdownGo};
    *slot[tick] = sprite;
    // Inserting at the place of `notes` puts the sprite just before them in drawing order, so the
    // notes pass over it. If `notes` is not a member, the search ends at the list's end and the
    // sprite goes last.
    auto at = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.get() == notes.get(); });
    insert(static_cast<int32_t>(at - members.begin()), sprite.get());
    if (countdownSounds && flixel::FlxG::sound)
      flixel::FlxG::sound->play(Dynamic(Paths::sound(t.sound + introSoundsSuffix)), 0.6);
  }
  auto args = makeArray({Dynamic(tick)});
  callOnScripts("onCountdownTick", args.get());
}

Ref<flixel::FlxSprite> PlayState::makeCountdownSprite(const std::string& image) {
  auto sprite = runtime::make<flixel::FlxSprite>();
  sprite->loadGraphic(Dynamic(Paths::image(image)));
  sprite->scrollFactor->set(0, 0);
  sprite->updateHitbox();
  // Scaling comes after `updateHitbox`, so width and height stay those of the unscaled picture.
  // That still centres it, as it scales about its middle: 100 wide at zoom 6 on a 1280 screen gets
  // x 590 and covers 340 to 940.
  if (isPixelStage) sprite->setGraphicSize(runtime::num::checkedInt(sprite->get_width() * daPixelZoom));
  sprite->set_x((flixel::FlxG::width - sprite->get_width()) * 0.5);
  sprite->set_y((flixel::FlxG::height - sprite->get_height()) * 0.5);
  sprite->set_antialiasing(isPixelStage ? false : ClientPrefs::globalAntialiasing);
  const flixel::CameraList cams{camHUD};
  sprite->set_cameras(&cams);

  runtime::WeakRef<PlayState> self(this);
  runtime::WeakRef<flixel::FlxSprite> weakSprite(sprite.get());
  auto values = runtime::makeAnon({{Symbol("alpha"), Dynamic(0)}});
  auto options = runtime::makeAnon(
      {{Symbol("ease"), Dynamic(runtime::bindStatic(&flixel::tweens::FlxEase::cubeInOut))},
       {Symbol("onComplete"), Dynamic(runtime::makeFunction([self, weakSprite](runtime::Args) {
          // A strong reference for the length of the callback: leaving the group may drop the last
          // other one, and `destroy` still has to run on a live object. If the state is gone, just
          // the removal is skipped.
          Ref<flixel::FlxSprite> done(weakSprite.get());
          if (!done) return Dynamic();
          removeMember(self.get(), done.get());
          done->destroy();
          return Dynamic();
        }))}});
  flixel::tweens::FlxTween::tween(Dynamic(sprite), Dynamic(values), Conductor::crotchet / 1000, Dynamic(options));
  return sprite;
}

// Loads the count-in's pictures and sounds ahead of the first tick. The names are formed just as
// in `countdownTick`; if the two differ, this loads files that are not used.
void PlayState::cacheCountdown() {
  for (const Tick& t : kTicks) {
    Paths::image(tickImage(t));
    Paths::sound(t.sound + introSoundsSuffix);
  }
}

// Where a video hands back control: one shown after the song leads on to the end, any other to the
// count-in.
void PlayState::startAndEnd() {
  if (endingSong)
    endSong();
  else
    startCountdown();
}

void PlayState::startSong() {
  // Cleared first, because `setSongTime` further down moves the instrumental only when this is
  // false.
  startingSong = false;
  previousFrameTime = flixel::FlxG::game ? flixel::FlxG::game->ticks : 0;
  lastReportedPlayheadPosition = 0;

  const std::string folder = Paths::formatToSongPath(field(SONG, "song").toString());
  // Not looped, so the sound reaches its end and `onComplete` can finish the song.
  if (flixel::FlxG::sound)
    flixel::FlxG::sound->playMusic(Dynamic(Paths::returnSound(std::nullopt, folder + "/Inst", std::string("songs"))),
                                   1, false);
  flixel::sound::FlxSound* inst = music();
  if (inst) {
    runtime::WeakRef<PlayState> self(this);
    inst->onComplete = runtime::makeFunction([self](runtime::Args) {
      if (PlayState* state = self.get()) state->finishSong(false);
      return Dynamic();
    });
  }
  if (vocals) {
    vocals->play();
    vocals->set_volume(1);
  }
  // In "SWAP" mode the instrumental is muted but still plays: `resyncVocals` and the end of the
  // song depend on it.
  if (inst) inst->set_volume(soundMode == "SWAP" ? 0 : 1);
  // A start at 10000 begins the sounds at 9500; one below 500 is clamped to 0 by `setSongTime`.
  // The start time is used up here, so it is cleared afterwards.
  if (startOnTime > 0) setSongTime(startOnTime - 500);
  startOnTime = 0;
  // This has to follow `setSongTime`, which sets both sounds playing again.
  if (paused) {
    if (inst) inst->pause();
    if (vocals) vocals->pause();
  }
  songLength = inst ? inst->get_length() : 0;
  api::DiscordClient::changePresence(detailsText, getPresence(), std::nullopt, true, songLength);
  setOnScripts("songLength", Dynamic::rawFloat(songLength));
  {
    auto noArgs = makeArray();
    callOnScripts("onSongStart", noArgs.get());
  }
  if (playHUD) playHUD->onSongStart();
}

void PlayState::startVideo(const std::string& name) {
  // A mod's video wins over the base game's. If neither exists, the state goes on as though the
  // video had ended, so a missing file does not hold up the song.
  std::string path = Paths::modFolders(std::string("videos/" + name + ".mp4"));
  if (path.empty() || !ContentFiles::exists(path)) path = Paths::video(name);
  if (path.empty() || !ContentFiles::exists(path)) {
    if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic("Couldnt find video file: " + path));
    startAndEnd();
    return;
  }
  inCutscene = true;
  auto background = runtime::make<transitions::FixedFlxBGSprite>();
  background->scrollFactor->set(0, 0);
  const flixel::CameraList cams{camHUD};
  background->set_cameras(&cams);
  // Added before the video, so it lies behind the picture.
  add(background.get());
  auto video = runtime::make<flixel::videokit::FlxVideoSprite>();
  video->set_cameras(&cams);
  add(video.get());

  runtime::WeakRef<PlayState> self(this);
  runtime::WeakRef<flixel::FlxSprite> weakBackground(background.get());
  runtime::WeakRef<flixel::videokit::FlxVideoSprite> weakVideo(video.get());
  auto ended = std::make_shared<bool>(false);
  video->bitmap->onEndReached.add(
      [self, weakBackground, weakVideo, ended] {
        // The video reports its end once; a second report changes nothing.
        if (*ended) return;
        *ended = true;
        PlayState* state = self.get();
        if (!state) return;
        removeMember(state, weakBackground.get());
        // Held strongly so that the video outlives its removal from the state until `destroy` has
        // run.
        if (Ref<flixel::videokit::FlxVideoSprite> v{weakVideo.get()}) {
          removeMember(state, v.get());
          v->destroy();
        }
        // Comes last, so background and video are off the state before the count-in or the ending
        // begins.
        state->startAndEnd();
      },
      true, 0);
  // Loading starts after the end callback is in place, so even an early end is noticed.
  video->bitmap->load(ContentFiles::real(path));
  video->play();
}

void PlayState::setSongTime(double time) {
  flixel::sound::FlxSound* inst = music();
  // Before the song starts the engine music is whatever the last screen
  // left; only the vocals and the clock move then.
  const bool ownMusic = inst && !startingSong;
  // Both sounds stop before either is moved, then each is set to the same time and restarted,
  // which keeps them together.
  if (ownMusic) inst->pause();
  if (vocals) vocals->pause();
  // The run-ups that callers subtract can fall below zero: a start at 200 less 350 gives -150,
  // which becomes 0.
  if (time < 0) time = 0;
  if (ownMusic) {
    inst->set_time(time);
    inst->play();
  }
  if (vocals) {
    vocals->set_time(time);
    vocals->play();
  }
  Conductor::songPosition = time;
  songTime = time;
}

void PlayState::resyncVocals() {
  // With a finish timer present the song is already over, and playing the sounds again would
  // restart it.
  if (finishTimer) return;
  flixel::sound::FlxSound* inst = music();
  if (vocals) vocals->pause();
  if (inst) inst->play();
  // The instrumental is the master: clock and vocals take their time from it. Without one the
  // clock keeps its value and the vocals follow that.
  Conductor::songPosition = inst ? inst->get_time() : Conductor::songPosition;
  if (vocals) {
    vocals->set_time(Conductor::songPosition);
    vocals->play();
  }
}

}  // namespace tempra::states
