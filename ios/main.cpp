// gameshell: runs the engine headless. Until the full application launch
// lands, this drives the director on an empty scene.
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdio>
#include <string>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/layers_scenes_transitions_nodes/CCScene.h"
#include "crane2d/platform/CCApplication.h"
#include "crane2d/platform/CCEGLView.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/gl/CaptureSink.h"
#include "ios/LaunchOptions.h"

using namespace crane2d;

namespace {

class HeadlessApplication : public CCApplication {
 public:
  bool initInstance() override { return true; }
  bool applicationDidFinishLaunching() override {
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(&CCEGLView::sharedOpenGLView());
    director->setProjection(kCCDirectorProjection2D);
    director->setAnimationInterval(1.0 / 60);
    director->runWithScene(CCScene::node());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::optional<LaunchOptions> options =
      parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "gameshell: %s\n", error.c_str());
    return 2;
  }
  hostkit::Device::shared().usePreset(options->device);
  if (options->frames) hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
  if (!options->captureFolder.empty()) {
    hostkit::CaptureSink::shared().configure(options->captureFolder, options->captureEvery);
  }

  const hostkit::DeviceFacts& device = hostkit::Device::shared().facts();
  auto view = EAGLView::viewWithFrame(CCRect(0, 0, device.screenWidth, device.screenHeight),
                                      kEAGLColorFormatRGBA8, GL_DEPTH_COMPONENT16_OES);
  if (!view) {
    std::fprintf(stderr, "gameshell: no OpenGL ES 1.1 context could be made\n");
    return 1;
  }

  HeadlessApplication application;
  application.run();
  if (options->frames) {
    hostkit::RunLoop::main().stepRefreshes(*options->frames);
  } else {
    hostkit::RunLoop::main().run();
  }
  const std::string& written = hostkit::CaptureSink::shared().lastWrittenPath();
  if (!written.empty()) std::printf("gameshell: last frame written to %s\n", written.c_str());
  return 0;
}
