#pragma once
// The gameplay screen: one song with its chart, notes, play fields,
// characters, stage, cameras, judgement counters, mod scripts and display.
// Its statics outlive it: the chart about to be played or in play, the
// active note skin, and where a story run stands.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "flixel/math/FlxPoint.h"
#include "math/Vector3.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/modchart/Modifier.h"

namespace platform::input {
class KeyboardEvent;
}
namespace flixel {
class FlxCamera;
class FlxObject;
class FlxSprite;
class FlxSubState;
}  // namespace flixel
namespace flixel::group {
class FlxTypedGroup;
class FlxTypedSpriteGroup;
}  // namespace flixel::group
namespace flixel::text {
class FlxText;
}
namespace flixel::tweens {
class FlxTween;
}
namespace flixel::util {
class FlxTimer;
class FlxSignal0;
namespace helpers {
template <class T>
class FlxBounds;
}
}  // namespace flixel::util
namespace platform::input {
class KeyboardEvent;
}
namespace tempra::backend {
class VocalGroup;
}
namespace tempra::data {
class Metadata;
class NoteSkinHelper;
}  // namespace tempra::data
namespace tempra::data::scripts {
class TempraScript;
class TempraIris;
}  // namespace tempra::data::scripts
namespace tempra::huds {
class BaseHUD;
}
namespace tempra::objects {
class Character;
class Note;
class PlayField;
class Stage;
}  // namespace tempra::objects

namespace tempra::states {

class SpeedEvent;
struct ScriptWalkList;

class PlayState : public backend::MusicBeatState {
  RUNTIME_OBJECT(PlayState)
 public:
  using Script = data::scripts::TempraScript;
  template <class T>
  using Ref = runtime::Ref<T>;
  using ArrayRef = Ref<runtime::Array>;
  using MapRef = Ref<runtime::StringMap>;

  PlayState();
  ~PlayState() override;
  void construct();

  void destroy() override;
  // A null group sorts the stage.
  void refreshZ(flixel::group::FlxTypedGroup* group = nullptr) override;
  void KillNotes();

  // ---- script bridge ----
  runtime::Dynamic callOnScripts(const std::string& event, runtime::Array* args = nullptr, bool ignoreStops = false,
                                 runtime::Array* exclusions = nullptr, runtime::Array* scriptArray = nullptr,
                                 std::optional<bool> skipTypeScripts = true);
  runtime::Dynamic callOnLuas(const std::string& event, runtime::Array* args = nullptr, bool ignoreStops = false,
                              runtime::Array* exclusions = nullptr);
  runtime::Dynamic callOnHScripts(const std::string& event, runtime::Array* args = nullptr, bool ignoreStops = false,
                                  runtime::Array* exclusions = nullptr);
  runtime::Dynamic callScript(const runtime::Dynamic& script, const std::string& event, runtime::Array* args = nullptr);
  void firstNotePush(const std::string& type);
  void setOnScripts(const std::string& variable, const runtime::Dynamic& value, runtime::Array* scriptArray = nullptr);
  void setOnLuas(const std::string& variable, const runtime::Dynamic& value);
  void setOnHScripts(const std::string& variable, const runtime::Dynamic& value);
  void hscriptSetDefault(const std::string& variable, const runtime::Dynamic& value);
  Ref<data::scripts::TempraIris> initTempraIris(const std::string& path, const runtime::Dynamic& name = {});
  void startCharacterScripts(const runtime::Dynamic& name, objects::Character* character);
  void removeLua(Script* script);
  // Stops the Lua hosts queued in `closeLuas` whose calls have returned and
  // takes them out of `luaArray` and `funkyScripts`; a host still running a
  // call stays queued.
  void stopClosedLuas();
  void addTextToDebug(const std::string& text, std::optional<uint32_t> color = std::nullopt);
  flixel::FlxSprite* getLuaObject(const std::string& tag, bool checkForTextsToo = true);
  bool getControl(const std::string& name);
  ArrayRef get_strumLineNotes();
  void callHUDFunc(const runtime::Dynamic& f);
  void addBehindBF(flixel::FlxBasic* object);
  void addBehindDad(flixel::FlxBasic* object);
  void addBehindGF(flixel::FlxBasic* object);
  void regenStaticArrows(int32_t player);
  void removeStatic(int32_t player);

