/*
 * Turns values into text and text into values: times, money, byte sizes, CSV grids, type names,
 * URL hosts, case conversions and debug strings. The functions are stateless on the surface, but
 * two regular expressions are built on first use and then shared, and each holds the result of its
 * latest match. Several functions stand on others here: the image export feeds the bitmap export,
 * which feeds the CSV writer, and domain lookup starts from host lookup. The registration at the
 * end exposes them to scripts, with adapters where a script needs null for an empty list or its
 * own array changed in place.
 */
#include "flixel/util/FlxStringUtil.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/math/FlxMath.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "flixel/util/LabelValuePair.h"
#include "platform/display/BitmapData.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/EReg.h"
#include "runtime/Error.h"
#include "runtime/Enum.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"
#include "runtime/StringTools.h"
#include "runtime/Utf16.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::util {
namespace {

using runtime::Dynamic;
namespace num = runtime::num;

constexpr const char* kByteUnits[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
// Must stay the index of the last entry in kByteUnits, since formatBytes uses it to stop before
// running off the table.
constexpr int kLastByteUnit = 5;

std::string intText(int32_t v) { return std::to_string(v); }

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool isTrimmed(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string trim(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && isTrimmed(s[begin])) ++begin;
  while (end > begin && isTrimmed(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// Entries must be lowercase, because toTitleCase looks words up after lowercasing them.
constexpr const char* kMinorWords[] = {"a",  "an", "the", "at",  "by", "for", "in", "of",
                                       "on", "to", "up",  "and", "as", "but", "or", "nor"};

// Matches one lowercase letter at the start of the text or right after white space. The lookbehind
// keeps that white space out of the match, so a replacement touches the letter alone.
runtime::EReg& whitespace() {
  static runtime::Ref<runtime::EReg> re = runtime::make<runtime::EReg>("(?<=^|\\s|\\r)([a-z])", "g");
  return *re;
}

// The lookahead demands at least one numeral letter; without it every later group could match
// nothing and empty text would pass. Case is ignored and repeats are not limited, so "iiii"
// matches as well as "iv".
runtime::EReg& roman() {
  static runtime::Ref<runtime::EReg> re =
      runtime::make<runtime::EReg>("^(?=[MDCLXVI])M*(C[MD]|D?C*)(X[CL]|L?X*)(I[XV]|V?I*)$", "i");
  return *re;
}

// Returns -1 for a character that is no hex digit, which percentDecode uses to tell a real escape
// from a plain percent sign.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes "%41" to "A" and "+" to a space. A percent sign without two hex digits after it is
// copied as it stands.
std::string percentDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      // Skips the two digits just consumed; the loop's own increment steps past the percent sign.
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Falls back to 3 decimals while there is no debugger to ask.
int32_t debugPrecision() { return FlxG::debugger ? FlxG::debugger->precision : 3; }

}  // namespace

std::string FlxStringUtil::formatTicks(int32_t startTicks, int32_t endTicks) {
  // Subtracts as doubles because the difference of two int32 values can overflow. The order of the
  // ticks does not matter: 1000 and 2500 give "1.5s" either way round.
  double span = std::fabs(static_cast<double>(endTicks) - static_cast<double>(startTicks));
  return num::formatFloat(span / 1000) + "s";
}

// Minutes are not split into hours, so 3675 seconds read "61:15". With showMS the fraction is
// shown in hundredths: 75.25 gives 1 minute, 75 mod 60 = 15 seconds and 25 hundredths, "1:15.25".
std::string FlxStringUtil::formatTime(double seconds, bool showMS) {
  std::string text = intText(num::floatToInt(seconds / 60)) + ":";
  int32_t wholeSeconds = num::floatToInt(seconds);
  int32_t s = num::mod(wholeSeconds, 60);
  if (s < 10) text += "0";
  text += intText(s);
  if (showMS) {
    text += ".";
    int32_t hundredths = num::floatToInt((seconds - wholeSeconds) * 100);
    if (hundredths < 10) text += "0";
    text += intText(hundredths);
  }
  return text;
}

std::string FlxStringUtil::formatArray(const Dynamic& anyArray) {
  runtime::Array* array = anyArray.asArray();
  if (!array) return "";
  return array->join(", ");
}

// Lists the keys only, not the values; the separator after the last key is cut off at the end.
std::string FlxStringUtil::formatStringMap(const runtime::MapObject* anyMap) {
  if (!anyMap) return "";
  std::string text;
  for (const Dynamic& key : anyMap->keys()) text += key.toString() + ", ";
  return text.size() >= 2 ? text.substr(0, text.size() - 2) : std::string();
}

// Builds the whole part from the right in groups of three digits. For 1234567.5 the passes yield
// "567", "234,567" and "1,234,567", and the decimals make it "1,234,567.50". The sign is set aside
// first and put back last, so the arithmetic sees no negative number.
std::string FlxStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
  // The digit loop below would never end on an infinity.
  if (!std::isfinite(amount)) return num::formatFloat(amount);
  const char* thousands = englishStyle ? "," : ".";
  const char* decimal = englishStyle ? "." : ",";
  bool negative = amount < 0;
  amount = std::fabs(amount);
  double whole = std::floor(amount);
  std::string result, separator;
  while (whole > 0) {
    // Stays empty during the first pass, so no separator trails the lowest group.
    if (!result.empty() && separator.empty()) separator = thousands;
    double high = std::floor(whole / 1000);
    double low = whole - high * 1000;
    std::string zeros;
    // Inner groups need their leading zeros: 1005 splits into 1 and 5, and the 5 must become "005"
    // to give "1,005". The highest group gets no padding.
    if (high > 0) {
      if (low < 100) zeros += "0";
      if (low < 10) zeros += "0";
    }
    result = zeros + num::formatFloat(low) + separator + result;
    whole = high;
  }
  // An amount below 1 never enters the loop and still needs a digit before the decimal mark.
  if (result.empty()) result = "0";
  if (showDecimal) {
    // Further decimals are cut off, not rounded: 1.999 gives 199 - 100 = 99, so "1.99".
    double cents = std::floor(amount * 100) - std::floor(amount) * 100;
    result += decimal;
    if (cents < 10) result += "0";
    result += num::formatFloat(cents);
  }
  return negative ? "-" + result : result;
}

// Divides by 1024 per unit, so 1536 becomes "1.5kB". Anything beyond the last unit stays in PB
// with a growing number, and a negative count stays in Bytes.
std::string FlxStringUtil::formatBytes(double bytes, int32_t precision) {
  int i = 0;
  while (bytes >= 1024 && i < kLastByteUnit) {
    bytes /= 1024;
    ++i;
  }
  return num::formatFloat(flixel::math::FlxMath::roundDecimal(bytes, precision)) + kByteUnits[i];
}

std::string FlxStringUtil::filterDigits(const std::string& input) {
  std::string digits;
  for (char c : input)
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

std::string FlxStringUtil::htmlFormat(const std::string& text, int32_t size, const std::string& color, bool bold,
                                      bool italic, bool underlined) {
  // Each enabled style wraps what is already there, adding to the front of the prefix and the end
  // of the suffix together, so tags stay properly nested: underline outside italic outside bold
  // outside font.
  std::string prefix = "<font size='" + intText(size) + "' color='#" + color + "'>";
  std::string suffix = "</font>";
  if (bold) {
    prefix = "<b>" + prefix;
    suffix += "</b>";
  }
  if (italic) {
    prefix = "<i>" + prefix;
    suffix += "</i>";
  }
  if (underlined) {
    prefix = "<u>" + prefix;
    suffix += "</u>";
  }
  return prefix + text + suffix;
}

Dynamic FlxStringUtil::getClassName(const Dynamic& objectOrClass, bool simple) {
  // A class reference is tried first so that it names itself; only otherwise is the argument taken
  // as an instance and asked for its class.
  const runtime::ClassInfo* cls = objectOrClass.asClass();
  if (!cls)
    if (runtime::Object* obj = objectOrClass.asObject()) cls = obj->getClass();
  if (!cls) return Dynamic();
  return formatPackage(Dynamic(cls->name()), simple);
}

Dynamic FlxStringUtil::getEnumName(const Dynamic& enumValueOrEnum, bool simple) {
  const runtime::EnumInfo* info = nullptr;
  // Accepts either a value of an enumeration or the enumeration's own descriptor.
  if (runtime::EnumValue* value = enumValueOrEnum.asEnum()) {
    info = value->enumInfo();
  } else {
    info = dynamic_cast<const runtime::EnumInfo*>(enumValueOrEnum.asObject());
  }
  if (!info) return Dynamic();
  return formatPackage(Dynamic(info->name()), simple);
}

Dynamic FlxStringUtil::formatPackage(const Dynamic& name, bool simple) {
  if (name.isNull()) return Dynamic();
  std::string text = name.toString();
  // Turns "a::b::C" into "a.b.C" before the last dot is looked for, so the simple form is "C"
  // whichever separator the name came with.
  for (size_t at = text.find("::"); at != std::string::npos; at = text.find("::", at + 1)) text.replace(at, 2, ".");
  if (simple) {
    size_t dot = text.rfind('.');
    if (dot != std::string::npos) text = text.substr(dot + 1);
  }
  return Dynamic(text);
}

bool FlxStringUtil::sameClassName(const Dynamic& object1, const Dynamic& object2, bool simple) {
  // With `simple` set, classes of the same short name in different packages count as equal.
  return getClassName(object1, simple) == getClassName(object2, simple);
}

std::vector<int32_t> FlxStringUtil::toIntArray(const Dynamic& data) {
  std::vector<int32_t> values;
  if (isNullOrEmpty(data)) return values;
  // A piece that does not parse becomes 0 instead of being dropped, so later values keep their
  // positions.
  for (const std::string& piece : runtime::splitText(data.toString(), ',')) values.push_back(num::parseInt(piece).value_or(0));
  return values;
}

std::vector<double> FlxStringUtil::toFloatArray(const Dynamic& data) {
  std::vector<double> values;
  if (isNullOrEmpty(data)) return values;
  for (const std::string& piece : runtime::splitText(data.toString(), ',')) values.push_back(num::parseFloat(piece));
  return values;
}

std::string FlxStringUtil::arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert) {
  // Also guards the division below against a width of zero.
  if (width <= 0) return "";
  // Rounds down, so an incomplete last row is left out: 7 values at width 3 give two rows.
  size_t rows = data.size() / static_cast<size_t>(width);
  std::string csv;
  for (size_t row = 0; row < rows; ++row) {
    for (size_t column = 0; column < static_cast<size_t>(width); ++column) {
      int32_t value = data[row * static_cast<size_t>(width) + column];
      // Only 0 and 1 are swapped; other values pass through unchanged.
      if (invert && (value == 0 || value == 1)) value = 1 - value;
      if (row == 0 && column == 0) {
        csv += intText(value);
      } else {
        // Separators go before a cell, so the text has no trailing comma or newline: 0, 1, 1, 0 at
        // width 2 gives "0, 1" and "1, 0" on two lines.
        csv += (column == 0 ? "\n" : ", ") + intText(value);
      }
    }
  }
  return csv;
}

std::string FlxStringUtil::bitmapToCSV(const platform::display::BitmapData& source, bool invert, int32_t scale,
                                       std::vector<int32_t>* colorMap) {
  using platform::display::BitmapData;
  const BitmapData* bitmap = &source;
  // Owns the enlarged copy until the function returns, since `bitmap` is only a plain pointer to
  // it.
  runtime::Ref<BitmapData> scaled;
  if (scale >= 2) {
    scaled = runtime::make<BitmapData>(source.width() * scale, source.height() * scale, true, 0u);
    for (int y = 0; y < source.height(); ++y)
      for (int x = 0; x < source.width(); ++x) {
        uint32_t rgb = source.getPixel(x, y);
        // Each source pixel fills a square block: at scale 2, pixel (1, 0) covers columns 2 to 3
        // and rows 0 to 1.
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) scaled->setPixel(x * scale + dx, y * scale + dy, rgb);
      }
    bitmap = scaled.get();
  }
  // getPixel returns colour without alpha, so an entry such as 0xFFFF0000 must become 0xFF0000
  // before it can match.
  if (colorMap)
    for (int32_t& entry : *colorMap) entry &= 0xFFFFFF;
  std::vector<int32_t> cells;
  cells.reserve(static_cast<size_t>(bitmap->width()) * static_cast<size_t>(bitmap->height()));
  for (int y = 0; y < bitmap->height(); ++y)
    for (int x = 0; x < bitmap->width(); ++x) {
      auto p = static_cast<int32_t>(bitmap->getPixel(x, y));
      if (colorMap) {
        // The first match wins, so a colour listed twice always yields its lower index. `invert`
        // has no effect when a map is given.
        auto it = std::find(colorMap->begin(), colorMap->end(), p);
        cells.push_back(it == colorMap->end() ? -1 : static_cast<int32_t>(it - colorMap->begin()));
      } else {
        cells.push_back(invert ? (p > 0 ? 1 : 0) : (p == 0 ? 1 : 0));
      }
    }
  // Inversion is already done in the cells, so it is not passed on; doing so would undo it.
  return arrayToCSV(cells, bitmap->width());
}

std::string FlxStringUtil::imageToCSV(const Dynamic& image, bool invert, int32_t scale, std::vector<int32_t>* colorMap) {
  runtime::Ref<platform::display::BitmapData> bitmap = system::FlxAssets::resolveBitmapData(image);
  if (!bitmap) throw runtime::Error("FlxStringUtil.imageToCSV: cannot resolve " + image.toString() + " to a bitmap");
  return bitmapToCSV(*bitmap, invert, scale, colorMap);
}

// Joins the pairs as "(x: 1.5 | y: 2)", rounding numbers to the debugger's precision. The pairs
// are recycled on the way, so callers must build fresh ones for each call and not touch them
// afterwards.
std::string FlxStringUtil::getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& labelValuePairs) {
  int32_t precision = debugPrecision();
  std::string output = "(";
  for (const auto& pair : labelValuePairs) {
    output += pair->label.toString() + ": ";
    if (pair->value.isNumber()) {
      output += num::formatFloat(flixel::math::FlxMath::roundDecimal(pair->value.asFloat(), precision));
    } else {
      output += pair->value.toString();
    }
    output += " | ";
    // Comes after the label and value have been read, because the pool may hand the pair out
    // again.
    LabelValuePair::_pool().put(pair.get());
  }
  // Drops the last "| "; the space left before it goes with the trim.
  output.resize(output.size() >= 2 ? output.size() - 2 : 0);
  return trim(output) + ")";
}

// An empty `str` is found in any text.
bool FlxStringUtil::contains(const std::string& s, const std::string& str) { return s.find(str) != std::string::npos; }

std::string FlxStringUtil::remove(const std::string& s, const std::string& part) {
  // An empty part would be found at the same place forever, and the loop below would not end.
  if (part.empty()) return s;
  std::string out;
  size_t start = 0;
  // Makes a single pass over the original text, so a match formed by a removal stays: taking "ab"
  // out of "aabb" leaves "ab".
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, start)) {
    out.append(s, start, at - start);
    start = at + part.size();
  }
  out.append(s, start, std::string::npos);
  return out;
}

