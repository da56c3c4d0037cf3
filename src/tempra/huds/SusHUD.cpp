#include "tempra/huds/SusHUD.h"

#include <algorithm>
#include <cmath>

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

runtime::Ref<runtime::StringMap> defaultTexts() {
  auto map = runtime::make<runtime::StringMap>();
  const std::pair<const char*, const char*> rows[] = {
      {"shit", "SHIT!"}, {"bad", "ASS"}, {"good", "GOOD"}, {"sick", "SUS!"}, {"epic", "SUSSY!"}};
  for (const auto& [key, word] : rows) map->set(Dynamic(key), Dynamic(word));
  return map;
}

Dynamic object(runtime::Object* o) { return Dynamic(o); }

int32_t indexIn(const flixel::group::FlxTypedGroup& group, const flixel::FlxBasic* member) {
  for (size_t i = 0; i < group.members.size(); ++i)
    if (group.members[i].get() == member) return int32_t(i);
  return -1;
}

Dynamic eased(double (*ease)(double), double startDelay = 0, runtime::Ref<runtime::Function> onComplete = nullptr) {
  auto record = runtime::makeAnon({{Symbol("ease"), Dynamic(runtime::bindStatic(ease))}});
  if (startDelay > 0) record->set(Symbol("startDelay"), Dynamic::rawFloat(startDelay));
  if (onComplete) record->set(Symbol("onComplete"), Dynamic(onComplete));
  return Dynamic(record);
}

Dynamic toXY(double v) {
  return Dynamic(runtime::makeAnon({{Symbol("x"), Dynamic::rawFloat(v)}, {Symbol("y"), Dynamic::rawFloat(v)}}));
}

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
    if (!(v > 0)) return 0;
    return v >= 255 ? 255 : int32_t(v);
  };
  return flixel::util::FlxColor::fromRGB(channel(0), channel(1), channel(2));
}

void showFrame(objects::HealthIcon* icon, int32_t frame) {
  if (auto* current = icon && icon->animation ? icon->animation->get_curAnim() : nullptr) current->set_curFrame(frame);
}

}  // namespace

runtime::Ref<runtime::StringMap> SusHUD::customTextMap = defaultTexts();

void SusHUD::construct(states::PlayState* owner) {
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
  auto health = runtime::makeFunction([owner](runtime::Args) {
    states::PlayState* s = owner.get();
    return Dynamic::rawFloat(s ? s->health : 0);
  });
  auto* bounds = state ? state->healthBounds.get() : nullptr;
  const Dynamic lo = bounds ? bounds->min : Dynamic(0), hi = bounds ? bounds->max : Dynamic(2);
  healthBar = runtime::make<objects::Bar>(0, down ? 56 : 641, "hud/healthBarGuide", health,
                                          lo.isNull() ? 0 : lo.asFloat(), hi.isNull() ? 0 : hi.asFloat());
  if (lo.isNull()) healthBar->bounds->min = Dynamic();
  if (hi.isNull()) healthBar->bounds->max = Dynamic();
  healthBar->set_x((width - healthBar->get_width()) * 0.5);
  healthBar->set_leftToRight(false);
  healthBar->scrollFactor->set(0, 0);
  healthBar->set_visible(!hide);
  healthBar->set_antialiasing(smooth);
  reloadHealthBarColors();
  add(healthBar.get());

  tablet = runtime::make<flixel::FlxSprite>(-46, down ? -143 : -38);
  tablet->loadGraphic(Dynamic(Paths::image("hud/healthBarFG")));
  tablet->set_frames(Paths::getSparrowAtlas("hud/healthBarFG"));
  tablet->setGraphicSize(std::trunc(tablet->get_width() * 0.53), std::trunc(tablet->get_height() * 0.53));
  tablet->updateHitbox();
  tablet->animation->addByPrefix("idle", "healthbar", 48, true);
  tablet->animation->play(std::string("idle"), true);
  tablet->set_flipY(down);
  tablet->set_antialiasing(smooth);
  healthBar->add(tablet.get());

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
  scoreTxt = runtime::make<FlxText>(0, down ? healthBar->y - 45 : healthBar->y + 45, width, std::string(), 24);
  scoreTxt->setFormat(Paths::font("liber.ttf"), 24, 0xFFFFFFFF, std::string("center"), outline, 0xFF000000);
  scoreTxt->scrollFactor->set(0, 0);
  scoreTxt->set_visible(!hide);
  scoreTxt->set_antialiasing(smooth);
  add(scoreTxt.get());

  ratingText = runtime::make<FlxText>(0, (down ? 0.8 : 0.1) * height, width, std::string());
  ratingText->setFormat(Paths::font("bahn.ttf"), 48, 0xFFFFFFFF, std::string("center"), outline, 0xFF000000);
  ratingText->set_x((width - ratingText->get_width()) * 0.5);
  ratingText->set_antialiasing(smooth);
  ratingText->set_borderSize(2.5);
  insert(indexIn(*this, scoreTxt.get()), ratingText.get());

  ratingScores = runtime::make<flixel::group::FlxTypedGroup>(0);
  insert(indexIn(*this, ratingText.get()), ratingScores.get());
  // Three digits are taken before any dies, so the pool holds three.
  FlxText* ready[3];
  for (FlxText*& digit : ready) digit = recycleDigit();
  for (FlxText* digit : ready) digit->kill();

  onUpdateScore(Dynamic(runtime::makeAnon({{Symbol("accuracy"), Dynamic(0)},
                                           {Symbol("misses"), Dynamic(0)},
                                           {Symbol("score"), Dynamic(0)}})));
  if (state) {
    state->setOnScripts("healthBar", object(healthBar.get()));
    state->setOnScripts("iconP1", object(iconP1.get()));
    state->setOnScripts("iconP2", object(iconP2.get()));
    state->setOnScripts("scoreTxt", object(scoreTxt.get()));
    state->setOnScripts("ratingText", object(ratingText.get()));
    state->setOnScripts("ratingScores", object(ratingScores.get()));
  }
}

