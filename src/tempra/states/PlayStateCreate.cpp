// Turning a fresh gameplay state into a running song: cameras, chart,
// note skin, stage, scripts, characters, play-field containers, display,
// generation, and the start through `songStartCallback`.

#include <algorithm>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "platform/app/Stage.h"
#include "runtime/Anon.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Metadata.h"
#include "tempra/data/Song.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/huds/SusHUD.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/NoteSplash.h"
#include "tempra/objects/NoteSustainCover.h"
#include "tempra/objects/Stage.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/PlayStateRecord.h"
#include "tempra/states/substates/GameOverSubstate.h"
#include "tempra/states/substates/PauseSubState.h"
#include "tempra/states/substates/ZindlePause.h"
#include "tempra/utils/DifficultyUtil.h"

namespace tempra::states {

using data::ClientPrefs;
using data::Conductor;
using runtime::Dynamic;
using runtime::makeArray;
using runtime::Ref;
using runtime::Symbol;

namespace {

using record::field;

// A gameplay setting; a name that is missing gives the default.
Dynamic setting(const char* key, const Dynamic& fallback) {
  // Only a null value falls back. A stored `false` or 0 is a real choice and is returned as it is.
  const Dynamic v = ClientPrefs::gameplaySettings ? ClientPrefs::gameplaySettings->get(Dynamic(key)) : Dynamic();
  return v.isNull() ? fallback : v;
}

Ref<runtime::Array> binding(const char* name) {
  const Dynamic keys = ClientPrefs::keyBinds ? ClientPrefs::keyBinds->get(Dynamic(name)) : Dynamic();
  return ClientPrefs::copyKey(Ref<runtime::Array>(keys.asArray()));
}

std::string songPath(const Dynamic& song) { return Paths::formatToSongPath(field(song, "song").toString()); }

// A missing list or a list that is too short counts as 0, so a stage or character without camera
// offsets adds nothing.
double entry(const runtime::Array* list, int i) {
  return list && i < list->get_length() ? list->get(i).asFloat() : 0;
}

// Every global mod (the last one first), the active mod, the mods root,
// then the base game, each with `tail` appended.
std::vector<std::string> searchFolders(const std::string& tail) {
  // Built from the back: each step inserts in front of what is there. With global mods A and B and
  // active mod C the result is B, A, C, the mods root, then the base game.
  std::vector<std::string> folders{std::string(Paths::CORE_DIRECTORY) + "/shared/" + tail};
  const std::string mods = Paths::MODS_DIRECTORY;
  folders.insert(folders.begin(), mods + "/" + tail);
  if (!Paths::currentModDirectory.empty())
    folders.insert(folders.begin(), mods + "/" + Paths::currentModDirectory + "/" + tail);
  for (const std::string& mod : Paths::getGlobalMods()) folders.insert(folders.begin(), mods + "/" + mod + "/" + tail);
  return folders;
}

bool endsWith(const std::string& text, const std::string& tail) {
  // The length test comes first because the subtraction is unsigned and would wrap round for a
  // text shorter than the tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Runs the scripts of several folders, earlier folders first. Folders must end in a slash, as
// names are appended directly. The list of loaded names lasts for one call, so a song script may
// share its name with one from `scripts/`.
void PlayState::loadScriptFolders(const std::vector<std::string>& folders) {
  std::vector<std::string> loaded;
  for (const std::string& folder : folders) {
    if (!ContentFiles::isDirectory(folder)) continue;
    // The listing order of a file system is its own: sorting makes which
    // script shadows which the same on every machine.
    std::vector<std::string> names = ContentFiles::readDirectory(folder);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
      // A name already loaded from an earlier folder is passed over, which is how a mod's script
      // replaces the base game's of the same name.
      if (std::find(loaded.begin(), loaded.end(), name) != loaded.end()) continue;
      if (endsWith(name, ".lua")) {
        Ref<Script> script(runtime::make<data::scripts::TempraLua>(folder + name));
        // Scripts are listed twice: by language, for calls meant for one language, and in
        // `funkyScripts`, which holds both kinds.
        luaArray->items.emplace_back(script);
        funkyScripts->items.emplace_back(script);
        loaded.push_back(name);
        continue;
      }
      for (const Dynamic& ext : data::scripts::TempraIris::exts->items) {
        if (!endsWith(name, "." + ext.toString())) continue;
        // A script that does not parse leaves the name free for a later
        // folder.
        if (initTempraIris(folder + name)) loaded.push_back(name);
        // One matching extension is enough; going on could run the same file again.
        break;
      }
    }
  }
}

void PlayState::create() {
  using flixel::FlxG;
  Paths::clearStoredMemory();

  // Reset before any script is loaded, so what a script sets later in this method still counts
  // when the count-in starts.
  skipCountdown = false;
  countdownSounds = true;
  instance = Ref<PlayState>(this);
  substates::GameOverSubstate::resetVariables();

  debugKeysChart = binding("debug_1");
  debugKeysCharacter = binding("debug_2");
  substates::PauseSubState::songName = std::nullopt;
  // The order left, down, up, right fixes each key's index, and `keysPressed` below gets one entry
  // for each index here.
  keysArray = makeArray();
  for (const char* name : {"note_left", "note_down", "note_up", "note_right"})
    keysArray->items.emplace_back(binding(name));

  {
    runtime::WeakRef<PlayState> self(this);
    // Kept as a replaceable function and called near the end of this method, so a script loaded
    // before then can put its own start in its place. It holds the state weakly, since the state
    // owns it.
    songStartCallback = runtime::makeFunction([self](runtime::Args) {
      if (PlayState* state = self.get()) state->startCountdown();
      return Dynamic();
    });
    songEndCallback = runtime::makeFunction([self](runtime::Args) {
      if (PlayState* state = self.get()) state->endSong();
      return Dynamic();
    });
  }
  for (size_t i = 0; i < keysArray->items.size(); ++i) keysPressed->items.emplace_back(false);

  if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();

  healthGain = setting("healthgain", Dynamic(1)).asFloat();
  healthLoss = setting("healthloss", Dynamic(1)).asFloat();
  instakillOnMiss = setting("instakill", Dynamic(false)).isTrue();
  practiceMode = setting("practice", Dynamic(false)).isTrue();
  // Goes through the setter, before the botplay label exists; the label takes its visibility from
  // `cpuControlled` when it is made further down.
  set_cpuControlled(setting("botplay", Dynamic(false)).isTrue());

  camGame = runtime::make<flixel::FlxCamera>();
  camOther = runtime::make<flixel::FlxCamera>();
  camHUD = runtime::make<flixel::FlxCamera>();
  camPause = runtime::make<flixel::FlxCamera>();
  // A background of 0 is fully transparent, so these cameras show what lies beneath them instead
  // of covering the game.
  for (auto* cam : {camHUD.get(), camOther.get(), camPause.get()}) cam->bgColor = 0;
  FlxG::cameras->reset(camGame.get());
  // Cameras draw in the order they are added: game, other, HUD, pause on top. The `false` keeps
  // them from being default cameras, so an object without cameras of its own appears in `camGame`
  // alone.
  for (auto* cam : {camOther.get(), camHUD.get(), camPause.get()}) FlxG::cameras->add(cam, false);

  setOnScripts("this", Dynamic(static_cast<runtime::Object*>(this)));
  setOnScripts("camGame", Dynamic(camGame));
  setOnScripts("camHUD", Dynamic(camHUD));
  setOnScripts("camOther", Dynamic(camOther));
  setOnScripts("camPause", Dynamic(camPause));

  grpNoteSplashes = runtime::make<flixel::group::FlxTypedGroup>();
  grpNoteCovers = runtime::make<flixel::group::FlxTypedGroup>();

  // A chart sits in its song's folder: the fallback chart is looked up in
  // its own.
  if (SONG.isNull()) SONG = data::Song::loadFromJson("tutorial", std::string("tutorial"));
  // A chart the song cannot be played from stops here, before any script
  // has run or any object was built from it; the state stays still under
  // the error screen.
  checkChart(SONG);
  // Set after `checkChart`, so a chart that is refused leaves the state without them.
  persistentUpdate = true;
  persistentDraw = true;
  Conductor::mapBPMChanges(SONG);
  Conductor::set_bpm(field(SONG, "bpm").asFloat());

  arrowSkin = field(SONG, "arrowSkin").toString();
  // Needs `arrowSkin` from the line above, and has to come before `generateSong` makes the notes.
  initNoteSkinning();

  const auto& difficulties = utils::DifficultyUtil::difficulties;
  // An index outside the list gives an empty text: with 3 difficulties both -1 and 3 do so.
  storyDifficultyText = storyDifficulty >= 0 && size_t(storyDifficulty) < difficulties.size()
                            ? difficulties[size_t(storyDifficulty)]
                            : std::string();
  setOnScripts("isStoryMode", Dynamic(isStoryMode));
  detailsPausedText = "Paused - " + detailsText;

  runtime::Anon* chart = SONG.asAnon();
  const Dynamic stageName = field(SONG, "stage");
  // The default is written back into the chart, not just used here, so later readers of `SONG`
  // find the same stage name.
  if (stageName.isNull() || stageName.toString().empty()) chart->set(Symbol("stage"), Dynamic("stage"));
  curStage = field(SONG, "stage").toString();
  stage = runtime::make<objects::Stage>(curStage);
  stageData = stage->stageData;
  // The stage's data is taken over before the stage is built and before any character is placed.
  setStageData(stageData);
  setOnScripts("stage", Dynamic(stage));
  stage->buildStage();

  // The stage brings its own script. It has to be in the lists before `onAddSpriteGroups` is
  // called below, or it would miss that event.
  if (Script* script = stage->curStageScript.get()) {
    if (script->scriptType == "hscript")
      hscriptArray->items.emplace_back(stage->curStageScript);
    else if (script->scriptType == "lua")
      luaArray->items.emplace_back(stage->curStageScript);
    funkyScripts->items.emplace_back(stage->curStageScript);
  }
  // Has to be set before `cacheCountdown` and the ticks, which both append it to the sound names.
  if (isPixelStage) introSoundsSuffix = "-pixel";

  {
    auto noArgs = makeArray();
    const Dynamic answer = callOnScripts("onAddSpriteGroups", noArgs.get(), false, nullptr, hscriptArray.get());
    // A script that answers `Function_Stop` keeps the stage and the character groups from being
    // added here. Otherwise gf goes in first and so stands behind the other two.
    if (answer != data::scripts::Globals::Function_Stop) {
      add(stage.get());
      stage->add(gfGroup.get());
      stage->add(dadGroup.get());
      stage->add(boyfriendGroup.get());
    }
  }

  loadScriptFolders(searchFolders("scripts/"));

  const Dynamic gfVersionValue = field(SONG, "gfVersion");
  std::string gfVersion = gfVersionValue.isNull() ? std::string() : gfVersionValue.toString();
  if (gfVersion.empty()) {
    gfVersion = "gf";
    // Written back like the stage name, so the chart names the version in use even if it came
    // without one.
    chart->set(Symbol("gfVersion"), Dynamic(gfVersion));
  }
  // A stage may hide gf, and then `gf` stays null for the whole set-up. Code that uses it has to
  // test for that, as the camera start below does and as the character slots do for slot 2.
  if (!field(stageData, "hide_girlfriend").isTrue()) {
    gf = runtime::make<objects::Character>(0, 0, gfVersion);
    startCharacterPos(gf.get());
    gfGroup->add(gf.get());
    startCharacterScripts(Dynamic(gf->curCharacter), gf.get());
    setOnScripts("gf", Dynamic(gf));
    setOnScripts("gfGroup", Dynamic(gfGroup));
  }
  dad = runtime::make<objects::Character>(0, 0, field(SONG, "player2").toString());
  // Runs after gf is made because the `true` asks for a comparison with her: an opponent of the
  // same name moves `dadGroup` to `GF_X`, `GF_Y` and dances every 2 beats.
  startCharacterPos(dad.get(), true);
  dadGroup->add(dad.get());
  startCharacterScripts(Dynamic(dad->curCharacter), dad.get());
  // Entered under the character's own name so that `changeCharacter` can swap back to it later
  // without reading it again.
  dadMap->set(Dynamic(dad->curCharacter), Dynamic(dad));

  boyfriend = runtime::make<objects::Character>(0, 0, field(SONG, "player1").toString(), true);
  startCharacterPos(boyfriend.get());
  boyfriendGroup->add(boyfriend.get());
  startCharacterScripts(Dynamic(boyfriend->curCharacter), boyfriend.get());
  boyfriendMap->set(Dynamic(boyfriend->curCharacter), Dynamic(boyfriend));
  setOnScripts("dad", Dynamic(dad));
  setOnScripts("dadGroup", Dynamic(dadGroup));
  setOnScripts("boyfriend", Dynamic(boyfriend));
  setOnScripts("boyfriendGroup", Dynamic(boyfriendGroup));

  flixel::math::FlxPoint camPos = flixel::math::FlxPoint::get();
  {
    // The opening view looks at gf, or at the opponent when there is no gf. The opponent has been
    // made by now, so the anchor is not null.
    objects::Character* anchor = gf ? gf.get() : dad.get();
    runtime::Array* offset = gf ? girlfriendCameraOffset.get() : opponentCameraOffset.get();
    camPos->set(entry(offset, 0), entry(offset, 1));
    flixel::math::FlxPoint mid = anchor->getGraphicMidpoint();
    // Stage offset, midpoint and the character's own camera position are added up: 20, 400 and 30
    // give an x of 450.
    camPos->set(camPos->x + mid->x + entry(anchor->cameraPosition.get(), 0),
                camPos->y + mid->y + entry(anchor->cameraPosition.get(), 1));
  }

  flashSprite = runtime::make<flixel::FlxSprite>(0, 0);
  flashSprite->makeGraphic(1280, 720, 0xFFB30000);
  // The sprite is an opaque red sheet; an alpha of 0 keeps it out of sight until something raises
  // it.
  flashSprite->set_alpha(0);
  {
    const flixel::CameraList cams{camOther};
    flashSprite->set_cameras(&cams);
  }
  add(flashSprite.get());
  setOnScripts("flashSprite", Dynamic(flashSprite));

  // A time well before the song, so that no note is due during set-up. `startCountdownTimer` puts
  // the real count-in time in its place.
  Conductor::songPosition = -5000;
  strumLine = runtime::make<flixel::FlxSprite>(ClientPrefs::middleScroll ? STRUM_X_MIDDLESCROLL : STRUM_X, 50);
  // Not meant to be seen: `startCountdown` takes the receptors' height from its y.
  strumLine->set_visible(false);
  strumLine->scrollFactor->set(0, 0);
  updateTime = true;

  // Empty for now but already in its drawing place; `startCountdown` fills it with the fields.
  playFields = runtime::make<flixel::group::FlxTypedGroup>();
  add(playFields.get());
  add(grpNoteCovers.get());
  add(grpNoteSplashes.get());
  playHUD = runtime::make<huds::SusHUD>(this);
  {
    // Inserting at the place of `playFields` puts the HUD before them in drawing order, so
    // receptors and notes pass over it.
    auto at = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.get() == playFields.get(); });
    insert(static_cast<int32_t>(at - members.begin()), playHUD.get());
    const flixel::CameraList cams{camHUD};
    playHUD->set_cameras(&cams);
  }