// `pos` counts UTF-16 units, not bytes, as script strings do; "abc" at 1 splits into "a" and "bc".
std::string FlxStringUtil::insert(const std::string& s, int32_t pos, const std::string& insertion) {
  return runtime::utf16::substring(s, 0, pos) + insertion + runtime::utf16::substr(s, pos);
}

std::vector<std::string>& FlxStringUtil::sortAlphabetically(std::vector<std::string>& list) {
  // The stable sort keeps entries that differ only in case in their given order. The caller's list
  // itself is reordered.
  std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
    return runtime::utf16::toLowerCase(a) < runtime::utf16::toLowerCase(b);
  });
  return list;
}

bool FlxStringUtil::isNullOrEmpty(const Dynamic& str) { return str.isNull() || str.toString().empty(); }

std::string FlxStringUtil::getHost(const std::string& url) {
  auto rule = runtime::make<runtime::EReg>(
      "^(?:[a-z][a-z0-9+\\-.]*://)?(?:[a-z0-9\\-._~%!$&'()*+,;=]+@)?([a-z0-9\\-._~%]{3,}|\\[[a-f0-9:.]+\\])?(?::[0-9]+)?",
      "i");
  if (!rule->match(url)) return "";
  Dynamic host = rule->matched(1);
  // The host group is optional, so a match can succeed without one.
  if (host.isNull()) return "";
  // Decodes before lowercasing, so capitals that were written as escapes are lowered too.
  return runtime::utf16::toLowerCase(percentDecode(host.toString()));
}

