#pragma once
// Turns syntax trees and type expressions back into source-like text for
// display, and errors into their messages. Default values, switch guards
// and directly held values are not printed as source.

#include <string>

#include "tesmara/hscript/Error.h"
#include "tesmara/hscript/Expr.h"

namespace tesmara::hscript {

class Printer : public runtime::Object {
  RUNTIME_OBJECT(Printer)
 public:
  std::string buf;
  std::string tabs;
  std::string indent = "  ";

  std::string exprToString(const Expr* e);
  std::string typeToString(const runtime::EnumValue* t);
  static std::string toString(const Expr* e);
  // The message of `e`, after "origin:line: " when `showPos`.
  static std::string errorToString(const Error* e, bool showPos = true);

  std::string get_buf() const { return buf; }
  void add(const Dynamic& value) { buf += value.toString(); }
  void incrementIndent() { tabs += indent; }
  void decrementIndent() { tabs.erase(0, std::min(indent.size(), tabs.size())); }
  void addType(const runtime::EnumValue* t);
  void addArgument(const Dynamic& a);
  void typePath(const Dynamic& p);
  void expr(const Expr* e);
  void type(const runtime::EnumValue* t);

 private:
  void exprList(const Dynamic& list, const char* separator);
  void checkDepth(const Expr* e);
};

}  // namespace tesmara::hscript
