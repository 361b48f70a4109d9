/*
 * Tests the actions that call script functions and the alpha and colour tweens, against an engine
 * that records each call with its arguments. A VLLuaFunctionDelegate holds a target id and a
 * function id and gives them back when it is destroyed; an action and its copy share one delegate.
 * Destruction happens when the pool is drained, so the release counts are read after a pop.
 */
#include <gtest/gtest.h>

#include "crane2d/actions/CCActionComposite.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "framework/action/VLLuaActions.h"
#include "framework/action/VLTweenActions.h"
#include "framework/base/core/FuncCallFuncODelegate.h"
#include "framework/base/luasupport/VLLuaFunctionDelegate.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"

using namespace crane2d;
using namespace vortlane;
using testsupport::ScopedScriptEngine;

namespace {

class ScriptActionsTest : public ::testing::Test {
 protected:
  // Runs before the scripts member is destroyed, so handles that die in this drain still find the
  // engine.
  void TearDown() override { CCPoolManager::getInstance()->pop(); }
  ScopedScriptEngine scripts;
};

TEST_F(ScriptActionsTest, HandleReleasesItsIdsOnceAndOnlyForRealFunctions) {
  auto* handle = new VLLuaFunctionDelegate(7, 3);
  handle->release();
  CCPoolManager::getInstance()->pop();  // destroyed at the drain
  EXPECT_EQ(scripts.engine->count("unRegisterVLFunctionTarget"), 1);
  EXPECT_EQ(scripts.engine->count("unRegisterVLFunction"), 1);
  EXPECT_EQ(scripts.engine->calls.back().a, 3);

  auto* none = new VLLuaFunctionDelegate(7, 0);
  none->release();
  CCPoolManager::getInstance()->pop();
  // Still 1 from the first handle: function id 0 stands for no function, so nothing is given back
  // for it.
  EXPECT_EQ(scripts.engine->count("unRegisterVLFunction"), 1);
}

TEST_F(ScriptActionsTest, CallActionRunsTheFunctionAndCopiesShareTheHandle) {
  VLCalLuaFunc* action = VLCalLuaFunc::actionWithLuaFunc(1000, 5);
  auto* copy = static_cast<VLCalLuaFunc*>(action->copy());
  // Sharing one handle matters: two handles with the same ids would give them back twice.
  EXPECT_EQ(copy->getLuaFuncDelegate(), action->getLuaFuncDelegate());
  CCNode* node = CCNode::node();
  // Starting is enough to run the function; no step is needed.
  copy->startWithTarget(node);
  ASSERT_EQ(scripts.engine->count("executeVLLuaActionFunc"), 1);
  EXPECT_EQ(scripts.engine->calls.back().a, 1000);
  EXPECT_EQ(scripts.engine->calls.back().b, 5);
  // Null is refused and the action keeps its handle, or the count after the copy's release below
  // would already be 1.
  EXPECT_FALSE(action->initWithLuaFuncDelegate(nullptr));
  // Keeps the original alive through the next drain, so that the copy goes first.
  action->retain();
  copy->release();
  CCPoolManager::getInstance()->pop();
  EXPECT_EQ(scripts.engine->count("unRegisterVLFunction"), 0);  // the original still holds it
  action->release();
  CCPoolManager::getInstance()->pop();
  EXPECT_EQ(scripts.engine->count("unRegisterVLFunction"), 1);
}

TEST_F(ScriptActionsTest, IntervalActionCallsWithZeroAtStartThenEveryStep) {
  VLLuaIntervalAction* action = VLLuaIntervalAction::actionWithDuration(1.0, 1000, 9);
  CCNode* node = CCNode::node();
  action->startWithTarget(node);
  action->step(0);
  action->step(0.5);
  action->step(0.5);
  std::vector<double> progress;
  for (const auto& call : scripts.engine->calls) {
    if (call.name == "executeCCNodeCallback") progress.push_back(call.value);
  }
  // The exact number of calls is left open; only the first value, 0, and the last, 1, are fixed.
  ASSERT_GE(progress.size(), 3u);
  EXPECT_DOUBLE_EQ(progress.front(), 0.0);
  EXPECT_DOUBLE_EQ(progress.back(), 1.0);
  EXPECT_TRUE(action->isDone());
}

TEST_F(ScriptActionsTest, TweensReachHalfWayAtHalfTime) {
  CCNode* node = CCNode::node();
  VLAlphaTo* alpha = VLAlphaTo::actionWithDuration(1.0, 0.5f);
  alpha->startWithTarget(node);
  alpha->update(0.5);
  // Half way from the default 1 to 0.5: 1 + (0.5 - 1) * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(node->getAlpha(), 0.75f);

  VLColorTo* color = VLColorTo::create(1.0f, 1, 0, 0, 1);
  color->startWithTarget(node);
  color->update(0.5);
  const ccColor4F& m = node->getColorMultiplier();
  EXPECT_FLOAT_EQ(m.r, 1.0f);
  // The node starts white, so green and blue go from 1 towards 0 and stand at 0.5, while red and
  // alpha already have their end value.
  EXPECT_FLOAT_EQ(m.g, 0.5f);
  EXPECT_FLOAT_EQ(m.b, 0.5f);
  EXPECT_FLOAT_EQ(m.a, 1.0f);
}

TEST_F(ScriptActionsTest, AlphaToHasNoReverseAndASequenceOfItAnswersNull) {
  VLAlphaTo* alpha = VLAlphaTo::actionWithDuration(1.0, 0.5f);
  EXPECT_EQ(alpha->reverse(), nullptr);
  CCSequence* sequence = CCSequence::actionOneTwo(alpha, VLAlphaTo::actionWithDuration(1.0, 1.0f));
  ASSERT_NE(sequence, nullptr);
  // The sequence must pass on the null from its part instead of building a reversed sequence
  // around it.
  EXPECT_EQ(sequence->reverse(), nullptr);
}

TEST_F(ScriptActionsTest, NativeCallbackWithoutTargetDoesNothing) {
  FuncCallFuncODelegate callback(nullptr, nullptr);
  // There is nothing to compare; the test passes if the call returns without following the null
  // target.
  callback.doCallback(CCNode::node());
}

// Uses no fixture, so no recording engine is installed. Starting, stepping and the final drain,
// which destroys the handles, must all cope with that.
TEST(ScriptActionsWithoutEngine, HandlesAndActionsDoNothing) {
  CCNode* node = CCNode::node();
  VLCalLuaFunc::actionWithLuaFunc(1000, 5)->startWithTarget(node);
  VLLuaIntervalAction* action = VLLuaIntervalAction::actionWithDuration(1.0, 1000, 9);
  action->startWithTarget(node);
  action->step(0.5);
  CCPoolManager::getInstance()->pop();
}

}  // namespace
