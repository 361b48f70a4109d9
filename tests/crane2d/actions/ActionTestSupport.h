#ifndef TESTS_CRANE2D_ACTIONS_ACTIONTESTSUPPORT_H
#define TESTS_CRANE2D_ACTIONS_ACTIONTESTSUPPORT_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "crane2d/actions/CCActionInterval.h"
#include "crane2d/actions/CCActionManager.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"

namespace testsupport {

// Destroys everything released or autoreleased so far.
void drainPool();

// One node value read after a step.
using Probe = std::function<double(crane2d::CCNode*)>;
double posX(crane2d::CCNode* node);
double posY(crane2d::CCNode* node);
double rotation(crane2d::CCNode* node);
double visible(crane2d::CCNode* node);
double opacity(crane2d::CCNode* node);
double red(crane2d::CCNode* node);

// A running colour layer (it has colour and opacity) that actions run on
// through the real action manager.
class ActionFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the action on the node, steps the manager once per dt and returns
  // the probe's reading after each step.
  std::vector<double> run(crane2d::CCAction* action, const std::vector<double>& dts, const Probe& probe);

  crane2d::CCLayerColor* node = nullptr;
};

// An interval action that records the progress it is given.
class ProbeAction : public crane2d::CCActionInterval {
 public:
  static ProbeAction* make(crane2d::ccTime duration);
  void update(crane2d::ccTime t) override;
  crane2d::CCActionInterval* reverse() override;
  crane2d::CCObject* copyWithZone(crane2d::CCZone* zone) override;

  std::vector<double> seen;
};

}  // namespace testsupport

#endif
