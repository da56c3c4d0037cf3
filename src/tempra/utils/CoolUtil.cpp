/*
 * Gathers static helpers that scripts reach through the registration at the end. Most are pure
 * functions of their arguments; the shared state is the easing table, built at start-up, the
 * transition-skip flags and one pop-up gate. Text files run through coolTextFile into
 * listFromString, and pop-ups from doPopUp through popUpBox to the gate. Folder requests must pass
 * mayOpen, which compares resolved paths with the content and save folders, before they reach the
 * system.
 */
#include "tempra/utils/CoolUtil.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>

#include "flixel/FlxBasic.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/tweens/FlxEase.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/system/Log.h"
#include "platform/system/MessageBox.h"
#include "platform/system/UrlOpener.h"
#include "runtime/Bind.h"
#include "runtime/EReg.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/utils/PopUpGate.h"

namespace tempra::utils {

using flixel::tweens::FlxEase;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Keys must be lower case, since getEase lowers the name before it looks here.
Ref<runtime::StringMap> buildEases() {
  using Ease = double (*)(double);
  const std::pair<const char*, Ease> table[] = {
      {"quadin", &FlxEase::quadIn},
      {"quadout", &FlxEase::quadOut},
      {"quadinout", &FlxEase::quadInOut},
      {"cubein", &FlxEase::cubeIn},
      {"cubeout", &FlxEase::cubeOut},
      {"cubeinout", &FlxEase::cubeInOut},
      {"quartin", &FlxEase::quartIn},
      {"quartout", &FlxEase::quartOut},
      {"quartinout", &FlxEase::quartInOut},
      {"quintin", &FlxEase::quintIn},
      {"quintout", &FlxEase::quintOut},
      {"quintinout", &FlxEase::quintInOut},
      {"expoin", &FlxEase::expoIn},
      {"expoout", &FlxEase::expoOut},
      {"expoinout", &FlxEase::expoInOut},
      {"sinein", &FlxEase::sineIn},
      {"sineout", &FlxEase::sineOut},
      {"sineinout", &FlxEase::sineInOut},
      {"circin", &FlxEase::circIn},
      {"circout", &FlxEase::circOut},
      {"circinout", &FlxEase::circInOut},
      {"smoothstepin", &FlxEase::smoothStepIn},
      {"smoothstepout", &FlxEase::smoothStepOut},
      {"smoothstepinout", &FlxEase::smoothStepInOut},
      {"smootherstepin", &FlxEase::smootherStepIn},
      {"smootherstepout", &FlxEase::smootherStepOut},
      {"smootherstepinout", &FlxEase::smootherStepInOut},
      {"backin", &FlxEase::backIn},
      {"backout", &FlxEase::backOut},
      {"backinout", &FlxEase::backInOut},
      {"bouncein", &FlxEase::bounceIn},
      {"bounceout", &FlxEase::bounceOut},
      {"bounceinout", &FlxEase::bounceInOut},
      {"elasticin", &FlxEase::elasticIn},
      {"elasticout", &FlxEase::elasticOut},
      {"elasticinout", &FlxEase::elasticInOut},
      {"linear", &FlxEase::linear},
  };
  auto map = runtime::make<runtime::StringMap>();
  for (const auto& [name, fn] : table) map->set(Dynamic(name), Dynamic(runtime::bindStatic(fn)));
  return map;
}

// True for codes 9 to 13 and the space, whatever the locale, so bytes of multi-byte characters are
// never trimmed.
bool isSpace(char c) { return (c > 8 && c < 14) || c == ' '; }

std::string trim(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && isSpace(s[begin])) ++begin;
  while (end > begin && isSpace(s[end - 1])) --end;
  return s.substr(begin, end - begin);
}

// A missing key gives the text "null" rather than an empty string, so getSavePath still has
// something to put in each part.
std::string metaValue(const char* key) {
  const auto& meta = platform::app::Application::meta();
  auto found = meta.find(key);
  return found == meta.end() ? std::string("null") : found->second;
}

}  // namespace

Ref<runtime::StringMap> CoolUtil::eases = buildEases();

// Never returns null: a null name, an unknown one, a cleared table or an entry that is no function
// all give linear. "QuadIn" is looked up as "quadin".
Ref<runtime::Function> CoolUtil::getEase(const Text& name) {
  std::string key = name.value_or("");
  // The cast matters because std::tolower is undefined for negative char values.
  for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
  Dynamic found = name && eases ? eases->get(Dynamic(key)) : Dynamic();
  if (auto* fn = found.as<runtime::Function>()) return Ref<runtime::Function>(fn);
  return runtime::bindStatic(&FlxEase::linear);
}

