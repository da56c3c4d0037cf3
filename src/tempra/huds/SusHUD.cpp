/*
 * Shows health, score, the judgement word and combo digits for a running song. Init builds the
 * parts in an order where later ones take their place from earlier ones, then hands them to the
 * state's scripts. After that the state's notifications change texts, colours and icon frames,
 * while update places the icons and eases their scale back after a beat. Pop-ups reuse a pool of
 * digit texts and a set of kept tweens, which are restarted rather than rebuilt; destroy must take
 * those tweens off the manager before the texts go.
 */
#include "tempra/huds/SusHUD.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/tweens/misc/VarTween.h"
#include "flixel/util/FlxColor.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/helpers/FlxBounds.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Bar.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/PlayState.h"

namespace tempra::huds {

using flixel::text::FlxText;
using flixel::text::FlxTextBorderStyle;
using flixel::tweens::FlxTween;
using runtime::Dynamic;
using runtime::Symbol;
using Prefs = data::ClientPrefs;

namespace {

// Keys are lower case because popUpScore lowers the rating's name before it looks it up.
runtime::Ref<runtime::StringMap> defaultTexts() {
  auto map = runtime::make<runtime::StringMap>();
  const std::pair<const char*, const char*> rows[] = {
      {"shit", "SHIT!"}, {"bad", "ASS"}, {"good", "GOOD"}, {"sick", "SUS!"}, {"epic", "SUSSY!"}};
  for (const auto& [key, word] : rows) map->set(Dynamic(key), Dynamic(word));
  return map;
}

Dynamic object(runtime::Object* o) { return Dynamic(o); }

// Gives the position by identity, or -1 when the member is not in the group.
int32_t indexIn(const flixel::group::FlxTypedGroup& group, const flixel::FlxBasic* member) {
  for (size_t i = 0; i < group.members.size(); ++i)
    if (group.members[i].get() == member) return int32_t(i);
  return -1;
}

// Where the judgement word stands scrolling down, as a share of the screen
// height; the combo digits stand 5 % lower.
constexpr double kDownRating = 0.65;

const runtime::Symbol kAccuracy("accuracy"), kMisses("misses"), kScore("score");

using flixel::tweens::misc::VarTween;

// The options of a pop-up tween the display keeps: it stays with its
// manager when it ends, so it can run again.
Dynamic keptOptions(double (*ease)(double), double startDelay = 0,
                    runtime::Ref<runtime::Function> onComplete = nullptr) {
  auto record = runtime::makeAnon({{Symbol("type"), Dynamic(FlxTween::PERSIST)}});
  if (ease) record->set(Symbol("ease"), Dynamic(runtime::bindStatic(ease)));
  // A delay of 0 is left out of the record, so the tween starts at once.
  if (startDelay > 0) record->set(Symbol("startDelay"), Dynamic::rawFloat(startDelay));
  if (onComplete) record->set(Symbol("onComplete"), Dynamic(onComplete));
  return Dynamic(record);
}

bool listedIn(const flixel::tweens::FlxTweenManager& manager, const FlxTween* tween) {
  for (const auto& t : manager.tweens())
    if (t.get() == tween) return true;
  return false;
}

// A kept tween its manager still runs: a cancel destroys it, a state switch
// clears the manager, and tests replace the manager.
bool usable(const runtime::Ref<VarTween>& tween) {
  const flixel::tweens::FlxTweenManager* manager = FlxTween::globalManager.get();
  return tween && manager && !tween->isDestroyed() && tween->get_manager() == manager && listedIn(*manager, tween.get());
}

// Starts `tween` over as a new tween on the same targets would: from the
// values they hold when its delay has run out.
void rearm(VarTween& tween, double startDelay) {
  for (auto& info : tween._propertyInfos)
    if (!std::isnan(info.startValue)) {
      // While a tween runs, range is the distance from its start, so adding the start gives the
      // target back: from 0.8 to 1 the range is 0.2, and 0.2 + 0.8 is 1 again. The NaN start makes
      // the tween read its start value afresh. An entry whose start is already NaN still holds its
      // target in range and must be skipped, or the sum would be NaN.
      info.range += info.startValue;
      info.startValue = std::numeric_limits<double>::quiet_NaN();
    }
  // Reset before the delay is set: a flixel tween waits for its start delay only while it has no
  // finished run, and for its loop delay after that.
  tween.executions = 0;
  tween.set_startDelay(startDelay);
  tween.start();
}

// Runs the kept tween in `slot` again, or the one `make` builds when the old
// one is gone.
template <class Make>
void replay(runtime::Ref<VarTween>& slot, double startDelay, Make make) {
  // A restarted tween takes its delay from the argument and a new one takes it from the options
  // inside `make`, so callers must give both the same value. The cast below relies on `make`
  // returning a property tween, as FlxTween::tween does.
  if (usable(slot)) return rearm(*slot, startDelay);
  slot = runtime::Ref<VarTween>(static_cast<VarTween*>(make().get()));
}

// Takes a kept tween off its manager for good.
void drop(runtime::Ref<VarTween>& tween) {
  // A tween that is destroyed or belongs to another manager is just let go; removing it from the
  // current manager would make no sense.
  if (usable(tween)) tween->get_manager()->remove(tween.get());
  tween = nullptr;
}

// Ends a kept tween where it is, as a cancel would, without destroying it.
void halt(const runtime::Ref<VarTween>& tween) {
  // The tween stays in its manager's list, so usable still accepts it and replay can start it
  // again.
  if (usable(tween) && !tween->finished) tween->setVarsOnEnd();
}

Dynamic toXY(double v) {
  return Dynamic(runtime::makeAnon({{Symbol("x"), Dynamic::rawFloat(v)}, {Symbol("y"), Dynamic::rawFloat(v)}}));
}

// The properties a pop-up animates. Tweens of other properties, such as a script moving the word
// along x, are left running.
const std::vector<std::string>& poppedPaths() {
  static const std::vector<std::string> paths = {"scale.x", "scale.y", "alpha"};
  return paths;
}

// An opaque colour from a character's [red, green, blue]; a missing channel
// is 0 and each is held within 0..255.
uint32_t healthColor(const objects::Character* c) {
  const runtime::Array* rgb = c ? c->healthColorArray.get() : nullptr;
  auto channel = [rgb](size_t i) {
    if (!rgb || i >= rgb->items.size()) return 0;
    const double v = rgb->items[i].asFloat();
    // Written as a negated test so that NaN also ends as 0. [300, 127.9, -4] becomes 255, 127, 0,
    // and no character at all gives black.
    if (!(v > 0)) return 0;
    return v >= 255 ? 255 : int32_t(v);
  };
  return flixel::util::FlxColor::fromRGB(channel(0), channel(1), channel(2));
}

// Does nothing for a missing icon or one with no current animation.
void showFrame(objects::HealthIcon* icon, int32_t frame) {
  if (auto* current = icon && icon->animation ? icon->animation->get_curAnim() : nullptr) current->set_curFrame(frame);
}

}  // namespace

// One map shared by every display, and open to scripts through the registration, so a changed word
// shows from the next pop-up on.
runtime::Ref<runtime::StringMap> SusHUD::customTextMap = defaultTexts();

void SusHUD::construct(states::PlayState* owner) {
  // Both flags are set before the base constructor because that one runs init, and so builds the
  // whole display.
  showRating = true;
  showCombo = true;
  BaseHUD::construct(owner);
}

void SusHUD::init() {
  states::PlayState* state = parent.get();
  name = "ZINDLE";
  const bool down = Prefs::downScroll, hide = Prefs::hideHud, smooth = Prefs::globalAntialiasing;
  const int32_t width = flixel::FlxG::width, height = flixel::FlxG::height;

  // The bar reads the state's health as it is now; the display does not
  // keep the state alive.
  runtime::WeakRef<states::PlayState> owner(state);
  // Holds the state weakly and reads 0 once it is gone; a strong reference here would make the bar
  // keep its owner alive.
  auto health = runtime::makeFunction([owner](runtime::Args) {
    states::PlayState* s = owner.get();
    return Dynamic::rawFloat(s ? s->health : 0);
  });
  auto* bounds = state ? state->healthBounds.get() : nullptr;
  // With no bounds object the range is 0 to 2. A bounds object may still hold a null end, which is
  // a separate case handled just below.
  const Dynamic lo = bounds ? bounds->min : Dynamic(0), hi = bounds ? bounds->max : Dynamic(2);
  healthBar = runtime::make<objects::Bar>(0, down ? 56 : 641, "hud/healthBarGuide", health,
                                          lo.isNull() ? 0 : lo.asFloat(), hi.isNull() ? 0 : hi.asFloat());
  // The bar is built from plain numbers, so a null end went in as 0. It is put back as null here
  // because onHealthChange does not clamp on a side that is null.
  if (lo.isNull()) healthBar->bounds->min = Dynamic();
  if (hi.isNull()) healthBar->bounds->max = Dynamic();
  healthBar->set_x((width - healthBar->get_width()) * 0.5);
  // The bar fills from the right, which puts iconP1 to the right of the split; updateIconsPosition
  // reads this flag.
  healthBar->set_leftToRight(false);
  healthBar->scrollFactor->set(0, 0);
  healthBar->set_visible(!hide);
  healthBar->set_antialiasing(smooth);
  reloadHealthBarColors();
  add(healthBar.get());

  tablet = runtime::make<flixel::FlxSprite>(-46, down ? -143 : -38);
  tablet->loadGraphic(Dynamic(Paths::image("hud/healthBarFG")));
  // The atlas frames must be in place before the animation is added, since the prefix is looked up
  // among them.
  tablet->set_frames(Paths::getSparrowAtlas("hud/healthBarFG"));
  tablet->setGraphicSize(std::trunc(tablet->get_width() * 0.53), std::trunc(tablet->get_height() * 0.53));
  // setGraphicSize changes only the scale; this brings the sprite's width, height and offset in
  // line with the 53 % size.
  tablet->updateHitbox();
  tablet->animation->addByPrefix("idle", "healthbar", 48, true);
  tablet->animation->play(std::string("idle"), true);
  tablet->set_flipY(down);
  tablet->set_antialiasing(smooth);
  healthBar->add(tablet.get());

  // Without a character the icon is "face". Both icons take their height from the bar, so the bar
  // must be placed first.
  auto icon = [&](const objects::Character* c, bool player) {
    auto made = runtime::make<objects::HealthIcon>(c ? c->healthIcon : std::string("face"), player);
    made->set_y(healthBar->y - 75);
    made->set_visible(!hide);
    made->set_alpha(Prefs::healthBarAlpha);
    add(made.get());
    return made;
  };
  iconP1 = icon(state ? state->boyfriend.get() : nullptr, true);
  iconP2 = icon(state ? state->dad.get() : nullptr, false);

  const auto outline = FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE);
  // Scrolling down, the icons hang 75 px above and below the bar's top
  // edge, over the band above the bar: the score line goes just under them.
  scoreTxt = runtime::make<FlxText>(0, healthBar->y + (down ? 75 : 45), width, std::string(), 24);
  scoreTxt->setFormat(Paths::font("liber.ttf"), 24, 0xFFFFFFFF, std::string("center"), outline, 0xFF000000);
  scoreTxt->scrollFactor->set(0, 0);
  scoreTxt->set_visible(!hide);
  scoreTxt->set_antialiasing(smooth);
  add(scoreTxt.get());