  // ---- character slots ----
  void addCharacterToList(const std::string& newCharacter, int32_t type);
  void changeCharacter(const std::string& name, int32_t type);
  void startCharacterPos(objects::Character* character, bool gfCheck = false);
  flixel::math::FlxPoint getCharacterCameraPos(objects::Character* character);
  static void cancelMusicFadeTween();
  // The slot a "Change Character" value names: "gf"/"girlfriend" 2,
  // "dad"/"opponent" 1, else the whole number it reads as (0 when none).
  static int32_t characterSlot(const std::string& value);

  // ---- note skin ----
  void initNoteSkinning();
  void noteskinLoading(const std::optional<std::string>& skin = std::string("default"));

  // ---- song generation ----
  void generateSong(const runtime::Dynamic& dataPath = {});
  // The chart's check, refusing what would break the song with an error
  // naming the chart and the value: "keys" or "lanes" below 1, a "bpm" not
  // above 0 or not finite, no instrumental.
  static void checkChart(const runtime::Dynamic& song);
  Ref<SpeedEvent> getSV(double time);
  double getTimeFromSV(double time, const SpeedEvent* event) const;
  double getVisualPosition();
  double getNoteInitialTime(double time);
  static int32_t svSort(const SpeedEvent* a, const SpeedEvent* b);
  static int32_t sortByShit(const objects::Note* a, const objects::Note* b);
  static int32_t sortByTime(const runtime::Dynamic& a, const runtime::Dynamic& b);
  static int32_t laserSort(double a, double b);
  void setStageData(const runtime::Dynamic& stageData);
  double set_songSpeed(double value);
  int32_t getKeyFromEvent(int32_t key);

  // ---- chart events ----
  ArrayRef getEvents();
  bool shouldPush(const runtime::Dynamic& record);
  void firstEventPush(const runtime::Dynamic& record);
  void eventPushed(const runtime::Dynamic& record);
  double eventNoteEarlyTrigger(const runtime::Dynamic& record);
  runtime::Dynamic callEventScript(const std::string& scriptName, const std::string& func, runtime::Array* args,
                                   runtime::Array* luaArgs = nullptr);
  void checkEventNote();
  void clearNotesBefore(double time);
  void triggerEventNote(const std::string& eventName, const std::string& value1, const std::string& value2);

  // ---- ranks ----
  // The default full-combo classification into `ratingFC`.
  void defaultUpdateRatingFC();
  // `ratingPercent` and `ratingName` from the counters and `ratingStuff`.
  void updateRank();

