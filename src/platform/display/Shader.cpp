/*
 * Keeps a shader's parameters and its GPU program in step with its two source texts. The setters
 * only mark a change; `get_data` or `program` later triggers `_initGL`, which drops the old
 * program and scans the texts into the `_data` record and the typed lists. For a batch, `program`
 * has to come first, as it sets the device and builds what is missing, and `_updateGL` then sends
 * the values in the record. Record entries outlive a change of source while the lists are rebuilt,
 * so the two can differ.
 */
#include "platform/display/Shader.h"

#include <unordered_map>

#include "platform/display/ShaderDeclarations.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/ShaderProgram.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace platform::display {

namespace {

enum class Kind { Bool, Int, Float };

// The defaults describe a type that is not in the table: no `type`, one value, handled as float.
struct TypeInfo {
  std::optional<ShaderParameterType> type;
  int length = 1;
  int arrayLength = 1;
  Kind kind = Kind::Float;
};

// For the square matrices `length` counts all values and `arrayLength` is the side, so "mat3" has
// 9 and 3. Doubles share the float types and unsigned integers the signed ones. The returned
// reference stays valid because both the table and `unknown` are static.
const TypeInfo& typeInfo(const std::string& glslType) {
  using T = ShaderParameterType;
  static const std::unordered_map<std::string, TypeInfo> table = {
      {"bool", {T::BOOL, 1, 1, Kind::Bool}},         {"bvec2", {T::BOOL2, 2, 1, Kind::Bool}},
      {"bvec3", {T::BOOL3, 3, 1, Kind::Bool}},       {"bvec4", {T::BOOL4, 4, 1, Kind::Bool}},
      {"double", {T::FLOAT, 1, 1, Kind::Float}},     {"float", {T::FLOAT, 1, 1, Kind::Float}},
      {"vec2", {T::FLOAT2, 2, 1, Kind::Float}},      {"dvec2", {T::FLOAT2, 2, 1, Kind::Float}},
      {"vec3", {T::FLOAT3, 3, 1, Kind::Float}},      {"dvec3", {T::FLOAT3, 3, 1, Kind::Float}},
      {"vec4", {T::FLOAT4, 4, 1, Kind::Float}},      {"dvec4", {T::FLOAT4, 4, 1, Kind::Float}},
      {"int", {T::INT, 1, 1, Kind::Int}},            {"uint", {T::INT, 1, 1, Kind::Int}},
      {"ivec2", {T::INT2, 2, 1, Kind::Int}},         {"uvec2", {T::INT2, 2, 1, Kind::Int}},
      {"ivec3", {T::INT3, 3, 1, Kind::Int}},         {"uvec3", {T::INT3, 3, 1, Kind::Int}},
      {"ivec4", {T::INT4, 4, 1, Kind::Int}},         {"uvec4", {T::INT4, 4, 1, Kind::Int}},
      {"mat2", {T::MATRIX2X2, 4, 2, Kind::Float}},   {"mat2x2", {T::MATRIX2X2, 4, 2, Kind::Float}},
      {"mat2x3", {T::MATRIX2X3, 1, 1, Kind::Float}}, {"mat2x4", {T::MATRIX2X4, 1, 1, Kind::Float}},
      {"mat3x2", {T::MATRIX3X2, 1, 1, Kind::Float}}, {"mat3", {T::MATRIX3X3, 9, 3, Kind::Float}},
      {"mat3x3", {T::MATRIX3X3, 9, 3, Kind::Float}}, {"mat3x4", {T::MATRIX3X4, 1, 1, Kind::Float}},
      {"mat4x2", {T::MATRIX4X2, 1, 1, Kind::Float}}, {"mat4x3", {T::MATRIX4X3, 1, 1, Kind::Float}},
      {"mat4", {T::MATRIX4X4, 16, 4, Kind::Float}},  {"mat4x4", {T::MATRIX4X4, 16, 4, Kind::Float}},
  };
  static const TypeInfo unknown;
  auto it = table.find(glslType);
  return it == table.end() ? unknown : it->second;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

Shader::Shader() = default;
Shader::~Shader() = default;

Shader::Source Shader::set_glFragmentSource(Source value) {
  // Compared before the value is moved away. Setting the same text again leaves the flag alone, so
  // the program and lists are kept.
  if (glFragmentSource != value) _glSourceDirty = true;
  glFragmentSource = std::move(value);
  return glFragmentSource;
}

Shader::Source Shader::set_glVertexSource(Source value) {
  if (glVertexSource != value) _glSourceDirty = true;
  glVertexSource = std::move(value);
  return glVertexSource;
}

runtime::Ref<runtime::Anon> Shader::get_data() {
  if (_glSourceDirty || !_data) {
    if (!_data) _data = runtime::makeAnon();
    // Scanning waits until both sources are set; with only one, the caller gets the record as it
    // stands, empty at first.
    if (glFragmentSource && glVertexSource && (!glProgram_ || _glSourceDirty)) _initGL();
  }
  return _data;
}

void Shader::_initGL() {
  // Makes the call cheap to repeat, as `program` makes it each time. A shader whose sources were
  // never set is still scanned once, through `scanned_`.
  if (!_glSourceDirty && scanned_) return;
  _glSourceDirty = false;
  scanned_ = true;
  programFailed_ = false;
  // Without this, `program` would find the old program still in place and go on drawing with it.
  glProgram_.reset();
  // Only the lists are emptied. `_data` keeps its entries, so values set on a parameter survive a
  // change of source.
  _paramBool.clear();
  _paramFloat.clear();
  _paramInt.clear();
  _inputBitmapData.clear();
  if (!_data) _data = runtime::makeAnon();
  // A source that is not set is scanned as empty text and declares nothing.
  const std::string vertex = glVertexSource.value_or(std::string());
  const std::string fragment = glFragmentSource.value_or(std::string());
  _processGLData(vertex, "attribute");
  _processGLData(vertex, "uniform");
  _processGLData(fragment, "uniform");
}

void Shader::_processGLData(const std::string& source, const std::string& storageType) {
  const bool isUniform = storageType == "uniform";
  if (!_data) _data = runtime::makeAnon();
  for (const ShaderDeclaration& d : scanShaderDeclarations(source, isUniform ? "uniform" : "attribute")) {
    // Names starting with "gl_" are reserved by GLSL for its built-in variables, so they are no
    // parameters.
    if (startsWith(d.name, "gl_")) continue;
    if (startsWith(d.type, "sampler")) {
      // A sampler gets a new input at each scan, which replaces the one recorded under its name.
      registerInput(d.name, isUniform);
    } else if (_data->get(runtime::Symbol(d.name)).isNull()) {
      // A name already in the record is left alone: a uniform declared in both the vertex and the
      // fragment text is registered once, from the vertex text.
      registerParameter(d.type, d.name, isUniform);
    }
  }
}

void Shader::registerInput(const std::string& name, bool isUniform) {
  auto input = runtime::make<ShaderInput>();
  input->name = name;
  input->_isUniform = isUniform;
  _inputBitmapData.push_back(input);
  // These two names also get a member of their own, so they can be reached without a lookup in the
  // record.
  if (name == "bitmap") _bitmap = input;
  else if (name == "openfl_Texture") _texture = input;
  _data->set(runtime::Symbol(name), runtime::Dynamic(input.get()));
  mirror(name, input.get());
}

void Shader::registerParameter(const std::string& glslType, const std::string& name, bool isUniform) {
  const TypeInfo& info = typeInfo(glslType);
  auto p = runtime::make<ShaderParameter>();
  p->name = name;
  p->type = info.type;
  p->_arrayLength = info.arrayLength;
  p->_length = info.length;
  p->_isUniform = isUniform;
  // Each parameter joins exactly one list and gets the matching flag, which `upload` reads later
  // to choose between floats and integers.
  switch (info.kind) {
    case Kind::Bool:
      p->_isBool = true;
      _paramBool.push_back(p);
      if (name == "openfl_HasColorTransform") _hasColorTransform = p;
      break;
    case Kind::Int:
      p->_isInt = true;
      _paramInt.push_back(p);
      break;
    case Kind::Float: {
      p->_isFloat = true;
      // The side squared: 16 floats for "mat4", 9 for "mat3", and 1 for a plain vector.
      p->_uniformMatrix.assign(size_t(info.arrayLength * info.arrayLength), 0.f);
      _paramFloat.push_back(p);
      // Pointers to members map a declared name to the field that holds it. A declaration of
      // another kind under one of these names does not fill the field, because only the float case
      // looks here.
      static const std::pair<const char*, runtime::Ref<ShaderParameter> Shader::*> members[] = {
          {"openfl_Alpha", &Shader::_alpha},         {"openfl_ColorMultiplier", &Shader::_colorMultiplier},
          {"openfl_ColorOffset", &Shader::_colorOffset}, {"openfl_Matrix", &Shader::_matrix},
          {"openfl_Position", &Shader::_position},   {"openfl_TextureCoord", &Shader::_textureCoord},
          {"openfl_TextureSize", &Shader::_textureSize}};
      for (const auto& [member, slot] : members)
        if (name == member) this->*slot = p;
      break;
    }
  }
  _data->set(runtime::Symbol(name), runtime::Dynamic(p.get()));
  mirror(name, p.get());
}

void Shader::mirror(const std::string& name, runtime::Object* value) {
  if (!_isGenerated) return;
  const runtime::Dynamic self(static_cast<runtime::Object*>(this));
  const runtime::Symbol key(name);
  // A member is never added: a name the object does not already have stays in the record only.
  if (!runtime::Reflect::hasField(self, key)) return;
  const runtime::Dynamic current = runtime::Reflect::field(self, key);
  runtime::Object* held = current.asObject();
  // Null, or a parameter or input from an earlier scan, may be replaced; any other value belongs
  // to the class and is kept.
  if (!current.isNull() && !dynamic_cast<ShaderParameter*>(held) && !dynamic_cast<ShaderInput*>(held)) return;
  runtime::Reflect::setField(self, key, runtime::Dynamic(value));
}

void Shader::_createGLProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  // `program` sets `_context` before it calls this, so the error is met when the method is called
  // directly with no device set.
  if (!_context) throw runtime::Error("A shader program needs a GL device to be built on");
  glProgram_ = _context->sharedProgram(vertexSource, fragmentSource);
}

gl::ShaderProgram& Shader::program(gl::GLDevice& device) {
  _context = &device;
  // Must precede the test below, because a change of source resets `glProgram_` here and so forces
  // the build.
  _initGL();
  // A program belongs to the device it was built on, so drawing on another one builds again even
  // when the sources are unchanged.
  if (!glProgram_ || programDevice_ != &device) {
    glProgram_.reset();
    try {
      _createGLProgram(glVertexSource.value_or(std::string()), glFragmentSource.value_or(std::string()));
      // An override of `_createGLProgram` may return without installing a program; this turns that
      // into an error before the pointer is used.
      if (!glProgram_) throw runtime::Error("The shader built no program");
    } catch (...) {
      // The flag outlasts the exception and is cleared by the next scan in `_initGL`, not by a
      // later successful build.
      programFailed_ = true;
      throw;
    }
    programDevice_ = &device;
    // The program can be shared, so the first shader to reach it names it and later ones leave
    // that name in place. A shader's own label is put in quotes, which tells it from a class name.
    if (glProgram_->label().empty()) {
      const runtime::ClassInfo* cls = getClass();
      glProgram_->setLabel(!label.empty() ? "\"" + label + "\"" : cls ? cls->name() : std::string("Shader"));
    }
  }
  return *glProgram_;
}

// From the record rather than the lists: a parameter that outlived a change
// of source is kept in the record only, and its value must still arrive.
void Shader::_updateGL() {
  if (!glProgram_ || !_context || !_data) return;
  for (const runtime::Anon::Field& field : _data->fields()) {
    runtime::Object* entry = field.second.asObject();
    if (auto* p = dynamic_cast<ShaderParameter*>(entry)) {
      // Attributes sit in the same record but are not uniforms, so they are skipped.
      if (p->_isUniform) upload(*glProgram_, *p);
    } else if (auto* input = dynamic_cast<ShaderInput*>(entry)) {
      // The input named "bitmap" is not bound here, even when it is a uniform.
      if (input->_isUniform && input->name != "bitmap")
        glProgram_->setSampler(input->name, input->texture(*_context));
    }
  }
}

void Shader::upload(gl::ShaderProgram& program, const ShaderParameter& p) {
  const int count = program.valueCount(p.name);
  // A negative count sends nothing at all, not even a reset.
  if (count < 0) return;
  const runtime::Array* value = p.value.get();
  // For a uniform of three values, an array of two resets it, while an array of five sends its
  // first three.
  if (!value || value->get_length() < count) {
    program.resetUniform(p.name);
    return;
  }
  if (p._isFloat) {
    // `floats_` and `ints_` are scratch buffers kept between calls to save allocations; their
    // contents mean nothing once the values are sent.
    floats_.resize(size_t(count));
    for (int i = 0; i < count; ++i) floats_[size_t(i)] = float(value->items[size_t(i)].asFloat());
    program.setFloats(p.name, floats_.data(), count);
  } else {
    ints_.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
      const runtime::Dynamic& v = value->items[size_t(i)];
      // Booleans travel as 0 or 1 through the integer path.
      ints_[size_t(i)] = p._isBool ? int(v.asBool()) : v.asInt();
    }
    program.setInts(p.name, ints_.data(), count);
  }
}

