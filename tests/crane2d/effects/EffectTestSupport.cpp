/*
 * Gives the effect tests a fresh retained node, the start-then-update step and typed access to the
 * node's grid.
 */
#include "tests/crane2d/effects/EffectTestSupport.h"

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "tests/support/crane2d/SharedGLView.h"

namespace testsupport {

using namespace crane2d;

void drainPool() { CCPoolManager::getInstance()->pop(); }

void EffectFixture::SetUp() {
  ASSERT_TRUE(testsupport::ensureGLView());
  node = CCNode::node();
  node->retain();
}

void EffectFixture::TearDown() {
  // The node goes before the drain, so what it leaves in the pool is destroyed within this test.
  node->release();
  drainPool();
}

void EffectFixture::startAndUpdate(CCGridAction* action, double t) {
  action->startWithTarget(node);
  action->update(t);
}

// Null when the node has no grid or has a tiled one.
CCGrid3D* EffectFixture::grid3D() const { return dynamic_cast<CCGrid3D*>(node->getGrid()); }

CCTiledGrid3D* EffectFixture::tiledGrid() const {
  return dynamic_cast<CCTiledGrid3D*>(node->getGrid());
}

bool EffectFixture::isZeroQuad(const ccQuad3& q) {
  const ccVertex3F* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
  for (const ccVertex3F* c : corners) {
    if (c->x != 0 || c->y != 0 || c->z != 0) return false;
  }
  return true;
}

}  // namespace testsupport
