#pragma once
// The difficulty names and the file suffix each gives a chart and a score
// key; a difficulty is an index into `difficulties`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace tempra::utils {

class DifficultyUtil : public runtime::Object {
  RUNTIME_OBJECT(DifficultyUtil)
 public:
  static std::vector<std::string> defaultDifficulties;
  static std::string defaultDifficulty;
  static std::vector<std::string> difficulties;

  static std::vector<std::string> reset();
  // "" for the default difficulty, else "-" + the name in folder form. An
  // index outside the list warns and gives "".
  static std::string getDifficultyFilePath(std::optional<int32_t> num = std::nullopt);
  // The current difficulty's name in upper case; "" (with a warning) when
  // the index is outside the list.
  static std::string getCurDifficulty();
};

}  // namespace tempra::utils
