/*
 * Settles the content folder, then registers the fonts and names the asset libraries against it.
 * `init` drives it all: the root comes from `config` or else from `findContentRoot`, and it must
 * be known first because font files and manifest paths are built by appending to it. The results
 * stay in statics, and the two preload lists are sorted out from `libraries` at the end.
 */
#include "ManifestResources.h"

#include <filesystem>

#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/system/Log.h"
#include "platform/system/ResolvedPath.h"
#include "platform/text/Font.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace fs = std::filesystem;
using runtime::Dynamic;

// Registered from top to bottom. bahn.ttf is listed under both folders with one family name, so
// swapping those two rows would change which file wins.
const std::vector<ManifestResources::FontFile> ManifestResources::kFonts = {
    {"assets/fonts/bahn.ttf", "Bahnschrift"},
    {"assets/fonts/pixel.otf", "Pixel Arial 11 Bold"},
    {"assets/fonts/vcr.ttf", "VCR OSD Mono"},
    {"content/fonts/AmaticSC-Bold.ttf", "Amatic SC Bold"},
    {"content/fonts/AmaticSC-Regular.ttf", "Amatic SC Regular"},
    {"content/fonts/ariblk.ttf", "Arial Black"},
    {"content/fonts/bahn.ttf", "Bahnschrift"},
    {"content/fonts/liber.ttf", "Liberation Sans Regular"},
    {"content/fonts/liberbold.ttf", "Liberation Sans Bold"},
    {"content/fonts/notosans.ttf", "Noto Sans Regular"},
    {"content/fonts/ptsans.ttf", "PT Sans"},
};

const std::string ManifestResources::kSongsManifest =
    "{\"name\":null,\"assets\":\"ah\",\"rootPath\":null,\"version\":2,\"libraryArgs\":[],\"libraryType\":null}";

std::vector<std::string> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;
std::optional<std::string> ManifestResources::rootPath;
std::map<std::string, std::string> ManifestResources::libraryPaths;
std::map<std::string, std::vector<std::string>> ManifestResources::libraries;

namespace {

// Paths are joined to the root by plain concatenation, so the slash must be there: "game" becomes
// "game/", and "game/" stays as it is.
std::string withSlash(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

// Follows the Linux link to the running executable; on failure the result is empty, which
// `findContentRoot` takes as no second candidate.
std::string programFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

}  // namespace

// The error-code overloads return false where a folder can't be examined, so that counts as having
// no "assets" and the search moves on.
std::string ManifestResources::findContentRoot(const std::string& workingFolder, const std::string& program) {
  std::error_code ec;
  if (fs::is_directory(fs::path(workingFolder) / "assets", ec)) return withSlash(workingFolder);
  if (!program.empty() && fs::is_directory(fs::path(program) / "assets", ec)) return withSlash(program);
  throw runtime::Error(Dynamic("No \"assets/\" folder in the working folder (" + workingFolder +
                               ") nor in the program's folder (" + program + ")"));
}

void ManifestResources::init(const Dynamic& config) {
  // Every path rule of the game is relative to this root: a script that
  // could choose it again would read and run any file on the machine.
  if (rootPath)
    throw runtime::Error(Dynamic("The content root is chosen once, at start-up: it stays " + *rootPath +
                                 " and ManifestResources.init is refused"));
  preloadLibraries.clear();
  preloadLibraryNames.clear();
  libraryPaths.clear();
  libraries.clear();
  if (!config.isNull() && runtime::Reflect::hasField(config, "rootPath")) {
    const Dynamic value = runtime::Reflect::field(config, "rootPath");
    // A null value counts as not given, so the search below still runs.
    if (!value.isNull()) rootPath = withSlash(value.toString());
  }
  if (!rootPath) {
    std::error_code ec;
    // When the search throws, `rootPath` is still unset, so a later call is not refused.
    rootPath = findContentRoot(fs::current_path(ec).string(), programFolder());
    platform::system::Log::notice("Content from " + *rootPath);
  }
  flixel::system::frontEnds::AssetFrontEnd::setContentRoot(*rootPath);

  // A later file of a family replaces the earlier one, so the content's own
  // "Bahnschrift" wins over the base one.
  for (const FontFile& font : kFonts) {
    // Tested for each font ahead of the load; a refused or failing entry costs one warning and the
    // loop goes on.
    if (!platform::system::ResolvedPath::staysInside(*rootPath, font.file)) {
      platform::system::Log::warn("Font \"" + font.file + "\" not registered: it leads out of the content folder");
      continue;
    }
    try {
      platform::text::Font::registerFont(*rootPath + font.file, true, font.family);
    } catch (const runtime::Error& e) {
      platform::system::Log::warn("Font \"" + font.file + "\" not registered: " + e.value().toString());
    }
  }
  flixel::system::FlxAssets::registerDefaultFonts();

  libraryPaths["videos"] = *rootPath + "manifest/videos.json";
  // The songs come from the mod and base folders; the library itself holds
  // nothing, as its fixed manifest says.
  libraries["songs"] = {};
  libraryPaths["libvlc"] = *rootPath + "manifest/libvlc.json";
  libraryPaths["default"] = *rootPath + "manifest/default.json";
  // The key decides, not the contents: "songs" has an empty list yet counts as ready. So
  // `preloadLibraries` gets "songs" and `preloadLibraryNames` gets "videos" and "default";
  // "libvlc" has a path but goes in neither list.
  for (const char* name : {"videos", "songs", "default"}) {
    if (libraries.count(name))
      preloadLibraries.push_back(name);
    else
      preloadLibraryNames.push_back(name);
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ManifestResources>("ManifestResources")
      .staticField("preloadLibraries", &ManifestResources::preloadLibraries)
      .staticField("preloadLibraryNames", &ManifestResources::preloadLibraryNames)
      .staticMethod("init", &ManifestResources::init);
}
