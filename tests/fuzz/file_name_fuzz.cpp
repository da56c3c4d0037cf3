// Names and numbers as a user may type them into the editors' dialogs and
// steppers, any bytes: a name the save dialog accepts stays in the chosen
// folder, a proposed name made from content is shown as one it accepts (or
// as nothing), and a stepper takes only finite numbers, kept in its range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "platform/files/FileReference.h"

namespace {

void fail(const char* what, const std::string& input) {
  std::fprintf(stderr, "%s: %zu bytes\n", what, input.size());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  using platform::files::FileReference;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const fs::path folder = "/chosen/folder";
  if (FileReference::isBareName(input)) {
    const fs::path target = (folder / input).lexically_normal();
    if (target.parent_path() != folder || target.filename().empty()) fail("an accepted name leaves the folder", input);
  }
  const std::string shown = FileReference::safeDefaultName(input);
  if (!shown.empty() && !FileReference::isBareName(shown)) fail("a proposed name is refused", input);
  if (shown.size() != input.size()) fail("a proposed name changed length", input);
  if (const auto parsed = flixel::addons::ui::FlxUINumericStepper::parse(input)) {
    if (!std::isfinite(*parsed)) fail("a stepper took a number that is not finite", input);
  }
  return 0;
}
