/*
 * Gives widget tests a running scene that they can touch, step and read pixels from. SetUp builds
 * the view, driver, clock and scene in that order and runs one frame; TearDown takes the scene
 * down again, because director, dispatcher and touch layer are shared between tests. A test sends
 * touches with down, moveTo and up, and lets time pass only through frame.
 */
#ifndef TESTS_FRAMEWORK_UI_WIDGETSTAGE_H
#define TESTS_FRAMEWORK_UI_WIDGETSTAGE_H

#include <optional>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"
#include "framework/display/VLTouchDelegate.h"
#include "hostkit/app/Clock.h"
#include "hostkit/ui/input/InputDriver.h"
#include "tests/support/crane2d/RenderReadback.h"
#include "tests/support/crane2d/SharedGLView.h"
#include "tests/support/framework/AnimFolder.h"

// A running scene with the framework's touch layer on the 480 x 320 GL view,
// the anim fixtures loaded, touches injected through the view and frames
// stepped on the stepped clock.
class WidgetStage : public AnimFolder {
 protected:
  static constexpr float kViewHeight = 320;

  void SetUp() override {
    AnimFolder::SetUp();
    ASSERT_TRUE(testsupport::ensureGLView());
    loadAll();
    driver.emplace(*crane2d::EAGLView::sharedEGLView());
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
    crane2d::CCTouchDispatcher::sharedDispatcher()->removeAllDelegates();
    scene = crane2d::CCScene::node();
    vortlane::VLTouchDelegate* layer = vortlane::VLTouchDelegate::instance();
    layer->setIsTouchEnable(false);
    scene->addChild(layer);
    crane2d::CCDirector::sharedDirector()->runWithScene(scene);
    // The director enters the new scene in its main loop, so one frame is needed before touches
    // can reach it.
    frame();
  }
  void TearDown() override {
    // The layer is a shared instance and a node can have only one parent, so it must leave this
    // scene before the next SetUp adds it again.
    vortlane::VLTouchDelegate::instance()->removeFromParentAndCleanup(true);
    crane2d::CCDirector::sharedDirector()->replaceScene(crane2d::CCScene::node());
    frame();
    crane2d::CCTouchDispatcher::sharedDispatcher()->removeAllDelegates();
    crane2d::CCPoolManager::getInstance()->pop();
  }
  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      // The clock moves first, so the main loop sees 1/60 s gone by.
      hostkit::Clock::shared().stepRefreshes(1);
      crane2d::CCDirector::sharedDirector()->mainLoop();
    }
  }
  // GL coordinates in, view coordinates to the driver.
  static std::vector<hostkit::Finger> at(float x, float y) { return {{0, x, kViewHeight - y}}; }
  void down(float x, float y) { driver->began(at(x, y)); }
  void moveTo(float x, float y) { driver->moved(at(x, y)); }
  void up(float x, float y) { driver->ended(at(x, y)); }
  void tap(float x, float y) {
    down(x, y);
    up(x, y);
  }
  static testsupport::Rgb pixel(crane2d::CCNode* root, float x, float y) {
    testsupport::render(root);
    return testsupport::pixelAt(static_cast<int>(x), static_cast<int>(y));
  }

  std::optional<hostkit::TouchDriver> driver;
  crane2d::CCScene* scene = nullptr;
};

#endif
