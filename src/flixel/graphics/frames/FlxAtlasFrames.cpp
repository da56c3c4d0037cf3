/*
 * Builds atlas frame collections from a bitmap and a description in one of several formats. Each
 * public loader passes a reader to build, which caches the graphic, returns an atlas it already
 * carries, or makes a new one and lets the reader add frames to it. A reader reports bad input by
 * throwing, and build then removes the half-filled atlas before the error travels on. Atlases can
 * also be merged or given a border; merging holds a use count on each source graphic until destroy
 * releases it.
 */
#include "flixel/graphics/frames/FlxAtlasFrames.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxJsonAsset.h"
#include "flixel/system/FlxXmlAsset.h"
#include "flixel/system/XmlDocument.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/util/FlxStringUtil.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/StringTools.h"

namespace flixel::graphics::frames {

using math::FlxPoint;
using math::FlxRect;
using runtime::Ref;

namespace {

// The type that construct passes on and that findFrame and unregister search under; all three must
// agree or cached atlases are not found.
const FlxFrameCollectionType kAtlas = FlxFrameCollectionType::of(FlxFrameCollectionType::ATLAS);

std::string trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  // Text made only of blanks has no first character to keep and gives an empty string.
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// The pieces of `s` between runs of blanks; `s` is trimmed already.
std::vector<std::string> splitAtBlanks(const std::string& s) {
  std::vector<std::string> parts;
  // "10  20" gives "10" and "20", since the whole run of spaces is skipped. Only spaces separate,
  // not tabs, and a leading space would produce an empty first piece, hence the trimmed input.
  for (size_t start = 0; start < s.size();) {
    size_t end = s.find(' ', start);
    if (end == std::string::npos) end = s.size();
    parts.push_back(s.substr(start, end - start));
    start = s.find_first_not_of(' ', end);
    if (start == std::string::npos) break;
  }
  return parts;
}

// Text that does not parse counts as 0, so optional attributes can be read without a check.
int readInt(const char* text) { return runtime::num::parseInt(text).value_or(0); }

// Throws when the attribute is absent; one that is present but empty passes. The returned pointer
// belongs to the XML document and must not outlive it.
const char* required(const pugi::xml_node& node, const char* name) {
  pugi::xml_attribute a = node.attribute(name);
  if (!a) throw runtime::Error(std::string(node.name()) + " is missing attribute " + name);
  return a.value();
}

// Adds one frame for each SubTexture child and ignores other elements. Position and size may be
// fractional, while the frame* attributes are read as integers.
void readSparrow(FlxAtlasFrames& atlas, const pugi::xml_node& root) {
  for (pugi::xml_node node = root.child("SubTexture"); node; node = node.next_sibling("SubTexture")) {
    // A "w" without a "width" marks the older layout, which gets its own message instead of a
    // missing-attribute error.
    if (!node.attribute("width") && node.attribute("w"))
      throw runtime::Error("Sparrow v1 is not supported, use Sparrow v2");
    std::string name = required(node, "name");
    // frameX alone decides whether the image was trimmed; once it is present, the other three
    // frame attributes become mandatory.
    bool trimmed = bool(node.attribute("frameX"));
    bool rotated = std::string_view(node.attribute("rotated").value()) == "true";
    bool flipX = std::string_view(node.attribute("flipX").value()) == "true";
    bool flipY = std::string_view(node.attribute("flipY").value()) == "true";
    double x = runtime::num::parseFloat(required(node, "x"));
    double y = runtime::num::parseFloat(required(node, "y"));
    double w = runtime::num::parseFloat(required(node, "width"));
    double h = runtime::num::parseFloat(required(node, "height"));
    // An untrimmed image is its own source: no offset, and the source size equals the region.
    double sx = 0, sy = 0, sw = w, sh = h;
    if (trimmed) {
      sx = readInt(required(node, "frameX"));
      sy = readInt(required(node, "frameY"));
      sw = readInt(required(node, "frameWidth"));
      sh = readInt(required(node, "frameHeight"));
    }
    int angle = rotated ? -90 : 0;
    // A region without area cannot be cut from the bitmap, so an empty frame stands in and the
    // name still resolves. It takes the untrimmed size when that is given, else 1 by 1.
    if (w == 0 || h == 0) {
      Ref<FlxRect> size = FlxRect::get(sx, sy, trimmed ? sw : 1, trimmed ? sh : 1);
      Ref<FlxFrame> empty = atlas.addEmptyFrame(*size);
      // The rect came from the pool and only carried the size, so it goes back at once.
      size->put();
      empty->name = name;
      empty->offset->set(-sx, -sy);
      continue;
    }
    // For a rotated image without trim data the size is that of the turned region, so it is
    // swapped: a 30 by 50 region has a 50 by 30 source. With trim data the frame size is used as
    // written.
    FlxPoint sourceSize = (rotated && !trimmed) ? FlxPoint::get(sh, sw) : FlxPoint::get(sw, sh);
    // frameX and frameY are negated to become the offset inside the source: frameX of -4 places
    // the image 4 pixels in.
    atlas.addAtlasFrame(FlxRect::get(x, y, w, h), sourceSize, FlxPoint::get(-sx, -sy), name, angle, flipX,
                        flipY);
  }
}

// Reads lines of the form "name = x y width height". A line without "=" becomes a name with a
// region of all zeros.
void readSpriteSheetPacker(FlxAtlasFrames& atlas, const std::string& text) {
  for (const std::string& line : runtime::splitText(trim(text), '\n')) {
    size_t eq = line.find('=');
    // Without "=" eq is npos, and substr then takes the whole line. Trimming also drops the
    // carriage return of Windows line ends.
    std::string name = trim(line.substr(0, eq));
    std::vector<std::string> pieces;
    // A hand-edited line with doubled blanks keeps its numbers in place.
    if (eq != std::string::npos) pieces = splitAtBlanks(trim(line.substr(eq + 1)));
    // Missing or unreadable numbers count as 0 instead of failing the whole sheet.
    auto at = [&](size_t i) { return i < pieces.size() ? runtime::num::parseInt(pieces[i]).value_or(0) : 0; };
    int x = at(0), y = at(1), w = at(2), h = at(3);
    atlas.addAtlasFrame(FlxRect::get(x, y, w, h), FlxPoint::get(w, h), FlxPoint::get(0, 0), name, 0);
  }
}

// The description text of the line-based formats: an asset's text when an
// asset has that ID, else the string itself.
std::string descriptionText(const runtime::Dynamic& description) {
  std::string text = description.toString();
  // An asset that exists but yields no text gives an empty description; its ID is not parsed in
  // its place.
  if (FlxG::assets->exists(text, std::nullopt)) text = FlxG::assets->getTextUnsafe(text).value_or("");
  return text;
}

// A JSON member as a number: numbers as they are, text read as a lenient
// integer, anything else (a missing member included) as 0.
double jsonNumber(const runtime::Dynamic& object, const char* member) {
  runtime::Anon* anon = object.asAnon();
  if (!anon) return 0;
  runtime::Dynamic v = anon->get(member);
  if (v.isNumber()) {
    double d = v.asFloat();
    return std::isfinite(d) ? d : 0;
  }
  if (v.isString()) return runtime::num::parseInt(v.toString()).value_or(0);
  return 0;
}

runtime::Dynamic requiredObject(const runtime::Anon& frameData, const char* member,
                                const std::optional<std::string>& name) {
  // Throws for a missing member as well as for one of another kind, naming the frame so that the
  // bad entry can be found.
  runtime::Dynamic v = frameData.get(member);
  if (!v.asAnon())
    throw runtime::Error("Atlas frame \"" + name.value_or("null") + "\" has no \"" + member + "\" object");
  return v;
}

// Accepts both layouts of "frames": an array whose elements carry "filename", or an object whose
// keys are the names. If the root or "frames" is something else, no frames are added and nothing
// is thrown.
void readPackerJson(FlxAtlasFrames& atlas, const runtime::Dynamic& data, bool useFrameDuration) {
  runtime::Anon* root = data.asAnon();
  if (!root) return;
  runtime::Dynamic frames = root->get("frames");
  if (runtime::Array* list = frames.asArray()) {
    for (const runtime::Dynamic& element : list->items) {
      // Stays empty for an element without a filename, which gives an unnamed frame. An element
      // that is not an object is still passed on, so that the helper throws for it.
      std::optional<std::string> name;
      if (runtime::Anon* a = element.asAnon()) {
        runtime::Dynamic n = a->get("filename");
        if (!n.isNull()) name = n.toString();
      }
      FlxAtlasFrames::texturePackerHelper(name, element, atlas, useFrameDuration);
    }
  } else if (runtime::Anon* byName = frames.asAnon()) {
    for (const auto& [key, value] : byName->fields())
      FlxAtlasFrames::texturePackerHelper(key.str(), value, atlas, useFrameDuration);
  }
}

// Takes each child element as a frame, whatever its tag is called. No attribute is mandatory:
// absent numbers read as 0 and an absent "n" leaves the frame unnamed.
void readPackerXml(FlxAtlasFrames& atlas, const pugi::xml_node& root) {
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    if (node.type() != pugi::node_element) continue;
    auto attr = [&](const char* name) { return readInt(node.attribute(name).value()); };
    // Either offset attribute is enough to mark the image as trimmed, and the original size is
    // then taken from oW and oH.
    bool trimmed = node.attribute("oX") || node.attribute("oY");
    bool rotated = std::string_view(node.attribute("r").value()) == "y";
    std::optional<std::string> name;
    if (pugi::xml_attribute n = node.attribute("n")) name = n.value();
    int x = attr("x"), y = attr("y"), w = attr("w"), h = attr("h");
    FlxPoint sourceSize = trimmed ? FlxPoint::get(attr("oW"), attr("oH")) : FlxPoint::get(w, h);
    FlxPoint offset = trimmed ? FlxPoint::get(attr("oX"), attr("oY")) : FlxPoint::get(0, 0);
    atlas.addAtlasFrame(FlxRect::get(x, y, w, h), sourceSize, offset, name, rotated ? -90 : 0);
  }
}

// Substring by the rules the LibGDX pair lines were written for: negative
// positions count as 0, positions past the end as the end, and reversed
// bounds are swapped.
std::string substring(const std::string& s, long start, long end) {
  long n = long(s.size());
  // Both ends are clamped before the swap, so "size:" with bounds 5 and -1 becomes 0 to 5 and
  // returns the whole text.
  start = std::clamp(start, 0L, n);
  end = std::clamp(end, 0L, n);
  if (start > end) std::swap(start, end);
  return s.substr(size_t(start), size_t(end - start));
}

// Maps "not found" to -1, so that adding one gives 0 and the substring starts at the beginning of
// the line.
long position(size_t at) { return at == std::string::npos ? -1 : long(at); }

void readLibGdx(FlxAtlasFrames& atlas, const std::string& text) {
  std::vector<std::string> lines = runtime::splitText(trim(text), '\n');
  // The header is five lines, or four when the fourth line is already the "repeat:" line. Counting
  // it wrong would shift every group below.
  size_t header = lines.size() > 3 && lines[3].find("repeat:") != std::string::npos ? 4 : 5;
  // The minimum keeps the erase inside the list when the text is shorter than its header.
  lines.erase(lines.begin(), lines.begin() + long(std::min(header, lines.size())));
  auto num = [](std::optional<int> v) { return v.value_or(0); };
  // Each image takes seven lines in fixed order: name, rotation, position, size, original size,
  // offset, index. An incomplete group at the end is ignored.
  for (size_t i = 0; i + 7 <= lines.size(); i += 7) {
    std::string name = lines[i];
    // Rotation is +90 here, while the other readers use -90.
    int angle = lines[i + 1].find("true") != std::string::npos ? 90 : 0;
    auto [x, y] = FlxAtlasFrames::getDimensions(lines[i + 2]);
    auto [w, h] = FlxAtlasFrames::getDimensions(lines[i + 3]);
    auto [origW, origH] = FlxAtlasFrames::getDimensions(lines[i + 4]);
    auto [ox, oy] = FlxAtlasFrames::getDimensions(lines[i + 5]);
    std::vector<std::string> indexParts = runtime::splitText(lines[i + 6], ':');
    std::optional<int> index;
    if (indexParts.size() > 1) index = runtime::num::parseInt(indexParts[1]);
    // The index becomes part of the name: "run" with index 3 is "run_3", with -1 it stays "run",
    // and with no readable index it is "run_null". This keeps images that share a name apart.
    if (!index)
      name += "_null";
    else if (*index != -1)
      name += "_" + std::to_string(*index);
    int rh = num(h);
    // The vertical offset is measured from the bottom in the file and from the top in the frame:
    // original height 64, offset 10 and height 40 give 64 - 10 - 40 = 14.
    atlas.addAtlasFrame(FlxRect::get(num(x), num(y), num(w), rh), FlxPoint::get(num(origW), num(origH)),
                        FlxPoint::get(num(ox), double(num(origH)) - num(oy) - rh), name, angle);
  }
}

}  // namespace

