#ifndef HOSTKIT_UI_POPOVER_H
#define HOSTKIT_UI_POPOVER_H

#include <functional>
#include <memory>

#include "hostkit/ui/views/ViewController.h"

namespace hostkit {

enum PopoverArrow : unsigned {
  kPopoverArrowUp = 1,
  kPopoverArrowDown = 2,
  kPopoverArrowLeft = 4,
  kPopoverArrowRight = 8,
  kPopoverArrowAny = 15,
};

// The tablet's floating panel: shows a controller's view beside a rectangle
// of another view, above a clear layer over that view's window that catches
// every touch outside the panel. A touch there closes the panel and tells
// the did-dismiss handler; a dismiss call from code does not.
class PopoverController {
 public:
  explicit PopoverController(std::shared_ptr<ViewController> content);
  ~PopoverController();
  PopoverController(const PopoverController&) = delete;
  PopoverController& operator=(const PopoverController&) = delete;

  ViewController& contentViewController() const { return *content_; }
  double contentWidth() const { return contentWidth_; }
  double contentHeight() const { return contentHeight_; }
  void setContentSize(double width, double height);
  void setDidDismiss(std::function<void(PopoverController&)> handler) { didDismiss_ = std::move(handler); }

  // Shows the panel at `rect` of `view` (its coordinates); false, showing
  // nothing, when the view is in no window, no direction is allowed or the
  // panel already shows.
  bool presentFromRect(const Rect& rect, View& view, unsigned arrowDirections, bool animated);
  void dismiss(bool animated);
  bool isPopoverVisible() const { return layer_ != nullptr; }

  // Where the panel points and where it stands, in window coordinates,
  // and the arrows allowed.
  const Rect& anchorRect() const { return anchor_; }
  Rect panelFrame() const;
  unsigned arrowDirections() const { return arrows_; }

  // Test driver: a finger taps outside the panel.
  bool tapOutside();

 private:
  void close(bool animated, bool byTouch);

  std::shared_ptr<ViewController> content_;
  double contentWidth_ = 320;
  double contentHeight_ = 480;
  std::function<void(PopoverController&)> didDismiss_;
  std::shared_ptr<View> layer_;
  Rect anchor_;
  unsigned arrows_ = 0;
};

}  // namespace hostkit

#endif
