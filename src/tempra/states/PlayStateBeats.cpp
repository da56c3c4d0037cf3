// The gameplay state on the song's rhythm: steps keep music and vocals in
// step with the song clock, beats sort the notes, make the characters dance
// and bump the cameras, sections publish their data, and the camera target
// follows whoever sings the current section.

#include <cctype>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSort.h"
#include "runtime/Bind.h"
#include "runtime/Std.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/PlayField.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/PlayStateRecord.h"

namespace tempra::states {

using objects::Character;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

using record::field;

// Entry i of a list of numbers; a missing entry counts as 0.
double entry(const runtime::Array* list, size_t i) {
  if (!list || i >= list->items.size()) return 0;
  const double v = list->items[i].asFloat();
  // A NaN would spread through the sum into the camera target, so it counts as 0 too.
  return std::isnan(v) ? 0 : v;
}

// Null when any link is missing: character, controller, current animation or name. The pointer
// leads into the animation's own name, so use it before the animation can change or go.
const std::string* currentAnim(const Character* c) {
  auto* current = c && c->animation ? c->animation->get_curAnim() : nullptr;
  return current && current->name ? &*current->name : nullptr;
}

// The sing direction of the current animation: the name from its fifth
// character on, up to the first "-", lower-cased.
void singNudge(const Character* c, double& x, double& y) {
  // Cleared first, so every early return and every unknown word means no nudge.
  x = y = 0;
  const std::string* name = currentAnim(c);
  if (!name || name->size() <= 4) return;
  // "singLEFT-alt" becomes "LEFT-alt", then "LEFT", then "left", and x is minus the displacement.
  // The first four letters are not checked. "singLEFTmiss" gives "leftmiss", which matches
  // nothing.
  std::string word = name->substr(4);
  word = word.substr(0, word.find('-'));
  // Through unsigned char, because `tolower` is undefined for negative values, which a plain char
  // can hold.
  for (char& ch : word) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  const double d = c->baseCameraDisplacement;
  if (word == "down")
    y = d;
  else if (word == "left")
    x = -d;
  else if (word == "right")
    x = d;
  else if (word == "up")
    y = -d;
}

}  // namespace

// The section at `curSection` of the chart, null past its end.
static Dynamic currentSection(int32_t index) {
  runtime::Array* sections = field(PlayState::SONG, "notes").asArray();
  if (!sections || index < 0 || size_t(index) >= sections->items.size()) return {};
  return sections->items[size_t(index)];
}

void PlayState::stepHit() {
  MusicBeatState::stepHit();
  // The clock without the user's offset, in milliseconds, to compare with the music's own time. At
  // position 5000 and offset 30 this is 4970: music at 4995 is 25 off and gets resynced, music at
  // 4985 is left alone. The vocals are only measured when the music is close enough, as one resync
  // serves both.
  const double t = data::Conductor::songPosition - data::Conductor::offset;
  flixel::sound::FlxSound* music = flixel::FlxG::sound ? flixel::FlxG::sound->music.get() : nullptr;
  if (music && std::fabs(music->get_time() - t) > 20)
    resyncVocals();
  else if (field(SONG, "needsVoices").isTrue() && vocals && vocals->getDesyncDifference(std::fabs(t)) > 20)
    resyncVocals();
  // A step reported twice is announced once, while the drift check above runs on every call. The
  // variable is set before the hook, so a script reads the new step inside "onStepHit".
  if (curStep != lastStepHit) {
    lastStepHit = curStep;
    setOnScripts("curStep", Dynamic(curStep));
    callOnScripts("onStepHit");
    if (playHUD) playHUD->stepHit();
  }
}

