/*
 * Turns pointer drags on four handles into a new angle or scale for one sprite. Activation picks
 * the target and places the handles; each update then looks for a handle under the pointer, and a
 * press on one starts a drag. The drag state keeps the pointer position and the sprite's values
 * from the moment of the press, and every later frame is worked out from those, so rounding does
 * not build up. Releasing the pointer returns to the selected state with the same target. Scripts
 * see the state as enum values, converted on each read and write.
 */
#include "flixel/system/debug/interaction/tools/Transform.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/debug/Icon.h"
#include "flixel/system/debug/Tooltip.h"
#include "flixel/system/debug/interaction/Interaction.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/util/FlxSpriteUtil.h"
#include "platform/display/Graphics.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace flixel::system::debug::interaction::tools {

using runtime::Dynamic;
using runtime::Ref;
using _Transform::Marker;
using _Transform::State;
using _Transform::TransformAction;

namespace {

constexpr double kToRadians = std::numbers::pi / 180;

// Lies between -180 and 180, and is 0 for a zero offset. With y pointing down the screen, positive
// angles turn clockwise.
double degreesOf(double x, double y) { return std::atan2(y, x) / kToRadians; }

// The tooltip that follows a drag: no owner, one line per value.
Ref<TooltipOverlay> createTooltip() {
  Ref<TooltipOverlay> box = Tooltip::add(nullptr, "");
  if (box->textField) box->textField->wordWrap = false;
  box->setVisible(false);
  return box;
}

void showTooltip(TooltipOverlay* box, double x, double y) {
  if (!box) return;
  box->setVisible(true);
  box->x = x;
  box->y = y;
}

void hideTooltip(TooltipOverlay* box) {
  if (box) box->setVisible(false);
}

// How the pointer's offset along one of the target's own axes compares
// with where the drag started; none when the drag started on the other
// axis, where the proportion has no value.
std::optional<double> axisRatio(double (*component)(double), double angle, double cx, double cy, double sx,
                                double sy) {
  // Projects each offset onto the sprite's rotated axis: cosine for its x axis, sine for its y
  // axis. Sine gives the y part with its sign reversed, but that cancels in the ratio. At angle 0,
  // a drag from (10, 5) to (20, 5) gives 20 / 10 = 2 for x and 1 for y.
  const double now = std::hypot(cx, cy) * component((angle - degreesOf(cx, cy)) * kToRadians);
  const double from = std::hypot(sx, sy);
  // The limit below is relative to the starting distance, so it works the same for near and far
  // handles. It also covers a press exactly on the pivot, where both sides are 0.
  const double start = from * component((angle - degreesOf(sx, sy)) * kToRadians);
  // An offset straight across the axis leaves a few ulps of trigonometry.
  if (std::abs(start) <= from * 1e-9) return std::nullopt;
  // A NaN passes the comparison above, and a huge quotient can overflow; neither may reach the
  // sprite's scale.
  const double ratio = now / start;
  return std::isfinite(ratio) ? std::optional<double>(ratio) : std::nullopt;
}

double cosine(double r) { return std::cos(r); }
double sine(double r) { return std::sin(r); }

}  // namespace

// ---- Enumerations ----

namespace _Transform {

// The constructors must be added in the order of `Kind`, because the conversions use the kind as
// the index and cast the index back. Each number is the constructor's parameter count. An enum
// that already has constructors is left as it is.
const runtime::EnumInfo& TransformAction::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e =
        runtime::Registry::defineEnum("flixel.system.debug.interaction.tools._Transform.TransformAction");
    if (e->constructors().empty()) {
      e->addConstructor(runtime::Symbol("SET_ANGLE"), 1);
      e->addConstructor(runtime::Symbol("SET_SCALE_X"), 1);
      e->addConstructor(runtime::Symbol("SET_SCALE_Y"), 1);
      e->addConstructor(runtime::Symbol("SET_SCALE_XY"), 2);
    }
    return *e;
  }();
  return info;
}

