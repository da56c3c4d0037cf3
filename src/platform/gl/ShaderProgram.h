#pragma once
// A linked GL program with its attributes and uniforms found by name. Uniform
// values are kept here and sent when the program next draws, so a value set
// between batches applies to the following batch.

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gl/TextureWrap.h"

namespace platform::gl {

class Texture;

class ShaderProgram {
 public:
  struct Variable {
    std::string name;
    // The GL type (GL_FLOAT_VEC4, GL_SAMPLER_2D, ...) and array size.
    unsigned type = 0;
    int size = 1;
    bool uniform = false;
  };

  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Active attributes and uniforms (array uniforms without "[0]").
  const std::vector<Variable>& variables() const { return variables_; }
  bool hasAttribute(std::string_view name) const;
  bool hasUniform(std::string_view name) const;

  // False when the program has no active uniform of that name. Floats serve
  // float, vector and matrix uniforms; ints serve int, bool and their vectors.
  bool setFloats(std::string_view name, const float* values, int count);
  bool setInts(std::string_view name, const int* values, int count);
  bool setFloat(std::string_view name, float value) { return setFloats(name, &value, 1); }
  bool setInt(std::string_view name, int value) { return setInts(name, &value, 1); }
  bool setBool(std::string_view name, bool value) { return setInt(name, value ? 1 : 0); }
  // Components times array size of a uniform that takes values; -1 for a
  // sampler or a name the program lacks.
  int valueCount(std::string_view name) const;
  // Back to the value its declaration gave it (zero where none), as read
  // once after linking.
  bool resetUniform(std::string_view name);
  // A further sampler besides `bitmap` (which the draw state supplies).
  bool setSampler(std::string_view name, std::shared_ptr<Texture> texture, bool smooth = false,
                  TextureWrap wrap = TextureWrap::Keep);

  uint32_t glName() const { return name_; }

  // What warnings call the program: the first name a shader gave it.
  const std::string& label() const { return label_; }
  void setLabel(std::string label) { label_ = std::move(label); }
  // A program the device found too slow to draw with: its batches draw
  // with the default program from then on.
  bool switchedOff() const { return switchedOff_; }

 private:
  friend class GLDevice;
  struct Uniform {
    int location = -1;
    unsigned type = 0;
    int size = 1;
    std::vector<float> floats;
    std::vector<int> ints;
    // What the program held right after linking.
    std::vector<float> initialFloats;
    std::vector<int> initialInts;
    bool dirty = false;
  };
  struct Sampler {
    std::string name;
    int location = -1;
    std::shared_ptr<Texture> texture;
    bool smooth = false;
    TextureWrap wrap = TextureWrap::Keep;
  };

  ShaderProgram(std::shared_ptr<const bool> alive, uint32_t name);
  void introspect();
  void readInitial(const std::string& name, Uniform& u);
  // Sends pending values; binds extra samplers from texture unit 1 on.
  void apply();
  int attribute(std::string_view name) const;
  int uniformLocation(std::string_view name) const;

  // Lookups by a name's view, so that naming a uniform with a literal on
  // every draw never builds a string.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  template <class V>
  using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

  std::shared_ptr<const bool> alive_;
  uint32_t name_ = 0;
  std::vector<Variable> variables_;
  NameMap<int> attributes_;
  NameMap<Uniform> uniforms_;
  std::vector<Sampler> samplers_;

  // The device's measure of how long this program's draws take.
  std::string label_;
  bool switchedOff_ = false;
  int slowSamples_ = 0;
  int64_t lastSampledFrame_ = INT64_MIN / 2;
  uint32_t timerQuery_ = 0;
  bool queryPending_ = false;
};

}  // namespace platform::gl
