/*
 * Loads a small sprite by name and gives it five poses, each with its own tint and an optional
 * shift read from a text file beside the picture. Construction fills the pose and tint lists,
 * loads frames, animations and offsets, and ends in the idle pose through sing. From then on one
 * index given to sing picks pose, tint and shift together, so both lists and the lines of the text
 * must keep the same order.
 */
#include "tempra/states/editors/OurLittleFriend.h"

#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "runtime/Bind.h"
#include "runtime/Std.h"
#include "runtime/StringTools.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"

namespace tempra::states::editors {

using runtime::Dynamic;

namespace {

const std::string kRoot = "assets/shared/";

}  // namespace

void OurLittleFriend::construct(const std::string& name) {
  // The lists are filled ahead of the early return below, so sing can index them even when no
  // picture was found.
  offsets = runtime::make<runtime::IntMap>();
  _offsetPath = "";
  _dances = runtime::makeArray(
      {Dynamic("left"), Dynamic("down"), Dynamic("up"), Dynamic("right"), Dynamic("idle")});
  _colors = runtime::makeArray({Dynamic(int32_t(0xFFFF00FF)), Dynamic(int32_t(0xFF00FFFF)),
                                Dynamic(int32_t(0xFF00FF00)), Dynamic(int32_t(0xFFFF0000)),
                                Dynamic(int32_t(0xFFFFFFFF))});
  FlxSprite::construct(0, 0);
  const std::string path = "images/editors/friends/" + name;
  // Only the base assets are asked; without the picture the friend stays
  // a sprite without frames, which still takes tints.
  if (!ContentFiles::exists(kRoot + path + ".png")) return;
  set_frames(Paths::getSparrowAtlas("editors/friends/" + name));
  static const char* const kPoses[][2] = {
      {"idle", "i"}, {"left", "l"}, {"down", "d"}, {"up", "u"}, {"right", "r"}};
  // At 24 frames a second; idle alone loops, while the four directions play once.
  for (const auto& pose : kPoses)
    animation->addByPrefix(pose[0], pose[1], 24, pose[0] == std::string("idle"));
  // The scale has to be settled before the closing sing, which multiplies the pose's shift by it.
  setGraphicSize(100);
  updateHitbox();
  buildOffsets(path);
  sing(4);
}

std::vector<std::pair<double, double>> OurLittleFriend::readOffsets(const std::string& text) {
  std::vector<std::pair<double, double>> read;
  for (const std::string& line : runtime::splitText(runtime::StringTools::trim(text), '\n')) {
    const std::vector<std::string> parts = runtime::splitText(runtime::StringTools::trim(line), ',');
    // "12,-4" gives 12 and -4; a line of just "12" gives 12 and NaN.
    read.emplace_back(runtime::Std::parseFloat(parts[0]),
                      parts.size() > 1 ? runtime::Std::parseFloat(parts[1]) : runtime::Std::parseFloat(""));
  }
  return read;
}

void OurLittleFriend::buildOffsets(const std::optional<std::string>& path) {
  const std::string from = path.value_or(_offsetPath);
  if (ContentFiles::exists(kRoot + from + ".txt"))
    if (std::optional<std::string> text = ContentFiles::getContent(kRoot + from + ".txt")) {
      int32_t dir = 0;
      // The line's position is its key: the third line lands on 2, the up pose.
      for (const auto& [x, y] : readOffsets(*text))
        offsets->set(Dynamic(dir++), Dynamic(runtime::makeArray({Dynamic(x), Dynamic(y)})));
    }
  // Kept even when no text was found, so a later call without a path tries the same place again.
  _offsetPath = from;
}

void OurLittleFriend::sing(int32_t dir) {
  const bool known = dir >= 0 && dir < _dances->get_length();
  // A pose past the list stops the one playing; neither that nor a friend
  // without frames is worth a warning each frame of playback.
  if (!known)
    animation->set_curAnim(nullptr);
  else if (animation->exists(_dances->get(dir).toString()))
    animation->play(_dances->get(dir).toString());
  set_color(dir >= 0 && dir < _colors->get_length() ? uint32_t(_colors->get(dir).asInt()) : 0);
  // Sets the offset anew from the current frame, so the shift added below does not pile up from
  // pose to pose. At scale 0.5 an entry of 10 adds 5.
  centerOffsets();
  if (!offsets->exists(Dynamic(dir))) return;
  runtime::Array* entry = offsets->get(Dynamic(dir)).asArray();
  if (!entry) return;
  offset->x += entry->get(0).asFloat() * scale->x;
  offset->y += entry->get(1).asFloat() * scale->y;
}

RUNTIME_REGISTER() {
  using F = OurLittleFriend;
  runtime::ClassBuilder<F>("tempra.states.editors.OurLittleFriend", "flixel.FlxSprite")
      .constructor<std::string>()
      .field("_colors", &F::_colors)
      .field("_dances", &F::_dances)
      .field("_offsetPath", &F::_offsetPath)
      .field("offsets", &F::offsets)
      .method("buildOffsets", &F::buildOffsets, {Dynamic()})
      .method("sing", &F::sing);
}

}  // namespace tempra::states::editors
