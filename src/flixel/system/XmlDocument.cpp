/*
 * Parses XML text with pugixml and hands out small node values over the resulting tree. Each node
 * value pairs a raw pugixml pointer with a counted reference to its document, because the tree's
 * memory belongs to the document and the pointer would dangle without it. Navigation makes a fresh
 * wrapper at each step, so two wrappers can stand for one node; compare them with same(), not by
 * address.
 */
#include "flixel/system/XmlDocument.h"

#include <pugixml.hpp>
#include <sstream>

#include "runtime/Error.h"

namespace flixel::system {

const char* xmlNodeKindName(XmlNodeKind kind) {
  // Indexed by the enum's value, so the order must follow XmlNodeKind.
  static const char* const names[] = {
      "Element", "PCData", "CData", "Comment", "DocType", "ProcessingInstruction", "Document"};
  return names[static_cast<int>(kind)];
}

void XmlDocument::construct() { doc_ = std::make_shared<pugi::xml_document>(); }

runtime::Ref<XmlDocument> XmlDocument::parse(std::string_view text) {
  auto result = runtime::make<XmlDocument>();
  // pugixml's defaults drop comments, processing instructions and the document type, hence the
  // extra flags. The XML declaration and whitespace-only text are still dropped.
  const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;
  // load_buffer works on its own copy, so the caller's text need not outlive this call.
  pugi::xml_parse_result parsed = result->doc_->load_buffer(text.data(), text.size(), options);
  if (!parsed)
    throw runtime::Error(std::string("XML parse error: ") + parsed.description() + " at offset " +
                         std::to_string(parsed.offset));
  return result;
}

runtime::Ref<XmlNode> XmlDocument::node() {
  return runtime::make<XmlNode>(runtime::Ref<XmlDocument>(this), doc_->internal_object());
}

void XmlNode::construct(runtime::Ref<XmlDocument> document, pugi::xml_node_struct* node) {
  document_ = std::move(document);
  node_ = node;
}

runtime::Ref<XmlNode> XmlNode::from(const runtime::Dynamic& value) {
  if (auto* node = value.as<XmlNode>()) return runtime::Ref<XmlNode>(node);
  if (auto* doc = value.as<XmlDocument>()) return doc->node();
  return nullptr;
}

pugi::xml_node XmlNode::handle() const { return pugi::xml_node(node_); }

XmlNodeKind XmlNode::kind() const {
  // An empty handle has type node_null and so falls to the default, Document.
  switch (handle().type()) {
    case pugi::node_element:
      return XmlNodeKind::Element;
    case pugi::node_pcdata:
      return XmlNodeKind::PCData;
    case pugi::node_cdata:
      return XmlNodeKind::CData;
    case pugi::node_comment:
      return XmlNodeKind::Comment;
    case pugi::node_doctype:
      return XmlNodeKind::DocType;
    case pugi::node_pi:
    case pugi::node_declaration:
      return XmlNodeKind::ProcessingInstruction;
    default:
      return XmlNodeKind::Document;
  }
}

// pugixml also names processing instructions by their target; the kind check keeps that out.
std::string XmlNode::tag() const { return kind() == XmlNodeKind::Element ? handle().name() : std::string(); }

std::optional<std::string> XmlNode::attribute(std::string_view name) const {
  // Walking the list tells a missing attribute from an empty one: a="" gives an empty string, no a
  // gives nullopt.
  for (pugi::xml_attribute a = handle().first_attribute(); a; a = a.next_attribute())
    if (name == a.name()) return std::string(a.value());
  return std::nullopt;
}

runtime::Ref<XmlNode> XmlNode::wrap(pugi::xml_node_struct* node) const {
  return runtime::make<XmlNode>(document_, node);
}

std::vector<runtime::Ref<XmlNode>> XmlNode::children() const {
  std::vector<runtime::Ref<XmlNode>> list;
  for (pugi::xml_node c = handle().first_child(); c; c = c.next_sibling())
    list.push_back(wrap(c.internal_object()));
  return list;
}

std::vector<runtime::Ref<XmlNode>> XmlNode::elements(std::optional<std::string_view> tag) const {
  std::vector<runtime::Ref<XmlNode>> list;
  // Looks at direct children only; deeper descendants are not searched.
  for (pugi::xml_node c = handle().first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && (!tag || *tag == c.name()))
      list.push_back(wrap(c.internal_object()));
  return list;
}

runtime::Ref<XmlNode> XmlNode::firstElement(std::optional<std::string_view> tag) const {
  for (pugi::xml_node c = handle().first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element && (!tag || *tag == c.name())) return wrap(c.internal_object());
  return nullptr;
}

std::string XmlNode::toString() const {
  std::ostringstream out;
  handle().print(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace flixel::system
