// How a note loads its texture and animations from the active skin: atlas
// skins through their Sparrow description, pixel skins cut into a grid
// (hold pieces from their own sheet), editor sizing, smoothing, and the
// note-type script's hooks around it all.
#include <cmath>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/NoteSkinHelper.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/ChartingState.h"

namespace tempra::objects {

using data::ClientPrefs;
using data::NoteSkinHelper;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Hands back a reference into `text` itself, or into one static empty string when it is unset, so
// the result must not outlive the argument.
const std::string& orEmpty(const Note::Text& text) {
  static const std::string empty;
  return text ? *text : empty;
}

// The texture a note of a field loads when it names none.
std::string fieldTexture(int32_t player) {
  // A missing skin, a null one and an empty name all end in `defaultTexture`.
  const Dynamic* skin = NoteSkinHelper::arrowSkin(player);
  if (!skin || skin->isNull() || skin->toString().empty()) return NoteSkinHelper::defaultTexture;
  return skin->toString();
}

// The prefix and suffix go around the last part of a "folder/name" path.
std::string imageKey(const std::string& texture, const std::string& prefix, const std::string& suffix) {
  // With prefix "a_" and suffix "_b", "skins/arrow" becomes "skins/a_arrow_b", and a plain "arrow"
  // becomes "a_arrow_b".
  const size_t slash = texture.rfind('/');
  if (slash == std::string::npos) return prefix + texture + suffix;
  return texture.substr(0, slash + 1) + prefix + texture.substr(slash + 1) + suffix;
}

bool quantStyle() { return ClientPrefs::noteSkin == "Quants" || ClientPrefs::noteSkin == "QuantStep"; }

}  // namespace

// The reload runs before the field is stored, so the script hooks still see the old `texture` on
// the note. The new value is kept even when a hook stops the reload, and setting an equal value
// loads nothing.
Note::Text Note::set_texture(const Text& value) {
  if (value != texture) reloadNote(std::string(), value);
  texture = value;
  return value;
}

// Reads the state to keep, loads the graphic, then puts that state back. An unset or empty texture
// means the field's own.
void Note::reloadNote(const Text& prefixText, const Text& textureText, const Text& suffixText) {
  const std::string& prefix = orEmpty(prefixText);
  const std::string& suffix = orEmpty(suffixText);
  const std::string& requested = orEmpty(textureText);
  // Builds a fresh array per hook, so what one hook does to its array does not reach the next.
  // Hooks get the texture as requested, possibly empty, not the resolved name.
  auto hookArgs = [&] {
    return runtime::makeArray({Dynamic(this), Dynamic(prefix), Dynamic(requested), Dynamic(suffix)});
  };
  // A stop leaves the note as it was, and "postReloadNote" is not run either.
  if (auto* iris = hscript())
    if (iris->executeFunc("onReloadNote", hookArgs().get(), Dynamic(this)) ==
        data::scripts::Globals::Function_Stop)
      return;

  NoteSkinHelper& active = skin();
  const std::string name = requested.empty() ? fieldTexture(player) : requested;
  // The animation's name and the vertical scale are copied now, because loading replaces the
  // animations and resizing overwrites the scale.
  flixel::animation::FlxAnimation* current = animation ? animation->get_curAnim() : nullptr;
  const std::optional<std::string> playing = current ? current->name : std::nullopt;
  const std::string key = imageKey(name, prefix, suffix);
  const double stretch = scale->y;

  isQuant = quantStyle() && active.flag("isQuants");
  if (active.flag("isPixel")) {
    loadPixelGraphic(key);
  } else {
    set_frames(Paths::getSparrowAtlas(key));
    loadNoteAnims();
    set_antialiasing(ClientPrefs::globalAntialiasing);
  }
  // A hold piece gets its stretch back before the hitbox is measured, since the hitbox follows the
  // scale; the base scale then includes that stretch.
  if (isSustainNote) scale->y = stretch;
  updateHitbox();
  baseScaleX = scale->x;
  baseScaleY = scale->y;
  // Resumes by name from the first frame. A note that had no animation yet is left without one for
  // its caller to start.
  if (playing) animation->play(*playing, true);

  // In the editor the note is made one grid cell in size, which also replaces a hold piece's
  // stretch, so hitbox and base scale are taken again.
  if (inEditor && !skipScale) {
    const double grid = states::editors::ChartingState::GRID_SIZE;
    setGraphicSize(grid, grid);
    updateHitbox();
    baseScaleX = scale->x;
    baseScaleY = scale->y;
  }
  // This has the last word on smoothing, over the values set while loading: both the skin's flag
  // and the player's preference must be on.
  set_antialiasing(active.flag("antialiasing") && ClientPrefs::globalAntialiasing);
  if (auto* iris = hscript()) iris->executeFunc("postReloadNote", hookArgs().get(), Dynamic(this));
}