void FlxAtlasFrames::construct(Ref<FlxGraphic> parent_, FlxPoint border_) {
  FlxFramesCollection::construct(std::move(parent_), kAtlas, border_);
}

// Looks for an atlas on the graphic with the same border, where a null border counts as 0 by 0.
// The small tolerance absorbs rounding from summed borders. An atlas whose own border is null does
// not match.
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

// Removes this atlas from its graphic's list, comparing by identity. The caller must hold a
// reference, since the list may own the last other one.
void FlxAtlasFrames::unregister() {
  if (!parent || parent->get_isDestroyed()) return;
  auto& list = parent->getFramesCollections(kAtlas);
  std::erase_if(list, [this](const auto& c) { return c.get() == this; });
}

// Shared path of the loaders. Returns null when the graphic cannot be added, or when there is
// neither an existing atlas nor a description.
template <class Fill>
Ref<FlxAtlasFrames> FlxAtlasFrames::build(const runtime::Dynamic& source, const runtime::Dynamic& description,
                                          Fill&& fill) {
  Ref<FlxGraphic> graphic = FlxG::bitmap->add(source);
  if (!graphic) return nullptr;
  // An existing atlas wins before the description is looked at: a second call with another
  // description returns the first atlas, and a null description is enough to fetch it.
  if (Ref<FlxAtlasFrames> existing = findFrame(graphic)) return existing;
  if (description.isNull()) return nullptr;
  Ref<FlxAtlasFrames> atlas = runtime::make<FlxAtlasFrames>(graphic);
  try {
    fill(*atlas);
  } catch (...) {
    // A half-filled atlas left in the list would be returned by the next call as if complete.
    // unregister goes first because it reads parent.
    atlas->unregister();
    atlas->destroy();
    throw;
  }
  return atlas;
}

