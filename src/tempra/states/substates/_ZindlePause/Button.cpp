/*
 * Draws a pause menu entry as two sprites, a frame and a label, that behave as one. The button
 * itself is the frame; the label belongs to no group, so `update`, `draw` and `destroy` each pass
 * the call on to it. The owner sets `isEnabled` and calls `onClick`; the button reads no input.
 */
#include "tempra/states/substates/_ZindlePause/Button.h"

#include "flixel/animation/FlxAnimationController.h"
#include "runtime/Bind.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/states/substates/ZindlePause.h"

namespace tempra::states::substates::_ZindlePause {

using runtime::Dynamic;
using runtime::Ref;

namespace {

const char* const kAtlas = "menu/pause/pause_assets";

void scaleDown(flixel::FlxSprite* sprite) {
  sprite->scale->set(sprite->scale->x * ZindlePause::defScale, sprite->scale->y * ZindlePause::defScale);
  // Makes width and height the scaled size, which the overlay uses to stack the buttons.
  sprite->updateHitbox();
}

}  // namespace

void Button::construct(double x_, double y_, const std::string& name, Ref<runtime::Function> onClick_) {
  isEnabled = false;
  FlxSprite::construct(x_, y_);
  active = true;
  onClick = std::move(onClick_);
  loadFromSheet(kAtlas, "button blank", 0);
  // Looks the prefix up among the frames loaded just above, so the sheet has to be loaded first.
  animation->addByPrefix("button select", "button select", 0);
  scaleDown(this);
  text = runtime::make<flixel::FlxSprite>(0, 0);
  text->loadFromSheet(kAtlas, name + " txt", 0);
  scaleDown(text.get());
  text->set_antialiasing(data::ClientPrefs::globalAntialiasing);
  set_antialiasing(data::ClientPrefs::globalAntialiasing);
  // The sheet loader stops single-frame sprites; these must keep updating.
  text->set_active(true);
  set_active(true);
}

void Button::update(double elapsed) {
  FlxSprite::update(elapsed);
  animation->play(isEnabled ? "button select" : "button blank");
  if (!text) return;
  text->update(elapsed);
  // Centred again on each update, so the label follows when the overlay moves the button after
  // building it.
  text->centerOnObject(this);
}

void Button::draw() {
  FlxSprite::draw();
  // Drawn after the frame so that the label lies on top.
  if (text) text->draw();
}

void Button::destroy() {
  if (text) text->destroy();
  text = nullptr;
  FlxSprite::destroy();
}

RUNTIME_REGISTER() {
  using B = Button;
  runtime::ClassBuilder<B>("tempra.states.substates._ZindlePause.Button", "flixel.FlxSprite")
      .constructor<double, double, std::string, Ref<runtime::Function>>(
          {Dynamic(0), Dynamic(0), Dynamic(), Dynamic()})
      .field("text", &B::text)
      .field("isEnabled", &B::isEnabled)
      .field("onClick", &B::onClick)
      .method("update", &B::update)
      .method("draw", &B::draw)
      .method("destroy", &B::destroy);
}

}  // namespace tempra::states::substates::_ZindlePause