  // ---- instance fields, in declaration order ----
  Ref<runtime::Object> modManager;
  ArrayRef speedChanges;
  Ref<SpeedEvent> currentSV;
  ArrayRef noteRows;
  MapRef modchartTweens, modchartSprites, modchartTimers, modchartSounds, modchartTexts, modchartSaves,
      modchartObjects, hscriptGlobals, variables;
  bool isCameraOnForcedPos = false;
  MapRef boyfriendMap, dadMap, gfMap;
  Ref<flixel::group::FlxTypedSpriteGroup> boyfriendGroup, dadGroup, gfGroup;
  Ref<objects::Character> dad, gf, boyfriend;
  double BF_X = 770, BF_Y = 100, DAD_X = 100, DAD_Y = 100, GF_X = 400, GF_Y = 130;
  int32_t gfSpeed = 1;
  Ref<flixel::tweens::FlxTween> songSpeedTween;
  double songSpeed = 1;
  std::string songSpeedType = "multiplicative";
  double noteKillOffset = 350;
  Ref<objects::Stage> stage;
  double spawnTime = 3000;
  Ref<backend::VocalGroup> vocals;
  Ref<flixel::group::FlxTypedGroup> notes;
  ArrayRef unspawnNotes;
  ArrayRef eventNotes;
  Ref<flixel::FlxSprite> strumLine;
  flixel::math::FlxPoint camFollow;
  Ref<flixel::FlxObject> camFollowPos;
  Ref<flixel::group::FlxTypedGroup> playFields;
  Ref<objects::PlayField> opponentStrums, playerStrums;
  ArrayRef extraFields;
  Ref<flixel::group::FlxTypedGroup> grpNoteSplashes, grpNoteCovers;
  bool camZooming = false;
  double camZoomingMult = 1, camZoomingDecay = 1;
  Ref<flixel::FlxSprite> flashSprite;
  std::string curSong;
  Ref<flixel::util::helpers::FlxBounds<runtime::Dynamic>> healthBounds;
  double health = 1;
  double songPercent = 0;
  int32_t combo = 0;
  ArrayRef ratingsData;
  int32_t epics = 0, sicks = 0, goods = 0, bads = 0, shits = 0;
  bool generatedMusic = false, endingSong = false, startingSong = false, updateTime = true;
  double healthGain = 1, healthLoss = 1;
  bool instakillOnMiss = false, cpuControlled = false, practiceMode = false;
  double botplaySine = 0;
  Ref<flixel::text::FlxText> botplayTxt;
  Ref<flixel::FlxCamera> camHUD, camGame, camOther, camPause;
  double cameraSpeed = 1;
  bool defaultScoreAddition = true;
  runtime::Dynamic stageData;
  int32_t songScore = 0, songHits = 0, songMisses = 0;
  double defaultCamZoomAdd = 0, defaultCamZoom = 1.05, defaultHudZoom = 1;
  int32_t beatsPerZoom = 4, totalBeat = 0, totalShake = 0;
  double timeBeat = 1, gameZ = 0.015, hudZ = 0.03, gameShake = 0.003, hudShake = 0.003;
  bool shakeTime = false, inCutscene = false, ingameCutscene = false, skipCountdown = false, countdownSounds = true;
  double countdownDelay = 0;
  double songLength = 0;
  ArrayRef boyfriendCameraOffset, opponentCameraOffset, girlfriendCameraOffset;
  std::string storyDifficultyText, detailsText, detailsPausedText;
  ArrayRef keysPressed;
  double boyfriendIdleTime = 0;
  bool boyfriendIdled = false;
  ArrayRef luaArray, funkyScripts, hscriptArray;
  MapRef notetypeScripts, eventScripts;
  ArrayRef script_NOTEOffsets, script_STRUMOffsets, script_SUSTAINOffsets, script_SUSTAINENDOffsets,
      script_SPLASHOffsets, script_COVERSTARTOffsets, script_COVERLOOPOffsets, script_COVERENDOffsets;
  Ref<flixel::group::FlxTypedGroup> luaDebugGroup;
  std::string introSoundsSuffix;
  ArrayRef debugKeysChart, debugKeysCharacter, keysArray;
  Ref<objects::Character> camCurTarget;
  Ref<flixel::util::FlxSignal0> onPauseSignal, onResumeSignal;
  Ref<huds::BaseHUD> playHUD;
  std::string soundMode;
  Ref<flixel::util::FlxTimer> startTimer, finishTimer;
  Ref<flixel::FlxSprite> countdownGetReady, countdownReady, countdownSet, countdownGo;
  int32_t countdownLoops = 5;
  int32_t previousFrameTime = 0, lastReportedPlayheadPosition = 0;
  double songTime = 0;
  MapRef noteTypeMap, eventPushedMap;
  bool skipArrowStartTween = false, paused = false, canReset = true, startedCountdown = false, canPause = true,
       isDead = false, transitioning = false;
  int32_t totalPlayed = 0;
  double totalNotesHit = 0;
  bool showCombo = true, showRating = true, preventLuaRemove = false;
  int32_t lastStepHit = -1, lastBeatHit = -1, lastSection = -1;
  ArrayRef closeLuas;
  std::string ratingName = "?";
  double ratingPercent = 0;
  std::optional<std::string> ratingFC;

