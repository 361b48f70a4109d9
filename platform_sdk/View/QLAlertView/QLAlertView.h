#ifndef PLATFORM_SDK_VIEW_QLALERTVIEW_QLALERTVIEW_H
#define PLATFORM_SDK_VIEW_QLALERTVIEW_QLALERTVIEW_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/View.h"

class QLAlertView;

// Told which button closed the alert (0 for the first one added).
class QLAlertViewDelegate {
 public:
  virtual ~QLAlertViewDelegate() = default;
  virtual void alertViewDismissWithButtonIndex(QLAlertView& alertView, long buttonIndex) = 0;
};

class QLAlertButton : public hostkit::Button {
 public:
  using hostkit::Button::Button;
  // The caller gave its own background image.
  bool hasBackImage = false;
};

// The SDK's own modal alert: a white 300-point card with an optional title
// and message and full-width buttons, shown in the alert manager's window.
// Main thread only.
class QLAlertView : public hostkit::View {
 public:
  static constexpr double kWidth = 300;
  static constexpr double kButtonHeight = 44;
  static constexpr int kButtonTagBase = 201404;
  static constexpr double kAnimationDuration = 0.3;

  static std::shared_ptr<QLAlertView> initWithTitile(const std::optional<std::string>& title,
                                                     const std::optional<std::string>& message,
                                                     std::weak_ptr<QLAlertViewDelegate> delegate);

  void addBUttonWithTtile(const std::optional<std::string>& title);
  // A missing title adds nothing.
  void addButtonWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& backImage,
                          const std::optional<std::string>& pressImage);
  void show();
  std::optional<std::string> buttonTitleAtIndex(long index) const;
  void dismissWithButton(QLAlertButton& button);

  // The height of the text wrapped at 270 points; 0 for no text.
  static double heightWithText(const std::optional<std::string>& text, const hostkit::Font& font);
  static bool isLandspace();

  std::optional<std::string> title;
  std::optional<std::string> message;
  std::vector<std::shared_ptr<QLAlertButton>> buttons;
  double height = 0;
  std::weak_ptr<QLAlertViewDelegate> alertDelegate;

 private:
  void setUp();
  void addRule(const hostkit::Rect& frame);
};

#endif
