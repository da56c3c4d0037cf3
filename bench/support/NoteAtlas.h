#pragma once
// A note atlas of plain tiles with every frame name the note, hold and
// receptor animations look for, written under `root`'s shared images as
// `name`.png and `name`.xml, so benchmarks build notes without the
// generated content.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image/Image.h"
#include "platform/image/PngCodec.h"

namespace benchsupport {

inline void writeNoteAtlas(const std::string& root, const std::string& name) {
  const char* colours[] = {"purple", "blue", "green", "red"};
  const char* ends[] = {"pruple end hold", "blue hold end", "green hold end", "red hold end"};
  const char* arrows[] = {"LEFT", "DOWN", "UP", "RIGHT"};
  const char* words[] = {"left", "down", "up", "right"};
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i)
    for (const std::string& n : {std::string(colours[i]), std::string(colours[i]) + " hold piece",
                                 std::string(ends[i]), std::string("arrow") + arrows[i],
                                 std::string(words[i]) + " press", std::string(words[i]) + " confirm"})
      names.push_back(n + "0000");
  std::string xml = "<TextureAtlas>";
  for (size_t i = 0; i < names.size(); ++i)
    xml += "<SubTexture name=\"" + names[i] + "\" x=\"" + std::to_string((i % 6) * 64) + "\" y=\"" +
           std::to_string((i / 6) * 64) + "\" width=\"64\" height=\"64\"/>";
  xml += "</TextureAtlas>";
  std::filesystem::create_directories(root + "/assets/shared/images");
  platform::image::Image image{384, 256, std::vector<uint32_t>(384 * 256, 0xFF336699)};
  platform::image::PngCodec::save(image, root + "/assets/shared/images/" + name + ".png");
  std::ofstream(root + "/assets/shared/images/" + name + ".xml") << xml;
}

}  // namespace benchsupport