  // Replaceable by scripts; not listed among the fields.
  Ref<runtime::Function> songStartCallback, songEndCallback, updateRatingFC;

  // ---- set-up, countdown, song start, death and end ----
  void create() override;
  void startCountdown();
  void startAndEnd();
  void cacheCountdown();
  Ref<flixel::FlxSprite> makeCountdownSprite(const std::string& image);
  void startSong();
  void startVideo(const std::string& name);
  void setSongTime(double time);
  void resyncVocals();
  bool doDeathCheck(bool skipHealthCheck = false);
  void finishSong(bool ignoreNoteOffset = false);
  void endSong();
  void openChartEditor();
  void openNoteskinEditor();
  std::string getPresence();

  // ---- statics ----
  static int32_t STRUM_X;
  static int32_t STRUM_X_MIDDLESCROLL;
  // The chart record as the loader returned it.
  static runtime::Dynamic SONG;
  static Ref<data::Metadata> meta;
  // The running gameplay state; it stays readable after its destroy,
  // until the next one replaces it.
  static Ref<PlayState> instance;
  static PlayState* get_instance() { return instance.get(); }
  static void set_instance(PlayState* state) { instance = Ref<PlayState>(state); }
  static Ref<data::NoteSkinHelper> noteSkin;
  static std::string arrowSkin, noteSplashSkin, noteCoverSkin;
  static ArrayRef ratingStuff;
  static std::string curStage;
  static bool isPixelStage;
  static bool isStoryMode;
  static int32_t storyWeek;
  static ArrayRef storyPlaylist;
  // An index into the current difficulty list.
  static int32_t storyDifficulty;
  static bool changedDifficulty, chartingMode, seenCutscene;
  static int32_t deathCounter, campaignScore, campaignMisses;
  static double campaignAccuracy, startOnTime;
  // The size factor of pixel-art sprites.
  static double daPixelZoom;
  static flixel::math::FlxPoint prevCamFollow;
  static Ref<flixel::FlxObject> prevCamFollowPos;

  // ---- frame update, key input, hits, misses and judging ----
  void update(double elapsed) override;
  // Lane keys: the stage's key-down and key-up events. A press is judged at
  // the instrumental's position when the key went down (its stamp).
  void onKeyPress(platform::input::KeyboardEvent& event);
  void onKeyRelease(platform::input::KeyboardEvent& event);
  void keyShit();
  void strumPlayAnim(objects::PlayField* field, int32_t id, double time, objects::Note* note);
  void resetStrumPositions(int32_t player = -1, std::optional<double> x = std::nullopt);
  void goodNoteHit(objects::Note* note, objects::PlayField* field);
  void opponentNoteHit(objects::Note* note, objects::PlayField* field);
  void extraNoteHit(objects::Note* note, objects::PlayField* field);
  void spawnNoteSplashOnNote(objects::Note* note);
  void spawnNoteSplash(double x, double y, int32_t lane, objects::Note* note = nullptr);
  void spawnNoteCoverOnNote(objects::Note* note);
  void spawnNoteCover(double x, double y, int32_t lane, objects::Note* note = nullptr);
  void noteMiss(objects::Note* note, objects::PlayField* field);
  void noteMissPress(int32_t direction = 1, bool animation = true);
  void popUpScore(objects::Note* note);
  void RecalculateRating(bool badHit = false);
  void updateScoreBar(bool miss = false);
  double set_health(double value);
  bool set_cpuControlled(bool value);