  {
    // One invisible splash and one cover are made during set-up, so the cost of building the first
    // of each does not fall in the middle of the song.
    auto splash = runtime::make<objects::NoteSplash>(100, 100, 0);
    splash->set_alpha(0);
    grpNoteSplashes->add(splash.get());
    auto cover = runtime::make<objects::NoteSustainCover>(100, 100, 0);
    cover->set_alpha(0);
    grpNoteCovers->add(cover.get());
  }

  meta = data::Metadata::getSong();
  // Notes copy the hit window when they are made: it must be the saved one
  // before the notes exist.
  Conductor::safeZoneOffset = ClientPrefs::safeFrames / 60 * 1000;
  generateSong(field(SONG, "song"));

  // Made before the start callback, as `startCountdown` hands it the receptors and registers the
  // modifiers.
  modManager = runtime::make<modchart::ModManager>(this);
  setOnHScripts("modManager", Dynamic(modManager));

  noteTypeMap = nullptr;
  eventPushedMap = nullptr;
  noteTypeOrder_.clear();
  eventPushedOrder_.clear();

  camFollow = flixel::math::FlxPoint::get(0, 0);
  camFollowPos = runtime::make<flixel::FlxObject>(0, 0, 1, 1);
  // Done before the carried-over points are looked at, so the snap moves the new points and leaves
  // the old ones where they were.
  snapCamFollowToPos(camPos->x, camPos->y);
  camPos = nullptr;
  // A follow point left from before wins over the computed start, so the view goes on from where
  // it was. It is used once: the reference is cleared as it is taken.
  if (prevCamFollow) {
    camFollow = prevCamFollow;
    prevCamFollow = nullptr;
  }
  if (prevCamFollowPos) {
    camFollowPos = prevCamFollowPos;
    prevCamFollowPos = nullptr;
  }
  add(camFollowPos.get());
  // With a lerp of 1 the camera sits right on the object with no lag, so any smoothness has to
  // come from how `camFollowPos` is moved.
  camGame->follow(camFollowPos.get(), flixel::FlxCameraFollowStyle::LOCKON, 1);
  camGame->set_zoom(defaultCamZoom);
  // Puts the view in place at once instead of waiting for the first update. The weak point goes
  // back to its pool after the call.
  camGame->focusOn(flixel::math::FlxPoint::weak(camFollow->x, camFollow->y));
  FlxG::worldBounds->set(0, 0, FlxG::width, FlxG::height);
  FlxG::fixedTimestep = false;
  // Needs the characters, their offsets and the follow point, so it comes after all of them.
  moveCameraSection();

