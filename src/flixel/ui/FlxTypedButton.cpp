/*
 * Turns mouse and touch input into a button status, and the status into an animation, a label look
 * and events. Each visible update tests the pointers against the button's cameras; a hit moves the
 * status through the on...Handler methods, and a changed status then plays its animation. A mouse
 * release can also arrive from the stage between updates, through a listener that lives from
 * construct to destroy. The label is a separate sprite that this class moves, fades and draws,
 * using tables indexed by status.
 */
#include "flixel/ui/FlxTypedButton.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/atlas/FlxAtlas.h"
#include "flixel/graphics/atlas/FlxNode.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/graphics/frames/FlxTileFrames.h"
#include "flixel/input/FlxPointer.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/mouse/FlxMouseButton.h"
#include "flixel/input/touch/FlxTouch.h"
#include "flixel/input/touch/FlxTouchManager.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Stage.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::ui {

using math::FlxPoint;
using runtime::Dynamic;
using runtime::Ref;
using State = FlxButtonState;

namespace {
// The engine's own button sheet when the assets carry none: four 80 x 20
// frames (normal, highlight, pressed, disabled), a light face in a dark rim.
void ensureDefaultButtonImage() {
  const std::string key = FlxTypedButton::DEFAULT_GRAPHIC;
  if (FlxG::bitmap->checkCache(key)) return;
  // An asset under the same key wins over the drawn sheet. The exists member is itself a
  // replaceable function, hence the test before calling it.
  if (FlxG::assets && FlxG::assets->exists && FlxG::assets->exists(key, {})) return;
  auto sheet = runtime::make<platform::display::BitmapData>(80, 80, true, 0x00000000);
  const uint32_t faces[4] = {0xFFD8D8D8, 0xFFFFFFFF, 0xFFB0B0B0, 0xFF8C8C8C};
  // Frame i covers rows 20i to 20i + 19, so frame 2 has rows 40 to 59 with its face on rows 41 to
  // 58. The two rim rectangles form a cross that leaves the four corner pixels transparent.
  for (int i = 0; i < 4; ++i) {
    const double top = i * 20.0;
    sheet->fillRect({1, top, 78, 20}, 0xFF4A4A4A);
    sheet->fillRect({0, top + 1, 80, 18}, 0xFF4A4A4A);
    sheet->fillRect({1, top + 1, 78, 18}, faces[i]);
  }
  Ref<graphics::FlxGraphic> graphic = graphics::FlxGraphic::fromBitmapData(sheet, false, key);
  // Keeps the sheet in the cache even while no button is using it.
  if (graphic) graphic->persist = true;
}
}  // namespace

FlxTypedButton::FlxTypedButton() = default;
FlxTypedButton::~FlxTypedButton() {
  // The listener captures a raw this pointer and must not outlive the button. destroy clears
  // listening_, so it is not removed twice.
  if (listening_) platform::app::Stage::current().mouseUp.remove(mouseUpListener_);
}

void FlxTypedButton::construct(double x_, double y_, Ref<runtime::Function> onClick) {
  // Equals no real status, so the first visible update plays the animation.
  lastStatus = -1;
  // Infinity turns off the movement check in checkInput.
  maxInputMovement = std::numeric_limits<double>::infinity();
  mouseButtons = {input::mouse::FlxMouseButton::LEFT};
  allowSwiping = true;
  statusAnimations = {"normal", "highlight", "pressed", "disabled"};
  labelAlphas = {0.8, 1.0, 0.5, 0.3};
  // Only the pressed entry differs: the label sinks one pixel with the button face.
  labelOffsets = {FlxPoint::get(), FlxPoint::get(), FlxPoint::get(0, 1), FlxPoint::get()};
  FlxSprite::construct(x_, y_);
  loadDefaultGraphic();
  onUp = runtime::make<FlxButtonEvent>(std::move(onClick));
  onDown = runtime::make<FlxButtonEvent>();
  onOver = runtime::make<FlxButtonEvent>();
  onOut = runtime::make<FlxButtonEvent>();
  set_status(State::NORMAL);
  // Zero keeps the button in place while the camera scrolls; set_label shares this same point with
  // the label.
  scrollFactor->set(0, 0);
  // The stage outlives every button; the destructor removes the listener
  // for buttons dropped without `destroy`.
  mouseUpListener_ = platform::app::Stage::current().mouseUp.add([this](platform::input::MouseEvent&) {
    onUpEventListener();
  });
  listening_ = true;
  // detach hands over the first reference, inputRef_ adds a second, and the release below drops
  // the first, so the count goes 1, 2, 1. The typed pointer owns nothing itself.
  input = runtime::make<input::FlxInput>(0).detach();
  inputRef_ = Ref<runtime::Object>(input);
  input->runtime::Object::release();  // the reference above holds it now
}