namespace {

// Reads an XML description and hands its root element to `read`; the
// document lives until `read` returns.
template <class Read>
void withXmlRoot(const runtime::Dynamic& description, const char* kind, Read read) {
  Ref<system::XmlDocument> doc = system::FlxXmlAsset::getXml(description);
  // Thrown inside build's fill step, so the new atlas is cleaned up like after any reader error.
  if (!doc) throw runtime::Error(std::string(kind) + " description could not be read");
  pugi::xml_node root = doc->document().document_element();
  if (!root) throw runtime::Error(std::string(kind) + " description has no root element");
  read(root);
}

}  // namespace

Ref<FlxAtlasFrames> FlxAtlasFrames::fromSparrow(const runtime::Dynamic& source,
                                                const runtime::Dynamic& description) {
  return build(source, description, [&](FlxAtlasFrames& atlas) {
    withXmlRoot(description, "Sparrow", [&](pugi::xml_node root) { readSparrow(atlas, root); });
  });
}

Ref<FlxAtlasFrames> FlxAtlasFrames::fromSpriteSheetPacker(const runtime::Dynamic& source,
                                                          const runtime::Dynamic& description) {
  return build(source, description, [&](FlxAtlasFrames& atlas) {
    std::string text = description.toString();
    if (FlxG::assets->exists(text, std::nullopt)) text = FlxG::assets->getTextUnsafe(text).value_or("");
    readSpriteSheetPacker(atlas, text);
  });
}