  // Scrolling down, the word and the digits stand above the receptor row,
  // which starts at 570.
  ratingText = runtime::make<FlxText>(0, (down ? kDownRating : 0.1) * height, width, std::string());
  ratingText->setFormat(Paths::font("bahn.ttf"), 48, 0xFFFFFFFF, std::string("center"), outline, 0xFF000000);
  ratingText->set_x((width - ratingText->get_width()) * 0.5);
  ratingText->set_antialiasing(smooth);
  ratingText->set_borderSize(2.5);
  // Members draw in list order, so inserting at the score line's index puts the word beneath that
  // line. The digits' group then goes in at the word's index, beneath the word. The order ends as
  // bar, iconP1, iconP2, digits, word, score line.
  insert(indexIn(*this, scoreTxt.get()), ratingText.get());

  ratingScores = runtime::make<flixel::group::FlxTypedGroup>(0);
  insert(indexIn(*this, ratingText.get()), ratingScores.get());
  // Three digits are taken before any dies, so the pool holds three.
  FlxText* ready[3];
  for (FlxText*& digit : ready) digit = recycleDigit();
  // Killed digits are free for recycling, so the first pop-up takes these instead of building
  // texts during play.
  for (FlxText* digit : ready) digit->kill();

  // Fills the line before the first hit; with a state that has played no notes it reads score 0,
  // misses 0 and rank N/A.
  onUpdateScore(Dynamic(runtime::makeAnon({{Symbol("accuracy"), Dynamic(0)},
                                           {Symbol("misses"), Dynamic(0)},
                                           {Symbol("score"), Dynamic(0)}})));
  // Runs last, when the parts exist, because scripts receive the objects themselves.
  if (state) {
    state->setOnScripts("healthBar", object(healthBar.get()));
    state->setOnScripts("iconP1", object(iconP1.get()));
    state->setOnScripts("iconP2", object(iconP2.get()));
    state->setOnScripts("scoreTxt", object(scoreTxt.get()));
    state->setOnScripts("ratingText", object(ratingText.get()));
    state->setOnScripts("ratingScores", object(ratingScores.get()));
  }
}

