/*
 * Exercises a CCNode tree from outside: drawing order, visibility, tag lookup, parent links, enter
 * and exit events, actions, alpha and colour multipliers. Small trees are built by hand, driven
 * through visit, onEnter, onExit or the shared action manager, and then compared with a log or a
 * counter. Recording nodes, script engines and a counting action stand in for real drawing and
 * scripts. Script tests install their engine in the shared CCScriptEngineManager, so they must
 * take it out again before they release it. Nodes sit in the autorelease pool, which the fixture
 * drains after each test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "crane2d/actions/CCAction.h"
#include "crane2d/actions/CCActionManager.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "tests/crane2d/scene/SceneTestSupport.h"

namespace {

using namespace crane2d;
using testsupport::RecordingNode;

class NodeTree : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::ensureGLView()); }
  void TearDown() override { testsupport::drainPool(); }
};

TEST_F(NodeTree, VisitDrawsNegativeZFirstThenSelfThenTheRestInInsertionOrder) {
  std::vector<std::string> log;
  RecordingNode* parent = RecordingNode::make("parent", &log);
  parent->addChild(RecordingNode::make("z1 first", &log), 1);
  parent->addChild(RecordingNode::make("z-1", &log), -1);
  parent->addChild(RecordingNode::make("z0", &log), 0);
  parent->addChild(RecordingNode::make("z1 second", &log), 1);
  RecordingNode* deep = RecordingNode::make("z-1 child of z0", &log);
  // Children are kept in z order as soon as they are added: the array is z-1, z0, z1 first, z1
  // second, so index 1 is z0 although it was added third.
  static_cast<CCNode*>(parent->getChildren()->objectAtIndex(1))->addChild(deep, -1);

  parent->visit();
  // Each node finishes its own subtree before the next sibling starts. That is why z0's child at
  // -1 comes before z0 yet after parent: its z only counts among z0's children.
  EXPECT_EQ(log, (std::vector<std::string>{"z-1", "parent", "z-1 child of z0", "z0", "z1 first",
                                           "z1 second"}));

  // Reordering moves a child after all siblings of its new z.
  log.clear();
  parent->reorderChild(static_cast<CCNode*>(parent->getChildren()->objectAtIndex(3)), 0);
  parent->visit();
  EXPECT_EQ(log, (std::vector<std::string>{"z-1", "parent", "z-1 child of z0", "z0", "z1 second",
                                           "z1 first"}));
}

TEST_F(NodeTree, InvisibleNodeSkipsItsWholeSubtree) {
  std::vector<std::string> log;
  RecordingNode* root = RecordingNode::make("root", &log);
  RecordingNode* hidden = RecordingNode::make("hidden", &log);
  // The child sits at -1, where it would be drawn before its parent, so the test also fails if
  // visibility is checked only when the node itself draws.
  hidden->addChild(RecordingNode::make("under hidden", &log), -1);
  root->addChild(hidden);
  hidden->setIsVisible(false);
  root->visit();
  EXPECT_EQ(log, std::vector<std::string>{"root"});
}

TEST_F(NodeTree, TagLookupFindsTheFirstInDrawingOrder) {
  CCNode* parent = CCNode::node();
  CCNode* late = CCNode::node();
  CCNode* early = CCNode::node();
  // Both children carry tag 7. The one added first has the higher z, so insertion order and
  // drawing order disagree and the lookup has to follow the latter.
  parent->addChild(late, 5, 7);
  parent->addChild(early, -5, 7);
  EXPECT_EQ(parent->getChildByTag(7), early);
  EXPECT_EQ(parent->getChildByTag(8), nullptr);
  parent->removeChildByTag(7, true);
  EXPECT_EQ(parent->getChildByTag(7), late);
  EXPECT_EQ(early->getParent(), nullptr);
  EXPECT_EQ(CCNode::node()->getChildByTag(7), nullptr);
}

TEST_F(NodeTree, ChildOfAnotherParentIsNotAddedTwice) {
  CCNode* first = CCNode::node();
  CCNode* second = CCNode::node();
  CCNode* child = CCNode::node();
  first->addChild(child);
  // The child already has a parent, so this call leaves both trees as they are. Moving a node
  // takes a removal from its old parent first.
  second->addChild(child);
  second->addChild(nullptr);
  EXPECT_EQ(child->getParent(), first);
  EXPECT_EQ(second->getChildrenCount(), 0u);
  // Removing a node that is not a child changes nothing.
  second->removeChild(child, true);
  EXPECT_EQ(child->getParent(), first);
}

TEST_F(NodeTree, DestroyedParentLeavesItsChildrenWithoutParent) {
  CCNode* child = CCNode::node();
  // Parent and pool both give up their references when the pool is drained. This extra one keeps
  // the child alive so that its parent pointer can be read afterwards.
  child->retain();
  CCNode::node()->addChild(child);
  testsupport::drainPool();
  EXPECT_EQ(child->getParent(), nullptr);
  child->release();
}

// Records the script events it is asked to run, with the running state of
// the node's first child at that moment.
class RecordingScriptEngine : public CCScriptEngineProtocol {
 public:
  struct Call {
    int handler;
    int data;
    bool childRunning;
  };
  std::vector<Call> calls;
  std::vector<int> removed;
  // Must point to a node with at least one child before an event arrives, because
  // executeFunctionWithIntegerData reads child 0.
  CCNode* watched = nullptr;

  int executeFunctionWithIntegerData(int handler, int data) override {
    auto* child = static_cast<CCNode*>(watched->getChildren()->objectAtIndex(0));
    // The running flag is sampled during the event, since it may have changed by the time the test
    // looks at the calls.
    calls.push_back({handler, data, child->getIsRunning()});
    return 0;
  }
  void removeLuaHandler(int handler) override { removed.push_back(handler); }

  lua_State* getLuaState() override { return nullptr; }
  int removeCCObjectByID(int) override { return 0; }
  void addSearchPath(const char*) override {}
  int executeString(const char*) override { return 0; }
  int executeScriptFile(const char*) override { return 0; }
  int executeGlobalFunction(const char*) override { return 0; }
  int executeGlobalFunctionWithString(const char*, const char*) override { return 0; }
  int executeFunctionByHandler(int, int) override { return 0; }
  int executeFunctionWithFloatData(int, float) override { return 0; }
  int executeFunctionWithBooleanData(int, bool) override { return 0; }
  int executeFunctionWithCCObject(int, CCObject*, const char*) override { return 0; }
  int pushIntegerToLuaStack(int) override { return 0; }
  int pushFloatToLuaStack(float) override { return 0; }
  int pushBooleanToLuaStack(int) override { return 0; }
  int pushStringToLuaStack(const char*) override { return 0; }
  int pushCCObjectToLuaStack(CCObject*, const char*) override { return 0; }
  int pushCCLuaValueToLuaStack(const CCLuaValue&) override { return 0; }
  int pushCCLuaTableDictToLuaStack(const CCLuaValueDict&) override { return 0; }
  int pushCCLuaTableArrayToLuaStack(const CCLuaValueArray&) override { return 0; }
  void cleanLuaStack() override {}
  int executeTouchEvent(int, int, CCTouch*) override { return 0; }
  int executeTouchesEvent(int, int, CCSet*) override { return 0; }
  int executeSchedule(int, double) override { return 0; }
  int executeVLFunctionWithVLEvent(VLScriptTargetID, int, VLEvent*, const char*) override { return 0; }
  int executeVLFunctionWithLuaEvent(VLScriptTargetID, int, int) override { return 0; }
  int unRegisterVLFunction(int) override { return 0; }
  int unRegisterVLFunctionTarget(VLScriptTargetID) override { return 0; }
  int unRegisterLuaEvent(int) override { return 0; }
  bool executeVLNumToStrFunction(VLScriptTargetID, int, float, std::string&) override { return false; }
  bool executeGetRealFullPathByKeyName(const char*, std::string&) override { return false; }
  bool executeVLLuaActionFunc(VLScriptTargetID, int) override { return false; }
  bool executeVLLuaActionFuncWithString(VLScriptTargetID, int, const char*) override { return false; }
  bool executeVLMovieclipCallback(VLScriptTargetID, int, vortlane::VLMovieClip*) override { return false; }
  bool executeVLAccelerationCallback(VLScriptTargetID, int, vortlane::VLAcceleration*) override {
    return false;
  }
  bool executeCCNodeCallback(VLScriptTargetID, int, CCNode*, double) override { return false; }
  bool executeVLScrollerElementCallback(VLScriptTargetID, int, int,
                                        vortlane::VLScrollerWithDelayInit*) override {
    return false;
  }
  bool executeLuaFuncsApplicationEnterBackground() override { return false; }
  void addLuaLoader(int (*)(lua_State*)) override {}
};

// The order is read from the child's flag: true during enter means the child was entered first,
// and true during exit means it has not been told to leave yet.
TEST_F(NodeTree, ScriptHandlerHearsEnterAfterChildrenAndExitBeforeThem) {
  auto* engine = new RecordingScriptEngine();
  CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
  CCNode* node = CCNode::node();
  node->addChild(CCNode::node());
  engine->watched = node;

  node->registerScriptHandler(41);
  node->registerScriptHandler(42);  // replaces (and frees) the first
  node->onEnter();
  EXPECT_TRUE(node->getIsRunning());
  node->onExit();
  EXPECT_FALSE(node->getIsRunning());
  node->unregisterScriptHandler();
  node->unregisterScriptHandler();  // nothing left to free

  ASSERT_EQ(engine->calls.size(), 2u);
  EXPECT_EQ(engine->calls[0].handler, 42);
  EXPECT_EQ(engine->calls[0].data, kCCNodeOnEnter);
  EXPECT_TRUE(engine->calls[0].childRunning);
  EXPECT_EQ(engine->calls[1].data, kCCNodeOnExit);
  EXPECT_TRUE(engine->calls[1].childRunning);
  // Handler 41 is freed when 42 replaces it and 42 by the first unregister; the second unregister
  // adds no entry.
  EXPECT_EQ(engine->removed, (std::vector<int>{41, 42}));

  // Taken out of the shared manager before the reference from new is dropped, so later tests do
  // not meet this engine.
  CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr);
  engine->release();
}

// A script whose enter and exit handlers remove their own node from its
// parent, as a one-shot node might; records who heard what.
class SelfRemovingScriptEngine : public RecordingScriptEngine {
 public:
  // Keyed by handler number. Only entry 1 is looked up, so it must hold the node to remove before
  // handler 1 can fire.
  std::map<int, CCNode*> nodes;
  std::vector<int> heard;  // handler x 10 + event

  int executeFunctionWithIntegerData(int handler, int data) override {
    // One number holds both parts: handler 2 with event 1 gives 21. It is stored before the
    // removal, so events set off by the removal would be listed after it.
    heard.push_back(handler * 10 + data);
    if (handler == 1) nodes[handler]->removeFromParentAndCleanup(true);
    return 0;
  }
};

TEST_F(NodeTree, ChildRemovingItselfInAPassDoesNotMakeTheNextSiblingMissIt) {
  auto* engine = new SelfRemovingScriptEngine();
  CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
  for (int event : {kCCNodeOnEnter, kCCNodeOnExit}) {
    SCOPED_TRACE(event == kCCNodeOnEnter ? "enter" : "exit");
    CCNode* parent = CCNode::node();
    CCNode* leaving = CCNode::node();
    CCNode* sibling = CCNode::node();
    // The leaving child must come first: its removal shifts the sibling into the slot just
    // visited, where a plain index loop would step over it.
    parent->addChild(leaving);
    parent->addChild(sibling);
    sibling->registerScriptHandler(2);
    engine->nodes[1] = leaving;
    // Exit needs a running tree. The leaving node gets its handler only after this enter pass, or
    // it would already remove itself here.
    if (event == kCCNodeOnExit) parent->onEnter();
    leaving->registerScriptHandler(1);
    engine->heard.clear();

    if (event == kCCNodeOnEnter) {
      parent->onEnter();
    } else {
      parent->onExit();
    }
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    EXPECT_EQ(sibling->getIsRunning(), event == kCCNodeOnEnter);
    EXPECT_EQ(engine->heard, (std::vector<int>{10 + event, 20 + event}));
    leaving->unregisterScriptHandler();
    sibling->unregisterScriptHandler();
  }
  CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr);
  engine->release();
}

// Removal sends exit, and the exit handler asks for the same removal again. The inner call must
// neither repeat the event nor upset the outer one.
TEST_F(NodeTree, ExitHandlerRemovingItsNodeDuringRemovalRunsOnce) {
  auto* engine = new SelfRemovingScriptEngine();
  CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
  for (bool all : {false, true}) {
    SCOPED_TRACE(all ? "removeAllChildrenWithCleanup" : "removeChild");
    CCNode* parent = CCNode::node();
    CCNode* leaving = CCNode::node();
    CCNode* sibling = CCNode::node();
    parent->addChild(leaving);
    parent->addChild(sibling);
    // Entered before the handlers are registered, so that the removal has an exit to send and the
    // enter event cannot remove the node early.
    parent->onEnter();
    engine->nodes[1] = leaving;
    leaving->registerScriptHandler(1);
    sibling->registerScriptHandler(2);
    engine->heard.clear();

    if (all) {
      parent->removeAllChildrenWithCleanup(true);
      EXPECT_EQ(engine->heard, (std::vector<int>{11, 21}));
      EXPECT_EQ(sibling->getParent(), nullptr);
    } else {
      parent->removeChild(leaving, true);
      EXPECT_EQ(engine->heard, (std::vector<int>{11}));
      EXPECT_EQ(parent->getChildrenCount(), 1u);
    }
    EXPECT_EQ(leaving->getParent(), nullptr);
    EXPECT_FALSE(leaving->getIsRunning());
    leaving->unregisterScriptHandler();
    sibling->unregisterScriptHandler();
  }
  CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr);
  engine->release();
}

// Never finishes; counts its steps.
class CountingAction : public CCAction {
 public:
  static CountingAction* make() {
    auto* action = new CountingAction();
    action->autorelease();
    return action;
  }
  bool isDone() override { return false; }
  // Counts updates and ignores the time passed, so one manager update adds one step unless the
  // target is paused.
  void step(ccTime) override { ++steps; }
  int steps = 0;
};

TEST_F(NodeTree, EnterResumesExitPausesAndCleanupStopsTheSubtree) {
  CCActionManager* manager = CCActionManager::sharedManager();
  CCNode* scene = CCNode::node();
  // The scene must be running, since only then does adding a child to it send that child an enter.
  scene->onEnter();
  CCNode* parent = CCNode::node();
  CCNode* child = CCNode::node();
  parent->addChild(child);

  // Not running yet: actions are added paused.
  CountingAction* onChild = CountingAction::make();
  child->runAction(onChild);
  manager->update(0.1);
  EXPECT_EQ(onChild->steps, 0);

  scene->addChild(parent);
  EXPECT_TRUE(child->getIsRunning());
  manager->update(0.1);
  EXPECT_EQ(onChild->steps, 1);

  // Without cleanup the action stays, paused, and resumes on re-entry.
  scene->removeChild(parent, false);
  EXPECT_FALSE(child->getIsRunning());
  manager->update(0.1);
  EXPECT_EQ(onChild->steps, 1);
  EXPECT_EQ(child->numberOfRunningActions(), 1u);
  scene->addChild(parent);
  manager->update(0.1);
  EXPECT_EQ(onChild->steps, 2);

  // Removal with cleanup stops everything below.
  scene->removeChild(parent, true);
  EXPECT_EQ(child->numberOfRunningActions(), 0u);
  EXPECT_EQ(parent->getParent(), nullptr);

  // Reordering a running child sends no exit or enter.
  scene->addChild(parent);
  CountingAction* again = CountingAction::make();
  parent->runAction(again);
  scene->reorderChild(parent, 3);
  EXPECT_EQ(parent->getZOrder(), 3);
  EXPECT_TRUE(parent->getIsRunning());
  manager->update(0.1);
  EXPECT_EQ(again->steps, 1);

  scene->removeAllChildrenWithCleanup(true);
  EXPECT_EQ(parent->numberOfRunningActions(), 0u);
  EXPECT_FALSE(parent->getIsRunning());
  scene->onExit();
}

TEST_F(NodeTree, AlphaIsCombinedDownTheTreeDuringVisit) {
  CCNode* root = CCNode::node();
  CCNode* middle = CCNode::node();
  CCNode* leaf = CCNode::node();
  CCNode* ignoring = CCNode::node();
  CCNode* belowIgnoring = CCNode::node();
  root->addChild(middle);
  middle->addChild(leaf);
  middle->addChild(ignoring);
  ignoring->addChild(belowIgnoring);
  root->setAlpha(0.5f);
  middle->setAlpha(0.5f);
  leaf->setAlpha(0.8f);
  ignoring->setAlpha(0.5f);
  ignoring->setIgnoreAlpha(true);
  belowIgnoring->setAlpha(0.5f);

  root->visit();
  EXPECT_FLOAT_EQ(root->getCombinedAlpha(), 0.5f);
  // 0.5 x 0.5 x 0.8 = 0.2, the product of root, middle and leaf.
  EXPECT_FLOAT_EQ(leaf->getCombinedAlpha(), 0.2f);
  // Ignoring alpha sets the result to 1, so neither the node's own 0.5 nor the 0.25 from above
  // counts.
  EXPECT_FLOAT_EQ(ignoring->getCombinedAlpha(), 1.0f);
  // Starts again from that 1: 1 x 0.5 = 0.5.
  EXPECT_FLOAT_EQ(belowIgnoring->getCombinedAlpha(), 0.5f);

  // The value follows the next visit, not the setter.
  root->setAlpha(1.0f);
  EXPECT_FLOAT_EQ(leaf->getCombinedAlpha(), 0.2f);
  root->visit();
  EXPECT_FLOAT_EQ(leaf->getCombinedAlpha(), 0.4f);
}

// Compares channel by channel with gtest's float tolerance, and does not stop at the first
// mismatch, so a failure lists each channel that differs.
void expectColor(const ccColor4F& actual, ccColor4F expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST_F(NodeTree, ColourMultiplierIsPushedDownTheTree) {
  CCNode* parent = CCNode::node();
  parent->setColorMultiplier({0.5f, 1, 1, 1});
  CCNode* child = CCNode::node();
  CCNode* grandchild = CCNode::node();
  grandchild->setColorMultiplier({1, 1, 0.5f, 0.5f});
  child->addChild(grandchild);
  // The grandchild is attached already, so this has to carry the parent's multiplier down two
  // levels, without any visit.
  parent->addChild(child);
  expectColor(child->getCombinedColorMultiplier(), {0.5f, 1, 1, 1});
  expectColor(grandchild->getCombinedColorMultiplier(), {0.5f, 1, 0.5f, 0.5f});

  // A node's own multiplier replaces what it inherited; its children follow.
  child->setColorMultiplier({1, 0, 0, 1});
  expectColor(child->getColorMultiplier(), {1, 0, 0, 1});
  // Red is 1 and not 0.5: the parent's value is not multiplied in when the child is set.
  expectColor(child->getCombinedColorMultiplier(), {1, 0, 0, 1});
  expectColor(grandchild->getCombinedColorMultiplier(), {1, 0, 0, 0.5f});

  // A change at the top reaches every level.
  parent->setColorMultiplier({0.5f, 0.5f, 0.5f, 0.5f});
  // Setting the parent multiplies it in again: the child becomes 0.5, 0, 0, 0.5, and the
  // grandchild's 1, 1, 0.5, 0.5 turns that into 0.5, 0, 0, 0.25.
  expectColor(grandchild->getCombinedColorMultiplier(), {0.5f, 0, 0, 0.25f});
}

}  // namespace
