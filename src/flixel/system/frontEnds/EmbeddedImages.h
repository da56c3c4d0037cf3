#pragma once
// Images the program carries rather than files: made in code once, on
// first use, and found by `FlxG.assets` under their ids before any file.
// Every fetch is a bitmap of its own, so a caller may paint on it.

#include <functional>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/image/Image.h"

namespace flixel::system::frontEnds {

class EmbeddedImages {
 public:
  using Maker = std::function<platform::image::Image()>;

  static void embed(const std::string& id, Maker make);
  static bool has(const std::string& id);
  // The pixels under `id`; an empty image when none is embedded.
  static const platform::image::Image& image(const std::string& id);
  // A new bitmap of the pixels, or null.
  static runtime::Ref<platform::display::BitmapData> bitmap(const std::string& id, bool transparent = true);
};

}  // namespace flixel::system::frontEnds
