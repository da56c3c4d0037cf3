/*
 * Links each tool to the interaction layer that runs it. The layer is held weakly and fetched
 * again before each use, so a tool whose layer is gone, or that was never initialised, ignores
 * clicks and counts as inactive. A click on the palette button asks the layer to make the tool
 * active, and the tool reads that answer back from the layer instead of keeping a flag of its own.
 * A subclass calls the base `init` and sets its name before making its button and cursor.
 */
#include "flixel/system/debug/interaction/tools/Tool.h"

#include "flixel/system/FlxGraphicSource.h"
#include "flixel/system/debug/Tooltip.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "runtime/Bind.h"

namespace flixel::system::debug::interaction::tools {

using runtime::Dynamic;
using runtime::Ref;

Tool* Tool::init(Interaction* brain) {
  _brain = runtime::WeakRef<Interaction>(brain);
  return this;
}

Interaction* Tool::brain() const { return _brain.get(); }

void Tool::onButtonClicked() {
  if (Interaction* layer = brain()) layer->setActiveTool(this);
}

bool Tool::isActive() const {
  Interaction* layer = brain();
  return layer && layer->activeTool.get() == this && layer->visible;
}

void Tool::setButton(const Dynamic& icon) {
  // The button lives as long as the tool: its handler must not keep the tool.
  runtime::WeakRef<Tool> self(this);
  // The handler locks the weak reference on each click, so a click that arrives after the tool is
  // gone does nothing.
  button = runtime::make<ui::FlxSystemButton>(FlxGraphicSource::resolveBitmapData(icon),
                                              runtime::makeFunction([self](runtime::Args) {
                                                if (Ref<Tool> tool = self.lock()) tool->onButtonClicked();
                                                return Dynamic();
                                              }),
                                              true);
  button->set_toggled(true);
  // The label is put together once, here, so a later change of name or shortcut does not reach it.
  // A tool named "Pick" with the shortcut "P" reads "Pick (P)"; without one, just "Pick".
  Tooltip::add(button, _shortcut ? _name + " (" + *_shortcut + ")" : _name);
}

void Tool::setCursor(Ref<platform::display::BitmapData> icon, double xOffset, double yOffset) {
  cursor = icon;
  // The cursor is registered under the tool's name, so the name has to be set first.
  if (Interaction* layer = brain()) layer->registerCustomCursor(_name, std::move(icon), xOffset, yOffset);
}

RUNTIME_REGISTER() {
  using T = Tool;
  runtime::ClassBuilder<T>("flixel.system.debug.interaction.tools.Tool", "openfl.display.Sprite")
      .constructor<>()
      .field("button", &T::button)
      .field("cursor", &T::cursor)
      .field("cursorInUse", &T::cursorInUse)
      .field("_name", &T::_name)
      .field("_shortcut", &T::_shortcut)
      .getter("_brain", &T::brain)
      .method("init", &T::init)
      .method("update", &T::update)
      .method("draw", &T::draw)
      .method("activate", &T::activate)
      .method("deactivate", &T::deactivate)
      .method("onButtonClicked", &T::onButtonClicked)
      .method("destroy", &T::destroy)
      .method("isActive", &T::isActive)
      .method("getName", &T::getName)
      .method("setButton", &T::setButton)
      .method("setCursor", &T::setCursor, {Dynamic(0), Dynamic(0)})
      .method("setCursorInUse", &T::setCursorInUse)
      .method("useDefaultCursor", &T::useDefaultCursor);
}

}  // namespace flixel::system::debug::interaction::tools
