#ifndef TESTS_CRANE2D_SCENE_SCENETESTSUPPORT_H
#define TESTS_CRANE2D_SCENE_SCENETESTSUPPORT_H

#include <string>
#include <vector>

#include "crane2d/base_nodes/CCNode.h"
#include "tests/support/crane2d/PoolDrain.h"
#include "tests/support/crane2d/SharedGLView.h"

namespace testsupport {

// A node that appends its name to a shared log when it draws.
class RecordingNode : public crane2d::CCNode {
 public:
  static RecordingNode* make(const std::string& name, std::vector<std::string>* log);
  void draw() override;

 private:
  std::string m_name;
  std::vector<std::string>* m_log = nullptr;
};

}  // namespace testsupport

#endif
