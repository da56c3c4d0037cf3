#pragma once
// Binding the game's own save slots (the main save, the controls) so that a
// file that cannot be read never locks the player out: it is renamed aside,
// never over another file, and a fresh slot is bound in its place, with one
// log line saying where it went. A file that reads is never touched.

#include <string>
#include <vector>

namespace flixel::util {
class FlxSave;
}

namespace tempra::data {

class SaveSlot {
 public:
  // `FlxSave::bind` with the rescue above; true when the slot ends bound.
  // Its file becomes one of the game's own, out of scripts' reach
  // (FlxSave::protectFile).
  static bool bind(flixel::util::FlxSave& save, const std::string& name, const std::string& path);
  // One line per file set aside in this run, for the first-start screen.
  static const std::vector<std::string>& notices();
  // The name a file is kept under: `path` + ".unreadable", else the first
  // of "-2", "-3", ... after it that is free.
  static std::string asideName(const std::string& path);
};

}  // namespace tempra::data
