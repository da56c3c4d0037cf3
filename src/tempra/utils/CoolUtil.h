#pragma once
// Small helpers of the game and its scripts: easing by name, text files as
// lines, number and colour helpers, the browser and the file browser, a
// native message box, the save path and the transition-skip switch.

#include <optional>
#include <string>
#include <vector>

#include "flixel/math/FlxPoint.h"
#include "runtime/Object.h"

namespace runtime {
class Function;
class MapObject;
class StringMap;
}  // namespace runtime
namespace flixel {
class FlxBasic;
class FlxSprite;
}  // namespace flixel

namespace tempra::utils {

class CoolUtil : public runtime::Object {
  RUNTIME_OBJECT(CoolUtil)
 public:
  using Text = std::optional<std::string>;

  // Lower-case names to easing functions: "linear" and each family's "in",
  // "out" and "inout".
  static runtime::Ref<runtime::StringMap> eases;

  static runtime::Ref<runtime::Function> getEase(const Text& name);
  static std::string capitalize(const std::string& text);
  static double clamp(double value, double min, double max);
  static double quantize(double value, double snap);
  static double quantizeAlpha(double value, double snap) { return quantize(value, snap); }
  static double scale(double x, double l1, double h1, double l2, double h2);
  static int32_t sortByZ(int32_t order, flixel::FlxBasic* a, flixel::FlxBasic* b);
  static void setTransSkip(std::optional<bool> skipIn = {}, std::optional<bool> skipOut = {});
  static void copyMapValues(runtime::MapObject* source, runtime::MapObject* destination);
  static uint32_t dominantColor(flixel::FlxSprite* sprite);
  // Anything but http and https is refused (and logged) by the opener.
  static void browserLoad(const std::string& site);
  // Opens an existing folder in the system's file browser.
  static void openFolder(const std::string& folder, bool absolute = false);
  static void doPopUp(const std::string& title, const std::string& message);
  // The box of a pop-up, when the pop-up gate lets it show: a text once a
  // run, a few a screen. Logged either way; whether a box showed.
  static bool popUpBox(const std::string& title, const std::string& message);
  static std::string getSavePath();
  static std::vector<std::string> coolTextFile(const std::string& path);
  static std::vector<std::string> listFromString(const std::string& text);
  static flixel::math::FlxPoint rotate(double x, double y, double angle,
                                       flixel::math::FlxPoint point = nullptr);
};

}  // namespace tempra::utils
