#ifndef CLASSES_PLATFORM_VLQUICKDIALOGCONTROLLER_H
#define CLASSES_PLATFORM_VLQUICKDIALOGCONTROLLER_H

#include <memory>

#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/forms/FormController.h"
#include "sdk_bridge/BridgeJson.h"

// The controller of the game's form screens: forms described by the scripts
// are shown over the game in one navigation, their buttons answer the
// scripts, and the scripts' close codes close or pop them.
class VLQuickDialogController : public hostkit::FormController {
 public:
  using hostkit::FormController::FormController;

  // Shows the form the description gives, as the flags say.
  static void showDialog(const BridgeMap& description, bool noAnimation, bool hideNavbar, bool dismissOldView,
                         bool pushView);
  // Close codes: 1, 2 close every form; 3 pops (closing the last); 4 as 3
  // without animation; 5 shows the top form busy; others do nothing. A form
  // shown modally over the navigation is the top one: 3 and 4 take it away.
  static void HideOrPopDialog(int code);
  static void setRootUINavigationController(std::shared_ptr<hostkit::NavigationController> navigation);
  static hostkit::NavigationController* getRootUINavigationController();

  void onClickButton(const hostkit::FormElement& button);
  void onCancel();

  void setQuickDialogTableView(hostkit::TableView& table) override;
  void cellWillAppear(hostkit::TableCell& cell, const hostkit::FormElement& element) override;
  void performControllerAction(const std::string& action, const hostkit::FormElement& button) override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool shouldAutorotate() const;
};

#endif