void PlayState::beatHit() {
  // A repeated beat, or an earlier one after the song position moved back, is ignored whole. Since
  // `lastBeatHit` starts at -1, beat 0 passes.
  if (!(lastBeatHit < curBeat)) return;
  if (generatedMusic && notes) {
    // A group draws its members in order, the last on top. The sort puts the largest y last for
    // downscroll and the smallest last otherwise, so the notes furthest along their way cover
    // those behind them.
    const int32_t order = data::ClientPrefs::downScroll ? flixel::util::FlxSort::ASCENDING
                                                        : flixel::util::FlxSort::DESCENDING;
    notes->sort(
        [](int32_t o, flixel::FlxBasic* a, flixel::FlxBasic* b) {
          return flixel::util::FlxSort::byY(o, dynamic_cast<flixel::FlxObject*>(a),
                                            dynamic_cast<flixel::FlxObject*>(b));
        },
        order);
  }
  handleBoppers();
  // The remainder below would divide by zero. The 4 is written back to the field, so it holds for
  // later beats as well.
  if (beatsPerZoom == 0) beatsPerZoom = 4;
  if (camZooming && data::ClientPrefs::camZooms && curBeat % beatsPerZoom == 0) {
    // The bump adds to the present zoom rather than setting a fixed one, so bumps pile up unless
    // the zoom has eased back in between.
    if (flixel::FlxCamera* game = flixel::FlxG::camera.get())
      game->set_zoom(game->zoom + 0.015 * camZoomingMult);
    if (camHUD) camHUD->set_zoom(camHUD->zoom + 0.03 * camZoomingMult);
  }
  lastBeatHit = curBeat;
  // `totalBeat` counts the bumps still owed and falls only when one fires. With 3 owed and
  // `timeBeat` 2, they land on beats 8, 10 and 12. A `timeBeat` of 0 makes `fmod` return NaN,
  // which equals nothing, so no bump fires.
  if (totalBeat > 0 && std::fmod(double(curBeat), timeBeat) == 0) {
    triggerEventNote("Add Camera Zoom", Dynamic(gameZ).toString(), Dynamic(hudZ).toString());
    totalBeat -= 1;
    if (shakeTime) {
      // Half a beat in seconds, times `timeBeat`. At 120 beats a minute and `timeBeat` 1 this is
      // 0.5 / 2 = 0.25. The event takes its values as text, so duration and strength are joined
      // with a comma.
      const double d = (0.5 / (data::Conductor::get_bpm() / 60)) * timeBeat;
      const std::string time = Dynamic(d).toString();
      triggerEventNote("Screen Shake", time + ", " + Dynamic(gameShake).toString(),
                       time + ", " + Dynamic(hudShake).toString());
    }
  }
  setOnScripts("curBeat", Dynamic(curBeat));
  callOnScripts("onBeatHit");
  if (playHUD) playHUD->beatHit();
}

void PlayState::sectionHit() {
  const Dynamic section = currentSection(curSection);
  if (!section.isNull()) {
    // The clock map passed over an unplayable tempo; so does the clock.
    if (field(section, "changeBPM").isTrue() && record::playableTempo(field(section, "bpm"))) {
      // Set before the three values are published, since they are read back from the clock and
      // must belong to the new tempo.
      data::Conductor::set_bpm(field(section, "bpm").asFloat());
      setOnScripts("curBpm", Dynamic(data::Conductor::get_bpm()));
      setOnScripts("crotchet", Dynamic(data::Conductor::crotchet));
      setOnScripts("stepCrotchet", Dynamic(data::Conductor::stepCrotchet));
    }
    setOnScripts("mustHitSection", Dynamic(field(section, "mustHitSection").isTrue()));
    setOnScripts("altAnim", Dynamic(field(section, "altAnim").isTrue()));
    setOnScripts("gfSection", Dynamic(field(section, "gfSection").isTrue()));
    setOnScripts("curSection", Dynamic(curSection));
  }
  // Past the chart's last section the hook still runs with the index, though the variables above
  // keep their last values.
  auto args = runtime::makeArray({Dynamic(curSection)});
  callOnScripts("onSectionHit", args.get());
  if (playHUD) playHUD->sectionHit();
}

void PlayState::moveCameraSection() {
  const Dynamic section = currentSection(curSection);
  if (section.isNull()) return;
  if (!camFollow) camFollow = flixel::math::FlxPoint::get();
  // A section marked for `gf` wins over `mustHitSection`. It bypasses `moveCamera`, so
  // `camCurTarget` has no say here. Without a `gf` the section falls through to the two sides.
  if (gf && field(section, "gfSection").isTrue()) {
    const runtime::Array* position = gf->cameraPosition.get();
    const runtime::Array* offset = girlfriendCameraOffset.get();
    double nx, ny;
    singNudge(gf.get(), nx, ny);
    // The middle of the sprite plus the character's own shift, the stage's shift and the sing
    // nudge. With x 400, width 200, shifts of 10 and -20 and no nudge, the target is 490.
    camFollow->set(gf->x + gf->get_width() / 2 + entry(position, 0) + entry(offset, 0) + nx,
                   gf->y + gf->get_height() / 2 + entry(position, 1) + entry(offset, 1) + ny);
    // Every frame: without scripts nothing hears the turn, so no record is built.
    if (!hasScripts()) return;
    auto args = runtime::makeArray({Dynamic("gf")});
    callOnScripts("onMoveCamera", args.get());
    setOnScripts("whosTurn", Dynamic("gf"));
    return;
  }
  const bool mustHit = field(section, "mustHitSection").isTrue();
  // `moveCamera` publishes `whosTurn` itself, so scripts already read the new turn when the hook
  // below runs.
  moveCamera(!mustHit);
  if (!hasScripts()) return;
  auto args = runtime::makeArray({Dynamic(mustHit ? "boyfriend" : "dad")});
  callOnScripts("onMoveCamera", args.get());
}