// The second value is passed on only for SET_SCALE_XY, the one constructor that takes two.
Ref<runtime::EnumValue> TransformAction::toEnum() const {
  const Dynamic args[] = {Dynamic::rawFloat(first), Dynamic::rawFloat(second)};
  return info().createByIndex(kind, runtime::Args(args, kind == SET_SCALE_XY ? 2 : 1));
}

// Null or a value of another enum reads as the default, SET_ANGLE with 0.
TransformAction TransformAction::fromEnum(const runtime::EnumValue* value) {
  TransformAction out;
  if (!value || value->enumInfo() != &info() || value->params().empty()) return out;
  out.kind = Kind(value->index());
  out.first = value->params()[0].asFloat();
  if (value->params().size() > 1) out.second = value->params()[1].asFloat();
  return out;
}

// The same rule holds here: constructor order follows `Kind`, and the counts match the arguments
// that `toEnum` passes.
const runtime::EnumInfo& State::info() {
  static const runtime::EnumInfo& info = []() -> const runtime::EnumInfo& {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("flixel.system.debug.interaction.tools._Transform.State");
    if (e->constructors().empty()) {
      e->addConstructor(runtime::Symbol("IDLE"), 0);
      e->addConstructor(runtime::Symbol("SELECTED"), 1);
      e->addConstructor(runtime::Symbol("TRANSFORM"), 4);
    }
    return *e;
  }();
  return info;
}

Ref<runtime::EnumValue> State::toEnum() const {
  // IDLE has no parameters, so it is looked up instead of created with arguments.
  if (kind == IDLE) return Ref<runtime::EnumValue>(info().value(IDLE));
  const Dynamic sprite = runtime::toDynamic(target);
  if (kind == SELECTED) return info().createByIndex(SELECTED, runtime::Args(&sprite, 1));
  const Dynamic args[] = {sprite, runtime::toDynamic(action.toEnum()), Dynamic::rawFloat(x), Dynamic::rawFloat(y)};
  return info().createByIndex(TRANSFORM, runtime::Args(args, 4));
}

State State::fromEnum(const runtime::EnumValue* value) {
  State out;
  // An IDLE value also leaves here, since it has no parameters and `out` is already idle.
  if (!value || value->enumInfo() != &info() || value->params().empty()) return out;
  auto* sprite = value->params()[0].as<FlxSprite>();
  if (!sprite) return out;
  out.kind = Kind(value->index());
  out.target = Ref<FlxSprite>(sprite);
  // A TRANSFORM value needs all four parameters; with fewer, the action and start point keep their
  // defaults.
  if (out.kind == TRANSFORM && value->params().size() >= 4) {
    out.action = TransformAction::fromEnum(value->params()[1].asEnum());
    out.x = value->params()[2].asFloat();
    out.y = value->params()[3].asFloat();
  }
  return out;
}

// ---- Handles ----

void Marker::construct(const std::string& markerType, bool onLeft, bool onTop) {
  type = markerType;
  left = onLeft;
  up = onTop;
}

// On the line from the pivot through the frame's corner, a little beyond it.
void Marker::reposition(FlxSprite* target) {
  if (!target) return;
  // Half the scaled frame, signed towards this handle's corner, is turned into a direction and a
  // length so that the sprite's angle can simply be added. For a 20 by 20 frame at scale 1 and
  // angle 0, the lower right corner is (10, 10), the length 14.14 grows to 16.14, and the handle
  // lands about 11.41 right of and below the pivot. A negative scale moves the handle to the
  // opposite side.
  double w = target->frameWidth * target->scale->x / 2;
  double h = target->frameHeight * target->scale->y / 2;
  if (left) w = -w;
  if (up) h = -h;
  double length = std::hypot(w, h);
  const double direction = (degreesOf(w, h) + target->angle) * kToRadians;
  // A frame scaled to nothing has no direction to move out along, so its handles stay on the
  // pivot.
  if (length * length >= 2e-14) length += BUFFER;
  x = target->origin->x + target->x + std::cos(direction) * length;
  y = target->origin->y + target->y + std::sin(direction) * length;
}

