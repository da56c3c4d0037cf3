#include "flixel/graphics/frames/FlxAtlasFrames.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxXmlAsset.h"
#include "flixel/system/XmlDocument.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/util/FlxStringUtil.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using runtime::Ref;

namespace {

const FlxFrameCollectionType kAtlas = FlxFrameCollectionType::of(FlxFrameCollectionType::ATLAS);

std::string trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + 1)
    parts.push_back(s.substr(start, at - start));
  parts.push_back(s.substr(start));
  return parts;
}

int readInt(const char* text) { return runtime::num::parseInt(text).value_or(0); }

const char* required(const pugi::xml_node& node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) throw runtime::Error(std::string(node.name()) + " is missing attribute " + name);
  return a.value();
}

void readSparrow(FlxAtlasFrames& atlas, const pugi::xml_node& root) {
  for (pugi::xml_node node = root.child("SubTexture"); node; node = node.next_sibling("SubTexture")) {
    if (!node.attribute("width") && node.attribute("w"))
      throw runtime::Error("Sparrow v1 is not supported, use Sparrow v2");
    std::string name = required(node, "name");
    bool trimmed = bool(node.attribute("frameX"));
    bool rotated = std::string_view(node.attribute("rotated").value()) == "true";
    bool flipX = std::string_view(node.attribute("flipX").value()) == "true";
    bool flipY = std::string_view(node.attribute("flipY").value()) == "true";
    double x = runtime::num::parseFloat(required(node, "x"));
    double y = runtime::num::parseFloat(required(node, "y"));
    double w = runtime::num::parseFloat(required(node, "width"));
    double h = runtime::num::parseFloat(required(node, "height"));
    double sx = 0, sy = 0, sw = w, sh = h;
    if (trimmed) {
      sx = readInt(required(node, "frameX"));
      sy = readInt(required(node, "frameY"));
      sw = readInt(required(node, "frameWidth"));
      sh = readInt(required(node, "frameHeight"));
    }
    int angle = rotated ? -90 : 0;
    if (w == 0 || h == 0) {
      Ref<FlxRect> size = FlxRect::get(sx, sy, trimmed ? sw : 1, trimmed ? sh : 1);
      Ref<FlxFrame> empty = atlas.addEmptyFrame(*size);
      size->put();
      empty->name = name;
      empty->offset->set(-sx, -sy);
      continue;
    }
    FlxPoint sourceSize = (rotated && !trimmed) ? FlxPoint::get(sh, sw) : FlxPoint::get(sw, sh);
    atlas.addAtlasFrame(FlxRect::get(x, y, w, h), sourceSize, FlxPoint::get(-sx, -sy), name, angle, flipX,
                        flipY);
  }
}

void readSpriteSheetPacker(FlxAtlasFrames& atlas, const std::string& text) {
  for (const std::string& line : split(trim(text), '\n')) {
    size_t eq = line.find('=');
    std::string name = trim(line.substr(0, eq));
    std::vector<std::string> pieces;
    if (eq != std::string::npos) pieces = split(trim(line.substr(eq + 1)), ' ');
    auto at = [&](size_t i) { return i < pieces.size() ? runtime::num::parseInt(pieces[i]).value_or(0) : 0; };
    int x = at(0), y = at(1), w = at(2), h = at(3);
    atlas.addAtlasFrame(FlxRect::get(x, y, w, h), FlxPoint::get(w, h), FlxPoint::get(0, 0), name, 0);
  }
}

}  // namespace

void FlxAtlasFrames::construct(Ref<FlxGraphic> parent_, FlxPoint border_) {
  FlxFramesCollection::construct(std::move(parent_), kAtlas, border_);
}

Ref<FlxAtlasFrames> FlxAtlasFrames::findFrame(Ref<FlxGraphic> graphic, const FlxPoint& border) {
  if (!graphic) return nullptr;
  double bx = border.ptr() ? border->x : 0, by = border.ptr() ? border->y : 0;
  for (const auto& c : graphic->getFramesCollections(kAtlas)) {
    auto* atlas = dynamic_cast<FlxAtlasFrames*>(c.get());
    if (atlas && atlas->border.ptr() && std::abs(atlas->border->x - bx) <= 1e-7 &&
        std::abs(atlas->border->y - by) <= 1e-7)
      return Ref<FlxAtlasFrames>(atlas);
  }
  return nullptr;
}

void FlxAtlasFrames::unregister() {
  if (!parent || parent->get_isDestroyed()) return;
  auto& list = parent->getFramesCollections(kAtlas);
  list.erase(std::remove(list.begin(), list.end(), Ref<FlxFramesCollection>(this)), list.end());
}

template <class Fill>
Ref<FlxAtlasFrames> FlxAtlasFrames::build(const Ref<FlxGraphic>& graphic, Fill&& fill) {
  Ref<FlxAtlasFrames> atlas = runtime::make<FlxAtlasFrames>(graphic);
  try {
    fill(*atlas);
  } catch (...) {
    atlas->unregister();
    atlas->destroy();
    throw;
  }
  return atlas;
}

Ref<FlxAtlasFrames> FlxAtlasFrames::fromSparrow(const runtime::Dynamic& source,
                                                const runtime::Dynamic& description) {
  Ref<FlxGraphic> graphic = FlxG::bitmap->add(source);
  if (!graphic) return nullptr;
  if (Ref<FlxAtlasFrames> existing = findFrame(graphic)) return existing;
  if (description.isNull()) return nullptr;
  return build(graphic, [&](FlxAtlasFrames& atlas) {
    Ref<system::XmlDocument> doc = system::FlxXmlAsset::getXml(description);
    if (!doc) throw runtime::Error("Sparrow description could not be read");
    pugi::xml_node root = doc->document().document_element();
    if (!root) throw runtime::Error("Sparrow description has no root element");
    readSparrow(atlas, root);
  });
}

Ref<FlxAtlasFrames> FlxAtlasFrames::fromSpriteSheetPacker(const runtime::Dynamic& source,
                                                          const runtime::Dynamic& description) {
  Ref<FlxGraphic> graphic = FlxG::bitmap->add(source);
  if (!graphic) return nullptr;
  if (Ref<FlxAtlasFrames> existing = findFrame(graphic)) return existing;
  if (description.isNull()) return nullptr;
  std::string text = description.toString();
  if (FlxG::assets->exists(text, std::nullopt)) text = FlxG::assets->getTextUnsafe(text).value_or("");
  return build(graphic, [&](FlxAtlasFrames& atlas) { readSpriteSheetPacker(atlas, text); });
}

void FlxAtlasFrames::destroy() {
  while (!usedGraphics.empty()) {
    Ref<FlxGraphic> g = usedGraphics.front();
    usedGraphics.erase(usedGraphics.begin());
    g->decrementUseCount();
  }
  FlxFramesCollection::destroy();
}

RUNTIME_REGISTER() {
  using A = FlxAtlasFrames;
  runtime::ClassBuilder<A>("flixel.graphics.frames.FlxAtlasFrames",
                           "flixel.graphics.frames.FlxFramesCollection")
      .staticMethod("fromSparrow", &A::fromSparrow)
      .staticMethod("fromSpriteSheetPacker", &A::fromSpriteSheetPacker);
}

}  // namespace flixel::graphics::frames