// Revives a dead digit or has setupScoreNum build one when none is free, as happens at the first
// combo of four digits.
flixel::text::FlxText* SusHUD::recycleDigit() {
  auto* digit = static_cast<FlxText*>(ratingScores->recycle(FlxText::staticClassSlot(), [this] {
    return flixel::group::FlxTypedGroup::Member(setupScoreNum());
  }));
  // Adds the digit only if the group does not list it yet, so it cannot be drawn or killed twice.
  if (indexIn(*ratingScores, digit) < 0) ratingScores->add(digit);
  return digit;
}

runtime::Ref<FlxText> SusHUD::setupScoreNum() {
  // On a screen 720 high the digits stand at 100.8, or at 504 scrolling down, where the word
  // stands at 468. The field width of 0 lets the text size itself, and popUpScore centres each
  // digit by that width.
  auto digit = runtime::make<FlxText>(0, (Prefs::downScroll ? kDownRating + 0.05 : 0.14) * flixel::FlxG::height, 0,
                                      std::string("0"));
  digit->setFormat(Paths::font("liber.ttf"), 65, 0xFFFFFFFF, std::string("center"),
                   FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE), 0xFF000000);
  digit->set_borderSize(5);
  digit->set_antialiasing(Prefs::globalAntialiasing);
  return digit;
}

