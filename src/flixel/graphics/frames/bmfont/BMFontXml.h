#pragma once
// Typed views over one node of a parsed XML document: `BMFontXml` for the
// node itself, `NodeAccess` to look up a child element and `AttribAccess`
// to read an attribute as a string, an integer or a boolean. Each lookup
// comes in five policies for a missing item: required (raises), Safe
// (silent default), Warn and Error (logged, then the default) and Helper
// (handed to the caller's report function). A view holds only the node.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Object.h"
#include "runtime/PosInfos.h"

namespace flixel::system {
class XmlNode;
}

namespace flixel::graphics::frames::bmfont {

using XmlNode = flixel::system::XmlNode;
using XmlReport = std::function<void(const std::string& message, const runtime::PosInfos& pos)>;

class NodeAccess;
class AttribAccess;

class BMFontXml {
 public:
  // Fails with "Invalid nodeType <kind>" unless the node is an element or
  // the document.
  explicit BMFontXml(runtime::Ref<XmlNode> node);

  const runtime::Ref<XmlNode>& xml() const { return node_; }
  // The tag of an element, "Document" for the document.
  std::string name() const;
  NodeAccess node() const;
  AttribAccess att() const;
  std::vector<BMFontXml> elements() const;
  bool has(const std::string& name) const;
  bool hasNode(const std::string& name) const;
  std::vector<BMFontXml> nodes(const std::string& name) const;

 private:
  runtime::Ref<XmlNode> node_;
};

class NodeAccess {
 public:
  explicit NodeAccess(runtime::Ref<XmlNode> node) : node_(std::move(node)) {}

  BMFontXml get(const std::string& name) const;
  std::optional<BMFontXml> getSafe(const std::string& name) const;
  std::optional<BMFontXml> getWarn(const std::string& name) const;
  std::optional<BMFontXml> getError(const std::string& name) const;
  std::optional<BMFontXml> getHelper(const std::string& name, const XmlReport& report) const;

 private:
  std::optional<BMFontXml> find(const std::string& name) const;
  std::string missing(const std::string& name) const;

  runtime::Ref<XmlNode> node_;
};

class AttribAccess {
 public:
  explicit AttribAccess(runtime::Ref<XmlNode> node) : node_(std::move(node)) {}

  std::string string(const std::string& name) const;
  int32_t integer(const std::string& name) const;
  bool boolean(const std::string& name) const;
  std::string stringSafe(const std::string& name, const std::string& fallback) const;
  int32_t intSafe(const std::string& name, int32_t fallback) const;
  bool boolSafe(const std::string& name, bool fallback) const;
  std::string stringWarn(const std::string& name, const std::string& fallback) const;
  int32_t intWarn(const std::string& name, int32_t fallback) const;
  bool boolWarn(const std::string& name, bool fallback) const;
  std::string stringError(const std::string& name, const std::string& fallback) const;
  int32_t intError(const std::string& name, int32_t fallback) const;
  bool boolError(const std::string& name, bool fallback) const;
  std::string stringHelper(const std::string& name, const XmlReport& report,
                           const std::string& fallback) const;
  int32_t intHelper(const std::string& name, const XmlReport& report, int32_t fallback) const;
  bool boolHelper(const std::string& name, const XmlReport& report, bool fallback) const;

  // The attribute's text when present; raises or reports by `policy` and
  // gives nothing when it is missing.
  enum class Policy { Required, Safe, Warn, Error, Helper };
  std::optional<std::string> read(const std::string& name, Policy policy, const XmlReport& report = {},
                                  const char* method = "") const;

 private:
  runtime::Ref<XmlNode> node_;
};

}  // namespace flixel::graphics::frames::bmfont
