/*
 * Draws a frame counter and heap figure over the game and tells its painter when the picture has
 * changed. A frame listener measures the time since the last frame and hands it to `__enterFrame`,
 * which stamps the frame and, once enough time has gathered, refreshes the count, calls the
 * replaceable `updateText` and fits the underlay to the new text. `pictureVersion` works apart
 * from that path: it compares a snapshot of the overlay and its children with the previous one.
 * The listeners hold the overlay weakly, so they do not keep it alive.
 */
#include "tempra/backend/DebugDisplay.h"

#include <malloc.h>

#include <algorithm>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/util/FlxStringUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/system/Clock.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/ExactCast.h"
#include "runtime/Function.h"
#include "tempra/ContentFiles.h"

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's allocator takes the C library's place, whose heap
// counts then stay at zero; it keeps its own.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tempra::backend {

using flixel::FlxG;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Used both as the file to load and as the name the font is registered under, so the text format
// finds it by the same string.
const std::string kFont = "assets/fonts/bahn.ttf";

// Content names fonts by their path; the file is registered under it once.
void registerFont() {
  static bool done = false;
  if (done) return;
  // Set before the attempt, so a font that fails to load is warned about once and not tried again
  // for a later overlay.
  done = true;
  try {
    platform::text::Font::registerFont(ContentFiles::real(kFont), true, kFont);
  } catch (const runtime::Error& e) {
    if (FlxG::log) FlxG::log->warn(e.value());
  }
}

}  // namespace

DebugDisplay::~DebugDisplay() {
  // The signal holds its own reference to the listener, so it is taken out here; `signals` may be
  // null.
  if (resetListener_ && FlxG::signals) FlxG::signals->postStateSwitch.remove(resetListener_);
}

// Holds the overlay weakly: the overlay keeps its text builder.
Ref<runtime::Function> DebugDisplay::defaultUpdateText() {
  runtime::WeakRef<DebugDisplay> self(this);
  return runtime::makeFunction([self](runtime::Args) {
    if (Ref<DebugDisplay> overlay = self.lock()) overlay->__updateTxt();
    return Dynamic();
  });
}

void DebugDisplay::construct(double x_, double y_, uint32_t color) {
  deltaTimeout = 0;
  updating = true;
  x = x_;
  y = y_;
  // A single translucent pixel: its scale is then its size on screen, which `__enterFrame` relies
  // on. It is added before the text so that it lies behind it.
  underlay = runtime::make<platform::display::Bitmap>(runtime::make<platform::display::BitmapData>(1, 1, true, 0x6F000000u));
  addChild(underlay.get());
  registerFont();
  text = runtime::make<platform::text::TextField>();
  addChild(text.get());
  currentFPS = 0;
  text->selectable = false;
  text->defaultTextFormat.font = kFont;
  text->defaultTextFormat.size = 16;
  text->defaultTextFormat.color = color;
  text->set_autoSize(platform::text::TextFieldAutoSize::LEFT);
  text->multiline = true;
  text->set_text("FPS: ");
  times.clear();
  updateText = defaultUpdateText();
  runtime::WeakRef<DebugDisplay> self(this);
  // A script's replacement for `updateText` lasts until the next state switch, when this listener
  // puts the built-in text back.
  resetListener_ = runtime::makeFunction([self](runtime::Args) {
    if (Ref<DebugDisplay> overlay = self.lock()) overlay->updateText = overlay->defaultUpdateText();
    return Dynamic();
  });
  if (FlxG::signals) FlxG::signals->postStateSwitch.add(resetListener_);
  addEventListener("enterFrame", [self](const std::string&) {
    Ref<DebugDisplay> overlay = self.lock();
    if (!overlay) return;
    int32_t now = platform::system::Clock::getTimer();
    // The first frame has no predecessor (-1) and counts as 0 ms, so the time before the overlay
    // existed does not enter the sum.
    int32_t delta = overlay->lastFrameTimer_ < 0 ? 0 : now - overlay->lastFrameTimer_;
    overlay->lastFrameTimer_ = now;
    overlay->__enterFrame(delta);
  });
}

void DebugDisplay::__enterFrame(int32_t deltaTime) {
  double now = std::max(0.0, double(platform::system::Clock::getTimer()));
  times.push_back(now);
  // Stamps are in rising order, so everything before the first one within the last 1000 ms can go
  // in one cut. The stamp just added passes the test, and the number left is the frames of the
  // last second.
  auto stale = std::find_if(times.begin(), times.end(), [&](double t) { return t >= now - 1000; });
  times.erase(times.begin(), stale);
  // The frame that passes 100 ms only adds to the sum; the next one rebuilds. With 16 ms frames
  // seven calls reach 112 and the eighth refreshes the text, after which the sum starts again at
  // 0.
  if (deltaTimeout < 100) {
    deltaTimeout += deltaTime;
    return;
  }
  // The window can hold a stamp more than the nominal rate, so the count is capped at the update
  // rate.
  currentFPS = std::min<int32_t>(int32_t(times.size()), FlxG::updateFramerate);
  if (updateText) updateText->call();
  // Measured after `updateText` has run, so the underlay fits the new line, with 5 pixels to spare
  // in width.
  underlay->scaleX = text->get_width() + 5;
  underlay->scaleY = text->get_height();
  deltaTimeout = 0;
}