std::string FlxStringUtil::getDomain(const std::string& url) {
  std::string host = getHost(url);
  // Numeric and bracketed addresses and localhost have no domain. They are ruled out first because
  // the name pattern below would accept digits with dots.
  auto address = runtime::make<runtime::EReg>("^(?:localhost|[0-9.]+|\\[[a-f0-9:.]+\\])$", "i");
  if (address->match(host)) return "";
  auto name = runtime::make<runtime::EReg>("^(?:[a-z0-9\\-]+\\.)*([a-z0-9\\-]+\\.[a-z0-9\\-]+)$", "i");
  if (!name->match(host)) return "";
  return runtime::utf16::toLowerCase(name->matched(1).toString());
}

std::string FlxStringUtil::toUnderscoreCase(const std::string& str) {
  auto rule = runtime::make<runtime::EReg>("[^a-z0-9]+", "g");
  // Lowercasing first keeps capitals from counting as separators. A run of other characters
  // becomes one underscore: "Hello, World" gives "hello_world".
  return rule->replace(runtime::utf16::toLowerCase(str), "_");
}

// Lowercases everything, then decides word by word: "the rise of rocky iv" becomes "The Rise of
// Rocky IV". Numerals are tested first, and a minor word stays small except at the start.
std::string FlxStringUtil::toTitleCase(const std::string& str) {
  std::vector<std::string> words = runtime::splitText(runtime::utf16::toLowerCase(str), ' ');
  std::string out;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (i > 0) out += ' ';
    if (roman().match(word)) {
      out += runtime::utf16::toUpperCase(word);
    } else if (i > 0 && std::find(std::begin(kMinorWords), std::end(kMinorWords), word) != std::end(kMinorWords)) {
      out += word;
    } else {
      out += runtime::utf16::toUpperCase(runtime::utf16::substr(word, 0, 1)) + runtime::utf16::substr(word, 1);
    }
  }
  return out;
}

