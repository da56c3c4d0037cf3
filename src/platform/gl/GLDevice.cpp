/*
 * Draws textured quads and triangles through OpenGL. drawQuads and drawTriangles expand their
 * lists into the shared vertices_ array; draw then sets clip, blending, program and attributes,
 * uploads the array and issues one draw call. A caller's program is timed now and then by
 * measured, and judge switches it off after repeated slow draws, so that draw falls back to a
 * built-in one. Some members mirror GL state, such as enabledArrays_ and the stencil fields, so
 * resetState has to run after other code has changed that state. A GL context must be current
 * before construction.
 */
#include "platform/gl/GLDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gl/Clip.h"
#include "platform/gl/DrawState.h"
#include "platform/gl/QuadList.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/ShaderSource.h"
#include "platform/gl/Texture.h"
#include "platform/gl/TriangleList.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "runtime/Error.h"

namespace platform::gl {

namespace {

// Strides count floats, not bytes, so a tinted vertex takes 13 * 4 = 52 bytes. The order must
// match the offsets in draw and in both vertex writers.
constexpr int kPlainStride = 5;   // x, y, u, v, alpha
constexpr int kTintedStride = 13; // + multiplier rgba, offset rgba

const char* kStencilVertex = R"(attribute vec4 openfl_Position;
uniform mat4 openfl_Matrix;
void main(void) { gl_Position = openfl_Matrix * openfl_Position; }
)";
const char* kStencilFragment = "void main(void) { gl_FragColor = vec4(1.0); }\n";

std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(std::max(length, 1), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  log.resize(std::strlen(log.c_str()));
  return log;
}

std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(std::max(length, 1), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  log.resize(std::strlen(log.c_str()));
  return log;
}

// The caller owns the returned shader. On failure the log is read before the shader is deleted,
// since deleting discards it.
GLuint compile(GLenum type, const std::string& source) {
  std::string text = ShaderSource::prepare(source);
  const char* ptr = text.c_str();
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &ptr, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = shaderLog(shader);
    glDeleteShader(shader);
    throw runtime::Error(std::string("Shader compile error in the ") +
                         (type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage:\n" + log);
  }
  return shader;
}

int wrapMode(TextureWrap wrap, int current) {
  switch (wrap) {
    case TextureWrap::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrap::Repeat: return GL_REPEAT;
    case TextureWrap::Keep: break;
  }
  return current;
}


}  // namespace

struct GLDevice::Attributes {
  int position, uv, alpha, multiplier, offset, objectAlpha, objectMultiplier, objectOffset;
};

// Throws without a current context or below GL 2.1, before any GL object is made. Depth test,
// culling and blending are switched here and not per draw, so resetState has to put them back.
GLDevice::GLDevice() : alive_(std::make_shared<bool>(true)) {
  const GLubyte* version = glGetString(GL_VERSION);
  if (!version) throw runtime::Error("No GL context is current");
  version_ = reinterpret_cast<const char*>(version);
  const GLubyte* renderer = glGetString(GL_RENDERER);
  renderer_ = renderer ? reinterpret_cast<const char*>(renderer) : "";
  if (epoxy_gl_version() < 21) throw runtime::Error("GL 2.1 or newer is needed, the context has " + version_);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
  // A software renderer's time queries leave out most of its rasterizer
  // threads' work (a draw that held the frame for half a second read 0 to
  // 130 ms), so its draws are timed on the wall clock instead.
  bool software = false;
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    software = software || renderer_.find(name) != std::string::npos;
  timerQueries_ = !software && (epoxy_gl_version() >= 33 || epoxy_has_gl_extension("GL_ARB_timer_query"));
  if (epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_vertex_array_object")) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
  }
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  default_ = createProgram(ShaderSource::defaultVertex(), ShaderSource::defaultFragment());
  // Registered so that sharedProgram called with the default sources returns default_ instead of
  // building a copy.
  sharedPrograms_[{ShaderSource::defaultVertex(), ShaderSource::defaultFragment()}] = default_;
  untinted_ = createProgram(ShaderSource::untintedVertex(), ShaderSource::untintedFragment());
  stencilProgram_ = createProgram(kStencilVertex, kStencilFragment);
}

// The device lets go of its programs while alive_ still reads true; the flag drops last, for
// textures, targets and programs that outlive the device.
GLDevice::~GLDevice() {
  default_.reset();
  untinted_.reset();
  stencilProgram_.reset();
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  *alive_ = false;
}

std::shared_ptr<Texture> GLDevice::createTexture() {
  return std::shared_ptr<Texture>(new Texture(alive_, maxTextureSize_));
}

std::shared_ptr<ShaderProgram> GLDevice::createProgram(const std::string& vertexSource,
                                                       const std::string& fragmentSource) {
  ++programsBuilt_;
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Compatibility contexts draw nothing unless attribute 0 is an array.
  glBindAttribLocation(program, 0, "openfl_Position");
  // Attribute bindings take effect only at link time, so the line above has to stay ahead of this
  // one.
  glLinkProgram(program);
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = programLog(program);
    glDeleteProgram(program);
    throw runtime::Error("Shader link error:\n" + log);
  }
  return std::shared_ptr<ShaderProgram>(new ShaderProgram(alive_, program));
}

