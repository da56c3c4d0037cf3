/*
 * Finds game assets by id and returns them as bitmaps, text, bytes, font families, XML or JSON.
 * The checked getters go through `getAsset`, which logs why an asset is unavailable; the `Unsafe`
 * ones call `getAssetUnsafe` directly, and the loaders wrap results in futures. These steps are
 * replaceable functions, which `construct` fills with defaults that look for embedded images first
 * and then for files under `roots`. `construct` must therefore run before any lookup. The content
 * root is shared by all instances and replaces the default roots when set.
 */
#include "flixel/system/frontEnds/AssetFrontEnd.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "flixel/FlxG.h"
#include "flixel/system/XmlDocument.h"
#include "flixel/system/frontEnds/EmbeddedImages.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/AssetFuture.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "platform/system/ResolvedPath.h"
#include "platform/text/Font.h"
#include "runtime/Bind.h"
#include "runtime/Bytes.h"
#include "runtime/Error.h"
#include "runtime/Json.h"

namespace flixel::system::frontEnds {

namespace fs = std::filesystem;
using runtime::Dynamic;
using runtime::Ref;

namespace {

std::string lower(std::string s) {
  // The unsigned parameter matters: `std::tolower` is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Tells whether an id's extension suits the asset type, ignoring case: "a/B.PNG" fits IMAGE. No
// type, TEXT and BINARY accept any extension.
bool extensionFits(const std::string& id, std::optional<FlxAssetType> type) {
  if (!type) return true;
  std::string ext = lower(assetExtension(id));
  auto any = [&](std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* e) { return ext == e; });
  };
  switch (*type) {
    case FlxAssetType::IMAGE:
      return any({"png"});
    case FlxAssetType::SOUND:
      return any({"ogg", "wav"});
    case FlxAssetType::FONT:
      return any({"ttf", "otf"});
    case FlxAssetType::TEXT:
    case FlxAssetType::BINARY:
      return true;
  }
  return false;
}

// Reads the whole file unchanged in binary mode. A file that can't be opened gives no value, while
// an empty file gives an empty string.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The working directory comes first and so wins over the executable's directory. The latter is
// added when the link can be read and leads to a different directory, which avoids searching one
// place twice.
std::vector<std::string> defaultRoots() {
  std::vector<std::string> roots{"."};
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    if (!fs::equivalent(dir, fs::current_path(ec), ec)) roots.push_back(dir.string());
  }
  return roots;
}

Dynamic parseTextValue(const Dynamic& text, bool xml) {
  if (text.isNull()) return Dynamic();
  std::string s = text.toString();
  return xml ? Dynamic(AssetFrontEnd::parseXml(s)) : AssetFrontEnd::parseJson(s);
}

}  // namespace

// Looks at the last path segment alone, so the dot in "music.d/theme" doesn't count. "a.tar.gz"
// gives "gz"; a name without a dot, or ending in one, gives an empty string.
std::string assetExtension(const std::string& id) {
  size_t slash = id.find_last_of("/\\");
  std::string file = slash == std::string::npos ? id : id.substr(slash + 1);
  size_t dot = file.rfind('.');
  return dot == std::string::npos ? std::string() : file.substr(dot + 1);
}

AssetFrontEnd::AssetFrontEnd() = default;
AssetFrontEnd::~AssetFrontEnd() = default;

// Drops the cache's reference only; a bitmap still held elsewhere lives on. The key is the id as
// it was requested, not the resolved path.
void AssetFrontEnd::removeCachedBitmap(const std::string& id) { bitmapCache_.erase(id); }

void AssetFrontEnd::removeCachedBitmapsByPrefix(const std::string& prefix) {
  std::erase_if(bitmapCache_, [&](const auto& entry) { return entry.first.starts_with(prefix); });
}

namespace {
// A function-local static, so the root can be set before any `AssetFrontEnd` exists.
std::string& rootSlot() {
  static std::string root;
  return root;
}
}  // namespace

const std::string& AssetFrontEnd::contentRoot() { return rootSlot(); }

