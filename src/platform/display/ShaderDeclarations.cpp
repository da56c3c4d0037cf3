/*
 * Finds declarations such as "uniform vec2 uSize" in GLSL text by plain text search, without
 * parsing. The scan looks for the keyword and a space, tries to skip a precision word, then reads
 * a type and a name by character runs. After a hit it resumes at the end of the name, and after a
 * miss one character further on.
 */
#include "platform/display/ShaderDeclarations.h"

namespace platform::display {

namespace {

bool isTypeChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool isNameChar(char c) { return isTypeChar(c) || c == '_'; }

size_t runOf(std::string_view s, size_t from, bool (*accept)(char)) {
  size_t end = from;
  while (end < s.size() && accept(s[end])) ++end;
  return end;
}

bool isPrecision(std::string_view word) { return word == "lowp" || word == "mediump" || word == "highp"; }

// "type name" at `at`: the end of the name, or npos.
size_t typeAndName(std::string_view s, size_t at, ShaderDeclaration& out) {
  // For "vec2 uSize;" with `at` 0 the type ends at 4 and the name at 10, giving "vec2" and
  // "uSize". `out` is written only once both parts are found, so a failed attempt leaves it empty
  // for the next.
  size_t typeEnd = runOf(s, at, isTypeChar);
  if (typeEnd == at || typeEnd >= s.size() || s[typeEnd] != ' ') return std::string_view::npos;
  size_t nameEnd = runOf(s, typeEnd + 1, isNameChar);
  if (nameEnd == typeEnd + 1) return std::string_view::npos;
  out.type.assign(s.substr(at, typeEnd - at));
  out.name.assign(s.substr(typeEnd + 1, nameEnd - typeEnd - 1));
  return nameEnd;
}

}  // namespace

std::vector<ShaderDeclaration> scanShaderDeclarations(std::string_view source, std::string_view keyword) {
  std::vector<ShaderDeclaration> found;
  std::string prefix = std::string(keyword) + " ";
  size_t from = 0;
  while ((from = source.find(prefix, from)) != std::string_view::npos) {
    size_t at = from + prefix.size();
    ShaderDeclaration d;
    size_t end = std::string_view::npos;
    size_t wordEnd = runOf(source, at, isTypeChar);
    if (isPrecision(source.substr(at, wordEnd - at)) && wordEnd < source.size() && source[wordEnd] == ' ')
      end = typeAndName(source, wordEnd + 1, d);
    // Also the fallback when the precision reading fails: in "uniform lowp float;" nothing follows
    // "float", so "lowp" is taken as the type and "float" as the name.
    if (end == std::string_view::npos) end = typeAndName(source, at, d);
    if (end == std::string_view::npos) {
      // Steps past the start of this match; without it `find` would return the same place forever.
      ++from;
      continue;
    }
    found.push_back(std::move(d));
    from = end;
  }
  return found;
}

}  // namespace platform::display
