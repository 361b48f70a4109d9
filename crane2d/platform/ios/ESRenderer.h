/*
 * An abstract interface through which a view can own a renderer, hand it a drawable to size its
 * buffers from, and read back the context, pixel size and GL object names.
 */
#ifndef CRANE2D_PLATFORM_IOS_ESRENDERER_H
#define CRANE2D_PLATFORM_IOS_ESRENDERER_H

#include <GLES/gl.h>

#include "crane2d/cocoa/CCGeometry.h"

namespace hostkit {
class GLContext;
class GLDrawable;
}  // namespace hostkit

namespace crane2d {

// What the GL view needs of its renderer.
class ESRenderer {
 public:
  // Virtual because EAGLView owns its renderer through a pointer to this base.
  virtual ~ESRenderer() = default;

  virtual bool resizeFromLayer(hostkit::GLDrawable& layer) = 0;
  virtual hostkit::GLContext* context() = 0;
  virtual CCSize backingSize() const = 0;

  virtual GLuint colorRenderBuffer() const = 0;
  virtual GLuint defaultFrameBuffer() const = 0;
  virtual GLuint msaaFrameBuffer() const = 0;
  virtual GLuint msaaColorBuffer() const = 0;
};

}  // namespace crane2d

#endif