// The square is centred on the point's pixel: with a margin of 2 and a size of 5, x = 10 covers 8
// to 13.
void Marker::draw(double x, double y, bool circle, platform::display::Graphics* graphics) {
  if (!graphics) return;
  graphics->beginFill(0xFF00FF, 1);
  if (circle)
    graphics->drawCircle(x, y, CIRCLE_RADIUS);
  else
    graphics->drawRect(x - RECT_MARGIN, y - RECT_MARGIN, RECT_SIZE, RECT_SIZE);
  graphics->endFill();
}

}  // namespace _Transform

// ---- The tool ----

Transform::~Transform() { leaveStateSwitch(); }

void Transform::construct() {
  markers.clear();
  tooltip = createTooltip();
  state = {};
  Tool::construct();
}

Tool* Transform::init(Interaction* layer) {
  markers.clear();
  // The handles run clockwise from the top left corner. `drawSelection` joins them in this order,
  // so another order would cross the outline's lines.
  markers.push_back(runtime::make<Marker>("transformRotate", true, true));
  markers.push_back(runtime::make<Marker>("transformScaleX", false, true));
  markers.push_back(runtime::make<Marker>("transformScaleXY", false, false));
  markers.push_back(runtime::make<Marker>("transformScaleY", true, false));
  Tool::init(layer);
  _name = "Transform";
  setButton(runtime::toDynamic(Icon::transform));
  setCursor(Icon::transform);
  if (layer) {
    // These names equal the handles' types, because `checkMarkers` uses the type of the handle
    // under the pointer as the cursor name.
    layer->registerCustomCursor("transformRotate", Icon::rotate, -5, -5);
    layer->registerCustomCursor("transformScaleX", Icon::scaleX, -5, -5);
    layer->registerCustomCursor("transformScaleY", Icon::scaleY, -5, -5);
    layer->registerCustomCursor("transformScaleXY", Icon::scaleXY, -5, -5);
  }
  // A repeated `init` would otherwise leave the earlier listener on the signal.
  leaveStateSwitch();
  runtime::WeakRef<Transform> self(this);
  // The signal holds the listener, so the listener refers to the tool only weakly. Clearing the
  // state also ends a running drag and lets go of the sprite.
  stateSwitchListener_ = runtime::makeFunction([self](runtime::Args) {
    if (Ref<Transform> tool = self.lock()) {
      hideTooltip(tool->tooltip.get());
      tool->state = {};
    }
    return Dynamic();
  });
  if (FlxG::signals) FlxG::signals->preStateSwitch.add(stateSwitchListener_);
  return this;
}

// The listener is kept in a field so that the object removed is the one that was added. Clearing
// the field makes a second call harmless, as when `destroy` is followed by the destructor.
void Transform::leaveStateSwitch() {
  if (stateSwitchListener_ && FlxG::signals) FlxG::signals->preStateSwitch.remove(stateSwitchListener_);
  stateSwitchListener_ = nullptr;
}

void Transform::destroy() { leaveStateSwitch(); }

// The first selected sprite that is on screen becomes the target; other members are passed over.
// With nothing selected, the layer's own selection drawing is left as it was.
void Transform::activate() {
  Interaction* layer = brain();
  if (!layer || !layer->selectedItems || layer->selectedItems->members.empty()) return;
  for (const Ref<FlxBasic>& member : Interaction::Members(layer->selectedItems->members)) {
    auto* sprite = dynamic_cast<FlxSprite*>(member.get());
    if (!sprite || !sprite->scrollFactor || !sprite->isOnScreen(sprite->getDefaultCamera())) continue;
    state = State::selected(Ref<FlxSprite>(sprite));
    // The handles must be in place before the first update, which tests the pointer against them.
    for (const Ref<Marker>& marker : markers) marker->reposition(sprite);
    break;
  }
  layer->shouldDrawItemsSelection = false;
}

