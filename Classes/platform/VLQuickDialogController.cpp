/*
 * Shows script-described forms in one shared navigation and reports their buttons back to the
 * scripts. The first form creates the navigation and puts its view over the root view; later forms
 * replace, join or cover what it holds. A button press gathers the form's values, sends them
 * through the script callback, and uses the returned number as the close code. Closing the last
 * form drops the navigation, so the next form starts a new one.
 */
#include "Classes/platform/VLQuickDialogController.h"

#include "Classes/VLMBProgressHUD.h"
#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/ui/views/RootWindow.h"
#include "sdk_bridge/ScriptCallback.h"

namespace {

// Null means that no form is open; showDialog and HideOrPopDialog branch on this.
std::shared_ptr<hostkit::NavigationController> g_navigation;

// The global is emptied before the views are taken down, so a nested call returns at once and
// getRootUINavigationController already gives null. The local pointer keeps the navigation alive
// until its view is removed.
void forgetNavigation() {
  if (!g_navigation) return;
  std::shared_ptr<hostkit::NavigationController> leaving = std::move(g_navigation);
  // A form shown modally over the navigation goes with it.
  leaving->dismissViewController(false);
  leaving->view()->removeFromSuperview();
}

// Must run before a form is built from a description, since it ties the class name to the factory
// that makes this controller. Repeated calls do nothing.
void registerClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  hostkit::FormController::registerControllerClass("VLQuickDialogController", [](hostkit::FormRoot root) {
    return std::make_shared<VLQuickDialogController>(std::move(root));
  });
}

// Scales 0 to 255 channels to 0 to 1 with full opacity: 219 becomes about 0.859.
hostkit::Color rgb255(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0, 1}; }

}  // namespace

// Swaps the pointer only; a navigation held before is neither dismissed nor taken off the screen
// here.
void VLQuickDialogController::setRootUINavigationController(
    std::shared_ptr<hostkit::NavigationController> navigation) {
  g_navigation = std::move(navigation);
}

hostkit::NavigationController* VLQuickDialogController::getRootUINavigationController() {
  return g_navigation.get();
}

// With a navigation open, dismissOldView wins over pushView, and with neither the form is
// presented modally. noAnimation affects pushing and presenting only; replacing the stack and
// showing the first form are animated regardless.
void VLQuickDialogController::showDialog(const BridgeMap& description, bool noAnimation, bool hideNavbar,
                                         bool dismissOldView, bool pushView) {
  registerClass();
  auto controller = hostkit::FormController::controllerForRoot(hostkit::readFormDescription(description));
  if (g_navigation) {
    if (dismissOldView)
      g_navigation->setViewControllers({controller}, true);
    else if (pushView)
      g_navigation->pushViewController(controller, !noAnimation);
    else
      g_navigation->presentViewController(controller, !noAnimation);
  } else {
    auto navigation = std::make_shared<hostkit::NavigationController>(controller);
    hostkit::Window* root = hostkit::applicationRootWindow();
    if (root && root->rootViewController()) {
      root->rootViewController()->view()->addSubview(navigation->view());
      root->addTransition("QuickDialogSlideShowUp", hostkit::Transition{"push", "fromRight", 0.3, "easeInEaseOut"});
      // The view was added directly as a subview, so the appearance steps that set the tint, rows
      // and frame are called by hand.
      controller->viewWillAppear(true);
      controller->viewDidAppear(true);
    }
    VLMBProgressHUD::checkAndMakeBeTopWithWindow();
    g_navigation = navigation;
  }
  g_navigation->setNavigationBarHidden(hideNavbar);
}

// Example with two stacked forms and no modal one: code 3 pops the upper form, and a second code 3
// finds a single form left and drops the whole navigation. Codes 1 and 2 reach that last step
// directly, whatever is stacked or modal.
void VLQuickDialogController::HideOrPopDialog(int code) {
  if (code < 1 || code > 5 || !g_navigation) return;
  // The top form is the one seen on top: one shown modally over the navigation when there is one.
  hostkit::ViewController* modal = g_navigation->presentedViewController();
  if (code == 5) {
    hostkit::ViewController* top = modal ? modal : g_navigation->topViewController();
    // A top controller that is not a form is left as it is.
    if (auto* form = dynamic_cast<hostkit::FormController*>(top)) form->setLoading(true);
    return;
  }
  if (code >= 3 && modal) {
    g_navigation->dismissViewController(code == 3);
    return;
  }
  if (code >= 3 && g_navigation->viewControllers().size() > 1) {
    g_navigation->popViewController(code == 3);
    return;
  }
  forgetNavigation();
}

