#pragma once
// A parsed XML document as a runtime value, so that asset getters, futures
// and scripts can hand one around. Parsing failures throw runtime::Error
// with the reader's description and position.

#include <memory>
#include <string_view>

#include "runtime/Object.h"

namespace pugi {
class xml_document;
}

namespace flixel::system {

class XmlDocument : public runtime::Object {
  RUNTIME_OBJECT(XmlDocument)
 public:
  void construct();
  static runtime::Ref<XmlDocument> parse(std::string_view text);

  pugi::xml_document& document() { return *doc_; }

 private:
  std::shared_ptr<pugi::xml_document> doc_;
};

}  // namespace flixel::system
