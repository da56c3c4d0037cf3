/*
 * Runs the chart editor's help from click to close, in two halves joined by one shared sprite,
 * ChartingState::textBox. open grows that box to the size of the screen and, when its scale tween
 * ends, opens a new ChartingInfoSubstate on the editor. construct then splits the help text into
 * lines and tweens each one in, and update waits for Escape to fade them out, shrink the box and
 * close. Both halves tween the same scale object, which is also what open checks to tell whether
 * the box is still moving.
 */
#include "tempra/states/editors/ChartingInfoSubstate.h"

#include <cstddef>
#include <filesystem>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/input/FlxBaseKeyList.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Function.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::states::editors {

using flixel::FlxG;
using flixel::tweens::FlxEase;
using flixel::tweens::FlxTween;
using runtime::Dynamic;
using runtime::Symbol;

double ChartingInfoSubstate::boxX = 0;
double ChartingInfoSubstate::boxY = 0;

namespace {

// Each entry but the last ends in \r\n\t\t\n, so a split at \n yields two pieces per entry: the
// words with a trailing \r, then two tabs. The 21 entries, blank ones counted, make 42 pieces
// numbered 0 to 41, and the sizes, spacing and delays in construct go by piece, not by entry.
const char* const kHelp =
    "Welcome to the Charting Info Hotkey / directions!\r\n\t\t\nPress ESC to close this "
    "window.\r\n\t\t\n\r\n\t\t\n"
    "LEFT Click - Place a note, or delete a note.\r\n\t\t\nRIGHT Click / Control - Select a note.\r\n\t\t\n"
    "Q/E - Decrease/Increase Note Sustain Length\r\n\t\t\nUse the \"Note\" tab to change the note "
    "type.\r\n\t\t\n"
    "If a note type is already selected, ALT + LEFT click a note to assign the note to that type. \r\n\t\t\n"
    "\r\n\t\t\nW/S or Mouse Wheel - Change Conductor's strum time\r\n\t\t\n"
    "A/D - Go to the previous/next section\r\n\t\t\nSpace - Stop/Resume song\r\n\t\t\n"
    "Left/Right - Change Beat Snap \r\n\t\t\nUp/Down - Change Conductor's Strum Time with Snapping\r\n\t\t\n"
    "Left Bracket / Right Bracket - Change Song Playback Rate (SHIFT to go Faster)\r\n\t\t\n"
    "ALT + Left Bracket / Right Bracket - Reset Song Playback Rate\r\n\t\t\nHold Shift to move 4x "
    "faster\r\n\t\t\n"
    "Z/X - Zoom in/out\r\n\t\t\n\r\n\t\t\nEsc - Enter charting options menu\r\n\t\t\n"
    "Enter - Play your chart in game\r\n\t\t";

Dynamic values(std::initializer_list<std::pair<const char*, double>> entries) {
  auto anon = runtime::makeAnon({});
  for (const auto& [name, value] : entries) anon->set(Symbol(name), Dynamic(value));
  return Dynamic(anon);
}

Dynamic options(double (*ease)(double), double delay = 0, runtime::Ref<runtime::Function> done = nullptr) {
  auto anon = runtime::makeAnon(
      {{Symbol("ease"), Dynamic(runtime::bindStatic(ease))}, {Symbol("startDelay"), Dynamic(delay)}});
  if (done) anon->set(Symbol("onComplete"), Dynamic(done));
  return Dynamic(anon);
}

// Keeps the red, green and blue of the preference and forces full opacity: 0x00123456 becomes
// 0xFF123456.
uint32_t uiColour() { return 0xFF000000u | (uint32_t(data::ClientPrefs::editorUIColor) & 0x00FFFFFFu); }

}  // namespace

ChartingInfoSubstate::ChartingInfoSubstate() = default;
ChartingInfoSubstate::~ChartingInfoSubstate() = default;