// The raw pointer is for typed use and the Ref keeps the object alive. Change them only together,
// through here, or the pointer may outlast its input.
void FlxTypedButton::setCurrentInput(input::FlxInput* value) {
  currentInput = value;
  currentInputRef_ = Ref<runtime::Object>(value);
}

void FlxTypedButton::destroy() {
  if (label) label->destroy();
  set_label(nullptr);
  _spriteLabel.reset();
  for (Ref<FlxButtonEvent>* event : {&onUp, &onDown, &onOver, &onOut}) {
    if (*event) (*event)->destroy();
    event->reset();
  }
  // Hands the points back to their pool. Clearing the tables afterwards matters too: the label
  // updates check the table sizes and then do nothing, instead of using recycled points.
  for (FlxPoint& offset : labelOffsets)
    if (offset) offset->put();
  labelOffsets.clear();
  labelAlphas.clear();
  setCurrentInput(nullptr);
  // Cleared along with its owning reference, so the null test in update holds after destroy.
  input = nullptr;
  inputRef_.reset();
  if (listening_) platform::app::Stage::current().mouseUp.remove(mouseUpListener_);
  listening_ = false;
  FlxSprite::destroy();
}

void FlxTypedButton::loadDefaultGraphic() {
  ensureDefaultButtonImage();
  loadGraphic(Dynamic(std::string(DEFAULT_GRAPHIC)), true, 80, 20);
}

// Runs again for a newly loaded graphic, because the frame numbers must be clamped to the new
// frame count.
void FlxTypedButton::graphicLoaded() {
  FlxSprite::graphicLoaded();
  setupAnimation("normal", State::NORMAL);
  setupAnimation("highlight", State::HIGHLIGHT);
  setupAnimation("pressed", State::PRESSED);
  setupAnimation("disabled", State::DISABLED);
}

void FlxTypedButton::setupAnimation(const std::string& name, int32_t frameIndex) {
  if (!animation) return;
  // Sheets with fewer frames reuse the last one: with three frames, DISABLED (3) becomes 2. With
  // no frames the inner result is -1 and the outer bound makes it 0.
  frameIndex = std::max(0, std::min(frameIndex, get_numFrames() - 1));
  animation->add(name, std::vector<int32_t>{frameIndex});
}

void FlxTypedButton::updateStatusAnimation() {
  if (animation) animation->play(State::toString(status));
}

// ------------------------------------------------------------------ input

void FlxTypedButton::update(double elapsed) {
  FlxSprite::update(elapsed);
  // A hidden button ignores pointers and keeps lastStatus, so a status changed meanwhile gets its
  // animation on the next visible update.
  if (visible) {
    updateButton();
    if (status != lastStatus) {
      updateStatusAnimation();
      lastStatus = status;
    }
  }
  // Comes after the handlers that press or release this input, and runs for hidden buttons as
  // well.
  if (input) input->update();
}

void FlxTypedButton::updateButton() {
  if (status == State::DISABLED) return;
  bool overlap = checkMouseOverlap();
  // Touches are examined only when the mouse did not hit.
  if (!overlap) overlap = checkTouchOverlap();
  // The order matters. A release over the button runs onUpHandler, which clears currentInput, so
  // the next test fails and the status stays HIGHLIGHT. A release outside skips this line and only
  // runs onOutHandler.
  if (currentInput && currentInput->get_justReleased() && overlap) onUpHandler();
  if (status != State::NORMAL && (!overlap || (currentInput && currentInput->get_justReleased()))) onOutHandler();
}

bool FlxTypedButton::checkMouseOverlap() {
  if (!FlxG::mouse) return false;
  bool overlap = false;
  const CameraList* cameras = getCameras();
  if (!cameras) return false;
  for (const Ref<FlxCamera>& camera : *cameras)
    for (int32_t id : mouseButtons) {
      input::mouse::FlxMouseButton* button = input::mouse::FlxMouseButton::getByID(id);
      // The loop does not stop at the first hit, because checkInput also updates the status, and a
      // press by a later button or camera must still be seen.
      if (button && checkInput(*FlxG::mouse, button, button->justPressedPosition, camera.get())) overlap = true;
    }
  return overlap;
}

