#ifndef PLATFORM_SDK_CONTROLLER_QLWELCOMEVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_QLWELCOMEVIEWCONTROLLER_H

#include <memory>
#include <string>

#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/ViewController.h"

// The welcome banner's screen: "<name> , 欢迎回来" on a dark rounded label
// centred at the top of the banner window.
class QLWelcomeViewController : public hostkit::ViewController {
 public:
  static constexpr double kFontSize = 17;

  void viewWillAppear(bool animated) override;
  bool prefersStatusBarHidden() const { return true; }

  std::shared_ptr<hostkit::View> welcomeView;
  std::shared_ptr<hostkit::Label> tipsLabel;

  // "<name> , 欢迎回来" for the stored user: the name before any "@", cut to
  // fit the device, or the pid's first characters; "欢迎回来" alone without either.
  static std::string welcomeText();
  // The width of the text in the label's font, in points.
  static double textWidth(const std::string& text);

 protected:
  std::shared_ptr<hostkit::View> loadView() override;

 private:
  void setTips();
};

#endif
