/*
 * Drives the shared director one stepped frame at a time and compares the order of scene
 * callbacks, draws and destructions with expected lists. Scenes and helper objects append to the
 * shared g_events, and frame() advances the clock before it calls mainLoop. A requested scene
 * change takes effect inside the next frame, after the scheduler's tick and before the draw, so
 * the tests call frame() after each request they want to observe. The pool drains at the end of
 * the frame, which is why destruction events come last. Point conversion is checked on a separate
 * director, and process exit in death tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/CCScheduler.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "hostkit/app/Clock.h"

using namespace crane2d;

namespace {

// Shared by all scenes and helpers, so one list shows their relative order. SetUp clears it
// because the previous test's teardown also logs.
std::vector<std::string> g_events;

class LoggingScene : public CCScene {
 public:
  // The creator's only reference is handed to the pool, so the scene lives past the next drain
  // only if the director holds it.
  static LoggingScene* create(const std::string& name) {
    auto* scene = new LoggingScene();
    scene->m_name = name;
    scene->init();
    scene->autorelease();
    return scene;
  }
  // Logged when the object really dies, which is at a pool drain and not at the release that gave
  // it up.
  ~LoggingScene() override { g_events.push_back(m_name + ".destroyed"); }
  void onEnter() override {
    g_events.push_back(m_name + ".onEnter");
    CCScene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    g_events.push_back(m_name + ".onEnterTransitionDidFinish");
    CCScene::onEnterTransitionDidFinish();
  }
  void onExit() override {
    g_events.push_back(m_name + ".onExit");
    CCScene::onExit();
  }
  void cleanup() override {
    g_events.push_back(m_name + ".cleanup");
    CCScene::cleanup();
  }
  void draw() override {
    g_events.push_back(m_name + ".draw");
    // The hook runs after the draw event is logged, and this override does not call the base draw
    // as the other overrides do.
    if (m_drawn) m_drawn(this);
  }

  std::string m_name;
  // A plain function pointer takes only lambdas without captures, so a test must pass extra state
  // through a static or the scene itself.
  void (*m_drawn)(LoggingScene*) = nullptr;
};

class Witness : public CCObject {
 public:
  ~Witness() override { g_events.push_back("witness.destroyed"); }
};

// Releases its object from inside the scheduler's tick.
class Releaser : public CCObject {
 public:
  // Clearing victim makes the release happen on one tick only, while lastDelta is refreshed by
  // every tick that reaches this target.
  void update(double dt) override {
    lastDelta = dt;
    if (victim) {
      victim->release();
      victim = nullptr;
      g_events.push_back("released");
    }
  }
  CCObject* victim = nullptr;
  // No real tick passes a negative delta here, so -1 means that update has not run.
  double lastDelta = -1;
};

class DirectorTest : public ::testing::Test {
 protected:
  // Stepped mode makes time move only through frame(). The animation is started again because the
  // director is shared and an earlier test may have left it stopped; events are cleared last,
  // after everything that could log.
  void SetUp() override {
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
    director = CCDirector::sharedDirector();
    director->startAnimation();
    g_events.clear();
  }
  void TearDown() override {
    // Hand the director a blank scene so the next test starts from no events.
    if (director->getRunningScene()) {
      director->replaceScene(CCScene::node());
      frame();
    }
    // Targets may be locals of the test, so the scheduler must not keep entries for them into the
    // next test. The pop afterwards drains whatever these removals left in the pool.
    CCScheduler::sharedScheduler()->unscheduleAllSelectors();
    CCPoolManager::getInstance()->pop();
  }
  // The clock has to move first, because mainLoop works out the frame's delta from it.
  void frame() {
    hostkit::Clock::shared().stepRefreshes(1);
    director->mainLoop();
  }
  CCDirector* director = nullptr;
};

// A push makes the covered scene exit but not clean up, since it will enter again after the pop.
// The popped scene gets both onExit and cleanup.
TEST_F(DirectorTest, PushAndPopDeliverEnterExitAndCleanup) {
  director->runWithScene(LoggingScene::create("first"));
  frame();
  director->pushScene(LoggingScene::create("second"));
  frame();
  director->popScene();
  frame();
  std::vector<std::string> expected = {
      "first.onEnter",  "first.onEnterTransitionDidFinish", "first.draw",
      "first.onExit",   "second.onEnter",  "second.onEnterTransitionDidFinish", "second.draw",
      "second.onExit",  "second.cleanup",
      "first.onEnter",  "first.onEnterTransitionDidFinish", "first.draw",
      "second.destroyed",  // released during the frame, destroyed by its drain
  };
  EXPECT_EQ(g_events, expected);
}

TEST_F(DirectorTest, ReplaceSceneCleansUpTheOutgoingScene) {
  director->runWithScene(LoggingScene::create("old"));
  frame();
  g_events.clear();
  director->replaceScene(LoggingScene::create("new"));
  // The flag is already set before the frame runs; the outgoing scene's onExit and cleanup follow
  // only in that frame.
  EXPECT_TRUE(director->isSendCleanupToScene());
  frame();
  std::vector<std::string> expected = {"old.onExit", "old.cleanup", "new.onEnter",
                                       "new.onEnterTransitionDidFinish", "new.draw", "old.destroyed"};
  EXPECT_EQ(g_events, expected);
}

TEST_F(DirectorTest, ThePoolDrainsAfterTheDraw) {
  static Witness* s_witness;
  // The witness starts with one reference, which the tick gives up. The release parks it in the
  // pool with count 1, so it outlives the draw. It is static so that the captureless lambda below
  // can reach it.
  s_witness = new Witness();
  Releaser releaser;
  releaser.victim = s_witness;
  CCScheduler::sharedScheduler()->scheduleUpdateForTarget(&releaser, 0, false);
  LoggingScene* scene = LoggingScene::create("scene");
  scene->m_drawn = [](LoggingScene*) {
    // Released during the tick, yet still alive while the frame draws.
    EXPECT_EQ(s_witness->retainCount(), 1u);
  };
  director->runWithScene(scene);
  frame();
  std::vector<std::string> expected = {"released", "scene.onEnter", "scene.onEnterTransitionDidFinish",
                                       "scene.draw", "witness.destroyed"};
  EXPECT_EQ(g_events, expected);
  // The releaser is on the stack, so its entry has to go before the test returns.
  CCScheduler::sharedScheduler()->unscheduleUpdateForTarget(&releaser);
}

TEST_F(DirectorTest, SteppedFramesAdvanceBySixtiethsAndPauseStopsTheScheduler) {
  Releaser clock;
  CCScheduler::sharedScheduler()->scheduleUpdateForTarget(&clock, 0, false);
  director->runWithScene(CCScene::node());
  frame();
  frame();
  // The wall clock has microsecond resolution.
  EXPECT_NEAR(clock.lastDelta, 1.0 / 60, 1e-6);

  director->stopAnimation();
  director->pause();
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 0.25);
  director->startAnimation();
  // Resetting the marker makes a single stray tick during the pause visible.
  clock.lastDelta = -1;
  unsigned int framesBefore = director->getFrames();
  // Thirty frames of 1/60 s step the clock by half a second. If the pause were counted, the delta
  // after the resume would be about 31/60 instead of 1/60.
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(clock.lastDelta, -1);  // nothing scheduled ran while paused
  EXPECT_EQ(director->getFrames(), framesBefore + 30);  // but the scene was still drawn

  director->resume();
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
  frame();
  // Only the time since the resume reaches the scheduler, not the pause.
  EXPECT_NEAR(clock.lastDelta, 1.0 / 60, 1e-6);
  CCScheduler::sharedScheduler()->unscheduleUpdateForTarget(&clock);
}

// While stopped, a frame does not even perform the pending scene change. The request is kept and
// carried out by the first frame after the restart.
TEST_F(DirectorTest, StoppedAnimationIgnoresFrames) {
  director->runWithScene(LoggingScene::create("scene"));
  director->stopAnimation();
  frame();
  EXPECT_TRUE(g_events.empty());
  director->startAnimation();
  frame();
  EXPECT_FALSE(g_events.empty());
}

// Both statements end the process, so they run in a child process through EXPECT_EXIT. Popping the
// only scene ends it just as end() does.
TEST(DirectorDeathTest, EndAndPoppingTheLastSceneExitTheProcessWithZero) {
  EXPECT_EXIT(CCDirector::sharedDirector()->end(), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        CCDirector* director = CCDirector::sharedDirector();
        director->runWithScene(CCScene::node());
        director->popScene();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(DirectorOrientation, PointConversionTable) {
  struct Case {
    ccDeviceOrientation orientation;
    CCPoint toGL;
    CCPoint toUI;
  };
  // Window 320 x 480 points, point (10, 20).
  const Case cases[] = {
      {CCDeviceOrientationPortrait, {10, 460}, {10, 460}},
      {CCDeviceOrientationPortraitUpsideDown, {310, 20}, {310, 20}},
      {CCDeviceOrientationLandscapeLeft, {20, 10}, {20, 10}},
      {CCDeviceOrientationLandscapeRight, {460, 310}, {300, 470}},
  };
  // Deriving gives access to the window size and orientation members, so the conversions can be
  // tested without a view and without touching the shared director.
  class SizedDirector : public CCDisplayLinkDirector {
   public:
    SizedDirector() {
      init();
      m_obWinSizeInPoints = CCSize(320, 480);
    }
    void orient(ccDeviceOrientation o) { m_eDeviceOrientation = o; }
  };
  auto* director = new SizedDirector();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.orientation);
    director->orient(c.orientation);
    CCPoint gl = director->convertToGL(CCPoint(10, 20));
    CCPoint ui = director->convertToUI(CCPoint(10, 20));
    EXPECT_TRUE(CCPoint::CCPointEqualToPoint(gl, c.toGL)) << gl.x << "," << gl.y;
    EXPECT_TRUE(CCPoint::CCPointEqualToPoint(ui, c.toUI)) << ui.x << "," << ui.y;
  }
  // In landscape the 320 x 480 window is reported as 480 x 320.
  director->orient(CCDeviceOrientationLandscapeLeft);
  EXPECT_EQ(director->getWinSize().width, 480);
  EXPECT_EQ(director->getWinSize().height, 320);
  EXPECT_EQ(director->getDisplaySizeInPixels().width, 0);  // never swapped, set by the view
  // The release only parks the director; the pop on the next line destroys it.
  director->release();
  CCPoolManager::getInstance()->pop();
}

}  // namespace
