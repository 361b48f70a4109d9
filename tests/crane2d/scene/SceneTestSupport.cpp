/*
 * Builds recording nodes that are already in the autorelease pool and append their name to the
 * caller's log when drawn.
 */
#include "tests/crane2d/scene/SceneTestSupport.h"

#include "crane2d/CCDirector.h"

namespace testsupport {

using namespace crane2d;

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

}  // namespace testsupport
