#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_LOGIN_QLLOGINFORM_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_LOGIN_QLLOGINFORM_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Control.h"
#include "hostkit/ui/views/Controls.h"

// The white input panel of the login and registration screens: a captioned
// field per row (its clear button shown while editing), rules between the
// rows, and the extras some rows carry.
class QLLoginForm {
 public:
  QLLoginForm(hostkit::View& parent, double top, double width, const std::vector<std::string>& captions);
  const std::shared_ptr<hostkit::TextField>& field(size_t row) const { return fields_.at(row); }
  double bottom() const { return top_ + panel_->frame().height; }

  // The password switch at the row's right edge; it starts off, so the
  // password starts hidden.
  std::shared_ptr<hostkit::Switch> addPasswordSwitch(size_t row, std::function<void()> changed);
  // The 55 x 44 pull-down button at the row's right edge.
  std::shared_ptr<hostkit::Button> addPullDown(size_t row, std::function<void()> tapped);

 private:
  std::shared_ptr<hostkit::View> panel_;
  std::vector<std::shared_ptr<hostkit::TextField>> fields_;
  double top_ = 0;
};

#endif
