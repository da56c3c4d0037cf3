#pragma once
// A GPU shader given as GLSL text. Its sources are scanned for attribute
// and uniform declarations, each becoming a parameter (or, for samplers, a
// bitmap input) kept by name in `data`; the program is built on the device
// the first time a batch draws with the shader, and shared by every shader
// whose two sources are the same text.
//
// Before each batch drawn with the shader its parameters are sent to the
// program: a value that is unset, or shorter than the uniform the linked
// program declares, sends the declaration's own initial value, so a shared
// program never shows one shader's values in another's draw.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/ShaderInput.h"
#include "platform/display/ShaderParameter.h"
#include "runtime/Anon.h"
#include "runtime/Object.h"

namespace platform::gl {
class GLDevice;
class ShaderProgram;
}  // namespace platform::gl

namespace platform::display {

class Shader : public runtime::Object {
  RUNTIME_OBJECT(Shader)
 public:
  using Source = std::optional<std::string>;

  Shader();
  ~Shader() override;
  void construct() {}

  const Source& get_glFragmentSource() const { return glFragmentSource; }
  const Source& get_glVertexSource() const { return glVertexSource; }
  // Store the text; a change marks the sources dirty.
  virtual Source set_glFragmentSource(Source value);
  virtual Source set_glVertexSource(Source value);

  // The parameter record, scanned first when the sources changed.
  runtime::Ref<runtime::Anon> get_data();

  // Scans the sources again when they changed or were never scanned:
  // (vertex, "attribute"), (vertex, "uniform"), (fragment, "uniform").
  virtual void _initGL();
  // Registers the declarations of one storage kind found in `source`.
  virtual void _processGLData(const std::string& source, const std::string& storageType);
  // Builds the program of these sources on the device being drawn with (the
  // device shares one program per pair of texts). Throws runtime::Error with
  // the compiler's text when a stage does not compile.
  virtual void _createGLProgram(const std::string& vertexSource, const std::string& fragmentSource);
  // Sends every parameter and input to the program; once per batch.
  virtual void _updateGL();

  // The program for a batch on `device`: scanned and built as needed.
  gl::ShaderProgram& program(gl::GLDevice& device);
  // The last build of these sources failed; cleared when they change.
  bool programFailed() const { return programFailed_; }
  // What `_createGLProgram` installs.
  void setGLProgram(std::shared_ptr<gl::ShaderProgram> program) { glProgram_ = std::move(program); }
  const std::shared_ptr<gl::ShaderProgram>& glProgram() const { return glProgram_; }
  // The device a program is being built or drawn on; null outside a draw.
  gl::GLDevice* _context = nullptr;

  // What warnings about the shader call it (its file, where it came from
  // one); its class's name when empty.
  std::string label;
  Source glFragmentSource;
  Source glVertexSource;
  bool _glSourceDirty = false;
  bool _isGenerated = false;
  runtime::Ref<runtime::Anon> _data;
  std::vector<runtime::Ref<ShaderParameter>> _paramBool;
  std::vector<runtime::Ref<ShaderParameter>> _paramFloat;
  std::vector<runtime::Ref<ShaderParameter>> _paramInt;
  std::vector<runtime::Ref<ShaderInput>> _inputBitmapData;
  runtime::Ref<ShaderInput> _bitmap;
  runtime::Ref<ShaderInput> _texture;
  runtime::Ref<ShaderParameter> _hasColorTransform;
  runtime::Ref<ShaderParameter> _alpha;
  runtime::Ref<ShaderParameter> _colorMultiplier;
  runtime::Ref<ShaderParameter> _colorOffset;
  runtime::Ref<ShaderParameter> _matrix;
  runtime::Ref<ShaderParameter> _position;
  runtime::Ref<ShaderParameter> _textureCoord;
  runtime::Ref<ShaderParameter> _textureSize;

 private:
  bool scanned_ = false;
  bool programFailed_ = false;
  void registerInput(const std::string& name, bool isUniform);
  void registerParameter(const std::string& type, const std::string& name, bool isUniform);
  // Stores a found parameter or input on the object itself, where its class
  // declares a member of that name that holds no other kind of value.
  void mirror(const std::string& name, runtime::Object* value);
  void upload(gl::ShaderProgram& program, const ShaderParameter& parameter);

  std::shared_ptr<gl::ShaderProgram> glProgram_;
  gl::GLDevice* programDevice_ = nullptr;
  std::vector<float> floats_;
  std::vector<int> ints_;
};

}  // namespace platform::display