// Changes the root for later instances through the slot, and for the current one by replacing its
// `roots`, which were filled in `construct`. An empty root brings the defaults back. Cached
// bitmaps are left in place.
void AssetFrontEnd::setContentRoot(const std::string& root) {
  rootSlot() = root;
  platform::system::ResolvedPath::forget();
  if (FlxG::assets) FlxG::assets->roots = root.empty() ? defaultRoots() : std::vector<std::string>{root};
}

// Prefixes the content root, if set: root "/game" and "assets/a.png" give "/game/assets/a.png". An
// absolute path replaces the root, as `fs::path` joining does.
std::string AssetFrontEnd::onDisk(const std::string& path) {
  return rootSlot().empty() ? path : (fs::path(rootSlot()) / path).string();
}

// Strips a library prefix when the rest already names that library's folder:
// "shared:assets/shared/a.png" becomes "assets/shared/a.png". "shared:a.png" comes back unchanged,
// as does an id that names just the folder.
std::string AssetFrontEnd::libraryPath(const std::string& id) {
  size_t colon = id.find(':');
  if (colon == std::string::npos || colon == 0) return id;
  std::string rest = id.substr(colon + 1);
  std::string folder = "assets/" + id.substr(0, colon) + "/";
  return rest.size() > folder.size() && rest.starts_with(folder) ? rest : id;
}

