#pragma once
// Text helpers shared by the engine and the game: money, time and byte
// formats, HTML text formats, class names, URLs, CSV, case conversion, and
// the debug text that every engine `toString` is built from.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

namespace runtime {
class MapObject;
}

namespace platform::display {
class BitmapData;
}

namespace flixel::util {

class LabelValuePair;

class FlxStringUtil : public runtime::Object {
  RUNTIME_OBJECT(FlxStringUtil)
 public:
  static std::string formatTicks(int32_t startTicks, int32_t endTicks);
  static std::string formatTime(double seconds, bool showMS = false);
  static std::string formatArray(const runtime::Dynamic& anyArray);
  static std::string formatStringMap(const runtime::MapObject* anyMap);
  static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
  static std::string formatBytes(double bytes, int32_t precision = 2);
  static std::string filterDigits(const std::string& input);
  static std::string htmlFormat(const std::string& text, int32_t size = 12, const std::string& color = "FFFFFF",
                                bool bold = false, bool italic = false, bool underlined = false);

  // Registered dotted names; null where there is no class or enumeration.
  static runtime::Dynamic getClassName(const runtime::Dynamic& objectOrClass, bool simple = false);
  static runtime::Dynamic getEnumName(const runtime::Dynamic& enumValueOrEnum, bool simple = false);
  static runtime::Dynamic formatPackage(const runtime::Dynamic& name, bool simple = false);
  static bool sameClassName(const runtime::Dynamic& object1, const runtime::Dynamic& object2, bool simple = true);

  static std::string getHost(const std::string& url);
  static std::string getDomain(const std::string& url);

  // Null (an empty list) for null or empty text.
  static std::vector<int32_t> toIntArray(const runtime::Dynamic& data);
  static std::vector<double> toFloatArray(const runtime::Dynamic& data);
  static std::string arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert = false);
  // One cell per pixel: with a colour map the index of the pixel's RGB in it
  // (-1 when absent; the map's entries lose their alpha in place), otherwise
  // 1 for black (or for non-black with `invert`). A scale of 2 or more
  // enlarges a copy first.
  static std::string bitmapToCSV(const platform::display::BitmapData& bitmap, bool invert = false, int32_t scale = 1,
                                 std::vector<int32_t>* colorMap = nullptr);
  // `bitmapToCSV` of an image source (an asset id, a bitmap, a graphic...).
  static std::string imageToCSV(const runtime::Dynamic& image, bool invert = false, int32_t scale = 1,
                                std::vector<int32_t>* colorMap = nullptr);

  // Gives every pair back to its pool.
  static std::string getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& labelValuePairs);

  static bool contains(const std::string& s, const std::string& str);
  static std::string remove(const std::string& s, const std::string& part);
  static std::string insert(const std::string& s, int32_t pos, const std::string& insertion);
  static std::vector<std::string>& sortAlphabetically(std::vector<std::string>& list);
  static bool isNullOrEmpty(const runtime::Dynamic& str);
  static std::string toUnderscoreCase(const std::string& str);
  static std::string toTitleCase(const std::string& str);
  static std::string capitalizeFirstLetters(const std::string& s);
  static bool isRomanNumeral(const std::string& s);
};

}  // namespace flixel::util
