/*
 * Passes touches on to a content responder as Touch objects of the view's own. forwarded_ pairs an
 * incoming touch with its twin, made when first seen, so the content gets the same pointer until
 * the finger ends or is cancelled.
 */
#include "hostkit/ui/views/HostingView.h"

namespace hostkit {

HostingView::HostingView(const Rect& frame, Responder* content, double scale) : View(frame), content_(content) {
  setContentScale(scale);
}

Responder::Touches HostingView::toContent(const Touches& touches, TouchPhase phase) {
  Touches out;
  for (Touch* touch : touches) {
    // At scale 2, a finger at (100, 40) reaches the content at (50, 20). setContentScale keeps the
    // divisor above 0.
    const Point at{touch->location().x / scale_, touch->location().y / scale_};
    std::unique_ptr<Touch>& own = forwarded_[touch];
    if (!own) {
      own = std::make_unique<Touch>(at);
    } else if (phase != TouchPhase::Began) {
      own->moveTo(at, phase);
    }
    out.push_back(own.get());
  }
  return out;
}

void HostingView::release(const Touches& touches) {
  for (Touch* touch : touches) forwarded_.erase(touch);
}

void HostingView::touchesBegan(const Touches& touches) {
  auto out = toContent(touches, TouchPhase::Began);
  if (content_) content_->touchesBegan(out);
}

void HostingView::touchesMoved(const Touches& touches) {
  auto out = toContent(touches, TouchPhase::Moved);
  if (content_) content_->touchesMoved(out);
}

void HostingView::touchesEnded(const Touches& touches) {
  auto out = toContent(touches, TouchPhase::Ended);
  if (content_) content_->touchesEnded(out);
  // Released last: out holds raw pointers to the twins that forwarded_ owns.
  release(touches);
}

void HostingView::touchesCancelled(const Touches& touches) {
  auto out = toContent(touches, TouchPhase::Cancelled);
  if (content_) content_->touchesCancelled(out);
  release(touches);
}

}  // namespace hostkit
