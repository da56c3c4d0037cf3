#pragma once
// Keeps the registered editable text fields and the one with the focus,
// and turns the stage's key-down and text-input events into typing actions
// for it. It listens only while any field is registered.

#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/text/IFlxInputText.h"
#include "flixel/util/FlxSignal.h"

namespace platform::input {
class KeyboardEvent;
class TextEvent;
}  // namespace platform::input

namespace flixel::text {

class FlxInputTextManager : public FlxBasic {
  RUNTIME_OBJECT(FlxInputTextManager)
 public:
  FlxInputTextManager();
  ~FlxInputTextManager() override;
  void construct();
  void destroy() override;

  void registerInputText(IFlxInputText* input);
  void unregisterInputText(IFlxInputText* input);
  void setFocus(IFlxInputText* input);
  void dispatchTypingAction(const runtime::Ref<runtime::EnumValue>& action);
  bool get_isTyping() const { return focus && focus->isEditable(); }
  bool listening() const { return listening_; }

  void onTextInput(const platform::input::TextEvent& event);
  void onKeyDown(const platform::input::KeyboardEvent& event);

  IFlxInputText* focus = nullptr;
  util::FlxTypedSignal<void(runtime::Ref<runtime::EnumValue>)> onTypingAction;
  std::vector<IFlxInputText*> _registeredInputTexts;
  bool _mac = false;

 private:
  void addEvents();
  void removeEvents();

  bool listening_ = false;
  uint64_t keyListener_ = 0;
  uint64_t textListener_ = 0;
};

}  // namespace flixel::text
