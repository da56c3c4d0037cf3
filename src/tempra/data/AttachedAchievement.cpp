/*
 * Shows the picture for a tag, or the locked one, depending on what Achievements reports at that
 * moment. construct and changeAchievement store the tag before they call reloadAchievementImage,
 * which reads it from the field.
 */
#include "tempra/data/AttachedAchievement.h"

#include "runtime/Bind.h"
#include "tempra/data/Achievements.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::data {

void AttachedAchievement::construct(double x, double y, const std::string& name) {
  FlxSprite::construct(x, y);
  tag = name;
  reloadAchievementImage();
  set_antialiasing(ClientPrefs::globalAntialiasing);
}

void AttachedAchievement::changeAchievement(const std::string& newTag) {
  tag = newTag;
  reloadAchievementImage();
}

void AttachedAchievement::reloadAchievementImage() {
  std::string key =
      Achievements::isAchievementUnlocked(tag) ? "achievements/" + tag : "achievements/lockedachievement";
  loadGraphic(runtime::Dynamic("assets/images/" + key + ".png"));
  // Scale and hitbox are set again on each reload because pictures can differ in size; one 150
  // wide ends up with a hitbox about 105 wide.
  scale->set(0.7, 0.7);
  updateHitbox();
}

void AttachedAchievement::update(double elapsed) {
  // Without a tracker the sprite stays where it was put. A tracker at (200, 100) places it at (70,
  // 125).
  if (sprTracker) setPosition(sprTracker->x - 130, sprTracker->y + 25);
  FlxSprite::update(elapsed);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<AttachedAchievement>("tempra.data.AttachedAchievement", "flixel.FlxSprite")
      .constructor<double, double, std::string>(
          {runtime::Dynamic(0), runtime::Dynamic(0), runtime::Dynamic()})
      .field("sprTracker", &AttachedAchievement::sprTracker)
      .field("tag", &AttachedAchievement::tag)
      .method("changeAchievement", &AttachedAchievement::changeAchievement)
      .method("reloadAchievementImage", &AttachedAchievement::reloadAchievementImage)
      .method("update", &AttachedAchievement::update);
}

}  // namespace tempra::data
