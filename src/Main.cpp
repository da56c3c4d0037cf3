#include "Main.h"

#include <algorithm>
#include <optional>

#include "Splash.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "platform/app/Stage.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/gl/GLDevice.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "runtime/Bind.h"
#include "runtime/Function.h"
#include "tempra/backend/Init.h"
#include "tempra/backend/DOVGame.h"
#include "tempra/backend/DebugDisplay.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/TempraSoundTray.h"

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;
using tempra::backend::DebugDisplay;
using tempra::backend::DOVGame;

const std::string Main::MARLO_VERSION = "0.5.2h";
const std::string Main::OSK_VERSION = "0.2";
const std::string Main::TEMPRA_VERSION = "0.2.7";
const Ref<Main::StartMeta> Main::startMeta = [] {
  auto meta = runtime::make<StartMeta>();
  // The class exists from here on; its registration fills it in later
  // under the same name.
  meta->initialState = runtime::Registry::defineClass("tempra.backend.Init", "flixel.FlxState");
  return meta;
}();
Ref<DebugDisplay> Main::fpsVar;
Ref<platform::display::DisplayObjectContainer> Main::root;

namespace {

void sendFrame(platform::display::DisplayObject& node) {
  Ref<platform::display::DisplayObject> keep(&node);
  node.dispatchEvent("enterFrame");
  auto* container = dynamic_cast<platform::display::DisplayObjectContainer*>(&node);
  if (!container) return;
  auto children = container->children();
  for (auto& child : children) sendFrame(*child);
}

}  // namespace

void Main::main() {
  auto main = runtime::make<Main>();
  if (root) root->addChild(main.get());
}

void Main::construct() {
  Sprite::construct();
  tempra::data::ClientPrefs::loadDefaultKeys();
  game = runtime::make<DOVGame>(startMeta->width, startMeta->height, flixel::FlxGame::InitialState::of<Splash>(),
                                startMeta->fps, startMeta->fps, startMeta->skipSplash, startMeta->startFullScreen);
  game->_customSoundTray = [] {
    return Ref<flixel::system::ui::FlxSoundTray>(runtime::make<tempra::objects::TempraSoundTray>());
  };
  addChild(game.get());
  fpsVar = runtime::make<DebugDisplay>(10, 3, 0xFFFFFF);
  addChild(fpsVar.get());
  // The platform stage takes its alignment and scale mode from the display
  // root; the overlay is laid out in window pixels.
  if (auto* stage = dynamic_cast<platform::display::Stage*>(root.get())) {
    stage->align = "tl";
    stage->scaleMode = "noScale";
  }
  if (fpsVar) fpsVar->visible = tempra::data::ClientPrefs::showFPS;
  resizeListener_ = runtime::makeFunction([](runtime::Args a) {
    onResize(a[0].asInt(), a[1].asInt());
    return Dynamic();
  });
  FlxG::signals->gameResized.add(resizeListener_);
  // The game starts once it is a child here; its frame listener comes
  // before this one, so the overlays are painted over a finished frame.
  game->addToStage();
  runtime::WeakRef<Main> self(this);
  frameListener_ = platform::app::Stage::current().enterFrame.add([self](platform::input::Event&) {
    if (Main* main = self.get()) main->presentOverlays();
  });
}

Main::~Main() {
  if (frameListener_) platform::app::Stage::current().enterFrame.remove(frameListener_);
  if (resizeListener_ && FlxG::signals) FlxG::signals->gameResized.remove(resizeListener_);
}

void Main::presentOverlays() {
  auto children = this->children();
  for (auto& child : children)
    if (child.get() != game.get()) sendFrame(*child);
  platform::gl::GLDevice* device = flixel::graphics::tile::TileCanvas::device();
  if (!device || !game) return;
  // The frame-rate overlay tells when it looks different; with anything
  // else showing here the picture is painted every frame.
  std::optional<uint64_t> version;
  bool onlyOverlay = true;
  for (const auto& child : this->children())
    if (child.get() != game.get() && child.get() != fpsVar.get() && child->visible) onlyOverlay = false;
  if (onlyOverlay && fpsVar && fpsVar->parent() == this && graphics().empty()) version = fpsVar->pictureVersion();
  // The game's picture and its own children are on screen already.
  const bool shown = game->visible;
  game->visible = false;
  overlays_.present(*this, *device, version);
  game->visible = shown;
}

void Main::onResize(int32_t width, int32_t height) {
  if (FlxG::width <= 0 || FlxG::height <= 0) return;
  const double scale = std::max(1.0, std::min(double(width) / FlxG::width, double(height) / FlxG::height));
  if (fpsVar) {
    fpsVar->scaleX = scale;
    fpsVar->scaleY = scale;
  }
  if (FlxG::cameras)
    for (const auto& camera : FlxG::cameras->list)
      if (camera && camera->filters) resetSpriteCache(camera->flashSprite.get());
  if (FlxG::game) resetSpriteCache(FlxG::game);
}

// Display objects keep no cached picture of their own here: a filtered
// camera's passes take the size of its area when it next draws.
void Main::resetSpriteCache(platform::display::DisplayObject* sprite) {}

RUNTIME_REGISTER() {
  using M = Main::StartMeta;
  runtime::ClassBuilder<M>("Main.StartMeta")
      .field("width", &M::width)
      .field("height", &M::height)
      .field("fps", &M::fps)
      .field("initialState", &M::initialState)
      .field("skipSplash", &M::skipSplash)
      .field("startFullScreen", &M::startFullScreen);
  runtime::ClassBuilder<Main>("Main")
      .constructor<>()
      .staticField("MARLO_VERSION", &Main::MARLO_VERSION)
      .staticField("OSK_VERSION", &Main::OSK_VERSION)
      .staticField("TEMPRA_VERSION", &Main::TEMPRA_VERSION)
      .staticField("startMeta", &Main::startMeta)
      .staticField("fpsVar", &Main::fpsVar)
      .staticMethod("main", &Main::main)
      .staticMethod("onResize", &Main::onResize);
}