void ChartingInfoSubstate::construct() {
  MusicBeatSubstate::construct();
  text = kHelp;
  textGrp.clear();
  const std::string modFont = Paths::modFolders("fonts/vcr.ttf");
  const std::string font = std::filesystem::exists(modFont) ? modFont : "assets/fonts/vcr.ttf";
  size_t start = 0;
  for (int32_t i = 0;; ++i) {
    const size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    auto sprite = runtime::make<flixel::text::FlxText>(0, 0, 0, line, 16);
    // Pieces 0 to 3 are the welcome and the ESC hint with their tab pieces, so those two entries
    // get size 30 and the rest 20.
    sprite->setFormat(font, i <= 3 ? 30 : 20, 0xFFFFFFFF, std::string("left"),
                      flixel::text::FlxTextBorderStyle::of(flixel::text::FlxTextBorderStyle::OUTLINE),
                      0xFF000000);
    sprite->set_x((1280 - sprite->get_width()) * 0.5);
    // Pieces start 14 pixels apart from -25 and settle 12 apart from 0: piece 6 slides down from
    // 59 to 72, piece 20 up from 255 to 240.
    sprite->set_y(i * 14 - 25);
    sprite->ID = i;
    sprite->scrollFactor->set(0, 0);
    sprite->set_alpha(0);
    add(sprite.get());
    textGrp.push_back(sprite);
    FlxTween::tween(Dynamic(sprite), values({{"y", i * 12.0}, {"alpha", 1}}), 0.25,
                    options(&FlxEase::quadOut, 0.01 * i));
    // The last piece has no newline after it, so the loop ends only once that piece has its sprite
    // too.
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void ChartingInfoSubstate::update(double) {
  flixel::FlxSprite* box = ChartingState::textBox.get();
  // The tweens change the scale alone; refitting the hitbox each frame keeps the drawn corner of
  // the box at its x and y.
  if (box) box->updateHitbox();
  if (!FlxG::keys || !FlxG::keys->justPressed->check(flixel::input::keyboard::FlxKey::ESCAPE)) return;
  for (const auto& line : textGrp) {
    // Escape may come while a line is still fading in, and that tween would go on pulling y and
    // alpha the other way.
    FlxTween::cancelTweensOf(Dynamic(line));
    FlxTween::tween(Dynamic(line), values({{"y", line->y - 5}, {"alpha", 0}}), 0.25,
                    options(&FlxEase::quadOut, 0.01 * line->ID));
  }
  if (ChartingState::clickForInfo)
    FlxTween::tween(Dynamic(ChartingState::clickForInfo), values({{"alpha", 1}}), 0.75,
                    options(&FlxEase::quartOut, 0.25));
  // With no box there is no scale tween to end the help, so it closes here at once.
  if (!box) return close();
  FlxTween::tween(Dynamic(box), values({{"x", boxX}, {"y", boxY}, {"alpha", 0.6}}), 0.75,
                  options(&FlxEase::quartOut, 0.25));
  FlxTween::color(Dynamic(box), 0.75, uiColour(), 0xFF000000, options(&FlxEase::quartOut, 0.25));
  runtime::WeakRef<ChartingInfoSubstate> self(this);
  // This tween's end closes the help, 0.25 + 0.75 = 1 second after Escape. The last line, ID 41,
  // has faded by 0.41 + 0.25 = 0.66 seconds, so no line is cut off.
  FlxTween::tween(Dynamic(box->scale.ref()), values({{"x", 1}, {"y", 1}}), 0.75,
                  options(&FlxEase::quartOut, 0.25, runtime::makeFunction([self](runtime::Args) {
                    if (ChartingInfoSubstate* help = self.get()) help->close();
                    return Dynamic();
                  })));
}

void ChartingInfoSubstate::open(flixel::FlxState* editor) {
  flixel::FlxSprite* box = ChartingState::textBox.get();
  if (!box || !editor) return;
  // The box grows or shrinks once at a time: a second click while it moves
  // would take its passing size and place for its own.
  if (FlxTween::globalManager && FlxTween::globalManager->containsTweensOf(Dynamic(box->scale.ref()))) return;
  if (ChartingState::clickForInfo)
    FlxTween::tween(Dynamic(ChartingState::clickForInfo), values({{"alpha", 0}}), 0.75);
  FlxTween::color(Dynamic(box), 0.75, 0xFF000000, uiColour(), options(&FlxEase::quartOut));
  FlxTween::tween(Dynamic(box), values({{"x", 0}, {"y", 0}, {"alpha", 1}}), 0.75,
                  options(&FlxEase::quartOut));
  // The factors follow the box's own picture, so it covers the screen exactly.
  const double width = box->frameWidth > 0 ? box->frameWidth : 1,
               height = box->frameHeight > 0 ? box->frameHeight : 1;
  runtime::WeakRef<flixel::FlxState> owner(editor);
  // A picture of 200 by 100 gets the factors 6.4 and 7.2. The help opens from this tween's end, so
  // its lines appear over a box that already fills the screen.
  FlxTween::tween(Dynamic(box->scale.ref()), values({{"x", 1280 / width}, {"y", 720 / height}}), 0.75,
                  options(&FlxEase::quartOut, 0, runtime::makeFunction([owner](runtime::Args) {
                    if (flixel::FlxState* state = owner.get())
                      state->openSubState(runtime::make<ChartingInfoSubstate>().get());
                    return Dynamic();
                  })));
}

RUNTIME_REGISTER() {
  using H = ChartingInfoSubstate;
  runtime::ClassBuilder<H>("tempra.states.editors.ChartingInfoSubstate", "tempra.backend.MusicBeatSubstate")
      .constructor<>()
      .field("text", &H::text)
      .field("textGrp", &H::textGrp)
      .method("update", &H::update);
}

}  // namespace tempra::states::editors
