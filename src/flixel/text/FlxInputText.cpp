/*
 * Makes a text sprite editable with mouse, touch and typing actions. All of these work on two
 * indices, _caretIndex and the anchor _selectionIndex, which updateSelection hands to the platform
 * text field while marking the graphic stale. Typed, pasted and deleted text goes through
 * replaceText into set_text. Drawing regenerates what is stale and then places the caret, the
 * selection boxes and the background, which are separate sprites around the text. Setters mostly
 * raise a regeneration flag, so several changes in one frame cost one redraw.
 */
#include "flixel/text/FlxInputText.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/touch/FlxTouch.h"
#include "flixel/input/touch/FlxTouchManager.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/text/FlxInputTextFilterMode.h"
#include "flixel/text/FlxTextAlign.h"
#include "flixel/text/TypingAction.h"
#include "platform/app/Application.h"
#include "platform/system/Clipboard.h"
#include "platform/text/TextField.h"
#include "runtime/Bind.h"
#include "runtime/Utf16.h"

namespace flixel::text {

using runtime::Dynamic;
using runtime::Ref;
using Move = MoveCursorAction;
using Command = TypingCommand;
namespace u16 = runtime::utf16;

const char* const FlxInputText::DELIMITERS[13] = {"\n", ".", "!", "?", ",", " ", ";", ":", "(", ")", "-", "_", "/"};

Ref<FlxInputTextManager> FlxInputText::globalManager;

FlxInputText::FlxInputText() = default;
// Covers an object that goes away without destroy; after destroy the manager is already reset and
// nothing happens here.
FlxInputText::~FlxInputText() {
  if (manager) manager->unregisterInputText(this);
}

void FlxInputText::construct(double x_, double y_, double fieldWidth, const std::optional<std::string>& text_,
                             int32_t size, uint32_t textColor, uint32_t background_, bool embeddedFont,
                             Ref<FlxInputTextManager> manager_) {
  filterMode = FlxInputTextFilterMode::of(FlxInputTextFilterMode::NONE);
  // Runs while _caret is still null. The style and size setters below take that as the sign of
  // set-up and apply their value even when it looks unchanged.
  FlxText::construct(x_, y_, fieldWidth, text_, size, embeddedFont);
  if (!text_ || text_->empty()) {
    textField->set_text("");
    _regen = true;
  }
  set_backgroundColor(background_);
  textField->multiline = false;
  set_wordWrap(false);
  textField->type = platform::text::TextFieldType::INPUT;
  _selectionFormat.color = selectedTextColor & 0xFFFFFF;
  _caret = runtime::make<FlxSprite>();
  _caret->makeGraphic(1, 1);
  _caret->visible = false;
  set_color(textColor);
  // set_color returns early for an unchanged colour and would then leave the caret alone, so the
  // caret's colour is set here in any case.
  caretColor = textColor;
  _caret->set_color(textColor);
  _regenCaretSize = true;
  if (background_ != 0) set_background(true);
  // The shared manager is made by the first text that is given none, and later ones reuse it. A
  // manager passed in serves this text only and does not become the shared one.
  if (!manager_ && !globalManager) globalManager = runtime::make<FlxInputTextManager>();
  manager = manager_ ? manager_ : globalManager;
  manager->registerInputText(this);
}

void FlxInputText::destroy() {
  // Comes first, while the manager, the signals and the text field still exist: it gives up the
  // manager's focus and tells the onFocusChange listeners.
  endFocus();
  if (manager) manager->unregisterInputText(this);
  // With the manager gone, a later setManager only logs a warning.
  manager.reset();
  onEnter.destroy();
  onFocusChange.destroy();
  onScrollChange.destroy();
  onTextChange.destroy();
  for (Ref<FlxSprite>* sprite : {&_caret, &_backgroundSprite, &_fieldBorderSprite}) {
    if (*sprite) (*sprite)->destroy();
    sprite->reset();
  }
  _pointerCamera = {};
  while (!_selectionBoxes.empty()) {
    if (_selectionBoxes.back()) _selectionBoxes.back()->destroy();
    _selectionBoxes.pop_back();
  }
  _currentTouch.reset();
  FlxText::destroy();
}

void FlxInputText::update(double elapsed) {
  FlxSprite::update(elapsed);
  _caretTimer += elapsed;
  // A 1.2 s blink, on for its first 0.6 s; any move restarts it.
  if (_caret)
    _caret->visible = std::fmod(_caretTimer, 1.2) < 0.6 && hasFocus && editable &&
                      get_selectionBeginIndex() == get_selectionEndIndex() && isCaretLineVisible();
  // Touches are looked at only when the mouse is not over the field, so one update does not handle
  // a press there twice.
  if (visible && !updateMouseInput(elapsed)) updateTouchInput(elapsed);
  // Lasts until the end of one update. It keeps the press that led to startFocus, for example on a
  // button elsewhere, from counting as a press outside and ending the focus at once.
  _justGainedFocus = false;
}

void FlxInputText::draw() {
  // Comes before any drawing because it also sizes and places the helper sprites. They are then
  // drawn from back to front: border, background, selection, text, caret.
  regenGraphic();
  drawSprite(_fieldBorderSprite.get());
  drawSprite(_backgroundSprite.get());
  for (const Ref<FlxSprite>& box : _selectionBoxes) drawSprite(box.get());
  FlxText::draw();
  drawSprite(_caret.get());
}

void FlxInputText::drawSprite(FlxSprite* sprite) {
  if (!sprite || !sprite->visible) return;
  // The helpers are independent sprites, so scroll factor and cameras are copied on each draw to
  // follow changes made to the text.
  sprite->scrollFactor->copyFrom(scrollFactor);
  sprite->set_cameras(getCameras());
  sprite->draw();
}

void FlxInputText::regenGraphic() {
  // Noted before the base call, which may clear the flag. The caret and selection are measured
  // from the new layout, so they can only be placed after that call.
  const bool wasStale = _regen;
  FlxText::regenGraphic();
  // The size comes before the position, because placing the caret also clips it to its size.
  if (_regenCaretSize) updateCaretSize();
  if (wasStale) {
    updateCaretPosition();
    updateSelectionBoxes();
  }
  if (_regenBackground) regenBackground();
}

void FlxInputText::applyFormats(TextFormat& scratch, bool useBorderColor) {
  if (!textField) return;
  // Applying formats may move the field's scroll position, so both values are saved here and
  // written back at the end.
  const int32_t h = textField->get_scrollH(), v = textField->get_scrollV();
  FlxText::applyFormats(scratch, useBorderColor);
  // The selected range gets its own colour only in the pass that is not for the border, and only
  // if the range lies within the text.
  if (!useBorderColor && useSelectedTextFormat && get_selectionBeginIndex() != get_selectionEndIndex() &&
      get_selectionBeginIndex() >= 0 && get_selectionEndIndex() <= length())
    textField->setTextFormat(_selectionFormat, get_selectionBeginIndex(), get_selectionEndIndex());
  textField->set_scrollH(h);
  textField->set_scrollV(v);
}

bool FlxInputText::set_background(bool value) {
  if (value == background) return value;
  background = value;
  if (value) {
    // The two sprites exist only while the background is on. They are filled in by regenBackground
    // at the next regeneration, and turning the background off destroys them.
    if (!_backgroundSprite) _backgroundSprite = runtime::make<FlxSprite>();
    if (!_fieldBorderSprite) _fieldBorderSprite = runtime::make<FlxSprite>();
    _regenBackground = true;
  } else {
    for (Ref<FlxSprite>* sprite : {&_backgroundSprite, &_fieldBorderSprite}) {
      if (*sprite) (*sprite)->destroy();
      sprite->reset();
    }
  }
  return value;
}

void FlxInputText::regenBackground() {
  if (!background || !_backgroundSprite || !_fieldBorderSprite) return;
  _regenBackground = false;
  const int32_t w = int32_t(get_fieldWidth()), h = int32_t(get_fieldHeight());
  const int32_t t = std::max(0, fieldBorderThickness);
  if (t >= 1) {
    // One filled rectangle behind the field rather than a frame: a field of 100 by 20 with
    // thickness 2 gives 104 by 24, placed 2 up and 2 left. The background sprite covers its
    // middle.
    _fieldBorderSprite->makeGraphic(std::max(1, w + 2 * t), std::max(1, h + 2 * t), fieldBorderColor);
    _fieldBorderSprite->visible = true;
  } else {
    _fieldBorderSprite->visible = false;
  }
  // The top byte is alpha, and a fully transparent background is hidden instead of drawn.
  if ((backgroundColor >> 24) != 0) {
    _backgroundSprite->makeGraphic(std::max(1, w), std::max(1, h), backgroundColor);
    _backgroundSprite->visible = true;
  } else {
    _backgroundSprite->visible = false;
  }
  updateBackgroundPosition();
}

void FlxInputText::updateBackgroundPosition() {
  if (!background || !_backgroundSprite || !_fieldBorderSprite) return;
  const double t = std::max(0, fieldBorderThickness);
  // Called on its own when only the position changes, which needs no new graphics.
  _fieldBorderSprite->set_x(x - t);
  _fieldBorderSprite->set_y(y - t);
  _backgroundSprite->set_x(x);
  _backgroundSprite->set_y(y);
  clipSprite(_fieldBorderSprite.get(), true);
  clipSprite(_backgroundSprite.get());
}

void FlxInputText::updateCaretSize() {
  if (!_caret || !textField) return;
  _regenCaretSize = false;
  // Empty text has no measured line, so the caret's height comes from the sprite's stored height.
  const double height_ = text.empty() ? height - 4 : textField->getLineMetrics(0).height;
  _caret->makeGraphic(std::max(1, caretWidth), std::max(1, int32_t(height_)));
  clipSprite(_caret.get());
}

void FlxInputText::clipSprite(FlxSprite* sprite, bool border) {
  // Limits a helper sprite to the field's area. The area is built relative to the text, cut by the
  // text's own clipRect, shifted into the sprite's coordinates and cut again by the sprite's size.
  // With a field 100 wide at x 10, a caret 4 wide at x 108 keeps a clip 2 wide. The border sprite
  // gets an area larger by its thickness on each side.
  if (!sprite) return;
  const double t = border ? std::max(0, fieldBorderThickness) : 0;
  // The stored size: clipping runs inside regeneration, which a size query
  // would start again.
  double ax = -t, ay = -t, aw = width + 2 * t, ah = height + 2 * t;
  if (clipRect) {
    const double l = std::max(ax, clipRect->x), top = std::max(ay, clipRect->y);
    const double r = std::min(ax + aw, clipRect->x + clipRect->width);
    const double b = std::min(ay + ah, clipRect->y + clipRect->height);
    ax = l, ay = top, aw = std::max(0.0, r - l), ah = std::max(0.0, b - top);
  }
  ax += x - sprite->x;
  ay += y - sprite->y;
  const double l = std::max(0.0, ax), top = std::max(0.0, ay);
  const double r = std::min(sprite->width, ax + aw), b = std::min(sprite->height, ay + ah);
  Ref<math::FlxRect> rect = sprite->clipRect ? sprite->clipRect : math::FlxRect::get();
  // Where nothing overlaps, the size is held at 0 instead of going negative.
  rect->set(l, top, std::max(0.0, r - l), std::max(0.0, b - top));
  sprite->set_clipRect(rect);
}

double FlxInputText::set_x(double value) {
  if (value == x) return value;
  FlxText::set_x(value);
  // The helpers hold world positions of their own and would stay behind if the text moved without
  // them.
  updateBackgroundPosition();
  updateCaretPosition();
  updateSelectionBoxes();
  return value;
}

double FlxInputText::set_y(double value) {
  if (value == y) return value;
  FlxText::set_y(value);
  updateBackgroundPosition();
  updateCaretPosition();
  updateSelectionBoxes();
  return value;
}

Ref<math::FlxRect> FlxInputText::set_clipRect(Ref<math::FlxRect> rect) {
  Ref<math::FlxRect> result = FlxText::set_clipRect(std::move(rect));
  // Each helper's clip is derived from the text's clipRect, so all of them are worked out again
  // when it changes.
  clipSprite(_backgroundSprite.get());
  clipSprite(_fieldBorderSprite.get(), true);
  clipSprite(_caret.get());
  for (const Ref<FlxSprite>& box : _selectionBoxes) clipSprite(box.get());
  return result;
}

void FlxInputText::updateCaretPosition() {
  if (!textField || !_caret) return;
  // Boundaries are given for unscrolled text, so the scroll is subtracted to get the place on
  // screen.
  const double scrollOffset = getScrollVOffset(), scrollH = get_scrollH();
  if (text.empty()) {
    // No unit to measure, so the alignment decides where the caret waits.
    _caret->set_x(x + getCaretOffsetX());
    _caret->set_y(y + GUTTER);
  } else if (auto before = getCharBoundaries(_caretIndex - 1)) {
    // The right edge of the unit before the caret is preferred: a unit at 20 that is 8 wide,
    // scrolled by 5, puts the caret at x + 23. The left edge of the unit at the caret is used when
    // there is none before it with boundaries, as at the start of the text.
    _caret->set_x(x + before->x + before->width - scrollH);
    _caret->set_y(y + before->y - scrollOffset);
  } else if (auto at = getCharBoundaries(_caretIndex)) {
    _caret->set_x(x + at->x - scrollH);
    _caret->set_y(y + at->y - scrollOffset);
  } else {
    // Neither neighbour has boundaries, for instance on a blank line, so the place comes from the
    // alignment and the line's height in the text.
    _caret->set_x(x + getCaretOffsetX());
    _caret->set_y(y + GUTTER + getLineY(getLineIndexOfChar(_caretIndex)) - scrollOffset);
  }
  clipSprite(_caret.get());
}

void FlxInputText::updateSelectionBoxes() {
  if (!textField) return;
  const int32_t top = textField->get_scrollV(), bottom = textField->bottomScrollV();
  const size_t visibleLines = size_t(std::max(0, bottom - top + 1));
  while (_selectionBoxes.size() > visibleLines) {
    if (_selectionBoxes.back()) _selectionBoxes.back()->destroy();
    _selectionBoxes.pop_back();
  }
  const int32_t begin = get_selectionBeginIndex(), end = get_selectionEndIndex();
  if (begin == end) {
    for (const Ref<FlxSprite>& box : _selectionBoxes)
      if (box) box->visible = false;
    return;
  }
  const int32_t firstLine = getLineIndexOfChar(begin), lastLine = getLineIndexOfChar(end);
  const double scrollOffset = getScrollVOffset(), scrollH = get_scrollH();
  // Stored sizes: this runs inside regeneration, which a size query would
  // start again.
  const double fieldW = width, fieldH = height;
  size_t k = 0;
  // Box k belongs to the k-th visible line, so k advances even for lines that are skipped.
  for (int32_t line = top - 1; line <= bottom - 1; ++line, ++k) {
    if (k >= _selectionBoxes.size()) _selectionBoxes.resize(k + 1);
    Ref<FlxSprite>& box = _selectionBoxes[k];
    if (line < firstLine || line > lastLine) {
      if (box) box->visible = false;
      continue;
    }
    const int32_t lineOffset = textField->getLineOffset(line);
    // The part of the selection on this line, with stop exclusive: a selection from 4 to 12 on a
    // line that starts at 10 with length 8 gives 10 to 12.
    const int32_t start = std::max(begin, lineOffset);
    const int32_t stop = std::min(end, lineOffset + textField->getLineLength(line));
    const auto startBounds = getCharBoundaries(start);
    auto endBounds = getCharBoundaries(stop - 1);
    // The last unit of a line may be its break, which has no boundaries.
    if (!endBounds && start < stop) endBounds = getCharBoundaries(stop - 2);
    // A box covers one row only, so it is hidden when an end cannot be measured or the two ends
    // lie at different heights.
    if (!startBounds || !endBounds || std::abs(startBounds->y - endBounds->y) > 1e-7) {
      if (box) box->visible = false;
      continue;
    }
    if (!box) {
      box = runtime::make<FlxSprite>();
      box->set_color(selectionColor);
      // Sprite alpha runs from 0 to 1, so the colour's top byte is divided by 255: 0x80 gives
      // about 0.5.
      box->set_alpha((selectionColor >> 24) / 255.0);
    }
    double bx = startBounds->x - scrollH, by = startBounds->y - scrollOffset;
    double br = endBounds->x + endBounds->width - startBounds->x + bx, bb = startBounds->height + by;
    // Cuts the box to the field, as a selection may reach beyond the visible part on any side.
    bx = std::max(bx, 0.0), by = std::max(by, 0.0);
    br = std::min(br, fieldW), bb = std::min(bb, fieldH);
    box->set_x(x + bx);
    box->set_y(y + by);
    const int32_t w = int32_t(std::max(0.0, br - bx)), h = int32_t(std::max(0.0, bb - by));
    if (w > 0 && h > 0) {
      // Drawn white, so that the sprite's colour alone gives the selection its tint.
      box->makeGraphic(w, h, 0xFFFFFFFF);
      clipSprite(box.get());
      box->visible = true;
    } else {
      // Scrolled wholly out of the field: nothing to show.
      box->visible = false;
    }
  }
}

// ---------------------------------------------------------------- pointer

bool FlxInputText::updateMouseInput(double elapsed) {
  input::mouse::FlxMouse* mouse = FlxG::mouse.get();
  if (!mouse) return false;
  // Handled before the overlap test, so a drag that began in the field goes on, scrolls and ends
  // properly when the pointer is outside it.
  if (_mouseDown) {
    updatePointerDrag(*mouse, elapsed);
    if (mouse->get_justMoved()) updatePointerMove(*mouse);
    if (mouse->get_released()) {
      updatePointerRelease(*mouse);
      _mouseDown = false;
    }
  } else if (mouse->get_justReleased()) {
    // A click that did not begin in this field breaks the double-press sequence.
    _lastPressTime = kNoPress;
  }
  if (!checkPointerOverlap(*mouse)) {
    if (mouse->get_justPressed() && !_justGainedFocus) endFocus();
    return false;
  }
  if (mouse->get_justPressed() && selectable) {
    _mouseDown = true;
    updatePointerPress(*mouse);
  }
  if (mouse->wheel != 0 && mouseWheelEnabled) {
    const int32_t before = get_scrollV();
    // A positive wheel value scrolls towards the top. Only the upper limit is applied here, and
    // the position is read back afterwards, so listeners hear of a real change only.
    set_scrollV(std::min(before - mouse->wheel, get_maxScrollV()));
    if (get_scrollV() != before) onScrollChange.dispatch(get_scrollH(), get_scrollV());
  }
  return true;
}

bool FlxInputText::updateTouchInput(double elapsed) {
  input::touch::FlxTouchManager* touches = FlxG::touches.get();
  if (!touches) return false;
  if (_currentTouch) {
    input::touch::FlxTouch& touch = *_currentTouch;
    updatePointerDrag(touch, elapsed);
    // A touch is compared with its last stored position, and the selection is followed only when
    // that differs.
    if (!_lastTouchX || !_lastTouchY || touch.x != *_lastTouchX || touch.y != *_lastTouchY) {
      updatePointerMove(touch);
      _lastTouchX = touch.x;
      _lastTouchY = touch.y;
    }
    if (touch.get_released()) {
      updatePointerRelease(touch);
      _currentTouch.reset();
      _lastTouchX.reset();
      _lastTouchY.reset();
    }
  }
  bool pressedOutside = false;
  for (const Ref<input::touch::FlxTouch>& touch : touches->list) {
    if (checkPointerOverlap(*touch)) {
      if (touch->get_justPressed() && selectable) {
        _currentTouch = touch;
        _lastTouchX = touch->x;
        _lastTouchY = touch->y;
        updatePointerPress(*touch);
      }
      // The first touch over the field settles the result, so a press elsewhere in the same update
      // does not end the focus.
      return true;
    }
    if (touch->get_justPressed()) {
      pressedOutside = true;
      _lastPressTime = kNoPress;
    }
  }
  // A second finger pressed outside does not end the focus while the first is still being
  // followed.
  if (pressedOutside && !_currentTouch && !_justGainedFocus) endFocus();
  return false;
}

bool FlxInputText::checkPointerOverlap(input::FlxPointer& pointer) {
  const CameraList* cameras = getCameras();
  if (!cameras) return false;
  for (const Ref<FlxCamera>& camera : *cameras) {
    math::FlxPoint world = pointer.getWorldPosition(camera.get());
    const bool over = overlapsPoint(world, true, camera.get());
    // getWorldPosition hands out a pooled point, which goes back once it has been used.
    world->put();
    if (over) {
      // The first camera that shows the field under the pointer is kept, so later moves are
      // measured through the same one. A release clears it, and the weak reference does not keep
      // the camera alive.
      if (!_pointerCamera.get()) _pointerCamera = runtime::WeakRef<FlxCamera>(camera.get());
      return true;
    }
  }
  return false;
}

math::FlxPoint FlxInputText::getRelativePosition(input::FlxPointer& pointer) {
  // Gives the pointer's place relative to the text's top left corner, without the text's own
  // scroll, which callers add. The caller also returns the point with put().
  FlxCamera* camera = _pointerCamera.get() ? _pointerCamera.get() : FlxG::camera.get();
  math::FlxPoint p = pointer.getWorldPosition(camera);
  math::FlxPoint screen = getScreenPosition(nullptr, camera);
  const double scrollX = camera ? camera->scroll->x : 0, scrollY = camera ? camera->scroll->y : 0;
  p->set(p->x - scrollX - screen->x, p->y - scrollY - screen->y);
  screen->put();
  return p;
}

void FlxInputText::updatePointerPress(input::FlxPointer& pointer) {
  startFocus();
  math::FlxPoint p = getRelativePosition(pointer);
  // Caret and anchor meet at the pressed place, which drops an old selection and starts a new one.
  _caretIndex = _selectionIndex = getCharAtPosition(p->x + get_scrollH(), p->y + getScrollVOffset());
  p->put();
  // Keeping the scroll stops the text from shifting under the pointer, which would make the next
  // move hit another unit.
  updateSelection(true);
  _caretTimer = 0;
}

void FlxInputText::updatePointerMove(input::FlxPointer& pointer) {
  if (_selectionIndex < 0) return;
  math::FlxPoint p = getRelativePosition(pointer);
  const int32_t index = getCharAtPosition(p->x + get_scrollH(), p->y + getScrollVOffset());
  p->put();
  if (index == _caretIndex) return;
  // Only the caret moves. The anchor stays where the press put it, so the range between them is
  // the selection.
  _caretIndex = index;
  updateSelection(true);
  _caretTimer = 0;
}

void FlxInputText::updatePointerDrag(input::FlxPointer& pointer, double elapsed) {
  if (!textField) return;
  math::FlxPoint p = getRelativePosition(pointer);
  const double px = p->x, py = p->y;
  p->put();
  const int32_t oldH = get_scrollH(), oldV = get_scrollV();
  const double w = get_fieldWidth(), h = get_fieldHeight();
  if (px > w - 1) {
    // Scrolls faster the further out the pointer is, from 1 to 10 per update: 50 past the right
    // edge gives 5.
    set_scrollH(oldH + int32_t(std::clamp((px - w) * 0.1, 1.0, 10.0)));
  } else if (px < 1) {
    set_scrollH(oldH - int32_t(std::clamp(-px * 0.1, 1.0, 10.0)));
  }
  _scrollVCounter += elapsed;
  // Vertical steps are whole lines, so they are taken only after more than 0.1 s has built up. A
  // pointer 120 below the field gives 3.6, which is cut to 3 lines.
  if (_scrollVCounter > 0.1) {
    if (py > h - 2) {
      set_scrollV(int32_t(std::min(oldV + std::clamp((py - h) * 0.03, 1.0, 5.0), double(get_maxScrollV()))));
    } else if (py < 2) {
      set_scrollV(oldV - int32_t(std::clamp(-py * 0.03, 1.0, 5.0)));
    }
    _scrollVCounter = 0;
  }
  if (get_scrollH() != oldH || get_scrollV() != oldV) onScrollChange.dispatch(get_scrollH(), get_scrollV());
}

void FlxInputText::updatePointerRelease(input::FlxPointer& pointer) {
  if (!hasFocus) return;
  _caretTimer = 0;
  _pointerCamera = {};
  const int32_t now = FlxG::game ? FlxG::game->ticks : 0;
  // A release at least 500 ticks after the last one only stores its time. A quicker one selects
  // the word, and kNoPress then replaces the time so that the pair is not reused.
  if (now - _lastPressTime >= 500) {
    _lastPressTime = now;
  } else {
    updatePointerDoublePress(pointer);
    _lastPressTime = kNoPress;
  }
}

platform::geom::Rectangle FlxInputText::getLimeBounds(FlxCamera* camera) {
  if (!camera) camera = FlxG::camera.get();
  if (!camera) return {};
  Ref<math::FlxRect> bounds = getScreenBounds(nullptr, camera);
  const double scaleModeX = FlxG::scaleMode ? FlxG::scaleMode->scale->x : 1;
  const double scaleModeY = FlxG::scaleMode ? FlxG::scaleMode->scale->y : 1;
  const double gameX = FlxG::game ? FlxG::game->x : 0, gameY = FlxG::game ? FlxG::game->y : 0;
  // Maps camera coordinates to the stage: scale by the camera's total scale, correct for zooming
  // about the camera's centre and add the game object's position. A camera 640 wide with scaleX 2,
  // initialZoom 1 and a mode scale of 1 shifts the result 320 to the left.
  const platform::geom::Rectangle result(
      camera->totalScaleX * bounds->x - (camera->scaleX - camera->initialZoom) * (camera->width / 2.0) * scaleModeX +
          gameX,
      camera->totalScaleY * bounds->y - (camera->scaleY - camera->initialZoom) * (camera->height / 2.0) * scaleModeY +
          gameY,
      bounds->width * camera->totalScaleX, bounds->height * camera->totalScaleY);
  bounds->put();
  return result;
}

void FlxInputText::updatePointerDoublePress(input::FlxPointer&) {
  const std::u16string all = units();
  const int32_t n = int32_t(all.size());
  if (n == 0 || _caretIndex < 0 || _caretIndex > n) return;
  // At least 1, because s - 1 becomes an unsigned search position and must not drop below zero.
  const int32_t s = std::max(_caretIndex, 1);
  int32_t start = 0, end = n;
  for (const char* d : DELIMITERS) {
    const std::u16string delimiter = u16::fromUtf8(d);
    // Narrows the range to the nearest delimiter on each side. In "one two" with the caret at 5,
    // the space at 3 sets start to 4 and no later delimiter leaves end at 7, which selects "two".
    const size_t before = all.rfind(delimiter, size_t(s - 1));
    if (before != std::u16string::npos) start = std::max(start, int32_t(before) + 1);
    const size_t after = all.find(delimiter, size_t(s));
    if (after != std::u16string::npos) end = std::min(end, int32_t(after));
  }
  // Nothing lies between the delimiters, so the caret and selection stay as the press left them.
  if (start == end) return;
  _selectionIndex = start;
  _caretIndex = end;
  updateSelection(false);
}

// ------------------------------------------------------------------ focus

void FlxInputText::startFocus() {
  if (hasFocus) return;
  // Set before the manager and the listeners are called, so a call back into startFocus returns at
  // once.
  hasFocus = true;
  if (platform::app::Application* app = platform::app::Application::current())
    app->setTextInputRect(getLimeBounds(_pointerCamera.get()));
  if (manager) manager->setFocus(this);
  // A negative index means that the caret has not been placed yet; the first focus puts it at the
  // end of the text.
  if (_caretIndex < 0) {
    _caretIndex = _selectionIndex = length();
    updateSelection(true);
  }
  _caretTimer = 0;
  _justGainedFocus = true;
  onFocusChange.dispatch(true);
}

void FlxInputText::endFocus() {
  if (!hasFocus) return;
  hasFocus = false;
  // Another text may already have taken the focus, and in that case the manager is left alone.
  // hasFocus is already false here, so a call back into endFocus does nothing.
  if (manager && manager->focus == this) manager->setFocus(nullptr);
  // The selection shrinks to the caret, and the view keeps its scroll position.
  if (_selectionIndex != _caretIndex) {
    _selectionIndex = _caretIndex;
    updateSelection(true);
  }
  onFocusChange.dispatch(false);
}

void FlxInputText::dispatchTypingAction(const runtime::EnumValue& action) {
  // Parameters are read by position below, so values of other enums are turned away first.
  if (action.enumInfo() != &TypingAction::info()) return;
  const auto& params = action.params();
  switch (action.index()) {
    case TypingAction::ADD_TEXT:
      // Only text entry is barred here for a field that is not editable. The caret still moves,
      // and commands make their own check.
      if (editable) addText(params[0].toString());
      break;
    case TypingAction::MOVE_CURSOR:
      if (auto* move = params[0].as<runtime::EnumValue>()) moveCursor(Move::Tag(move->index()), params[1].asBool());
      break;
    case TypingAction::COMMAND:
      if (auto* command = params[0].as<runtime::EnumValue>()) runCommand(Command::Tag(command->index()));
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- editing

std::u16string FlxInputText::units() const { return u16::fromUtf8(text); }
// Indices and lengths count UTF-16 units, not bytes: an accented e in one code point is two UTF-8
// bytes but one unit, and most emoji are two units. The whole text is converted on each call, so
// loops are better off with a stored copy.
int32_t FlxInputText::length() const { return int32_t(units().size()); }

void FlxInputText::addText(const std::string& newText) {
  const std::string filtered = filterText(newText);
  // Input that is filtered away entirely leaves a selection in place instead of deleting it.
  if (filtered.empty()) return;
  replaceSelectedText(filtered);
  onTextChange.dispatch(text, "input");
}

void FlxInputText::replaceSelectedText(const std::optional<std::string>& newText) {
  const std::string value = newText.value_or("");
  const bool selection = get_selectionBeginIndex() != get_selectionEndIndex();
  if (value.empty() && !selection) return;
  // A full field accepts nothing more at the caret, but replacing a selection is still allowed. A
  // limit of 0 means no limit.
  if (!selection && get_maxChars() > 0 && length() >= get_maxChars()) return;
  replaceText(std::max(get_selectionBeginIndex(), 0), get_selectionEndIndex(), value);
}

void FlxInputText::replaceText(int32_t start, int32_t end, const std::optional<std::string>& newText) {
  const std::u16string current = units();
  // The end is exclusive, and a range outside the text changes nothing.
  if (end < start || start < 0 || end > int32_t(current.size()) || !newText) return;
  const std::u16string inserted = u16::fromUtf8(*newText);
  set_text(u16::toUtf8(current.substr(0, size_t(start)) + inserted + current.substr(size_t(end))));
  // Placed after set_text, which itself clamps or resets the indices. Replacing 1 to 3 of "abcd"
  // with "X" gives "aXd" and a caret at 2.
  _caretIndex = _selectionIndex = start + int32_t(inserted.size());
  updateSelection(false);
  _caretTimer = 0;
}

std::string FlxInputText::filterText(const std::string& newText) const {
  std::string result = newText;
  // The case is changed first, so the filter mode judges the letters that will really be inserted.
  if (forceCase == 1) result = runtime::utf16::toUpperCase(result);
  if (forceCase == 2) result = runtime::utf16::toLowerCase(result);
  return FlxInputTextFilterMode::apply(filterMode.get(), result);
}

void FlxInputText::deleteSelection(int32_t, int32_t, const char* kind) {
  // Works on the current selection, not on the arguments, so callers set the selection beforehand.
  replaceSelectedText(std::string());
  _selectionIndex = _caretIndex;
  onTextChange.dispatch(text, kind);
}

void FlxInputText::runCommand(Command::Tag command) {
  const bool selection = get_selectionBeginIndex() != get_selectionEndIndex();
  switch (command) {
    case Command::NEW_LINE:
      if (editable && get_multiline()) {
        addText("\n");
      } else {
        // Enter breaks the line only in an editable multiline field, but onEnter is dispatched
        // either way.
        _caretTimer = 0;
      }
      onEnter.dispatch(text);
      break;
    case Command::DELETE_LEFT:
    case Command::DELETE_RIGHT: {
      if (!editable) break;
      const bool left = command == Command::DELETE_LEFT;
      if (!selection) {
        // With nothing selected, the anchor moves one unit away from the caret, so a single
        // deletion takes the same path as deleting a selection. At the edge of the text nothing
        // becomes selected and only the blink restarts.
        if (left && _caretIndex > 0) _selectionIndex = _caretIndex - 1;
        if (!left && _caretIndex < length()) _selectionIndex = _caretIndex + 1;
      }
      if (get_selectionBeginIndex() == get_selectionEndIndex()) {
        _caretTimer = 0;
        break;
      }
      deleteSelection(get_selectionBeginIndex(), get_selectionEndIndex(), left ? "backspace" : "delete");
      break;
    }
    case Command::COPY:
    case Command::CUT: {
      // Password text does not reach the clipboard, neither by copying nor by cutting.
      if (!selection || get_passwordMode()) break;
      if (command == Command::CUT && !editable) break;
      const std::u16string all = units();
      const int32_t begin = std::max(get_selectionBeginIndex(), 0);
      const std::u16string selected = all.substr(size_t(begin), size_t(get_selectionEndIndex() - begin));
      platform::system::Clipboard::setText(u16::toUtf8(selected));
      if (command == Command::CUT) replaceSelectedText(std::string());
      break;
    }
    case Command::PASTE:
      // Pasted text passes the same filter as typed text.
      if (editable) addText(platform::system::Clipboard::text());
      break;
    case Command::SELECT_ALL:
      // The caret goes to the end and the anchor to the start, so a following move with shift
      // changes the end of the range.
      _caretIndex = length();
      _selectionIndex = 0;
      if (textField) updateSelection(false);
      break;
  }
}

namespace {

// Whether unit `index` of `all` is one of `DELIMITERS` (each one ASCII
// character).
bool delimiterAt(const std::u16string& all, int32_t index) {
  if (index < 0 || index >= int32_t(all.size())) return false;
  const char16_t c = all[size_t(index)];
  return std::any_of(std::begin(FlxInputText::DELIMITERS), std::end(FlxInputText::DELIMITERS),
                     [&](const char* d) { return d[1] == '\0' && c == char16_t(d[0]); });
}

}  // namespace

bool FlxInputText::isDelimiter(int32_t index) const { return delimiterAt(units(), index); }

void FlxInputText::moveCursor(Move::Tag move, bool shift) {
  const int32_t n = length();
  // A caret that was never placed is negative and counts as 0 here.
  int32_t caret = std::clamp(_caretIndex, 0, n);
  const int32_t line = getLineIndexOfChar(caret);
  const int32_t lines = textField ? textField->numLines() : 1;
  switch (move) {
    case Move::LEFT:
      if (caret > 0) --caret;
      break;
    case Move::RIGHT:
      if (caret < n) ++caret;
      break;
    case Move::UP:
      // Keeps the horizontal place rather than the unit count, so lines of different length or
      // letter width line up by eye.
      if (line > 0) caret = getCharIndexOnDifferentLine(caret, line - 1);
      break;
    case Move::DOWN:
      if (line < lines - 1) caret = getCharIndexOnDifferentLine(caret, line + 1);
      break;
    case Move::TOP:
      caret = 0;
      break;
    case Move::BOTTOM:
      caret = n;
      break;
    case Move::LINE_LEFT:
      if (textField) caret = textField->getLineOffset(line);
      break;
    case Move::LINE_RIGHT:
      // The unit just before the next line's start, which is the line break after a hard break: if
      // the next line starts at 6, the caret goes to 5. The last line ends with the text.
      caret = textField && line < lines - 1 ? textField->getLineOffset(line + 1) - 1 : n;
      break;
    // The text is taken once for the whole walk, so a move over a long
    // word costs its length, not its length times the text's.
    case Move::WORD_LEFT: {
      const std::u16string all = units();
      // Steps back over delimiters and then over the word before them. In "foo bar" the caret goes
      // from 7 to 4, and from 4 to 0.
      if (caret > 0) --caret;
      while (caret > 0 && delimiterAt(all, caret)) --caret;
      while (caret > 0 && !delimiterAt(all, caret - 1)) --caret;
      break;
    }
    case Move::WORD_RIGHT: {
      // Passes the rest of the word and then the delimiters after it, so in "foo bar" the caret
      // goes from 0 to 4, the start of the next word.
      const std::u16string all = units();
      while (caret < n && !delimiterAt(all, caret)) ++caret;
      while (caret < n && delimiterAt(all, caret)) ++caret;
      break;
    }
  }
  _caretIndex = caret;
  // With shift the anchor stays put, and the move extends or shrinks the selection.
  if (!shift) _selectionIndex = _caretIndex;
  if (textField) updateSelection(false);
  _caretTimer = 0;
}

void FlxInputText::setSelection(int32_t begin, int32_t end) {
  // The begin is the anchor and the end is the caret, so an end before the begin gives a selection
  // made backwards.
  _selectionIndex = begin;
  _caretIndex = end;
  if (textField) updateSelection(false);
}

void FlxInputText::updateSelection(bool keepScroll) {
  if (!textField) return;
  // Setting the selection may make the field scroll. The old position is noted so that it can be
  // restored with keepScroll, or a change reported to onScrollChange without it.
  const int32_t oldH = textField->get_scrollH(), oldV = textField->get_scrollV();
  textField->setSelection(_selectionIndex, _caretIndex);
  _regen = true;
  if (keepScroll) {
    if (textField->get_scrollH() != oldH) textField->set_scrollH(oldH);
    // A vertical position of 0 is written back even if it is unchanged, as set_scrollV does too.
    if (!(textField->get_scrollV() == oldV && oldV != 0)) textField->set_scrollV(oldV);
    return;
  }
  if (textField->get_scrollH() != oldH || textField->get_scrollV() != oldV)
    onScrollChange.dispatch(textField->get_scrollH(), textField->get_scrollV());
}

void FlxInputText::setManager(Ref<FlxInputTextManager> newManager) {
  if (!manager) {
    if (FlxG::log) FlxG::log->warn(Dynamic("Cannot set manager once destroyed"));
    return;
  }
  if (newManager == manager) return;
  // Read before unregistering, which may clear the focus, so that the new manager can take it
  // over.
  const bool focused = manager->focus == this;
  manager->unregisterInputText(this);
  if (newManager) {
    newManager->registerInputText(this);
    if (focused) newManager->setFocus(this);
  }
  // Passing null leaves the text without a manager, and later calls then end in the warning above.
  manager = std::move(newManager);
}

// --------------------------------------------------------------- geometry

std::optional<platform::geom::Rectangle> FlxInputText::getCharBoundaries(int32_t index) const {
  if (!textField) return std::nullopt;
  const platform::geom::Rectangle r = textField->getCharBoundaries(index);
  // A rectangle without width and height means that the unit has no boundaries, as with a line
  // break. Callers get an empty optional and choose a fallback.
  if (r.width == 0 && r.height == 0) return std::nullopt;
  return r;
}

int32_t FlxInputText::getLineIndexOfChar(int32_t index) const {
  if (!textField) return 0;
  // The index after the last unit is a valid caret place but has no unit to look up, so it belongs
  // to the last line.
  if (index == length()) return textField->numLines() - 1;
  return textField->getLineIndexOfChar(index);
}

double FlxInputText::getLineY(int32_t line) const {
  double y = 0;
  for (int32_t i = 0; i < line && textField; ++i) y += textField->getLineMetrics(i).height;
  return y;
}

double FlxInputText::getScrollVOffset() const { return textField ? getLineY(textField->get_scrollV() - 1) : 0; }

int32_t FlxInputText::getCharAtPosition(double px, double py) const {
  if (!textField) return 0;
  // A point above or below the text is moved to its first or last line. The coordinates are those
  // of unscrolled text.
  py = std::max(std::min(py, textField->textHeight()), double(GUTTER));
  const int32_t lines = textField->numLines();
  double top = GUTTER;
  for (int32_t line = 0; line < lines; ++line) {
    const double height = textField->getLineMetrics(line).height;
    if (py >= top && py <= top + height) {
      px = std::max(px, double(GUTTER));
      const int32_t offset = textField->getLineOffset(line), count = textField->getLineLength(line);
      for (int32_t i = offset; i < offset + count; ++i) {
        std::optional<platform::geom::Rectangle> b = getCharBoundaries(i);
        if (!b) return i;
        // The nearer side of the unit wins: for one at 10 that is 8 wide, 13 gives the index
        // before it and 15 the index after it.
        if (px <= b->x + b->width) return px <= b->x + b->width / 2 ? i : i + 1;
      }
      return offset + count;
    }
    top += height;
  }
  return length();
}

int32_t FlxInputText::getCharIndexOnDifferentLine(int32_t charIndex, int32_t line) const {
  // A bad index or line gives -1, which callers must not use as a caret position.
  if (!textField || charIndex < 0 || charIndex > length() || line < 0 || line > textField->numLines() - 1)
    return -1;
  std::optional<platform::geom::Rectangle> before = charIndex > 0 ? getCharBoundaries(charIndex - 1) : std::nullopt;
  // Aims at the caret's horizontal place, the right edge of the unit before it, and below at the
  // middle of the target line, so that rounding cannot pick a neighbouring line.
  const double px = before ? before->x + before->width : GUTTER;
  const double py = getLineY(line) + GUTTER + textField->getLineMetrics(line).height / 2;
  return getCharAtPosition(px, py);
}

bool FlxInputText::isCaretLineVisible() const {
  if (text.empty() || !textField) return true;
  const int32_t line = getLineIndexOfChar(_caretIndex);
  // Line indices count from 0 and scroll positions from 1, hence the subtraction on both ends.
  return line >= textField->get_scrollV() - 1 && line <= textField->bottomScrollV() - 1;
}

double FlxInputText::getCaretOffsetX() {
  const std::string align = get_alignment();
  if (align == FlxTextAlign::CENTER) return get_width() / 2;
  if (align == FlxTextAlign::RIGHT) return get_width() - GUTTER;
  return GUTTER;
}

// ------------------------------------------------------------- properties

std::string FlxInputText::set_text(const std::string& value) {
  // Setting the same text again keeps the caret, the selection and the scroll as they are.
  if (value == text && textField) return value;
  FlxText::set_text(value);
  if (!textField) return value;
  if (hasFocus) {
    // While the user is typing, the indices are only brought inside the new length; without focus
    // they go back to the start.
    _selectionIndex = std::clamp(_selectionIndex, 0, length());
    _caretIndex = std::clamp(_caretIndex, 0, length());
  } else {
    _selectionIndex = _caretIndex = 0;
  }
  updateSelection(false);
  if (hasFocus) _caretTimer = 0;
  // These fields change size with their text, so the background has to be drawn again to match.
  if (get_autoSize() || _autoHeight) _regenBackground = true;
  return value;
}

int32_t FlxInputText::set_caretIndex(int32_t value) {
  // A value outside the text goes to the nearest end, and the clamped value is returned.
  value = std::clamp(value, 0, length());
  // Setting the caret where it is still drops a selection.
  if (value == _caretIndex && value == _selectionIndex) return value;
  _selectionIndex = _caretIndex = value;
  if (textField) updateSelection(false);
  _caretTimer = 0;
  return value;
}

Ref<runtime::EnumValue> FlxInputText::set_filterMode(Ref<runtime::EnumValue> value) {
  if (value == filterMode) return value;
  filterMode = value;
  // Applies to the text already there as well. Removed characters are lost, and a later, wider
  // mode does not bring them back.
  set_text(filterText(text));
  return value;
}

int32_t FlxInputText::set_forceCase(int32_t value) {
  if (value == forceCase) return value;
  forceCase = value;
  // The present text is converted too; going back to 0 does not restore its former case.
  set_text(filterText(text));
  return value;
}

int32_t FlxInputText::get_maxChars() const { return textField ? textField->maxChars : 0; }
int32_t FlxInputText::set_maxChars(int32_t value) {
  if (textField && textField->maxChars != value) {
    textField->maxChars = value;
    _regen = true;
  }
  return value;
}

bool FlxInputText::get_multiline() const { return textField && textField->multiline; }
bool FlxInputText::set_multiline(bool value) {
  if (textField && textField->multiline != value) textField->multiline = value;
  return value;
}

bool FlxInputText::get_passwordMode() const { return textField && textField->displayAsPassword; }
bool FlxInputText::set_passwordMode(bool value) {
  if (textField && textField->displayAsPassword != value) {
    textField->displayAsPassword = value;
    _regen = true;
  }
  return value;
}

int32_t FlxInputText::get_scrollH() const { return textField ? textField->get_scrollH() : 0; }
int32_t FlxInputText::set_scrollH(int32_t value) {
  if (textField && textField->get_scrollH() != value) {
    textField->set_scrollH(value);
    _regen = true;
  }
  // Returns the value asked for, not the one the field settled on, so code that looks for a change
  // reads the getter again.
  return value;
}

int32_t FlxInputText::get_scrollV() const { return textField ? textField->get_scrollV() : 0; }
int32_t FlxInputText::set_scrollV(int32_t value) {
  // A current position of 0 is always written again, even with the same value.
  if (textField && (textField->get_scrollV() != value || textField->get_scrollV() == 0)) {
    textField->set_scrollV(value);
    _regen = true;
  }
  return value;
}

int32_t FlxInputText::get_bottomScrollV() const { return textField ? textField->bottomScrollV() : 0; }
int32_t FlxInputText::get_maxScrollH() const { return textField ? textField->maxScrollH() : 0; }
int32_t FlxInputText::get_maxScrollV() const { return textField ? textField->maxScrollV() : 0; }

uint32_t FlxInputText::set_backgroundColor(uint32_t value) {
  // Only marks the background; the sprites are redrawn at the next regeneration.
  if (value != backgroundColor) _regenBackground = true;
  return backgroundColor = value;
}

uint32_t FlxInputText::set_fieldBorderColor(uint32_t value) {
  if (value != fieldBorderColor) _regenBackground = true;
  return fieldBorderColor = value;
}

int32_t FlxInputText::set_fieldBorderThickness(int32_t value) {
  value = std::max(0, value);
  if (value != fieldBorderThickness) _regenBackground = true;
  return fieldBorderThickness = value;
}

uint32_t FlxInputText::set_caretColor(uint32_t value) {
  if (value == caretColor) return value;
  caretColor = value;
  if (_caret) _caret->set_color(value);
  return value;
}

int32_t FlxInputText::set_caretWidth(int32_t value) {
  value = std::max(1, value);
  if (value != caretWidth) {
    // A new width needs a new graphic, which is made at the next regeneration, whereas a new
    // colour only tints the one there is.
    caretWidth = value;
    _regenCaretSize = true;
  }
  return value;
}

uint32_t FlxInputText::set_selectionColor(uint32_t value) {
  if (value == selectionColor) return value;
  selectionColor = value;
  for (const Ref<FlxSprite>& box : _selectionBoxes) {
    // Slots of lines outside the selection may never have been given a sprite. A box made later
    // takes the new colour when it is created.
    if (!box) continue;
    box->set_color(value);
    box->set_alpha((value >> 24) / 255.0);
  }
  return value;
}

uint32_t FlxInputText::set_color(uint32_t value) {
  if (value == color) return value;
  FlxText::set_color(value);
  // The caret follows the text colour.
  if (value != caretColor) set_caretColor(value);
  return value;
}

// During set-up (no caret yet) the text sprite's own setters always run, so
// its defaults are applied whatever the field held before.
bool FlxInputText::set_bold(bool value) {
  if (_caret && value == get_bold()) return value;
  FlxText::set_bold(value);
  // A style change can alter line heights, so the caret and the background are both measured
  // again. The italic, size and font setters do the same.
  _regenBackground = _regenCaretSize = true;
  return value;
}

bool FlxInputText::set_italic(bool value) {
  if (_caret && value == get_italic()) return value;
  FlxText::set_italic(value);
  _regenBackground = _regenCaretSize = true;
  return value;
}

int32_t FlxInputText::set_size(int32_t value) {
  if (_caret && value == get_size()) return value;
  FlxText::set_size(value);
  _regenBackground = _regenCaretSize = true;
  return value;
}

std::optional<std::string> FlxInputText::set_font(const std::optional<std::string>& value) {
  if (_caret && value == get_font()) return get_font();
  std::optional<std::string> result = FlxText::set_font(value);
  _regenBackground = _regenCaretSize = true;
  return result;
}

std::optional<std::string> FlxInputText::set_systemFont(const std::optional<std::string>& value) {
  if (_caret && value == get_systemFont()) return value;
  std::optional<std::string> result = FlxText::set_systemFont(value);
  _regenBackground = _regenCaretSize = true;
  return result;
}

double FlxInputText::set_fieldWidth(double value) {
  if (_caret && value == get_fieldWidth()) return value;
  FlxText::set_fieldWidth(value);
  // The field's size affects the background but not the line height, so the caret keeps its
  // graphic.
  _regenBackground = true;
  return value;
}

double FlxInputText::set_fieldHeight(double value) {
  if (_caret && value == get_fieldHeight()) return value;
  FlxText::set_fieldHeight(value);
  _regenBackground = true;
  return value;
}

bool FlxInputText::set_useSelectedTextFormat(bool value) {
  if (value != useSelectedTextFormat) _regen = true;
  return useSelectedTextFormat = value;
}

uint32_t FlxInputText::set_selectedTextColor(uint32_t value) {
  if (value != selectedTextColor) _regen = true;
  selectedTextColor = value;
  // The text format takes the colour without its alpha byte.
  _selectionFormat.color = value & 0xFFFFFF;
  return value;
}

RUNTIME_REGISTER() {
  using T = FlxInputText;
  const Dynamic none, zero(0), yes(true);
  // Values that need work after a change are registered with their setter, while editable,
  // selectable and the like are plain fields. Positions and limits held by the text field itself
  // appear as properties or getters, since this class keeps no copy of them.
  runtime::ClassBuilder<T>("flixel.text.FlxInputText", "flixel.text.FlxText")
      .constructor<double, double, double, std::optional<std::string>, int32_t, uint32_t, uint32_t, bool,
                   Ref<FlxInputTextManager>>({zero, zero, zero, none, Dynamic(8), Dynamic(0xFF000000u),
                                              Dynamic(0xFFFFFFFFu), yes, none})
      .staticField("globalManager", &T::globalManager)
      .field("background", &T::background)
      .setter("background", &T::set_background)
      .field("backgroundColor", &T::backgroundColor)
      .setter("backgroundColor", &T::set_backgroundColor)
      .field("caretColor", &T::caretColor)
      .setter("caretColor", &T::set_caretColor)
      .field("caretWidth", &T::caretWidth)
      .setter("caretWidth", &T::set_caretWidth)
      .field("editable", &T::editable)
      .field("fieldBorderColor", &T::fieldBorderColor)
      .setter("fieldBorderColor", &T::set_fieldBorderColor)
      .field("fieldBorderThickness", &T::fieldBorderThickness)
      .setter("fieldBorderThickness", &T::set_fieldBorderThickness)
      .field("filterMode", &T::filterMode)
      .setter("filterMode", &T::set_filterMode)
      .field("forceCase", &T::forceCase)
      .setter("forceCase", &T::set_forceCase)
      .field("hasFocus", &T::hasFocus)
      .field("mouseWheelEnabled", &T::mouseWheelEnabled)
      .field("selectable", &T::selectable)
      .field("selectedTextColor", &T::selectedTextColor)
      .setter("selectedTextColor", &T::set_selectedTextColor)
      .field("selectionColor", &T::selectionColor)
      .setter("selectionColor", &T::set_selectionColor)
      .field("useSelectedTextFormat", &T::useSelectedTextFormat)
      .setter("useSelectedTextFormat", &T::set_useSelectedTextFormat)
      .field("manager", &T::manager)
      .property("caretIndex", &T::get_caretIndex, &T::set_caretIndex)
      .getter("selectionBeginIndex", &T::get_selectionBeginIndex)
      .getter("selectionEndIndex", &T::get_selectionEndIndex)
      .property("maxChars", &T::get_maxChars, &T::set_maxChars)
      .property("multiline", &T::get_multiline, &T::set_multiline)
      .property("passwordMode", &T::get_passwordMode, &T::set_passwordMode)
      .property("scrollH", &T::get_scrollH, &T::set_scrollH)
      .property("scrollV", &T::get_scrollV, &T::set_scrollV)
      .getter("bottomScrollV", &T::get_bottomScrollV)
      .getter("maxScrollH", &T::get_maxScrollH)
      .getter("maxScrollV", &T::get_maxScrollV)
      .method("startFocus", &T::startFocus)
      .method("endFocus", &T::endFocus)
      .method("addText", &T::addText)
      .method("replaceSelectedText", &T::replaceSelectedText)
      .method("replaceText", &T::replaceText)
      .method("filterText", &T::filterText)
      .method("setSelection", &T::setSelection)
      .method("updateSelection", &T::updateSelection, {Dynamic(false)})
      .method("restartCaretTimer", &T::restartCaretTimer)
      .method("setManager", &T::setManager)
      .method("getLineIndexOfChar", &T::getLineIndexOfChar)
      .method("getLineY", &T::getLineY)
      .method("getScrollVOffset", &T::getScrollVOffset)
      .method("getCharAtPosition", &T::getCharAtPosition)
      .method("getCharIndexOnDifferentLine", &T::getCharIndexOnDifferentLine)
      .method("isCaretLineVisible", &T::isCaretLineVisible);
}

}  // namespace flixel::text
