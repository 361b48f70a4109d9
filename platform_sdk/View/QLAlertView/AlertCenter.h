#ifndef PLATFORM_SDK_VIEW_QLALERTVIEW_ALERTCENTER_H
#define PLATFORM_SDK_VIEW_QLALERTVIEW_ALERTCENTER_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/ui/views/View.h"

// An image drawn above a toast's text, at its own size.
struct ToastImage {
  std::string path;
  hostkit::Size size;
};

// A toast: a dark rounded box with white bold 14-point text, shown a little
// above the middle of the screen for `duartion` seconds, then turned with the
// status bar, shrunk to half and faded out.
class AlertView : public hostkit::View {
 public:
  AlertView(const std::string& text, const std::optional<ToastImage>& image);
  std::string className() const override { return "AlertView"; }
  std::string displayedText() const override { return text_; }

  // Places the toast and runs its timing on hostkit's clock.
  void show();
  void setMessageText(const std::string& text);
  void setImage(const std::optional<ToastImage>& image);
  const std::string& text() const { return text_; }
  const hostkit::Rect& messageRect() const { return messageRect_; }
  void drawContent(hostkit::Canvas& canvas) const override;

  float duartion = 3.0f;

 private:
  void adjust();
  void fadeOut();

  hostkit::Rect messageRect_;
  std::string text_;
  std::optional<ToastImage> image_;
};

// The one toast centre: one toast shown at a time, centred on the key
// window's bounds as they were when the centre was made. Main thread only.
class AlertCenter {
 public:
  static AlertCenter& defaultCenter();

  void postAlertWithMessage(const std::string& text);
  void postAlertWithMessage(const std::string& text, const std::optional<ToastImage>& image);
  void postAlertWithMessage(const std::string& text, float duration);

  const hostkit::Rect& alertFrame() const { return alertFrame_; }
  // Toasts posted and not yet faded out, shown or hidden.
  const std::vector<std::shared_ptr<AlertView>>& alertViews() const { return alertViews_; }
  // Test driver: every text posted under a test driver, oldest first; a real run keeps none.
  std::vector<std::string>& postedTexts() { return posted_; }
  // Back to a new centre taking the current key window's bounds (tests).
  void resetForTests();

 private:
  friend class AlertView;
  AlertCenter();
  void post(std::shared_ptr<AlertView> toast);
  void finished(const AlertView* toast);

  hostkit::Rect alertFrame_;
  std::vector<std::shared_ptr<AlertView>> alertViews_;
  std::vector<std::string> posted_;
};

#endif
