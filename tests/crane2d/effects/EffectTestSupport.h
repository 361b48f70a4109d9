#ifndef TESTS_CRANE2D_EFFECTS_EFFECTTESTSUPPORT_H
#define TESTS_CRANE2D_EFFECTS_EFFECTTESTSUPPORT_H

#include <gtest/gtest.h>

#include "crane2d/actions/CCActionGrid.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/effects/CCGrid.h"

namespace testsupport {

// Destroys everything released or autoreleased so far.
void drainPool();

// A node on the shared 480 x 320 GL view that grid actions start on; the
// texture of each grid is 512 x 512 with content 480 x 320.
class EffectFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the action on the node and applies it at t.
  void startAndUpdate(crane2d::CCGridAction* action, double t);
  crane2d::CCGrid3D* grid3D() const;
  crane2d::CCTiledGrid3D* tiledGrid() const;
  static bool isZeroQuad(const crane2d::ccQuad3& q);

  crane2d::CCNode* node = nullptr;
};

}  // namespace testsupport

#endif
