/*
 * Gives the engine one view object that forwards to whichever EAGLView is currently shared. Size
 * queries, scaling, buffer swaps and keyboard requests go down to that view, and touch sets go up
 * from it to the delegate. The EAGLView is looked up on each call and not kept, so calls that need
 * it do nothing, or report zero or false, while there is none. Viewport and scissor boxes go
 * straight to GL.
 */
#include "crane2d/platform/CCEGLView.h"

#include <GLES/gl.h>

#include "crane2d/platform/ios/CCDirectorCaller.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {

CCEGLView& CCEGLView::sharedOpenGLView() {
  static CCEGLView instance;
  return instance;
}

CCSize CCEGLView::getSize() {
  EAGLView* view = EAGLView::sharedEGLView();
  if (!view) return CCSize(0, 0);
  return CCSize(static_cast<float>(view->getWidth()), static_cast<float>(view->getHeight()));
}

bool CCEGLView::isOpenGLReady() { return EAGLView::sharedEGLView() != nullptr; }

bool CCEGLView::isIpad() { return hostkit::Device::shared().isPad(); }

bool CCEGLView::canSetContentScaleFactor() { return EAGLView::sharedEGLView() != nullptr; }

void CCEGLView::setContentScaleFactor(float contentScaleFactor) {
  EAGLView* view = EAGLView::sharedEGLView();
  if (!view) return;
  view->setContentScaleFactor(contentScaleFactor);
  // The new scale only reaches the layer; the layout requested here is what resizes the surface to
  // match.
  view->setNeedsLayout();
}

float CCEGLView::getMainScreenScale() { return static_cast<float>(hostkit::Device::shared().facts().screenScale); }

void CCEGLView::touchesBegan(CCSet* set) {
  if (m_pDelegate) m_pDelegate->touchesBegan(set, nullptr);
}

void CCEGLView::touchesMoved(CCSet* set) {
  if (m_pDelegate) m_pDelegate->touchesMoved(set, nullptr);
}

void CCEGLView::touchesEnded(CCSet* set) {
  if (m_pDelegate) m_pDelegate->touchesEnded(set, nullptr);
}

void CCEGLView::touchesCancelled(CCSet* set) {
  if (m_pDelegate) m_pDelegate->touchesCancelled(set, nullptr);
}

void CCEGLView::swapBuffers() {
  if (EAGLView* view = EAGLView::sharedEGLView()) view->swapBuffers();
}

// Boxes come from node sizes that scripts set: NaN reads 0, a size beyond
// GL's integers the nearest end of their range.
void CCEGLView::setViewPortInPoints(float x, float y, float w, float h) {
  glViewport(hostkit::clampedFromDouble<GLint>(x), hostkit::clampedFromDouble<GLint>(y),
             hostkit::clampedFromDouble<GLsizei>(w), hostkit::clampedFromDouble<GLsizei>(h));
}

// Clamped like the viewport, since converting an out-of-range float to an integer is undefined in
// C++.
void CCEGLView::setScissorInPoints(float x, float y, float w, float h) {
  glScissor(hostkit::clampedFromDouble<GLint>(x), hostkit::clampedFromDouble<GLint>(y),
            hostkit::clampedFromDouble<GLsizei>(w), hostkit::clampedFromDouble<GLsizei>(h));
}

void CCEGLView::setIMEKeyboardState(bool open) {
  EAGLView* view = EAGLView::sharedEGLView();
  if (!view) return;
  if (open) {
    view->becomeFirstResponder();
  } else {
    view->resignFirstResponder();
  }
}

// The frame driver goes first, so its display link is invalidated before the view leaves its
// superview.
void CCEGLView::release() {
  CCDirectorCaller::destroy();
  if (EAGLView* view = EAGLView::sharedEGLView()) view->removeFromSuperview();
}

}  // namespace crane2d