Ref<FlxAtlasFrames> FlxAtlasFrames::fromTexturePackerJson(const runtime::Dynamic& source,
                                                          const runtime::Dynamic& description,
                                                          bool useFrameDuration) {
  return build(source, description, [&](FlxAtlasFrames& atlas) {
    readPackerJson(atlas, system::FlxJsonAsset::getData(description), useFrameDuration);
  });
}

// Uses the same JSON layout as the packer, but with the per-frame durations turned on.
Ref<FlxAtlasFrames> FlxAtlasFrames::fromAseprite(const runtime::Dynamic& source,
                                                 const runtime::Dynamic& description) {
  return fromTexturePackerJson(source, description, true);
}

// Adds a single JSON frame. "frame", "sourceSize" and "spriteSourceSize" must be objects, else it
// throws; numbers missing inside them count as 0.
void FlxAtlasFrames::texturePackerHelper(const std::optional<std::string>& name,
                                         const runtime::Dynamic& frameData, FlxAtlasFrames& atlas,
                                         bool useFrameDuration) {
  runtime::Anon* data = frameData.asAnon();
  if (!data) throw runtime::Error("Atlas frame \"" + name.value_or("null") + "\" is not an object");
  runtime::Dynamic frame = requiredObject(*data, "frame", name);
  runtime::Dynamic sourceSize = requiredObject(*data, "sourceSize", name);
  runtime::Dynamic spriteSourceSize = requiredObject(*data, "spriteSourceSize", name);
  bool rotated = data->get("rotated").isTrue();
  double x = jsonNumber(frame, "x"), y = jsonNumber(frame, "y");
  double w = jsonNumber(frame, "w"), h = jsonNumber(frame, "h");
  // Durations are divided by 1000, so 100 in the file becomes 0.1. It stays 0 when durations are
  // not wanted, absent or not finite.
  double duration = 0;
  if (useFrameDuration) {
    runtime::Dynamic d = data->get("duration");
    if (d.isNumber())
      duration = d.asFloat() / 1000;
    else if (d.isString())
      duration = runtime::num::parseFloat(d.toString()) / 1000;
    if (!std::isfinite(duration)) duration = 0;
  }
  // The file gives the upright size, but a rotated image lies on its side in the bitmap: 30 by 50
  // is cut as 50 wide and 30 high. Source size and offset stay upright.
  Ref<FlxRect> region = rotated ? FlxRect::get(x, y, h, w) : FlxRect::get(x, y, w, h);
  atlas.addAtlasFrame(region, FlxPoint::get(jsonNumber(sourceSize, "w"), jsonNumber(sourceSize, "h")),
                      FlxPoint::get(jsonNumber(spriteSourceSize, "x"), jsonNumber(spriteSourceSize, "y")),
                      name, rotated ? -90 : 0, false, false, duration);
}

