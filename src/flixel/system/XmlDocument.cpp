#include "flixel/system/XmlDocument.h"

#include <pugixml.hpp>

#include "runtime/Error.h"

namespace flixel::system {

void XmlDocument::construct() { doc_ = std::make_shared<pugi::xml_document>(); }

runtime::Ref<XmlDocument> XmlDocument::parse(std::string_view text) {
  auto result = runtime::make<XmlDocument>();
  pugi::xml_parse_result parsed = result->doc_->load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!parsed)
    throw runtime::Error(std::string("XML parse error: ") + parsed.description() + " at offset " +
                         std::to_string(parsed.offset));
  return result;
}

}  // namespace flixel::system
