/*
 * Builds the achievement panel and drives its life with two chained alpha tweens. construct lays
 * out the sprites and starts the fade-in, whose completion calls fadeOut, whose completion calls
 * onFinish. alphaTween holds whichever tween is current, so that destroy can cancel it. With the
 * times set here onFinish comes about 0.5 + 2.5 + 0.5 = 3.5 seconds after construction, and it can
 * be assigned at any point before that.
 */
#include "tempra/data/AchievementObject.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "tempra/data/Achievements.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::data {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::text::FlxText;
using runtime::Dynamic;
using runtime::Ref;

namespace {

const char* const kFont = "assets/fonts/vcr.ttf";

std::string imagePath(const std::string& key) { return "assets/images/" + key + ".png"; }

// The row's name and description; a tag of no row shows itself as the
// title, so a script's typo is visible rather than an empty panel.
std::pair<std::string, std::string> texts(const std::string& tag) {
  int32_t index = Achievements::getAchievementIndex(tag);
  // A null table also yields index -1, so the table is dereferenced only when it exists.
  runtime::Array* row = index < 0 ? nullptr : Achievements::achievementsStuff->get(index).asArray();
  if (!row) {
    FlxG::log->warn(Dynamic("AchievementObject: no achievement has the tag \"" + tag + "\""));
    return {tag, ""};
  }
  return {row->get(0).toString(), row->get(1).toString()};
}

// Adapts a plain C++ function to a runtime function: the tween's arguments are dropped and an
// empty Dynamic is returned.
Ref<runtime::Function> callback(std::function<void()> fn) {
  return runtime::makeFunction([fn = std::move(fn)](runtime::Args) {
    fn();
    return Dynamic();
  });
}

}  // namespace

void AchievementObject::construct(const std::string& name, flixel::FlxCamera* camera) {
  FlxTypedSpriteGroup::construct(0, 0);
  ClientPrefs::saveSettings();
  auto [title, description] = texts(name);

  auto background = runtime::make<FlxSprite>(60, 50);
  background->makeGraphic(420, 120, 0xFF000000);

  auto icon = runtime::make<FlxSprite>(background->x + 10, background->y + 10);
  icon->loadGraphic(Dynamic(imagePath("achievements/" + name)));
  // The cast drops the fraction: a picture 100 wide becomes 66, not 67.
  icon->setGraphicSize(static_cast<int32_t>(icon->get_width() * (2.0 / 3)));
  // Has to come before the texts are placed, because they read the icon's width, which should be
  // the scaled one.
  icon->updateHitbox();
  icon->set_antialiasing(ClientPrefs::globalAntialiasing);

  auto nameText = runtime::make<FlxText>(icon->x + icon->get_width() + 20, icon->y + 16, 280, title, 16);
  nameText->setFormat(std::string(kFont), 16, 0xFFFFFFFF, std::string("left"));
  auto descText = runtime::make<FlxText>(nameText->x, nameText->y + 32, 280, description, 16);
  descText->setFormat(std::string(kFont), 16, 0xFFFFFFFF, std::string("left"));

  // The background comes first so that the texts and the icon are drawn over it.
  FlxSprite* members[] = {background.get(), nameText.get(), descText.get(), icon.get()};
  for (FlxSprite* member : members) {
    add(member);
    // A scroll factor of 0 keeps the panel fixed on the screen while the camera moves.
    member->scrollFactor->set(0, 0);
  }

  flixel::CameraList cameras;
  if (camera)
    cameras.emplace_back(camera);
  else if (FlxG::cameras)
    cameras = FlxG::cameras->list;
  // The fade-in runs from the current alpha, so this has to be set before the tween is created.
  set_alpha(0);
  for (FlxSprite* member : members) member->set_cameras(&cameras);

  auto values = runtime::makeAnon();
  values->set(runtime::Symbol("alpha"), Dynamic(1));
  auto options = runtime::makeAnon();
  options->set(runtime::Symbol("onComplete"),
               Dynamic(callback([self = runtime::WeakRef<AchievementObject>(this)] {
                 // The weak reference keeps the tween's callback from holding the pop-up alive; if
                 // the pop-up is gone, nothing happens.
                 if (auto pop = self.lock()) pop->fadeOut();
               })));
  alphaTween = flixel::tweens::FlxTween::tween(Dynamic(this), Dynamic(values), 0.5, Dynamic(options));
}

void AchievementObject::fadeOut() {
  auto values = runtime::makeAnon();
  values->set(runtime::Symbol("alpha"), Dynamic(0));
  auto options = runtime::makeAnon();
  // The delay is what keeps the panel fully visible between the two fades.
  options->set(runtime::Symbol("startDelay"), Dynamic::rawFloat(2.5));
  options->set(runtime::Symbol("onComplete"),
               Dynamic(callback([self = runtime::WeakRef<AchievementObject>(this)] {
                 auto pop = self.lock();
                 if (!pop) return;
                 // Cleared before onFinish runs, so a handler that destroys the pop-up finds no
                 // finished tween to cancel.
                 pop->alphaTween = nullptr;
                 // The local reference keeps the function alive even if the handler replaces
                 // onFinish during the call.
                 if (auto done = pop->onFinish) done->call();
               })));
  alphaTween = flixel::tweens::FlxTween::tween(Dynamic(this), Dynamic(values), 0.5, Dynamic(options));
}

void AchievementObject::destroy() {
  // Cancelled before the group is torn down, since a running tween would go on writing alpha to
  // it.
  if (alphaTween) {
    alphaTween->cancel();
    alphaTween = nullptr;
  }
  FlxTypedSpriteGroup::destroy();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<AchievementObject>("tempra.data.AchievementObject",
                                           "flixel.group.FlxTypedSpriteGroup")
      .constructor<std::string, flixel::FlxCamera*>({Dynamic()})
      .field("onFinish", &AchievementObject::onFinish)
      .field("alphaTween", &AchievementObject::alphaTween)
      .method("destroy", &AchievementObject::destroy);
}

}  // namespace tempra::data