// Unlike toTitleCase, leaves all other letters alone: "hello wORLD" becomes "Hello WORLD".
std::string FlxStringUtil::capitalizeFirstLetters(const std::string& s) {
  // The callback ignores its arguments and reads the current match from the shared expression, so
  // the map call must run on that same object.
  static const runtime::Ref<runtime::Function> upper = runtime::makeFunction([](runtime::Args) {
    return Dynamic(runtime::utf16::toUpperCase(whitespace().matched(1).toString()));
  });
  return whitespace().map(s, upper);
}

bool FlxStringUtil::isRomanNumeral(const std::string& s) { return roman().match(s); }

namespace {

// Null for null or empty text, as scripts expect.
template <class T>
Dynamic listOrNull(const std::vector<T>& values) {
  return values.empty() ? Dynamic() : runtime::toDynamic(values);
}

Dynamic sortScriptArray(runtime::Args args) {
  runtime::Array* array = args.empty() ? nullptr : args[0].asArray();
  if (!array) return Dynamic();
  // Sorts the script's own array and returns it, so the script sees the new order through every
  // reference to it.
  array->sort([](const Dynamic& a, const Dynamic& b) {
    std::string x = runtime::utf16::toLowerCase(a.toString()), y = runtime::utf16::toLowerCase(b.toString());
    return x < y ? -1 : (x > y ? 1 : 0);
  });
  return Dynamic(array);
}

}  // namespace

