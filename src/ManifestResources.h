#pragma once
// The asset libraries and fonts, registered before anything loads. Every
// library path is resolved against `rootPath`, the one content folder.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

class ManifestResources : public runtime::Object {
  RUNTIME_OBJECT(ManifestResources)
 public:
  // The fonts registered at start-up: file under `rootPath`, family name.
  struct FontFile {
    std::string file;
    std::string family;
  };
  static const std::vector<FontFile> kFonts;
  // The fixed manifest of the "songs" library: no assets ("ah" is the
  // serialised empty list).
  static const std::string kSongsManifest;

  static std::vector<std::string> preloadLibraries;
  static std::vector<std::string> preloadLibraryNames;
  // Always ends in "/" once `init` has run.
  static std::optional<std::string> rootPath;
  // Library name to the manifest it loads from.
  static std::map<std::string, std::string> libraryPaths;
  // Libraries that are ready, by name, with the asset IDs they hold.
  static std::map<std::string, std::vector<std::string>> libraries;

  // `config` may carry a `rootPath`. Without one the working folder serves
  // when it holds "assets/", else the program's folder; with neither an
  // error names both. Runs once: with a root chosen, a later call throws
  // and changes nothing.
  static void init(const runtime::Dynamic& config = {});
  // The folder chosen when no `rootPath` is given, ending in "/".
  static std::string findContentRoot(const std::string& workingFolder, const std::string& programFolder);
};
