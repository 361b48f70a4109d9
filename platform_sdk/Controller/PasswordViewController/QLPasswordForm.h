#ifndef PLATFORM_SDK_CONTROLLER_PASSWORDVIEWCONTROLLER_QLPASSWORDFORM_H
#define PLATFORM_SDK_CONTROLLER_PASSWORDVIEWCONTROLLER_QLPASSWORDFORM_H

#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/text/TextInputs.h"

// The white panel of the password screens: one 44-point row per caption,
// captions as wide as the widest, a secure field beside each (placeholder
// "6-18位字母或数字", grey 51/255 text, a clear button while edited),
// one-point rules between the rows and a grey foot rule `footInset` points in.
class QLPasswordForm {
 public:
  QLPasswordForm(hostkit::View& parent, double top, double width, const std::vector<std::string>& captions,
                 double footInset);
  const std::shared_ptr<hostkit::TextField>& field(size_t index) const { return fields_.at(index); }
  double bottom() const { return bottom_; }

 private:
  std::vector<std::shared_ptr<hostkit::TextField>> fields_;
  double bottom_ = 0;
};

#endif