// Scripts pass the colour map as an array, which is rewritten in place.
static Dynamic csvForScripts(runtime::Args a, bool fromImage) {
  // These arguments arrive raw, so one left out reads as null and the defaults are applied here:
  // no inversion, scale 1, no colour map.
  auto arg = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
  runtime::Array* map = arg(3).asArray();
  std::vector<int32_t> colors;
  if (map)
    for (const auto& v : map->items) colors.push_back(v.asInt());
  bool invert = arg(1).isTrue();
  int32_t scale = arg(2).isNull() ? 1 : arg(2).asInt();
  std::string csv;
  if (fromImage) {
    csv = FlxStringUtil::imageToCSV(arg(0), invert, scale, map ? &colors : nullptr);
  } else {
    auto* bitmap = arg(0).as<platform::display::BitmapData>();
    if (!bitmap) throw runtime::Error("FlxStringUtil.bitmapToCSV needs a bitmap");
    csv = FlxStringUtil::bitmapToCSV(*bitmap, invert, scale, map ? &colors : nullptr);
  }
  // The conversion stripped alpha in the local copy only; this carries the change back to the
  // script's array. When the conversion throws, the array stays as it was.
  if (map)
    for (size_t i = 0; i < colors.size(); ++i) map->items[i] = Dynamic(colors[i]);
  return Dynamic(csv);
}

