#pragma once
// The single entry point for fetching assets by ID, reached as `FlxG.assets`.
// Five replaceable function members stand between every getter and the
// files, so replacing them redirects all asset access of the engine.
//
// By default IDs are paths relative to an asset root: the content root once
// one is set, else the working folder, then the program's folder. An ID of
// a library L, L + ":assets/" + L + "/" + F, names the file "assets/" + L +
// "/" + F. IDs that are absolute or hold a ".." segment never reach the
// file system: `exists` answers false for them quietly and the reporting
// getters say why they were refused.

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "flixel/system/frontEnds/FlxAssetType.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace platform::display {
class BitmapData;
}
namespace runtime {
class Bytes;
}
namespace flixel::system {
class XmlDocument;
}
namespace flixel::system::debug::log {
class LogStyle;
}

namespace flixel::system::frontEnds {

class AssetFuture;

class AssetFrontEnd : public runtime::Object {
  RUNTIME_OBJECT(AssetFrontEnd)
 public:
  using BitmapData = platform::display::BitmapData;
  using LogStyle = debug::log::LogStyle;
  using TypeArg = std::optional<FlxAssetType>;

  AssetFrontEnd();
  ~AssetFrontEnd() override;
  void construct();

  std::string defaultSoundExtension;
  std::function<runtime::Dynamic(const std::string& id, FlxAssetType type, bool useCache)> getAssetUnsafe;
  std::function<runtime::Ref<AssetFuture>(const std::string& id, FlxAssetType type, bool useCache)> loadAsset;
  std::function<bool(const std::string& id, TypeArg type)> exists;
  std::function<bool(const std::string& id, TypeArg type, bool useCache)> isLocal;
  std::function<std::vector<std::string>(TypeArg type)> list;

  // Folders the default members look in, in order.
  std::vector<std::string> roots;

  // Images the program carries come before any file of the same ID.
  static bool isEmbeddedImage(const std::string& id, TypeArg type);
  // Whether an ID may be looked up on disk at all.
  static bool isSafeId(const std::string& id);
  // The plain path of a library ID; any other ID unchanged.
  static std::string libraryPath(const std::string& id);

  // The one folder every relative path of the game is read from, and the
  // only root of `FlxG.assets` once set. Empty until set.
  static const std::string& contentRoot();
  static void setContentRoot(const std::string& root);
  // A relative path as a file-system path: under the content root when one
  // is set, else as it is.
  static std::string onDisk(const std::string& path);
  // The file an ID names under the roots, when it is safe and present and
  // its extension fits the type.
  std::optional<std::string> resolvePath(const std::string& id, TypeArg type) const;

  runtime::Dynamic getOpenflAssetUnsafe(const std::string& id, FlxAssetType type, bool useCache = true);
  runtime::Ref<AssetFuture> loadOpenflAsset(const std::string& id, FlxAssetType type, bool useCache = true);

  runtime::Dynamic getAsset(const std::string& id, FlxAssetType type, bool useCache = true,
                            LogStyle* logStyle = nullptr);

  runtime::Ref<BitmapData> getBitmapData(const std::string& id, bool useCache = false,
                                         LogStyle* logStyle = nullptr);
  runtime::Ref<BitmapData> getBitmapDataUnsafe(const std::string& id, bool useCache = false);
  runtime::Dynamic getSound(const std::string& id, bool useCache = true, LogStyle* logStyle = nullptr);
  runtime::Dynamic getSoundUnsafe(const std::string& id, bool useCache = true);
  runtime::Dynamic getSoundAddExt(const std::string& id, bool useCache = true, LogStyle* logStyle = nullptr);
  std::optional<std::string> getText(const std::string& id, bool useCache = true,
                                     LogStyle* logStyle = nullptr);
  std::optional<std::string> getTextUnsafe(const std::string& id, bool useCache = true);
  runtime::Ref<XmlDocument> getXml(const std::string& id, bool useCache = true, LogStyle* logStyle = nullptr);
  runtime::Ref<XmlDocument> getXmlUnsafe(const std::string& id, bool useCache = true);
  runtime::Dynamic getJson(const std::string& id, bool useCache = true, LogStyle* logStyle = nullptr);
  runtime::Dynamic getJsonUnsafe(const std::string& id, bool useCache = true);
  runtime::Ref<runtime::Bytes> getBytes(const std::string& id, bool useCache = true,
                                        LogStyle* logStyle = nullptr);
  runtime::Ref<runtime::Bytes> getBytesUnsafe(const std::string& id, bool useCache = true);
  runtime::Dynamic getFont(const std::string& id, bool useCache = true, LogStyle* logStyle = nullptr);
  runtime::Dynamic getFontUnsafe(const std::string& id, bool useCache = true);

  runtime::Ref<AssetFuture> loadBitmapData(const std::string& id, bool useCache = false);
  runtime::Ref<AssetFuture> loadSound(const std::string& id, bool useCache = true);
  runtime::Ref<AssetFuture> loadText(const std::string& id, bool useCache = true);
  runtime::Ref<AssetFuture> loadBytes(const std::string& id, bool useCache = true);
  runtime::Ref<AssetFuture> loadFont(const std::string& id, bool useCache = true);
  runtime::Ref<AssetFuture> loadXml(const std::string& id, bool useCache = true);
  runtime::Ref<AssetFuture> loadJson(const std::string& id, bool useCache = true);

  std::string addSoundExt(const std::string& id) const;
  std::string addSoundExtIf(const std::string& id) const { return id; }
  static runtime::Ref<XmlDocument> parseXml(const std::string& text);
  static runtime::Dynamic parseJson(const std::string& text);
  // A converter that throws fails the returned future with its error.
  static runtime::Ref<AssetFuture> wrapFuture(
      const runtime::Ref<AssetFuture>& future,
      std::function<runtime::Dynamic(const runtime::Dynamic&)> converter);

  // The bitmaps kept for `useCache` loads; the bitmap cache drops keys here.
  void removeCachedBitmap(const std::string& id);
  // Forgets every kept bitmap whose ID starts with `prefix`.
  void removeCachedBitmapsByPrefix(const std::string& prefix);

 private:
  std::unordered_map<std::string, runtime::Ref<BitmapData>> bitmapCache_;
};

// The extension rule of sound IDs: what follows the last dot after the last
// slash or backslash; empty when there is none.
std::string assetExtension(const std::string& id);

}  // namespace flixel::system::frontEnds
