// gameshell: the process entry. The platform's part of a phone's launch
// (device, folders, clock, capture, a desktop window for the screen) comes
// from the command line; then the application controller launches the game as
// on the device.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/support/CCUserDefault.h"
#include "framework/head/AppInformation.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/LifeCycle.h"
#include "hostkit/app/LifeCycleSignals.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/foundation/WritableFolder.h"
#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/EglDisplay.h"
#include "hostkit/media/AudioOutput.h"
#include "hostkit/window/DesktopWindow.h"
#include "ios/AppController.h"
#include "ios/GameIdentity.h"
#include "ios/LaunchOptions.h"
#include "ios/ResourceFolder.h"
#include "ios/SceneLeaveAlerts.h"
#include "ios/SceneLeavePlatform.h"

namespace {

// Documents: the given folder, else the platform's default for this game.
std::string writableFolder(const LaunchOptions& options) {
  if (!options.writable.empty()) return options.writable;
  return hostkit::defaultWritableFolder(kGameBundleIdentifier);
}

// The platform's life-cycle steps reach the controller as on the device.
void deliverLifeCycle(AppController& controller) {
  hostkit::LifeCycle::shared().setDelegate({
      [&controller] { controller.applicationWillResignActive(); },
      [&controller] { controller.applicationDidEnterBackground(); },
      [&controller] { controller.applicationWillEnterForeground(); },
      [&controller] { controller.applicationDidBecomeActive(); },
      [&controller] {
        controller.applicationWillTerminate();
        // What the scripts stored is kept, however the process is ended.
        if (crane2d::CCUserDefault* defaults = crane2d::CCUserDefault::existingUserDefault()) defaults->flush();
      },
      [&controller] { controller.applicationDidReceiveMemoryWarning(); },
  });
  hostkit::installLifeCycleSignals();
}

// The screen as a window, showing the captured frames.
std::unique_ptr<hostkit::DesktopWindow> openWindow(const LaunchOptions& options) {
  std::string error;
  const std::string title = hostkit::Bundle::mainBundle().infoValue("CFBundleDisplayName");
  std::unique_ptr<hostkit::DesktopWindow> window = hostkit::DesktopWindow::open(title, options.scale, &error);
  if (!window) {
    std::fprintf(stderr, "gameshell: %s\n", error.c_str());
    return nullptr;
  }
  if (window->scale() != options.scale) {
    std::printf("gameshell: the window does not fit the desktop at scale %g: it opens at scale %g\n", options.scale,
                window->scale());
  }
  // What plays in a window is heard on the desktop, where it has sound.
  if (!hostkit::useDesktopAudioOutput()) std::printf("gameshell: no sound device: the game plays without sound\n");
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  // Before any thread starts, so that every thread inherits the block.
  hostkit::blockLifeCycleSignals();
  // Each line reaches a pipe or a file when it is written, as on a terminal:
  // whoever follows a run's output sees its lines as they happen.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  installGameIdentity();
  std::string error;
  std::optional<LaunchOptions> options = parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "gameshell: %s\n(gameshell --help lists the options)\n", error.c_str());
    return 2;
  }
  if (options->help || options->version) {
    std::fputs((options->help ? launchUsage() : launchVersion() + "\n").c_str(), stdout);
    return 0;
  }
  const std::string refused = refusedResourceFolder(options->resources);
  if (!refused.empty()) {
    std::fprintf(stderr, "gameshell: %s\n", refused.c_str());
    return 2;
  }
  if (options->check) return 0;
  std::error_code failure;
  const std::filesystem::path resources = std::filesystem::absolute(options->resources, failure);
  const std::string writable = writableFolder(*options);
  std::filesystem::create_directories(writable, failure);
  if (failure) {
    std::fprintf(stderr, "gameshell: the writable folder %s cannot be made: %s\n", writable.c_str(),
                 failure.message().c_str());
    return 2;
  }
  // Headless, the GL driver starts now on a worker thread, beside the rest of
  // the launch (a window chooses the driver's platform first).
  if (!options->window) hostkit::EglDisplay::openInBackground();
  hostkit::Bundle::mainBundle().setResourcePath(resources.string());
  hostkit::Bundle::mainBundle().setDocumentsPath(writable);
  hostkit::Device::shared().usePreset(options->device);
  if (options->frames) {
    hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
    // The game may pace itself to the run's length (the sample walks its tour).
    AppInformation::getInstance()->setValue("stepped_frames", std::to_string(*options->frames));
  }
  // Frames are read back only to be written: nothing in the shell looks at the last one.
  hostkit::CaptureSink::shared().setKeepLastFrame(false);
  if (!options->captureFolder.empty()) {
    hostkit::CaptureSink::shared().configure(options->captureFolder, options->captureEvery);
  }

  AppController controller;
  std::unique_ptr<hostkit::DesktopWindow> window;
  if (options->window && !(window = openWindow(*options))) return 1;
  deliverLifeCycle(controller);
  controller.didFinishLaunchingWithOptions({});
  if (window) {
    window->run();
    const std::string lost = window->lostReason();
    if (!lost.empty()) std::fprintf(stderr, "gameshell: the window was lost (%s): the game ends\n", lost.c_str());
  } else if (options->frames) {
    SceneLeaveAlerts alerts;
    SceneLeavePlatform platform;
    for (int frame = 0; frame < *options->frames && !hostkit::LifeCycle::shared().isTerminating(); ++frame) {
      hostkit::RunLoop::main().stepRefreshes(1);
      const void* scene = crane2d::CCDirector::sharedDirector()->getRunningScene();
      alerts.afterFrame(scene);
      platform.afterFrame(scene);
    }
  } else {
    hostkit::RunLoop::main().run();
  }
  const std::string& written = hostkit::CaptureSink::shared().lastWrittenPath();
  if (!written.empty()) std::printf("gameshell: last frame written to %s\n", written.c_str());
  hostkit::runExitSequence();
  window.reset();
  return 0;
}
