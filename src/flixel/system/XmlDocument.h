#pragma once
// A parsed XML document as a runtime value, so that asset getters, futures
// and scripts can hand one around, and its nodes as values of their own
// that keep the document alive. Parsing keeps comments, processing
// instructions and the document type, so every kind of node can be met.
// Parsing failures throw runtime::Error with the reader's description and
// position.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace pugi {
class xml_document;
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace flixel::system {

class XmlNode;

// The kinds of node, in the names that messages use.
enum class XmlNodeKind { Element, PCData, CData, Comment, DocType, ProcessingInstruction, Document };
const char* xmlNodeKindName(XmlNodeKind kind);

class XmlDocument : public runtime::Object {
  RUNTIME_OBJECT(XmlDocument)
 public:
  void construct();
  static runtime::Ref<XmlDocument> parse(std::string_view text);

  pugi::xml_document& document() { return *doc_; }
  // The document itself as a node.
  runtime::Ref<XmlNode> node();

 private:
  std::shared_ptr<pugi::xml_document> doc_;
};

class XmlNode : public runtime::Object {
  RUNTIME_OBJECT(XmlNode)
 public:
  void construct(runtime::Ref<XmlDocument> document, pugi::xml_node_struct* node);

  // The node a value stands for: a document or a node; null otherwise.
  static runtime::Ref<XmlNode> from(const runtime::Dynamic& value);

  XmlNodeKind kind() const;
  const char* kindName() const { return xmlNodeKindName(kind()); }
  pugi::xml_node handle() const;
  const runtime::Ref<XmlDocument>& document() const { return document_; }

  // The tag of an element; empty for other kinds.
  std::string tag() const;
  std::optional<std::string> attribute(std::string_view name) const;
  // Every child node, of whatever kind, in document order.
  std::vector<runtime::Ref<XmlNode>> children() const;
  // Child elements in document order; only those with the tag when given.
  std::vector<runtime::Ref<XmlNode>> elements(std::optional<std::string_view> tag = {}) const;
  runtime::Ref<XmlNode> firstElement(std::optional<std::string_view> tag = {}) const;

  bool same(const XmlNode& other) const { return node_ == other.node_; }
  std::string toString() const override;

 private:
  runtime::Ref<XmlNode> wrap(pugi::xml_node_struct* node) const;

  runtime::Ref<XmlDocument> document_;
  pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace flixel::system
