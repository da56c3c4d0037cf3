// The gameplay state as scripts see it: every field by name in declaration
// order, its statics and its operations.

#include "flixel/FlxCamera.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxSignal.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/util/helpers/FlxBounds.h"
#include "runtime/Bind.h"
#include "runtime/FieldListing.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Metadata.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/Stage.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/SpeedEvent.h"

namespace tempra::states {

using runtime::Dynamic;

// This function and the next are called at the end of the file with the same builder, so what they
// bind lands in the same class. They are declared outside the unnamed namespace on purpose: inside
// it they would be different functions with internal linkage, and the calls would not reach the
// definitions made elsewhere.
void registerPlayStateFlow(runtime::ClassBuilder<PlayState>& b);
void registerPlayStateBeats(runtime::ClassBuilder<PlayState>& b);

namespace {

// Pairs each script name with a pointer to the member behind it. The compiler checks the pointer
// but not the string, so renaming a member in C++ stops the build here, while a changed or
// mistyped string compiles and only shows when a script asks for the old name. Keep the strings as
// scripts use them, and put a new field at its place in the declaration order.
void registerFields(runtime::ClassBuilder<PlayState>& b) {
  using P = PlayState;
  // Two entries in this chain differ from the plain ones. songSpeed has a member for reading, but
  // its setter sends script writes through set_songSpeed, so whatever that function does also
  // happens for scripts. strumLineNotes has no member pointer at all: its value comes from calling
  // get_strumLineNotes. The rest give direct access to the member, so a script that writes paused,
  // for example, changes the very flag that openSubState and closeSubState test.
  b.field("modManager", &P::modManager)
      .field("speedChanges", &P::speedChanges)
      .field("currentSV", &P::currentSV)
      .field("noteRows", &P::noteRows)
      .field("modchartTweens", &P::modchartTweens)
      .field("modchartSprites", &P::modchartSprites)
      .field("modchartTimers", &P::modchartTimers)
      .field("modchartSounds", &P::modchartSounds)
      .field("modchartTexts", &P::modchartTexts)
      .field("modchartSaves", &P::modchartSaves)
      .field("modchartObjects", &P::modchartObjects)
      .field("hscriptGlobals", &P::hscriptGlobals)
      .field("variables", &P::variables)
      .field("isCameraOnForcedPos", &P::isCameraOnForcedPos)
      .field("boyfriendMap", &P::boyfriendMap)
      .field("dadMap", &P::dadMap)
      .field("gfMap", &P::gfMap)
      .field("boyfriendGroup", &P::boyfriendGroup)
      .field("dadGroup", &P::dadGroup)
      .field("gfGroup", &P::gfGroup)
      .field("dad", &P::dad)
      .field("gf", &P::gf)
      .field("boyfriend", &P::boyfriend)
      .field("BF_X", &P::BF_X)
      .field("BF_Y", &P::BF_Y)
      .field("DAD_X", &P::DAD_X)
      .field("DAD_Y", &P::DAD_Y)
      .field("GF_X", &P::GF_X)
      .field("GF_Y", &P::GF_Y)
      .field("gfSpeed", &P::gfSpeed)
      .field("songSpeedTween", &P::songSpeedTween)
      .field("songSpeed", &P::songSpeed)
      .setter("songSpeed", &P::set_songSpeed)
      .field("songSpeedType", &P::songSpeedType)
      .field("noteKillOffset", &P::noteKillOffset)
      .field("stage", &P::stage)
      .field("spawnTime", &P::spawnTime)
      .field("vocals", &P::vocals)
      .field("notes", &P::notes)
      .field("unspawnNotes", &P::unspawnNotes)
      .field("eventNotes", &P::eventNotes)
      .field("strumLine", &P::strumLine)
      .field("camFollow", &P::camFollow)
      .field("camFollowPos", &P::camFollowPos)
      .field("playFields", &P::playFields)
      .field("opponentStrums", &P::opponentStrums)
      .field("playerStrums", &P::playerStrums)
      .field("extraFields", &P::extraFields)
      .getter("strumLineNotes", &P::get_strumLineNotes)
      .field("grpNoteSplashes", &P::grpNoteSplashes)
      .field("grpNoteCovers", &P::grpNoteCovers)
      .field("camZooming", &P::camZooming)
      .field("camZoomingMult", &P::camZoomingMult)
      .field("camZoomingDecay", &P::camZoomingDecay)
      .field("flashSprite", &P::flashSprite)
      .field("curSong", &P::curSong)
      .field("healthBounds", &P::healthBounds)
      .field("health", &P::health)
      .field("songPercent", &P::songPercent)
      .field("combo", &P::combo)
      .field("ratingsData", &P::ratingsData)
      .field("epics", &P::epics)
      .field("sicks", &P::sicks)
      .field("goods", &P::goods)
      .field("bads", &P::bads)
      .field("shits", &P::shits)
      .field("generatedMusic", &P::generatedMusic)
      .field("endingSong", &P::endingSong)
      .field("startingSong", &P::startingSong)
      .field("updateTime", &P::updateTime)
      .field("healthGain", &P::healthGain)
      .field("healthLoss", &P::healthLoss)
      .field("instakillOnMiss", &P::instakillOnMiss)
      .field("cpuControlled", &P::cpuControlled)
      .field("practiceMode", &P::practiceMode)
      .field("botplaySine", &P::botplaySine)
      .field("botplayTxt", &P::botplayTxt)
      .field("camHUD", &P::camHUD)
      .field("camGame", &P::camGame)
      .field("camOther", &P::camOther)
      .field("camPause", &P::camPause)
      .field("cameraSpeed", &P::cameraSpeed)
      .field("defaultScoreAddition", &P::defaultScoreAddition)
      .field("stageData", &P::stageData)
      .field("songScore", &P::songScore)
      .field("songHits", &P::songHits)
      .field("songMisses", &P::songMisses)
      .field("defaultCamZoomAdd", &P::defaultCamZoomAdd)
      .field("defaultCamZoom", &P::defaultCamZoom)
      .field("defaultHudZoom", &P::defaultHudZoom)
      .field("beatsPerZoom", &P::beatsPerZoom)
      .field("totalBeat", &P::totalBeat)
      .field("totalShake", &P::totalShake)
      .field("timeBeat", &P::timeBeat)
      .field("gameZ", &P::gameZ)
      .field("hudZ", &P::hudZ)
      .field("gameShake", &P::gameShake)
      .field("hudShake", &P::hudShake)
      .field("shakeTime", &P::shakeTime)
      .field("inCutscene", &P::inCutscene)
      .field("ingameCutscene", &P::ingameCutscene)
      .field("skipCountdown", &P::skipCountdown)
      .field("countdownSounds", &P::countdownSounds)
      .field("countdownDelay", &P::countdownDelay)
      .field("songLength", &P::songLength)
      .field("boyfriendCameraOffset", &P::boyfriendCameraOffset)
      .field("opponentCameraOffset", &P::opponentCameraOffset)
      .field("girlfriendCameraOffset", &P::girlfriendCameraOffset)
      .field("storyDifficultyText", &P::storyDifficultyText)
      .field("detailsText", &P::detailsText)
      .field("detailsPausedText", &P::detailsPausedText)
      .field("keysPressed", &P::keysPressed)
      .field("boyfriendIdleTime", &P::boyfriendIdleTime)
      .field("boyfriendIdled", &P::boyfriendIdled)
      .field("luaArray", &P::luaArray)
      .field("funkyScripts", &P::funkyScripts)
      .field("hscriptArray", &P::hscriptArray)
      .field("notetypeScripts", &P::notetypeScripts)
      .field("eventScripts", &P::eventScripts)
      .field("script_NOTEOffsets", &P::script_NOTEOffsets)
      .field("script_STRUMOffsets", &P::script_STRUMOffsets)
      .field("script_SUSTAINOffsets", &P::script_SUSTAINOffsets)
      .field("script_SUSTAINENDOffsets", &P::script_SUSTAINENDOffsets)
      .field("script_SPLASHOffsets", &P::script_SPLASHOffsets)
      .field("script_COVERSTARTOffsets", &P::script_COVERSTARTOffsets)
      .field("script_COVERLOOPOffsets", &P::script_COVERLOOPOffsets)
      .field("script_COVERENDOffsets", &P::script_COVERENDOffsets)
      .field("luaDebugGroup", &P::luaDebugGroup)
      .field("introSoundsSuffix", &P::introSoundsSuffix)
      .field("debugKeysChart", &P::debugKeysChart)
      .field("debugKeysCharacter", &P::debugKeysCharacter)
      .field("keysArray", &P::keysArray)
      .field("camCurTarget", &P::camCurTarget)
      .field("onPauseSignal", &P::onPauseSignal)
      .field("onResumeSignal", &P::onResumeSignal)
      .field("playHUD", &P::playHUD)
      .field("soundMode", &P::soundMode)
      .field("startTimer", &P::startTimer)
      .field("finishTimer", &P::finishTimer)
      .field("countdownGetReady", &P::countdownGetReady)
      .field("countdownReady", &P::countdownReady)
      .field("countdownSet", &P::countdownSet)
      .field("countdownGo", &P::countdownGo)
      .field("countdownLoops", &P::countdownLoops)
      .field("previousFrameTime", &P::previousFrameTime)
      .field("lastReportedPlayheadPosition", &P::lastReportedPlayheadPosition)
      .field("songTime", &P::songTime)
      .field("noteTypeMap", &P::noteTypeMap)
      .field("eventPushedMap", &P::eventPushedMap)
      .field("skipArrowStartTween", &P::skipArrowStartTween)
      .field("paused", &P::paused)
      .field("canReset", &P::canReset)
      .field("startedCountdown", &P::startedCountdown)
      .field("canPause", &P::canPause)
      .field("isDead", &P::isDead)
      .field("transitioning", &P::transitioning)
      .field("totalPlayed", &P::totalPlayed)
      .field("totalNotesHit", &P::totalNotesHit)
      .field("showCombo", &P::showCombo)
      .field("showRating", &P::showRating)
      .field("preventLuaRemove", &P::preventLuaRemove)
      .field("lastStepHit", &P::lastStepHit)
      .field("lastBeatHit", &P::lastBeatHit)
      .field("lastSection", &P::lastSection)
      .field("closeLuas", &P::closeLuas)
      .field("ratingName", &P::ratingName)
      .field("ratingPercent", &P::ratingPercent)
      .field("ratingFC", &P::ratingFC);
  // The names are unlisted first and bound right after, so the three callbacks can be reached by
  // name without appearing among the listed fields. The mark goes by name, so a callback renamed
  // below must be renamed in this list too.
  for (const char* name : {"songStartCallback", "songEndCallback", "updateRatingFC"})
    runtime::unlistField(b.info(), runtime::Symbol(name));
  // These are live members like the others. finishSong calls songEndCallback whenever it is not
  // null, so a script that replaces it decides what happens when the song finishes, and one that
  // sets it to null leaves only the stopping of music and vocals.
  b.field("songStartCallback", &P::songStartCallback)
      .field("songEndCallback", &P::songEndCallback)
      .field("updateRatingFC", &P::updateRatingFC);
}

// Binds what belongs to the class and not to one state object. These values are shared and last
// from one PlayState to the next, so a script that changes one affects later songs until something
// sets it again. startOutro does that for isPixelStage when the stage has data.
void registerStatics(runtime::ClassBuilder<PlayState>& b) {
  using P = PlayState;
  // SONG is the same member that moveCameraSection and getPresence read, so a chart put there by a
  // script is used at their next call. instance is bound through a pair of functions instead of a
  // member pointer, so both reading and writing it run code. The methods at the end of the chain
  // are static and need no PlayState object to be called on.
  b.staticField("STRUM_X", &P::STRUM_X)
      .staticField("STRUM_X_MIDDLESCROLL", &P::STRUM_X_MIDDLESCROLL)
      .staticField("SONG", &P::SONG)
      .staticField("meta", &P::meta)
      .staticProperty("instance", &P::get_instance, &P::set_instance)
      .staticField("noteSkin", &P::noteSkin)
      .staticField("arrowSkin", &P::arrowSkin)
      .staticField("noteSplashSkin", &P::noteSplashSkin)
      .staticField("noteCoverSkin", &P::noteCoverSkin)
      .staticField("ratingStuff", &P::ratingStuff)
      .staticField("curStage", &P::curStage)
      .staticField("isPixelStage", &P::isPixelStage)
      .staticField("isStoryMode", &P::isStoryMode)
      .staticField("storyWeek", &P::storyWeek)
      .staticField("storyPlaylist", &P::storyPlaylist)
      .staticField("storyDifficulty", &P::storyDifficulty)
      .staticField("changedDifficulty", &P::changedDifficulty)
      .staticField("chartingMode", &P::chartingMode)
      .staticField("seenCutscene", &P::seenCutscene)
      .staticField("deathCounter", &P::deathCounter)
      .staticField("campaignScore", &P::campaignScore)
      .staticField("campaignMisses", &P::campaignMisses)
      .staticField("campaignAccuracy", &P::campaignAccuracy)
      .staticField("startOnTime", &P::startOnTime)
      .staticField("daPixelZoom", &P::daPixelZoom)
      .staticField("prevCamFollow", &P::prevCamFollow)
      .staticField("prevCamFollowPos", &P::prevCamFollowPos)
      .staticMethod("cancelMusicFadeTween", &P::cancelMusicFadeTween)
      .staticMethod("svSort", &P::svSort)
      .staticMethod("sortByShit", &P::sortByShit)
      .staticMethod("sortByTime", &P::sortByTime)
      .staticMethod("laserSort", &P::laserSort);
}

// Binds the operations by member pointer. A member pointer carries no default arguments, so
// defaults written in the class declaration are lost here and are given again in braces. When a
// default changes in the class, change it here as well, or scripts and C++ callers will get
// different behaviour from the same short call.
void registerMethods(runtime::ClassBuilder<PlayState>& b) {
  using P = PlayState;
  // Shared values for the lists of defaults below: null, false and true.
  const Dynamic none, no(false), yes(true);
  // The values in braces stand for the trailing arguments a call leaves out. For callOnScripts
  // they are null, false, null, null and true, so a script that passes only the name onResume gets
  // those five after it, just as closeSubState passes only the name. A method without braces has
  // no defaults, so its arguments must be given. Each name must also stay free of overloads: with
  // two functions of one name, the plain pointer to it would be ambiguous and need a cast.
  b.method("destroy", &P::destroy)
      .method("refreshZ", &P::refreshZ, {none})
      .method("KillNotes", &P::KillNotes)
      .method("callOnScripts", &P::callOnScripts, {none, no, none, none, yes})
      .method("callOnLuas", &P::callOnLuas, {none, no, none})
      .method("callOnHScripts", &P::callOnHScripts, {none, no, none})
      .method("callScript", &P::callScript, {none})
      .rawMethod("callNoteTypeScript", 0, [](P*, runtime::Args) { return Dynamic(); })
      .method("firstNotePush", &P::firstNotePush)
      .method("setOnScripts", &P::setOnScripts, {none})
      .method("setOnLuas", &P::setOnLuas)
      .method("setOnHScripts", &P::setOnHScripts)
      .method("hscriptSetDefault", &P::hscriptSetDefault)
      .method("initTempraIris", &P::initTempraIris, {none})
      .method("startCharacterScripts", &P::startCharacterScripts)
      .method("removeLua", &P::removeLua)
      .method("addTextToDebug", &P::addTextToDebug, {none})
      .method("getLuaObject", &P::getLuaObject, {yes})
      .method("getControl", &P::getControl)
      .method("get_strumLineNotes", &P::get_strumLineNotes)
      .method("callHUDFunc", &P::callHUDFunc)
      .method("addBehindBF", &P::addBehindBF)
      .method("addBehindDad", &P::addBehindDad)
      .method("addBehindGF", &P::addBehindGF)
      .method("regenStaticArrows", &P::regenStaticArrows)
      .method("removeStatic", &P::removeStatic)
      .method("addCharacterToList", &P::addCharacterToList)
      .method("changeCharacter", &P::changeCharacter)
      .method("startCharacterPos", &P::startCharacterPos, {no})
      .method("getCharacterCameraPos", &P::getCharacterCameraPos)
      .method("initNoteSkinning", &P::initNoteSkinning)
      .method("noteskinLoading", &P::noteskinLoading, {Dynamic("default")})
      .method("generateSong", &P::generateSong, {none})
      .method("getSV", &P::getSV)
      .method("getTimeFromSV", &P::getTimeFromSV)
      .method("getVisualPosition", &P::getVisualPosition)
      .method("getNoteInitialTime", &P::getNoteInitialTime)
      .method("setStageData", &P::setStageData)
      .method("set_songSpeed", &P::set_songSpeed)
      .method("getKeyFromEvent", &P::getKeyFromEvent)
      .method("getEvents", &P::getEvents)
      .method("shouldPush", &P::shouldPush)
      .method("firstEventPush", &P::firstEventPush)
      .method("eventPushed", &P::eventPushed)
      .method("eventNoteEarlyTrigger", &P::eventNoteEarlyTrigger)
      .method("callEventScript", &P::callEventScript, {none})
      .method("checkEventNote", &P::checkEventNote)
      .method("clearNotesBefore", &P::clearNotesBefore)
      .method("triggerEventNote", &P::triggerEventNote);
}

}  // namespace

// Declared after the unnamed namespace closes, for the same linkage reason as the two declarations
// near the top.
void registerPlayStateJudging(runtime::ClassBuilder<PlayState>& b);

// One builder gathers the whole class. The helpers take it by reference and add to it in turn, so
// a new group of bindings needs a function with the same parameter and a call here; a helper that
// is only defined adds nothing for scripts.
RUNTIME_REGISTER() {
  // The first string is the full name scripts use for the class, and the second names its parent.
  // Both are plain text that the compiler does not check against the C++ types, so a renamed or
  // moved parent has to be followed by hand.
  runtime::ClassBuilder<PlayState> b("tempra.states.PlayState", "tempra.backend.MusicBeatState");
  // An empty argument list means the state is created without arguments, so PlayState must keep a
  // constructor that can be called that way.
  b.constructor<>();
  // Comes before the strumLineNotes step below, which adjusts the entry whose getter is bound in
  // this call.
  registerFields(b);
  // Built on every read: there is no stored list for a plain read to find.
  b.info()->ownField(runtime::Symbol("strumLineNotes")).get = [](runtime::Object*) { return Dynamic(); };
  registerStatics(b);
  registerMethods(b);
  // The last three calls pass the same builder to functions bound apart from the lists above.
  // Leaving one out still compiles, but its bindings would then be missing for scripts.
  registerPlayStateFlow(b);
  registerPlayStateJudging(b);
  registerPlayStateBeats(b);
}

}  // namespace tempra::states
