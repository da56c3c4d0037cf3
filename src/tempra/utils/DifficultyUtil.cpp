/*
 * Turns a difficulty index into a name, a file suffix or display text. Each lookup goes through
 * nameAt, which checks the index against the current list, and PlayState::storyDifficulty supplies
 * the index when the caller gives none.
 */
#include "tempra/utils/DifficultyUtil.h"

#include <algorithm>
#include <cctype>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/states/PlayState.h"

namespace tempra::utils {

std::vector<std::string> DifficultyUtil::defaultDifficulties = {"Easy", "Normal", "Hard"};
std::string DifficultyUtil::defaultDifficulty = "Normal";
// Must stay below defaultDifficulties, which it copies while statics are initialised in order.
std::vector<std::string> DifficultyUtil::difficulties = DifficultyUtil::defaultDifficulties;

namespace {

// The pointer leads into the live list, so use it before the list changes. With three names, index
// 3 or -1 warns and gives null.
const std::string* nameAt(int32_t index) {
  if (index >= 0 && static_cast<size_t>(index) < DifficultyUtil::difficulties.size())
    return &DifficultyUtil::difficulties[static_cast<size_t>(index)];
  if (flixel::FlxG::log)
    flixel::FlxG::log->warn("No difficulty number " + std::to_string(index) + " in the difficulty list");
  return nullptr;
}

}  // namespace

std::vector<std::string> DifficultyUtil::reset() {
  // Assigns a copy, so later edits to the list leave the defaults alone.
  difficulties = defaultDifficulties;
  return difficulties;
}

std::string DifficultyUtil::getDifficultyFilePath(std::optional<int32_t> num) {
  const std::string* name = nameAt(num.value_or(states::PlayState::storyDifficulty));
  // The match is exact, including case: "Normal" gives "", while "normal" would get a suffix. A
  // bad index also gives "", so callers can't tell the two apart.
  if (!name || *name == defaultDifficulty) return "";
  return Paths::formatToSongPath("-" + *name);
}

std::string DifficultyUtil::getCurDifficulty() {
  const std::string* name = nameAt(states::PlayState::storyDifficulty);
  std::string out = name ? *name : "";
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return out;
}

RUNTIME_REGISTER() {
  using D = DifficultyUtil;
  runtime::ClassBuilder<D>("tempra.utils.DifficultyUtil")
      .staticField("defaultDifficulties", &D::defaultDifficulties)
      .staticField("defaultDifficulty", &D::defaultDifficulty)
      .staticField("difficulties", &D::difficulties)
      .staticMethod("reset", &D::reset)
      .staticMethod("getDifficultyFilePath", &D::getDifficultyFilePath, {runtime::Dynamic()})
      .staticMethod("getCurDifficulty", &D::getCurDifficulty);
}

}  // namespace tempra::utils
