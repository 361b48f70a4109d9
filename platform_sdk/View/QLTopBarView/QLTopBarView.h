#ifndef PLATFORM_SDK_VIEW_QLTOPBARVIEW_QLTOPBARVIEW_H
#define PLATFORM_SDK_VIEW_QLTOPBARVIEW_QLTOPBARVIEW_H

#include <functional>
#include <memory>
#include <string>

#include "hostkit/ui/views/Controls.h"

// The panel of every SDK screen: a 44-point white header (back button and
// arrow on the left, title in the middle, an optional button on the right)
// over the screen's content. Clips its content.
class QLTopBarView : public hostkit::View {
 public:
  using Action = std::function<void()>;
  static constexpr double kHeaderHeight = 44;

  explicit QLTopBarView(const hostkit::Rect& frame);
  std::string className() const override { return "QLTopBarView"; }

  // A tap on the button or the arrow runs `action` when one is given (it
  // replaces the one before); without one the title alone changes.
  void setLeftButtonWithTitle(const std::string& title, Action action);
  void setLeftButtonTitle(const std::string& title) { setLeftButtonWithTitle(title, nullptr); }
  void setRightButtonWithTitle(const std::string& title, Action action);
  void setTitleWithString(const std::string& title);
  void hideLeftButton();
  void hideRightButton();

  hostkit::ImageView& backView() const { return *backView_; }
  hostkit::Label& centerTitleLabel() const { return *centerTitleLabel_; }
  hostkit::Button& leftButton() const { return *leftButton_; }
  // Null until a right button is set.
  hostkit::Button* rightButton() const { return rightButton_.get(); }
  hostkit::Button& returnButtonIcon() const { return *returnButtonIcon_; }

 private:
  std::shared_ptr<hostkit::ImageView> backView_;
  std::shared_ptr<hostkit::Label> centerTitleLabel_;
  std::shared_ptr<hostkit::Button> leftButton_;
  std::shared_ptr<hostkit::Button> rightButton_;
  std::shared_ptr<hostkit::Button> returnButtonIcon_;
};

#endif
