/*
 * Lays out captioned secure fields in one pass and adds the finished panel to the parent. The form
 * object can be a local variable: callers copy the shared field pointers and read bottom() to
 * place what follows.
 */
#include "platform_sdk/Controller/PasswordViewController/QLPasswordForm.h"

#include <algorithm>

#include "hostkit/ui/views/Controls.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

QLPasswordForm::QLPasswordForm(hostkit::View& parent, double top, double width,
                               const std::vector<std::string>& captions, double footInset) {
  constexpr double kRow = 44;
  // The extra point holds the foot rule, so two captions give 89 and three give 133.
  const double height = kRow * captions.size() + 1;
  auto panel = std::make_shared<hostkit::View>(hostkit::Rect{0, top, width, height});
  panel->setBackgroundColor({1, 1, 1, 1});
  panel->setAutoresizingMask(hostkit::kFlexibleWidth);
  const hostkit::Font font{"STHeitiSC-Light", 17};
  double captionWidth = 0;
  // The widest caption is measured before any row is built, so all fields start at the same x.
  for (const auto& caption : captions) captionWidth = std::max(captionWidth, ql::textSize(caption, font).width);
  for (size_t i = 0; i < captions.size(); ++i) {
    const double y = kRow * i;
    auto label = std::make_shared<hostkit::Label>(hostkit::Rect{10, y + 11, captionWidth, 22});
    label->setText(captions[i]);
    label->setTextColor(ql::rgb(51, 51, 51));
    label->setFont(font);
    panel->addSubview(label);
    const double x = 10 + captionWidth + 20;
    // With width 320 and captions 60 wide, x is 90 and the field is 220 wide, ending 10 points
    // before the right edge.
    auto field = std::make_shared<hostkit::TextField>(hostkit::Rect{x, y + 7, width - x - 10, 30});
    field->setPlaceholder("6-18位字母或数字");
    field->setSecure(true);
    field->setKeyboardType(hostkit::KeyboardType::ASCIICapable);
    field->setFont(hostkit::Font{"", 16});
    field->setTextColor(ql::rgb(51, 51, 51));
    field->setClearsWhileEditing(true);
    panel->addSubview(field);
    // Fields are stored in caption order, which is what makes field(i) match captions[i].
    fields_.push_back(field);
    // The top rule is full width, the inner ones start 10 points in.
    const double inset = i == 0 ? 0 : 10;
    panel->addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{inset, y, width - inset, 1}));
  }
  auto foot = std::make_shared<QLOnePointLine>(hostkit::Rect{footInset, height - 1, width - footInset, 1});
  foot->setLineColor({0.9667, 0.9667, 0.9667, 1});
  panel->addSubview(foot);
  parent.addSubview(panel);
  bottom_ = top + height;
}
