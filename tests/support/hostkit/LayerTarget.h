#ifndef TESTS_SUPPORT_LAYERTARGET_H
#define TESTS_SUPPORT_LAYERTARGET_H

#include <GLES/gl.h>

#include "hostkit/gl/GLContext.h"
#include "hostkit/gl/GLDrawable.h"

namespace testsupport {

// A framebuffer bound with a renderbuffer that has `layer`'s storage, made
// in the current context; both are deleted with it (in that context).
class LayerTarget {
 public:
  LayerTarget(hostkit::GLContext& context, const hostkit::GLDrawable& layer);
  ~LayerTarget();
  LayerTarget(const LayerTarget&) = delete;
  LayerTarget& operator=(const LayerTarget&) = delete;

  // Whether the context gave the renderbuffer the layer's storage.
  bool isStored() const { return stored_; }
  GLuint framebuffer() const { return framebuffer_; }
  GLuint renderbuffer() const { return renderbuffer_; }

 private:
  GLuint framebuffer_ = 0;
  GLuint renderbuffer_ = 0;
  bool stored_ = false;
};

}  // namespace testsupport

#endif
