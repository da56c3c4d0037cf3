#pragma once
// The GL device the cameras draw through: textures, programs, render targets,
// batched quads and triangles with per-vertex alpha and colour transform,
// blend modes, clips and pixel read-back. Made on the thread whose GL context
// is current, and used there only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/Clip.h"
#include "platform/image/Image.h"

namespace platform::gl {

class Texture;
class ShaderProgram;
class RenderTarget;
struct DrawState;
struct QuadList;
struct TriangleList;

class GLDevice {
 public:
  // Throws runtime::Error when the current context is missing or older than
  // GL 2.1.
  GLDevice();
  ~GLDevice();
  GLDevice(const GLDevice&) = delete;
  GLDevice& operator=(const GLDevice&) = delete;

  int maxTextureSize() const { return maxTextureSize_; }
  const std::string& renderer() const { return renderer_; }
  const std::string& version() const { return version_; }

  std::shared_ptr<Texture> createTexture();
  // Compiles and links GLSL in the content dialect (see ShaderSource).
  // Throws runtime::Error with the stage and the compiler's log on failure.
  std::shared_ptr<ShaderProgram> createProgram(const std::string& vertexSource,
                                               const std::string& fragmentSource);
  // One program per pair of texts while anyone holds it: shaders with the
  // same sources draw with the same program.
  std::shared_ptr<ShaderProgram> sharedProgram(const std::string& vertexSource,
                                               const std::string& fragmentSource);
  // Programs compiled and linked so far.
  int programsBuilt() const { return programsBuilt_; }
  ShaderProgram& defaultProgram();
  std::shared_ptr<RenderTarget> createRenderTarget(int width, int height);

  // The window's drawable size, for drawing to the screen.
  void setScreenSize(int width, int height);
  // Null: the screen.
  void setTarget(RenderTarget* target);
  RenderTarget* target() const { return target_; }
  int targetWidth() const;
  int targetHeight() const;

  // Fills the whole target with an ARGB colour (straight alpha) and clears
  // its stencil; ignores any clip.
  void clear(uint32_t argb);
  // The target pixels an axis-aligned clip keeps: left, top, width, height
  // from the target's top-left corner. False for a clip that is off or not
  // axis-aligned.
  bool scissorBox(const Clip& clip, int box[4]) const;
  // Fills the box of an axis-aligned clip with an opaque RGB colour, as an
  // opaque quad over the box would; the stencil is left as it is. False,
  // drawing nothing, for a clip without a box.
  bool clearClip(uint32_t rgb, const Clip& clip);
  // One draw call each (none when there is nothing to draw).
  void drawQuads(const DrawState& state, const QuadList& quads);
  void drawTriangles(const DrawState& state, const TriangleList& triangles);

  // Pixels of the current target, (x, y) from its top-left corner, as
  // straight-alpha ARGB.
  image::Image readPixels(int x, int y, int width, int height);
  image::Image readPixels();

  int drawCalls() const { return drawCalls_; }
  void resetDrawCalls() { drawCalls_ = 0; }
  // Waits until the GPU is done (benchmarks, read-back timing).
  void finish();
  // Ends a frame of drawing: the device measures the programs shaders give
  // it a frame at a time.
  void endFrame() { ++frame_; }

  // A shader's program whose draw takes longer than `slowDrawSeconds`
  // `slowDrawsToSwitchOff` times in a row is switched off with a warning
  // that names it: one draw of each such program is timed every
  // `drawsSampledEvery` frames, and every frame while its last draw was slow.
  static double slowDrawSeconds;
  static int slowDrawsToSwitchOff;
  static int drawsSampledEvery;
  // Forgets what the device believes about GL state; call after drawing
  // with GL directly.
  void resetState();

 private:
  struct Attributes;
  void bindProgram(ShaderProgram& program, const DrawState& state, bool tinted, Attributes& at);
  void applyBlend(const DrawState& state);
  void applyClip(const Clip& clip);
  void projection(const DrawState& state, float out[16]) const;
  void draw(const DrawState& state, bool tinted, size_t vertexCount, bool indexedQuads);
  void ensureQuadIndices(size_t quads);
  // Times the draw `run` makes with a shader's program when its turn to
  // be sampled has come.
  template <class Run>
  void measured(ShaderProgram& program, Run&& run);
  // A sample of a program's draw time, in nanoseconds.
  void judge(ShaderProgram& program, int64_t nanos);
  void bindFramebuffer();

  std::shared_ptr<bool> alive_;
  int maxTextureSize_ = 0;
  std::string renderer_;
  std::string version_;
  std::shared_ptr<ShaderProgram> default_;
  // The default program without its colour-transform path, for batches that
  // have no transform anywhere.
  std::shared_ptr<ShaderProgram> untinted_;
  std::shared_ptr<ShaderProgram> stencilProgram_;
  RenderTarget* target_ = nullptr;
  int screenWidth_ = 1;
  int screenHeight_ = 1;
  uint32_t vertexArray_ = 0;
  uint32_t vertexBuffer_ = 0;
  uint32_t indexBuffer_ = 0;
  size_t indexQuads_ = 0;
  std::vector<float> vertices_;
  bool enabledArrays_[16] = {};
  bool stencilValid_ = false;
  // The clip the stencil buffer holds while stencilValid_; a value, so that
  // a camera turned every frame re-masks without a heap allocation.
  Clip stencilClip_;
  int drawCalls_ = 0;
  int programsBuilt_ = 0;
  int64_t frame_ = 0;
  // GL timer queries measure without waiting for the GPU; without them a
  // sampled draw is timed between two waits for it.
  bool timerQueries_ = false;
  std::map<std::pair<std::string, std::string>, std::weak_ptr<ShaderProgram>> sharedPrograms_;
};

}  // namespace platform::gl
