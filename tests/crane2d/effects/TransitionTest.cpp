/*
 * Runs scene transitions through the real director, with a stepped clock so that frame counts are
 * repeatable. A test starts a scene, replaces or pushes it with a transition, and steps frames
 * until the in scene is the running one; then it checks callback order, touch dispatching,
 * visibility, draw order or grid size. Creating a transition already turns touch dispatching off,
 * and the hand-over or the destruction of the last pending transition turns it on again. The
 * director, the touch dispatcher, the clock and the autorelease pool are shared by the tests, so
 * each test has to leave them usable for the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/CCScheduler.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/effects/CCGrid.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayer.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransition.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransitionRadial.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "hostkit/app/Clock.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/support/crane2d/SharedGLView.h"

namespace {

using namespace crane2d;

// Shared log of all recording scenes. SetUp empties it, and tests that compare it empty it again
// once the out scene has entered, so that the scene's own start is not in the list.
std::vector<std::string> g_events;

// Logs each lifecycle call under the scene's name before passing it to the base class. That keeps
// the order of the log equal to the order in which the calls arrive.
class RecordingScene : public CCScene {
 public:
  static RecordingScene* create(const std::string& name) {
    auto* scene = new RecordingScene();
    // Named before init(), so that a callback can never log an empty name.
    scene->m_name = name;
    scene->init();
    // The caller gets no reference of its own: a test that needs the scene or its layers after the
    // hand-over must retain them.
    scene->autorelease();
    return scene;
  }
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

  std::string m_name;
};

// A layer that counts the touches that reach it.
class TapLayer : public CCLayer {
 public:
  static TapLayer* create() {
    auto* layer = new TapLayer();
    layer->init();
    layer->autorelease();
    layer->setIsTouchEnabled(true);
    return layer;
  }
  // Adds one per call and not per touch in the set, which is the same thing here because the tests
  // tap with a single finger.
  void ccTouchesBegan(CCSet*, CCEvent*) override { ++m_nTaps; }

  int m_nTaps = 0;
};

class Transitions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    // Time moves only when frame() steps it, so a duration always takes the same number of frames.
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
    director = CCDirector::sharedDirector();
    director->startAnimation();
    g_events.clear();
  }
  void TearDown() override {
    // The replacement happens inside the main loop, hence the frame after it. The empty scene
    // pushes out the test's last scene, and the pool is emptied afterwards to destroy what was
    // autoreleased.
    director->replaceScene(CCScene::node());
    frame();
    CCPoolManager::getInstance()->pop();
  }
  void frame() {
    // The clock moves first so that the loop sees the elapsed refresh.
    hostkit::Clock::shared().stepRefreshes(1);
    director->mainLoop();
  }
  // Frames until the in scene runs (at most `limit`); the count.
  int runUntilRunning(CCScene* in, int limit = 600) {
    // Returns 0 when the scene is already running and the limit when it never gets to run, so a
    // caller can tell a stuck transition by comparing with the limit.
    int frames = 0;
    while (director->getRunningScene() != in && frames < limit) {
      frame();
      ++frames;
    }
    return frames;
  }
  bool touchesOn() const { return CCTouchDispatcher::sharedDispatcher()->isDispatchEvents(); }

  CCDirector* director = nullptr;
};

TEST_F(Transitions, ReplaceHandsOverWithEnterAndExitInOrder) {
  RecordingScene* out = RecordingScene::create("out");
  director->runWithScene(out);
  frame();
  g_events.clear();

  RecordingScene* in = RecordingScene::create("in");
  CCTransitionScene* transition = CCTransitionFade::transitionWithDuration(0.5, in, ccColor3B{255, 255, 255});
  ASSERT_NE(transition, nullptr);
  // Touches are off as soon as the transition exists, before the director has been given it.
  EXPECT_FALSE(touchesOn());
  director->replaceScene(transition);
  runUntilRunning(in);
  // The out scene leaves before the in scene is told that the transition has finished. Its cleanup
  // comes last, because a replaced scene will not return.
  EXPECT_EQ(g_events, (std::vector<std::string>{"in.onEnter", "out.onExit", "in.onEnterTransitionDidFinish",
                                                 "out.cleanup"}));
  EXPECT_TRUE(touchesOn());
  EXPECT_TRUE(in->getIsVisible());
}

TEST_F(Transitions, PushKeepsTheOutSceneForItsReturn) {
  RecordingScene* out = RecordingScene::create("out");
  director->runWithScene(out);
  frame();
  g_events.clear();
  RecordingScene* in = RecordingScene::create("in");
  director->pushScene(CCTransitionMoveInL::transitionWithDuration(0.25, in));
  runUntilRunning(in);
  // No cleanup is logged for the out scene: it stays on the director's stack and must keep its
  // actions and timers for its return.
  EXPECT_EQ(g_events, (std::vector<std::string>{"in.onEnter", "out.onExit", "in.onEnterTransitionDidFinish"}));
  // The transition may hide or move scenes while it runs, so both must be back in their normal
  // state at the end.
  EXPECT_TRUE(out->getIsVisible());
  EXPECT_FLOAT_EQ(in->getPosition().x, 0);
}

TEST_F(Transitions, FactoriesRefuseMissingScenes) {
  EXPECT_EQ(CCTransitionFade::transitionWithDuration(1, nullptr, ccColor3B{0, 0, 0}), nullptr);
  // A refused transition will never run to a hand-over, so it must not leave touches switched off.
  EXPECT_TRUE(touchesOn());
  director->runWithScene(RecordingScene::create("out"));
  frame();
  EXPECT_EQ(CCTransitionFlipX::transitionWithDuration(1, nullptr, kOrientationRightOver), nullptr);
  EXPECT_TRUE(touchesOn());
}

TEST_F(Transitions, AnUnrunTransitionDestroyedGivesTouchesBack) {
  director->runWithScene(RecordingScene::create("out"));
  frame();
  CCTransitionScene* first = CCTransitionCrossFade::transitionWithDuration(1, RecordingScene::create("a"));
  CCTransitionScene* second = CCTransitionRadialCW::transitionWithDuration(1, RecordingScene::create("b"));
  // The extra references decide when each transition dies: the first pop takes away the pool's
  // references, and the second transition lives on through its retain alone.
  first->retain();
  second->retain();
  EXPECT_FALSE(touchesOn());
  first->release();
  CCPoolManager::getInstance()->pop();
  EXPECT_FALSE(touchesOn()) << "another transition is still pending";
  second->release();
  CCPoolManager::getInstance()->pop();
  // Touches return with the last pending transition, not with the first one destroyed.
  EXPECT_TRUE(touchesOn());
}

TEST_F(Transitions, SceneOrderPerClass) {
  director->runWithScene(RecordingScene::create("out"));
  frame();
  struct Case {
    const char* name;
    std::function<CCTransitionScene*(CCScene*)> make;
    // Whether the in scene is expected to be drawn above the out scene. Effects that take the out
    // scene apart need it on top, so for them this is false.
    bool inOnTop;
  };
  const Case cases[] = {
      {"move in", [](CCScene* s) { return CCTransitionMoveInR::transitionWithDuration(1, s); }, true},
      {"slide in L", [](CCScene* s) { return CCTransitionSlideInL::transitionWithDuration(1, s); }, false},
      {"slide in B", [](CCScene* s) { return CCTransitionSlideInB::transitionWithDuration(1, s); }, true},
      {"turn off tiles", [](CCScene* s) { return CCTransitionTurnOffTiles::transitionWithDuration(1, s); }, false},
      {"fade down", [](CCScene* s) { return CCTransitionFadeDown::transitionWithDuration(1, s); }, false},
      {"radial", [](CCScene* s) { return CCTransitionRadialCCW::transitionWithDuration(1, s); }, false},
      {"page turn", [](CCScene* s) { return CCTransitionPageTurn::transitionWithDuration(1, s, false); }, false},
      {"page turn back", [](CCScene* s) { return CCTransitionPageTurn::transitionWithDuration(1, s, true); }, true},
  };
  for (const Case& c : cases) {
    // The transitions are created but not run, as the order can be read straight away. TearDown
    // empties the pool that holds them.
    CCTransitionScene* t = c.make(RecordingScene::create("in"));
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->isInSceneOnTop(), c.inOnTop) << c.name;
  }
}

// Every catalogue class runs to its end at 1/60 s frames: touches held off
// until the hand-over, the in scene left visible at the origin, unscaled.
TEST_F(Transitions, EveryClassRunsToItsHandOver) {
  using Make = std::function<CCTransitionScene*(CCScene*)>;
  // The name serves both as the in scene's name and as the label of a failure. All durations are
  // 0.3 s, which is 18 frames.
  const std::pair<const char*, Make> catalogue[] = {
      {"RotoZoom", [](CCScene* s) { return CCTransitionRotoZoom::transitionWithDuration(0.3, s); }},
      {"JumpZoom", [](CCScene* s) { return CCTransitionJumpZoom::transitionWithDuration(0.3, s); }},
      {"MoveInL", [](CCScene* s) { return CCTransitionMoveInL::transitionWithDuration(0.3, s); }},
      {"MoveInT", [](CCScene* s) { return CCTransitionMoveInT::transitionWithDuration(0.3, s); }},
      {"SlideInR", [](CCScene* s) { return CCTransitionSlideInR::transitionWithDuration(0.3, s); }},
      {"SlideInT", [](CCScene* s) { return CCTransitionSlideInT::transitionWithDuration(0.3, s); }},
      {"ShrinkGrow", [](CCScene* s) { return CCTransitionShrinkGrow::transitionWithDuration(0.3, s); }},
      {"FlipX", [](CCScene* s) { return CCTransitionFlipX::transitionWithDuration(0.3, s, kOrientationLeftOver); }},
      {"FlipY", [](CCScene* s) { return CCTransitionFlipY::transitionWithDuration(0.3, s, kOrientationUpOver); }},
      {"FlipAngular", [](CCScene* s) { return CCTransitionFlipAngular::transitionWithDuration(0.3, s, kOrientationRightOver); }},
      {"ZoomFlipX", [](CCScene* s) { return CCTransitionZoomFlipX::transitionWithDuration(0.3, s, kOrientationRightOver); }},
      {"ZoomFlipAngular", [](CCScene* s) { return CCTransitionZoomFlipAngular::transitionWithDuration(0.3, s, kOrientationLeftOver); }},
      {"Fade", [](CCScene* s) { return CCTransitionFade::transitionWithDuration(0.3, s, ccColor3B{0, 0, 0}); }},
      {"CrossFade", [](CCScene* s) { return CCTransitionCrossFade::transitionWithDuration(0.3, s); }},
      {"TurnOffTiles", [](CCScene* s) { return CCTransitionTurnOffTiles::transitionWithDuration(0.3, s); }},
      {"SplitCols", [](CCScene* s) { return CCTransitionSplitCols::transitionWithDuration(0.3, s); }},
      {"SplitRows", [](CCScene* s) { return CCTransitionSplitRows::transitionWithDuration(0.3, s); }},
      {"FadeTR", [](CCScene* s) { return CCTransitionFadeTR::transitionWithDuration(0.3, s); }},
      {"FadeBL", [](CCScene* s) { return CCTransitionFadeBL::transitionWithDuration(0.3, s); }},
      {"FadeUp", [](CCScene* s) { return CCTransitionFadeUp::transitionWithDuration(0.3, s); }},
      {"PageTurn", [](CCScene* s) { return CCTransitionPageTurn::transitionWithDuration(0.3, s, false); }},
      {"PageTurnBack", [](CCScene* s) { return CCTransitionPageTurn::transitionWithDuration(0.3, s, true); }},
      {"RadialCCW", [](CCScene* s) { return CCTransitionRadialCCW::transitionWithDuration(0.3, s); }},
      {"RadialCW", [](CCScene* s) { return CCTransitionRadialCW::transitionWithDuration(0.3, s); }},
  };
  director->runWithScene(RecordingScene::create("start"));
  frame();
  for (const auto& [name, make] : catalogue) {
    CCScene* out = director->getRunningScene();
    // Without this reference a replaced scene could be destroyed at the hand-over, before its
    // visibility is checked below.
    out->retain();
    RecordingScene* in = RecordingScene::create(name);
    CCTransitionScene* transition = make(in);
    ASSERT_NE(transition, nullptr) << name;
    director->replaceScene(transition);
    // Makes the director take up the transition, so touches are checked while it is running. This
    // frame is not part of the count that follows.
    frame();
    EXPECT_FALSE(touchesOn()) << name;
    const int frames = runUntilRunning(in, 120);
    // A count equal to the limit means that the loop gave up waiting.
    EXPECT_LT(frames, 120) << name << " never handed over";
    // 18 frames of action less the one already stepped above.
    EXPECT_GE(frames, 17) << name << " ended before its duration";
    EXPECT_TRUE(touchesOn()) << name;
    EXPECT_TRUE(in->getIsVisible()) << name;
    EXPECT_FLOAT_EQ(in->getPosition().x, 0) << name;
    EXPECT_FLOAT_EQ(in->getScale(), 1) << name;
    EXPECT_TRUE(out->getIsVisible()) << name;
    out->release();
    // Effects that run on the in scene give it a grid. One left active would keep drawing the
    // scene through the effect after the transition.
    EXPECT_TRUE(in->getGrid() == nullptr || !in->getGrid()->isActive()) << name;
  }
}

}  // namespace

namespace {

using Make = std::function<CCTransitionScene*(CCScene*)>;

// Taps on the view while a representative set runs at 1/60 s frames reach
// no layer of either scene; the hand-over comes at the frame its 0.3 s
// duration gives, and the next tap reaches the in scene's layer only.
TEST_F(Transitions, TouchesAreHeldOffUntilTheHandOver) {
  // A smaller set than the full catalogue, with plain, flipping, grid-based, radial and moving
  // transitions.
  const std::pair<const char*, Make> set[] = {
      {"Fade", [](CCScene* s) { return CCTransitionFade::transitionWithDuration(0.3, s, ccColor3B{0, 0, 0}); }},
      {"FlipX", [](CCScene* s) { return CCTransitionFlipX::transitionWithDuration(0.3, s, kOrientationLeftOver); }},
      {"PageTurn", [](CCScene* s) { return CCTransitionPageTurn::transitionWithDuration(0.3, s, false); }},
      {"RadialCW", [](CCScene* s) { return CCTransitionRadialCW::transitionWithDuration(0.3, s); }},
      {"TurnOffTiles", [](CCScene* s) { return CCTransitionTurnOffTiles::transitionWithDuration(0.3, s); }},
      {"SplitCols", [](CCScene* s) { return CCTransitionSplitCols::transitionWithDuration(0.3, s); }},
      {"MoveInL", [](CCScene* s) { return CCTransitionMoveInL::transitionWithDuration(0.3, s); }},
  };
  hostkit::TouchDriver finger(*EAGLView::sharedEGLView());
  // A finger pressed and lifted at the same point, with the same id for both halves so that they
  // form one touch.
  auto tap = [&finger] {
    finger.began({{0, 100, 100}});
    finger.ended({{0, 100, 100}});
  };
  // The layers outlive their scenes, which go at the hand-over.
  std::vector<TapLayer*> layers;
  // Adds a counting layer to a scene and keeps a reference to it, so that its count can still be
  // read after the scene is gone. The references are given back at the end of the test.
  auto layerIn = [&layers](CCScene* scene) {
    layers.push_back(TapLayer::create());
    layers.back()->retain();
    scene->addChild(layers.back());
    return layers.back();
  };
  RecordingScene* start = RecordingScene::create("start");
  TapLayer* outLayer = layerIn(start);
  director->runWithScene(start);
  frame();
  tap();
  // Shows that a tap does arrive when nothing holds it off. Without this, the zero counts below
  // would prove nothing.
  ASSERT_EQ(outLayer->m_nTaps, 1) << "taps reach a running scene";

  for (const auto& [name, make] : set) {
    SCOPED_TRACE(name);
    // This layer was the in layer of the round before and still holds the tap that ended it.
    outLayer->m_nTaps = 0;
    RecordingScene* in = RecordingScene::create(name);
    TapLayer* inLayer = layerIn(in);
    director->replaceScene(make(in));
    int frames = 0;
    // Written out in place of runUntilRunning because a tap has to precede each frame. The first
    // tap comes while the old scene is still running and must be held off too, since the
    // transition already exists.
    while (director->getRunningScene() != in && frames < 120) {
      tap();
      frame();
      ++frames;
    }
    EXPECT_EQ(outLayer->m_nTaps, 0);
    EXPECT_EQ(inLayer->m_nTaps, 0);
    // 18 frames of action, the finishing tick and the scene switch.
    EXPECT_GE(frames, 19);
    // The upper bound leaves a few frames for the end of the transition and still catches one that
    // lasts noticeably longer than its 0.3 s.
    EXPECT_LE(frames, 22);
    tap();
    EXPECT_EQ(inLayer->m_nTaps, 1);
    // The replaced scene's layer is still alive through its extra reference, so a dispatcher that
    // kept it registered would be noticed here.
    EXPECT_EQ(outLayer->m_nTaps, 0);
    // The scene just entered is the out scene of the next round.
    outLayer = inLayer;
  }
  for (TapLayer* layer : layers) layer->release();
}

// The tile and page grids follow the window's aspect: 12 tiles up and as
// many across as keeps them square; the page turn 16 along the longer side.
TEST_F(Transitions, TileGridsPerWindowSize) {
  struct Case {
    ccDeviceOrientation orientation;
    float width, height;
    // Expected grid sizes in cells, for the tile effects and for the page turn.
    ccGridSize tiles, page;
  };
  // Twelve tiles up a height of 320 give 12 * 480 / 320 = 18 across; with the sides swapped, 12 *
  // 320 / 480 = 8. The page turn swaps its 16 and 12 along with the sides.
  const Case table[] = {
      {CCDeviceOrientationPortrait, 480, 320, ccg(18, 12), ccg(16, 12)},
      {CCDeviceOrientationLandscapeLeft, 320, 480, ccg(8, 12), ccg(12, 16)},
  };
  const std::pair<const char*, Make> tiled[] = {
      {"TurnOffTiles", [](CCScene* s) { return CCTransitionTurnOffTiles::transitionWithDuration(0.3, s); }},
      {"FadeTR", [](CCScene* s) { return CCTransitionFadeTR::transitionWithDuration(0.3, s); }},
      {"FadeDown", [](CCScene* s) { return CCTransitionFadeDown::transitionWithDuration(0.3, s); }},
  };
  const Make page = [](CCScene* s) { return CCTransitionPageTurn::transitionWithDuration(0.3, s, false); };
  // Starts the transition and gives the out scene's grid size after a frame.
  auto gridOfOutScene = [this](const Make& make) {
    CCScene* out = director->getRunningScene();
    // The scene is inspected while the transition runs, so it is held until its grid size has been
    // read.
    out->retain();
    CCScene* in = RecordingScene::create("in");
    director->replaceScene(make(in));
    // The first frame lets the director switch to the transition, and the second runs it one step
    // further.
    frame();
    frame();
    // A missing grid is reported as 0 x 0, which fails the comparisons instead of dereferencing
    // null.
    const ccGridSize size = out->getGrid() ? out->getGrid()->getGridSize() : ccg(0, 0);
    out->release();
    // Lets the transition finish, so that the next call finds an ordinary running scene and not a
    // transition.
    runUntilRunning(in);
    return size;
  };
  director->runWithScene(RecordingScene::create("start"));
  frame();
  for (const Case& c : table) {
    SCOPED_TRACE(c.orientation);
    director->setDeviceOrientation(c.orientation);
    // The expected grids hold for these window sizes, so a different size stops the test before
    // any misleading comparison.
    ASSERT_FLOAT_EQ(director->getWinSize().width, c.width);
    ASSERT_FLOAT_EQ(director->getWinSize().height, c.height);
    for (const auto& [name, make] : tiled) {
      const ccGridSize size = gridOfOutScene(make);
      EXPECT_EQ(size.x, c.tiles.x) << name;
      EXPECT_EQ(size.y, c.tiles.y) << name;
    }
    const ccGridSize size = gridOfOutScene(page);
    EXPECT_EQ(size.x, c.page.x) << "page turn";
    EXPECT_EQ(size.y, c.page.y) << "page turn";
  }
  // The director is shared, and other tests count on the 480 x 320 window.
  director->setDeviceOrientation(CCDeviceOrientationPortrait);
}

}  // namespace
