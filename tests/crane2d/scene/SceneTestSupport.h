#ifndef TESTS_CRANE2D_SCENE_SCENETESTSUPPORT_H
#define TESTS_CRANE2D_SCENE_SCENETESTSUPPORT_H

#include <string>
#include <vector>

#include "crane2d/base_nodes/CCNode.h"

namespace scenetest {

// Destroys everything released or autoreleased so far.
void drainPool();

// The process's one GL view (480 x 320 points, RGBA8, 16-bit depth), set on
// the director with the 2D projection. Made on first use; null without GL.
bool ensureGLView();

// A node that appends its name to a shared log when it draws.
class RecordingNode : public crane2d::CCNode {
 public:
  static RecordingNode* make(const std::string& name, std::vector<std::string>* log);
  void draw() override;

 private:
  std::string m_name;
  std::vector<std::string>* m_log = nullptr;
};

}  // namespace scenetest

#endif
