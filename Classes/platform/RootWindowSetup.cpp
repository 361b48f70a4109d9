/*
 * Builds and fills the root window before registering it with the host and the loading indicator,
 * and undoes those registrations at the end.
 */
#include "Classes/platform/RootWindowSetup.h"

#include <memory>

#include "Classes/VLMBProgressHUD.h"
#include "hostkit/ui/views/RootWindow.h"
#include "hostkit/ui/views/ViewController.h"

void makeRootWindow(const hostkit::Rect& frame, std::shared_ptr<hostkit::View> content,
                    std::shared_ptr<hostkit::ViewController> controller) {
  auto window = std::make_shared<hostkit::Window>(frame);
  window->setRootViewController(controller ? std::move(controller) : std::make_shared<hostkit::ViewController>());
  // The root controller set above exists in either case, so its view can take the content.
  if (content) window->rootViewController()->view()->addSubview(std::move(content));
  window->makeKeyAndVisible();
  hostkit::setApplicationRootWindow(window);
  VLMBProgressHUD::setHostWindow(window);
  VLMBProgressHUD::setHostView(window->rootViewController()->view());
}

void clearRootWindow() {
  // The indicator lets go of its hosts before the application's root window is cleared.
  VLMBProgressHUD::setHostWindow(nullptr);
  VLMBProgressHUD::setHostView(nullptr);
  hostkit::setApplicationRootWindow(nullptr);
}
