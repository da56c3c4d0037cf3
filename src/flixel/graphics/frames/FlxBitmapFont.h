#pragma once
// A frame collection of type FONT whose frames are the glyphs of a bitmap
// font, each named by its character, with advances, kerning pairs and the
// font's metrics. Built from an AngelCode description, from a sheet of
// glyph boxes on a background colour, from a monospace grid, or as the
// built-in default font. Every font registers with its graphic, and every
// builder first reuses a font over the same frame with the same border.

#include <optional>
#include <string>
#include <unordered_map>

#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"

namespace flixel::graphics::frames {

class FlxBitmapFont : public FlxFramesCollection {
  RUNTIME_OBJECT(FlxBitmapFont)
 public:
  static constexpr int SPACE_CODE = 32;
  static constexpr int TAB_CODE = 9;
  static constexpr int NEW_LINE_CODE = 10;
  static const std::string DEFAULT_FONT_KEY;
  // Records of one character, a width digit, a height digit and that many
  // "1"/"0" pixels row by row.
  static const std::string DEFAULT_FONT_DATA;
  // The printable ASCII characters, 32 to 126.
  static const std::string DEFAULT_CHARS;
  // Scratch values of the sheet scan.
  static platform::geom::Point point;
  static platform::geom::Rectangle flashRect;

  void construct(runtime::Ref<FlxFrame> frame, math::FlxPoint border = {});

  static runtime::Ref<FlxBitmapFont> getDefaultFont();
  // `source` is a frame, or anything the bitmap cache accepts.
  static runtime::Ref<FlxBitmapFont> fromAngelCode(const runtime::Dynamic& source,
                                                   const runtime::Dynamic& data);
  static runtime::Ref<FlxBitmapFont> fromXNA(const runtime::Dynamic& source,
                                             const std::optional<std::string>& letters = {},
                                             uint32_t boxColor = 0);
  static runtime::Ref<FlxBitmapFont> fromMonospace(const runtime::Dynamic& source,
                                                   const std::optional<std::string>& letters,
                                                   math::FlxPoint glyphSize,
                                                   runtime::Ref<math::FlxRect> region = nullptr,
                                                   math::FlxPoint spacing = {});
  static runtime::Ref<FlxBitmapFont> findFont(const FlxFrame* frame, math::FlxPoint border = {});
  // Maps a point in the frame's own coordinates into its graphic's.
  static platform::geom::Point& transformPoint(platform::geom::Point& point, const FlxFrame& frame);

  void addCharFrame(int charCode, runtime::Ref<math::FlxRect> frame, math::FlxPoint offset, int xAdvance);
  void setCharFrame(int charCode, runtime::Ref<math::FlxRect> frame, int xAdvance,
                    math::FlxPoint offset = {});
  void updateSourceHeight();
  bool charExists(int charCode) const { return charMap.count(charCode) != 0; }
  runtime::Ref<FlxFrame> getCharFrame(int charCode) const;
  int getCharAdvance(int charCode) const;
  double getCharWidth(int charCode) const;
  void addKerningPair(int first, int second, int amount);
  int getKerning(int first, int second) const;

  runtime::Ref<FlxFramesCollection> addBorder(const math::FlxPoint& border) override;
  void destroy() override;

  int size = 0;
  int lineHeight = 0;
  bool bold = false;
  bool italic = false;
  std::string fontName;
  int numLetters = 0;
  int minOffsetX = 0;
  int spaceWidth = 0;
  std::unordered_map<int, runtime::Ref<FlxFrame>> charMap;
  std::unordered_map<int, int> charAdvance;
  std::unordered_map<int, std::unordered_map<int, int>> kerning;
  runtime::Ref<FlxFrame> frame;

  // The frame name of a character: its code point as UTF-8.
  static std::string nameOf(int charCode);
  // The code point a frame name starts with; nothing for an empty name.
  static std::optional<int> codeOf(const std::string& name);

 private:
  static runtime::Ref<FlxFrame> resolveFrame(const runtime::Dynamic& source);
};

}  // namespace flixel::graphics::frames