// Maps the action names used in form descriptions to methods; other names are ignored.
void VLQuickDialogController::performControllerAction(const std::string& action,
                                                      const hostkit::FormElement& button) {
  if (action == "onClickButton:")
    onClickButton(button);
  else if (action == "onCancel")
    onCancel();
}

// The callback's return value is acted on before this method returns, so the script decides there
// whether the form stays: 0 keeps it open, 1 closes everything.
void VLQuickDialogController::onClickButton(const hostkit::FormElement& button) {
  auto self = shared_from_this();  // a close code may drop the navigation holding this form
  if (hostkit::Window* key = hostkit::Window::keyWindow()) key->endEditing();
  BridgeMap answer = BridgeMap::object();
  answer["action"] = "VLQuickDialogController";
  const BridgeMap values = fetchValues();
  // Element keys share one flat object with the fixed fields, so an element keyed "key" is
  // overwritten by the button's key below.
  for (const auto& value : values.items()) answer[value.key()] = value.value();
  // The entry's fields come last, so no element can stand in for them.
  answer["action"] = "VLQuickDialogController";
  answer["key"] = button.key;
  answer["callback_no_delay"] = "1";
  // Only the action and button key are logged, which keeps what the user typed out of the log.
  BridgeMap logged = BridgeMap::object();
  logged["action"] = answer["action"];
  logged["key"] = answer["key"];
  hostkit::systemLog("JSON Output: %s", bridgeJsonText(logged).c_str());
  HideOrPopDialog(callPlatformToolCallback(bridgeJsonText(answer)));
}

// Closes every form, not just the cancelled one. A form shown modally is first dismissed with
// animation.
void VLQuickDialogController::onCancel() {
  if (presentingViewController()) dismissViewController(true);
  forgetNavigation();
}

void VLQuickDialogController::setQuickDialogTableView(hostkit::TableView& table) {
  table.setBackgroundColor(rgb255(219, 201, 175));
  table.setBounces(false);
}

void VLQuickDialogController::cellWillAppear(hostkit::TableCell& cell, const hostkit::FormElement& element) {
  using Kind = hostkit::FormElement::Kind;
  // Only these two kinds get the gray selection; the colours below apply to each cell.
  if (element.kind == Kind::Button || element.kind == Kind::Root)
    cell.setSelectionStyle(hostkit::CellSelectionStyle::Gray);
  cell.textLabel().setTextColor(hostkit::Color{0.6033, 0.2323, 0.0, 1.0});
  cell.setBackgroundColor(hostkit::Color{0.9582, 0.9104, 0.7991, 1.0});
}

void VLQuickDialogController::viewWillAppear(bool) {
  view()->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  if (navigationController()) navigationController()->navigationBar().setTintColor(rgb255(75, 26, 4));
}

// The fixed 1024 by 768 frame is applied on a pad in landscape only; elsewhere the frames stay as
// they are.
void VLQuickDialogController::viewDidAppear(bool) {
  if (tableView()) tableView()->reloadData();
  auto orientation = hostkit::Application::shared().statusBarOrientation();
  bool landscape = orientation == hostkit::InterfaceOrientation::LandscapeLeft ||
                   orientation == hostkit::InterfaceOrientation::LandscapeRight;
  if (hostkit::Device::shared().isPad() && landscape) {
    const hostkit::Rect full{0, 0, 1024, 768};
    view()->setFrame(full);
    if (navigationController()) navigationController()->view()->setFrame(full);
  }
}

void VLQuickDialogController::viewWillDisappear(bool) {
  // Takes back the tint set in viewWillAppear.
  if (navigationController()) navigationController()->navigationBar().setTintColor(std::nullopt);
}

bool VLQuickDialogController::shouldAutorotate() const { return hostkit::Device::shared().isPad(); }
