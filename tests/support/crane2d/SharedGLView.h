#ifndef TESTS_SUPPORT_CRANE2D_SHAREDGLVIEW_H
#define TESTS_SUPPORT_CRANE2D_SHAREDGLVIEW_H

#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCEGLView.h"
#include "crane2d/platform/ios/EAGLView.h"

namespace testsupport {

// A 480 x 320 GL view set on the director with the 2D projection, made once
// and kept for the whole process, as the application keeps its view. False
// when no GL context could be made.
inline bool ensureGLView() {
  static crane2d::EAGLView* view = [] {
    crane2d::EAGLView* made = crane2d::EAGLView::viewWithFrame(crane2d::CCRect(0, 0, 480, 320),
                                                               crane2d::kEAGLColorFormatRGBA8, 0x81A5)
                                  .release();
    if (made) {
      made->layoutIfNeeded();
      crane2d::CCDirector* director = crane2d::CCDirector::sharedDirector();
      director->setOpenGLView(&crane2d::CCEGLView::sharedOpenGLView());
      director->setProjection(crane2d::kCCDirectorProjection2D);
    }
    return made;
  }();
  return view != nullptr;
}

}  // namespace testsupport

#endif