// Loads the picture twice: whole, to measure it, then cut into cells of the measured size. When
// the picture is missing it returns early, and the note keeps its former graphic and animations.
void Note::loadPixelGraphic(const std::string& key) {
  NoteSkinHelper& active = skin();
  if (!isSustainNote) {
    const auto [columns, rows] = active.pixelSize();
    const Dynamic image(Paths::image(key));
    // A missing picture has been reported by the lookup; nothing to cut.
    if (image.isNull()) return;
    loadGraphic(image);
    // Cells are rounded down to whole pixels: a sheet 70 wide in 4 columns gives 17, not 17.5.
    const double cellWidth = get_width() / columns, cellHeight = get_height() / rows;
    loadGraphic(image, true, int32_t(std::floor(cellWidth)), int32_t(std::floor(cellHeight)));
  } else {
    const Dynamic image(Paths::image(key + active.text("sustainSuffix")));
    if (image.isNull()) return;
    loadGraphic(image);
    // Hold sheets have a fixed grid of 4 by 2. One of 28 by 12 pixels gives cells of 7 by 6, and
    // the unrounded height is kept in `originalHeightForCalcs`.
    const double cellWidth = get_width() / 4, cellHeight = get_height() / 2;
    originalHeightForCalcs = cellHeight;
    loadGraphic(image, true, int32_t(std::floor(cellWidth)), int32_t(std::floor(cellHeight)));
  }
  setGraphicSize(runtime::num::floatToInt(get_width() * states::PlayState::daPixelZoom));
  loadPixelNoteAnims();
  set_antialiasing(false);
  if (isSustainNote) {
    // The shift of the previous load is taken back first, so repeated reloads do not add up. A 9
    // pixel wide piece at a zoom of 6 moves left by (9 - 7) * (6 / 2) = 6, and a 7 pixel wide one
    // stays put.
    offsetX += lastNoteOffsetXForPixelAutoAdjusting;
    lastNoteOffsetXForPixelAutoAdjusting = (get_width() - 7) * (states::PlayState::daPixelZoom / 2);
    offsetX -= lastNoteOffsetXForPixelAutoAdjusting;
  }
}

// A script function of this name replaces the built-in loading altogether. It gets the built-in
// one as `super`, bound to the underscore method so that calling it does not come back here;
// without that call the script must add the animations and set the size itself.
void Note::loadNoteAnims() {
  auto* iris = hscript();
  if (iris && iris->exists("loadNoteAnims") && iris->get("loadNoteAnims").asFunction()) {
    auto variables = runtime::make<runtime::StringMap>();
    variables->set(Dynamic("super"), Dynamic(runtime::bindMethod(this, &Note::_loadNoteAnims)));
    iris->executeFunc("loadNoteAnims", runtime::makeArray({Dynamic(this)}).get(), Dynamic(this),
                      variables.get());
    return;
  }
  _loadNoteAnims();
}

// Works like `loadNoteAnims`, except that `loadPixelGraphic` has already set the size, so a
// replacing script only owes the animations.
void Note::loadPixelNoteAnims() {
  auto* iris = hscript();
  if (iris && iris->exists("loadPixelNoteAnims") && iris->get("loadPixelNoteAnims").asFunction()) {
    auto variables = runtime::make<runtime::StringMap>();
    variables->set(Dynamic("super"), Dynamic(runtime::bindMethod(this, &Note::_loadPixelNoteAnims)));
    iris->executeFunc("loadPixelNoteAnims", runtime::makeArray({Dynamic(this)}).get(), Dynamic(this),
                      variables.get());
    return;
  }
  _loadPixelNoteAnims();
}

// Registers the animations of every installed lane, not just this note's. Lanes the skin leaves
// out are skipped.
void Note::_loadNoteAnims() {
  NoteSkinHelper& active = skin();
  for (int32_t i = 0; i < keys; ++i) {
    runtime::Array* entries = active.lane("noteAnimations", i);
    if (!entries) continue;
    for (const Dynamic& e : entries->items) {
      const NoteSkinHelper::Entry entry = NoteSkinHelper::entry(e);
      // The added "0" starts the frame number, so a prefix "purple" takes "purple0000" but not
      // "purple hold0000".
      animation->addByPrefix(entry.anim, entry.xmlName + "0");
    }
  }
  // Resizing changes only the scale, so the hitbox has to be updated after it.
  setGraphicSize(runtime::num::floatToInt(get_width() * 0.7));
  updateHitbox();
  baseScaleX = scale->x;
  baseScaleY = scale->y;
}

// Only the first entry of a lane counts here, and its `xmlName` becomes the stem of the animation
// names.
void Note::_loadPixelNoteAnims() {
  NoteSkinHelper& active = skin();
  for (int32_t i = 0; i < keys; ++i) {
    runtime::Array* entries = active.lane("noteAnimations", i);
    if (!entries || entries->items.empty()) continue;
    const std::string name = NoteSkinHelper::entry(entries->items[0]).xmlName;
    if (isSustainNote) {
      // Cells are numbered along the rows, so in the four-column hold sheet lane 1 has its body in
      // cell 1 of the upper row and its end in cell 5, right below.
      animation->add(name + "holdend", std::vector<int32_t>{i + 4});
      animation->add(name + "hold", std::vector<int32_t>{i});
    } else {
      animation->add(name + "Scroll", std::vector<int32_t>{i + 4});
    }
  }
}

}  // namespace tempra::objects
