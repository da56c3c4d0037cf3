/*
 * Turns a path, XML text or a ready document into an `XmlDocument`, leaving loading to the asset
 * front end and parsing to `XmlDocument`.
 */
#include "flixel/system/FlxXmlAsset.h"

#include "flixel/FlxG.h"
#include "flixel/system/XmlDocument.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/StaticsBuilder.h"

namespace flixel::system {

runtime::Ref<XmlDocument> FlxXmlAsset::fromPath(const std::string& path) {
  return FlxG::assets->getXmlUnsafe(path);
}

runtime::Ref<XmlDocument> FlxXmlAsset::fromXmlString(const std::string& text) {
  return XmlDocument::parse(text);
}

runtime::Ref<XmlDocument> FlxXmlAsset::getXml(const runtime::Dynamic& asset) {
  if (asset.isNull()) return nullptr;
  if (asset.isString()) {
    std::string text = asset.toString();
    // Existence decides the meaning of a string: one that names no asset goes to the parser, so a
    // mistyped ID is treated as XML text.
    if (FlxG::assets->exists(text, std::nullopt)) return FlxG::assets->getXmlUnsafe(text);
    return XmlDocument::parse(text);
  }
  // The caller gets the same document, not a copy, so changes to it are shared.
  if (auto* doc = asset.as<XmlDocument>()) return runtime::Ref<XmlDocument>(doc);
  throw runtime::Error("Invalid FlxXmlAsset: " + asset.toString());
}

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.system.FlxXmlAsset")
      .staticMethod("fromPath", &FlxXmlAsset::fromPath)
      .staticMethod("fromXmlString", &FlxXmlAsset::fromXmlString)
      .staticMethod("getXml", &FlxXmlAsset::getXml);
}

}  // namespace flixel::system
