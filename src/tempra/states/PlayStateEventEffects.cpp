// What a chart event does when the song reaches it: the built-in effect of
// its name, then the scripts' "onEvent" and its own script's "onTrigger".
// Values are texts; a text that reads as no number, or as one that is not
// finite, gives the event's default, so no camera, speed or alpha is ever
// driven to infinity by a chart.

#include <cctype>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxColor.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Std.h"
#include "runtime/StringTools.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/objects/Character.h"
#include "tempra/states/PlayState.h"

namespace tempra::states {

using objects::Character;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

// Text made up of blanks alone comes back empty, because the first index runs up to the end. The
// casts are needed since isspace is undefined for negative char values.
std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Takes its text by value, so the caller's string keeps its case.
std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A value read as a number: nothing for text that is not one, and for a
// number too large to be finite.
std::optional<double> number(const std::string& value) {
  // One finite test turns away both not-a-number, which is what unreadable text parses to, and
  // infinity.
  const double v = runtime::Std::parseFloat(value);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

double numberOr(const std::string& value, double fallback) { return number(value).value_or(fallback); }

// Empty when the text holds no whole number, which lets callers tell a missing value from a real
// 0.
std::optional<int32_t> whole(const std::string& value) {
  const Dynamic v = runtime::Std::parseInt(value);
  if (v.isNull()) return std::nullopt;
  return v.asInt();
}

// A missing part reads as empty text, which number and whole then treat as no value. Callers can
// therefore ask for part 1 of "0.5" and simply get their default.
std::string part(const std::vector<std::string>& parts, size_t i) { return i < parts.size() ? trim(parts[i]) : ""; }

Dynamic options(std::initializer_list<runtime::Anon::Field> fields) { return Dynamic(runtime::makeAnon(fields)); }

void warn(const std::string& text) {
  if (flixel::FlxG::log) flixel::FlxG::log->warn(Dynamic(text));
}

}  // namespace

// Names are matched exactly, including case. A name that matches no branch has no built-in effect
// and still reaches the scripts at the end, which is how custom events work.
void PlayState::triggerEventNote(const std::string& eventName, const std::string& value1, const std::string& value2) {
  // Falls back to the global camera, which can be null too, so the branches test game before using
  // it.
  flixel::FlxCamera* game = camGame ? camGame.get() : flixel::FlxG::camera.get();
  // Here 1 means boyfriend, 2 means gf, and everything else, unreadable text included, means dad.
  // "Change Character" numbers its slots differently, with 1 for dad, so the two readings must not
  // be merged. The result can be null.
  auto characterByName = [this](const std::string& value) -> Character* {
    if (value == "bf" || value == "boyfriend") return boyfriend.get();
    if (value == "gf" || value == "girlfriend") return gf.get();
    const int32_t n = whole(value).value_or(0);
    return n == 1 ? boyfriend.get() : n == 2 ? gf.get() : dad.get();
  };

  if (eventName == "Add Camera Zoom") {
    // The limit is tested before the addition and covers the HUD as well. A game zoom of 1.34
    // still passes and becomes 1.355; the next event then leaves both cameras alone.
    if (data::ClientPrefs::camZooms && game && game->zoom < 1.35) {
      const double gameAdd = numberOr(value1, 0.015), hudAdd = numberOr(value2, 0.03);
      // Two finite numbers can still add up to infinity, so the sum is tested as well as the
      // parts.
      if (std::isfinite(game->zoom + gameAdd)) game->set_zoom(game->zoom + gameAdd);
      if (camHUD && std::isfinite(camHUD->zoom + hudAdd)) camHUD->set_zoom(camHUD->zoom + hudAdd);
    }
  } else if (eventName == "Alt Idle Animation") {
    if (Character* c = characterByName(lower(value1))) {
      c->idleSuffix = value2;
      // Must follow the new suffix, since the idle is worked out again from it.
      c->recalculateDanceIdle();
    }
  } else if (eventName == "Camera Follow Pos") {
    const std::optional<double> x = number(value1), y = number(value2);
    // The lock is released first and set again only if a coordinate was read. Two empty values
    // thus hand the camera back, while "300" with an empty second value locks it at (300, 0).
    isCameraOnForcedPos = false;
    if (x || y) {
      if (!camFollow) camFollow = flixel::math::FlxPoint::get();
      camFollow->set(x.value_or(0), y.value_or(0));
      isCameraOnForcedPos = true;
    }
  } else if (eventName == "Camera Zoom") {
    // A zoom tween still running would keep overwriting the zoom set below.
    if (game) flixel::tweens::FlxTween::cancelTweensOf(Dynamic(static_cast<runtime::Object*>(game)), {"zoom"});
    // The factor multiplies the current default, so repeated events compound: from 0.9, "1.2"
    // gives 1.08 and a second "1.2" gives 1.296.
    const double zoom = numberOr(value1, 1) * defaultCamZoom;
    if (std::isfinite(zoom)) {
      // With an empty second value this event leaves the camera's own zoom alone and changes just
      // the default. "2" tweens over two seconds, while "0" or unreadable text snaps at once.
      if (!value2.empty() && game) {
        const std::optional<double> duration = number(part(runtime::splitText(value2, ','), 0));
        if (duration && *duration > 0)
          flixel::tweens::FlxTween::tween(
              Dynamic(static_cast<runtime::Object*>(game)), options({{Symbol("zoom"), Dynamic::rawFloat(zoom)}}),
              *duration,
              options({{Symbol("ease"), Dynamic(runtime::bindStatic(&flixel::tweens::FlxEase::circOut))}}));
        else
          game->set_zoom(zoom);
      }
      // The default takes its new value immediately, even while the tween is still on its way, and
      // scripts are given the same number.
      defaultCamZoom = zoom;
      setOnScripts("defaultCamZoom", Dynamic::rawFloat(defaultCamZoom), hscriptArray.get());
    }
  } else if (eventName == "Camera Zoom Chain") {
    const std::vector<std::string> zooms = runtime::splitText(value1, ',');
    // Parts that are missing or unreadable keep the values set earlier.
    if (auto v = number(part(zooms, 0))) gameZ = *v;
    if (auto v = number(part(zooms, 1))) hudZ = *v;
    // Shaking needs exactly four parts. "0.02,0.03" sets the zooms and turns the shake off, and so
    // does a list of three or five.
    if (zooms.size() == 4) {
      if (auto v = number(part(zooms, 2))) gameShake = *v;
      if (auto v = number(part(zooms, 3))) hudShake = *v;
      shakeTime = true;
    } else {
      shakeTime = false;
    }
    const std::vector<std::string> beats = runtime::splitText(value2, ',');
    // "8,2" gives a totalBeat of 8 and a timeBeat of 2; an empty value gives 4 and 1.
    totalBeat = whole(part(beats, 0)).value_or(4);
    timeBeat = numberOr(part(beats, 1), 1);
  } else if (eventName == "Change Character") {
    // The same reading the preload used, so the character is waiting there.
    const int32_t slot = characterSlot(value1);
    // Must agree with the numbering of characterSlot: 1 is dad, 2 is gf, the rest boyfriend.
    auto inSlot = [this](int32_t s) { return s == 1 ? dad.get() : s == 2 ? gf.get() : boyfriend.get(); };
    std::optional<std::string> anim;
    int32_t frame = 0;
    if (Character* c = inSlot(slot)) {
      auto* current = c->animation ? c->animation->get_curAnim() : nullptr;
      const std::string& name = c->curCharacter;
      // Characters count as one family when either name begins with the other, so "bf" and
      // "bf-car" match in both directions, while "bf" and "dad" do not.
      const bool family = value2.rfind(name, 0) == 0 || name.rfind(value2, 0) == 0;
      if (family && current && current->name) {
        // Name and frame are copied out before the change, because the character in the slot may
        // be a different object afterwards.
        anim = current->name;
        frame = current->curFrame;
      }
    }
    changeCharacter(value2, slot);
    // The slot is looked up again after the change, and the animation is resumed only if the new
    // character has one of that name.
    if (anim)
      if (Character* c = inSlot(slot); c && c->animation && c->animation->exists(*anim)) {
        c->playAnim(*anim, true);
        // playAnim was forced to restart, so the saved frame is put back to let the pose carry on
        // instead of jumping to its beginning.
        if (auto* current = c->animation->get_curAnim()) current->set_curFrame(frame);
      }
  } else if (eventName == "Change Scroll Speed") {
    if (songSpeedType == "constant") return;
    const double factor = numberOr(value1, 1), duration = numberOr(value2, 0);
    runtime::Anon* chart = SONG.asAnon();
    // A missing chart counts as speed 1. The target is a product: chart speed 2, setting 1.25 and
    // factor 1.2 give 3. It starts from the chart each time, so repeated events do not compound.
    const double chartSpeed = chart ? chart->get(Symbol("speed")).asFloat() : 1;
    const double setting = data::ClientPrefs::getGameplaySetting("scrollspeed", Dynamic(1)).asFloat();
    const double target = chartSpeed * setting * factor;
    if (!std::isfinite(target)) {
      warn("Change Scroll Speed: the speed " + value1 + " is out of range; the speed stays.");
    } else if (!(duration > 0)) {
      // No duration, zero or a negative one sets the speed at once.
      set_songSpeed(target);
    } else {
      // The state holds this tween and the tween holds the callback, so a strong reference would
      // close a cycle.
      runtime::WeakRef<PlayState> self(this);
      songSpeedTween = flixel::tweens::FlxTween::tween(
          Dynamic(static_cast<runtime::Object*>(this)), options({{Symbol("songSpeed"), Dynamic::rawFloat(target)}}),
          duration,
          options({{Symbol("ease"), Dynamic(runtime::bindStatic(&flixel::tweens::FlxEase::linear))},
                   {Symbol("onComplete"), Dynamic(runtime::makeFunction([self](runtime::Args) {
                      // Drops the finished tween, so songSpeedTween does not keep pointing at it.
                      if (PlayState* state = self.get()) state->songSpeedTween = nullptr;
                      return Dynamic();
                    }))}}));
    }
  } else if (eventName == "Game Flash") {
    // Text that is no colour flashes white.
    const uint32_t color = flixel::util::FlxColor::fromString(value1).value_or(flixel::util::FlxColor::WHITE);
    if (game) game->flash(color, numberOr(value2, 0.5), {}, false);
  } else if (eventName == "HUD Fade") {
    if (camHUD) {
      // Stops an earlier fade, which would otherwise fight this one over the same alpha.
      flixel::tweens::FlxTween::cancelTweensOf(Dynamic(static_cast<runtime::Object*>(camHUD.get())), {"alpha"});
      const double alpha = numberOr(value1, 1), duration = numberOr(value2, 1);
      if (duration > 0)
        flixel::tweens::FlxTween::tween(Dynamic(static_cast<runtime::Object*>(camHUD.get())),
                                        options({{Symbol("alpha"), Dynamic::rawFloat(alpha)}}), duration);
      else
        camHUD->set_alpha(alpha);
    }
  } else if (eventName == "Hey!") {
    const std::string who = lower(trim(value1));
    // Neither flag is set for other texts, empty included, and then both sides cheer.
    const bool playerOnly = who == "0" || who == "bf" || who == "boyfriend";
    const bool gfOnly = who == "1" || who == "gf" || who == "girlfriend";
    double time = numberOr(value2, 0.6);
    // Zero and negative times fall back to the default as well, so heyTimer always starts above
    // zero.
    if (!(time > 0)) time = 0.6;
    auto cheer = [time](Character* c, const char* anim) {
      c->playAnim(anim, true);
      c->specialAnim = true;
      c->heyTimer = time;
    };
    if (!playerOnly) {
      // An opponent whose name begins with "gf" cheers in place of the gf character, so just one
      // of the two reacts.
      if (dad && dad->curCharacter.rfind("gf", 0) == 0)
        cheer(dad.get(), "cheer");
      else if (gf)
        cheer(gf.get(), "cheer");
    }
    if (!gfOnly && boyfriend) cheer(boyfriend.get(), "hey");
  } else if (eventName == "Play Animation") {
    // The values are swapped compared with "Alt Idle Animation": the character is in the second
    // and the animation in the first. An empty second value means dad.
    if (Character* c = characterByName(lower(trim(value2)))) {
      c->playAnim(value1, true);
      c->specialAnim = true;
    }
  } else if (eventName == "Reactor Flash") {
    if (data::ClientPrefs::flashing && flashSprite) {
      // The sprite jumps to 0.3 and fades to 0, over half a second unless the first value gives
      // another time.
      flashSprite->set_alpha(0.3);
      flixel::tweens::FlxTween::tween(Dynamic(static_cast<runtime::Object*>(flashSprite.get())),
                                      options({{Symbol("alpha"), Dynamic(0)}}), numberOr(value1, 0.5));
    }
  } else if (eventName == "Screen Shake") {
    // The text gives duration first and intensity second, while the camera call takes them the
    // other way round. "0.5,0.01" shakes for half a second at 0.01; leaving out either part means
    // no shake.
    auto shake = [](flixel::FlxCamera* camera, const std::string& value) {
      const std::vector<std::string> parts = runtime::splitText(value, ',');
      const double duration = numberOr(part(parts, 0), 0), intensity = numberOr(part(parts, 1), 0);
      if (camera && duration > 0 && intensity != 0) camera->shake(intensity, duration);
    };
    shake(game, value1);
    shake(camHUD.get(), value2);
  } else if (eventName == "Screen Shake Chain") {
    const std::vector<std::string> parts = runtime::splitText(value1, ',');
    if (auto v = number(part(parts, 0))) gameShake = *v;
    if (auto v = number(part(parts, 1))) hudShake = *v;
    totalShake = whole(value2).value_or(4);
  } else if (eventName == "Set Cam Pos") {
    const std::vector<std::string> parts = runtime::splitText(value1, ',');
    // Points at the member itself and not at its array, so a missing array can be created in
    // place. An unknown name leaves it null and nothing is written.
    ArrayRef* offset = value2 == "bf" || value2 == "boyfriend"   ? &boyfriendCameraOffset
                       : value2 == "gf" || value2 == "girlfriend" ? &girlfriendCameraOffset
                       : value2 == "dad" || value2 == "opponent"  ? &opponentCameraOffset
                                                                  : nullptr;
    if (offset) {
      if (!*offset) *offset = runtime::makeArray();
      auto& items = (*offset)->items;
      // Guarantees both slots before they are written by index.
      if (items.size() < 2) items.resize(2, Dynamic(0));
      items[0] = Dynamic::rawFloat(numberOr(part(parts, 0), 0));
      items[1] = Dynamic::rawFloat(numberOr(part(parts, 1), 0));
    }
  } else if (eventName == "Set Cam Zoom") {
    // Without a number the zoom stays as it was.
    if (auto v = number(value1)) defaultCamZoom = *v;
  } else if (eventName == "Set GF Speed") {
    // Never below 1: "0", "-3" and unreadable text all give 1.
    gfSpeed = std::max(1, whole(value1).value_or(0));
  } else if (eventName == "Set Property") {
    const std::vector<std::string> path = runtime::splitText(value1, '.');
    // A dotted path is walked to the object that holds its last name, so "camHUD.alpha" writes
    // alpha on camHUD. A single name is written on the state itself.
    Dynamic target = path.size() > 1 ? data::scripts::TempraLua::walkPath(this, path, true, true)
                                     : Dynamic(static_cast<runtime::Object*>(this));
    const Symbol name(path.back());
    // A map takes the last name as a key and stores the text unchanged, without the field and
    // number tests that follow.
    if (auto* map = target.as<runtime::MapObject>()) {
      map->set(Dynamic(path.back()), Dynamic(value2));
    } else if (target.isNull() || !runtime::Reflect::hasField(target, name)) {
      warn("Set Property: \"" + value1 + "\" names nothing to write.");
    } else if (const Dynamic current = runtime::Reflect::getProperty(target, name);
               current.isNumber() && !number(value2)) {
      // A number field takes only a finite number.
      warn("Set Property: \"" + value2 + "\" is no number for \"" + value1 + "\"; nothing was written.");
    } else if (current.isObject()) {
      // Text written over an object (a camera, a character) would leave the
      // field empty, and the next frame would use the missing object.
      warn("Set Property: \"" + value1 + "\" holds an object; text cannot replace it.");
    } else {
      // A field that takes no text (an object, a list) refuses the write
      // as it would a script's; the song goes on.
      try {
        // A refused write throws; catching it here lets the event go on to the scripts below.
        runtime::Reflect::setProperty(target, name, Dynamic(value2));
      } catch (const runtime::Error& e) {
        warn("Set Property: \"" + value1 + "\" cannot take \"" + value2 + "\": " + e.what());
      }
    }
  }

  // Scripts run after the built-in effect, so they see the state it left and can override it.
  auto args = runtime::makeArray({Dynamic(eventName), Dynamic(value1), Dynamic(value2)});
  callOnScripts("onEvent", args.get());
  auto values = runtime::makeArray({Dynamic(value1), Dynamic(value2)});
  callEventScript(eventName, "onTrigger", values.get(), values.get());
}

}  // namespace tempra::states
