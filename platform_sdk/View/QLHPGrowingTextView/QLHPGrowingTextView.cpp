/*
 * Fits a text view's height to its content. setText() resizes at once, while the text-change
 * notification leads to an animated resize; both depend on `shouldResetHeight` and end in
 * resetHeight(), which limits the height and reports it.
 */
#include "platform_sdk/View/QLHPGrowingTextView/QLHPGrowingTextView.h"

#include <algorithm>

#include "hostkit/ui/input/Animation.h"

namespace {

const hostkit::EdgeInsets kInsets{5, 0, 5, 0};

}  // namespace

QLHPGrowingTextView::QLHPGrowingTextView(const hostkit::Rect& frame) : hostkit::TextView(frame) {
  hostkit::TextView::setContentInset(kInsets);
  // Only this view's own changes: the notification's object names the view.
  const std::string self = notificationObject();
  // The callback holds a bare `this`, so the destructor must remove the observer before the view
  // goes away.
  observer_ = hostkit::NotificationCenter::defaultCenter().addObserver(
      textDidChangeNotification(), [this, self](const hostkit::Notification& notification) {
        if (notification.object == self) textDidChange();
      });
}

QLHPGrowingTextView::~QLHPGrowingTextView() { hostkit::NotificationCenter::defaultCenter().removeObserver(observer_); }

void QLHPGrowingTextView::setContentInset(const hostkit::EdgeInsets&) { hostkit::TextView::setContentInset(kInsets); }

void QLHPGrowingTextView::setText(const std::string& text) {
  hostkit::TextView::setText(text);
  // Lets contentSizeDidChange() through once; it clears the flag again even when no resize is
  // wanted.
  isSettingText = true;
  contentSizeDidChange();
}

void QLHPGrowingTextView::contentSizeDidChange() {
  if (!isSettingText) return;
  if (shouldResetHeight) resetHeight(false);
  isSettingText = false;
}

void QLHPGrowingTextView::textDidChange() {
  if (shouldResetHeight) resetHeight(true);
}

void QLHPGrowingTextView::resetHeight(bool animated) {
  // The content size already holds the insets.
  double wanted = contentSize().height;
  if (wanted < originHeight) wanted = originHeight;
  // The upper limit is applied last and wins if the two conflict. With limits 36 and 100, content
  // of 30 gives 36 and content of 140 gives 100.
  if (wanted > maxHeight) wanted = maxHeight;
  if (frame().height == wanted) return;
  hostkit::Rect resized = frame();
  resized.height = wanted;
  if (animated) {
    hostkit::Animation::animate(kResizeDuration, [this, resized] { setFrame(resized); });
  } else {
    setFrame(resized);
  }
  if (heightChangeBlock) heightChangeBlock(wanted);
}