// Equal source pairs share one program while somebody holds it. The map keeps weak pointers, so a
// program released everywhere, or one whose build failed, is built on the next request.
std::shared_ptr<ShaderProgram> GLDevice::sharedProgram(const std::string& vertexSource,
                                                       const std::string& fragmentSource) {
  std::weak_ptr<ShaderProgram>& slot = sharedPrograms_[{vertexSource, fragmentSource}];
  if (std::shared_ptr<ShaderProgram> program = slot.lock()) return program;
  std::shared_ptr<ShaderProgram> program = createProgram(vertexSource, fragmentSource);
  slot = program;
  return program;
}

ShaderProgram& GLDevice::defaultProgram() { return *default_; }

std::shared_ptr<RenderTarget> GLDevice::createRenderTarget(int width, int height) {
  auto target = std::shared_ptr<RenderTarget>(new RenderTarget(alive_, maxTextureSize_, width, height));
  bindFramebuffer();
  return target;
}

void GLDevice::setScreenSize(int width, int height) {
  // At least 1, because projection divides by the size. While a render target is set, the new size
  // waits until setTarget(nullptr) binds the screen.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
  if (!target_) bindFramebuffer();
}

// Null selects the screen. The pointer is kept without ownership, so the target has to live until
// another is set. A stencil mask belongs to its framebuffer, so the one painted before no longer
// counts.
void GLDevice::setTarget(RenderTarget* target) {
  target_ = target;
  stencilValid_ = false;
  bindFramebuffer();
}

int GLDevice::targetWidth() const { return target_ ? target_->width() : screenWidth_; }
int GLDevice::targetHeight() const { return target_ ? target_->height() : screenHeight_; }

void GLDevice::bindFramebuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->framebuffer_ : 0);
  glViewport(0, 0, targetWidth(), targetHeight());
}

