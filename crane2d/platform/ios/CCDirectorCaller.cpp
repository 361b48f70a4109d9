#include "crane2d/platform/ios/CCDirectorCaller.h"

#include <algorithm>

#include "crane2d/CCDirector.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/app/DisplayLink.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {
namespace {

CCDirectorCaller* s_sharedDirectorCaller = nullptr;

}  // namespace

CCDirectorCaller* CCDirectorCaller::sharedDirectorCaller() {
  if (!s_sharedDirectorCaller) s_sharedDirectorCaller = new CCDirectorCaller;
  return s_sharedDirectorCaller;
}

void CCDirectorCaller::destroy() {
  delete s_sharedDirectorCaller;
  s_sharedDirectorCaller = nullptr;
}

CCDirectorCaller::~CCDirectorCaller() { dropDisplayLink(); }

void CCDirectorCaller::dropDisplayLink() {
  if (m_displayLink) m_displayLink->invalidate();
  m_displayLink.reset();
}

void CCDirectorCaller::startMainLoop() {
  dropDisplayLink();
  m_displayLink = hostkit::DisplayLink::create([this] { doCaller(); });
  m_displayLink->setFrameInterval(m_interval);
  m_displayLink->addToRunLoop(hostkit::RunLoop::main());
}

void CCDirectorCaller::setAnimationInterval(double seconds) {
  // Frames of the 60 Hz display link, held to what an int carries.
  const double frames = seconds * 60.0;
  m_interval = std::max(0, hostkit::clampedFromDouble<int>(frames));
  startMainLoop();
}

void CCDirectorCaller::doCaller() {
  // Views are laid out before a frame is shown: a surface whose size or
  // scale changed since the last frame has them in this one already.
  if (EAGLView* view = EAGLView::sharedEGLView()) view->layoutBeforeFrame();
  CCDirector::sharedDirector()->mainLoop();
}

}  // namespace crane2d
