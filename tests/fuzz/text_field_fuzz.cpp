// Text fields take text from outside (typed, pasted, read from content):
// any sequence of edits, formats, sizes, scrolls and selections, with any
// bytes as text, must keep the field's indices and scroll values in range
// and paint without faults.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "byte_reader.h"
#include "platform/display/BitmapData.h"
#include "platform/system/Log.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace {

using platform::text::TextField;

// Holds the ranges that must be true after any edit. Vertical scroll counts from 1 and horizontal
// from 0, and even an empty field has one line. A selection index may equal the length, which is
// the position after the last character. The order of the two selection ends is not checked.
void check(const TextField& f) {
  const int length = f.length();
  const bool ok = f.get_scrollV() >= 1 && f.get_scrollV() <= f.maxScrollV() && f.get_scrollH() >= 0 &&
                  f.get_scrollH() <= f.maxScrollH() && f.bottomScrollV() >= f.get_scrollV() &&
                  f.numLines() >= 1 && f.selectionBeginIndex() >= 0 && f.selectionBeginIndex() <= length &&
                  f.selectionEndIndex() >= 0 && f.selectionEndIndex() <= length;
  if (ok) return;
  std::fprintf(stderr, "text field out of range: length %d scrollV %d of %d (bottom %d) scrollH %d of %d, "
               "%d lines, selection %d..%d\n", length, f.get_scrollV(), f.maxScrollV(), f.bottomScrollV(),
               f.get_scrollH(), f.maxScrollH(), f.numLines(), f.selectionBeginIndex(), f.selectionEndIndex());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Runs once per process, and silences both outputs before the font is registered. A
  // runtime::Error from the registration is swallowed, and the run goes on with an empty font
  // name.
  static const std::string family = [] {
    // Refused ranges are reported; the reports are not what is under test.
    platform::system::Log::setSink([](platform::system::Log::Level, const std::string&) {});
    runtime::Trace::setFunction([](const runtime::Dynamic&, const runtime::PosInfos*) {});
    try {
      return platform::text::Font::registerFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", true,
                                                "fuzz sans");
    } catch (const runtime::Error&) {
      return std::string();
    }
  }();
  fuzzsupport::ByteReader in(data, size);
  // Each input gets its own field, while the operations within one input build on each other's
  // state.
  auto field = runtime::make<TextField>();
  field->embedFonts = true;
  field->defaultTextFormat.font = family;
  field->defaultTextFormat.size = 12;
  auto canvas = runtime::make<platform::display::BitmapData>(64, 32, true, 0u);
  // Stops when the input is used up or after 64 operations, which bounds the time one input can
  // take.
  for (int op = 0; in.more() && op < 64; ++op) {
    switch (in.byte() % 12) {
      case 0:
        field->set_text(in.text(47));
        break;
      case 1: {
        // Nothing here sorts or clamps the pair; the field receives the indices as read and has to
        // deal with them.
        const int begin = in.index(), end = in.index();
        field->replaceText(begin, end, in.text(47));
        break;
      }
      case 2: {
        platform::text::TextFormat format;
        // Each bit decides whether one attribute is set, so partial formats are applied too: 5
        // sets size and alignment and leaves the rest alone.
        const uint8_t which = in.byte();
        if (which & 1) format.size = 1 + in.byte() % 40;
        if (which & 2) format.bold = true;
        if (which & 4) format.align = platform::text::TextFormatAlign(in.byte() % 6);
        // From 16 upwards the product passes 24 bits (16 gives 0x1020300), so colours with higher
        // bits set are tried as well.
        if (which & 8) format.color = 0x102030u * in.byte();
        // Runs from -16 to 15.875 in steps of an eighth, so glyphs can be pulled together as well
        // as spread apart.
        if (which & 16) format.letterSpacing = double(int(in.byte()) - 128) / 8;
        if (which & 32) format.leading = double(int(in.byte()) - 64);
        const int begin = in.index(), end = in.index();
        field->setTextFormat(format, begin, end);
        break;
      }
      case 3:
        // Covers -10 to 500; bytes 0 to 4 give a negative width.
        field->set_width(double(in.byte()) * 2 - 10);
        break;
      case 4:
        field->set_height(double(in.byte()) - 10);
        break;
      case 5:
        field->set_autoSize(platform::text::TextFieldAutoSize(in.byte() % 4));
        break;
      case 6: {
        const uint8_t flags = in.byte();
        field->wordWrap = flags & 1;
        field->multiline = flags & 2;
        field->displayAsPassword = flags & 4;
        // The limit comes from the same byte as the flags: 12 gives password display and a limit
        // of 5, while 14 gives 0 although its bit is set. Text, scroll and selection from earlier
        // operations are still in place when these change.
        field->maxChars = (flags & 8) ? flags % 7 : 0;
        break;
      }
      case 7:
        if (in.byte() & 1) {
          field->set_scrollH(in.index() * 7);
        } else {
          field->set_scrollV(in.index());
        }
        break;
      case 8: {
        const int begin = in.index(), end = in.index();
        field->setSelection(begin, end);
        break;
      }
      case 9: {
        // One number serves as both a line index and a character index. The results are dropped:
        // what counts is that each query returns, since no catch surrounds this loop.
        const int i = in.index();
        field->getLineMetrics(i);
        field->getCharBoundaries(i);
        field->getLineIndexOfChar(i);
        field->getLineOffset(i);
        field->getLineLength(i);
        field->getLineText(i);
        // Read in order: argument order is up to the compiler, and the same
        // input must do the same thing in every build.
        const int x = in.index() * 3, y = in.index() * 3;
        field->getCharIndexAtPoint(x, y);
        field->getLineIndexAtPoint(x, y);
        const int begin = in.index(), end = in.index();
        field->getTextFormat(begin, end);
        field->textWidth();
        field->textHeight();
        break;
      }
      case 10: {
        // Only the offset is set, so the field may lie partly or wholly outside the 64 x 32
        // canvas. The canvas is not cleared between paints, and its pixels are not examined.
        platform::display::RenderState state;
        state.matrix.tx = in.index();
        state.matrix.ty = in.index();
        field->paint(*canvas, state);
        break;
      }
      default:
        if (in.byte() & 1) {
          field->replaceSelectedText(in.text(47));
        } else {
          field->appendText(in.text(47));
        }
        break;
    }
    // Checking after every operation, not just at the end, stops the run at the first one that
    // leaves a value out of range.
    check(*field);
  }
  return 0;
}