bool FlxTypedButton::checkTouchOverlap() {
  if (!FlxG::touches) return false;
  bool overlap = false;
  const CameraList* cameras = getCameras();
  if (!cameras) return false;
  for (const Ref<FlxCamera>& camera : *cameras)
    for (const auto& touch : FlxG::touches->list)
      if (touch && checkInput(*touch, touch->input.get(), touch->justPressedPosition, camera.get())) overlap = true;
  return overlap;
}

bool FlxTypedButton::checkInput(input::FlxPointer& pointer, input::FlxInput* pointerInput,
                                const FlxPoint& justPressedPosition, FlxCamera* camera) {
  // With a limit of 10 and a press at (100, 100), a pointer at (106, 108) is exactly 10 away and
  // still counts, while (109, 112) is 15 away and is dropped. Returning false then lets
  // updateButton run onOutHandler if nothing else overlaps.
  if (!std::isinf(maxInputMovement) && justPressedPosition) {
    FlxPoint view = pointer.getViewPosition(camera);
    const double dx = view->x - justPressedPosition->x, dy = view->y - justPressedPosition->y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    view->put();
    if (distance > maxInputMovement && pointerInput == currentInput) {
      setCurrentInput(nullptr);
      return false;
    }
  }
  FlxPoint world = pointer.getWorldPosition(camera);
  const bool over = overlapsPoint(world, true, camera);
  // World and view points come from a pool, so each is put back as soon as its numbers have been
  // used.
  world->put();
  if (!over) return false;
  updateStatus(pointerInput);
  return true;
}

void FlxTypedButton::updateStatus(input::FlxInput* pointerInput) {
  if (!pointerInput) return;
  if (pointerInput->get_justPressed()) {
    setCurrentInput(pointerInput);
    // A fresh press counts in whatever enabled status the button has, and its input is remembered
    // so that updateButton can watch for the release.
    onDownHandler();
  } else if (status == State::NORMAL) {
    // Restricting this branch to NORMAL makes the over event fire on entry, not on each frame of
    // hovering. A held pointer sliding in presses the button without becoming currentInput, so a
    // mouse release is then noticed by the stage listener.
    if (allowSwiping && pointerInput->get_pressed()) {
      onDownHandler();
    } else {
      onOverHandler();
    }
  }
}

void FlxTypedButton::onUpEventListener() {
  // The stage reports releases anywhere, so only a pressed button reacts. onUpHandler leaves
  // PRESSED and clears currentInput, which keeps the next update from firing the same release
  // again.
  if (visible && exists && active && status == State::PRESSED) onUpHandler();
}

void FlxTypedButton::onUpHandler() {
  set_status(State::HIGHLIGHT);
  if (input) input->release();
  setCurrentInput(nullptr);
  // Fired last, as in the other handlers: the callback sees the finished state, and a status it
  // sets is not overwritten here.
  if (onUp) onUp->fire();
}

void FlxTypedButton::onDownHandler() {
  set_status(State::PRESSED);
  if (input) input->press();
  if (onDown) onDown->fire();
}

void FlxTypedButton::onOverHandler() {
  // While the mouse is disabled there is no highlight and no over event, and this holds for a
  // touch that reaches this handler too.
  if (FlxG::mouse && !FlxG::mouse->enabled) {
    set_status(State::NORMAL);
    return;
  }
  set_status(State::HIGHLIGHT);
  if (onOver) onOver->fire();
}

void FlxTypedButton::onOutHandler() {
  set_status(State::NORMAL);
  if (input) input->release();
  if (onOut) onOut->fire();
}

// ------------------------------------------------------------------ label

Ref<FlxSprite> FlxTypedButton::set_label(Ref<FlxSprite> value) {
  if (value) {
    // The label gives its own scroll point back to the pool and adopts the button's. The
    // inequality test stops the shared point from being recycled when the same label is set again.
    if (value->scrollFactor && value->scrollFactor != scrollFactor) value->scrollFactor->put();
    value->scrollFactor = scrollFactor;
  }
  label = value;
  _spriteLabel = value;
  updateLabelPosition();
  return value;
}

// Adjusts only the label; events belong to the handlers, and the animation waits until update
// compares lastStatus.
int32_t FlxTypedButton::set_status(int32_t value) {
  status = value;
  updateLabelAlpha();
  updateLabelPosition();
  return value;
}

// Scales the table entry by the button's own alpha: a button at 0.5 while pressed (0.5) shows its
// label at 0.25.
void FlxTypedButton::updateLabelAlpha() {
  if (_spriteLabel && status >= 0 && size_t(status) < labelAlphas.size())
    _spriteLabel->set_alpha(alpha * labelAlphas[size_t(status)]);
}

