/*
 * Lays out the debugger's tool buttons, records pointer and key events for the tools, and hands
 * the cursor and the engine mouse back and forth between the game and the active tool. Stage
 * listeners only store state; update lets the tools read it, then advances the turn and clears the
 * press and release flags, and postDraw lets them draw. Cursor settings saved when the debugger
 * appears are written back when it or this window goes away. The listeners hold the window weakly
 * and are removed by destroy or, failing that, by the destructor.
 */
#include "flixel/system/debug/interaction/Interaction.h"

#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/FlxPointer.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/debug/FlxDebugger.h"
#include "flixel/system/debug/Icon.h"
#include "flixel/system/debug/interaction/tools/Eraser.h"
#include "flixel/system/debug/interaction/tools/LogBitmap.h"
#include "flixel/system/debug/interaction/tools/Mover.h"
#include "flixel/system/debug/interaction/tools/Pointer.h"
#include "flixel/system/debug/interaction/tools/ToggleBounds.h"
#include "flixel/system/debug/interaction/tools/TrackObject.h"
#include "flixel/system/debug/interaction/tools/Transform.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "flixel/util/FlxSpriteUtil.h"
#include "runtime/ClassInfo.h"

namespace flixel::system::debug::interaction {

using platform::display::DisplayObject;
using platform::display::Event;
using runtime::Dynamic;
using runtime::Ref;
using tools::Tool;

namespace {

// May be null, so each caller tests the result before use.
input::mouse::FlxMouse* engineMouse() { return FlxG::mouse.get(); }

}  // namespace

// A window dropped without destroy still takes its listeners off the signals and the stage.
Interaction::~Interaction() { unlisten(); }

// The order matters: the pointer, key tables and selection exist before any tool is initialised,
// and the listeners are added last, when every handler finds its state ready.
void Interaction::construct(Ref<platform::display::DisplayObjectContainer> container) {
  _flixelPointer = runtime::make<input::FlxPointer>();
  _keysUp = runtime::make<runtime::IntMap>();
  _keysDown = runtime::make<runtime::IntMap>();
  flixelPointer = math::FlxPoint::get(0, 0);
  selectedItems = runtime::make<group::FlxTypedGroup>(0);

  Window::construct("Tools", Icon::interactive, 40, 25, false);
  reposition(2, 100);

  _container = std::move(container);
  _customCursor = runtime::make<platform::display::Sprite>();
  // The sprite sits right under the pointer. If it took mouse events, it would become the target
  // of clicks meant for what lies below it.
  _customCursor->mouseEnabled = false;
  _customCursor->mouseChildren = false;
  if (_container) _container->addChild(_customCursor.get());

  // The tools come after the cursor sprite, because registerCustomCursor ignores icons while that
  // sprite is missing. Their order here is also the order of the buttons and of the update and
  // draw calls.
  for (Ref<Tool> tool : {Ref<Tool>(runtime::make<tools::Pointer>()), Ref<Tool>(runtime::make<tools::Mover>()),
                         Ref<Tool>(runtime::make<tools::Eraser>()), Ref<Tool>(runtime::make<tools::Transform>()),
                         Ref<Tool>(runtime::make<tools::ToggleBounds>()), Ref<Tool>(runtime::make<tools::LogBitmap>()),
                         Ref<Tool>(runtime::make<tools::TrackObject>())})
    addTool(tool);

  // Nothing announces the debugger shown before the first hide, which
  // restores these: without them the game's cursor would vanish.
  saveSystemCursorInfo();
  listen();
}

DisplayObject* Interaction::stage() { return FlxG::game; }

void Interaction::listen() {
  // The callbacks outlive this call inside the signals and the stage. A strong reference there
  // would keep the window alive for good; a locked one lasts just for the handler, which may
  // itself drop the window.
  runtime::WeakRef<Interaction> self(this);
  auto to = [self](void (Interaction::*handler)()) {
    return runtime::makeFunction([self, handler](runtime::Args) {
      if (Ref<Interaction> layer = self.lock()) ((*layer).*handler)();
      return Dynamic();
    });
  };
  postDrawListener_ = to(&Interaction::postDraw);
  visibilityListener_ = to(&Interaction::handleDebuggerVisibilityChanged);
  if (FlxG::signals) FlxG::signals->postDraw.add(postDrawListener_);
  if (FlxG::debugger) FlxG::debugger->visibilityChanged.add(visibilityListener_);

  auto on = [self](void (Interaction::*handler)(Event&)) {
    return [self, handler](Event& event) {
      if (Ref<Interaction> layer = self.lock()) ((*layer).*handler)(event);
    };
  };
  if (DisplayObject* root = stage()) {
    // The root is remembered weakly with the listener ids, so unlisten removes them from the same
    // object even if FlxG::game has changed since.
    stage_ = runtime::WeakRef<DisplayObject>(root);
    stageListeners_ = {root->addEventListener("mouseMove", on(&Interaction::updateMouse)),
                       root->addEventListener("mouseDown", on(&Interaction::handleMouseClick)),
                       root->addEventListener("mouseUp", on(&Interaction::handleMouseClick)),
                       root->addEventListener("keyDown", on(&Interaction::handleKeyEvent)),
                       root->addEventListener("keyUp", on(&Interaction::handleKeyEvent))};
  }
  if (_container)
    containerListeners_ = {_container->addEventListener("mouseOver", on(&Interaction::handleMouseInDebugger)),
                           _container->addEventListener("mouseOut", on(&Interaction::handleMouseInDebugger))};
}

// Can run twice, first from destroy and then from the destructor: listeners and ids are cleared as
// they are removed, so the second run finds nothing to do.
void Interaction::unlisten() {
  if (postDrawListener_ && FlxG::signals) FlxG::signals->postDraw.remove(postDrawListener_);
  if (visibilityListener_ && FlxG::debugger) FlxG::debugger->visibilityChanged.remove(visibilityListener_);
  postDrawListener_ = visibilityListener_ = nullptr;
  // Read, not locked: this window may go with the game's own destruction,
  // and a new reference to the dying stage would free it a second time.
  if (DisplayObject* root = stage_.get())
    for (uint64_t id : stageListeners_) root->removeEventListener(id);
  stageListeners_.clear();
  stage_ = nullptr;
  if (_container)
    for (uint64_t id : containerListeners_) _container->removeEventListener(id);
  containerListeners_.clear();
}

void Interaction::destroy() {
  // A second call would otherwise write the saved cursor settings over whatever the game has
  // chosen since.
  if (released_) return;
  released_ = true;
  unlisten();
  // The game gets its mouse back as it was before any tool took it.
  if (auto* mouse = engineMouse()) mouse->enabled = true;
  restoreSystemCursor();
  if (_customCursor) {
    if (auto* holder = _customCursor->parent()) holder->removeChild(_customCursor.get());
    _customCursor = nullptr;
  }
  // The container usually holds this window among its children: kept past
  // destruction, the two would keep each other alive.
  _container = nullptr;
  // The list is emptied before the tools are destroyed, so a tool that calls removeTool or getTool
  // from its own destroy finds no entry and cannot disturb this loop.
  std::vector<Ref<Tool>> tools = std::move(_tools);
  _tools.clear();
  for (const Ref<Tool>& tool : tools)
    if (tool) tool->destroy();
  activeTool = nullptr;
  // The selected objects belong to the game.
  if (selectedItems) {
    // Emptied first, since a flixel group destroys the members it still holds.
    selectedItems->clear();
    selectedItems->destroy();
    selectedItems = nullptr;
  }
  // The point came from the pool in construct and goes back there; the reference is dropped right
  // after, so it is not used once handed back.
  if (flixelPointer) flixelPointer->put();
  flixelPointer = nullptr;
  _keysDown = nullptr;
  _keysUp = nullptr;
}

// Both the debugger and this window must be shown. Tools run, draw and hold the engine mouse only
// under this condition.
bool Interaction::isActive() const { return FlxG::debugger && FlxG::debugger->visible && visible; }

bool Interaction::isInUse() const { return isActive() && activeTool; }

void Interaction::toggleVisible() {
  Window::toggleVisible();
  if (!visible) {
    // The window is already marked hidden here, so dropping the tool also gives the engine mouse
    // back. The restore has to come last, because dropping the tool forces the system cursor on,
    // whatever the game had set.
    setActiveTool(nullptr);
    restoreSystemCursor();
  }
}

void Interaction::update() {
  if (!isActive()) return;
  updateCustomCursors();
  std::vector<Ref<Tool>> tools = _tools;  // a tool may add or remove tools
  for (const Ref<Tool>& tool : tools) tool->update();
  // The turn and the flags move only after every tool has run, so all tools see the same press or
  // release during one update, and none sees it again in the next.
  _turn++;
  pointerJustPressed = pointerJustReleased = false;
}

void Interaction::postDraw() {
  if (!isActive()) return;
  // A copy, as in update, so that a tool may change the list while drawing.
  std::vector<Ref<Tool>> tools = _tools;
  for (const Ref<Tool>& tool : tools) tool->draw();
  if (shouldDrawItemsSelection) drawItemsSelection();
}

// ---- Palette ----

void Interaction::addTool(Ref<Tool> tool) {
  if (!tool) return;
  // The button is looked at only after init, which gives the tool a chance to make it there.
  tool->init(this);
  _tools.push_back(tool);
  if (!tool->button) return;
  // The tool just added is counted too, so n starts at 1 for the first button.
  const int32_t n = countToolsWithUIButton();
  // Two buttons share a line. The third gets x = (2 % 2) * 25 + 10 = 10 and y = ceil(1.5) * 20 =
  // 40; the fourth gets x = 35 on the same line.
  tool->button->x = ((n - 1) % BUTTONS_PER_LINE) * SPACING + PADDING;
  tool->button->y = std::ceil(n * 0.5) * 20;
  addChild(tool->button.get());
  resizeByTotal(n);
}

void Interaction::removeTool(Tool* tool) {
  auto it = std::find_if(_tools.begin(), _tools.end(), [tool](const Ref<Tool>& t) { return t.get() == tool; });
  if (it == _tools.end()) return;
  // Keeps the tool alive after the erase, which may drop the last other reference while its button
  // is still needed.
  Ref<Tool> removed = *it;
  if (!removed->button) {
    _tools.erase(it);
    return;
  }
  size_t index = size_t(it - _tools.begin());
  platform::geom::Point gap{removed->button->x, removed->button->y};
  _tools.erase(it);
  if (removed->button->parent() == this) removeChild(removed->button.get());
  // Each later button moves into the place freed before it and leaves its own to the next. With A,
  // B and C in the palette, removing A puts B where A was and C where B was. Tools without a
  // button are passed over and take no place.
  for (size_t i = index; i < _tools.size(); ++i) {
    ui::FlxSystemButton* button = _tools[i]->button.get();
    if (!button) continue;
    platform::geom::Point old{button->x, button->y};
    button->x = gap.x;
    button->y = gap.y;
    gap = old;
  }
  autoResize();
}

// Answers the first match in palette order, and a subclass of the wanted class matches too. A null
// class matches any tool, so it yields the first one, or null when there are none.
Tool* Interaction::getTool(const runtime::ClassInfo* toolClass) const {
  for (const Ref<Tool>& tool : _tools) {
    const runtime::ClassInfo* own = tool->getClass();
    if (!toolClass || (own && own->isA(toolClass))) return tool.get();
  }
  return nullptr;
}

int32_t Interaction::countToolsWithUIButton() const {
  int32_t count = 0;
  for (const Ref<Tool>& tool : _tools)
    if (tool->button) ++count;
  return count;
}

void Interaction::autoResize() { resizeByTotal(countToolsWithUIButton()); }

void Interaction::resizeByTotal(int32_t total) {
  if (!_header) return;  // an instance made empty by name has no window parts
  // Five buttons give a width of 2 * 25 + 10 = 60 and a height of ceil(2.5) * 25 + 10 = 85; a
  // single one gives 35 by 35.
  resize(std::min(total, BUTTONS_PER_LINE) * SPACING + PADDING, std::ceil(total * 0.5) * SPACING + PADDING);
}

// ---- Switching tools and the engine mouse ----

void Interaction::setActiveTool(Tool* value) {
  if (activeTool) {
    // Holds the old tool through its deactivate, even if that call changes activeTool.
    Ref<Tool> previous = activeTool;
    previous->deactivate();
    if (previous->button) previous->button->set_toggled(true);
  }
  // Choosing the active tool again switches it off, so a palette button works as a toggle. Null
  // with no active tool also lands here and changes nothing but the cursor.
  if (value == activeTool.get()) {
    activeTool = nullptr;
    setSystemCursorVisibility(true);
  } else {
    applyTool(value);
  }
  switchEngineMouse();
}

// Applies the current tool anew without the toggle in setActiveTool, which would switch it off
// when given the same tool.
void Interaction::resetActiveTool() {
  applyTool(activeTool.get());
  switchEngineMouse();
}

void Interaction::applyTool(Tool* value) {
  activeTool = Ref<Tool>(value);
  if (!value) {
    setSystemCursorVisibility(true);
    return;
  }
  // activate may choose another tool and so release this one; the extra reference keeps it valid
  // until the call returns.
  Ref<Tool> keep(value);
  if (auto* mouse = engineMouse()) mouse->set_useSystemCursor(false);
  if (_customCursor) _customCursor->visible = true;
  // A tool without a palette button (the eraser) has no button state.
  if (value->button) value->button->set_toggled(false);
  value->activate();
  updateCustomCursors();
}

// While a tool is in use the game under the debugger must not take its clicks.
void Interaction::switchEngineMouse() {
  if (auto* mouse = engineMouse()) mouse->enabled = isActive() ? !activeTool : true;
}

void Interaction::handleDebuggerVisibilityChanged() {
  if (FlxG::debugger && FlxG::debugger->visible) {
    // Has to come before the tool is applied: applyTool changes the cursor settings, and saving
    // afterwards would record the tool's cursor as the game's.
    saveSystemCursorInfo();
    resetActiveTool();
  } else {
    restoreSystemCursor();
    if (auto* mouse = engineMouse()) mouse->enabled = true;
  }
}

// ---- Cursors ----

void Interaction::registerCustomCursor(const std::string& name, Ref<platform::display::BitmapData> icon,
                                       double xOffset, double yOffset) {
  // Each icon gets a hidden holder of its own. The holder's name is the key updateCustomCursors
  // looks for, and its offset moves the icon relative to the pointer.
  if (!icon || !_customCursor) return;
  auto holder = runtime::make<platform::display::Sprite>();
  holder->name = name;
  holder->x = xOffset;
  holder->y = yOffset;
  holder->visible = false;
  holder->addChild(runtime::make<platform::display::Bitmap>(std::move(icon)).get());
  _customCursor->addChild(holder.get());
}

void Interaction::updateCustomCursors() {
  auto* mouse = engineMouse();
  // Over the debugger's own windows the system cursor returns even while a tool is active, so
  // buttons can be used normally.
  if (!activeTool || _debuggerInteraction || !activeTool->cursor) {
    if (mouse) mouse->set_useSystemCursor(true);
    return;
  }
  // A tool with several cursors picks one through cursorInUse; otherwise its own name is the key.
  // If no holder has that name, all of them end up hidden.
  const std::string& wanted = activeTool->cursorInUse.empty() ? activeTool->getName() : activeTool->cursorInUse;
  if (_customCursor)
    for (const Ref<DisplayObject>& child : _customCursor->children()) child->visible = child->name == wanted;
  if (mouse && mouse->visible) mouse->set_visible(false);
}

void Interaction::saveSystemCursorInfo() {
  if (auto* mouse = engineMouse()) {
    _wasMouseVisible = mouse->visible;
    _wasUsingSystemCursor = mouse->useSystemCursor;
  }
}

void Interaction::restoreSystemCursor() {
  if (auto* mouse = engineMouse()) {
    mouse->set_useSystemCursor(_wasUsingSystemCursor);
    mouse->set_visible(_wasMouseVisible);
  }
  if (_customCursor) _customCursor->visible = false;
}

void Interaction::setSystemCursorVisibility(bool status) {
  if (auto* mouse = engineMouse()) mouse->set_useSystemCursor(status);
  if (_customCursor) _customCursor->visible = !status;
}

// Either way the system cursor goes off. Hiding also hides each holder, and showing brings back
// just the shared sprite: a holder appears again when updateCustomCursors next picks one.
void Interaction::setToolsCursorVisibility(bool status) {
  if (auto* mouse = engineMouse()) mouse->set_useSystemCursor(false);
  if (!_customCursor) return;
  _customCursor->visible = status;
  if (!status)
    for (const Ref<DisplayObject>& child : _customCursor->children()) child->visible = false;
}

double Interaction::toDebugX(double worldX, FlxCamera* camera) {
  // Null stands for the default camera; with no camera at all the coordinate comes back unchanged.
  if (!camera) camera = FlxG::camera.get();
  if (!camera) return worldX;
  const DisplayObject* view = camera->canvas ? static_cast<DisplayObject*>(camera->canvas.get())
                                             : static_cast<DisplayObject*>(camera->flashSprite.get());
  return view ? view->localToGlobal({worldX, 0}).x : worldX;
}

double Interaction::toDebugY(double worldY, FlxCamera* camera) {
  if (!camera) camera = FlxG::camera.get();
  if (!camera) return worldY;
  const DisplayObject* view = camera->canvas ? static_cast<DisplayObject*>(camera->canvas.get())
                                             : static_cast<DisplayObject*>(camera->flashSprite.get());
  return view ? view->localToGlobal({0, worldY}).y : worldY;
}

// ---- Pointer and keys ----

void Interaction::updateMouse(Event& event) {
  if (_customCursor) {
    // The cursor sprite follows stage coordinates, while the pointer below is fed the game's own
    // mouse coordinates, falling back to the stage's when there is no game.
    _customCursor->x = event.stageX;
    _customCursor->y = event.stageY;
  }
  if (!_flixelPointer) return;
  const double gameX = FlxG::game ? FlxG::game->get_mouseX() : event.stageX;
  const double gameY = FlxG::game ? FlxG::game->get_mouseY() : event.stageY;
  _flixelPointer->setRawPositionUnsafe(input::FlxPointer::truncate(gameX), input::FlxPointer::truncate(gameY));
  // Copied after the raw position is set, so the point matches this event and not the one before.
  if (flixelPointer) flixelPointer->set(_flixelPointer->x, _flixelPointer->y);
}

void Interaction::handleMouseClick(Event& event) {
  const bool down = event.type == "mouseDown";
  const bool up = event.type == "mouseUp";
  // Presses on the debugger itself are not meant for the tools. Releases are taken everywhere;
  // otherwise a drag that ends over a debugger window would leave pointerPressed stuck.
  if (down && objectBelongsToDebugger(event.target)) return;
  pointerJustPressed = down;
  pointerJustReleased = up;
  if (down) pointerPressed = true;
  if (up) pointerPressed = false;
}

// Keeps the flag that makes updateCustomCursors give the system cursor back over the debugger. The
// event is stopped here so that it does not climb to the container's parents.
void Interaction::handleMouseInDebugger(Event& event) {
  if (!isActive()) return;
  if (event.type == "mouseOver") _debuggerInteraction = true;
  if (event.type == "mouseOut") _debuggerInteraction = false;
  event.stopPropagation();
}

void Interaction::handleKeyEvent(Event& event) {
  if (!_keysDown || !_keysUp) return;
  const Dynamic key(int32_t(event.keyCode));
  if (event.type == "keyDown") {
    _keysDown->set(key, Dynamic(true));
  } else if (event.type == "keyUp") {
    _keysDown->set(key, Dynamic(false));
    // A release is stored as the turn it came in, not as a flag, so it needs no clearing: it goes
    // stale as the turn advances.
    _keysUp->set(key, Dynamic(_turn));
  }
}

bool Interaction::keyPressed(int32_t key) const { return _keysDown && _keysDown->get(Dynamic(key)).isTrue(); }

bool Interaction::keyJustPressed(int32_t key) const {
  if (!_keysUp) return false;
  const Dynamic released = _keysUp->get(Dynamic(key));
  // True for the one turn after the key's recorded release: with a release at turn 7 it holds at
  // turn 8 (8 - 7 = 1) and no longer at 9. A key with no release counts as 0, and since the turn
  // starts at 2 the difference is never 1 for it.
  return _turn - (released.isNull() ? 0 : released.asInt()) == 1;
}

bool Interaction::belongsToDebugger(DisplayObject* object) {
  // The walk starts at the object itself, so the debugger belongs to itself; null belongs to
  // nothing.
  for (DisplayObject* node = object; node; node = node->parent())
    if (dynamic_cast<FlxDebugger*>(node)) return true;
  return false;
}

bool Interaction::objectBelongsToDebugger(runtime::Object* object) {
  // An event target that is not a display object, null included, is treated as outside the
  // debugger.
  auto* node = dynamic_cast<DisplayObject*>(object);
  return node && belongsToDebugger(node);
}

}  // namespace flixel::system::debug::interaction
