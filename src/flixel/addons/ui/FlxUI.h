#pragma once
// A named group of widgets (one tab of a tab menu), and the kit's event
// dispatch: a widget's change goes to `getEvent` of the state on top of the
// state chain, when that state is a kit screen. Errors thrown by a widget
// callback or by `getEvent` are caught here and handed to `reporter`, so a
// faulty handler never takes the screen down.

#include <functional>
#include <string>

#include "flixel/group/FlxSpriteGroup.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"

namespace flixel {
class FlxState;
}

namespace flixel::addons::ui {

class FlxUIState;

class FlxUI : public group::FlxTypedSpriteGroup {
  RUNTIME_OBJECT(FlxUI)
 public:
  // The toolkit's layout data and owner; this kit builds in code only.
  void construct(const runtime::Dynamic& data = {}, const runtime::Dynamic& ptr = {});

  std::string name;

  static void event(const std::string& name, const runtime::Dynamic& sender, const runtime::Dynamic& data,
                    runtime::Ref<runtime::Array> params = nullptr);
  // The state on top of the state chain (the deepest open sub-state), where
  // dialogs and notices open; null without a game.
  static FlxState* topState();
  // The state that `event` reaches now: the top of the state chain, when it
  // is a kit screen; else null.
  static FlxUIState* eventTarget();

  // Runs `action`, reporting what it throws for the widget `widget`.
  static void guard(const std::string& widget, const std::function<void()>& action);
  using Reporter = std::function<void(const std::string& widget, const std::string& message)>;
  // Logs the error; the game installs one that also shows a notice.
  static Reporter reporter;
  static void defaultReporter(const std::string& widget, const std::string& message);
};

}  // namespace flixel::addons::ui