// A drag that is cut short leaves the sprite with the angle or scale it had reached.
void Transform::deactivate() {
  state = {};
  if (Interaction* layer = brain()) layer->shouldDrawItemsSelection = true;
}

// While another tool is active or the layer is hidden, the state is kept but not acted on.
void Transform::update() {
  if (!isActive()) return;
  if (state.kind == State::SELECTED)
    checkMarkers();
  else if (state.kind == State::TRANSFORM)
    transformTarget();
}

void Transform::transformTarget() {
  // Not checked for null: the only caller is `update`, where `isActive` has already required a
  // layer.
  Interaction* layer = brain();
  Ref<FlxSprite> t = state.target;
  if (!t || !layer->flixelPointer) return;
  // Both pointer offsets are taken from the pivot, which is the sprite's position plus its origin.
  const double pivotX = t->x + t->origin->x, pivotY = t->y + t->origin->y;
  const double sx = state.x - pivotX, sy = state.y - pivotY;
  const double cx = layer->flixelPointer->x - pivotX, cy = layer->flixelPointer->y - pivotY;
  const double a = t->angle;
  // This refers into `state`, so `state` must not be replaced until the switch below is done.
  const TransformAction& action = state.action;
  // The ratio multiplies the scale from the start of the drag, not the current one: a start of 1.5
  // and a ratio of 2 give 3 however many frames the drag takes. Dragging past the pivot makes the
  // ratio negative and mirrors the sprite. Without a ratio the scale stays as it is.
  auto scaleX = [&](double x0) {
    if (auto ratio = axisRatio(cosine, a, cx, cy, sx, sy)) t->scale->set_x(x0 * *ratio);
  };
  auto scaleY = [&](double y0) {
    if (auto ratio = axisRatio(sine, a, cx, cy, sx, sy)) t->scale->set_y(y0 * *ratio);
  };
  // Pixel sizes are cut towards zero, so 33.9 shows as 33.
  const auto whole = [](double v) { return std::to_string(int64_t(std::trunc(v))); };
  switch (action.kind) {
    case TransformAction::SET_ANGLE:
      // Adds the turn of the pointer around the pivot since the press: a start angle of 30 and a
      // pointer going from 45 to 60 degrees give 45. When the pointer crosses the 180 degree line
      // the sum jumps by 360, which is the same rotation.
      t->set_angle(action.first + degreesOf(cx, cy) - degreesOf(sx, sy));
      tooltip->setText("deg: " + numberText(t->angle, 1) + "\n rad: " + numberText(t->angle * kToRadians, 2));
      break;
    case TransformAction::SET_SCALE_X:
      scaleX(action.first);
      tooltip->setText("scale.x: " + numberText(t->scale->x, 2) + "\n width: " + whole(t->scale->x * t->frameWidth));
      break;
    case TransformAction::SET_SCALE_Y:
      scaleY(action.first);
      tooltip->setText("scale.y: " + numberText(t->scale->y, 2) +
                       "\n height: " + whole(t->scale->y * t->frameHeight));
      break;
    case TransformAction::SET_SCALE_XY:
      // The axes are scaled independently, so this handle does not keep the proportions.
      scaleX(action.first);
      scaleY(action.second);
      tooltip->setText("scale - { x: " + numberText(t->scale->x, 2) + " | y: " + numberText(t->scale->y, 2) +
                       " }\nsize   - { x: " + whole(t->scale->x * t->frameWidth) +
                       " | y: " + whole(t->scale->y * t->frameHeight) + " }");
      break;
  }
  for (const Ref<Marker>& marker : markers) marker->reposition(t.get());
  // Release is handled last, so the pointer's final position still counts. The target stays
  // selected, ready for another drag.
  if (layer->pointerJustReleased) {
    state = State::selected(t);
    hideTooltip(tooltip.get());
  }
}

