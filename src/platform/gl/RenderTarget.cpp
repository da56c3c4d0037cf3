/*
 * Joins a texture, a framebuffer and a packed depth-stencil renderbuffer so that drawing lands in
 * the texture. The constructor generates the GL names, and resize gives them storage, attaches
 * them and clears them, again for each new size.
 */
#include "platform/gl/RenderTarget.h"

#include <epoxy/gl.h>

#include "platform/gl/Texture.h"
#include "runtime/Error.h"

namespace platform::gl {

RenderTarget::RenderTarget(std::shared_ptr<const bool> alive, int maxSize, int width, int height)
    : alive_(alive), texture_(new Texture(alive, maxSize)) {
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &depthStencil_);
  resize(width, height);
}

RenderTarget::~RenderTarget() {
  // The names are deleted only while the shared flag is still true; otherwise no GL call is made.
  if (!alive_ || !*alive_) return;
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &depthStencil_);
}

int RenderTarget::width() const { return texture_->width(); }
int RenderTarget::height() const { return texture_->height(); }

void RenderTarget::resize(int width, int height) {
  texture_->allocate(width, height);
  texture_->uploaded_ = true;
  texture_->version_.reset();
  glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  GLint previous = 0;
  // The binding found here is put back before the status check can throw, so a failed resize does
  // not leave this framebuffer bound.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->glName(), 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glClearColor(0, 0, 0, 0);
  glClearStencil(0);
  // glClear obeys the scissor box, so a leftover one would leave part of the new storage
  // uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    throw runtime::Error("Cannot make a render target of " + std::to_string(width) + " x " +
                         std::to_string(height) + " pixels");
  }
}

}  // namespace platform::gl
