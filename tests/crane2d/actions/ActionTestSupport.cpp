/*
 * Gives the action tests a live node to run actions on and an action that records its progress. A
 * test hands an action to the fixture's run, which steps the shared manager by hand, so no clock
 * is involved. Autoreleased actions stay alive until drainPool, which the fixture calls after it
 * has stopped the actions and let go of the node.
 */
#include "tests/crane2d/actions/ActionTestSupport.h"

#include "crane2d/actions/CCActionSupport.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"

namespace testsupport {

using namespace crane2d;

void drainPool() { CCPoolManager::getInstance()->pop(); }

double posX(CCNode* node) { return node->getPosition().x; }
double posY(CCNode* node) { return node->getPosition().y; }
double rotation(CCNode* node) { return node->getRotation(); }
double visible(CCNode* node) { return node->getIsVisible() ? 1 : 0; }
// This and red need a node that implements CCRGBAProtocol, as the fixture's colour layer does; for
// another node the cast gives null.
double opacity(CCNode* node) { return dynamic_cast<CCRGBAProtocol*>(node)->getOpacity(); }
double red(CCNode* node) { return dynamic_cast<CCRGBAProtocol*>(node)->getColor().r; }

void ActionFixture::SetUp() {
  node = CCLayerColor::layerWithColorWidthHeight(ccColor4B{200, 0, 0, 255}, 10, 10);
  // The factory's reference isn't the fixture's own, so the node is retained to survive a drain in
  // the middle of a test.
  node->retain();
  node->onEnter();
}

void ActionFixture::TearDown() {
  CCActionManager::sharedManager()->removeAllActions();
  node->onExit();
  node->release();
  drainPool();
}

std::vector<double> ActionFixture::run(CCAction* action, const std::vector<double>& dts, const Probe& probe) {
  node->runAction(action);
  std::vector<double> seen;
  for (double dt : dts) {
    CCActionManager::sharedManager()->update(dt);
    seen.push_back(probe(node));
  }
  return seen;
}

ProbeAction* ProbeAction::make(ccTime duration) {
  return actions::made<ProbeAction>([&](ProbeAction* a) { return a->initWithDuration(duration); });
}

void ProbeAction::update(ccTime t) { seen.push_back(t); }

CCActionInterval* ProbeAction::reverse() { return make(m_fDuration); }

// The empty callback adds nothing to the copy, so the recorded progress is not handed over here.
CCObject* ProbeAction::copyWithZone(CCZone* zone) {
  return actions::copyAction<ProbeAction, CCActionInterval>(this, zone, [](ProbeAction*) {});
}

}  // namespace testsupport