void SusHUD::update(double elapsed) {
  BaseHUD::update(elapsed);
  // The icons are placed with the scale they hold on entry, and that scale then eases for the next
  // frame.
  updateIconsPosition();
  updateIconsScale(elapsed);
}

void SusHUD::destroy() {
  // Kept tweens stay with the manager even after they end, so they have to be removed by hand, and
  // before the base destroys the texts they point at.
  drop(wordGrow_);
  drop(wordFade_);
  for (DigitTweens& d : digitTweens_) {
    drop(d.shrink);
    drop(d.fade);
  }
  digitTweens_.clear();
  BaseHUD::destroy();
}

// Tells the display's own tweens from those a script or the state started on the same texts.
bool SusHUD::isKept(const FlxTween* tween) const {
  if (tween == wordGrow_.get() || tween == wordFade_.get()) return true;
  for (const DigitTweens& d : digitTweens_)
    if (tween == d.shrink.get() || tween == d.fade.get()) return true;
  return false;
}

void SusHUD::cancelOthersTweens(FlxText* text) {
  const flixel::tweens::FlxTweenManager* manager = FlxTween::globalManager.get();
  if (!manager || !text) return;
  // Scale tweens target the scale point and not the text, so both objects have to be checked.
  const Dynamic self(text), scale(text->scale.ptr());
  for (const auto& tween : manager->tweens()) {
    if (!tween || isKept(tween.get())) continue;
    if (tween->isTweenOf(self, Dynamic()) || tween->isTweenOf(scale, Dynamic())) {
      // One foreign tween is enough to cancel every tween of the text on the popped paths, the
      // kept ones included; replay then builds those anew. Without a foreign tween nothing is
      // cancelled and the kept ones survive to be restarted. The return must follow at once, since
      // the cancel may change the list being walked.
      FlxTween::cancelTweensOf(self, poppedPaths());
      return;
    }
  }
}

