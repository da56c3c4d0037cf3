#pragma once
// The pop-up that announces an achievement: a black panel with the
// achievement's picture, name and description. It fades in, stays for a
// while, fades out and then calls `onFinish`; taking it off the screen is
// left to whoever added it.

#include <string>

#include "flixel/FlxCamera.h"
#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/tweens/FlxTween.h"
#include "runtime/Function.h"

namespace tempra::data {

class AchievementObject : public flixel::group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(AchievementObject)
 public:
  // `name` is the achievement's tag; without a camera the pop-up shows on
  // every camera.
  void construct(const std::string& name, flixel::FlxCamera* camera = nullptr);
  // Cancels the running fade, so `onFinish` never comes.
  void destroy() override;

  runtime::Ref<runtime::Function> onFinish;
  runtime::Ref<flixel::tweens::FlxTween> alphaTween;

 private:
  void fadeOut();
};

}  // namespace tempra::data
