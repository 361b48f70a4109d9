/*
 * Drives the shared action manager by hand, calling update with chosen frame times, and checks
 * which actions step, in what order, and when they and their targets are let go. Hook actions
 * write their names to the fixture's log and can change the manager from inside a step; interval,
 * speed and follow actions are judged by the time and position they reach. Retain counts are
 * compared only after the autorelease pool has been drained, because pending releases would still
 * be counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCAction.h"
#include "crane2d/actions/CCActionInterval.h"
#include "crane2d/actions/CCActionManager.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/support/CCPointExtension.h"
#include "tests/crane2d/scene/SceneTestSupport.h"

namespace {

using namespace crane2d;

// An action whose step runs a hook; done when told so.
class HookAction : public CCAction {
 public:
  // The action is autoreleased, so a test that reads it after the pool is drained, or after the
  // manager has dropped it, takes its own retain.
  static HookAction* make(const std::string& name, std::vector<std::string>* log) {
    auto* action = new HookAction();
    action->m_name = name;
    action->m_log = log;
    action->autorelease();
    return action;
  }
  // The name is logged before the hook runs, so a hook already finds its own entry in the log.
  void step(ccTime) override {
    if (m_log) m_log->push_back(m_name);
    if (onStep) onStep();
  }
  bool isDone() override { return done; }
  // Counts calls, which tells a finished action from one that was merely removed. The base call is
  // what clears the target.
  void stop() override {
    ++stops;
    CCAction::stop();
  }

  std::function<void()> onStep;
  bool done = false;
  int stops = 0;

 private:
  std::string m_name;
  std::vector<std::string>* m_log = nullptr;
};

// Moves its target from x = 0 to x = 100 over its duration.
class MoveXBy100 : public CCActionInterval {
 public:
  static MoveXBy100* make(ccTime duration) {
    auto* action = new MoveXBy100();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
  }
  // t is the finished share of the duration, from 0 to 1, so t = 0.5 puts the target at x = 50.
  // lastT keeps it for exact comparison.
  void update(ccTime t) override {
    lastT = t;
    m_pTarget->setPosition(ccp(100 * static_cast<float>(t), 0));
  }
  CCActionInterval* reverse() override { return make(m_fDuration); }
  // If the caller supplies no zone with an object in it, a new MoveXBy100 is put in one, so the
  // base class fills an object of the right type. Only a zone made here is deleted; own stays null
  // otherwise, and deleting null does nothing. The copy itself is returned to the caller.
  CCObject* copyWithZone(CCZone* zone) override {
    CCZone* own = nullptr;
    if (!zone || !zone->m_pCopyObject) zone = own = createZone(new MoveXBy100());
    CCObject* copy = CCActionInterval::copyWithZone(zone);
    delete own;
    return copy;
  }
  // Starts at -1, outside the range update receives, so an action that has not been updated can be
  // told apart from one at 0.
  ccTime lastT = -1;
};

class ActionManagerTest : public ::testing::Test {
 protected:
  // The node comes autoreleased, so it is retained to outlive the pool drains inside the tests.
  // onEnter makes it a running node, and children added to it later run too.
  void SetUp() override {
    manager = CCActionManager::sharedManager();
    node = CCNode::node();
    node->retain();
    node->onEnter();
  }
  // Actions are removed first, which makes the manager give up its hold on the targets. The node
  // then leaves the stage and loses the fixture's retain, and the drain frees what is still
  // pending.
  void TearDown() override {
    manager->removeAllActions();
    node->onExit();
    node->release();
    testsupport::drainPool();
  }

  // Adds an unpaused hook action, on the fixture's node unless another target is given. The
  // returned pointer carries no retain of its own.
  HookAction* add(const std::string& name, CCNode* target = nullptr) {
    HookAction* action = HookAction::make(name, &log);
    manager->addAction(action, target ? target : node, false);
    return action;
  }

  CCActionManager* manager = nullptr;
  CCNode* node = nullptr;
  std::vector<std::string> log;
};

TEST_F(ActionManagerTest, ActionDoneInItsFirstStepIsStoppedAndItsRecordDeleted) {
  testsupport::drainPool();  // counts below are the manager's and ours only
  unsigned int heldBefore = node->retainCount();
  HookAction* once = add("once");
  // Our own retain keeps the action readable after the manager has released it.
  once->retain();
  testsupport::drainPool();
  EXPECT_EQ(node->retainCount(), heldBefore + 1);  // the record holds the target
  EXPECT_EQ(once->getTarget(), node);
  once->done = true;
  // One update steps the action, finds it done, stops it and deletes the emptied record. The
  // target is cleared but the original target stays, the node's count falls back to its old value,
  // and the action is left with our retain alone.
  manager->update(0.1);
  EXPECT_EQ(once->stops, 1);
  EXPECT_EQ(once->getTarget(), nullptr);
  EXPECT_EQ(once->getOriginalTarget(), node);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  EXPECT_EQ(node->retainCount(), heldBefore);
  EXPECT_EQ(once->retainCount(), 1u);
  once->release();
}

TEST_F(ActionManagerTest, StoppingAllActionsFromInsideAStepKeepsTheStepperAliveUntilItReturns) {
  add("first");
  HookAction* stopper = add("stopper");
  add("last");
  stopper->retain();
  testsupport::drainPool();  // counts below are the manager's and ours only
  bool stopperHeldDuringStep = false;
  stopper->onStep = [&] {
    // This removes all three actions, including "last", which has not had its turn and so does not
    // appear in the log. The stepping action would be destroyed in the middle of its own step if
    // the manager did not hold it.
    node->stopAllActions();
    // Still held by the manager's extra retain plus ours.
    stopperHeldDuringStep = stopper->retainCount() == 2;
  };
  manager->update(0.1);
  EXPECT_TRUE(stopperHeldDuringStep);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "stopper"}));
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  EXPECT_EQ(stopper->retainCount(), 1u);  // the extra retain was dropped
  EXPECT_EQ(stopper->stops, 0);           // removed, not finished: no stop

  log.clear();
  manager->update(0.1);
  EXPECT_TRUE(log.empty());
  stopper->release();
}

// One removal made from inside a step, with the names expected in the log for that frame and for
// the next.
struct RemovalCase {
  const char* name;
  int removerIndex;  // which of a, b, c removes
  int removedIndex;  // which one it removes
  std::vector<std::string> firstFrame;
  std::vector<std::string> secondFrame;
};

TEST_F(ActionManagerTest, RemovingActionsDuringAStepNeitherSkipsNorRepeatsOthers) {
  // In the first case b, at index 1, removes a. The list becomes b, c, so c now sits at index 1,
  // the place just stepped, and moving straight on to index 2 would skip it. In the third case a
  // removes c before its turn, so c is missing from the first frame already.
  const RemovalCase cases[] = {
      {"earlier sibling", 1, 0, {"a", "b", "c"}, {"b", "c"}},
      {"itself", 1, 1, {"a", "b", "c"}, {"a", "c"}},
      {"later sibling", 0, 2, {"a", "b"}, {"a", "b"}},
      {"first removes itself", 0, 0, {"a", "b", "c"}, {"b", "c"}},
  };
  for (const RemovalCase& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    std::vector<HookAction*> actions = {add("a"), add("b"), add("c")};
    HookAction* removed = actions[c.removedIndex];
    bool fired = false;
    // fired limits the removal to one step. The hook holds it by reference, so the actions must be
    // gone before this pass of the loop ends, which the removal at the bottom sees to.
    actions[c.removerIndex]->onStep = [&, removed] {
      if (fired) return;
      fired = true;
      node->stopAction(removed);
    };
    manager->update(0.1);
    EXPECT_EQ(log, c.firstFrame);
    log.clear();
    manager->update(0.1);
    EXPECT_EQ(log, c.secondFrame);
    manager->removeAllActionsFromTarget(node);
  }
}

TEST_F(ActionManagerTest, ActionsAddedDuringAStepRunInTheSameFrame) {
  CCNode* other = CCNode::node();
  HookAction* adder = add("adder");
  adder->onStep = [&] {
    // On the first step the log holds just "adder", so its size is 1 and the two actions are
    // added; later steps add nothing.
    if (log.size() > 1) return;
    add("same target");
    add("other target", other);
  };
  // The new action on the same target is reached because it joins the list being stepped, and the
  // one on the other node because its new record comes after the current one.
  manager->update(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"adder", "same target", "other target"}));
  EXPECT_EQ(node->numberOfRunningActions(), 2u);
  EXPECT_EQ(other->numberOfRunningActions(), 1u);
  manager->removeAllActionsFromTarget(other);
}

TEST_F(ActionManagerTest, TargetThatLostAllActionsButGotANewOneKeepsItsRecord) {
  HookAction* restarter = add("restarter");
  bool restarted = false;
  restarter->onStep = [&] {
    if (restarted) return;
    restarted = true;
    // The record is empty for a moment between these two calls. Whether it can be deleted has to
    // be judged after the step returns, or "fresh" would be lost with it.
    node->stopAllActions();
    add("fresh");
  };
  manager->update(0.1);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  log.clear();
  manager->update(0.1);
  EXPECT_EQ(log, std::vector<std::string>{"fresh"});
}

TEST_F(ActionManagerTest, PausedTargetKeepsNewActionsPaused) {
  add("a");
  manager->pauseTarget(node);
  // The action is added as unpaused, but the target's existing record is paused and that decides.
  // After resuming, both actions step in the order they were added.
  manager->addAction(HookAction::make("b", &log), node, false);
  manager->update(0.1);
  EXPECT_TRUE(log.empty());
  manager->resumeTarget(node);
  manager->update(0.1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  // Unknown targets are ignored by every operation.
  CCNode* stranger = CCNode::node();
  manager->pauseTarget(stranger);
  manager->resumeTarget(stranger);
  manager->removeAllActionsFromTarget(stranger);
  manager->removeActionByTag(1, stranger);
  manager->removeAction(nullptr);
  manager->addAction(nullptr, node, false);
  manager->addAction(HookAction::make("orphan", &log), nullptr, false);
  EXPECT_EQ(manager->getActionByTag(1, stranger), nullptr);
  EXPECT_EQ(manager->numberOfRunningActionsInTarget(stranger), 0u);
  // The null action and the one with a null target were both dropped, so the node still has just a
  // and b.
  EXPECT_EQ(node->numberOfRunningActions(), 2u);
}

TEST_F(ActionManagerTest, TagLookupsTakeTheFirstMatch) {
  HookAction* untagged = add("untagged");
  HookAction* first = add("first");
  HookAction* second = add("second");
  first->setTag(5);
  second->setTag(5);
  // An action that was given no tag carries -1 and can be found by it.
  EXPECT_EQ(node->getActionByTag(-1), untagged);
  EXPECT_EQ(node->getActionByTag(5), first);
  // Stops one action per call: the first with tag 5 goes, and the second becomes the match. A tag
  // nobody has, such as 9, changes nothing.
  node->stopActionByTag(5);
  EXPECT_EQ(node->getActionByTag(5), second);
  EXPECT_EQ(node->numberOfRunningActions(), 2u);
  node->stopActionByTag(9);
  EXPECT_EQ(node->numberOfRunningActions(), 2u);
}

TEST_F(ActionManagerTest, ManyActionsOnOneTargetAllRunInOrder) {
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    add(std::to_string(i));
    expected.push_back(std::to_string(i));
  }
  manager->update(0.1);
  EXPECT_EQ(log, expected);
}

TEST_F(ActionManagerTest, IntervalActionAppliesZeroFirstAndEndsAtOne) {
  MoveXBy100* move = MoveXBy100::make(1.0);
  node->runAction(move);
  move->retain();
  manager->update(0.5);  // the first step's delta is dropped
  EXPECT_EQ(move->lastT, 0.0);
  // Elapsed time starts counting here: 0.5 of 1.0 gives t = 0.5. The next step brings it to 1.25,
  // which is cut to 1.0, and the action ends.
  manager->update(0.5);
  EXPECT_EQ(move->lastT, 0.5);
  EXPECT_FLOAT_EQ(node->getPosition().x, 50);
  manager->update(0.75);
  EXPECT_EQ(move->lastT, 1.0);
  EXPECT_TRUE(move->isDone());
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  move->release();

  // A zero duration is stored as the float epsilon.
  EXPECT_EQ(MoveXBy100::make(0)->getDuration(), 1.1920928955078125e-7);
}

TEST_F(ActionManagerTest, SpeedScalesTheInnerActionsTime) {
  MoveXBy100* move = MoveXBy100::make(1.0);
  // At speed 2 each frame of 0.125 counts as 0.25 for the inner action. Three frames after the
  // start give 0.75 and the fourth gives 1.0. These are exact binary fractions, so they can be
  // compared with EXPECT_EQ.
  CCSpeed* speed = CCSpeed::actionWithAction(move, 2);
  node->runAction(speed);
  manager->update(0.125);  // start: t = 0
  for (int i = 0; i < 3; ++i) manager->update(0.125);
  EXPECT_EQ(move->lastT, 0.75);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  manager->update(0.125);  // 0.5 s of frame time after the start
  EXPECT_EQ(move->lastT, 1.0);
  EXPECT_FLOAT_EQ(node->getPosition().x, 100);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
  EXPECT_EQ(move->getTarget(), nullptr);  // the inner action was stopped too
}

TEST_F(ActionManagerTest, SpeedCopiesAndReverses) {
  CCSpeed* speed = CCSpeed::actionWithAction(MoveXBy100::make(2.0), 3);
  speed->setTag(9);
  // copy() hands over a retained object, which is why it is released below, while the original is
  // autoreleased.
  auto* copy = static_cast<CCSpeed*>(speed->copy());
  EXPECT_EQ(copy->getTag(), 9);
  EXPECT_FLOAT_EQ(copy->getSpeed(), 3);
  // Running the copy goes through its inner action. With a duration of 2.0 it is far from done
  // after one update, so it still counts as running.
  node->runAction(copy);
  manager->update(0.1);
  EXPECT_EQ(node->numberOfRunningActions(), 1u);
  copy->release();

  CCSpeed* reversed = speed->reverse();
  ASSERT_NE(reversed, nullptr);
  EXPECT_FLOAT_EQ(reversed->getSpeed(), 3);
  // Without an inner action no speed action is made.
  EXPECT_EQ(CCSpeed::actionWithAction(nullptr, 1), nullptr);
}

// Following centres on the window, so a GL view has to exist before the director can give the
// window size these tests rely on.
class FollowTest : public ActionManagerTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    ActionManagerTest::SetUp();
  }
};

TEST_F(FollowTest, BoundariesClampTheTargetInsideTheWorld) {
  CCSize win = CCDirector::sharedDirector()->getWinSize();
  ASSERT_FLOAT_EQ(win.width, 480);
  ASSERT_FLOAT_EQ(win.height, 320);

  CCNode* hero = CCNode::node();
  // The hero becomes a child of the running node and so runs as well; a follow action ends when
  // its hero does not.
  node->addChild(hero);
  hero->setPosition(ccp(800, 100));
  CCNode* layer = CCNode::node();
  layer->onEnter();
  // Centring the hero gives x = 240 - 800 = -560, but the world's right edge allows no less than
  // 480 - 1000 = -520. For y, 160 - 100 = 60 would show space below the world, so it is held at 0.
  layer->runAction(CCFollow::actionWithTarget(hero, CCRect(0, 0, 1000, 480)));
  manager->update(0.1);
  EXPECT_FLOAT_EQ(layer->getPosition().x, -520);
  EXPECT_FLOAT_EQ(layer->getPosition().y, 0);

  // Now 240 - 300 = -60 and 160 - 300 = -140 lie within the limits of -520 to 0 and -160 to 0, so
  // neither is clamped.
  hero->setPosition(ccp(300, 300));
  manager->update(0.1);
  EXPECT_FLOAT_EQ(layer->getPosition().x, -60);
  EXPECT_FLOAT_EQ(layer->getPosition().y, -140);

  // Without a boundary the followed node is simply centred.
  layer->stopAllActions();
  layer->runAction(CCFollow::actionWithTarget(hero));
  manager->update(0.1);
  EXPECT_FLOAT_EQ(layer->getPosition().x, -60);
  EXPECT_FLOAT_EQ(layer->getPosition().y, -140);

  // Done once the followed node stops running.
  node->removeChild(hero, false);
  manager->update(0.1);
  EXPECT_EQ(layer->numberOfRunningActions(), 0u);
  layer->onExit();
  // With nothing to follow, no action is made.
  EXPECT_EQ(CCFollow::actionWithTarget(nullptr), nullptr);
}

TEST_F(FollowTest, WorldSmallerThanTheScreenNeverMoves) {
  CCNode* hero = CCNode::node();
  node->addChild(hero);
  CCNode* layer = CCNode::node();
  layer->setPosition(ccp(7, 8));
  layer->onEnter();
  // The world is smaller than the 480 x 320 window in both directions, so there is no room to
  // scroll and the layer keeps its own position wherever the hero goes.
  CCFollow* follow = CCFollow::actionWithTarget(hero, CCRect(0, 0, 100, 100));
  EXPECT_TRUE(follow->isBoundarySet());
  layer->runAction(follow);
  hero->setPosition(ccp(50, 900));
  manager->update(0.1);
  manager->update(0.1);
  EXPECT_FLOAT_EQ(layer->getPosition().x, 7);
  EXPECT_FLOAT_EQ(layer->getPosition().y, 8);

  // A copy keeps the boundary.
  auto* copy = static_cast<CCFollow*>(follow->copy());
  EXPECT_TRUE(copy->isBoundarySet());
  CCNode* other = CCNode::node();
  other->setPosition(ccp(1, 2));
  other->onEnter();
  other->runAction(copy);
  manager->update(0.1);
  // The hero at x = 50 would pull this node to 240 - 50 = 190 if the copy had lost its boundary.
  EXPECT_FLOAT_EQ(other->getPosition().x, 1);
  copy->release();
  layer->stopAllActions();
  other->stopAllActions();
  layer->onExit();
  other->onExit();
}

}  // namespace
