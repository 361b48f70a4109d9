/*
 * Checks when a layer's touch, accelerometer and keypad switches take effect: they are merely
 * recorded while the layer is off stage, turned into registrations on entering, applied at once
 * while it runs and withdrawn on leaving. The fixture feeds touches straight into the shared
 * dispatcher. The probe layer and its neighbours write to one log, so the order of its lines shows
 * priority and mode, while the script engine records what a script would have been asked. The
 * dispatcher, the script engine manager and the accelerometer are shared by the whole process, so
 * the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCSet.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayer.h"
#include "crane2d/platform/CCAccelerometer.h"
#include "crane2d/touch_dispatcher/CCTouch.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"
#include "tests/support/crane2d/RenderReadback.h"

namespace {

using namespace crane2d;
using Log = std::vector<std::string>;

// Answers touch events with a chosen value, as a script would.
class AnsweringEngine : public testsupport::RecordingScriptEngine {
 public:
  // The base call keeps the recording. Its own result is dropped in favour of the chosen answer.
  int executeTouchEvent(int handler, int type, CCTouch* touch) override {
    RecordingScriptEngine::executeTouchEvent(handler, type, touch);
    return answer;
  }
  // Zero leaves the touch unclaimed and non-zero claims it. It has to be set before the began
  // event is sent.
  int answer = 0;
};

// A layer that logs how the dispatcher reaches it ("targeted" or "standard")
// and counts its registrations, then behaves as a plain layer.
class ProbeLayer : public CCLayer {
 public:
  // The log is set first because the touch overrides use it without a check. The result is
  // autoreleased, so a caller that drains the pool has to retain it, as SetUp does.
  static ProbeLayer* make(Log* log) {
    auto* layer = new ProbeLayer();
    layer->m_log = log;
    layer->init();
    layer->autorelease();
    return layer;
  }
  // The base class still picks targeted or standard registration, so counting here does not change
  // how the layer is reached.
  void registerWithTouchDispatcher() override {
    ++registrations;
    CCLayer::registerWithTouchDispatcher();
  }
  // The claim is the base class's answer, which comes from the script handler when there is one.
  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override {
    m_log->push_back("layer targeted began");
    return CCLayer::ccTouchBegan(touch, event);
  }
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override {
    m_log->push_back("layer targeted moved");
    CCLayer::ccTouchMoved(touch, event);
  }
  void ccTouchesBegan(CCSet* touches, CCEvent* event) override {
    m_log->push_back("layer standard began");
    CCLayer::ccTouchesBegan(touches, event);
  }
  // Counts calls, not live registrations: unregistering does not lower it.
  int registrations = 0;

 private:
  Log* m_log = nullptr;
};

// Another receiver that never claims, to show where the layer stands.
class Neighbour : public CCObject, public CCTouchDelegate {
 public:
  // The result is autoreleased. The tests pass it directly to the dispatcher, whose registration
  // keeps it alive past a drain.
  static Neighbour* make(const std::string& name, Log* log) {
    auto* neighbour = new Neighbour();
    neighbour->m_name = name;
    neighbour->m_log = log;
    neighbour->autorelease();
    return neighbour;
  }
  // Both kinds of began event write the same text, so the given name has to tell how the neighbour
  // was registered.
  bool ccTouchBegan(CCTouch*, CCEvent*) override {
    m_log->push_back(m_name + " began");
    return false;
  }
  void ccTouchesBegan(CCSet*, CCEvent*) override { m_log->push_back(m_name + " began"); }

 private:
  std::string m_name;
  Log* m_log = nullptr;
};

// The fixture owns one reference to the layer. The engine pointer is borrowed from the manager and
// stays good until TearDown replaces the engine.
class LayerInput : public ::testing::Test {
 protected:
  void SetUp() override {
    dispatcher = CCTouchDispatcher::sharedDispatcher();
    // Receivers left over from an earlier test would otherwise take part in the order being
    // checked.
    dispatcher->removeAllDelegates();
    dispatcher->setDispatchEvents(true);
    engine = new AnsweringEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    // The manager holds the engine from here on, so the creator's reference is given up.
    engine->release();
    layer = ProbeLayer::make(&log);
    // Tests drain the pool midway, which would destroy a layer held by its autorelease alone.
    layer->retain();
  }
  void TearDown() override {
    // Some tests have already left the stage, and leaving twice would repeat the unregistering.
    if (layer->getIsRunning()) layer->onExit();
    layer->release();
    dispatcher->removeAllDelegates();
    // Drained while the engine is still set, because script handlers dropped with the layer are
    // reported to it.
    testsupport::drainPool();
    CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr);
    CCAccelerometer::sharedAccelerometer()->setDelegate(nullptr);
  }

  // Every phase carries the same touch object, so a claim made on began can be matched on moved
  // and ended. The set lives just for the call. A phase other than these three sends nothing.
  void send(unsigned int phase) {
    CCSet set;
    set.addObject(&touch);
    if (phase == CCTOUCHBEGAN) dispatcher->touchesBegan(&set, nullptr);
    if (phase == CCTOUCHMOVED) dispatcher->touchesMoved(&set, nullptr);
    if (phase == CCTOUCHENDED) dispatcher->touchesEnded(&set, nullptr);
  }
  // What the script engine was asked, as "name handler type".
  Log scriptCalls() {
    // Flattened to text so that a whole sequence can be compared in one check.
    Log calls;
    for (const auto& call : engine->calls) {
      calls.push_back(call.name + " " + std::to_string(call.a) + " " + std::to_string(call.b));
    }
    return calls;
  }

  CCTouchDispatcher* dispatcher = nullptr;
  AnsweringEngine* engine = nullptr;
  ProbeLayer* layer = nullptr;
  CCTouch touch;
  Log log;
};

TEST_F(LayerInput, InitialStateAndGeometry) {
  EXPECT_FALSE(layer->getIsTouchEnabled());
  EXPECT_FALSE(layer->getIsAccelerometerEnabled());
  EXPECT_FALSE(layer->getIsKeypadEnabled());
  // With the relative anchor off, the 0.5 anchor does not shift the box: position (10, 20) gives
  // origin (10, 20), not a point half a window further left and down.
  EXPECT_FALSE(layer->getIsRelativeAnchorPoint());
  EXPECT_EQ(layer->getAnchorPoint().x, 0.5f);
  EXPECT_EQ(layer->getContentSize().width, CCDirector::sharedDirector()->getWinSize().width);
  // The position names the lower-left corner.
  layer->setPosition(CCPoint(10, 20));
  EXPECT_EQ(layer->boundingBox().origin.x, 10);
  EXPECT_EQ(layer->boundingBox().origin.y, 20);
  // Without a script handler a layer claims every touch it is offered.
  EXPECT_TRUE(layer->CCLayer::ccTouchBegan(&touch, nullptr));
}

TEST_F(LayerInput, TouchEnabledBeforeEnteringRegistersOnceOnEnteringAsStandard) {
  layer->setIsTouchEnabled(true);
  // Enabling twice, and once more after entering, must still end in a single registration, or the
  // layer would hear each touch more than once.
  layer->setIsTouchEnabled(true);
  send(CCTOUCHBEGAN);
  EXPECT_TRUE(log.empty()) << "not registered before entering";

  // Lower priorities are served first, so neighbours at -1 and 1 show by their places in the log
  // that the layer registers at 0.
  dispatcher->addStandardDelegate(Neighbour::make("standard -1", &log), -1);
  dispatcher->addStandardDelegate(Neighbour::make("standard 1", &log), 1);
  layer->onEnter();
  layer->setIsTouchEnabled(true);
  EXPECT_EQ(layer->registrations, 1);
  send(CCTOUCHBEGAN);
  EXPECT_EQ(log, (Log{"standard -1 began", "layer standard began", "standard 1 began"}));
  EXPECT_TRUE(engine->calls.empty()) << "no script handler, nothing asked";

  log.clear();
  layer->setIsTouchEnabled(false);  // while running: unregisters at once
  send(CCTOUCHBEGAN);
  EXPECT_EQ(log, (Log{"standard -1 began", "standard 1 began"}));
}

TEST_F(LayerInput, SingleTouchScriptHandlerIsTargetedWithItsPriorityAndSwallowFlag) {
  // The neighbours at -20 and 0 enclose the handler's -10. The standard one is served after the
  // targeted ones.
  dispatcher->addTargetedDelegate(Neighbour::make("before", &log), -20, false);
  dispatcher->addTargetedDelegate(Neighbour::make("after", &log), 0, false);
  dispatcher->addStandardDelegate(Neighbour::make("standard", &log), 0);
  layer->onEnter();
  // Set before touch is enabled, because mode, priority and swallow flag are read when the layer
  // registers.
  layer->registerScriptTouchHandler(7, false, -10, true);
  layer->setIsTouchEnabled(true);

  // A script answering 0 leaves the touch to the next receivers.
  engine->answer = 0;
  send(CCTOUCHBEGAN);
  EXPECT_EQ(log, (Log{"before began", "layer targeted began", "after began", "standard began"}));
  send(CCTOUCHENDED);

  // A non-zero answer claims it, and the swallow flag keeps it from the rest.
  log.clear();
  engine->calls.clear();
  engine->answer = 1;
  send(CCTOUCHBEGAN);
  send(CCTOUCHMOVED);
  send(CCTOUCHENDED);
  // The neighbour at -20 stands ahead of the layer and still hears the began event; those behind
  // it hear nothing. The ended phase leaves no line because the probe does not log it, and it
  // shows up just in the script calls, as type 2.
  EXPECT_EQ(log, (Log{"before began", "layer targeted began", "layer targeted moved"}));
  EXPECT_EQ(scriptCalls(),
            (Log{"executeTouchEvent 7 0", "executeTouchEvent 7 1", "executeTouchEvent 7 2"}));
}

TEST_F(LayerInput, MultiTouchScriptHandlerIsStandardAtPriorityZeroAndGetsTheSet) {
  dispatcher->addStandardDelegate(Neighbour::make("standard -1", &log), -1);
  dispatcher->addStandardDelegate(Neighbour::make("standard 1", &log), 1);
  // The -50 and the swallow flag have no effect on a multi-touch handler: the layer still lands
  // between -1 and 1, and the neighbour after it still gets the touch.
  layer->registerScriptTouchHandler(9, true, -50, true);
  layer->setIsTouchEnabled(true);
  layer->onEnter();
  send(CCTOUCHBEGAN);
  send(CCTOUCHENDED);
  EXPECT_EQ(log, (Log{"standard -1 began", "layer standard began", "standard 1 began"}));
  EXPECT_EQ(scriptCalls(), (Log{"executeTouchesEvent 9 0", "executeTouchesEvent 9 2"}));
}

TEST_F(LayerInput, NewScriptHandlerReplacesTheOldAndCountsFromTheNextRegistration) {
  layer->setIsTouchEnabled(true);
  layer->onEnter();  // standard: no handler yet
  layer->registerScriptTouchHandler(1, true, 0, false);
  layer->registerScriptTouchHandler(2, false, -10, true);
  // Lets replaced handler entries go before the engine's record is read.
  testsupport::drainPool();
  EXPECT_EQ(scriptCalls(), (Log{"removeLuaHandler 1 0"})) << "the old entry is gone";

  // Still registered as standard: the new handler hears of whole sets.
  engine->calls.clear();
  send(CCTOUCHBEGAN);
  send(CCTOUCHENDED);
  EXPECT_EQ(log, (Log{"layer standard began"}));
  // Handler 2 asked for single touches, yet it gets sets because the mode dates from the earlier
  // registration.
  EXPECT_EQ(scriptCalls(), (Log{"executeTouchesEvent 2 0", "executeTouchesEvent 2 2"}));

  // Registering again takes the handler's mode.
  log.clear();
  // Switching off and on while running is what makes the layer register afresh.
  layer->setIsTouchEnabled(false);
  layer->setIsTouchEnabled(true);
  send(CCTOUCHBEGAN);
  EXPECT_EQ(log, (Log{"layer targeted began"}));

  engine->calls.clear();
  layer->unregisterScriptTouchHandler();
  testsupport::drainPool();
  EXPECT_EQ(scriptCalls(), (Log{"removeLuaHandler 2 0"}));
}

TEST_F(LayerInput, LeavingTheStageWithTouchOnDropsTheScriptHandler) {
  layer->registerScriptTouchHandler(5, false, -10, true);
  // With touch off, leaving keeps the handler.
  layer->onEnter();
  // The drop is tied to unregistering touch, so with touch off there is nothing to trigger it.
  layer->onExit();
  testsupport::drainPool();
  EXPECT_EQ(engine->count("removeLuaHandler"), 0);

  layer->setIsTouchEnabled(true);
  layer->onEnter();
  send(CCTOUCHBEGAN);
  send(CCTOUCHENDED);
  EXPECT_EQ(log, (Log{"layer targeted began"}));
  layer->onExit();
  testsupport::drainPool();
  EXPECT_EQ(engine->count("removeLuaHandler"), 1);

  // Entering again: standard, and no script to tell.
  log.clear();
  engine->calls.clear();
  // Touch is still enabled, so entering registers again. With the handler gone, the layer falls
  // back to standard mode.
  layer->onEnter();
  send(CCTOUCHBEGAN);
  EXPECT_EQ(log, (Log{"layer standard began"}));
  EXPECT_TRUE(engine->calls.empty());
}

// Registrations hold a reference; a dropped one goes at the next pool drain.
TEST_F(LayerInput, TouchRegistrationKeepsTheLayerAlive) {
  // Clears the autorelease reference from make, so that the count taken next holds lasting
  // references alone.
  testsupport::drainPool();
  const unsigned int before = layer->retainCount();
  layer->setIsTouchEnabled(true);
  layer->onEnter();
  testsupport::drainPool();
  EXPECT_EQ(layer->retainCount(), before + 1);
  layer->onExit();
  testsupport::drainPool();
  EXPECT_EQ(layer->retainCount(), before);
}

TEST_F(LayerInput, AccelerometerReceiverFollowsTheRunningState) {
  CCAccelerometer* accelerometer = CCAccelerometer::sharedAccelerometer();
  // Under multiple inheritance the delegate part of the layer can have another address than the
  // layer itself, so the comparison uses this pointer.
  CCAccelerometerDelegate* self = layer;
  layer->setIsAccelerometerEnabled(true);
  EXPECT_EQ(accelerometer->getDelegate(), nullptr) << "only recorded while not running";
  layer->onEnter();
  EXPECT_EQ(accelerometer->getDelegate(), self);

  // A transition may take the receiver; the finished entry takes it back.
  accelerometer->setDelegate(nullptr);
  layer->onEnterTransitionDidFinish();
  EXPECT_EQ(accelerometer->getDelegate(), self);

  layer->setIsAccelerometerEnabled(false);
  EXPECT_EQ(accelerometer->getDelegate(), nullptr);
  layer->setIsAccelerometerEnabled(true);
  EXPECT_EQ(accelerometer->getDelegate(), self);
  layer->onExit();
  EXPECT_EQ(accelerometer->getDelegate(), nullptr);
}

// The keypad registry holds one reference per registration.
TEST_F(LayerInput, KeypadRegistrationFollowsTheRunningState) {
  testsupport::drainPool();
  const unsigned int before = layer->retainCount();
  // The keypad registrations are observed through the reference count. Each reading drains first,
  // since a dropped registration keeps its reference until then.
  auto references = [this] {
    testsupport::drainPool();
    return layer->retainCount();
  };
  layer->setIsKeypadEnabled(true);
  EXPECT_EQ(references(), before) << "only recorded while not running";
  layer->onEnter();
  EXPECT_EQ(references(), before + 1);
  layer->setIsKeypadEnabled(false);
  EXPECT_EQ(references(), before);
  layer->setIsKeypadEnabled(true);
  EXPECT_EQ(references(), before + 1);
  layer->onExit();
  EXPECT_EQ(references(), before);
  // Leaving withdraws the registration but keeps the setting.
  EXPECT_TRUE(layer->getIsKeypadEnabled());
}

}  // namespace
