#pragma once
// Stage files, "stages/<name>.json" of a mod or of the shared assets: where
// the characters stand, the camera's zoom, offsets and speed, and which
// asset directory the stage's images come from.

#include <optional>
#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace tempra::data {

class StageData : public runtime::Object {
  RUNTIME_OBJECT(StageData)
 public:
  // The asset directory the next gameplay screen must use; null once the
  // loading screen has taken it.
  static std::optional<std::string> forceNextDirectory;

  static void loadDirectory(const runtime::Dynamic& song);
  // The parsed record, completed from the defaults where it lacks the zoom
  // or a position; null when the stage has no file.
  static runtime::Dynamic getStageFile(const std::string& stage);
  static runtime::Dynamic generateDefault();
};

// The text of a data file: a mod's copy of `key`, else the base one at
// `base` on disk (library prefix stripped), else in the asset libraries; null when none has it or the
// key breaks the path rule.
std::optional<std::string> readDataFile(const std::string& key, const std::string& base);

}  // namespace tempra::data
