/*
 * Reads child elements and attributes from XML nodes and decides what happens when one is missing.
 * The element lookups go through `NodeAccess::find` and the typed attribute readers through
 * `AttribAccess::read`, where the policy picks between raising, logging, reporting and silence.
 * The views share the node instead of copying it, and a node of the wrong kind raises whatever the
 * policy. The registration at the end offers the same operations to scripts as static functions
 * that take the node first.
 */
#include "flixel/graphics/frames/bmfont/BMFontXml.h"

#include "flixel/FlxG.h"
#include "flixel/graphics/frames/bmfont/BMFontUtil.h"
#include "flixel/system/XmlDocument.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Function.h"

namespace flixel::graphics::frames::bmfont {

using flixel::system::XmlNodeKind;
using runtime::Ref;

namespace {

bool isElementOrDocument(const XmlNode& node) {
  return node.kind() == XmlNodeKind::Element || node.kind() == XmlNodeKind::Document;
}

// Children can be looked up under elements and the document only.
const XmlNode& container(const Ref<XmlNode>& node) {
  // Raises before any lookup, so even the Safe element lookup fails on a node such as text instead
  // of giving nothing.
  if (!isElementOrDocument(*node))
    throw runtime::Error(std::string("Bad node type, expected Element or Document but found ") +
                         node->kindName());
  return *node;
}

// Supplies the name used in messages and also acts as a kind check, since anything but an element
// or the document raises.
std::string reportedName(const XmlNode& node) {
  if (node.kind() == XmlNodeKind::Document) return "Document";
  if (node.kind() != XmlNodeKind::Element)
    throw runtime::Error(std::string("Bad node type, expected Element but found ") + node.kindName());
  return node.tag();
}

runtime::PosInfos position(const char* method) {
  // `__LINE__` is the line of this helper for every caller, so the method name is what tells
  // reports apart.
  return runtime::PosInfos{__FILE__, __LINE__, "flixel.graphics.frames.bmfont.BMFontXml", method, {}};
}

void warn(const std::string& message, const runtime::PosInfos& pos) {
  FlxG::log->warn(runtime::Dynamic(message), &pos);
}
void error(const std::string& message, const runtime::PosInfos& pos) {
  FlxG::log->error(runtime::Dynamic(message), &pos);
}

}  // namespace

// The null test must precede the kind test, which dereferences the node. `NodeAccess` and
// `AttribAccess` can be built directly without these checks, so their lookups test the node's kind
// themselves.
BMFontXml::BMFontXml(Ref<XmlNode> node) : node_(std::move(node)) {
  if (!node_) throw runtime::Error("Invalid nodeType null");
  if (!isElementOrDocument(*node_))
    throw runtime::Error(std::string("Invalid nodeType ") + node_->kindName());
}

std::string BMFontXml::name() const { return reportedName(*node_); }
NodeAccess BMFontXml::node() const { return NodeAccess(node_); }
AttribAccess BMFontXml::att() const { return AttribAccess(node_); }

std::vector<BMFontXml> BMFontXml::elements() const {
  std::vector<BMFontXml> list;
  // Each child goes through the checking constructor, so the list holds usable views only.
  for (auto& child : container(node_).elements()) list.emplace_back(child);
  return list;
}

bool BMFontXml::has(const std::string& name) const {
  // The document needs its own test, because `reportedName` accepts it and would let the attribute
  // lookup go ahead.
  if (node_->kind() == XmlNodeKind::Document)
    throw runtime::Error("Cannot access document attribute " + name);
  // Called for its check alone; the returned name is not used.
  reportedName(*node_);
  return node_->attribute(name).has_value();
}

bool BMFontXml::hasNode(const std::string& name) const {
  return container(node_).firstElement(name) != nullptr;
}

std::vector<BMFontXml> BMFontXml::nodes(const std::string& name) const {
  std::vector<BMFontXml> list;
  for (auto& child : container(node_).elements(name)) list.emplace_back(child);
  return list;
}

std::optional<BMFontXml> NodeAccess::find(const std::string& name) const {
  if (Ref<XmlNode> child = container(node_).firstElement(name)) return BMFontXml(child);
  return std::nullopt;
}

// Gives text such as "font is missing element pages", shared by the raising, logging and reporting
// lookups.
std::string NodeAccess::missing(const std::string& name) const {
  return reportedName(*node_) + " is missing element " + name;
}

BMFontXml NodeAccess::get(const std::string& name) const {
  if (auto found = find(name)) return *found;
  throw runtime::Error(missing(name));
}

std::optional<BMFontXml> NodeAccess::getSafe(const std::string& name) const { return find(name); }

std::optional<BMFontXml> NodeAccess::getWarn(const std::string& name) const {
  // The adapter drops the position it is handed, which names "getHelper", and logs one naming the
  // method the caller used.
  return getHelper(name,
                   [](const std::string& m, const runtime::PosInfos&) { warn(m, position("getWarn")); });
}

std::optional<BMFontXml> NodeAccess::getError(const std::string& name) const {
  return getHelper(name,
                   [](const std::string& m, const runtime::PosInfos&) { error(m, position("getError")); });
}

std::optional<BMFontXml> NodeAccess::getHelper(const std::string& name, const XmlReport& report) const {
  auto found = find(name);
  // An empty report function makes the lookup silent, and the result is still nothing.
  if (!found && report) report(missing(name), position("getHelper"));
  return found;
}

// The single path behind all attribute readers. A present attribute is returned before the policy
// matters; a missing one gets a message that the policy then raises, logs, reports or drops.
std::optional<std::string> AttribAccess::read(const std::string& name, Policy policy, const XmlReport& report,
                                              const char* method) const {
  std::string message;
  // The document has no attributes, so every lookup on it counts as missing and is handled by
  // policy. Other kinds that are not elements raise even under Safe.
  if (node_->kind() == XmlNodeKind::Document) {
    message = "Cannot access document attribute " + name;
  } else {
    if (node_->kind() != XmlNodeKind::Element)
      throw runtime::Error(std::string("Bad node type, expected Element but found ") + node_->kindName());
    if (auto value = node_->attribute(name)) return value;
    // Leaves early when nobody would see the message, which saves building it.
    if (policy == Policy::Safe || (policy == Policy::Helper && !report)) return std::nullopt;
    message = node_->tag() + " is missing attribute " + name;
  }
  switch (policy) {
    case Policy::Required:
      throw runtime::Error(message);
    // Reached for the document only, since a missing attribute on an element has already returned
    // above.
    case Policy::Safe:
      break;
    case Policy::Warn:
      warn(message, position(method));
      break;
    case Policy::Error:
      error(message, position(method));
      break;
    case Policy::Helper:
      // The test is still needed here because the document path skips the early return, and
      // calling an empty `std::function` throws.
      if (report) report(message, position(method));
      break;
  }
  return std::nullopt;
}

namespace {
// The fallback stands in for a missing attribute, not for an unreadable one. With a fallback of
// 12, `intSafe` gives 12 when the attribute is absent but 0 when its text is "abc".
template <class T, class Convert>
T readAs(const AttribAccess& a, const std::string& name, AttribAccess::Policy policy, const XmlReport& report,
         const char* method, const T& fallback, Convert convert) {
  auto text = a.read(name, policy, report, method);
  return text ? convert(*text) : fallback;
}
std::string asString(const std::string& s) { return s; }
int32_t asInt(const std::string& s) { return BMFontUtil::intOrZero(s); }
// Only "0" is false, so the text "false" counts as true.
bool asBool(const std::string& s) { return BMFontUtil::flag(s); }
using P = AttribAccess::Policy;
}  // namespace

// `read` raises under Required, so the fallback passed here is never returned. The type is spelled
// out because an empty `{}` gives nothing to deduce it from.
std::string AttribAccess::string(const std::string& n) const {
  return readAs<std::string>(*this, n, P::Required, {}, "string", {}, asString);
}
// The method name passed on is "int", the name scripts use, not the C++ one.
int32_t AttribAccess::integer(const std::string& n) const {
  return readAs<int32_t>(*this, n, P::Required, {}, "int", 0, asInt);
}
bool AttribAccess::boolean(const std::string& n) const {
  return readAs<bool>(*this, n, P::Required, {}, "bool", false, asBool);
}
std::string AttribAccess::stringSafe(const std::string& n, const std::string& d) const {
  return readAs(*this, n, P::Safe, {}, "stringSafe", d, asString);
}
int32_t AttribAccess::intSafe(const std::string& n, int32_t d) const {
  return readAs(*this, n, P::Safe, {}, "intSafe", d, asInt);
}
bool AttribAccess::boolSafe(const std::string& n, bool d) const {
  return readAs(*this, n, P::Safe, {}, "boolSafe", d, asBool);
}
std::string AttribAccess::stringWarn(const std::string& n, const std::string& d) const {
  return readAs(*this, n, P::Warn, {}, "stringWarn", d, asString);
}
int32_t AttribAccess::intWarn(const std::string& n, int32_t d) const {
  return readAs(*this, n, P::Warn, {}, "intWarn", d, asInt);
}
bool AttribAccess::boolWarn(const std::string& n, bool d) const {
  return readAs(*this, n, P::Warn, {}, "boolWarn", d, asBool);
}
std::string AttribAccess::stringError(const std::string& n, const std::string& d) const {
  return readAs(*this, n, P::Error, {}, "stringError", d, asString);
}
int32_t AttribAccess::intError(const std::string& n, int32_t d) const {
  return readAs(*this, n, P::Error, {}, "intError", d, asInt);
}
bool AttribAccess::boolError(const std::string& n, bool d) const {
  return readAs(*this, n, P::Error, {}, "boolError", d, asBool);
}
// An empty `r` turns the Helper readers into silent ones that give `d`.
std::string AttribAccess::stringHelper(const std::string& n, const XmlReport& r, const std::string& d) const {
  return readAs(*this, n, P::Helper, r, "stringHelper", d, asString);
}
int32_t AttribAccess::intHelper(const std::string& n, const XmlReport& r, int32_t d) const {
  return readAs(*this, n, P::Helper, r, "intHelper", d, asInt);
}
bool AttribAccess::boolHelper(const std::string& n, const XmlReport& r, bool d) const {
  return readAs(*this, n, P::Helper, r, "boolHelper", d, asBool);
}

// Scripts hand the node over as the first argument of every operation.
namespace {

using runtime::Args;
using runtime::Dynamic;

// Every script call passes through here, so an absent argument and one that yields no node both
// end in an error instead of a null view.
Ref<XmlNode> nodeArg(Args args) {
  Ref<XmlNode> node = args.empty() ? nullptr : XmlNode::from(args[0]);
  if (!node)
    throw runtime::Error("Invalid nodeType " + (args.empty() ? std::string("null") : args[0].toString()));
  return node;
}
std::string textArg(Args args, size_t i) { return i < args.size() ? args[i].toString() : std::string(); }
Dynamic optionalNode(const std::optional<BMFontXml>& x) { return x ? Dynamic(x->xml()) : Dynamic(); }
// Unwraps the views to plain nodes, the form in which scripts pass them back in.
Dynamic nodeList(const std::vector<BMFontXml>& list) {
  auto array = runtime::makeArray();
  for (const auto& x : list) array->push(Dynamic(x.xml()));
  return Dynamic(array);
}
// An absent argument or one that is not a function gives an empty report, which the lookups treat
// as a wish for silence.
XmlReport reportArg(Args args, size_t i) {
  if (i >= args.size()) return {};
  Ref<runtime::Function> fn(args[i].as<runtime::Function>());
  if (!fn) return {};
  // The function is captured by value, so it stays alive as long as the report does.
  return [fn](const std::string& message, const runtime::PosInfos& pos) {
    const Dynamic call[] = {Dynamic(message), system::frontEnds::posInfosToDynamic(&pos)};
    fn->call(call);
  };
}

// The views have no instances: a class of statics stands for each.
struct StaticsOf {
  runtime::ClassInfo* cls;
  // Returns the object itself so that registrations can be chained. The arity is only recorded
  // here; the functions deal with short argument lists themselves.
  StaticsOf& add(const std::string& name, int arity, std::function<Dynamic(Args)> fn) {
    runtime::StaticInfo& s = cls->ownStatic(runtime::Symbol(name));
    s.arity = arity;
    s.call = std::move(fn);
    return *this;
  }
};
StaticsOf statics(const char* name) { return {runtime::Registry::defineClass(name)}; }

}  // namespace

RUNTIME_REGISTER() {
  // Each call builds a fresh view from the first argument, so the kind check runs every time.
  // `get_node` and `get_att` return the node itself, which scripts then hand to the statics of the
  // other two views.
  statics("flixel.graphics.frames.bmfont.BMFontXml")
      .add("_new", 1, [](Args a) { return Dynamic(BMFontXml(nodeArg(a)).xml()); })
      .add("get_xml", 1, [](Args a) { return Dynamic(BMFontXml(nodeArg(a)).xml()); })
      .add("get_name", 1, [](Args a) { return Dynamic(BMFontXml(nodeArg(a)).name()); })
      .add("get_node", 1, [](Args a) { return Dynamic(BMFontXml(nodeArg(a)).xml()); })
      .add("get_att", 1, [](Args a) { return Dynamic(BMFontXml(nodeArg(a)).xml()); })
      .add("get_elements", 1, [](Args a) { return nodeList(BMFontXml(nodeArg(a)).elements()); })
      .add("has", 2, [](Args a) { return Dynamic(BMFontXml(nodeArg(a)).has(textArg(a, 1))); })
      .add("hasNode", 2, [](Args a) { return Dynamic(BMFontXml(nodeArg(a)).hasNode(textArg(a, 1))); })
      .add("nodes", 2, [](Args a) { return nodeList(BMFontXml(nodeArg(a)).nodes(textArg(a, 1))); });

  statics("flixel.graphics.frames.bmfont._BMFontXml.NodeAccess")
      .add("get", 2, [](Args a) { return Dynamic(NodeAccess(nodeArg(a)).get(textArg(a, 1)).xml()); })
      .add("getSafe", 2, [](Args a) { return optionalNode(NodeAccess(nodeArg(a)).getSafe(textArg(a, 1))); })
      .add("getWarn", 2, [](Args a) { return optionalNode(NodeAccess(nodeArg(a)).getWarn(textArg(a, 1))); })
      .add("getError", 2, [](Args a) { return optionalNode(NodeAccess(nodeArg(a)).getError(textArg(a, 1))); })
      .add("getHelper", 3, [](Args a) {
        return optionalNode(NodeAccess(nodeArg(a)).getHelper(textArg(a, 1), reportArg(a, 2)));
      });

  // Each reader takes (node, name, default) or, for Helper, (node, name,
  // report, default).
  auto reader = [](P policy, int kind, std::string method) {
    // Captures by value because the closure outlives the registration; owning `method` also keeps
    // the `c_str()` pointer valid during the read.
    return [policy, kind, method](Args a) -> Dynamic {
      const bool helper = policy == P::Helper;
      const size_t fallbackAt = helper ? 3 : 2;
      // The default is returned unconverted, so a script gets back just what it passed, or an
      // empty value when it passed none.
      const Dynamic fallback = fallbackAt < a.size() ? a[fallbackAt] : Dynamic();
      auto text = AttribAccess(nodeArg(a))
                      .read(textArg(a, 1), policy, helper ? reportArg(a, 2) : XmlReport(), method.c_str());
      if (!text) return fallback;
      if (kind == 0) return Dynamic(*text);
      if (kind == 1) return Dynamic(asInt(*text));
      return Dynamic(asBool(*text));
    };
  };
  StaticsOf access = statics("flixel.graphics.frames.bmfont._BMFontXml.AttribAccess");
  // The index is the `kind` tested in `reader`, so the order is fixed: 0 text, 1 integer, 2
  // boolean.
  const char* const types[] = {"string", "int", "bool"};
  const std::pair<const char*, P> policies[] = {
      {"", P::Required}, {"Safe", P::Safe}, {"Warn", P::Warn}, {"Error", P::Error}, {"Helper", P::Helper}};
  for (int kind = 0; kind < 3; ++kind)
    for (const auto& [suffix, policy] : policies) {
      // Type and suffix join into the script name: "int" and "Safe" give "intSafe", and Required
      // adds nothing.
      const std::string name = std::string(types[kind]) + suffix;
      // Counts the node and the name, plus a default for the lenient policies and a report as well
      // for Helper.
      const int arity = policy == P::Required ? 2 : policy == P::Helper ? 4 : 3;
      access.add(name, arity, reader(policy, kind, name));
    }
}

}  // namespace flixel::graphics::frames::bmfont