// Finds the digit's pair of tweens, or takes over the entry of a digit that no longer exists
// before adding a new one, so entries do not pile up. Tweens left in a taken entry belong to the
// old digit and are dropped first.
SusHUD::DigitTweens& SusHUD::tweensOf(FlxText* digit) {
  DigitTweens* free = nullptr;
  for (DigitTweens& d : digitTweens_) {
    if (d.digit.get() == digit) return d;
    if (!free && !d.digit.get()) free = &d;
  }
  if (!free) free = &digitTweens_.emplace_back();
  drop(free->shrink);
  drop(free->fade);
  free->digit = runtime::WeakRef<FlxText>(digit);
  return *free;
}

void SusHUD::beatHit() {
  for (objects::HealthIcon* icon : {iconP1.get(), iconP2.get()}) {
    if (!icon) continue;
    // Only sets the swollen size; updateIconsScale shrinks it back over the next frames.
    icon->scale->set(1.2, 1.2);
    icon->updateHitbox();
  }
}

// Ignores the value passed and asks the bar's own function, so the bar and the icons follow the
// same source.
void SusHUD::onHealthChange(double) {
  if (!healthBar) return;
  double v = healthBar->valueFunction ? healthBar->valueFunction->call().asFloat() : 0;
  const Dynamic lo = healthBar->bounds->min, hi = healthBar->bounds->max;
  if (!lo.isNull() && v < lo.asFloat()) v = lo.asFloat();
  if (!hi.isNull() && v > hi.asFloat()) v = hi.asFloat();
  // A null end counts as 0 when the percent is worked out, though the value was not clamped on
  // that side.
  const double min = lo.isNull() ? 0 : lo.asFloat(), max = hi.isNull() ? 0 : hi.asFloat();
  // The bar refuses a percent that is not finite (equal bounds, a health
  // that is not a number) and keeps its split.
  healthBar->set_percent((v - min) / (max - min) * 100);
  // Uses the percent the bar accepted. With bounds 0 to 2, health 0.3 is 15 % and puts iconP1 on
  // frame 1; health 1.7 is 85 % and does so for iconP2. At exactly 20 or 80 both show frame 0.
  showFrame(iconP1.get(), healthBar->percent < 20 ? 1 : 0);
  showFrame(iconP2.get(), healthBar->percent > 80 ? 1 : 0);
}

void SusHUD::onUpdateScore(const Dynamic& data, std::optional<bool>) {
  states::PlayState* state = parent.get();
  const char* rank = "N/A";
  // Before the first note is counted there is no accuracy to rank, so the rank stays N/A. Without
  // a state the accuracy given is ranked as it is.
  if (!state || state->totalPlayed != 0) {
    const Dynamic a = runtime::Reflect::getProperty(data, kAccuracy);
    const double accuracy = a.isNull() ? std::nan("") : a.asFloat();
    // Accuracy is on a scale of 100 and each limit belongs to the better rank: 90 is A, 89.9 is B.
    // A missing accuracy is NaN, fails every comparison and ends as F.
    rank = accuracy >= 98 ? "S" : accuracy >= 90 ? "A" : accuracy >= 80 ? "B" : accuracy >= 70 ? "C"
         : accuracy >= 60 ? "D" : "F";
  }
  // Built in a kept buffer: the line changes on every hit.
  std::string& line = scoreLine_;
  line.clear();
  line += "Score: ";
  // Groups thousands with commas and drops decimals: 12345 shows as 12,345.
  line += flixel::util::FlxStringUtil::formatMoney(runtime::Reflect::getProperty(data, kScore).asFloat(), false, true);
  line += "      ";
  if (!state || !state->instakillOnMiss) {
    line += "Misses: ";
    line += runtime::Reflect::getProperty(data, kMisses).toString();
    line += "      ";
  }
  line += "Rank: ";
  line += rank;
  line += "\n";
  if (scoreTxt) scoreTxt->set_text(line);
}