// Only the first byte is raised and the rest are lowered: "hELLO wORLD" becomes "Hello world".
std::string CoolUtil::capitalize(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    auto c = static_cast<unsigned char>(out[i]);
    out[i] = char(i == 0 ? std::toupper(c) : std::tolower(c));
  }
  return out;
}

// The lower bound is applied last, so it wins when the bounds are crossed: clamp(5, 10, 0) gives
// 10.
double CoolUtil::clamp(double value, double min, double max) { return std::max(min, std::min(max, value)); }

// Adding half a step first makes the integer conversion pick the nearest multiple for positive
// values: 7.5 with snap 5 gives (7.5 + 2.5) / 5 = 2, so 10. `snap` must not be 0.
double CoolUtil::quantize(double value, double snap) {
  return runtime::num::floatToInt((value + snap * 0.5) / snap) * snap;
}

// Maps l1..h1 onto l2..h2 without clamping: 5 from 0..10 onto 100..200 gives 150, and 12 gives
// 220. l1 and h1 must differ, as their difference is the divisor.
double CoolUtil::scale(double x, double l1, double h1, double l2, double h2) {
  return (x - l1) * (h2 - l2) / (h1 - l1) + l2;
}

// With order -1 the lower zIndex comes first: for a at 1 and b at 2 the result is -1. Order 1
// reverses that. A null on either side counts as equal.
int32_t CoolUtil::sortByZ(int32_t order, flixel::FlxBasic* a, flixel::FlxBasic* b) {
  if (!a || !b) return 0;
  if (b->zIndex > a->zIndex) return order;
  if (b->zIndex < a->zIndex) return -order;
  return 0;
}

void CoolUtil::setTransSkip(std::optional<bool> skipIn, std::optional<bool> skipOut) {
  using flixel::addons::transition::FlxTransitionableState;
  FlxTransitionableState::skipNextTransIn = skipIn.value_or(true);
  FlxTransitionableState::skipNextTransOut = skipOut.value_or(true);
}

// Keys already in the destination are overwritten, and its other keys stay.
void CoolUtil::copyMapValues(runtime::MapObject* source, runtime::MapObject* destination) {
  if (!source || !destination) return;
  for (const Dynamic& key : source->keys()) destination->set(key, source->get(key));
}

// Counts each pixel value over one frame's width and height from the bitmap's top left corner,
// then takes the most frequent. A null sprite gives 0, while a sprite without pixels gives opaque
// black.
uint32_t CoolUtil::dominantColor(flixel::FlxSprite* sprite) {
  if (!sprite) return 0;
  Ref<platform::display::BitmapData> pixels = sprite->get_pixels();
  std::map<uint32_t, int64_t> counts;
  if (pixels)
    for (int x = 0; x < sprite->frameWidth; ++x)
      for (int y = 0; y < sprite->frameHeight; ++y) {
        uint32_t colour = pixels->getPixel32(x, y);
        // Fully zero pixels are left out, or a mostly empty image would report transparency as its
        // colour.
        if (colour != 0) ++counts[colour];
      }
  // Black's count is cleared so that outlines don't win. The entry stays in the map, and with `>=`
  // below it is still the answer when no other colour was counted.
  counts[0xFF000000] = 0;
  int64_t best = 0;
  uint32_t result = 0;
  // The map runs in ascending order, so on a tie the higher colour value wins.
  for (const auto& [colour, count] : counts)
    if (count >= best) best = count, result = colour;
  return result;
}

void CoolUtil::browserLoad(const std::string& site) {
  // A site with no leading scheme gets https in front; one that has a scheme is passed on as it
  // is.
  auto scheme = runtime::make<runtime::EReg>("^.\\w+?:/*");
  std::string url = scheme->match(site) ? site : "https://" + site;
  platform::system::UrlOpener::open(url);
}

namespace {

// Whether `path`, links followed, lies in `folder` or is it.
bool within(const std::filesystem::path& path, const std::string& folder) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::weakly_canonical(folder.empty() ? "." : folder, ec);
  if (ec) return false;
  // Compares whole path elements, not characters, so a folder "saves2" does not count as lying in
  // "saves". Both ends are given because either path may be the shorter.
  const auto [end, at] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
  // A trailing slash leaves an empty last element in `base`.
  return end == base.end() || (std::next(end) == base.end() && end->empty());
}

