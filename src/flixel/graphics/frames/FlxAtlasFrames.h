#pragma once
// The frame collection of a texture atlas: one image with many packed,
// possibly trimmed and turned sub-images. Any atlas already registered on a
// graphic with the same border is reused, whatever description built it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "runtime/Dynamic.h"

namespace flixel::graphics::frames {

class FlxAtlasFrames : public FlxFramesCollection {
  RUNTIME_OBJECT(FlxAtlasFrames)
 public:
  void construct(runtime::Ref<FlxGraphic> parent, math::FlxPoint border = {});

  std::vector<runtime::Ref<FlxGraphic>> usedGraphics;

  static runtime::Ref<FlxAtlasFrames> findFrame(runtime::Ref<FlxGraphic> graphic,
                                                const math::FlxPoint& border = {});
  // `source` is anything the bitmap cache accepts; `description` an XML
  // asset. A malformed description throws and leaves no atlas registered.
  static runtime::Ref<FlxAtlasFrames> fromSparrow(const runtime::Dynamic& source,
                                                  const runtime::Dynamic& description);
  // Lines of "name = x y width height"; `description` is an asset ID or the
  // text itself.
  static runtime::Ref<FlxAtlasFrames> fromSpriteSheetPacker(const runtime::Dynamic& source,
                                                            const runtime::Dynamic& description);

  // Packer JSON, "frames" as an array or as an object keyed by name.
  // `description` is parsed data, an asset ID or JSON text. A parse error or
  // a frame without "frame", "sourceSize" or "spriteSourceSize" throws and
  // leaves no atlas registered.
  static runtime::Ref<FlxAtlasFrames> fromTexturePackerJson(const runtime::Dynamic& source,
                                                            const runtime::Dynamic& description,
                                                            bool useFrameDuration = false);
  // Packer JSON with each frame's "duration" (milliseconds) kept.
  static runtime::Ref<FlxAtlasFrames> fromAseprite(const runtime::Dynamic& source,
                                                   const runtime::Dynamic& description);
  // Packer XML: every child of the root is a frame.
  static runtime::Ref<FlxAtlasFrames> fromTexturePackerXml(const runtime::Dynamic& source,
                                                           const runtime::Dynamic& description);
  // LibGDX text; `description` is an asset ID or the text itself.
  static runtime::Ref<FlxAtlasFrames> fromLibGdx(const runtime::Dynamic& source,
                                                 const runtime::Dynamic& description);
  // Adds one packer JSON frame object; throws when it is not an object or
  // lacks one of its three required members.
  static void texturePackerHelper(const std::optional<std::string>& name, const runtime::Dynamic& frameData,
                                  FlxAtlasFrames& atlas, bool useFrameDuration = false);
  // The integers of "label: x, y", each absent when unreadable.
  static std::pair<std::optional<int>, std::optional<int>> getDimensions(const std::string& line);

  // Adds copies of the collection's frames (so destroying either collection
  // never leaves the other holding destroyed frames) and counts its graphic
  // as used until this atlas is destroyed.
  runtime::Ref<FlxAtlasFrames> addAtlas(runtime::Ref<FlxFramesCollection> collection,
                                        bool overwriteHash = false);
  // A new atlas on this graphic with this atlas's frames, then the others.
  runtime::Ref<FlxAtlasFrames> concat(runtime::Ref<FlxFramesCollection> collection,
                                      bool overwriteHash = false);
  // The atlas on this graphic with `border` added to this atlas's border,
  // reused when one exists.
  runtime::Ref<FlxFramesCollection> addBorder(const math::FlxPoint& border) override;

  void destroy() override;

 private:
  // The atlas of the source's graphic: the one already made on it, none for
  // a missing source or description, else a new one read by `fill`; on an
  // error the half-built atlas is unregistered and destroyed before the
  // error goes on.
  template <class Fill>
  static runtime::Ref<FlxAtlasFrames> build(const runtime::Dynamic& source, const runtime::Dynamic& description,
                                            Fill&& fill);
  void unregister();
};

}  // namespace flixel::graphics::frames
