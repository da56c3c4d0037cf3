// What a character does once built: suffixed sing poses with their
// offsets, the beat dance, holding a sing pose and letting it go, special
// and follow-up poses, the fading ghost copies and the camera nudge.
#include <algorithm>
#include <cctype>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Function.h"
#include "runtime/Numbers.h"
#include "runtime/Trace.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Character.h"

namespace tempra::objects {

using flixel::animation::FlxAnimation;
using runtime::Dynamic;
using runtime::Symbol;

namespace {

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Sizes are compared first, because the unsigned subtraction would wrap for a suffix longer than
// the text.
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Case-insensitive search, without making lower-case copies.
bool containsIgnoringCase(const std::string& text, const std::string& part) {
  auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

// The direction word of a sing name: after "sing", up to the first "-".
std::string directionWord(const std::string& name) {
  // Names of four characters or fewer have no direction, and substr(4) would throw on a shorter
  // one. "singLEFT-alt" gives "LEFT" and "singLEFTmiss" gives "LEFTmiss". The first four
  // characters are not compared with "sing", so "holdLEFT" gives "LEFT" as well.
  if (name.size() <= 4) return {};
  const std::string rest = name.substr(4);
  return rest.substr(0, rest.find('-'));
}

// The result points into the current animation, so fetch it again after a call that may switch the
// pose. It is null when there is no current animation or that animation has no name.
const std::string* currentName(const flixel::animation::FlxAnimationController* controller) {
  FlxAnimation* current = controller ? controller->get_curAnim() : nullptr;
  return current && current->name ? &*current->name : nullptr;
}

}  // namespace

// specialAnim is cleared first, so code that wants a special pose sets the flag after this call.
// With animSuffix "-alt", "singLEFT" plays as "singLEFT-alt", while "singLEFTmiss" contains the
// default excluded word "miss" and keeps its name. The offset is looked up under the name actually
// played.
void Character::playAnim(const std::string& name, bool force, bool reversed, int32_t frame) {
  specialAnim = false;
  bool excluded = animSuffix.empty();
  if (!excluded && animSuffixExclusions)
    for (const Dynamic& word : animSuffixExclusions->items)
      if (containsIgnoringCase(name, word.toString())) {
        excluded = true;
        break;
      }
  const std::string played = excluded ? name : name + animSuffix;
  animation->play(played, force, reversed, frame);
  applyOffset(*this, played);
  // For characters whose name begins with "gf", a sing pose picks the next dance side, as dance
  // flips `danced` before using it: "singLEFT" sets it to true, the flip makes it false and
  // "danceLeft" follows; after "singRIGHT" comes "danceRight".
  if (!startsWith(curCharacter, "gf")) return;
  if (played == "singLEFT")
    danced = true;
  else if (played == "singRIGHT")
    danced = false;
  else if (played == "singUP" || played == "singDOWN")
    danced = !danced;
}

// Code that ends a special or timed pose must clear specialAnim or animTimer first, or this
// returns at once. With neither the dance pair nor an idle animation, the current pose stays.
void Character::dance() {
  if (debugMode || skipDance || specialAnim || voicelining || animTimer > 0) return;
  if (danceIdle) {
    danced = !danced;
    playAnim((danced ? "danceRight" : "danceLeft") + idleSuffix);
    return;
  }
  const std::string idle = "idle" + idleSuffix;
  if (animation->exists(idle)) playAnim(idle);
}

// Call this again after idleSuffix or the animations change. The first call sets the beat interval
// to 1 or 2; later ones scale it when the mode flips, so a custom 4 becomes 2 with the left and
// right dances and 4 again without them. The floor of 1.0 keeps the interval from falling below
// one beat.
void Character::recalculateDanceIdle() {
  const bool last = danceIdle;
  danceIdle = animation->exists("danceLeft" + idleSuffix) && animation->exists("danceRight" + idleSuffix);
  if (settingCharacterUp) {
    danceEveryNumBeats = danceIdle ? 1 : 2;
  } else if (danceIdle != last) {
    const double v = std::max(danceEveryNumBeats * (danceIdle ? 0.5 : 2.0), 1.0);
    danceEveryNumBeats = runtime::num::roundToInt(v);
  }
  settingCharacterUp = false;
}

void Character::runTimers(double elapsed) {
  if (animTimer > 0) {
    animTimer -= elapsed;
    if (animTimer <= 0) {
      animTimer = 0;
      dance();
    }
  }
  const std::string* name = currentName(animation.get());
  FlxAnimation* current = animation->get_curAnim();
  // While heyTimer runs, the two branches below wait: a finished special or miss pose is not
  // released until the timer has run out.
  if (heyTimer > 0) {
    heyTimer -= elapsed;
    if (heyTimer <= 0) {
      if (specialAnim && name && (*name == "hey" || *name == "cheer")) {
        specialAnim = false;
        dance();
      }
      heyTimer = 0;
    }
  } else if (specialAnim && current && current->finished) {
    RUNTIME_TRACE(Dynamic("special done"));
    specialAnim = false;
    dance();
  } else if (name && endsWith(*name, "miss") && current && current->finished) {
    // dance comes first, so finish acts on the pose it started and jumps that to its last frame;
    // after a miss the character is back at rest.
    dance();
    animation->finish();
  }
}

void Character::update(double elapsed) {
  if (!debugMode && animation->get_curAnim()) {
    runTimers(elapsed);
    const std::string* name = currentName(animation.get());
    if (name && startsWith(*name, "sing"))
      holdTimer += elapsed;
    else if (isPlayer)
      holdTimer = 0;
    // With a stepCrotchet of 150 and a singDuration of 4, the pose is let go after 150 x 0.0011 x
    // 4 = 0.66 seconds. A player is exempt from this release.
    if (!isPlayer && holdTimer >= data::Conductor::stepCrotchet * 0.0011 * singDuration) {
      dance();
      holdTimer = 0;
    }
    FlxAnimation* current = animation->get_curAnim();
    name = currentName(animation.get());
    if (current && current->finished && name) {
      // A kept buffer: a pose that rests finished between beats asks this
      // every frame.
      loopName_.assign(*name).append("-loop");
      if (animation->exists(loopName_)) playAnim(std::string(loopName_));
    }
  }
  if (ghostsEnabled)
    for (const auto& ghost : doubleGhosts) ghost->update(elapsed);
  // This advances the animation, so continueHold after it sees a start pose that ended in this
  // very frame.
  FlxSprite::update(elapsed);
  if (!debugMode) continueHold();
}

void Character::continueHold() {
  FlxAnimation* current = animation->get_curAnim();
  const std::string* name = currentName(animation.get());
  if (!current || !name || !current->finished || !startsWith(*name, "hold") || !endsWith(*name, "Start"))
    return;
  // "holdLEFTStart" becomes "holdLEFT" or, without such an animation, "singLEFT": its 13
  // characters less the 4 of "hold" and the 5 of "Start" leave "LEFT". The test above guarantees
  // at least 9 characters, so the subtractions cannot wrap.
  const std::string held = name->substr(0, name->size() - 5);
  if (animation->exists(held))
    playAnim(held, true);
  else
    playAnim("sing" + name->substr(4, name->size() - 9), true);
}

void Character::draw() {
  if (ghostsEnabled)
    for (const auto& ghost : doubleGhosts)
      if (ghost->visible) ghost->draw();
  // A texture-atlas character has no frames, and the engine's placeholder
  // picture would stand in for it.
  if (textureAtlas_ && !frames) return;
  FlxSprite::draw();
}

uint32_t Character::ghostColour() const {
  auto channel = [&](int32_t i) -> uint32_t {
    const int32_t v = healthColorArray ? healthColorArray->get(i).asInt() : 0;
    // Clamping keeps an out-of-range channel from spilling into its neighbour's bits; 255, 0, 0
    // gives 0xFFFF0000.
    return uint32_t(std::clamp(v, 0, 255));
  };
  return 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
}

void Character::playGhostAnim(int32_t index, const std::string& name, bool force, bool reversed,
                              int32_t frame) {
  if (index < 0 || size_t(index) >= doubleGhosts.size()) {
    flixel::FlxG::log->warn(Dynamic("playGhostAnim: the character \"" + curCharacter + "\" has no ghost " +
                                    std::to_string(index) + "; ghosts are 0 to 3."));
    return;
  }
  FlxSprite& ghost = *doubleGhosts[size_t(index)];
  ghost.scale->copyFrom(scale);
  // set_frames drops a sprite's animations, so it must come before the copy.
  ghost.set_frames(frames);
  ghost.animation->copyFrom(animation.get());
  ghost.set_antialiasing(antialiasing);
  ghost.setPosition(x, y);
  ghost.set_flipX(flipX);
  ghost.set_flipY(flipY);
  ghost.set_alpha(alpha * 0.6);
  ghost.set_visible(true);
  // Ghosts draw where the character draws.
  ghost.set_cameras(_cameras ? &*_cameras : nullptr);
  ghost.set_color(ghostColour());
  ghost.animation->play(name, force, reversed, frame);

  if (size_t(index) >= ghostTweenGRP.size()) ghostTweenGRP.resize(size_t(index) + 1);
  // A fade still running on this ghost would go on pulling its alpha and position and hide it at
  // its end, so it is cancelled before the new one starts.
  if (auto& running = ghostTweenGRP[size_t(index)]) running->cancel();

  double tx = x, ty = y;
  const std::string word = directionWord(name);
  if (word == "UP")
    ty -= 45;
  else if (word == "DOWN")
    ty += 45;
  else if (word == "RIGHT")
    tx += 45;
  else if (word == "LEFT")
    tx -= 45;

  auto values = runtime::makeAnon({{Symbol("alpha"), Dynamic::rawFloat(0)},
                                   {Symbol("x"), Dynamic::rawFloat(tx)},
                                   {Symbol("y"), Dynamic::rawFloat(ty)}});
  // The reference is weak, so the tween does not keep the character alive. The size checks in the
  // callback cover destroy, which empties both vectors.
  runtime::WeakRef<Character> self(this);
  auto done = runtime::makeFunction([self, index](runtime::Args) {
    if (runtime::Ref<Character> owner = self.lock()) {
      if (size_t(index) < owner->doubleGhosts.size()) owner->doubleGhosts[size_t(index)]->set_visible(false);
      if (size_t(index) < owner->ghostTweenGRP.size()) owner->ghostTweenGRP[size_t(index)] = nullptr;
    }
    return Dynamic();
  });
  auto options =
      runtime::makeAnon({{Symbol("ease"), Dynamic(runtime::bindStatic(&flixel::tweens::FlxEase::linear))},
                         {Symbol("onComplete"), Dynamic(done)}});
  ghostTweenGRP[size_t(index)] = flixel::tweens::FlxTween::tween(Dynamic(doubleGhosts[size_t(index)]),
                                                                 Dynamic(values), 0.75, Dynamic(options));
  applyOffset(ghost, name);
}

// With the default displacement of 20, "singLEFT" gives (-20, 0) and "singUP" gives (0, -20). A
// name with no direction word, such as "idle", gives (0, 0).
flixel::math::FlxPoint Character::returnDisplacePoint() {
  flixel::math::FlxPoint point = flixel::math::FlxPoint::weak(0, 0);
  const std::string* name = currentName(animation.get());
  if (!name) {
    flixel::FlxG::log->warn(
        Dynamic("returnDisplacePoint: the character \"" + curCharacter + "\" plays no animation; no nudge."));
    return point;
  }
  std::string word = directionWord(*name);
  for (char& c : word) c = char(std::tolower(static_cast<unsigned char>(c)));
  const double d = baseCameraDisplacement;
  if (word == "down")
    point->set(0, d);
  else if (word == "left")
    point->set(-d, 0);
  else if (word == "right")
    point->set(d, 0);
  else if (word == "up")
    point->set(0, -d);
  return point;
}

void Character::destroy() {
  // Fades are stopped before their ghosts are destroyed, or a tween would go on writing to a
  // destroyed sprite. The base class goes last, when the character's own parts have been let go.
  for (auto& tween : ghostTweenGRP)
    if (tween) tween->cancel();
  ghostTweenGRP.clear();
  for (auto& ghost : doubleGhosts) ghost->destroy();
  doubleGhosts.clear();
  FlxSprite::destroy();
}

}  // namespace tempra::objects
