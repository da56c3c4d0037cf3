// Any bytes as a credits file; the first byte, odd ("1") or even ("0"),
// puts it in a mod folder or at the mod root. Reading never throws; there
// is one entry per line plus the blank separator; the fields of a line,
// joined by "::" again, give the line with each backslash and "n" turned
// into a line feed, and no field holds "::"; only a mod folder's rows of
// five or more fields carry the folder, last.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/Registry.h"
#include "tempra/states/CreditsState.h"

namespace {

std::vector<std::string> expectedLines(const std::string& text) {
  std::vector<std::string> lines{""};
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      lines.emplace_back();
    } else if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      lines.back() += '\n';
      ++i;
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    return true;
  }();
  (void)ready;
  if (size == 0) return 0;
  using Entry = tempra::states::CreditsState::Entry;
  const std::string folder = data[0] & 1 ? "mod" : "";
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<Entry> entries;
  try {
    entries = tempra::states::CreditsState::parseCredits(text, folder);
  } catch (...) {
    std::abort();
  }
  const std::vector<std::string> lines = expectedLines(text);
  if (entries.size() != lines.size() + 1) std::abort();
  if (entries.back() != Entry{""}) std::abort();
  for (size_t i = 0; i < lines.size(); ++i) {
    const Entry& entry = entries[i];
    if (entry.empty()) std::abort();
    const bool tagged = !folder.empty() && entry.size() >= 6;
    if (tagged && entry.back() != folder) std::abort();
    std::string joined;
    for (size_t f = 0; f < entry.size() - (tagged ? 1 : 0); ++f) {
      if (entry[f].find("::") != std::string::npos) std::abort();
      joined += (f ? "::" : "") + entry[f];
    }
    if (joined != lines[i]) std::abort();
    (void)tempra::states::CreditsState::entryColor(entry);
  }
  return 0;
}
