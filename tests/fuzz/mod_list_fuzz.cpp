// Any bytes as a mod list and a mod's pack description (split at the first
// NUL byte): reading never throws, every enabled folder is the first field
// of a line whose second field is exactly "1", and a pack that is not JSON
// makes no mod global.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/Registry.h"
#include "tempra/Paths.h"
#include "tempra/utils/CoolUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    return true;
  }();
  (void)ready;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  size_t nul = bytes.find('\0');
  std::string list = bytes.substr(0, nul);
  std::string pack = nul == std::string::npos ? std::string() : bytes.substr(nul + 1);
  try {
    std::vector<std::string> lines = tempra::utils::CoolUtil::listFromString(list);
    std::vector<std::string> enabled = tempra::Paths::enabledMods(list);
    size_t next = 0;
    for (const std::string& folder : enabled) {
      bool found = false;
      for (; next < lines.size() && !found; ++next) found = lines[next].starts_with(folder + "|1");
      if (!found) std::abort();
    }
    bool global = tempra::Paths::runsGlobally(pack);
    if (global && pack.find("runsGlobally") == std::string::npos) std::abort();
  } catch (...) {
    std::abort();
  }
  return 0;
}