// First ends what the last pop-up left and frees its digits, then sets the word, and last takes
// one digit text per figure from the pool. The clearing has to come first, or the old digits would
// still be alive and the pool would grow with each hit.
void SusHUD::popUpScore(const std::string& rating, int32_t combo) {
  if (!ratingText || !ratingScores) return;
  // Every tween of the word and of the live digits on the popped paths
  // ends here; the display's own are started over below instead.
  cancelOthersTweens(ratingText.get());
  halt(wordGrow_);
  halt(wordFade_);
  for (const auto& member : ratingScores->members) {
    if (!member || !member->alive) continue;
    if (auto* digit = dynamic_cast<FlxText*>(member.get())) {
      cancelOthersTweens(digit);
      // The entry is fetched after the cancel, and halting comes before the kill below, so an old
      // fade cannot kill the digit once it is reused.
      DigitTweens& kept = tweensOf(digit);
      halt(kept.shrink);
      halt(kept.fade);
    } else {
      // A member that is not a text, such as a sprite added by a script, has no kept tweens, so a
      // plain cancel will do.
      FlxTween::cancelTweensOf(object(member.get()), poppedPaths());
    }
    member->kill();
  }
  std::string key = rating;
  // The cast matters: tolower is undefined for a negative char.
  for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (customTextMap) {
    // A rating with no entry leaves the word as it was.
    const auto found = customTextMap->entries.find(key);
    if (found != customTextMap->entries.end())
      ratingText->set_text(found->second.isString() ? found->second.stringRef() : found->second.toString());
  }
  const bool hide = Prefs::hideHud;
  ratingText->set_visible(showRating && !hide);
  // Scale and alpha are reset before the tweens start, because a tween takes its start from what
  // the target holds. The word grows from 0.8 to 1 in half a second, waits until 0.7 s and is gone
  // at 1.2 s.
  ratingText->scale->set(0.8, 0.8);
  ratingText->set_alpha(1);
  replay(wordGrow_, 0, [&] {
    return FlxTween::tween(object(ratingText->scale.ptr()), toXY(1), 0.5,
                           keptOptions(&flixel::tweens::FlxEase::expoOut));
  });
  replay(wordFade_, 0.7, [&] {
    return FlxTween::tween(object(ratingText.get()), Dynamic(runtime::makeAnon({{Symbol("alpha"), Dynamic(0)}})),
                           0.5, keptOptions(nullptr, 0.7));
  });

  int32_t digits[4];
  int32_t n = 0;
  const int64_t value = combo;
  // At least three figures are shown: 7 becomes 0, 0, 7, and 1234 fills the four places of the
  // array.
  if (value >= 1000) digits[n++] = int32_t((value / 1000) % 10);
  digits[n++] = int32_t((value / 100) % 10);
  digits[n++] = int32_t((value / 10) % 10);
  digits[n++] = int32_t(value % 10);
  // A negative combo shows its digits' size, not a minus sign.
  for (int32_t& d : digits) d = d < 0 ? -d : d;

  // A crotchet of 500 gives a delay of 1 second. The test below turns a negative or NaN crotchet
  // into no delay.
  const double crotchetDelay = 0.002 * data::Conductor::crotchet;
  const double delay = crotchetDelay > 0 ? crotchetDelay : 0;
  for (int32_t i = 0; i < n; ++i) {
    FlxText* digit = recycleDigit();
    const char shown[2] = {char('0' + digits[i]), 0};
    // Set before the position is worked out, since the digit's width depends on its text.
    digit->set_text(shown);
    const double centred = (flixel::FlxG::width - digit->get_width()) * 0.5;
    // Digits stand 20 px apart around the centre: three are shifted by -25, -5 and 15, four by
    // -35, -15, 5 and 25.
    digit->set_x(centred + 20.0 * i - (20.0 * n - 10) * 0.5);
    digit->set_visible(showCombo && !hide);
    digit->scale->set(0.6, 0.6);
    digit->set_alpha(1);
    DigitTweens& kept = tweensOf(digit);
    replay(kept.shrink, 0, [&] {
      return FlxTween::tween(object(digit->scale.ptr()), toXY(0.5), 0.5,
                             keptOptions(&flixel::tweens::FlxEase::expoOut));
    });
    // The delay is passed on each replay, so a change of tempo also reaches digits whose tween is
    // reused.
    replay(kept.fade, delay, [&] {
      runtime::WeakRef<FlxText> weak(digit);
      auto done = runtime::makeFunction([weak](runtime::Args) {
        // Killing the faded digit returns it to the pool. The reference is weak because the tween,
        // and this function with it, outlives the fade.
        if (FlxText* d = weak.get()) d->kill();
        return Dynamic();
      });
      return FlxTween::tween(object(digit), Dynamic(runtime::makeAnon({{Symbol("alpha"), Dynamic(0)}})), 0.2,
                             keptOptions(nullptr, delay, done));
    });
  }
}