// The folders a script may show the player: the content and the saves.
bool mayOpen(const std::string& path) {
  std::error_code ec;
  // Links and ".." are resolved before comparing, so the decision rests on where the path really
  // leads.
  const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
  if (ec) return false;
  if (within(real, flixel::system::frontEnds::AssetFrontEnd::contentRoot())) return true;
  // Working out the save folders may throw, and a folder that can't be checked is refused. The "x"
  // is only a file name whose parent is the folder wanted.
  try {
    using flixel::util::_FlxSave::FlxSharedObject;
    const auto folderOf = [](const std::string& file) { return std::filesystem::path(file).parent_path().string(); };
    return within(real, folderOf(FlxSharedObject::getPath(CoolUtil::getSavePath(), "x"))) ||
           within(real, folderOf(FlxSharedObject::getLegacyPath("", "x")));
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void CoolUtil::openFolder(const std::string& folder, bool absolute) {
  std::string path = folder;
  if (!absolute) {
    // A relative folder must first be a permitted content path; if not, the call ends without a
    // log entry.
    if (!ContentFiles::allowed(folder)) return;
    std::error_code ec;
    path = std::filesystem::absolute(ContentFiles::real(folder), ec).lexically_normal().string();
  }
  // This check covers both forms, so `absolute` skips the content lookup but not the limit on
  // folders.
  if (!mayOpen(path)) {
    if (flixel::FlxG::log)
      flixel::FlxG::log->warn(Dynamic("Refused to open the folder \"" + folder +
                                      "\": only folders of the content and of the saves are opened"));
    return;
  }
  platform::system::UrlOpener::openFolder(path);
}

// The trace runs whether or not a box was shown.
void CoolUtil::doPopUp(const std::string& title, const std::string& message) {
  popUpBox(title, message);
  RUNTIME_TRACE(Dynamic(message));
}

bool CoolUtil::popUpBox(const std::string& title, const std::string& message) {
  // One gate serves every caller for the whole run, so its record of shown texts outlives any
  // screen.
  static PopUpGate gate;
  // The current state's address stands for the screen, and a change of state starts a new count of
  // boxes.
  if (gate.admit(flixel::FlxG::get_state(), title, message))
    return platform::system::MessageBox::alert(message, title);
  platform::system::Log::notice(title + ": " + message);
  return false;
}

std::string CoolUtil::getSavePath() {
  return metaValue("company") + "/" + flixel::util::FlxSave::validate(metaValue("file"));
}

// The content files are tried before the engine's assets. A file found nowhere gives an empty
// list, but an empty file gives one empty line.
std::vector<std::string> CoolUtil::coolTextFile(const std::string& path) {
  std::optional<std::string> text;
  if (ContentFiles::exists(path))
    text = ContentFiles::getContent(path);
  else if (flixel::FlxG::assets && flixel::FlxG::assets->exists(path, flixel::system::frontEnds::FlxAssetType::TEXT))
    text = flixel::FlxG::assets->getTextUnsafe(path);
  if (!text) return {};
  return listFromString(*text);
}

std::vector<std::string> CoolUtil::listFromString(const std::string& text) {
  std::vector<std::string> lines;
  // Trimming the whole text drops blank lines at both ends, while those in the middle stay as
  // empty entries: "a\r\n\n b \n" gives "a", "" and "b".
  std::string body = trim(text);
  size_t start = 0;
  while (true) {
    size_t end = body.find('\n', start);
    // The line is stored before the end test, so the last one counts without a newline after it.
    lines.push_back(trim(body.substr(start, end == std::string::npos ? std::string::npos : end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Turns (x, y) about the origin by `angle` in radians: (1, 0) by a quarter turn gives about (0,
// 1). A given point is overwritten and returned; without one, a weak pooled point is used.
flixel::math::FlxPoint CoolUtil::rotate(double x, double y, double angle, flixel::math::FlxPoint point) {
  if (!point) point = flixel::math::FlxPoint::weak();
  point->set(x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle));
  return point;
}

RUNTIME_REGISTER() {
  using C = CoolUtil;
  // These defaults must agree with the C++ side: setTransSkip called with nothing skips both
  // transitions.
  const Dynamic none, yes(true), no(false);
  runtime::ClassBuilder<C>("tempra.utils.CoolUtil")
      .staticField("eases", &C::eases)
      .staticMethod("getEase", &C::getEase)
      .staticMethod("capitalize", &C::capitalize)
      .staticMethod("clamp", &C::clamp)
      .staticMethod("quantize", &C::quantize)
      .staticMethod("quantizeAlpha", &C::quantizeAlpha)
      .staticMethod("scale", &C::scale)
      .staticMethod("sortByZ", &C::sortByZ)
      .staticMethod("setTransSkip", &C::setTransSkip, {yes, yes})
      .staticMethod("copyMapValues", &C::copyMapValues)
      .staticMethod("dominantColor", &C::dominantColor)
      .staticMethod("browserLoad", &C::browserLoad)
      .staticMethod("openFolder", &C::openFolder, {no})
      .staticMethod("doPopUp", &C::doPopUp)
      .staticMethod("getSavePath", &C::getSavePath)
      .staticMethod("coolTextFile", &C::coolTextFile)
      .staticMethod("listFromString", &C::listFromString)
      .staticMethod("rotate", &C::rotate, {none});
}

}  // namespace tempra::utils