void Transform::checkMarkers() {
  Interaction* layer = brain();
  if (!layer || !layer->flixelPointer) return;
  Marker* found = nullptr;
  // The search does not stop at the first hit, so where handles overlap on a small sprite the last
  // one in the list wins. The distance must be below 10; exactly 10 is outside.
  for (const Ref<Marker>& marker : markers)
    if (std::hypot(marker->x - layer->flixelPointer->x, marker->y - layer->flixelPointer->y) < Marker::MOUSE_RADIUS)
      found = marker.get();
  if (!found) {
    useDefaultCursor();
    return;
  }
  setCursorInUse(found->type);
  // Only the frame of the press starts a drag; moving onto a handle with the button already held
  // does not.
  if (layer->pointerJustPressed) startAction(found->type);
}

void Transform::startAction(const std::string& markerType) {
  // `update` gets here only with a target selected, but scripts can call this method directly in
  // any state.
  if (state.kind != State::SELECTED || !state.target)
    throw runtime::Error("Unexpected state: " + state.toEnum()->toString());
  Interaction* layer = brain();
  if (!layer || !layer->flixelPointer) return;
  Ref<FlxSprite> t = state.target;
  TransformAction action;
  if (markerType == "transformRotate")
    action = {TransformAction::SET_ANGLE, t->angle};
  else if (markerType == "transformScaleX")
    action = {TransformAction::SET_SCALE_X, t->scale->x};
  else if (markerType == "transformScaleXY")
    action = {TransformAction::SET_SCALE_XY, t->scale->x, t->scale->y};
  else if (markerType == "transformScaleY")
    action = {TransformAction::SET_SCALE_Y, t->scale->y};
  else
    return;  // not a handle: the selection stays as it is
  // Start values and pointer position are stored together, as `transformTarget` compares against
  // both.
  state = {State::TRANSFORM, t, action, double(layer->flixelPointer->x), double(layer->flixelPointer->y)};
  FlxCamera* camera = t->getDefaultCamera();
  // The tool's own position moves to the pivot in debug-layer coordinates. The tooltip is placed
  // there once per drag, and `transformTarget` fills in its text.
  x = layer->toDebugX(t->x + t->origin->x, camera);
  y = layer->toDebugY(t->y + t->origin->y, camera);
  showTooltip(tooltip.get(), x, y);
}

void Transform::draw() {
  if (!isActive() || state.kind == State::IDLE || !state.target) return;
  Interaction* layer = brain();
  platform::display::Graphics* gfx = layer->getDebugGraphics();
  if (!gfx) return;
  FlxSprite* t = state.target.get();
  drawSelection(gfx, t->getDefaultCamera());
  // The small square marks the pivot that the sprite turns and scales around.
  Marker::draw(t->x + t->origin->x, t->y + t->origin->y, false, gfx);
  // In blit rendering the shared vector sprite is copied into the camera's buffer, so this has to
  // follow the drawing above.
  if (FlxG::renderBlit && FlxG::camera && FlxG::camera->buffer)
    FlxG::camera->buffer->draw(*util::FlxSpriteUtil::flashGfxSprite);
}

void Transform::drawSelection(platform::display::Graphics* graphics, FlxCamera*) {
  // Scripts can replace the handle list, and the outline indexes four entries.
  if (!graphics || markers.size() < 4) return;
  graphics->lineStyle(1, 0xFF00FF, 1, false, platform::display::LineScaleMode::NORMAL,
                      platform::display::CapsStyle::SQUARE);
  // Starting at the last handle lets the four lines close the outline.
  graphics->moveTo(markers[3]->x, markers[3]->y);
  for (size_t i : {0, 1, 2, 3}) graphics->lineTo(markers[i]->x, markers[i]->y);
  for (const Ref<Marker>& marker : markers) Marker::draw(marker->x, marker->y, marker->type == "transformRotate", graphics);
}

