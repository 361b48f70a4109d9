#ifndef CRANE2D_PLATFORM_CCEGLVIEW_H
#define CRANE2D_PLATFORM_CCEGLVIEW_H

#include "crane2d/cocoa/CCGeometry.h"

namespace crane2d {

class CCSet;
class EGLTouchDelegate;

// The engine's side of the GL view: every call goes to the shared EAGLView
// (calls that need it do nothing while none exists).
class CCEGLView {
 public:
  static CCEGLView& sharedOpenGLView();
  ~CCEGLView() {}

  // The view's size in whole points.
  CCSize getSize();
  bool isOpenGLReady();
  bool isIpad();
  bool canSetContentScaleFactor();
  // Sets the factor and lays the view out again (buffers resized, one frame drawn).
  void setContentScaleFactor(float contentScaleFactor);
  float getMainScreenScale();

  EGLTouchDelegate* getDelegate() const { return m_pDelegate; }
  void setTouchDelegate(EGLTouchDelegate* delegate) { m_pDelegate = delegate; }
  // Each forwards the set, with no event, to the touch delegate if set.
  void touchesBegan(CCSet* set);
  void touchesMoved(CCSet* set);
  void touchesEnded(CCSet* set);
  void touchesCancelled(CCSet* set);

  void swapBuffers();
  // GL viewport and scissor box; values are truncated, not scaled.
  void setViewPortInPoints(float x, float y, float w, float h);
  void setScissorInPoints(float x, float y, float w, float h);
  // Opens (true) or closes the keyboard.
  void setIMEKeyboardState(bool open);

  // Stops the frame driver and takes the view off the screen.
  void release();

 private:
  CCEGLView() = default;
  CCEGLView(const CCEGLView&) = delete;
  CCEGLView& operator=(const CCEGLView&) = delete;

  EGLTouchDelegate* m_pDelegate = nullptr;
};

}  // namespace crane2d

#endif
