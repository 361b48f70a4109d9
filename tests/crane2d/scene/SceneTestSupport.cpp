#include "tests/crane2d/scene/SceneTestSupport.h"


#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/platform/CCEGLView.h"
#include "crane2d/platform/ios/EAGLView.h"

namespace scenetest {

using namespace crane2d;

void drainPool() { CCPoolManager::getInstance()->pop(); }

bool ensureGLView() {
  // Lives for the whole process, as the application's view does.
  static EAGLView* view = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    view = EAGLView::viewWithFrame(CCRect(0, 0, 480, 320), kEAGLColorFormatRGBA8, 0x81A5).release();
    if (view) {
      view->layoutIfNeeded();
      CCDirector* director = CCDirector::sharedDirector();
      director->setOpenGLView(&CCEGLView::sharedOpenGLView());
      director->setProjection(kCCDirectorProjection2D);
    }
  }
  return view != nullptr;
}

RecordingNode* RecordingNode::make(const std::string& name, std::vector<std::string>* log) {
  auto* node = new RecordingNode();
  node->m_name = name;
  node->m_log = log;
  node->autorelease();
  return node;
}

void RecordingNode::draw() {
  if (m_log) m_log->push_back(m_name);
}

}  // namespace scenetest