Ref<FlxAtlasFrames> FlxAtlasFrames::fromTexturePackerXml(const runtime::Dynamic& source,
                                                         const runtime::Dynamic& description) {
  return build(source, description, [&](FlxAtlasFrames& atlas) {
    withXmlRoot(description, "Packer XML", [&](pugi::xml_node root) { readPackerXml(atlas, root); });
  });
}

Ref<FlxAtlasFrames> FlxAtlasFrames::fromLibGdx(const runtime::Dynamic& source,
                                               const runtime::Dynamic& description) {
  return build(source, description,
               [&](FlxAtlasFrames& atlas) { readLibGdx(atlas, descriptionText(description)); });
}

// Splits "size: 64, 32" at the colon (4) and the comma (8) and parses " 64" and " 32". Without a
// colon the first number starts at the line's beginning. A half that does not parse is returned as
// empty, and the caller picks the fallback.
std::pair<std::optional<int>, std::optional<int>> FlxAtlasFrames::getDimensions(const std::string& line) {
  long colon = position(line.find(':')), comma = position(line.find(','));
  return {runtime::num::parseInt(substring(line, colon + 1, comma)),
          runtime::num::parseInt(substring(line, comma + 1, long(line.size())))};
}

// Copies the other collection's frames into this atlas and returns this atlas, also when the
// collection is null.
Ref<FlxAtlasFrames> FlxAtlasFrames::addAtlas(Ref<FlxFramesCollection> collection, bool overwriteHash) {
  if (!collection) return Ref<FlxAtlasFrames>(this);
  // A snapshot, so that adding an atlas to itself stays well defined.
  FrameList incoming = collection->frames;
  for (const Ref<FlxFrame>& frame : incoming) {
    if (!frame) continue;
    // Without overwriteHash the frame already held under a name wins. Unnamed frames cannot clash
    // and are always added.
    if (frame->name && !overwriteHash && exists(*frame->name)) continue;
    pushFrame(frame->copyTo(), overwriteHash);
  }
  Ref<FlxGraphic> used = collection->parent;
  // Each graphic is counted once however often its atlases are added, because destroy lowers the
  // count once per list entry.
  if (used && std::find(usedGraphics.begin(), usedGraphics.end(), used) == usedGraphics.end()) {
    usedGraphics.push_back(used);
    used->incrementUseCount();
  }
  return Ref<FlxAtlasFrames>(this);
}

