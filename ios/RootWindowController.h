#ifndef IOS_ROOTWINDOWCONTROLLER_H
#define IOS_ROOTWINDOWCONTROLLER_H

#include "hostkit/ui/views/ViewController.h"
#include "ios/RootViewController.h"

// The root window's controller in the view kit: when the device turns, it
// answers and follows as the game's root view controller decides (tablets
// turn, phones stay upright).
class RootWindowController : public hostkit::ViewController {
 public:
  explicit RootWindowController(RootViewController& game) : game_(game) {}

  unsigned supportedInterfaceOrientations() override;
  bool shouldAutorotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation) override;
  void willRotateToInterfaceOrientation(hostkit::InterfaceOrientation orientation, double duration) override;
  void didRotateFromInterfaceOrientation(hostkit::InterfaceOrientation fromOrientation) override;

 private:
  RootViewController& game_;
};

#endif
