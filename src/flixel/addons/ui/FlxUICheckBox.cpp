/*
 * Builds a check box from a box, a tick and a caption, and flips it on a left press over the box
 * or the caption. `checked` holds the state and the tick's visibility is derived from it, in the
 * setter and again on each update. A click changes the state first, then runs the callback, then
 * sends the event, so both handlers read the new value.
 */
#include "flixel/addons/ui/FlxUICheckBox.h"

#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUIAssets.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace flixel::addons::ui {

using runtime::Dynamic;
using runtime::Ref;

namespace {

// A tick drawn in two strokes, two pixels thick.
void paintTick(FlxSprite& sprite) {
  auto bitmap = sprite.get_pixels();
  auto dot = [&](int px, int py) { bitmap->fillRect(platform::geom::Rectangle(px, py, 2, 2), FlxUIAssets::TEXT); };
  // The short stroke runs down from (3, 7) to (6, 10), the long one up from (7, 9) to (13, 3); its
  // last dot covers columns 13 and 14, still inside the 16-pixel box.
  for (int i = 0; i < 4; ++i) dot(3 + i, 7 + i);
  for (int i = 0; i < 7; ++i) dot(7 + i, 9 - i);
}

}  // namespace

void FlxUICheckBox::construct(double x_, double y_, const std::string& labelText, int32_t labelWidth) {
  FlxTypedSpriteGroup::construct(x_, y_);
  box = runtime::make<FlxSprite>();
  box->loadGraphic(Dynamic(FlxUIAssets::box(BOX_SIZE, BOX_SIZE, FlxUIAssets::LIST)));
  mark = runtime::make<FlxSprite>();
  // The fixed key lets check boxes share one tick bitmap. Painting it again for a later box lays
  // the same opaque dots, so the others look unchanged.
  mark->makeGraphic(BOX_SIZE, BOX_SIZE, 0, false, std::string("flixel-ui/tick"));
  paintTick(*mark);
  mark->graphic->persist = true;
  label = runtime::make<text::FlxText>(BOX_SIZE + 4, 3, labelWidth, labelText);
  label->setFormat(std::nullopt, 8, FlxUIAssets::LABEL);
  add(box.get());
  add(mark.get());
  add(label.get());
  set_checked(false);
}

void FlxUICheckBox::destroy() {
  callback = nullptr;
  params = nullptr;
  FlxTypedSpriteGroup::destroy();
  // The setters and `get_text` test these for null, so they can still be called after this.
  box = mark = nullptr;
  label = nullptr;
}

bool FlxUICheckBox::set_checked(bool value) {
  checked = value;
  if (mark) mark->visible = value && visible;
  return value;
}

std::string FlxUICheckBox::get_text() const { return label ? label->text : std::string(); }
std::string FlxUICheckBox::set_text(const std::string& value) {
  if (label) label->set_text(value);
  return value;
}

void FlxUICheckBox::click() {
  set_checked(!checked);
  // A box without a name is reported under its caption. The guard catches a std::exception from
  // the callback, so the event below still goes out.
  if (callback) FlxUI::guard(name.empty() ? get_text() : name, [&] { callback->call(); });
  FlxUI::event(CLICK_EVENT, Dynamic(Ref<FlxUICheckBox>(this)), Dynamic(checked), params);
}

void FlxUICheckBox::update(double elapsed) {
  FlxTypedSpriteGroup::update(elapsed);
  // In flixel, showing a group shows its members too, which would reveal the tick of an unchecked
  // box; this hides it again.
  if (mark) mark->visible = checked && visible;
  if (!visible || !FlxG::mouse || !FlxG::mouse->get_justPressed()) return;
  FlxCamera* camera = getDefaultCamera();
  // One condition covers both parts, so a press where they overlap still flips the state once.
  if (FlxG::mouse->overlaps(box.get(), camera) || FlxG::mouse->overlaps(label.get(), camera)) click();
}

namespace {
// The binding takes the address of a string object. `click` reads the constant itself, so writing
// to this copy does not change the event sent.
std::string kClick = FlxUICheckBox::CLICK_EVENT;
}

RUNTIME_REGISTER() {
  using T = FlxUICheckBox;
  runtime::ClassBuilder<T>("flixel.addons.ui.FlxUICheckBox", "flixel.group.FlxTypedSpriteGroup")
      .constructor<double, double, std::string, int32_t>({Dynamic(0), Dynamic(0), Dynamic(""), Dynamic(100)})
      .staticField("CLICK_EVENT", &kClick)
      .property("checked", &T::get_checked, &T::set_checked)
      .property("text", &T::get_text, &T::set_text)
      .field("callback", &T::callback)
      .field("name", &T::name)
      .field("params", &T::params)
      .field("box", &T::box)
      .field("mark", &T::mark)
      .method("getLabel", &T::getLabel)
      .method("click", &T::click);
}

}  // namespace flixel::addons::ui
