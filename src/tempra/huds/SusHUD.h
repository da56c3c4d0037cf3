#pragma once
// The gameplay display: a two-colour health bar under an animated frame,
// the two characters' icons bouncing on the beat, the score line with the
// letter rank, and for every judged hit the judgement word with the combo's
// digits, which are pooled and reused.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/tweens/misc/VarTween.h"
#include "runtime/Map.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/Bar.h"
#include "tempra/objects/HealthIcon.h"

namespace tempra::huds {

class SusHUD : public BaseHUD {
  RUNTIME_OBJECT(SusHUD)
 public:
  void construct(states::PlayState* parent = nullptr);

  void update(double elapsed) override;
  void destroy() override;
  void init() override;
  void beatHit() override;
  void onUpdateScore(const runtime::Dynamic& data, std::optional<bool> miss = std::nullopt) override;
  void popUpScore(const std::string& rating, int32_t combo) override;
  void onCharacterChange() override;
  void onHealthChange(double value) override;

  void flipBar();
  void reloadHealthBarColors();
  runtime::Ref<flixel::text::FlxText> setupScoreNum();
  void updateIconsPosition();
  void updateIconsScale(double elapsed);

  // Lower-case rating names to the words shown for them.
  static runtime::Ref<runtime::StringMap> customTextMap;

  runtime::Ref<objects::Bar> healthBar;
  runtime::Ref<objects::HealthIcon> iconP1, iconP2;
  runtime::Ref<flixel::text::FlxText> scoreTxt, ratingText;
  runtime::Ref<flixel::group::FlxTypedGroup> ratingScores;
  runtime::Ref<flixel::FlxSprite> tablet;
  bool showRating = true;
  bool showCombo = true;

 private:
  using KeptTween = runtime::Ref<flixel::tweens::misc::VarTween>;
  // One digit's pop-up: its shrink and its fade, which kills it.
  struct DigitTweens {
    runtime::WeakRef<flixel::text::FlxText> digit;
    KeptTween shrink, fade;
  };

  flixel::text::FlxText* recycleDigit();
  bool isKept(const flixel::tweens::FlxTween* tween) const;
  void cancelOthersTweens(flixel::text::FlxText* text);
  DigitTweens& tweensOf(flixel::text::FlxText* digit);

  // The pop-up's tweens are kept and restarted on every hit rather than
  // made anew, so a judged hit allocates nothing once the display is warm.
  KeptTween wordGrow_, wordFade_;
  std::vector<DigitTweens> digitTweens_;
  std::string scoreLine_;
};

}  // namespace tempra::huds
