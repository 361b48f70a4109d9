/*
 * Makes a framebuffer whose colour attachment is a renderbuffer stored by a drawable layer, and
 * deletes both names in its destructor.
 */
#include "tests/support/hostkit/LayerTarget.h"

#include <GLES/glext.h>

#include "hostkit/gl/OesFramebuffer.h"

namespace testsupport {

LayerTarget::LayerTarget(hostkit::GLContext& context, const hostkit::GLDrawable& layer) {
  const hostkit::OesFramebuffer& f = hostkit::oes();
  f.genFramebuffers(1, &framebuffer_);
  f.genRenderbuffers(1, &renderbuffer_);
  f.bindFramebuffer(GL_FRAMEBUFFER_OES, framebuffer_);
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer_);
  // Storage goes to the renderbuffer bound above, so the bind comes first. A refusal is only
  // recorded, and the caller has to ask isStored().
  stored_ = context.renderbufferStorage(GL_RENDERBUFFER_OES, layer);
  f.framebufferRenderbuffer(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES, renderbuffer_);
}

LayerTarget::~LayerTarget() {
  hostkit::oes().deleteRenderbuffers(1, &renderbuffer_);
  hostkit::oes().deleteFramebuffers(1, &framebuffer_);
}

}  // namespace testsupport
