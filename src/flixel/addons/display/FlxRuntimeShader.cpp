/*
 * Gives typed access by name to the parameters of a shader whose source text is supplied at run
 * time. Construction expands and stores both texts, then initialises GL. From then on an accessor
 * looks its name up in the record from get_data(), checks the entry's type and reads or replaces
 * its value. Scalars are kept as one-element arrays, so the scalar and array accessors of a type
 * share the same storage. A name that is absent or has another type is logged as a warning and the
 * accessor does nothing else.
 */
#include "flixel/addons/display/FlxRuntimeShader.h"

#include "flixel/FlxG.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "platform/gl/ShaderSource.h"
#include "runtime/Bind.h"

namespace flixel::addons::display {

namespace {

using platform::display::ShaderInput;
using platform::display::ShaderParameter;
using platform::gl::ShaderSource;

enum class Kind { Bool, Float, Int };

// Each accessor reports its own place, so a script author sees which call
// named the missing parameter.
void warnMissing(const std::string& what, const std::string& name, const char* method, int line) {
  // Without a logger the warning is dropped, and the accessor still returns its null result.
  if (!FlxG::log) return;
  // The position is a local passed by address. Its line is a fixed number from the accessor, not
  // __LINE__, so moving code in this file does not change what is reported.
  const runtime::PosInfos pos{"flixel/addons/display/FlxRuntimeShader", line,
                              "flixel.addons.display.FlxRuntimeShader", method, {}};
  FlxG::log->advanced(runtime::Dynamic("Shader " + what + " \"" + name + "\" not found."),
                      system::debug::log::LogStyle::WARNING().get(), true, &pos);
}

bool isKind(const ShaderParameter& p, Kind kind) {
  switch (kind) {
    case Kind::Bool: return p._isBool;
    case Kind::Float: return p._isFloat;
    case Kind::Int: return p._isInt;
  }
  // Reached only by a value outside the enum, which then matches no parameter.
  return false;
}

const char* kindWord(Kind kind, bool array) {
  switch (kind) {
    case Kind::Bool: return array ? "bool[]" : "bool";
    case Kind::Float: return array ? "float[]" : "float";
    case Kind::Int: return array ? "int[]" : "int";
  }
  return "";
}

// What an accessor expects and where it reports from. Only `kind` decides whether a parameter
// matches; `array` just changes the wording of the warning, so a scalar accessor also accepts a
// parameter that holds several values.
struct Lookup {
  Kind kind;
  bool array;
  const char* method;
  int line;
};

// Returns a pointer the caller does not own; the parameter belongs to the shader's data record. A
// parameter of another kind counts as missing: getInt("speed") on one flagged only _isFloat logs
// 'Shader int parameter "speed" not found.' and gives null.
ShaderParameter* findParameter(FlxRuntimeShader& shader, const std::string& name, const Lookup& l) {
  runtime::Ref<runtime::Anon> data = shader.get_data();
  // An entry that is absent or not a ShaderParameter, such as a sampler, makes the cast give null,
  // so the test below covers those cases together.
  auto* p = dynamic_cast<ShaderParameter*>(data->get(runtime::Symbol(name)).asObject());
  if (p && isKind(*p, l.kind)) return p;
  warnMissing(std::string(kindWord(l.kind, l.array)) + " parameter", name, l.method, l.line);
  return nullptr;
}

// The sampler counterpart of findParameter. Inputs are a separate type with no kind flag, so the
// cast is the whole check.
ShaderInput* findInput(FlxRuntimeShader& shader, const std::string& name, const char* method, int line) {
  runtime::Ref<runtime::Anon> data = shader.get_data();
  auto* input = dynamic_cast<ShaderInput*>(data->get(runtime::Symbol(name)).asObject());
  if (!input) warnMissing("sampler2D input", name, method, line);
  return input;
}

// Covers a parameter that exists but has no value yet. Getters thus tell two cases apart: an
// unknown name gives null, an unset parameter gives the fallback.
runtime::Dynamic firstOr(const ShaderParameter& p, runtime::Dynamic fallback) {
  if (!p.value || p.value->items.empty()) return fallback;
  return p.value->items.front();
}

runtime::Ref<runtime::Array> single(runtime::Dynamic value) { return runtime::makeArray({std::move(value)}); }

}  // namespace

// Both texts go through the setters below, so markers in the default templates are expanded as
// well. _initGL comes last because it needs the stored sources and the _isGenerated flag in place.
void FlxRuntimeShader::construct(Source fragmentSource, Source vertexSource) {
  set_glFragmentSource(fragmentSource && !fragmentSource->empty() ? fragmentSource
                                                                  : ShaderSource::defaultFragmentTemplate());
  set_glVertexSource(vertexSource && !vertexSource->empty() ? vertexSource : ShaderSource::defaultVertexTemplate());
  FlxGraphicsShader::construct();
  _isGenerated = true;
  _initGL();
}

// A null text is passed on unchanged, since there is nothing to expand.
FlxRuntimeShader::Source FlxRuntimeShader::set_glFragmentSource(Source value) {
  if (value) value = ShaderSource::substitute(*value, ShaderSource::fragmentHeader(), ShaderSource::fragmentBody());
  return Shader::set_glFragmentSource(std::move(value));
}

FlxRuntimeShader::Source FlxRuntimeShader::set_glVertexSource(Source value) {
  if (value) value = ShaderSource::substitute(*value, ShaderSource::vertexHeader(), ShaderSource::vertexBody());
  return Shader::set_glVertexSource(std::move(value));
}

runtime::Dynamic FlxRuntimeShader::getBool(const std::string& name) {
  ShaderParameter* p = findParameter(*this, name, {Kind::Bool, false, "getBool", 233});
  return p ? firstOr(*p, runtime::Dynamic(false)) : runtime::Dynamic();
}

// Puts a new one-element array in place rather than editing the old one, so an array obtained
// earlier from getBoolArray keeps its former contents.
runtime::Dynamic FlxRuntimeShader::setBool(const std::string& name, bool value) {
  if (ShaderParameter* p = findParameter(*this, name, {Kind::Bool, false, "setBool", 215}))
    p->value = single(runtime::Dynamic(value));
  return {};
}

// Hands out the parameter's own array, not a copy: editing its items edits the parameter. The
// result is null both for an unknown name and for a parameter with no value.
runtime::Ref<runtime::Array> FlxRuntimeShader::getBoolArray(const std::string& name) {
  ShaderParameter* p = findParameter(*this, name, {Kind::Bool, true, "getBoolArray", 270});
  return p ? p->value : nullptr;
}

// Keeps the caller's array by reference, so later edits to it reach the parameter. A null array
// leaves the parameter unset, and getBool then returns false.
runtime::Dynamic FlxRuntimeShader::setBoolArray(const std::string& name, runtime::Ref<runtime::Array> values) {
  if (ShaderParameter* p = findParameter(*this, name, {Kind::Bool, true, "setBoolArray", 252}))
    p->value = std::move(values);
  return {};
}

runtime::Dynamic FlxRuntimeShader::getFloat(const std::string& name) {
  ShaderParameter* p = findParameter(*this, name, {Kind::Float, false, "getFloat", 85});
  return p ? firstOr(*p, runtime::Dynamic(0)) : runtime::Dynamic();
}

runtime::Dynamic FlxRuntimeShader::setFloat(const std::string& name, double value) {
  if (ShaderParameter* p = findParameter(*this, name, {Kind::Float, false, "setFloat", 67}))
    p->value = single(runtime::Dynamic(value));
  return {};
}

runtime::Ref<runtime::Array> FlxRuntimeShader::getFloatArray(const std::string& name) {
  ShaderParameter* p = findParameter(*this, name, {Kind::Float, true, "getFloatArray", 122});
  return p ? p->value : nullptr;
}

runtime::Dynamic FlxRuntimeShader::setFloatArray(const std::string& name, runtime::Ref<runtime::Array> values) {
  if (ShaderParameter* p = findParameter(*this, name, {Kind::Float, true, "setFloatArray", 104}))
    p->value = std::move(values);
  return {};
}

runtime::Dynamic FlxRuntimeShader::getInt(const std::string& name) {
  ShaderParameter* p = findParameter(*this, name, {Kind::Int, false, "getInt", 159});
  return p ? firstOr(*p, runtime::Dynamic(0)) : runtime::Dynamic();
}

runtime::Dynamic FlxRuntimeShader::setInt(const std::string& name, int32_t value) {
  if (ShaderParameter* p = findParameter(*this, name, {Kind::Int, false, "setInt", 141}))
    p->value = single(runtime::Dynamic(value));
  return {};
}

runtime::Ref<runtime::Array> FlxRuntimeShader::getIntArray(const std::string& name) {
  ShaderParameter* p = findParameter(*this, name, {Kind::Int, true, "getIntArray", 196});
  return p ? p->value : nullptr;
}

runtime::Dynamic FlxRuntimeShader::setIntArray(const std::string& name, runtime::Ref<runtime::Array> values) {
  if (ShaderParameter* p = findParameter(*this, name, {Kind::Int, true, "setIntArray", 178}))
    p->value = std::move(values);
  return {};
}

runtime::Ref<platform::display::BitmapData> FlxRuntimeShader::getSampler2D(const std::string& name) {
  ShaderInput* input = findInput(*this, name, "getSampler2D", 308);
  return input ? input->input : nullptr;
}

// The cast yields null for anything but a bitmap, so passing null is also the way to clear the
// input.
runtime::Dynamic FlxRuntimeShader::setSampler2D(const std::string& name, const runtime::Dynamic& bitmap) {
  if (ShaderInput* input = findInput(*this, name, "setSampler2D", 289))
    input->input = runtime::Ref<BitmapData>(dynamic_cast<BitmapData*>(bitmap.asObject()));
  return {};
}

// Lists the entries of the data record as label and value pairs. With no record yet, the list is
// empty.
std::string FlxRuntimeShader::toString() const {
  std::vector<runtime::Ref<util::LabelValuePair>> pairs;
  if (_data)
    for (const runtime::Anon::Field& field : _data->fields())
      pairs.push_back(util::LabelValuePair::weak(runtime::Dynamic(field.first.str()), field.second));
  return util::FlxStringUtil::getDebugString(pairs);
}

RUNTIME_REGISTER() {
  using S = FlxRuntimeShader;
  // The quoted names are the ones scripts and the parent lookup use, so renaming a C++ method must
  // leave its string alone.
  runtime::ClassBuilder<S>("flixel.addons.display.FlxRuntimeShader", "flixel.graphics.tile.FlxGraphicsShader")
      .constructor<std::optional<std::string>, std::optional<std::string>>()
      .method("toString", &S::toString)
      .method("getBool", &S::getBool)
      .method("setBool", &S::setBool)
      .method("getBoolArray", &S::getBoolArray)
      .method("setBoolArray", &S::setBoolArray)
      .method("getFloat", &S::getFloat)
      .method("setFloat", &S::setFloat)
      .method("getFloatArray", &S::getFloatArray)
      .method("setFloatArray", &S::setFloatArray)
      .method("getInt", &S::getInt)
      .method("setInt", &S::setInt)
      .method("getIntArray", &S::getIntArray)
      .method("setIntArray", &S::setIntArray)
      .method("getSampler2D", &S::getSampler2D)
      .method("setSampler2D", &S::setSampler2D);
}

}  // namespace flixel::addons::display
