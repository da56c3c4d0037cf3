/*
 * Shows a two-button question box over the current state and runs one callback for the answer.
 * construct() stores the settings and makes the buttons, create() draws and places everything, and
 * both buttons end in finish(), which runs the callback and closes the box. The panels are drawn
 * pixel by pixel to get round corners. The same box serves as the notice for failing widgets,
 * through a reporter hook set at registration.
 */
#include "tempra/states/substates/Prompt.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/text/FlxTextAlign.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"

namespace tempra::states::substates {

using flixel::FlxG;
using flixel::FlxSprite;
using flixel::ui::FlxButton;
using platform::geom::Rectangle;
using runtime::Dynamic;
using runtime::Ref;

void Prompt::construct(const std::optional<std::string>& promptText, int32_t defaultSelected,
                       Ref<runtime::Function> okCallback, Ref<runtime::Function> cancelCallback,
                       bool acceptOnDefault, const std::optional<std::string>& option1,
                       const std::optional<std::string>& option2, int32_t fontSize_) {
  selected = defaultSelected;
  okc = std::move(okCallback);
  cancelc = std::move(cancelCallback);
  theText = promptText.value_or("");
  goAnyway = acceptOnDefault;
  fontSize = fontSize_;
  cornerSize = 10;
  MusicBeatSubstate::construct();
  Ref<Prompt> self(this);
  // The position is provisional, as create() centres both buttons and then moves them. The label
  // falls back to "OK" only when none is given.
  buttonAccept = runtime::make<FlxButton>(473.3, 450, option1.value_or("OK"), runtime::makeFunction([self](runtime::Args) {
    self->accept();
    return Dynamic();
  }));
  buttonNo = runtime::make<FlxButton>(633.3, 450, option2.value_or("CANCEL"), runtime::makeFunction([self](runtime::Args) {
    self->cancel();
    return Dynamic();
  }));
}

// Runs the callback first and closes afterwards; with no callback the box just closes.
void Prompt::finish(const Ref<runtime::Function>& action) {
  // Buttons fire from the stage's mouse event, outside the frame's guard.
  if (action) flixel::addons::ui::FlxUI::guard("Prompt", [&] { action->call(); });
  close();
}

void Prompt::accept() { finish(okc); }
void Prompt::cancel() { finish(cancelc); }

void Prompt::create() {
  // With this flag set, the question is answered with OK at once and nothing is drawn.
  if (goAnyway) {
    finish(okc);
    return;
  }
  panel = runtime::make<FlxSprite>(0, 0);
  panelbg = runtime::make<FlxSprite>(0, 0);
  makeSelectorGraphic(panel.get(), 300, 150, 0xFF999999);
  // Slightly larger than the grey panel and centred on the same point, so it shows as a black
  // border: 1 pixel at the sides and 7.5 above and below. It has to be added first to lie behind.
  makeSelectorGraphic(panelbg.get(), 302, 165, 0xFF000000);
  for (FlxSprite* sprite : {panelbg.get(), panel.get()}) {
    sprite->scrollFactor->set(0, 0);
    sprite->set_x((FlxG::width - sprite->get_width()) * 0.5);
    sprite->set_y((FlxG::height - sprite->get_height()) * 0.5);
  }
  add(panelbg.get());
  add(panel.get());
  add(buttonAccept.get());
  add(buttonNo.get());
  message = runtime::make<flixel::text::FlxText>(buttonNo->get_width() * 2, panel->y, 300, theText, fontSize);
  message->set_alignment(std::string(flixel::text::FlxTextAlign::CENTER));
  add(message.get());
  message->screenCenter();
  buttonAccept->screenCenter();
  buttonNo->screenCenter();
  // Both buttons sit at the centre and are pushed apart by two thirds of a button's width. At a
  // width of 90 each moves 60, which leaves a gap of 30 between them.
  buttonAccept->set_x(buttonAccept->x - buttonNo->get_width() / 1.5);
  buttonNo->set_x(buttonNo->x + buttonNo->get_width() / 1.5);
  buttonAccept->set_y(panel->y + panel->get_height() - 30);
  buttonNo->set_y(panel->y + panel->get_height() - 30);
  message->scrollFactor->set(0, 0);
  buttonAccept->scrollFactor->set(0, 0);
  buttonNo->scrollFactor->set(0, 0);
}

// Fills the rectangle, then clears a square at each corner and redraws it rounded. The last
// argument of makeGraphic asks for a bitmap of its own, so the cut corners do not show up in other
// sprites of the same size and colour.
void Prompt::makeSelectorGraphic(FlxSprite* sprite, int32_t w, int32_t h, uint32_t color) {
  if (!sprite) return;
  sprite->makeGraphic(w, h, color, true);
  auto bitmap = sprite->get_pixels();
  const int32_t c = cornerSize;
  const std::pair<bool, bool> corners[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& [flipX, flipY] : corners) {
    bitmap->fillRect(Rectangle(flipX ? w - c : 0, flipY ? h - c : 0, c, c), 0x00000000);
    drawCircleCornerOnSelector(sprite, flipX, flipY, color);
  }
}

// Builds the curve from strips that get shorter towards the edge. For a top corner `a` is 0 and a
// strip's y is its offset. For a bottom corner `a` is the sprite height less the strip height,
// hence the steps of 1 as strips thin from 3 to 2 to 1. At height 150 the first strip starts at
// 147 - 8 = 139, the next at 148 - 6 = 142. The strips are cut for a cornerSize of 10.
void Prompt::drawCircleCornerOnSelector(FlxSprite* sprite, bool flipX, bool flipY, uint32_t color) {
  if (!sprite) return;
  auto bitmap = sprite->get_pixels();
  const double antiX = sprite->get_width() - cornerSize;
  double a = flipY ? sprite->get_height() - 3 : 0;
  auto row = [&](double unflippedX, double offset, double width, double height) {
    bitmap->fillRect(Rectangle(flipX ? antiX : unflippedX, std::floor(std::abs(a - offset)), width, height), color);
  };
  row(1, 8, 10, 3);
  if (flipY) a += 1;
  row(2, 6, 9, 2);
  if (flipY) a += 1;
  row(3, 5, 8, 1);
  row(4, 4, 7, 1);
  row(5, 3, 6, 1);
  row(6, 2, 5, 1);
  row(8, 1, 3, 1);
  // Tells the sprite that its pixels were edited directly, so that it refreshes what it draws.
  sprite->dirty = true;
}

// Opens a box without callbacks, so either button only closes it. Does nothing when there is no
// state to open it on.
void Prompt::notify(const std::string& text) {
  flixel::FlxState* top = flixel::addons::ui::FlxUI::topState();
  if (!top) return;
  top->openSubState(runtime::make<Prompt>(text, 0, nullptr, nullptr, false, std::string("OK"), std::string("CLOSE"), 12).get());
}

// Logs before showing the notice, so the error is still passed to the log when no state can show a
// box.
void Prompt::reportWidgetError(const std::string& widget, const std::string& text) {
  if (FlxG::log) FlxG::log->error(Dynamic("Widget \"" + widget + "\" failed: " + text));
  notify("Something went wrong in \"" + widget + "\":\n" + text + "\n\nYour work is still here.");
}

RUNTIME_REGISTER() {
  using P = Prompt;
  // Stands for a callback left out in a call by name; finish() accepts that and just closes.
  const Dynamic none;
  runtime::ClassBuilder<P>("tempra.states.substates.Prompt", "tempra.backend.MusicBeatSubstate")
      .constructor<std::optional<std::string>, int32_t, Ref<runtime::Function>, Ref<runtime::Function>, bool,
                   std::optional<std::string>, std::optional<std::string>, int32_t>(
          {Dynamic(""), Dynamic(0), none, none, Dynamic(false), Dynamic("OK"), Dynamic("CANCEL"), Dynamic(16)})
      .field("selected", &P::selected)
      .field("okc", &P::okc)
      .field("cancelc", &P::cancelc)
      .field("theText", &P::theText)
      .field("goAnyway", &P::goAnyway)
      .field("panel", &P::panel)
      .field("panelbg", &P::panelbg)
      .field("buttonAccept", &P::buttonAccept)
      .field("buttonNo", &P::buttonNo)
      .field("cornerSize", &P::cornerSize)
      .field("fontSize", &P::fontSize)
      .method("makeSelectorGraphic", &P::makeSelectorGraphic)
      .method("drawCircleCornerOnSelector", &P::drawCircleCornerOnSelector);
  // Installed with the classes at start-up: every kit widget of the game
  // reports through the game's notice from then on.
  flixel::addons::ui::FlxUI::reporter = &Prompt::reportWidgetError;
}

}  // namespace tempra::states::substates