void SusHUD::onCharacterChange() {
  // Runs even without a state, in which case both sides turn black.
  reloadHealthBarColors();
  states::PlayState* state = parent.get();
  if (!state) return;
  if (iconP1 && state->boyfriend) iconP1->changeIcon(state->boyfriend->healthIcon);
  if (iconP2 && state->dad) iconP2->changeIcon(state->dad->healthIcon);
}

void SusHUD::reloadHealthBarColors() {
  states::PlayState* state = parent.get();
  if (!healthBar) return;
  // The dad's colour is passed first and the boyfriend's second, matching the sides their icons
  // take while the bar fills from the right.
  healthBar->setColors(healthColor(state ? state->dad.get() : nullptr),
                       healthColor(state ? state->boyfriend.get() : nullptr));
}

void SusHUD::flipBar() {
  // Each call toggles, so a second one restores the first layout. The icons change sides at the
  // next updateIconsPosition, which reads the bar's flag.
  if (healthBar) healthBar->set_leftToRight(!healthBar->leftToRight);
  if (iconP1) iconP1->set_flipX(!iconP1->flipX);
  if (iconP2) iconP2->set_flipX(!iconP2->flipX);
}

void SusHUD::updateIconsPosition() {
  if (!healthBar || !iconP1 || !iconP2) return;
  // Icons count as 150 px wide at scale 1. With the split at 640 and the bar filling from the
  // right, iconP1 stands at 614 and iconP2 at 513; at scale 1.2 they move to 629 and 498, away
  // from each other.
  const double center = healthBar->barCenter;
  const double s1 = iconP1->scale->x, s2 = iconP2->scale->x;
  if (!healthBar->leftToRight) {
    iconP1->set_x(center + (150 * s1 - 150) * 0.5 - 26);
    iconP2->set_x(center - 150 * s2 * 0.5 - 52);
  } else {
    iconP1->set_x(center - 150 * s1 * 0.5 - 52);
    iconP2->set_x(center + (150 * s2 - 150) * 0.5 - 26);
  }
}

void SusHUD::updateIconsScale(double elapsed) {
  // Exponential decay makes the shrink independent of the frame rate, since two half steps
  // multiply to one full step. After 1/60 s the factor is about 0.861, so 1.2 becomes about 1.172.
  const double k = std::exp(-9 * elapsed);
  for (objects::HealthIcon* icon : {iconP1.get(), iconP2.get()}) {
    if (!icon) continue;
    const double s = 1 + (icon->scale->x - 1) * k;
    icon->scale->set(s, s);
    icon->updateHitbox();
  }
}

RUNTIME_REGISTER() {
  using H = SusHUD;
  // These strings are what reflection looks members up by, so they must stay the same when a C++
  // member is renamed. The second name links the class to its base, and the braces hold default
  // arguments.
  runtime::ClassBuilder<H>("tempra.huds.SusHUD", "tempra.huds.BaseHUD")
      .constructor<states::PlayState*>({Dynamic()})
      .field("healthBar", &H::healthBar)
      .field("iconP1", &H::iconP1)
      .field("iconP2", &H::iconP2)
      .field("scoreTxt", &H::scoreTxt)
      .field("ratingText", &H::ratingText)
      .field("ratingScores", &H::ratingScores)
      .field("tablet", &H::tablet)
      .field("showRating", &H::showRating)
      .field("showCombo", &H::showCombo)
      .staticField("customTextMap", &H::customTextMap)
      .method("update", &H::update)
      .method("init", &H::init)
      .method("beatHit", &H::beatHit)
      .method("onUpdateScore", &H::onUpdateScore, {Dynamic()})
      .method("popUpScore", &H::popUpScore)
      .method("onCharacterChange", &H::onCharacterChange)
      .method("onHealthChange", &H::onHealthChange)
      .method("flipBar", &H::flipBar)
      .method("reloadHealthBarColors", &H::reloadHealthBarColors)
      .method("setupScoreNum", &H::setupScoreNum)
      .method("updateIconsPosition", &H::updateIconsPosition)
      .method("updateIconsScale", &H::updateIconsScale);
}

}  // namespace tempra::huds