flixel::text::FlxText* SusHUD::recycleDigit() {
  auto* digit = static_cast<FlxText*>(ratingScores->recycle(FlxText::staticClassSlot(), [this] {
    return flixel::group::FlxTypedGroup::Member(setupScoreNum());
  }));
  if (indexIn(*ratingScores, digit) < 0) ratingScores->add(digit);
  return digit;
}

runtime::Ref<FlxText> SusHUD::setupScoreNum() {
  auto digit = runtime::make<FlxText>(0, (Prefs::downScroll ? 0.85 : 0.14) * flixel::FlxG::height, 0,
                                      std::string("0"));
  digit->setFormat(Paths::font("liber.ttf"), 65, 0xFFFFFFFF, std::string("center"),
                   FlxTextBorderStyle::of(FlxTextBorderStyle::OUTLINE), 0xFF000000);
  digit->set_borderSize(5);
  digit->set_antialiasing(Prefs::globalAntialiasing);
  return digit;
}

void SusHUD::update(double elapsed) {
  BaseHUD::update(elapsed);
  updateIconsPosition();
  updateIconsScale(elapsed);
}

void SusHUD::beatHit() {
  for (objects::HealthIcon* icon : {iconP1.get(), iconP2.get()}) {
    if (!icon) continue;
    icon->scale->set(1.2, 1.2);
    icon->updateHitbox();
  }
}

void SusHUD::onHealthChange(double) {
  if (!healthBar) return;
  double v = healthBar->valueFunction ? healthBar->valueFunction->call().asFloat() : 0;
  const Dynamic lo = healthBar->bounds->min, hi = healthBar->bounds->max;
  if (!lo.isNull() && v < lo.asFloat()) v = lo.asFloat();
  if (!hi.isNull() && v > hi.asFloat()) v = hi.asFloat();
  const double min = lo.isNull() ? 0 : lo.asFloat(), max = hi.isNull() ? 0 : hi.asFloat();
  // The bar refuses a percent that is not finite (equal bounds, a health
  // that is not a number) and keeps its split.
  healthBar->set_percent((v - min) / (max - min) * 100);
  showFrame(iconP1.get(), healthBar->percent < 20 ? 1 : 0);
  showFrame(iconP2.get(), healthBar->percent > 80 ? 1 : 0);
}

void SusHUD::onUpdateScore(const Dynamic& data, std::optional<bool>) {
  states::PlayState* state = parent.get();
  std::string rank = "N/A";
  if (!state || state->totalPlayed != 0) {
    const Dynamic a = runtime::Reflect::getProperty(data, Symbol("accuracy"));
    const double accuracy = a.isNull() ? std::nan("") : a.asFloat();
    rank = accuracy >= 98 ? "S" : accuracy >= 90 ? "A" : accuracy >= 80 ? "B" : accuracy >= 70 ? "C"
         : accuracy >= 60 ? "D" : "F";
  }
  const double score = runtime::Reflect::getProperty(data, Symbol("score")).asFloat();
  std::string line = "Score: " + flixel::util::FlxStringUtil::formatMoney(score, false, true) + "      ";
  if (!state || !state->instakillOnMiss)
    line += "Misses: " + runtime::Reflect::getProperty(data, Symbol("misses")).toString() + "      ";
  line += "Rank: " + rank + "\n";
  if (scoreTxt) scoreTxt->set_text(line);
}

