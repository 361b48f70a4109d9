/*
 * Builds a GL view for each test and takes it down again, going through process-wide singletons:
 * the device, the director, the capture sink and the application. The device preset is chosen
 * before the view is made, and the view exists before the director is given one. A final pump lets
 * the pending layout happen before the test body starts.
 */
#ifndef TESTS_SUPPORT_CRANE2D_GLVIEWFIXTURE_H
#define TESTS_SUPPORT_CRANE2D_GLVIEWFIXTURE_H

#include <gtest/gtest.h>

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <memory>

#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCEGLView.h"
#include "crane2d/platform/ios/CCDirectorCaller.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/gl/CaptureSink.h"

namespace testsupport {

// A 320 x 480 GL view (RGBA8, 16-bit depth) laid out and set on the director.
class GLViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    hostkit::Device::shared().usePreset("iphone-retina");
    hostkit::CaptureSink::shared().resetForTests();
    view_ = crane2d::EAGLView::viewWithFrame(crane2d::CCRect(0, 0, 320, 480), crane2d::kEAGLColorFormatRGBA8,
                                             GL_DEPTH_COMPONENT16_OES);
    ASSERT_NE(view_, nullptr);
    crane2d::CCDirector::sharedDirector()->setOpenGLView(&crane2d::CCEGLView::sharedOpenGLView());
    crane2d::CCDirector::sharedDirector()->reshapeProjection(crane2d::CCSize(0, 0));
    pump();
  }

  void TearDown() override {
    // The director outlives the test, so its scale is put back, and the pump runs while the view
    // still exists.
    crane2d::CCDirector::sharedDirector()->setContentScaleFactor(1);
    pump();
    view_.reset();
    crane2d::CCDirectorCaller::destroy();
    // Also reset in SetUp, so a test neither sees nor leaves captured state.
    hostkit::CaptureSink::shared().resetForTests();
    hostkit::Application::shared().resetForTests();
    hostkit::Device::shared().usePreset(hostkit::Device::kDefaultClass);
  }

  // One run-loop turn: pending layouts happen here.
  static void pump() { hostkit::RunLoop::main().runOnce(); }

  // Constructed before SetUp and destroyed after TearDown, so it spans both.
  hostkit::SystemLogCapture quietLog_;
  std::unique_ptr<crane2d::EAGLView> view_;
};

}  // namespace testsupport

#endif
