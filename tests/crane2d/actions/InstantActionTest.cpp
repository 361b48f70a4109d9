/*
 * Checks actions that have no duration: showing, hiding, placing, toggling and calling a function,
 * run alone, inside a sequence, reversed and copied. Run directly, such an action changes the node
 * within runAction, while the shared action manager stops counting it only at its next update.
 * Inside a sequence it waits for its turn as the steps passed to run move the sequence on.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/actions/CCActionInstant.h"
#include "crane2d/actions/CCActionMotion.h"
#include "crane2d/support/CCPointExtension.h"
#include "tests/crane2d/actions/ActionTestSupport.h"

namespace {

using namespace crane2d;
using namespace testsupport;

// Counts the calls it receives.
class Counter : public CCObject {
 public:
  void hit() { ++calls; }
  int calls = 0;
};

using InstantActions = ActionFixture;

TEST_F(InstantActions, RunDirectlyTheyActInsideRunAction) {
  CCHide* hide = CCHide::action();
  EXPECT_EQ(hide->getDuration(), 0.0);
  node->runAction(hide);
  EXPECT_FALSE(node->getIsVisible());
  node->runAction(CCPlace::actionWithPosition(ccp(3, 4)));
  EXPECT_FLOAT_EQ(node->getPosition().y, 4);
  EXPECT_EQ(node->numberOfRunningActions(), 2u);
  CCActionManager::sharedManager()->update(0.016);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  EXPECT_FALSE(node->getIsVisible());
}

TEST_F(InstantActions, AMoveThenACallRunsTheCallOnceWhenTheMoveEnds) {
  auto* counter = new Counter();
  CCCallFunc* call = CCCallFunc::actionWithTarget(counter, callfunc_selector(Counter::hit));
  EXPECT_EQ(counter->retainCount(), 2u);  // the action keeps its target alive
  // The steps add up to 0, 0.5, 1, 1.5 and 2 s, so the 1 s move ends on the third, and the two
  // later steps must not call again.
  std::vector<double> calls = run(CCSequence::actionOneTwo(CCMoveBy::actionWithDuration(1, ccp(10, 0)), call),
                                  {0, 0.5, 0.5, 0.5, 0.5}, [&](CCNode*) { return counter->calls; });
  EXPECT_EQ(calls, (std::vector<double>{0, 0, 1, 1, 1}));
  // The autoreleased actions still hold the counter, so the pool has to be drained before the
  // count can fall from 2 to 1.
  drainPool();
  EXPECT_EQ(counter->retainCount(), 1u);
  counter->release();
}

TEST_F(InstantActions, ShowThenHideRunBothOnTheFirstUpdate) {
  node->setIsVisible(false);
  std::vector<double> seen =
      run(CCSequence::actionOneTwo(CCShow::action(), CCHide::action()), {0}, visible);
  EXPECT_EQ(seen, std::vector<double>{0});
}

TEST_F(InstantActions, ReversesAndCopies) {
  EXPECT_EQ(typeid(*CCShow::action()->reverse()), typeid(CCHide));
  EXPECT_EQ(typeid(*CCHide::action()->reverse()), typeid(CCShow));
  CCFiniteTimeAction* place = CCPlace::actionWithPosition(ccp(9, 9));
  place->setTag(5);
  CCFiniteTimeAction* reversed = place->reverse();
  EXPECT_NE(reversed, place);
  EXPECT_EQ(reversed->getTag(), 5);
  node->runAction(reversed);
  EXPECT_FLOAT_EQ(node->getPosition().x, 9);

  // copy() gives the caller a reference of its own, released below, while action() leaves its
  // object to the pool.
  auto* toggle = static_cast<CCAction*>(CCToggleVisibility::action()->copy());
  node->runAction(toggle);
  EXPECT_FALSE(node->getIsVisible());
  toggle->release();
  // A toggle is its own reverse, so this one turns the hidden node visible again.
  node->runAction(CCToggleVisibility::action()->reverse());
  EXPECT_TRUE(node->getIsVisible());
}

TEST_F(InstantActions, ACallWithoutTargetOrFunctionDoesNothing) {
  node->runAction(CCCallFunc::actionWithTarget(nullptr, callfunc_selector(Counter::hit)));
  auto* counter = new Counter();
  node->runAction(CCCallFunc::actionWithTarget(counter, nullptr));
  CCActionManager::sharedManager()->update(0.1);
  EXPECT_EQ(counter->calls, 0);
  counter->release();
}

}  // namespace