void SusHUD::popUpScore(const std::string& rating, int32_t combo) {
  if (!ratingText || !ratingScores) return;
  FlxTween::cancelTweensOf(object(ratingText.get()), poppedPaths());
  for (const auto& member : ratingScores->members) {
    if (!member || !member->alive) continue;
    FlxTween::cancelTweensOf(object(member.get()), poppedPaths());
    member->kill();
  }
  std::string key = rating;
  for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (customTextMap && customTextMap->exists(Dynamic(key)))
    ratingText->set_text(customTextMap->get(Dynamic(key)).toString());
  const bool hide = Prefs::hideHud;
  ratingText->set_visible(showRating && !hide);
  ratingText->scale->set(0.8, 0.8);
  ratingText->set_alpha(1);
  FlxTween::tween(object(ratingText->scale.ptr()), toXY(1), 0.5, eased(&flixel::tweens::FlxEase::expoOut));
  FlxTween::tween(object(ratingText.get()),
                  Dynamic(runtime::makeAnon({{Symbol("alpha"), Dynamic(0)}})), 0.5,
                  Dynamic(runtime::makeAnon({{Symbol("startDelay"), Dynamic::rawFloat(0.7)}})));

  int32_t digits[4];
  int32_t n = 0;
  const int64_t value = combo;
  if (value >= 1000) digits[n++] = int32_t((value / 1000) % 10);
  digits[n++] = int32_t((value / 100) % 10);
  digits[n++] = int32_t((value / 10) % 10);
  digits[n++] = int32_t(value % 10);
  // A negative combo shows its digits' size, not a minus sign.
  for (int32_t& d : digits) d = d < 0 ? -d : d;

  const double delay = 0.002 * data::Conductor::crotchet;
  for (int32_t i = 0; i < n; ++i) {
    FlxText* digit = recycleDigit();
    digit->set_text(std::to_string(digits[i]));
    const double centred = (flixel::FlxG::width - digit->get_width()) * 0.5;
    digit->set_x(centred + 20.0 * i - (20.0 * n - 10) * 0.5);
    digit->set_visible(showCombo && !hide);
    digit->scale->set(0.6, 0.6);
    digit->set_alpha(1);
    FlxTween::tween(object(digit->scale.ptr()), toXY(0.5), 0.5, eased(&flixel::tweens::FlxEase::expoOut));
    runtime::WeakRef<FlxText> kept(digit);
    auto done = runtime::makeFunction([kept](runtime::Args) {
      if (FlxText* d = kept.get()) d->kill();
      return Dynamic();
    });
    auto options = runtime::makeAnon({{Symbol("onComplete"), Dynamic(done)}});
    if (delay > 0) options->set(Symbol("startDelay"), Dynamic::rawFloat(delay));
    FlxTween::tween(object(digit), Dynamic(runtime::makeAnon({{Symbol("alpha"), Dynamic(0)}})), 0.2, Dynamic(options));
  }
}

void SusHUD::onCharacterChange() {
  reloadHealthBarColors();
  states::PlayState* state = parent.get();
  if (!state) return;
  if (iconP1 && state->boyfriend) iconP1->changeIcon(state->boyfriend->healthIcon);
  if (iconP2 && state->dad) iconP2->changeIcon(state->dad->healthIcon);
}

void SusHUD::reloadHealthBarColors() {
  states::PlayState* state = parent.get();
  if (!healthBar) return;
  healthBar->setColors(healthColor(state ? state->dad.get() : nullptr),
                       healthColor(state ? state->boyfriend.get() : nullptr));
}

void SusHUD::flipBar() {
  if (healthBar) healthBar->set_leftToRight(!healthBar->leftToRight);
  if (iconP1) iconP1->set_flipX(!iconP1->flipX);
  if (iconP2) iconP2->set_flipX(!iconP2->flipX);
}

void SusHUD::updateIconsPosition() {
  if (!healthBar || !iconP1 || !iconP2) return;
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