// Colours are stored premultiplied, so 0x80FF0000 clears to about (0.5, 0, 0, 0.5). Scissor and
// colour mask also limit glClear and are lifted first to reach the whole target.
void GLDevice::clear(uint32_t argb) {
  float a = static_cast<float>(argb >> 24) / 255.0f;
  float r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
  float g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
  float b = static_cast<float>(argb & 0xFF) / 255.0f;
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(r * a, g * a, b * a, a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  stencilValid_ = false;
}

// Canvas coordinates through the state's matrix into clip space. Render
// targets keep their top row first, the screen its bottom row.
void GLDevice::projection(const DrawState& state, float out[16]) const {
  // The array is column-major, with the translation in out[12] and out[13]. On an 800 x 600 screen
  // with an identity matrix, point (400, 0) gives x = 2 * 400 / 800 - 1 = 0 and y = -(0 - 1) = 1,
  // the top edge.
  const geom::Matrix& m = state.matrix;
  const double w = targetWidth(), h = targetHeight();
  const double flip = target_ ? 1.0 : -1.0;
  std::fill(out, out + 16, 0.0f);
  out[0] = static_cast<float>(2 * m.a / w);
  out[4] = static_cast<float>(2 * m.c / w);
  out[12] = static_cast<float>(2 * m.tx / w - 1);
  out[1] = static_cast<float>(flip * 2 * m.b / h);
  out[5] = static_cast<float>(flip * 2 * m.d / h);
  out[13] = static_cast<float>(flip * (2 * m.ty / h - 1));
  out[10] = 1;
  out[15] = 1;
}

void GLDevice::applyBlend(const DrawState& state) {
  // Normal for premultiplied colour: source + target * (1 - source alpha). The cases below change
  // only what differs, and unlisted modes keep this.
  GLenum equation = GL_FUNC_ADD, src = GL_ONE, dst = GL_ONE_MINUS_SRC_ALPHA;
  switch (state.blend) {
    case BlendMode::Add: dst = GL_ONE; break;
    case BlendMode::Multiply: src = GL_DST_COLOR; break;
    case BlendMode::Screen: dst = GL_ONE_MINUS_SRC_COLOR; break;
    case BlendMode::Subtract: dst = GL_ONE; equation = GL_FUNC_REVERSE_SUBTRACT; break;
    case BlendMode::Lighten: dst = GL_ONE; equation = GL_MAX; break;
    case BlendMode::Darken: dst = GL_ONE; equation = GL_MIN; break;
    // Alpha keeps the target in proportion to the source alpha and Erase to one minus it; neither
    // adds source colour.
    case BlendMode::Alpha: src = GL_ZERO; dst = GL_SRC_ALPHA; break;
    case BlendMode::Erase: src = GL_ZERO; break;
    default: break;
  }
  glBlendEquation(equation);
  glBlendFunc(src, dst);
}

bool GLDevice::scissorBox(const Clip& clip, int box[4]) const {
  const geom::Matrix& m = clip.transform;
  if (!clip.enabled || m.b != 0 || m.c != 0) return false;
  double x0 = m.a * clip.x + m.tx, x1 = m.a * (clip.x + clip.width) + m.tx;
  double y0 = m.d * clip.y + m.ty, y1 = m.d * (clip.y + clip.height) + m.ty;
  int left = static_cast<int>(std::lround(std::min(x0, x1)));
  int right = static_cast<int>(std::lround(std::max(x0, x1)));
  int top = static_cast<int>(std::lround(std::min(y0, y1)));
  int bottom = static_cast<int>(std::lround(std::max(y0, y1)));
  box[0] = left;
  box[1] = top;
  box[2] = std::max(0, right - left);
  box[3] = std::max(0, bottom - top);
  return true;
}

// Fills the clip with an opaque colour, or returns false and changes nothing when it is no plain
// box. glClear obeys the scissor but not the stencil test, hence the limit.
bool GLDevice::clearClip(uint32_t rgb, const Clip& clip) {
  int box[4];
  if (!scissorBox(clip, box)) return false;
  applyClip(clip);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
               static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

void GLDevice::applyClip(const Clip& clip) {
  if (!clip.enabled) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    return;
  }
  const geom::Matrix& m = clip.transform;
  int box[4];
  if (scissorBox(clip, box)) {
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    // glScissor counts from the bottom on the screen: with a height of 600, a box at 100 that is
    // 50 high starts at 600 - 100 - 50 = 450. Render targets need no flip.
    glScissor(box[0], target_ ? box[1] : targetHeight() - box[1] - box[3], box[2], box[3]);
    return;
  }
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_STENCIL_TEST);
  // The mask is painted again only when the clip changed or setTarget, clear or resetState made it
  // void. Painting writes 1 inside the clip and 0 elsewhere, with colour writes off.
  if (!stencilValid_ || !(stencilClip_ == clip)) {
    float corners[8];
    const double xs[4] = {clip.x, clip.x + clip.width, clip.x, clip.x + clip.width};
    const double ys[4] = {clip.y, clip.y, clip.y + clip.height, clip.y + clip.height};
    for (int i = 0; i < 4; ++i) {
      corners[i * 2] = static_cast<float>(m.a * xs[i] + m.c * ys[i] + m.tx);
      corners[i * 2 + 1] = static_cast<float>(m.b * xs[i] + m.d * ys[i] + m.ty);
    }
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(stencilProgram_->glName());
    float matrix[16];
    // The corners are already in target pixels, so a default state with its identity matrix is
    // enough.
    projection(DrawState{}, matrix);
    glUniformMatrix4fv(stencilProgram_->uniformLocation("openfl_Matrix"), 1, GL_FALSE, matrix);
    // Arrays left enabled by the last draw could still read from vertexBuffer_, which is about to
    // hold only these eight floats.
    for (int i = 1; i < 16; ++i) {
      if (enabledArrays_[i]) {
        glDisableVertexAttribArray(i);
        enabledArrays_[i] = false;
      }
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    enabledArrays_[0] = true;
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    stencilClip_ = clip;
    stencilValid_ = true;
  }
  // Later draws pass only where the mask holds 1 and leave it unchanged, so the next draw with
  // this clip can reuse it.
  glStencilFunc(GL_EQUAL, 1, 0xFF);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GLDevice::bindProgram(ShaderProgram& program, const DrawState& state, bool tinted, Attributes& at) {
  glUseProgram(program.glName());
  float matrix[16];
  projection(state, matrix);
  program.setFloats("openfl_Matrix", matrix, 16);
  const float size[2] = {static_cast<float>(state.texture->width()), static_cast<float>(state.texture->height())};
  program.setFloats("openfl_TextureSize", size, 2);
  program.setBool("openfl_HasColorTransform", state.objectHasColorTransform);
  program.setBool("hasTransform", true);
  program.setBool("hasColorTransform", state.colored || tinted);
  program.apply();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, state.texture->glName());
  state.texture->setSampling(state.smoothing, wrapMode(state.wrap, state.texture->wrap_));
  // The sampler takes a texture unit number, 0 to match GL_TEXTURE0 above, not the texture's name.
  int bitmap = program.uniformLocation("bitmap");
  if (bitmap >= 0) glUniform1i(bitmap, 0);
  at = {program.attribute("openfl_Position"), program.attribute("openfl_TextureCoord"),
        program.attribute("alpha"), program.attribute("colorMultiplier"),
        program.attribute("colorOffset"), program.attribute("openfl_Alpha"),
        program.attribute("openfl_ColorMultiplier"), program.attribute("openfl_ColorOffset")};
}

double GLDevice::slowDrawSeconds = 0.25;
int GLDevice::slowDrawsToSwitchOff = 3;
int GLDevice::drawsSampledEvery = 30;

// Only an unbroken run of slow samples counts: at the settings above, 300, 300 and 100 ms resets
// the count to 0, while three times 300 ms switches the program off. The early return then keeps
// the warning to one.
void GLDevice::judge(ShaderProgram& program, int64_t nanos) {
  if (program.switchedOff_) return;
  if (double(nanos) <= slowDrawSeconds * 1e9) {
    program.slowSamples_ = 0;
    return;
  }
  if (++program.slowSamples_ < slowDrawsToSwitchOff) return;
  program.switchedOff_ = true;
  const std::string name = program.label_.empty() ? std::string("without a name") : program.label_;
  system::Log::warn("The shader " + name + " is switched off: one draw with it took " +
                    std::to_string(nanos / 1'000'000) + " ms, past " +
                    std::to_string(int64_t(slowDrawSeconds * 1000)) + " ms, " + std::to_string(slowDrawsToSwitchOff) +
                    " times in a row");
}

// Calls run exactly once on each path, timed or not. A sample is due after drawsSampledEvery
// frames, or in the next frame once one was slow, and at most once a frame per program.
template <class Run>
void GLDevice::measured(ShaderProgram& program, Run&& run) {
  // The GPU result is fetched in a later call, once it is ready, because asking early would stall
  // until the draw finished. Each program has a single query, so no new sample starts while one is
  // pending.
  if (program.queryPending_) {
    GLint ready = 0;
    glGetQueryObjectiv(program.timerQuery_, GL_QUERY_RESULT_AVAILABLE, &ready);
    if (ready) {
      GLuint64 nanos = 0;
      glGetQueryObjectui64v(program.timerQuery_, GL_QUERY_RESULT, &nanos);
      program.queryPending_ = false;
      judge(program, int64_t(nanos));
    }
  }
  const bool due = program.slowSamples_ > 0 || frame_ - program.lastSampledFrame_ >= drawsSampledEvery;
  if (program.switchedOff_ || program.queryPending_ || !due || program.lastSampledFrame_ == frame_) return run();
  program.lastSampledFrame_ = frame_;
  if (timerQueries_) {
    if (!program.timerQuery_) glGenQueries(1, &program.timerQuery_);
    glBeginQuery(GL_TIME_ELAPSED, program.timerQuery_);
    run();
    glEndQuery(GL_TIME_ELAPSED);
    program.queryPending_ = true;
    return;
  }
  // The first glFinish drains earlier work so that it isn't charged to this program; the second
  // waits for the draw itself, as GL calls may return before the work is done.
  glFinish();
  const int64_t start = system::Clock::steadyNanos();
  run();
  glFinish();
  judge(program, system::Clock::steadyNanos() - start);
}

// Expects vertices_ to hold vertexCount vertices in the stride that tinted selects. A missing or
// switched-off program gives way to a built-in: the untinted one when no colour change is in play,
// else default_.
void GLDevice::draw(const DrawState& state, bool tinted, size_t vertexCount, bool indexedQuads) {
  const bool untinted = !tinted && !state.colored && !state.objectHasColorTransform;
  ShaderProgram* own = state.program && !state.program->switchedOff() ? state.program : nullptr;
  ShaderProgram& program = own ? *own : untinted ? *untinted_ : *default_;
  // Must come before the program and vertices are set: painting a stencil mask binds its own
  // program, refills vertexBuffer_ and points attribute 0 at it.
  applyClip(state.clip);
  applyBlend(state);
  Attributes at{};
  bindProgram(program, state, tinted, at);

  const int stride = tinted ? kTintedStride : kPlainStride;
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  bool wanted[16] = {};
  auto array = [&](int loc, int count, int offset) {
    if (loc < 0 || loc >= 16) return;
    wanted[loc] = true;
    glVertexAttribPointer(loc, count, GL_FLOAT, GL_FALSE, stride * sizeof(float),
                          reinterpret_cast<const void*>(offset * sizeof(float)));
  };
  array(at.position, 2, 0);
  array(at.uv, 2, 2);
  array(at.alpha, 1, 4);
  if (tinted) {
    array(at.multiplier, 4, 5);
    array(at.offset, 4, 9);
  }
  // Only the differences from the previous draw reach GL; an array left on without being wanted
  // would keep reading in a stale layout.
  for (int i = 0; i < 16; ++i) {
    if (wanted[i] != enabledArrays_[i]) {
      wanted[i] ? glEnableVertexAttribArray(i) : glDisableVertexAttribArray(i);
      enabledArrays_[i] = wanted[i];
    }
  }
  // With its array off, an attribute takes one constant value for the whole draw; multiplier 1 and
  // offset 0 leave colours as they are.
  if (!tinted) {
    if (at.multiplier >= 0) glVertexAttrib4f(at.multiplier, 1, 1, 1, 1);
    if (at.offset >= 0) glVertexAttrib4f(at.offset, 0, 0, 0, 0);
  }
  if (at.objectAlpha >= 0) glVertexAttrib1f(at.objectAlpha, state.objectAlpha);
  if (at.objectMultiplier >= 0) glVertexAttrib4fv(at.objectMultiplier, state.objectMultiplier);
  if (at.objectOffset >= 0) glVertexAttrib4fv(at.objectOffset, state.objectOffset);

  if (indexedQuads) ensureQuadIndices(vertexCount / 4);
  auto run = [&] {
    if (indexedQuads) {
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertexCount / 4 * 6), GL_UNSIGNED_INT, nullptr);
    } else {
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
    }
  };
  // Only the programs shaders bring are measured: the device's own are cheap.
  if (own)
    measured(*own, run);
  else
    run();
  ++drawCalls_;
}

