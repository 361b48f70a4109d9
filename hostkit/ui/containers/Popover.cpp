/*
 * Shows a content controller's view as a panel beside an anchor, held by a layer that fills the
 * window. Presenting converts the anchor to window coordinates, places the panel and adds the
 * layer; a dismiss call, a tap on the layer and the test driver all end in close(). A non-null
 * layer_ marks the popover as showing, so presenting needs it null and closing clears it first.
 */
#include "hostkit/ui/containers/Popover.h"

#include <algorithm>

#include "hostkit/ui/containers/PopoverLayer.h"
#include "hostkit/ui/views/Window.h"

namespace hostkit {
namespace {

double clamp(double value, double low, double high) { return std::max(low, std::min(value, high)); }

// The panel beside the anchor on the first allowed side, kept inside the window.
Rect place(const Rect& anchor, const Rect& window, double width, double height, unsigned arrows) {
  // Centres on the anchor, then clamps: an anchor at x 700, 40 wide, in a 768 wide window puts a
  // 320 wide panel at 448, not 560. The inner max keeps the upper limit at 0 when the panel is
  // wider than the window.
  double centreX = clamp(anchor.x + anchor.width / 2 - width / 2, 0, std::max(0.0, window.width - width));
  double centreY = clamp(anchor.y + anchor.height / 2 - height / 2, 0, std::max(0.0, window.height - height));
  // With several directions allowed the order of these tests decides: 15 takes the up arrow, so
  // the panel stands below the anchor.
  if (arrows & kPopoverArrowUp) return Rect{centreX, anchor.y + anchor.height, width, height};
  if (arrows & kPopoverArrowDown) return Rect{centreX, anchor.y - height, width, height};
  if (arrows & kPopoverArrowLeft) return Rect{anchor.x + anchor.width, centreY, width, height};
  return Rect{anchor.x - width, centreY, width, height};
}

}  // namespace

void PopoverLayer::tapped() {
  auto self = shared_from_this();  // closing drops the window's hold on this layer
  if (outside_) outside_();
}

void PopoverLayer::setAnchor(const Rect& anchor, unsigned arrow) {
  anchor_ = anchor;
  arrow_ = arrow;
  setNeedsDisplay();
}

PopoverController::PopoverController(std::shared_ptr<ViewController> content) : content_(std::move(content)) {}

PopoverController::~PopoverController() {
  // The layer's tap callback holds a raw pointer to this controller, so the layer must not stay in
  // the window after it.
  if (layer_) layer_->removeFromSuperview();
}

void PopoverController::setContentSize(double width, double height) {
  contentWidth_ = width;
  contentHeight_ = height;
}

bool PopoverController::presentFromRect(const Rect& rect, View& view, unsigned arrowDirections, bool animated) {
  Window* window = view.window();
  if (!window || !content_ || layer_ || (arrowDirections & kPopoverArrowAny) == 0) return false;
  anchor_ = view.convertToWindow(rect);
  arrows_ = arrowDirections & kPopoverArrowAny;
  auto layer = std::make_shared<PopoverLayer>(window->bounds(), [this] { close(true, true); });
  layer->setAnchor(anchor_, arrows_);
  layer_ = layer;
  auto panel = content_->view();
  panel->setFrame(place(anchor_, window->bounds(), contentWidth_, contentHeight_, arrows_));
  content_->viewWillAppear(animated);
  layer_->addSubview(panel);
  window->addSubview(layer_);
  content_->viewDidAppear(animated);
  return true;
}

Rect PopoverController::panelFrame() const {
  return layer_ && content_->isViewLoaded() ? content_->view()->frame() : Rect{};
}

void PopoverController::dismiss(bool animated) { close(animated, false); }

bool PopoverController::tapOutside() {
  if (!layer_) return false;
  close(true, true);
  return true;
}

void PopoverController::close(bool animated, bool byTouch) {
  if (!layer_) return;
  // Emptying layer_ first makes a nested close() from the calls below return at once; the local
  // pointer keeps the layer alive until it is removed.
  std::shared_ptr<View> layer = std::move(layer_);
  content_->viewWillDisappear(animated);
  content_->view()->removeFromSuperview();
  layer->removeFromSuperview();
  content_->viewDidDisappear(animated);
  // Told last, when layer_ is already null, so the handler may present again.
  if (byTouch && didDismiss_) didDismiss_(*this);
}

}  // namespace hostkit
