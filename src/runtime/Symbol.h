#pragma once
// Interned names: member lookups compare and hash pointers, not texts.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace runtime {

class Symbol {
 public:
  Symbol() = default;
  explicit Symbol(std::string_view text) : text_(intern(text)) {}
  Symbol(const char* text) : Symbol(std::string_view(text)) {}
  Symbol(const std::string& text) : Symbol(std::string_view(text)) {}

  const std::string& str() const { return text_ ? *text_ : empty(); }
  bool isNull() const { return text_ == nullptr; }
  friend bool operator==(Symbol a, Symbol b) { return a.text_ == b.text_; }
  size_t hash() const { return std::hash<const void*>()(text_); }

  // Finds an interned name without adding one; empty when unknown.
  static Symbol find(std::string_view text);
  // How many names are interned; they stay for the whole run.
  static size_t count();

 private:
  static const std::string* intern(std::string_view text);
  static const std::string& empty();
  const std::string* text_ = nullptr;
};

struct SymbolHash {
  size_t operator()(Symbol s) const { return s.hash(); }
};

}  // namespace runtime
