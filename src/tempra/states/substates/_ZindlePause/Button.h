#pragma once
// One picture button of the pause overlay: a frame that shows whether it
// is the selected one, with its label picture centred over it.

#include <string>

#include "flixel/FlxSprite.h"
#include "runtime/Function.h"

namespace tempra::states::substates::_ZindlePause {

class Button : public flixel::FlxSprite {
  RUNTIME_OBJECT(Button)
 public:
  // The label is the atlas picture `name` + " txt".
  void construct(double x, double y, const std::string& name, runtime::Ref<runtime::Function> onClick);

  void update(double elapsed) override;
  void draw() override;
  void destroy() override;

  runtime::Ref<flixel::FlxSprite> text;
  bool isEnabled = false;
  runtime::Ref<runtime::Function> onClick;
};

}  // namespace tempra::states::substates::_ZindlePause
