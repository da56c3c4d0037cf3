// Dynamic values to JSON text.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Json.h"
#include "runtime/ListView.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"

namespace runtime::json {

namespace {

// Builds the text in one recursive pass: write picks a form by type, and the container methods
// call write again for each child. The separator text is held as a view and the replacer as a
// reference, so both must outlive the writer.
class Writer {
 public:
  Writer(std::string_view space, const Replacer& replacer) : space_(space), replacer_(replacer) {}

  // Moves the text out, so it is called once, after the last write.
  std::string finish() { return std::move(out_); }

  void write(const Dynamic& key, const Dynamic& raw) {
    // The replacer runs before the type is examined, so its result picks the form, and a container
    // it returns has its own children visited.
    Dynamic value = replacer_ ? replacer_(key, raw) : raw;
    switch (value.type()) {
      case Dynamic::Type::Null: out_ += "null"; return;
      case Dynamic::Type::Bool: out_ += value.asBool() ? "true" : "false"; return;
      case Dynamic::Type::Int: out_ += std::to_string(value.asInt()); return;
      case Dynamic::Type::Float: writeFloat(value.asFloat()); return;
      case Dynamic::Type::String: writeString(value.stringRef()); return;
      case Dynamic::Type::Object: writeObject(*value.asObject()); return;
    }
  }

 private:
  // A member list under construction: separators and indentation.
  struct Members {
    Writer& w;
    // Stays true until next() runs; close() reads it to recognise a container that wrote nothing.
    bool first = true;
    void next() {
      if (!first) w.out_ += ',';
      first = false;
      // writeObject has already counted this container in depth_, so members of the outermost one
      // are indented by one unit.
      w.newline(w.depth_);
    }
    void key(const std::string& name) {
      next();
      w.writeString(name);
      w.out_ += w.space_.empty() ? ":" : ": ";
    }
  };

  void writeFloat(double f) {
    // JSON has no spelling for NaN or the infinities.
    if (!std::isfinite(f)) {
      out_ += "null";
      return;
    }
    out_ += num::formatFloat(f);
  }

  void writeString(const std::string& s) {
    out_ += '"';
    for (char c : s) {
      switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default:
          // Other control characters have no short escape; written raw they
          // would make text that no JSON reader accepts.
          if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out_ += buf;
          } else {
            out_ += c;
          }
      }
    }
    out_ += '"';
  }

  void newline(int depth) {
    if (space_.empty()) return;
    out_ += '\n';
    for (int i = 0; i < depth; ++i) out_ += space_;
  }

  void writeObject(Object& o) {
    if (auto* e = dynamic_cast<EnumValue*>(&o)) {
      // Only the constructor's index is written; its arguments do not reach the text.
      out_ += std::to_string(e->index());
      return;
    }
    if (dynamic_cast<Function*>(&o)) {
      out_ += "null";
      return;
    }
    // Counted before descending: level 512 is written and level 513 throws, which ends the
    // recursion of a value that contains itself. The throw leaves depth_ raised, but stringify's
    // writer is discarded with it.
    if (++depth_ > kMaxDepth)
      throw Error("Cannot write JSON: nesting deeper than " + std::to_string(kMaxDepth) +
                  " levels (does the value contain itself?)");
    // writeInstance accepts any object, so it has to come after the container types.
    if (auto* a = dynamic_cast<Array*>(&o)) writeArray(*a);
    else if (auto* list = dynamic_cast<ListView*>(&o)) writeArray(*list->copy());
    else if (auto* anon = dynamic_cast<Anon*>(&o)) writeAnon(*anon);
    else if (auto* map = dynamic_cast<StringMap*>(&o)) writeStringMap(*map);
    else writeInstance(o);
    --depth_;
  }

  void writeArray(const Array& a) {
    if (a.items.empty()) {
      out_ += "[]";
      return;
    }
    out_ += '[';
    Members members{*this};
    for (size_t i = 0; i < a.items.size(); ++i) {
      members.next();
      write(Dynamic(static_cast<int32_t>(i)), a.items[i]);
    }
    close(members, ']');
  }

  void writeAnon(const Anon& anon) {
    out_ += '{';
    Members members{*this};
    // Names as text: writing an object interns none of its fields' names.
    anon.forEachField(
        [&](std::string_view name, const Dynamic& value) { member(members, std::string(name), value); });
    close(members, '}');
  }

  // Map order is not kept, so keys are sorted to make the text repeatable.
  void writeStringMap(const StringMap& map) {
    std::vector<const std::string*> keys;
    // These point at the map's own keys, so the entries must stay in place until the last member
    // is written, replacer calls included.
    for (const auto& entry : map.entries) keys.push_back(&entry.first);
    std::sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });
    out_ += '{';
    Members members{*this};
    for (const std::string* k : keys) member(members, *k, map.entries.at(*k));
    close(members, '}');
  }

  // Instances of registered classes by their stored fields; accessors and
  // methods are not data.
  void writeInstance(Object& o) {
    out_ += '{';
    Members members{*this};
    if (const ClassInfo* cls = o.getClass()) {
      for (const std::string& name : cls->instanceFields()) {
        const FieldInfo* f = cls->field(Symbol(name));
        if (f && f->get) member(members, name, f->get(&o));
      }
    }
    close(members, '}');
  }

  void member(Members& members, const std::string& name, const Dynamic& value) {
    // Tested before the key is written, so a function member leaves neither a key nor a comma.
    // Functions in arrays come out as null instead, which keeps the later indexes right.
    if (value.asFunction()) return;
    members.key(name);
    write(Dynamic(name), value);
  }

  void close(const Members& members, char bracket) {
    if (members.first) {
      out_ += bracket;
      return;
    }
    // depth_ still includes this container, so one less lines the bracket up with the line that
    // opened it.
    newline(depth_ - 1);
    out_ += bracket;
  }

  std::string out_;
  std::string_view space_;
  const Replacer& replacer_;
  int depth_ = 0;
};

}  // namespace

// With a two-space unit, an object whose member "a" holds [1] puts "a" at two spaces and 1 at
// four, then the closing brackets at two and zero.
std::string stringify(const Dynamic& value, std::string_view space, const Replacer& replacer) {
  Writer writer(space, replacer);
  writer.write(Dynamic(""), value);
  return writer.finish();
}

}  // namespace runtime::json