void PlayState::moveCamera(bool opponent) {
  Character* character = nullptr;
  // The play field's owner comes before the fixed slot, so the camera follows whoever the field is
  // assigned to. `camCurTarget` then overrides both, yet `whosTurn` still names the side that was
  // asked for.
  if (opponentStrums && playerStrums)
    character = (opponent ? opponentStrums : playerStrums)->get_owner();
  else
    character = opponent ? dad.get() : boyfriend.get();
  if (camCurTarget) character = camCurTarget.get();
  if (!camFollow) camFollow = flixel::math::FlxPoint::get();
  flixel::math::FlxPoint p = getCharacterCameraPos(character);
  double nx, ny;
  singNudge(character, nx, ny);
  camFollow->set(p->x + nx, p->y + ny);
  // Hands the point back to the pool once its values are copied; it must not be read after this.
  p->put();
  if (hasScripts()) setOnScripts("whosTurn", Dynamic(opponent ? "dad" : "boyfriend"));
}

void PlayState::snapCamFollowToPos(double x, double y) {
  if (!camFollow) camFollow = flixel::math::FlxPoint::get();
  camFollow->set(x, y);
  // Moving the target alone would leave `camFollowPos` behind; setting both closes the gap at
  // once.
  if (camFollowPos) camFollowPos->setPosition(x, y);
}

void PlayState::handleBoppers() {
  const int32_t beat = curBeat;
  // A divisor below 1 has no beats to divide: such a character does not dance.
  auto bop = [beat](Character* c, double every) {
    if (!c) return;
    // Rounds to the nearest whole number, halves upwards: 1.5 becomes 2, while 0.4 becomes 0 and
    // stops the dance. The negated test below also catches NaN, for which every comparison is
    // false.
    const double rounded = std::floor(every + 0.5);
    if (!(rounded >= 1) || !std::isfinite(rounded)) return;
    if (std::fmod(double(beat), rounded) != 0) return;
    const std::string* name = currentAnim(c);
    // A character in the middle of a sing animation is not cut off by the beat; only a name that
    // begins with "sing" counts.
    if (!name || name->rfind("sing", 0) == 0 || c->stunned) return;
    c->dance();
  };
  // `gfSpeed` stretches the interval for this character alone: every 2 beats at speed 2 means
  // beats 4, 8, 12. The product is taken as a double, so it cannot overflow an integer.
  if (gf) bop(gf.get(), double(gf->danceEveryNumBeats) * gfSpeed);
  if (boyfriend) bop(boyfriend.get(), boyfriend->danceEveryNumBeats);
  if (dad) bop(dad.get(), dad->danceEveryNumBeats);
}

void registerPlayStateBeats(runtime::ClassBuilder<PlayState>& b) {
  using P = PlayState;
  // Pointers to virtual methods still reach an override in a derived class when called. The text
  // is the name each method is registered under, so renaming the C++ method does not require
  // changing it.
  b.method("stepHit", &P::stepHit)
      .method("beatHit", &P::beatHit)
      .method("sectionHit", &P::sectionHit)
      .method("moveCameraSection", &P::moveCameraSection)
      .method("moveCamera", &P::moveCamera)
      .method("snapCamFollowToPos", &P::snapCamFollowToPos)
      .method("handleBoppers", &P::handleBoppers)
      .method("openSubState", &P::openSubState)
      .method("closeSubState", &P::closeSubState)
      .method("onFocus", &P::onFocus)
      .method("onFocusLost", &P::onFocusLost)
      .method("startOutro", &P::startOutro);
}

}  // namespace tempra::states