// Fills only the functions that are still empty, so ones assigned earlier survive. The defaults
// capture `this` and are valid only as long as this object.
void AssetFrontEnd::construct() {
  roots = rootSlot().empty() ? defaultRoots() : std::vector<std::string>{rootSlot()};
  if (!getAssetUnsafe)
    getAssetUnsafe = [this](const std::string& id, FlxAssetType type, bool useCache) {
      return getOpenflAssetUnsafe(id, type, useCache);
    };
  if (!loadAsset)
    loadAsset = [this](const std::string& id, FlxAssetType type, bool useCache) {
      return loadOpenflAsset(id, type, useCache);
    };
  if (!exists)
    exists = [this](const std::string& id, TypeArg type) {
      return isEmbeddedImage(id, type) || resolvePath(id, type).has_value();
    };
  // By default the same test as `exists`, with the cache flag ignored, since whatever is found can
  // be loaded at once.
  if (!isLocal)
    isLocal = [this](const std::string& id, TypeArg type, bool) {
      return isEmbeddedImage(id, type) || resolvePath(id, type).has_value();
    };
  if (!list)
    list = [this](TypeArg type) {
      std::vector<std::string> ids;
      for (const std::string& root : roots) {
        std::error_code ec;
        // A root without an "assets" folder sets `ec`, which skips the loop instead of throwing.
        fs::recursive_directory_iterator it(fs::path(root) / "assets", ec), end;
        for (; !ec && it != end; it.increment(ec)) {
          if (!it->is_regular_file(ec)) continue;
          // Ids are relative to the root with forward slashes, such as "assets/data/a.txt". A file
          // present under several roots is listed once.
          std::string id = fs::relative(it->path(), root, ec).generic_string();
          if (extensionFits(id, type) && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
        }
      }
      return ids;
    };
  defaultSoundExtension = ".ogg";
}

// Accepts relative ids that can't climb out by name. It refuses empty ids, embedded NULs, a
// leading slash or backslash, a colon as second character, and any segment that is exactly "..".
// So "a/../b" is refused, while "a..b" passes. Links on disk are checked separately in
// `resolvePath`.
bool AssetFrontEnd::isSafeId(const std::string& id) {
  if (id.empty() || id.find('\0') != std::string::npos) return false;
  if (id[0] == '/' || id[0] == '\\' || (id.size() > 1 && id[1] == ':')) return false;
  size_t start = 0;
  while (start <= id.size()) {
    size_t end = id.find_first_of("/\\", start);
    if (end == std::string::npos) end = id.size();
    if (id.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// Maps an id to a file path. Name and extension are checked before the disk is touched, then the
// roots are tried in order and the first regular file decides.
std::optional<std::string> AssetFrontEnd::resolvePath(const std::string& id, TypeArg type) const {
  const std::string file = libraryPath(id);
  if (!isSafeId(file) || !extensionFits(file, type)) return std::nullopt;
  for (const std::string& root : roots) {
    std::error_code ec;
    fs::path path = fs::path(root) / file;
    if (!fs::is_regular_file(path, ec)) continue;
    // A link leading out of the root is refused like "..": no other root
    // is tried, as the file was found.
    if (!platform::system::ResolvedPath::staysInside(root, file)) return std::nullopt;
    return path.string();
  }
  return std::nullopt;
}

// True for an embedded image when the caller asks for an image or names no type, so asking for the
// same id as TEXT goes to disk.
bool AssetFrontEnd::isEmbeddedImage(const std::string& id, TypeArg type) {
  return (!type || *type == FlxAssetType::IMAGE) && EmbeddedImages::has(id);
}

// Loads without logging; a missing, unreadable or refused asset is null. `useCache` affects images
// alone, and other types are read again on every call.
Dynamic AssetFrontEnd::getOpenflAssetUnsafe(const std::string& id, FlxAssetType type, bool useCache) {
  if (isEmbeddedImage(id, type)) return Dynamic(EmbeddedImages::bitmap(id));
  // The path is resolved before the cache is consulted, so a cached bitmap isn't returned once its
  // file can no longer be found.
  std::optional<std::string> path = resolvePath(id, type);
  if (!path) return Dynamic();
  switch (type) {
    case FlxAssetType::IMAGE: {
      if (useCache)
        if (auto it = bitmapCache_.find(id); it != bitmapCache_.end()) return Dynamic(it->second);
      Ref<BitmapData> bitmap;
      try {
        bitmap = BitmapData::fromFile(*path);
      } catch (const runtime::Error&) {
        return Dynamic();
      }
      // Reached only after a successful load, so a failure isn't remembered and the next call
      // tries again.
      if (useCache) bitmapCache_[id] = bitmap;
      return Dynamic(bitmap);
    }
    case FlxAssetType::TEXT: {
      std::optional<std::string> text = readFile(*path);
      return text ? Dynamic(*text) : Dynamic();
    }
    case FlxAssetType::BINARY: {
      std::optional<std::string> bytes = readFile(*path);
      if (!bytes) return Dynamic();
      return Dynamic(runtime::makeBytes(std::vector<uint8_t>(bytes->begin(), bytes->end())));
    }
    case FlxAssetType::FONT:
      // A font file stands for a family of its own, so a text set to the
      // file draws with that file's face.
      try {
        return Dynamic(platform::text::Font::familyOfFile(*path));
      } catch (const runtime::Error&) {
        return Dynamic();
      }
    case FlxAssetType::SOUND:
      // Sound objects are served by their own layer.
      return Dynamic();
  }
  return Dynamic();
}

// Does the loading before it returns, so the future is made already completed or failed. Null
// counts as failure.
Ref<AssetFuture> AssetFrontEnd::loadOpenflAsset(const std::string& id, FlxAssetType type, bool useCache) {
  Dynamic value = getOpenflAssetUnsafe(id, type, useCache);
  if (value.isNull())
    return AssetFuture::failed(
        Dynamic("Could not load " + assetTypeName(type) + " asset with ID '" + id + "'."));
  return AssetFuture::completed(value);
}

// Returns the asset or logs one message and returns null. The id is checked first so that a
// refused path is reported as such and not as missing; an empty id is left to `exists`. Without a
// `logStyle` the message is logged as an error.
Dynamic AssetFrontEnd::getAsset(const std::string& id, FlxAssetType type, bool useCache, LogStyle* logStyle) {
  std::string message;
  if (!isSafeId(libraryPath(id)) && !id.empty()) {
    message = "Refused " + assetTypeName(type) + " asset ID '" + id +
              "': absolute paths and \"..\" segments are not allowed.";
  } else if (!exists(id, type)) {
    message = "Could not find a " + assetTypeName(type) + " asset with ID '" + id + "'.";
  } else if (isLocal(id, type, true)) {
    return getAssetUnsafe(id, type, useCache);
  } else {
    // Needs an `isLocal` that is stricter than `exists`; the two defaults ask the same question.
    message = assetTypeName(type) + " asset \"" + id + "\" exists, but only asynchronously";
  }
  FlxG::log->advanced(Dynamic(message), logStyle ? logStyle : LogStyle::ERROR().get());
  return Dynamic();
}

namespace {
template <class T>
Ref<T> as(const Dynamic& v) {
  // An object of another type, or none, becomes a null reference, so a replaced loader can't pass
  // a wrong type through.
  return runtime::Ref<T>(dynamic_cast<T*>(v.asObject()));
}
// Just real strings count as text; other values are treated as missing instead of being converted.
std::optional<std::string> asText(const Dynamic& v) {
  if (!v.isString()) return std::nullopt;
  return v.toString();
}
}  // namespace

Ref<platform::display::BitmapData> AssetFrontEnd::getBitmapData(const std::string& id, bool useCache,
                                                                LogStyle* s) {
  return as<BitmapData>(getAsset(id, FlxAssetType::IMAGE, useCache, s));
}
// Skips `getAsset` and its messages, so a miss is silent. The default loader still refuses ids
// through `resolvePath`.
Ref<platform::display::BitmapData> AssetFrontEnd::getBitmapDataUnsafe(const std::string& id, bool useCache) {
  return as<BitmapData>(getAssetUnsafe(id, FlxAssetType::IMAGE, useCache));
}
Dynamic AssetFrontEnd::getSound(const std::string& id, bool useCache, LogStyle* s) {
  return getAsset(id, FlxAssetType::SOUND, useCache, s);
}
Dynamic AssetFrontEnd::getSoundUnsafe(const std::string& id, bool useCache) {
  return getAssetUnsafe(id, FlxAssetType::SOUND, useCache);
}
// The extension is added before the lookup, so messages show the completed id.
Dynamic AssetFrontEnd::getSoundAddExt(const std::string& id, bool useCache, LogStyle* s) {
  return getSound(addSoundExt(id), useCache, s);
}
std::optional<std::string> AssetFrontEnd::getText(const std::string& id, bool useCache, LogStyle* s) {
  return asText(getAsset(id, FlxAssetType::TEXT, useCache, s));
}
std::optional<std::string> AssetFrontEnd::getTextUnsafe(const std::string& id, bool useCache) {
  return asText(getAssetUnsafe(id, FlxAssetType::TEXT, useCache));
}
// Missing text gives null without parsing. Whatever the parser raises reaches the caller, unlike
// in `loadXml`, where `wrapFuture` turns a `runtime::Error` into a failed future.
Ref<XmlDocument> AssetFrontEnd::getXml(const std::string& id, bool useCache, LogStyle* s) {
  std::optional<std::string> text = getText(id, useCache, s);
  return text ? parseXml(*text) : nullptr;
}
Ref<XmlDocument> AssetFrontEnd::getXmlUnsafe(const std::string& id, bool useCache) {
  std::optional<std::string> text = getTextUnsafe(id, useCache);
  return text ? parseXml(*text) : nullptr;
}
Dynamic AssetFrontEnd::getJson(const std::string& id, bool useCache, LogStyle* s) {
  std::optional<std::string> text = getText(id, useCache, s);
  return text ? parseJson(*text) : Dynamic();
}
Dynamic AssetFrontEnd::getJsonUnsafe(const std::string& id, bool useCache) {
  std::optional<std::string> text = getTextUnsafe(id, useCache);
  return text ? parseJson(*text) : Dynamic();
}
Ref<runtime::Bytes> AssetFrontEnd::getBytes(const std::string& id, bool useCache, LogStyle* s) {
  return as<runtime::Bytes>(getAsset(id, FlxAssetType::BINARY, useCache, s));
}
Ref<runtime::Bytes> AssetFrontEnd::getBytesUnsafe(const std::string& id, bool useCache) {
  return as<runtime::Bytes>(getAssetUnsafe(id, FlxAssetType::BINARY, useCache));
}
Dynamic AssetFrontEnd::getFont(const std::string& id, bool useCache, LogStyle* s) {
  return getAsset(id, FlxAssetType::FONT, useCache, s);
}
Dynamic AssetFrontEnd::getFontUnsafe(const std::string& id, bool useCache) {
  return getAssetUnsafe(id, FlxAssetType::FONT, useCache);
}

// The loaders call `loadAsset` directly, so a failure is reported through the future and not
// logged by `getAsset`.
Ref<AssetFuture> AssetFrontEnd::loadBitmapData(const std::string& id, bool c) {
  return loadAsset(id, FlxAssetType::IMAGE, c);
}
Ref<AssetFuture> AssetFrontEnd::loadSound(const std::string& id, bool c) {
  return loadAsset(id, FlxAssetType::SOUND, c);
}
Ref<AssetFuture> AssetFrontEnd::loadText(const std::string& id, bool c) {
  return loadAsset(id, FlxAssetType::TEXT, c);
}
Ref<AssetFuture> AssetFrontEnd::loadBytes(const std::string& id, bool c) {
  return loadAsset(id, FlxAssetType::BINARY, c);
}
Ref<AssetFuture> AssetFrontEnd::loadFont(const std::string& id, bool c) {
  return loadAsset(id, FlxAssetType::FONT, c);
}
// Loads the asset as TEXT and parses it once the text arrives.
Ref<AssetFuture> AssetFrontEnd::loadXml(const std::string& id, bool c) {
  return wrapFuture(loadAsset(id, FlxAssetType::TEXT, c),
                    [](const Dynamic& v) { return parseTextValue(v, true); });
}
Ref<AssetFuture> AssetFrontEnd::loadJson(const std::string& id, bool c) {
  return wrapFuture(loadAsset(id, FlxAssetType::TEXT, c),
                    [](const Dynamic& v) { return parseTextValue(v, false); });
}

// "jump" becomes "jump.ogg" with the default extension, while "jump.wav" stays as it is. Any dot
// in the file name counts, so "theme1.2" is left alone too.
std::string AssetFrontEnd::addSoundExt(const std::string& id) const {
  return assetExtension(id).empty() ? id + defaultSoundExtension : id;
}

Ref<XmlDocument> AssetFrontEnd::parseXml(const std::string& text) { return XmlDocument::parse(text); }

Dynamic AssetFrontEnd::parseJson(const std::string& text) { return runtime::json::parse(text); }

// Returns a new future that follows `future` but completes with the converted value. Progress and
// errors pass through unchanged, and a `runtime::Error` from the converter becomes a failure. The
// handlers hold `result` by reference count, so it stays alive while the source keeps them. A null
// source gives null.
Ref<AssetFuture> AssetFrontEnd::wrapFuture(const Ref<AssetFuture>& future,
                                           std::function<Dynamic(const Dynamic&)> converter) {
  if (!future) return nullptr;
  Ref<AssetFuture> result = runtime::make<AssetFuture>();
  future->onProgress([result](int64_t loaded, int64_t total) { result->progress(loaded, total); });
  future->onError([result](const Dynamic& e) { result->fail(e); });
  future->onComplete([result, converter = std::move(converter)](const Dynamic& v) {
    try {
      result->complete(converter(v));
    } catch (const runtime::Error& e) {
      result->fail(e.value());
    }
  });
  return result;
}

RUNTIME_REGISTER() {
  using A = AssetFrontEnd;
  // Script defaults differ by type: text and JSON use the cache flag true, bitmaps false, so
  // repeated bitmap calls load separate copies from disk unless asked otherwise. The last null
  // leaves the log style to `getAsset`.
  runtime::ClassBuilder<A>("flixel.system.frontEnds.AssetFrontEnd")
      .field("defaultSoundExtension", &A::defaultSoundExtension)
      .method("addSoundExt", &A::addSoundExt)
      .method("addSoundExtIf", &A::addSoundExtIf)
      .method("getText", &A::getText, {Dynamic(true), Dynamic()})
      .method("getTextUnsafe", &A::getTextUnsafe, {Dynamic(true)})
      .method("getJson", &A::getJson, {Dynamic(true), Dynamic()})
      .method("getJsonUnsafe", &A::getJsonUnsafe, {Dynamic(true)})
      .method("getBitmapData", &A::getBitmapData, {Dynamic(false), Dynamic()})
      .method("getBitmapDataUnsafe", &A::getBitmapDataUnsafe, {Dynamic(false)})
      .rawMethod("exists", 2, [](A* self, runtime::Args a) {
        // Scripts can't pass a type here, so the file may have any extension; a missing argument
        // is looked up as an empty id.
        return Dynamic(self->exists(a.size() > 0 ? a[0].toString() : std::string(), std::nullopt));
      });
}

}  // namespace flixel::system::frontEnds
