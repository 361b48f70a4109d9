#ifndef PLATFORM_SDK_VIEW_QLHPGROWINGTEXTVIEW_QLHPGROWINGTEXTVIEW_H
#define PLATFORM_SDK_VIEW_QLHPGROWINGTEXTVIEW_QLHPGROWINGTEXTVIEW_H

#include <functional>
#include <limits>
#include <string>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/ui/text/TextInputs.h"

// A text view whose height follows its text between `originHeight` and
// `maxHeight`: by itself after each change when `shouldResetHeight` is on,
// or when asked (`resetHeight`). Its insets are always 5 above and below and
// none at the sides. Main thread only.
class QLHPGrowingTextView : public hostkit::TextView {
 public:
  using HeightChangeBlock = std::function<void(double height)>;
  static constexpr double kResizeDuration = 0.3;

  explicit QLHPGrowingTextView(const hostkit::Rect& frame);
  ~QLHPGrowingTextView() override;

  // Whatever is asked, the insets stay 5 / 0 / 5 / 0.
  void setContentInset(const hostkit::EdgeInsets& inset);
  // Sets the text; the content-size change that follows resizes at once
  // when `shouldResetHeight` is on.
  void setText(const std::string& text);
  // The larger of originHeight and the content with its insets, at most
  // maxHeight; the block hears of a new height at once, never of an unchanged one.
  void resetHeight(bool animated);

  double originHeight = 0;
  double maxHeight = std::numeric_limits<float>::max();
  bool shouldResetHeight = false;
  bool isSettingText = false;
  bool scrollEnabled = false;
  HeightChangeBlock heightChangeBlock;

 private:
  void contentSizeDidChange();
  void textDidChange();

  hostkit::NotificationCenter::Token observer_ = 0;
};

#endif
