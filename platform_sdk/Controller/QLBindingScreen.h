#ifndef PLATFORM_SDK_CONTROLLER_QLBINDINGSCREEN_H
#define PLATFORM_SDK_CONTROLLER_QLBINDINGSCREEN_H

#include <memory>
#include <string>

#include "hostkit/ui/text/TextInputs.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Model/NetWork/QLHttpRequest.h"

// What the two legacy-account binding screens share: a white panel under the
// top bar with an info text, captioned fields and a switch that shows the
// password, the orange action button, one request in flight and the loading
// indicator over the view.
class QLBindingScreen : public QLBaseViewController {
 public:
  void viewWillDisappear(bool animated) override;
  ~QLBindingScreen() override;

  // Shows the password in clear text while the switch is on; it starts off.
  void switchAction();
  void hiddenKeyBoard();

  std::shared_ptr<QLHttpRequest> QLRequest;
  std::shared_ptr<hostkit::View> headerView;
  std::shared_ptr<hostkit::Label> infoLabel;
  std::shared_ptr<hostkit::Label> passwordTextLabel;
  std::shared_ptr<hostkit::TextField> passwordTextField;
  std::shared_ptr<hostkit::Switch> switchButton;
  std::shared_ptr<hostkit::Button> bindButton;

 protected:
  static constexpr double kMargin = 10;
  // The white panel of `height` under the top bar, with the info text.
  void buildPanel(double height, const std::string& info);
  // A one-point rule, then a caption and a field at `y` of the panel.
  std::shared_ptr<hostkit::TextField> addField(double y, const std::string& caption, const std::string& placeholder,
                                               std::shared_ptr<hostkit::Label>& captionLabel);
  void addSwitch(double y);
  // The full-width orange button at `y` of the content.
  void addBindButton(double y, const std::string& title);
  void showLoading();
  void hideLoading();
  // Cancels and forgets the request in flight.
  void dropRequest();
  std::string password() const { return passwordTextField ? passwordTextField->text() : std::string(); }
};

#endif