void DebugDisplay::__updateTxt() {
  if (!updating) return;
  text->set_text("FPS: " + std::to_string(currentFPS) + " \u2022 Memory: " +
                 flixel::util::FlxStringUtil::formatBytes(get_memoryMegas()));
  // Red below half the draw rate: at 60, a count of 29 is red and 30 is white.
  text->set_textColor(FlxG::drawFramerate * 0.5 > currentFPS ? 0xFFFF0000 : 0xFFFFFFFF);
}

bool DebugDisplay::lookOf(const platform::display::DisplayObject& node, NodeLook& out) {
  // Starts from defaults, so fields that belong to the other kind of node compare equal. The place
  // is filled in even when the result is false.
  out = NodeLook();
  out.node = &node;
  out.x = node.x, out.y = node.y, out.scaleX = node.scaleX, out.scaleY = node.scaleY;
  out.rotation = node.rotation, out.alpha = node.alpha, out.visible = node.visible;
  out.blend = node.blendMode, out.scrollRect = node.scrollRect;
  // Exactly these classes: a subclass may paint otherwise.
  const std::type_info* type = runtime::typeRecordOf(node);
  if (type == &typeid(platform::text::TextField)) {
    const auto* field = static_cast<const platform::text::TextField*>(&node);
    out.content = field->contentVersion();
    out.width = field->get_width(), out.height = field->get_height();
    out.scrollH = field->get_scrollH(), out.scrollV = field->get_scrollV();
    // One bit for each switch; the auto-size value comes last, from bit 6 up, where it cannot
    // overlap them.
    out.flags = uint32_t(field->wordWrap) | uint32_t(field->multiline) << 1 |
                uint32_t(field->displayAsPassword) << 2 | uint32_t(field->embedFonts) << 3 |
                uint32_t(field->background) << 4 | uint32_t(field->border) << 5 |
                uint32_t(field->get_autoSize()) << 6;
    out.backgroundColor = field->backgroundColor, out.borderColor = field->borderColor;
    return true;
  }
  if (type == &typeid(platform::display::Bitmap)) {
    const auto* bitmap = static_cast<const platform::display::Bitmap*>(&node);
    out.pixels = bitmap->bitmapData.get();
    // The version catches pixels changed in place, which the pointer alone would miss.
    out.pixelsVersion = bitmap->bitmapData ? bitmap->bitmapData->version() : 0;
    out.flags = uint32_t(bitmap->smoothing);
    return true;
  }
  return false;
}

uint64_t DebugDisplay::pictureVersion() {
  scratch_.clear();
  // The overlay itself is looked at for its place only: its own drawing
  // must be empty, and a subclass may paint otherwise.
  NodeLook look;
  lookOf(*this, look);
  bool known = graphics().empty() && runtime::typeRecordOf(*this) == &typeid(DebugDisplay);
  scratch_.push_back(look);
  for (const auto& child : children()) {
    // One node that cannot be seen into settles the answer, so the remaining children are not
    // looked at.
    if (!known) break;
    known = lookOf(*child, look);
    scratch_.push_back(look);
  }
  if (!known || scratch_ != look_) {
    ++pictureVersion_;
    // Swapped rather than copied: the new snapshot becomes the reference, and the old one's
    // storage serves the next call.
    look_.swap(scratch_);
  }
  return pictureVersion_;
}

// The result is in bytes despite the name; `formatBytes` turns it into a readable unit.
double DebugDisplay::get_memoryMegas() const {
#if defined(__SANITIZE_ADDRESS__)
  return double(__sanitizer_get_current_allocated_bytes());
#else
  struct mallinfo2 info = mallinfo2();
  // Large blocks that the C library maps directly are missing from `uordblks`, so `hblkhd` is
  // added.
  return double(info.uordblks + info.hblkhd);
#endif
}

RUNTIME_REGISTER() {
  using D = DebugDisplay;
  runtime::ClassBuilder<D>("tempra.backend.DebugDisplay")
      .constructor<double, double, uint32_t>({Dynamic(10), Dynamic(10), Dynamic(0)})
      .field("updating", &D::updating)
      .field("text", &D::text)
      .field("underlay", &D::underlay)
      .field("currentFPS", &D::currentFPS)
      .getter("memoryMegas", &D::get_memoryMegas)
      .field("times", &D::times)
      .field("deltaTimeout", &D::deltaTimeout)
      .field("updateText", &D::updateText)
      .method("__enterFrame", &D::__enterFrame)
      .method("__updateTxt", &D::__updateTxt);
}

}  // namespace tempra::backend