// The indices depend only on the quad count, so one buffer serves all batches and only grows.
// Doubling keeps rebuilds rare: 1500 quads after 1024 makes room for 2048.
void GLDevice::ensureQuadIndices(size_t quads) {
  if (quads <= indexQuads_) return;
  size_t n = std::max({quads, indexQuads_ * 2, size_t{1024}});
  std::vector<uint32_t> indices(n * 6);
  for (size_t q = 0; q < n; ++q) {
    const uint32_t v = static_cast<uint32_t>(q * 4);
    // Corners come as top left, top right, bottom left, bottom right. The two triangles wind
    // opposite ways, which needs culling to be off. The second quad gives 4, 5, 6, 5, 6, 7.
    const uint32_t pattern[6] = {v, v + 1, v + 2, v + 1, v + 2, v + 3};
    std::copy(pattern, pattern + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  indexQuads_ = n;
}

// A rect is x, y, width, height in texture pixels, and a transform is a, b, c, d, tx, ty. Alphas
// come one per corner and colours four per corner. Empty or incomplete lists draw nothing; a
// missing texture throws.
void GLDevice::drawQuads(const DrawState& state, const QuadList& quads) {
  if (quads.count == 0 || !quads.rects || !quads.transforms) return;
  if (!state.texture || !state.texture->uploaded()) throw runtime::Error("Cannot draw quads without an uploaded texture");
  const bool tinted = quads.colorMultipliers || quads.colorOffsets;
  const int stride = tinted ? kTintedStride : kPlainStride;
  const float tw = static_cast<float>(state.texture->width()), th = static_cast<float>(state.texture->height());
  vertices_.resize(quads.count * 4 * stride);
  float* out = vertices_.data();
  for (size_t q = 0; q < quads.count; ++q) {
    const float* r = quads.rects + q * 4;
    const float* m = quads.transforms + q * 6;
    const float cx[4] = {0, r[2], 0, r[2]};
    const float cy[4] = {0, 0, r[3], r[3]};
    for (int k = 0; k < 4; ++k, out += stride) {
      // The rect's x and y choose only the texture area; the corners start at 0, 0 and the
      // transform places them. A rect at x 32 with width 16 on a texture 64 wide gives u from 0.5
      // to 0.75.
      out[0] = m[0] * cx[k] + m[2] * cy[k] + m[4];
      out[1] = m[1] * cx[k] + m[3] * cy[k] + m[5];
      out[2] = (r[0] + cx[k]) / tw;
      out[3] = (r[1] + cy[k]) / th;
      out[4] = quads.alphas ? quads.alphas[q * 4 + k] : 1.0f;
      if (!tinted) continue;
      const size_t c = q * 16 + k * 4;
      for (int i = 0; i < 4; ++i) {
        out[5 + i] = quads.colorMultipliers ? quads.colorMultipliers[c + i] : 1.0f;
        out[9 + i] = quads.colorOffsets ? quads.colorOffsets[c + i] : 0.0f;
      }
    }
  }
  draw(state, tinted, quads.count * 4, true);
}

// Triangles are written out without an index buffer, because alphas and colours are given per
// index but positions and uvs per vertex. Leftover indices are dropped: 7 make two triangles.
void GLDevice::drawTriangles(const DrawState& state, const TriangleList& list) {
  if (list.indexCount < 3 || !list.indices || !list.vertices || !list.uvs) return;
  if (!state.texture || !state.texture->uploaded()) throw runtime::Error("Cannot draw triangles without an uploaded texture");
  const bool tinted = list.colorMultipliers || list.colorOffsets;
  const int stride = tinted ? kTintedStride : kPlainStride;
  const size_t triangles = list.indexCount / 3;
  vertices_.resize(triangles * 3 * stride);
  float* out = vertices_.data();
  size_t written = 0;
  for (size_t t = 0; t < triangles; ++t) {
    const int* idx = list.indices + t * 3;
    bool valid = true;
    // One index outside the vertex list skips its whole triangle. The corner below is taken from
    // t, not from written, so later triangles keep their own colours.
    for (int k = 0; k < 3; ++k) valid = valid && idx[k] >= 0 && static_cast<size_t>(idx[k]) < list.vertexCount;
    if (!valid) continue;
    for (int k = 0; k < 3; ++k, out += stride) {
      const size_t v = static_cast<size_t>(idx[k]);
      const size_t corner = t * 3 + k;
      out[0] = list.vertices[v * 2];
      out[1] = list.vertices[v * 2 + 1];
      out[2] = list.uvs[v * 2];
      out[3] = list.uvs[v * 2 + 1];
      out[4] = list.alphas ? list.alphas[corner] : 1.0f;
      if (!tinted) continue;
      for (int i = 0; i < 4; ++i) {
        out[5 + i] = list.colorMultipliers ? list.colorMultipliers[corner * 4 + i] : 1.0f;
        out[9 + i] = list.colorOffsets ? list.colorOffsets[corner * 4 + i] : 0.0f;
      }
    }
    written += 3;
  }
  if (written == 0) return;
  // Skipped triangles leave unused room at the end, which is cut before the upload.
  vertices_.resize(written * stride);
  draw(state, tinted, written, false);
}

// Returns straight-alpha ARGB with the top row first. The position is clamped before the size,
// which is then limited to what remains: x 90 and width 20 on a target 100 wide reads 10 columns.
image::Image GLDevice::readPixels(int x, int y, int width, int height) {
  image::Image img;
  x = std::clamp(x, 0, targetWidth());
  y = std::clamp(y, 0, targetHeight());
  width = std::clamp(width, 0, targetWidth() - x);
  height = std::clamp(height, 0, targetHeight() - y);
  img.width = width;
  img.height = height;
  img.pixels.resize(static_cast<size_t>(width) * height);
  if (width == 0 || height == 0) return img;
  std::vector<uint8_t> rgba(img.pixels.size() * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // On the screen GL counts rows from the bottom, so both the start row and the row order are
  // flipped.
  const int glY = target_ ? y : targetHeight() - y - height;
  glReadPixels(x, glY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  for (int row = 0; row < height; ++row) {
    const int srcRow = target_ ? row : height - 1 - row;
    const uint8_t* p = rgba.data() + static_cast<size_t>(srcRow) * width * 4;
    uint32_t* o = img.pixels.data() + static_cast<size_t>(row) * width;
    for (int i = 0; i < width; ++i, p += 4) {
      uint32_t a = p[3];
      // Zero alpha has no colour to recover and would divide by zero below.
      if (a == 0) {
        o[i] = 0;
        continue;
      }
      // Undoes the premultiplication with rounding: c 64 at alpha 128 gives (64 * 255 + 64) / 128
      // = 128. A colour larger than its alpha is capped at 255.
      auto straight = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
      o[i] = (a << 24) | (straight(p[0]) << 16) | (straight(p[1]) << 8) | straight(p[2]);
    }
  }
  return img;
}

image::Image GLDevice::readPixels() { return readPixels(0, 0, targetWidth(), targetHeight()); }

void GLDevice::finish() { glFinish(); }

// Brings GL and the mirrored fields back in line after other code has used the context. The vertex
// array object is bound first because the array switches are stored in it. Program, texture, blend
// function and clip are left out, as each draw sets them.
void GLDevice::resetState() {
  if (vertexArray_) glBindVertexArray(vertexArray_);
  for (int i = 0; i < 16; ++i) {
    glDisableVertexAttribArray(i);
    enabledArrays_[i] = false;
  }
  stencilValid_ = false;
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  bindFramebuffer();
}

}  // namespace platform::gl
