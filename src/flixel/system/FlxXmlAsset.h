#pragma once
// An XML description given either as a parsed document or as a string that
// is an asset ID or the XML text itself. A string is tried as an ID first.

#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace flixel::system {

class XmlDocument;

class FlxXmlAsset : public runtime::Object {
  RUNTIME_OBJECT(FlxXmlAsset)
 public:
  static runtime::Ref<XmlDocument> fromPath(const std::string& path);
  static runtime::Ref<XmlDocument> fromXmlString(const std::string& text);
  // Null gives null; a value that is neither a string nor a document is a
  // type error.
  static runtime::Ref<XmlDocument> getXml(const runtime::Dynamic& asset);
};

}  // namespace flixel::system
