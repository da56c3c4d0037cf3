#pragma once
// The declarations of one storage kind in GLSL text, found the way the
// shader's scan reads them: the keyword, a space, a type of letters and
// digits, a space and a name of letters, digits and underscores, wherever
// that stands (comments too). A precision word between the keyword and the
// type is passed over.

#include <string>
#include <string_view>
#include <vector>

namespace platform::display {

struct ShaderDeclaration {
  std::string type;
  std::string name;
};

std::vector<ShaderDeclaration> scanShaderDeclarations(std::string_view source, std::string_view keyword);

}  // namespace platform::display
