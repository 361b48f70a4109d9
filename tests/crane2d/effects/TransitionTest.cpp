#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/CCScheduler.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/effects/CCGrid.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransition.h"
#include "crane2d/layers_scenes_transitions_nodes/CCTransitionRadial.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "hostkit/app/Clock.h"
#include "tests/support/SharedGLView.h"

namespace {

using namespace crane2d;

std::vector<std::string> g_events;

class RecordingScene : public CCScene {
 public:
  static RecordingScene* create(const std::string& name) {
    auto* scene = new RecordingScene();
    scene->m_name = name;
    scene->init();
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

class Transitions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
    director = CCDirector::sharedDirector();
    director->startAnimation();
    g_events.clear();
  }
  void TearDown() override {
    director->replaceScene(CCScene::node());
    frame();
    CCPoolManager::getInstance()->pop();
  }
  void frame() {
    hostkit::Clock::shared().stepRefreshes(1);
    director->mainLoop();
  }
  // Frames until the in scene runs (at most `limit`); the count.
  int runUntilRunning(CCScene* in, int limit = 600) {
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
  EXPECT_FALSE(touchesOn());
  director->replaceScene(transition);
  runUntilRunning(in);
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
  EXPECT_EQ(g_events, (std::vector<std::string>{"in.onEnter", "out.onExit", "in.onEnterTransitionDidFinish"}));
  EXPECT_TRUE(out->getIsVisible());
  EXPECT_FLOAT_EQ(in->getPosition().x, 0);
}

TEST_F(Transitions, FactoriesRefuseMissingScenes) {
  EXPECT_EQ(CCTransitionFade::transitionWithDuration(1, nullptr, ccColor3B{0, 0, 0}), nullptr);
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
  first->retain();
  second->retain();
  EXPECT_FALSE(touchesOn());
  first->release();
  CCPoolManager::getInstance()->pop();
  EXPECT_FALSE(touchesOn()) << "another transition is still pending";
  second->release();
  CCPoolManager::getInstance()->pop();
  EXPECT_TRUE(touchesOn());
}

TEST_F(Transitions, SceneOrderPerClass) {
  director->runWithScene(RecordingScene::create("out"));
  frame();
  struct Case {
    const char* name;
    std::function<CCTransitionScene*(CCScene*)> make;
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
    CCTransitionScene* t = c.make(RecordingScene::create("in"));
    ASSERT_NE(t, nullptr) << c.name;
    EXPECT_EQ(t->isInSceneOnTop(), c.inOnTop) << c.name;
  }
}

// Every catalogue class runs to its end at 1/60 s frames: touches held off
// until the hand-over, the in scene left visible at the origin, unscaled.
TEST_F(Transitions, EveryClassRunsToItsHandOver) {
  using Make = std::function<CCTransitionScene*(CCScene*)>;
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
    out->retain();
    RecordingScene* in = RecordingScene::create(name);
    CCTransitionScene* transition = make(in);
    ASSERT_NE(transition, nullptr) << name;
    director->replaceScene(transition);
    frame();
    EXPECT_FALSE(touchesOn()) << name;
    const int frames = runUntilRunning(in, 120);
    EXPECT_LT(frames, 120) << name << " never handed over";
    EXPECT_GE(frames, 17) << name << " ended before its duration";
    EXPECT_TRUE(touchesOn()) << name;
    EXPECT_TRUE(in->getIsVisible()) << name;
    EXPECT_FLOAT_EQ(in->getPosition().x, 0) << name;
    EXPECT_FLOAT_EQ(in->getScale(), 1) << name;
    EXPECT_TRUE(out->getIsVisible()) << name;
    out->release();
    EXPECT_TRUE(in->getGrid() == nullptr || !in->getGrid()->isActive()) << name;
  }
}

}  // namespace