// A function pointer carries no C++ default arguments, so the braced lists repeat those of the
// header for the trailing parameters. Change both together, or scripts and C++ callers will get
// different results.
RUNTIME_REGISTER() {
  using U = FlxStringUtil;
  runtime::StaticsBuilder("flixel.util.FlxStringUtil")
      .staticMethod("formatTicks", &U::formatTicks)
      .staticMethod("formatTime", &U::formatTime, {false})
      .staticMethod("formatArray", &U::formatArray)
      .staticMethod("formatStringMap", &U::formatStringMap)
      .staticMethod("formatMoney", &U::formatMoney, {true, true})
      .staticMethod("formatBytes", &U::formatBytes, {2})
      .staticMethod("filterDigits", &U::filterDigits)
      .staticMethod("htmlFormat", &U::htmlFormat, {12, "FFFFFF", false, false, false})
      .staticMethod("getClassName", &U::getClassName, {false})
      .staticMethod("getEnumName", &U::getEnumName, {false})
      .staticMethod("formatPackage", &U::formatPackage, {false})
      .staticMethod("getHost", &U::getHost)
      .staticMethod("getDomain", &U::getDomain)
      .staticMethod("sameClassName", &U::sameClassName, {true})
      .rawStaticMethod("toIntArray", 1,
                       [](runtime::Args a) { return listOrNull(U::toIntArray(a.empty() ? Dynamic() : a[0])); })
      .rawStaticMethod("toFloatArray", 1,
                       [](runtime::Args a) { return listOrNull(U::toFloatArray(a.empty() ? Dynamic() : a[0])); })
      .staticMethod("arrayToCSV", &U::arrayToCSV, {false})
      .rawStaticMethod("bitmapToCSV", 4, [](runtime::Args a) { return csvForScripts(a, false); })
      .rawStaticMethod("imageToCSV", 4, [](runtime::Args a) { return csvForScripts(a, true); })
      .staticMethod("getDebugString", &U::getDebugString)
      .staticMethod("contains", &U::contains)
      .staticMethod("remove", &U::remove)
      .staticMethod("insert", &U::insert)
      .rawStaticMethod("sortAlphabetically", 1, &sortScriptArray)
      .staticMethod("isNullOrEmpty", &U::isNullOrEmpty)
      .staticMethod("toUnderscoreCase", &U::toUnderscoreCase)
      .staticMethod("toTitleCase", &U::toTitleCase)
      .staticMethod("capitalizeFirstLetters", &U::capitalizeFirstLetters)
      .staticMethod("isRomanNumeral", &U::isRomanNumeral);
}

}  // namespace flixel::util