std::string Transform::numberText(double n, int32_t digits) {
  // Digits are cut off by scaling: 2.0625 with 2 digits becomes 206, which splits into 2 and 6 and
  // gives "2.06".
  const double scale = std::pow(10.0, digits);
  const double cut = std::trunc(std::abs(n) * scale);
  const double whole = std::trunc(cut / scale);
  const double rest = cut - whole * scale;
  // A double printed in full can have 309 digits before the point, which this holds.
  char text[400];
  // The sign is written separately because the digits come from the absolute value; -0.5 would
  // otherwise lose it, as its whole part is 0.
  std::snprintf(text, sizeof text, "%s%.0f.", n < 0 ? "-" : "", whole);
  std::string out = text;
  if (digits > 0) {
    // Zero padding keeps the places: a rest of 6 with 2 digits must print as "06".
    std::snprintf(text, sizeof text, "%0*.0f", int(digits), rest);
    out += text;
  }
  return out;
}

RUNTIME_REGISTER() {
  using runtime::ClassBuilder;
  // Defines both enums at registration, so they are known by name before a tool has used them.
  TransformAction::info();
  State::info();
  ClassBuilder<Marker>("flixel.system.debug.interaction.tools._Transform.Marker")
      .constructor<std::string, bool, bool>()
      .field("x", &Marker::x)
      .field("y", &Marker::y)
      .field("type", &Marker::type)
      .field("left", &Marker::left)
      .field("up", &Marker::up)
      .method("reposition", &Marker::reposition)
      // Scripts have no vector surface to pass: the engine's debug surface is used, which only blit rendering has.
      .rawStaticMethod("draw", 4,
                       [](runtime::Args args) {
                         // Missing arguments read as null instead of running past the end of the
                         // list.
                         auto at = [&args](size_t i) { return i < args.size() ? args[i] : Dynamic(); };
                         Marker::draw(at(0).asFloat(), at(1).asFloat(), at(2).isTrue(),
                                      FlxG::renderBlit ? util::FlxSpriteUtil::flashGfx : nullptr);
                         return Dynamic();
                       })
      .staticProperty("MOUSE_RADIUS", +[] { return Marker::MOUSE_RADIUS; })
      .staticProperty("BUFFER", +[] { return Marker::BUFFER; })
      .staticProperty("CIRCLE_RADIUS", +[] { return Marker::CIRCLE_RADIUS; })
      .staticProperty("RECT_MARGIN", +[] { return Marker::RECT_MARGIN; })
      .staticProperty("RECT_SIZE", +[] { return Marker::RECT_SIZE; });

  using T = Transform;
  ClassBuilder<T> builder("flixel.system.debug.interaction.tools.Transform",
                          "flixel.system.debug.interaction.tools.Tool");
  builder.constructor<>()
      .field("tooltip", &T::tooltip)
      .field("markers", &T::markers)
      .method("checkMarkers", &T::checkMarkers)
      .method("startAction", &T::startAction)
      .rawMethod("drawSelection", 2, [](T* self, runtime::Args) {
        // As with the handles: the layer's surface stands for the argument.
        Interaction* layer = self->brain();
        self->drawSelection(layer ? layer->getDebugGraphics() : nullptr, nullptr);
        return Dynamic();
      });
  // `state` is a plain struct, so it is registered by hand with conversions. A script reads a
  // converted value, and only assigning to the field changes the tool.
  runtime::FieldInfo& field = builder.info()->ownField(runtime::Symbol("state"));
  field.getter = [](runtime::Object* o) { return runtime::toDynamic(static_cast<T*>(o)->state.toEnum()); };
  field.setter = [](runtime::Object* o, const Dynamic& v) { static_cast<T*>(o)->state = State::fromEnum(v.asEnum()); };
}

}  // namespace flixel::system::debug::interaction::tools
