/*
 * Reads a linked GL program's attributes and uniforms once, at construction, and answers lookups
 * from those tables. The value setters only record a value and mark it dirty; apply later sends
 * what is dirty and binds the textures of the extra samplers. glUniform calls act on the program
 * in use, so this one must be current when apply runs. Samplers are found by name among the
 * uniforms too, but their textures live in a separate list with its own setter.
 */
#include "platform/gl/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/gl/Texture.h"

namespace platform::gl {

namespace {

bool isSampler(GLenum type) {
  return type == GL_SAMPLER_2D || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_1D ||
         type == GL_SAMPLER_3D;
}

int components(GLenum type);
bool isFloatType(GLenum type);

// GL reports an array uniform under its first element, so "weights[0]" is stored as "weights" and
// callers name it without an index.
std::string baseName(std::string name) {
  if (name.size() > 3 && name.compare(name.size() - 3, 3, "[0]") == 0) name.resize(name.size() - 3);
  return name;
}

// Gives -1 for Keep, which apply takes as leave to use the texture's own wrap mode.
int wrapMode(TextureWrap wrap) {
  switch (wrap) {
    case TextureWrap::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrap::Repeat: return GL_REPEAT;
    case TextureWrap::Keep: break;
  }
  return -1;
}

}  // namespace

// Elements of an array uniform have locations of their own.
void ShaderProgram::readInitial(const std::string& name, Uniform& u) {
  const int per = components(u.type);
  for (int i = 0; i < u.size; ++i) {
    // The name arrives without its "[0]", so later elements can be asked for as "name[1]",
    // "name[2]" and so on.
    GLint location = i == 0 ? u.location : glGetUniformLocation(name_, (name + "[" + std::to_string(i) + "]").c_str());
    // Sixteen slots hold the largest type components() knows, a mat4. They start at zero, so an
    // element without a location still adds its share and the list keeps its full length: a vec3
    // array of 4 gives 12 values.
    float f[16] = {};
    int n[16] = {};
    if (location >= 0) {
      if (isFloatType(u.type)) glGetUniformfv(name_, location, f);
      else glGetUniformiv(name_, location, n);
    }
    if (isFloatType(u.type)) u.initialFloats.insert(u.initialFloats.end(), f, f + per);
    else u.initialInts.insert(u.initialInts.end(), n, n + per);
  }
}

ShaderProgram::ShaderProgram(std::shared_ptr<const bool> alive, uint32_t name)
    : alive_(std::move(alive)), name_(name) {
  introspect();
}

ShaderProgram::~ShaderProgram() {
  if (!alive_ || !*alive_) return;
  if (timerQuery_) glDeleteQueries(1, &timerQuery_);
  if (name_) glDeleteProgram(name_);
}

void ShaderProgram::introspect() {
  GLint count = 0;
  char buffer[256];
  glGetProgramiv(name_, GL_ACTIVE_ATTRIBUTES, &count);
  for (GLint i = 0; i < count; ++i) {
    GLint size = 0;
    GLenum type = 0;
    GLsizei length = 0;
    glGetActiveAttrib(name_, i, sizeof buffer, &length, &size, &type, buffer);
    std::string name(buffer, length);
    attributes_[name] = glGetAttribLocation(name_, name.c_str());
    variables_.push_back({name, type, size, false});
  }
  glGetProgramiv(name_, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    GLint size = 0;
    GLenum type = 0;
    GLsizei length = 0;
    glGetActiveUniform(name_, i, sizeof buffer, &length, &size, &type, buffer);
    std::string name = baseName(std::string(buffer, length));
    Uniform u;
    u.location = glGetUniformLocation(name_, name.c_str());
    u.type = type;
    u.size = size;
    // Sampler uniforms get no initial values; the value setters, valueCount and resetUniform
    // refuse them, and setSampler fills this list instead.
    if (isSampler(type)) {
      samplers_.push_back({name, u.location, nullptr, false, TextureWrap::Keep});
    } else {
      // This has to happen before any value is sent, or resetUniform would restore a later value
      // instead of the declared one.
      readInitial(name, u);
    }
    uniforms_[name] = u;
    variables_.push_back({name, type, size, true});
  }
}

bool ShaderProgram::hasAttribute(std::string_view name) const { return attributes_.count(name) != 0; }

bool ShaderProgram::hasUniform(std::string_view name) const { return uniforms_.count(name) != 0; }

int ShaderProgram::attribute(std::string_view name) const {
  auto it = attributes_.find(name);
  return it == attributes_.end() ? -1 : it->second;
}

int ShaderProgram::uniformLocation(std::string_view name) const {
  auto it = uniforms_.find(name);
  return it == uniforms_.end() ? -1 : it->second.location;
}

bool ShaderProgram::setFloats(std::string_view name, const float* values, int count) {
  auto it = uniforms_.find(name);
  if (it == uniforms_.end() || isSampler(it->second.type) || count < 0) return false;
  it->second.floats.assign(values, values + count);
  // Only one of the two lists may hold values, because apply appends the converted list to the
  // other. A count of 0 leaves both empty, and apply then sends nothing, so GL keeps its old
  // value.
  it->second.ints.clear();
  it->second.dirty = true;
  return true;
}

bool ShaderProgram::setInts(std::string_view name, const int* values, int count) {
  auto it = uniforms_.find(name);
  if (it == uniforms_.end() || isSampler(it->second.type) || count < 0) return false;
  it->second.ints.assign(values, values + count);
  it->second.floats.clear();
  it->second.dirty = true;
  return true;
}

int ShaderProgram::valueCount(std::string_view name) const {
  auto it = uniforms_.find(name);
  if (it == uniforms_.end() || isSampler(it->second.type)) return -1;
  // A vec2 array of 3 gives 2 * 3 = 6.
  return components(it->second.type) * it->second.size;
}

bool ShaderProgram::resetUniform(std::string_view name) {
  auto it = uniforms_.find(name);
  if (it == uniforms_.end() || isSampler(it->second.type)) return false;
  Uniform& u = it->second;
  // One of the initial lists is empty, depending on the uniform's type, so this also drops a value
  // set through the other kind of setter.
  u.floats = u.initialFloats;
  u.ints = u.initialInts;
  u.dirty = true;
  return true;
}

bool ShaderProgram::setSampler(std::string_view name, std::shared_ptr<Texture> texture, bool smooth,
                               TextureWrap wrap) {
  auto it = std::find_if(samplers_.begin(), samplers_.end(), [&](const Sampler& s) { return s.name == name; });
  if (it == samplers_.end()) return false;
  // A null texture is accepted and makes apply pass over the sampler.
  it->texture = std::move(texture);
  it->smooth = smooth;
  it->wrap = wrap;
  return true;
}

namespace {

// Components per element of a uniform type; matrices count their floats.
int components(GLenum type) {
  switch (type) {
    case GL_FLOAT_VEC2: case GL_INT_VEC2: case GL_BOOL_VEC2: return 2;
    case GL_FLOAT_VEC3: case GL_INT_VEC3: case GL_BOOL_VEC3: return 3;
    case GL_FLOAT_VEC4: case GL_INT_VEC4: case GL_BOOL_VEC4: case GL_FLOAT_MAT2: return 4;
    case GL_FLOAT_MAT3: return 9;
    case GL_FLOAT_MAT4: return 16;
    default: return 1;
  }
}

bool isFloatType(GLenum type) {
  switch (type) {
    case GL_FLOAT: case GL_FLOAT_VEC2: case GL_FLOAT_VEC3: case GL_FLOAT_VEC4:
    case GL_FLOAT_MAT2: case GL_FLOAT_MAT3: case GL_FLOAT_MAT4: return true;
    default: return false;
  }
}

// Here n counts array elements, not floats. GL_FALSE means matrices are sent as they are, in
// column-major order.
void sendFloats(GLint loc, GLenum type, const float* v, GLsizei n) {
  switch (type) {
    case GL_FLOAT: glUniform1fv(loc, n, v); break;
    case GL_FLOAT_VEC2: glUniform2fv(loc, n, v); break;
    case GL_FLOAT_VEC3: glUniform3fv(loc, n, v); break;
    case GL_FLOAT_VEC4: glUniform4fv(loc, n, v); break;
    case GL_FLOAT_MAT2: glUniformMatrix2fv(loc, n, GL_FALSE, v); break;
    case GL_FLOAT_MAT3: glUniformMatrix3fv(loc, n, GL_FALSE, v); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(loc, n, GL_FALSE, v); break;
    default: break;
  }
}

void sendInts(GLint loc, GLenum type, const int* v, GLsizei n) {
  // Ints and bools share the same calls, so the component count alone picks one.
  switch (components(type)) {
    case 1: glUniform1iv(loc, n, v); break;
    case 2: glUniform2iv(loc, n, v); break;
    case 3: glUniform3iv(loc, n, v); break;
    case 4: glUniform4iv(loc, n, v); break;
    default: break;
  }
}

}  // namespace

void ShaderProgram::apply() {
  for (auto& [name, u] : uniforms_) {
    // GL keeps uniform values in the program object, so a value that has not changed since the
    // last send need not go again.
    if (!u.dirty || u.location < 0) continue;
    u.dirty = false;
    const int per = components(u.type);
    // A value set through the other kind of setter is converted once, in
    // place, so sending the same uniform every draw copies nothing.
    if (isFloatType(u.type)) {
      for (int x : u.ints) u.floats.push_back(static_cast<float>(x));
      u.ints.clear();
      // Counts whole elements and caps them at the array size: 5 floats for a vec2 array of 4 send
      // 5 / 2 = 2 elements and leave the fifth float out.
      GLsizei n = std::min<GLsizei>(u.size, static_cast<GLsizei>(u.floats.size() / per));
      if (n > 0) sendFloats(u.location, u.type, u.floats.data(), n);
    } else {
      // The cast drops the fraction, so 2.9 is sent as 2.
      for (float x : u.floats) u.ints.push_back(static_cast<int>(x));
      u.floats.clear();
      GLsizei n = std::min<GLsizei>(u.size, static_cast<GLsizei>(u.ints.size() / per));
      if (n > 0) sendInts(u.location, u.type, u.ints.data(), n);
    }
  }
  // Unit 0 is left to the draw state's bitmap. Units are handed out in list order and a sampler
  // without a texture uses none, so if the first of three has no texture, the second gets unit 1.
  int unit = 1;
  for (Sampler& s : samplers_) {
    if (!s.texture || s.location < 0) continue;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, s.texture->glName());
    s.texture->setSampling(s.smooth, wrapMode(s.wrap) < 0 ? s.texture->wrap_ : wrapMode(s.wrap));
    glUniform1i(s.location, unit);
    ++unit;
  }
  // Texture binds act on the active unit, so unit 0 is made active again for the code that runs
  // next.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform::gl