void FlxTypedButton::updateLabelPosition() {
  if (!_spriteLabel || status < 0 || size_t(status) >= labelOffsets.size() || !labelOffsets[size_t(status)]) return;
  const FlxPoint& offset = labelOffsets[size_t(status)];
  // Only the button's position is floored, not the offset: x of 10.7 with offset -1 gives 9 when
  // pixel perfect and 9.7 otherwise.
  _spriteLabel->set_x((pixelPerfectPosition ? std::floor(x) : x) + offset->x);
  _spriteLabel->set_y((pixelPerfectPosition ? std::floor(y) : y) + offset->y);
}

double FlxTypedButton::set_x(double value) {
  FlxSprite::set_x(value);
  updateLabelPosition();
  return value;
}

double FlxTypedButton::set_y(double value) {
  FlxSprite::set_y(value);
  updateLabelPosition();
  return value;
}

double FlxTypedButton::set_alpha(double value) {
  FlxSprite::set_alpha(value);
  updateLabelAlpha();
  // Returns the stored alpha, since the base setter may keep a different number from the one
  // passed.
  return alpha;
}

void FlxTypedButton::draw() {
  // The button goes first so that the label lands on top. The cameras are handed over on each
  // draw, so the label follows a later change of them.
  FlxSprite::draw();
  if (_spriteLabel && _spriteLabel->visible) {
    _spriteLabel->set_cameras(getCameras());
    _spriteLabel->draw();
  }
}

// True means that the button, and its label if that has a graphic, are on the atlas. When only the
// label finds no room the result is false, yet the button already uses its atlas frames.
bool FlxTypedButton::stampOnAtlas(graphics::atlas::FlxAtlas* atlas) {
  if (!atlas || !graphic) return false;
  Ref<graphics::atlas::FlxNode> node = atlas->addNode(runtime::toDynamic(graphic->bitmap), graphic->key);
  if (!node) return false;
  set_frames(node->getTileFrames(FlxPoint::get(frameWidth, frameHeight)));
  if (!_spriteLabel || !_spriteLabel->graphic) return true;
  Ref<graphics::atlas::FlxNode> labelNode =
      atlas->addNode(runtime::toDynamic(_spriteLabel->graphic->bitmap), _spriteLabel->graphic->key);
  if (labelNode) _spriteLabel->set_frames(labelNode->getImageFrame());
  return bool(labelNode);
}

// Input and currentInput are exposed as getters only, because each must change together with its
// owning reference. Status and label go through their setters, which keep the label in step.
RUNTIME_REGISTER() {
  using T = FlxTypedButton;
  const Dynamic none, zero(0);
  runtime::ClassBuilder<T>("flixel.ui.FlxTypedButton", "flixel.FlxSprite")
      .constructor<double, double, Ref<runtime::Function>>({zero, zero, none})
      .property("label", &T::get_label, &T::set_label)
      .field("labelOffsets", &T::labelOffsets)
      .field("labelAlphas", &T::labelAlphas)
      .field("statusAnimations", &T::statusAnimations)
      .field("allowSwiping", &T::allowSwiping)
      .field("mouseButtons", &T::mouseButtons)
      .field("maxInputMovement", &T::maxInputMovement)
      .property("status", &T::get_status, &T::set_status)
      .field("onUp", &T::onUp)
      .field("onDown", &T::onDown)
      .field("onOver", &T::onOver)
      .field("onOut", &T::onOut)
      .getter("input", &T::get_input)
      .getter("currentInput", &T::get_currentInput)
      .field("lastStatus", &T::lastStatus)
      .getter("justPressed", &T::get_justPressed)
      .getter("pressed", &T::get_pressed)
      .getter("justReleased", &T::get_justReleased)
      .getter("released", &T::get_released)
      .method("loadDefaultGraphic", &T::loadDefaultGraphic)
      .method("updateStatusAnimation", &T::updateStatusAnimation)
      .method("updateButton", &T::updateButton)
      .method("onUpHandler", &T::onUpHandler)
      .method("onDownHandler", &T::onDownHandler)
      .method("onOverHandler", &T::onOverHandler)
      .method("onOutHandler", &T::onOutHandler)
      .method("setupAnimation", &T::setupAnimation)
      .method("checkMouseOverlap", &T::checkMouseOverlap)
      .method("checkTouchOverlap", &T::checkTouchOverlap)
      .method("updateLabelPosition", &T::updateLabelPosition)
      .method("updateLabelAlpha", &T::updateLabelAlpha)
      .method("onUpEventListener", &T::onUpEventListener)
      .method("stampOnAtlas", &T::stampOnAtlas);
}

}  // namespace flixel::ui