  // Scrolling down the receptors stand at the bottom, where the label would
  // touch them: it stands as far from the top as it stands from the bottom
  // scrolling up.
  botplayTxt = runtime::make<flixel::text::FlxText>(400, ClientPrefs::downScroll ? FlxG::height - 525 : 525,
                                                    FlxG::width - 800, std::string("BOTPLAY"), 32);
  {
    // A mod may bring its own copy of the font; otherwise the base game's file is used.
    const std::string modFont = Paths::modFolders(std::string("fonts/liber.ttf"));
    const std::string font = !modFont.empty() && ContentFiles::exists(modFont)
                                 ? modFont
                                 : std::string(Paths::CORE_DIRECTORY) + "/fonts/" + "liber.ttf";
    botplayTxt->setFormat(font, 32, 0xFFFFFFFF, std::string("center"),
                          flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE), 0xFF000000);
  }
  botplayTxt->scrollFactor->set(0, 0);
  botplayTxt->set_borderSize(1.25);
  botplayTxt->set_visible(cpuControlled);
  add(botplayTxt.get());

  {
    const flixel::CameraList cams{camHUD};
    for (flixel::FlxBasic* basic : {static_cast<flixel::FlxBasic*>(playFields.get()),
                                    static_cast<flixel::FlxBasic*>(grpNoteSplashes.get()),
                                    static_cast<flixel::FlxBasic*>(grpNoteCovers.get()),
                                    static_cast<flixel::FlxBasic*>(notes.get()),
                                    static_cast<flixel::FlxBasic*>(botplayTxt.get())})
      if (basic) basic->set_cameras(&cams);
  }
  setOnScripts("playFields", Dynamic(playFields));
  setOnScripts("grpNoteSplashes", Dynamic(grpNoteSplashes));
  setOnScripts("grpNoteCovers", Dynamic(grpNoteCovers));
  setOnScripts("notes", Dynamic(notes));
  setOnScripts("botplayTxt", Dynamic(botplayTxt));

  {
    auto noArgs = makeArray();
    // Goes to the Lua scripts loaded so far, those of the stage and `scripts/`. The song's own
    // scripts are loaded further down and are not reached by this call.
    callOnLuas("onCreate", noArgs.get());
  }
  // Has to be true before the start callback: until `startSong` clears it, `setSongTime` leaves
  // the engine music alone.
  startingSong = true;

  loadScriptFolders(searchFolders("songs/" + songPath(SONG) + "/"));

  // The scripts that have just run may have set the callback to null; without a new one the song
  // would not start.
  if (!songStartCallback) {
    if (FlxG::log) FlxG::log->error(Dynamic("songStartCallback is null! using default callback."));
    runtime::WeakRef<PlayState> self(this);
    songStartCallback = runtime::makeFunction([self](runtime::Args) {
      if (PlayState* state = self.get()) state->startCountdown();
      return Dynamic();
    });
  }
  // Called once the song's scripts are loaded, so that a replacement from one of them is the one
  // that runs.
  songStartCallback->call(runtime::Args());

  RecalculateRating();
  updateScoreBar();

  // These results are dropped: the calls load the files now and not at the first hit or miss. A
  // hitsound volume of 0 needs no file.
  if (ClientPrefs::hitsoundVolume > 0) Paths::sound("hitsound");
  for (const char* miss : {"missnote1", "missnote2", "missnote3"}) Paths::sound(miss);
  // The name was cleared at the top of this method, so a value here was set during set-up and wins
  // over the saved preference. "None" loads no pause music.
  if (substates::PauseSubState::songName)
    Paths::returnSound(std::string("music"), *substates::PauseSubState::songName);
  else if (ClientPrefs::pauseMusic != "None")
    Paths::music(Paths::formatToSongPath(ClientPrefs::pauseMusic));
  // The overlay the pause key opens plays its own music, not the menu's.
  Paths::music(substates::ZindlePause::musicName);

  api::DiscordClient::changePresence(detailsText, getPresence());

  if (!ClientPrefs::controllerMode) {
    platform::app::Stage& displayStage = platform::app::Stage::current();
    runtime::WeakRef<PlayState> self(this);
    // The display stage outlives this state, so the listeners hold it weakly. The returned handles
    // are kept in the state so that the listeners can be taken off again.
    keyDownListener_ = displayStage.keyDown.add([self](platform::input::KeyboardEvent& event) {
      if (PlayState* state = self.get()) state->onKeyPress(event);
    });
    keyUpListener_ = displayStage.keyUp.add([self](platform::input::KeyboardEvent& event) {
      if (PlayState* state = self.get()) state->onKeyRelease(event);
    });
  }

  // Set once more because scripts and the start callback have run since the notes were made and
  // may have changed it.
  Conductor::safeZoneOffset = ClientPrefs::safeFrames / 60 * 1000;
  {
    auto noArgs = makeArray();
    callOnScripts("onCreatePost", noArgs.get());
  }
  MusicBeatState::create();

  // The sweep comes before `cacheCountdown`, so the count-in's files, not yet used by any sprite,
  // are loaded after it and are not swept away.
  Paths::clearUnusedMemory();
  cacheCountdown();
  // Comes last, when the scripts have had their chance to add objects to the stage.
  refreshZ(stage.get());
}

}  // namespace tempra::states
