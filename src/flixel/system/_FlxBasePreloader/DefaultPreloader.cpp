/*
 * Drives the loading screen through a chain of listeners: arrival on the stage starts it,
 * "complete" ends it with "unload", and the host's own listener then removes it.
 */
#include "flixel/system/_FlxBasePreloader/DefaultPreloader.h"

#include "platform/display/Stage.h"
#include "runtime/Bind.h"

namespace flixel::system::_FlxBasePreloader {

void DefaultPreloader::construct() {
  addedListener_ = addEventListener("addedToStage", [this](const std::string&) {
    // Removing itself first makes the start-up run once, even if the event arrives again.
    removeEventListener(addedListener_);
    onInit();
    onUpdate(0, 0);
    progressListener_ = addEventListener("progress", [this](const std::string&) { onUpdate(0, 0); });
    completeListener_ = addEventListener("complete", [this](const std::string&) {
      removeEventListener(progressListener_);
      removeEventListener(completeListener_);
      onLoaded();
    });
  });
}

void DefaultPreloader::onLoaded() { dispatchEvent("unload"); }

void DefaultPreloader::showOn(platform::display::Stage& stage) {
  stage_ = &stage;
  addEventListener("unload", [this](const std::string&) {
    if (!stage_ || removed_) return;
    removed_ = true;
    // The stage may hold the last other reference; this one keeps the object alive until the
    // listener returns.
    runtime::Ref<DefaultPreloader> keep(this);
    stage_->removeChild(this);
  });
  stage.addChild(this);
  dispatchEvent("addedToStage");
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<DefaultPreloader>("flixel.system._FlxBasePreloader.DefaultPreloader");
}

}  // namespace flixel::system::_FlxBasePreloader