// The strings are the names reflection sees, with two leading underscores where the C++ members
// have one. Renaming a member here does not change its reflected name, and `mirror` looks members
// up by the reflected one.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<Shader>("openfl.display.Shader")
      .constructor<>()
      .property("glFragmentSource", &Shader::get_glFragmentSource, &Shader::set_glFragmentSource)
      .property("glVertexSource", &Shader::get_glVertexSource, &Shader::set_glVertexSource)
      .method("set_glFragmentSource", &Shader::set_glFragmentSource)
      .method("set_glVertexSource", &Shader::set_glVertexSource)
      .getter("data", &Shader::get_data)
      .field("__glSourceDirty", &Shader::_glSourceDirty)
      .field("__isGenerated", &Shader::_isGenerated)
      .field("__data", &Shader::_data)
      .field("__paramBool", &Shader::_paramBool)
      .field("__paramFloat", &Shader::_paramFloat)
      .field("__paramInt", &Shader::_paramInt)
      .field("__inputBitmapData", &Shader::_inputBitmapData)
      .field("__bitmap", &Shader::_bitmap)
      .field("__texture", &Shader::_texture)
      .field("__hasColorTransform", &Shader::_hasColorTransform)
      .field("__alpha", &Shader::_alpha)
      .field("__colorMultiplier", &Shader::_colorMultiplier)
      .field("__colorOffset", &Shader::_colorOffset)
      .field("__matrix", &Shader::_matrix)
      .field("__position", &Shader::_position)
      .field("__textureCoord", &Shader::_textureCoord)
      .field("__textureSize", &Shader::_textureSize)
      .method("__initGL", &Shader::_initGL)
      .method("__processGLData", &Shader::_processGLData)
      .method("__createGLProgram", &Shader::_createGLProgram)
      .method("__updateGL", &Shader::_updateGL);
}

}  // namespace platform::display