// Merges into a new atlas on the same parent and leaves this one unchanged. Own frames go in
// first, so overwriteHash decides whether the other collection may replace their names.
Ref<FlxAtlasFrames> FlxAtlasFrames::concat(Ref<FlxFramesCollection> collection, bool overwriteHash) {
  Ref<FlxAtlasFrames> atlas = runtime::make<FlxAtlasFrames>(parent);
  atlas->addAtlas(Ref<FlxFramesCollection>(this), false);
  atlas->addAtlas(std::move(collection), overwriteHash);
  return atlas;
}

// The extra border adds to the present one: 2 by 2 plus 1 by 1 looks for, or creates, an atlas
// with 3 by 3.
Ref<FlxFramesCollection> FlxAtlasFrames::addBorder(const FlxPoint& extra) {
  double ex = extra.ptr() ? extra->x : 0, ey = extra.ptr() ? extra->y : 0;
  FlxPoint combined = FlxPoint::get((border.ptr() ? border->x : 0) + ex, (border.ptr() ? border->y : 0) + ey);
  if (Ref<FlxAtlasFrames> found = findFrame(parent, combined)) {
    combined->put();
    return found;
  }
  FrameList own = frames;
  Ref<FlxAtlasFrames> atlas = runtime::make<FlxAtlasFrames>(parent, combined);
  // Frames receive only the extra part, as they come from an atlas that already has its own
  // border. combined goes to the new atlas, so only inset is put back.
  FlxPoint inset = FlxPoint::get(ex, ey);
  for (const Ref<FlxFrame>& frame : own) atlas->pushFrame(frame->setBorderTo(inset));
  inset->put();
  return atlas;
}

// Gives back the use counts taken in addAtlas, then runs the base cleanup. A second call finds the
// list empty and lowers nothing twice.
void FlxAtlasFrames::destroy() {
  while (!usedGraphics.empty()) {
    Ref<FlxGraphic> g = usedGraphics.front();
    // The entry leaves the list before the count drops, and g keeps the graphic alive through the
    // call.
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
      .field("usedGraphics", &A::usedGraphics)
      .staticMethod("fromSpriteSheetPacker", &A::fromSpriteSheetPacker)
      .staticMethod("fromTexturePackerJson", &A::fromTexturePackerJson, {runtime::Dynamic(false)})
      .staticMethod("fromAseprite", &A::fromAseprite)
      .staticMethod("fromTexturePackerXml", &A::fromTexturePackerXml)
      .staticMethod("fromLibGdx", &A::fromLibGdx)
      .rawStaticMethod("texturePackerHelper", 4,
                       [](runtime::Args args) {
                         // The atlas is the third argument; a missing one or another type throws.
                         // Passing this check also proves that arguments 0 and 1 exist.
                         auto* atlas = args.size() > 2 ? args[2].as<A>() : nullptr;
                         if (!atlas) throw runtime::Error("texturePackerHelper needs an atlas");
                         std::optional<std::string> name;
                         if (!args[0].isNull()) name = args[0].toString();
                         A::texturePackerHelper(name, args[1], *atlas, args.size() > 3 && args[3].isTrue());
                         return runtime::Dynamic();
                       })
      .rawStaticMethod("getDimensions", 1,
                       [](runtime::Args args) {
                         auto [x, y] = A::getDimensions(args.size() > 0 ? args[0].toString() : std::string());
                         // Scripts get an object with x and y, where an unreadable half is null
                         // and not 0, so they can tell the two apart.
                         return runtime::Dynamic(
                             runtime::makeAnon({{"x", x ? runtime::Dynamic(*x) : runtime::Dynamic()},
                                                {"y", y ? runtime::Dynamic(*y) : runtime::Dynamic()}}));
                       })
      .method("addAtlas", &A::addAtlas, {runtime::Dynamic(false)})
      .method("concat", &A::concat, {runtime::Dynamic(false)})
      .method("addBorder", &A::addBorder);
}

}  // namespace flixel::graphics::frames
