/*
 * Keeps returned bitmaps in a doubly linked list so that a later request can reuse one instead of
 * allocating. New entries go in at the head and searches start there, so the tail is the oldest
 * entry and the first to be disposed when room is needed. The head, tail and length are static and
 * have to change together; nodes leave only through unlink. A bitmap that is handed out leaves the
 * pool until it is put back.
 */
#include "flixel/util/FlxBitmapDataPool.h"

#include <string>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {

using platform::display::BitmapData;
using runtime::Ref;

int32_t FlxBitmapDataPool::maxLength = 8;
int32_t FlxBitmapDataPool::length = 0;
Ref<FlxBitmapDataPoolNode> FlxBitmapDataPool::_head;
Ref<FlxBitmapDataPoolNode> FlxBitmapDataPool::_tail;
platform::geom::Rectangle FlxBitmapDataPool::_rect;

namespace {

void warn(const std::string& text) {
  if (FlxG::log) {
    FlxG::log->warn(runtime::Dynamic(text));
  } else {
    runtime::Trace::trace(runtime::Dynamic(text));
  }
}

// Transparency has to match in either mode. Without exactSize a larger bitmap will do, so a
// request for 100 by 50 may be given one of 128 by 64.
bool fits(const BitmapData& bmd, int32_t w, int32_t h, bool transparent, bool exactSize) {
  if (bmd.transparent() != transparent) return false;
  if (exactSize) return bmd.width() == w && bmd.height() == h;
  return bmd.width() >= w && bmd.height() >= h;
}

}  // namespace

void FlxBitmapDataPoolNode::construct(Ref<BitmapData> bmd_, Ref<FlxBitmapDataPoolNode> prev_,
                                      Ref<FlxBitmapDataPoolNode> next_) {
  bmd = std::move(bmd_);
  // The back link is weak while next owns its node, so two neighbours do not keep each other
  // alive.
  prev = prev_;
  next = std::move(next_);
}

void FlxBitmapDataPool::unlink(FlxBitmapDataPoolNode* node) {
  // The list may hold the only references to the node, and the relinking below drops them; this
  // one keeps it alive until its own links are cleared.
  Ref<FlxBitmapDataPoolNode> keep(node);
  Ref<FlxBitmapDataPoolNode> before = node->prev.lock();
  Ref<FlxBitmapDataPoolNode> after = node->next;
  if (before) {
    before->next = after;
  } else {
    _head = after;
  }
  if (after) {
    after->prev = before;
  } else {
    _tail = before;
  }
  node->next = nullptr;
  node->prev = nullptr;
  --length;
}

// Needs a pool that is not empty, because the tail is used without a check; callers test it first.
void FlxBitmapDataPool::evictTail() {
  Ref<FlxBitmapDataPoolNode> node = _tail;
  if (node->bmd) node->bmd->dispose();
  unlink(node.get());
}

Ref<BitmapData> FlxBitmapDataPool::get(int32_t w, int32_t h, bool transparent,
                                       std::optional<uint32_t> fillColor, bool exactSize) {
  // Takes the first bitmap that fits, not the closest in size.
  for (FlxBitmapDataPoolNode* node = _head.get(); node; node = node->next.get()) {
    if (!node->bmd || !fits(*node->bmd, w, h, transparent, exactSize)) continue;
    // Taken before unlink, which may free the node.
    Ref<BitmapData> bmd = node->bmd;
    unlink(node);
    // Without a fill colour a reused bitmap keeps its old pixels. With one, only the requested w
    // by h area is filled, even if the bitmap is larger.
    if (fillColor) {
      _rect.setTo(0, 0, w, h);
      bmd->fillRect(_rect, *fillColor);
    }
    return bmd;
  }
  // With no colour given, a new bitmap starts out opaque white.
  return runtime::make<BitmapData>(w, h, transparent, fillColor.value_or(0xFFFFFFFF));
}

void FlxBitmapDataPool::put(Ref<BitmapData> bmd) {
  if (!bmd) {
    warn("FlxBitmapDataPool.put: null bitmap ignored");
    return;
  }
  // A bitmap listed twice could be handed to two users at once, so duplicates are turned away
  // before anything is evicted.
  for (FlxBitmapDataPoolNode* node = _head.get(); node; node = node->next.get()) {
    if (node->bmd == bmd) {
      warn("FlxBitmapDataPool.put: bitmap is already in the pool");
      return;
    }
  }
  // Nothing can be kept: the bitmap is given up at once.
  if (maxLength <= 0) {
    bmd->dispose();
    return;
  }
  // Makes room before inserting: with a limit of 8 and 8 held, the length drops to 7 and the
  // insert brings it back to 8.
  if (length >= maxLength && _tail) evictTail();
  Ref<FlxBitmapDataPoolNode> node = runtime::make<FlxBitmapDataPoolNode>(bmd, nullptr, _head);
  if (_head) {
    _head->prev = node;
  } else {
    _tail = node;
  }
  _head = node;
  ++length;
}

void FlxBitmapDataPool::clear() {
  for (FlxBitmapDataPoolNode* node = _head.get(); node; node = node->next.get()) {
    if (node->bmd) node->bmd->dispose();
  }
  // Unlink from the tail so no long chain of owning links unwinds recursively.
  while (_tail) unlink(_tail.get());
  length = 0;
}

// Lowering the limit disposes the oldest entries at once: with 8 held, a value of 3 evicts five. A
// negative value empties the pool, and the test of the tail ends the loop there.
int32_t FlxBitmapDataPool::set_maxLength(int32_t value) {
  if (value != maxLength) {
    while (_tail && length > value) evictTail();
  }
  maxLength = value;
  return value;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxBitmapDataPoolNode>("flixel.util.FlxBitmapDataPoolNode")
      .constructor<Ref<BitmapData>, Ref<FlxBitmapDataPoolNode>, Ref<FlxBitmapDataPoolNode>>()
      .field("bmd", &FlxBitmapDataPoolNode::bmd)
      .getter("prev", &FlxBitmapDataPoolNode::get_prev)
      .field("next", &FlxBitmapDataPoolNode::next);

  using P = FlxBitmapDataPool;
  runtime::StaticsBuilder("flixel.util.FlxBitmapDataPool")
      .staticProperty("maxLength", &P::get_maxLength, &P::set_maxLength)
      .staticProperty("length", &P::get_length)
      .staticField("_head", &P::_head)
      .staticField("_tail", &P::_tail)
      .rawStaticMethod("get", 5,
                       [](runtime::Args a) {
                         // Arguments left out by a script read as null, so they get the same
                         // defaults as an explicit null.
                         auto arg = [&](size_t i) { return i < a.size() ? a[i] : runtime::Dynamic(); };
                         bool transparent = arg(2).isNull() ? true : arg(2).asBool();
                         std::optional<uint32_t> fill;
                         // Null leaves the colour unset, which differs from 0, a real colour to
                         // fill with. The cast keeps the bits of negative integers, so -1 becomes
                         // 0xFFFFFFFF.
                         if (!arg(3).isNull()) fill = uint32_t(arg(3).asInt());
                         bool exact = arg(4).isNull() ? false : arg(4).asBool();
                         return runtime::Dynamic(static_cast<runtime::Object*>(
                             P::get(arg(0).asInt(), arg(1).asInt(), transparent, fill, exact).get()));
                       })
      .staticMethod("put", &P::put)
      .staticMethod("clear", &P::clear)
      .staticMethod("set_maxLength", &P::set_maxLength);
}

}  // namespace flixel::util