  // Beats, sections, camera, event effects, pause and focus
  void stepHit() override;
  void beatHit() override;
  void sectionHit() override;
  void moveCameraSection();
  void moveCamera(bool opponent);
  void snapCamFollowToPos(double x, double y);
  void handleBoppers();
  void openSubState(flixel::FlxSubState* subState) override;
  void closeSubState() override;
  void onFocus() override;
  void onFocusLost() override;
  void startOutro(const Ref<runtime::Function>& onOutroComplete) override;

 private:
  // Every script of `funkyScripts` and then of `eventScripts`, each once,
  // at its first place, with the host each one is.
  const ScriptWalkList& defaultScripts() const;
  flixel::group::FlxTypedSpriteGroup* slotGroup(int32_t type) const;
  void addBehind(flixel::group::FlxTypedSpriteGroup* group, flixel::FlxBasic* object, const char* which);
  void forEachField(int32_t player, void (*fn)(objects::PlayField*));
  Ref<Script> findTypeScript(const std::string& folder, const std::string& name, bool isEvent);
  void generateNotes(const runtime::Dynamic& song);
  void loadVocals(const std::string& songPath);
  static runtime::Dynamic makeRecord(double time, const runtime::Dynamic& event);

  // The type and event script maps keep the order their entries came in.
  std::vector<std::string> notetypeOrder_, eventOrder_;
  std::vector<std::string> noteTypeOrder_, eventPushedOrder_;

  // Set-up, countdown and end of song
  void startCountdownTimer();
  void countdownTick(int32_t tick, int32_t loopsLeft);
  // Loads the scripts of a folder list, each file name once, from the
  // earliest folder holding it in a form that loads.
  void loadScriptFolders(const std::vector<std::string>& folders);
  uint64_t keyDownListener_ = 0, keyUpListener_ = 0;

  // ---- frame update, key input, hits, misses and judging ----
  bool hasScripts() const;
  void spawnNotes();
  void discardNote(objects::Note* note);
  void placeReceptors(objects::PlayField* field, int32_t player);
  void updateNote(objects::Note* note, int32_t lanes);
  // The parts of `updateNote`: the note put where the modifiers placed it
  // (`ahead` is where a hold piece aims), then its hit, miss and removal.
  void putNote(objects::Note* note, const ::math::Vector3& pos, const ::math::Vector3* ahead);
  void settleNote(objects::Note* note, objects::PlayField* field);
  bool hitsNow(const objects::Note& note, const objects::PlayField* field) const;
  // Places the walk's notes from `from` on in one batch, up to and with the
  // first after which code of a script or a handler may run; returns where
  // the batch ends, `from` when the note there is to be taken alone.
  size_t placeRun(size_t from, int32_t lanes, modchart::ModManager& mods);
  // Kills a hit or missed note and takes it out of `notes`; pieces of a
  // hold stay.
  void removeNote(objects::Note* note);
  void hitHooks(const std::string& event, objects::Note* note);
  // The player's and the extra fields' hit; `extra` marks the latter.
  void sideHit(objects::Note* note, objects::PlayField* field, bool extra);
  void receptorConfirm(objects::Note* note, objects::PlayField* field);
  // The press's position: the instrumental's at the event's stamp.
  double pressPosition(const platform::input::KeyboardEvent& event) const;
  static std::string singAnimation(int32_t lane);
  // Reused every frame, so a warm frame allocates nothing: the notes one
  // walk visits, those it gave up, and the point a hold piece aims at.
  std::vector<Ref<objects::Note>> walk_, givenUp_, held_;
  Ref<::math::Vector3> aheadPos_;
  // One batch of the walk: the notes, the hold pieces' aim, and the points
  // the latter aim at, kept for the next frame.
  std::vector<modchart::Placing> run_, runAhead_;
  std::vector<Ref<::math::Vector3>> aheadPool_;
  // The beat a hold piece is aimed from, the same for every piece of a
  // frame: worked out once, by the first piece (NaN until then).
  double aheadBeat_ = 0;
};

}  // namespace tempra::states
