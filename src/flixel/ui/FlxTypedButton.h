#pragma once
// A clickable sprite with a label sprite: four states (one animation each),
// mouse and touch input on every camera of the button, the label moved and
// faded per state, and four events. A mouse release fires `onUp` from the
// stage's "mouseUp" event, the moment it happens; touches fire it from the
// frame update. The label is drawn by the button, never by the state.

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/input/FlxInput.h"
#include "flixel/input/IFlxInput.h"
#include "flixel/ui/FlxButtonEvent.h"
#include "flixel/ui/FlxButtonState.h"

namespace flixel::input {
class FlxPointer;
}
namespace flixel::graphics::atlas {
class FlxAtlas;
}

namespace flixel::ui {

class FlxTypedButton : public FlxSprite, public input::IFlxInput {
  RUNTIME_OBJECT(FlxTypedButton)
 public:
  static constexpr const char* DEFAULT_GRAPHIC = "flixel/images/ui/button.png";

  FlxTypedButton();
  ~FlxTypedButton() override;
  void construct(double x = 0, double y = 0, runtime::Ref<runtime::Function> onClick = nullptr);
  void destroy() override;
  void update(double elapsed) override;
  void draw() override;
  double set_x(double value) override;
  double set_y(double value) override;
  void graphicLoaded() override;
  double set_alpha(double value) override;

  virtual void loadDefaultGraphic();
  virtual void updateStatusAnimation();
  virtual void updateButton();
  virtual void onUpHandler();
  virtual void onDownHandler();
  virtual void onOverHandler();
  virtual void onOutHandler();

  void setupAnimation(const std::string& name, int32_t frameIndex);
  bool checkMouseOverlap();
  bool checkTouchOverlap();
  bool checkInput(input::FlxPointer& pointer, input::FlxInput* input, const math::FlxPoint& justPressedPosition,
                  FlxCamera* camera);
  void updateStatus(input::FlxInput* input);
  void updateLabelPosition();
  void updateLabelAlpha();
  void onUpEventListener();
  bool stampOnAtlas(graphics::atlas::FlxAtlas* atlas);

  runtime::Ref<FlxSprite> get_label() const { return label; }
  virtual runtime::Ref<FlxSprite> set_label(runtime::Ref<FlxSprite> value);
  int32_t get_status() const { return status; }
  int32_t set_status(int32_t value);

  bool get_justReleased() const override { return input && input->get_justReleased(); }
  bool get_released() const override { return !input || input->get_released(); }
  bool get_pressed() const override { return input && input->get_pressed(); }
  bool get_justPressed() const override { return input && input->get_justPressed(); }

  runtime::Ref<FlxSprite> label;
  std::vector<math::FlxPoint> labelOffsets;
  std::vector<double> labelAlphas{0.8, 1.0, 0.5, 0.3};
  std::vector<std::string> statusAnimations{"normal", "highlight", "pressed", "disabled"};
  bool allowSwiping = true;
  std::vector<int32_t> mouseButtons{-1};
  double maxInputMovement = std::numeric_limits<double>::infinity();
  int32_t status = FlxButtonState::NORMAL;
  runtime::Ref<FlxButtonEvent> onUp;
  runtime::Ref<FlxButtonEvent> onDown;
  runtime::Ref<FlxButtonEvent> onOver;
  runtime::Ref<FlxButtonEvent> onOut;
  runtime::Ref<FlxSprite> _spriteLabel;
  // Inputs are held through plain object references: a reference typed as
  // the input itself would, on release, call the input's own `release`.
  input::FlxInput* input = nullptr;
  input::FlxInput* currentInput = nullptr;
  int32_t lastStatus = -1;

  input::FlxInput* get_input() const { return input; }
  input::FlxInput* get_currentInput() const { return currentInput; }
  void setCurrentInput(input::FlxInput* value);

 private:
  runtime::Ref<runtime::Object> inputRef_;
  runtime::Ref<runtime::Object> currentInputRef_;
  uint64_t mouseUpListener_ = 0;
  bool listening_ = false;
};

}  // namespace flixel::ui
