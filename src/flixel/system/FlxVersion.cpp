/*
 * Formats three version numbers and a process-wide revision as one line of text, and registers the
 * type for scripts.
 */
#include "flixel/system/FlxVersion.h"

#include "runtime/Bind.h"

namespace flixel::system {

std::string FlxVersion::sha;

void FlxVersion::construct(int32_t major_, int32_t minor_, int32_t patch_) {
  major = major_;
  minor = minor_;
  patch = patch_;
}

std::string FlxVersion::toString() const {
  // `substr` stops at the end of the string, so a revision shorter than seven characters is used
  // whole; "0123456789" gives "@0123456".
  std::string revision = sha.empty() ? std::string() : "@" + sha.substr(0, 7);
  return std::string(kEngineName) + " " + std::to_string(major) + "." + std::to_string(minor) + "." +
         std::to_string(patch) + revision;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxVersion>("flixel.system.FlxVersion")
      .constructor<int32_t, int32_t, int32_t>()
      .field("major", &FlxVersion::major)
      .field("minor", &FlxVersion::minor)
      .field("patch", &FlxVersion::patch)
      .staticField("sha", &FlxVersion::sha)
      .method("toString", &FlxVersion::toString);
}

}  // namespace flixel::system
